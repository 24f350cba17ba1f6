#include "core/db/sql.h"

#include "core/db/dialect.h"
#include "core/db/sqlitereader.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QThread>

namespace db {

namespace {

QRegularExpression& failurePattern()
{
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
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
        } else if (!inQuote && c == QLatin1Char(':') && i + 1 < sql.size() &&
                   (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_')) &&
                   (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            names << sql.mid(i + 1, j - i - 1);
            i = j - 1;
        }
    }
    return names;
}

QVariant lookup(const Params& params, const QString& name)
{
    auto it = params.constFind(name);
    if (it != params.constEnd())
        return *it;
    it = params.constFind(QLatin1Char(':') + name);
    if (it != params.constEnd())
        return *it;
    return QVariant(QMetaType(QMetaType::UnknownType)); // marker: not given
}

// Transaction nesting depth per connection name (connections are per thread).
QHash<QString, int>& depths()
{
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
    return moment.isValid() ? QVariant(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : nullText();
}

namespace {

// The failure hook and the placeholder check every statement goes through; returns the bound
// value of each placeholder by name.
Params checkedValues(const QString& sql, const Params& params, QStringList* names)
{
    const QRegularExpression& fail = failurePattern();
    if (!fail.pattern().isEmpty() && fail.match(sql).hasMatch())
        throw DbError(QStringLiteral("Falha simulada no comando: %1").arg(sql.simplified().left(80)));
    *names = placeholders(sql);
    if (names->isEmpty() && !params.isEmpty())
        throw DbError(QStringLiteral("Valores informados para um comando sem parâmetros."));
    Params values;
    for (const QString& name : std::as_const(*names)) {
        const QVariant v = lookup(params, name);
        if (!v.metaType().isValid())
            throw DbError(QStringLiteral("Parâmetro :%1 sem valor no comando.").arg(name));
        values.insert(name, v);
    }
    return values;
}

} // namespace

QSqlQuery exec(const QString& sql, const Params& params, QSqlDatabase db)
{
    QStringList names;
    const Params values = checkedValues(sql, params, &names);
    QSqlQuery q(db);
    q.setForwardOnly(true);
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
}

RowSet select(const QString& sql, const Params& params, QSqlDatabase db)
{
    const WatchedRead watched;
    if (Database::engineOf(db) == Engine::SQLite) {
        QStringList names;
        return sqlite::select(db, sql, checkedValues(sql, params, &names));
    }
    // Forward-only: the driver hands over one row at a time, and only the RowSet keeps them.
    QSqlQuery q = exec(sql, params, db);
    return RowSet::fromQuery(q);
}

QVariant value(const QString& sql, const Params& params, QSqlDatabase db)
{
    QSqlQuery q = exec(sql, params, db);
    if (!q.next())
        return {};
    return q.value(0);
}

Transaction::Transaction(QSqlDatabase db)
    : m_db(std::move(db))
{
    int& depth = depths()[m_db.connectionName()];
    if (depth == 0) {
        QSqlQuery q(m_db);
        if (!q.exec(dialect::beginWrite(Database::engineOf(m_db))))
            throw dialect::translate(q.lastError(), m_db);
        m_outermost = true;
    }
    ++depth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    int& depth = depths()[m_db.connectionName()];
    --depth;
    if (m_outermost)
        m_db.rollback();
}

void Transaction::commit()
{
    if (m_done)
        return;
    int& depth = depths()[m_db.connectionName()];
    if (m_outermost) {
        if (!m_db.commit()) {
            const DbError err = dialect::translate(m_db.lastError(), m_db);
            m_db.rollback();
            --depth;
            m_done = true;
            throw err;
        }
    }
    --depth;
    m_done = true;
}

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
    const QString lock = dialect::lockForKeys(Database::engineOf(db), table);
    if (!lock.isEmpty())
        exec(lock, {}, db);
    const QVariant v = value(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(keyColumn, table), {}, db);
    return v.toLongLong();
}

namespace testing {
void failStatementsMatching(const QString& pattern)
{
    failurePattern() = QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}
} // namespace testing

} // namespace db
