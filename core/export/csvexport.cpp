/*
 * Writes a Table as semicolon-separated CSV in UTF-8, with a byte-order mark and CRLF line ends,
 * through a PendingFile that is committed only once every line is written. Each cell goes through
 * readCell and csvField. Text passes through neutralised and then quoted, so a formula-like entry
 * stays text and separators stay inside one field.
 */
#include "core/export/csvexport.h"

#include "core/helpers/brasil.h"

#include <QIODevice>

namespace exporter {

namespace {

// Quotes only text that holds a semicolon, a quote or a line break, doubling inner quotes: a"b;c
// becomes "a""b;c".
QString quoted(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A spreadsheet takes a field that starts with "=", "+", "-" or "@" for a formula; a name typed
// that way must stay a text, so it gets the apostrophe that marks a text in a cell.
QString neutralised(const QString& text) {
    if (text.isEmpty())
        return text;
    const QChar first = text.at(0);
    if (first != QLatin1Char('=') && first != QLatin1Char('+') && first != QLatin1Char('-') &&
        first != QLatin1Char('@') && first != QLatin1Char('\t') && first != QLatin1Char('\r'))
        return text;
    if (brasil::readNumber(text).isValid())
        return text; // "-12,5" is a number, not a formula
    return QLatin1Char('\'') + text;
}

} // namespace

QString csvField(const Cell& cell) {
    switch (cell.type) {
    case Cell::Empty:
        return {};
    case Cell::Integer:
        return QString::number(qint64(cell.number));
    case Cell::Number:
        // A number shown with two decimals is written from its cents as money text; otherwise it
        // is written as a plain number.
        return cell.shownWithTwoDecimals ? brasil::plainMoney(brasil::fromCents(cell.cents))
                                         : brasil::plainNumber(cell.number);
    case Cell::Money:
        return brasil::plainMoney(brasil::fromCents(cell.cents));
    case Cell::Date:
    case Cell::DateTime:
        return displayText(cell);
    case Cell::Text:
        return quoted(neutralised(cell.text));
    }
    return {};
}

Result writeCsv(const Table& table, const QString& path, const Progress& progress) {
    Result result;
    PendingFile pending(path);
    if (!pending.open()) {
        result.error = pending.errorString();
        return result;
    }
    QIODevice& file = *pending.device();
    const int columns = table.columnCount();
    const int total = table.rowCount();
    QString line;
    auto flush = [&] {
        line += QLatin1String("\r\n");
        file.write(line.toUtf8());
        line.clear();
    };
    // The UTF-8 byte-order mark lets spreadsheet programs read accented text as UTF-8.
    file.write("\xEF\xBB\xBF");
    for (int c = 0; c < columns; ++c) {
        if (c)
            line += QLatin1Char(';');
        line += quoted(neutralised(table.columns.at(c).headerText()));
    }
    flush();
    for (int r = 0; r < total; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c)
                line += QLatin1Char(';');
            line += csvField(readCell(table.columns.at(c), table.value(r, c)));
        }
        flush();
        // Asks for progress every 512 rows (after rows 512, 1024, and so on); a cancel returns
        // before commit, so the file is never committed.
        if (progress && (r % 512 == 511) && !progress(r + 1, total)) {
            result.canceled = true;
            return result;
        }
    }
    if (table.hasFooter) {
        for (int c = 0; c < columns; ++c) {
            if (c)
                line += QLatin1Char(';');
            // Footer cells without a sum stay empty, except in the first column, which gets the
            // word Total.
            const QVariant sum = table.footer.value(c);
            if (sum.isValid())
                line += csvField(readCell(table.columns.at(c), sum));
            else if (c == 0)
                line += QStringLiteral("Total");
        }
        flush();
    }
    if (!pending.commit()) {
        result.error = pending.errorString();
        return result;
    }
    if (progress)
        progress(total, total);
    result.ok = true;
    return result;
}

} // namespace exporter
