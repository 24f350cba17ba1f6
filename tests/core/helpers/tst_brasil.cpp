/*
 * Tests the Brazilian-format helpers. They read typed numbers and dd/mm/yyyy dates into a value
 * with a Valid, Invalid or Empty state, format money, and convert database values (QDate,
 * QDateTime or SQLite's ISO text) to dates, date-times, integer cents and plain text. MoneySum
 * adds in cents. Each data-driven slot pairs a _data table with a fetch-and-compare slot. Two
 * slots write through the database after testsupport::resetData() to check that empty inputs are
 * stored as NULL and that dates come back unchanged.
 */
#include "tests/support/testsupport.h"

#include "core/db/sql.h"
#include "core/helpers/brasil.h"

#include <QTest>

// Lets QTest keep brasil::Input in a data column.
Q_DECLARE_METATYPE(brasil::Input)

class TstBrasil : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readNumber_data();
    void readNumber();
    void readDate_data();
    void readDate();
    void emptyInputsBindAsNull();
    void formatMoney_data();
    void formatMoney();
    void toDate_data();
    void toDate();
    void toDateTime_data();
    void toDateTime();
    void datesRoundTripThroughTheDatabase();
    void cents_data();
    void cents();
    void moneySumIsExact();
    void plainText_data();
    void plainText();
};

void TstBrasil::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<brasil::Input>("state");
    QTest::addColumn<double>("value");
    // Short names for the three states, so that each row fits on one line.
    const auto ok = brasil::Input::Valid;
    const auto bad = brasil::Input::Invalid;
    const auto empty = brasil::Input::Empty;
    QTest::newRow("grouped with decimals") << "1.500,00" << ok << 1500.0;
    QTest::newRow("decimal comma") << "1500,5" << ok << 1500.5;
    QTest::newRow("decimal point") << "1500.5" << ok << 1500.5;
    // A point followed by exactly three digits is grouping, so "1.500" is 1500, while in "1500.5"
    // the point is read as the decimal mark.
    QTest::newRow("point before three digits groups") << "1.500" << ok << 1500.0;
    QTest::newRow("millions") << "1.234.567,89" << ok << 1234567.89;
    QTest::newRow("negative") << "-3,5" << ok << -3.5;
    QTest::newRow("negative grouped") << "-1.234,5" << ok << -1234.5;
    QTest::newRow("plus sign") << "+2" << ok << 2.0;
    QTest::newRow("only decimals") << ",5" << ok << 0.5;
    QTest::newRow("blanks around") << "  12  " << ok << 12.0;
    QTest::newRow("zero") << "0,00" << ok << 0.0;
    // Empty and blank input is Empty, with value 0, rather than Invalid.
    QTest::newRow("empty") << "" << empty << 0.0;
    QTest::newRow("blanks") << "   " << empty << 0.0;
    QTest::newRow("letters") << "abc" << bad << 0.0;
    QTest::newRow("two commas") << "1,2,3" << bad << 0.0;
    // The group after the point has two digits, so the point is neither grouping nor a decimal
    // mark.
    QTest::newRow("bad grouping") << "1.50,00" << bad << 0.0;
    QTest::newRow("two points, not grouping") << "1.2.3" << bad << 0.0;
    QTest::newRow("sign alone") << "-" << bad << 0.0;
    QTest::newRow("sign inside") << "12-3" << bad << 0.0;
    // Scientific notation is refused even though Qt's own parsing would accept it.
    QTest::newRow("exponent") << "1e5" << bad << 0.0;
    QTest::newRow("currency symbol") << "R$ 10,00" << bad << 0.0;
}

void TstBrasil::readNumber()
{
    QFETCH(QString, text);
    QFETCH(brasil::Input, state);
    QFETCH(double, value);
    const brasil::Number n = brasil::readNumber(text);
    QCOMPARE(n.state, state);
    QCOMPARE(n.value, value);
}

void TstBrasil::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<brasil::Input>("state");
    QTest::addColumn<QDate>("value");
    const auto ok = brasil::Input::Valid;
    const auto bad = brasil::Input::Invalid;
    const auto empty = brasil::Input::Empty;
    QTest::newRow("full") << "31/12/2026" << ok << QDate(2026, 12, 31);
    QTest::newRow("short day and month") << "1/2/2026" << ok << QDate(2026, 2, 1);
    QTest::newRow("leap day") << "29/02/2024" << ok << QDate(2024, 2, 29);
    QTest::newRow("empty") << "" << empty << QDate();
    // The input-mask placeholders and slashes alone count as an empty date, not an invalid one.
    QTest::newRow("empty mask") << "__/__/____" << empty << QDate();
    QTest::newRow("slashes only") << "//" << empty << QDate();
    QTest::newRow("no such day") << "31/02/2026" << bad << QDate();
    // Dates are read day first only; month 31 makes this invalid.
    QTest::newRow("month first is not read") << "12/31/2026" << bad << QDate();
    QTest::newRow("ISO") << "2026-12-31" << bad << QDate();
    QTest::newRow("two-digit year") << "31/12/26" << bad << QDate();
    QTest::newRow("partly typed") << "31/12/" << bad << QDate();
    QTest::newRow("letters") << "amanhã" << bad << QDate();
}

void TstBrasil::readDate()
{
    QFETCH(QString, text);
    QFETCH(brasil::Input, state);
    QFETCH(QDate, value);
    const brasil::Date d = brasil::readDate(text);
    QCOMPARE(d.state, state);
    QCOMPARE(d.value, value);
}

void TstBrasil::emptyInputsBindAsNull()
{
    testsupport::resetData();
    // One INSERT with two rows. The empty date and the blank number go through toVariant as NULL,
    // while row 2 carries real values.
    db::exec(QStringLiteral("INSERT INTO DESPESA (IDDESPESA, DATA, VALOR) VALUES (1, :d, :v), (2, :d2, :v2)"),
             {{QStringLiteral("d"), brasil::readDate(QString()).toVariant()},
              {QStringLiteral("v"), brasil::readNumber(QStringLiteral(" ")).toVariant()},
              {QStringLiteral("d2"), brasil::readDate(QStringLiteral("05/01/2026")).toVariant()},
              {QStringLiteral("v2"), brasil::readNumber(QStringLiteral("1.500,25")).toVariant()}});
    const db::RowSet rows = db::select(QStringLiteral("SELECT DATA, VALOR FROM DESPESA ORDER BY IDDESPESA"));
    QVERIFY(rows.value(0, 0).isNull());
    QVERIFY(rows.value(0, 1).isNull());
    QCOMPARE(brasil::toDate(rows.value(1, 0)), QDate(2026, 1, 5));
    // "1.500,25" is stored and read back as exactly 150025 cents.
    QCOMPARE(brasil::toCents(rows.value(1, 1)), qint64(150025));
}

void TstBrasil::formatMoney_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << 1234.5 << "R$ 1.234,50";
    QTest::newRow("negative") << -1234.5 << "-R$ 1.234,50";
    QTest::newRow("zero") << 0.0 << "R$ 0,00";
    QTest::newRow("millions") << 1234567.891 << "R$ 1.234.567,89";
    // −0.001 rounds to zero cents and is shown without a minus sign.
    QTest::newRow("negative below a cent") << -0.001 << "R$ 0,00";
}

void TstBrasil::formatMoney()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(brasil::formatMoney(value), text);
}

void TstBrasil::toDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDate>("date");
    const QDate d(2026, 12, 31);
    // Row names tell which engine returns which type for the same column.
    QTest::newRow("QDate (PostgreSQL)") << QVariant(d) << d;
    QTest::newRow("ISO text (SQLite)") << QVariant(QStringLiteral("2026-12-31")) << d;
    QTest::newRow("ISO text with time") << QVariant(QStringLiteral("2026-12-31 23:59:59")) << d;
    QTest::newRow("QDateTime") << QVariant(QDateTime(d, QTime(10, 0))) << d;
    QTest::newRow("null date") << db::nullDate() << QDate();
    QTest::newRow("invalid") << QVariant() << QDate();
    // toDate accepts only ISO text; the display format dd/mm/yyyy gives an invalid date.
    QTest::newRow("other text") << QVariant(QStringLiteral("31/12/2026")) << QDate();
    QTest::newRow("number") << QVariant(20261231) << QDate();
}

void TstBrasil::toDate()
{
    QFETCH(QVariant, value);
    QFETCH(QDate, date);
    QCOMPARE(brasil::toDate(value), date);
}

void TstBrasil::toDateTime_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDateTime>("dateTime");
    const QDateTime dt(QDate(2026, 12, 31), QTime(14, 5, 9));
    QTest::newRow("QDateTime (PostgreSQL)") << QVariant(dt) << dt;
    QTest::newRow("text (SQLite)") << QVariant(QStringLiteral("2026-12-31 14:05:09")) << dt;
    QTest::newRow("ISO text with T") << QVariant(QStringLiteral("2026-12-31T14:05:09")) << dt;
    QTest::newRow("date alone is midnight") << QVariant(QStringLiteral("2026-12-31"))
                                            << QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    // A QDate is promoted to a date-time at midnight.
    QTest::newRow("QDate is midnight") << QVariant(QDate(2026, 12, 31)) << QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    QTest::newRow("null") << QVariant() << QDateTime();
    QTest::newRow("other text") << QVariant(QStringLiteral("ontem")) << QDateTime();
}

void TstBrasil::toDateTime()
{
    QFETCH(QVariant, value);
    QFETCH(QDateTime, dateTime);
    QCOMPARE(brasil::toDateTime(value), dateTime);
}

void TstBrasil::datesRoundTripThroughTheDatabase()
{
    testsupport::resetData();
    db::exec(QStringLiteral("INSERT INTO FUNCIONARIO (MATRICULA, DTNASCIMENTO) VALUES (1, :d)"),
             {{QStringLiteral("d"), QDate(1999, 12, 31)}});
    // The type of stored depends on the engine, and both toDate and plainText must accept either
    // form.
    const QVariant stored = db::value(QStringLiteral("SELECT DTNASCIMENTO FROM FUNCIONARIO"));
    QCOMPARE(brasil::toDate(stored), QDate(1999, 12, 31));
    QCOMPARE(brasil::plainText(stored), QStringLiteral("31/12/1999"));
}

void TstBrasil::cents_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("double") << QVariant(1234.56) << true << qint64(123456);
    QTest::newRow("negative double") << QVariant(-0.29) << true << qint64(-29);
    QTest::newRow("integer") << QVariant(qlonglong(7)) << true << qint64(700);
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.5")) << true << qint64(123450);
    // 0.125 is 12.5 cents, rounded up to 13.
    QTest::newRow("text rounds half up") << QVariant(QStringLiteral("0.125")) << true << qint64(13);
    QTest::newRow("negative text") << QVariant(QStringLiteral("-10.01")) << true << qint64(-1001);
    QTest::newRow("null") << QVariant() << false << qint64(0);
    QTest::newRow("typed null") << db::nullNumber() << false << qint64(0);
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << false << qint64(0);
}

void TstBrasil::cents()
{
    QFETCH(QVariant, value);
    QFETCH(bool, ok);
    QFETCH(qint64, cents);
    // good starts as the opposite of the expected flag, so the comparison proves toCents set it.
    bool good = !ok;
    QCOMPARE(brasil::toCents(value, &good), cents);
    QCOMPARE(good, ok);
}

void TstBrasil::moneySumIsExact()
{
    brasil::MoneySum sum;
    // A new sum has no value, and adding a null does not give it one.
    QVERIFY(!sum.hasValue());
    sum.add(QVariant());
    QVERIFY(!sum.hasValue());

    // Ten thousand times 0.1 drifts in floating point (1000.0000000001588); in cents it is exact.
    double drift = 0.0;
    for (int i = 0; i < 10000; ++i) {
        sum.add(0.1);
        drift += 0.1;
    }
    // Confirms the floating-point drift really happens here, so the exact cents prove something.
    QVERIFY(drift != 1000.0);
    QVERIFY(sum.hasValue());
    QCOMPARE(sum.cents(), qint64(100000));
    // Uses == rather than QCOMPARE, which compares doubles fuzzily and would accept the drifted
    // sum as well.
    QVERIFY(sum.value() == 1000.0);
}

void TstBrasil::plainText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("money");
    // plainText drops trailing zeros and uses a decimal comma, while plainMoney always gives two
    // decimals and gives an empty string for non-numbers.
    QTest::newRow("number") << QVariant(1234.5) << "1234,5" << "1234,50";
    QTest::newRow("zero") << QVariant(0.0) << "0" << "0,00";
    QTest::newRow("negative") << QVariant(-50.0) << "-50" << "-50,00";
    QTest::newRow("integer") << QVariant(qlonglong(7)) << "7" << "7,00";
    // plainText keeps numeric text as it came, while plainMoney reads it as a number.
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.50")) << "1234.50" << "1234,50";
    QTest::newRow("date") << QVariant(QDate(2026, 12, 31)) << "31/12/2026" << "";
    QTest::newRow("SQLite date") << QVariant(QStringLiteral("2026-12-31")) << "31/12/2026" << "";
    // A midnight date-time shows as its date alone.
    QTest::newRow("midnight") << QVariant(QDateTime(QDate(2026, 12, 31), QTime(0, 0))) << "31/12/2026" << "";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2026, 12, 31), QTime(14, 5))) << "31/12/2026 14:05:00"
                               << "";
    QTest::newRow("SQLite timestamp") << QVariant(QStringLiteral("2026-12-31 14:05:00")) << "31/12/2026 14:05:00"
                                      << "";
    QTest::newRow("text") << QVariant(QStringLiteral("D'ÁVILA")) << "D'ÁVILA" << "";
    QTest::newRow("null") << QVariant() << "" << "";
}

void TstBrasil::plainText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, plain);
    QFETCH(QString, money);
    QCOMPARE(brasil::plainText(value), plain);
    QCOMPARE(brasil::plainMoney(value), money);
}

QUELMAR_TEST_MAIN(TstBrasil)
#include "tst_brasil.moc"
