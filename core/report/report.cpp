/*
 * Implements the definition side of a banded report. Context answers field lookups from the data
 * set and row the layouter sets in it, and Band's factory methods build Elements with the band's
 * current font and append them. Report keeps the named data sets, the page settings and the
 * tables. Tables and groups live in deques, so references returned by addTable and addGroup stay
 * valid as more are added, while a band's element vector can reallocate.
 */
#include "core/report/report.h"

namespace report {

QVariant Context::value(const QString& field) const
{
    if (!m_rows || m_rows->isEmpty())
        return {};
    // A negative row, meaning no row has been reached yet, falls back to the first row; a missing
    // or empty set gives a null QVariant.
    return m_rows->value(m_row >= 0 ? m_row : 0, field);
}

QVariant Context::value(const QString& source, const QString& field) const
{
    // Finds the source through the report, in any letter case; with no report or an unknown source
    // the result is a null QVariant.
    const db::RowSet* rows = m_report ? m_report->data(source) : nullptr;
    return rows ? rows->value(0, field) : QVariant();
}

int Context::pageCount() const
{
    // The flag pointer is set by the layouter and may be null, in which case the read is simply
    // not recorded.
    if (m_pageCountRead)
        *m_pageCountRead = true;
    return m_pageCount;
}

Element& Element::align(Qt::Alignment alignment)
{
    // Keeps whichever axis of the current alignment the argument leaves out: center() on the
    // default AlignLeft|AlignVCenter gives AlignHCenter|AlignVCenter.
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= m_align & Qt::AlignHorizontal_Mask;
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= m_align & Qt::AlignVertical_Mask;
    m_align = alignment;
    return *this;
}

double Band::height() const
{
    double h = m_height;
    for (const Element& e : m_elements)
        h = qMax(h, qMax(e.m_rect.top(), e.m_rect.bottom()));
    return h;
}

Element& Band::add(Element element)
{
    m_elements.push_back(std::move(element));
    return m_elements.back();
}

Element& Band::label(const QRectF& rect, const QString& text)
{
    Element e(Element::Kind::Label, rect, m_font);
    e.m_text = text;
    return add(std::move(e));
}

Element& Band::field(const QRectF& rect, const QString& field, const QString& format)
{
    Element e(Element::Kind::Field, rect, m_font);
    e.m_field = field;
    e.m_format = format;
    return add(std::move(e));
}

Element& Band::computed(const QRectF& rect, TextFunction text)
{
    Element e(Element::Kind::Computed, rect, m_font);
    e.m_compute = std::move(text);
    return add(std::move(e));
}

Element& Band::memo(const QRectF& rect, const QString& field)
{
    // AlignTop carries no horizontal bits, so align keeps the element's left alignment.
    return this->field(rect, field).wrap().align(Qt::AlignTop);
}

Element& Band::line(const QPointF& from, const QPointF& to)
{
    // The end points become the rect's corners as given, so the rect may be unnormalised.
    return add(Element(Element::Kind::Line, QRectF(from, to), m_font));
}

Element& Band::box(const QRectF& rect, Sides sides)
{
    return add(Element(Element::Kind::Box, rect, m_font)).framed(sides);
}

Element& Band::checkBox(const QRectF& rect, CheckFunction checked)
{
    Element e(Element::Kind::CheckBox, rect, m_font);
    e.m_check = std::move(checked);
    return add(std::move(e));
}

Element& Band::checkBox(const QRectF& rect, const QString& field, const QString& tickedValue)
{
    // Field and value are captured by copy, so the check outlives the arguments; a null field
    // reads as an empty string and matches only an empty tickedValue.
    return checkBox(rect, [field, tickedValue](const Context& c) { return c.value(field).toString() == tickedValue; });
}

Element& Band::aggregate(Element::Function function, const QRectF& rect, const QString& field, const QString& format)
{
    Element e(Element::Kind::Aggregate, rect, m_font);
    e.m_function = function;
    e.m_field = field;
    e.m_format = format;
    return add(std::move(e));
}

Element& Band::pageNumber(const QRectF& rect, const QString& pattern)
{
    Element e(Element::Kind::PageNumber, rect, m_font);
    e.m_text = pattern;
    return add(std::move(e));
}

Group& Table::addGroup(const QString& breakField)
{
    return m_groups.emplace_back(breakField, m_font);
}

Report::Report(const QString& title)
    : m_titleText(title)
{
}

void Report::setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation)
{
    m_pageSize = size;
    m_orientation = orientation;
}

void Report::setDefaultFont(const Font& font)
{
    m_font = font;
    // Elements copy the band font when they are made, so elements added earlier keep their old
    // font; only later ones pick up the new one.
    for (Band* b : {&m_title, &m_pageHeader, &m_pageFooter, &m_summary})
        b->setFont(font);
    for (Table& t : m_tables) {
        t.m_font = font;
        for (Band* b : {&t.m_title, &t.m_columnHeader, &t.m_detail, &t.m_summary})
            b->setFont(font);
        for (Group& g : t.m_groups) {
            g.header().setFont(font);
            g.footer().setFont(font);
        }
    }
}

const db::RowSet* Report::data(const QString& name) const
{
    // setData stores names uppercased, so the lookup uppercases too.
    const auto it = m_data.constFind(name.toUpper());
    return it == m_data.cend() ? nullptr : &it.value();
}

Table& Report::addTable(const QString& source)
{
    return m_tables.emplace_back(source, m_font);
}

QSizeF Report::pageSize() const
{
    // Landscape swaps the sides, so A4's 210 × 297 mm becomes 297 × 210.
    const QSizeF s = QPageSize(m_pageSize).size(QPageSize::Millimeter);
    return m_orientation == QPageLayout::Landscape ? s.transposed() : s;
}

} // namespace report
