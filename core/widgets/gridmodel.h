#pragma once

#include "core/db/rowset.h"
#include "core/widgets/gridcolumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSortFilterProxyModel>

#include <vector>

/// A read-only table model over a RowSet, one model column per GridColumn. Columns are matched
/// to the RowSet by field name in any letter case; a field the rows lack shows empty cells.
class RowSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        SortRole = Qt::UserRole + 1,
        RawRole,
    };

    explicit RowSetModel(QObject* parent = nullptr);

    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    /// The model column of a field (any letter case); -1 when not declared.
    int columnOf(const QString& field) const;

    void setRows(db::RowSet rows);
    const db::RowSet& rows() const { return m_rows; }

    /// The raw value of a RowSet row for a model column.
    QVariant raw(int row, int column) const;
    /// Whether RowSet row `left` comes before `right` when ordered by a model column: NULLs
    /// first, then numbers, dates or texts (keys computed once per column).
    bool sortsBefore(int column, int left, int right) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void mapColumns();
    struct SortKeys {
        std::vector<bool> present;
        std::vector<double> number; // numbers, dates as days, date-times as milliseconds, texts as ranks
    };
    const SortKeys& sortKeys(int column) const;

    QList<GridColumn> m_columns;
    QList<int> m_source; // model column -> RowSet column, -1 when absent
    db::RowSet m_rows;
    mutable QHash<int, SortKeys> m_sortKeys; // model column -> key per RowSet row
};

/// Orders rows by RowSetModel::SortRole: NULLs first, then numbers, dates or texts; equal keys
/// keep the order of the rows.
class GridSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GridSortModel(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
