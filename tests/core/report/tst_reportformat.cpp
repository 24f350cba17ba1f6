/*
 * Data-driven checks of report::formatValue and report::toScaled. Patterns use ',' for grouping
 * and '.' for decimals, with up to three ';'-separated sections for positive, negative and zero
 * values. The output uses a point between thousands and a decimal comma. Values arrive as numbers,
 * numeric or date text from the driver, dates, nulls or invalid variants, and each row states the
 * exact text expected.
 */
#include "core/report/format.h"
#include "tests/support/testsupport.h"

#include <QTest>

class ReportFormatTest : public QObject {
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
    void scaledMoney_data();
    void scaledMoney();
};

void ReportFormatTest::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    const QString money = QStringLiteral("$#,0.00;($#,0.00)");
    const QString moneyMinus = QStringLiteral("$#,0.00;-$#,0.00");
    const QString number = QStringLiteral("#,0.00;-#,0.00");
    QTest::newRow("money thousands") << QVariant(1000.0) << money << "$1.000,00";
    QTest::newRow("money negative in parentheses") << QVariant(-1234.5) << money << "($1.234,50)";
    QTest::newRow("money millions") << QVariant(1234567.891) << money << "$1.234.567,89";
    QTest::newRow("money minus section") << QVariant(-5) << moneyMinus << "-$5,00";
    QTest::newRow("money zero") << QVariant(0.0) << moneyMinus << "$0,00";
    // A value that rounds to zero prints with the positive section, with no parentheses.
    QTest::newRow("negative rounding to zero") << QVariant(-0.001) << money << "$0,00";
    // 1.005 is stored slightly below itself yet must print 1,01, so rounding does not act on the
    // raw binary value alone.
    QTest::newRow("half away from zero despite binary 1.005") << QVariant(1.005) << number << "1,01";
    QTest::newRow("negative half away from zero") << QVariant(-2.675) << number << "-2,68";
    QTest::newRow("number below one") << QVariant(0.5) << number << "0,50";
    QTest::newRow("integer pattern rounds") << QVariant(1234.5) << "#,0;-#,0" << "1.235";
    QTest::newRow("integer pattern negative") << QVariant(-1234567) << "#,0;-#,0" << "-1.234.567";
    // The percent sign is a plain suffix: 10 stays 10,00. Without ',' in the pattern, 1234.5 gets
    // no grouping.
    QTest::newRow("percent is not multiplied") << QVariant(10) << "0.00 %" << "10,00 %";
    QTest::newRow("percent without grouping") << QVariant(1234.5) << "0.00 %" << "1234,50 %";
    QTest::newRow("km suffix") << QVariant(12.345) << "#,0.00km;-#,0.00km" << "12,35km";
    QTest::newRow("km suffix negative") << QVariant(-1500.2) << "#,0.00km;-#,0.00km" << "-1.500,20km";
    // A pattern with a single section puts a minus before negatives.
    QTest::newRow("no negative section puts a minus") << QVariant(-2) << "#,0.00" << "-2,00";
    QTest::newRow("zero section") << QVariant(0) << "#,0.00;-#,0.00;'nada'" << "nada";
    QTest::newRow("quoted literal prefix") << QVariant(5) << "'R$ '#,0.00" << "R$ 5,00";
    QTest::newRow("optional decimals") << QVariant(2.5) << "0.##" << "2,5";
    QTest::newRow("numeric text from the driver") << QVariant(QStringLiteral("1500.5")) << number << "1.500,50";
    QTest::newRow("text that is no number") << QVariant(QStringLiteral("ABC")) << number << "ABC";
    // A null double and an invalid variant both print as empty text.
    QTest::newRow("null prints empty") << QVariant(QMetaType(QMetaType::Double)) << money << "";
    QTest::newRow("invalid prints empty") << QVariant() << money << "";

    QTest::newRow("date") << QVariant(QDate(2026, 12, 31)) << "dd/mm/yyyy" << "31/12/2026";
    QTest::newRow("SQLite date text") << QVariant(QStringLiteral("2026-01-05")) << "dd/mm/yyyy" << "05/01/2026";
    // mm right after hh means minutes, while in dd/mm/yyyy it means month; nn always means
    // minutes.
    QTest::newRow("minutes after hours") << QVariant(QStringLiteral("2026-01-05 14:03:09")) << "dd/mm/yyyy hh:mm:ss"
                                         << "05/01/2026 14:03:09";
    QTest::newRow("nn minutes") << QVariant(QDateTime(QDate(2026, 1, 5), QTime(8, 7))) << "hh:nn" << "08:07";
    // With no pattern, dates print as dd/mm/yyyy and a date-time at midnight drops its time.
    // Doubles use a decimal comma without grouping, and text passes through.
    QTest::newRow("date without format") << QVariant(QDate(2026, 3, 4)) << "" << "04/03/2026";
    QTest::newRow("date-time at midnight without format") << QVariant(QDateTime(QDate(2026, 3, 4), QTime(0, 0)))
                                                          << "" << "04/03/2026";
    QTest::newRow("date-time without format") << QVariant(QStringLiteral("2020-04-22 12:21:22")) << ""
                                              << "22/04/2020 12:21:22";
    QTest::newRow("double without format") << QVariant(1500.5) << "" << "1500,5";
    QTest::newRow("integer without format") << QVariant(qlonglong(42)) << "" << "42";
    QTest::newRow("text without format") << QVariant(QStringLiteral("Rota 1-2")) << "" << "Rota 1-2";
}

void ReportFormatTest::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(report::formatValue(value, format), expected);
}

void ReportFormatTest::scaledMoney_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qlonglong>("cents");
    // 0.1 + 0.2 is a hair above 0.3 in binary yet must give 30 cents. value_or(-1) makes a missing
    // result fail the comparison.
    QTest::newRow("binary noise") << QVariant(0.1 + 0.2) << 30LL;
    QTest::newRow("half cent up") << QVariant(1.005) << 101LL;
    QTest::newRow("negative") << QVariant(-19.99) << -1999LL;
    QTest::newRow("text") << QVariant(QStringLiteral("12.34")) << 1234LL;
}

void ReportFormatTest::scaledMoney()
{
    QFETCH(QVariant, value);
    QFETCH(qlonglong, cents);
    QCOMPARE(report::toScaled(value, 2).value_or(-1), cents);
    // An invalid variant yields no value at all rather than 0.
    QVERIFY(!report::toScaled(QVariant(), 2).has_value());
}

QUELMAR_TEST_MAIN(ReportFormatTest)
#include "tst_reportformat.moc"
