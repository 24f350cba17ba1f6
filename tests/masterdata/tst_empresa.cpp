// The branch register driven by control name as an operator would: the first branch, a change
// answered OK and Cancel, the activation rule, refusals and failures that keep the inputs, the
// telephone in two parts, and the empty layout of the branch editor.

#include "app/principal.h"
#include "core/db/sql.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/editaempresa.h"
#include "masterdata/empresa.h"
#include "tests/support/gestos.h"
#include "tests/support/testsupport.h"

#include <QTabWidget>

using namespace Qt::StringLiterals;
using namespace gestos;

// Drives the branch screen by control name. Each test starts from reset data, with no injected
// statement failure and empty fields, and with the screen opened by the menu and activated.
class TestEmpresa : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Records each message and answers question boxes from the queued answers list, which init
    // empties.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_Empresa* tela = nullptr;

    // Controls are looked up by object name under the screen on each call. botao and grade do the
    // same.
    UpperLineEdit* edit(const char* nome) const {
        return testsupport::control<UpperLineEdit>(tela, QString::fromLatin1(nome));
    }
    QPushButton* botao(const char* nome) const {
        return testsupport::control<QPushButton>(tela, QString::fromLatin1(nome));
    }
    DataGrid* grade() const { return testsupport::control<DataGrid>(tela, u"cxGrid1"_s); }

    // RAZAOSOCIAL is the name with " LTDA" added, and NUMERO is 100. For example filial(5, "FILIAL
    // CINCO") stores "FILIAL CINCO LTDA". With no phone given, a null text is stored.
    static void filial(qint64 codigo, const QString& fantasia, const QVariant& fone = QVariant()) {
        db::exec(
            u"INSERT INTO FILIAL (CODIGO, RAZAOSOCIAL, FANTASIA, NUMERO, FONE) VALUES (:c, :r, :f, 100, :fone)"_s,
            {{u"c"_s, codigo},
             {u"r"_s, QString(fantasia + u" LTDA"_s)},
             {u"f"_s, fantasia},
             {u"fone"_s, fone.isValid() ? fone : db::nullText()}});
    }

    // The column name is put into the SQL text, and the code is bound as a parameter.
    static QVariant coluna(qint64 codigo, const QString& col) {
        return db::value(u"SELECT %1 FROM FILIAL WHERE CODIGO = :c"_s.arg(col), {{u"c"_s, codigo}});
    }

    static int filiais() { return db::value(u"SELECT COUNT(*) FROM FILIAL"_s).toInt(); }

    /// The main menu's "Empresa", then the screen coming to the front.
    void abre() {
        // Activation is part of opening here, and it puts the screen back in insert mode, as
        // ativacaoVoltaAInclusao shows.
        f_Principal->Empresa1Click();
        tela->FormActivate();
    }

    /// Clicks the branch with this code in the list.
    void clicaFilial(qint64 codigo) {
        // Matches on CODIGO and clicks the shown row index. A code not listed fails the test.
        DataGrid* g = grade();
        for (int linha = 0; linha < g->rowCount(); ++linha) {
            if (g->value(g->rowAt(linha), u"CODIGO"_s).toLongLong() == codigo) {
                cliqueLinha(g, linha);
                return;
            }
        }
        QFAIL("filial fora da lista");
    }

    // Typed in lower case. Saved values come back in upper case, except the e-mail. "1.234" is
    // stored as 1234, and DDD 41 with fone 3333-4444 is stored as "41-3333-4444".
    void digitaFilial() {
        digita(edit("edtRazao"), u"transportes d'oeste"_s);
        digita(edit("edtFantasia"), u"quelmar matriz"_s);
        digita(edit("edtCnpj"), u"12.345.678/0001-90"_s);
        digita(edit("edtCep"), u"80000-000"_s);
        digita(edit("edtEndereco"), u"rua das flores"_s);
        digita(edit("edtNumero"), u"1.234"_s);
        digita(edit("edtComplemento"), u"sala 2"_s);
        digita(edit("edtBairro"), u"centro"_s);
        digita(edit("edtUF"), u"pr"_s);
        digita(edit("edtMunicipio"), u"curitiba"_s);
        digita(edit("edtPais"), u"brasil"_s);
        digita(edit("edtEmail"), u"Contato@Quelmar.com.br"_s);
        digita(edit("edtDDD"), u"41"_s);
        digita(edit("edtFone"), u"3333-4444"_s);
    }

  private Q_SLOTS:
    void initTestCase() {
        testsupport::resetData();
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        tela = app->screen<Tf_Empresa>(u"f_Empresa"_s);
        QVERIFY(tela);
        QVERIFY(f_Principal);
    }

    void cleanupTestCase() {
        app.reset();
        caixas.reset();
    }

    void init() {
        testsupport::resetData();
        // An empty pattern removes any injected failure left by an earlier test.
        db::testing::failStatementsMatching(QString());
        // Fields are emptied before the screen is reopened, so nothing typed in an earlier test
        // reaches the next.
        tela->limpaCampos();
        abre();
        caixas->clear();
        caixas->answers.clear();
    }

    // Also cleared here, so an injected failure does not outlive a test that stopped early.
    void cleanup() { db::testing::failStatementsMatching(QString()); }

    void primeiraFilialRecebeCodigoUm() {
        QCOMPARE(grade()->rowCount(), 0);
        // cxButton1, "Novo", is disabled in insert mode and enabled only in change mode.
        QVERIFY(!botao("cxButton1")->isEnabled());
        digitaFilial();
        clica(botao("BtnSalva"));

        QCOMPARE(caixas->texts(), QStringList{u"Filial Cadastrada com Sucesso !"_s});
        QCOMPARE(caixas->messages.last().title, QString());
        // The success box carries no title, and its flags are pinned at 64.
        QCOMPARE(caixas->messages.last().flags, 64);
        QCOMPARE(coluna(1, u"RAZAOSOCIAL"_s).toString(), u"TRANSPORTES D'OESTE"_s);
        QCOMPARE(coluna(1, u"FANTASIA"_s).toString(), u"QUELMAR MATRIZ"_s);
        QCOMPARE(coluna(1, u"NUMERO"_s).toLongLong(), 1234);
        QCOMPARE(coluna(1, u"EMAIL"_s).toString(), u"Contato@Quelmar.com.br"_s);
        QCOMPARE(coluna(1, u"UF"_s).toString(), u"PR"_s);
        QCOMPARE(coluna(1, u"FONE"_s).toString(), u"41-3333-4444"_s);
        // The list shows the new branch; the screen stays in insert mode with what was saved.
        QCOMPARE(grade()->rowCount(), 1);
        QCOMPARE(grade()->text(u"FANTASIA"_s), u"QUELMAR MATRIZ"_s);
        QCOMPARE(tela->operacao, 0);
        QVERIFY(!botao("cxButton1")->isEnabled());
        QCOMPARE(edit("edtFantasia")->text(), u"QUELMAR MATRIZ"_s);

        // "Salvar" again adds another branch with the same values.
        clica(botao("BtnSalva"));
        // With codes 1 and 2 now stored, the repeated save inserted rather than changed.
        QCOMPARE(filiais(), 2);
        QCOMPARE(coluna(2, u"FANTASIA"_s).toString(), u"QUELMAR MATRIZ"_s);
    }

    void alteracaoPergunta_data() {
        QTest::addColumn<int>("resposta");
        QTest::newRow("OK") << int(ui::IDOK);
        QTest::newRow("Cancelar") << int(ui::IDCANCEL);
    }

    void alteracaoPergunta() {
        QFETCH(int, resposta);
        // Two branches, so the change must reach branch 9 only; branch 5 is checked untouched
        // below.
        filial(5, u"FILIAL CINCO"_s);
        filial(9, u"FILIAL NOVE"_s, u"41-99998888"_s);
        abre();
        clicaFilial(9);
        QCOMPARE(tela->operacao, 1);
        QVERIFY(botao("cxButton1")->isEnabled());
        QCOMPARE(edit("edtFantasia")->text(), u"FILIAL NOVE"_s);
        QCOMPARE(edit("edtNumero")->text(), u"100"_s);

        digita(edit("edtFantasia"), u"filial nove d'água"_s);
        // Queues the answer for the confirmation question the save asks in change mode.
        caixas->answers = {resposta};
        clica(botao("BtnSalva"));

        // value(0) yields a default message if none was shown, so the comparisons fail instead of
        // indexing an empty list.
        const ui::Message pergunta = caixas->messages.value(0);
        // Compared exactly, leading spaces and line break included. Flags 33 are pinned for the
        // question.
        QCOMPARE(pergunta.text, u" Deseja realmente altera o cadastro da filial ?\n"
                                " a alteração pode ser que impaquita em algum processo !"_s);
        QCOMPARE(pergunta.title, QString());
        QCOMPARE(pergunta.flags, 33);
        // Under both answers branch 5 and the count stay as they were.
        QCOMPARE(coluna(5, u"FANTASIA"_s).toString(), u"FILIAL CINCO"_s);
        QCOMPARE(filiais(), 2);
        if (resposta == ui::IDOK) {
            QCOMPARE(caixas->lastText(), u"Cadastro Alterado com Sucesso !"_s);
            QCOMPARE(caixas->messages.last().flags, 64);
            QCOMPARE(coluna(9, u"FANTASIA"_s).toString(), u"FILIAL NOVE D'ÁGUA"_s);
            // The phone was left untouched; it is split into area code and number on loading and
            // written back unchanged.
            QCOMPARE(coluna(9, u"FONE"_s).toString(), u"41-99998888"_s);
            // The list shows the change, on the branch being changed.
            QCOMPARE(grade()->text(u"FANTASIA"_s), u"FILIAL NOVE D'ÁGUA"_s);
            QCOMPARE(grade()->value(u"CODIGO"_s).toLongLong(), 9);
            // Still change mode on the same branch: a second change goes to it too.
            QCOMPARE(tela->operacao, 1);
            QVERIFY(botao("cxButton1")->isEnabled());
            digita(edit("edtBairro"), u"batel"_s);
            clica(botao("BtnSalva"));
            QCOMPARE(coluna(9, u"BAIRRO"_s).toString(), u"BATEL"_s);
            // Branch 5 never had a BAIRRO, so its empty value shows the second change went to
            // branch 9 only.
            QCOMPARE(coluna(5, u"BAIRRO"_s).toString(), QString());
        } else {
            // Cancel shows only the question. The database keeps the old name, and the screen
            // keeps the typed one in change mode.
            QCOMPARE(caixas->messages.size(), 1);
            QCOMPARE(coluna(9, u"FANTASIA"_s).toString(), u"FILIAL NOVE"_s);
            QCOMPARE(edit("edtFantasia")->text(), u"FILIAL NOVE D'ÁGUA"_s);
            QCOMPARE(tela->operacao, 1);
        }
    }

    void ativacaoVoltaAInclusao() {
        filial(3, u"FILIAL TRES"_s);
        abre();
        clicaFilial(3);
        QCOMPARE(tela->operacao, 1);
        // Working in another window and coming back: insert mode with the loaded values.
        tela->FormActivate();
        // Activation drops the screen back to insert mode but keeps the loaded values.
        QCOMPARE(tela->operacao, 0);
        QVERIFY(!botao("cxButton1")->isEnabled());
        clica(botao("BtnSalva"));
        QCOMPARE(caixas->texts(), QStringList{u"Filial Cadastrada com Sucesso !"_s});
        // Saving them inserts a new branch. With only code 3 present it gets code 4, one above the
        // highest code, not 2, one above the count.
        QCOMPARE(filiais(), 2);
        QCOMPARE(coluna(4, u"FANTASIA"_s).toString(), u"FILIAL TRES"_s);
    }

    void novoEsvazia() {
        filial(1, u"FILIAL UM"_s, u"41-1234"_s);
        abre();
        clicaFilial(1);
        clica(botao("cxButton1"));
        QCOMPARE(tela->operacao, 0);
        QVERIFY(!botao("cxButton1")->isEnabled());
        // "Novo" must empty every upper-case edit on the screen, whatever its name.
        for (UpperLineEdit* e : tela->findChildren<UpperLineEdit*>())
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    }

    void numeros_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QVariant>("gravado"); // invalid: refused
        // An empty typed number is stored as a null qlonglong. "1.500" has a thousands dot and is
        // stored as 1500. Letters, a decimal comma and "S/N" are refused.
        QTest::newRow("simples") << u"150"_s << QVariant(150);
        QTest::newRow("milhar") << u"1.500"_s << QVariant(1500);
        QTest::newRow("vazio") << QString() << QVariant(QMetaType::fromType<qlonglong>());
        QTest::newRow("letras") << u"12A"_s << QVariant();
        QTest::newRow("fração") << u"12,5"_s << QVariant();
        QTest::newRow("SN") << u"S/N"_s << QVariant();
    }

    void numeros() {
        QFETCH(QString, digitado);
        QFETCH(QVariant, gravado);
        digitaFilial();
        digita(edit("edtNumero"), digitado);
        clica(botao("BtnSalva"));
        // Refused: a titled warning with flags 48, nothing inserted, and the typed text kept
        // upper-cased with the other inputs.
        if (!gravado.isValid()) {
            QCOMPARE(caixas->texts(), QStringList{u"O campo Numero não é um número válido !"_s});
            QCOMPARE(caixas->messages.last().title, u"Atenção !"_s);
            QCOMPARE(caixas->messages.last().flags, 48);
            QCOMPARE(filiais(), 0);
            QCOMPARE(edit("edtNumero")->text(), digitado.toUpper());
            QCOMPARE(edit("edtRazao")->text(), u"TRANSPORTES D'OESTE"_s);
            return;
        }
        QCOMPARE(filiais(), 1);
        // The empty case is checked as SQL null, not as zero.
        if (gravado.isNull())
            QVERIFY(coluna(1, u"NUMERO"_s).isNull());
        else
            QCOMPARE(coluna(1, u"NUMERO"_s).toLongLong(), gravado.toLongLong());
    }

    void telefone_data() {
        QTest::addColumn<QVariant>("gravado");
        QTest::addColumn<QString>("ddd");
        QTest::addColumn<QString>("numero");
        // The text splits at its first "-". "41-3333-4444" gives 41 and "3333-4444". Text with no
        // dash goes whole into the number, and "-" alone leaves both parts empty.
        QTest::newRow("com separador") << QVariant(u"41-33334444"_s) << u"41"_s << u"33334444"_s;
        QTest::newRow("numero com traço") << QVariant(u"41-3333-4444"_s) << u"41"_s << u"3333-4444"_s;
        QTest::newRow("sem separador") << QVariant(u"4133334444"_s) << QString() << u"4133334444"_s;
        QTest::newRow("vazio") << QVariant() << QString() << QString();
        QTest::newRow("só o traço") << QVariant(u"-"_s) << QString() << QString();
        QTest::newRow("ddd longo") << QVariant(u"0041-33334444"_s) << u"0041"_s << u"33334444"_s;
        QTest::newRow("20 dígitos") << QVariant(u"12345678901234567890"_s) << QString()
                                    << u"12345678901234567890"_s;
    }

    void telefone() {
        QFETCH(QVariant, gravado);
        QFETCH(QString, ddd);
        QFETCH(QString, numero);
        filial(1, u"FILIAL UM"_s, gravado);
        abre();
        clicaFilial(1);
        QCOMPARE(edit("edtDDD")->text(), ddd);
        QCOMPARE(edit("edtFone")->text(), numero);

        // Saved untouched, the telephone is written back as it was.
        clica(botao("BtnSalva"));
        QCOMPARE(caixas->lastText(), u"Cadastro Alterado com Sucesso !"_s);
        QCOMPARE(coluna(1, u"FONE"_s).toString(), gravado.toString());

        // Typed anew: area code, "-", number.
        digita(edit("edtDDD"), u"11"_s);
        digita(edit("edtFone"), u"98765-4321"_s);
        // Retyped parts are joined as area code, "-", number.
        clica(botao("BtnSalva"));
        QCOMPARE(coluna(1, u"FONE"_s).toString(), u"11-98765-4321"_s);
    }

    void telefoneLongoDemais() {
        digitaFilial();
        digita(edit("edtDDD"), u"0041"_s);
        // "0041", "-" and 18 digits make 23 characters, over the limit of 20. The "20 dígitos" row
        // above is stored at exactly 20 and accepted.
        digita(edit("edtFone"), u"123456789012345678"_s);
        clica(botao("BtnSalva"));
        QCOMPARE(caixas->texts(), QStringList{u"O campo Fone admite no máximo 20 caracteres !"_s});
        QCOMPARE(filiais(), 0);
        QCOMPARE(edit("edtFone")->text(), u"123456789012345678"_s);
    }

    void falhaMantemEntrada() {
        filial(2, u"FILIAL DOIS"_s);
        abre();
        // Every statement matching this pattern fails, so the insert fails while the count query
        // still runs.
        db::testing::failStatementsMatching(u"^INSERT INTO FILIAL"_s);
        digitaFilial();
        clica(botao("BtnSalva"));
        // Exactly one box, and its flags masked with 0xF0 give 16. The only branch stays branch 2,
        // and the typed inputs remain.
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.last().flags & 0xF0, 16);
        QVERIFY(!caixas->texts().contains(u"Filial Cadastrada com Sucesso !"_s));
        QCOMPARE(filiais(), 1);
        QCOMPARE(edit("edtRazao")->text(), u"TRANSPORTES D'OESTE"_s);
        QCOMPARE(edit("edtFone")->text(), u"3333-4444"_s);

        // A failed change keeps the inputs and the mode too.
        db::testing::failStatementsMatching(u"^UPDATE FILIAL"_s);
        // Cleared so the two expected messages are counted from here.
        caixas->clear();
        clicaFilial(2);
        digita(edit("edtFantasia"), u"outra"_s);
        clica(botao("BtnSalva"));
        QCOMPARE(caixas->messages.size(), 2); // the question, then the failure
        QCOMPARE(coluna(2, u"FANTASIA"_s).toString(), u"FILIAL DOIS"_s);
        QCOMPARE(edit("edtFantasia")->text(), u"OUTRA"_s);
        QCOMPARE(tela->operacao, 1);
    }

    void menuReleLista() {
        QCOMPARE(grade()->rowCount(), 0);
        filial(4, u"FILIAL QUATRO"_s);
        filial(6, u"FILIAL SEIS"_s);
        // Rows inserted behind the open screen do not appear until the menu's "Empresa" lists them
        // again.
        QCOMPARE(grade()->rowCount(), 0);
        f_Principal->Empresa1Click();
        QVERIFY(tela->isVisible());
        QCOMPARE(grade()->rowCount(), 2);
        // FILIAL QUATRO, code 4, shows before code 6.
        QCOMPARE(grade()->text(u"FANTASIA"_s), u"FILIAL QUATRO"_s);
    }

    void gradeVaziaNaoMuda() {
        QCOMPARE(grade()->rowCount(), 0);
        // A click on the empty list area must not switch to change mode.
        QTest::mouseClick(grade()->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(tela->operacao, 0);
        QVERIFY(!botao("cxButton1")->isEnabled());
    }

    void layout() {
        QCOMPARE(tela->windowTitle(), u"Cadastro de Empresa"_s);
        const QStringList ordem = {u"edtRazao"_s,    u"edtFantasia"_s,  u"edtCnpj"_s,        u"edtCep"_s,
                                   u"edtEndereco"_s, u"edtNumero"_s,    u"edtComplemento"_s, u"edtBairro"_s,
                                   u"edtUF"_s,       u"edtMunicipio"_s, u"edtPais"_s,        u"edtEmail"_s,
                                   u"edtDDD"_s,      u"edtFone"_s};
        // Tab order from edtRazao must follow the list. The grid captions below use their own
        // order, with Complemento after Pais.
        QCOMPARE(ordemDeTab(edit("edtRazao"), ordem), ordem);
        // The e-mail field keeps case, which is why digitaFilial's mixed-case e-mail is stored as
        // typed.
        QVERIFY(!edit("edtEmail")->upperCase());
        const QStringList legendas = {u"Filial"_s,    u"Razão Social"_s, u"Fantasia"_s, u"Cnpj"_s,
                                      u"Cep"_s,       u"Endereço"_s,     u"Numero"_s,   u"Bairro"_s,
                                      u"Municipio"_s, u"Estado"_s,       u"Pais"_s,     u"Complemento"_s,
                                      u"Fone"_s,      u"E-mail"_s};
        QStringList vistas;
        for (const GridColumn& c : grade()->columns())
            vistas << c.headerText();
        QCOMPARE(vistas, legendas);
        // Two column widths are pinned exactly, not only as minimums.
        QCOMPARE(grade()->columnWidth(u"RAZAOSOCIAL"_s), 369);
        QCOMPARE(grade()->columnWidth(u"EMAIL"_s), 280);
    }

    void editaEmpresaSoLayout() {
        // The editor is checked only as built: never shown, with an empty grid, a fixed size and a
        // single tab widget.
        auto* e = app->screen<Tf_EditaEmpresa>(u"f_EditaEmpresa"_s);
        QVERIFY(e);
        QCOMPARE(e->windowTitle(), u"Editar Empresa"_s);
        QCOMPARE(e->size(), QSize(940, 609));
        const auto abas = e->findChildren<QTabWidget*>();
        QCOMPARE(abas.size(), 1);
        QCOMPARE(abas.first()->tabText(0), u"Empresa:"_s);
        QCOMPARE(e->cxGrid1->rowCount(), 0);
        QVERIFY(!e->isVisible());
    }

    void comoOOperadorVe() {
        // Three branches with long names and phones, with branch 2 loaded, so the shown screen
        // holds real data.
        filial(1, u"QUELMAR MATRIZ"_s, u"41-33334444"_s);
        filial(2, u"QUELMAR FILIAL PONTA GROSSA"_s, u"42-32201100"_s);
        filial(3, u"QUELMAR FILIAL JOINVILLE"_s);
        abre();
        clicaFilial(2);
        tela->show();
        // The shown screen must fit 1024x768 with no control or list caption cut before its
        // picture is saved.
        QVERIFY(tela->frameGeometry().width() <= 1024 && tela->frameGeometry().height() <= 768);
        testsupport::checkNothingCut(tela);
        legendasInteiras(grade());
        gravaCaptura(tela, u"f_Empresa.png"_s);
    }
};

QUELMAR_TEST_MAIN(TestEmpresa)
#include "tst_empresa.moc"
