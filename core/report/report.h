#pragma once

#include "core/db/rowset.h"
#include "core/report/pagemodel.h"

#include <QDateTime>
#include <QHash>
#include <QMarginsF>
#include <QPageSize>
#include <QPointF>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

/// A compact banded report: definition (this header) -> page model (layout) -> painter.
/// Every position and size is in millimetres: elements from the top of their band and from the
/// left margin.
namespace report {

class Report;
class Layouter;

/// What a computed element, a check box or a band sees while it is printed.
class Context {
public:
    /// The field in the band's current row: the row printed by a detail band, the first row of
    /// its group for a group header, the last for a group footer and summary. Outside a table
    /// (page header and footer, title) it is the row the body is at, or else the first row.
    QVariant value(const QString& field) const;
    /// The field in the first row of the named data set (one-row sets such as a header or totals).
    QVariant value(const QString& source, const QString& field) const;
    /// The band's data set; nullptr for a band without one.
    const db::RowSet* rows() const { return m_rows; }
    int row() const { return m_row; }
    /// The rows [first, end) a footer or summary closes.
    int firstRow() const { return m_first; }
    int endRow() const { return m_end; }
    int page() const { return m_page; }
    /// The number of pages. Reading it makes the layout run a second pass with the count known.
    int pageCount() const;
    QDateTime printTime() const { return m_printTime; }

private:
    friend class Layouter;
    const Report* m_report = nullptr;
    const db::RowSet* m_rows = nullptr;
    int m_row = -1;
    int m_first = 0;
    int m_end = 0;
    int m_page = 0;
    int m_pageCount = 0;
    QDateTime m_printTime;
    bool* m_pageCountRead = nullptr;
};

using TextFunction = std::function<QString(const Context&)>;
using CheckFunction = std::function<bool(const Context&)>;

/// One thing printed in a band. Made by the Band's factory methods; the setters chain.
class Element {
public:
    enum class Kind { Label, Field, Computed, Line, Box, CheckBox, Aggregate, PageNumber };
    enum class Function { Sum, Average, Count };

    Element& font(const Font& font) { m_font = font; return *this; }
    Element& family(const QString& family) { m_font.family = family; return *this; }
    Element& size(double points) { m_font.pointSize = points; return *this; }
    Element& bold(bool on = true) { m_font.bold = on; return *this; }
    Element& italic(bool on = true) { m_font.italic = on; return *this; }
    Element& color(const QColor& color) { m_font.color = color; return *this; }
    /// Horizontal and vertical alignment; text is vertically centred unless told otherwise.
    Element& align(Qt::Alignment alignment);
    Element& left() { return align(Qt::AlignLeft); }
    Element& center() { return align(Qt::AlignHCenter); }
    Element& right() { return align(Qt::AlignRight); }
    /// Draws a frame on these sides of the element's cell.
    Element& framed(Sides sides = Side::All) { m_sides = sides; return *this; }
    Element& fill(const QColor& color) { m_fill = color; return *this; }
    /// Display format of a field or aggregate (see formatValue).
    Element& format(const QString& format) { m_format = format; return *this; }
    /// Reads the field from the first row of this named data set instead of the band's row.
    Element& from(const QString& source) { m_source = source; return *this; }
    /// Word-wraps the text; the element, and with it its band, grows to hold every line, and the
    /// elements below it in the band move down by as much.
    Element& wrap(bool on = true) { m_wrap = on; return *this; }
    /// Keeps the element's distance to the band's bottom when the band grows (cells of a row).
    Element& stretch(bool on = true) { m_stretch = on; return *this; }
    Element& named(const QString& name) { m_name = name; return *this; }
    Element& pen(double widthMm) { m_pen = widthMm; return *this; }
    /// Sums and averages add values rounded to this many decimals as exact integers (2: cents).
    Element& decimals(int places) { m_decimals = places; return *this; }

private:
    friend class Band;
    friend class Layouter;
    Element(Kind kind, const QRectF& rect, const Font& font) : m_kind(kind), m_rect(rect), m_font(font) {}

    Kind m_kind;
    QRectF m_rect;
    Font m_font;
    QString m_text;  // label text, page-number pattern
    QString m_field; // field or aggregated field
    QString m_source;
    QString m_format;
    QString m_name;
    Qt::Alignment m_align = Qt::AlignLeft | Qt::AlignVCenter;
    Sides m_sides;
    QColor m_fill;
    bool m_wrap = false;
    bool m_stretch = false;
    double m_pen = 0.2;
    int m_decimals = 2;
    Function m_function = Function::Sum;
    TextFunction m_compute;
    CheckFunction m_check;
};

/// A horizontal strip of elements. Its height is the larger of the set height and the bottom
/// of its lowest element, and grows with wrapped text.
class Band {
public:
    explicit Band(const Font& defaultFont = {}) : m_font(defaultFont) {}

    Band& setHeight(double mm) { m_height = mm; return *this; }
    double height() const;
    /// Font of the elements added from now on.
    Band& setFont(const Font& font) { m_font = font; return *this; }
    const Font& font() const { return m_font; }
    bool isEmpty() const { return m_elements.empty() && m_height <= 0; }

    // The returned reference is valid until the next element is added to this band.
    Element& label(const QRectF& rect, const QString& text);
    Element& field(const QRectF& rect, const QString& field, const QString& format = {});
    Element& computed(const QRectF& rect, TextFunction text);
    /// A multi-line field: word-wrapped and growing, top-aligned.
    Element& memo(const QRectF& rect, const QString& field);
    Element& line(const QPointF& from, const QPointF& to);
    Element& hline(double y, double x1, double x2) { return line({x1, y}, {x2, y}); }
    /// An empty cell framed on `sides`.
    Element& box(const QRectF& rect, Sides sides = Side::All);
    Element& checkBox(const QRectF& rect, CheckFunction checked);
    /// A check box ticked when the field's text equals `tickedValue`.
    Element& checkBox(const QRectF& rect, const QString& field, const QString& tickedValue);
    /// Sum, average or count of a field over the rows the band closes (group or table); null
    /// values are left out of averages and counts.
    Element& aggregate(Element::Function function, const QRectF& rect, const QString& field,
                       const QString& format = {});
    Element& sum(const QRectF& rect, const QString& field, const QString& format = {})
    {
        return aggregate(Element::Function::Sum, rect, field, format);
    }
    Element& average(const QRectF& rect, const QString& field, const QString& format = {})
    {
        return aggregate(Element::Function::Average, rect, field, format);
    }
    /// "%1" is the page number, "%2" the page count.
    Element& pageNumber(const QRectF& rect, const QString& pattern = QStringLiteral("%1 de %2"));

private:
    friend class Layouter;
    Element& add(Element element);
    double m_height = 0;
    Font m_font;
    std::vector<Element> m_elements;
};

/// Rows sharing a break field's value, with a header before and a footer after them.
class Group {
public:
    Group(const QString& field, const Font& font) : m_field(field), m_header(font), m_footer(font) {}
    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    /// Starts the group on a new page when it does not fit on this one but fits on an empty page.
    Group& keepTogether(bool on = true) { m_keepTogether = on; return *this; }
    /// Prints the header again atop a page where the group continues.
    Group& repeatHeader(bool on = true) { m_repeatHeader = on; return *this; }
    const QString& field() const { return m_field; }

private:
    friend class Layouter;
    QString m_field;
    Band m_header;
    Band m_footer;
    bool m_keepTogether = false;
    bool m_repeatHeader = false;
};

/// A run of rows in the report body: title, column heads, groups, one detail per row, summary.
/// Tables of a report print one below the other.
class Table {
public:
    Table(const QString& source, const Font& font)
        : m_source(source), m_font(font), m_title(font), m_columnHeader(font), m_detail(font), m_summary(font) {}

    /// Printed once, before the rows.
    Band& title() { return m_title; }
    /// Printed after the title and again atop every page the table continues on.
    Band& columnHeader() { return m_columnHeader; }
    /// Printed once per row; once in all for a table without a data set.
    Band& detail() { return m_detail; }
    /// Printed after the last row; its aggregates cover every row.
    Band& summary() { return m_summary; }
    /// Adds a group level, outermost first. Rows are grouped as they come: sort them by the
    /// break fields to get one group per value.
    Group& addGroup(const QString& breakField);
    /// Whether a table without rows prints its title, heads and summary (default: yes).
    Table& printWhenEmpty(bool on) { m_printWhenEmpty = on; return *this; }
    const QString& source() const { return m_source; }

private:
    friend class Layouter;
    friend class Report;
    QString m_source;
    Font m_font;
    Band m_title;
    Band m_columnHeader;
    Band m_detail;
    Band m_summary;
    std::deque<Group> m_groups;
    bool m_printWhenEmpty = true;
};

/// A report definition with its data. Bands and tables are owned by the report; references to
/// them stay valid as long as the report.
class Report {
public:
    explicit Report(const QString& title = {});

    void setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation = QPageLayout::Portrait);
    void setMargins(const QMarginsF& mm) { m_margins = mm; }
    void setMargins(double mm) { m_margins = QMarginsF(mm, mm, mm, mm); }
    /// The font of elements added from now on to any band of the report.
    void setDefaultFont(const Font& font);
    const Font& defaultFont() const { return m_font; }
    /// The printing time shown by reports; the layout's own clock when not set.
    void setPrintTime(const QDateTime& time) { m_printTime = time; }

    void setData(const QString& name, const db::RowSet& rows) { m_data.insert(name.toUpper(), rows); }
    /// The named data set, any letter case; nullptr when absent.
    const db::RowSet* data(const QString& name) const;

    /// Printed once, on the first page below the page header.
    Band& title() { return m_title; }
    Band& pageHeader() { return m_pageHeader; }
    /// Printed at the bottom of every page.
    Band& pageFooter() { return m_pageFooter; }
    /// Printed once, after the last table.
    Band& summary() { return m_summary; }
    /// A table over the named data set; without one, its detail prints once.
    Table& addTable(const QString& source = {});
    /// A band printed once in the body, after what was added before it.
    Band& addBand() { return addTable().detail(); }

    const QString& titleText() const { return m_titleText; }
    QSizeF pageSize() const;
    QPageLayout::Orientation orientation() const { return m_orientation; }
    const QMarginsF& margins() const { return m_margins; }
    double printableWidth() const { return pageSize().width() - m_margins.left() - m_margins.right(); }

    /// Lays the report out into pages.
    PageModel layout() const;

private:
    friend class Layouter;
    QString m_titleText;
    QPageSize::PageSizeId m_pageSize = QPageSize::A4;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{6.35, 6.35, 6.35, 6.35};
    Font m_font;
    QDateTime m_printTime;
    QHash<QString, db::RowSet> m_data;
    Band m_title;
    Band m_pageHeader;
    Band m_pageFooter;
    Band m_summary;
    std::deque<Table> m_tables;
};

} // namespace report
