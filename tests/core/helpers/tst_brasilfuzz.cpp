// The Brazilian number and money readers under AddressSanitizer and UndefinedBehaviorSanitizer:
// seeded random texts and values, read -> format -> read. Set QUELMAR_FUZZ_SEED to replay a run.
#include "core/helpers/brasil.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

class TstBrasilFuzz : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void moneyRoundTrips();
    void numbersRoundTrip();
    void anyTextReadsWithoutHarm();
    void extremeValues();

  private:
    // One generator serves every slot, in declaration order. A seed therefore replays the whole
    // run only when every slot runs; running one slot alone gives it different values.
    QRandomGenerator m_random;
    quint32 m_seed = 0;
    static constexpr int kRounds = 20000;
    // Fifteen significant digits survive a double exactly: the round trip holds within them.
    static constexpr qint64 kExactCents = 999'999'999'999'999;

    qint64 randomCents();
    QString randomText();
};

// Sets the process-wide default locale to Portuguese (Brazil), which moneyRoundTrips relies on
// through QLocale() for the currency symbol. A missing or non-numeric QUELMAR_FUZZ_SEED falls back
// to a fixed seed. The seed is printed so that a failing run can be repeated.
void TstBrasilFuzz::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    bool ok = false;
    m_seed = qEnvironmentVariable("QUELMAR_FUZZ_SEED").toUInt(&ok);
    if (!ok)
        m_seed = 20261213;
    m_random.seed(m_seed);
    qInfo("seed %u", m_seed);
}

// Picks the digit count uniformly in 1..15, then a value below 10^count. A 3-digit draw gives
// 0..999, so tiny and huge amounts are equally common. The magnitude never exceeds 10^15 - 1,
// which is kExactCents.
qint64 TstBrasilFuzz::randomCents() {
    // Every magnitude alike: the digit count first, then the digits.
    const int digits = int(m_random.bounded(1, 16));
    qint64 limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    const qint64 v = qint64(m_random.bounded(quint64(limit)));
    // The sign comes from a coin flip; zero comes back as zero either way.
    return m_random.bounded(2) ? -v : v;
}

// Builds 0 to 39 characters from an alphabet that mixes digits, separators, signs, exponent
// letters, blanks, the currency sign, letters and an emoji. Indexing by QChar can pick one half of
// the emoji's surrogate pair, so lone surrogates reach the reader too.
QString TstBrasilFuzz::randomText() {
    static const QString alphabet = QStringLiteral("0123456789.,-+ eE\t\x00a0R$xX\u00e9\U0001F600");
    const int n = int(m_random.bounded(0, 40));
    QString s;
    for (int i = 0; i < n; ++i) {
        const int at = int(m_random.bounded(alphabet.size()));
        s += alphabet.at(at);
    }
    // One text in twenty gets 1 to 399 extra nines. That is enough to pass any digit limit and, at
    // the long end, to exceed the range of a double.
    if (m_random.bounded(20) == 0)
        s += QString(int(m_random.bounded(1, 400)), QLatin1Char('9'));
    return s;
}

// Several spellings of one amount must each read back to the same cents: the display text with the
// currency symbol and spaces stripped, and an ungrouped scaled text. After that, the
// units-to-decimal conversion and the double formatting path must agree with the integer path.
void TstBrasilFuzz::moneyRoundTrips() {
    for (int i = 0; i < kRounds; ++i) {
        const qint64 cents = randomCents();
        // As shown (grouped, "R$"), as copied into an edit (plain), and as a bound decimal text.
        const QString shown = brasil::formatMoneyCents(cents);
        QString typed = shown;
        // Only ASCII spaces are removed. The symbol is the default locale's, set in initTestCase.
        typed.remove(QLocale().currencySymbol()).remove(QLatin1Char(' '));
        for (const QString& text : {typed, brasil::formatScaled(cents, 2, false)}) {
            const brasil::Number n = brasil::readNumber(text);
            QVERIFY2(n.isValid(), qPrintable(text));
            bool ok = false;
            QCOMPARE(brasil::toCents(n.value, &ok), cents);
            QVERIFY(ok);
        }
        bool ok = false;
        QCOMPARE(brasil::toCents(brasil::shortestDecimalFromUnits(cents, 2), &ok), cents);
        QVERIFY(ok);
        // Formatting the double from fromCents must match the cents formatter character for
        // character.
        QCOMPARE(brasil::formatMoney(brasil::fromCents(cents)), shown);
    }
}

// Uses a random scale of 0..4 with grouping on or off. Text read back with the same scale must
// give the exact units. formatNumber of the read value must equal the grouped scaled text, so both
// formatters group alike.
void TstBrasilFuzz::numbersRoundTrip() {
    for (int i = 0; i < kRounds; ++i) {
        const int scale = int(m_random.bounded(0, 5));
        qint64 units = randomCents();
        const QString text = brasil::formatScaled(units, scale, m_random.bounded(2) == 1);
        const brasil::Number n = brasil::readNumber(text, 18, scale);
        QVERIFY2(n.isValid(), qPrintable(text));
        qint64 back = 0;
        QVERIFY(brasil::toScaled(n.value, scale, &back));
        QCOMPARE(back, units);
        QCOMPARE(brasil::formatNumber(n.value, scale), brasil::formatScaled(units, scale, true));
    }
}

// Feeds arbitrary text to the reader, which must never yield a non-finite value. The call with
// extra arguments must reject whatever the plain call rejects. Any accepted value below 1e13 must
// survive formatting and re-reading at cent precision.
void TstBrasilFuzz::anyTextReadsWithoutHarm() {
    for (int i = 0; i < kRounds; ++i) {
        const QString text = randomText();
        const brasil::Number n = brasil::readNumber(text);
        const brasil::Number limited = brasil::readNumber(text, 10, 2);
        if (!n.isValid()) {
            QVERIFY(!limited.isValid());
            continue;
        }
        QVERIFY(std::isfinite(n.value));
        qint64 cents = 0;
        // 1e13 in money is 1e15 cents, the edge of the fifteen exact digits, so larger values are
        // not compared.
        if (!brasil::toScaled(n.value, 2, &cents) || std::fabs(n.value) >= 1e13)
            continue;
        // What was read, shown and read again is the same money.
        const brasil::Number again = brasil::readNumber(brasil::formatNumber(n.value, 2));
        QVERIFY2(again.isValid(), qPrintable(text));
        qint64 againCents = 0;
        QVERIFY(brasil::toScaled(again.value, 2, &againCents));
        QCOMPARE(againCents, cents);
        if (limited.isValid()) {
            qint64 limitedCents = 0;
            QVERIFY(brasil::toScaled(limited.value, 2, &limitedCents));
            QCOMPARE(limitedCents, cents);
            // Whatever the restricted reader accepts stays below 1e8 in magnitude.
            QVERIFY(std::fabs(limited.value) < 1e8);
        }
    }
}

// Covers extremes, infinities, NaN and values whose binary form sits next to a half cent. The
// formatter calls discard their results and only have to run without tripping the sanitizers.
void TstBrasilFuzz::extremeValues() {
    const double values[] = {DBL_MAX,
                             -DBL_MAX,
                             DBL_MIN,
                             -DBL_MIN,
                             4.9e-324,
                             1e18,
                             -1e18,
                             9.2233720368547758e16,
                             -9.2233720368547758e16,
                             9.2233720368547758e18,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             1.505,
                             -1.505,
                             0.005,
                             -0.005,
                             2.675};
    for (const double v : values) {
        bool ok = false;
        const qint64 c = brasil::toCents(v, &ok);
        if (ok)
            QVERIFY(std::fabs(double(c) / 100.0 - v) <= 0.0051 * std::max(1.0, std::fabs(v)));
        brasil::formatMoney(v);
        brasil::formatNumber(v, 2);
        brasil::plainMoney(v);
        brasil::plainNumber(v);
    }
    // The qint64 limits, where negating the minimum would overflow, must still format to non-empty
    // text.
    for (const qint64 c :
         {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), qint64(-1), qint64(0)}) {
        QVERIFY(!brasil::formatMoneyCents(c).isEmpty());
        QVERIFY(!brasil::formatScaled(c, 2, true).isEmpty());
        QVERIFY(!brasil::shortestDecimalFromUnits(c, 4).isEmpty());
    }
    // Adding past either qint64 limit must set the overflow flag, upward and downward alike.
    brasil::MoneySum sum;
    sum.addCents(std::numeric_limits<qint64>::max());
    sum.addCents(1);
    QVERIFY(sum.overflowed());
    brasil::MoneySum low;
    low.addCents(std::numeric_limits<qint64>::min());
    low.addCents(-1);
    QVERIFY(low.overflowed());
}

QTEST_GUILESS_MAIN(TstBrasilFuzz)
#include "tst_brasilfuzz.moc"
