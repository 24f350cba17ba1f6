#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace db {

/// An in-memory copy of a query's result: every row, with its column names. Screens keep their
/// lists in one of these ("in-memory tables"); grids show them. Column names are matched without
/// regard to letter case, as PostgreSQL folds unquoted names to lower case and SQLite keeps them.
class RowSet {
public:
    RowSet() = default;
    explicit RowSet(QStringList columns);

    /// Reads every remaining row of an executed query.
    static RowSet fromQuery(QSqlQuery& query);

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList& columns() const { return m_columns; }

    /// The index of a column by name in any letter case; -1 when absent.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    QVariant value(int row, int column) const;
    /// The value of a named column; an invalid QVariant when the row or the column is absent.
    QVariant value(int row, const QString& column) const;

    void setValue(int row, int column, const QVariant& value);
    /// Adds an empty column after the others (or returns the existing one of that name).
    int addColumn(const QString& name);
    /// Adds several empty columns at once; returns their indexes in the same order.
    QList<int> addColumns(const QStringList& names);
    void appendRow(QList<QVariant> values);
    const QList<QVariant>& row(int row) const { return m_rows.at(row); }
    void clear() { m_rows.clear(); }

private:
    QStringList m_columns;
    QHash<QString, int> m_index; // upper-case name -> column
    QList<QList<QVariant>> m_rows;
};

} // namespace db
