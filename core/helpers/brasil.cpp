#include "core/helpers/brasil.h"

#include "core/db/sql.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace brasil {

namespace {

// The number reader does not go through QLocale::toDouble: it must also take the decimal point,
// and tell "1.500" (thousands) from "1500.5" (decimal) the way an operator here means them.
const QRegularExpression& groupedComma()
{
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+)(?:,(\\d*))?$"));
    return re;
}

const QRegularExpression& plainComma()
{
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:,(\\d*))?$"));
    return re;
}

const QRegularExpression& plainPoint()
{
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
    return {Input::Valid, v == 0.0 ? 0.0 : v};
}

QLocale plainLocale()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

} // namespace

QVariant Number::toVariant() const
{
    return state == Input::Valid ? QVariant(value) : db::nullNumber();
}

QVariant Date::toVariant() const
{
    return state == Input::Valid ? QVariant(value) : db::nullDate();
}

Number readNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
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
    bare.remove(QLatin1Char('/')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    if (bare.isEmpty())
        return {};
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return {Input::Invalid, {}};
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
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
    // -0.004 would otherwise show as "-0,00".
    const double scale = std::pow(10.0, decimals);
    if (std::round(std::fabs(value) * scale) == 0.0)
        value = 0.0;
    return QLocale().toString(value, 'f', decimals);
}

QString formatMoneyCents(qint64 cents)
{
    const QLocale l;
    const QString number = l.toString(double(cents < 0 ? -cents : cents) / 100.0, 'f', 2);
    const QString money = l.currencySymbol() + QLatin1Char(' ') + number;
    return cents < 0 ? QLatin1Char('-') + money : money;
}

QString formatMoney(double value)
{
    return formatMoneyCents(toCents(value));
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
    if (value.typeId() == QMetaType::QString && !value.isNull()) {
        // Exact for texts such as "1234.565" that a double would not hold exactly.
        static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
        const QRegularExpressionMatch m = re.match(value.toString().trimmed());
        if (m.hasMatch() && !(m.captured(2).isEmpty() && m.captured(3).isEmpty())
            && m.captured(2).size() <= 16) {
            const QString frac = m.captured(3) + QStringLiteral("000");
            qint64 cents = m.captured(2).toLongLong() * 100 + frac.left(2).toLongLong();
            if (frac.at(2) >= QLatin1Char('5'))
                ++cents;
            if (ok)
                *ok = true;
            return m.captured(1) == QLatin1String("-") ? -cents : cents;
        }
        if (ok)
            *ok = false;
        return 0;
    }
    bool good = false;
    const double v = toNumber(value, &good);
    if (ok)
        *ok = good;
    return good ? qint64(std::llround(v * 100.0)) : 0;
}

void MoneySum::add(const QVariant& value)
{
    bool ok = false;
    const qint64 c = toCents(value, &ok);
    if (ok)
        addCents(c);
}

void MoneySum::addCents(qint64 cents)
{
    m_cents += cents;
    m_any = true;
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
        return plainLocale().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::QString: {
        // SQLite hands dates and timestamps back as ISO text; PostgreSQL as QDate/QDateTime.
        // Both must read the same.
        static const QRegularExpression iso(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(?:[ T]\\d{2}:\\d{2}:\\d{2}(?:\\.\\d+)?)?$"));
        const QString s = value.toString();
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
    return plainLocale().toString(v == 0.0 ? 0.0 : v, 'f', QLocale::FloatingPointShortest);
}

QString plainMoney(const QVariant& value)
{
    bool ok = false;
    const qint64 c = toCents(value, &ok);
    if (!ok)
        return {};
    return plainLocale().toString(fromCents(c), 'f', 2);
}

} // namespace brasil
