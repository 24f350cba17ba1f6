#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QTableView;

/// Paints a grid's cells with the zebra colours of TFuncoes::ZebrarGrid, counting rows in the
/// order shown.
class ZebraDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEnabled(bool on) { m_on = on; }
    /// A colour mixed into the stripe of the row of `index`; an invalid colour leaves the stripe.
    void setTint(std::function<QColor(const QModelIndex& index)> tint) { m_tint = std::move(tint); }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool m_on = true;
    std::function<QColor(const QModelIndex&)> m_tint;
};

/// A row of cells drawn under or over a table view, each cell lined up with a range of the
/// view's columns as they are resized, hidden or scrolled: the footer and the band header.
class GridStrip : public QWidget {
    Q_OBJECT
public:
    enum Look { Footer, Header };
    struct Cell {
        int firstColumn = 0; ///< logical columns of the view
        int lastColumn = 0;
        QString text;
        Qt::Alignment alignment = Qt::AlignCenter;
    };

    GridStrip(QTableView* view, Look look, QWidget* parent);

    void setCells(QList<Cell> cells);
    const QList<Cell>& cells() const { return m_cells; }
    /// Where a cell lies in this strip's coordinates; empty when its columns are all hidden.
    QRect cellRect(const Cell& cell) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* m_view;
    Look m_look;
    QList<Cell> m_cells;
};
