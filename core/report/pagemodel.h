#pragma once

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

/// The laid-out report: pages of positioned items in millimetres from the paper's top-left corner.
/// Plain data, so tests read it without a printer; the painter draws it on any device.
namespace report {

/// A font as a report names it; the family is mapped to an installed one when painting.
struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;

    bool operator==(const Font&) const = default;
};

/// Sides of a framed cell.
enum class Side { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
Q_DECLARE_FLAGS(Sides, Side)
Q_DECLARE_OPERATORS_FOR_FLAGS(Sides)

struct PageItem {
    enum class Kind {
        Text,     ///< text in `rect`, lines separated by '\n' (already broken for wrapped text)
        Line,     ///< a line from rect.topLeft() to rect.bottomRight()
        Box,      ///< an empty cell: `sides` framed, `fill` when valid
        CheckBox, ///< a square box, ticked when `checked`
    };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Sides sides;
    QColor fill;
    bool checked = false;
    double penWidth = 0.2; ///< millimetres
    QString name;          ///< the element's name in the report definition, when it has one
};

struct Page {
    QSizeF size; ///< millimetres, as oriented on the page
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<PageItem> items;

    /// The items whose text is `text`, in placing order.
    QList<const PageItem*> itemsWithText(const QString& text) const;
    /// The items with this element name, in placing order.
    QList<const PageItem*> itemsNamed(const QString& name) const;
};

struct PageModel {
    QString title;
    QList<Page> pages;

    int pageCount() const { return int(pages.size()); }
};

} // namespace report
