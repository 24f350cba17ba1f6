/*
 * Builds the database Settings in three layers: the struct's defaults, then the database and
 * warnings groups of an INI file, then environment variables that override both. load picks the
 * INI path itself, an environment variable winning over the argument and the argument over the
 * default path. describe turns the result into a message text without the password.
 */
#include "core/db/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace db {

namespace {

// An unset variable and an empty one both give the fallback, so an environment variable cannot
// clear a setting to empty.
QString envOr(const char* name, const QString& fallback)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

} // namespace

QString Settings::defaultIniPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(dir).filePath(QStringLiteral("quelmar.ini"));
}

QString Settings::defaultSqlitePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(dir).filePath(QStringLiteral("quelmar.db"));
}

Settings Settings::load(const QString& iniPath)
{
    Settings s;
    // An empty argument means the default INI path; an environment variable, when set, replaces
    // either.
    const QString path = envOr("QUELMAR_CONFIG", iniPath.isEmpty() ? defaultIniPath() : iniPath);
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("database"));
    QString engine = ini.value(QStringLiteral("engine"), QStringLiteral("sqlite")).toString();
    // No default here: an empty path is replaced by defaultSqlitePath at the very end, after the
    // environment had its turn.
    s.sqlitePath = ini.value(QStringLiteral("sqlite_path")).toString();
    s.host = ini.value(QStringLiteral("host"), s.host).toString();
    s.port = ini.value(QStringLiteral("port"), s.port).toInt();
    s.database = ini.value(QStringLiteral("name"), s.database).toString();
    s.user = ini.value(QStringLiteral("user"), s.user).toString();
    s.password = ini.value(QStringLiteral("password"), s.password).toString();
    s.lockTimeoutMs = ini.value(QStringLiteral("lock_timeout_ms"), s.lockTimeoutMs).toInt();
    ini.endGroup();
    // An unreadable or negative period is ignored: the INI's, then the environment's, over the default.
    for (const QString& dias : {ini.value(QStringLiteral("avisos/habilitacao_dias")).toString(),
                                QString::fromLocal8Bit(qgetenv("QUELMAR_AVISO_HABILITACAO_DIAS"))}) {
        bool ok = false;
        // Example: " 7 " gives 7, while "-1" or "abc" keeps the earlier value; the environment's
        // value comes second, so it wins when valid.
        const int d = dias.trimmed().toInt(&ok);
        if (ok && d >= 0)
            s.licenceWarningDays = d;
    }

    // Any name besides the three PostgreSQL spellings, a misspelt one included, selects SQLite.
    engine = envOr("QUELMAR_DB_ENGINE", engine).trimmed().toLower();
    s.engine = (engine == QLatin1String("postgres") || engine == QLatin1String("postgresql") ||
                engine == QLatin1String("psql"))
                   ? Engine::PostgreSQL
                   : Engine::SQLite;
    s.sqlitePath = envOr("QUELMAR_DB_PATH", s.sqlitePath);
    s.host = envOr("QUELMAR_DB_HOST", s.host);
    // A non-numeric port becomes 0, since toInt fails without a fallback.
    s.port = envOr("QUELMAR_DB_PORT", QString::number(s.port)).toInt();
    s.database = envOr("QUELMAR_DB_NAME", s.database);
    s.user = envOr("QUELMAR_DB_USER", s.user);
    s.password = envOr("QUELMAR_DB_PASSWORD", s.password);
    bool ok = false;
    const int timeout = envOr("QUELMAR_DB_LOCK_TIMEOUT_MS", QString::number(s.lockTimeoutMs)).toInt(&ok);
    // Unlike the port, a non-numeric, zero or negative timeout from the INI or the environment
    // falls back to kDefaultLockTimeoutMs.
    s.lockTimeoutMs = ok && timeout > 0 ? timeout : kDefaultLockTimeoutMs;
    if (s.sqlitePath.isEmpty())
        s.sqlitePath = defaultSqlitePath();
    return s;
}

QString Settings::describe() const
{
    if (engine == Engine::SQLite)
        return QStringLiteral("SQLite (%1)").arg(QDir::toNativeSeparators(sqlitePath));
    // arg(user, host) fills %1 and %2 in one pass, then port and database fill %3 and %4.
    return QStringLiteral("PostgreSQL (%1@%2:%3/%4)").arg(user, host).arg(port).arg(database);
}

} // namespace db
