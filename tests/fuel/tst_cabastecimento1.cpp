// Refuelling search: the period and branch filters, the list's columns, the branch name, the
// reset on activation and the way to a new refuelling.

#include "app/principal.h"
#include "core/db/sql.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "fuel/abastecimento.h"
#include "fuel/cabastecimento1.h"
#include "tests/fuel/frota.h"
#include "tests/support/testsupport.h"
#include "trips/cadastrodeviagem.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::control;

// Runs the refuelling search s against seven refuellings inserted once. The screen's period,
// branch and list carry over from one test to the next, so each test sets its period and branch
// before searching.
class TestCAbastecimento1 : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Cleared in init before each test, while the data and the screen are not.
    std::unique_ptr<testsupport::MessageRecorder> boxes;
    Tf_CAbastecimento1* s = nullptr;

    // Only the key, trip, branch, date, vehicle, supplier and flag vary. Odometer 1000.5, fuel 1,
    // quantity 300.25, employee 7, document 123 and total 1850.4 are the same on every row. The
    // trip is a QVariant so a null can be stored.
    void insere(qint64 idabs, const QVariant& viagem, qint64 filial, const QDate& dia, qint64 veiculo,
                qint64 fornecedor, const QString& pago) {
        db::exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, CODVEICULO, DATA, HODOMETRO, "
                 u"COMBUSTIVEL, "
                 "QTDE, CODFORNEC, CODFUNC, NUMDOC, PAGOADIANTAMENTO, VALORTOTAL) VALUES (:k, :v, :f, :ve, "
                 ":d, 1000.5, "
                 "1, 300.25, :fo, 7, 123, :p, 1850.4)"_s,
                 {{u"k"_s, idabs},
                  {u"v"_s, viagem},
                  {u"f"_s, filial},
                  {u"ve"_s, veiculo},
                  {u"d"_s, dia},
                  {u"fo"_s, fornecedor},
                  {u"p"_s, pago}});
    }

    // Only sets the text of both date edits; nothing is checked until a search runs.
    void periodo(const QString& inicio, const QString& fim) {
        s->Data1->setText(inicio);
        s->data2->setText(fim);
    }

    // Keys in display order, read through rowAt as in the grid's own row numbering.
    QList<int> chavesListadas() {
        QList<int> out;
        for (int i = 0; i < s->cxGrid1->rowCount(); ++i)
            out << s->cxGrid1->value(s->cxGrid1->rowAt(i), u"IDABS"_s).toInt();
        return out;
    }

    // An empty code searches every branch; cxButton1 is the search button.
    void pesquisaFilial(const QString& filial) {
        testsupport::typeInto(s->edtFilial, filial);
        QTest::mouseClick(s->cxButton1, Qt::LeftButton);
    }

  private Q_SLOTS:
    void initTestCase() {
        testsupport::resetData();
        frota::insere();
        // A null number stands for a refuelling entered without a trip; keys 3 and 7 use it.
        const QVariant semViagem = db::nullNumber();
        // Keys 1 (28/02) and 6 (01/04) fall one day either side of March, so the March searches
        // test both bounds.
        insere(1, 50, 1, QDate(2026, 2, 28), 10, 5, u"S"_s);
        insere(2, 50, 1, QDate(2026, 3, 1), 10, 5, u"S"_s);
        insere(3, semViagem, 2, QDate(2026, 3, 15), 11, 6, u"N"_s);
        insere(4, 51, 2, QDate(2026, 3, 10), 11, 6, u"N"_s);
        insere(5, 50, 1, QDate(2026, 3, 31), 10, 5, u"S"_s);
        insere(6, 50, 1, QDate(2026, 4, 1), 10, 5, u"S"_s);
        // Vehicle and supplier that no longer exist: still listed, with empty names.
        insere(7, semViagem, 1, QDate(2026, 3, 20), 999, 999, u"N"_s);
        // The recorder is built before the fixture, and both after the data, so the screens open
        // on these rows.
        boxes = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        s = f_CAbastecimento1;
        QVERIFY(s);
    }

    void cleanupTestCase() {
        app.reset();
        boxes.reset();
    }

    void init() { boxes->clear(); }

    // The main window's menu action is found by its object name, and triggering it must show the
    // search non-modal.
    void menuMostraAPesquisa() {
        QAction* item = f_Principal->findChild<QAction*>(u"Abastecimento1"_s);
        QVERIFY(item);
        QCOMPARE(item->text(), u"Abastecimento"_s);
        item->trigger();
        QVERIFY(s->isVisible());
        QVERIFY(!s->isModal());
        QCOMPARE(s->windowTitle(), u"Abastecimento"_s);
    }

    // Both bounds are whole days and included; the branch narrows; rows come by date.
    void pesquisa_data() {
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QList<int>>("chaves");
        // March on every branch, by date: 2 (01/03), 4 (10/03), 3 (15/03), 7 (20/03), 5 (31/03).
        // Keys 1 and 6 stay out.
        QTest::newRow("every branch")
            << QString() << u"01/03/2026"_s << u"31/03/2026"_s << QList<int>{2, 4, 3, 7, 5};
        QTest::newRow("branch 1") << u"1"_s << u"01/03/2026"_s << u"31/03/2026"_s << QList<int>{2, 7, 5};
        QTest::newRow("branch 2") << u"2"_s << u"01/03/2026"_s << u"31/03/2026"_s << QList<int>{4, 3};
        // Start and end on the same day still include that day's row.
        QTest::newRow("one day") << QString() << u"31/03/2026"_s << u"31/03/2026"_s << QList<int>{5};
        // An unknown branch and a reversed period both give an empty list; pesquisa checks that
        // neither raises a message.
        QTest::newRow("branch without refuellings")
            << u"99"_s << u"01/01/2026"_s << u"31/12/2026"_s << QList<int>{};
        QTest::newRow("reversed period") << QString() << u"31/03/2026"_s << u"01/03/2026"_s << QList<int>{};
    }

    void pesquisa() {
        QFETCH(QString, filial);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QList<int>, chaves);
        periodo(inicio, fim);
        pesquisaFilial(filial);
        QCOMPARE(boxes->texts(), QStringList());
        QCOMPARE(chavesListadas(), chaves);
    }

    void colunasDaLista() {
        periodo(u"01/03/2026"_s, u"31/03/2026"_s);
        pesquisaFilial(QString());
        DataGrid* g = s->cxGrid1;
        QStringList visiveis;
        // Builds "field|caption|declared width" for each visible column in order, and checks that
        // the real width reaches at least the declared one.
        for (const GridColumn& c : g->columns())
            if (!g->isColumnHidden(c.field)) {
                // A column is never narrower than declared, nor than its caption.
                visiveis << u"%1|%2|%3"_s.arg(c.field, g->headerText(c.field)).arg(c.width);
                QVERIFY2(g->columnWidth(c.field) >= c.width, qPrintable(c.field));
            }
        // Field names are compared as the grid declares them, COMBUSTIVAL included.
        const QStringList esperado = {
            u"IDABS|Abs|55"_s,           u"IDVIAGEM|Viagem|46"_s,
            u"CODFILIAL|Filial|36"_s,    u"DATA|Data|68"_s,
            u"VEICULO|Veiculo|184"_s,    u"PLACA|Placa|82"_s,
            u"HODOMETRO|Hodometro|76"_s, u"QTDE|Qtde|46"_s,
            u"NUMDOC|Documento|73"_s,    u"PAGOADIANTAMENTO|Pago com Adiantamento|122"_s,
            u"VALORTOTAL|R$ Total|76"_s, u"COMBUSTIVAL|Combustivel|125"_s,
            u"IDFORNEC|Cod.Fornec|66"_s, u"FANTASIA|Fornecedor|249"_s};
        QCOMPARE(visiveis, esperado);
        // The code columns behind the shown names stay in the grid but hidden.
        for (const QString& oculta : {u"CODVEICULO"_s, u"COMBUSTIVEL"_s, u"CODFORNEC"_s, u"CODFUNC"_s})
            QVERIFY2(g->isColumnHidden(oculta), qPrintable(oculta));

        // Row of refuelling 3: entered alone, on branch 2.
        const int alone = g->rowAt(2);
        // Row 2 in date order (2, 4, 3, 7, 5) is key 3. Its null trip shows as empty, and its
        // vehicle, plate, fuel and supplier come by name from the fleet data.
        QCOMPARE(g->displayText(alone, u"IDABS"_s), u"3"_s);
        QCOMPARE(g->displayText(alone, u"IDVIAGEM"_s), QString());
        QCOMPARE(g->displayText(alone, u"DATA"_s), u"15/03/2026"_s);
        QCOMPARE(g->displayText(alone, u"VEICULO"_s), u"VOLVO FH D'OURO"_s);
        QCOMPARE(g->displayText(alone, u"PLACA"_s), u"XYZ'9"_s);
        QCOMPARE(g->displayText(alone, u"PAGOADIANTAMENTO"_s), u"N"_s);
        QCOMPARE(g->displayText(alone, u"COMBUSTIVAL"_s), u"DIESEL S10"_s);
        QCOMPARE(g->displayText(alone, u"IDFORNEC"_s), u"6"_s);
        QCOMPARE(g->displayText(alone, u"FANTASIA"_s), u"POSTO D'ÁGUA"_s);
        // Quantity and total are read with text() and come out with a decimal comma: 1850.4 reads
        // "1850,4", with no thousands mark or trailing zero.
        QCOMPARE(g->text(alone, u"QTDE"_s), u"300,25"_s);
        QCOMPARE(g->text(alone, u"VALORTOTAL"_s), u"1850,4"_s);
        const int onTrip = g->rowAt(0);
        QCOMPARE(g->displayText(onTrip, u"IDVIAGEM"_s), u"50"_s);
        QCOMPARE(g->displayText(onTrip, u"PAGOADIANTAMENTO"_s), u"S"_s);
        // Row 3 is key 7. Its vehicle and supplier 999 are not in the fleet data, and IDFORNEC
        // also shows empty though CODFORNEC is 999.
        const int gone = g->rowAt(3);
        QCOMPARE(g->displayText(gone, u"IDABS"_s), u"7"_s);
        QCOMPARE(g->displayText(gone, u"VEICULO"_s), QString());
        QCOMPARE(g->displayText(gone, u"FANTASIA"_s), QString());
        QCOMPARE(g->displayText(gone, u"IDFORNEC"_s), QString());
    }

    void periodoRecusado_data() {
        // Each row gives one bad bound and the exact message the search must show for it; 30/02 is
        // no real day.
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("empty start") << QString() << u"31/03/2026"_s << u"Campo Data Inicial Obrigatorio !"_s;
        QTest::newRow("empty end") << u"01/03/2026"_s << QString() << u"Campo Data Final Obrigatorio !"_s;
        QTest::newRow("no such day") << u"30/02/2026"_s << u"31/03/2026"_s
                                     << u"O campo Data Inicial não é uma data válida !"_s;
    }

    void periodoRecusado() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, mensagem);
        // A good search on branch 1 first puts a known list (2, 7, 5) on screen. The refused
        // search uses every branch, so an unchanged list proves it did not run.
        periodo(u"01/03/2026"_s, u"31/03/2026"_s);
        pesquisaFilial(u"1"_s);
        periodo(inicio, fim);
        pesquisaFilial(QString());
        QCOMPARE(boxes->texts(), QStringList{mensagem});
        QCOMPARE(chavesListadas(), (QList<int>{2, 7, 5})); // the previous list stays
    }

    void nomeDaFilial_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("fantasia");
        QTest::newRow("known") << u"2"_s << u"FILIAL D'OESTE"_s;
        QTest::newRow("unknown") << u"99"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void nomeDaFilial() {
        QFETCH(QString, codigo);
        QFETCH(QString, fantasia);
        // A name is left in the field beforehand, so an empty result shows the exit handler
        // cleared it.
        s->edtFantasia->setText(u"ANTERIOR"_s);
        testsupport::typeInto(s->edtFilial, codigo);
        s->edtFilialExit();
        QCOMPARE(s->edtFantasia->text(), fantasia);
        // The name field is for display only and stays disabled in every row.
        QVERIFY(!s->edtFantasia->isEnabled());
    }

    void ativacaoVoltaParaHoje() {
        periodo(u"01/03/2026"_s, u"31/03/2026"_s);
        pesquisaFilial(QString());
        const QList<int> antes = chavesListadas();
        // Activation puts both dates back to today but leaves the last list in place.
        s->FormActivate();
        QCOMPARE(s->Data1->date(), QDate::currentDate());
        QCOMPARE(s->data2->date(), QDate::currentDate());
        QCOMPARE(chavesListadas(), antes);
    }

    // "Novo Abastecimento" prepares the entry for a refuelling alone, over this screen, whether
    // or not the trip editor had taken the entry as its own window; the list is not searched again.
    void novoAbastecimento_data() {
        QTest::addColumn<bool>("doEditor");
        QTest::newRow("own window") << false;
        QTest::newRow("after the trip editor") << true;
    }

    // With doEditor set, the entry is first reparented to the trip editor as a window, as a trip
    // add would leave it.
    void novoAbastecimento() {
        QFETCH(bool, doEditor);
        Tf_Abastecimento* e = f_Abastecimento;
        e->hide();
        if (doEditor)
            e->setParent(f_CadastrodeViagem, Qt::Window);
        // Leaves the entry as a trip add would: operation 1, paid box enabled and ticked, branch
        // and plate locked, values filled. The click below must undo all of it.
        e->codoperacao = 1;
        e->ckPago->setEnabled(true);
        e->ckPago->setChecked(true);
        e->cbFilial->setEnabled(false);
        e->edtPlaca->setEnabled(false);
        e->cbFilial->setText(u"MATRIZ"_s);
        e->edtQt->setText(u"10"_s);
        e->data->setText(u"01/03/2026"_s);
        periodo(u"01/03/2026"_s, u"31/03/2026"_s);
        pesquisaFilial(QString());

        // cxButton2 is "Novo Abastecimento". It takes the entry back as a window over the search
        // and resets it to operation 0, with the paid box off and disabled.
        QTest::mouseClick(s->cxButton2, Qt::LeftButton);
        QVERIFY(e->isVisible());
        QVERIFY(e->isWindow());
        QCOMPARE(e->parentWidget(), static_cast<QWidget*>(s));
        QCOMPARE(e->codoperacao, 0);
        QVERIFY(!e->ckPago->isEnabled());
        QVERIFY(!e->ckPago->isChecked());
        QVERIFY(e->cbFilial->isEnabled());
        QVERIFY(e->edtPlaca->isEnabled());
        QCOMPARE(e->cbFilial->text(), QString());
        QCOMPARE(e->edtQt->text(), QString());
        QCOMPARE(e->data->text(), QString());
        // The branch combo is filled again and offers two branches.
        QCOMPARE(e->cbFilial->count(), 2);

        // Saved with a branch chosen by name, a date and a supplier, and no plate.
        testsupport::typeInto(e->cbFilial->lineEdit(), u"MATRIZ"_s);
        e->data->setText(u"20/03/2026"_s);
        testsupport::typeInto(e->cbFornecedor->lineEdit(), u"POSTO SÃO JOSÉ"_s);
        QTest::mouseClick(e->cxButton1, Qt::LeftButton);
        QCOMPARE(boxes->lastText(), u"Abastecimento cadastrado com Sucesso !"_s);
        QVERIFY(!e->isVisible());
        // The list still shows the earlier search. Only a new search shows the sixth row, dated
        // 20/03, inside March.
        QCOMPARE(chavesListadas(), (QList<int>{2, 4, 3, 7, 5}));
        pesquisaFilial(QString());
        QCOMPARE(chavesListadas().size(), 6);
        // Removes the added row so the data is back to the seven rows the later tests expect.
        db::exec(u"DELETE FROM ABASTECIMENTO WHERE IDABS > 7"_s);
    }

    // Pictures of both screens with data, for a person to look at (QUELMAR_CAPTURAS=folder).
    void capturas() {
        const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS");
        if (pasta.isEmpty())
            QSKIP("QUELMAR_CAPTURAS not set");
        QDir().mkpath(pasta);
        periodo(u"01/02/2026"_s, u"30/04/2026"_s);
        // February to April on every branch lists all seven rows. The branch code and exit are set
        // after the search only, so its name shows in the picture.
        pesquisaFilial(QString());
        s->edtFilial->setText(u"1"_s);
        s->edtFilialExit();
        s->show();
        QVERIFY(s->grab().save(QDir(pasta).filePath(u"f_CAbastecimento1.png"_s)));

        Tf_Abastecimento* e = f_Abastecimento;
        // Called directly; it opens the same fresh entry the button gives. The fields below then
        // fill it for the picture.
        s->cxButton2Click();
        testsupport::typeInto(e->cbFilial->lineEdit(), u"FILIAL D'OESTE"_s);
        testsupport::typeInto(e->edtPlaca, u"XYZ'9"_s);
        e->edtPlacaExit();
        e->data->setText(u"13/12/2026"_s);
        testsupport::typeInto(e->kmAbs, u"184.320"_s);
        testsupport::typeInto(e->cbCombustivel->lineEdit(), u"DIESEL S10"_s);
        testsupport::typeInto(e->edtQt, u"412,5"_s);
        testsupport::typeInto(e->edtValor, u"2.516,25"_s);
        testsupport::typeInto(e->cbFornecedor->lineEdit(), u"POSTO D'ÁGUA"_s);
        testsupport::typeInto(e->cbFunc->lineEdit(), u"MARIA D'ÁVILA"_s);
        testsupport::typeInto(e->edtDocumento, u"88121"_s);
        QVERIFY(e->grab().save(QDir(pasta).filePath(u"f_Abastecimento.png"_s)));
        // Hidden again so the entry is not left open over the search.
        e->hide();
    }
};

QUELMAR_TEST_MAIN(TestCAbastecimento1)
#include "tst_cabastecimento1.moc"
