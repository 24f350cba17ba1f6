#include "core/db/rowset.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

RowSet::RowSet(QStringList columns)
    : m_columns(std::move(columns))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns.at(i).toUpper(), i);
}

RowSet RowSet::fromQuery(QSqlQuery& query)
{
    const QSqlRecord rec = query.record();
    QStringList names;
    names.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    RowSet set(names);
    const int n = rec.count();
    while (query.next()) {
        QList<QVariant> values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values << query.value(i);
        set.m_rows << std::move(values);
    }
    return set;
}

int RowSet::columnIndex(const QString& name) const
{
    return m_index.value(name.toUpper(), -1);
}

QVariant RowSet::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(row).at(column);
}

QVariant RowSet::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

void RowSet::setValue(int row, int column, const QVariant& value)
{
    if (row >= 0 && row < m_rows.size() && column >= 0 && column < m_columns.size())
        m_rows[row][column] = value;
}

int RowSet::addColumn(const QString& name)
{
    if (const int existing = columnIndex(name); existing >= 0)
        return existing;
    const int index = int(m_columns.size());
    m_columns << name;
    m_index.insert(name.toUpper(), index);
    for (QList<QVariant>& row : m_rows)
        row.append(QVariant());
    return index;
}

QList<int> RowSet::addColumns(const QStringList& names)
{
    QList<int> indexes;
    for (const QString& name : names) {
        int index = columnIndex(name);
        if (index < 0) {
            index = int(m_columns.size());
            m_columns << name;
            m_index.insert(name.toUpper(), index);
        }
        indexes << index;
    }
    for (QList<QVariant>& row : m_rows)
        row.resize(m_columns.size());
    return indexes;
}

void RowSet::appendRow(QList<QVariant> values)
{
    values.resize(m_columns.size());
    m_rows << std::move(values);
}

} // namespace db
