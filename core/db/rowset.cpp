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

void RowSet::appendRow(QList<QVariant> values)
{
    values.resize(m_columns.size());
    m_rows << std::move(values);
}

} // namespace db
