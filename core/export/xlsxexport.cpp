/*
 * Writes a Table into a one-sheet XLSX workbook with libxlsxwriter. writeXlsx reserves a temporary
 * file through PendingFile, closes it and lets the library write to that name. Sheet rows go in
 * order: an optional band row, the caption row, the data rows read through readCell, then the
 * footer. Column widths are tracked while writing and applied at the end together with frozen
 * panes and an autofilter. The file is produced by workbook_close, and only then is the temporary
 * renamed over the target; a stop from the progress callback frees the workbook without
 * committing.
 */
#include "core/export/xlsxexport.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>

namespace exporter {

namespace {

// Texts are cut to this many characters before they are written.
constexpr int kMaxTextLength = 32767; // the most a cell holds
// A column's width, in character units, never exceeds this.
constexpr double kMaxWidth = 70;

// The formats of the sheet, made once per workbook.
struct Formats {
    lxw_format* header = nullptr;
    lxw_format* band = nullptr;
    lxw_format* integer = nullptr;
    lxw_format* number = nullptr;
    lxw_format* money = nullptr;
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
    lxw_format* wrapped = nullptr;
    // The footer: bold, a line above.
    lxw_format* footerText = nullptr;
    lxw_format* footerInteger = nullptr;
    lxw_format* footerNumber = nullptr;
    lxw_format* footerMoney = nullptr;

    // Every format is registered with the workbook, which owns it; the pointers stay usable until
    // the workbook is closed or freed.
    explicit Formats(lxw_workbook* book) {
        header = format(book, nullptr);
        format_set_bold(header);
        format_set_bottom(header, LXW_BORDER_THIN);
        format_set_bg_color(header, 0xE4E4E4);
        format_set_pattern(header, LXW_PATTERN_SOLID);
        band = format(book, nullptr);
        format_set_bold(band);
        format_set_align(band, LXW_ALIGN_CENTER);
        format_set_bg_color(band, 0xE4E4E4);
        format_set_pattern(band, LXW_PATTERN_SOLID);
        format_set_border(band, LXW_BORDER_THIN);
        integer = format(book, "0");
        number = format(book, "#,##0.00");
        // The section after ";" puts the minus before the symbol for negative amounts, as
        // formatMoneyCents does.
        money = format(book, "\"R$\" #,##0.00;\\-\"R$\" #,##0.00");
        date = format(book, "dd/mm/yyyy");
        dateTime = format(book, "dd/mm/yyyy hh:mm:ss");
        wrapped = format(book, nullptr);
        format_set_text_wrap(wrapped);
        format_set_align(wrapped, LXW_ALIGN_VERTICAL_TOP);
        footerText = footer(book, nullptr);
        footerInteger = footer(book, "0");
        footerNumber = footer(book, "#,##0.00");
        footerMoney = footer(book, "\"R$\" #,##0.00;\\-\"R$\" #,##0.00");
    }

    // A null numberFormat leaves the General format.
    static lxw_format* format(lxw_workbook* book, const char* numberFormat) {
        lxw_format* f = workbook_add_format(book);
        if (numberFormat)
            format_set_num_format(f, numberFormat);
        return f;
    }
    static lxw_format* footer(lxw_workbook* book, const char* numberFormat) {
        lxw_format* f = format(book, numberFormat);
        format_set_bold(f);
        format_set_top(f, LXW_BORDER_THIN);
        return f;
    }

    // midnight makes a DateTime cell use the date-only format; Empty and Text cells get nullptr,
    // the library's default format.
    lxw_format* of(Cell::Type type, bool midnight) const {
        switch (type) {
        case Cell::Integer:
            return integer;
        case Cell::Number:
            return number;
        case Cell::Money:
            return money;
        case Cell::Date:
            return date;
        case Cell::DateTime:
            return midnight ? date : dateTime;
        default:
            return nullptr;
        }
    }
};

// Days since Excel's epoch (1899-12-30, which makes 1900-03-01 day 61 as Excel counts).
double serial(const QDate& date) {
    // A day before the epoch gives -1; earlier dates give more negative numbers.
    return double(QDate(1899, 12, 30).daysTo(date));
}

double serial(const QDateTime& moment) {
    // The time of day adds as a fraction of 86 400 000 ms, so 12:00 adds 0.5.
    return serial(moment.date()) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

QString columnLetters(int column) {
    QString s;
    // Bijective base 26 from a 0-based column: 0 gives A, 25 gives Z; 26 gives c=27, so 'A' for
    // (27-1)%26=0, then c=1 adds another 'A' in front: AA; 27 gives AB.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(QLatin1Char('A').unicode() + (c - 1) % 26));
    return s;
}

// Width of a cell's text in characters (its longest line).
int textWidth(const QString& text) {
    int widest = 0;
    qsizetype start = 0;
    // "<=" lets a text ending in a line break count its empty last line, and an empty text gives
    // 0; "ab\ncde" gives 3.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        widest = std::max(widest, int(end - start));
        start = end + 1;
    }
    return widest;
}

Result failure(const QString& text) {
    Result r;
    r.error = text;
    return r;
}

} // namespace

QString sheetName(const QString& title) {
    QString name;
    // Characters Excel forbids in sheet names are dropped, along with unprintable ones such as
    // line breaks.
    for (const QChar ch : title)
        if (!QStringLiteral("[]:*?/\\").contains(ch) && ch.isPrint())
            name += ch;
    name = name.trimmed();
    // Apostrophes are stripped at both ends; the trailing ones again after the cut to 31, since
    // the cut can leave one at the end.
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    name = name.left(31);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Lista") : name;
}

Result writeXlsx(const Table& table, const QString& path, const Progress& progress) {
    // Data rows plus the caption row, a band row when there are bands and a footer row when there
    // is one; beyond LXW_ROW_MAX the export is refused before any file is created.
    const int sheetRows = table.rowCount() + 1 + (table.bands.isEmpty() ? 0 : 1) + (table.hasFooter ? 1 : 0);
    if (sheetRows > int(LXW_ROW_MAX))
        return failure(QStringLiteral("a lista tem %1 linhas, mais do que uma planilha do Excel comporta; "
                                      "use \"Exportar CSV…\"")
                           .arg(table.rowCount()));

    // The library writes a file by name: it writes a temporary file beside the target, put in
    // place whole once complete.
    PendingFile pending(path);
    if (!pending.open())
        return failure(pending.errorString());
    // Closed so the library can open the same name itself; the PendingFile still deletes it on
    // every early return below.
    pending.close();
    // encodeName gives the local 8-bit file-name encoding that the C library's fopen expects.
    const QByteArray scratch = QFile::encodeName(pending.temporaryPath());
    lxw_workbook* book = workbook_new(scratch.constData());
    if (!book)
        return failure(QStringLiteral("não foi possível criar a planilha"));
    const Formats f(book);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName(table.title).toUtf8().constData());
    if (!sheet) {
        lxw_workbook_free(book);
        return failure(QStringLiteral("não foi possível criar a planilha"));
    }

    const int columns = table.columnCount();
    const int total = table.rowCount();
    QList<int> widths(columns, 0);
    lxw_row_t row = 0;

    if (!table.bands.isEmpty()) {
        for (const Table::Band& b : table.bands) {
            const QByteArray caption = b.caption.toUtf8();
            // A band over one column is written as a plain cell, since a merged range needs at
            // least two cells.
            if (b.firstColumn == b.lastColumn)
                worksheet_write_string(sheet, row, lxw_col_t(b.firstColumn), caption.constData(), f.band);
            else
                worksheet_merge_range(sheet, row, lxw_col_t(b.firstColumn), row, lxw_col_t(b.lastColumn),
                                      caption.constData(), f.band);
        }
        ++row;
    }
    // Kept for the freeze panes and the autofilter.
    const lxw_row_t headerRow = row;
    for (int c = 0; c < columns; ++c) {
        const QString caption = table.columns.at(c).headerText();
        worksheet_write_string(sheet, row, lxw_col_t(c), caption.toUtf8().constData(), f.header);
        widths[c] = textWidth(caption) + 3; // room for the filter button
    }
    ++row;
    const lxw_row_t firstDataRow = row;

    for (int r = 0; r < total; ++r, ++row) {
        for (int c = 0; c < columns; ++c) {
            // Each value is read by its column's kind, so the cell type and format follow the
            // grid, not the database type.
            const Cell cell = readCell(table.columns.at(c), table.value(r, c));
            const lxw_col_t col = lxw_col_t(c);
            int width = 0;
            switch (cell.type) {
            case Cell::Empty:
                break;
            case Cell::Integer:
            case Cell::Number:
            case Cell::Money:
                worksheet_write_number(sheet, row, col, cell.number, f.of(cell.type, false));
                // A number's width is the length of its grid text: "R$ 1.234,50" counts 11.
                width = int(displayText(cell).size());
                break;
            case Cell::Date:
                worksheet_write_number(sheet, row, col, serial(cell.date), f.date);
                // "dd/mm/yyyy" is 10 characters; with " hh:mm:ss" it is 19.
                width = 10;
                break;
            case Cell::DateTime: {
                const bool midnight = cell.dateTime.time() == QTime(0, 0);
                worksheet_write_number(sheet, row, col, serial(cell.dateTime), f.of(cell.type, midnight));
                width = midnight ? 10 : 19;
                break;
            }
            case Cell::Text: {
                const QString text = cell.text.left(kMaxTextLength);
                const bool lines = text.contains(QLatin1Char('\n'));
                // Text wrapping is turned on only for texts that hold a line break.
                worksheet_write_string(sheet, row, col, text.toUtf8().constData(),
                                       lines ? f.wrapped : nullptr);
                width = textWidth(text);
                break;
            }
            }
            if (width > widths.at(c))
                widths[c] = width;
        }
        // The callback is asked after rows 512, 1024 and so on; a false frees the workbook
        // unwritten, and pending then deletes the empty temporary file.
        if (progress && (r % 512 == 511) && !progress(r + 1, total)) {
            lxw_workbook_free(book);
            Result canceled;
            canceled.canceled = true;
            return canceled;
        }
    }
    // With no data rows this equals headerRow.
    const lxw_row_t lastDataRow = row - 1;

    if (table.hasFooter) {
        for (int c = 0; c < columns; ++c) {
            const QVariant sum = table.footer.value(c);
            const lxw_col_t col = lxw_col_t(c);
            // A column without a sum gets a bold blank with the line above; the first column says
            // "Total" instead.
            if (!sum.isValid()) {
                if (c == 0)
                    worksheet_write_string(sheet, row, col, "Total", f.footerText);
                else
                    worksheet_write_blank(sheet, row, col, f.footerText);
                continue;
            }
            const Cell cell = readCell(table.columns.at(c), sum);
            // Money and Integer sums keep their own formats; any other cell type gets the
            // two-decimal number format.
            lxw_format* format = cell.type == Cell::Money     ? f.footerMoney
                                 : cell.type == Cell::Integer ? f.footerInteger
                                                              : f.footerNumber;
            const double value = cell.number;
            if (total > 0) {
                // A sum of its column, so it follows the operator's changes; the grid's exact sum
                // is stored as the result shown until the spreadsheet computes it.
                const QString letters = columnLetters(c);
                const QString formula =
                    QStringLiteral("=SUM(%1%2:%1%3)").arg(letters).arg(firstDataRow + 1).arg(lastDataRow + 1);
                worksheet_write_formula_num(sheet, row, col, formula.toLatin1().constData(), format, value);
            } else {
                // With no rows there is no range to sum, so the grid's value goes in as a plain
                // number.
                worksheet_write_number(sheet, row, col, value, format);
            }
            widths[c] = std::max(widths.at(c), int(displayText(cell).size()));
        }
    }

    for (int c = 0; c < columns; ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(kMaxWidth, widths.at(c) + 2.0),
                             nullptr);
    // Freezing below the caption row keeps it, and any band row, in view while scrolling.
    worksheet_freeze_panes(sheet, headerRow + 1, 0);
    if (columns > 0)
        worksheet_autofilter(sheet, headerRow, 0, std::max(headerRow, lastDataRow), lxw_col_t(columns - 1));

    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        return failure(QString::fromUtf8(lxw_strerror(closed)));
    // A stop after the workbook is written still leaves the target untouched: pending deletes the
    // temporary file.
    if (progress && !progress(total, total)) {
        Result canceled;
        canceled.canceled = true;
        return canceled;
    }

    if (!pending.commit())
        return failure(pending.errorString());
    Result done;
    done.ok = true;
    return done;
}

} // namespace exporter
