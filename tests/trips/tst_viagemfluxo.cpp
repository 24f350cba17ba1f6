// The road of a trip through the search and the editor, driven by control name as an operator
// would; failures inside a save or a delete; two desktops entering new trips at once.

#include "tests/trips/viagemteste.h"

#include "core/db/database.h"
#include "core/helpers/brasil.h"
#include "trips/viagemsql.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;
using namespace viagemteste;

// Drives the trip search and trip editor through their controls as an operator would, then checks
// the recorded message boxes, the grids and the database rows after each step. One AppFixture and
// one MessageRecorder serve the whole case. Before each test, init reseeds the database, clears
// the recorded messages and queued answers, and ends any simulated statement failure. novaViagem
// opens the editor from the search in insert mode under a negative provisional key, and
// linhaDespesa types one expense line. The tests combine these with direct inserts and
// db::testing::failStatementsMatching to cover a full trip lifecycle, rollback when a save or a
// delete fails, and a second connection saving a trip at the same time.
class TestViagemFluxo : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Records each message box shown, with its text, title and flags, and hands out the replies
    // queued in its answers list.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_ViagemPesquisa* pesquisa = nullptr;
    Tf_CadastrodeViagem* editor = nullptr;

    // Starts a fresh insert from the search button, closing the editor first. The checks expect
    // operacao 0 and a negative codviagem, the provisional key that expense lines are stored under
    // until the first save. A QVERIFY failing here returns only from this helper, so the calling
    // test goes on with the failure already recorded.
    void novaViagem()
    {
        editor->close();
        pesquisa->FormActivate();
        clica(pesquisa->cxButton3);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->operacao, 0);
        QVERIFY(editor->codviagem.toLongLong() < 0);
    }

    // Types one expense line dated today with a fixed supplier and presses cxButton2 to add it.
    // The adiantamento flag ticks the advance checkbox, which the grid then shows as S or N in
    // pagoadiantamento.
    void linhaDespesa(const QString& item, const QString& qtde, const QString& valor, bool adiantamento)
    {
        digita(editor->dataDespesa, QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        digita(editor->cbItem, item);
        digita(editor->edtQtdeDespesas, qtde);
        digita(editor->edtValorDespesas, valor);
        digita(editor->cbFornecedor, u"POSTO BOA VIAGEM"_s);
        editor->ckAdiantamentoDespesa->setChecked(adiantamento);
        clica(editor->cxButton2);
    }

    // Writes a refuelling row straight into ABASTECIMENTO under trip idviagem with key id. pago is
    // S when the fuel was paid from the advance and N when it was not. Filial 7 is the filial the
    // saved trip shows in edtFilial.
    static void abastecimento(qint64 idviagem, qint64 id, double valor, const QString& pago)
    {
        db::exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, CODVEICULO, DATA, HODOMETRO, COMBUSTIVEL, "
                 "QTDE, CODFORNEC, CODFUNC, NUMDOC, PAGOADIANTAMENTO, VALORTOTAL) "
                 "VALUES (:id, :v, 7, 1, :d, 120600, 1, 100, 3, 11, 55, :pago, :valor)"_s,
                 {{u"id"_s, id}, {u"v"_s, idviagem}, {u"d"_s, QDate::currentDate()}, {u"pago"_s, pago},
                  {u"valor"_s, valor}});
    }

private Q_SLOTS:
    // The recorder is created before the fixture and is destroyed after it in cleanupTestCase, so
    // it exists for the whole life of the screens.
    void initTestCase()
    {
        semeia();
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        pesquisa = app->screen<Tf_ViagemPesquisa>(u"f_ViagemPesquisa"_s);
        editor = app->screen<Tf_CadastrodeViagem>(u"f_CadastrodeViagem"_s);
        QVERIFY(pesquisa && editor);
    }

    void cleanupTestCase()
    {
        app.reset();
        caixas.reset();
    }

    // Reseeding before every test restarts the keys, which is why each test expects its first
    // saved trip to be 1. The last call repeats the one tests make after a failing step, so a
    // failure left by an earlier test does not carry over.
    void init()
    {
        semeia();
        caixas->clear();
        caixas->answers.clear();
        db::testing::failStatementsMatching(QString());
    }

    // Runs even when a test stops midway, so a statement failure the test set up does not leak
    // into the next test.
    void cleanup() { db::testing::failStatementsMatching(QString()); }

    void caminhoDeUmaViagem()
    {
        const QDate hoje = QDate::currentDate();
        novaViagem();
        preencheViagem(editor, hoje);
        QCOMPARE(editor->edtFantasia->text(), u"MATRIZ SUL"_s);
        QCOMPARE(editor->edtVeiculo->text(), u"SCANIA R450"_s);
        digita(editor->dtAdiantamento, hoje.toString(u"dd/MM/yyyy"_s));
        digita(editor->edtValorAdiantamento, u"1.000,00"_s);
        digita(editor->edtObservacaoAdiantamento, u"adiantamento d'ele"_s);
        clica(editor->btnSalvar);

        // A save in insert mode shows a single confirmation, closes the editor, replaces the
        // provisional key with 1 and refreshes the search to the new trip. The provisional
        // reservation row is gone after the save.
        QCOMPARE(caixas->texts(), QStringList{u"Viagem cadastrado com Sucesso !"_s});
        QCOMPARE(caixas->messages.last().title, u"Confirmação"_s);
        QCOMPARE(caixas->messages.last().flags, 64);
        QVERIFY(!editor->isVisible());
        QCOMPARE(editor->codviagem, u"1"_s);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 1);
        QCOMPARE(pesquisa->cxGrid1->text(u"IDVIAGEM"_s), u"1"_s);
        QCOMPARE(pesquisa->cxGrid1->text(u"OBS"_s), u"CARGA D'ÁGUA"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEMPROVISORIA"_s), 0);

        // Fuel lines come from the refuelling screen: one paid from the advance, one not.
        abastecimento(1, 1, 300.25, u"S"_s);
        abastecimento(1, 2, 99.75, u"N"_s);
        // Filters the search to trip 1, so the double click opens that trip in change mode.
        pesquisa->consuotaPorcodviagem(u"1"_s);
        duploClique(pesquisa->cxGrid1);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->operacao, 1);
        QCOMPARE(editor->codviagem, u"1"_s);
        QCOMPARE(editor->edtFilial->text(), u"7"_s);
        QCOMPARE(editor->edtFantasia->text(), u"MATRIZ SUL"_s);
        QCOMPARE(editor->edtPlaca->text(), u"ABC1D23"_s);
        QCOMPARE(editor->edtVeiculo->text(), u"SCANIA R450"_s);
        QCOMPARE(editor->cbSituacao->text(), u"ABERTO"_s);
        QCOMPARE(editor->cbMotorista->text(), u"JOÃO D'ÁVILA"_s);
        QCOMPARE(editor->edtRota->text(), u"CURITIBA - SÃO PAULO"_s);
        QCOMPARE(editor->edtObserveViagem->text(), u"CARGA D'ÁGUA"_s);
        QCOMPARE(editor->edtValorFrete->text(), u"1500,50"_s);
        QCOMPARE(editor->dtAdiantamento->text(), hoje.toString(u"dd/MM/yyyy"_s));
        // Values come back as the editor formats them: the typed 1.000,00 shows as 1000,00, and
        // the lowercase advance note shows upper-cased.
        QCOMPARE(editor->edtValorAdiantamento->text(), u"1000,00"_s);
        // Only fuel paid from the advance counts as spent: 300,25 from the S line, while the N
        // line's 99,75 is left out. What remains is 1000 − 300,25 = 699,75.
        QCOMPARE(editor->edtValorGasto->text(), u"300,25"_s);
        QCOMPARE(editor->edtValorRestante->text(), u"699,75"_s);
        QCOMPARE(editor->edtObservacaoAdiantamento->text(), u"ADIANTAMENTO D'ELE"_s);
        QCOMPARE(editor->edtDataAcerto->text(), QString());
        QCOMPARE(editor->dataSaida->text(), hoje.toString(u"dd/MM/yyyy"_s));
        QCOMPARE(editor->edtKmSaida->text(), u"120500,5"_s);
        QCOMPARE(editor->cbPortariaSaida->text(), u"PORTÃO NORTE"_s);
        QCOMPARE(editor->dataEntrada->text(), QString());
        QCOMPARE(editor->edtKmEntrada->text(), QString());
        QCOMPARE(editor->cbPortariaEntrada->text(), QString());
        QCOMPARE(editor->DBGrid1->rowCount(), 2);
        QCOMPARE(editor->DBGrid1->text(0, u"FORNECEDOR"_s), u"3 - POSTO BOA VIAGEM"_s);

        // Expense lines: one from the advance, one not; the figures change on the next opening.
        caixas->clear();
        linhaDespesa(u"PEDÁGIO"_s, u"2"_s, u"50,50"_s, true);
        linhaDespesa(u"ALIMENTAÇÃO"_s, u"1"_s, u"40"_s, false);
        // Adding lines raises no message box.
        QCOMPARE(caixas->texts(), QStringList());
        QCOMPARE(editor->DBGrid2->rowCount(), 2);
        QCOMPARE(editor->DBGrid2->text(0, u"item"_s), u"PEDÁGIO"_s);
        QCOMPARE(editor->DBGrid2->text(0, u"pagoadiantamento"_s), u"S"_s);
        QCOMPARE(editor->DBGrid2->text(1, u"pagoadiantamento"_s), u"N"_s);
        // The expense date is cleared after each line is added.
        QCOMPARE(editor->dataDespesa->text(), QString());
        QCOMPARE(editor->edtValorGasto->text(), u"300,25"_s);

        editor->close();
        pesquisa->consuotaPorcodviagem(u"1"_s);
        // Footer totals count every line whatever its flag. Fuel is 300.25 + 99.75 = 400. Expenses
        // are 50.50 + 40 = 90.5, so the quantity 2 on the toll line does not multiply its value.
        QCOMPARE(pesquisa->cxGrid1->footerValue(u"TOTALABASTECIMENTO"_s).toDouble(), 400.0);
        QCOMPARE(pesquisa->cxGrid1->footerValue(u"TOTALDESPESA"_s).toDouble(), 90.5);
        duploClique(pesquisa->cxGrid1);
        // Only S lines count: 300,25 of fuel plus 50,50 of toll gives 350,75 spent, and 1000 −
        // 350,75 leaves 649,25.
        QCOMPARE(editor->edtValorGasto->text(), u"350,75"_s);
        QCOMPARE(editor->edtValorRestante->text(), u"649,25"_s);

        // Closing the trip needs the entry movement.
        caixas->clear();
        editor->cbSituacao->setText(u"FECHADO"_s);
        clica(editor->btnSalvar);
        QCOMPARE(caixas->texts(), QStringList{u"A movimentação de Entrada e Obrigatorioa para fecha a viagem !"_s});
        // After the refused save the editor stays open, with FECHADO still set, so the operator
        // can add the entry movement.
        QVERIFY(editor->isVisible());
        digita(editor->dataEntrada, hoje.toString(u"dd/MM/yyyy"_s));
        // The typed 121.900 is stored as 121900, as the KMENTRADA column shows below.
        digita(editor->edtKmEntrada, u"121.900"_s);
        digita(editor->cbPortariaEntrada, u"PORTÃO SUL"_s);
        caixas->clear();
        clica(editor->btnSalvar);
        QCOMPARE(caixas->texts(), QStringList{u"Viagem Alterada com Sucesso !"_s});
        // A save in change mode uses a different title from the insert confirmation.
        QCOMPARE(caixas->messages.last().title, u"Atenção !"_s);
        QVERIFY(!editor->isVisible());
        QCOMPARE(pesquisa->cxGrid1->text(u"SITUACAO"_s), u"FECHADO"_s);
        QCOMPARE(pesquisa->cxGrid1->text(u"KMENTRADA"_s), u"121900"_s);
        QCOMPARE(pesquisa->cxGrid1->text(u"VALORGASTO"_s), u"350,75"_s);
        // The entry movement lands in MOVIMENTAPORTARIA, and its first row carries the entry gate
        // and today's date.
        const db::RowSet mov = db::select(u"SELECT IDPORTARIAENTRADA, DATAENTRADA FROM MOVIMENTAPORTARIA"_s);
        QCOMPARE(mov.value(0, 0).toLongLong(), 2);
        QCOMPARE(brasil::toDate(mov.value(0, 1)), hoje);

        // Delete: asked first, then everything under the key goes.
        duploClique(pesquisa->cxGrid1);
        // With no queued answer, the recorder's reply lets the delete go ahead, as the second
        // message shows.
        caixas->clear();
        clica(editor->cxButton3);
        QCOMPARE(caixas->texts(),
                 (QStringList{u"Deseja realmente excluir a viagem ?"_s, u"Viagem Excluida com sucesso !"_s}));
        QVERIFY(!editor->isVisible());
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        // Every related table ends empty under the trip's key.
        for (const char* t : {"VIAGEM", "MOVIMENTAPORTARIA", "ADIANTAMENTO", "ABASTECIMENTO", "DESPESA"})
            QCOMPARE(conta(u"SELECT COUNT(*) FROM "_s + QLatin1String(t)), 0);
    }

    // Makes the trip INSERT fail after an expense line was typed under the provisional key. The
    // test then expects the rest of the save undone, the inputs and the key kept, and the line
    // still in place so a retry can carry it over.
    void falhaNoInsertDaViagemDesfazTudo()
    {
        novaViagem();
        preencheViagem(editor, QDate::currentDate());
        linhaDespesa(u"PEDÁGIO"_s, u"1"_s, u"10"_s, true);
        const QString provisoria = editor->codviagem;
        caixas->clear();
        db::testing::failStatementsMatching(u"INSERT INTO VIAGEM "_s);
        clica(editor->btnSalvar);
        // Ends the simulated failure before the checks, so the counting queries run normally.
        db::testing::failStatementsMatching(QString());

        QCOMPARE(caixas->texts(), QStringList{u"ERRO AO CADASTRA VIAGEM TABELA SYSTEM.VIAGEM"_s});
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->edtPlaca->text(), u"ABC1D23"_s);
        QCOMPARE(editor->edtKmSaida->text(), u"120500,5"_s);
        QCOMPARE(editor->codviagem, provisoria);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM MOVIMENTAPORTARIA"_s), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ADIANTAMENTO"_s), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s), 0);
        // The expense line survives the failed save under the provisional key, which is what lets
        // the retry below move it.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = :p"_s, {{u"p"_s, provisoria.toLongLong()}}), 1);

        // The same inputs save once the database accepts them, and the line follows the trip.
        caixas->clear();
        clica(editor->btnSalvar);
        QCOMPARE(caixas->texts(), QStringList{u"Viagem cadastrado com Sucesso !"_s});
        // After the retry the line belongs to trip 1.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = 1"_s), 1);
    }

    // Makes DELETE FROM VIAGEM fail on a trip that has rows in every related table. No table loses
    // its row, so the statements run before the failure are undone as well.
    void falhaNoDeleteDeixaTudo()
    {
        novaViagem();
        preencheViagem(editor, QDate::currentDate());
        linhaDespesa(u"PEDÁGIO"_s, u"1"_s, u"10"_s, true);
        clica(editor->btnSalvar);
        // The fuel row is added after the save. The expense line was moved to trip 1 by the save,
        // and the save also created the movement and advance rows.
        abastecimento(1, 1, 100, u"S"_s);
        pesquisa->consuotaPorcodviagem(u"1"_s);
        duploClique(pesquisa->cxGrid1);
        caixas->clear();
        db::testing::failStatementsMatching(u"DELETE FROM VIAGEM"_s);
        clica(editor->cxButton3);
        db::testing::failStatementsMatching(QString());

        // Two messages are expected: the delete question, then the failure text.
        QCOMPARE(caixas->messages.size(), 2);
        QVERIFY(caixas->lastText().contains(u"Falha simulada"_s));
        QVERIFY(editor->isVisible());
        for (const char* t : {"VIAGEM", "MOVIMENTAPORTARIA", "ADIANTAMENTO", "ABASTECIMENTO", "DESPESA"})
            QCOMPARE(conta(u"SELECT COUNT(*) FROM "_s + QLatin1String(t) + u" WHERE IDVIAGEM = 1"_s), 1);
    }

    // This desktop holds a negative provisional key while a second connection reserves its own key
    // and saves a trip first. Each expense line must follow its own trip.
    void doisClientesComNovasViagens()
    {
        // This desktop opens a new trip and types a line...
        novaViagem();
        const qint64 minha = editor->codviagem.toLongLong();
        preencheViagem(editor, QDate::currentDate());
        linhaDespesa(u"PEDÁGIO"_s, u"1"_s, u"11"_s, false);

        // ...while the other desktop opens one too, types its line and saves its trip first.
        {
        // The inner block ends the QSqlDatabase copy before closeExtra runs, since Qt warns when a
        // connection is removed while handles to it still exist.
        QSqlDatabase outro = db::Database::openExtra(u"outro-cliente"_s);
        // The other client's whole insert sequence runs as one transaction on its own connection.
        db::inTransaction([&] {
            const qint64 reserva = db::nextKey(u"VIAGEMPROVISORIA"_s, u"IDPROVISORIO"_s, outro);
            db::exec(viagemsql::insertProvisoria(),
                     {{u"id"_s, reserva},
                      {u"sessao"_s, u"outro-cliente"_s},
                      {u"criado"_s, db::timestamp(QDateTime::currentDateTime())}},
                     outro);
            // The other client's provisional trip is the negated reservation, and it must differ
            // from this desktop's key so the two sets of lines never mix.
            QVERIFY(-reserva != minha);
            const qint64 linha = db::nextKey(u"DESPESA"_s, u"IDDESPESA"_s, outro);
            db::exec(viagemsql::insertDespesa(),
                     {{u"iddespesa"_s, linha}, {u"idviagem"_s, -reserva}, {u"data"_s, QDate::currentDate()},
                      {u"coditem"_s, 22}, {u"qtde"_s, 1}, {u"valor"_s, 22.0}, {u"codfornec"_s, 3},
                      {u"pagoadiantamento"_s, u"N"_s}},
                     outro);
            const qint64 trip = db::nextKey(u"VIAGEM"_s, u"IDVIAGEM"_s, outro);
            db::exec(viagemsql::insertViagem(),
                     {{u"idviagem"_s, trip}, {u"codfilial"_s, 8}, {u"placa"_s, u"XYZ9Z99"_s}, {u"codfunc"_s, 12},
                      {u"rota"_s, u""_s}, {u"situacao"_s, u"ABERTO"_s}, {u"obs"_s, u""_s}, {u"vlfrete"_s, 0},
                      {u"comissao"_s, db::nullNumber()}},
                     outro);
            // Moves the lines from the provisional key to the real trip, then frees the
            // reservation, as a save does.
            const db::Params mover = {{u"idviagem"_s, trip}, {u"provisoria"_s, -reserva}};
            db::exec(viagemsql::moveDespesas(), mover, outro);
            db::exec(viagemsql::deleteProvisoria(), {{u"id"_s, reserva}}, outro);
        }, outro);
        }
        db::Database::closeExtra(u"outro-cliente"_s);

        caixas->clear();
        clica(editor->btnSalvar);
        QCOMPARE(caixas->texts(), QStringList{u"Viagem cadastrado com Sucesso !"_s});
        // The other client took trip 1, so this save becomes 2.
        QCOMPARE(editor->codviagem, u"2"_s);
        const db::RowSet linhas = db::select(u"SELECT IDVIAGEM, VALOR FROM DESPESA ORDER BY IDVIAGEM"_s);
        QCOMPARE(linhas.rowCount(), 2);
        // Ordered by trip: the other client's 22.0 is under 1 and this desktop's 11.0 is under 2.
        QCOMPARE(linhas.value(0, 0).toLongLong(), 1);
        QCOMPARE(brasil::toNumber(linhas.value(0, 1)), 22.0);
        QCOMPARE(linhas.value(1, 0).toLongLong(), 2);
        QCOMPARE(brasil::toNumber(linhas.value(1, 1)), 11.0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEMPROVISORIA"_s), 0);
    }
};

QUELMAR_TEST_MAIN(TestViagemFluxo)
#include "tst_viagemfluxo.moc"
