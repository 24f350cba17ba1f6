#pragma once

#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/db/rowset.h"

#include <QSqlQuery>
#include <QVariantMap>

#include <functional>

namespace db {

/// Bound values by placeholder name, with or without the leading colon: {{"placa", plate}}.
using Params = QVariantMap;

/// A typed SQL NULL, for binding an empty date or number.
QVariant nullDate();
QVariant nullNumber();
QVariant nullText();
/// A date, or a typed NULL when the date is not valid.
QVariant dateOrNull(const QDate& date);
/// A date with its time of day, bound as the text "yyyy-MM-dd HH:mm:ss" of its own fields: a
/// QDateTime bound on PostgreSQL would be shifted to UTC, and SQLite keeps timestamps as text.
QVariant timestamp(const QDateTime& moment);

/// Runs one statement with every placeholder bound; throws DbError when the database rejects it
/// or when the statement names a placeholder that `params` does not give (SQLite would silently
/// bind NULL). The returned query is positioned before its first row.
QSqlQuery exec(const QString& sql, const Params& params = {}, QSqlDatabase db = Database::connection());

/// Runs a query and copies all its rows.
RowSet select(const QString& sql, const Params& params = {}, QSqlDatabase db = Database::connection());

/// The first column of the first row; an invalid QVariant when there is no row.
QVariant value(const QString& sql, const Params& params = {}, QSqlDatabase db = Database::connection());

/// A write transaction that rolls back unless committed. Started inside another one on the same
/// connection it joins it: only the outermost commit ends the transaction.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db = Database::connection());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    QSqlDatabase database() const { return m_db; }

private:
    QSqlDatabase m_db;
    bool m_outermost = false;
    bool m_done = false;
};

/// Runs `work` inside a write transaction and commits it. A conflict between clients (deadlock,
/// serialisation failure, duplicate key from a race, busy database) rolls back and runs `work`
/// again, a bounded number of times; any other failure rolls back and is thrown.
void inTransaction(const std::function<void()>& work, QSqlDatabase db = Database::connection());

/// The next key of a table: its largest key + 1, or 1 when empty. Call it inside a write
/// transaction; key takers of the same table are serialised until that transaction ends.
qint64 nextKey(const QString& table, const QString& keyColumn, QSqlDatabase db = Database::connection());

namespace testing {
/// Makes every statement whose text matches `pattern` (case-insensitive regular expression) fail
/// as if the database had rejected it. An empty pattern removes the hook.
void failStatementsMatching(const QString& pattern);
} // namespace testing

} // namespace db
