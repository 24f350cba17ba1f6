// The employee search and entry driven by control name as an operator would: a new employee with
// its first licence, the searches, the four modes, refusals, a failure inside the save, and the
// screens that list employees seeing a new one at once.

#include "app/principal.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "fuel/abastecimento.h"
#include "fuel/cabastecimento1.h"
#include "masterdata/editafuncionario.h"
#include "masterdata/funcionario.h"
#include "tests/support/gestos.h"
#include "tests/support/testsupport.h"
#include "trips/cadastrodeviagem.h"
#include "trips/viagempesquisa.h"

using namespace Qt::StringLiterals;
using namespace gestos;

// Exercises the employee search screen and the employee entry screen through the shared fixture,
// the way an operator would: typing into inputs, leaving fields, clicking buttons and grid rows.
// It checks what reaches the FUNCIONARIO and HABILITACAO tables and the message boxes the recorder
// captures. init reseeds the same data before every test, so each test starts from the seeded keys
// and an empty search.
class TestFuncionario : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // Captures every message box (text, title, flags) instead of showing it. answers is a queue of
    // replies handed to confirmation boxes; init empties both, so a test that wants a No or Cancel
    // must queue it before saving.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    // The search screen, looked up in the fixture by object name in initTestCase; these pointers
    // are only read here and never deleted.
    Tf_EditaFuncionario* pesquisa = nullptr;
    // The entry screen; its operacao field tells the mode the tests assert: 0 new employee, 1 edit
    // employee, 2 edit licence, 3 new licence.
    Tf_Funcionario* entrada = nullptr;

    // Finds a child control of the entry screen by object name, so tests reach inputs the way the
    // form names them rather than through members.
    QWidget* campo(const QString& nome) const { return testsupport::control<QWidget>(entrada, nome); }
    // Returns the text a control shows. It tries DateEdit first because the date inputs are not
    // read as QLineEdit here. The name must be a DateEdit or a QLineEdit subclass; for any other
    // control the second cast yields null.
    QString texto(const QString& nome) const {
        QObject* c = testsupport::control(entrada, nome);
        if (auto* d = qobject_cast<DateEdit*>(c))
            return d->text();
        return qobject_cast<QLineEdit*>(c)->text();
    }

    /// Branches 7 "MATRIZ SUL" and 8; employees 11 "JOÃO D'ÁVILA" (2,75 %, licences 101 and 102),
    /// 12 "JOANA 50% SILVA" (licence 103), 13 "JOANA 50X SILVA", 14 "PEDRO" (no licence).
    static void semeia() {
        // Clears all data first so the fixed keys below (branches 7 and 8, employees 11 to 14,
        // licences 101 to 103) are the only rows, and keys created by a save follow on from them.
        testsupport::resetData();
        // The doubled quote is SQL escaping for an apostrophe inside a name. Employees 12 and 13
        // differ only by "%" versus "X", so the wildcard tests can tell a literal match from a
        // pattern match. Licence 102 expires before 101, so employee 11's licences list as 102
        // then 101.
        const QStringList sql = {
            u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'MATRIZ SUL')"_s,
            u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (8, 'FILIAL NORTE')"_s,
            u"INSERT INTO FUNCIONARIO (MATRICULA, CODFILIAL, NOME, CPF, RG, OE, DTNASCIMENTO, ENDERECO, "
            u"NUMERO, "
            "BAIRRO, MUNICIPIO, UF, FONE, EMAIL, FUNCAO, COMISAO) VALUES (11, 7, 'JOÃO D''ÁVILA', "
            "'111.222.333-44', "
            "'12.345.678-9', 'SSP', '1975-04-20', 'RUA XV', 300, 'CENTRO', 'CURITIBA', 'PR', '41-99990000', "
            "'joao@quelmar.com.br', 'MOTORISTA', 2.75)"_s,
            u"INSERT INTO FUNCIONARIO (MATRICULA, CODFILIAL, NOME, CPF) VALUES (12, 8, 'JOANA 50% SILVA', '222.000.000-01')"_s,
            u"INSERT INTO FUNCIONARIO (MATRICULA, CODFILIAL, NOME, CPF) VALUES (13, 8, 'JOANA 50X SILVA', '111.999.000-02')"_s,
            u"INSERT INTO FUNCIONARIO (MATRICULA, CODFILIAL, NOME, CPF, FONE) VALUES (14, 7, 'PEDRO', '333.000.000-03', '4133334444')"_s,
            u"INSERT INTO HABILITACAO (CODHABILITACAO, CODFUNCIONARIO, HABILITACAO, CATEGORIA, "
            u"DATAVENCIMENTO, OE) "
            "VALUES (101, 11, '0001112223', 'E', '2027-05-01', 'PR')"_s,
            u"INSERT INTO HABILITACAO (CODHABILITACAO, CODFUNCIONARIO, HABILITACAO, CATEGORIA, "
            u"DATAVENCIMENTO, OE) "
            "VALUES (102, 11, '0009998887', 'D', '2026-01-15', 'SC')"_s,
            u"INSERT INTO HABILITACAO (CODHABILITACAO, CODFUNCIONARIO, HABILITACAO, CATEGORIA, "
            u"DATAVENCIMENTO, OE) "
            "VALUES (103, 12, '5554443332', 'B', '2028-02-02', 'PR')"_s,
        };
        // Runs every insert in one transaction, so a seed either loads whole or not at all.
        db::inTransaction([&] {
            for (const QString& s : sql)
                db::exec(s);
        });
    }

    // Reads one column of one row. The column, table and key names are pasted into the SQL with
    // arg and only the value is bound as :v, so the names must come from this test code. For
    // example, funcionario(11, "NOME") runs SELECT NOME FROM FUNCIONARIO WHERE MATRICULA = :v with
    // v = 11.
    static QVariant coluna(const QString& tabela, const QString& chave, qint64 valor, const QString& col) {
        return db::value(u"SELECT %1 FROM %2 WHERE %3 = :v"_s.arg(col, tabela, chave), {{u"v"_s, valor}});
    }
    static QVariant funcionario(qint64 matricula, const QString& col) {
        return coluna(u"FUNCIONARIO"_s, u"MATRICULA"_s, matricula, col);
    }
    static QVariant habilitacao(qint64 codigo, const QString& col) {
        return coluna(u"HABILITACAO"_s, u"CODHABILITACAO"_s, codigo, col);
    }
    // Counts rows in a table; the tests compare against the seeded counts (4 employees, 3
    // licences) to prove a refused or failed save wrote nothing.
    static int conta(const QString& tabela) { return db::value(u"SELECT COUNT(*) FROM "_s + tabela).toInt(); }

    // Collects a column in the order the grid displays it, going through rowAt, so list assertions
    // check the grid's sort order and not the order the rows were loaded.
    static QStringList coluna(DataGrid* g, const QString& campo) {
        QStringList out;
        for (int linha = 0; linha < g->rowCount(); ++linha)
            out << g->text(g->rowAt(linha), campo);
        return out;
    }

    /// Types a name in the search, key by key (each release searches).
    void buscaNome(const QString& nome) { digita(pesquisa->edtFuncionario, nome); }

    /// "Novo Funcionario" and every input of a new employee with its licence.
    void novoFuncionario(const QString& nome = u"maria d'ajuda"_s) {
        // cxButton2 opens the entry screen in new-employee mode, which the callers check as
        // operacao 0.
        clica(pesquisa->cxButton2);
        QVERIFY(entrada->isVisible());
        // The branch comes first and focus then leaves it; leaving the field is what makes the
        // entry look up the branch and fill edtFantasia with its trade name.
        digita(campo(u"edtFilial"_s), u"7"_s);
        sai(campo(u"edtFilial"_s));
        digita(campo(u"edtNome"_s), nome);
        digita(campo(u"edtFuncao"_s), u"motorista"_s);
        digita(campo(u"edtCPF"_s), u"123.456.789-00"_s);
        digita(campo(u"edtRG"_s), u"9.876.543-2"_s);
        digita(campo(u"edtOE"_s), u"ssp"_s);
        // Dates are typed as day/month/year; this one is stored as 1980-03-15.
        digita(campo(u"dataNasc"_s), u"15/03/1980"_s);
        digita(campo(u"edtEndereco"_s), u"av. sete de setembro"_s);
        // Typed with a thousands dot; it is stored as the integer 1020.
        digita(campo(u"edtNumero"_s), u"1.020"_s);
        digita(campo(u"edtBairro"_s), u"rebouças"_s);
        digita(campo(u"edtMunicipio"_s), u"curitiba"_s);
        digita(campo(u"edtUF"_s), u"pr"_s);
        // Area code and number are separate inputs but stored joined with "-": "41" and
        // "3333-4444" become "41-3333-4444".
        digita(campo(u"edtDDD"_s), u"41"_s);
        digita(campo(u"edtFone"_s), u"3333-4444"_s);
        // Mixed case on purpose. The email input does not force upper case (see layout), so it is
        // stored exactly as typed, while the other inputs here are typed in lower case and stored
        // in upper case.
        digita(campo(u"edtEmail"_s), u"Maria@Quelmar.com.br"_s);
        // Comma as the decimal separator; it is stored as 2.5.
        digita(campo(u"edtComsissao"_s), u"2,5"_s);
        digita(campo(u"edtHabilitacao"_s), u"01234567890"_s);
        digita(campo(u"edtCategoria"_s), u"ae"_s);
        digita(campo(u"dateVencimento"_s), u"31/12/2027"_s);
        digita(campo(u"edtOECart"_s), u"dt-pr"_s);
    }

    // The entry's save button is found by name; what it does depends on operacao and on the answer
    // queued for any confirmation.
    void salva() { clica(testsupport::control<QPushButton>(entrada, u"cxButton1"_s)); }

    /// The display row of the employee with this registration number.
    int linhaDe(qint64 matricula) {
        // Scans display rows and returns the display index of the employee whose MATRICULA
        // matches, or -1 when that employee is not listed; callers pass the index to row clicks.
        for (int linha = 0; linha < pesquisa->cxGrid1->rowCount(); ++linha)
            if (pesquisa->cxGrid1->value(pesquisa->cxGrid1->rowAt(linha), u"MATRICULA"_s).toLongLong() ==
                matricula)
                return linha;
        return -1;
    }

  private Q_SLOTS:
    // Seeds before the fixture is built, then creates the recorder and the app in that order. Both
    // screens are looked up by object name, and the main window global f_Principal must exist too.
    void initTestCase() {
        semeia();
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        pesquisa = app->screen<Tf_EditaFuncionario>(u"f_EditaFuncionario"_s);
        entrada = app->screen<Tf_Funcionario>(u"f_Funcionario"_s);
        QVERIFY(pesquisa && entrada && f_Principal);
    }

    // Tears down in the reverse order of creation: the app first, then the recorder.
    void cleanupTestCase() {
        app.reset();
        caixas.reset();
    }

    // Runs before every test. It reseeds, clears any injected statement failure, closes an entry
    // left open, reopens the search from the menu (which empties it, as pesquisaPorCpfEMatricula
    // shows) and empties both recorded messages and queued answers.
    void init() {
        semeia();
        db::testing::failStatementsMatching(QString());
        entrada->close();
        f_Principal->Funcionario1Click();
        caixas->clear();
        caixas->answers.clear();
    }

    // Clears an injected failure after each test as well, so a test that stops early cannot leave
    // later statements failing.
    void cleanup() { db::testing::failStatementsMatching(QString()); }

    // Starts from empty tables with only branch 7, so the first employee and first licence both
    // get key 1 and the stored form of every typed input can be checked.
    void novoFuncionarioComHabilitacao() {
        testsupport::resetData();
        db::exec(u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'MATRIZ SUL')"_s);
        QVERIFY(pesquisa->isVisible());
        // The search opened by init lists nothing until something is typed.
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);

        novoFuncionario();
        QCOMPARE(entrada->operacao, 0);
        QCOMPARE(texto(u"edtFantasia"_s), u"MATRIZ SUL"_s);
        salva();

        // Exactly one box: the success message. No confirmation is asked in new mode.
        QCOMPARE(caixas->texts(), QStringList{u"Funcionario cadastrado com sucesso !"_s});
        QCOMPARE(caixas->messages.last().title, u"Atenção"_s);
        QCOMPARE(caixas->messages.last().flags, 64);
        // The employee and its licence are both written by one save, under keys 1 and 1.
        QCOMPARE(funcionario(1, u"NOME"_s).toString(), u"MARIA D'AJUDA"_s);
        QCOMPARE(funcionario(1, u"CODFILIAL"_s).toLongLong(), 7);
        QCOMPARE(funcionario(1, u"FUNCAO"_s).toString(), u"MOTORISTA"_s);
        QCOMPARE(funcionario(1, u"OE"_s).toString(), u"SSP"_s);
        QCOMPARE(brasil::toDate(funcionario(1, u"DTNASCIMENTO"_s)), QDate(1980, 3, 15));
        QCOMPARE(funcionario(1, u"NUMERO"_s).toLongLong(), 1020);
        QCOMPARE(funcionario(1, u"BAIRRO"_s).toString(), u"REBOUÇAS"_s);
        QCOMPARE(funcionario(1, u"FONE"_s).toString(), u"41-3333-4444"_s);
        QCOMPARE(funcionario(1, u"EMAIL"_s).toString(), u"Maria@Quelmar.com.br"_s);
        // toNumber and toDate compare the stored value whatever type the database hands back.
        QCOMPARE(brasil::toNumber(funcionario(1, u"COMISAO"_s)), 2.5);
        QCOMPARE(habilitacao(1, u"CODFUNCIONARIO"_s).toLongLong(), 1);
        QCOMPARE(habilitacao(1, u"HABILITACAO"_s).toString(), u"01234567890"_s);
        QCOMPARE(habilitacao(1, u"CATEGORIA"_s).toString(), u"AE"_s);
        QCOMPARE(brasil::toDate(habilitacao(1, u"DATAVENCIMENTO"_s)), QDate(2027, 12, 31));
        QCOMPARE(habilitacao(1, u"OE"_s).toString(), u"DT-PR"_s);

        // The entry stays open, emptied, for the next employee; the search is not refreshed.
        QVERIFY(entrada->isVisible());
        // The form is reset for another new employee rather than closed, and it stays in mode 0.
        QCOMPARE(entrada->operacao, 0);
        // Every upper-case input must be empty; the object name is printed when one is not.
        for (UpperLineEdit* e : entrada->findChildren<UpperLineEdit*>())
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        // A new-mode save leaves the search grid as it was.
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);

        // The next one gets the next keys.
        novoFuncionario(u"carlos"_s);
        // The second save on the same open form gets keys 2 and 2.
        salva();
        QCOMPARE(funcionario(2, u"NOME"_s).toString(), u"CARLOS"_s);
        QCOMPARE(habilitacao(2, u"CODFUNCIONARIO"_s).toLongLong(), 2);
    }

    // Each row lists the inputs emptied and the single message expected. When several required
    // inputs are empty, only the first in the order Filial, Nome, Habilitacao, Categoria, licence
    // issuer is reported; for example, "categoria e órgão" empties both and gets only the
    // Categoria message.
    void obrigatorios_data() {
        QTest::addColumn<QStringList>("vazios");
        QTest::addColumn<QString>("mensagem");
        const QString filial = u"Campo Filial Obrigatorio !"_s;
        const QString nome = u"Campo Nome Obrigatorio !"_s;
        const QString hab = u"Campo Habilitacao Obrigatorio !"_s;
        const QString cat = u"Campo Categoria Obrigatorio !"_s;
        const QString oe = u"Campo Orgão Emissor da Habilitação Obrigatorio !"_s;
        const QStringList todos = {u"edtFilial"_s, u"edtNome"_s, u"edtHabilitacao"_s, u"edtCategoria"_s,
                                   u"edtOECart"_s};
        // All five empty: Filial is checked first, so only its message appears.
        QTest::newRow("todos") << todos << filial;
        QTest::newRow("filial") << QStringList{u"edtFilial"_s} << filial;
        // mid(1) drops edtFilial from the list, so Nome becomes the first empty input.
        QTest::newRow("nome e seguintes") << todos.mid(1) << nome;
        QTest::newRow("nome") << QStringList{u"edtNome"_s} << nome;
        QTest::newRow("habilitação e seguintes") << todos.mid(2) << hab;
        QTest::newRow("categoria e órgão") << todos.mid(3) << cat;
        QTest::newRow("órgão") << QStringList{u"edtOECart"_s} << oe;
    }

    // Fills every input, empties the listed ones, then saves. A refusal shows one warning and
    // writes nothing, so the counts stay at the seeded 4 and 3.
    void obrigatorios() {
        QFETCH(QStringList, vazios);
        QFETCH(QString, mensagem);
        novoFuncionario();
        // Typing an empty string clears the input.
        for (const QString& c : vazios)
            digita(campo(c), QString());
        salva();
        QCOMPARE(caixas->texts(), QStringList{mensagem});
        // A refusal has the title with " !" and its own flags value, unlike the success box
        // checked in novoFuncionarioComHabilitacao.
        QCOMPARE(caixas->messages.last().title, u"Atenção !"_s);
        QCOMPARE(caixas->messages.last().flags, 48);
        QCOMPARE(conta(u"FUNCIONARIO"_s), 4);
        QCOMPARE(conta(u"HABILITACAO"_s), 3);
        // Nothing typed is lost.
        QCOMPARE(texto(u"edtEmail"_s), u"Maria@Quelmar.com.br"_s);
        QCOMPARE(texto(u"edtComsissao"_s), u"2,5"_s);
    }

    // Each row retypes one input before saving. gravado is the value expected in the database; an
    // invalid QVariant marks a refusal, whose text is in mensagem.
    void valoresDigitados_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("gravado"); // how it is stored; invalid when refused
        QTest::addColumn<QString>("mensagem"); // the refusal
        const QString f = u"FUNCIONARIO"_s;
        const QString h = u"HABILITACAO"_s;
        // A valid but null QVariant, so the test can tell "stored as NULL" (isNull) apart from
        // "refused" (invalid).
        const QVariant nulo = QVariant(QMetaType::fromType<QString>());
        QTest::newRow("comissão com vírgula")
            << u"edtComsissao"_s << u"2,5"_s << f << u"COMISAO"_s << QVariant(2.5) << QString();
        // Thousands dot plus decimal comma: "1.234,56" is stored as 1234.56.
        QTest::newRow("comissão com milhar")
            << u"edtComsissao"_s << u"1.234,56"_s << f << u"COMISAO"_s << QVariant(1234.56) << QString();
        // A dot with no comma is read as a decimal point: "3.5" is stored as 3.5.
        QTest::newRow("comissão com ponto")
            << u"edtComsissao"_s << u"3.5"_s << f << u"COMISAO"_s << QVariant(3.5) << QString();
        // An empty commission is stored as 0, while an empty street number or date is stored as
        // NULL.
        QTest::newRow("comissão vazia")
            << u"edtComsissao"_s << QString() << f << u"COMISAO"_s << QVariant(0.0) << QString();
        QTest::newRow("comissão texto") << u"edtComsissao"_s << u"dois"_s << f << u"COMISAO"_s << QVariant()
                                        << u"O campo Comissão não é um número válido !"_s;
        // A commission of 100000000 is refused with the same message as non-numeric text.
        QTest::newRow("comissão grande") << u"edtComsissao"_s << u"100000000"_s << f << u"COMISAO"_s
                                         << QVariant() << u"O campo Comissão não é um número válido !"_s;
        QTest::newRow("número milhar")
            << u"edtNumero"_s << u"1.020"_s << f << u"NUMERO"_s << QVariant(1020) << QString();
        QTest::newRow("número vazio") << u"edtNumero"_s << QString() << f << u"NUMERO"_s << nulo << QString();
        // The street number must be whole: "12,5" is refused, although "1.020" above is accepted
        // as 1020.
        QTest::newRow("número fração") << u"edtNumero"_s << u"12,5"_s << f << u"NUMERO"_s << QVariant()
                                       << u"O campo Numero não é um número válido !"_s;
        QTest::newRow("número S/N") << u"edtNumero"_s << u"s/n"_s << f << u"NUMERO"_s << QVariant()
                                    << u"O campo Numero não é um número válido !"_s;
        QTest::newRow("filial texto") << u"edtFilial"_s << u"7a"_s << f << u"CODFILIAL"_s << QVariant()
                                      << u"O campo Filial não é um número válido !"_s;
        QTest::newRow("nascimento") << u"dataNasc"_s << u"01/02/1990"_s << f << u"DTNASCIMENTO"_s
                                    << QVariant(QDate(1990, 2, 1)) << QString();
        QTest::newRow("nascimento vazio")
            << u"dataNasc"_s << QString() << f << u"DTNASCIMENTO"_s << nulo << QString();
        // An impossible day (31 February) is refused, not rolled over into March.
        QTest::newRow("nascimento 31/02") << u"dataNasc"_s << u"31/02/1990"_s << f << u"DTNASCIMENTO"_s
                                          << QVariant() << u"O campo Dt.Nasc não é uma data válida !"_s;
        QTest::newRow("vencimento vazio")
            << u"dateVencimento"_s << QString() << h << u"DATAVENCIMENTO"_s << nulo << QString();
        QTest::newRow("vencimento 32/01")
            << u"dateVencimento"_s << u"32/01/2027"_s << h << u"DATAVENCIMENTO"_s << QVariant()
            << u"O campo Dt.Vencimento não é uma data válida !"_s;
    }

    // Starts from empty tables plus branch 7, so a successful save lands under key 1 in both
    // tables.
    void valoresDigitados() {
        QFETCH(QString, controle);
        QFETCH(QString, digitado);
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QVariant, gravado);
        QFETCH(QString, mensagem);
        testsupport::resetData();
        db::exec(u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'MATRIZ SUL')"_s);
        novoFuncionario();
        digita(campo(controle), digitado);
        salva();
        // On a refusal neither table gets a row, the rejected text stays in its input and other
        // inputs stay filled.
        if (!gravado.isValid()) {
            QCOMPARE(caixas->texts(), QStringList{mensagem});
            QCOMPARE(caixas->messages.last().flags, 48);
            QCOMPARE(conta(u"FUNCIONARIO"_s), 0);
            QCOMPARE(conta(u"HABILITACAO"_s), 0);
            // Both sides are upper-cased because the input may show the typed text in upper case.
            QCOMPARE(texto(controle).toUpper(), digitado.toUpper());
            QCOMPARE(texto(u"edtNome"_s), u"MARIA D'AJUDA"_s);
            return;
        }
        QCOMPARE(caixas->texts(), QStringList{u"Funcionario cadastrado com sucesso !"_s});
        // this-> is needed because the fetched QString named coluna hides the member function of
        // the same name.
        const QVariant v = this->coluna(
            tabela, tabela == u"FUNCIONARIO"_s ? u"MATRICULA"_s : u"CODHABILITACAO"_s, 1, coluna);
        // Picks the comparison from the expected value: NULL, a date, or otherwise a number.
        if (gravado.isNull())
            QVERIFY2(v.isNull(), qPrintable(v.toString()));
        else if (gravado.typeId() == QMetaType::QDate)
            QCOMPARE(brasil::toDate(v), gravado.toDate());
        else
            QCOMPARE(brasil::toNumber(v), gravado.toDouble());
    }

    // Typing a name fills the employee grid (sorted by name) and the licence grid with the
    // licences of the first employee listed.
    void pesquisaPorNome() {
        buscaNome(u"jo"_s);
        // Both rows beginning "JOANA 50" sort before employee 11's name.
        QCOMPARE(coluna(pesquisa->cxGrid1, u"NOME"_s),
                 (QStringList{u"JOANA 50% SILVA"_s, u"JOANA 50X SILVA"_s, u"JOÃO D'ÁVILA"_s}));
        // The licences of the first employee listed, by expiry date.
        QCOMPARE(coluna(pesquisa->cxGrid2, u"HABILITACAO"_s), QStringList{u"5554443332"_s});

        // An apostrophe in the search text still finds the employee.
        buscaNome(u"joão d'"_s);
        QCOMPARE(coluna(pesquisa->cxGrid1, u"NOME"_s), QStringList{u"JOÃO D'ÁVILA"_s});
        // Licences are listed by expiry date: 102 (2026) before 101 (2027).
        QCOMPARE(coluna(pesquisa->cxGrid2, u"HABILITACAO"_s),
                 (QStringList{u"0009998887"_s, u"0001112223"_s}));
        QCOMPARE(coluna(pesquisa->cxGrid2, u"DATAVENCIMENTO"_s),
                 (QStringList{u"15/01/2026"_s, u"01/05/2027"_s}));

        // Another employee row selected: the licences stay those of the first one found.
        buscaNome(u"joana"_s);
        // Clicking another employee row does not reload the licence grid; it still shows employee
        // 12's licence.
        cliqueLinha(pesquisa->cxGrid1, 1);
        QCOMPARE(pesquisa->cxGrid1->text(u"NOME"_s), u"JOANA 50X SILVA"_s);
        QCOMPARE(coluna(pesquisa->cxGrid2, u"HABILITACAO"_s), QStringList{u"5554443332"_s});

        // Nobody found: no licences. An emptied name closes both lists.
        buscaNome(u"zé"_s);
        // With no match, both grids are emptied.
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 0);
        // Employee 14 is found but has no licences.
        buscaNome(u"pedro"_s);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 1);
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 0);
        buscaNome(u"j"_s);
        // Backspace down to an empty name empties both grids; an empty search lists nobody.
        QTest::keyClick(pesquisa->edtFuncionario, Qt::Key_Backspace);
        QCOMPARE(pesquisa->edtFuncionario->text(), QString());
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 0);
        QVERIFY(caixas->messages.isEmpty());
    }

    // Each row types SQL pattern characters and expects them to match only themselves.
    void curingasSeBuscamASiMesmos_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("nomes");
        // Only the row with a literal "%" matches; the "50X" row would also match if "%" were a
        // wildcard.
        QTest::newRow("%") << u"JOANA 50%"_s << QStringList{u"JOANA 50% SILVA"_s};
        QTest::newRow("% só") << u"%"_s << QStringList{};
        QTest::newRow("_") << u"JO_"_s << QStringList{};
        // "_" does not stand for any one character, so "50X" is not matched.
        QTest::newRow("_ no meio") << u"JOANA 50_"_s << QStringList{};
        QTest::newRow("barra") << u"JOANA\\"_s << QStringList{};
    }

    void curingasSeBuscamASiMesmos() {
        QFETCH(QString, digitado);
        QFETCH(QStringList, nomes);
        buscaNome(digitado);
        QCOMPARE(coluna(pesquisa->cxGrid1, u"NOME"_s), nomes);
        QVERIFY(caixas->messages.isEmpty());
    }

    // The CPF search replaces only the employee list; the licence grid keeps what the name search
    // put there.
    void pesquisaPorCpfEMatricula() {
        buscaNome(u"joão"_s);
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 2);

        digita(pesquisa->edtCpf, u"111."_s);
        // Employees 11 and 13 both have a CPF starting with "111.".
        QCOMPARE(coluna(pesquisa->cxGrid1, u"NOME"_s),
                 (QStringList{u"JOÃO D'ÁVILA"_s, u"JOANA 50X SILVA"_s}));
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 2); // untouched
        digita(pesquisa->edtCpf, QString());
        // Clearing the CPF empties the employee grid, but the licences stay.
        QTest::keyClick(pesquisa->edtCpf, Qt::Key_Backspace);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 2);

        // The registration number search runs when focus leaves the field and also fills the name
        // and CPF inputs from the employee found.
        digita(pesquisa->edtMatricula, u"14"_s);
        sai(pesquisa->edtMatricula);
        QCOMPARE(coluna(pesquisa->cxGrid1, u"NOME"_s), QStringList{u"PEDRO"_s});
        QCOMPARE(pesquisa->edtFuncionario->text(), u"PEDRO"_s);
        QCOMPARE(pesquisa->edtCpf->text(), u"333.000.000-03"_s);
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 2); // untouched

        // An unknown number empties the grid and the name input.
        digita(pesquisa->edtMatricula, u"99"_s);
        sai(pesquisa->edtMatricula);
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        QCOMPARE(pesquisa->edtFuncionario->text(), QString());

        // A non-numeric registration number gives a message instead of a search.
        digita(pesquisa->edtMatricula, u"1a"_s);
        sai(pesquisa->edtMatricula);
        QCOMPARE(caixas->texts(), QStringList{u"O campo Matricula não é um número válido !"_s});

        // The menu always opens an empty search.
        f_Principal->Funcionario1Click();
        QCOMPARE(pesquisa->edtMatricula->text(), QString());
        QCOMPARE(pesquisa->edtFuncionario->text(), QString());
        QCOMPARE(pesquisa->edtCpf->text(), QString());
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 0);
    }

    // Each confirmation reply in turn; only Yes saves.
    void modo1AlteraFuncionario_data() {
        QTest::addColumn<int>("resposta");
        QTest::newRow("Sim") << int(ui::IDYES);
        QTest::newRow("Não") << int(ui::IDNO);
        QTest::newRow("Cancelar") << int(ui::IDCANCEL);
    }

    // Double-clicking an employee row opens mode 1 loaded from that row. The stored phone
    // "41-99990000" is split at "-" into area code 41 and number 99990000, and commission 2.75 is
    // shown as "2,75".
    void modo1AlteraFuncionario() {
        QFETCH(int, resposta);
        buscaNome(u"joão"_s);
        duploClique(pesquisa->cxGrid1, 0);
        QVERIFY(entrada->isVisible());
        QCOMPARE(entrada->operacao, 1);
        QCOMPARE(texto(u"edtNome"_s), u"JOÃO D'ÁVILA"_s);
        QCOMPARE(texto(u"edtFilial"_s), u"7"_s);
        QCOMPARE(texto(u"edtFantasia"_s), u"MATRIZ SUL"_s);
        QCOMPARE(texto(u"edtComsissao"_s), u"2,75"_s);
        QCOMPARE(texto(u"dataNasc"_s), u"20/04/1975"_s);
        QCOMPARE(texto(u"edtNumero"_s), u"300"_s);
        QCOMPARE(texto(u"edtDDD"_s), u"41"_s);
        QCOMPARE(texto(u"edtFone"_s), u"99990000"_s);
        // The licence shown is the current one of the licence list, and cannot be edited.
        QCOMPARE(texto(u"edtHabilitacao"_s), u"0009998887"_s);
        QVERIFY(campo(u"edtNome"_s)->isEnabled());
        QVERIFY(campo(u"dataNasc"_s)->isEnabled());
        QVERIFY(!campo(u"edtHabilitacao"_s)->isEnabled());
        QVERIFY(!campo(u"dateVencimento"_s)->isEnabled());
        QVERIFY(!campo(u"edtFantasia"_s)->isEnabled());
        QVERIFY(campo(u"edtComsissao"_s)->isEnabled());

        digita(campo(u"edtNome"_s), u"joão d'ávila neto"_s);
        digita(campo(u"edtComsissao"_s), u"3,5"_s);
        // Queues the reply for the confirmation that the save asks first.
        caixas->answers = {resposta};
        salva();
        QCOMPARE(caixas->messages.value(0).text, u"Deseja realmente altera os dados do funcionario ?"_s);
        QCOMPARE(caixas->messages.value(0).title, u"Confirmação"_s);
        QCOMPARE(caixas->messages.value(0).flags, 35);
        // No and Cancel both leave the database untouched and the entry open in mode 1, with the
        // edits still typed.
        if (resposta != ui::IDYES) {
            QCOMPARE(caixas->messages.size(), 1);
            QCOMPARE(funcionario(11, u"NOME"_s).toString(), u"JOÃO D'ÁVILA"_s);
            QVERIFY(entrada->isVisible());
            QCOMPARE(entrada->operacao, 1);
            QCOMPARE(texto(u"edtNome"_s), u"JOÃO D'ÁVILA NETO"_s);
            QCOMPARE(texto(u"edtComsissao"_s), u"3,5"_s);
            return;
        }
        QCOMPARE(caixas->lastText(), u"Cadastro alterado com sucesso !"_s);
        QCOMPARE(caixas->messages.last().title, u"Confirmação"_s);
        QCOMPARE(caixas->messages.last().flags, 64);
        QCOMPARE(funcionario(11, u"NOME"_s).toString(), u"JOÃO D'ÁVILA NETO"_s);
        QCOMPARE(brasil::toNumber(funcionario(11, u"COMISAO"_s)), 3.5);
        QCOMPARE(brasil::toDate(funcionario(11, u"DTNASCIMENTO"_s)), QDate(1975, 4, 20));
        // Area code and number are joined back with "-" on save.
        QCOMPARE(funcionario(11, u"FONE"_s).toString(), u"41-99990000"_s);
        QCOMPARE(funcionario(11, u"EMAIL"_s).toString(), u"joao@quelmar.com.br"_s);
        QCOMPARE(funcionario(12, u"NOME"_s).toString(), u"JOANA 50% SILVA"_s);
        // Mode 1 saves only the employee; its licences are unchanged.
        QCOMPARE(habilitacao(102, u"CATEGORIA"_s).toString(), u"D"_s);
        // Closed; the search shows the change.
        QVERIFY(!entrada->isVisible());
        // After a confirmed change the entry closes and the search is refreshed with the new name.
        QCOMPARE(coluna(pesquisa->cxGrid1, u"NOME"_s), QStringList{u"JOÃO D'ÁVILA NETO"_s});
        QCOMPARE(pesquisa->cxGrid2->rowCount(), 2);
    }

    // A search by registration number leaves the licence grid empty (init cleared it), so mode 1
    // opens with no licence. A licence is still required to save in this mode.
    void modo1SemHabilitacaoPara() {
        // Found by registration number: the licence list is closed, its inputs stay empty.
        digita(pesquisa->edtMatricula, u"14"_s);
        sai(pesquisa->edtMatricula);
        duploClique(pesquisa->cxGrid1, 0);
        QCOMPARE(entrada->operacao, 1);
        QCOMPARE(texto(u"edtHabilitacao"_s), QString());
        // A telephone stored without "-" loads whole into the number.
        QCOMPARE(texto(u"edtDDD"_s), QString());
        // With no "-" in the stored phone, nothing goes to the area code and the whole value goes
        // to the number.
        QCOMPARE(texto(u"edtFone"_s), u"4133334444"_s);
        salva();
        QCOMPARE(caixas->texts(), QStringList{u"Campo Habilitacao Obrigatorio !"_s});
        QVERIFY(entrada->isVisible());
    }

    void modo2AlteraHabilitacao() {
        buscaNome(u"joão"_s);
        // A value put in the commission beforehand shows that mode 2 neither loads the commission
        // nor saves it (2.75 stays stored).
        entrada->edtComsissao->setText(u"9"_s);
        // Row 1 of the licence grid is licence 101, because 102 expires first and sorts above it.
        duploClique(pesquisa->cxGrid2, 1);
        QCOMPARE(entrada->operacao, 2);
        QCOMPARE(texto(u"edtHabilitacao"_s), u"0001112223"_s);
        QCOMPARE(texto(u"edtCategoria"_s), u"E"_s);
        QCOMPARE(texto(u"dateVencimento"_s), u"01/05/2027"_s);
        QCOMPARE(texto(u"edtOECart"_s), u"PR"_s);
        QCOMPARE(texto(u"edtNome"_s), u"JOÃO D'ÁVILA"_s);
        QCOMPARE(texto(u"edtComsissao"_s), u"9"_s); // the commission is not loaded
        QVERIFY(!campo(u"edtNome"_s)->isEnabled());
        QVERIFY(!campo(u"edtFilial"_s)->isEnabled());
        QVERIFY(campo(u"edtHabilitacao"_s)->isEnabled());
        QVERIFY(campo(u"dateVencimento"_s)->isEnabled());

        digita(campo(u"edtCategoria"_s), u"ae"_s);
        digita(campo(u"dateVencimento"_s), u"01/06/2028"_s);
        // Nothing is queued in answers; the messages checked show the save going on past the
        // confirmation to success.
        salva();
        QCOMPARE(caixas->messages.value(0).text, u"Deseja realmente altera os dados da Habilitação ?"_s);
        QCOMPARE(caixas->messages.value(0).flags, 35);
        QCOMPARE(caixas->lastText(), u"Cadastro alterado com sucesso !"_s);
        QCOMPARE(habilitacao(101, u"CATEGORIA"_s).toString(), u"AE"_s);
        QCOMPARE(brasil::toDate(habilitacao(101, u"DATAVENCIMENTO"_s)), QDate(2028, 6, 1));
        QCOMPARE(habilitacao(102, u"CATEGORIA"_s).toString(), u"D"_s);
        QCOMPARE(brasil::toNumber(funcionario(11, u"COMISAO"_s)), 2.75);
        QVERIFY(!entrada->isVisible());
        // After the change, 101 expires in 2028 and now lists after 102.
        QCOMPARE(coluna(pesquisa->cxGrid2, u"CATEGORIA"_s), (QStringList{u"D"_s, u"AE"_s}));
    }

    // Mode 3 opens from cxButton1 for the employee row selected in the grid; the employee inputs
    // are locked and the licence inputs start empty.
    void modo3NovaHabilitacao() {
        buscaNome(u"jo"_s);
        const int joao = linhaDe(11);
        // Greater than 0 because both rows beginning "JOANA" list above employee 11.
        QVERIFY(joao > 0);
        cliqueLinha(pesquisa->cxGrid1, joao);
        clica(pesquisa->cxButton1);
        QCOMPARE(entrada->operacao, 3);
        QCOMPARE(texto(u"edtNome"_s), u"JOÃO D'ÁVILA"_s);
        QCOMPARE(texto(u"edtHabilitacao"_s), QString());
        QCOMPARE(texto(u"dateVencimento"_s), QString());
        QVERIFY(!campo(u"edtNome"_s)->isEnabled());
        QVERIFY(campo(u"edtHabilitacao"_s)->isEnabled());

        digita(campo(u"edtHabilitacao"_s), u"7778889990"_s);
        digita(campo(u"edtCategoria"_s), u"c"_s);
        digita(campo(u"dateVencimento"_s), u"10/10/2030"_s);
        digita(campo(u"edtOECart"_s), u"pr"_s);
        // Another desktop adds a licence meanwhile: the key is taken at the save.
        db::exec(
            u"INSERT INTO HABILITACAO (CODHABILITACAO, CODFUNCIONARIO, HABILITACAO) VALUES (104, 14, 'X')"_s);
        salva();
        QCOMPARE(caixas->messages.value(0).text, u"Deseja realmente altera os dados da Habilitação ?"_s);
        QCOMPARE(caixas->lastText(), u"Cadastro realizado com sucesso !"_s);
        QCOMPARE(caixas->messages.last().title, u"Confirmação"_s);
        QCOMPARE(habilitacao(105, u"CODFUNCIONARIO"_s).toLongLong(), 11);
        QCOMPARE(habilitacao(105, u"HABILITACAO"_s).toString(), u"7778889990"_s);
        QCOMPARE(brasil::toDate(habilitacao(105, u"DATAVENCIMENTO"_s)), QDate(2030, 10, 10));
        QVERIFY(!entrada->isVisible());
        // 3 seeded rows plus 104 plus 105.
        QCOMPARE(conta(u"HABILITACAO"_s), 5);
    }

    // A No to the confirmation keeps the entry in mode 3 with its inputs. The next save finds no
    // queued answer and goes ahead, using key 104 (next after the seeded 103).
    void recusaMantemEntrada() {
        buscaNome(u"joão"_s);
        clica(pesquisa->cxButton1);
        digita(campo(u"edtHabilitacao"_s), u"123"_s);
        digita(campo(u"edtCategoria"_s), u"b"_s);
        digita(campo(u"edtOECart"_s), u"sp"_s);
        caixas->answers = {int(ui::IDNO)};
        salva();
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(conta(u"HABILITACAO"_s), 3);
        QVERIFY(entrada->isVisible());
        QCOMPARE(entrada->operacao, 3);
        QCOMPARE(texto(u"edtHabilitacao"_s), u"123"_s);
        // Answered Yes the second time, it saves what stayed typed.
        salva();
        QCOMPARE(caixas->lastText(), u"Cadastro realizado com sucesso !"_s);
        QCOMPARE(habilitacao(104, u"CATEGORIA"_s).toString(), u"B"_s);
    }

    // With both grids empty, the button, double-clicks on each grid and direct calls of their
    // slots open nothing and show no message.
    void gradesVaziasNaoFazemNada() {
        QCOMPARE(pesquisa->cxGrid1->rowCount(), 0);
        clica(pesquisa->cxButton1);
        QTest::mouseDClick(pesquisa->cxGrid1->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseDClick(pesquisa->cxGrid2->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        pesquisa->cxButton1Click();
        pesquisa->cxGrid1DBTableView1CellDblClick();
        pesquisa->cxGridDBTableView1CellDblClick();
        QVERIFY(!entrada->isVisible());
        QVERIFY(caixas->messages.isEmpty());
    }

    // Makes every licence insert fail. The save shows one box, whose flags masked with 0xF0 give
    // 16 rather than the success value, and the employee row is not kept either: the count stays
    // 4.
    void falhaDaHabilitacaoDesfazOFuncionario() {
        db::testing::failStatementsMatching(u"^INSERT INTO HABILITACAO"_s);
        novoFuncionario();
        salva();
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.last().flags & 0xF0, 16);
        QVERIFY(!caixas->texts().contains(u"Funcionario cadastrado com sucesso !"_s));
        QCOMPARE(conta(u"FUNCIONARIO"_s), 4);
        QCOMPARE(conta(u"HABILITACAO"_s), 3);
        // Every typed input survives the failure, so the operator can save again.
        QVERIFY(entrada->isVisible());
        QCOMPARE(texto(u"edtNome"_s), u"MARIA D'AJUDA"_s);
        QCOMPARE(texto(u"edtHabilitacao"_s), u"01234567890"_s);
        QCOMPARE(texto(u"dateVencimento"_s), u"31/12/2027"_s);
        QCOMPARE(texto(u"edtFone"_s), u"3333-4444"_s);

        // The fault gone, the same inputs save with the next keys.
        db::testing::failStatementsMatching(QString());
        // The retry gets employee 15 and licence 104, the keys next after the seeded rows, so the
        // failed attempt left no gap.
        salva();
        QCOMPARE(caixas->lastText(), u"Funcionario cadastrado com sucesso !"_s);
        QCOMPARE(funcionario(15, u"NOME"_s).toString(), u"MARIA D'AJUDA"_s);
        QCOMPARE(habilitacao(104, u"CODFUNCIONARIO"_s).toLongLong(), 15);
    }

    // A saved employee must appear immediately in other screens' employee lists, without
    // restarting them.
    void novoFuncionarioVistoNaViagemENoAbastecimento() {
        novoFuncionario(u"carlos d'souza"_s);
        digita(campo(u"edtComsissao"_s), u"4,25"_s);
        salva();
        QCOMPARE(caixas->lastText(), u"Funcionario cadastrado com sucesso !"_s);
        entrada->close();
        const QString nome = u"CARLOS D'SOUZA"_s;

        // "Nova Viagem": the driver list has the new employee, and the trip takes its commission.
        f_ViagemPesquisa->cxButton3Click();
        Tf_CadastrodeViagem* editor = f_CadastrodeViagem;
        QVERIFY(editor->cbMotorista->findText(nome) >= 0);
        editor->cbMotorista->setText(nome);
        QCOMPARE(editor->retornaPerComissaoMotorista(), u"4,25"_s);
        QCOMPARE(editor->retornaCodFuncaionario(), u"15"_s);
        editor->close();

        // "Novo" of the refuelling search: the entry's employee list has it too.
        f_CAbastecimento1->cxButton2Click();
        QVERIFY(f_Abastecimento->cbFunc->findText(nome) >= 0);
        f_Abastecimento->close();
    }

    // Fixed window titles, hidden key columns, grid headers and sizes, which inputs force upper
    // case, and the tab order of the entry.
    void layout() {
        QCOMPARE(pesquisa->windowTitle(), u"Funcionario"_s);
        QCOMPARE(entrada->windowTitle(), u"Cadastro de Funcionario"_s);
        QVERIFY(!(pesquisa->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(pesquisa->cxGrid1->isColumnHidden(u"CODFILIAL"_s));
        QVERIFY(pesquisa->cxGrid2->isColumnHidden(u"CODHABILITACAO"_s));
        QVERIFY(pesquisa->cxGrid2->isColumnHidden(u"CODFUNCIONARIO"_s));
        QCOMPARE(pesquisa->cxGrid1->headerText(u"OE"_s), u"Orgão Emissor"_s);
        QCOMPARE(pesquisa->cxGrid2->headerText(u"OE"_s), u"Orgão Emisor"_s);
        QCOMPARE(pesquisa->cxGrid1->columnWidth(u"NOME"_s), 302);
        QCOMPARE(pesquisa->cxGrid2->height(), 195);
        QVERIFY(!entrada->edtEmail->upperCase());
        QVERIFY(entrada->edtNome->upperCase());
        // Tab order: the employee inputs, the trade name, the commission, the licence.
        const QStringList ordem = {
            u"edtFilial"_s,    u"edtNome"_s,      u"edtFuncao"_s,      u"edtCPF"_s,       u"edtRG"_s,
            u"edtOE"_s,        u"dataNasc"_s,     u"edtEndereco"_s,    u"edtNumero"_s,    u"edtBairro"_s,
            u"edtMunicipio"_s, u"edtUF"_s,        u"edtDDD"_s,         u"edtFone"_s,      u"edtEmail"_s,
            u"edtFantasia"_s,  u"edtComsissao"_s, u"edtHabilitacao"_s, u"edtCategoria"_s, u"dateVencimento"_s,
            u"edtOECart"_s,    u"cxButton1"_s};
        // Follows the tab chain from the first input and expects exactly this sequence, ending at
        // the save button.
        QCOMPARE(ordemDeTab(campo(ordem.first()), ordem), ordem);
    }

    // Shown with data, both screens must fit within 1024x768 with no control cut and whole grid
    // headings, and their screen captures are saved.
    void comoOOperadorVe() {
        buscaNome(u"jo"_s);
        pesquisa->show();
        QVERIFY(pesquisa->frameGeometry().width() <= 1024 && pesquisa->frameGeometry().height() <= 768);
        testsupport::checkNothingCut(pesquisa);
        legendasInteiras(pesquisa->cxGrid1);
        legendasInteiras(pesquisa->cxGrid2);
        gravaCaptura(pesquisa, u"f_EditaFuncionario.png"_s);

        cliqueLinha(pesquisa->cxGrid1, linhaDe(11));
        duploClique(pesquisa->cxGrid1, linhaDe(11));
        QVERIFY(entrada->isVisible());
        QVERIFY(entrada->frameGeometry().width() <= 1024 && entrada->frameGeometry().height() <= 768);
        testsupport::checkNothingCut(entrada);
        gravaCaptura(entrada, u"f_Funcionario.png"_s);
    }
};

// Defines the program entry point that runs this test class.
QUELMAR_TEST_MAIN(TestFuncionario)
#include "tst_funcionario.moc"
