// The supplier search and entry, driven by control name as an operator would: keys, the status
// box, the required inputs, changes, deletes of suppliers in use and not, failures, and what the
// trip editor and the refuelling entry then offer.

#include "tests/masterdata/cadastroteste.h"

#include "core/db/database.h"
#include "masterdata/cfornecedor.h"
#include "masterdata/fornecedorconsulta.h"

#include <QCheckBox>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace viagemteste;
using namespace cadastroteste;

// Qt Test runs these private slots in declaration order against one application fixture and one
// database, so later functions see rows earlier ones left. For example, insereComChavesSeguidas
// expects an empty table and keys 1 and 2 because only initTestCase's reset and controlesPorNome,
// which inserts nothing, run before it.
class TestFornecedor : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Collects the message boxes the screens raise, read back through messages, texts() and
    // lastText(). It is made before the fixture in initTestCase and released after it in
    // cleanupTestCase.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    // Both screens are looked up from the fixture by object name in initTestCase and are not
    // deleted here, so they are used only while app is alive.
    Tf_FornecedorConsulta* pesquisa = nullptr;
    Tf_CFornecedor* entrada = nullptr;

    /// The stored supplier, column by column, NULL as "<null>".
    static QStringList fornecedor(qint64 id) {
        // The id is bound as a parameter; an unknown id gives a result with no rows.
        const db::RowSet r =
            db::select(u"SELECT RAZAOSOCIAL, FANTASIA, CNPJ, SITUACAO, CEP, ENDERECO, CIDADE, PAIS, UF "
                       "FROM FORNECEDOR WHERE IDFORNEC = :id"_s,
                       {{u"id"_s, id}});
        QStringList out;
        // The loop condition checks rowCount() == 1, so an absent supplier yields an empty list
        // instead of a read of row 0. A nine-item comparison then fails, and value(3) on it gives
        // an empty QString.
        for (int c = 0; r.rowCount() == 1 && c < r.columnCount(); ++c)
            out << (r.value(0, c).isNull() ? u"<null>"_s : r.value(0, c).toString());
        return out;
    }

    /// The grid's display row of supplier `id`; -1 when not listed.
    int linhaDe(qint64 id) const {
        // rowAt(i) converts the display index before value() reads IDFORNEC, so the index returned
        // is a display position, the kind cliqueLinha and duploClique are given.
        for (int i = 0; i < pesquisa->cxGrid1->rowCount(); ++i)
            if (pesquisa->cxGrid1->value(pesquisa->cxGrid1->rowAt(i), u"IDFORNEC"_s).toLongLong() == id)
                return i;
        return -1;
    }

    void abrePesquisa() {
        pesquisa->show();
        // FormActivate is called explicitly after show; the tests rely on it to reload the list,
        // as listaVaziaEEnter does after inserting supplier 50.
        pesquisa->FormActivate();
    }

    void novo() {
        // Closing first makes the isVisible check prove that btnNovo opened the entry, not an
        // earlier call. Operacao 0 marks a new supplier, 1 one opened from the list.
        entrada->close();
        clica(pesquisa->btnNovo);
        // A failing QVERIFY returns only from this helper; the calling test goes on, already
        // marked as failed.
        QVERIFY(entrada->isVisible());
        QCOMPARE(entrada->operacao, 0);
    }

    // Opens a listed supplier by double-clicking its grid row; the entry must then hold the key as
    // text in codfornec.
    void abreFornecedor(qint64 id) {
        entrada->close();
        const int linha = linhaDe(id);
        // A supplier not in the grid gives -1 here and stops the helper before the double click.
        QVERIFY(linha >= 0);
        duploClique(pesquisa->cxGrid1, linha);
        QVERIFY(entrada->isVisible());
        QCOMPARE(entrada->operacao, 1);
        QCOMPARE(entrada->codfornec, QString::number(id));
    }

    // Fills only the three inputs the entry requires; the address inputs are typed separately
    // where needed.
    void preenche(const QString& razao, const QString& cnpj, const QString& fantasia) {
        digita(entrada->edtRazao, razao);
        digita(entrada->edtCNPJ, cnpj);
        digita(entrada->edtFantasia, fantasia);
    }

  private Q_SLOTS:
    void initTestCase() {
        // The data is reset before the fixture exists, so the screens start on an empty table.
        testsupport::resetData();
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        pesquisa = app->screen<Tf_FornecedorConsulta>(u"f_FornecedorConsulta"_s);
        entrada = app->screen<Tf_CFornecedor>(u"f_CFornecedor"_s);
        QVERIFY(pesquisa && entrada);
    }

    void cleanupTestCase() {
        // The fixture, and with it the screens, goes first; the recorder still exists while they
        // are torn down.
        app.reset();
        caixas.reset();
    }

    void cleanup() {
        // An empty pattern turns off the statement failures falhas injects, so no later test
        // inherits them.
        db::testing::failStatementsMatching(QString());
        // Both screens are closed so the next test's novo() and abrePesquisa() start from hidden
        // windows.
        entrada->close();
        pesquisa->close();
        // Clearing the recorder lets each test compare texts() against only its own messages.
        caixas->clear();
    }

    // Every control is found by its name, as the operator's gestures below reach them.
    void controlesPorNome_data() {
        // Each row gives a screen object name, a control name and a class name checked with
        // inherits().
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("classe");
        const char* linhas[][3] = {{"f_FornecedorConsulta", "cxGrid1", "DataGrid"},
                                   {"f_FornecedorConsulta", "btnNovo", "QPushButton"},
                                   {"f_FornecedorConsulta", "btnExcluir", "QPushButton"},
                                   {"f_FornecedorConsulta", "Q_Fornecedor", "db::DataQuery"},
                                   {"f_CFornecedor", "edtRazao", "UpperLineEdit"},
                                   {"f_CFornecedor", "edtCNPJ", "UpperLineEdit"},
                                   {"f_CFornecedor", "edtFantasia", "UpperLineEdit"},
                                   {"f_CFornecedor", "ckAtivo", "QCheckBox"},
                                   {"f_CFornecedor", "edtCep", "UpperLineEdit"},
                                   {"f_CFornecedor", "edtCidade", "UpperLineEdit"},
                                   {"f_CFornecedor", "edtPais", "UpperLineEdit"},
                                   {"f_CFornecedor", "edtEndereco", "UpperLineEdit"},
                                   {"f_CFornecedor", "edtUF", "UpperLineEdit"},
                                   {"f_CFornecedor", "cxButton3", "QPushButton"}};
        // The control name is used as the row name; it is unique in the table.
        for (const auto& l : linhas)
            QTest::newRow(l[1]) << QString::fromLatin1(l[0]) << QString::fromLatin1(l[1])
                                << QString::fromLatin1(l[2]);
    }
    void controlesPorNome() {
        QFETCH(QString, tela);
        QFETCH(QString, controle);
        QFETCH(QString, classe);
        QObject* c = testsupport::control(app->screen<QObject>(tela), controle);
        // The failure text is the control's actual class name.
        QVERIFY2(c->inherits(classe.toLatin1().constData()), c->metaObject()->className());
        // The titles and tab captions are the same for every row; checking them here ties them to
        // the control lookup.
        QCOMPARE(pesquisa->windowTitle(), u"Fornecedor"_s);
        QCOMPARE(entrada->windowTitle(), u"Cadastro de Fornecedor"_s);
        QCOMPARE(entrada->cxPageControl1->tabText(0), u"Informação"_s);
        QCOMPARE(entrada->cxPageControl2->tabText(0), u"Endereço"_s);
    }

    // The first supplier gets key 1, the next 2; what is typed is stored as typed (capitals),
    // apostrophes included; the entry is cleared and closed and the list shows the new rows.
    void insereComChavesSeguidas() {
        abrePesquisa();
        // An empty grid here is what lets the next inserts take keys 1 and 2.
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        novo();
        preenche(u"auto posto d'água ltda"_s, u"12.345.678/0001-90"_s, u"posto d'água"_s);
        digita(entrada->edtCep, u"80000-000"_s);
        digita(entrada->edtCidade, u"são josé"_s);
        digita(entrada->edtPais, u"brasil"_s);
        digita(entrada->edtEndereco, u"rua xv, 10"_s);
        digita(entrada->edtUF, u"pr"_s);
        // cxButton3 is the save button; every insert and change below is driven through it.
        clica(entrada->cxButton3);
        // Exactly one message: the confirmation, and no question before it.
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.at(0).text, u"Fornecedor cadastrado com sucesso !"_s);
        QCOMPARE(caixas->messages.at(0).title, u"Confirmação"_s);
        QCOMPARE(caixas->messages.at(0).flags, 64);
        // The columns run RAZAOSOCIAL, FANTASIA, CNPJ, SITUACAO, CEP, ENDERECO, CIDADE, PAIS, UF.
        // "A" comes from ckAtivo left as novo() opened it.
        QCOMPARE(fornecedor(1),
                 (QStringList{u"AUTO POSTO D'ÁGUA LTDA"_s, u"POSTO D'ÁGUA"_s, u"12.345.678/0001-90"_s, u"A"_s,
                              u"80000-000"_s, u"RUA XV, 10"_s, u"SÃO JOSÉ"_s, u"BRASIL"_s, u"PR"_s}));
        // The new key stays in codfornec after the entry is cleared and closed.
        QCOMPARE(entrada->codfornec, u"1"_s);
        QVERIFY(!entrada->isVisible());
        QVERIFY(entrada->edtRazao->text().isEmpty());
        QVERIFY(entrada->edtUF->text().isEmpty());
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 1);
        QCOMPARE(pesquisa->cxGrid1->text(u"FANTASIA"_s), u"POSTO D'ÁGUA"_s);

        // Only the three required inputs: the others are stored empty (NULL).
        novo();
        preenche(u"OFICINA DIESEL LTDA"_s, u"98.765.432/0001-10"_s, u"OFICINA DIESEL"_s);
        // Unticking the box is what makes column 3 read "I" below.
        entrada->ckAtivo->setChecked(false);
        clica(entrada->cxButton3);
        // Inputs left untouched are stored as NULL, not as empty strings.
        QCOMPARE(fornecedor(2),
                 (QStringList{u"OFICINA DIESEL LTDA"_s, u"OFICINA DIESEL"_s, u"98.765.432/0001-10"_s, u"I"_s,
                              u"<null>"_s, u"<null>"_s, u"<null>"_s, u"<null>"_s, u"<null>"_s}));
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 2);
        // Display row 1 holds supplier 2 here, the one just saved as inactive.
        QCOMPARE(pesquisa->cxGrid1->text(pesquisa->cxGrid1->rowAt(1), u"SITUACAO"_s), u"I"_s);
    }

    // One message for any missing required input; nothing is written and the entry stays open
    // with what was typed (the address too).
    void obrigatorios_data() {
        QTest::addColumn<QString>("razao");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("fantasia");
        QTest::newRow("sem fantasia") << u"POSTO LTDA"_s << u"1"_s << QString();
        QTest::newRow("sem razão social") << QString() << u"1"_s << u"POSTO"_s;
        QTest::newRow("sem cnpj") << u"POSTO LTDA"_s << QString() << u"POSTO"_s;
        // Three spaces count as missing, like an empty input.
        QTest::newRow("fantasia em branco") << u"POSTO LTDA"_s << u"1"_s << u"   "_s;
        // All three missing still gives a single message, not one per input.
        QTest::newRow("nada") << QString() << QString() << QString();
    }
    void obrigatorios() {
        QFETCH(QString, razao);
        QFETCH(QString, cnpj);
        QFETCH(QString, fantasia);
        abrePesquisa();
        // Counting first makes the check independent of the rows earlier tests left.
        const int antes = conta(u"SELECT COUNT(*) FROM FORNECEDOR"_s);
        novo();
        preenche(razao, cnpj, fantasia);
        // A city and an unticked box that are not required show that a rejected save keeps every
        // input, not just the three checked.
        digita(entrada->edtCidade, u"LONDRINA"_s);
        entrada->ckAtivo->setChecked(false);
        clica(entrada->cxButton3);
        // Comparing texts() with a one-item list proves exactly one message was raised.
        QCOMPARE(caixas->texts(), QStringList{u"Campos obrigatorio (Razão Social, Fantasia, CNPJ/CPF )"_s});
        QCOMPARE(caixas->messages.at(0).title, u"Atenção !"_s);
        QCOMPARE(caixas->messages.at(0).flags, 64);
        // The count is unchanged, so nothing was inserted.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM FORNECEDOR"_s), antes);
        QVERIFY(entrada->isVisible());
        QCOMPARE(entrada->edtRazao->text(), razao);
        QCOMPARE(entrada->edtFantasia->text(), fantasia);
        QCOMPARE(entrada->edtCidade->text(), u"LONDRINA"_s);
        QVERIFY(!entrada->ckAtivo->isChecked());
    }

    // A supplier stored without status opens with "Ativo" ticked and is saved back as "A"; a
    // change is saved with what the edits hold, an emptied one included.
    void alteraSituacaoVazia() {
        // SITUACAO is inserted as NULL directly, which the entry itself cannot produce.
        db::exec(u"INSERT INTO FORNECEDOR (IDFORNEC, RAZAOSOCIAL, FANTASIA, CNPJ, SITUACAO, CIDADE) "
                 "VALUES (10, 'BORRACHARIA LTDA', 'BORRACHARIA', '55', NULL, 'CASCAVEL')"_s);
        abrePesquisa();
        abreFornecedor(10);
        // A NULL status loads as ticked.
        QVERIFY(entrada->ckAtivo->isChecked());
        QCOMPARE(entrada->edtFantasia->text(), u"BORRACHARIA"_s);
        QCOMPARE(entrada->edtCidade->text(), u"CASCAVEL"_s);
        digita(entrada->edtFantasia, u"BORRACHARIA D'OESTE"_s);
        entrada->edtCidade->clear();
        clica(entrada->cxButton3);
        QCOMPARE(caixas->texts(), QStringList{u"Fornecedor Alterado com sucesso !"_s});
        QCOMPARE(caixas->messages.at(0).title, u"Confirmação"_s);
        // The status is written back as "A" though it was NULL. Razão social and CNPJ, left alone,
        // keep their stored values.
        QCOMPARE(fornecedor(10),
                 (QStringList{u"BORRACHARIA LTDA"_s, u"BORRACHARIA D'OESTE"_s, u"55"_s, u"A"_s, u"<null>"_s,
                              u"<null>"_s, u"<null>"_s, u"<null>"_s, u"<null>"_s}));
        QVERIFY(!entrada->isVisible());
        // The box stays ticked after the entry closes.
        QVERIFY(entrada->ckAtivo->isChecked());
        // linhaDe gives a display row, so rowAt converts it before text() reads the column.
        QCOMPARE(pesquisa->cxGrid1->text(pesquisa->cxGrid1->rowAt(linhaDe(10)), u"FANTASIA"_s),
                 u"BORRACHARIA D'OESTE"_s);

        // Any status other than "I" loads ticked; "I" unticked.
        entrada->mostraSituacao(u"X"_s);
        QVERIFY(entrada->ckAtivo->isChecked());
        entrada->mostraSituacao(u"I"_s);
        QVERIFY(!entrada->ckAtivo->isChecked());
    }

    // Unticking "Ativo" stores "I": the trip editor offers active suppliers only, the refuelling
    // entry every supplier; both see a new supplier the next time they open.
    void listasDasOutrasTelas() {
        // Only FANTASIA and SITUACAO are given; the lists below show the FANTASIA text.
        db::exec(
            u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (20, 'POSTO DA SERRA', 'A')"_s);
        // novaViagem() is called again for each check, so each list reflects the table at that
        // moment.
        QVERIFY(itens(novaViagem()->cbFornecedor).contains(u"POSTO DA SERRA"_s));
        abrePesquisa();
        abreFornecedor(20);
        QVERIFY(entrada->ckAtivo->isChecked());
        entrada->ckAtivo->setChecked(false);
        clica(entrada->cxButton3);
        // value(3) is SITUACAO in fornecedor()'s column order.
        QCOMPARE(fornecedor(20).value(3), u"I"_s);
        // The trip editor drops the now-inactive supplier while the refuelling entry below still
        // lists it.
        QVERIFY(!itens(novaViagem()->cbFornecedor).contains(u"POSTO DA SERRA"_s));
        QVERIFY(itens(novoAbastecimento()->cbFornecedor).contains(u"POSTO DA SERRA"_s));

        novo();
        preenche(u"POSTO NOVO LTDA"_s, u"77"_s, u"POSTO NOVO"_s);
        // The new supplier is saved with the box left ticked, so the trip editor lists it too.
        clica(entrada->cxButton3);
        QVERIFY(itens(novaViagem()->cbFornecedor).contains(u"POSTO NOVO"_s));
        QVERIFY(itens(novoAbastecimento()->cbFornecedor).contains(u"POSTO NOVO"_s));
    }

    // "Excluir" is enabled by a click on a row and disabled again on activation; it deletes at
    // once, without a question, a supplier nothing refers to.
    void excluiSemUso() {
        db::exec(
            u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (30, 'POSTO SEM USO', 'A')"_s);
        // A transaction made out to employee 30 (kind 3) does not name supplier 30.
        db::exec(
            u"INSERT INTO TRANSACOES (IDTRANSACOES, IDDESTINATARIO, tipodestinatario, VALOR) VALUES (1, 30, 3, 10)"_s);
        abrePesquisa();
        // The button starts disabled after activation, before any row is clicked.
        QVERIFY(!pesquisa->btnExcluir->isEnabled());
        // A single click on supplier 30's row is what enables Excluir.
        cliqueLinha(pesquisa->cxGrid1, linhaDe(30));
        QVERIFY(pesquisa->btnExcluir->isEnabled());
        const int antes = pesquisa->cxGrid1->rowCount();
        // Deletion happens at once: the only message is the confirmation.
        clica(pesquisa->btnExcluir);
        QCOMPARE(caixas->texts(), QStringList{u"Fornecedor excluirdo com sucesso !"_s});
        QCOMPARE(caixas->messages.at(0).title, u"Confirmação"_s);
        QCOMPARE(caixas->messages.at(0).flags, 64);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM FORNECEDOR WHERE IDFORNEC = 30"_s), 0);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), antes - 1);
        // The button is disabled again after a delete, and stays so after a fresh activation.
        QVERIFY(!pesquisa->btnExcluir->isEnabled());
        pesquisa->FormActivate();
        QVERIFY(!pesquisa->btnExcluir->isEnabled());
    }

    // A supplier that refuellings, expense lines or transactions name is not deleted; the message
    // says what names it.
    void excluiEmUso_data() {
        // Each row holds the inserts that make supplier 40 in use, and the part of the message
        // naming them.
        QTest::addColumn<QStringList>("usos");
        QTest::addColumn<QString>("onde");
        const QString abastecimento = u"INSERT INTO ABASTECIMENTO (IDABS, CODFORNEC) VALUES (1, 40)"_s;
        const QString despesa = u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, CODFORNEC) VALUES (1, 1, 40)"_s;
        // Unlike the kind 3 transaction in excluiSemUso, a kind 1 transaction with IDDESTINATARIO
        // 40 counts as naming supplier 40.
        const QString transacao =
            u"INSERT INTO TRANSACOES (IDTRANSACOES, IDDESTINATARIO, tipodestinatario, VALOR) VALUES (2, 40, 1, -5)"_s;
        QTest::newRow("abastecimento") << QStringList{abastecimento} << u"abastecimentos"_s;
        QTest::newRow("despesa") << QStringList{despesa} << u"despesas de viagem"_s;
        QTest::newRow("transação") << QStringList{transacao} << u"transações financeiras"_s;
        // With all three uses the message joins them with a comma and "e" before the last.
        QTest::newRow("todos") << QStringList{abastecimento, despesa, transacao}
                               << u"abastecimentos, despesas de viagem e transações financeiras"_s;
    }
    void excluiEmUso() {
        QFETCH(QStringList, usos);
        QFETCH(QString, onde);
        // Data rows share one database, so each row removes the uses and supplier 40 left by the
        // previous one. Only transaction 2 is deleted, so the one from excluiSemUso stays.
        db::exec(u"DELETE FROM ABASTECIMENTO"_s);
        db::exec(u"DELETE FROM DESPESA"_s);
        db::exec(u"DELETE FROM TRANSACOES WHERE IDTRANSACOES = 2"_s);
        db::exec(u"DELETE FROM FORNECEDOR WHERE IDFORNEC = 40"_s);
        db::exec(u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (40, 'POSTO EM USO', 'A')"_s);
        for (const QString& sql : usos)
            db::exec(sql);
        abrePesquisa();
        cliqueLinha(pesquisa->cxGrid1, linhaDe(40));
        clica(pesquisa->btnExcluir);
        // The message names the supplier by its FANTASIA.
        QCOMPARE(caixas->texts(),
                 QStringList{u"O fornecedor POSTO EM USO não pode ser excluído: ele consta em "_s + onde +
                             u" !"_s});
        QCOMPARE(caixas->messages.at(0).title, u"Atenção !"_s);
        // The icon flags differ from the 64 used for confirmations and the required-input warning.
        QCOMPARE(caixas->messages.at(0).flags, 48);
        // The supplier is still stored after the refused delete.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM FORNECEDOR WHERE IDFORNEC = 40"_s), 1);
    }

    // An action on an empty list does nothing; Enter on a row opens it as a double click does,
    // and never deletes.
    void listaVaziaEEnter() {
        // The rows that name suppliers are emptied before the suppliers themselves.
        db::exec(u"DELETE FROM ABASTECIMENTO"_s);
        db::exec(u"DELETE FROM DESPESA"_s);
        db::exec(u"DELETE FROM TRANSACOES"_s);
        db::exec(u"DELETE FROM FORNECEDOR"_s);
        abrePesquisa();
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        entrada->operacao = 0;
        // The grid slots are called directly with no rows; none may enable, delete, open or show
        // anything.
        pesquisa->cxGrid1DBTableView1CellClick();
        QVERIFY(!pesquisa->btnExcluir->isEnabled());
        pesquisa->btnExcluirClick();
        pesquisa->cxGrid1DBTableView1CellDblClick();
        QTest::keyClick(pesquisa->cxGrid1->view(), Qt::Key_Return);
        QVERIFY(!entrada->isVisible());
        QCOMPARE(entrada->operacao, 0);
        QVERIFY(caixas->messages.isEmpty());

        db::exec(u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (50, 'POSTO ENTER', 'A')"_s);
        // A fresh activation reloads the grid so the directly inserted supplier 50 appears.
        pesquisa->FormActivate();
        cliqueLinha(pesquisa->cxGrid1, 0);
        // Enter on the selected row opens it with the same key and inputs a double click would
        // give.
        QTest::keyClick(pesquisa->cxGrid1->view(), Qt::Key_Return);
        QVERIFY(entrada->isVisible());
        QCOMPARE(entrada->codfornec, u"50"_s);
        QCOMPARE(entrada->edtFantasia->text(), u"POSTO ENTER"_s);
        // Enter never deletes: supplier 50 is still there.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM FORNECEDOR"_s), 1);
    }

    // The key is taken when "Salvar" stores the supplier: another desktop that stored one while
    // this entry was open does not make the two clash.
    void chaveTomadaAoGravar() {
        abrePesquisa();
        // COALESCE gives 0 on an empty table. The table still holds rows from earlier tests, so
        // the next keys are derived from the current maximum.
        const qint64 maior = db::value(u"SELECT COALESCE(MAX(IDFORNEC), 0) FROM FORNECEDOR"_s).toLongLong();
        novo();
        preenche(u"POSTO DO OUTRO LADO LTDA"_s, u"31"_s, u"POSTO DO OUTRO LADO"_s);
        // A second connection plays another desktop and stores key maior + 1 while this entry is
        // still open.
        QSqlDatabase outro = db::Database::openExtra(u"outroDesktop"_s);
        db::exec(
            u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (:k, 'POSTO DO OUTRO DESKTOP', 'A')"_s,
            {{u"k"_s, maior + 1}}, outro);
        // The local handle is dropped first so no copy of the connection remains when closeExtra
        // runs.
        outro = QSqlDatabase();
        db::Database::closeExtra(u"outroDesktop"_s);
        clica(entrada->cxButton3);
        QCOMPARE(caixas->lastText(), u"Fornecedor cadastrado com sucesso !"_s);
        // The key is taken on save, after the other insert. For example, maior 3 gives 4 to the
        // other desktop and 5 to this entry.
        QCOMPARE(entrada->codfornec, QString::number(maior + 2));
        QCOMPARE(fornecedor(maior + 2).value(1), u"POSTO DO OUTRO LADO"_s);
        QCOMPARE(fornecedor(maior + 1).value(1), u"POSTO DO OUTRO DESKTOP"_s);
    }

    // A failed insert, change or delete shows its fixed text; the entry stays open with what was
    // typed and keeps its key; nothing is half written.
    void falhas() {
        db::exec(u"DELETE FROM FORNECEDOR"_s);
        // POSTO FIRME is the only supplier during every failure below.
        db::exec(u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (60, 'POSTO FIRME', 'A')"_s);
        abrePesquisa();
        novo();
        entrada->codfornec = u"60"_s;
        preenche(u"POSTO QUEDA LTDA"_s, u"9"_s, u"POSTO QUEDA"_s);
        // From here, any statement matching this text fails until another pattern is set.
        db::testing::failStatementsMatching(u"INSERT INTO FORNECEDOR"_s);
        clica(entrada->cxButton3);
        QCOMPARE(caixas->texts(), QStringList{u"Erro na Inclusão do Fornecedor"_s});
        QCOMPARE(caixas->messages.at(0).flags, ui::MB_ICONERROR);
        QVERIFY(entrada->isVisible());
        QCOMPARE(entrada->edtFantasia->text(), u"POSTO QUEDA"_s);
        QCOMPARE(entrada->codfornec, u"60"_s);
        // Still one row: the failed insert left nothing.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM FORNECEDOR"_s), 1);

        caixas->clear();
        // abreFornecedor closes the entry left open by the failed insert before opening supplier
        // 60.
        abreFornecedor(60);
        digita(entrada->edtFantasia, u"POSTO ALTERADO"_s);
        db::testing::failStatementsMatching(u"UPDATE FORNECEDOR"_s);
        clica(entrada->cxButton3);
        QCOMPARE(caixas->texts(), QStringList{u"Erro na alteração do Fornecedor"_s});
        QVERIFY(entrada->isVisible());
        QCOMPARE(entrada->edtFantasia->text(), u"POSTO ALTERADO"_s);
        // The stored FANTASIA keeps its old value while the edit keeps the new one.
        QCOMPARE(fornecedor(60).value(1), u"POSTO FIRME"_s);
        entrada->close();

        caixas->clear();
        // The delete failure is injected before the click, which clears the update failure pattern
        // set above.
        db::testing::failStatementsMatching(u"DELETE FROM FORNECEDOR"_s);
        cliqueLinha(pesquisa->cxGrid1, linhaDe(60));
        clica(pesquisa->btnExcluir);
        QCOMPARE(caixas->texts(), QStringList{u"Erro na exclussão do Fornecedor"_s});
        QCOMPARE(conta(u"SELECT COUNT(*) FROM FORNECEDOR"_s), 1);

        // Deleted on another desktop meanwhile: no success is reported for a change of nothing.
        db::testing::failStatementsMatching(QString());
        caixas->clear();
        abreFornecedor(60);
        // Supplier 60 is deleted behind the open entry, as another desktop would.
        db::exec(u"DELETE FROM FORNECEDOR WHERE IDFORNEC = 60"_s);
        clica(entrada->cxButton3);
        // An update that matches no row gives this message instead of the success text, and the
        // entry stays open.
        QCOMPARE(caixas->texts(), QStringList{u"Fornecedor não encontrado: pode ter sido excluído !"_s});
        QVERIFY(entrada->isVisible());
    }

    // Every input holds no more than its column; the inputs follow the tab order, Enter moving
    // on as Tab does and pressing "Salvar" at the end.
    void larguraEOrdem_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<int>("largura");
        // Each limit is the number of characters the named input may hold.
        for (const auto& [nome, largura] : {std::pair{"edtRazao", 100},
                                            {"edtCNPJ", 20},
                                            {"edtFantasia", 100},
                                            {"edtCep", 20},
                                            {"edtCidade", 100},
                                            {"edtPais", 100},
                                            {"edtEndereco", 100},
                                            {"edtUF", 2}})
            QTest::newRow(nome) << QString::fromLatin1(nome) << largura;
    }
    void larguraEOrdem() {
        QFETCH(QString, controle);
        QFETCH(int, largura);
        auto* e = testsupport::control<UpperLineEdit>(entrada, controle);
        QVERIFY(e);
        // Typing 15 more lower-case characters than the limit must leave exactly the limit, in
        // capitals.
        digita(e, QString(largura + 15, u'x'));
        QCOMPARE(e->text(), QString(largura, u'X'));
    }

    void ordemComEnter() {
        db::exec(u"DELETE FROM FORNECEDOR"_s);
        abrePesquisa();
        novo();
        // The window must be active for key clicks to move focus between the inputs.
        entrada->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(entrada));
        entrada->edtRazao->setFocus();
        QStringList ordem{entrada->focusWidget()->objectName()};
        // Nine Enters move through ten widgets; each step records the name of the widget with
        // focus.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(entrada->focusWidget(), Qt::Key_Return);
            ordem << entrada->focusWidget()->objectName();
        }
        QCOMPARE(ordem,
                 (QStringList{u"edtRazao"_s, u"edtCNPJ"_s, u"edtFantasia"_s, u"ckAtivo"_s, u"edtCep"_s,
                              u"edtCidade"_s, u"edtPais"_s, u"edtEndereco"_s, u"edtUF"_s, u"cxButton3"_s}));
        // Enter on ckAtivo moved focus on without toggling it.
        QVERIFY(entrada->ckAtivo->isChecked());
        // Enter on the save button with nothing typed presses it, so the required-input message
        // comes back.
        QTest::keyClick(entrada->cxButton3, Qt::Key_Return);
        QCOMPARE(caixas->texts(), QStringList{u"Campos obrigatorio (Razão Social, Fantasia, CNPJ/CPF )"_s});
    }

    // Both screens with data, whole on a 1024x768 display (pictures with QUELMAR_CAPTURAS).
    void telas() {
        db::exec(u"DELETE FROM FORNECEDOR"_s);
        // Eight names with accents and apostrophes fill the grid for the pictures.
        const char* nomes[] = {"POSTO SÃO JOSÉ",    "POSTO D'ÁGUA",         "AUTO CENTER RODOVIA",
                               "BORRACHARIA DO ZÉ", "OFICINA DIESEL NORTE", "POSTO GRAAL 2000",
                               "RETÍFICA PARANÁ",   "MECÂNICA IRMÃOS"};
        const char* cidades[] = {"CURITIBA", "PONTA GROSSA", "LONDRINA", "CASCAVEL"};
        // Keys run 1 to 8, cities cycle through the four with i % 4, and CNPJ suffixes run 10 to
        // 17. Only i == 5 (key 6) is stored as inactive.
        for (int i = 0; i < 8; ++i)
            db::exec(
                u"INSERT INTO FORNECEDOR (IDFORNEC, RAZAOSOCIAL, FANTASIA, CNPJ, SITUACAO, CEP, ENDERECO, "
                u"CIDADE, "
                "PAIS, UF) VALUES (:i, :r, :f, :c, :s, '80.010-000', 'RODOVIA BR-277, KM 12', :ci, 'BRASIL', "
                "'PR')"_s,
                {{u"i"_s, i + 1},
                 {u"r"_s, QString(QString::fromUtf8(nomes[i]) + u" COMÉRCIO DE COMBUSTÍVEIS LTDA"_s)},
                 {u"f"_s, QString::fromUtf8(nomes[i])},
                 {u"c"_s, u"12.345.678/0001-%1"_s.arg(i + 10)},
                 {u"s"_s, i == 5 ? u"I"_s : u"A"_s},
                 {u"ci"_s, QString::fromUtf8(cidades[i % 4])}});
        abrePesquisa();
        QVERIFY(QTest::qWaitForWindowExposed(pesquisa));
        // Display row 1 is selected so the picture shows Excluir enabled.
        cliqueLinha(pesquisa->cxGrid1, 1);
        QVERIFY(pesquisa->btnExcluir->isEnabled());
        // Pending events are processed so the screen is laid out and painted before the checks and
        // the picture.
        QApplication::processEvents();
        inteira(pesquisa);
        gestos::legendasInteiras(pesquisa->cxGrid1);
        grava(pesquisa);
        // Key 2 is POSTO D'ÁGUA, opened through its grid row for the entry's picture.
        abreFornecedor(2);
        QApplication::processEvents();
        inteira(entrada);
        grava(entrada);
    }
};

// The class declares Q_OBJECT in this .cpp, so the moc output included below must follow it.
QUELMAR_TEST_MAIN(TestFornecedor)
#include "tst_fornecedor.moc"
