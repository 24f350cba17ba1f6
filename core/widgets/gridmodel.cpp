#include "core/widgets/gridmodel.h"

#include <QDateTime>

RowSetModel::RowSetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void RowSetModel::setColumns(QList<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    mapColumns();
    endResetModel();
}

int RowSetModel::columnOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RowSetModel::setRows(db::RowSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    mapColumns();
    endResetModel();
}

void RowSetModel::mapColumns()
{
    m_sortKeys.clear();
    m_source.clear();
    for (const GridColumn& c : std::as_const(m_columns))
        m_source << m_rows.columnIndex(c.field);
}

QVariant RowSetModel::raw(int row, int column) const
{
    if (column < 0 || column >= m_source.size())
        return {};
    return m_rows.value(row, m_source.at(column));
}

const RowSetModel::SortKeys& RowSetModel::sortKeys(int column) const
{
    // Sorting compares rows many times: turn a column into keys (dates parsed, numbers read) once,
    // the first time it is sorted on, in a form that compares without conversions.
    auto it = m_sortKeys.find(column);
    if (it != m_sortKeys.end())
        return *it;
    SortKeys keys;
    const GridColumn& c = m_columns.at(column);
    const int n = m_rows.rowCount();
    keys.present.resize(n);
    if (c.kind == GridColumn::Text)
        keys.text.resize(n);
    else
        keys.number.resize(n);
    for (int r = 0; r < n; ++r) {
        const QVariant k = c.sortKey(raw(r, column));
        keys.present[r] = k.isValid();
        if (!k.isValid())
            continue;
        switch (k.typeId()) {
        case QMetaType::QDate: keys.number[r] = double(k.toDate().toJulianDay()); break;
        case QMetaType::QDateTime: keys.number[r] = double(k.toDateTime().toMSecsSinceEpoch()); break;
        case QMetaType::QString: keys.text[r] = k.toString(); break;
        default: keys.number[r] = k.toDouble(); break;
        }
    }
    return *m_sortKeys.insert(column, std::move(keys));
}

bool RowSetModel::sortsBefore(int column, int left, int right) const
{
    const SortKeys& k = sortKeys(column);
    const bool l = k.present.at(left);
    const bool r = k.present.at(right);
    if (!l || !r)
        return !l && r; // NULLs first
    if (!k.text.isEmpty())
        return QString::localeAwareCompare(k.text.at(left), k.text.at(right)) < 0;
    return k.number.at(left) < k.number.at(right);
}

int RowSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int RowSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RowSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return c.displayText(raw(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment());
    case SortRole:
        return c.sortKey(raw(index.row(), index.column()));
    case RawRole:
        return raw(index.row(), index.column());
    default:
        return {};
    }
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).headerText();
    return {};
}

GridSortModel::GridSortModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(RowSetModel::SortRole);
    setDynamicSortFilter(false);
}

bool GridSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (const auto* rows = qobject_cast<const RowSetModel*>(sourceModel()))
        return rows->sortsBefore(left.column(), left.row(), right.row());
    const QVariant l = left.data(sortRole());
    const QVariant r = right.data(sortRole());
    if (!l.isValid() || !r.isValid())
        return !l.isValid() && r.isValid();
    if (l.typeId() == QMetaType::QString && r.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(l.toString(), r.toString()) < 0;
    return QVariant::compare(l, r) == QPartialOrdering::Less;
}
