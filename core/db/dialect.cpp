#include "core/db/dialect.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace db::dialect {

QString beginWrite(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString lockForKeys(Engine engine, const QString& table)
{
    if (engine == Engine::SQLite)
        return {};
    return QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table);
}

namespace {

QString uniqueText(const QString& owner, const QString& constraint)
{
    return QStringLiteral("Registro duplicado: restrição única (%1.%2) violada")
        .arg(owner.toUpper(), constraint.toUpper());
}

// SQLite names the columns, not the constraint ("UNIQUE constraint failed: VEICULO.PLACA"):
// find the unique index over exactly those columns.
QString sqliteConstraintName(const QString& message, QSqlDatabase db)
{
    static const QRegularExpression re(QStringLiteral("constraint failed: (.*)$"));
    const auto m = re.match(message);
    if (!m.hasMatch())
        return {};
    QString table;
    QStringList columns;
    const QStringList parts = m.captured(1).split(QLatin1Char(','));
    for (const QString& part : parts) {
        const QString p = part.trimmed();
        const int dot = p.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return {};
        table = p.left(dot);
        columns << p.mid(dot + 1).toUpper();
    }
    QSqlQuery list(db);
    if (!list.exec(QStringLiteral("SELECT name FROM pragma_index_list('%1') WHERE \"unique\" = 1").arg(table)))
        return {};
    QStringList indexes;
    while (list.next())
        indexes << list.value(0).toString();
    for (const QString& index : std::as_const(indexes)) {
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(index)))
            continue;
        QStringList cols;
        while (info.next())
            cols << info.value(0).toString().toUpper();
        if (cols == columns)
            return index.startsWith(QLatin1String("sqlite_autoindex_")) ? table + QStringLiteral("_PKEY") : index;
    }
    return table + QStringLiteral("_PKEY");
}

} // namespace

DbError translate(const QSqlError& error, QSqlDatabase db)
{
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText().trimmed();
    if (db.driverName() == QLatin1String("QPSQL")) {
        if (code == QLatin1String("23505")) {
            static const QRegularExpression re(QStringLiteral("constraint \"([^\"]+)\""));
            const auto m = re.match(text);
            const QString name = m.hasMatch() ? m.captured(1) : QStringLiteral("desconhecida");
            return DbError(uniqueText(QStringLiteral("public"), name), DbError::Kind::Unique, code);
        }
        if (code == QLatin1String("40001") || code == QLatin1String("40P01"))
            return DbError(text, DbError::Kind::Retryable, code);
        if (code.startsWith(QLatin1String("08")))
            return DbError(text, DbError::Kind::Connection, code);
        return DbError(text, DbError::Kind::Other, code);
    }
    // SQLite extended result codes: 2067 UNIQUE, 1555 PRIMARYKEY, 5 BUSY, 517 BUSY_SNAPSHOT.
    if (code == QLatin1String("2067") || code == QLatin1String("1555"))
        return DbError(uniqueText(QStringLiteral("main"), sqliteConstraintName(text, db)), DbError::Kind::Unique,
                       code);
    if (code == QLatin1String("5") || code == QLatin1String("517") || code == QLatin1String("6"))
        return DbError(text, DbError::Kind::Retryable, code);
    return DbError(text, DbError::Kind::Other, code);
}

} // namespace db::dialect
