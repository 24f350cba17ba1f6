// The revenue charts: their series are the report's figures (same values, largest first, coloured
// by branch, empty figures left out), a vehicle's monthly chart, and the way from the report screen.

#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "reports/faturamento.h"
#include "reports/graficos.h"
#include "reports/relatorio.h"
#include "reports/telagraficos.h"
#include "tests/support/gestos.h"
#include "tests/support/testsupport.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QHorizontalStackedBarSeries>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDate kFim = QDate::currentDate();
// With kFim on 20 March 2026, addMonths(-11) gives 20 April 2025, and addDays(1 − 20) moves it to
// 1 April 2025.
const QDate kInicio = kFim.addMonths(-11).addDays(1 - kFim.day()); // twelve months, the first whole

/// Branches 1 "MATRIZ" and 2 "FILIAL D'OESTE"; vehicles 1 and 2 in branch 1, 3, 4 and 5 in
/// branch 2. Vehicle 1: trips and refuellings every other month (monthly figures with gaps);
/// vehicle 2: trips only (no distance figure); vehicle 3: refuellings without odometer (no
/// distance figure); vehicle 4: nothing (no figure at all); vehicle 5: a loss.
void semeia() {
    testsupport::resetData();
    auto exec = [](const QString& sql, const db::Params& p = {}) { db::exec(sql, p); };
    // All the inserts run in one transaction.
    db::inTransaction([&] {
        exec(u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (1, 'MATRIZ')"_s);
        exec(u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (2, 'FILIAL D''OESTE')"_s);
        const char* veiculos[] = {"(1, 'SCANIA', 'AAA1111', 'BRANCO', 1)",
                                  "(2, 'VOLVO', 'BBB2222', 'PRATA', 1)", "(3, 'DAF', 'CCC3333', 'AZUL', 2)",
                                  "(4, 'IVECO', 'DDD4444', NULL, 2)", "(5, 'FORD', 'EEE5555', 'PRETO', 2)"};
        for (const char* v : veiculos)
            exec(u"INSERT INTO VEICULO (CODVEICULO, VEICULO, PLACA, COR, CODFILIAL) VALUES "_s +
                 QString::fromLatin1(v));
        int viagem = 0, abs = 0;
        // Each trip has one movement that leaves and returns on the same day, with commission 10
        // and branch 1. The movement reuses the trip's id.
        auto trip = [&](const char* placa, const QDate& saida, double frete) {
            ++viagem;
            exec(u"INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, SITUACAO, VLFRETE, COMISSAO) "
                 "VALUES (:id, 1, :p, 'FECHADO', :f, 10)"_s,
                 {{u"id"_s, viagem}, {u"p"_s, QString::fromLatin1(placa)}, {u"f"_s, frete}});
            exec(u"INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDVIAGEM, DATASAIDA, DATAENTRADA, KMSAIDA, "
                 "KMENTRADA) VALUES (:id, :id, :s, :s, 0, 0)"_s,
                 {{u"id"_s, viagem}, {u"s"_s, saida}});
        };
        // The odometer is a QVariant so that a null number can be stored, as vehicle 3's
        // refuelling does.
        auto abastece = [&](int veiculo, const QDate& data, const QVariant& km, double qtde, double valor) {
            exec(u"INSERT INTO ABASTECIMENTO (IDABS, CODVEICULO, DATA, HODOMETRO, QTDE, VALORTOTAL) "
                 "VALUES (:id, :v, :d, :km, :q, :valor)"_s,
                 {{u"id"_s, ++abs},
                  {u"v"_s, veiculo},
                  {u"d"_s, data},
                  {u"km"_s, km},
                  {u"q"_s, qtde},
                  {u"valor"_s, valor}});
        };
        // Vehicle 1's odometer, carried from one refuelling to the next.
        double km = 100000;
        for (int m = 0; m < 12; m += 2) {
            const QDate mes = kInicio.addMonths(m);
            trip("AAA1111", mes.addDays(2), 12000 + 1000 * m);
            abastece(1, mes.addDays(1), km, 300, 1800);
            // The distance within month m grows with m: 1000 km in month 0, 1100 km in month 2.
            km += 1000 + 50 * m;
            abastece(1, mes.addDays(20), km, 400 + 10 * m, 2400);
            // The odometer also moves by 300 between a month's last reading and the next month's
            // first.
            km += 300;
        }
        trip("BBB2222", kInicio.addMonths(3).addDays(4), 9000);
        // No odometer, so vehicle 3 has fuel but no distance figure.
        abastece(3, kInicio.addMonths(5).addDays(3), db::nullNumber(), 200, 1200);
        trip("CCC3333", kInicio.addMonths(5).addDays(4), 4000);
        trip("EEE5555", kInicio.addMonths(7).addDays(4), 1000);
        // Two readings, 4000 km apart. With freight 1000, the 4800 of fuel leaves vehicle 5 with a
        // negative net, so it comes last by net revenue.
        abastece(5, kInicio.addMonths(7).addDays(5), 5000, 500, 3000);
        abastece(5, kInicio.addMonths(7).addDays(9), 9000, 300, 1800);
    });
}

/// Every bar of a stacked chart: category text → (branch, value), the non-zero segment.
struct Desenho {
    QStringList categorias;
    QList<QString> filiais;
    QList<double> valores;
    bool umSegmentoPorBarra = true;
};
// Leaves everything empty when the chart's first series is not a horizontal stacked bar series.
Desenho desenho(QChartView* v) {
    Desenho d;
    auto* series = qobject_cast<QHorizontalStackedBarSeries*>(v->chart()->series().value(0));
    if (!series)
        return d;
    auto* eixo = qobject_cast<QBarCategoryAxis*>(v->chart()->axes(Qt::Vertical).value(0));
    d.categorias = eixo->categories();
    for (int i = 0; i < d.categorias.size(); ++i) {
        QString filial;
        double valor = 0;
        int segmentos = 0;
        // The branch and value come from the last non-zero set. A bar with no non-zero set gets an
        // empty branch and 0.
        for (QBarSet* s : series->barSets())
            if (s->at(i) != 0) {
                filial = s->label();
                valor = s->at(i);
                ++segmentos;
            }
        d.umSegmentoPorBarra = d.umSegmentoPorBarra && segmentos <= 1;
        d.filiais.append(filial);
        d.valores.append(valor);
    }
    return d;
}

} // namespace

class TestGraficos : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    db::RowSet figuras;

  private Q_SLOTS:
    void initTestCase() {
        semeia();
        // The recorder is created before the app and destroyed after it, so it covers the app's
        // whole life.
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        // The report's figures for the whole window, which every chart is checked against.
        figuras = faturamento::consulta(kInicio, kFim);
    }
    void cleanupTestCase() {
        app.reset();
        caixas.reset();
    }

    void seriesSaoAsFiguras_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("ordem"); // plates, largest first
        QTest::newRow("faturamento líquido")
            << u"FATURAMENTOLIQ"_s << QStringList{u"AAA1111"_s, u"BBB2222"_s, u"CCC3333"_s, u"EEE5555"_s};
        // Vehicles 2, 3 and 4 have no distance figure: left out, not drawn as zero.
        QTest::newRow("média km") << u"MEDIA_KM"_s << QStringList{u"EEE5555"_s, u"AAA1111"_s};
    }
    void seriesSaoAsFiguras() {
        QFETCH(QString, campo);
        QFETCH(QStringList, ordem);
        const QList<graficos::Barra> barras =
            campo == u"MEDIA_KM"_s ? graficos::mediaKm(figuras) : graficos::faturamentoLiquido(figuras);
        QStringList placas;
        for (const graficos::Barra& b : barras)
            placas << b.veiculo.section(u" / "_s, 1, 1);
        QCOMPARE(placas, ordem);
        // Each bar is its vehicle's figure in the report, with its branch.
        for (const graficos::Barra& b : barras) {
            int linha = -1;
            for (int i = 0; i < figuras.rowCount(); ++i)
                if (figuras.value(i, u"VEICULO"_s).toString() == b.veiculo)
                    linha = i;
            QVERIFY(linha >= 0);
            // The figure is converted with brasil::toNumber, the same function used for the
            // report's value.
            QCOMPARE(b.valor, brasil::toNumber(figuras.value(linha, campo)));
            QCOMPARE(b.filial, figuras.value(linha, u"FILIAL"_s).toString());
        }

        // What the chart draws: the same values, largest on top, each in its branch's set.
        auto* tela = app->screen<Tf_Graficos>(u"f_Graficos"_s);
        tela->mostra(figuras, kInicio, kFim);
        const Desenho d = desenho(campo == u"MEDIA_KM"_s ? tela->grMediaKm : tela->grFaturamento);
        QVERIFY(d.umSegmentoPorBarra);
        QCOMPARE(d.valores.size(), barras.size());
        for (int i = 0; i < barras.size(); ++i) {
            // With four bars, bar 0 (the largest) sits at category 3, the top one.
            const int cat = int(barras.size()) - 1 - i; // the first category is at the bottom
            QCOMPARE(d.valores.at(cat), barras.at(i).valor);
            QCOMPARE(d.filiais.at(cat), barras.at(i).filial);
            QVERIFY2(d.categorias.at(cat).contains(barras.at(i).veiculo.section(u" / "_s, 1, 1)),
                     qPrintable(d.categorias.at(cat)));
        }
    }

    void rotulosNoFormatoBrasileiro() {
        auto* tela = app->screen<Tf_Graficos>(u"f_Graficos"_s);
        tela->mostra(figuras, kInicio, kFim);
        const Desenho d = desenho(tela->grFaturamento);
        // The first bar of the net revenue chart is the largest, so its label is the top category,
        // the last one.
        const double maior = tela->barrasFaturamento().first().valor;
        QVERIFY2(d.categorias.last().endsWith(brasil::formatMoney(maior)), qPrintable(d.categorias.last()));
        QVERIFY(brasil::formatMoney(maior).contains(u"."_s)); // grouped thousands: "R$ 12.345,67"
        QCOMPARE(tela->grFaturamento->chart()->locale().name(), u"pt_BR"_s);
        QVERIFY(tela->grFaturamento->chart()->localizeNumbers());
    }

    void mensalDeUmVeiculo() {
        auto* tela = app->screen<Tf_Graficos>(u"f_Graficos"_s);
        tela->mostra(figuras, kInicio, kFim);
        // Index 1 of the km/l order is AAA1111, the vehicle with monthly gaps.
        const QString scania = tela->barrasMediaKm().at(1).veiculo;
        QVERIFY(tela->mostraMensal(scania, kFim));
        // Tab 2 holds the monthly chart.
        QCOMPARE(tela->pgGraficos->currentIndex(), 2);
        QCOMPARE(tela->meses().size(), 12);
        QCOMPARE(tela->meses().first().inicio, kInicio);
        // Each month's figure is the report's for that month; months without one are gaps.
        QList<QPointF> esperados;
        for (int i = 0; i < 12; ++i) {
            const QDate ini = kInicio.addMonths(i);
            // Each month runs from its first day to its last, except the last month, which ends at
            // kFim.
            const QDate fim = i == 11 ? kFim : ini.addMonths(1).addDays(-1);
            const db::RowSet mes = faturamento::consulta(ini, fim);
            QVariant media;
            for (int r = 0; r < mes.rowCount(); ++r)
                if (mes.value(r, u"VEICULO"_s).toString() == scania)
                    media = mes.value(r, u"MEDIA_KM"_s);
            // A month where the report has no km/l must also be empty on the screen.
            QCOMPARE(tela->meses().at(i).media.isNull(), media.isNull());
            if (!media.isNull())
                esperados << QPointF(i, brasil::toNumber(media));
        }
        QCOMPARE(esperados.size(), 6);
        QScatterSeries* pontos = nullptr;
        // Takes the last scatter series, in case the chart has other series.
        for (QAbstractSeries* s : tela->grMensal->chart()->series())
            if (auto* p = qobject_cast<QScatterSeries*>(s))
                pontos = p;
        QVERIFY(pontos);
        // Each point's x is the month index and its y the month's km/l, with the gap months left
        // out.
        QCOMPARE(pontos->points(), esperados);
    }

    void cliqueNaBarraAbreMensal() {
        auto* tela = app->screen<Tf_Graficos>(u"f_Graficos"_s);
        tela->mostra(figuras, kInicio, kFim);
        // Tab 1 holds the km/l bar chart.
        tela->pgGraficos->setCurrentIndex(1);
        auto* series =
            qobject_cast<QHorizontalStackedBarSeries*>(tela->grMediaKm->chart()->series().value(0));
        // The top bar (the largest, vehicle 5 of branch 2).
        QBarSet* filial2 = nullptr;
        for (QBarSet* s : series->barSets())
            if (s->label().startsWith(u"2 - "_s))
                filial2 = s;
        QVERIFY(filial2);
        // The last index is the top category, which holds bar 0, the largest km/l: vehicle 5.
        Q_EMIT filial2->clicked(int(tela->barrasMediaKm().size()) - 1);
        QCOMPARE(tela->pgGraficos->currentIndex(), 2);
        QVERIFY(tela->grMensal->chart()->title().contains(u"EEE5555"_s));
    }

    void salvaPng() {
        auto* tela = app->screen<Tf_Graficos>(u"f_Graficos"_s);
        tela->mostra(figuras, kInicio, kFim);
        tela->show();
        QTemporaryDir pasta;
        // The monthly tab is only saved after a vehicle's monthly chart has been shown.
        for (int aba = 0; aba < 3; ++aba) {
            if (aba == 2)
                QVERIFY(tela->mostraMensal(tela->barrasMediaKm().at(1).veiculo, kFim));
            tela->pgGraficos->setCurrentIndex(aba);
            const QString arquivo = pasta.filePath(u"grafico%1.png"_s.arg(aba));
            QVERIFY(tela->salvaPng(arquivo));
            QImage img(arquivo);
            // The saved image must be larger than 400×300.
            QVERIFY(img.width() > 400 && img.height() > 300);
            gestos::gravaCaptura(tela, u"graficos_%1.png"_s.arg(aba));
        }
        testsupport::checkNothingCut(tela);
        tela->close();
    }

    void doRelatorioAosGraficos() {
        auto* rel = app->screen<Tf_Relatorio>(u"f_Relatorio"_s);
        rel->FormActivate();
        auto datas = rel->findChildren<QDateEdit*>();
        // Sorting by object name puts the start date before the end date.
        std::sort(datas.begin(), datas.end(),
                  [](QDateEdit* a, QDateEdit* b) { return a->objectName() < b->objectName(); });
        datas.at(0)->setDate(kInicio);
        datas.at(1)->setDate(kFim);
        // The graphics screen is opened from the report screen, with the period set there.
        gestos::clica(testsupport::control<QPushButton>(rel, u"btnGraficos"_s));
        auto* tela = app->screen<Tf_Graficos>(u"f_Graficos"_s);
        QVERIFY(tela->isVisible());
        // The same counts as the orders checked in seriesSaoAsFiguras: vehicle 4 has no net
        // figure, and only two vehicles have a km/l.
        QCOMPARE(tela->barrasFaturamento().size(), 4);
        QCOMPARE(tela->barrasMediaKm().size(), 2);
        // Opening the charts raised no message box.
        QVERIFY(caixas->messages.isEmpty());
        tela->close();
        rel->close();
    }
};

// Builds the test's main() for this class.
QUELMAR_TEST_MAIN(TestGraficos)
#include "tst_graficos.moc"
