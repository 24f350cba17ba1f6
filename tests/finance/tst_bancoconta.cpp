// Bank and account registers: names in capitals, first keys, the account description, the current
// bank, banks registered during the run, and deletes refused while something refers to them.

#include "finance/cadastrabanco.h"
#include "finance/cadastraconta.h"
#include "tests/finance/financeteste.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace gestos;
using namespace financeteste;

// Each test opens the bank and account screens in a fresh AppFixture, with a MessageRecorder
// capturing every message box, and cleanup tears both down after the test.
class TestBancoConta : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_CadastraBanco* banco = nullptr;
    Tf_CadastraConta* conta = nullptr;

    void abre() {
        // Called once per test; cleanup's fecha has already released the previous recorder and
        // app, so the new recorder never overlaps an old one.
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        banco = app->screen<Tf_CadastraBanco>(u"f_CadastraBanco"_s);
        conta = app->screen<Tf_CadastraConta>(u"f_CadastraConta"_s);
    }

    void fecha() {
        // The app goes before the recorder, the reverse of abre's order.
        app.reset();
        caixas.reset();
    }

  private Q_SLOTS:
    void cleanup() { fecha(); }

    // Starts from testsupport::resetData with no banks, so the first key is 1. A save upper-cases
    // the name, shows an information box with an empty title, clears the edit and refreshes the
    // grid, whose column header stays the raw field name.
    void bancoEmMaiusculasComChaveUm() {
        testsupport::resetData();
        abre();
        QCOMPARE(banco->windowTitle(), u"Cadastro de Banco"_s);
        ui::showModal(banco);
        teclas(banco->Edit1, u"caixa econômica"_s);
        clica(banco->SpeedButton1);
        QCOMPARE(caixas->texts(), QStringList{u"Banco Cadastrado com Sucesso !"_s});
        QCOMPARE(caixas->messages.last().title, QString());
        QCOMPARE(caixas->messages.last().flags, int(ui::MB_ICONINFORMATION));
        QCOMPARE(db::select(u"SELECT IDBANCO, BANCO FROM BANCO"_s).value(0, 1).toString(),
                 u"CAIXA ECONÔMICA"_s);
        QCOMPARE(db::value(u"SELECT IDBANCO FROM BANCO"_s).toInt(), 1);
        QVERIFY(banco->Edit1->text().isEmpty());
        QCOMPARE(banco->DBGrid1->rowCount(), 1);
        QCOMPARE(banco->DBGrid1->text(u"BANCO"_s), u"CAIXA ECONÔMICA"_s);
        QCOMPARE(banco->DBGrid1->headerText(u"IDBANCO"_s), u"IDBANCO"_s);

        // A name with an apostrophe is stored unchanged, with the next key.
        teclas(banco->Edit1, u"banco d'oeste"_s);
        clica(banco->SpeedButton1);
        QCOMPARE(db::value(u"SELECT BANCO FROM BANCO WHERE IDBANCO = 2"_s).toString(), u"BANCO D'OESTE"_s);
    }

    // cadastros leaves accounts 1 and 2, so the new account takes key 3. The description is built
    // from agency and number as "AG:12 CONTA:345-6" and the holder is upper-cased.
    void contaComDescricaoEBancoAtual() {
        cadastros();
        abre();
        QCOMPARE(conta->windowTitle(), u"Cadastro de Conta / Banco"_s);
        ui::showModal(conta);
        // No bank chosen: the first one of the list.
        QCOMPARE(conta->DBLookupComboBox1->currentText(), u"1 - BANCO DO BRASIL"_s);
        digita(conta->Edit1, u"12"_s);
        digita(conta->Edit2, u"345-6"_s);
        digita(conta->Edit3, u"quelmar transportes"_s);
        clica(conta->SpeedButton1);
        QCOMPARE(caixas->lastText(), u"Conta Cadastrado com Sucesso !"_s);
        QCOMPARE(
            db::select(u"SELECT IDBANCO, AGENCIA, CONTA, DESCRICAO, TITULAR FROM CONTA WHERE IDCONTA = 3"_s)
                .row(0),
            (QList<QVariant>{1, u"12"_s, u"345-6"_s, u"AG:12 CONTA:345-6"_s, u"QUELMAR TRANSPORTES"_s}));
        QVERIFY(conta->Edit1->text().isEmpty() && conta->Edit2->text().isEmpty() &&
                conta->Edit3->text().isEmpty());
        QCOMPARE(conta->DBGrid1->rowCount(), 3);

        // The chosen bank stays current for the next accounts.
        conta->DBLookupComboBox1->setCurrentIndex(1);
        // Index 1 above is ITAÚ, bank 2; both accounts saved in this loop must carry it without
        // choosing again.
        for (const QString& numero : {u"1"_s, u"2"_s}) {
            digita(conta->Edit1, u"77"_s);
            digita(conta->Edit2, numero);
            clica(conta->SpeedButton1);
        }
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM CONTA WHERE IDBANCO = 2 AND AGENCIA = '77'"_s).toInt(), 2);
        // Unlike the bank grid, this grid shows a caption instead of the field name.
        QCOMPARE(conta->DBGrid1->headerText(u"DESCRICAO"_s), u"Descrição da Conta"_s);
    }

    // The account screen is hidden while a bank is registered, then shown again: its list must
    // reload to include key 3 while keeping ITAÚ, chosen before, as current.
    void bancoNovoApareceNaListaDeContas() {
        cadastros();
        abre();
        ui::showModal(conta);
        conta->DBLookupComboBox1->setCurrentIndex(1);
        conta->hide();
        ui::showModal(banco);
        teclas(banco->Edit1, u"sicredi"_s);
        clica(banco->SpeedButton1);
        banco->hide();
        ui::showModal(conta);
        QCOMPARE(conta->DBLookupComboBox1->count(), 3);
        QCOMPARE(conta->DBLookupComboBox1->itemText(2), u"3 - SICREDI"_s);
        QCOMPARE(conta->DBLookupComboBox1->currentText(), u"2 - ITAÚ"_s);
    }

    // Setup: transaction 1 names bank 2 and account 2; bank 3 "VAZIO" has no accounts or
    // transactions; account 3 on bank 1 has no transactions yet.
    void excluir() {
        cadastros();
        insere({.id = 1, .data = QDateTime(QDate(2026, 3, 1), QTime(9, 0)), .banco = 2, .conta = 2});
        db::exec(u"INSERT INTO BANCO (IDBANCO, BANCO) VALUES (3, 'VAZIO')"_s);
        db::exec(
            u"INSERT INTO CONTA (IDCONTA, IDBANCO, AGENCIA, CONTA, DESCRICAO) VALUES (3, 1, '1', '2', 'AG:1 CONTA:2')"_s);
        abre();

        // A bank with accounts, then a bank named by transactions, then one free of both.
        ui::showModal(banco);
        // Row 0 is bank 1, which owns accounts 1 and 3.
        banco->DBGrid1->setCurrentRow(0);
        clica(banco->SpeedButton2);
        QCOMPARE(caixas->lastText(), u"Este banco possui contas cadastradas e não pode ser excluído !"_s);
        QCOMPARE(caixas->messages.last().title, u"Atenção !"_s);
        // Removing bank 2's account leaves only transaction 1 in the way, so the second refusal is
        // for transactions and all three banks remain.
        db::exec(u"DELETE FROM CONTA WHERE IDBANCO = 2"_s);
        banco->DBGrid1->setCurrentRow(1);
        clica(banco->SpeedButton2);
        QCOMPARE(caixas->lastText(), u"Este banco possui transações lançadas e não pode ser excluído !"_s);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM BANCO"_s).toInt(), 3);
        // Row 2 is bank 3, free of both, so it is deleted and the grid drops to two rows.
        banco->DBGrid1->setCurrentRow(2);
        clica(banco->SpeedButton2);
        QCOMPARE(caixas->lastText(), u"Banco Excluido com Sucesso !"_s);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM BANCO WHERE IDBANCO = 3"_s).toInt(), 0);
        QCOMPARE(banco->DBGrid1->rowCount(), 2);
        banco->hide();

        // An account with transactions is kept; one without goes.
        db::exec(u"UPDATE TRANSACOES SET CONTA = 3"_s);
        ui::showModal(conta);
        conta->DBGrid1->setCurrentRow(1); // account 3
        QCOMPARE(conta->DBGrid1->text(u"IDCONTA"_s), u"3"_s);
        clica(conta->SpeedButton2);
        QCOMPARE(caixas->lastText(), u"Esta conta possui transações lançadas e não pode ser excluída !"_s);
        conta->DBGrid1->setCurrentRow(0);
        clica(conta->SpeedButton2);
        QCOMPARE(caixas->lastText(), u"Conta Excluida com Sucesso !"_s);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM CONTA"_s).toInt(), 1);
    }

    // On empty lists both delete buttons return without showing any box.
    void excluirComListaVaziaNaoFazNada() {
        testsupport::resetData();
        abre();
        ui::showModal(banco);
        clica(banco->SpeedButton2);
        ui::showModal(conta);
        clica(conta->SpeedButton2);
        QVERIFY(caixas->messages.isEmpty());
        // No bank yet: an account cannot be registered.
        digita(conta->Edit1, u"1"_s);
        clica(conta->SpeedButton1);
        QCOMPARE(caixas->lastText(), u"Cadastre um banco antes de cadastrar a conta !"_s);
        QCOMPARE(conta->Edit1->text(), u"1"_s);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM CONTA"_s).toInt(), 0);
    }

    // failStatementsMatching makes the bank INSERT fail; the empty string right after the click
    // lets later statements, such as the count, run. The failure shows one error box, keeps the
    // upper-cased text for another try and adds nothing to the two banks from cadastros.
    void falhaMantemOTexto() {
        cadastros();
        abre();
        ui::showModal(banco);
        teclas(banco->Edit1, u"novo banco"_s);
        db::testing::failStatementsMatching(u"INSERT INTO BANCO"_s);
        clica(banco->SpeedButton1);
        db::testing::failStatementsMatching(QString());
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.last().flags, int(ui::MB_OK | ui::MB_ICONERROR));
        QCOMPARE(banco->Edit1->text(), u"NOVO BANCO"_s);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM BANCO"_s).toInt(), 2);
    }

    // Each screen must open at a fixed size; checkNothingCut and legendasInteiras are run on it
    // and its grid, and gravaCaptura is given one file name per screen.
    void telas() {
        cadastros();
        abre();
        ui::showModal(banco);
        QCOMPARE(banco->size(), QSize(515, 379));
        testsupport::checkNothingCut(banco);
        legendasInteiras(banco->DBGrid1);
        gravaCaptura(banco, u"f_CadastraBanco.png"_s);
        banco->hide();
        ui::showModal(conta);
        QCOMPARE(conta->size(), QSize(645, 383));
        testsupport::checkNothingCut(conta);
        legendasInteiras(conta->DBGrid1);
        gravaCaptura(conta, u"f_CadastraConta.png"_s);
    }
};

QUELMAR_TEST_MAIN(TestBancoConta)
#include "tst_bancoconta.moc"
