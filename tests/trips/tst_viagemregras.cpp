// The rules of the trip editor's "Salva" and of its expense panel.

#include "tests/trips/viagemteste.h"

#include "core/helpers/brasil.h"
#include "fuel/abastecimento.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;
using namespace viagemteste;

// Tests the trip editor's save checks, its advance and commission rules, and its expense panel,
// including the fuel lines. init reseeds the database before each test and clears recorded boxes
// and queued answers. cleanup resets any statement-failure pattern. A new trip is opened with the
// search screen's cxButton3 after closing the editor. An existing one is reopened by
// double-clicking the search grid, which sets operacao to 1. Each test then checks the recorded
// boxes, where focus lands and the rows actually written.
class TestViagemRegras : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Records each box the editor shows. Its answers list queues replies for confirmation boxes,
    // and init empties it so a reply left by one test cannot answer another test's box.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_ViagemPesquisa* pesquisa = nullptr;
    // Both screens come from the same fixture. The editor is reached through the search screen's
    // buttons and grid.
    Tf_CadastrodeViagem* editor = nullptr;
    // Today's date in the dd/MM/yyyy form the date fields accept, typed wherever a test needs a
    // valid date.
    const QString hoje = QDate::currentDate().toString(u"dd/MM/yyyy"_s);

    // The editor is closed first so cxButton3 opens it again as a fresh new trip instead of
    // leaving the last test's form in place.
    void novaViagem()
    {
        editor->close();
        clica(pesquisa->cxButton3);
        QVERIFY(editor->isVisible());
    }

    /// A new trip saved with these extra inputs; the list then holds it.
    void salvaNova(const QList<QPair<QWidget*, QString>>& extras = {})
    {
        // The extras are typed after preencheViagem, so they override what it filled. Boxes are
        // cleared just before saving, so only the save's messages are checked. The success text
        // must be among them, but other boxes may appear beside it, as the advance warning does.
        novaViagem();
        preencheViagem(editor, QDate::currentDate());
        for (const auto& [w, t] : extras)
            digita(w, t);
        caixas->clear();
        clica(editor->btnSalvar);
        QVERIFY(caixas->texts().contains(u"Viagem cadastrado com Sucesso !"_s));
    }

    // The double-click opens whichever row the search grid currently holds, so this needs the trip
    // saved by salvaNova to be listed there.
    void reabre()
    {
        editor->close();
        duploClique(pesquisa->cxGrid1);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->operacao, 1);
    }

    // When the focused widget is the inner editor of a DateEdit, this returns the DateEdit itself
    // so it can be compared with the named control.
    QWidget* foco() const
    {
        QWidget* f = QApplication::focusWidget();
        return f && qobject_cast<DateEdit*>(f->parentWidget()) ? f->parentWidget() : f;
    }

    // Fills one expense line dated today and saves it with cxButton2, which the expense tests use
    // both to insert and to update.
    void linhaDespesa(const QString& item, const QString& qtde, const QString& valor)
    {
        digita(editor->dataDespesa, hoje);
        digita(editor->cbItem, item);
        digita(editor->edtQtdeDespesas, qtde);
        digita(editor->edtValorDespesas, valor);
        clica(editor->cxButton2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        semeia();
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        pesquisa = app->screen<Tf_ViagemPesquisa>(u"f_ViagemPesquisa"_s);
        editor = app->screen<Tf_CadastrodeViagem>(u"f_CadastrodeViagem"_s);
    }

    void cleanupTestCase()
    {
        app.reset();
        caixas.reset();
    }

    void init()
    {
        // Reseeding before every test lets the tests expect empty trip, movement and expense
        // tables and a new trip stored under id 1.
        semeia();
        caixas->clear();
        caixas->answers.clear();
    }

    // Runs after every test and replaces whatever failure pattern a test set, such as the
    // expense-insert failure in despesaQueFalhaFicaNosCampos.
    void cleanup() { db::testing::failStatementsMatching(QString()); }

    void checagensDoSalva_data()
    {
        QTest::addColumn<QStringList>("vazios");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");

        const QStringList todos = {u"edtFilial"_s, u"edtPlaca"_s, u"cbMotorista"_s, u"dataSaida"_s,
                                   u"edtKmSaida"_s, u"cbPortariaSaida"_s};
        const QString filial = u"Campo Filial Obrigatorio !"_s;
        const QString saida = u"A movimentação de Saida e Obrigatorioa !"_s;
        const QString entrada = u"A movimentação de Entrada e Obrigatorioa para fecha a viagem !"_s;
        QTest::newRow("tudo vazio") << todos << u"ABERTO"_s << filial << QString();
        QTest::newRow("sem filial") << QStringList{u"edtFilial"_s} << u"ABERTO"_s << filial << QString();
        QTest::newRow("sem placa") << todos.mid(1) << u"ABERTO"_s << u"Campo placa Obrigatorio !"_s << QString();
        QTest::newRow("sem motorista") << todos.mid(2) << u"ABERTO"_s << u"Campo Motorista Obrigatorio !"_s << QString();
        QTest::newRow("sem data de saida") << QStringList{u"dataSaida"_s} << u"FECHADO"_s << saida << u"dataSaida"_s;
        QTest::newRow("sem km de saida") << QStringList{u"edtKmSaida"_s} << u"ABERTO"_s << saida << u"dataSaida"_s;
        QTest::newRow("sem portaria de saida") << QStringList{u"cbPortariaSaida"_s} << u"ABERTO"_s << saida << u"dataSaida"_s;
        QTest::newRow("fechada sem entrada") << QStringList() << u"FECHADO"_s << entrada << u"dataEntrada"_s;
        QTest::newRow("fechada sem km de entrada") << QStringList{u"edtKmEntrada"_s} << u"FECHADO"_s << entrada
                                                   << u"dataEntrada"_s;
    }

    void checagensDoSalva()
    {
        QFETCH(QStringList, vazios);
        QFETCH(QString, situacao);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);

        novaViagem();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        preencheViagem(editor, QDate::currentDate());
        // For a closed trip without edtKmEntrada listed, the entry movement stays blank. When
        // edtKmEntrada is listed, the entry date and gate are filled and only the km is then
        // cleared by the loop below.
        if (situacao == u"FECHADO"_s && !vazios.contains(u"edtKmEntrada"_s)) {
            // "fechada sem entrada": the whole entry movement is missing
        } else if (situacao == u"FECHADO"_s) {
            digita(editor->dataEntrada, hoje);
            digita(editor->cbPortariaEntrada, u"PORTÃO SUL"_s);
        }
        editor->cbSituacao->setText(situacao);
        // Each named control is emptied according to its type: a DateEdit is cleared, a combo box
        // gets empty edit text, and anything else is taken as a QLineEdit.
        for (const QString& nome : vazios) {
            QObject* c = testsupport::control(editor, nome);
            if (auto* d = qobject_cast<DateEdit*>(c))
                d->clear();
            else if (auto* cb = qobject_cast<QComboBox*>(c))
                cb->setEditText(QString());
            else
                qobject_cast<QLineEdit*>(c)->clear();
        }
        clica(editor->btnSalvar);
        // Exactly one box per case, always with the same title and flags.
        QCOMPARE(caixas->texts(), QStringList{mensagem});
        QCOMPARE(caixas->messages.first().title, u"Atenção !"_s);
        QCOMPARE(caixas->messages.first().flags, 48);
        // The focus check applies only to the exit and entry rows. The branch, plate and driver
        // rows leave foco empty.
        if (!foco.isEmpty())
            QCOMPARE(this->foco(), testsupport::control<QWidget>(editor, foco));
        QVERIFY(editor->isVisible());
        // A refused save writes neither the trip nor its movement.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s) + conta(u"SELECT COUNT(*) FROM MOVIMENTAPORTARIA"_s), 0);
    }

    void valoresQueNaoSaoNumerosNemDatas_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // Each row puts one bad value on top of an otherwise valid form. The last row uses
        // 31/02/2026, which is not a calendar date, and must give the date message instead of the
        // number message.
        QTest::newRow("frete") << u"edtValorFrete"_s << u"MIL"_s << brasil::invalidNumberMessage(u"Valor do Frete"_s);
        QTest::newRow("km de saida") << u"edtKmSaida"_s << u"12X"_s << brasil::invalidNumberMessage(u"Km Saida"_s);
        QTest::newRow("adiantamento") << u"edtValorAdiantamento"_s << u"1,2,3"_s
                                      << brasil::invalidNumberMessage(u"Valor Adiantado"_s);
        QTest::newRow("filial") << u"edtFilial"_s << u"SETE"_s << brasil::invalidNumberMessage(u"Filial"_s);
        QTest::newRow("data do acerto") << u"edtDataAcerto"_s << u"31/02/2026"_s
                                        << brasil::invalidDateMessage(u"Data do Acerto"_s);
    }

    void valoresQueNaoSaoNumerosNemDatas()
    {
        QFETCH(QString, controle);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        novaViagem();
        preencheViagem(editor, QDate::currentDate());
        digita(testsupport::control<QWidget>(editor, controle), texto);
        clica(editor->btnSalvar);
        QCOMPARE(caixas->texts(), QStringList{mensagem});
        QVERIFY(editor->isVisible());
        // Only the movement table is checked to confirm the refused save wrote nothing there.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM MOVIMENTAPORTARIA"_s), 0);
    }

    // The advance decision depends only on which of its two fields are filled. Neither gives Zero,
    // with one row saved and a NULL value. Exactly one gives Aviso, with a warning and no row.
    // Both give Completo, with one row storing the typed value.
    void decisaoDoAdiantamento_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("decisao");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("aviso");
        using A = Tf_CadastrodeViagem::Adiantamento;
        QTest::newRow("sem data nem valor") << QString() << QString() << int(A::Zero) << 1 << false;
        QTest::newRow("so o valor") << QString() << u"500"_s << int(A::Aviso) << 0 << true;
        QTest::newRow("so a data") << u"01/03/2026"_s << QString() << int(A::Aviso) << 0 << true;
        QTest::newRow("data e valor") << u"01/03/2026"_s << u"500,10"_s << int(A::Completo) << 1 << false;
    }

    void decisaoDoAdiantamento()
    {
        QFETCH(QString, data);
        QFETCH(QString, valor);
        QFETCH(int, decisao);
        QFETCH(int, linhas);
        QFETCH(bool, aviso);
        // The static decision is checked directly first, then through a full save of the same
        // inputs.
        QCOMPARE(int(Tf_CadastrodeViagem::insertAdiantamentoVerificada(!data.isEmpty(), !valor.isEmpty())), decisao);

        salvaNova({{editor->dtAdiantamento, data}, {editor->edtValorAdiantamento, valor}});
        const QString texto =
            u"Para registra o adiantamento informe os campos Data Adiantamento e Valor Adiantamento !"_s;
        QCOMPARE(caixas->texts().contains(texto), aviso);
        // The trip itself is saved in every case, whatever happens to the advance.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s), 1);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ADIANTAMENTO WHERE IDVIAGEM = 1"_s), linhas);
        if (decisao == int(Tf_CadastrodeViagem::Adiantamento::Zero))
            QVERIFY(db::value(u"SELECT VALORADIANTAMENTO FROM ADIANTAMENTO"_s).isNull());
        if (decisao == int(Tf_CadastrodeViagem::Adiantamento::Completo))
            QCOMPARE(brasil::toNumber(db::value(u"SELECT VALORADIANTAMENTO FROM ADIANTAMENTO"_s)), 500.10);
    }

    void viagemAbertaSemEntradaENumerosComVirgula()
    {
        // "1.000,25" uses a dot for thousands and a comma for decimals and must be stored as
        // 1000.25.
        salvaNova({{editor->dtAdiantamento, hoje}, {editor->edtValorAdiantamento, u"1.000,25"_s}});
        const db::RowSet m = db::select(u"SELECT KMSAIDA, KMENTRADA, IDPORTARIAENTRADA, DATAENTRADA, IDPOTARIASAIDA "
                                        "FROM MOVIMENTAPORTARIA"_s);
        // An open trip stores an entry km of 0, entry gate 0 and a NULL entry date. The exit gate
        // and the other values come from what preencheViagem entered.
        QCOMPARE(brasil::toNumber(m.value(0, 0)), 120500.5);
        QCOMPARE(brasil::toNumber(m.value(0, 1)), 0.0);
        QCOMPARE(m.value(0, 2).toLongLong(), 0);
        QVERIFY(m.value(0, 3).isNull());
        QCOMPARE(m.value(0, 4).toLongLong(), 1);
        const db::RowSet v = db::select(u"SELECT VLFRETE, ROTA, OBS, CODFUNC, CODFILIAL FROM VIAGEM"_s);
        QCOMPARE(brasil::toNumber(v.value(0, 0)), 1500.5);
        QCOMPARE(v.value(0, 1).toString(), u"CURITIBA - SÃO PAULO"_s);
        QCOMPARE(v.value(0, 2).toString(), u"CARGA D'ÁGUA"_s);
        QCOMPARE(v.value(0, 3).toLongLong(), 11);
        QCOMPARE(v.value(0, 4).toLongLong(), 7);
        QCOMPARE(brasil::toNumber(db::value(u"SELECT VALORADIANTAMENTO FROM ADIANTAMENTO"_s)), 1000.25);
    }

    // The commission is read from the employee's COMISAO on every save. The first save stores
    // 2.75, and after the percentage is changed to 1.25, saving the reopened trip stores 1.25.
    void comissaoFracionariaNasDuasGravacoes()
    {
        salvaNova();
        QCOMPARE(brasil::toNumber(db::value(u"SELECT COMISSAO FROM VIAGEM"_s)), 2.75);
        db::exec(u"UPDATE FUNCIONARIO SET COMISAO = 1.25 WHERE MATRICULA = 11"_s);
        reabre();
        clica(editor->btnSalvar);
        QCOMPARE(brasil::toNumber(db::value(u"SELECT COMISSAO FROM VIAGEM"_s)), 1.25);

        // A driver without a percentage gets 0; a name that is no employee is refused, and the
        // stored driver stays.
        reabre();
        // PEDRO has no percentage, so the save stores 0.
        digita(editor->cbMotorista, u"PEDRO"_s);
        clica(editor->btnSalvar);
        QCOMPARE(brasil::toNumber(db::value(u"SELECT COMISSAO FROM VIAGEM"_s)), 0.0);
        reabre();
        // A name that matches no employee gives a single box naming the driver. The row keeps
        // CODFUNC 12 and commission 0 from the previous save.
        digita(editor->cbMotorista, u"NINGUÉM"_s);
        caixas->clear();
        clica(editor->btnSalvar);
        QCOMPARE(caixas->messages.size(), 1);
        QVERIFY(caixas->lastText().contains(u"Motorista"_s));
        QVERIFY(editor->isVisible());
        QCOMPARE(db::value(u"SELECT CODFUNC FROM VIAGEM"_s).toLongLong(), 12);
        QCOMPARE(brasil::toNumber(db::value(u"SELECT COMISSAO FROM VIAGEM"_s)), 0.0);
    }

    // Clearing the settlement date on a reopened trip and saving keeps the stored 20/03/2026
    // rather than erasing it.
    void dataDoAcertoApagadaFica()
    {
        salvaNova({{editor->dtAdiantamento, hoje}, {editor->edtValorAdiantamento, u"100"_s},
                   {editor->edtDataAcerto, u"20/03/2026"_s}});
        reabre();
        QCOMPARE(editor->edtDataAcerto->text(), u"20/03/2026"_s);
        editor->edtDataAcerto->clear();
        clica(editor->btnSalvar);
        QCOMPARE(brasil::toDate(db::value(u"SELECT DATAACERTO FROM ADIANTAMENTO"_s)), QDate(2026, 3, 20));
    }

    // With no advance typed, the first save stores a NULL value. Closing the trip, with its entry
    // movement filled, then stores 0 and FECHADO.
    void viagemFechadaSemValorDeAdiantamentoGuardaZero()
    {
        salvaNova();
        QVERIFY(db::value(u"SELECT VALORADIANTAMENTO FROM ADIANTAMENTO"_s).isNull());
        reabre();
        editor->cbSituacao->setText(u"FECHADO"_s);
        digita(editor->dataEntrada, hoje);
        digita(editor->edtKmEntrada, u"121000"_s);
        digita(editor->cbPortariaEntrada, u"PORTÃO SUL"_s);
        clica(editor->btnSalvar);
        QCOMPARE(brasil::toNumber(db::value(u"SELECT VALORADIANTAMENTO FROM ADIANTAMENTO"_s)), 0.0);
        QCOMPARE(db::value(u"SELECT SITUACAO FROM VIAGEM"_s).toString(), u"FECHADO"_s);
    }

    // The expense checks run in the order date, item, quantity, value. The complete row uses "1,5"
    // and "1.010,10" to check decimal-comma and thousands-dot parsing.
    void checagensDaDespesa_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("qtde");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("tudo vazio") << QString() << QString() << QString() << QString() << u"Data Campo Obrigatorio !"_s;
        QTest::newRow("sem item") << hoje << QString() << QString() << QString() << u"Item Campo Obrigatorio !"_s;
        QTest::newRow("sem qtde") << hoje << u"PEDÁGIO"_s << QString() << u"10"_s << u"Qtde Campo Obrigatorio !"_s;
        QTest::newRow("sem valor") << hoje << u"PEDÁGIO"_s << u"1"_s << QString() << u"Valor Campo Obrigatorio !"_s;
        QTest::newRow("valor que nao e numero") << hoje << u"PEDÁGIO"_s << u"1"_s << u"DEZ"_s
                                               << brasil::invalidNumberMessage(u"Valor Total"_s);
        QTest::newRow("completa") << hoje << u"PEDÁGIO"_s << u"1,5"_s << u"1.010,10"_s << QString();
    }

    void checagensDaDespesa()
    {
        QFETCH(QString, data);
        QFETCH(QString, item);
        QFETCH(QString, qtde);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        novaViagem();
        linhaDespesa(item, qtde, valor);
        // linhaDespesa always types today's date, so the date is cleared here for rows that need
        // it empty.
        if (data.isEmpty())
            editor->dataDespesa->clear();
        // The first click may already have raised a box. The boxes are cleared and the date and
        // item set directly before clicking again, so only the second click's message is compared.
        if (data.isEmpty() || item.isEmpty()) {
            caixas->clear();
            editor->dataDespesa->setText(data);
            editor->cbItem->setText(item);
            clica(editor->cxButton2);
        }
        QCOMPARE(caixas->texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA"_s), mensagem.isEmpty() ? 1 : 0);
        if (mensagem.isEmpty()) {
            // A saved line stores the item's code (21 for PEDÁGIO after seeding), supplier 0 and
            // advance flag N because the box is unticked. It is tied to the editor's codviagem,
            // and the value field is emptied afterwards.
            const db::RowSet d = db::select(u"SELECT QTDE, VALOR, CODITEM, CODFORNEC, PAGOADIANTAMENTO, IDVIAGEM FROM DESPESA"_s);
            QCOMPARE(brasil::toNumber(d.value(0, 0)), 1.5);
            QCOMPARE(brasil::toNumber(d.value(0, 1)), 1010.10);
            QCOMPARE(d.value(0, 2).toLongLong(), 21);
            QCOMPARE(d.value(0, 3).toLongLong(), 0);
            QCOMPARE(d.value(0, 4).toString(), u"N"_s);
            QCOMPARE(d.value(0, 5).toString(), editor->codviagem);
            QCOMPARE(editor->edtValorDespesas->text(), QString());
        } else {
            QCOMPARE(caixas->messages.first().flags, 48);
            // A refused line keeps the typed value in its field.
            QCOMPARE(editor->edtValorDespesas->text(), valor);
        }
    }

    void linhaClicadaAtualizaUmaVezDepoisInsere()
    {
        novaViagem();
        linhaDespesa(u"PEDÁGIO"_s, u"1"_s, u"10"_s);
        linhaDespesa(u"ALIMENTAÇÃO"_s, u"2"_s, u"20"_s);
        cliqueLinha(editor->DBGrid2, 0);
        QCOMPARE(editor->operacaoDespesa, 1);
        QCOMPARE(editor->cbItem->text(), u"PEDÁGIO"_s);
        QCOMPARE(editor->edtValorDespesas->text(), u"10,00"_s);
        QVERIFY(!editor->ckAdiantamentoDespesa->isChecked());
        digita(editor->edtValorDespesas, u"12,5"_s);
        editor->ckAdiantamentoDespesa->setChecked(true);
        clica(editor->cxButton2);
        QCOMPARE(editor->operacaoDespesa, 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA"_s), 2);
        QCOMPARE(brasil::toNumber(db::value(u"SELECT VALOR FROM DESPESA WHERE IDDESPESA = 1"_s)), 12.5);
        QCOMPARE(db::value(u"SELECT PAGOADIANTAMENTO FROM DESPESA WHERE IDDESPESA = 1"_s).toString(), u"S"_s);

        linhaDespesa(u"PEDÁGIO"_s, u"1"_s, u"30"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA"_s), 3);
        QCOMPARE(editor->DBGrid2->text(2, u"valor"_s), u"30,00"_s);

        // A flag that is empty reads as ticked.
        db::exec(u"UPDATE DESPESA SET PAGOADIANTAMENTO = NULL WHERE IDDESPESA = 2"_s);
        // The flag is cleared directly in the table, so the grid is reloaded before the line is
        // clicked.
        editor->consultaDespesa(editor->codviagem);
        cliqueLinha(editor->DBGrid2, 1);
        QVERIFY(editor->ckAdiantamentoDespesa->isChecked());
    }

    void salvaRecusadoVoltaAInserir()
    {
        novaViagem();
        linhaDespesa(u"PEDÁGIO"_s, u"1"_s, u"10"_s);
        cliqueLinha(editor->DBGrid2, 0);
        editor->edtQtdeDespesas->clear();
        caixas->clear();
        clica(editor->cxButton2);
        QCOMPARE(caixas->texts(), QStringList{u"Qtde Campo Obrigatorio !"_s});
        QCOMPARE(editor->operacaoDespesa, 0);
        digita(editor->edtQtdeDespesas, u"3"_s);
        clica(editor->cxButton2);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA"_s), 2);
        QCOMPARE(brasil::toNumber(db::value(u"SELECT QTDE FROM DESPESA WHERE IDDESPESA = 1"_s)), 1.0);
    }

    void despesaQueFalhaFicaNosCampos()
    {
        novaViagem();
        // Every statement matching the insert fails. The panel shows its error and keeps the typed
        // text unchanged, including "10" without reformatting.
        db::testing::failStatementsMatching(u"INSERT INTO DESPESA"_s);
        linhaDespesa(u"PEDÁGIO"_s, u"1"_s, u"10"_s);
        QCOMPARE(caixas->texts(), QStringList{u"Erro ao Grava Despesa"_s});
        QCOMPARE(editor->cbItem->text(), u"PEDÁGIO"_s);
        QCOMPARE(editor->edtValorDespesas->text(), u"10"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA"_s), 0);
    }

    void deleteDeDespesaPerguntaAntes()
    {
        novaViagem();
        linhaDespesa(u"PEDÁGIO"_s, u"1"_s, u"10"_s);
        cliqueLinha(editor->DBGrid2, 0);
        caixas->clear();
        // Cancel on the confirmation keeps the line. With no answer queued, the second Delete
        // removes it and empties the grid.
        caixas->answers = {ui::IDCANCEL};
        teclaDelete(editor->DBGrid2);
        QCOMPARE(caixas->texts(), QStringList{u"Deseja realmente deleta o registro de Despesa ?"_s});
        QCOMPARE(caixas->messages.first().title, u"Confimação !"_s);
        QCOMPARE(caixas->messages.first().flags, 65);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA"_s), 1);
        caixas->clear();
        teclaDelete(editor->DBGrid2);
        QCOMPARE(caixas->lastText(), u"Despesa excluido com Sucesso !"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA"_s), 0);
        QCOMPARE(editor->DBGrid2->rowCount(), 0);
    }

    // Delete, key-up and double-click on empty grids must raise no box. Double-clicking an empty
    // search grid does not open the editor. cxButton2 on the search screen with no row gives one
    // "not found" box.
    void gestosEmGradeVaziaNaoFazemNada()
    {
        novaViagem();
        caixas->clear();
        teclaDelete(editor->DBGrid1);
        teclaDelete(editor->DBGrid2);
        editor->DBGrid1KeyUp();
        editor->DBGrid2KeyUp();
        editor->DBGrid1DblClick();
        QCOMPARE(caixas->texts(), QStringList());
        editor->close();
        pesquisa->consuotaPorcodviagem(u"999"_s);
        pesquisa->cxGrid1DBTableView1CellDblClick();
        QVERIFY(!editor->isVisible());
        clica(pesquisa->cxButton2);
        QCOMPARE(caixas->texts(), QStringList{u"Não foi encontrado registro !"_s});
        QCOMPARE(caixas->messages.first().flags, 48);
    }

    void adicionarAbastecimento()
    {
        novaViagem();
        // Branch 99 is unknown, so cxButton1 refuses to open the fuel screen until both branch and
        // plate are valid.
        digita(editor->edtFilial, u"99"_s);
        sai(editor->edtFilial);
        digita(editor->edtPlaca, u"ABC1D23"_s);
        sai(editor->edtPlaca);
        clica(editor->cxButton1);
        QCOMPARE(caixas->texts(), QStringList{u"Informe Filial e Placa validos !"_s});
        QVERIFY(!f_Abastecimento->isVisible());

        digita(editor->edtFilial, u"7"_s);
        sai(editor->edtFilial);
        caixas->clear();
        clica(editor->cxButton1);
        QCOMPARE(caixas->texts(), QStringList());
        // The fuel screen opens as a separate window owned by the editor, in mode 1. When its
        // branch combo exists, the branch is shown and locked.
        QCOMPARE(f_Abastecimento->codoperacao, 1);
        QVERIFY(f_Abastecimento->isVisible());
        QCOMPARE(f_Abastecimento->parentWidget(), editor);
        QVERIFY(f_Abastecimento->isWindow());
        if (f_Abastecimento->cbFilial) {
            QCOMPARE(f_Abastecimento->cbFilial->currentText(), u"MATRIZ SUL"_s);
            QVERIFY(!f_Abastecimento->cbFilial->isEnabled());
            QCOMPARE(f_Abastecimento->edtVeiculo->text(), u"SCANIA R450"_s);
            QVERIFY(f_Abastecimento->ckPago->isEnabled());
        }
        f_Abastecimento->close();

        // What the refuelling screen saves on the new trip follows it to its stored key.
        db::exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, VALORTOTAL, PAGOADIANTAMENTO) "
                 "VALUES (1, :v, 7, 80, 'S')"_s,
                 {{u"v"_s, editor->codviagem.toLongLong()}});
        editor->atualizaAbastecimento(editor->codviagem);
        QCOMPARE(editor->DBGrid1->rowCount(), 1);
        preencheViagem(editor, QDate::currentDate());
        clica(editor->btnSalvar);
        QCOMPARE(db::value(u"SELECT IDVIAGEM FROM ABASTECIMENTO"_s).toLongLong(), 1);

        // Delete key on a fuel line asks first.
        reabre();
        caixas->clear();
        editor->DBGrid1->setCurrentRow(0);
        // With no answer queued, the confirmation goes through, so both the question and the
        // success box appear and the line is deleted.
        teclaDelete(editor->DBGrid1);
        QCOMPARE(caixas->texts(), (QStringList{u"Deseja realmente deleta o registro de Abastecimento ?"_s,
                                               u"Abastecimento excluido com Sucesso !"_s}));
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ABASTECIMENTO"_s), 0);
        QCOMPARE(editor->DBGrid1->rowCount(), 0);
    }

    // Deleting an unsaved trip removes only its own expense line and leaves no VIAGEMPROVISORIA
    // row. The trip saved earlier stays in VIAGEM, while the search grid ends empty.
    void excluirViagemNovaSoLevaAsLinhasDela()
    {
        salvaNova();
        novaViagem();
        linhaDespesa(u"PEDÁGIO"_s, u"1"_s, u"10"_s);
        caixas->clear();
        clica(editor->cxButton3);
        QCOMPARE(caixas->texts(),
                 (QStringList{u"Deseja realmente excluir a viagem ?"_s, u"Viagem Excluida com sucesso !"_s}));
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA"_s), 0);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s), 1);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEMPROVISORIA"_s), 0);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
    }
};

QUELMAR_TEST_MAIN(TestViagemRegras)
#include "tst_viagemregras.moc"
