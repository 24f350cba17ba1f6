/*
 * Presents a db::RowSet as a flat table model whose columns are described by GridColumn, and sorts
 * it through a proxy. setColumns and setRows both reset the model and rebuild m_source, which
 * holds the row-set column behind each grid column, and they clear the per-column sort keys cached
 * by sortKeys. When the proxy's source is a RowSetModel, its lessThan asks sortsBefore, which
 * compares two rows by cached numeric keys instead of converting values on every comparison. data
 * serves the display text, the alignment, the sort key and the raw value, chosen by role.
 */
#include "core/widgets/gridmodel.h"

#include <QDateTime>

#include <algorithm>
#include <vector>

RowSetModel::RowSetModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void RowSetModel::setColumns(QList<GridColumn> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    mapColumns();
    endResetModel();
}

int RowSetModel::columnOf(const QString& field) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RowSetModel::setRows(db::RowSet rows) {
    beginResetModel();
    m_rows = std::move(rows);
    mapColumns();
    endResetModel();
}

void RowSetModel::mapColumns() {
    // Cached keys are indexed by column and row, so after new rows or columns they would point at
    // the wrong cells.
    m_sortKeys.clear();
    m_source.clear();
    for (const GridColumn& c : std::as_const(m_columns))
        m_source << m_rows.columnIndex(c.field);
}

QVariant RowSetModel::raw(int row, int column) const {
    // Only the column is range-checked; the row is passed on to the row set as given.
    if (column < 0 || column >= m_source.size())
        return {};
    return m_rows.value(row, m_source.at(column));
}

namespace {

// Ranks of texts in the order the grid shows them (locale-aware); equal texts share a rank.
std::vector<double> textRanks(const QList<QString>& texts) {
    // Indices are sorted instead of the texts, so ranks can be written back by each text's
    // original position.
    std::vector<int> order(size_t(texts.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&texts](int a, int b) {
        return QString::localeAwareCompare(texts.at(a), texts.at(b)) < 0;
    });
    std::vector<double> rank(order.size());
    double current = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // Dense ranks: equal neighbours share a rank and each new distinct text adds one. For "b",
        // "a", "b" the order is 1, 0, 2 and the ranks are 1, 0, 1.
        if (i > 0 && QString::localeAwareCompare(texts.at(order[i - 1]), texts.at(order[i])) != 0)
            ++current;
        rank[size_t(order[i])] = current;
    }
    return rank;
}

// A sort key as a number: numbers as they are, dates as days, date-times as milliseconds; texts
// are collected apart and ranked afterwards.
bool numericKey(const QVariant& k, double* number) {
    switch (k.typeId()) {
    case QMetaType::QDate:
        *number = double(k.toDate().toJulianDay());
        return true;
    case QMetaType::QDateTime:
        *number = double(k.toDateTime().toMSecsSinceEpoch());
        return true;
    case QMetaType::QString:
        return false;
    default:
        *number = k.toDouble();
        return true;
    }
}

} // namespace

const RowSetModel::SortKeys& RowSetModel::sortKeys(int column) const {
    // Sorting compares rows many times: turn a column into numeric keys once, the first time it
    // is sorted on. Texts become their rank among the column's texts, so comparing two rows
    // never converts or collates. A column of repeated texts is keyed once per distinct text.
    auto it = m_sortKeys.find(column);
    if (it != m_sortKeys.end())
        return *it;
    SortKeys keys;
    const GridColumn& c = m_columns.at(column);
    const int n = m_rows.rowCount();
    const int source = m_source.at(column);
    keys.present.assign(size_t(n), false);
    keys.number.assign(size_t(n), 0.0);
    // A column whose field is not in the row set keys every row as absent, so all its rows compare
    // equal.
    if (source < 0)
        return *m_sortKeys.insert(column, std::move(keys));

    using S = db::RowSet::Storage;
    const S storage = m_rows.storage(source);
    if (storage == S::Text) {
        // One key per distinct text.
        const QList<QString>& texts = m_rows.texts(source);
        std::vector<char> distinctPresent(size_t(texts.size()));
        std::vector<double> distinctNumber(size_t(texts.size()));
        QList<QString> textKeys;
        QList<int> textOf; // distinct text -> index in textKeys
        for (int i = 0; i < texts.size(); ++i) {
            const QVariant k = c.sortKey(texts.at(i));
            distinctPresent[size_t(i)] = k.isValid();
            if (!k.isValid())
                continue;
            if (!numericKey(k, &distinctNumber[size_t(i)])) {
                // textOf grows only as needed and new slots are -1, which marks distinct texts
                // that are absent or keyed by a number; those keep their own value.
                textOf.resize(i + 1, -1);
                textOf[i] = int(textKeys.size());
                textKeys << k.toString();
            }
        }
        if (!textKeys.isEmpty()) {
            const std::vector<double> rank = textRanks(textKeys);
            for (int i = 0; i < textOf.size(); ++i)
                if (textOf.at(i) >= 0)
                    distinctNumber[size_t(i)] = rank[size_t(textOf.at(i))];
        }
        // A null QString keys as an empty text does.
        bool nullPresent = false;
        double nullNumber = 0;
        if (const QVariant k = c.sortKey(QString()); k.isValid()) {
            nullPresent = true;
            if (!numericKey(k, &nullNumber)) {
                QList<QString> all = textKeys;
                all << k.toString();
                // The null text is ranked together with the others: with "b", "c" and an empty key
                // the ranks become 1, 2 and 0, so nullNumber is 0, and the other texts are ranked
                // again against the same list.
                nullNumber = textRanks(all).back();
                // Keep the ranks of the others consistent with the added text.
                const std::vector<double> rank = textRanks(all);
                for (int i = 0; i < textOf.size(); ++i)
                    if (textOf.at(i) >= 0)
                        distinctNumber[size_t(i)] = rank[size_t(textOf.at(i))];
            }
        }
        for (int r = 0; r < n; ++r) {
            // NULL cells stay absent; a row whose text index is negative takes the key computed
            // for a null QString.
            if (m_rows.isNull(r, source))
                continue;
            const int t = m_rows.textIndexAt(r, source);
            keys.present[size_t(r)] = t < 0 ? nullPresent : bool(distinctPresent[size_t(t)]);
            keys.number[size_t(r)] = t < 0 ? nullNumber : distinctNumber[size_t(t)];
        }
        return *m_sortKeys.insert(column, std::move(keys));
    }
    // Numeric columns stored as integers or reals are read directly, with no QVariant built per
    // row.
    if (c.isNumeric() && (storage == S::Integer || storage == S::Real)) {
        for (int r = 0; r < n; ++r) {
            if (m_rows.isNull(r, source))
                continue;
            keys.present[size_t(r)] = true;
            keys.number[size_t(r)] =
                storage == S::Integer ? double(m_rows.integerAt(r, source)) : m_rows.realAt(r, source);
        }
        return *m_sortKeys.insert(column, std::move(keys));
    }
    // Date columns stored as days compare by the stored day value.
    if (c.kind == GridColumn::Date && storage == S::Day) {
        for (int r = 0; r < n; ++r) {
            if (m_rows.isNull(r, source))
                continue;
            keys.present[size_t(r)] = true;
            keys.number[size_t(r)] = double(m_rows.dayAt(r, source));
        }
        return *m_sortKeys.insert(column, std::move(keys));
    }

    // Any other column: the column's own keys, texts ranked.
    QList<QString> textKeys;
    QList<int> textRows;
    for (int r = 0; r < n; ++r) {
        // Fallback: each row's value goes through the column's sortKey, and text keys are ranked
        // afterwards across all rows of the column.
        const QVariant k = c.sortKey(raw(r, column));
        keys.present[size_t(r)] = k.isValid();
        if (!k.isValid())
            continue;
        if (!numericKey(k, &keys.number[size_t(r)])) {
            textKeys << k.toString();
            textRows << r;
        }
    }
    if (!textKeys.isEmpty()) {
        const std::vector<double> rank = textRanks(textKeys);
        for (int i = 0; i < textRows.size(); ++i)
            keys.number[size_t(textRows.at(i))] = rank[size_t(i)];
    }
    return *m_sortKeys.insert(column, std::move(keys));
}

bool RowSetModel::sortsBefore(int column, int left, int right) const {
    const SortKeys& k = sortKeys(column);
    const bool l = k.present[size_t(left)];
    const bool r = k.present[size_t(right)];
    // Absent keys sort first, and two absent keys are equal in both directions, so the ordering
    // stays strict.
    if (!l || !r)
        return !l && r; // NULLs first
    return k.number[size_t(left)] < k.number[size_t(right)];
}

int RowSetModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no index has children.
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int RowSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RowSetModel::data(const QModelIndex& index, int role) const {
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

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).headerText();
    return {};
}

GridSortModel::GridSortModel(QObject* parent)
    : QSortFilterProxyModel(parent) {
    setSortRole(RowSetModel::SortRole);
    // With dynamic sorting off, the proxy keeps its order until sort() is called again, even when
    // the source changes.
    setDynamicSortFilter(false);
}

bool GridSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // The proxy passes source indexes here, so their rows index the cached keys directly.
    if (const auto* rows = qobject_cast<const RowSetModel*>(sourceModel()))
        return rows->sortsBefore(left.column(), left.row(), right.row());
    const QVariant l = left.data(sortRole());
    const QVariant r = right.data(sortRole());
    // Without a RowSetModel source, the values are compared one pair at a time: invalid first, two
    // texts locale-aware, anything else by QVariant::compare.
    if (!l.isValid() || !r.isValid())
        return !l.isValid() && r.isValid();
    if (l.typeId() == QMetaType::QString && r.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(l.toString(), r.toString()) < 0;
    return QVariant::compare(l, r) == QPartialOrdering::Less;
}
