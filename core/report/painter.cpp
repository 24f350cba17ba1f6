/*
 * Draws the page model on any QPainter device by multiplying millimetre rects by a
 * pixels-per-millimetre scale. Font sizes are corrected for the device's logical dpi. print and
 * writePdf open a painter on a full-page device with zero margins, set from the page's size and
 * orientation, and paint each page in turn. The PDF writer resets the page layout for every page
 * after the first, while the printer keeps the first page's layout.
 */
#include "core/report/painter.h"

#include "core/report/fonts.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

QPageLayout layoutFor(const Page& page)
{
    // page.size is stored as oriented, while QPageSize takes portrait dimensions. A landscape
    // 297×210 page is therefore swapped back to 210×297.
    const QSizeF portrait = page.orientation == QPageLayout::Landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), page.orientation, QMarginsF());
}

QPen penFor(double widthMm, double pxPerMm, const QColor& color = Qt::black)
{
    // The pen is at least one device pixel wide, so thin rules stay visible at small zooms. At 600
    // dpi (23.6 px/mm), 0.2 mm is about 4.7 px.
    QPen pen(color, qMax(1.0, widthMm * pxPerMm));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawSides(QPainter& p, const QRectF& r, Sides sides)
{
    if (sides & Side::Left)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (sides & Side::Top)
        p.drawLine(r.topLeft(), r.topRight());
    if (sides & Side::Right)
        p.drawLine(r.topRight(), r.bottomRight());
    if (sides & Side::Bottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

QRectF toDevice(const QRectF& mm, double s)
{
    return QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s);
}

void paintCheckBox(QPainter& p, const QRectF& r, bool checked, double s)
{
    // The box is the largest square that fits, centred in the rect. The tick points are fractions
    // of its side.
    const double side = qMin(r.width(), r.height());
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(penFor(0.25, s));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    if (checked) {
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.52);
        tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.75);
        tick.lineTo(box.left() + side * 0.8, box.top() + side * 0.25);
        QPen pen = penFor(0.45, s);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPath(tick);
    }
}

} // namespace

void paintPage(QPainter& p, const Page& page, double s)
{
    // s * 25.4 is device pixels per inch at this scale. Dividing by the device's logical dpi gives
    // the factor passed to toQFont. It is 1.0 for a 96 dpi image painted at 96 / 25.4 px/mm.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    const double pointScale = s * 25.4 / dpi;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& item : page.items) {
        const QRectF r = toDevice(item.rect, s);
        switch (item.kind) {
        case PageItem::Kind::Line:
            p.setPen(penFor(item.penWidth, s));
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PageItem::Kind::CheckBox:
            paintCheckBox(p, r, item.checked, s);
            break;
        case PageItem::Kind::Box:
        // Fill, text and frame are drawn in that order, so the frame lies over the fill and text.
        case PageItem::Kind::Text:
            if (item.fill.isValid())
                p.fillRect(r, item.fill);
            if (!item.text.isEmpty()) {
                const double padX = kTextInsetMm * s;
                const double padY = kTextPadMm * s;
                p.setFont(toQFont(item.font, pointScale));
                p.setPen(item.font.color);
                // The insets match those the layouter used for wrapping. TextDontClip lets text
                // that still overflows be drawn in full.
                p.drawText(r.adjusted(padX, padY, -padX, -padY), int(item.alignment) | Qt::TextDontClip, item.text);
            }
            if (item.sides) {
                p.setPen(penFor(item.penWidth, s));
                drawSides(p, r, item.sides);
            }
            break;
        }
    }
    p.restore();
}

bool print(const PageModel& model, QPrinter& printer)
{
    if (model.pages.isEmpty())
        return false;
    // With a full page and zero margins, device coordinates start at the paper corner, just as the
    // model does.
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(model.pages.first()));
    if (!model.title.isEmpty())
        printer.setDocName(model.title);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const double s = printer.resolution() / 25.4;
    for (qsizetype i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        paintPage(p, model.pages.at(i), s);
    }
    return p.end();
}

bool writePdf(const PageModel& model, const QString& path)
{
    if (model.pages.isEmpty())
        return false;
    QPdfWriter writer(path);
    // At 600 dpi, s is 600 / 25.4, about 23.6 px/mm.
    writer.setResolution(600);
    writer.setTitle(model.title);
    writer.setCreator(QStringLiteral("Sistema Gerenciador de Quelmar"));
    writer.setPageLayout(layoutFor(model.pages.first()));
    QPainter p;
    if (!p.begin(&writer))
        return false;
    const double s = writer.resolution() / 25.4;
    for (qsizetype i = 0; i < model.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutFor(model.pages.at(i)));
            writer.newPage();
        }
        paintPage(p, model.pages.at(i), s);
    }
    // Success also requires the file to exist with content after the painter ends.
    return p.end() && QFileInfo(path).size() > 0;
}

} // namespace report
