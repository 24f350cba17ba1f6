#pragma once

#include "core/db/rowset.h"
#include "core/widgets/gridcolumn.h"

#include <QWidget>

#include <functional>

class GridSortModel;
class GridStrip;
class QLabel;
class QScrollBar;
class QTableView;
class RowSetModel;
class ZebraDelegate;

namespace db {
class DataQuery;
}

/// A read-only list of a RowSet: declared columns (caption, width, hidden, display kind), whole-row
/// selection, zebra rows, sorting by a click on a header, an optional band header row and an
/// optional footer row of sums.
///
/// Its context menu and Ctrl+E export the list to Excel or CSV (see gridexport.h).
///
/// Rows are addressed by their index in the RowSet ("row"), whatever the order shown; the current
/// row's values are read by field name in any letter case, as the screens' FieldByName did.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    /// Without declared columns every column of the rows is shown as text.
    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn>& columns() const;
    /// A band row above the captions; an empty list removes it.
    void setBands(QList<GridBand> bands);
    const QList<GridBand>& bands() const { return m_bandList; }

    /// Shows new rows, in the current sort order; the first row shown becomes current.
    void setRows(db::RowSet rows);
    const db::RowSet& rows() const;
    /// Empties the list (as a closed query).
    void clear();
    int rowCount() const;

    /// Shows the rows of `query` whenever it is opened or closed, and keeps the query's current
    /// row on the grid's current row.
    void bindQuery(db::DataQuery* query);

    /// Orders the rows by a column until the operator clicks another header.
    void setSort(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    QString sortField() const;
    Qt::SortOrder sortOrder() const;

    /// The current row (index in the RowSet), -1 when the list is empty.
    int currentRow() const;
    void setCurrentRow(int row);
    /// The RowSet row shown at position `displayRow`; -1 when out of range.
    int rowAt(int displayRow) const;

    /// The current row's value, raw as the database gave it; invalid when there is no current row
    /// or no such field.
    QVariant value(const QString& field) const;
    /// The current row's value as plain text: money "1234,50", numbers "1234,5",
    /// dates "31/12/2026", NULL "".
    QString text(const QString& field) const;
    /// The current row's value as the grid shows it ("R$ 1.234,50").
    QString displayText(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    QString text(int row, const QString& field) const;
    QString displayText(int row, const QString& field) const;

    bool isColumnHidden(const QString& field) const;
    void setColumnHidden(const QString& field, bool hidden);
    int columnWidth(const QString& field) const;
    /// The caption a header shows; "" when the field is not a declared column.
    QString headerText(const QString& field) const;

    /// The footer sum of a column; invalid when the column has no footer sum or no values.
    QVariant footerValue(const QString& field) const;
    /// The footer text of a column, formatted as its cells ("R$ 1.234,50").
    QString footerText(const QString& field) const;

    /// Zebra rows are on unless turned off.
    void setZebra(bool on);
    /// Marks rows with a colour mixed into their stripe: `tint(row)` for a RowSet row, an invalid
    /// colour for an unmarked row. The selected row keeps the selection colours. Empty: no marks.
    void setRowTint(std::function<QColor(int row)> tint);

    /// What the line under the list says of its rows ("3 registros").
    QString countText() const;

    QTableView* view() const { return m_view; }
    GridStrip* footer() const { return m_footer; }
    GridStrip* bandHeader() const { return m_bands; }

Q_SIGNALS:
    /// A row was double-clicked (the screens' CellDblClick).
    void rowDoubleClicked(int row);
    /// A row was clicked (CellClick).
    void rowClicked(int row);
    /// Delete was pressed on a row; never sent on an empty list.
    void deletePressed(int row);
    void currentRowChanged(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int columnOf(const QString& field) const;
    int sourceRow(const QModelIndex& proxyIndex) const;
    void applyColumnLayout();
    void refreshFooter();
    void refreshCount();
    void refreshBands();
    void selectFirstRow();
    void onCurrentChanged();

    QTableView* m_view;
    RowSetModel* m_model;
    GridSortModel* m_sorted;
    ZebraDelegate* m_delegate;
    GridStrip* m_bands;
    GridStrip* m_footer;
    QScrollBar* m_hbar;
    QLabel* m_count;
    QList<GridBand> m_bandList;
    QList<QVariant> m_footerValues; // per model column
    bool m_autoColumns = true;
    int m_lastCurrent = -1;
};
