// Revenue by vehicle: every figure of a small hand-worked fleet, the report's pages, and the
// screen as the operator uses it.

#include "core/db/sql.h"
#include "core/report/format.h"
#include "core/report/painter.h"
#include "reports/faturamento.h"
#include "reports/relatorio.h"
#include "tests/support/testsupport.h"

#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The fixed "today" passed to the report. It falls inside the whole-month period and after the
// first-half period, which decides whether a trip that is still open is counted.
const QDate kHoje(2026, 3, 20);

// Every date of the fleet falls in 2026, so d(3, 31) is 31 March 2026.
QDate d(int mes, int dia) {
    return QDate(2026, mes, dia);
}

/// Branches 1 and 2; vehicles 10, 2 and 4 in branch 1, 1 and 3 in branch 2.
void insereFrota() {
    // Runs one statement, with no parameters unless some are given.
    auto exec = [](const QString& sql, const db::Params& p = {}) { db::exec(sql, p); };
    // The doubled quote keeps the apostrophe in "FILIAL D'OESTE", which the expected rows print
    // back as it stands.
    exec(u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (1, 'MATRIZ'), (2, 'FILIAL D''OESTE')"_s);
    // Vehicle 1 is in branch 2. The report lists it under "2 - FILIAL D'OESTE" even though every
    // trip below is inserted with CODFILIAL 1.
    exec(
        u"INSERT INTO VEICULO (CODVEICULO, VEICULO, PLACA, COR, CODFILIAL) VALUES "
        "(1, 'SCANIA', 'AAA1111', 'BRANCO', 2), (2, 'VOLVO', 'BBB2222', 'PRATA', 1), "
        "(10, 'DAF', 'CCC3333', 'AZUL', 1), (3, 'IVECO', 'DDD4444', NULL, 2), (4, 'FORD', 'EEE5555', 'PRETO', 1)"_s);
    // COMISSAO is a percentage of the freight, as the expected figures show. Trip 200 with freight
    // 3000 at 8 gives a commission of 240.
    auto viagem = [&](int id, const char* placa, double frete, const QVariant& comissao) {
        exec(u"INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, SITUACAO, VLFRETE, COMISSAO) "
             "VALUES (:id, 1, :placa, 'FECHADO', :frete, :comissao)"_s,
             {{u"id"_s, id},
              {u"placa"_s, QString::fromLatin1(placa)},
              {u"frete"_s, frete},
              {u"comissao"_s, comissao}});
    };
    // Counters give each movement, expense and refuelling its own id across all vehicles.
    int mov = 0;
    // A movement given QDate() as its entrance goes through db::dateOrNull, which leaves the trip
    // open.
    auto movimento = [&](int viagem, const QDate& saida, const QDate& entrada) {
        exec(u"INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDVIAGEM, DATASAIDA, DATAENTRADA, KMSAIDA, "
             u"KMENTRADA) "
             "VALUES (:id, :v, :s, :e, 0, 0)"_s,
             {{u"id"_s, ++mov}, {u"v"_s, viagem}, {u"s"_s, saida}, {u"e"_s, db::dateOrNull(entrada)}});
    };
    int desp = 0;
    auto despesa = [&](int viagem, double valor) {
        exec(u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, VALOR) VALUES (:id, :v, :valor)"_s,
             {{u"id"_s, ++desp}, {u"v"_s, viagem}, {u"valor"_s, valor}});
    };
    // The counter name shadows ::abs inside insereFrota only.
    int abs = 0;
    auto abastece = [&](int veiculo, const QDate& data, double km, double qtde, double valor) {
        exec(u"INSERT INTO ABASTECIMENTO (IDABS, CODVEICULO, DATA, HODOMETRO, QTDE, VALORTOTAL) "
             "VALUES (:id, :v, :d, :km, :q, :valor)"_s,
             {{u"id"_s, ++abs},
              {u"v"_s, veiculo},
              {u"d"_s, data},
              {u"km"_s, km},
              {u"q"_s, qtde},
              {u"valor"_s, valor}});
    };

    // Vehicle 1: a trip with two movements, one coming back on the end date; a trip that left
    // before the period; an open trip; refuellings on both ends, one without odometer, one each
    // side of the period.
    viagem(100, "AAA1111", 10000, 10);
    // Trip 100 counts once for each of its two movements in March. That gives freight 2 × 10000 +
    // 2000 (trip 102) = 22000 and commission 2 × 1000 + 100 = 2100 in the whole-month row.
    movimento(100, d(3, 2), d(3, 5));
    // Returns on the end date. It leaves on 10 March, so it is outside the first half.
    movimento(100, d(3, 10), d(3, 31));
    // The expenses 150.5 + 49.5 = 200 are counted per movement too: 2 × 200 + 100 (trip 102) =
    // 500.
    despesa(100, 150.5);
    despesa(100, 49.5);
    viagem(101, "AAA1111", 5000, 10);
    // It left on 25 February, before every period tested, so trip 101 adds nothing even though it
    // came back in March.
    movimento(101, d(2, 25), d(3, 3));
    despesa(101, 300);
    viagem(102, "AAA1111", 2000, 5);
    // An open trip leaving on 18 March. It is counted for March 1–31 but not for March 1–15.
    movimento(102, d(3, 18), QDate());
    despesa(102, 100);
    // 28 February is before the period and is not counted.
    abastece(1, d(2, 28), 900, 90, 540);
    abastece(1, d(3, 1), 1000, 100, 600);
    // An odometer of 0 counts for fuel (qty 350, value 2100) but not for distance. The whole-month
    // km is 1600 − 1000 = 600, and 600 / 350 = 1.71 km/l.
    abastece(1, d(3, 15), 0, 50, 300);
    // On the end date only this refuelling counts: fuel 200 for 1200, km 0.00. With no trip, the
    // net is −1200.
    abastece(1, d(3, 31), 1600, 200, 1200);
    // 1 April is after the period and is not counted.
    abastece(1, d(4, 1), 1700, 20, 120);
    // Vehicle 2: one trip, a single refuelling with an odometer.
    viagem(200, "BBB2222", 3000, 8);
    movimento(200, d(3, 5), d(3, 6));
    despesa(200, 50);
    // A single reading gives km 0.00 and km/l 0.00, not empty. The costs are 480 + 50 + 240 = 770,
    // and the net is 3000 − 770 = 2230.
    abastece(2, d(3, 10), 5000, 80, 480);
    // Vehicle 10: fuel quantities adding up to zero.
    abastece(10, d(3, 4), 100, 0, 0);
    abastece(10, d(3, 9), 300, 0, 0);
    // Vehicle 4: a trip leaving and coming back on the end date, without expense lines; fuel
    // without odometer.
    viagem(400, "EEE5555", 1000, 10);
    // Freight 1000, commission 100 and fuel 180 give costs of 280 and a net of 720 for the month.
    movimento(400, d(3, 31), d(3, 31));
    // ... and a trip still open that leaves after the period (today is within it): not counted.
    viagem(401, "EEE5555", 7000, 10);
    movimento(401, d(4, 2), QDate());
    despesa(401, 70);
    // No odometer, so vehicle 4's km and km/l stay empty while its fuel value of 180 still counts
    // in the costs.
    abastece(4, d(3, 20), 0, 30, 180);
    // Vehicle 3: nothing at all.
}

// The order of the figures after branch and vehicle in each expected text below.
const QStringList kFiguras = {u"QTVIAGEM"_s,    u"QTDEABS"_s,       u"TOTALABS"_s, u"TOTALDESPESA"_s,
                              u"KMRODADO"_s,    u"MEDIA_KM"_s,      u"COMISSAO"_s, u"TOTALFRETE"_s,
                              u"TOTALGASTOS"_s, u"FATURAMENTOLIQ"_s};

/// A row's branch, vehicle and figures as one text, "-" for an empty figure.
QString linha(const db::RowSet& r, int i) {
    QStringList partes{r.value(i, u"FILIAL"_s).toString(), r.value(i, u"VEICULO"_s).toString()};
    for (const QString& f : kFiguras) {
        const QVariant v = r.value(i, f);
        // Two decimals with a dot, so 600 / 350 prints as "1.71".
        partes << (v.isNull() ? u"-"_s : QString::number(v.toDouble(), 'f', 2));
    }
    return partes.join(u'|');
}

} // namespace

class TestFaturamento : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before every test function, so each one starts from the same fleet.
    void init() {
        testsupport::resetData();
        insereFrota();
    }

    // In every row the vehicles come by branch and then by the vehicle text, compared as text, so
    // "10 - DAF" comes before "2 - VOLVO".
    void figuresOfEveryVehicle_data() {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<QStringList>("esperado");
        // Columns: trips, fuel, fuel value, expenses, km, km/l, commission, freight, costs, net.
        QTest::newRow("whole month, open trip counted (today within the period)")
            << d(3, 1) << d(3, 31)
            << QStringList{
                   u"1 - MATRIZ|10 - DAF / CCC3333 / AZUL|0.00|0.00|0.00|-|200.00|-|-|-|0.00|0.00"_s,
                   u"1 - MATRIZ|2 - VOLVO / BBB2222 / PRATA|1.00|80.00|480.00|50.00|0.00|0.00|240.00|3000.00|770.00|2230.00"_s,
                   u"1 - MATRIZ|4 - FORD / EEE5555 / PRETO|1.00|30.00|180.00|-|-|-|100.00|1000.00|280.00|720.00"_s,
                   u"2 - FILIAL D'OESTE|1 - SCANIA / AAA1111 / BRANCO|3.00|350.00|2100.00|500.00|600.00|1.71|2100.00|22000.00|4700.00|17300.00"_s,
                   u"2 - FILIAL D'OESTE|3 - IVECO / DDD4444 / |0.00|-|-|-|-|-|-|-|-|-"_s};
        // Only trip 100's movement of 2 March is counted: freight 10000, commission 1000, expenses
        // 200. With fuel 900 the costs are 2100 and the net 7900. Km is 0.00 because the 15 March
        // reading has odometer 0.
        QTest::newRow("first half, open trip not counted (today after the period)")
            << d(3, 1) << d(3, 15)
            << QStringList{
                   u"1 - MATRIZ|10 - DAF / CCC3333 / AZUL|0.00|0.00|0.00|-|200.00|-|-|-|0.00|0.00"_s,
                   u"1 - MATRIZ|2 - VOLVO / BBB2222 / PRATA|1.00|80.00|480.00|50.00|0.00|0.00|240.00|3000.00|770.00|2230.00"_s,
                   u"1 - MATRIZ|4 - FORD / EEE5555 / PRETO|0.00|-|-|-|-|-|-|-|-|-"_s,
                   u"2 - FILIAL D'OESTE|1 - SCANIA / AAA1111 / BRANCO|1.00|150.00|900.00|200.00|0.00|0.00|1000.00|10000.00|2100.00|7900.00"_s,
                   u"2 - FILIAL D'OESTE|3 - IVECO / DDD4444 / |0.00|-|-|-|-|-|-|-|-|-"_s};
        // A period of one day still counts trip 400, which leaves and returns on it: costs 100
        // (commission only), net 900.
        QTest::newRow("one day, the end date itself")
            << d(3, 31) << d(3, 31)
            << QStringList{
                   u"1 - MATRIZ|10 - DAF / CCC3333 / AZUL|0.00|-|-|-|-|-|-|-|-|-"_s,
                   u"1 - MATRIZ|2 - VOLVO / BBB2222 / PRATA|0.00|-|-|-|-|-|-|-|-|-"_s,
                   u"1 - MATRIZ|4 - FORD / EEE5555 / PRETO|1.00|-|-|-|-|-|100.00|1000.00|100.00|900.00"_s,
                   u"2 - FILIAL D'OESTE|1 - SCANIA / AAA1111 / BRANCO|0.00|200.00|1200.00|-|0.00|0.00|-|-|1200.00|-1200.00"_s,
                   u"2 - FILIAL D'OESTE|3 - IVECO / DDD4444 / |0.00|-|-|-|-|-|-|-|-|-"_s};
    }

    void figuresOfEveryVehicle() {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(QStringList, esperado);
        // kHoje is passed instead of the real date, so the expectations hold on any day.
        const db::RowSet r = faturamento::consulta(inicio, fim, kHoje);
        QStringList obtido;
        for (int i = 0; i < r.rowCount(); ++i)
            obtido << linha(r, i);
        QCOMPARE(obtido, esperado);
        // The period text is read from the first row.
        QCOMPARE(
            r.value(0, u"PERIODO"_s).toString(),
            u"Periodo de: %1 ate %2"_s.arg(inicio.toString(u"dd/MM/yyyy"_s), fim.toString(u"dd/MM/yyyy"_s)));
    }

    void reportGroupsByBranchWithTotals() {
        const db::RowSet r = faturamento::consulta(d(3, 1), d(3, 31), kHoje);
        // A fixed emission time makes the "Emissao" text comparable.
        const report::PageModel m = faturamento::relatorio(r, QDateTime(d(3, 20), QTime(10, 30))).layout();
        QCOMPARE(m.pageCount(), 1);
        const report::Page& p = m.pages.first();
        QCOMPARE(p.orientation, QPageLayout::Landscape);
        auto textos = [&p](const QString& nome) {
            QStringList t;
            for (const report::PageItem* i : p.itemsNamed(nome))
                t << i->text;
            return t;
        };
        QCOMPARE(textos(u"PERIODO"_s), QStringList{u"Periodo de: 01/03/2026 ate 31/03/2026"_s});
        QCOMPARE(textos(u"Emissao"_s), QStringList{u"Relatório Emitidor: 20/03/2026 10:30:00"_s});
        // One group header for each branch, in branch order.
        QCOMPARE(textos(u"FILIAL"_s), (QStringList{u"1 - MATRIZ"_s, u"2 - FILIAL D'OESTE"_s}));
        QCOMPARE(textos(u"VEICULO"_s),
                 (QStringList{u"10 - DAF / CCC3333 / AZUL"_s, u"2 - VOLVO / BBB2222 / PRATA"_s,
                              u"4 - FORD / EEE5555 / PRETO"_s, u"1 - SCANIA / AAA1111 / BRANCO"_s,
                              u"3 - IVECO / DDD4444 /"_s}));
        // Formats of the detail: distance per litre with "km", empty figures print nothing.
        QCOMPARE(textos(u"MEDIA_KM"_s),
                 (QStringList{QString(), u"0,00km"_s, QString(), u"1,71km"_s, QString()}));
        // Money prints with "$" and Brazilian grouping: 2100 becomes "$2.100,00".
        QCOMPARE(textos(u"TOTALABS"_s),
                 (QStringList{u"$0,00"_s, u"$480,00"_s, u"$180,00"_s, u"$2.100,00"_s, QString()}));
        QCOMPARE(textos(u"FATURAMENTOLIQ"_s),
                 (QStringList{u"$0,00"_s, u"$2.230,00"_s, u"$720,00"_s, u"$17.300,00"_s, QString()}));
        // Branch totals: sums, missing figures as zero; "Media Km" the average of the vehicles' averages.
        QCOMPARE(textos(u"Total.QTVIAGEM"_s), (QStringList{u"2"_s, u"3"_s}));
        QCOMPARE(textos(u"Total.TOTALFRETE"_s), (QStringList{u"$4.000,00"_s, u"$22.000,00"_s}));
        // Branch 1: 0 + 770 + 280 = 1050.
        QCOMPARE(textos(u"Total.TOTALGASTOS"_s), (QStringList{u"$1.050,00"_s, u"$4.700,00"_s}));
        // Branch 1: 0 + 2230 + 720 = 2950.
        QCOMPARE(textos(u"Total.FATURAMENTOLIQ"_s), (QStringList{u"$2.950,00"_s, u"$17.300,00"_s}));
        // Branch 1: DAF's 200 plus VOLVO's 0, with FORD's empty km taken as zero.
        QCOMPARE(textos(u"Total.KMRODADO"_s), (QStringList{u"200"_s, u"600"_s}));
        // Branch 1 averages only VOLVO's 0.00, and branch 2 only SCANIA's 1.71. The vehicles with
        // an empty km/l are not averaged in.
        QCOMPARE(textos(u"Total.MEDIA_KM"_s), (QStringList{u"0,00"_s, u"1,71"_s}));
        QCOMPARE(p.itemsWithText(u"Totais:"_s).size(), 2);
        QCOMPARE(p.itemsWithText(u"Faturamento Por Veiculo"_s).size(), 1);
        // Column titles once per group.
        QCOMPARE(p.itemsWithText(u"Fat. Liquido"_s).size(), 2);

        // When QUELMAR_CAPTURAS names a folder, the page is also written there as a PDF, one per
        // database engine.
        const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS");
        if (!pasta.isEmpty())
            QVERIFY(report::writePdf(
                m, QDir(pasta).filePath(u"faturamento-%1.pdf"_s.arg(
                       testsupport::engineUnderTest() == db::Engine::PostgreSQL ? u"pg"_s : u"sqlite"_s))));
    }

    void screenGeneratesOrRefuses() {
        testsupport::AppFixture app;
        auto* tela = app.screen<Tf_Relatorio>(u"f_Relatorio"_s);
        QVERIFY(tela);
        QVERIFY(tela->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The controls are found by their object names.
        auto* inicio = testsupport::control<QDateEdit>(tela, u"DateTimePicker1"_s);
        auto* fim = testsupport::control<QDateEdit>(tela, u"DateTimePicker2"_s);
        auto* gerar = testsupport::control<QPushButton>(tela, u"SpeedButton1"_s);
        QVERIFY(inicio && fim && gerar);
        tela->show();
        testsupport::checkNothingCut(tela);
        // The screen must fit a 1024×768 display.
        QVERIFY(tela->width() <= 1024 && tela->height() <= 768);
        // Activation: the first day of the month, and today.
        inicio->setDate(d(1, 1));
        fim->setDate(d(1, 2));
        tela->FormActivate();
        // FormActivate uses the real current date, not kHoje.
        const QDate hoje = QDate::currentDate();
        QCOMPARE(inicio->date(), QDate(hoje.year(), hoje.month(), 1));
        QCOMPARE(fim->date(), hoje);

        // An end before the start: a message, no report, the dates kept.
        testsupport::MessageRecorder mensagens;
        inicio->setDate(d(3, 31));
        fim->setDate(d(3, 1));
        gerar->click();
        QCOMPARE(mensagens.messages.size(), 1);
        QCOMPARE(mensagens.messages.last().title, u"Atenção !"_s);
        // No pages means no report was generated.
        QCOMPARE(tela->paginas().pageCount(), 0);
        QCOMPARE(inicio->date(), d(3, 31));

        inicio->setDate(d(3, 1));
        fim->setDate(d(3, 31));
        gerar->click();
        // Still one message: a valid period raises none.
        QCOMPARE(mensagens.messages.size(), 1);
        // All five vehicles are listed, including IVECO with no figures.
        QCOMPARE(tela->Q_Veiculo.rowCount(), 5);
        QCOMPARE(tela->paginas().pageCount(), 1);
        QCOMPARE(tela->paginas().pages.first().itemsNamed(u"FILIAL"_s).size(), 2);

        // A database failure is shown; the program goes on.
        db::testing::failStatementsMatching(u"FROM VEICULO V"_s);
        gerar->click();
        db::testing::failStatementsMatching(QString());
        // The failure raised exactly one more message.
        QCOMPARE(mensagens.messages.size(), 2);
        tela->close();
    }
};

// Builds the test's main() for this class.
QUELMAR_TEST_MAIN(TestFaturamento)
#include "tst_faturamento.moc"
