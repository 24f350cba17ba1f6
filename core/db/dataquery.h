#pragma once

#include "core/db/sql.h"

#include <QObject>

#include <functional>

namespace db {

/// A re-usable query whose statement a screen replaces before each run, as the screens' layout
/// queries are used: set the text and the bound values, open it to read all rows (kept until the
/// next run), or execute it. Views bound to it listen to `changed()`.
class DataQuery : public QObject {
    Q_OBJECT
public:
    explicit DataQuery(const QString& name, QObject* parent = nullptr, const QString& sql = QString());

    void setSql(const QString& sql) { m_sql = sql; }
    const QString& sql() const { return m_sql; }
    void setParams(const Params& params) { m_params = params; }
    void bind(const QString& name, const QVariant& value) { m_params.insert(name, value); }
    void clearParams() { m_params.clear(); }
    /// Work done on the rows after each open, before views see them (columns completed in memory).
    void setCompletion(std::function<void(RowSet&)> completion) { m_completion = std::move(completion); }

    /// Runs the statement and keeps its rows; the current row becomes the first. Throws DbError.
    /// A read the operator cancelled leaves the query closed, without an error.
    void open();
    /// Forgets the rows.
    void close();
    /// Runs the statement as a command. Throws DbError.
    void execSQL();

    bool isActive() const { return m_active; }
    const RowSet& rows() const { return m_rows; }
    int recordCount() const { return m_rows.rowCount(); }

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    bool eof() const { return m_current >= m_rows.rowCount(); }
    void first() { setCurrentRow(0); }
    void next() { setCurrentRow(m_current + 1); }
    /// The current row's value of a column, by name in any letter case.
    QVariant fieldByName(const QString& column) const { return m_rows.value(m_current, column); }

Q_SIGNALS:
    void changed();

private:
    QString m_sql;
    Params m_params;
    std::function<void(RowSet&)> m_completion;
    RowSet m_rows;
    bool m_active = false;
    int m_current = 0;
};

} // namespace db
