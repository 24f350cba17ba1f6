/*
 * Data-driven cases pin the exact text that the TFuncoes and TFormatacao helpers return for edge
 * inputs, and other cases run the combo and lookup helpers against a database. init resets the
 * data before each test function and each data row, so rows inserted by one case never clash with
 * the next. The combo tests rely on the reset data holding exactly the five fuels of kInstalados.
 * Vehicle inserts that break a unique key must throw db::DbError, whose text retornaMessagemBanco
 * turns into a user message.
 */
#include "tests/support/testsupport.h"

#include "core/db/sql.h"
#include "core/helpers/formatacao.h"
#include "core/helpers/funcoes.h"
#include "core/helpers/funcoescomcomponente.h"
#include "core/widgets/uppercombobox.h"

#include <QComboBox>
#include <QTest>

namespace {

// Ordered by code so the combo order is fixed and can be compared with kInstalados as a whole
// list.
const QString kCombustiveis = QStringLiteral("SELECT COMBUSTIVAL FROM COMBUSTIVEL ORDER BY CODCOMBUSTIVAL");
// Fuel names the reset data must hold, in code order. The combo tests compare whole lists, so an
// added or reordered fuel fails them.
const QStringList kInstalados = {QStringLiteral("DIESEL S10"), QStringLiteral("DIESEL S500"),
                                 QStringLiteral("GASOLINA"), QStringLiteral("ETANOL"), QStringLiteral("ARLA 32")};

// Item texts in index order. The edit text is not included, so the tests check it separately with
// currentText.
QStringList itemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// Values go in as bound parameters. A duplicate plate, chassis or renavam is expected to throw
// db::DbError.
void insertVehicle(qint64 key, const QString& placa, const QString& chassi, const QString& renavam)
{
    db::exec(QStringLiteral("INSERT INTO VEICULO (CODVEICULO, PLACA, CHASSI, RENAVAM) VALUES (:k, :p, :c, :r)"),
             {{QStringLiteral("k"), key}, {QStringLiteral("p"), placa}, {QStringLiteral("c"), chassi},
              {QStringLiteral("r"), renavam}});
}

} // namespace

class TstFuncoes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before every test function and every data row, so vehicle 1 and supplier
    // 42 never exist twice.
    void init() { testsupport::resetData(); }

    void retornaBrancoSeZero_data();
    void retornaBrancoSeZero();
    void retornaZeroSeNullo_data();
    void retornaZeroSeNullo();
    void retornaDataOuNull_data();
    void retornaDataOuNull();
    void trocas_data();
    void trocas();
    void retornaMessagemBanco_data();
    void retornaMessagemBanco();
    void retornaMessagemBancoFromDatabase_data();
    void retornaMessagemBancoFromDatabase();
    void formataNumeros_data();
    void formataNumeros();
    void zebrarGrid_data();
    void zebrarGrid();

    void carregaComboTwiceListsEachRowOnce();
    void carregaComboDevAppendsToTheList();
    void carregaComboLeavesComboAsItWasWhenTheStatementFails();
    void preencheComboboxSelectsFirstItem();
    void preencheComboboxWithNoRowsSelectsNothing();
    void lookupsOfANameThatMatchesNothing();
    void lookupsOfANameWithAnApostrophe();
    void lookupsReadDatesAndNullsAlikeOnEveryEngine();
};

void TstFuncoes::retornaBrancoSeZero_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    // Only the exact texts "0" and "0,00" become blank. The rows below show the match is textual:
    // "0.00", "00", "0,0" and " 0" come back unchanged.
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("zero with comma") << "0,00" << "";
    QTest::newRow("zero with point") << "0.00" << "0.00";
    QTest::newRow("two zeros") << "00" << "00";
    QTest::newRow("one decimal") << "0,0" << "0,0";
    QTest::newRow("blank then zero") << " 0" << " 0";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("number") << "12,50" << "12,50";
}

void TstFuncoes::retornaBrancoSeZero()
{
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(TFuncoes::retornaBrancoSeZero(valor), esperado);
}

void TstFuncoes::retornaZeroSeNullo_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    // Only the empty string turns into "0"; blanks are not trimmed.
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("blanks are not empty") << "   " << "   ";
    QTest::newRow("number") << "1,5" << "1,5";
}

void TstFuncoes::retornaZeroSeNullo()
{
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(TFuncoes::retornaZeroSeNullo(valor), esperado);
}

void TstFuncoes::retornaDataOuNull_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("esperado");
    // Empty or blank input gives the SQL word null. Anything else is placed as is inside to_date,
    // with a blank on each side, and keeps its own leading blank.
    QTest::newRow("empty") << "" << "null";
    QTest::newRow("blanks") << "   " << "null";
    QTest::newRow("date") << "31/12/2026" << " to_date('31/12/2026','dd/mm/yyyy') ";
    QTest::newRow("blank kept inside the quotes") << " 31/12/2026" << " to_date(' 31/12/2026','dd/mm/yyyy') ";
}

void TstFuncoes::retornaDataOuNull()
{
    QFETCH(QString, data);
    QFETCH(QString, esperado);
    QCOMPARE(TFuncoes::retornaDataOuNull(data), esperado);
}

void TstFuncoes::trocas_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("virgulaPorPonto");
    QTest::addColumn<QString>("pontoPorVirgula");
    // trocavirgPPto turns every comma into a point. trocaPontoPorVirgula turns only the first
    // point into a comma, so "1.234.5" becomes "1,234.5", and it leaves commas alone.
    QTest::newRow("grouped") << "1.234,56" << "1.234.56" << "1,234,56";
    QTest::newRow("decimal point") << "1234.5" << "1234.5" << "1234,5";
    QTest::newRow("two points, only the first swapped") << "1.234.5" << "1.234.5" << "1,234.5";
    QTest::newRow("every comma") << "1,2,3" << "1.2.3" << "1,2,3";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("text") << "abc" << "abc" << "abc";
}

void TstFuncoes::trocas()
{
    QFETCH(QString, valor);
    QFETCH(QString, virgulaPorPonto);
    QFETCH(QString, pontoPorVirgula);
    QCOMPARE(TFuncoes::trocavirgPPto(valor), virgulaPorPonto);
    QCOMPARE(TFormatacao::trocaPontoPorVirgula(valor), pontoPorVirgula);
}

void TstFuncoes::retornaMessagemBanco_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("esperado");
    // The constraint name is taken after the point that precedes the closing parenthesis, ignoring
    // case and blanks, and is mapped to a fixed message. A ')' before the point, no point at all,
    // or an unknown constraint leaves the text unchanged.
    QTest::newRow("plate") << "ORA-00001: unique constraint (SYSTEM.PK_VEICULOPLACA) violated"
                           << "A PLACA INFORMADO JA ESTA CADASTRADA !";
    QTest::newRow("chassis") << "ORA-00001: unique constraint (SYSTEM.PK_VEICULOCHASSI) violated"
                             << "0 CHASSI INFORMADO JA ESTA CADASTRADA !";
    QTest::newRow("renavam") << "ORA-00001: unique constraint (SYSTEM.PK_VEICULORENAVAM) violated"
                             << "0 RENAVAM INFORMADO JA ESTA CADASTRADA !";
    QTest::newRow("lower case, blanks around") << "erro (system. pk_veiculoplaca )"
                                               << "A PLACA INFORMADO JA ESTA CADASTRADA !";
    QTest::newRow("')' before '.'") << "erro) em SYSTEM.PK_VEICULOPLACA" << "erro) em SYSTEM.PK_VEICULOPLACA";
    QTest::newRow("no point: cut from the start") << "(PK_VEICULOPLACA)" << "(PK_VEICULOPLACA)";
    QTest::newRow("another constraint") << "unique (SYSTEM.PK_OUTRA) violated" << "unique (SYSTEM.PK_OUTRA) violated";
    QTest::newRow("fixed text") << "Erro ao Grava Despesa" << "Erro ao Grava Despesa";
    QTest::newRow("empty") << "" << "";
}

void TstFuncoes::retornaMessagemBanco()
{
    QFETCH(QString, mensagem);
    QFETCH(QString, esperado);
    QCOMPARE(TFuncoes::retornaMessagemBanco(mensagem), esperado);
}

void TstFuncoes::retornaMessagemBancoFromDatabase_data()
{
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("chassi");
    QTest::addColumn<QString>("renavam");
    QTest::addColumn<QString>("esperado");
    // Each row repeats just one key of vehicle 1 (ABC1D23, CH1, RE1), so exactly one unique
    // constraint fails and the message must name that one.
    QTest::newRow("plate") << "ABC1D23" << "CH2" << "RE2" << "A PLACA INFORMADO JA ESTA CADASTRADA !";
    QTest::newRow("chassis") << "XYZ9K87" << "CH1" << "RE2" << "0 CHASSI INFORMADO JA ESTA CADASTRADA !";
    QTest::newRow("renavam") << "XYZ9K87" << "CH2" << "RE1" << "0 RENAVAM INFORMADO JA ESTA CADASTRADA !";
}

void TstFuncoes::retornaMessagemBancoFromDatabase()
{
    QFETCH(QString, placa);
    QFETCH(QString, chassi);
    QFETCH(QString, renavam);
    QFETCH(QString, esperado);
    // Vehicle 1 is inserted fresh for every row because init has cleared the data.
    insertVehicle(1, QStringLiteral("ABC1D23"), QStringLiteral("CH1"), QStringLiteral("RE1"));
    try {
        insertVehicle(2, placa, chassi, renavam);
        // Reaching this point means the second insert was stored, which the case treats as a
        // failure.
        QFAIL("the duplicate was stored");
    } catch (const db::DbError& e) {
        QCOMPARE(TFuncoes::retornaMessagemBanco(e.text()), esperado);
    }
}

void TstFuncoes::formataNumeros_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    // Values are rounded to two decimals with points between thousands. A negative that rounds to
    // zero prints without a minus.
    QTest::newRow("grouped, two decimals") << 1234.5 << "1.234,50";
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("below one") << 0.5 << "0,50";
    QTest::newRow("millions") << 1234567.891 << "1.234.567,89";
    QTest::newRow("negative") << -1234.567 << "-1.234,57";
    QTest::newRow("negative rounding to zero") << -0.001 << "0,00";
}

void TstFuncoes::formataNumeros()
{
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    QCOMPARE(TFuncoes::FormataNumeros(valor), esperado);
}

void TstFuncoes::zebrarGrid_data()
{
    QTest::addColumn<int>("registro");
    QTest::addColumn<bool>("selecionado");
    QTest::addColumn<QColor>("fundo");
    QTest::addColumn<QColor>("texto");
    // Odd records get the lighter background and even ones the darker. A selected row uses the
    // same dark background and light text whatever its parity.
    QTest::newRow("first") << 1 << false << QColor(0xF3F3F3) << QColor(0x212121);
    QTest::newRow("second") << 2 << false << QColor(0xCACACA) << QColor(0x212121);
    QTest::newRow("third") << 3 << false << QColor(0xF3F3F3) << QColor(0x212121);
    QTest::newRow("selected odd") << 1 << true << QColor(0x575757) << QColor(0xF5F5F5);
    QTest::newRow("selected even") << 2 << true << QColor(0x575757) << QColor(0xF5F5F5);
}

void TstFuncoes::zebrarGrid()
{
    QFETCH(int, registro);
    QFETCH(bool, selecionado);
    QFETCH(QColor, fundo);
    QFETCH(QColor, texto);
    const TFuncoes::CoresCelula cores = TFuncoes::ZebrarGrid(registro, selecionado);
    QCOMPARE(cores.fundo, fundo);
    QCOMPARE(cores.texto, texto);
}

// CarregaCombo replaces the items instead of appending, so two calls list each fuel once and the
// old item goes. It also clears the selection and the typed text. The lower-case column name still
// finds COMBUSTIVAL.
void TstFuncoes::carregaComboTwiceListsEachRowOnce()
{
    TFuncoes f;
    UpperComboBox combo;
    combo.addItem(QStringLiteral("VELHO"));
    combo.setEditText(QStringLiteral("DIGITADO"));
    f.CarregaCombo(&combo, kCombustiveis, QStringLiteral("combustival"));
    f.CarregaCombo(&combo, kCombustiveis, QStringLiteral("combustival"));
    QCOMPARE(itemsOf(combo), kInstalados);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
}

// CarregaComboDev appends on each call, so two calls give the list twice, and only clearItems
// empties it. It also clears the selection and the typed text.
void TstFuncoes::carregaComboDevAppendsToTheList()
{
    TFuncoes f;
    UpperComboBox combo;
    combo.setEditText(QStringLiteral("DIGITADO"));
    f.CarregaComboDev(&combo, kCombustiveis, QStringLiteral("COMBUSTIVAL"));
    f.CarregaComboDev(&combo, kCombustiveis, QStringLiteral("COMBUSTIVAL"));
    QCOMPARE(itemsOf(combo), kInstalados + kInstalados);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());

    combo.clearItems();
    f.CarregaComboDev(&combo, kCombustiveis, QStringLiteral("COMBUSTIVAL"));
    QCOMPARE(itemsOf(combo), kInstalados);
}

// A statement the database rejects throws before the combo is touched, leaving its items and
// current index as they were.
void TstFuncoes::carregaComboLeavesComboAsItWasWhenTheStatementFails()
{
    TFuncoes f;
    QComboBox combo;
    combo.addItems({QStringLiteral("A"), QStringLiteral("B")});
    combo.setCurrentIndex(1);
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             f.CarregaCombo(&combo, QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE"),
                                            QStringLiteral("NADA")));
    QCOMPARE(itemsOf(combo), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(combo.currentIndex(), 1);
}

// PreencheCombobox replaces the items and, unlike CarregaCombo, selects the first row. The
// mixed-case column name still matches.
void TstFuncoes::preencheComboboxSelectsFirstItem()
{
    UpperComboBox combo;
    combo.addItem(QStringLiteral("VELHO"));
    TFuncoesComComponente::PreencheCombobox(kCombustiveis, QStringLiteral("Combustival"), &combo);
    QCOMPARE(itemsOf(combo), kInstalados);
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.currentText(), QStringLiteral("DIESEL S10"));
}

// When no row matches, the old item is removed and nothing is selected, leaving the edit text
// empty.
void TstFuncoes::preencheComboboxWithNoRowsSelectsNothing()
{
    UpperComboBox combo;
    combo.addItem(QStringLiteral("VELHO"));
    combo.setCurrentIndex(0);
    TFuncoesComComponente::PreencheCombobox(QStringLiteral("SELECT BANCO FROM BANCO WHERE IDBANCO = :id"),
                                            QStringLiteral("BANCO"), &combo, {{QStringLiteral("id"), 99}});
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
}

// A lookup with no row gives 0 for the id and an empty string for text, without throwing.
void TstFuncoes::lookupsOfANameThatMatchesNothing()
{
    TFuncoes f;
    const QString sql = QStringLiteral("SELECT A.IDITEM FROM ITEM A WHERE A.ITEM = :item");
    const db::Params p{{QStringLiteral("item"), QStringLiteral("NÃO EXISTE")}};
    QCOMPARE(f.retornaIdCombobox(sql, QStringLiteral("Iditem"), p), qint64(0));
    QCOMPARE(f.retornaCampos(sql, QStringLiteral("Iditem"), p), QString());
    QCOMPARE(TFuncoesComComponente::RetornaCompoSql(sql, QStringLiteral("IDITEM"), p), QString());
}

// The apostrophe travels as a bound value, so the name is stored and read back exactly. The combo
// ends with this single supplier, which shows the reset data holds no other.
void TstFuncoes::lookupsOfANameWithAnApostrophe()
{
    const QString nome = QStringLiteral("POSTO D'ÁVILA");
    db::exec(QStringLiteral("INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (:id, :f, 'A')"),
             {{QStringLiteral("id"), 42}, {QStringLiteral("f"), nome}});
    TFuncoes f;
    const db::Params p{{QStringLiteral("fantasia"), nome}};
    QCOMPARE(f.retornaIdCombobox(QStringLiteral("select a.idfornec from fornecedor a where fantasia = :fantasia"),
                                 QStringLiteral("idfornec"), p),
             qint64(42));
    QCOMPARE(f.retornaCampos(QStringLiteral("select a.fantasia from fornecedor a where a.idfornec = :id"),
                             QStringLiteral("FANTASIA"), {{QStringLiteral("id"), 42}}),
             nome);

    UpperComboBox combo;
    f.CarregaCombo(&combo, QStringLiteral("select fantasia from fornecedor"), QStringLiteral("fantasia"));
    QCOMPARE(itemsOf(combo), QStringList{nome});
}

// 29 February 1980 puts a day above 12 first, so a swapped day and month could not pass. The date
// must come back as dd/MM/yyyy and the number with a decimal comma. A null date must give an empty
// string, and a null number must give 0 from retornaIdCombobox.
void TstFuncoes::lookupsReadDatesAndNullsAlikeOnEveryEngine()
{
    db::exec(QStringLiteral("INSERT INTO FUNCIONARIO (MATRICULA, NOME, DTNASCIMENTO, COMISAO) "
                            "VALUES (1, 'ANA', :d, :c), (2, 'BRUNO', :n, :cn)"),
             {{QStringLiteral("d"), QDate(1980, 2, 29)}, {QStringLiteral("c"), 2.5},
              {QStringLiteral("n"), db::nullDate()}, {QStringLiteral("cn"), db::nullNumber()}});
    TFuncoes f;
    const QString sql = QStringLiteral("SELECT DTNASCIMENTO, COMISAO FROM FUNCIONARIO WHERE MATRICULA = :m");
    QCOMPARE(f.retornaCampos(sql, QStringLiteral("dtnascimento"), {{QStringLiteral("m"), 1}}),
             QStringLiteral("29/02/1980"));
    QCOMPARE(f.retornaCampos(sql, QStringLiteral("comisao"), {{QStringLiteral("m"), 1}}), QStringLiteral("2,5"));
    QCOMPARE(f.retornaCampos(sql, QStringLiteral("dtnascimento"), {{QStringLiteral("m"), 2}}), QString());
    QCOMPARE(f.retornaIdCombobox(sql, QStringLiteral("comisao"), {{QStringLiteral("m"), 2}}), qint64(0));
}

QUELMAR_TEST_MAIN(TstFuncoes)
#include "tst_funcoes.moc"
