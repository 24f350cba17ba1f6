/*
 * Reads query results through the raw sqlite3 handle that the QSQLITE driver exposes, bypassing
 * QSqlQuery. select prepares the statement and binds each named value with bind, which copies the
 * Qt driver's conversions. It then steps through all rows, converts each column by its storage
 * type, and collects the rows into a RowSet. Errors become DbError through failure, which hands
 * SQLite's message and extended code to dialect::translate.
 */
#include "core/db/sqlitereader.h"

#include "core/db/dialect.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace db::sqlite {

namespace {

// Returns null instead of throwing when the driver is not SQLite, leaving the message to the
// caller.
sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

// Wraps the connection's last message and extended code as a QSqlError statement error and lets
// the dialect turn it into a DbError. It must run before anything else on the connection
// overwrites that error.
DbError failure(sqlite3* h, const QSqlDatabase& db)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(h));
    return dialect::translate(QSqlError(QString(), text, QSqlError::StatementError,
                                        QString::number(sqlite3_extended_errcode(h))),
                              db);
}

// NULL as QSQLITE sees it: besides a null QVariant, a null text, byte array or date.
bool isNullValue(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return v.toDate().isNull();
    case QMetaType::QDateTime: return v.toDateTime().isNull();
    default: return false;
    }
}

// Binds as QSQLITE does, so both paths store and compare the same texts and numbers.
int bind(sqlite3_stmt* st, int index, const QVariant& v)
{
    if (isNullValue(v))
        return sqlite3_bind_null(st, index);
    // Bool and Int bind as 32-bit, UInt and LongLong as 64-bit, and QDateTime as ISO text with
    // milliseconds. Everything else, including QDate and ULongLong, binds as its toString text.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local QByteArray
    // dies on return.
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
        return sqlite3_bind_int(st, index, v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
        return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

RowSet select(QSqlDatabase db, const QString& sql, const QVariantMap& values)
{
    sqlite3* h = handleOf(db);
    if (!h)
        throw DbError(QStringLiteral("A conexão não é SQLite."));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        throw failure(h, db);
    // Finalizes the statement on every exit, including throws from binding and stepping.
    struct Finalizer {
        sqlite3_stmt* st;
        ~Finalizer() { sqlite3_finalize(st); }
    } finalizer{st};

    // Keys may leave out the colon. A key with no matching placeholder gets index 0 and is
    // skipped, and a placeholder that no key names stays unbound, which SQLite reads as NULL.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QByteArray name = (it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key()).toUtf8();
        const int index = sqlite3_bind_parameter_index(st, name.constData());
        if (index > 0 && bind(st, index, it.value()) != SQLITE_OK)
            throw failure(h, db);
    }

    // Column names are read once, before stepping, and become the RowSet header.
    const int n = sqlite3_column_count(st);
    QStringList columns;
    columns.reserve(n);
    for (int i = 0; i < n; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(st, i));
    RowSet rows(columns);
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw failure(h, db);
        QList<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            // Converts by each value's storage type in this row, so one column can yield different
            // QVariant types across rows. Text uses the byte count, so embedded zeros survive, and
            // NULL becomes an invalid QVariant.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(st, i))); break;
            case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT:
                row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                  sqlite3_column_bytes(st, i)));
                break;
            case SQLITE_BLOB:
                row << QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                           sqlite3_column_bytes(st, i)));
                break;
            default: row << QVariant(); break;
            }
        }
        rows.appendRow(std::move(row));
    }
    return rows;
}

} // namespace db::sqlite
