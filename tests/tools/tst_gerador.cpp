// The fleet generator: consistent rows, the same fleet for the same seed, and figures that read
// like a real fleet's (odometers, consumption, tank capacities, prices, margins).

#include "core/db/sql.h"
#include "tests/support/testsupport.h"
#include "tools/gerador/gerador.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The fixed "today" passed to the generator, so the same seed gives the same fleet whatever the
// run date. The month limits below are also measured from it.
const QDate kHoje(2026, 12, 13);
// The fuel code left out of consumoPorTipo; the raw SQL further down uses the literal 5 for the
// same fuel.
constexpr int kArla = 5;

// Gives months as one running count, so consecutive months differ by one across a year boundary.
// For example, March of year 3 gives 38 and December of year 2 gives 35.
int mesDe(const QDate& d) {
    return d.year() * 12 + d.month() - 1;
}

/// Distance per litre of diesel a vehicle type may show over a month.
std::pair<double, double> faixaDeConsumo(const QString& tipo) {
    // Any type not listed falls into the last band.
    if (tipo == u"VAN"_s || tipo == u"PICAPE"_s)
        return {6.0, 12.5};
    if (tipo == u"TOCO"_s)
        return {3.0, 5.0};
    return {1.8, 3.8};
}

} // namespace

class TestGerador : public QObject {
    Q_OBJECT

    static QString fingerprint() {
        // Five aggregates joined by '|'. The sums are rounded in SQL and printed with two
        // decimals, so two equal fleets give equal strings. MAX(PLACA) is compared as text.
        return u"%1|%2|%3|%4|%5"_s.arg(db::value(u"SELECT COUNT(*) FROM VIAGEM"_s).toLongLong())
            .arg(db::value(u"SELECT ROUND(CAST(SUM(VLFRETE) AS NUMERIC), 2) FROM VIAGEM"_s).toDouble(), 0,
                 'f', 2)
            .arg(db::value(u"SELECT ROUND(CAST(SUM(VALORTOTAL) AS NUMERIC), 2) FROM ABASTECIMENTO"_s)
                     .toDouble(),
                 0, 'f', 2)
            .arg(db::value(u"SELECT MAX(PLACA) FROM VEICULO"_s).toString())
            .arg(db::value(u"SELECT ROUND(CAST(SUM(VALOR) AS NUMERIC), 2) FROM TRANSACOES"_s).toDouble(), 0,
                 'f', 2);
    }

    static qint64 conta(const QString& sql) { return db::value(sql).toLongLong(); }

    /// Odometers of the sampled vehicles never go back: every reading of a day is at least the
    /// highest reading of the days before (gate movements and refuellings together).
    static void odometrosSoCrescem(int amostra) {
        // Gathers exits, the entries that have a date, and refuellings with a positive reading,
        // all filtered by CODVEICULO modulo the sample. They are ordered by vehicle, day and km,
        // so readings within one day come out in ascending order.
        const db::RowSet rows =
            db::select(u"SELECT VE.CODVEICULO, M.DATASAIDA DIA, M.KMSAIDA KM FROM MOVIMENTAPORTARIA M "
                       "JOIN VIAGEM VI ON VI.IDVIAGEM = M.IDVIAGEM JOIN VEICULO VE ON VE.PLACA = VI.PLACA "
                       "WHERE CAST(VE.CODVEICULO AS INTEGER) % :a = 0 "
                       "UNION ALL SELECT VE.CODVEICULO, M.DATAENTRADA, M.KMENTRADA FROM MOVIMENTAPORTARIA M "
                       "JOIN VIAGEM VI ON VI.IDVIAGEM = M.IDVIAGEM JOIN VEICULO VE ON VE.PLACA = VI.PLACA "
                       "WHERE M.DATAENTRADA IS NOT NULL AND CAST(VE.CODVEICULO AS INTEGER) % :a = 0 "
                       "UNION ALL SELECT CODVEICULO, DATA, HODOMETRO FROM ABASTECIMENTO "
                       "WHERE HODOMETRO > 0 AND CAST(CODVEICULO AS INTEGER) % :a = 0 ORDER BY 1, 2, 3"_s,
                       {{u"a"_s, amostra}});
        // Makes sure the sample is large enough for a pass to mean something.
        QVERIFY(rows.rowCount() > 100);
        int veiculo = -1;
        QDate dia;
        // maxAntes is the highest reading of the earlier days for the current vehicle; maxHoje is
        // the running maximum, including the current day.
        double maxAntes = 0, maxHoje = 0;
        int recuos = 0;
        QString primeiro;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const int v = rows.value(i, 0).toInt();
            const QDate d = rows.value(i, 1).toDate();
            const double km = rows.value(i, 2).toDouble();
            if (v != veiculo) {
                veiculo = v;
                // On a new vehicle both are reset to zero, so its first reading can never count as
                // going back.
                maxAntes = maxHoje = 0;
            } else if (d != dia) {
                // On a day change the previous days' maximum is folded in. For example, day 1
                // reads 100 and 150, and day 2 reads 140: maxAntes becomes 150 and the 140 counts
                // as a step back.
                maxAntes = std::max(maxAntes, maxHoje);
            }
            dia = d;
            maxHoje = std::max(maxHoje, km);
            // Every step back is counted, but only the first one is described, because the
            // description is built only when recuos was still zero.
            if (km < maxAntes && recuos++ == 0)
                primeiro = u"vehicle %1 on %2: %3 km after %4 km"_s.arg(v)
                               .arg(d.toString(Qt::ISODate))
                               .arg(km)
                               .arg(maxAntes);
        }
        QVERIFY2(recuos == 0, qPrintable(u"%1 readings go back, first: %2"_s.arg(recuos).arg(primeiro)));
    }

    /// Diesel bought after a month's first refuelling covers the distance driven from it to the
    /// month's last one: that distance per litre fits the vehicle's type.
    static void consumoPorTipo(int amostra) {
        // Leaves out ARLA and sorts by vehicle, date and odometer, so each vehicle-month comes out
        // as one contiguous run.
        const db::RowSet rows = db::select(
            u"SELECT A.CODVEICULO, T.TIPOVEICULO, A.DATA, A.HODOMETRO, A.QTDE FROM ABASTECIMENTO A "
            "JOIN VEICULO VE ON VE.CODVEICULO = A.CODVEICULO "
            "JOIN TIPOVEICULO T ON T.CODTIPOVEICULO = VE.CODTIPO "
            "WHERE A.COMBUSTIVEL <> :arla AND CAST(A.CODVEICULO AS INTEGER) % :a = 0 ORDER BY 1, 3, 4"_s,
            {{u"arla"_s, kArla}, {u"a"_s, amostra}});
        QVERIFY(rows.rowCount() > 100);
        int fora = 0, meses = 0;
        QString primeiro;
        // Months with fewer than three refuellings are skipped. Example: readings of 10000, 10800
        // and 11500 km, with 300 and 250 litres after the first, give 1500/550 ≈ 2.73 km/l, which
        // is inside the heavy-vehicle band.
        auto fecha = [&](int v, const QString& tipo, int mes, double kmMin, double kmMax, double litros,
                         int n) {
            if (n < 3)
                return;
            ++meses;
            const double kml = (kmMax - kmMin) / litros;
            const auto [lo, hi] = faixaDeConsumo(tipo);
            if ((kml < lo || kml > hi) && fora++ == 0)
                primeiro = u"vehicle %1 (%2) month %3: %4 km/l"_s.arg(v).arg(tipo).arg(mes).arg(kml);
        };
        // v = -1 makes the first row start a group; the fecha call there sees n = 0 and returns.
        int v = -1, mes = -1, n = 0;
        QString tipo;
        double kmMin = 0, kmMax = 0, litros = 0;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const int vi = rows.value(i, 0).toInt();
            const int mi = mesDe(rows.value(i, 2).toDate());
            const double km = rows.value(i, 3).toDouble();
            const double q = rows.value(i, 4).toDouble();
            if (vi != v || mi != mes) {
                fecha(v, tipo, mes, kmMin, kmMax, litros, n);
                v = vi;
                mes = mi;
                tipo = rows.value(i, 1).toString();
                // The first refuelling of the month only sets the starting odometer.
                kmMin = kmMax = km;
                litros = 0; // the first refuelling paid for distance before the month
                n = 1;
                continue;
            }
            kmMax = std::max(kmMax, km);
            litros += q;
            ++n;
        }
        // The loop only closes a group when the next one starts, so the last group is closed here.
        fecha(v, tipo, mes, kmMin, kmMax, litros, n);
        // Requires enough qualifying vehicle-months for the range check to carry weight.
        QVERIFY(meses > 10);
        QVERIFY2(fora == 0,
                 qPrintable(u"%1 of %2 vehicle-months out of range, first: %3"_s.arg(fora).arg(meses).arg(
                     primeiro)));
    }

    /// Freight minus commission, expense lines (through the trips leaving in the month) and
    /// refuellings (by their date), per vehicle and month.
    static QList<double> liquidoPorVeiculoMes() {
        // Keyed by the pair (vehicle, month count from mesDe). Trips are booked to the month of
        // their exit; refuellings are booked to their own date.
        QHash<std::pair<int, int>, double> liquido;
        // For each trip: freight, less its commission percentage, less its summed expenses. For
        // example, 10000 of freight at 10 percent with 1500 of expenses gives 7500. Dividing by
        // 100.0 keeps the percentage fractional, and the LEFT JOIN with COALESCE counts a trip
        // with no expenses as zero.
        const db::RowSet viagens =
            db::select(u"SELECT VE.CODVEICULO, M.DATASAIDA, VI.VLFRETE * (1 - VI.COMISSAO / 100.0) - "
                       u"COALESCE(D.TOTAL, 0) "
                       "FROM VIAGEM VI JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = VI.IDVIAGEM "
                       "JOIN VEICULO VE ON VE.PLACA = VI.PLACA "
                       "LEFT JOIN (SELECT IDVIAGEM, SUM(VALOR) TOTAL FROM DESPESA GROUP BY IDVIAGEM) D ON "
                       "D.IDVIAGEM = VI.IDVIAGEM "
                       "WHERE M.DATASAIDA < :limite"_s,
                       {{u"limite"_s, QDate(kHoje.year(), kHoje.month(), 1)}});
        for (int i = 0; i < viagens.rowCount(); ++i)
            liquido[{viagens.value(i, 0).toInt(), mesDe(viagens.value(i, 1).toDate())}] +=
                viagens.value(i, 2).toDouble();
        // Both queries stop before the first day of kHoje's month, so the unfinished month is left
        // out.
        const db::RowSet abs =
            db::select(u"SELECT CODVEICULO, DATA, VALORTOTAL FROM ABASTECIMENTO WHERE DATA < :limite"_s,
                       {{u"limite"_s, QDate(kHoje.year(), kHoje.month(), 1)}});
        for (int i = 0; i < abs.rowCount(); ++i)
            liquido[{abs.value(i, 0).toInt(), mesDe(abs.value(i, 1).toDate())}] -= abs.value(i, 2).toDouble();
        // The order of the values is unspecified. They are only counted and summed, and a month
        // with only refuellings appears as a loss.
        return liquido.values();
    }

  private Q_SLOTS:
    void smallFleetIsConsistentAndRepeatable() {
        testsupport::resetData();
        QStringList stages;
        // The progress callback only collects the stage names; the fraction passed with each is
        // ignored.
        const gerador::Resumo r = gerador::gerar(db::Database::connection(), gerador::Escala::pequena(), 7,
                                                 kHoje, [&](const QString& s, double) { stages << s; });
        QVERIFY(!stages.isEmpty());
        QVERIFY(r.viagens > 500);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s), r.viagens);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ABASTECIMENTO"_s), r.abastecimentos);
        // One movement and one advance per trip.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM MOVIMENTAPORTARIA"_s), r.viagens);
        QCOMPARE(conta(u"SELECT COUNT(DISTINCT IDVIAGEM) FROM ADIANTAMENTO"_s), r.viagens);
        // Refuellings outside trips: no trip, never paid from an advance.
        QVERIFY(conta(u"SELECT COUNT(*) FROM ABASTECIMENTO WHERE IDVIAGEM IS NULL"_s) > 0);
        // A refuelling with no trip must never be marked as paid from an advance.
        QCOMPARE(
            conta(u"SELECT COUNT(*) FROM ABASTECIMENTO WHERE IDVIAGEM IS NULL AND PAGOADIANTAMENTO = 'S'"_s),
            qint64(0));
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE PAGOADIANTAMENTO NOT IN ('S', 'N')"_s),
                 qint64(0));
        // Open trips at today have no entry yet; no trip leaves after today.
        QVERIFY(conta(u"SELECT COUNT(*) FROM VIAGEM WHERE SITUACAO = 'ABERTO'"_s) > 0);
        // An open trip must have no entry date and a zero entry odometer.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM V JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = V.IDVIAGEM "
                       "WHERE V.SITUACAO = 'ABERTO' AND (M.DATAENTRADA IS NOT NULL OR M.KMENTRADA <> 0)"_s),
                 qint64(0));
        QCOMPARE(
            db::value(u"SELECT COUNT(*) FROM MOVIMENTAPORTARIA WHERE DATASAIDA > :d"_s, {{u"d"_s, kHoje}})
                .toLongLong(),
            qint64(0));
        // Names used as keys are unique.
        QCOMPARE(conta(u"SELECT COUNT(*) - COUNT(DISTINCT NOME) FROM FUNCIONARIO"_s), qint64(0));
        QCOMPARE(conta(u"SELECT COUNT(*) - COUNT(DISTINCT FANTASIA) FROM FORNECEDOR"_s), qint64(0));

        const QString first = fingerprint();
        // Each run starts from reset data, so the fingerprint reflects only that run. Seed 7 again
        // must reproduce the first fingerprint, and seed 8 must change it.
        testsupport::resetData();
        gerador::gerar(db::Database::connection(), gerador::Escala::pequena(), 7, kHoje);
        QCOMPARE(fingerprint(), first);
        testsupport::resetData();
        gerador::gerar(db::Database::connection(), gerador::Escala::pequena(), 8, kHoje);
        QVERIFY(fingerprint() != first);
    }

    void fleetReadsLikeARealOne_data() {
        QTest::addColumn<int>("veiculos");
        QTest::addColumn<int>("anos");
        QTest::addColumn<int>("amostra"); // every n-th vehicle is checked row by row
        // The small fleet is checked in full; the reference fleet only on every ninth vehicle.
        QTest::newRow("small fleet") << 10 << 1 << 1;
        // The reference fleet's vehicles and rates, two years of them.
        QTest::newRow("reference fleet, sampled") << 200 << 2 << 9;
    }

    void fleetReadsLikeARealOne() {
        QFETCH(int, veiculos);
        QFETCH(int, anos);
        QFETCH(int, amostra);
        // The vehicle count only picks the scale; the Escala itself sets the real size. The years
        // come from the data row, and the transaction count is fixed at 1000 for both rows.
        gerador::Escala e = veiculos == 10 ? gerador::Escala::pequena() : gerador::Escala::referencia();
        e.anos = anos;
        e.transacoes = 1000;
        testsupport::resetData();
        gerador::gerar(db::Database::connection(), e, 42, kHoje);

        // No movement returns below its exit; odometers only grow.
        QCOMPARE(
            conta(
                u"SELECT COUNT(*) FROM MOVIMENTAPORTARIA WHERE DATAENTRADA IS NOT NULL AND KMENTRADA < KMSAIDA"_s),
            qint64(0));
        odometrosSoCrescem(amostra);
        // A failing QVERIFY returns only from the helper, so the test function stops here itself
        // to avoid further checks on a fleet already known to be bad.
        if (QTest::currentTestFailed())
            return;
        consumoPorTipo(amostra);
        if (QTest::currentTestFailed())
            return;

        // Every refuelling fits the tank of its fuel.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ABASTECIMENTO A JOIN VEICULO V ON V.CODVEICULO = A.CODVEICULO "
                       "WHERE A.QTDE > CASE WHEN A.COMBUSTIVEL = V.CODCOMBUSTIVEL1 THEN V.CAPACIDADE1 "
                       "WHEN A.COMBUSTIVEL = V.CODCOMBUSTIVEL2 THEN V.CAPACIDADE2 ELSE 0 END"_s),
                 qint64(0));
        // An advance covers what was paid from it.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ADIANTAMENTO WHERE VALORADIANTAMENTO < VALORGASTO"_s), qint64(0));
        // ARLA 32 at a few percent of the diesel, and only for vehicles that take it.
        const double arla =
            db::value(u"SELECT SUM(QTDE) FROM ABASTECIMENTO WHERE COMBUSTIVEL = 5"_s).toDouble();
        const double diesel =
            db::value(u"SELECT SUM(QTDE) FROM ABASTECIMENTO WHERE COMBUSTIVEL IN (1, 2)"_s).toDouble();
        // For example, 100000 l of diesel needs between 2000 and 7000 l of ARLA.
        QVERIFY2(arla > 0.02 * diesel && arla < 0.07 * diesel,
                 qPrintable(u"ARLA %1 l, diesel %2 l"_s.arg(arla).arg(diesel)));

        // Diesel prices per litre drift upwards over the years, within pump prices.
        const db::RowSet precos = db::select(
            u"SELECT MIN(VALORTOTAL / QTDE), MAX(VALORTOTAL / QTDE) FROM ABASTECIMENTO WHERE COMBUSTIVEL IN (1, 2)"_s);
        // Checks the lowest and the highest price per litre over all diesel refuellings.
        QVERIFY2(
            precos.value(0, 0).toDouble() > 2.5 && precos.value(0, 1).toDouble() < 7.5,
            qPrintable(u"%1 to %2"_s.arg(precos.value(0, 0).toDouble()).arg(precos.value(0, 1).toDouble())));
        auto precoMedio = [](const QDate& de, const QDate& ate) {
            return db::value(u"SELECT SUM(VALORTOTAL) / SUM(QTDE) FROM ABASTECIMENTO "
                             "WHERE COMBUSTIVEL IN (1, 2) AND DATA BETWEEN :de AND :ate"_s,
                             {{u"de"_s, de}, {u"ate"_s, ate}})
                .toDouble();
        };
        // Compares whole-month averages, one from the start of the earlier year and one from near
        // the end, only when two years were generated.
        if (anos >= 2) {
            const double antes = precoMedio(QDate(2025, 1, 1), QDate(2025, 1, 31));
            const double depois = precoMedio(QDate(2026, 11, 1), QDate(2026, 11, 30));
            QVERIFY2(depois > antes, qPrintable(u"%1 then %2"_s.arg(antes).arg(depois)));
        }

        // Most vehicle-months earn money, with a realistic margin; a few lose.
        const QList<double> liquido = liquidoPorVeiculoMes();
        const qsizetype positivos =
            std::count_if(liquido.begin(), liquido.end(), [](double x) { return x > 0; });
        // At least 80 percent of the vehicle-months must be positive.
        QVERIFY2(positivos >= 0.8 * liquido.size(),
                 qPrintable(u"%1 of %2 vehicle-months positive"_s.arg(positivos).arg(liquido.size())));
        // With more than 1000 vehicle-months, at least one must lose money.
        if (liquido.size() > 1000)
            QVERIFY2(positivos < liquido.size(), "no vehicle-month loses money");
        const double frete = db::value(u"SELECT SUM(VLFRETE) FROM VIAGEM"_s).toDouble();
        double total = 0;
        for (double x : liquido)
            total += x;
        // Net must be between 12 and 45 percent of freight. The freight total includes the current
        // month's trips, while the net total does not.
        QVERIFY2(total > 0.12 * frete && total < 0.45 * frete,
                 qPrintable(u"net %1 of freight %2"_s.arg(total).arg(frete)));
    }
};

// Expands to a main that runs TestGerador through runTestObject with the label "TestGerador".
QUELMAR_TEST_MAIN(TestGerador)
#include "tst_gerador.moc"
