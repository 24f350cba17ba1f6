// Refuelling entry: the three save paths, what is stored, and what is refused.

#include "core/db/sql.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "fuel/abastecimento.h"
#include "fuel/cabastecimento1.h"
#include "tests/fuel/frota.h"
#include "tests/support/testsupport.h"
#include "trips/cadastrodeviagem.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using testsupport::control;

// Drives the one global refuelling form through its save modes. The fleet rows are inserted once
// for the whole run, and ABASTECIMENTO is emptied before each test, so every test starts with
// known keys and counts.
class TestAbastecimento : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Records each message box the form raises. Tests compare its texts, titles and flags, so it
    // must be cleared before a save whose messages are being checked.
    std::unique_ptr<testsupport::MessageRecorder> boxes;
    // Set in initTestCase once the fixture exists. Every test reuses the same form, so anything a
    // test leaves in it carries over unless prepara or init resets it.
    Tf_Abastecimento* e = nullptr;

    /// The entry as the trip editor leaves it for a new line (mode 1) or a change (mode 2), or as
    /// the search leaves it (mode 0).
    void prepara(int modo)
    {
        // Save path: 0 saves a refuelling alone, 1 adds one to the open trip, 2 changes an
        // existing row. fornecedorObrigatorio also uses 3, which saves nothing.
        e->codoperacao = modo;
        // The four lists are reloaded from the fleet rows each time. The branch, supplier and
        // employee names typed later must match these lists to be stored with their codes.
        e->carregaFilial();
        e->carregaCombustivel();
        e->carregaFunc();
        e->carregaFornec();
        // Clears whatever an earlier test typed before the inputs are locked and filled again.
        e->limpacampos();
        e->ckPago->setChecked(false);
        // The flag can only be ticked on the trip paths. Branch and plate are typed only in mode
        // 0, and digita skips them when they are disabled.
        e->ckPago->setEnabled(modo != 0);
        e->cbFilial->setEnabled(modo == 0);
        e->edtPlaca->setEnabled(modo == 0);
        if (modo != 0) {
            // Only shows the trip's values in the locked inputs. naViagemLeOEditorAoSalvar stores
            // branch 2 while this input says MATRIZ, because mode 1 takes the branch from the trip
            // editor.
            e->cbFilial->setText(u"MATRIZ"_s);
            e->edtPlaca->setText(u"ABC1D23"_s);
            e->edtVeiculo->setText(u"SCANIA R450"_s);
        }
        ui::show(e);
        // Cleared after showing, so the recorder holds only the messages from the save that
        // follows.
        boxes->clear();
    }

    /// Types a complete refuelling, as an operator would.
    void digita(const QString& filial = u"MATRIZ"_s, const QString& placa = u"ABC1D23"_s)
    {
        // In modes 1 and 2 these inputs are disabled, so the values set by prepara stay in place.
        if (e->cbFilial->isEnabled())
            testsupport::typeInto(e->cbFilial->lineEdit(), filial);
        if (e->edtPlaca->isEnabled())
            testsupport::typeInto(e->edtPlaca, placa);
        // Set as text rather than typed. alteracao reads it back from the row as 5 March 2026.
        e->data->setText(u"05/03/2026"_s);
        // A dot is a thousands separator here: alteracao finds 120500 stored. Likewise "310,5" is
        // stored as 310.5 and "1.863,00" as 1863.
        testsupport::typeInto(e->kmAbs, u"120.500"_s);
        testsupport::typeInto(e->cbCombustivel->lineEdit(), u"DIESEL S10"_s);
        testsupport::typeInto(e->edtQt, u"310,5"_s);
        testsupport::typeInto(e->edtValor, u"1.863,00"_s);
        testsupport::typeInto(e->cbFornecedor->lineEdit(), u"POSTO SÃO JOSÉ"_s);
        testsupport::typeInto(e->cbFunc->lineEdit(), u"JOÃO DA SILVA"_s);
        testsupport::typeInto(e->edtDocumento, u"4711"_s);
    }

    // Presses the save button, found by its object name. Every save, refusal and failure below
    // starts here.
    void salva() { QTest::mouseClick(control<QPushButton>(e, u"cxButton1"_s), Qt::LeftButton); }

    // The highest key is the newest row, since init empties the table before each test.
    qint64 ultimaChave() { return db::value(u"SELECT MAX(IDABS) FROM ABASTECIMENTO"_s).toLongLong(); }

    // Writes a row directly, without the form. Its VALORTOTAL of 600 is what the refusal tests
    // check afterwards to prove the row was not overwritten.
    void insereLinha(qint64 idabs, qint64 viagem, const QString& pago)
    {
        db::exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, CODVEICULO, DATA, HODOMETRO, COMBUSTIVEL, "
                 "QTDE, CODFORNEC, CODFUNC, NUMDOC, PAGOADIANTAMENTO, VALORTOTAL) VALUES (:k, :v, 1, 10, :d, 1000, 1, "
                 "100, 5, 7, 12, :p, 600)"_s,
                 {{u"k"_s, idabs}, {u"v"_s, viagem}, {u"d"_s, QDate(2026, 3, 1)}, {u"p"_s, pago}});
    }

    /// The trip editor's trip and branch, as its inputs hold them.
    void editorNaViagem(const QString& codviagem, const QString& filial)
    {
        // Mode 1 reads the trip code and branch from this global editor when saving, not when the
        // form opens.
        f_CadastrodeViagem->codviagem = codviagem;
        if (!f_CadastrodeViagem->edtFilial) // an editor still without its inputs
            f_CadastrodeViagem->edtFilial = new UpperLineEdit(f_CadastrodeViagem);
        // Holds the branch code as text, such as "1" or "2", not the branch name.
        f_CadastrodeViagem->edtFilial->setText(filial);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fleet rows go in only once here. Later tests delete only from ABASTECIMENTO, so
        // branches, vehicles, suppliers and employees stay available throughout.
        testsupport::resetData();
        frota::insere();
        boxes = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        // The global form exists only after the fixture is built; QVERIFY stops the run if it is
        // missing.
        e = f_Abastecimento;
        QVERIFY(e);
    }

    void cleanupTestCase()
    {
        // Torn down in the reverse order of creation.
        app.reset();
        boxes.reset();
    }

    void init()
    {
        // Every test starts with an empty table, so the first insert gets key 1 and the counts
        // start at zero.
        db::exec(u"DELETE FROM ABASTECIMENTO"_s);
        // An empty pattern turns statement failure off, so no failure set by a previous test
        // reaches this one.
        db::testing::failStatementsMatching(QString());
        // Hidden, so the visibility checks reflect only what this test does.
        e->hide();
    }

    void tabOrder()
    {
        const QStringList esperado = {u"cbFilial"_s, u"edtPlaca"_s, u"edtVeiculo"_s, u"data"_s, u"kmAbs"_s,
                                      u"cbCombustivel"_s, u"edtQt"_s, u"edtValor"_s, u"cbFornecedor"_s, u"cbFunc"_s,
                                      u"edtDocumento"_s, u"ckPago"_s, u"cxButton1"_s};
        // A combo box's line edit and a date edit's inner edit stand for their control.
        const auto nome = [&](QWidget* w) {
            for (; w; w = w->parentWidget())
                if (esperado.contains(w->objectName()))
                    return w->objectName();
            return QString();
        };
        QStringList ordem;
        QWidget* w = e->cbFilial;
        // The focus chain is circular, so the walk stops once every expected name is collected, or
        // after 1000 steps if some are never reached.
        for (int i = 0; i < 1000 && ordem.size() < esperado.size(); ++i, w = w->nextInFocusChain()) {
            const QString n = nome(w);
            // Only tab-focusable widgets count. Inner edits map to their named parent, so each
            // control is listed once, at its first position.
            if ((w->focusPolicy() & Qt::TabFocus) && !n.isEmpty() && !ordem.contains(n))
                ordem << n;
        }
        QCOMPARE(ordem, esperado);
        QCOMPARE(e->windowTitle(), u"Abastecimento"_s);
        QVERIFY(!e->edtVeiculo->isEnabled());
        QCOMPARE(e->ckPago->text(), u"Pago com adiantamento"_s);
    }

    // Mode 0 from the search: "Novo Abastecimento", typed with apostrophes, saved alone.
    void individualPelaPesquisa()
    {
        QCOMPARE(frota::quantas(), 0);
        // Puts the form into the opposite state on purpose; opening it from the search must undo
        // every one of these settings.
        e->codoperacao = 2;
        e->ckPago->setEnabled(true);
        e->ckPago->setChecked(true);
        e->cbFilial->setEnabled(false);
        e->edtPlaca->setEnabled(false);
        // The search form's second button opens the entry in mode 0, as the checks that follow
        // confirm.
        QTest::mouseClick(f_CAbastecimento1->cxButton2, Qt::LeftButton);
        QVERIFY(e->isVisible());
        QCOMPARE(e->codoperacao, 0);
        QVERIFY(!e->ckPago->isEnabled());
        QVERIFY(!e->ckPago->isChecked());
        QVERIFY(e->cbFilial->isEnabled());
        QVERIFY(e->edtPlaca->isEnabled());
        // Two branches, two suppliers and two employees are the fleet rows.
        QCOMPARE(e->cbFilial->count(), 2);
        QCOMPARE(e->cbCombustivel->count(), 5);
        QCOMPARE(e->cbFornecedor->count(), 2);
        QCOMPARE(e->cbFunc->count(), 2);

        boxes->clear();
        digita(u"FILIAL D'OESTE"_s, u"XYZ'9"_s);
        // Looks the vehicle up by the typed plate, which contains an apostrophe.
        e->edtPlacaExit();
        QCOMPARE(e->edtVeiculo->text(), u"VOLVO FH D'OURO"_s);
        // Replaces the supplier and employee that digita typed with the names that contain
        // apostrophes.
        testsupport::typeInto(e->cbFornecedor->lineEdit(), u"POSTO D'ÁGUA"_s);
        testsupport::typeInto(e->cbFunc->lineEdit(), u"MARIA D'ÁVILA"_s);
        salva();

        QCOMPARE(boxes->texts(), QStringList{u"Abastecimento cadastrado com Sucesso !"_s});
        QCOMPARE(boxes->messages.first().title, u"Confirmação"_s);
        QCOMPARE(boxes->messages.first().flags, 64);
        QCOMPARE(e->numabastecimento, u"1"_s); // first key of an empty table
        const QVariantMap r = frota::linha(1);
        QVERIFY(r.value(u"IDVIAGEM"_s).isNull());
        // Codes 2, 11, 6 and 8 belong to the apostrophe rows, so each name was matched despite its
        // quote.
        QCOMPARE(r.value(u"CODFILIAL"_s).toInt(), 2);
        QCOMPARE(r.value(u"CODVEICULO"_s).toInt(), 11);
        QCOMPARE(r.value(u"CODFORNEC"_s).toInt(), 6);
        QCOMPARE(r.value(u"CODFUNC"_s).toInt(), 8);
        QCOMPARE(r.value(u"DATA"_s).toDate(), QDate(2026, 3, 5));
        // The box was left disabled and unticked in mode 0, so the flag is stored as "N".
        QCOMPARE(r.value(u"PAGOADIANTAMENTO"_s).toString(), u"N"_s);
        // A successful save hides the form and clears its inputs for the next entry.
        QVERIFY(!e->isVisible());
        QCOMPARE(e->cbFilial->text(), QString());
        QCOMPARE(e->edtPlaca->text(), QString());
        QCOMPARE(e->data->text(), QString());
        QCOMPARE(e->cbFornecedor->text(), QString());
    }

    // What is typed and what is stored, on any save path.
    void valoresGravados_data()
    {
        QTest::addColumn<QString>("combustivel");
        QTest::addColumn<QString>("funcionario");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("km");
        QTest::addColumn<QString>("qtde");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QList<double>>("gravado"); // combustivel, codfunc, codveiculo, hodometro, qtde, valor, numdoc

        // "123.456,7" becomes 123456.7. The expected fuel codes are 1 for DIESEL S10 and 5 for
        // ARLA 32.
        QTest::newRow("comma decimals") << u"DIESEL S10"_s << u"JOÃO DA SILVA"_s << u"ABC1D23"_s << u"123.456,7"_s
                                        << u"312,5"_s << u"1.890,63"_s << u"4711"_s
                                        << QList<double>{1, 7, 10, 123456.7, 312.5, 1890.63, 4711};
        // Empty number fields are stored as zero, not refused.
        QTest::newRow("empty numbers are zero") << u"ARLA 32"_s << u"JOÃO DA SILVA"_s << u"ABC1D23"_s << QString()
                                                << QString() << QString() << QString()
                                                << QList<double>{5, 7, 10, 0, 0, 0, 0};
        // A fuel, employee or plate with no match is stored as code 0. filialDesconhecida shows
        // that an unknown branch is refused instead.
        QTest::newRow("unknown names are zero") << u"QUEROSENE"_s << u"NINGUÉM"_s << u"ZZZ9Z99"_s << u"10"_s
                                                << u"1"_s << u"2"_s << u"3"_s
                                                << QList<double>{0, 0, 0, 10, 1, 2, 3};
        QTest::newRow("empty names are zero") << QString() << QString() << QString() << u"10"_s << u"1"_s << u"2"_s
                                              << u"3"_s << QList<double>{0, 0, 0, 10, 1, 2, 3};
        // Apostrophes in unmatched names neither break the statement nor match anything.
        QTest::newRow("apostrophes") << u"D'ÁGUA"_s << u"O'BRIEN"_s << u"X'Y"_s << u"1"_s << u"1"_s << u"1"_s
                                     << u"1"_s << QList<double>{0, 0, 0, 1, 1, 1, 1};
    }

    void valoresGravados()
    {
        QFETCH(QString, combustivel);
        QFETCH(QString, funcionario);
        QFETCH(QString, placa);
        QFETCH(QString, km);
        QFETCH(QString, qtde);
        QFETCH(QString, valor);
        QFETCH(QString, documento);
        QFETCH(QList<double>, gravado);

        // Mode 0, so the typed plate decides the vehicle code.
        prepara(0);
        digita(u"MATRIZ"_s, placa);
        testsupport::typeInto(e->cbCombustivel->lineEdit(), combustivel);
        testsupport::typeInto(e->cbFunc->lineEdit(), funcionario);
        testsupport::typeInto(e->kmAbs, km);
        testsupport::typeInto(e->edtQt, qtde);
        testsupport::typeInto(e->edtValor, valor);
        testsupport::typeInto(e->edtDocumento, documento);
        salva();

        QCOMPARE(boxes->texts(), QStringList{u"Abastecimento cadastrado com Sucesso !"_s});
        // The newest key identifies the row this save just wrote.
        const QVariantMap r = frota::linha(ultimaChave());
        const QList<double> lido = {r.value(u"COMBUSTIVEL"_s).toDouble(), r.value(u"CODFUNC"_s).toDouble(),
                                    r.value(u"CODVEICULO"_s).toDouble(), r.value(u"HODOMETRO"_s).toDouble(),
                                    r.value(u"QTDE"_s).toDouble(), r.value(u"VALORTOTAL"_s).toDouble(),
                                    r.value(u"NUMDOC"_s).toDouble()};
        // Both lists follow the column order noted in the gravado column.
        QCOMPARE(lido, gravado);
    }

    // A value that cannot be read is refused, naming the field; nothing is written, nothing lost.
    void valorRecusado_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");

        // The modes are spread across rows, so each save path checks these fields.
        QTest::newRow("odometer") << 0 << u"kmAbs"_s << u"12A"_s << u"O campo Hodômetro não é um número válido !"_s;
        QTest::newRow("quantity") << 1 << u"edtQt"_s << u"1,2,3"_s << u"O campo Quantidade não é um número válido !"_s;
        QTest::newRow("value") << 2 << u"edtValor"_s << u"R$ 10"_s << u"O campo Valor Total não é um número válido !"_s;
        QTest::newRow("document with decimals")
            << 0 << u"edtDocumento"_s << u"12,5"_s << u"O campo Nº Documento não é um número válido !"_s;
        QTest::newRow("document letters")
            << 1 << u"edtDocumento"_s << u"NF12"_s << u"O campo Nº Documento não é um número válido !"_s;
        // A date with a real shape but no such day, an incomplete date and an empty date; the
        // empty one gets its own message.
        QTest::newRow("no such day") << 0 << u"data"_s << u"31/02/2026"_s << u"O campo Data não é uma data válida !"_s;
        QTest::newRow("half a date") << 1 << u"data"_s << u"31/12/"_s << u"O campo Data não é uma data válida !"_s;
        QTest::newRow("empty date") << 2 << u"data"_s << QString() << u"Campo Data Obrigatorio !"_s;
    }

    void valorRecusado()
    {
        QFETCH(int, modo);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);

        // Row 1 exists, and numabastecimento points at it, so a mode 2 save would update it;
        // checking its 600 afterwards proves nothing was written.
        insereLinha(1, 50, u"N"_s);
        editorNaViagem(u"50"_s, u"1"_s);
        prepara(modo);
        e->numabastecimento = u"1"_s;
        digita();
        // The date is set as text; other fields are found by object name and typed into.
        if (campo == u"data"_s)
            e->data->setText(texto);
        else
            testsupport::typeInto(control<QWidget>(e, campo), texto);
        salva();

        // Exactly one refusal message, naming the field.
        QCOMPARE(boxes->texts(), QStringList{mensagem});
        QCOMPARE(boxes->messages.first().title, u"Atenção"_s);
        QCOMPARE(boxes->messages.first().flags, 48);
        QCOMPARE(frota::quantas(), 1);
        QCOMPARE(frota::linha(1).value(u"VALORTOTAL"_s).toDouble(), 600.0);
        QVERIFY(e->isVisible());
        QCOMPARE(e->cbFornecedor->text(), u"POSTO SÃO JOSÉ"_s);
        // The bad text stays in place for the operator to correct.
        if (campo != u"data"_s)
            QCOMPARE(control<QLineEdit>(e, campo)->text(), texto);
    }

    // The supplier is the one input checked before anything else, in every mode; a mode outside
    // 0-2 does nothing beyond it.
    void fornecedorObrigatorio_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QStringList>("mensagens");
        const QStringList falta = {u"Fornecedo Obrigatorio !"_s};
        QTest::newRow("alone") << 0 << QString() << falta;
        QTest::newRow("on the trip") << 1 << QString() << falta;
        QTest::newRow("change") << 2 << QString() << falta;
        // With mode 3 the supplier check still runs. With a supplier given, no message appears and
        // nothing is written.
        QTest::newRow("unknown mode, no supplier") << 3 << QString() << falta;
        QTest::newRow("unknown mode, supplier") << 3 << u"POSTO SÃO JOSÉ"_s << QStringList();
    }

    void fornecedorObrigatorio()
    {
        QFETCH(int, modo);
        QFETCH(QString, fornecedor);
        QFETCH(QStringList, mensagens);

        insereLinha(1, 50, u"N"_s);
        editorNaViagem(u"50"_s, u"1"_s);
        prepara(modo);
        e->numabastecimento = u"1"_s;
        digita();
        // Empties the supplier that digita typed.
        e->cbFornecedor->setEditText(fornecedor);
        salva();

        QCOMPARE(boxes->texts(), mensagens);
        if (!mensagens.isEmpty()) {
            QCOMPARE(boxes->messages.first().title, u"Atenção"_s);
            // Recorded with flags 16, unlike the 48 used in valorRecusado.
            QCOMPARE(boxes->messages.first().flags, 16);
        }
        QCOMPARE(frota::quantas(), 1);
        QCOMPARE(frota::linha(1).value(u"VALORTOTAL"_s).toDouble(), 600.0);
        QVERIFY(e->isVisible());
        // The typed value is not lost after the refusal.
        QCOMPARE(e->edtValor->text(), u"1.863,00"_s);
    }

    void filialDesconhecida_data()
    {
        QTest::addColumn<QString>("filial");
        QTest::newRow("unknown") << u"FILIAL NENHUMA"_s;
        QTest::newRow("empty") << QString();
    }

    void filialDesconhecida()
    {
        QFETCH(QString, filial);
        prepara(0);
        // Mode 0 types the given branch name, which no fleet row has.
        digita(filial);
        salva();
        QCOMPARE(boxes->texts(), QStringList{u"Informe uma Filial cadastrada !"_s});
        QCOMPARE(frota::quantas(), 0);
        QVERIFY(e->isVisible());
        // The typed quantity is still there, so the operator can just fix the branch.
        QCOMPARE(e->edtQt->text(), u"310,5"_s);
    }

    // A statement the database rejects: its message, and the screen stays with what was typed.
    void falhaDoBancoMantemATela_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("comando");
        // Modes 0 and 1 insert a row and mode 2 updates one, so each row fails the statement that
        // mode issues.
        QTest::newRow("alone") << 0 << u"^insert into abastecimento"_s;
        QTest::newRow("on the trip") << 1 << u"^insert into abastecimento"_s;
        QTest::newRow("change") << 2 << u"^update abastecimento"_s;
    }

    void falhaDoBancoMantemATela()
    {
        QFETCH(int, modo);
        QFETCH(QString, comando);
        insereLinha(1, 50, u"N"_s);
        editorNaViagem(u"50"_s, u"1"_s);
        prepara(modo);
        e->numabastecimento = u"1"_s;
        digita();
        // Failure is armed only for the click and turned off before the checks run their own
        // selects.
        db::testing::failStatementsMatching(comando);
        salva();
        db::testing::failStatementsMatching(QString());

        QCOMPARE(boxes->messages.size(), 1);
        // The form shows the database's message, with flags 0.
        QVERIFY(boxes->lastText().startsWith(u"Falha simulada"_s));
        QCOMPARE(boxes->messages.first().flags, 0);
        QCOMPARE(frota::quantas(), 1);
        QCOMPARE(frota::linha(1).value(u"VALORTOTAL"_s).toDouble(), 600.0);
        // The key stays 1; individualPelaPesquisa shows a successful insert replacing it with the
        // new key.
        QCOMPARE(e->numabastecimento, u"1"_s);
        QVERIFY(e->isVisible());
        QCOMPARE(e->cbFunc->text(), u"JOÃO DA SILVA"_s);
        QCOMPARE(e->kmAbs->text(), u"120.500"_s);
    }

    // Mode 1: the trip and branch are the editor's as they are when "Salvar" is pressed.
    void naViagemLeOEditorAoSalvar()
    {
        editorNaViagem(u"50"_s, u"1"_s);
        prepara(1);
        digita();
        e->ckPago->setChecked(true);
        // The editor moves to trip 51 and branch 2 after typing but before saving, so the stored
        // row shows which values were read at save time.
        editorNaViagem(u"51"_s, u"2"_s);
        salva();

        QCOMPARE(boxes->texts(), QStringList{u"Abastecimento cadastrado com Sucesso !"_s});
        // A successful save leaves the new row's key in numabastecimento.
        const QVariantMap r = frota::linha(e->numabastecimento.toLongLong());
        QCOMPARE(r.value(u"IDVIAGEM"_s).toInt(), 51);
        QCOMPARE(r.value(u"CODFILIAL"_s).toInt(), 2);
        // The vehicle still comes from plate ABC1D23 in the locked input, giving code 10.
        QCOMPARE(r.value(u"CODVEICULO"_s).toInt(), 10);
        QCOMPARE(r.value(u"PAGOADIANTAMENTO"_s).toString(), u"S"_s);
        QCOMPARE(r.value(u"VALORTOTAL"_s).toDouble(), 1863.0);
        QVERIFY(!e->isVisible());
    }

    void naViagemSemViagem_data()
    {
        QTest::addColumn<QString>("codviagem");
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("mensagem");
        // A missing trip code and a missing branch are refused with separate messages, and nothing
        // is stored.
        QTest::newRow("no trip") << QString() << u"1"_s << u"Nenhuma viagem aberta no Cadastro de Viagem !"_s;
        QTest::newRow("no branch") << u"50"_s << QString() << u"Informe a Filial da viagem no Cadastro de Viagem !"_s;
    }

    void naViagemSemViagem()
    {
        QFETCH(QString, codviagem);
        QFETCH(QString, filial);
        QFETCH(QString, mensagem);
        editorNaViagem(codviagem, filial);
        prepara(1);
        digita();
        salva();
        QCOMPARE(boxes->texts(), QStringList{mensagem});
        QCOMPARE(frota::quantas(), 0);
        QVERIFY(e->isVisible());
    }

    // Mode 2 changes the refuelling's own values only; the flag follows the check box.
    void alteracao_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<bool>("marcado");
        QTest::addColumn<QString>("depois");
        QTest::newRow("ticked") << u"N"_s << true << u"S"_s;
        QTest::newRow("unticked") << u"S"_s << false << u"N"_s;
    }

    void alteracao()
    {
        QFETCH(QString, antes);
        QFETCH(bool, marcado);
        QFETCH(QString, depois);
        // Row 2 is a second row that must keep its 600.
        insereLinha(1, 50, antes);
        insereLinha(2, 50, u"N"_s);
        // Whatever the disabled inputs and the editor show, the row keeps its branch, vehicle and trip.
        editorNaViagem(u"51"_s, u"2"_s);
        prepara(2);
        // The disabled inputs show another branch and plate; the update must ignore them.
        e->cbFilial->setText(u"FILIAL D'OESTE"_s);
        e->edtPlaca->setText(u"XYZ'9"_s);
        // The update targets key 1.
        e->numabastecimento = u"1"_s;
        digita();
        e->ckPago->setChecked(marcado);
        salva();

        QCOMPARE(boxes->texts(), QStringList{u"Abastecimento alterado com Sucesso !"_s});
        QCOMPARE(boxes->messages.first().flags, 64);
        QCOMPARE(frota::quantas(), 2);
        const QVariantMap r = frota::linha(1);
        QCOMPARE(r.value(u"IDVIAGEM"_s).toInt(), 50);
        QCOMPARE(r.value(u"CODFILIAL"_s).toInt(), 1);
        QCOMPARE(r.value(u"CODVEICULO"_s).toInt(), 10);
        // Typed values replace the stored ones: the date 1 March becomes 5 March, the odometer
        // 1000 becomes 120500, the quantity 100 becomes 310.5 and the document 12 becomes 4711.
        QCOMPARE(r.value(u"DATA"_s).toDate(), QDate(2026, 3, 5));
        QCOMPARE(r.value(u"HODOMETRO"_s).toDouble(), 120500.0);
        QCOMPARE(r.value(u"QTDE"_s).toDouble(), 310.5);
        QCOMPARE(r.value(u"NUMDOC"_s).toInt(), 4711);
        QCOMPARE(r.value(u"PAGOADIANTAMENTO"_s).toString(), depois);
        // The update touched only the row with key 1.
        QCOMPARE(frota::linha(2).value(u"VALORTOTAL"_s).toDouble(), 600.0);
        QCOMPARE(e->numabastecimento, u"1"_s);
        QVERIFY(!e->isVisible());
    }

    void alteracaoDeLinhaExcluida()
    {
        editorNaViagem(u"50"_s, u"1"_s);
        prepara(2);
        // No row has key 99, since init emptied the table.
        e->numabastecimento = u"99"_s;
        digita();
        salva();
        // The change is refused, and no row is inserted in its place.
        QCOMPARE(boxes->texts(), QStringList{u"Abastecimento não encontrado: pode ter sido excluído !"_s});
        QCOMPARE(frota::quantas(), 0);
        QVERIFY(e->isVisible());
    }
};

// Runs the class's slots as tests. The moc include that follows is needed because the Q_OBJECT
// class is declared in this .cpp file.
QUELMAR_TEST_MAIN(TestAbastecimento)
#include "tst_abastecimento.moc"
