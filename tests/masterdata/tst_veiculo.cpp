// The vehicle search and entry as the operator uses them: a new vehicle through the model list,
// reopened as saved; codes of unmatched names; capacities and dates; the required inputs; the
// uniqueness messages; the branch filter; the delete and its refusals.

#include "tests/masterdata/veiculoteste.h"

#include "core/db/dataquery.h"
#include "core/helpers/brasil.h"
#include "fuel/abastecimento.h"

#include <QAbstractButton>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace veiculoteste;

// Drives the vehicle search screen and the vehicle entry screen that the fixture creates once.
// Each test starts from the state init sets up: reseeded data, a requeried model list, a fresh
// message recorder, the entry hidden, and the search shown with an empty branch filter and a
// closed query. cleanup then undoes the changes a single test leaves behind.
class TestVeiculo : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Recreated in init and dropped in cleanup, so message counts such as messages.size() cover
    // the current test only.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    // Both screens belong to the fixture. These pointers stay valid from initTestCase until app is
    // reset in cleanupTestCase.
    TF_ConsultaVeiculo* busca = nullptr;
    Tf_Veiculo* entrada = nullptr;

    // Opens an empty entry through the search's second button. QVERIFY returns only from this
    // helper, so a caller keeps running after a failure here.
    void novo() {
        clica(busca->cxButton2);
        QVERIFY(entrada->isVisible());
    }

    // Clears the branch filter before searching so every vehicle is listed. It then finds the
    // plate's row and double-clicks it, which loads that vehicle into the entry. A plate that
    // isn't listed fails with the plate as the message.
    void abre(const QString& placa) {
        busca->edtFilial->clear();
        clica(busca->cxButton1);
        const int linha = linhaDoVeiculo(busca->cxGrid1, placa);
        QVERIFY2(linha >= 0, qPrintable(placa));
        duploClique(busca->cxGrid1, linha);
        QVERIFY(entrada->isVisible());
    }

    // No caption or label cut, and the window fits a 1024 x 768 display.
    static void cabe(QWidget* tela) {
        // The limits apply to the frame geometry, so the title bar and borders count toward the
        // 1024 x 768.
        QVERIFY2(tela->frameGeometry().width() <= 1024 && tela->frameGeometry().height() <= 768,
                 qPrintable(tela->objectName()));
        testsupport::checkNothingCut(tela);
    }

    // Saves a capture only when QUELMAR_CAPTURAS names a folder; when the variable is unset or
    // empty, nothing is written. The file is named after the widget's objectName, so each screen
    // overwrites its own earlier capture.
    static void grava(QWidget* tela) {
        const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        QVERIFY(tela->grab().save(QDir(pasta).filePath(tela->objectName() + u".png"_s)));
    }

    // Reads the stored row for a plate straight from the table, bypassing the screens, to check
    // what a save actually wrote. The plate must match exactly, so callers pass it upper-cased.
    db::RowSet veiculo(const QString& placa) {
        return db::select(u"SELECT * FROM VEICULO WHERE PLACA = :p"_s, {{u"p"_s, placa}});
    }

  private Q_SLOTS:
    // Screens are found by object name. f_Modelo is checked as well because init queries it and
    // the tests pick models through it.
    void initTestCase() {
        app = std::make_unique<testsupport::AppFixture>();
        busca = app->screen<TF_ConsultaVeiculo>(u"F_ConsultaVeiculo"_s);
        entrada = app->screen<Tf_Veiculo>(u"f_Veiculo"_s);
        QVERIFY(busca && entrada && f_Modelo);
    }

    // semeia restores the three seeded vehicles before every test, so the next new code is 4. The
    // model list is queried again after reseeding. Closing ADOQuery1 empties the grid, so each
    // test begins with nothing listed.
    void init() {
        semeia();
        f_Modelo->consulta();
        caixas = std::make_unique<testsupport::MessageRecorder>();
        entrada->hide();
        busca->show();
        busca->edtFilial->clear();
        busca->ADOQuery1->close();
    }

    // An empty pattern lifts any forced statement failure. This way a test that stopped midway
    // after failStatementsMatching cannot break the next one.
    void cleanup() {
        caixas.reset();
        entrada->hide();
        f_Modelo->hide();
        db::testing::failStatementsMatching(QString());
    }

    void cleanupTestCase() { app.reset(); }

    void pesquisaComESemFilial() {
        QCOMPARE(busca->cxGrid1->rowCount(), 0); // nothing until the first search
        // With no row selected, the delete button stays disabled.
        QVERIFY(!busca->cxButton3->isEnabled());
        clica(busca->cxButton1);
        // With no branch filter, all three seeded vehicles are listed. MATRIZ SUL comes first and
        // the vehicle without codes comes last.
        QCOMPARE(busca->cxGrid1->rowCount(), 3);
        QCOMPARE(busca->cxGrid1->text(busca->cxGrid1->rowAt(0), u"FANTASIA"_s), u"MATRIZ SUL"_s);
        QCOMPARE(busca->cxGrid1->text(busca->cxGrid1->rowAt(2), u"VEICULO"_s), u"SEM CODIGOS"_s);
        // Leaving the branch field with 8 fills in that branch's trade name without running the
        // search.
        digita(busca->edtFilial, u"8"_s);
        sai(busca->edtFilial);
        QCOMPARE(busca->edtFantasia->text(), u"FILIAL NORTE"_s);
        clica(busca->cxButton1);
        QCOMPARE(busca->cxGrid1->rowCount(), 1);
        QCOMPARE(busca->cxGrid1->text(busca->cxGrid1->rowAt(0), u"PLACA"_s), u"CAR0001"_s);
        // An unknown branch 9 leaves the trade name empty instead of showing a message.
        digita(busca->edtFilial, u"9"_s);
        sai(busca->edtFilial);
        QCOMPARE(busca->edtFantasia->text(), QString());
        // A non-numeric branch is refused only when the search runs, with the number message
        // naming "Filial".
        digita(busca->edtFilial, u"x"_s);
        clica(busca->cxButton1);
        QCOMPARE(caixas->lastText(), brasil::invalidNumberMessage(u"Filial"_s));
        // Exactly one box in the whole test, so leaving the field with 8 or 9 showed none.
        QVERIFY(caixas->texts().size() == 1);
    }

    // Columns are addressed by field name. The checks cover captions, two fixed widths, and which
    // fields stay in the grid but hidden.
    void gradeComFaixasEColunas() {
        DataGrid* g = busca->cxGrid1;
        QCOMPARE(g->headerText(u"PLACA"_s), u"Placa"_s);
        QCOMPARE(g->headerText(u"CODFILIAL"_s), u"Cod.Filial"_s);
        QCOMPARE(g->headerText(u"UF"_s), u"UF"_s);
        QCOMPARE(g->headerText(u"RNTRCANTT"_s), u"RNTRCANTT"_s);
        QCOMPARE(g->columnWidth(u"VEICULO"_s), 241);
        QCOMPARE(g->columnWidth(u"CHASSI"_s), 216);
        for (const QString& f : {u"MOTORIZADO"_s, u"MODELO"_s, u"CAPACIDADE1"_s, u"TIPOPROPRIETARIO"_s})
            QVERIFY2(g->isColumnHidden(f), qPrintable(f));
        QVERIFY(!g->isColumnHidden(u"COR"_s));
    }

    void novoVeiculoPelaListaDeModelosEReabertoComoGravado() {
        novo();
        // operacao is 0 for a new vehicle and 1 for one opened from the list, as checked after
        // reopening.
        QCOMPARE(entrada->operacao, 0);
        // Both dates default to today, and Motorizado starts ticked.
        QCOMPARE(entrada->dtFabricacao->date(), QDate::currentDate());
        QCOMPARE(entrada->dtModelo->date(), QDate::currentDate());
        QVERIFY(entrada->ckMotorizado->isChecked());
        QCOMPARE(entrada->cbSituacao->text(), QString());
        // Branches are listed as "code - name", so "7 - MATRIZ SUL" stands for branch 7 (saved as
        // CODFILIAL 7).
        QCOMPARE(entrada->cbEmpresa->count(), 2);
        QCOMPARE(entrada->cbEmpresa->itemText(0), u"7 - MATRIZ SUL"_s);
        // Both fuel lists hold the same number of entries.
        QCOMPARE(entrada->cbCombustivel2->count(), entrada->cbCombustivel1->count());
        QVERIFY(!busca->cxButton3->isEnabled());

        // The plate is typed in lower case, and the row is then looked up as XYZ9A87, so the save
        // stores it upper-cased.
        preencheVeiculo(entrada, u"xyz9a87"_s);
        // The model chosen through the model list shows FH 540 and is saved as CODMODELO 2.
        QCOMPARE(entrada->edtModelo->text(), u"FH 540"_s);
        // The click turns the default tick off, so MOTORIZADO is saved as 0.
        entrada->ckMotorizado->click();
        clica(entrada->Button1);
        // A save shows exactly one box: the confirmation text, title and flags 64.
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.last().text, u"Veiculo cadastrado com Sucesso !"_s);
        QCOMPARE(caixas->messages.last().title, u"Confirmação"_s);
        QCOMPARE(caixas->messages.last().flags, 64);
        // The entry closes, and the list, empty before, now shows the three seeded rows plus the
        // new one, so the save reloads the search.
        QVERIFY(!entrada->isVisible());
        QCOMPARE(busca->cxGrid1->rowCount(), 4);

        const db::RowSet r = veiculo(u"XYZ9A87"_s);
        QCOMPARE(r.rowCount(), 1);
        // n and t read a column of the single row as an integer or as text.
        auto n = [&](const char* c) { return r.value(0, QString::fromLatin1(c)).toLongLong(); };
        auto t = [&](const char* c) { return r.value(0, QString::fromLatin1(c)).toString(); };
        // The new vehicle takes code 4, one past the seeded codes.
        QCOMPARE(n("CODVEICULO"), 4);
        QCOMPARE(t("VEICULO"), u"SCANIA R450 NOVO"_s);
        QCOMPARE(n("CODMODELO"), 2);
        QCOMPARE(n("CODGRUPO"), 1);
        QCOMPARE(n("CODFILIAL"), 7);
        QCOMPARE(n("CODCENTRODECUSTO"), 1);
        QCOMPARE(t("SITUACAO"), u"ATIVO"_s);
        QCOMPARE(n("CODMEDIDA"), 1);
        QCOMPARE(n("CODCOMBUSTIVEL1"), 1);
        // "1200,5" in the Brazilian decimal format is stored as 1200.5. brasil::toNumber is used
        // for the comparison so the column's storage type doesn't matter.
        QCOMPARE(brasil::toNumber(r.value(0, u"CAPACIDADE1"_s)), 1200.5);
        QCOMPARE(n("CODCOMBUSTIVEL2"), 5);
        QCOMPARE(brasil::toNumber(r.value(0, u"CAPACIDADE2"_s)), 80.0);
        QCOMPARE(n("CODTIPOPROPRIETARIO"), 2);
        QCOMPARE(t("NOMEPROPRIETARIO"), u"JOÃO D'ÁVILA"_s);
        QCOMPARE(t("UF"), u"PR"_s);
        QCOMPARE(brasil::toDate(r.value(0, u"ANOFABRICADO"_s)), QDate(2020, 3, 15));
        QCOMPARE(brasil::toDate(r.value(0, u"ANOMODELO"_s)), QDate(2021, 1, 1));
        QCOMPARE(t("CHASSI"), u"9BWZZZ"_s);
        QCOMPARE(n("CODTIPO"), 1);
        QCOMPARE(n("MOTORIZADO"), 0);

        // The other screens find it by its plate at once.
        f_CadastrodeViagem->edtPlaca->setText(u"XYZ9A87"_s);
        // The trip screen looks the plate up when its field is left and shows the vehicle name.
        f_CadastrodeViagem->edtPlacaExit();
        QCOMPARE(f_CadastrodeViagem->edtVeiculo->text(), u"SCANIA R450 NOVO"_s);
        f_Abastecimento->edtPlaca->setText(u"XYZ9A87"_s);
        // retornaCodVeiculo gives the code as text ("4"), not as a number.
        QCOMPARE(f_Abastecimento->retornaCodVeiculo(), u"4"_s);

        abre(u"XYZ9A87"_s);
        QCOMPARE(entrada->operacao, 1);
        QCOMPARE(entrada->codveiculo, 4);
        QCOMPARE(entrada->edtVeiculo->text(), u"SCANIA R450 NOVO"_s);
        QCOMPARE(entrada->cbEmpresa->text(), u"7 - MATRIZ SUL"_s);
        QCOMPARE(entrada->edtModelo->text(), u"FH 540"_s);
        QCOMPARE(entrada->cbCentrodecusto->text(), u"OPERAÇÃO"_s);
        QCOMPARE(entrada->cbGrupoVeiculo->text(), u"CAVALO MECÂNICO"_s);
        QCOMPARE(entrada->cbSituacao->text(), u"ATIVO"_s);
        QVERIFY(!entrada->ckMotorizado->isChecked());
        QCOMPARE(entrada->cbMedida->text(), u"QUILÔMETRO"_s);
        QCOMPARE(entrada->cbCombustivel1->text(), u"DIESEL S10"_s);
        // Capacities come back in the comma decimal format, and 80 shows without decimals.
        QCOMPARE(entrada->edtCapacidade1->text(), u"1200,5"_s);
        QCOMPARE(entrada->cbCombustivel2->text(), u"ARLA 32"_s);
        QCOMPARE(entrada->edtCapacidade2->text(), u"80"_s);
        QCOMPARE(entrada->cbTipo->text(), u"CAVALO MECÂNICO"_s);
        QCOMPARE(entrada->edtProprietario->text(), u"JOÃO D'ÁVILA"_s);
        QCOMPARE(entrada->edtPlaca->text(), u"XYZ9A87"_s);
        QCOMPARE(entrada->edtCidade->text(), u"CURITIBA"_s);
        QCOMPARE(entrada->edtUF->text(), u"PR"_s);
        QCOMPARE(entrada->edtANTT->text(), u"0123456"_s);
        // Dates show as dd/MM/yyyy.
        QCOMPARE(entrada->dtFabricacao->text(), u"15/03/2020"_s);
        QCOMPARE(entrada->dtModelo->text(), u"01/01/2021"_s);
        QCOMPARE(entrada->edtRenavam->text(), u"98765"_s);
        QCOMPARE(entrada->edtChassi->text(), u"9BWZZZ"_s);
        QCOMPARE(entrada->cbTipoProprietario->text(), u"AGREGADO"_s);
        QCOMPARE(entrada->edtCor->text(), u"BRANCO"_s);

        // Saved unchanged, it stays as it was.
        caixas->clear();
        // Saving an opened vehicle is an update ("Alterado"). The whole stored row must equal the
        // earlier snapshot r.
        clica(entrada->Button1);
        QCOMPARE(caixas->lastText(), u"Veiculo Alterado com Sucesso !"_s);
        QCOMPARE(veiculo(u"XYZ9A87"_s).row(0), r.row(0));
    }

    // Walks the focus chain once around from edtVeiculo and records the listed names in first-seen
    // order, skipping any other widgets and repeats. Equality with ordem fails on any missing,
    // extra-placed or swapped control, including the entry's own cxButton2 between branch and
    // model.
    void ordemDeTabulacao() {
        const QStringList ordem = {
            u"edtVeiculo"_s,      u"cbEmpresa"_s,      u"cxButton2"_s,       u"edtModelo"_s,
            u"cbCentrodecusto"_s, u"cbGrupoVeiculo"_s, u"cbSituacao"_s,      u"ckMotorizado"_s,
            u"cbMedida"_s,        u"cbCombustivel1"_s, u"edtCapacidade1"_s,  u"cbCombustivel2"_s,
            u"edtCapacidade2"_s,  u"cbTipo"_s,         u"edtProprietario"_s, u"edtPlaca"_s,
            u"edtCidade"_s,       u"edtUF"_s,          u"edtANTT"_s,         u"dtFabricacao"_s,
            u"dtModelo"_s,        u"edtRenavam"_s,     u"edtChassi"_s,       u"cbTipoProprietario"_s,
            u"edtCor"_s,          u"Button1"_s};
        QStringList visto;
        QWidget* w = entrada->edtVeiculo;
        do {
            if (ordem.contains(w->objectName()) && !visto.contains(w->objectName()))
                visto << w->objectName();
            w = w->nextInFocusChain();
        } while (w != entrada->edtVeiculo);
        QCOMPARE(visto, ordem);
    }

    void chaveTomadaAoGravar() {
        novo();
        // The code shown on a new entry is only provisional.
        QCOMPARE(entrada->codveiculo, 4);
        // Another desktop stores vehicle 4 meanwhile.
        db::exec(u"INSERT INTO VEICULO (CODVEICULO, VEICULO, PLACA) VALUES (4, 'OUTRO', 'OUT0001')"_s);
        preencheVeiculo(entrada, u"KEY0001"_s);
        clica(entrada->Button1);
        QCOMPARE(caixas->lastText(), u"Veiculo cadastrado com Sucesso !"_s);
        // When code 4 is taken before the save, the new vehicle gets the next free code, 5,
        // instead of failing on the key.
        QCOMPARE(veiculo(u"KEY0001"_s).value(0, u"CODVEICULO"_s).toLongLong(), 5);
    }

    void textosSemCorrespondenciaDaoCodigoZero() {
        novo();
        preencheVeiculo(entrada, u"ZER0001"_s);
        // "7 - MATRIZ" is only the start of "7 - MATRIZ SUL", so it has no match either: only an
        // exact item text yields its code.
        digita(entrada->cbEmpresa, u"7 - MATRIZ"_s);
        digita(entrada->cbGrupoVeiculo, u"GRUPO D'ÁGUA"_s);
        digita(entrada->cbCentrodecusto, u"NENHUM"_s);
        digita(entrada->cbMedida, u"LÉGUA"_s);
        digita(entrada->cbCombustivel1, u"QUEROSENE"_s);
        digita(entrada->cbCombustivel2, QString());
        digita(entrada->edtCapacidade2, QString());
        digita(entrada->cbTipoProprietario, QString());
        digita(entrada->cbTipo, u"Bonde"_s);
        // Names with no match, and the empty fuel 2 and owner type, are each saved as code 0
        // rather than being refused.
        clica(entrada->Button1);
        QCOMPARE(caixas->lastText(), u"Veiculo cadastrado com Sucesso !"_s);
        const db::RowSet r = veiculo(u"ZER0001"_s);
        for (const QString& c :
             {u"CODFILIAL"_s, u"CODGRUPO"_s, u"CODCENTRODECUSTO"_s, u"CODMEDIDA"_s, u"CODCOMBUSTIVEL1"_s,
              u"CODCOMBUSTIVEL2"_s, u"CODTIPOPROPRIETARIO"_s, u"CODTIPO"_s})
            QCOMPARE(r.value(0, c).toLongLong(), 0);
        // The empty capacity reads as 0 through brasil::toNumber, yet after reopening the field
        // shows empty, not "0".
        QCOMPARE(brasil::toNumber(r.value(0, u"CAPACIDADE2"_s)), 0.0);

        // Reopened: the unmatched names come back empty, the empty capacity stays empty.
        abre(u"ZER0001"_s);
        QCOMPARE(entrada->cbCombustivel1->text(), QString());
        QCOMPARE(entrada->cbEmpresa->text(), QString());
        QCOMPARE(entrada->edtCapacidade2->text(), QString());
        QCOMPARE(entrada->edtCapacidade1->text(), u"1200,5"_s);
    }

    void linhaSemCodigosAbreSemErro() {
        // The seeded row without codes or dates opens without any message box and leaves the
        // combos and the date empty.
        abre(u"VAZ0001"_s);
        QCOMPARE(caixas->messages.size(), 0);
        QCOMPARE(entrada->edtVeiculo->text(), u"SEM CODIGOS"_s);
        QCOMPARE(entrada->cbEmpresa->text(), QString());
        QCOMPARE(entrada->cbTipo->text(), QString());
        QCOMPARE(entrada->dtFabricacao->text(), QString());
        QVERIFY(entrada->ckMotorizado->isChecked()); // empty MOTORIZADO loads ticked
    }

    void motorizado_data() {
        // gravado is the stored MOTORIZADO; an invalid QVariant stands for NULL. marcado is the
        // expected tick.
        QTest::addColumn<QVariant>("gravado");
        QTest::addColumn<bool>("marcado");
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("vazio") << QVariant() << true;
    }

    void motorizado() {
        QFETCH(QVariant, gravado);
        QFETCH(bool, marcado);
        // An invalid QVariant is replaced by db::nullNumber() so the parameter binds as a typed
        // null. Code 1 is the vehicle with plate ABC1D23.
        db::exec(u"UPDATE VEICULO SET MOTORIZADO = :m WHERE CODVEICULO = 1"_s,
                 {{u"m"_s, gravado.isValid() ? gravado : db::nullNumber()}});
        abre(u"ABC1D23"_s);
        QCOMPARE(entrada->ckMotorizado->isChecked(), marcado);
        // retornaChebox gives 1 for ticked and 0 for unticked, the values that are stored.
        QCOMPARE(entrada->retornaChebox(), marcado ? 1 : 0);
    }

    void obrigatorios_data() {
        // Each row names a required control and the warning text it must produce.
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("veiculo") << u"edtVeiculo"_s << u"Campo Veiculo Obrigatorio !"_s;
        QTest::newRow("modelo") << u"edtModelo"_s << u"Campo Modelo Obrigatorio !"_s;
        QTest::newRow("empresa") << u"cbEmpresa"_s << u"Campo Empresa Obrigatorio !"_s;
        QTest::newRow("grupo") << u"cbGrupoVeiculo"_s << u"Campo Grupo de Veiculo Obrigatorio !"_s;
        QTest::newRow("centro") << u"cbCentrodecusto"_s << u"Campo Centro de Custo Obrigatorio !"_s;
        QTest::newRow("medida") << u"cbMedida"_s << u"Campo Unidade de Medida Obrigatorio !"_s;
        QTest::newRow("combustivel1") << u"cbCombustivel1"_s << u"Campo Combustivel1 Obrigatorio !"_s;
        QTest::newRow("capacidade1") << u"edtCapacidade1"_s
                                     << u"Campo Capacidade do tanque 1 Obrigatorio !"_s;
        QTest::newRow("placa") << u"edtPlaca"_s << u"Campo Placa Obrigatorio !"_s;
        QTest::newRow("fabricacao") << u"dtFabricacao"_s << u"Campo Ano Fabricado Obrigatorio !"_s;
        QTest::newRow("anomodelo") << u"dtModelo"_s << u"Campo Ano Modelo Obrigatorio !"_s;
    }

    void obrigatorios() {
        QFETCH(QString, controle);
        QFETCH(QString, mensagem);
        novo();
        preencheVeiculo(entrada, u"OBR0001"_s);
        // This input and every one checked after it are empty: the first in order is reported.
        const QStringList ordem = {u"edtVeiculo"_s,     u"edtModelo"_s,       u"cbEmpresa"_s,
                                   u"cbGrupoVeiculo"_s, u"cbCentrodecusto"_s, u"cbMedida"_s,
                                   u"cbCombustivel1"_s, u"edtCapacidade1"_s,  u"edtPlaca"_s,
                                   u"dtFabricacao"_s,   u"dtModelo"_s};
        // Empties the named control and every control after it in the checking order. A message
        // for any later control would then mean the order is wrong. Example: the "placa" row
        // empties edtPlaca, dtFabricacao and dtModelo, and only the plate message may appear.
        for (qsizetype i = ordem.indexOf(controle); i < ordem.size(); ++i) {
            QWidget* w = testsupport::control<QWidget>(entrada, ordem.at(i));
            // Each kind has its own way of emptying, and UpperComboBox takes an empty text. Every
            // listed control must be one of these three kinds.
            if (auto* d = qobject_cast<DateEdit*>(w))
                d->clear();
            else if (auto* l = qobject_cast<QLineEdit*>(w))
                l->clear();
            else
                qobject_cast<UpperComboBox*>(w)->setText(QString());
        }
        clica(entrada->Button1);
        // A missing field gives one box titled "Atenção !" with flags 48. The entry stays open and
        // no row is inserted, so the seeded 3 remain.
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.last().text, mensagem);
        QCOMPARE(caixas->messages.last().title, u"Atenção !"_s);
        QCOMPARE(caixas->messages.last().flags, 48);
        QVERIFY(entrada->isVisible());
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VEICULO"_s), 3);
    }

    void valoresInvalidosNomeiamOCampo_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        // The rows cover letters in a capacity, a capacity of 100000000 that is too large, and
        // 31/02, a date that doesn't exist. Each message names the field's label.
        QTest::newRow("capacidade1") << u"edtCapacidade1"_s << u"12A"_s
                                     << brasil::invalidNumberMessage(u"Capacidade do tanque 1"_s);
        QTest::newRow("capacidade2 grande") << u"edtCapacidade2"_s << u"100000000"_s
                                            << brasil::invalidNumberMessage(u"Capacidade do tanque 2"_s);
        QTest::newRow("data") << u"dtModelo"_s << u"31/02/2021"_s
                              << brasil::invalidDateMessage(u"Ano Modelo"_s);
    }

    void valoresInvalidosNomeiamOCampo() {
        QFETCH(QString, controle);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        novo();
        preencheVeiculo(entrada, u"INV0001"_s);
        // Replaces the valid value that preencheVeiculo typed, so only this control is wrong.
        digita(testsupport::control<QWidget>(entrada, controle), texto);
        clica(entrada->Button1);
        QCOMPARE(caixas->lastText(), mensagem);
        QVERIFY(entrada->isVisible());
        // The refused entry keeps what was typed.
        QCOMPARE(entrada->edtPlaca->text(), u"INV0001"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VEICULO"_s), 3);
    }

    void duplicados_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // Each value belongs to a seeded vehicle. The messages are compared exactly as the screen
        // spells them.
        QTest::newRow("placa") << u"edtPlaca"_s << u"ABC1D23"_s
                               << u"A PLACA INFORMADO JA ESTA CADASTRADA !"_s;
        QTest::newRow("chassi") << u"edtChassi"_s << u"CH1"_s << u"0 CHASSI INFORMADO JA ESTA CADASTRADA !"_s;
        QTest::newRow("renavam") << u"edtRenavam"_s << u"RN1"_s
                                 << u"0 RENAVAM INFORMADO JA ESTA CADASTRADA !"_s;
    }

    void duplicados() {
        QFETCH(QString, controle);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        // Filtering on branch 8 first leaves a single row. If the failed save reloaded the list,
        // the count of 1 checked below would change.
        busca->edtFilial->setText(u"8"_s);
        clica(busca->cxButton1);
        novo();
        preencheVeiculo(entrada, u"DUP0001"_s);
        digita(testsupport::control<QWidget>(entrada, controle), valor);
        clica(entrada->Button1);
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.last().text, mensagem);
        // The duplicate boxes use flags 0, unlike the required-field warnings (48).
        QCOMPARE(caixas->messages.last().flags, 0);
        QVERIFY(entrada->isVisible());
        // These three controls are line edits, and the duplicate value stays in them.
        QCOMPARE(testsupport::control<QLineEdit>(entrada, controle)->text(), valor);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VEICULO"_s), 3);
        QCOMPARE(busca->cxGrid1->rowCount(), 1); // the list is not reloaded

        // A change that takes another vehicle's value is refused the same way.
        caixas->clear();
        abre(u"CAR0001"_s);
        // Refills with CAR0001's own plate, so only the tested field can collide with another
        // vehicle.
        preencheVeiculo(entrada, u"CAR0001"_s);
        digita(testsupport::control<QWidget>(entrada, controle), valor);
        clica(entrada->Button1);
        QCOMPARE(caixas->lastText(), mensagem);
        QVERIFY(entrada->isVisible());
    }

    void semChassiNemRenavamNaoColidem() {
        // Two new vehicles with empty chassis and RENAVAM are both accepted, so empty values never
        // count as duplicates of each other.
        for (const QString& placa : {u"SEM0001"_s, u"SEM0002"_s}) {
            novo();
            preencheVeiculo(entrada, placa);
            entrada->edtChassi->clear();
            entrada->edtRenavam->clear();
            clica(entrada->Button1);
            QCOMPARE(caixas->lastText(), u"Veiculo cadastrado com Sucesso !"_s);
        }
        // Both new rows store NULL in the two columns. Together with the one seeded row that
        // already has neither, that makes 3.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VEICULO WHERE CHASSI IS NULL AND RENAVAM IS NULL"_s), 3);
    }

    void falhaDoBancoMantemAEntrada() {
        novo();
        preencheVeiculo(entrada, u"FAL0001"_s);
        // Forces the vehicle INSERT to fail. The error gives one box and keeps the entry open with
        // its data.
        db::testing::failStatementsMatching(u"INSERT INTO VEICULO"_s);
        clica(entrada->Button1);
        QCOMPARE(caixas->messages.size(), 1);
        QVERIFY(entrada->isVisible());
        QCOMPARE(entrada->edtVeiculo->text(), u"SCANIA R450 NOVO"_s);
        db::testing::failStatementsMatching(QString());
        // After the forced failure is lifted, the same click saves, so the failed attempt left
        // nothing that blocks a retry.
        clica(entrada->Button1);
        QCOMPARE(caixas->lastText(), u"Veiculo cadastrado com Sucesso !"_s);
    }

    void filtroPorFilialEDepoisGravarMostraTodos() {
        digita(busca->edtFilial, u"7"_s);
        clica(busca->cxButton1);
        // Branch 7 has only one vehicle.
        QCOMPARE(busca->cxGrid1->rowCount(), 1);
        duploClique(busca->cxGrid1, 0);
        QVERIFY(entrada->isVisible());
        digita(entrada->edtCor, u"AZUL"_s);
        clica(entrada->Button1);
        QCOMPARE(caixas->lastText(), u"Veiculo Alterado com Sucesso !"_s);
        // After the update, the reload lists all three vehicles while the branch field still shows
        // 7, so the reload ignores the filter.
        QCOMPARE(busca->cxGrid1->rowCount(), 3);
        QCOMPARE(busca->edtFilial->text(), u"7"_s);
        QCOMPARE(db::value(u"SELECT COR FROM VEICULO WHERE CODVEICULO = 1"_s).toString(), u"AZUL"_s);
    }

    void exclusao_data() {
        // uso is a statement that puts CAR0001 (code 2) in use, through a trip by plate or a
        // fuelling by code. An empty uso leaves the vehicle free.
        QTest::addColumn<QString>("uso");
        QTest::addColumn<bool>("excluido");
        QTest::newRow("livre") << QString() << true;
        QTest::newRow("viagem") << u"INSERT INTO VIAGEM (IDVIAGEM, PLACA) VALUES (1, 'CAR0001')"_s << false;
        QTest::newRow("abastecimento")
            << u"INSERT INTO ABASTECIMENTO (IDABS, CODVEICULO) VALUES (1, 2)"_s << false;
    }

    void exclusao() {
        QFETCH(QString, uso);
        QFETCH(bool, excluido);
        if (!uso.isEmpty())
            db::exec(uso);
        clica(busca->cxButton1);
        // Selecting a row enables delete.
        cliqueLinha(busca->cxGrid1, linhaDoVeiculo(busca->cxGrid1, u"CAR0001"_s));
        QVERIFY(busca->cxButton3->isEnabled());

        // Queues a Cancel answer for the confirmation box, which shows with flags 65. Afterwards
        // the button is disabled again and the row is kept.
        caixas->answers << ui::IDCANCEL;
        clica(busca->cxButton3);
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.at(0).text, u"Deseja realmente excluir o veiculo ?"_s);
        QCOMPARE(caixas->messages.at(0).flags, 65);
        QVERIFY(!busca->cxButton3->isEnabled());
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VEICULO WHERE CODVEICULO = 2"_s), 1);

        // The cancel cleared the selection, so the row is selected again.
        cliqueLinha(busca->cxGrid1, linhaDoVeiculo(busca->cxGrid1, u"CAR0001"_s));
        caixas->clear();
        // No answer is queued now, and the recorder's default lets the delete proceed, as the
        // "livre" row shows. This gives two boxes: the confirmation and the result.
        clica(busca->cxButton3);
        QCOMPARE(caixas->messages.size(), 2);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VEICULO WHERE CODVEICULO = 2"_s), excluido ? 0 : 1);
        if (excluido) {
            QCOMPARE(caixas->messages.at(1).text, u"Veiculo Excluido Com Sucesso !"_s);
            QCOMPARE(caixas->messages.at(1).title, u"Confirmação !"_s);
        } else {
            // A vehicle in use is refused with a warning (flags 48) and the row is kept.
            QVERIFY(caixas->messages.at(1).text.startsWith(u"O veiculo não pode ser excluido"_s));
            QCOMPARE(caixas->messages.at(1).flags, 48);
        }
        QVERIFY(!busca->cxButton3->isEnabled());
        QCOMPARE(busca->cxGrid1->rowCount(), 3); // the list is not reloaded

        if (excluido) {
            // The deleted vehicle is still listed: a second delete says nothing was deleted.
            cliqueLinha(busca->cxGrid1, linhaDoVeiculo(busca->cxGrid1, u"CAR0001"_s));
            caixas->clear();
            clica(busca->cxButton3);
            QCOMPARE(caixas->messages.size(), 2);
            QVERIFY(caixas->messages.at(1).text.contains(u"nada foi excluido"_s));
        }
    }

    void telasComDados() {
        // The search is taken out of any maximised state and sized 1000 x 700 before it is
        // measured. A selected row is included in the capture.
        busca->setWindowState(Qt::WindowNoState);
        busca->resize(1000, 700);
        clica(busca->cxButton1);
        cliqueLinha(busca->cxGrid1, 0);
        // Lets pending layout and paint events run before sizes are checked and captured.
        QApplication::processEvents();
        cabe(busca);
        grava(busca);

        abre(u"ABC1D23"_s);
        QApplication::processEvents();
        cabe(entrada);
        grava(entrada);

        // The entry's second button opens the model list, and the list's second button opens the
        // transport type screen.
        clica(entrada->cxButton2);
        cliqueLinha(f_Modelo->DBGrid1, 0);
        QApplication::processEvents();
        cabe(f_Modelo);
        grava(f_Modelo);

        clica(f_Modelo->cxButton2);
        Tf_TipoDeTransporte* t = f_TipoDeTransporte;
        digita(t->edtModelo, u"R500 BITREM"_s);
        digita(t->edtQuantidadeEstepe, u"2"_s);
        digita(t->edtMarca, u"SCANIA"_s);
        t->edtTipoModelo->setCurrentIndex(0);
        // setCurrentIndex never emits activated, so the signal is emitted by hand for the screen
        // to react as it would to a user's choice.
        t->edtLayout->setCurrentIndex(6);
        Q_EMIT t->edtLayout->activated(6);
        QApplication::processEvents();
        cabe(t);
        grava(t);
        t->hide();
        f_Modelo->hide();
        // None of these screens may show a message box while being opened or filled.
        QCOMPARE(caixas->messages.size(), 0);
    }

    void enterNaFilialLevaAPesquisar() {
        // Keyboard focus only moves inside the active window, so the search is made active first.
        QApplication::setActiveWindow(busca);
        busca->edtFilial->setFocus();
        digita(busca->edtFilial, u"7"_s);
        QTest::keyClick(busca->edtFilial, Qt::Key_Return);
        QCOMPARE(busca->cxGrid1->rowCount(), 0); // moved, not run
        // Either check passes, since hasFocus and QApplication::focusWidget can differ when the
        // window isn't truly active.
        QVERIFY(busca->cxButton1->hasFocus() || QApplication::focusWidget() == busca->cxButton1);
        QTest::keyClick(busca->cxButton1, Qt::Key_Return);
        QCOMPARE(busca->cxGrid1->rowCount(), 1);
        // Enter on a listed vehicle opens it, as a double click does.
        QTest::keyClick(busca->cxGrid1->view(), Qt::Key_Return);
        QVERIFY(entrada->isVisible());
        // With branch 7, the single listed vehicle is ABC1D23.
        QCOMPARE(entrada->edtPlaca->text(), u"ABC1D23"_s);
    }
};

QUELMAR_TEST_MAIN(TestVeiculo)
#include "tst_veiculo.moc"
