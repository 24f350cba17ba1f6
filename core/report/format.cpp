/*
 * Formats report cell values by format strings. Dates use a pattern translated to Qt's, and
 * numbers use a pattern of up to three ';' sections (positive, negative, zero). formatValue tries
 * a date first through toDateTime, then a number. formatNumber picks a section, parses it with
 * parseSection, scales the magnitude with scaledAbs and builds the text with renderNumber. Output
 * always uses a decimal comma and point grouping, whatever the pattern's own separators.
 */
#include "core/report/format.h"

#include "core/helpers/brasil.h"

#include <QStringList>

#include <cmath>

namespace report {

namespace {

const QChar kDecimal = u',';
const QChar kGroup = u'.';

/// Splits at ';' outside quotes.
QStringList sections(const QString& format)
{
    // Quote marks stay in each section for unquote to strip later. An empty pattern still yields
    // one empty section, so secs.at(0) always exists. Example: "#,##0.00;(#,##0.00);'-'" gives
    // three sections.
    QStringList out;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

QString unquote(const QString& literal)
{
    // Drops the quote marks and keeps quoted text verbatim; an unclosed quote runs to the end.
    QString out;
    QChar quote;
    for (const QChar c : literal) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

struct NumberSection {
    QString prefix;
    QString suffix;
    bool hasNumber = false;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool grouping = false;
};

NumberSection parseSection(const QString& text)
{
    // The digit run starts at the first unquoted '#' or '0', or at a '.' followed by one of them.
    // It then extends over any of "#0,.". Example "R$ #,##0.00": prefix "R$ ", minInt 1, grouping,
    // minFrac 2, maxFrac 2.
    NumberSection s;
    int start = -1;
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'#' || c == u'0'
                   || (c == u'.' && i + 1 < text.size() && (text.at(i + 1) == u'0' || text.at(i + 1) == u'#'))) {
            start = i;
            break;
        }
    }
    // A section with no placeholder is pure literal text: only its prefix is printed.
    if (start < 0) {
        s.prefix = unquote(text);
        return s;
    }
    int end = start;
    while (end < text.size() && QStringView(u"#0,.").contains(text.at(end)))
        ++end;
    s.hasNumber = true;
    s.prefix = unquote(text.left(start));
    s.suffix = unquote(text.mid(end));
    const QString run = text.mid(start, end - start);
    const qsizetype dot = run.indexOf(u'.');
    const QString intPart = dot < 0 ? run : run.left(dot);
    const QString fracPart = dot < 0 ? QString() : run.mid(dot + 1);
    s.minInt = int(intPart.count(u'0'));
    s.grouping = intPart.contains(u',');
    s.minFrac = int(fracPart.count(u'0'));
    s.maxFrac = s.minFrac + int(fracPart.count(u'#'));
    return s;
}

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

/// |value| scaled to 10^-decimals units; binary noise is removed at 15 significant digits first.
qint64 scaledAbs(double value, int decimals)
{
    // Example 1.005 at 2 decimals: the product is 100.49999999999999, its 15-digit text is
    // "100.5", and llround rounds half away from zero to 101.
    const double x = std::fabs(value) * double(pow10(decimals));
    return std::llround(QString::number(x, 'g', 15).toDouble());
}

QString renderNumber(qint64 scaled, const NumberSection& s)
{
    const qint64 unit = pow10(s.maxFrac);
    const qint64 whole = scaled / unit;
    // Remainder digits padded to maxFrac, then trailing zeros dropped down to minFrac. Example:
    // pattern "0.##" and 2.5 give scaled 250, frac "50", then "5", and the result "2,5".
    QString frac = s.maxFrac > 0 ? QString::number(scaled % unit).rightJustified(s.maxFrac, u'0') : QString();
    while (frac.size() > s.minFrac && frac.endsWith(u'0'))
        frac.chop(1);
    // With no required integer digit, a zero whole part prints nothing: "#.##" and 0.5 give ",5".
    QString digits = (whole == 0 && s.minInt == 0) ? QString() : QString::number(whole);
    if (digits.size() < s.minInt)
        digits = digits.rightJustified(s.minInt, u'0');
    if (s.grouping) {
        // Inserts from the right every three digits; i > 0 keeps a separator off the front.
        // Example: "1234567" gives "1.234.567".
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, kGroup);
    }
    QString out = s.prefix + digits;
    if (!frac.isEmpty())
        out += kDecimal + frac;
    return out + s.suffix;
}

/// Delphi-style date pattern (case-insensitive, "mm" after an hour means minutes) to Qt's.
QString toQtDatePattern(const QString& pattern)
{
    QString out;
    bool afterHour = false;
    int i = 0;
    while (i < pattern.size()) {
        // Runs of one letter are read together case-insensitively. Letters without a meaning are
        // quoted so Qt prints them as they are, and a quote is doubled. Example: "dd/mm/yyyy
        // hh:nn" gives "dd/MM/yyyy HH:mm".
        const QChar c = pattern.at(i).toLower();
        int n = 1;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
            ++n;
        switch (c.unicode()) {
        case u'd': out += QString(qMin(n, 4), u'd'); break;
        case u'y': out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case u'h': out += QString(qMin(n, 2), u'H'); afterHour = true; break;
        case u'n': out += QString(qMin(n, 2), u'm'); break;
        case u's': out += QString(qMin(n, 2), u's'); break;
        case u'z': out += QStringLiteral("zzz"); break;
        case u'm':
            out += afterHour ? QString(qMin(n, 2), u'm') : QString(qMin(n, 4), u'M');
            afterHour = false;
            break;
        default:
            if (c.isLetter())
                out += u'\'' + pattern.mid(i, n) + u'\'';
            else if (c == u'\'')
                out += QStringLiteral("''");
            else
                out += pattern.mid(i, n);
        }
        // The flag survives separators such as ':', so "hh:mm:ss" gives "HH:mm:ss". Any other
        // letter ends it.
        if (c.isLetter() && c != u'h' && c != u'm')
            afterHour = false;
        i += n;
    }
    return out;
}

bool isNumeric(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

std::optional<double> toNumber(const QVariant& v)
{
    // Text and bool are not numeric here. Text is read separately with a decimal point, so "12,5"
    // is not a number.
    if (isNumeric(v))
        return v.toDouble();
    if (v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

QString plainNumber(const QVariant& v, double d)
{
    if (v.metaType().id() != QMetaType::Double && v.metaType().id() != QMetaType::Float
        && v.metaType().id() != QMetaType::QString)
        return v.toString();
    QString s = QString::number(d, 'g', 15);
    s.replace(u'.', kDecimal);
    return s;
}

} // namespace

std::optional<QDateTime> toDateTime(const QVariant& value)
{
    // Only a text shaped as a date is one: every cell passes through here, and a remark that
    // merely begins with digits must stay text.
    if (value.metaType().id() == QMetaType::QString) {
        const QString s = value.toString();
        // Accepts "2026-12-31", or 19 or more characters with ' ' or 'T' at index 10. Lengths 11
        // to 18 stay text.
        const bool dateShape = s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-' &&
                               (s.size() == 10 || (s.size() >= 19 && (s.at(10) == u' ' || s.at(10) == u'T')));
        if (!dateShape)
            return std::nullopt;
    } else if (value.metaType().id() != QMetaType::QDate && value.metaType().id() != QMetaType::QDateTime) {
        return std::nullopt;
    }
    const QDateTime dt = brasil::toDateTime(value);
    return dt.isValid() ? std::optional(dt) : std::nullopt;
}

std::optional<qint64> toScaled(const QVariant& value, int decimals)
{
    const auto d = toNumber(value);
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    // The sign is applied after rounding the magnitude, so -2.5 at scale 0 gives -3, the mirror of
    // 2.5.
    const qint64 s = scaledAbs(*d, decimals);
    return *d < 0 ? -s : s;
}

QString formatNumber(double value, const QString& pattern)
{
    const QStringList secs = sections(pattern);
    const bool negative = value < 0;
    // A negative value uses the second section when there is one; that section carries its own
    // sign marks, so no '-' is added.
    NumberSection s = parseSection(negative && secs.size() >= 2 ? secs.at(1) : secs.at(0));
    qint64 scaled = scaledAbs(value, s.maxFrac);
    // Example: -0.004 with "0.00" scales to 0, so the first section prints "0,00". With three
    // sections every zero takes the third, and its literal text prints when it has no placeholder.
    if (scaled == 0 && (negative || secs.size() >= 3)) {
        // A value that rounds to zero prints with the zero (or positive) section, never as "-0".
        s = parseSection(secs.size() >= 3 ? secs.at(2) : secs.at(0));
        scaled = 0;
    }
    if (!s.hasNumber)
        return s.prefix;
    const QString body = renderNumber(scaled, s);
    return negative && scaled != 0 && secs.size() < 2 ? u'-' + body : body;
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (const auto dt = toDateTime(value)) {
        if (!format.isEmpty())
            return dt->toString(toQtDatePattern(format));
        // Without a format a QDate, or a timestamp at exactly midnight, prints as a date alone.
        const bool dateOnly = value.metaType().id() == QMetaType::QDate || dt->time() == QTime(0, 0);
        return dt->toString(dateOnly ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // A numeric text is formatted only when a format is given. Otherwise it, and any text that
    // fails to parse, is printed as it came.
    if (isNumeric(value) || !format.isEmpty()) {
        if (const auto d = toNumber(value))
            return format.isEmpty() ? plainNumber(value, *d) : formatNumber(*d, format);
    }
    return value.toString();
}

} // namespace report
