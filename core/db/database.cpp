#include "core/db/database.h"

#include "core/db/dberror.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

namespace db {

namespace {

const QString kMainName = QStringLiteral("quelmar");

struct SessionState {
    QMutex mutex;
    bool open = false;
    Settings settings;
    QThread* ownerThread = nullptr;
    QStringList threadConnections;
};

SessionState& state()
{
    static SessionState s;
    return s;
}

// SQLite's own upper()/lower() only fold ASCII; PostgreSQL folds every letter. Replace them so
// "ação" and "AÇÃO" compare alike on both engines.
void foldCase(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool upper)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QString s = QString::fromUtf8(text, bytes);
    const QByteArray out = (upper ? s.toUpper() : s.toLower()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void sqliteUpper(sqlite3_context* c, int n, sqlite3_value** v) { foldCase(c, n, v, true); }
void sqliteLower(sqlite3_context* c, int n, sqlite3_value** v) { foldCase(c, n, v, false); }

void execOrThrow(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(QStringLiteral("Falha ao preparar a conexão com o banco de dados: %1")
                          .arg(q.lastError().text()),
                      DbError::Kind::Connection);
}

void prepareSqlite(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* h = *static_cast<sqlite3* const*>(handle.data());
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function_v2(h, "upper", 1, flags, nullptr, sqliteUpper, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, sqliteLower, nullptr, nullptr, nullptr);
    }
    execOrThrow(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    execOrThrow(db, QStringLiteral("PRAGMA synchronous=FULL"));
    execOrThrow(db, QStringLiteral("PRAGMA foreign_keys=OFF"));
    // PostgreSQL's LIKE is case-sensitive; make SQLite's the same.
    execOrThrow(db, QStringLiteral("PRAGMA case_sensitive_like=ON"));
    // A year of trips touches far more pages than the default 2 MB cache holds.
    execOrThrow(db, QStringLiteral("PRAGMA cache_size=-65536"));
}

QSqlDatabase makeConnection(const Settings& s, const QString& name)
{
    if (s.engine == Engine::SQLite) {
        QFileInfo info(s.sqlitePath);
        QDir().mkpath(info.absolutePath());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(s.sqlitePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        if (!db.open()) {
            const QString err = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(s.describe(), err),
                          DbError::Kind::Connection);
        }
        prepareSqlite(db);
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setDatabaseName(s.database);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        // The driver's text names host and database, never the password.
        const QString err = db.lastError().databaseText().trimmed();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(QStringLiteral("Não foi possível conectar ao banco de dados %1: %2").arg(s.describe(), err),
                      DbError::Kind::Connection);
    }
    return db;
}

} // namespace

void Database::open(const Settings& settings)
{
    SessionState& st = state();
    QMutexLocker lock(&st.mutex);
    if (st.open)
        return;
    makeConnection(settings, kMainName);
    st.settings = settings;
    st.ownerThread = QThread::currentThread();
    st.open = true;
}

bool Database::isOpen()
{
    return state().open;
}

void Database::close()
{
    SessionState& st = state();
    QMutexLocker lock(&st.mutex);
    if (!st.open)
        return;
    for (const QString& name : std::as_const(st.threadConnections)) {
        { QSqlDatabase::database(name, false).close(); }
        QSqlDatabase::removeDatabase(name);
    }
    st.threadConnections.clear();
    { QSqlDatabase::database(kMainName, false).close(); }
    QSqlDatabase::removeDatabase(kMainName);
    st.open = false;
}

QSqlDatabase Database::connection()
{
    SessionState& st = state();
    if (!st.open)
        throw DbError(QStringLiteral("O banco de dados não está conectado."), DbError::Kind::Connection);
    if (QThread::currentThread() == st.ownerThread)
        return QSqlDatabase::database(kMainName, false);
    const QString name = kMainName + QLatin1Char('-') +
                         QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
    QMutexLocker lock(&st.mutex);
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name, false);
    QSqlDatabase db = makeConnection(st.settings, name);
    st.threadConnections << name;
    return db;
}

Engine Database::engine()
{
    return state().settings.engine;
}

const Settings& Database::settings()
{
    return state().settings;
}

QSqlDatabase Database::openExtra(const QString& name)
{
    return makeConnection(state().settings, name);
}

QSqlDatabase Database::openExtra(const QString& name, const Settings& settings)
{
    return makeConnection(settings, name);
}

void Database::closeExtra(const QString& name)
{
    { QSqlDatabase::database(name, false).close(); }
    QSqlDatabase::removeDatabase(name);
}

Engine Database::engineOf(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Engine::PostgreSQL : Engine::SQLite;
}

} // namespace db
