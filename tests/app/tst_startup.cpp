// Start-up, login and main menu, driven as an operator would.

#include "app/aplicacao.h"
#include "app/login.h"
#include "app/placeholders.h"
#include "app/primeirousuario.h"
#include "app/principal.h"
#include "app/usuarios.h"
#include "core/db/sql.h"
#include "core/widgets/upperlineedit.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <iostream>

using namespace Qt::StringLiterals;
using testsupport::control;

// QtTest suite that drives start-up, login, the main menu, the first-user dialog, the database
// failure path and the user command through the global screens f_Login and f_Principal. Private
// slots run in declaration order and share one fixture, so later tests rely on the users inserted
// in initTestCase and on the window state earlier tests leave behind.
class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Collects the message boxes the code under test shows; each test clears it before acting, so
    // its messages and texts hold only the boxes from that test.
    std::unique_ptr<testsupport::MessageRecorder> boxes;

    // Hides the menu first so the visibility checked afterwards comes only from this attempt.
    // Clears the recorded boxes so that a message from an earlier attempt cannot satisfy the
    // assertion. Then fills both edits and clicks the confirm button.
    void login(const QString& user, const QString& password) {
        f_Principal->hide();
        boxes->clear();
        testsupport::typeInto(f_Login->cxTextEdit1, user);
        testsupport::typeInto(f_Login->cxTextEdit2, password);
        QTest::mouseClick(f_Login->cxButton1, Qt::LeftButton);
    }

    // Searches every child of the main window for an action with that object name and returns null
    // if there is none; menuVisibility checks for null, while the other tests dereference the
    // result directly.
    QAction* menuAction(const QString& name) { return f_Principal->findChild<QAction*>(name); }

  private Q_SLOTS:
    // Seeds one user through defineUsuario and one raw row, then builds the recorder and the
    // fixture; cleanupTestCase destroys them in the reverse order.
    void initTestCase() {
        testsupport::resetData();
        // The user is defined in mixed and lower case; the login rows then show that typing
        // "OPERADOR"/"SEGREDO1" and "operador"/"segredo1" are both accepted.
        usuarios::defineUsuario(u"operador"_s, u"Segredo1"_s, u"Operador de Tráfego"_s);
        // Inserted with raw SQL so the row keeps a NULL SENHA; the "user without password" row
        // expects this login to be refused with the wrong-password message.
        db::exec(
            u"INSERT INTO USUARIO (CODIGO, NOME, SENHA, USUARIO) VALUES (2, 'SEM SENHA', NULL, 'VAZIO')"_s);
        boxes = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
    }

    void cleanupTestCase() {
        app.reset();
        boxes.reset();
    }

    // Compares each screen's class, object name and window title, in creation order, against a
    // fixed list, so any added, renamed or reordered screen fails here. It then requires every
    // widget except the login screen to start hidden.
    void screensAreCreatedInOrder() {
        const QList<QObject*> all = ui::screens::all();
        const QStringList expected = {
            u"Tf_Login|f_Login|Sistema Gerenciador de Quelmar"_s,
            u"Tf_Principal|f_Principal|Sistema Gerenciador de Quelmar"_s,
            u"Tf_CadastraConta|f_CadastraConta|Cadastro de Conta / Banco"_s,
            u"Tf_CadastraBanco|f_CadastraBanco|Cadastro de Banco"_s,
            u"Tf_TransacoesFinanceira|f_TransacoesFinanceira|f_TransacoesFinanceira"_s,
            u"Tf_Relatorio|f_Relatorio|Relatório"_s,
            u"Tf_Graficos|f_Graficos|Gráficos de Faturamento Por Veiculo"_s,
            u"Tf_ViagemPesquisa|f_ViagemPesquisa|Viagem"_s,
            u"Tf_Empresa|f_Empresa|Cadastro de Empresa"_s,
            u"Tf_EditaEmpresa|f_EditaEmpresa|Editar Empresa"_s,
            u"Tf_Funcionario|f_Funcionario|Cadastro de Funcionario"_s,
            u"Tf_CDocumentacao|f_CDocumentacao|Cadastro de Documentação"_s,
            u"Tf_CPneu|f_CPneu|Cadastro de Pneu / Componentes"_s,
            u"Tf_Componentes|f_Componentes|Cadastro de Componentes"_s,
            u"Tf_CFornecedor|f_CFornecedor|Cadastro de Fornecedor"_s,
            u"Tf_CPortaria|f_CPortaria|Cadastro de Portaria"_s,
            u"Tf_CBombaInterna|f_CBombaInterna|Cadastro de Bomba Interna"_s,
            u"Tf_Abastecimento|f_Abastecimento|Abastecimento"_s,
            u"Tf_Manutencao|f_Manutencao|Manutenção"_s,
            u"Tf_MovimentoPortaria|f_MovimentoPortaria|Movimento de Portaria"_s,
            u"Tf_EditaFuncionario|f_EditaFuncionario|Funcionario"_s,
            u"Tf_TipoDeTransporte|f_TipoDeTransporte|Cadastro de Modelo"_s,
            u"Tf_Modelo|f_Modelo|Modelo"_s,
            u"Tf_Veiculo|f_Veiculo|Cadastro de Veiculo"_s,
            u"Tf_CadastrodeViagem|f_CadastrodeViagem|Viagem"_s,
            u"TF_ConsultaVeiculo|F_ConsultaVeiculo|Veiculo"_s,
            u"Tf_FornecedorConsulta|f_FornecedorConsulta|Fornecedor"_s,
            u"Tf_CAbastecimento1|f_CAbastecimento1|Abastecimento"_s,
            u"Tf_Item|f_Item|Cadastro De Item"_s,
            u"Tf_itemConsulta|f_itemConsulta|Item"_s,
            u"Tf_CadastroConta|f_CadastroConta|Cadastro De Conta"_s,
            u"Tf_relacionaTransacao|f_relacionaTransacao|Relacionar Transação"_s,
            u"Tf_ConsultaForTrans|f_ConsultaForTrans|Consulta"_s,
            u"TDataModule1|DataModule1|"_s,
            u"Tf_LancarTransacao|f_LancarTransacao|f_LancarTransacao"_s,
        };
        // Builds one "class|objectName|title" string per object. A non-widget object contributes
        // an empty title, as the "TDataModule1|DataModule1|" entry expects.
        QStringList actual;
        for (QObject* o : all) {
            auto* w = qobject_cast<QWidget*>(o);
            actual << u"%1|%2|%3"_s.arg(classeDaTela(o), o->objectName(), w ? w->windowTitle() : QString());
        }
        QCOMPARE(actual, expected);
        // Only the login screen may be on screen at start-up; the object name is printed on
        // failure to identify the screen that was left visible.
        for (QObject* o : all)
            if (auto* w = qobject_cast<QWidget*>(o); w && o != f_Login)
                QVERIFY2(!w->isVisible(), qPrintable(o->objectName()));
    }

    void emptyScreensNeverTrapTheOperator() {
        // A screen with no contents yet, even one that will be borderless, keeps its frame and
        // closes with its own button.
        int vazias = 0;
        // Only screens that carry a semBorda property are checked; the property just has to exist,
        // whatever its value.
        for (QObject* o : ui::screens::all()) {
            if (!o->property("semBorda").isValid())
                continue;
            // Counting the checked screens lets the final QVERIFY fail if none has the property,
            // so the test cannot pass without checking anything.
            ++vazias;
            auto* w = qobject_cast<QWidget*>(o);
            QVERIFY2(!w->windowFlags().testFlag(Qt::FramelessWindowHint), qPrintable(o->objectName()));
            w->show();
            QTest::mouseClick(control<QPushButton>(o, u"btnFechar"_s), Qt::LeftButton);
            QVERIFY2(!w->isVisible(), qPrintable(o->objectName()));
        }
        QVERIFY(vazias > 0);
    }

    // Each row gives the typed user and password, the single expected message (empty on success)
    // and whether the main menu ends up visible.
    void login_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("menuShown");
        QTest::newRow("success") << u"OPERADOR"_s << u"SEGREDO1"_s << QString() << true;
        QTest::newRow("typed in lower case") << u"operador"_s << u"segredo1"_s << QString() << true;
        QTest::newRow("unknown user")
            << u"FULANO"_s << u"X"_s << u"Informe um usuario Cadastrado !"_s << false;
        QTest::newRow("empty user") << QString() << QString() << u"Informe um usuario Cadastrado !"_s
                                    << false;
        QTest::newRow("wrong password") << u"OPERADOR"_s << u"ERRADA"_s << u"Senha Invalida !"_s << false;
        QTest::newRow("user without password") << u"VAZIO"_s << QString() << u"Senha Invalida !"_s << false;
        QTest::newRow("injection attempt")
            << u"X' OR '1'='1"_s << u"X"_s << u"Informe um usuario Cadastrado !"_s << false;
    }

    void login() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, menuShown);
        login(user, password);
        // The user edit must show the typed text in upper case, e.g. "operador" becomes "OPERADOR"
        // and an empty string stays empty; this holds for failed attempts too.
        QCOMPARE(f_Login->cxTextEdit1->text(), user.toUpper());
        QCOMPARE(f_Principal->isVisible(), menuShown);
        // On success no box may appear and the menu must be maximised. On failure there must be
        // exactly one box with that text, the "Atenção !" title and flag value 64.
        if (message.isEmpty()) {
            QCOMPARE(boxes->messages.size(), 0);
            QVERIFY(f_Principal->isMaximized());
        } else {
            QCOMPARE(boxes->texts(), QStringList{message});
            QCOMPARE(boxes->messages.first().title, u"Atenção !"_s);
            QCOMPARE(boxes->messages.first().flags, 64);
        }
    }

    // Return in the user field must not attempt a login: no box and no menu. Return in the
    // password field does attempt one, first failing with the wrong password and then succeeding
    // once the right one is typed.
    void enterKeys() {
        f_Principal->hide();
        boxes->clear();
        f_Login->show();
        f_Login->activateWindow();
        testsupport::typeInto(f_Login->cxTextEdit1, u"operador"_s);
        QTest::keyClick(f_Login->cxTextEdit1, Qt::Key_Return);
        QCOMPARE(boxes->messages.size(), 0);
        QVERIFY(!f_Principal->isVisible());
        testsupport::typeInto(f_Login->cxTextEdit2, u"errada"_s);
        QTest::keyClick(f_Login->cxTextEdit2, Qt::Key_Return);
        QCOMPARE(boxes->texts(), QStringList{u"Senha Invalida !"_s});
        testsupport::typeInto(f_Login->cxTextEdit2, u"segredo1"_s);
        QTest::keyClick(f_Login->cxTextEdit2, Qt::Key_Return);
        QVERIFY(f_Principal->isVisible());
    }

    // Each row name doubles as the object name of the action it checks. Items expected to be
    // hidden must still exist, because menuVisibility fails on a missing action.
    void menuVisibility_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("visible");
        for (const char* visible :
             {"Cadastros1", "Empresa1", "Funcionario1", "Veiculo1", "Veiculo2", "Fornecedor1", "Itens1",
              "Item1", "Portaria1", "Banco1", "Banco2", "Conta1", "Financeiro1", "ransaes1", "Abastecimento1",
              "Viagem1", "Relatorios1", "FaturamentoPorVeiculo1", "Sair1"})
            QTest::newRow(visible) << QString::fromLatin1(visible) << true;
        for (const char* hidden : {"Documentao1", "Pneu1", "Bomba1", "MovimentodePortaria1", "Despesas1",
                                   "Manuteno1", "ControledeEstoque1", "Pneu2", "Sinistros1"})
            QTest::newRow(hidden) << QString::fromLatin1(hidden) << false;
    }

    void menuVisibility() {
        QFETCH(QString, item);
        QFETCH(bool, visible);
        QAction* a = menuAction(item);
        QVERIFY2(a, qPrintable(item));
        // This checks the QAction's own visibility, so it holds whether or not the menu window is
        // shown.
        QCOMPARE(a->isVisible(), visible);
    }

    // Maps each action to the object name of the screen it must show. Several open a search or
    // listing screen rather than the similarly named one, e.g. Veiculo2 opens F_ConsultaVeiculo.
    void menuShowsItsScreen_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::newRow("Empresa") << u"Empresa1"_s << u"f_Empresa"_s;
        QTest::newRow("Funcionario") << u"Funcionario1"_s << u"f_EditaFuncionario"_s;
        QTest::newRow("Veiculo") << u"Veiculo2"_s << u"F_ConsultaVeiculo"_s;
        QTest::newRow("Fornecedor") << u"Fornecedor1"_s << u"f_FornecedorConsulta"_s;
        QTest::newRow("Item") << u"Item1"_s << u"f_itemConsulta"_s;
        QTest::newRow("Portaria") << u"Portaria1"_s << u"f_CPortaria"_s;
        QTest::newRow("Banco") << u"Banco2"_s << u"f_CadastraBanco"_s;
        QTest::newRow("Conta") << u"Conta1"_s << u"f_CadastraConta"_s;
        QTest::newRow("Transações") << u"ransaes1"_s << u"f_TransacoesFinanceira"_s;
        QTest::newRow("Abastecimento") << u"Abastecimento1"_s << u"f_CAbastecimento1"_s;
        QTest::newRow("Viagem") << u"Viagem1"_s << u"f_ViagemPesquisa"_s;
        QTest::newRow("Faturamento") << u"FaturamentoPorVeiculo1"_s << u"f_Relatorio"_s;
    }

    // Hiding the screen first makes the visibility afterwards come from the trigger alone. Hiding
    // it again at the end leaves the next row a clean start.
    void menuShowsItsScreen() {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QWidget* w = app->screen(screen);
        w->hide();
        menuAction(item)->trigger();
        QVERIFY(w->isVisible());
        w->hide();
    }

    // Logging out and back in must reuse the same Tf_Principal object. The pointer taken before
    // "Sair1" must equal f_Principal afterwards, and the login screen must be visible in between.
    void sairThenLoginShowsTheSameMenu() {
        login(u"OPERADOR"_s, u"SEGREDO1"_s);
        QVERIFY(f_Principal->isVisible());
        Tf_Principal* before = f_Principal;
        menuAction(u"Sair1"_s)->trigger();
        QVERIFY(!f_Principal->isVisible());
        QVERIFY(f_Login->isVisible());
        login(u"OPERADOR"_s, u"SEGREDO1"_s);
        QCOMPARE(f_Principal, before);
        QVERIFY(f_Principal->isVisible());
    }

    // "Sair1" hides the menu and every screen opened from it. A failed login must not bring them
    // back; the next successful login must show them again.
    void sairHidesEveryScreenUntilTheNextLogin() {
        login(u"OPERADOR"_s, u"SEGREDO1"_s);
        QWidget* viagens = app->screen(u"f_ViagemPesquisa"_s);
        QWidget* abastecimentos = app->screen(u"f_CAbastecimento1"_s);
        menuAction(u"Viagem1"_s)->trigger();
        menuAction(u"Abastecimento1"_s)->trigger();
        QVERIFY(viagens->isVisible() && abastecimentos->isVisible());

        menuAction(u"Sair1"_s)->trigger();
        QVERIFY(!f_Principal->isVisible());
        QVERIFY(!viagens->isVisible());
        QVERIFY(!abastecimentos->isVisible());
        QVERIFY(f_Login->isVisible());

        // A failed login brings nothing back.
        login(u"OPERADOR"_s, u"ERRADA"_s);
        // lastText is the box from the failed attempt, since login() cleared the recorder just
        // before.
        QCOMPARE(boxes->lastText(), u"Senha Invalida !"_s);
        QVERIFY(!viagens->isVisible());

        login(u"OPERADOR"_s, u"SEGREDO1"_s);
        QVERIFY(f_Principal->isVisible());
        QVERIFY(viagens->isVisible());
        QVERIFY(abastecimentos->isVisible());
        // Hidden by hand so that the close-box part and later tests do not start with these
        // screens open.
        viagens->hide();
        abastecimentos->hide();

        // Closing the menu window by its close box is the same as "Sair".
        menuAction(u"Viagem1"_s)->trigger();
        // close() goes through the same close event as the window's close box, so the same
        // hide-and-restore behaviour is expected as with "Sair1".
        f_Principal->close();
        QVERIFY(!viagens->isVisible());
        login(u"OPERADOR"_s, u"SEGREDO1"_s);
        QVERIFY(viagens->isVisible());
        viagens->hide();
    }

    // The dialog lives on the stack. A mismatched confirmation must show a message and leave the
    // result Rejected. A matching one must accept, store the password as an argon2id string
    // without the upper-case plain text, and let the new user log in with lower-case typing.
    void firstUserDialogCreatesALoginableUser() {
        Tf_PrimeiroUsuario dialog;
        boxes->clear();
        testsupport::typeInto(dialog.edtUsuario, u"gerente"_s);
        testsupport::typeInto(dialog.edtSenha, u"abc"_s);
        testsupport::typeInto(dialog.edtConfirmacao, u"abd"_s);
        QTest::mouseClick(dialog.btnCriar, Qt::LeftButton);
        QCOMPARE(boxes->lastText(), u"As senhas não conferem !"_s);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        testsupport::typeInto(dialog.edtConfirmacao, u"abc"_s);
        QTest::mouseClick(dialog.btnCriar, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString stored = db::value(u"SELECT SENHA FROM USUARIO WHERE USUARIO = 'GERENTE'"_s).toString();
        QVERIFY(stored.startsWith(u"$argon2id$"_s));
        QVERIFY(!stored.contains(u"ABC"_s));
        login(u"gerente"_s, u"abc"_s);
        QVERIFY(f_Principal->isVisible());
    }

    // Runs a nested event loop that closing the login screen must end with code 0. The single-shot
    // close is queued so that it runs only once exec has started.
    void closingTheLoginScreenEndsTheProgram() {
        login(u"OPERADOR"_s, u"SEGREDO1"_s);
        QVERIFY(f_Principal->isVisible());
        // Should closing not end the message loop, the guard ends it with another code.
        QTimer guard;
        guard.setSingleShot(true);
        // If the close does not end the loop, the guard exits with 7 after 5000 ms, so the
        // QCOMPARE reports 7 instead of hanging.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        guard.start(5000);
        QTimer::singleShot(0, [] { f_Login->close(); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!f_Login->isVisible());
    }

    void unreachableDatabaseStopsStartUp() {
        const db::Settings previous = testsupport::testSettings();
        db::Database::close();
        qputenv("QUELMAR_DB_ENGINE", "postgres");
        qputenv("QUELMAR_DB_HOST", "127.0.0.1");
        qputenv("QUELMAR_DB_PORT", "1");
        qputenv("QUELMAR_CONFIG", "/nonexistent/quelmar.ini");
        boxes->clear();
        const int code = aplicacao::executar({u"quelmar"_s}, false);
        for (const char* v : {"QUELMAR_DB_ENGINE", "QUELMAR_DB_HOST", "QUELMAR_DB_PORT", "QUELMAR_CONFIG"})
            qunsetenv(v);
        db::Database::open(previous);
        // Start-up must return 1 and show exactly one box whose flag value is 16 and whose text
        // begins with the connection message.
        QCOMPARE(code, 1);
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(boxes->lastText().startsWith(u"Não foi possível conectar ao banco de dados"_s),
                 qPrintable(boxes->lastText()));
        QCOMPARE(boxes->messages.first().flags, 16);
        QVERIFY(!boxes->lastText().contains(u"plenz"_s));
    }

    // The administrator command reads the password twice; only the same line twice is agreement.
    void userCommandWantsTheSameConfirmation_data() {
        // Each row gives the bytes fed to standard input and the expected exit code: 2 for an
        // empty, missing or different confirmation line, and 0 only when both lines match.
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("empty confirmation") << QByteArray("Segredo9\n\n") << 2;
        QTest::newRow("no confirmation line") << QByteArray("Segredo9\n") << 2;
        QTest::newRow("different") << QByteArray("Segredo9\nSegredo8\n") << 2;
        QTest::newRow("the same") << QByteArray("Segredo9\nSegredo9\n") << 0;
    }

    void userCommandWantsTheSameConfirmation() {
        QFETCH(QByteArray, typed);
        QFETCH(int, exitCode);
        // Removes any CONFIRMA row left by an earlier data row, so the count at the end reflects
        // only this run.
        db::exec(u"DELETE FROM USUARIO WHERE USUARIO = 'CONFIRMA'"_s);
        QTemporaryFile input;
        QVERIFY(input.open());
        input.write(typed);
        // Flushing puts the bytes in the file before it is reopened as stdin by name.
        input.flush();
        // Redirects the process's standard input to the temporary file so the command reads the
        // typed lines. cin.clear() resets any end-of-file state left by the previous row.
        QVERIFY(std::freopen(input.fileName().toLocal8Bit().constData(), "r", stdin));
        std::cin.clear();
        QCOMPARE(usuarios::comandoUsuario({u"quelmar"_s, u"--usuario"_s, u"confirma"_s}), exitCode);
        // Exactly one CONFIRMA row must exist on success and none after any rejected confirmation.
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM USUARIO WHERE USUARIO = 'CONFIRMA'"_s).toInt(), exitCode == 0 ? 1 : 0);
    }
};

QUELMAR_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
