/*
 * Turns a report definition into a PageModel of positioned items. Layouter walks the report title,
 * each table and the summary; each band is instantiated against a Context holding the current row
 * set and row, with wrapped text grown to fit, and is placed top to bottom. A new page is started
 * whenever a band does not fit. Page headers and footers are instantiated in newPage, and the
 * footer is appended in finishPage at the bottom of the body. Page-number items are collected as
 * fixups and filled in once the final page count is known. Report::layout runs a second pass,
 * given the first pass's page count, when a Context reports that the count was read.
 */
#include "core/report/fonts.h"
#include "core/report/format.h"
#include "core/report/report.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <cmath>

namespace report {

namespace {

// Tolerance for fit comparisons, so that rounding in millimetre sums does not cause a spurious
// page break.
constexpr double kEps = 0.01;     // mm
// Every measurement uses an image at this fixed resolution, never the output device, so wrapping
// and heights are the same on screen, printer and PDF.
constexpr double kMeasureDpi = 1200;

/// Text measured on one fixed-resolution device, so the layout is the same for every output.
class Measure {
public:
    // Built on first use and shared by every layout pass.
    static Measure& instance()
    {
        static Measure m;
        return m;
    }

    double lineHeightMm(const QFont& font) const
    {
        // Converts line spacing from device pixels to millimetres: 60 px at 1200 dpi is 60 * 25.4
        // / 1200 = 1.27 mm.
        return QFontMetricsF(font, &m_device).lineSpacing() * 25.4 / kMeasureDpi;
    }

    /// The text broken into lines no wider than `widthMm` (explicit line breaks kept).
    QStringList breakLines(const QString& text, const QFont& font, double widthMm) const
    {
        // CRLF is reduced to a single '\n' first, so it becomes one break and not two. Each '\n'
        // is then turned into QChar::LineSeparator, which QTextLayout treats as a forced line
        // break.
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(t, font, &m_device);
        QTextOption option;
        // Breaks at word boundaries, but splits a word that is wider than the line by itself.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        // A width of at least one pixel keeps a zero or negative width from stalling the line
        // loop.
        const double widthPx = qMax(1.0, widthMm * kMeasureDpi / 25.4);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            // Each line covers the text span that QTextLayout fitted into the width. Trailing
            // spaces and the separator are stripped, because the caller joins the lines with '\n'
            // itself.
            QString piece = t.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
        // Empty text still yields one line, so a wrapped element is given at least one line of
        // height.
        if (lines.isEmpty())
            lines << QString();
        return lines;
    }

private:
    Measure()
        : m_device(1, 1, QImage::Format_RGB32)
    {
        // Dots per metre for 1200 dpi: round(1200 / 0.0254) = 47244.
        const int dpm = int(std::lround(kMeasureDpi / 0.0254));
        m_device.setDotsPerMeterX(dpm);
        m_device.setDotsPerMeterY(dpm);
    }
    QImage m_device;
};

// "%1" becomes the page number and "%2" the page count: "%1 / %2" on page 2 of 5 gives "2 / 5".
QString applyPageNumber(QString pattern, int page, int count)
{
    pattern.replace(QStringLiteral("%1"), QString::number(page));
    pattern.replace(QStringLiteral("%2"), QString::number(count));
    return pattern;
}

double pow10(int n) { return std::pow(10.0, n); }

} // namespace

/// Lays a report out: bands instantiated with their data, placed top to bottom, pages broken.
class Layouter {
public:
    // knownPageCount is 0 on the first pass. pageCountRead is handed to every Context so that
    // reading the page count can be reported back to Report::layout.
    Layouter(const Report& report, const QDateTime& printTime, int knownPageCount, bool* pageCountRead)
        : m_report(report), m_printTime(printTime), m_knownPageCount(knownPageCount), m_pageCountRead(pageCountRead)
    {
        m_pageSize = report.pageSize();
    }

    PageModel run()
    {
        m_model.title = m_report.titleText();
        // The first table with rows becomes the current data, so the report title and the first
        // page header can read fields of its first row.
        for (const Table& t : m_report.m_tables) {
            if (const db::RowSet* rows = m_report.data(t.source()); rows && !rows->isEmpty()) {
                m_curRows = rows;
                m_curRow = 0;
                break;
            }
        }
        // The first page is created before the title, so the page header is placed above it.
        newPage();
        place(instantiate(m_report.m_title, context(m_curRows, m_curRow)));
        for (const Table& t : m_report.m_tables)
            runTable(t);
        place(instantiate(m_report.m_summary, context(m_curRows, m_curRow)));
        // The last page's footer is appended here, because no later newPage will do it.
        finishPage();
        const int count = m_model.pageCount();
        // Page-number patterns are filled only after every page exists, so "%2" gets the final
        // count. Page indexes are zero-based, hence the + 1.
        for (const Fixup& f : m_pageNumbers) {
            PageItem& item = m_model.pages[f.page].items[f.item];
            item.text = applyPageNumber(item.text, f.page + 1, count);
        }
        return m_model;
    }

private:
    // Where a page-number item ended up: its page index and its index in that page's items.
    struct Fixup {
        int page;
        int item;
    };
    /// A band made concrete: its items relative to the band's top, and its grown height.
    struct Instance {
        double height = 0;
        QList<PageItem> items;
        QList<int> pageNumbers; // indexes of items holding a page-number pattern
    };

    // m_page is the count of pages created so far, which is the 1-based number of the page in
    // progress. m_pageCount is 0 until a second pass supplies it.
    Context context(const db::RowSet* rows, int row, int first = 0, int end = 0) const
    {
        Context c;
        c.m_report = &m_report;
        c.m_rows = rows;
        c.m_row = row;
        c.m_first = first;
        c.m_end = end;
        c.m_page = m_model.pageCount();
        c.m_pageCount = m_knownPageCount;
        c.m_printTime = m_printTime;
        c.m_pageCountRead = m_pageCountRead;
        return c;
    }

    QVariant aggregate(const Element& e, const Context& c) const
    {
        // Without its own source, the element aggregates the context's rows in the range [first,
        // end), such as a group. With its own source, it aggregates every row of that data set.
        const db::RowSet* rows = e.m_source.isEmpty() ? c.rows() : m_report.data(e.m_source);
        if (!rows)
            return {};
        const int column = rows->columnIndex(e.m_field);
        const int first = e.m_source.isEmpty() ? c.firstRow() : 0;
        const int end = e.m_source.isEmpty() ? c.endRow() : rows->rowCount();
        qint64 total = 0;
        int count = 0;
        for (int r = first; r < end; ++r) {
            // Values are summed as integers of 10^-decimals units to avoid floating-point drift.
            // Non-numeric values are left out of both the total and the count. Example: 1.005 and
            // 2.10 with 2 decimals give 101 + 210 = 311, a sum of 3.11 and an average of 1.555.
            if (const auto v = toScaled(rows->value(r, column), e.m_decimals)) {
                total += *v;
                ++count;
            }
        }
        switch (e.m_function) {
        case Element::Function::Count:
            return count;
        case Element::Function::Average:
            // The average is null rather than zero when no row held a number.
            return count == 0 ? QVariant() : QVariant(double(total) / count / pow10(e.m_decimals));
        case Element::Function::Sum:
            break;
        }
        return double(total) / pow10(e.m_decimals);
    }

    QString textOf(const Element& e, const Context& c) const
    {
        switch (e.m_kind) {
        case Element::Kind::Label:
        case Element::Kind::PageNumber:
            // A page number keeps its raw pattern here; the placeholders are replaced in run once
            // the pages are known.
            return e.m_text;
        case Element::Kind::Field:
            return formatValue(e.m_source.isEmpty() ? c.value(e.m_field) : c.value(e.m_source, e.m_field), e.m_format);
        case Element::Kind::Computed:
            return e.m_compute ? e.m_compute(c) : QString();
        case Element::Kind::Aggregate:
            return formatValue(aggregate(e, c), e.m_format);
        default:
            return {};
        }
    }

    Instance instantiate(const Band& band, const Context& c) const
    {
        Instance inst;
        if (band.isEmpty())
            return inst;
        const double left = m_report.margins().left();
        const double baseHeight = band.height();
        const auto& elements = band.m_elements;
        const size_t n = elements.size();
        std::vector<double> growth(n, 0.0);
        inst.items.reserve(qsizetype(n));
        for (size_t i = 0; i < n; ++i) {
            const Element& e = elements[i];
            PageItem item;
            // Only the left margin is added at this point. The vertical position stays relative to
            // the band until append adds the page y.
            item.rect = e.m_rect.translated(left, 0);
            item.font = e.m_font;
            item.alignment = e.m_align;
            item.sides = e.m_sides;
            item.fill = e.m_fill;
            item.penWidth = e.m_pen;
            item.name = e.m_name;
            switch (e.m_kind) {
            case Element::Kind::Line: item.kind = PageItem::Kind::Line; break;
            case Element::Kind::Box: item.kind = PageItem::Kind::Box; break;
            case Element::Kind::CheckBox:
                item.kind = PageItem::Kind::CheckBox;
                item.checked = e.m_check && e.m_check(c);
                break;
            default:
                item.kind = PageItem::Kind::Text;
                item.text = textOf(e, c);
                if (e.m_wrap) {
                    const QFont font = toQFont(e.m_font);
                    const Measure& m = Measure::instance();
                    // The wrap width excludes the horizontal inset on both sides, the same inset
                    // the painter uses. The needed height is the lines times the line height plus
                    // twice the vertical pad. For example, 3 lines of 4 mm need 12 mm plus the
                    // pads, and the rect grows by whatever exceeds its designed height.
                    const QStringList lines = m.breakLines(item.text, font, e.m_rect.width() - 2 * kTextInsetMm);
                    item.text = lines.join(u'\n');
                    const double need = lines.size() * m.lineHeightMm(font) + 2 * kTextPadMm;
                    growth[i] = qMax(0.0, need - e.m_rect.height());
                }
                if (e.m_kind == Element::Kind::PageNumber)
                    inst.pageNumbers << int(i);
            }
            inst.items << item;
        }
        // Elements below a growing one move down with it; the band keeps its bottom gap.
        double bandGrowth = 0;
        std::vector<double> shift(n, 0.0);
        bool anyGrowth = false;
        for (size_t i = 0; i < n; ++i)
            anyGrowth = anyGrowth || growth[i] > 0;
        if (anyGrowth) {
            for (size_t i = 0; i < n; ++i) {
                // qMin handles rects with a negative height, which a Line rect drawn upward can
                // have.
                const double top = qMin(elements[i].m_rect.top(), elements[i].m_rect.bottom());
                for (size_t j = 0; j < n; ++j) {
                    // An element moves down by the largest growth of any other growing element
                    // that ends at or above its top. This is the largest single growth, not a sum
                    // of stacked ones.
                    if (j != i && growth[j] > 0 && elements[j].m_rect.bottom() <= top + kEps)
                        shift[i] = qMax(shift[i], growth[j]);
                }
                // The band grows by the furthest any element's bottom moves: its own shift plus
                // its own growth.
                bandGrowth = qMax(bandGrowth, shift[i] + growth[i]);
            }
            for (size_t i = 0; i < n; ++i) {
                QRectF& r = inst.items[qsizetype(i)].rect;
                r.translate(0, shift[i]);
                if (growth[i] > 0)
                    r.setHeight(r.height() + growth[i]);
                else if (elements[i].m_stretch)
                    r.setBottom(baseHeight + bandGrowth - (baseHeight - elements[i].m_rect.bottom()));
            }
        }
        inst.height = baseHeight + bandGrowth;
        return inst;
    }

    // Valid only after newPage has created at least one page.
    Page& page() { return m_model.pages.last(); }

    /// Puts a band at the current position, starting a new page first when it does not fit.
    /// Bands repeated atop a page do not count as content, so a band taller than a page is
    /// placed anyway instead of breaking pages forever.
    void place(const Instance& inst, bool repeated = false)
    {
        // A band with no items but some height is still placed, so it leaves a gap.
        if (inst.items.isEmpty() && inst.height <= 0)
            return;
        // A page breaks only once non-repeated content is on it. On a fresh page, an oversized
        // band overflows the body instead of breaking again.
        if (m_y + inst.height > m_bodyBottom + kEps && m_hasContent)
            newPage();
        append(inst, m_y);
        m_y += inst.height;
        if (!repeated)
            m_hasContent = true;
    }

    void append(const Instance& inst, double y)
    {
        // base records where this band's items start, so each fixup points at the item's index on
        // its own page.
        Page& p = page();
        const int base = int(p.items.size());
        for (PageItem item : inst.items) {
            item.rect.translate(0, y);
            p.items << std::move(item);
        }
        for (int i : inst.pageNumbers)
            m_pageNumbers << Fixup{int(m_model.pages.size()) - 1, base + i};
    }

    void newPage()
    {
        // Appends the previous page's footer before the new page is added.
        if (!m_model.pages.isEmpty())
            finishPage();
        Page p;
        p.size = m_pageSize;
        p.orientation = m_report.orientation();
        m_model.pages << p;
        m_y = m_report.margins().top();
        // Header and footer see the new page's number, because the page was appended before the
        // context was taken.
        const Context c = context(m_curRows, m_curRow);
        const Instance header = instantiate(m_report.m_pageHeader, c);
        append(header, m_y);
        m_y += header.height;
        // The footer is instantiated now but appended only in finishPage. Its height already
        // reserves space at the bottom of the body.
        m_footer = instantiate(m_report.m_pageFooter, c);
        m_bodyBottom = m_pageSize.height() - m_report.margins().bottom() - m_footer.height;
        // The top of the body lies below the page header but above any repeated table heads, which
        // is what keepTogether measures against.
        m_bodyTop = m_y;
        m_hasContent = false;
        // Repeated heads are placed while m_hasContent is false, so they can never trigger another
        // page break.
        repeatHeads();
    }

    void finishPage() { append(m_footer, m_bodyBottom); }

    void repeatHeads()
    {
        // Outside a table, nothing repeats. Inside one, the column header and the headers of open
        // group levels that ask to repeat are placed again.
        if (!m_table)
            return;
        place(instantiate(m_table->m_columnHeader, context(m_curRows, m_curRow)), true);
        for (int g = 0; g < m_openLevels; ++g) {
            const Group& group = m_table->m_groups[size_t(g)];
            if (group.m_repeatHeader)
                place(instantiate(group.m_header, context(m_curRows, m_curRow)), true);
        }
    }

    // Group bookkeeping of the table in progress.
    QList<int> breakLevels(const db::RowSet* rows, const Table& t) const
    {
        // For each row, finds the outermost group level whose field differs from the previous row.
        // The value is the level count when no field differs, and 0 for the first row. With groups
        // [region, city], rows (A,x), (A,y), (B,y) give 0, 1, 0.
        const int n = rows ? rows->rowCount() : 0;
        const int levels = int(t.m_groups.size());
        QList<int> columns;
        for (const Group& g : t.m_groups)
            columns << rows->columnIndex(g.field());
        QList<int> out(n, levels);
        for (int i = 0; i < n; ++i) {
            if (i == 0) {
                out[i] = 0;
                continue;
            }
            for (int g = 0; g < levels; ++g) {
                if (rows->value(i, columns[g]) != rows->value(i - 1, columns[g])) {
                    out[i] = g;
                    break;
                }
            }
        }
        return out;
    }

    int groupEnd(int level, int start) const
    {
        // Returns the first row after start where a group at this level or an outer one begins.
        // With breaks 0, 1, 0, groupEnd(0, 0) is 2.
        int e = start + 1;
        while (e < m_breaks.size() && m_breaks[e] > level)
            ++e;
        return e;
    }

    // Finds the full height of a group by instantiating its header, its nested groups
    // (recursively) or its detail rows, and its footer. Wrapped text therefore counts, but heads
    // repeated on a page break do not.
    double groupHeight(const Table& t, int level, int start, int end) const
    {
        const Group& g = t.m_groups[size_t(level)];
        double h = instantiate(g.m_header, context(m_curRows, start)).height;
        if (level + 1 < int(t.m_groups.size())) {
            for (int s = start; s < end; s = groupEnd(level + 1, s))
                h += groupHeight(t, level + 1, s, groupEnd(level + 1, s));
        } else {
            for (int r = start; r < end; ++r)
                h += instantiate(t.m_detail, context(m_curRows, r)).height;
        }
        return h + instantiate(g.m_footer, context(m_curRows, end - 1, start, end)).height;
    }

    void runTable(const Table& t)
    {
        const db::RowSet* rows = t.source().isEmpty() ? nullptr : m_report.data(t.source());
        // A table without a source runs once with no rows. A sourced table with no rows is skipped
        // unless it prints when empty, in which case the current row is -1.
        const int n = t.source().isEmpty() ? 1 : (rows ? rows->rowCount() : 0);
        if (n == 0 && !t.m_printWhenEmpty)
            return;
        // Only a table with data replaces the current rows, so a sourceless table leaves page
        // headers reading the previous data.
        if (rows) {
            m_curRows = rows;
            m_curRow = n > 0 ? 0 : -1;
        }
        place(instantiate(t.m_title, context(rows, m_curRow)));
        place(instantiate(t.m_columnHeader, context(rows, m_curRow)));
        // m_table is set after the title and column header, so a break while placing them does not
        // repeat the column header.
        m_table = &t;
        m_openLevels = 0;
        // Groups apply only when the table has rows.
        const int levels = rows ? int(t.m_groups.size()) : 0;
        m_breaks = rows ? breakLevels(rows, t) : QList<int>();
        QList<int> groupStart(levels, 0);
        for (int i = 0; i < n; ++i) {
            const int level = rows ? m_breaks[i] : levels;
            // Closes the groups that break at this row, innermost first. Each footer's range runs
            // from its group's start to this row. m_openLevels is set to g first, so a page break
            // inside the footer repeats only the outer group headers.
            for (int g = levels - 1; g >= level && i > 0; --g) {
                m_openLevels = g;
                place(instantiate(t.m_groups[size_t(g)].m_footer, context(rows, i - 1, groupStart[g], i)));
            }
            // The row advances only after the footers, so a break inside a footer still sees the
            // previous row in the page header.
            m_curRow = rows ? i : -1;
            for (int g = level; g < levels; ++g) {
                groupStart[g] = i;
                const Group& group = t.m_groups[size_t(g)];
                // When a group fits in an empty body (estimated as the body minus the column
                // header) but not in the space left, a new page starts first. A group taller than
                // that simply flows across pages.
                if (group.m_keepTogether && m_hasContent) {
                    const double h = groupHeight(t, g, i, groupEnd(g, i));
                    const double emptyBody = m_bodyBottom - m_bodyTop
                        - instantiate(t.m_columnHeader, context(rows, i)).height;
                    if (m_y + h > m_bodyBottom + kEps && h <= emptyBody + kEps)
                        newPage();
                }
                place(instantiate(group.m_header, context(rows, i)));
                // Counted as open only after its header is placed, so a break caused by the header
                // itself does not repeat that header.
                m_openLevels = g + 1;
            }
            place(instantiate(t.m_detail, context(rows, m_curRow)));
        }
        // After the last row, every open group is closed with a range ending at n.
        for (int g = levels - 1; g >= 0 && n > 0; --g) {
            m_openLevels = g;
            place(instantiate(t.m_groups[size_t(g)].m_footer, context(rows, n - 1, groupStart[g], n)));
        }
        // Cleared before the summary, so a break inside the summary does not repeat table heads.
        m_table = nullptr;
        // The summary aggregates all rows of the table, or an empty range when the table had no
        // data.
        place(instantiate(t.m_summary, context(rows, n - 1, 0, rows ? n : 0)));
    }

    const Report& m_report;
    QDateTime m_printTime;
    int m_knownPageCount;
    bool* m_pageCountRead;
    QSizeF m_pageSize;

    PageModel m_model;
    QList<Fixup> m_pageNumbers;
    // The current page's footer, already measured, waiting to be appended at the bottom of the
    // body.
    Instance m_footer;
    // The next free position in millimetres from the top of the paper.
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_hasContent = false;

    const db::RowSet* m_curRows = nullptr;
    int m_curRow = -1;
    const Table* m_table = nullptr; // whose heads repeat on a new page
    // The number of outer group levels whose headers are open, and so repeat after a page break.
    int m_openLevels = 0;
    // The break level of each row of the current table, taken from breakLevels.
    QList<int> m_breaks;
};

PageModel Report::layout() const
{
    // The print time is fixed once, so both passes print the same time.
    const QDateTime printTime = m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime();
    bool pageCountRead = false;
    // The first pass runs with a page count of 0. Only if some element read the count is the
    // layout redone with the first pass's count, and that second pass passes no flag.
    PageModel model = Layouter(*this, printTime, 0, &pageCountRead).run();
    if (pageCountRead)
        model = Layouter(*this, printTime, model.pageCount(), nullptr).run();
    return model;
}

} // namespace report
