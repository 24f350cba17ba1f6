// The trip search: period and branch, totals per trip, the single-trip refresh, activation.

#include "tests/trips/viagemteste.h"

#include "core/helpers/brasil.h"

using namespace Qt::StringLiterals;
using namespace viagemteste;

// Tests the trip search screen against a database seeded once in initTestCase with six trips: five
// with exit dates around March 2026 and one with no exit movement. Each test drives the screen as
// a user would. It types the branch, leaves the field, types both dates and clicks the search
// button, then reads the grid, its footers and the recorded message boxes. The trips are never
// reseeded, so every test reads the same rows. Only the recorded boxes are cleared before each
// test.
class TestViagemPesquisa : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Records the message boxes the screen shows. init clears it, so each test sees only the boxes
    // its own steps raised.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_ViagemPesquisa* pesquisa = nullptr;

    /// A trip of branch `filial` leaving on `saida` (no movement when invalid), with fuel values
    /// and expense values.
    static void viagem(qint64 id, qint64 filial, const QDate& saida, const QList<double>& abastecimentos = {},
                       const QList<double>& despesas = {})
    {
        // VLFRETE is stored as NULL. totaisUmaVezPorViagem expects the grid to display it as "R$
        // 0,00".
        db::exec(u"INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, CODFUNC, SITUACAO, VLFRETE) "
                 "VALUES (:id, :f, 'ABC1D23', 11, 'ABERTO', NULL)"_s,
                 {{u"id"_s, id}, {u"f"_s, filial}});
        // An invalid date writes no MOVIMENTAPORTARIA row. Trip 6 is built this way so it drops
        // out of period searches but still shows in the single-trip refresh.
        if (saida.isValid())
            db::exec(u"INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDVIAGEM, DATASAIDA, KMSAIDA) "
                     "VALUES (:id, :id, :d, 1000)"_s,
                     {{u"id"_s, id}, {u"d"_s, saida}});
        // Each trip gets one advance row with VALORGASTO 100.10. The three March trips therefore
        // make the VALORGASTO footer 300.30, which is 30030 cents.
        db::exec(u"INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM, VALORADIANTAMENTO, VALORGASTO) "
                 "VALUES (:id, :id, 500, 100.10)"_s,
                 {{u"id"_s, id}});
        // Keys are computed as the current maximum plus one because this helper runs for several
        // trips. For example, trip 1's three fuel rows get keys 1 to 3 and trip 2's row gets 4.
        for (double v : abastecimentos)
            db::exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, VALORTOTAL, PAGOADIANTAMENTO) "
                     "VALUES ((SELECT COALESCE(MAX(IDABS), 0) + 1 FROM ABASTECIMENTO), :id, :v, 'S')"_s,
                     {{u"id"_s, id}, {u"v"_s, v}});
        for (double v : despesas)
            db::exec(u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, VALOR, PAGOADIANTAMENTO) "
                     "VALUES ((SELECT COALESCE(MAX(IDDESPESA), 0) + 1 FROM DESPESA), :id, :v, 'N')"_s,
                     {{u"id"_s, id}, {u"v"_s, v}});
    }

    // The branch field is left before the dates are typed, so its exit handling runs before the
    // search. An empty branch searches all branches.
    void consulta(const QString& filial, const QString& inicio, const QString& fim)
    {
        digita(pesquisa->edtFilial, filial);
        sai(pesquisa->edtFilial);
        digita(pesquisa->Data1, inicio);
        digita(pesquisa->data2, fim);
        clica(pesquisa->cxButton1);
    }

    // The ids are sorted so the comparison does not depend on the grid's order, which is by
    // DATAACERTO. rowAt maps each visible position to a grid row.
    QStringList ids() const
    {
        QStringList out;
        for (int i = 0; i < pesquisa->cxGrid1->rowCount(); ++i)
            out << pesquisa->cxGrid1->text(pesquisa->cxGrid1->rowAt(i), u"IDVIAGEM"_s);
        out.sort();
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Trips 1 and 2 sit on the first and last day of March, trip 3 in mid-March on branch 8,
        // and trips 4 and 5 one day outside March. Trip 6 has no exit date.
        semeia();
        viagem(1, 7, QDate(2026, 3, 1), {100.10, 200.20, 300.30}, {10.01, 20.02});
        viagem(2, 7, QDate(2026, 3, 31), {50});
        viagem(3, 8, QDate(2026, 3, 15));
        viagem(4, 7, QDate(2026, 2, 28));
        viagem(5, 7, QDate(2026, 4, 1));
        viagem(6, 7, QDate());
        // The recorder is created before the fixture and reset after it in cleanupTestCase, so it
        // exists for the fixture's whole lifetime.
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        pesquisa = app->screen<Tf_ViagemPesquisa>(u"f_ViagemPesquisa"_s);
    }

    void cleanupTestCase()
    {
        app.reset();
        caixas.reset();
    }

    void init() { caixas->clear(); }

    // Header texts are compared exactly as the screen shows them. The sort field is uppercased, so
    // the case of the stored name does not matter.
    void grade()
    {
        DataGrid* g = pesquisa->cxGrid1;
        QCOMPARE(g->headerText(u"IDVIAGEM"_s), u"Id. Viagem"_s);
        QCOMPARE(g->headerText(u"VALORADIANTAMENTO"_s), u"Valor Adiantamteno"_s);
        QCOMPARE(g->headerText(u"OBS"_s), u"OBS"_s);
        QCOMPARE(g->columnWidth(u"TOTALABASTECIMENTO"_s), 214);
        QVERIFY(g->isColumnHidden(u"CODFUNC"_s));
        QVERIFY(g->isColumnHidden(u"DATAACERTO_1"_s));
        QVERIFY(g->isColumnHidden(u"TOTALGASTOVIAGEM"_s));
        QCOMPARE(g->sortField().toUpper(), u"DATAACERTO"_s);
        QCOMPARE(pesquisa->windowTitle(), u"Viagem"_s);
    }

    // The one-day rows show that both ends of the period are included: 01/03 alone returns trip 1
    // and 31/03 alone returns trip 2. The whole year returns trips 1 to 5 but never trip 6, which
    // has no exit date.
    void periodoEFilial_data()
    {
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QStringList>("viagens");
        QTest::newRow("marco, todas as filiais") << QString() << u"01/03/2026"_s << u"31/03/2026"_s
                                                 << QStringList{u"1"_s, u"2"_s, u"3"_s};
        QTest::newRow("marco, filial 7") << u"7"_s << u"01/03/2026"_s << u"31/03/2026"_s
                                         << QStringList{u"1"_s, u"2"_s};
        QTest::newRow("um dia so, o primeiro") << QString() << u"01/03/2026"_s << u"01/03/2026"_s << QStringList{u"1"_s};
        QTest::newRow("um dia so, o ultimo") << QString() << u"31/03/2026"_s << u"31/03/2026"_s << QStringList{u"2"_s};
        QTest::newRow("filial sem viagens") << u"9"_s << u"01/01/2026"_s << u"31/12/2026"_s << QStringList();
        QTest::newRow("periodo invertido") << QString() << u"31/03/2026"_s << u"01/03/2026"_s << QStringList();
        QTest::newRow("o ano todo") << QString() << u"01/01/2026"_s << u"31/12/2026"_s
                                    << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    }

    void periodoEFilial()
    {
        QFETCH(QString, filial);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QStringList, viagens);
        consulta(filial, inicio, fim);
        QCOMPARE(ids(), viagens);
        // No row may raise a box, including the reversed period and the branch with no trips,
        // which simply return an empty grid.
        QCOMPARE(caixas->texts(), QStringList());
    }

    // The totals must count each row once. Trip 1 has fuel 100.10+200.20+300.30=600.60 and
    // expenses 10.01+20.02=30.03, so its total is 630.63. Pairing its three fuel rows with its two
    // expense rows would instead give 1201.20 and 90.09.
    void totaisUmaVezPorViagem()
    {
        consulta(QString(), u"01/03/2026"_s, u"31/03/2026"_s);
        DataGrid* g = pesquisa->cxGrid1;
        QCOMPARE(g->rowCount(), 3);
        for (int r = 0; r < g->rowCount(); ++r) {
            if (g->text(r, u"IDVIAGEM"_s) == u"1"_s) {
                QCOMPARE(g->text(r, u"TOTALABASTECIMENTO"_s), u"600,60"_s);
                QCOMPARE(g->text(r, u"TOTALDESPESA"_s), u"30,03"_s);
                QCOMPARE(g->text(r, u"TOTALGASTOVIAGEM"_s), u"630,63"_s);
                QCOMPARE(g->text(r, u"FANTASIA"_s), u"MATRIZ SUL"_s);
                QCOMPARE(g->text(r, u"NOME"_s), u"JOÃO D'ÁVILA"_s);
                // text holds the stored NULL, while displayText applies the currency format and
                // shows zero.
                QCOMPARE(g->displayText(r, u"VLFRETE"_s), u"R$ 0,00"_s);
            }
            if (g->text(r, u"IDVIAGEM"_s) == u"2"_s) {
                QCOMPARE(g->text(r, u"TOTALABASTECIMENTO"_s), u"50,00"_s);
                // A trip with no expense rows shows an empty total, not "0,00".
                QCOMPARE(g->text(r, u"TOTALDESPESA"_s), QString());
            }
        }
        // The fuel footer is 600.60+50=650.60 and expenses 30.03. TOTALGASTOVIAGEM is 630.63, trip
        // 1's total alone, so trip 2 (fuel 50, no expenses) and trip 3 add nothing to it.
        QCOMPARE(brasil::toCents(g->footerValue(u"TOTALABASTECIMENTO"_s)), 65060);
        QCOMPARE(brasil::toCents(g->footerValue(u"TOTALDESPESA"_s)), 3003);
        QCOMPARE(brasil::toCents(g->footerValue(u"VALORGASTO"_s)), 30030);
        QCOMPARE(brasil::toCents(g->footerValue(u"TOTALGASTOVIAGEM"_s)), 63063);

        // The single-trip refresh replaces the whole grid with one row whose totals equal those
        // from the period search. text without a row index reads that row.
        pesquisa->consuotaPorcodviagem(u"1"_s);
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->text(u"TOTALABASTECIMENTO"_s), u"600,60"_s);
        QCOMPARE(g->text(u"TOTALDESPESA"_s), u"30,03"_s);
    }

    // Even a period spanning a century leaves out trip 6, which has no exit movement. The
    // single-trip refresh still shows it with an empty exit date, and an unknown id leaves the
    // grid empty.
    void viagemSemMovimentoSoNaAtualizacaoDeUma()
    {
        consulta(QString(), u"01/01/2000"_s, u"31/12/2099"_s);
        QVERIFY(!ids().contains(u"6"_s));
        pesquisa->consuotaPorcodviagem(u"6"_s);
        QCOMPARE(ids(), QStringList{u"6"_s});
        QCOMPARE(pesquisa->cxGrid1->text(u"DATASAIDA"_s), QString());
        pesquisa->consuotaPorcodviagem(u"99"_s);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
    }

    // Activation sets both date edits to today but does not search again. The grid keeps the three
    // March rows.
    void ativacaoPoeHojeSemConsultarDeNovo()
    {
        consulta(QString(), u"01/03/2026"_s, u"31/03/2026"_s);
        pesquisa->FormActivate();
        QCOMPARE(pesquisa->Data1->date(), QDate::currentDate());
        QCOMPARE(pesquisa->data2->date(), QDate::currentDate());
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 3);
    }

    // Leaving the branch field fills edtFantasia for a known branch and clears it for an unknown
    // or empty one, even when it held stale text. A non-numeric branch is refused only when the
    // search button is clicked.
    void filialMostraFantasia()
    {
        digita(pesquisa->edtFilial, u"8"_s);
        sai(pesquisa->edtFilial);
        QCOMPARE(pesquisa->edtFantasia->text(), u"FILIAL NORTE"_s);
        digita(pesquisa->edtFilial, u"99"_s);
        sai(pesquisa->edtFilial);
        QCOMPARE(pesquisa->edtFantasia->text(), QString());
        pesquisa->edtFilial->clear();
        pesquisa->edtFantasia->setText(u"X"_s);
        sai(pesquisa->edtFilial);
        QCOMPARE(pesquisa->edtFantasia->text(), QString());
        digita(pesquisa->edtFilial, u"A7"_s);
        clica(pesquisa->cxButton1);
        QCOMPARE(caixas->lastText(), brasil::invalidNumberMessage(u"Filial"_s));
    }
};

QUELMAR_TEST_MAIN(TestViagemPesquisa)
#include "tst_viagempesquisa.moc"
