// Every screen on the smallest display it must serve, 1024x768: its minimum size fits and it opens
// inside the available area. The trip editor, the refuelling entry and the trip sheet preview are
// looked at with data; with QUELMAR_CAPTURAS=<folder> they are saved there as PNG.

#include "app/aplicacao.h"
#include "app/principal.h"
#include "core/db/sql.h"
#include "core/report/preview.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"
#include "fuel/abastecimento.h"
#include "tests/support/testsupport.h"
#include "trips/cadastrodeviagem.h"
#include "trips/viagempesquisa.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

// Suite checking that every screen fits a 1024x768 display. The data seeded once in initTestCase
// feeds the trip search, the trip editor, the refuelling entry and the trip sheet preview. grava
// saves screenshots only when QUELMAR_CAPTURAS is set.
class TestTelas1024 : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Records message boxes raised while the screens are opened.
    std::unique_ptr<testsupport::MessageRecorder> caixas;

    // Room a 1024x768 desktop leaves a window: a task bar below, the title bar and borders around.
    static constexpr QSize kLivre{1024 - 16, 768 - 48 - 40};

    // Without QUELMAR_CAPTURAS this does nothing, so normal runs write no files. Otherwise it
    // creates the folder if needed and fails the test when the PNG cannot be saved.
    static void grava(QWidget* tela, const QString& nome) {
        const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        QVERIFY(tela->grab().save(QDir(pasta).filePath(nome)));
    }

    // Processes pending events first so the position and size set on show are applied before the
    // frame geometry is read. The frame, with title bar and borders, must lie inside the screen's
    // available area; a failure prints the name, position and size.
    static void dentroDaTela(QWidget* w) {
        QApplication::processEvents();
        const QRect area = w->screen()->availableGeometry();
        QVERIFY2(area.contains(w->frameGeometry()), qPrintable(u"%1: %2,%3 %4x%5"_s.arg(w->objectName())
                                                                   .arg(w->frameGeometry().x())
                                                                   .arg(w->frameGeometry().y())
                                                                   .arg(w->frameGeometry().width())
                                                                   .arg(w->frameGeometry().height())));
    }

  private Q_SLOTS:
    void initTestCase() {
        // QStandardPaths test mode keeps settings and standard locations written by these tests
        // apart from the user's own.
        QStandardPaths::setTestModeEnabled(true);
        testsupport::resetData();
        // Seeds one open trip (id 1) for branch 7 together with the vehicle, driver, gate, item
        // and supplier it refers to. Statements containing :d get today's date bound. The doubled
        // quote in the driver's name stores one apostrophe.
        const QStringList sql = {
            u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'MATRIZ SUL TRANSPORTES')"_s,
            u"INSERT INTO VEICULO (CODVEICULO, VEICULO, PLACA) VALUES (1, 'SCANIA R450 6X2', 'ABC1D23')"_s,
            u"INSERT INTO FUNCIONARIO (MATRICULA, NOME, COMISAO) VALUES (11, 'JOÃO D''ÁVILA DOS SANTOS', 2.75)"_s,
            u"INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA) VALUES (1, 7, 'PORTÃO NORTE')"_s,
            u"INSERT INTO ITEM (IDITEM, ITEM) VALUES (21, 'PEDÁGIO')"_s,
            u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (3, 'POSTO BOA VIAGEM', 'A')"_s,
            u"INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, CODFUNC, SITUACAO, VLFRETE, COMISSAO, ROTA, "
            u"OBS) "
            "VALUES (1, 7, 'ABC1D23', 11, 'ABERTO', 15000, 2.75, 'CURITIBA - SÃO PAULO', 'CARGA DE CIMENTO')"_s,
            u"INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM, VALORADIANTAMENTO, DATAADIANTAMENTO) "
            "VALUES (1, 1, 1000, :d)"_s,
            u"INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDVIAGEM, DATASAIDA, KMSAIDA, IDPOTARIASAIDA) "
            "VALUES (1, 1, :d, 120500, 1)"_s,
        };
        // Everything is inserted in one transaction. Each of the 4 passes adds one refuelling and
        // one expense to trip 1; odometer readings are 120500 + 300·l, i.e. 120800, 121100, 121400
        // and 121700. Only the first refuelling has PAGOADIANTAMENTO 'S'.
        db::inTransaction([&] {
            for (const QString& s : sql)
                db::exec(s, s.contains(u":d"_s) ? db::Params{{u"d"_s, QDate::currentDate()}} : db::Params{});
            for (int l = 1; l <= 4; ++l) {
                db::exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, DATA, HODOMETRO, "
                         u"COMBUSTIVEL, QTDE, "
                         "CODFORNEC, CODFUNC, VALORTOTAL, PAGOADIANTAMENTO) "
                         "VALUES (:k, 1, 7, :d, :h, 1, 180.125, 3, 11, 1100.40, :p)"_s,
                         {{u"k"_s, l},
                          {u"d"_s, QDate::currentDate()},
                          {u"h"_s, 120500 + 300 * l},
                          {u"p"_s, l == 1 ? u"S"_s : u"N"_s}});
                db::exec(u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, DATA, CODITEM, QTDE, VALOR, CODFORNEC, "
                         "PAGOADIANTAMENTO) VALUES (:k, 1, :d, 21, 1, 45.90, 3, 'S')"_s,
                         {{u"k"_s, l}, {u"d"_s, QDate::currentDate()}});
            }
        });
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
    }

    void cleanupTestCase() {
        app.reset();
        caixas.reset();
    }

    void aTelaDeTesteTem1024x768() {
        // Fails at once if the test platform's primary screen is not 1024x768, since every other
        // check assumes that size.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    }

    // For each top-level screen, the minimum size is the larger of the size hint and the explicit
    // minimum, and it must fit kLivre, which is 1008x680. For example, a minimum width of 1010
    // fails. The main window is opened through mostrar and every other window through show.
    void todaTelaCabeEAbreDentroDaTela() {
        for (QObject* o : ui::screens::all()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isWindow())
                continue;
            const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
            QVERIFY2(
                minimo.width() <= kLivre.width() && minimo.height() <= kLivre.height(),
                qPrintable(
                    u"%1: mínimo %2x%3"_s.arg(o->objectName()).arg(minimo.width()).arg(minimo.height())));
            if (w == f_Principal)
                f_Principal->mostrar();
            else
                w->show();
            dentroDaTela(w);
            w->hide();
        }
    }

    // Finds trip 1 in the search screen and double-clicks its row to open the editor. It then
    // checks the layout and the grids of the editor, the refuelling entry opened from it, and the
    // print preview opened from the search.
    void editorAbastecimentoEVisualizacao() {
        auto* pesquisa = app->screen<Tf_ViagemPesquisa>(u"f_ViagemPesquisa"_s);
        auto* editor = app->screen<Tf_CadastrodeViagem>(u"f_CadastrodeViagem"_s);
        auto* entrada = app->screen<Tf_Abastecimento>(u"f_Abastecimento"_s);
        pesquisa->show();
        pesquisa->consuotaPorcodviagem(u"1"_s);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 1);
        pesquisa->cxGrid1DBTableView1CellDblClick();
        QVERIFY(editor->isVisible());
        dentroDaTela(editor);
        // Everything the operator presses is in view without scrolling sideways.
        for (QPushButton* b : {editor->btnSalvar, editor->cxButton3}) {
            // mapTo gives the button's top-left corner in editor coordinates, so the rectangle
            // must lie inside the editor's own rect.
            const QRect r(b->mapTo(editor, QPoint(0, 0)), b->size());
            QVERIFY2(editor->rect().contains(r), qPrintable(b->text()));
        }
        QVERIFY(editor->findChild<QWidget*>(u"conteudoViagem"_s)->width() <= editor->width());
        // The seeded quantity 180.125 must be shown with a comma decimal separator.
        QCOMPARE(editor->DBGrid1->displayText(0, u"QTDE"_s), u"180,125"_s);
        // Every list says how many rows it holds, and shows its captions whole.
        for (DataGrid* g : {editor->DBGrid1, editor->DBGrid2, pesquisa->cxGrid1}) {
            // Each grid must hold a count label reading "1 registro" for one row, otherwise "N
            // registros", e.g. "4 registros". Every visible column must be at least its caption's
            // width in the header font plus 16 pixels.
            auto* contagem = g->findChild<QLabel*>(u"qt_datagrid_count"_s);
            QVERIFY(contagem);
            QCOMPARE(contagem->text(),
                     g->rowCount() == 1 ? u"1 registro"_s : u"%1 registros"_s.arg(g->rowCount()));
            for (const GridColumn& c : g->columns())
                if (!c.hidden)
                    QVERIFY2(
                        g->columnWidth(c.field) >=
                            g->view()->horizontalHeader()->fontMetrics().horizontalAdvance(c.headerText()) +
                                16,
                        qPrintable(c.headerText()));
        }
        grava(editor, u"editor-1024.png"_s);

        // Opens the refuelling entry from the editor; both windows are closed before the preview
        // so they cannot hide it.
        editor->cxButton1Click();
        QVERIFY(entrada->isVisible());
        dentroDaTela(entrada);
        grava(entrada, u"abastecimento-1024.png"_s);
        entrada->close();
        editor->close();

        pesquisa->cxButton2Click();
        QWidget* preview = nullptr;
        // The preview is found by object name among the top-level widgets; if several are visible,
        // the last one listed is used.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"reportPreview"_s && w->isVisible())
                preview = w;
        QVERIFY(preview);
        dentroDaTela(preview);
        // "Largura da página" at first show: the page fills the width of the page area.
        auto* dialogo = qobject_cast<report::PreviewDialog*>(preview);
        // At first show the zoom must exceed 60. After the window is narrowed by 200 pixels, the
        // zoom must drop, which shows that it follows the available width.
        QVERIFY2(dialogo->zoom() > 60, qPrintable(QString::number(dialogo->zoom())));
        grava(preview, u"visualizacao-1024.png"_s);
        const double antes = dialogo->zoom();
        preview->resize(preview->width() - 200, preview->height());
        QApplication::processEvents();
        QVERIFY(dialogo->zoom() < antes);
        preview->close();
        pesquisa->hide();
    }

    void caixaDeMensagemMostraOTituloInteiro() {
        // Each title's minimum box width must be at least the title's width in the application
        // font plus 100 pixels.
        for (const QString& titulo : {u"Atenção !"_s, u"Confirmação"_s, u"Sistema Gerenciador de Quelmar"_s,
                                      u"Para registra o adiantamento"_s})
            QVERIFY2(ui::larguraMinimaDaCaixa(titulo) >=
                         QFontMetrics(QApplication::font()).horizontalAdvance(titulo) + 100,
                     qPrintable(titulo));
    }

    // With no remembered folder, export must offer the Documents location, or the home folder when
    // that is empty. After a file path is remembered, its folder is offered. The settings key is
    // removed before and after, so neither this test nor a later run sees a leftover value.
    void exportarPdfPropoeDocumentosELembraAUltimaPasta() {
        const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QSettings().remove(u"relatorios/pastaExportacao"_s);
        QCOMPARE(report::PreviewDialog::exportFolder(), documentos.isEmpty() ? QDir::homePath() : documentos);
        report::PreviewDialog::rememberExportFolder(QDir::tempPath() + u"/ficha.pdf"_s);
        QCOMPARE(QDir(report::PreviewDialog::exportFolder()), QDir(QDir::tempPath()));
        QSettings().remove(u"relatorios/pastaExportacao"_s);
    }
};

QUELMAR_TEST_MAIN(TestTelas1024)
#include "tst_telas1024.moc"
