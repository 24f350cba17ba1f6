// The ledger and the transaction entry as the operator uses them: new money in and out, changes,
// the filters with their bounds, deletes, full keys and branch codes, and refused inputs.

#include "finance/datamodule.h"
#include "finance/gradecontrole.h"
#include "finance/lancartransacao.h"
#include "finance/transacoesfinanceira.h"
#include "tests/finance/financeteste.h"

#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;
using namespace gestos;
using namespace financeteste;

// Drives the ledger (Tf_TransacoesFinanceira) and the entry screen (Tf_LancarTransacao) inside an
// AppFixture, reading results back from DataModule1's query, the painted panels, the message
// recorder and TRANSACOES itself.
class TestLancamento : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_TransacoesFinanceira* razao = nullptr;
    Tf_LancarTransacao* lancar = nullptr;

    // Tests that need rows before the first opening reset the app, insert, and call abre again;
    // abre then shows the ledger modally and runs FormActivate as an activation would.
    void abre() {
        app.reset();
        caixas.reset(); // one recorder at a time: the old one would uninstall the new one's responder
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        razao = app->screen<Tf_TransacoesFinanceira>(u"f_TransacoesFinanceira"_s);
        lancar = app->screen<Tf_LancarTransacao>(u"f_LancarTransacao"_s);
        ui::showModal(razao);
        razao->FormActivate();
    }

    // The ledger's list is DataModule1's Q_Lancamento; chaves and escolhe read it directly instead
    // of going through the grid.
    db::DataQuery* lista() const { return DataModule1->Q_Lancamento; }

    /// The keys listed, in list order.
    QList<qint64> chaves() const {
        QList<qint64> out;
        for (int r = 0; r < lista()->recordCount(); ++r)
            out << lista()->rows().value(r, u"IDTRANSACOES"_s).toLongLong();
        return out;
    }

    /// What row panel `i` of the grid shows.
    QString mostrado(int i, const char* rotulo) const {
        // i is a panel index counted from the first visible row (see topo), not a list row; labels
        // are found by object name.
        return razao->DBCtrlGrid1->painel(i)->findChild<QLabel*>(QString::fromLatin1(rotulo))->text();
    }

    /// Makes the listed transaction with this key the current row, by a click on its panel.
    void escolhe(qint64 chave) {
        // setLinhaAtual moves the grid to the row first; the clicked panel is the row minus topo,
        // e.g. row 5 with topo 2 gives panel 3. The last check confirms the click moved the
        // query's current row.
        const int linha = int(chaves().indexOf(chave));
        QVERIFY(linha >= 0);
        razao->DBCtrlGrid1->setLinhaAtual(linha);
        const int painel = linha - razao->DBCtrlGrid1->topo();
        QTest::mouseClick(razao->DBCtrlGrid1->painel(painel), Qt::LeftButton);
        QCOMPARE(lista()->currentRow(), linha);
    }

    // Types both date pickers and presses SpeedButton1, which applies the period.
    void periodo(const QString& inicio, const QString& fim) {
        digita(razao->DateTimePicker1, inicio);
        digita(razao->DateTimePicker2, fim);
        clica(razao->SpeedButton1);
    }

    // Fails with the missing text in the message instead of going on with index -1.
    static void escolheNaLista(QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        QVERIFY2(i >= 0, qPrintable(texto));
        c->setCurrentIndex(i);
    }

  private Q_SLOTS:
    // Every test starts from the registrations with the ledger open.
    void init() {
        cadastros();
        abre();
    }

    // Same order as abre: the app first, then the recorder.
    void cleanup() {
        app.reset();
        caixas.reset();
    }

    void primeiraAberturaEAtivacao() {
        // The app opened by init is dropped so the two old transactions exist before the first
        // opening.
        app.reset();
        insere({.id = 1, .data = QDateTime(QDate(2020, 1, 5), QTime(10, 0))});
        insere({.id = 2, .data = QDateTime(QDate(2024, 6, 1), QTime(0, 0))});
        abre();
        // The first visit lists every transaction, newest key first, whatever the period shows.
        QCOMPARE(chaves(), (QList<qint64>{2, 1}));
        const QDate hoje = QDate::currentDate();
        // The period defaults to the first of this month through today.
        QCOMPARE(razao->DateTimePicker1->date(), QDate(hoje.year(), hoje.month(), 1));
        QCOMPARE(razao->DateTimePicker2->date(), hoje);
        // The operation filter holds eight entries with DEPÓSITO shown first.
        QCOMPARE(razao->ComboBox1->count(), 8);
        QCOMPARE(razao->ComboBox1->currentText(), u"DEPÓSITO"_s);
        // Activation keeps the last filter's rows.
        periodo(u"01/01/2020"_s, u"31/01/2020"_s);
        QCOMPARE(chaves(), QList<qint64>{1});
        razao->FormActivate();
        QCOMPARE(chaves(), QList<qint64>{1});
        // The list as painted: padded key and branch, date and time (the date alone at midnight).
        periodo(u"01/01/2020"_s, u"31/12/2024"_s);
        QCOMPARE(mostrado(0, "lblID"), u"0002"_s);
        QCOMPARE(mostrado(0, "lblFilial"), u"07"_s);
        QCOMPARE(mostrado(0, "lblData"), u"01/06/2024"_s);
        QCOMPARE(mostrado(1, "lblData"), u"05/01/2020 10:00:00"_s);
        QCOMPARE(mostrado(0, "lblConta"), u"AG:1234 CONTA:5678-9"_s);
        QCOMPARE(mostrado(0, "lblDestino"), u"POSTO BOA VIAGEM"_s);
        QCOMPARE(mostrado(0, "lblTipo"), u"DEPÓSITO"_s);
        // A whole amount shows without decimals: 100 reads "100".
        QCOMPARE(mostrado(0, "lblValor"), u"100"_s);
    }

    // The period is narrowed to today so new entries, stamped with the saving time, appear in the
    // list.
    void entradaESaida() {
        periodo(QDate::currentDate().toString(u"dd/MM/yyyy"_s),
                QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        clica(razao->SpeedButton5);
        QVERIFY(lancar->isVisible());
        // A new key is shown padded to twelve digits; with an empty table it is 1.
        QCOMPARE(lancar->Label16->text(), u"000000000001"_s);
        QCOMPARE(lancar->ComboBox1->currentText(), u"FORNECEDOR"_s);
        escolheNaLista(lancar->ComboBox2, u"7-MATRIZ SUL"_s);
        escolheNaLista(lancar->ComboBox5, u"BANCO DO BRASIL"_s);
        // Choosing the bank fills the account combo with that bank's account.
        QCOMPARE(lancar->ComboBox6->currentText(), u"AG:1234 CONTA:5678-9"_s);
        escolheNaLista(lancar->ComboBox3, u"DEPÓSITO"_s);
        // "1.500,00" uses a dot for thousands and a comma for decimals; it is stored as 1500.00,
        // 150000 cents.
        digita(lancar->Edit3, u"1.500,00"_s);
        digita(lancar->Edit1, u"posto"_s);
        // The name filter "posto" narrows the counterpart grid to the single matching supplier.
        QCOMPARE(lancar->DBGrid1->rowCount(), 1);
        digita(lancar->Edit4, u"frete de março"_s);
        // The stored date must fall between one second before and one second after the save.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        clica(lancar->SpeedButton1);
        QCOMPARE(caixas->texts(), QStringList{u"Registro Salvo com Sucesso !"_s});
        QVERIFY(!lancar->isVisible());
        QCOMPARE(linha(1), u"FILIAL=7|BANCO=1|CONTA=1|IDDESTINATARIO=3|TIPODESTINATARIO=1|VALOR=150000|"
                           "DESCRICAO=FRETE DE MARÇO|TIPOOPERACAO=1"_s);
        QVERIFY(dataDe(1) >= antes && dataDe(1) <= QDateTime::currentDateTime().addSecs(1));

        // Money out to an employee, chosen by a click in the counterpart list.
        clica(razao->SpeedButton5);
        // The next key follows, and amount and name are emptied for the new entry.
        QCOMPARE(lancar->Label16->text(), u"000000000002"_s);
        QVERIFY(lancar->Edit3->text().isEmpty() && lancar->Edit1->text().isEmpty());
        QCOMPARE(lancar->Edit4->text(), u"FRETE DE MARÇO"_s); // the description is kept
        // Switching to FUNCIONARIO relabels the name field and its placeholder.
        escolheNaLista(lancar->ComboBox1, u"FUNCIONARIO"_s);
        QCOMPARE(lancar->Label3->text(), u"Funcionario:"_s);
        QCOMPARE(lancar->Edit1->placeholderText(), u"Nome do Funcionario"_s);
        escolheNaLista(lancar->ComboBox2, u"150-FILIAL CENTRO"_s);
        escolheNaLista(lancar->ComboBox5, u"ITAÚ"_s);
        escolheNaLista(lancar->ComboBox3, u"SAQUE"_s);
        QCOMPARE(lancar->ComboBox6->currentText(), u"AG:99 CONTA:1-0"_s);
        // SAQUE makes the amount an outflow: "250,75" is stored as -25075 cents, with
        // TIPODESTINATARIO 3 for the employee.
        digita(lancar->Edit3, u"250,75"_s);
        // Edit2 filters by CPF: "456" leaves only employee 11, and the click on that row fills
        // name and CPF.
        digita(lancar->Edit2, u"456"_s);
        QCOMPARE(lancar->DBGrid1->rowCount(), 1);
        cliqueLinha(lancar->DBGrid1, 0);
        QCOMPARE(lancar->Edit1->text(), u"JOÃO D'ÁVILA"_s);
        QCOMPARE(lancar->Edit2->text(), u"123.456.789-00"_s);
        digita(lancar->Edit4, u"adiantamento"_s);
        clica(lancar->SpeedButton1);
        QCOMPARE(caixas->lastText(), u"Registro Salvo com Sucesso !"_s);
        QCOMPARE(linha(2), u"FILIAL=150|BANCO=2|CONTA=2|IDDESTINATARIO=11|TIPODESTINATARIO=3|VALOR=-25075|"
                           "DESCRICAO=ADIANTAMENTO|TIPOOPERACAO=4"_s);

        // The ledger was reloaded: credit and debit.
        QCOMPARE(chaves(), (QList<qint64>{2, 1}));
        const db::RowSet& r = lista()->rows();
        // The list splits VALOR by sign into CREDITO and DEBITO, the other column being zero.
        QCOMPARE(brasil::toCents(r.value(0, u"CREDITO"_s)), 0);
        QCOMPARE(brasil::toCents(r.value(0, u"DEBITO"_s)), -25075);
        QCOMPARE(brasil::toCents(r.value(1, u"CREDITO"_s)), 150000);
        QCOMPARE(brasil::toCents(r.value(1, u"DEBITO"_s)), 0);
        // The panel shows decimals only where needed: "-250,75" but "1500".
        QCOMPARE(mostrado(0, "lblValor"), u"-250,75"_s);
        QCOMPARE(mostrado(0, "lblFilial"), u"150"_s);
        QCOMPARE(mostrado(0, "lblDestino"), u"JOÃO D'ÁVILA"_s);
        QCOMPARE(mostrado(1, "lblValor"), u"1500"_s);
    }

    // Each row names the counterpart kind, operation, amount and name to enter, and the single
    // warning expected.
    void entradasRecusadas_data() {
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("menos numa saída")
            << u"FORNECEDOR"_s << u"SAQUE"_s << u"-10,00"_s << QString()
            << u"A operação \"SAQUE\" já lança o valor como saída: informe o valor sem "
               "o sinal de menos !"_s;
        QTest::newRow("valor com letras") << u"FORNECEDOR"_s << u"DEPÓSITO"_s << u"12a"_s << QString()
                                          << u"O campo Valor não é um número válido !"_s;
        // 99.999.999,99 is the largest accepted amount, so 100 million is refused.
        QTest::newRow("valor grande demais")
            << u"FORNECEDOR"_s << u"DEPÓSITO"_s << u"100.000.000,00"_s << QString()
            << u"O valor informado é maior que o permitido (99.999.999,99) !"_s;
        QTest::newRow("cliente com nome")
            << u"CLIENTE"_s << u"DEPÓSITO"_s << u"10"_s << u"MARIA"_s
            << u"Clientes não têm cadastro: deixe o nome em branco para lançar a "
               "transação de um cliente !"_s;
        QTest::newRow("nome sem cadastro")
            << u"FORNECEDOR"_s << u"DEPÓSITO"_s << u"10"_s << u"NINGUÉM"_s
            << u"Escolha o destinatário na lista: nenhum cadastro corresponde ao nome "
               "informado !"_s;
    }

    // A refusal must keep the entry screen open with the typed amount untouched and write nothing.
    void entradasRecusadas() {
        QFETCH(QString, para);
        QFETCH(QString, operacao);
        QFETCH(QString, valor);
        QFETCH(QString, nome);
        QFETCH(QString, mensagem);
        clica(razao->SpeedButton5);
        escolheNaLista(lancar->ComboBox1, para);
        escolheNaLista(lancar->ComboBox3, operacao);
        digita(lancar->Edit3, valor);
        digita(lancar->Edit1, nome);
        clica(lancar->SpeedButton1);
        QCOMPARE(caixas->texts(), QStringList{mensagem});
        QCOMPARE(caixas->messages.last().title, u"Atenção !"_s);
        QVERIFY(lancar->isVisible());
        QCOMPARE(lancar->Edit3->text(), valor);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TRANSACOES"_s).toInt(), 0);
    }

    void semValorENomeVazio() {
        // Empty amount: 0; empty name: counterpart 0 even with a match highlighted; a minus typed
        // on an operation without a sign is a debit.
        clica(razao->SpeedButton5);
        // The name is typed and then cleared, so a match was highlighted before the save.
        digita(lancar->Edit1, u"posto"_s);
        lancar->Edit1->clear();
        clica(lancar->SpeedButton1);
        QCOMPARE(linha(1), u"FILIAL=7|BANCO=1|CONTA=1|IDDESTINATARIO=0|TIPODESTINATARIO=1|VALOR=0|DESCRICAO=|"
                           "TIPOOPERACAO=1"_s);
        clica(razao->SpeedButton5);
        digita(lancar->Edit3, u"-35,5"_s);
        digita(lancar->Edit1, u"a"_s); // both suppliers match: the first is stored
        clica(lancar->SpeedButton1);
        QCOMPARE(linha(2),
                 u"FILIAL=7|BANCO=1|CONTA=1|IDDESTINATARIO=3|TIPODESTINATARIO=1|VALOR=-3550|DESCRICAO=|"
                 "TIPOOPERACAO=1"_s);
        // A customer without a name.
        clica(razao->SpeedButton5);
        escolheNaLista(lancar->ComboBox1, u"CLIENTE"_s);
        digita(lancar->Edit3, u"10"_s);
        clica(lancar->SpeedButton1);
        // section(3, 5) keeps fields 3 to 5 counting from zero, IDDESTINATARIO, TIPODESTINATARIO
        // and VALOR: a customer is kind 2 with counterpart 0, and "10" becomes 1000 cents.
        QCOMPARE(linha(3).section(u'|', 3, 5), u"IDDESTINATARIO=0|TIPODESTINATARIO=2|VALOR=1000"_s);
    }

    // Three kinds of row: key 12345, longer than four digits, with a supplier; key 12 with an
    // employee; key 13 with a customer. Saving each without changes must leave every field but the
    // date as it was, the date moving past the old one.
    void edicaoSemMudancasMantemATransacao() {
        app.reset();
        const QDateTime antiga(QDate(2025, 11, 3), QTime(8, 30, 15));
        insere({.id = 12345,
                .data = antiga,
                .valor = -80.1,
                .filial = 150,
                .banco = 2,
                .conta = 2,
                .operacao = 5,
                .tipodestinatario = 1,
                .iddestinatario = 4,
                .descricao = u"CONSERTO D'ÁGUA"_s});
        insere({.id = 12, .data = antiga, .valor = 5, .tipodestinatario = 3, .iddestinatario = 11});
        insere({.id = 13, .data = antiga, .valor = 7, .tipodestinatario = 2, .iddestinatario = 0});
        abre();
        for (qint64 id : {12345, 12, 13}) {
            const QString antes = linha(id);
            escolhe(id);
            clica(razao->SpeedButton2);
            QVERIFY(lancar->isVisible());
            QCOMPARE(lancar->Label16->text(), QString::number(id).rightJustified(12, u'0'));
            // Only the save's message is checked, so earlier boxes are cleared first.
            caixas->clear();
            clica(lancar->SpeedButton1);
            QCOMPARE(caixas->texts(), QStringList{u"Registro Alterado com Sucesso !"_s});
            QCOMPARE(linha(id), antes);
            QVERIFY(dataDe(id) > antiga);
        }
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TRANSACOES"_s).toInt(), 3);

        // A change of the amount reaches the full key only.
        escolhe(12345);
        clica(razao->SpeedButton2);
        // Key 12345 holds -80.1 under operation 5; the edit shows the amount without its sign,
        // "80,10".
        QCOMPARE(lancar->Edit3->text(), u"80,10"_s);
        QCOMPARE(lancar->ComboBox3->currentText(), u"PAGAMENTO A FORNECEDOR"_s);
        QCOMPARE(lancar->Edit1->text(), u"OFICINA D'ÁGUA"_s);
        digita(lancar->Edit3, u"90"_s);
        clica(lancar->SpeedButton1);
        QCOMPARE(brasil::toCents(db::value(u"SELECT VALOR FROM TRANSACOES WHERE IDTRANSACOES = 12345"_s)),
                 -9000);
        // No row has key 1234, the first four digits of 12345; the expected 0 shows the update did
        // not land on a shortened key.
        QCOMPARE(brasil::toCents(db::value(u"SELECT VALOR FROM TRANSACOES WHERE IDTRANSACOES = 1234"_s)), 0);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TRANSACOES"_s).toInt(), 3);
        // A new transaction after key 12345.
        clica(razao->SpeedButton5);
        clica(lancar->SpeedButton1);
        // The new key is the largest plus one: 12345 + 1.
        QCOMPARE(db::value(u"SELECT MAX(IDTRANSACOES) FROM TRANSACOES"_s).toLongLong(), 12346);
    }

    // Rows of filtros: 1 at 28/02 23:59:59 and 5 at 01/04 00:00 fall outside March; 2 at 01/03
    // 00:00 and 4 at 31/03 23:59:59 sit on the bounds and are included; 4 is the only SAQUE; 12345
    // is the only row at branch 150.
    void filtros_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<qint64>>("esperadas");
        // Period 01/03/2026 to 31/03/2026; see the rows of filtros().
        QTest::newRow("Todos: o mês inteiro, limites incluídos")
            << u"todos"_s << QString() << QList<qint64>{12345, 4, 3, 2};
        QTest::newRow("operação mantém o período") << u"operacao"_s << u"SAQUE"_s << QList<qint64>{4};
        // A key is matched exactly: "1" does not bring 12345.
        QTest::newRow("chave ignora o período") << u"chave"_s << u"1"_s << QList<qint64>{1};
        QTest::newRow("chave acima de 9999") << u"chave"_s << u"12345"_s << QList<qint64>{12345};
        QTest::newRow("chave com zeros") << u"chave"_s << u"0004"_s << QList<qint64>{4};
        // Text that is not a number gives an empty list and, as filtros checks, no message.
        QTest::newRow("chave com letras") << u"chave"_s << u"1A"_s << QList<qint64>{};
        // The branch filter also ignores the period, listing 1 and 5 from outside March, but
        // leaves out 12345 at branch 150.
        QTest::newRow("filial ignora o período") << u"filial"_s << u"7"_s << QList<qint64>{5, 4, 3, 2, 1};
        QTest::newRow("filial acima de 99") << u"filial"_s << u"150"_s << QList<qint64>{12345};
        QTest::newRow("filial que não é número") << u"filial"_s << u"MATRIZ"_s << QList<qint64>{};
    }

    void filtros() {
        QFETCH(QString, acao);
        QFETCH(QString, texto);
        QFETCH(QList<qint64>, esperadas);
        // The rows must exist before the ledger opens, so init's app is dropped first.
        app.reset();
        insere({.id = 1, .data = QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59))});
        insere({.id = 2, .data = QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0))});
        insere({.id = 3, .data = QDateTime(QDate(2026, 3, 15), QTime(12, 0, 0))});
        insere(
            {.id = 4, .data = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)), .valor = -20, .operacao = 4});
        insere({.id = 5, .data = QDateTime(QDate(2026, 4, 1), QTime(0, 0, 0))});
        insere({.id = 12345, .data = QDateTime(QDate(2026, 3, 20), QTime(9, 0, 0)), .filial = 150});
        abre();
        periodo(u"01/03/2026"_s, u"31/03/2026"_s);
        if (acao == u"operacao"_s) {
            // QComboBox emits textActivated only for a user's choice, not for setCurrentIndex, so
            // the signal is emitted by hand to run the filter.
            const int i = razao->ComboBox1->findText(texto);
            razao->ComboBox1->setCurrentIndex(i);
            Q_EMIT razao->ComboBox1->textActivated(texto);
        } else if (acao == u"chave"_s) {
            teclas(razao->Edit1, texto);
        } else if (acao == u"filial"_s) {
            teclas(razao->Edit2, texto);
        }
        QCOMPARE(chaves(), esperadas);
        QVERIFY(caixas->messages.isEmpty());
        if (acao == u"todos"_s || acao == u"operacao"_s)
            return;
        // Emptying the filter with the keyboard runs "Todos" again and clears the other texts.
        QLineEdit* e = acao == u"chave"_s ? razao->Edit1 : razao->Edit2;
        // A text in the operation combo lets the checks below see that emptying the filter clears
        // it too.
        razao->ComboBox1->setEditText(u"SAQUE"_s);
        // One Backspace per typed character empties the field, e.g. four for "0004".
        for (qsizetype i = 0; i < texto.size(); ++i)
            QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(chaves(), (QList<qint64>{12345, 4, 3, 2}));
        QVERIFY(razao->ComboBox1->currentText().isEmpty());
        QVERIFY(razao->Edit1->text().isEmpty() && razao->Edit2->text().isEmpty());
    }

    void excluirPergunta() {
        app.reset();
        insere({.id = 1234, .data = QDateTime(QDate(2026, 3, 1), QTime(10, 0))});
        insere({.id = 12345, .data = QDateTime(QDate(2026, 3, 2), QTime(10, 0))});
        abre();
        // 12345 is the newest key, so it sits on panel 0, shown in full since it has more than
        // four digits.
        escolhe(12345);
        QCOMPARE(mostrado(0, "lblID"), u"12345"_s);
        // The queued IDCANCEL answers the confirmation, so nothing is deleted.
        caixas->answers = {ui::IDCANCEL};
        clica(razao->SpeedButton4);
        QCOMPARE(caixas->texts(), QStringList{u"Deseja realmente excluir a transação ?"_s});
        QCOMPARE(caixas->messages.last().title, u"Atenção !"_s);
        QCOMPARE(caixas->messages.last().flags, int(ui::MB_OKCANCEL | ui::MB_ICONINFORMATION));
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TRANSACOES"_s).toInt(), 2);
        caixas->clear();
        // No answer is queued this time, and the test expects the delete to go ahead after the
        // confirmation.
        clica(razao->SpeedButton4);
        QCOMPARE(caixas->texts(), (QStringList{u"Deseja realmente excluir a transação ?"_s,
                                               u"Transação Excluido com Sucesso !"_s}));
        QCOMPARE(db::select(u"SELECT IDTRANSACOES FROM TRANSACOES"_s).value(0, 0).toLongLong(), 1234);
        QCOMPARE(chaves(), QList<qint64>{1234});

        // With an empty list nothing is asked, nothing is deleted.
        teclas(razao->Edit1, u"999"_s);
        QVERIFY(chaves().isEmpty());
        caixas->clear();
        // With an empty list, both delete and change return before any box or the entry screen.
        clica(razao->SpeedButton4);
        clica(razao->SpeedButton2);
        QVERIFY(caixas->messages.isEmpty());
        QVERIFY(!lancar->isVisible());
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TRANSACOES"_s).toInt(), 1);
    }

    void falhaNaoPerdeODigitado() {
        clica(razao->SpeedButton5);
        digita(lancar->Edit3, u"10,00"_s);
        digita(lancar->Edit4, u"tarifa"_s);
        // The INSERT fails on the click; the failure is switched off right after so the count
        // query can run.
        db::testing::failStatementsMatching(u"INSERT INTO TRANSACOES"_s);
        clica(lancar->SpeedButton1);
        db::testing::failStatementsMatching(QString());
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.last().flags, int(ui::MB_OK | ui::MB_ICONERROR));
        QVERIFY(lancar->isVisible());
        QCOMPARE(lancar->Edit3->text(), u"10,00"_s);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TRANSACOES"_s).toInt(), 0);
        // "Voltar" and "X" close without saving.
        clica(lancar->SpeedButton2);
        QVERIFY(!lancar->isVisible());
        QTest::mouseClick(razao->Label6, Qt::LeftButton);
        QVERIFY(!razao->isVisible());
    }

    // Sixteen rows today, a minute apart from 08:01: every third key is an outflow under operation
    // 5 with a negative amount, odd keys go to branch 7 and bank 1, even ones to branch 150 and
    // bank 2, and every fourth key names the employee.
    void telas() {
        app.reset();
        for (int i = 1; i <= 16; ++i)
            insere({.id = i,
                    .data = QDateTime(QDate::currentDate(), QTime(8, i, 0)),
                    .valor = i % 3 ? 1250.5 * i : -310.25 * i,
                    .filial = i % 2 ? 7 : 150,
                    .banco = i % 2 ? 1 : 2,
                    .conta = i % 2 ? 1 : 2,
                    .operacao = i % 3 ? 2 : 5,
                    .tipodestinatario = i % 4 ? 1 : 3,
                    .iddestinatario = i % 4 ? 3 : 11,
                    .descricao = u"FRETE %1"_s.arg(i)});
        abre();
        // The screens must open at these fixed sizes.
        QCOMPARE(razao->size(), QSize(847, 613));
        testsupport::checkNothingCut(razao);
        gravaCaptura(razao, u"f_TransacoesFinanceira.png"_s);
        // Key 15, an outflow to the supplier, is opened for change and the name filter "o" is
        // typed so the counterpart grid has rows in the capture.
        escolhe(15);
        clica(razao->SpeedButton2);
        digita(lancar->Edit1, u"o"_s);
        QCOMPARE(lancar->size(), QSize(574, 542));
        testsupport::checkNothingCut(lancar);
        gravaCaptura(lancar, u"f_LancarTransacao.png"_s);
    }
};

// The test class is declared with Q_OBJECT in this .cpp file, so the moc output included just
// below has to be compiled as part of it.
QUELMAR_TEST_MAIN(TestLancamento)
#include "tst_lancamento.moc"
