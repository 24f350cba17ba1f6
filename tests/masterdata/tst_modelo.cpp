// The model list and the model entry as the operator uses them: the list and its picture, a new
// model with its codes, the delete and its refusal, a failed insert.

#include "tests/masterdata/veiculoteste.h"

#include "core/helpers/brasil.h"

using namespace Qt::StringLiterals;
using namespace veiculoteste;

// Drives the model list and the model entry. The data is reseeded before every test, so deletions
// and inserts do not carry over between tests.
class TestModelo : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Recreated in init, so each test counts message boxes from zero.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_Modelo* lista = nullptr;
    Tf_TipoDeTransporte* cadastro = nullptr;

  private Q_SLOTS:
    void initTestCase() {
        // No picture folder: every layout is drawn.
        qputenv("QUELMAR_IMAGENS_EIXOS", QByteArray("/nenhuma/pasta"));
        app = std::make_unique<testsupport::AppFixture>();
        lista = app->screen<Tf_Modelo>(u"f_Modelo"_s);
        cadastro = app->screen<Tf_TipoDeTransporte>(u"f_TipoDeTransporte"_s);
        QVERIFY(lista && cadastro);
        QCOMPARE(cadastro->edtLayout->count(), 8); // installed layouts, read at creation
        // The list of layouts is expected to offer "6X2" at index 1.
        QCOMPARE(cadastro->edtLayout->itemText(1), u"6X2"_s);
    }

    void init() {
        semeia();
        // Re-reads the list after the reseed so the grid matches the database.
        lista->consulta();
        lista->show();
        caixas = std::make_unique<testsupport::MessageRecorder>();
    }

    void cleanup() {
        caixas.reset();
        cadastro->hide();
        // An empty pattern stops the injected statement failures set by a test.
        db::testing::failStatementsMatching(QString());
    }

    void cleanupTestCase() { app.reset(); }

    void listaComLayoutEClique() {
        DataGrid* g = lista->DBGrid1;
        QCOMPARE(g->rowCount(), 2); // the model without a layout row is not listed
        QCOMPARE(g->headerText(u"CODMODELO"_s), u"Codigo"_s);
        QCOMPARE(g->headerText(u"DESCRICAO"_s), u"Layout do Modelo"_s);
        QCOMPARE(g->columnWidth(u"MODELO"_s), 200);
        QCOMPARE(g->text(g->rowAt(0), u"DESCRICAO"_s), u"6X4"_s);
        // Clicking a row fills both labels and the picture. The picture is drawn because the
        // folder set in initTestCase does not exist.
        cliqueLinha(g, 1);
        QCOMPARE(lista->Label1->text(), u"FH 540"_s);
        QCOMPARE(lista->Label2->text(), u"6X2"_s);
        QVERIFY(!lista->Image1->pixmap().isNull());
        QCOMPARE(lista->Image1->property("origem").toString(), u"desenho"_s);
        QCOMPARE(caixas->messages.size(), 0);
    }

    void novoModelo() {
        clica(lista->cxButton2);
        QVERIFY(cadastro->isVisible());
        digita(cadastro->edtModelo, u"fh d'ouro"_s);
        digita(cadastro->edtQuantidadeEstepe, u"2"_s);
        digita(cadastro->edtTipoModelo, u"CAVALO MECÂNICO"_s);
        digita(cadastro->edtMarca, u"MARCA NENHUMA"_s);
        // setCurrentIndex does not emit activated, which Qt emits only on a user's pick. The
        // signal is therefore sent by hand, as the operator's choice would send it.
        cadastro->edtLayout->setCurrentIndex(6);
        Q_EMIT cadastro->edtLayout->activated(6);
        QCOMPARE(cadastro->Image1->property("origem").toString(), u"desenho"_s);
        clica(cadastro->cxButton1);
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.last().text, u"Layout cadastrado com sucesso !"_s);
        QCOMPARE(caixas->messages.last().title, u"Confirmação"_s);
        QCOMPARE(caixas->messages.last().flags, 64);
        QVERIFY(!cadastro->isVisible());
        // Three models are seeded, so the new one takes key 4.
        const db::RowSet r = db::select(u"SELECT * FROM MODELO WHERE CODMODELO = 4"_s);
        QCOMPARE(r.value(0, u"MODELO"_s).toString(), u"FH D'OURO"_s);
        QCOMPARE(r.value(0, u"QUANTIDADEESTEPE"_s).toLongLong(), 2);
        QCOMPARE(r.value(0, u"CODTIPOMODELO"_s).toLongLong(), 1);
        QCOMPARE(r.value(0, u"CODMARCA"_s).toLongLong(), 0);
        // The test expects layout index 6 to be stored as layout code 7. An unknown brand is
        // stored as 0.
        QCOMPARE(r.value(0, u"CODLAYOUT"_s).toLongLong(), 7);
        QCOMPARE(lista->DBGrid1->rowCount(), 3);
        // The entry keeps what was typed for the next use.
        QCOMPARE(cadastro->edtModelo->text(), u"FH D'OURO"_s);
    }

    void primeiroModeloEChaveUm() {
        db::exec(u"DELETE FROM MODELO"_s);
        lista->consulta();
        clica(lista->cxButton2);
        digita(cadastro->edtModelo, u"PRIMEIRO"_s);
        cadastro->edtLayout->setCurrentIndex(0);
        cadastro->edtQuantidadeEstepe->clear();
        clica(cadastro->cxButton1);
        // After the table is emptied the first key is 1. A blank spare-tyre count is stored as
        // NULL, not 0.
        QCOMPARE(db::value(u"SELECT CODMODELO FROM MODELO"_s).toLongLong(), 1);
        QVERIFY(db::value(u"SELECT QUANTIDADEESTEPE FROM MODELO"_s).isNull());
    }

    void estepesInvalidoEFalhaMantemAEntrada() {
        clica(lista->cxButton2);
        digita(cadastro->edtModelo, u"NOVO"_s);
        // A comma decimal is refused with the shared invalid-number message, and the entry stays
        // open.
        digita(cadastro->edtQuantidadeEstepe, u"1,5"_s);
        clica(cadastro->cxButton1);
        QCOMPARE(caixas->lastText(), brasil::invalidNumberMessage(u"Quantidade de estepes"_s));
        QVERIFY(cadastro->isVisible());

        digita(cadastro->edtQuantidadeEstepe, u"1"_s);
        // With the insert failing, the entry keeps its text and the seeded three rows remain.
        db::testing::failStatementsMatching(u"INSERT INTO MODELO"_s);
        caixas->clear();
        clica(cadastro->cxButton1);
        QCOMPARE(caixas->lastText(), u"Erro na Inclusão"_s);
        QVERIFY(cadastro->isVisible());
        QCOMPARE(cadastro->edtModelo->text(), u"NOVO"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM MODELO"_s), 3);
    }

    void exclusao() {
        // Model 1 is used by vehicle 1: refused, with no question first.
        cliqueLinha(lista->DBGrid1, 0);
        // Model 1 is in use, so exactly one box is recorded: the refusal, with no question before
        // it.
        clica(lista->cxButton1);
        QCOMPARE(caixas->messages.size(), 1);
        QVERIFY(caixas->lastText().startsWith(u"O modelo não pode ser excluido"_s));
        QCOMPARE(conta(u"SELECT COUNT(*) FROM MODELO WHERE CODMODELO = 1"_s), 1);

        caixas->clear();
        cliqueLinha(lista->DBGrid1, 1);
        // Model 2 is unused. Deleting it records one box, the confirmation with flags 64, and the
        // grid shrinks to one row.
        clica(lista->cxButton1);
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->lastText(), u"Modelo Excluido com sucesso !"_s);
        QCOMPARE(caixas->messages.last().flags, 64);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM MODELO WHERE CODMODELO = 2"_s), 0);
        QCOMPARE(lista->DBGrid1->rowCount(), 1);

        // An empty list: nothing happens.
        db::exec(u"DELETE FROM MODELO"_s);
        lista->consulta();
        caixas->clear();
        // With no row to delete, the button records no box at all.
        clica(lista->cxButton1);
        QCOMPARE(caixas->messages.size(), 0);
    }

    void escolhaVaiParaAEntradaDoVeiculo() {
        f_Veiculo->edtModelo->clear();
        // A double-click copies the model name into the vehicle entry and hides the list.
        duploClique(lista->DBGrid1, 0);
        QCOMPARE(f_Veiculo->edtModelo->text(), u"R450"_s);
        QVERIFY(!lista->isVisible());
    }
};

QUELMAR_TEST_MAIN(TestModelo)
#include "tst_modelo.moc"
