// Driving licences due: the notice after login (which employees, in which order, for which
// period), the way from it to the employee's licences, and the marks of the licence list.

#include "app/principal.h"
#include "core/db/settings.h"
#include "core/db/sql.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/avisohabilitacao.h"
#include "masterdata/editafuncionario.h"
#include "masterdata/vencimentos.h"
#include "tests/support/gestos.h"
#include "tests/support/testsupport.h"

#include <QLabel>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace gestos;

// Covers the licence notice after login and the licence marks. Each test reseeds and unsets the
// notice-days variable, so only a test that sets the period changes it.
class TestVencimentos : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Created before the fixture and dropped after it, so the recorder spans the whole application
    // lifetime.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    // A single date for the whole run: the seeded expiries and the expected texts are all counted
    // from it.
    const QDate hoje = QDate::currentDate();

    /// Employees with licences expiring relative to today: ANA −10 days, BRUNO today, CARLA +30,
    /// DANIEL +31, EDUARDO no licence, FÁBIO a licence without date, GABRIELA −400 renewed +200,
    /// HELENA −1 (two licences of the same day: the later one counts), ÍRIS +5 category "AE".
    void semeia() {
        // Wipes the data first. All rows are then inserted inside one transaction.
        testsupport::resetData();
        struct F {
            qint64 matricula;
            QString nome;
        };
        const QList<F> funcionarios = {{21, u"ANA"_s},      {22, u"BRUNO"_s},   {23, u"CARLA"_s},
                                       {24, u"DANIEL"_s},   {25, u"EDUARDO"_s}, {26, u"FÁBIO"_s},
                                       {27, u"GABRIELA"_s}, {28, u"HELENA"_s},  {29, u"ÍRIS"_s}};
        struct H {
            qint64 cod, func;
            QVariant vencimento;
            // Every licence is category "E" unless a row says otherwise; only ÍRIS has "AE".
            QString categoria = u"E"_s;
        };
        // 105 binds a typed null date. 106/107 and 108/109 give GABRIELA and HELENA two licences
        // each.
        const QList<H> habilitacoes = {{101, 21, hoje.addDays(-10)}, {102, 22, hoje},
                                       {103, 23, hoje.addDays(30)},  {104, 24, hoje.addDays(31)},
                                       {105, 26, db::nullDate()},    {106, 27, hoje.addDays(-400)},
                                       {107, 27, hoje.addDays(200)}, {108, 28, hoje.addDays(-1)},
                                       {109, 28, hoje.addDays(-1)},  {110, 29, hoje.addDays(5), u"AE"_s}};
        db::inTransaction([&] {
            for (const F& f : funcionarios)
                db::exec(u"INSERT INTO FUNCIONARIO (MATRICULA, NOME, CPF) VALUES (:m, :n, :c)"_s,
                         {{u"m"_s, f.matricula}, {u"n"_s, f.nome}, {u"c"_s, QString::number(f.matricula)}});
            for (const H& h : habilitacoes)
                db::exec(u"INSERT INTO HABILITACAO (CODHABILITACAO, CODFUNCIONARIO, HABILITACAO, CATEGORIA, "
                         "DATAVENCIMENTO, OE) VALUES (:c, :f, :h, :cat, :d, 'PR')"_s,
                         {{u"c"_s, h.cod},
                          {u"f"_s, h.func},
                          {u"h"_s, u"0000%1"_s.arg(h.cod)},
                          {u"cat"_s, h.categoria},
                          {u"d"_s, h.vencimento}});
        });
    }

    // Employee names in list order, so comparing them checks order as well as membership.
    static QStringList nomes(const QList<vencimentos::Pendente>& p) {
        QStringList n;
        for (const auto& x : p)
            n << x.nome;
        return n;
    }

    Tf_Principal* principal() const { return app->screen<Tf_Principal>(u"f_Principal"_s); }

  private Q_SLOTS:
    void initTestCase() {
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
    }
    void cleanupTestCase() {
        app.reset();
        caixas.reset();
    }
    void init() {
        semeia();
        caixas->clear();
        qunsetenv("QUELMAR_AVISO_HABILITACAO_DIAS");
    }

    void quemEntraNoAviso_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QStringList>("esperados");
        // Expired first, by date; a licence without date, an employee without licence and a
        // licence replaced by a later one never appear.
        QTest::newRow("30 dias") << 30
                                 << QStringList{u"ANA"_s, u"HELENA"_s, u"BRUNO"_s, u"ÍRIS"_s, u"CARLA"_s};
        QTest::newRow("31 dias") << 31 << QStringList{u"ANA"_s,  u"HELENA"_s, u"BRUNO"_s,
                                                      u"ÍRIS"_s, u"CARLA"_s,  u"DANIEL"_s};
        QTest::newRow("29 dias") << 29 << QStringList{u"ANA"_s, u"HELENA"_s, u"BRUNO"_s, u"ÍRIS"_s};
        QTest::newRow("só vencidas e hoje") << 0 << QStringList{u"ANA"_s, u"HELENA"_s, u"BRUNO"_s};
    }
    void quemEntraNoAviso() {
        QFETCH(int, dias);
        QFETCH(QStringList, esperados);
        const QList<vencimentos::Pendente> p = vencimentos::pendentes(hoje, dias);
        QCOMPARE(nomes(p), esperados);
        // HELENA's two licences of the same day: the later one.
        QCOMPARE(p.at(1).codhabilitacao, 109);
        QCOMPARE(p.at(1).vencimento, hoje.addDays(-1));
        QCOMPARE(p.at(1).habilitacao, u"0000109"_s);
        QCOMPARE(p.at(1).categoria, u"E"_s);
    }

    void situacaoDeUmaData_data() {
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("texto");
        // The threshold of 30 days is passed below. Today counts as AVencer, and a day past the
        // threshold is EmDia.
        QTest::newRow("ontem") << hoje.addDays(-1) << int(vencimentos::Situacao::Vencida)
                               << u"Vencida há 1 dia"_s;
        QTest::newRow("hoje") << hoje << int(vencimentos::Situacao::AVencer) << u"Vence hoje"_s;
        QTest::newRow("limite") << hoje.addDays(30) << int(vencimentos::Situacao::AVencer)
                                << u"Vence em 30 dias"_s;
        QTest::newRow("depois") << hoje.addDays(31) << int(vencimentos::Situacao::EmDia)
                                << u"Vence em 31 dias"_s;
        QTest::newRow("sem data") << QDate() << int(vencimentos::Situacao::EmDia) << QString();
    }
    void situacaoDeUmaData() {
        QFETCH(QDate, vencimento);
        QFETCH(int, situacao);
        QFETCH(QString, texto);
        QCOMPARE(int(vencimentos::situacao(vencimento, hoje, 30)), situacao);
        // For a missing date only the situation is checked, not the text.
        if (vencimento.isValid())
            QCOMPARE(vencimentos::textoSituacao(vencimento, hoje), texto);
    }

    void prazoLidoDasConfiguracoes() {
        // The INI named here, not another one the environment names.
        const QByteArray outro = qgetenv("QUELMAR_CONFIG");
        qunsetenv("QUELMAR_CONFIG");
        auto restaura = qScopeGuard([&] {
            if (!outro.isNull())
                qputenv("QUELMAR_CONFIG", outro);
        });
        QTemporaryDir pasta;
        const QString ini = pasta.filePath(u"quelmar.ini"_s);
        // With no INI file the period defaults to 30.
        QCOMPARE(db::Settings::load(ini).licenceWarningDays, 30);
        {
            // The inner scope destroys QSettings, which writes the value before the next load
            // reads the file.
            QSettings s(ini, QSettings::IniFormat);
            s.setValue(u"avisos/habilitacao_dias"_s, 45);
        }
        QCOMPARE(db::Settings::load(ini).licenceWarningDays, 45);
        // The environment variable overrides the INI value.
        qputenv("QUELMAR_AVISO_HABILITACAO_DIAS", "7");
        QCOMPARE(db::Settings::load(ini).licenceWarningDays, 7);
        qputenv("QUELMAR_AVISO_HABILITACAO_DIAS", "muitos");
        // A non-numeric variable is ignored, and the INI's 45 applies again.
        QCOMPARE(db::Settings::load(ini).licenceWarningDays, 45);
        qunsetenv("QUELMAR_AVISO_HABILITACAO_DIAS");
    }

    void avisoDepoisDoLogin() {
        // A 31-day period puts DANIEL in the notice.
        qputenv("QUELMAR_AVISO_HABILITACAO_DIAS", "31");
        principal()->avisaHabilitacoes(hoje);
        Tf_AvisoHabilitacao* aviso = principal()->avisoHabilitacao;
        QVERIFY(aviso && aviso->isVisible());
        // The notice is not modal, so the main window stays usable.
        QVERIFY(!aviso->isModal());
        QCOMPARE(aviso->objectName(), u"f_AvisoHabilitacao"_s);
        DataGrid* g = testsupport::control<DataGrid>(aviso, u"grdHabilitacoes"_s);
        QCOMPARE(g->rowCount(), 6);
        QCOMPARE(g->displayText(0, u"NOME"_s), u"ANA"_s);
        QCOMPARE(g->displayText(0, u"DATAVENCIMENTO"_s), hoje.addDays(-10).toString(u"dd/MM/yyyy"_s));
        QCOMPARE(g->displayText(0, u"SITUACAO"_s), u"Vencida há 10 dias"_s);
        QCOMPARE(g->displayText(3, u"CATEGORIA"_s), u"AE"_s);
        QCOMPARE(g->displayText(5, u"NOME"_s), u"DANIEL"_s);
        // Two expired licences (ANA, HELENA) and four due within the period (BRUNO today, ÍRIS,
        // CARLA and DANIEL), giving 6 rows.
        QCOMPARE(testsupport::control<QLabel>(aviso, u"lblAviso"_s)->text(),
                 u"Habilitações vencidas: 2     Vencem nos próximos 31 dias: 4"_s);
        // The size is set before checking that no column caption or widget text is cut.
        aviso->resize(760, 360);
        legendasInteiras(g);
        testsupport::checkNothingCut(aviso);
        gravaCaptura(aviso, u"aviso_habilitacoes.png"_s);

        // From the notice to HELENA's licences.
        cliqueLinha(g, 1);
        // Row 1 is HELENA. The button opens her employee record, with one employee and both of her
        // licences, including the earlier one the notice leaves out.
        clica(testsupport::control<QPushButton>(aviso, u"btnVerHabilitacoes"_s));
        auto* pesquisa = app->screen<Tf_EditaFuncionario>(u"f_EditaFuncionario"_s);
        QVERIFY(pesquisa->isVisible());
        QCOMPARE(pesquisa->edtMatricula->text(), u"28"_s);
        QCOMPARE(pesquisa->edtFuncionario->text(), u"HELENA"_s);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 1);
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 2);
        QCOMPARE(pesquisa->cxGrid2->value(0, u"CODFUNCIONARIO"_s).toLongLong(), 28);
        QVERIFY(caixas->messages.isEmpty());
        pesquisa->close();
        aviso->close();
    }

    void nadaAvisarNadaMostrado() {
        // Every licence is moved to +31. With the variable unset, the default period of 30 leaves
        // nothing to report.
        db::exec(u"UPDATE HABILITACAO SET DATAVENCIMENTO = :d"_s, {{u"d"_s, hoje.addDays(31)}});
        principal()->avisaHabilitacoes(hoje);
        // Either no notice window was created or it is hidden, and no box replaces it.
        QVERIFY(!principal()->avisoHabilitacao || !principal()->avisoHabilitacao->isVisible());
        QVERIFY(caixas->messages.isEmpty());
    }

    void gradeDeHabilitacoesMarcada() {
        // GABRIELA: −400 (expired, red) and +200 (in order, the plain stripe); ÍRIS +5 (yellow).
        auto* pesquisa = app->screen<Tf_EditaFuncionario>(u"f_EditaFuncionario"_s);
        // Adds a third licence for GABRIELA at +5, so one row of each situation is listed.
        db::exec(u"INSERT INTO HABILITACAO (CODHABILITACAO, CODFUNCIONARIO, HABILITACAO, CATEGORIA, "
                 "DATAVENCIMENTO, OE) VALUES (111, 27, '0000111', 'D', :d, 'PR')"_s,
                 {{u"d"_s, hoje.addDays(5)}});
        pesquisa->mostraFuncionario(27);
        pesquisa->resize(815, 643);
        pesquisa->show();
        DataGrid* g = pesquisa->cxGrid2;
        QCOMPARE(g->rowCount(), 3);
        // Listed by expiry date: −400, +5, +200.
        QCOMPARE(int(pesquisa->situacaoHabilitacao(g->rowAt(0))), int(vencimentos::Situacao::Vencida));
        QCOMPARE(int(pesquisa->situacaoHabilitacao(g->rowAt(1))), int(vencimentos::Situacao::AVencer));
        QCOMPARE(int(pesquisa->situacaoHabilitacao(g->rowAt(2))), int(vencimentos::Situacao::EmDia));
        // What is painted: select the row in order, so the marked ones show their own colours.
        g->setCurrentRow(g->rowAt(2));
        // The viewport is grabbed once, and each cell is then sampled on that image.
        const QImage img = g->view()->viewport()->grab().toImage();
        auto cor = [&](int linha) {
            // Takes column 2, 3 pixels inside the cell's right edge, at mid-height.
            const QRect r = g->view()->visualRect(g->view()->model()->index(linha, 2));
            return img.pixelColor(r.right() - 3, r.center().y());
        };
        const QColor vencida = cor(0), aVencer = cor(1);
        // The colour test uses margins of 40 rather than exact colours. Red means red exceeds
        // green; yellow means red and green each exceed blue.
        QVERIFY2(vencida.red() > vencida.green() + 40, qPrintable(vencida.name()));
        QVERIFY2(aVencer.red() > aVencer.blue() + 40 && aVencer.green() > aVencer.blue() + 40,
                 qPrintable(aVencer.name()));
        QVERIFY(vencida != aVencer);
        gravaCaptura(pesquisa, u"habilitacoes_marcadas.png"_s);
        pesquisa->close();
    }
};

QUELMAR_TEST_MAIN(TestVencimentos)
#include "tst_vencimentos.moc"
