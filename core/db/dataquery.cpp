#include "core/db/dataquery.h"

namespace db {

DataQuery::DataQuery(const QString& name, QObject* parent, const QString& sql)
    : QObject(parent)
    , m_sql(sql)
{
    setObjectName(name);
}

void DataQuery::open()
{
    RowSet rows;
    try {
        rows = select(m_sql, m_params);
    } catch (const Cancelled&) {
        // Stopped by the operator: the query stays closed, so its views show an empty list.
        close();
        return;
    }
    if (m_completion)
        m_completion(rows);
    m_rows = std::move(rows);
    m_active = true;
    m_current = 0;
    Q_EMIT changed();
}

void DataQuery::close()
{
    m_rows = RowSet();
    m_active = false;
    m_current = 0;
    Q_EMIT changed();
}

void DataQuery::execSQL()
{
    exec(m_sql, m_params);
}

void DataQuery::setCurrentRow(int row)
{
    m_current = qBound(0, row, m_rows.rowCount());
}

} // namespace db
