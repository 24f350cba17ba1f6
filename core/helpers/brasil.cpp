/*
 * Reads and formats numbers, money, dates and timestamps the Brazilian way, and turns database
 * values into them. Typed text goes through readNumber and readDate, which accept a decimal comma
 * or point and report a state; database values go through toNumber, toCents, toDate and
 * toDateTime. Exact rounding comes from scaling to whole units, cents for money, with toScaled or
 * scaledFromDecimalText, half away from zero; formatScaled turns units back into text with
 * QLocale's separators. MoneySum adds cents and records when a value or a sum does not fit.
 */
#include "core/helpers/brasil.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace brasil {

namespace {

// The number reader does not go through QLocale::toDouble: it must also take the decimal point,
// and tell "1.500" (thousands) from "1500.5" (decimal) the way an operator here means them.
const QRegularExpression& groupedComma()
{
    // One to three digits, then groups of exactly three after points, then an optional comma part:
    // "1.500" reads 1500 and "12.345,6" reads 12345.6.
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+)(?:,(\\d*))?$"));
    return re;
}

const QRegularExpression& plainComma()
{
    // Digits with an optional comma part and no points: "1500,5" reads 1500.5, ",5" reads 0.5,
    // "5," reads 5; a lone "-" matches but valid() rejects it.
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:,(\\d*))?$"));
    return re;
}

const QRegularExpression& plainPoint()
{
    // A single point as the decimal separator, tried last: "1500.5" reads 1500.5, while "1.500"
    // has already matched as thousands.
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)\\.(\\d*)$"));
    return re;
}

Number valid(const QString& sign, QString integer, const QString& decimals)
{
    integer.remove(QLatin1Char('.'));
    if (integer.isEmpty() && decimals.isEmpty())
        return {Input::Invalid, 0.0};
    const QString c = (integer.isEmpty() ? QStringLiteral("0") : integer) + QLatin1Char('.')
        + (decimals.isEmpty() ? QStringLiteral("0") : decimals);
    bool ok = false;
    double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return {Input::Invalid, 0.0};
    if (sign == QLatin1String("-"))
        v = -v;
    // Negative zero becomes 0.0, so "-0" shows no minus.
    return {Input::Valid, v == 0.0 ? 0.0 : v};
}

QLocale plainLocale()
{
    // The default locale without group separators, for doubles in plainText and plainNumber.
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

} // namespace

QVariant Number::toVariant() const
{
    // Any other state gives a null QVariant that still carries the double type.
    return state == Input::Valid ? QVariant(value) : QVariant(QMetaType::fromType<double>());
}

QVariant Date::toVariant() const
{
    return state == Input::Valid ? QVariant(value) : QVariant(QMetaType::fromType<QDate>());
}

namespace {

// A decimal text "[-]digits[.digits]" scaled to `scale` decimals, rounded half away from zero.
// False when it is not such a text or its magnitude does not fit in a qint64.
bool scaledFromDecimalText(const QString& text, int scale, qint64* units)
{
    // Parsed by hand: lists read thousands of values, and a regular expression per value shows.
    const QString t = text.trimmed();
    // Sign, integer digits, an optional "." and decimals; only ASCII digits count, since
    // QChar::isDigit also accepts digits of other scripts.
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        negative = t.at(i++) == QLatin1Char('-');
    qint64 v = 0;
    int significant = 0;
    int digits = 0;
    for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i, ++digits) {
        const int d = t.at(i).unicode() - '0';
        // Leading zeros are skipped, so "000123" uses 3 of the 18 - scale significant digits.
        if (significant == 0 && d == 0)
            continue;
        if (++significant > 18 - scale) // below 10^18 units: always fits, with room to round
            return false;
        v = v * 10 + d;
    }
    int decimals = 0;
    bool roundUp = false;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        for (++i; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i, ++decimals) {
            const int d = t.at(i).unicode() - '0';
            // Only the first `scale` decimals are kept and the next one alone decides rounding: at
            // scale 2, "1234.565" builds v=123456, the third decimal 5 sets roundUp, giving
            // 123457.
            if (decimals < scale)
                v = v * 10 + d;
            else if (decimals == scale)
                roundUp = d >= 5;
        }
    }
    // Anything left over, such as a comma, a second point or letters, rejects the text, as does a
    // lone sign or ".".
    if (i != t.size() || (digits == 0 && decimals == 0))
        return false;
    // Missing decimals are padded: "12.3" at scale 2 gives 1230.
    for (int k = decimals; k < scale; ++k)
        v *= 10;
    // Rounding the magnitude before the sign is applied makes halves go away from zero: "-0.005"
    // gives -1 cent.
    if (roundUp)
        ++v;
    *units = negative ? -v : v;
    return true;
}

// The shortest decimal text that reads back as `value`: the number as it was typed or stored.
QString shortestDecimal(double value)
{
    // FloatingPointShortest gives the fewest digits that read back as the same double, so 0.1
    // becomes "0.1"; 'f' keeps exponents out, which scaledFromDecimalText would reject.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// "1.234.567" (grouped) or "1234567" from an unsigned magnitude.
QString integerDigits(quint64 magnitude, bool grouped)
{
    QString digits = QString::number(magnitude);
    if (!grouped)
        return digits;
    // Separators go in from the right: "1234567" becomes "1.234.567" in a Brazilian locale.
    const QString sep = QLocale().groupSeparator();
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, sep);
    return digits;
}

} // namespace

bool toScaled(double value, int scale, qint64* units)
{
    // scale is limited to 0..8, the size of the powers table.
    if (!std::isfinite(value) || scale < 0 || scale > 8)
        return false;
    // 10^18 and beyond never fit; cutting here keeps the text short.
    if (std::fabs(value) >= 1e18)
        return false;
    // Away from a half, rounding the scaled double gives what rounding its decimal text gives:
    // below 10^12 the product's error is far smaller than the margin.
    static const double powers[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double x = value * powers[scale];
    if (std::fabs(x) < 1e12) {
        // At scale 2, 12.344 gives x≈1234.4 and llround gives 1234; 12.345 gives x just below
        // 1234.5, too near a half, so the text "12.345" decides and gives 1235.
        const double fraction = std::fabs(x - std::trunc(x));
        if (std::fabs(fraction - 0.5) > 1e-3) {
            *units = std::llround(x);
            return true;
        }
    }
    // Magnitudes of 10^12 and above and near-halves take the text path, which still fails when the
    // text has more than 18 - scale significant digits.
    return scaledFromDecimalText(shortestDecimal(value), scale, units);
}

QString formatScaled(qint64 units, int scale, bool grouped)
{
    // The magnitude as unsigned: negating the smallest qint64 is undefined.
    const bool negative = units < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    quint64 divisor = 1;
    for (int i = 0; i < scale; ++i)
        divisor *= 10;
    // Units -123456 at scale 2, grouped, give "-1.234,56" in a Brazilian locale; 5 units give
    // "0,05" through the zero padding.
    QString out = integerDigits(magnitude / divisor, grouped);
    if (scale > 0)
        out += QLocale().decimalPoint()
            + QString::number(magnitude % divisor).rightJustified(scale, QLatin1Char('0'));
    return negative && magnitude != 0 ? QLatin1Char('-') + out : out;
}

Number readNumber(const QString& text, int precision, int scale)
{
    // Checks run in order: the text parses, it fits the scale (TooLarge), it is whole when scale
    // is 0 (NotWhole), then it has fewer than `precision` digits in units (TooLarge).
    Number n = readNumber(text);
    if (!n.isValid())
        return n;
    qint64 units = 0;
    if (!toScaled(n.value, scale, &units)) {
        n.state = Input::TooLarge;
        return n;
    }
    // Checked on the value itself, since toScaled at scale 0 would have rounded 2.5 to 3.
    if (scale == 0 && n.value != std::trunc(n.value)) {
        n.state = Input::NotWhole;
        return n;
    }
    qint64 limit = 1;
    for (int i = 0; i < precision && i < 18; ++i)
        limit *= 10;
    if (units >= limit || units <= -limit) {
        n.state = Input::TooLarge;
        return n;
    }
    // The value as the column stores it: rounded to its decimals, half away from zero.
    n.value = QString(shortestDecimalFromUnits(units, scale)).toDouble();
    if (n.value == 0.0)
        n.value = 0.0;
    return n;
}

QString shortestDecimalFromUnits(qint64 units, int scale)
{
    const bool negative = units < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    quint64 divisor = 1;
    for (int i = 0; i < scale; ++i)
        divisor *= 10;
    QString out = QString::number(magnitude / divisor);
    if (scale > 0)
        out += QLatin1Char('.') + QString::number(magnitude % divisor).rightJustified(scale, QLatin1Char('0'));
    return negative && magnitude != 0 ? QLatin1Char('-') + out : out;
}

QString maximumText(int precision, int scale)
{
    // Precision 5, scale 2 gives 10^5 units; one less, 99999, shows as "999,99", and readNumber
    // rejects 1000 as 100000 units.
    qint64 units = 1;
    for (int i = 0; i < precision && i < 18; ++i)
        units *= 10;
    return formatScaled(units - 1, scale, true);
}

QString numberLimitMessage(const QString& field, const Number& n, int precision, int scale)
{
    // Any state other than the two limit states gets the generic invalid-number message.
    if (n.state != Input::TooLarge && n.state != Input::NotWhole)
        return invalidNumberMessage(field);
    if (n.state == Input::NotWhole)
        return QStringLiteral("O campo %1 deve ser um número inteiro !").arg(field);
    return QStringLiteral("O campo %1 aceita no máximo %2 !").arg(field, maximumText(precision, scale));
}

Number readNumber(const QString& text)
{
    const QString t = text.trimmed();
    // Blank text returns a default-constructed Number rather than Invalid.
    if (t.isEmpty())
        return {};
    // Order matters: grouped first, so "1.500" is thousands; a point and a comma outside groups of
    // three, as in "1.50,5", match none and are Invalid.
    QRegularExpressionMatch m = groupedComma().match(t);
    if (m.hasMatch())
        return valid(m.captured(1), m.captured(2), m.captured(3));
    m = plainComma().match(t);
    if (m.hasMatch())
        return valid(m.captured(1), m.captured(2), m.captured(3));
    m = plainPoint().match(t);
    if (m.hasMatch())
        return valid(m.captured(1), m.captured(2), m.captured(3));
    return {Input::Invalid, 0.0};
}

Date readDate(const QString& text)
{
    QString t = text.trimmed();
    QString bare = t;
    // Slashes, underscores and spaces are removed only to see whether anything was typed, so
    // "__/__/____" counts as empty.
    bare.remove(QLatin1Char('/')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    if (bare.isEmpty())
        return {};
    // Day and month take one or two digits, the year four; QDate then rejects impossible days such
    // as 31 in month 02.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return {Input::Invalid, {}};
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    // Years outside kFirstYear..kLastYear are Invalid even when the date exists.
    if (!d.isValid() || d.year() < kFirstYear || d.year() > kLastYear)
        return {Input::Invalid, {}};
    return {Input::Valid, d};
}

QString invalidNumberMessage(const QString& field)
{
    return QStringLiteral("O campo %1 não é um número válido !").arg(field);
}

QString invalidDateMessage(const QString& field)
{
    return QStringLiteral("O campo %1 não é uma data válida !").arg(field);
}

QString formatNumber(double value, int decimals)
{
    // One rounding rule for every figure shown: the decimal value, half away from zero.
    qint64 units = 0;
    // QLocale's own rounding is used only when the value does not fit in units, such as 10^18 and
    // beyond.
    if (toScaled(value, decimals, &units))
        return formatScaled(units, decimals, true);
    if (!std::isfinite(value))
        return QString();
    return QLocale().toString(value, 'f', decimals);
}

QString formatMoneyCents(qint64 cents)
{
    const QString number = formatScaled(cents, 2, true);
    // The minus moves before the currency symbol: -12345 cents give "-R$ 123,45" in a Brazilian
    // locale.
    const QString money = QLocale().currencySymbol() + QLatin1Char(' ')
        + (number.startsWith(QLatin1Char('-')) ? number.mid(1) : number);
    return number.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + money : money;
}

QString formatMoney(double value)
{
    bool ok = false;
    const qint64 cents = toCents(value, &ok);
    return ok ? formatMoneyCents(cents) : QString();
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatDateTime(const QDateTime& dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QDate toDate(const QVariant& value)
{
    // Only date, timestamp and text values give a date; a text is read from its first 10
    // characters as ISO, so a "yyyy-MM-dd hh:mm:ss" text gives its day.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString: {
        const QString s = value.toString();
        return QDate::fromString(s.left(10), Qt::ISODate);
    }
    default:
        return {};
    }
}

QDateTime toDateTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString: {
        const QString s = value.toString().trimmed();
        // The space-separated form is tried first, then ISO with milliseconds, then a bare ISO
        // date at midnight.
        QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid() && s.size() == 10) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                dt = d.startOfDay();
        }
        return dt;
    }
    default:
        return {};
    }
}

double toNumber(const QVariant& value, bool* ok)
{
    bool good = false;
    double v = 0.0;
    if (!value.isNull()) {
        switch (value.typeId()) {
        case QMetaType::QString:
            v = value.toString().trimmed().toDouble(&good);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            v = value.toDouble(&good);
            break;
        default:
            break;
        }
    }
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

qint64 toCents(const QVariant& value, bool* ok)
{
    qint64 cents = 0;
    bool good = false;
    if (value.typeId() == QMetaType::QString && !value.isNull()) {
        // Exact for texts such as "1234.565" that a double would not hold exactly.
        good = scaledFromDecimalText(value.toString(), 2, &cents);
    } else {
        bool number = false;
        const double v = toNumber(value, &number);
        // Other types go through a double and toScaled, which also fails at 10^18 and beyond.
        good = number && toScaled(v, 2, &cents);
    }
    if (ok)
        *ok = good;
    return good ? cents : 0;
}

void MoneySum::add(const QVariant& value)
{
    // Nulls are skipped and do not mark the sum as having values.
    if (value.isNull() || !value.isValid())
        return;
    bool ok = false;
    const qint64 c = toCents(value, &ok);
    if (ok)
        addCents(c);
    else if (toNumber(value, &ok), ok)
        m_overflow = true; // a number, but beyond what cents can hold
}

void MoneySum::addCents(qint64 cents)
{
    m_any = true;
    // On overflow the builtin still stores the wrapped sum; m_overflow records that it is not to
    // be shown.
    if (__builtin_add_overflow(m_cents, cents, &m_cents))
        m_overflow = true;
}

QString plainText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? formatDate(dt.date()) : formatDateTime(dt);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Doubles show ungrouped with their shortest digits: 1234.5 gives "1234,5" in a Brazilian
        // locale.
        return plainLocale().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QString: {
        // SQLite hands dates and timestamps back as ISO text; PostgreSQL as QDate/QDateTime.
        // Both must read the same.
        static const QRegularExpression iso(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(?:[ T]\\d{2}:\\d{2}:\\d{2}(?:\\.\\d+)?)?$"));
        const QString s = value.toString();
        // Only texts shaped like ISO dates or timestamps are converted; they come back through the
        // QDateTime branch, so a midnight value shows as the date alone.
        if (iso.match(s).hasMatch()) {
            const QDateTime dt = toDateTime(value);
            if (dt.isValid())
                return plainText(dt);
        }
        return s;
    }
    default:
        return value.toString();
    }
}

QString plainNumber(const QVariant& value)
{
    bool ok = false;
    const double v = toNumber(value, &ok);
    if (!ok)
        return {};
    // -0.0 shows as "0".
    return plainLocale().toString(v == 0.0 ? 0.0 : v, 'f', QLocale::FloatingPointShortest);
}

QString plainMoney(const QVariant& value)
{
    bool ok = false;
    const qint64 c = toCents(value, &ok);
    if (!ok)
        return {};
    // Ungrouped, with the locale's decimal point: 123450 cents give "1234,50".
    return formatScaled(c, 2, false);
}

} // namespace brasil
