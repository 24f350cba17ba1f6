// The search (with trips) and the editor (with lines) as the operator sees them: no caption is
// cut. With QUELMAR_CAPTURAS=<folder> both windows are also saved there as PNG.

#include "tests/trips/viagemteste.h"

#include <QDir>

using namespace Qt::StringLiterals;
using namespace viagemteste;

// Fills the trip search and the trip editor the way an operator would, with twelve seeded trips,
// and checks that no caption on either window is cut.
class TestViagemTelas : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Created before app in initTestCase and destroyed after it in cleanupTestCase, so it exists
    // for the fixture's whole lifetime.
    std::unique_ptr<testsupport::MessageRecorder> caixas;

    // Saves a picture of tela as nome in the folder named by QUELMAR_CAPTURAS; with the variable
    // unset or empty it does nothing, so normal runs write no files.
    static void grava(QWidget* tela, const QString& nome)
    {
        const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS");
        if (pasta.isEmpty())
            return;
        // mkpath creates any missing parent folders and succeeds when the folder already exists.
        QDir().mkpath(pasta);
        // A failed save fails the test, but QVERIFY returns only from grava, so the calling test
        // goes on with its later checks.
        QVERIFY(tela->grab().save(QDir(pasta).filePath(nome)));
    }

private Q_SLOTS:
    // Builds the data before the recorder and the fixture exist: semeia resets the data and adds
    // the fleet, then trip i is added leaving i days before today.
    void initTestCase()
    {
        semeia();
        for (int i = 1; i <= 12; ++i) {
            const QDate d = QDate::currentDate().addDays(-i);
            // Trip i is ABERTO unless i is a multiple of 3, so trips 3, 6, 9 and 12 are FECHADO
            // and the other eight open; freight is 1500 per trip number, e.g. 18000 for trip 12.
            db::exec(u"INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, CODFUNC, SITUACAO, VLFRETE, OBS) "
                     "VALUES (:i, 7, 'ABC1D23', 11, :s, :f, 'CARGA DE CIMENTO')"_s,
                     {{u"i"_s, i}, {u"s"_s, i % 3 ? u"ABERTO"_s : u"FECHADO"_s}, {u"f"_s, 1500.0 * i}});
            // Movement i belongs to trip i and leaves through gate 1 at 120000 + 900·i km, e.g.
            // 120900 km for trip 1.
            db::exec(u"INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDVIAGEM, DATASAIDA, KMSAIDA, IDPOTARIASAIDA) "
                     "VALUES (:i, :i, :d, :k, 1)"_s,
                     {{u"i"_s, i}, {u"d"_s, d}, {u"k"_s, 120000 + 900 * i}});
            db::exec(u"INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM, VALORADIANTAMENTO, DATAADIANTAMENTO, VALORGASTO) "
                     "VALUES (:i, :i, 1000, :d, 250.5)"_s,
                     {{u"i"_s, i}, {u"d"_s, d}});
            for (int l = 1; l <= 3; ++l) {
                db::exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, DATA, HODOMETRO, COMBUSTIVEL, QTDE, "
                         "CODFORNEC, CODFUNC, VALORTOTAL, PAGOADIANTAMENTO) "
                         "VALUES (:k, :i, 7, :d, :h, 1, 180.5, 3, 11, :v, :p)"_s,
                         {{u"k"_s, i * 10 + l}, {u"i"_s, i}, {u"d"_s, d}, {u"h"_s, 120000 + 900 * i + 300 * l},
                          {u"v"_s, 1100.4 + l}, {u"p"_s, l == 1 ? u"S"_s : u"N"_s}});
                db::exec(u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, DATA, CODITEM, QTDE, VALOR, CODFORNEC, PAGOADIANTAMENTO) "
                         "VALUES (:k, :i, :d, 21, 1, :v, 3, :p)"_s,
                         {{u"k"_s, i * 10 + l}, {u"i"_s, i}, {u"d"_s, d}, {u"v"_s, 45.9 * l},
                          {u"p"_s, l == 2 ? u"N"_s : u"S"_s}});
            }
        }
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
    }

    void cleanupTestCase()
    {
        // Destroys in reverse order of creation: the fixture first, then the recorder.
        app.reset();
        caixas.reset();
    }

    // The search starts 30 days back, which covers every trip (1 to 12 days old), so the grid must
    // list all twelve; a double click opens the editor on one trip, whose grids must list its
    // three fuel and three expense lines.
    void pesquisaEEditor()
    {
        auto* pesquisa = app->screen<Tf_ViagemPesquisa>(u"f_ViagemPesquisa"_s);
        auto* editor = app->screen<Tf_CadastrodeViagem>(u"f_CadastrodeViagem"_s);
        // Clears any maximised state first so that resize gives the window its 1287 x 791 size.
        pesquisa->setWindowState(Qt::WindowNoState);
        pesquisa->resize(1287, 791);
        pesquisa->show();
        pesquisa->FormActivate();
        digita(pesquisa->Data1, QDate::currentDate().addDays(-30).toString(u"dd/MM/yyyy"_s));
        clica(pesquisa->cxButton1);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 12);
        // Lets pending layout and paint events run so the check and the picture see the final
        // geometry.
        QApplication::processEvents();
        testsupport::checkNothingCut(pesquisa);
        grava(pesquisa, u"viagem-pesquisa.png"_s);

        // Every trip has three lines of each kind, so the counts below hold whichever trip grid
        // row 2 holds.
        duploClique(pesquisa->cxGrid1, 2);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->DBGrid1->rowCount(), 3);
        QCOMPARE(editor->DBGrid2->rowCount(), 3);
        editor->DBGrid2->setCurrentRow(1);
        QApplication::processEvents();
        testsupport::checkNothingCut(editor);
        grava(editor, u"viagem-editor.png"_s);
        editor->close();
        pesquisa->close();
    }
};

QUELMAR_TEST_MAIN(TestViagemTelas)
#include "tst_viagemtelas.moc"
