// The refuelling entry driven from the trip editor: "Adicionar" (a new line on the trip, beside
// the editor) and a double-click on a fuel line (a change).

#include "core/db/sql.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "fuel/abastecimento.h"
#include "tests/fuel/frota.h"
#include "tests/support/testsupport.h"
#include "trips/cadastrodeviagem.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the trip editor and the refuelling entry together. Both are the application's shared
// forms, taken once in initTestCase. Each test starts with an empty ABASTECIMENTO table and both
// windows hidden.
class TestAbastecimentoViagem : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Records every message box shown. abreViagem clears it, so the assertions see only the
    // messages of the action under test.
    std::unique_ptr<testsupport::MessageRecorder> boxes;
    // Points at the shared form f_CadastrodeViagem and is not owned here. The next pointer, to
    // f_Abastecimento, is the same.
    Tf_CadastrodeViagem* editor = nullptr;
    Tf_Abastecimento* e = nullptr;

    /// The editor open on a trip, with its branch and plate typed and left.
    void abreViagem(const QString& codviagem, const QString& filial, const QString& placa)
    {
        // The trip is set on the field directly. Branch and plate are typed, and their exit
        // handlers are called as leaving each field would call them, branch before plate.
        editor->codviagem = codviagem;
        testsupport::typeInto(editor->edtFilial, filial);
        editor->edtFilialExit();
        testsupport::typeInto(editor->edtPlaca, placa);
        editor->edtPlacaExit();
        // Fills the editor's fuel grid for this trip; linhasNoEditor reads that grid.
        editor->atualizaAbastecimento(codviagem);
        ui::showModal(editor);
        // Drops any message raised while opening, so a test can expect an empty list after its
        // first click.
        boxes->clear();
    }

    // Every line belongs to trip 50, branch 1, vehicle 10, fuel 2 and supplier 5, dated
    // 2026-03-01, with NUMDOC 0 and total 600. Only the key and the paid flag vary, and the flag
    // is a QVariant so a null text can be stored.
    void insereLinha(qint64 idabs, const QVariant& pago)
    {
        db::exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, CODVEICULO, DATA, HODOMETRO, COMBUSTIVEL, "
                 "QTDE, CODFORNEC, CODFUNC, NUMDOC, PAGOADIANTAMENTO, VALORTOTAL) VALUES (:k, 50, 1, 10, :d, 1000, 2, "
                 "100, 5, 7, 0, :p, 600)"_s,
                 {{u"k"_s, idabs}, {u"d"_s, QDate(2026, 3, 1)}, {u"p"_s, pago}});
    }

    // Keys in display order: rowAt maps each shown row to the grid's own row before the value is
    // read.
    QList<qint64> linhasNoEditor()
    {
        QList<qint64> out;
        for (int i = 0; i < editor->DBGrid1->rowCount(); ++i)
            out << editor->DBGrid1->value(editor->DBGrid1->rowAt(i), u"IDABS"_s).toLongLong();
        return out;
    }

private Q_SLOTS:
    // Data is reset and the fleet inserted before the fixture builds the forms. The final check
    // fails the whole case if either shared form is missing.
    void initTestCase()
    {
        testsupport::resetData();
        frota::insere();
        boxes = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        editor = f_CadastrodeViagem;
        e = f_Abastecimento;
        QVERIFY(editor && e);
    }

    // Torn down in the reverse order of creation: the application first, then the recorder it
    // reported to.
    void cleanupTestCase()
    {
        app.reset();
        boxes.reset();
    }

    void init()
    {
        // Emptying the table keeps keys predictable. After insereLinha(1, ...) the saved line in
        // adicionarNaViagem gets key 2.
        db::exec(u"DELETE FROM ABASTECIMENTO"_s);
        e->hide();
        editor->hide();
    }

    // "Adicionar": the entry opens beside the editor, and the line goes to the trip and branch the
    // editor holds when "Salvar" is pressed; the editor's fuel grid then shows it.
    void adicionarNaViagem()
    {
        insereLinha(1, u"N"_s);
        abreViagem(u"50"_s, u"1"_s, u"ABC1D23"_s);
        QCOMPARE(linhasNoEditor(), QList<qint64>{1});

        // cxButton1 of the editor is "Adicionar"; it must open the entry without any message.
        QTest::mouseClick(editor->cxButton1, Qt::LeftButton);
        QCOMPARE(boxes->texts(), QStringList());
        QVERIFY(e->isVisible());
        // codoperacao is 1 for an add from a trip. It is 2 for a change by double-click, and 0 for
        // a refuelling entered alone from the search screen.
        QCOMPARE(e->codoperacao, 1);
        // Not modal: the operator can go back to the editor meanwhile.
        QVERIFY(!e->isModal());
        QCOMPARE(e->windowModality(), Qt::NonModal);
        QVERIFY(editor->isVisible());
        QVERIFY(editor->isEnabled());
        // The branch comes over as its name and locked. Plate and vehicle name come from the plate
        // typed in the editor.
        QCOMPARE(e->cbFilial->text(), u"MATRIZ"_s);
        QVERIFY(!e->cbFilial->isEnabled());
        QCOMPARE(e->edtPlaca->text(), u"ABC1D23"_s);
        QCOMPARE(e->edtVeiculo->text(), u"SCANIA R450"_s);

        e->data->setText(u"06/03/2026"_s);
        // Typed in the Brazilian form: "250,75" is stored as 250.75 and "1.504,50" as 1504.5.
        testsupport::typeInto(e->edtQt, u"250,75"_s);
        testsupport::typeInto(e->edtValor, u"1.504,50"_s);
        // Supplier and fuel are chosen by name. "POSTO D'ÁGUA" is stored as CODFORNEC 6 and
        // "DIESEL S500" as COMBUSTIVEL 2.
        testsupport::typeInto(e->cbFornecedor->lineEdit(), u"POSTO D'ÁGUA"_s);
        testsupport::typeInto(e->cbCombustivel->lineEdit(), u"DIESEL S500"_s);
        e->ckPago->setChecked(true);

        // Meanwhile the editor moves to another trip of another branch.
        editor->codviagem = u"51"_s;
        // Only typed, with no exit handler called, yet the save below still takes branch 2.
        testsupport::typeInto(editor->edtFilial, u"2"_s);
        QCOMPARE(editor->edtFilial->text(), u"2"_s);

        QTest::mouseClick(e->cxButton1, Qt::LeftButton);
        QCOMPARE(boxes->texts(), QStringList{u"Abastecimento cadastrado com Sucesso !"_s});
        QCOMPARE(e->numabastecimento, u"2"_s);
        const QVariantMap r = frota::linha(2);
        // Trip 51 and branch 2 are read when "Salvar" is pressed, not when the entry opened. The
        // vehicle stays 10, from the plate given at opening.
        QCOMPARE(r.value(u"IDVIAGEM"_s).toInt(), 51);
        QCOMPARE(r.value(u"CODFILIAL"_s).toInt(), 2);
        QCOMPARE(r.value(u"CODVEICULO"_s).toInt(), 10);
        QCOMPARE(r.value(u"COMBUSTIVEL"_s).toInt(), 2);
        QCOMPARE(r.value(u"CODFORNEC"_s).toInt(), 6);
        QCOMPARE(r.value(u"QTDE"_s).toDouble(), 250.75);
        QCOMPARE(r.value(u"VALORTOTAL"_s).toDouble(), 1504.5);
        // The ticked box is stored as "S".
        QCOMPARE(r.value(u"PAGOADIANTAMENTO"_s).toString(), u"S"_s);
        QVERIFY(!e->isVisible());
        QVERIFY(editor->isVisible());
        QCOMPARE(linhasNoEditor(), QList<qint64>{2}); // the grid of the editor's current trip
    }

    // A double-click on a fuel line changes that line: its own values and the flag, never its
    // branch, vehicle or trip, whatever the editor shows.
    void alteracaoPeloDuploClique_data()
    {
        // The stored flag, the box state expected when the entry opens, whether the test toggles
        // the box, and the flag expected after saving.
        QTest::addColumn<QVariant>("gravado");
        QTest::addColumn<bool>("marcadoAoAbrir");
        QTest::addColumn<bool>("inverte");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("S kept") << QVariant(u"S"_s) << true << false << u"S"_s;
        QTest::newRow("N kept") << QVariant(u"N"_s) << false << false << u"N"_s;
        QTest::newRow("N ticked") << QVariant(u"N"_s) << false << true << u"S"_s;
        QTest::newRow("S unticked") << QVariant(u"S"_s) << true << true << u"N"_s;
        // A null flag opens ticked, and saving it untouched writes "S".
        QTest::newRow("no flag stored counts as ticked") << QVariant(db::nullText()) << true << false << u"S"_s;
    }

    void alteracaoPeloDuploClique()
    {
        QFETCH(QVariant, gravado);
        QFETCH(bool, marcadoAoAbrir);
        QFETCH(bool, inverte);
        QFETCH(QString, esperado);

        insereLinha(1, gravado);
        insereLinha(2, u"N"_s);
        abreViagem(u"50"_s, u"2"_s, u"XYZ'9"_s);
        editor->DBGrid1->setCurrentRow(0);
        emit editor->DBGrid1->rowDoubleClicked(0);

        QVERIFY(e->isVisible());
        QCOMPARE(e->codoperacao, 2);
        QCOMPARE(e->numabastecimento, u"1"_s);
        QCOMPARE(e->ckPago->isChecked(), marcadoAoAbrir);
        // The stored date 2026-03-01 is shown as dd/MM/yyyy, and supplier 5 is shown by name.
        QCOMPARE(e->data->text(), u"01/03/2026"_s);
        QCOMPARE(e->cbFornecedor->text(), u"POSTO SÃO JOSÉ"_s);
        QCOMPARE(e->edtDocumento->text(), QString()); // "0" shows blank

        // "700,5" is stored as 700.5; nothing else on the line is edited.
        testsupport::typeInto(e->edtValor, u"700,5"_s);
        if (inverte)
            e->ckPago->setChecked(!e->ckPago->isChecked());
        QTest::mouseClick(e->cxButton1, Qt::LeftButton);

        QCOMPARE(boxes->texts(), QStringList{u"Abastecimento alterado com Sucesso !"_s});
        const QVariantMap r = frota::linha(1);
        // Trip, branch, vehicle and document keep their stored values, whatever the editor showed.
        QCOMPARE(r.value(u"IDVIAGEM"_s).toInt(), 50);
        QCOMPARE(r.value(u"CODFILIAL"_s).toInt(), 1);
        QCOMPARE(r.value(u"CODVEICULO"_s).toInt(), 10);
        QCOMPARE(r.value(u"NUMDOC"_s).toInt(), 0);
        QCOMPARE(r.value(u"VALORTOTAL"_s).toDouble(), 700.5);
        QCOMPARE(r.value(u"PAGOADIANTAMENTO"_s).toString(), esperado);
        QCOMPARE(frota::linha(2).value(u"VALORTOTAL"_s).toDouble(), 600.0);
        QVERIFY(!e->isVisible());
        // The editor's grid is read again after the save and shows the new total on the changed
        // line.
        QCOMPARE(editor->DBGrid1->value(editor->DBGrid1->rowAt(0), u"VALORTOTAL"_s).toDouble(), 700.5);
    }
};

QUELMAR_TEST_MAIN(TestAbastecimentoViagem)
#include "tst_abastecimentoviagem.moc"
