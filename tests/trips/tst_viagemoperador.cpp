// The trip screens as an operator meets them, by control name: an advance typed after the first
// save, the delete question, the lines of a new trip never saved, the retry of an expense line,
// an unknown driver, Enter on buttons and in completions, the return from a screen that resets
// its caller, and a refused search.

#include "tests/trips/viagemteste.h"

#include "core/helpers/brasil.h"
#include "fuel/abastecimento.h"
#include "fuel/cabastecimento1.h"
#include "trips/viagemsql.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>

using namespace Qt::StringLiterals;
using namespace viagemteste;

// Exercises the trip search, the trip editor and the refuelling screens the way an operator meets
// them, asserting on messages, grids, focus and database rows. viagemSalva saves a trip through
// the editor and returns its key, and abre lists a trip alone and opens it in change mode.
// fechaListas and ativa deal with open popups and window activation for tests that need real
// focus. caixasComoAsReais swaps the recorder for a responder that marks the next activation as a
// return. Because that swap drops the recorder, init and cleanup recreate it. cleanup then answers
// yes to any closing question and closes every window except the search.
class TestViagemOperador : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_ViagemPesquisa* pesquisa = nullptr;
    Tf_CadastrodeViagem* editor = nullptr;

    // The dd/MM/yyyy text that the date inputs accept.
    static QString hoje() { return QDate::currentDate().toString(u"dd/MM/yyyy"_s); }

    // Unlike abre, this does not close the editor first; cleanup closes every window between
    // tests.
    void novaViagem() {
        clica(pesquisa->cxButton3);
        QVERIFY(editor->isVisible());
        QVERIFY(editor->codviagem.toLongLong() < 0);
    }

    /// A trip saved through the editor, then listed alone in the search; returns its key.
    qint64 viagemSalva(const QString& valorAdiantamento = QString()) {
        novaViagem();
        preencheViagem(editor, QDate::currentDate());
        if (!valorAdiantamento.isEmpty())
            digita(editor->edtValorAdiantamento, valorAdiantamento);
        clica(editor->btnSalvar);
        // A save that keeps the editor open was refused, and 0 tells callers there is no trip,
        // which is why they check id > 0.
        if (editor->isVisible())
            return 0;
        // The highest key is the one just saved, because the database is reseeded before each
        // test.
        return db::value(u"SELECT MAX(IDVIAGEM) FROM VIAGEM"_s).toLongLong();
    }

    // Expects exactly one listed row, so the double click on row 0 opens that trip; operacao 1
    // marks change mode.
    void abre(qint64 idviagem) {
        pesquisa->consuotaPorcodviagem(QString::number(idviagem));
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 1);
        duploClique(pesquisa->cxGrid1, 0);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->operacao, 1);
    }

    // Leaves the supplier and the advance checkbox as they are.
    void linhaDespesa(const QString& item, const QString& valor) {
        digita(editor->dataDespesa, hoje());
        digita(editor->cbItem, item);
        digita(editor->edtQtdeDespesas, u"1"_s);
        digita(editor->edtValorDespesas, valor);
        clica(editor->cxButton2);
    }

    /// The completion lists typing left open, closed as the operator's next gesture would.
    static void fechaListas() {
        // Loops because closing one popup can leave another one active; the loop ends when no
        // popup remains.
        while (QWidget* lista = QApplication::activePopupWidget())
            lista->close();
    }

    // Closes popups first because an open popup holds the input. QTRY_VERIFY waits until the
    // window manager has actually activated the window.
    static void ativa(QWidget* w) {
        fechaListas();
        w->raise();
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
    }

    /// Message boxes answered as the real one returns: after it closes, the screen that showed it
    /// is told its next activation is a return.
    void caixasComoAsReais() {
        // With the recorder gone, messages go only to the responder set below.
        caixas.reset();
        ui::setResponder([](const ui::Message&) {
            ui::suppressNextActivation();
            // Every box is answered with OK.
            return int(ui::IDOK);
        });
    }

  private Q_SLOTS:
    void initTestCase() {
        semeia();
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        pesquisa = app->screen<Tf_ViagemPesquisa>(u"f_ViagemPesquisa"_s);
        editor = app->screen<Tf_CadastrodeViagem>(u"f_CadastrodeViagem"_s);
        QVERIFY(pesquisa && editor);
    }

    void cleanupTestCase() {
        app.reset();
        caixas.reset();
    }

    void init() {
        semeia();
        // A previous test may have dropped the recorder through caixasComoAsReais.
        if (!caixas)
            caixas = std::make_unique<testsupport::MessageRecorder>();
        caixas->clear();
        caixas->answers.clear();
        db::testing::failStatementsMatching(QString());
        // The search must be shown because tests activate it and reopen trips from it.
        pesquisa->show();
    }

    void cleanup() {
        db::testing::failStatementsMatching(QString());
        if (!caixas)
            caixas = std::make_unique<testsupport::MessageRecorder>();
        // Two yes answers accept any question raised while windows close, such as discarding the
        // lines of an unsaved trip. They are cleared afterwards so the next test starts with no
        // queued answers.
        caixas->answers = {ui::IDYES, ui::IDYES};
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != pesquisa)
                w->close();
        caixas->answers.clear();
    }

    void adiantamentoDigitadoDepoisECriadoNaAlteracao() {
        const qint64 id = viagemSalva(u"500,00"_s);
        QVERIFY(id > 0);
        // An advance value without a date still lets the trip save, with a warning, but creates no
        // advance row.
        QVERIFY(caixas->texts().contains(
            u"Para registra o adiantamento informe os campos Data Adiantamento e Valor Adiantamento !"_s));
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ADIANTAMENTO WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}}), 0);

        abre(id);
        digita(editor->dtAdiantamento, hoje());
        digita(editor->edtValorAdiantamento, u"500,00"_s);
        digita(editor->edtObservacaoAdiantamento, u"para o pedágio"_s);
        caixas->clear();
        // A save in change mode with both date and value creates the advance, and the note is
        // stored upper-cased.
        clica(editor->btnSalvar);
        QCOMPARE(caixas->lastText(), u"Viagem Alterada com Sucesso !"_s);
        const db::RowSet a = db::select(
            u"SELECT VALORADIANTAMENTO, DATAADIANTAMENTO, OBS FROM ADIANTAMENTO WHERE IDVIAGEM = :i"_s,
            {{u"i"_s, id}});
        QCOMPARE(a.rowCount(), 1);
        QCOMPARE(a.value(0, u"VALORADIANTAMENTO"_s).toDouble(), 500.0);
        QCOMPARE(brasil::toDate(a.value(0, u"DATAADIANTAMENTO"_s)), QDate::currentDate());
        QCOMPARE(a.value(0, u"OBS"_s).toString(), u"PARA O PEDÁGIO"_s);

        // Saved again, the advance is updated, not doubled.
        abre(id);
        digita(editor->edtValorAdiantamento, u"650,00"_s);
        clica(editor->btnSalvar);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ADIANTAMENTO WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}}), 1);
        QCOMPARE(
            db::value(u"SELECT VALORADIANTAMENTO FROM ADIANTAMENTO WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}})
                .toDouble(),
            650.0);
    }

    void excluirViagemPerguntaAntes() {
        const qint64 id = viagemSalva();
        QVERIFY(id > 0);
        abre(id);
        linhaDespesa(u"PEDÁGIO"_s, u"12,50"_s);
        caixas->clear();
        // A "no" answer to the yes/no question leaves the trip and its expense line in place.
        caixas->answers = {ui::IDNO};
        clica(editor->cxButton3);
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.at(0).text, u"Deseja realmente excluir a viagem ?"_s);
        QCOMPARE(caixas->messages.at(0).flags, int(ui::MB_YESNO | ui::MB_ICONQUESTION));
        QVERIFY(editor->isVisible());
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}}), 1);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}}), 1);

        // "Yes" deletes the trip together with its line.
        caixas->answers = {ui::IDYES};
        clica(editor->cxButton3);
        QVERIFY(!editor->isVisible());
        QCOMPARE(caixas->lastText(), u"Viagem Excluida com sucesso !"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}}), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}}), 0);
    }

    void linhasDeViagemNovaNuncaSalva() {
        novaViagem();
        const qint64 chave = editor->codviagem.toLongLong();
        linhaDespesa(u"PEDÁGIO"_s, u"12,50"_s);
        // The line is stored at once under the negative provisional key.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = :i"_s, {{u"i"_s, chave}}), 1);

        // "Não" keeps the editor open with its lines.
        caixas->clear();
        caixas->answers = {ui::IDNO};
        editor->close();
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.at(0).flags, int(ui::MB_YESNO | ui::MB_ICONQUESTION));
        QVERIFY(editor->isVisible());
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = :i"_s, {{u"i"_s, chave}}), 1);

        // "Sim" discards the lines and the reservation of the key together.
        caixas->answers = {ui::IDYES};
        editor->close();
        QVERIFY(!editor->isVisible());
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = :i"_s, {{u"i"_s, chave}}), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEMPROVISORIA"_s), 0);

        // A new trip without lines closes without a question, and gives its key back.
        novaViagem();
        caixas->clear();
        editor->close();
        QVERIFY(caixas->messages.isEmpty());
        QVERIFY(!editor->isVisible());
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEMPROVISORIA"_s), 0);
    }

    void linhasDequemTerminouSemSalvar() {
        const QDateTime agora = QDateTime::currentDateTime();
        // Reservations belonging to another session, with a chosen creation time.
        auto reserva = [](qint64 id, const QDateTime& quando) {
            db::exec(
                u"INSERT INTO VIAGEMPROVISORIA (IDPROVISORIO, SESSAO, CRIADO) VALUES (:i, 'outra', :c)"_s,
                {{u"i"_s, id}, {u"c"_s, db::timestamp(quando)}});
        };
        auto linha = [](qint64 idabs, qint64 viagem) {
            db::exec(
                u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, DATA, QTDE, VALORTOTAL, CODFORNEC, "
                "PAGOADIANTAMENTO) VALUES (:a, :v, 7, :d, 10, 50, 3, 'N')"_s,
                {{u"a"_s, idabs}, {u"v"_s, viagem}, {u"d"_s, QDate::currentDate()}});
        };
        // This reservation is older than kDiasDeReserva days. The one below is an hour old. Fuel
        // lines sit under provisional trips -1, -2 and -3 and under the real trip 5.
        reserva(1,
                agora.addDays(-Tf_CadastrodeViagem::kDiasDeReserva - 1)); // a desktop that crashed long ago
        reserva(2, agora.addSecs(-3600));                                 // someone still typing
        linha(1, -1);
        linha(2, -2);
        linha(3, -3); // no reservation at all: nobody can save it
        linha(4, 5);

        // The refuelling search never shows a provisional trip number.
        auto* busca = app->screen<Tf_CAbastecimento1>(u"f_CAbastecimento1"_s);
        busca->Data1->setDate(QDate::currentDate());
        busca->data2->setDate(QDate::currentDate());
        clica(busca->cxButton1);
        // Of the four lines, the refuelling search lists only the one under trip 5.
        QCOMPARE(busca->cxGrid1->rowCount(), 1);
        QCOMPARE(busca->cxGrid1->text(0, u"IDVIAGEM"_s), u"5"_s);

        // The stale reservation goes with its line -1, and line -3, which has no reservation, goes
        // too. The hour-old reservation 2 keeps its line, and the line under real trip 5 stays.
        Tf_CadastrodeViagem::descartaViagensAbandonadas(agora);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEMPROVISORIA"_s), 1);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEMPROVISORIA WHERE IDPROVISORIO = 2"_s), 1);
        QCOMPARE(db::select(u"SELECT IDABS FROM ABASTECIMENTO ORDER BY IDABS"_s).rowCount(), 2);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ABASTECIMENTO WHERE IDABS IN (2, 4)"_s), 2);
    }

    void despesaQueFalhouAtualizaAMesmaLinha() {
        const qint64 id = viagemSalva();
        abre(id);
        linhaDespesa(u"PEDÁGIO"_s, u"12,50"_s);
        QCOMPARE(editor->DBGrid2->rowCount(), 1);
        // Clicking the grid row puts the expense input in edit mode, operacaoDespesa 1.
        cliqueLinha(editor->DBGrid2, 0);
        QCOMPARE(editor->operacaoDespesa, 1);
        digita(editor->edtValorDespesas, u"20,00"_s);

        db::testing::failStatementsMatching(u"UPDATE DESPESA"_s);
        caixas->clear();
        clica(editor->cxButton2);
        // A failed UPDATE keeps the typed value in the input, so the retry below resends it.
        QCOMPARE(caixas->lastText(), u"Erro ao Grava Despesa"_s);
        QCOMPARE(editor->edtValorDespesas->text(), u"20,00"_s);

        db::testing::failStatementsMatching(QString());
        clica(editor->cxButton2);
        // The retry updates the same row rather than adding a second one, and then returns to
        // insert mode.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}}), 1);
        QCOMPARE(db::value(u"SELECT VALOR FROM DESPESA WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}}).toDouble(),
                 20.0);
        QCOMPARE(editor->operacaoDespesa, 0);
    }

    void motoristaDesconhecidoRecusado() {
        novaViagem();
        preencheViagem(editor, QDate::currentDate());
        digita(editor->cbMotorista, u"FULANO DE TAL"_s);
        caixas->clear();
        clica(editor->btnSalvar);
        QVERIFY(editor->isVisible());
        QCOMPARE(caixas->messages.size(), 1);
        // A driver name that is not registered is refused with a message naming the Motorista
        // field. Nothing is saved, and the typed text stays.
        QVERIFY2(caixas->lastText().contains(u"Motorista"_s), qPrintable(caixas->lastText()));
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s), 0);
        QCOMPARE(editor->cbMotorista->text(), u"FULANO DE TAL"_s);

        // A change save keeps the stored driver.
        digita(editor->cbMotorista, u"JOÃO D'ÁVILA"_s);
        clica(editor->btnSalvar);
        const qint64 id = db::value(u"SELECT MAX(IDVIAGEM) FROM VIAGEM"_s).toLongLong();
        abre(id);
        digita(editor->cbMotorista, u"NINGUÉM"_s);
        caixas->clear();
        clica(editor->btnSalvar);
        QVERIFY(editor->isVisible());
        // An unknown driver also blocks a change save, and the stored driver code stays 11.
        QVERIFY(caixas->lastText().contains(u"Motorista"_s));
        QCOMPARE(db::value(u"SELECT CODFUNC FROM VIAGEM WHERE IDVIAGEM = :i"_s, {{u"i"_s, id}}).toLongLong(),
                 11);
    }

    void enterNoBotaoFocadoPressiona() {
        novaViagem();
        digita(editor->dataDespesa, hoje());
        digita(editor->cbItem, u"PEDÁGIO"_s);
        digita(editor->edtQtdeDespesas, u"1"_s);
        digita(editor->edtValorDespesas, u"9,90"_s);
        // Typing can leave a completion list open; it is closed so that Return reaches the button.
        fechaListas();
        editor->cxButton2->setFocus();
        QTest::keyClick(editor->cxButton2, Qt::Key_Return);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA"_s), 1);
        // Enter in an input presses nothing.
        editor->edtRota->setFocus();
        QTest::keyClick(editor->edtRota, Qt::Key_Return);
        QVERIFY(editor->isVisible());
        // Return in a text input neither saves nor closes the editor.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s), 0);
    }

    void enterOuTabAceitamACompletacao_data() {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }

    void enterOuTabAceitamACompletacao() {
        QFETCH(int, tecla);
        novaViagem();
        // The editor is activated and focused so the completion popup can show for the typed
        // prefix.
        ativa(editor);
        editor->cbItem->setFocus();
        digita(editor->cbItem, u"ALIMENT"_s);
        QAbstractItemView* lista = editor->cbItem->completer()->popup();
        QTRY_VERIFY(lista->isVisible());
        // Either key accepts the highlighted completion and closes the list.
        QTest::keyClick(lista, Qt::Key(tecla));
        QCOMPARE(editor->cbItem->text(), u"ALIMENTAÇÃO"_s);
        QVERIFY(!lista->isVisible());

        digita(editor->dataDespesa, hoje());
        digita(editor->edtQtdeDespesas, u"1"_s);
        digita(editor->edtValorDespesas, u"30,00"_s);
        clica(editor->cxButton2);
        // The accepted completion stores the item code of ALIMENTAÇÃO.
        QCOMPARE(db::value(u"SELECT CODITEM FROM DESPESA"_s).toLongLong(), 22);
    }

    void retornoReiniciaQuemAbriu_data() {
        QTest::addColumn<QString>("caminho");
        QTest::newRow("editor -> pesquisa de viagens") << u"viagem"_s;
        QTest::newRow("abastecimento -> pesquisa de abastecimentos") << u"abastecimento"_s;
        QTest::newRow("abastecimento -> editor") << u"linha"_s;
    }

    // Each path opens a child screen from a caller whose filter date was moved forty days back,
    // saves in the child, and returns to the caller. The search paths expect the date back at
    // today, and the editor path expects the focus back on edtFilial.
    void retornoReiniciaQuemAbriu() {
        QFETCH(QString, caminho);
        const QDate antiga = QDate::currentDate().addDays(-40);
        auto* busca = app->screen<Tf_CAbastecimento1>(u"f_CAbastecimento1"_s);
        auto* entrada = app->screen<Tf_Abastecimento>(u"f_Abastecimento"_s);
        // The refuelling-search path needs no saved trip.
        const qint64 id = caminho == u"abastecimento"_s ? 0 : viagemSalva();
        // The swap to the responder comes before the saves, so each message box marks the caller's
        // next activation as a return.
        caixasComoAsReais();

        if (caminho == u"viagem"_s) {
            ativa(pesquisa);
            pesquisa->Data1->setDate(antiga);
            pesquisa->consuotaPorcodviagem(QString::number(id));
            duploClique(pesquisa->cxGrid1, 0);
            ativa(editor);
            digita(editor->edtRota, u"outra rota"_s);
            clica(editor->btnSalvar);
            QVERIFY(!editor->isVisible());
            ativa(pesquisa);
            QCOMPARE(pesquisa->Data1->date(), QDate::currentDate());
        } else if (caminho == u"abastecimento"_s) {
            busca->show();
            ativa(busca);
            busca->Data1->setDate(antiga);
            clica(busca->cxButton2);
            ativa(entrada);
            entrada->cbFilial->setText(u"MATRIZ SUL"_s);
            digita(entrada->edtPlaca, u"ABC1D23"_s);
            digita(entrada->data, hoje());
            entrada->cbFornecedor->setText(u"POSTO BOA VIAGEM"_s);
            clica(entrada->cxButton1);
            QVERIFY(!entrada->isVisible());
            ativa(busca);
            QCOMPARE(busca->Data1->date(), QDate::currentDate());
            busca->close();
        } else {
            abre(id);
            ativa(editor);
            clica(editor->cxButton1);
            QVERIFY(entrada->isVisible());
            ativa(entrada);
            digita(entrada->data, hoje());
            entrada->cbFornecedor->setText(u"POSTO BOA VIAGEM"_s);
            // Focus is moved away from edtFilial before the refuelling save, so finding it back
            // there shows that the return reset the editor.
            editor->edtRota->setFocus();
            clica(entrada->cxButton1);
            QVERIFY(!entrada->isVisible());
            ativa(editor);
            QCOMPARE(editor->focusWidget(), editor->edtFilial);
        }
    }

    void consultarRecusadoEsvaziaALista_data() {
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("filial inválida") << u"X7"_s << hoje();
        QTest::newRow("data inválida") << QString() << u"31/02/2026"_s;
    }

    void consultarRecusadoEsvaziaALista() {
        QFETCH(QString, filial);
        QFETCH(QString, inicio);
        // A search that succeeds first lists the saved trip, so an empty grid afterwards shows
        // that the refused search emptied it.
        QVERIFY(viagemSalva() > 0);
        digita(pesquisa->edtFilial, QString());
        pesquisa->Data1->setDate(QDate::currentDate());
        pesquisa->data2->setDate(QDate::currentDate());
        clica(pesquisa->cxButton1);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 1);

        digita(pesquisa->edtFilial, filial);
        digita(pesquisa->Data1, inicio);
        caixas->clear();
        clica(pesquisa->cxButton1);
        // An invalid filial or an impossible date is refused with one message.
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        // Empties the filial filter that the invalid case typed in.
        digita(pesquisa->edtFilial, QString());
    }
};

QUELMAR_TEST_MAIN(TestViagemOperador)
#include "tst_viagemoperador.moc"
