/*
 * Runs SQL statements for the rest of the program. Every statement first passes checkedValues,
 * which applies a test-only failure pattern, matches named placeholders to the given values and
 * checks those values. It then runs inside withConnection, which reopens a dropped connection and
 * retries once when no write transaction is open. Transactions nest per connection through a
 * thread-local depth map: only the outermost Transaction begins, commits or rolls back, and
 * inTransaction retries the whole unit of work after conflicts. select reads SQLite results
 * through sqlite::select and other engines through RowSet::fromQuery.
 */
#include "core/db/sql.h"

#include "core/db/columnrules.h"
#include "core/db/dialect.h"
#include "core/db/sqlitereader.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QThread>

#include <cmath>

namespace db {

namespace {

QRegularExpression& failurePattern()
{
    // An empty pattern turns the simulated failure off; only testing::failStatementsMatching sets
    // it, and every thread shares it.
    static QRegularExpression re;
    return re;
}

// Placeholder names in a statement, outside quoted text.
QStringList placeholders(const QString& sql)
{
    QStringList names;
    bool inQuote = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A doubled quote inside a literal toggles twice, so the scan stays inside the quoted
        // text.
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
        } else if (!inQuote && c == QLatin1Char(':') && i + 1 < sql.size() &&
                   (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_')) &&
                   (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            // Example: in "a = :id AND b::text = 'x:y'" only id is collected, since the second
            // colon of :: follows a colon and x:y lies in quotes; a name used twice is listed
            // twice.
            qsizetype j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            names << sql.mid(i + 1, j - i - 1);
            i = j - 1;
        }
    }
    return names;
}

// A value may be keyed with or without the leading colon; the bare name is tried first.
QVariant lookup(const Params& params, const QString& name)
{
    auto it = params.constFind(name);
    if (it != params.constEnd())
        return *it;
    it = params.constFind(QLatin1Char(':') + name);
    if (it != params.constEnd())
        return *it;
    // A QVariant with no valid metatype marks a missing value, while a given NULL has a type; a
    // plain QVariant() from the caller therefore also counts as not given.
    return QVariant(QMetaType(QMetaType::UnknownType)); // marker: not given
}

// Transaction nesting depth per connection name (connections are per thread).
QHash<QString, int>& depths()
{
    // Keyed by connection name, with each thread keeping its own counts.
    thread_local QHash<QString, int> d;
    return d;
}

} // namespace

QVariant nullDate() { return QVariant(QMetaType::fromType<QDate>()); }
QVariant nullNumber() { return QVariant(QMetaType::fromType<double>()); }
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant dateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : nullDate(); }
QVariant timestamp(const QDateTime& moment)
{
    // Moments are passed as text in one fixed format, and an invalid moment becomes a text-typed
    // NULL.
    return moment.isValid() ? QVariant(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : nullText();
}

namespace {

// The failure hook and the checks every statement goes through; returns the value to bind for
// each placeholder by name. No NUL and no infinite number reaches an engine (each would take it
// its own way), and a value assigned to a column must fit the column (columnrules.h).
Params checkedValues(const QString& sql, const Params& params, QStringList* names)
{
    const QRegularExpression& fail = failurePattern();
    // The pattern is tested before anything else, so any matching statement fails, with or without
    // parameters.
    if (!fail.pattern().isEmpty() && fail.match(sql).hasMatch())
        throw DbError(QStringLiteral("Falha simulada no comando: %1").arg(sql.simplified().left(80)));
    *names = placeholders(sql);
    // Values for a statement with no placeholders are refused, while extra values beside real
    // placeholders are ignored.
    if (names->isEmpty() && !params.isEmpty())
        throw DbError(QStringLiteral("Valores informados para um comando sem parâmetros."));
    if (names->isEmpty())
        return {};
    // Maps a lower-cased placeholder name to the "table.column" it is assigned to, so
    // checkColumnValue can check or adjust the value.
    const QHash<QString, QString> columns = assignedColumns(sql);
    Params values;
    for (const QString& name : std::as_const(*names)) {
        QVariant v = lookup(params, name);
        if (!v.metaType().isValid())
            throw DbError(QStringLiteral("Parâmetro :%1 sem valor no comando.").arg(name));
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
            throw DbError(QStringLiteral("Um texto informado contém um caractere inválido (NUL); nada foi gravado."),
                          DbError::Kind::Value);
        if ((v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) && !v.isNull()
            && !std::isfinite(v.toDouble()))
            throw DbError(QStringLiteral("Um valor informado não é um número finito; nada foi gravado."),
                          DbError::Kind::Value);
        const QString column = columns.value(name.toLower());
        if (!column.isEmpty()) {
            const qsizetype dot = column.indexOf(QLatin1Char('.'));
            v = checkColumnValue(column.left(dot), column.mid(dot + 1), v);
        }
        values.insert(name, v);
    }
    return values;
}

bool inWriteTransaction(const QSqlDatabase& db)
{
    return depths().value(db.connectionName()) > 0;
}

// Runs one attempt of a statement; when the connection turns out to be gone it is opened again
// once, and outside a write transaction the statement runs again. Inside one the transaction is
// lost with the old connection: the failure is reported and the next attempt starts afresh.
template <typename Attempt> auto withConnection(QSqlDatabase& db, Attempt attempt) -> decltype(attempt())
{
    // Read before any attempt, since a reopen would leave the depth count unchanged even though
    // the transaction is gone.
    const bool inWrite = inWriteTransaction(db);
    if (!db.isOpen()) {
        // A connection found closed is reopened; inside a write transaction the loss is reported
        // even when the reopen succeeds, because the transaction's earlier statements went with
        // the old connection.
        const bool reopened = Database::reopen(db);
        if (!reopened || inWrite)
            throw dialect::connectionLost(QString(), reopened, inWrite);
        return attempt();
    }
    try {
        return attempt();
    } catch (const DbError& e) {
        // Only an error that Database::isGone reports as a lost connection leads to a retry; every
        // other error goes to the caller unchanged.
        if (!Database::isGone(db))
            throw;
        const QString detail = e.detail().isEmpty() ? e.text() : e.detail();
        const bool reopened = Database::reopen(db);
        if (!reopened || inWrite)
            throw dialect::connectionLost(detail, reopened, inWrite);
    }
    try {
        return attempt();
    } catch (const DbError& e) {
        if (Database::isGone(db)) {
            // Closing the dead connection makes the next statement reopen it at the start of
            // withConnection.
            db.close();
            throw dialect::connectionLost(e.detail().isEmpty() ? e.text() : e.detail(), false, false);
        }
        throw;
    }
}

} // namespace

QSqlQuery exec(const QString& sql, const Params& params, QSqlDatabase db)
{
    QStringList names;
    const Params values = checkedValues(sql, params, &names);
    return withConnection(db, [&] {
        QSqlQuery q(db);
        // Forward-only lets the driver stream rows instead of keeping every row for scrolling
        // back.
        q.setForwardOnly(true);
        // Without placeholders the text runs unprepared, so it may hold several statements the
        // driver accepts in one exec.
        if (names.isEmpty()) {
            if (!q.exec(sql))
                throw dialect::translate(q.lastError(), db);
            return q;
        }
        if (!q.prepare(sql))
            throw dialect::translate(q.lastError(), db);
        for (const QString& name : std::as_const(names))
            q.bindValue(QLatin1Char(':') + name, values.value(name));
        if (!q.exec())
            throw dialect::translate(q.lastError(), db);
        return q;
    });
}

RowSet select(const QString& sql, const Params& params, QSqlDatabase db)
{
    // SQLite results are read by sqlite::select from the checked values; other engines run exec
    // and copy the rows through RowSet::fromQuery.
    if (Database::engineOf(db) == Engine::SQLite) {
        QStringList names;
        const Params values = checkedValues(sql, params, &names);
        return withConnection(db, [&] { return sqlite::select(db, sql, values); });
    }
    QSqlQuery q = exec(sql, params, db);
    return RowSet::fromQuery(q);
}

QVariant value(const QString& sql, const Params& params, QSqlDatabase db)
{
    QSqlQuery q = exec(sql, params, db);
    // A query returning no row gives an invalid QVariant.
    if (!q.next())
        return {};
    return q.value(0);
}

Transaction::Transaction(QSqlDatabase db)
    : m_db(std::move(db))
{
    // The map entry is created at 0 on first use for this connection.
    int& depth = depths()[m_db.connectionName()];
    // If the begin statement fails, the throw leaves the depth at 0 and m_outermost false, so
    // nothing is left to undo.
    if (depth == 0) {
        withConnection(m_db, [this] {
            QSqlQuery q(m_db);
            if (!q.exec(dialect::beginWrite(Database::engineOf(m_db))))
                throw dialect::translate(q.lastError(), m_db);
        });
        m_outermost = true;
    }
    ++depth;
}

// Without a commit the depth still falls; only the outermost transaction rolls back, and an inner
// one leaves its work to the outer one's outcome.
Transaction::~Transaction()
{
    if (m_done)
        return;
    int& depth = depths()[m_db.connectionName()];
    --depth;
    if (m_outermost)
        m_db.rollback();
}

// An inner commit only lowers the depth; its work is written when the outermost one commits.
void Transaction::commit()
{
    if (m_done)
        return;
    int& depth = depths()[m_db.connectionName()];
    if (m_outermost) {
        if (!m_db.commit()) {
            DbError err = dialect::translate(m_db.lastError(), m_db);
            // A commit failing on a lost connection is reported as such, reopening along the way;
            // the flag true marks the transaction as lost.
            if (Database::isGone(m_db))
                err = dialect::connectionLost(err.detail().isEmpty() ? err.text() : err.detail(),
                                              Database::reopen(m_db), true);
            // Rolled back and marked done before throwing, so the destructor neither lowers the
            // depth again nor rolls back twice.
            m_db.rollback();
            --depth;
            m_done = true;
            throw err;
        }
    }
    --depth;
    m_done = true;
}

// Up to eight attempts for Retryable errors, but a Unique error is rethrown on the third attempt;
// the waits grow 5, 10, 15 ms and so on, 35 ms at most before the eighth.
void inTransaction(const std::function<void()>& work, QSqlDatabase db)
{
    const bool nested = depths().value(db.connectionName()) > 0;
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction t(db);
            work();
            t.commit();
            return;
        } catch (const DbError& e) {
            const bool conflict = e.kind() == DbError::Kind::Retryable || e.kind() == DbError::Kind::Unique;
            // A nested call cannot retry on its own: the outer transaction is already spoilt.
            if (nested || !conflict || attempt == kAttempts || (e.kind() == DbError::Kind::Unique && attempt > 2))
                throw;
            QThread::msleep(5 * attempt);
        }
    }
}

qint64 nextKey(const QString& table, const QString& keyColumn, QSqlDatabase db)
{
    // The engine's lock, when it has one, is taken before reading the maximum so that concurrent
    // writers do not get the same key; an empty table gives 1.
    const QString lock = dialect::lockForKeys(Database::engineOf(db), table);
    if (!lock.isEmpty())
        exec(lock, {}, db);
    const QVariant v = value(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(keyColumn, table), {}, db);
    return v.toLongLong();
}

namespace testing {
void failStatementsMatching(const QString& pattern)
{
    // Matching ignores letter case; an empty pattern turns the simulated failures off.
    failurePattern() = QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}
} // namespace testing

} // namespace db
