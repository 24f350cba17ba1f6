/*
 * Paints striped, optionally tinted grid cells, and draws strips of cells lined up with a table
 * view's columns. ZebraDelegate takes its colours from TFuncoes::ZebrarGrid for each cell and
 * paints selection itself rather than through the style. GridStrip::cellRect turns a range of
 * logical columns into a rectangle in strip coordinates, using the header's viewport positions and
 * the viewport's offset from the strip. paintEvent clips to the viewport and draws each cell with
 * a rectangle either as a header section or as a framed text box. The strip's parent must be an
 * ancestor of the view's viewport, because positions are mapped into it with mapTo.
 */
#include "core/widgets/gridparts.h"

#include "core/helpers/funcoes.h"

#include <climits>

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

void ZebraDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The tint function is asked again on every paint; with no function set the colour is invalid
    // and the stripe is left alone.
    const QColor tint = m_tint ? m_tint(index) : QColor();
    // With stripes off and no tint, the style paints the cell, including its own selection
    // highlight.
    if (!m_on && !tint.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    // Rows are counted from 1 in the order of the view's model; with stripes off every row passes
    // 1, so all rows share one colour.
    TFuncoes::CoresCelula cores = TFuncoes::ZebrarGrid(m_on ? index.row() + 1 : 1, selected);
    if (tint.isValid() && !selected) {
        // Mostly the tint, a little of the stripe: alternate rows stay apart, dark text stays readable.
        auto mix = [](int t, int z) { return (t * 7 + z * 3) / 10; };
        // Each channel is 70% tint and 30% stripe: tint red 200 over stripe red 240 gives (1400 +
        // 720) / 10 = 212. Selected rows skip the tint so the selection colour shows.
        cores.fundo = QColor(mix(tint.red(), cores.fundo.red()), mix(tint.green(), cores.fundo.green()),
                             mix(tint.blue(), cores.fundo.blue()));
    }
    // The style would paint its own highlight over ours: draw as unselected with our colours.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    opt.backgroundBrush = cores.fundo;
    // Text colours are set in all three groups so they hold whether the window is active, inactive
    // or disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        opt.palette.setColor(g, QPalette::Text, cores.texto);
        opt.palette.setColor(g, QPalette::WindowText, cores.texto);
    }
    painter->fillRect(opt.rect, cores.fundo);
    const QWidget* w = opt.widget;
    // Falls back to the application style when the option carries no widget.
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
}

GridStrip::GridStrip(QTableView* view, Look look, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_look(look)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GridStrip::setCells(QList<Cell> cells)
{
    m_cells = std::move(cells);
    update();
}

QSize GridStrip::sizeHint() const
{
    // The Header look matches the view's header height; a footer is one text line plus 10 pixels.
    // The width of 100 is nominal, since the width policy is Preferred.
    const int h = m_look == Header ? m_view->horizontalHeader()->sizeHint().height()
                                   : fontMetrics().height() + 10;
    return {100, h};
}

QRect GridStrip::cellRect(const Cell& cell) const
{
    const QHeaderView* header = m_view->horizontalHeader();
    // Starting at the extremes lets the first visible column set both edges; when every column in
    // the range is hidden or outside the header, left stays above right and the rectangle is
    // empty.
    int left = INT_MAX;
    int right = INT_MIN;
    for (int c = cell.firstColumn; c <= cell.lastColumn; ++c) {
        if (c < 0 || c >= header->count() || header->isSectionHidden(c))
            continue;
        const int x = header->sectionViewportPosition(c);
        left = qMin(left, x);
        right = qMax(right, x + header->sectionSize(c));
    }
    if (left >= right)
        return {};
    // The viewport's top-left in strip coordinates: a viewport at x 22 in the parent and a strip
    // at x 10 give 12, so a section at viewport x 50 starts at strip x 62.
    const QPoint origin = m_view->viewport()->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    return QRect(origin.x() + left, 0, right - left, height());
}

void GridStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette pal = palette();
    p.fillRect(rect(), m_look == Header ? pal.button() : pal.window());

    // Cells never reach past the view's visible columns (under the vertical scroll bar).
    const QWidget* viewport = m_view->viewport();
    const QPoint origin = viewport->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    // The clip starts at the viewport's left edge and spans its width, so cells scrolled under the
    // vertical header or the scroll bar are cut off.
    p.setClipRect(QRect(origin.x(), 0, viewport->width(), height()));

    for (const Cell& cell : std::as_const(m_cells)) {
        const QRect r = cellRect(cell);
        if (r.isEmpty())
            continue;
        if (m_look == Header) {
            QStyleOptionHeader opt;
            opt.initFrom(this);
            opt.rect = r;
            opt.text = cell.text;
            opt.textAlignment = cell.alignment;
            opt.position = QStyleOptionHeader::Middle;
            opt.orientation = Qt::Horizontal;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        } else if (!cell.text.isEmpty()) {
            // Footer cells without text draw nothing; the others get an inset box filled with the
            // base colour, a Mid border, and text inset 3 pixels.
            const QRect box = r.adjusted(1, 2, -2, -3);
            p.fillRect(box, pal.base());
            p.setPen(pal.color(QPalette::Mid));
            p.drawRect(box);
            p.setPen(pal.color(QPalette::Text));
            p.drawText(box.adjusted(3, 0, -3, 0), int(cell.alignment), cell.text);
        }
    }
}
