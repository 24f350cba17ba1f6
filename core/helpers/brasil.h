#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

/// Numbers, money and dates as the operators type and read them (decimal comma, point as
/// thousands separator, "dd/mm/yyyy"), and values as the database returns them.
namespace brasil {

/// What a typed field holds.
enum class Input {
    Empty,
    Valid,
    Invalid,  // not a number (or not a date)
    TooLarge, // a number beyond what its column holds
    NotWhole, // a fraction where the column holds whole numbers
};

/// A number read from a typed text.
struct Number {
    Input state = Input::Empty;
    double value = 0.0;

    bool isEmpty() const { return state == Input::Empty; }
    bool isValid() const { return state == Input::Valid; }
    /// Not a number, or a number its column cannot hold.
    bool isInvalid() const { return state != Input::Empty && state != Input::Valid; }
    /// The value to bind: the number, or a typed NULL when the field is empty.
    QVariant toVariant() const;
};

/// A date read from a typed text.
struct Date {
    Input state = Input::Empty;
    QDate value;

    bool isEmpty() const { return state == Input::Empty; }
    bool isValid() const { return state == Input::Valid; }
    bool isInvalid() const { return state == Input::Invalid; }
    /// The value to bind: the date, or a typed NULL when the field is empty.
    QVariant toVariant() const;
};

/// Reads "1.500,00", "1500,5", "-3,5" and also "1500.5". Blanks around the text are ignored; a
/// text of blanks is empty. A single point followed by exactly three digits is a thousands
/// separator ("1.500" is 1500), as an operator here means it; any other single point is decimal.
Number readNumber(const QString& text);

/// Reads a number for a column of `precision` digits, `scale` of them decimals (NUMERIC(p,s)):
/// beyond the column's range gives TooLarge, a fraction where `scale` is 0 gives NotWhole; the
/// value is rounded to `scale` decimals, half away from zero, as the column will hold it.
Number readNumber(const QString& text, int precision, int scale);
/// The message for a number readNumber(text, precision, scale) refused (Invalid as
/// invalidNumberMessage; TooLarge, NotWhole):
/// "O campo Frete aceita no máximo 99.999.999,99 !", "O campo X deve ser um número inteiro !".
QString numberLimitMessage(const QString& field, const Number& number, int precision, int scale);
/// The largest value of a NUMERIC(precision, scale) column, as shown ("99.999.999,99").
QString maximumText(int precision, int scale);

/// `value` in units of 10^-scale ("12.345" at scale 2 is 1235), rounded half away from zero on the
/// decimal value the double stands for (its shortest text), so 1.505 rounds to 1.51 everywhere.
/// False for NaN, infinities and magnitudes of 10^18 units or more.
bool toScaled(double value, int scale, qint64* units);
/// Scaled units as text with the decimal comma, grouped or not ("-1.234,50").
QString formatScaled(qint64 units, int scale, bool grouped);
/// Scaled units as a plain decimal text with a point ("-1234.50"), as a statement binds it.
QString shortestDecimalFromUnits(qint64 units, int scale);

/// The years a date column holds, on both engines.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2999;

/// Reads "31/12/2026" (also "1/2/2026"); a masked date edit's "__/__/____" or "//" is empty. A year
/// outside kFirstYear..kLastYear is not a valid date.
Date readDate(const QString& text);

/// "O campo <field> não é um número válido !" / "... uma data válida !": the message a screen shows
/// when a typed value cannot be read.
QString invalidNumberMessage(const QString& field);
QString invalidDateMessage(const QString& field);

/// "1.234,50": grouped thousands, `decimals` decimals.
QString formatNumber(double value, int decimals = 2);
/// "R$ 1.234,50", "-R$ 1.234,50" (plain blank after the symbol).
QString formatMoney(double value);
QString formatMoneyCents(qint64 cents);
/// "31/12/2026"; the empty text for an invalid date.
QString formatDate(const QDate& date);
/// "31/12/2026 14:05:00"; the empty text for an invalid value.
QString formatDateTime(const QDateTime& dateTime);

/// A date from the database: a QDate (PostgreSQL), a QDateTime, or a "yyyy-MM-dd" text with or
/// without a time part (SQLite). Invalid for NULL or anything else.
QDate toDate(const QVariant& value);
/// A timestamp from the database: a QDateTime, a QDate (midnight), or a "yyyy-MM-dd HH:mm:ss" /
/// ISO text. Invalid for NULL or anything else.
QDateTime toDateTime(const QVariant& value);
/// A number from the database (integer, double, or a text with a decimal point, as numeric may
/// arrive). `ok` is false for NULL or anything else.
double toNumber(const QVariant& value, bool* ok = nullptr);

/// Money in whole cents, rounded half away from zero, so sums carry no floating drift. A text is
/// read exactly ("1234.56"). `ok` is false for NULL or anything that is not a number.
qint64 toCents(const QVariant& value, bool* ok = nullptr);
inline double fromCents(qint64 cents) { return double(cents) / 100.0; }

/// Adds money values exactly; NULL values are skipped.
class MoneySum {
public:
    void add(const QVariant& value);
    void addCents(qint64 cents);
    /// False until a non-NULL value was added.
    bool hasValue() const { return m_any; }
    /// True when a value or the sum went beyond what cents in a qint64 hold: the sum is then
    /// meaningless and is not to be shown.
    bool overflowed() const { return m_overflow; }
    qint64 cents() const { return m_cents; }
    double value() const { return fromCents(m_cents); }

private:
    qint64 m_cents = 0;
    bool m_any = false;
    bool m_overflow = false;
};

/// The plain text of a value, as it is copied from a list into an edit: money and numbers with
/// the decimal comma and no grouping, dates as "dd/mm/yyyy", date-times at midnight as their date.
/// A text that is an ISO date or timestamp (SQLite's form) reads as that date or date-time.
QString plainText(const QVariant& value);
/// A number as plain text: decimal comma, no grouping, no trailing zeros ("1234,5", "0"); "" for NULL.
QString plainNumber(const QVariant& value);
/// Money as plain text: two decimals, decimal comma, no grouping ("1234,50").
QString plainMoney(const QVariant& value);

} // namespace brasil
