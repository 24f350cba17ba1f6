// The trip detail sheet: its data sets read from the database and the page model they print as.

#include "core/db/sql.h"
#include "core/report/preview.h"
#include "tests/support/testsupport.h"
#include "tests/trips/viagemteste.h"
#include "trips/fichaviagem.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using report::PageModel;

namespace {

QVariant nulo() { return db::nullNumber(); }

// Inserts one trip row with a fixed route, status and observation. A null freight or commission is
// bound as nulo(). The default plate, driver 11 and branch 7 match the rows semeia seeds;
// semCabecalho passes codes that match nothing.
void viagem(qint64 id, const QVariant& frete, const QVariant& comissao, const QString& placa = u"ABC1D23"_s,
            qint64 codfunc = 11, qint64 codfilial = 7)
{
    db::exec(u"INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, CODFUNC, ROTA, SITUACAO, OBS, VLFRETE, COMISSAO) "
             "VALUES (:id, :filial, :placa, :func, 'CURITIBA - CAMPINAS', 'FECHADO', 'CARGA DE CIMENTO', :frete, :comissao)"_s,
             {{u"id"_s, id}, {u"filial"_s, codfilial}, {u"placa"_s, placa}, {u"func"_s, codfunc},
              {u"frete"_s, frete.isNull() ? nulo() : frete}, {u"comissao"_s, comissao.isNull() ? nulo() : comissao}});
}

// The trip id doubles as the movement id, so each trip gets at most one gate movement: exit
// through gate 1 on 2 March, entry through gate 2 on 8 March. Only the entry odometer may be null;
// the exit odometer is bound as given.
void movimentacao(qint64 idviagem, const QVariant& kmSaida, const QVariant& kmEntrada)
{
    db::exec(u"INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDPOTARIASAIDA, KMSAIDA, DATASAIDA, IDPORTARIAENTRADA, "
             "KMENTRADA, DATAENTRADA, IDVIAGEM) VALUES (:id, 1, :kms, :ds, 2, :kme, :de, :v)"_s,
             {{u"id"_s, idviagem}, {u"kms"_s, kmSaida}, {u"ds"_s, QDate(2026, 3, 2)},
              {u"kme"_s, kmEntrada.isNull() ? nulo() : kmEntrada}, {u"de"_s, QDate(2026, 3, 8)}, {u"v"_s, idviagem}});
}

// The advance also takes the trip id as its key. Its settlement date of 9 March is what the sheet
// prints as _adiantamento.DATAACERTO.
void adiantamento(qint64 idviagem, double valor)
{
    db::exec(u"INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM, VALORADIANTAMENTO, OBS, DATAADIANTAMENTO, DATAACERTO) "
             "VALUES (:id, :v, :valor, 'EM ESPÉCIE', :da, :dc)"_s,
             {{u"id"_s, idviagem}, {u"v"_s, idviagem}, {u"valor"_s, valor}, {u"da"_s, QDate(2026, 3, 1)},
              {u"dc"_s, QDate(2026, 3, 9)}});
}

// Next key for a table: MAX + 1, or 1 on an empty table thanks to COALESCE. The table and column
// names are pasted into the SQL, so callers pass only fixed literals.
qint64 proximaLinha(const QString& tabela, const QString& chave)
{
    return db::value(QString(u"SELECT COALESCE(MAX("_s + chave + u"), 0) + 1 FROM "_s + tabela)).toLongLong();
}

// Fuel line for branch 7, vehicle 1, driver 11, document 55, dated 3 March. A null flag binds
// db::nullText(), so a NULL flag and an empty '' flag can both be stored.
void abastecimento(qint64 idviagem, qint64 combustivel, qint64 fornecedor, double qtde, double valor,
                   const QVariant& pago, double hodometro = 10100)
{
    db::exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, CODVEICULO, DATA, HODOMETRO, COMBUSTIVEL, QTDE, "
             "CODFORNEC, CODFUNC, NUMDOC, PAGOADIANTAMENTO, VALORTOTAL) "
             "VALUES (:id, :v, 7, 1, :d, :hod, :comb, :qtde, :forn, 11, 55, :pago, :valor)"_s,
             {{u"id"_s, proximaLinha(u"ABASTECIMENTO"_s, u"IDABS"_s)}, {u"v"_s, idviagem}, {u"d"_s, QDate(2026, 3, 3)},
              {u"hod"_s, hodometro}, {u"comb"_s, combustivel}, {u"qtde"_s, qtde}, {u"forn"_s, fornecedor},
              {u"pago"_s, pago.isNull() ? db::nullText() : pago}, {u"valor"_s, valor}});
}

// Expense line dated 4 March. A null supplier binds as nulo() and a null flag as db::nullText(),
// which gives the NULL cases in the fixture.
void despesa(qint64 idviagem, qint64 item, const QVariant& fornecedor, double qtde, double valor, const QVariant& pago)
{
    db::exec(u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, DATA, CODITEM, QTDE, VALOR, CODFORNEC, PAGOADIANTAMENTO) "
             "VALUES (:id, :v, :d, :item, :qtde, :valor, :forn, :pago)"_s,
             {{u"id"_s, proximaLinha(u"DESPESA"_s, u"IDDESPESA"_s)}, {u"v"_s, idviagem}, {u"d"_s, QDate(2026, 3, 4)},
              {u"item"_s, item}, {u"qtde"_s, qtde}, {u"valor"_s, valor},
              {u"forn"_s, fornecedor.isNull() ? nulo() : fornecedor},
              {u"pago"_s, pago.isNull() ? db::nullText() : pago}});
}

void apagaViagem(qint64 id)
{
    // Child tables go first and VIAGEM last, each filtered by IDVIAGEM. Data rows that reuse one
    // trip id therefore start from an empty trip every time.
    for (const QString& t : {u"ABASTECIMENTO"_s, u"DESPESA"_s, u"ADIANTAMENTO"_s, u"MOVIMENTAPORTARIA"_s, u"VIAGEM"_s})
        db::exec(QString(u"DELETE FROM "_s + t + u" WHERE IDVIAGEM = :v"_s), {{u"v"_s, id}});
}

/// Branch 7, vehicle "SCANIA R450" (ABC1D23), driver 11, gates 1 and 2, supplier 3, items 21 and
/// 22; the fuels are the installation's (1 "DIESEL S10", 2 "DIESEL S500", 5 "ARLA 32").
/// Trip 42: freight 1000 at 10 %, advance 500, 720,5 km; fuel lines flagged 'S', 'N' and '' plus
/// one with an unknown fuel ('S') and one with an unknown supplier; expense lines flagged 'S' and
/// NULL (the latter without supplier) plus one with an unknown item ('S').
void semeia()
{
    testsupport::resetData();
    // The whole fixture is written in one db::inTransaction call.
    db::inTransaction([] {
        db::exec(u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'MATRIZ SUL')"_s);
        db::exec(u"INSERT INTO VEICULO (CODVEICULO, VEICULO, PLACA) VALUES (1, 'SCANIA R450', 'ABC1D23')"_s);
        db::exec(u"INSERT INTO FUNCIONARIO (MATRICULA, NOME) VALUES (11, 'JOÃO D''ÁVILA')"_s);
        db::exec(u"INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA) VALUES (1, 7, 'PORTÃO NORTE')"_s);
        db::exec(u"INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA) VALUES (2, 7, 'PORTÃO SUL')"_s);
        db::exec(u"INSERT INTO ITEM (IDITEM, ITEM) VALUES (21, 'PEDÁGIO')"_s);
        db::exec(u"INSERT INTO ITEM (IDITEM, ITEM) VALUES (22, 'ALIMENTAÇÃO')"_s);
        db::exec(u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (3, 'POSTO BOA VIAGEM', 'A')"_s);

        // Header numbers: freight 1000 at 10 % gives a commission of 100. The odometer goes from
        // 10000 to 10720,5, so the distance is 720,5.
        viagem(42, 1000.0, 10.0);
        movimentacao(42, 10000.0, 10720.5);
        adiantamento(42, 500.0);
        // Fuel: 600 + 303,3 + 60 + 120 + 60 = 1143,30 over 100 + 50,5 + 10 + 20 + 10 = 190,5
        // litres. 720,5 / 190,5 = 3,78 km/l. The 'S' lines (600 and 120) make 720 paid from the
        // advance.
        abastecimento(42, 1, 3, 100, 600, u"S"_s);
        abastecimento(42, 2, 3, 50.5, 303.3, u"N"_s);
        abastecimento(42, 5, 3, 10, 60, u""_s);
        // Fuel 99 and supplier 98 match no seeded row, so these two lines are left out of the fuel
        // table but still count in the totals.
        abastecimento(42, 99, 3, 20, 120, u"S"_s);
        abastecimento(42, 1, 98, 10, 60, QVariant());
        // Expenses: 45,5 + 30 + 25 = 100,50. The 'S' lines make 70,50 paid from the advance, so
        // the amount spent is 720 + 70,50 = 790,50 and the remainder is 500 - 790,50 = -290,50.
        despesa(42, 21, 3, 2, 45.5, u"S"_s);
        despesa(42, 22, QVariant(), 1, 30, QVariant());
        // Item 99 matches no ITEM row, so only the first two expense lines are listed.
        despesa(42, 99, 3, 1, 25, u"S"_s);
    });
}

// consultaPrint takes the trip key as text. The loaded sheet is returned by value so that tests
// can call pp_print or paginas on it.
FichaViagem carrega(qint64 id)
{
    FichaViagem f;
    f.consultaPrint(QString::number(id));
    return f;
}

// Texts of every item with this name on one page, in the order itemsNamed returns them.
QStringList textos(const report::Page& page, const QString& name)
{
    QStringList out;
    for (const report::PageItem* item : page.itemsNamed(name))
        out << item->text;
    return out;
}

/// The text of the first item with this name, "<ausente>" when there is none.
QString texto(const report::Page& page, const QString& name)
{
    const auto items = page.itemsNamed(name);
    return items.isEmpty() ? u"<ausente>"_s : items.first()->text;
}

// Joins textos page after page. Tests use it to check that each table line is printed exactly once
// and in order across the whole model.
QStringList textosEmTodas(const PageModel& model, const QString& name)
{
    QStringList out;
    for (const report::Page& p : model.pages)
        out << textos(p, name);
    return out;
}

// Checked state of each item with this name, used for the "paid with advance" check boxes.
QList<bool> marcadas(const report::Page& page, const QString& name)
{
    QList<bool> out;
    for (const report::PageItem* item : page.itemsNamed(name))
        out << item->checked;
    return out;
}

// The first visible top-level widget named "reportPreview". qobject_cast turns it into a
// PreviewDialog pointer, which is null if the widget is some other type.
report::PreviewDialog* previaAberta()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == u"reportPreview"_s && w->isVisible())
            return qobject_cast<report::PreviewDialog*>(w);
    }
    return nullptr;
}

void fechaPrevias()
{
    // Each pass closes the preview previaAberta finds, until previaAberta returns null.
    while (report::PreviewDialog* p = previaAberta())
        p->close();
    // Runs the pending deferred deletions now, so a preview queued for deletion is destroyed
    // before the next test looks for one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFichaViagem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // FichaViagem::imprime returns while its preview is still open, and the tests then look
        // that preview up. The setting is switched back off in cleanupTestCase.
        ui::setNonBlockingModal(true);
        // Seeded once for the whole test case. Functions that need other data use their own trip
        // ids (50 to 53) and clear them with apagaViagem first.
        semeia();
    }
    void cleanupTestCase() { ui::setNonBlockingModal(false); }
    void cleanup()
    {
        // cleanup runs after every test function. It clears the statement-failure pattern set by
        // previaComFalha and closes any preview left open.
        db::testing::failStatementsMatching(QString());
        fechaPrevias();
    }

    // Every printed value of the fixture trip, and for the totals the caption on the same line.
    void folhaDaViagem_data()
    {
        // nome is both the data row's tag and the name of the page item looked up. rotulo, when
        // present, is the caption expected on the same line to the left.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("rotulo");
        // The caption defaults to empty, which skips the caption checks in folhaDaViagem.
        const auto row = [](const char* nome, const QString& esperado, const QString& rotulo = {}) {
            QTest::newRow(nome) << QString::fromUtf8(nome) << esperado << rotulo;
        };
        row("Variable1", u"Viagem - 00000042"_s);
        row("Pagina", u"1 de 1"_s, u"Pagina:"_s);
        // Fixed because folhaDaViagem calls setPrintTime with 9 March 2026, 17:45:12 before the
        // layout.
        row("DataImpressao", u"09/03/2026 17:45:12"_s, u"Data de impressão:"_s);
        row("_Viagem.VEICULO", u"SCANIA R450"_s, u"Veículo:"_s);
        row("_Viagem.NOME", u"JOÃO D'ÁVILA"_s, u"Motorista:"_s);
        row("_Viagem.DATASAIDA", u"02/03/2026"_s);
        row("_Viagem.ROTA", u"CURITIBA - CAMPINAS"_s, u"Rota:"_s);
        // Money prints with a "$" prefix, "." between thousands and "," before the decimals.
        row("_Viagem.VLFRETE", u"$1.000,00"_s);
        row("_Viagem.PERCOMISAO", u"10,00 %"_s);
        row("_Viagem.VLCOMISAO", u"$100,00"_s);
        row("_Viagem.OBS", u"CARGA DE CIMENTO"_s);
        row("_adiantamento.VALORADIANTAMENTO", u"$500,00"_s);
        row("_adiantamento.VLTOTALGASTO", u"$790,50"_s);
        row("_adiantamento.VLRESTANTE", u"-$290,50"_s);
        row("_adiantamento.OBS", u"EM ESPÉCIE"_s);
        row("_adiantamento.DATAACERTO", u"09/03/2026"_s);
        row("_Mov.PORTARIASAIDA", u"PORTÃO NORTE"_s);
        row("_Mov.PORTARIAENTRADA", u"PORTÃO SUL"_s);
        row("_Mov.DATASAIDA", u"02/03/2026"_s);
        row("_Mov.DATAENTRADA", u"08/03/2026"_s);
        row("_Mov.KMSAIDA", u"10.000,00"_s);
        row("_Mov.KMENTRADA", u"10.720,50"_s);
        // 10720,5 - 10000 = 720,50.
        row("_Mov.DISTANCIA", u"720,50"_s, u"Distância percorrida:"_s);
        // Every fuel line counts, listed or not: 190,5 litres.
        row("_Abastecimento.CONSUMO", u"Quantidade combusítvel: 190,5 Consumo: 3,78km/l"_s);
        row("_Totais.VLFRETE", u"$1.000,00"_s, u"R$ Frete:"_s);
        // 10 % of 1000.
        row("_Totais.VLCOMISSAO", u"$100,00"_s, u"R$ Comissão:"_s);
        // Unlisted lines (unknown fuel, supplier or item) are counted in the totals.
        row("_Totais.VLABASTECIMENTO", u"$1.143,30"_s, u"R$ Abastecimento:"_s);
        row("_Totais.VLDESPESA", u"$100,50"_s, u"R$ Despesa:"_s);
        // 500 - flagged expenses (45,50 + 25) - flagged fuel (600 + 120).
        row("_Totais.RESTOADIANTAMENTO", u"-$290,50"_s, u"R$ Troco Adiantamento:"_s);
        // (1000 - 100) - 1143,30 - 100,50 - 290,50.
        row("_Totais.SALDO", u"-$634,30"_s, u"R$ Saldo:"_s);
    }

    void folhaDaViagem()
    {
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        QFETCH(QString, rotulo);
        // The print time is set before layout() so that DataImpressao is the same on every run.
        report::Report r = carrega(42).pp_print();
        r.setPrintTime(QDateTime(QDate(2026, 3, 9), QTime(17, 45, 12)));
        const PageModel model = r.layout();
        QCOMPARE(model.pageCount(), 1);
        const report::Page& page = model.pages.first();
        QCOMPARE(texto(page, nome), esperado);
        if (!rotulo.isEmpty()) {
            // The caption must appear exactly once, share the value's top edge and start to its
            // left.
            const auto rotulos = page.itemsWithText(rotulo);
            QCOMPARE(rotulos.size(), 1);
            const QRectF valor = page.itemsNamed(nome).first()->rect;
            QCOMPARE(rotulos.first()->rect.top(), valor.top());
            QVERIFY2(rotulos.first()->rect.left() < valor.left(), qPrintable(rotulo));
        }
    }

    void paginaCartaComMargens()
    {
        const report::Report r = carrega(42).pp_print();
        // Letter paper in millimetres, portrait, with 6.35 on every side.
        QCOMPARE(r.pageSize(), QSizeF(215.9, 279.4));
        QCOMPARE(r.orientation(), QPageLayout::Portrait);
        QCOMPARE(r.margins(), QMarginsF(6.35, 6.35, 6.35, 6.35));
    }

    void linhasDasTabelas()
    {
        // paginas() gives the laid-out model directly, with no print time fixed; these checks do
        // not read the date item.
        const PageModel model = carrega(42).paginas();
        const report::Page& page = model.pages.first();
        // Only fuels 1, 2 and 5 with the seeded supplier are listed. The lines with fuel 99 or
        // supplier 98 have no row.
        QCOMPARE(textos(page, u"_Abastecimento.COMBUSTIVAL"_s),
                 (QStringList{u"DIESEL S10"_s, u"DIESEL S500"_s, u"ARLA 32"_s}));
        QCOMPARE(textos(page, u"_Abastecimento.QTDE"_s), (QStringList{u"100,00"_s, u"50,50"_s, u"10,00"_s}));
        QCOMPARE(textos(page, u"_Abastecimento.VALORTOTAL"_s), (QStringList{u"600,00"_s, u"303,30"_s, u"60,00"_s}));
        QCOMPARE(textos(page, u"_Abastecimento.HODOMETRO"_s).first(), u"10.100,00"_s);
        QCOMPARE(textos(page, u"_Abastecimento.DATA"_s).first(), u"03/03/2026"_s);
        QCOMPARE(textos(page, u"_Abastecimento.FANTASIA"_s).first(), u"POSTO BOA VIAGEM"_s);
        // One box per listed fuel line: 'S' is checked, while 'N' and the empty flag are not.
        QCOMPARE(marcadas(page, u"CheckBox1"_s), (QList<bool>{true, false, false}));

        QCOMPARE(textos(page, u"_Despesa.ITEM"_s), (QStringList{u"PEDÁGIO"_s, u"ALIMENTAÇÃO"_s}));
        // The ALIMENTAÇÃO expense has no supplier, so its supplier cell prints empty.
        QCOMPARE(textos(page, u"_Despesa.FANTASIA"_s), (QStringList{u"POSTO BOA VIAGEM"_s, QString()}));
        QCOMPARE(textos(page, u"_Despesa.QTDE"_s), (QStringList{u"2,00"_s, u"1,00"_s}));
        QCOMPARE(textos(page, u"_Despesa.VALOR"_s), (QStringList{u"45,50"_s, u"30,00"_s}));
        QCOMPARE(textos(page, u"_Despesa.DATA"_s).first(), u"04/03/2026"_s);
        QCOMPARE(marcadas(page, u"CheckBox2"_s), (QList<bool>{true, false}));

        // The expense table comes below the fuel table and its consumption line.
        const auto titulo = page.itemsWithText(u"Controle de despesa"_s);
        QCOMPARE(titulo.size(), 1);
        QVERIFY(titulo.first()->rect.top() >= page.itemsNamed(u"_Abastecimento.CONSUMO"_s).first()->rect.bottom());
        // Both tables carry this column heading, hence two items.
        QCOMPARE(page.itemsWithText(u"Pago com\nAdiantamento"_s).size(), 2);
    }

    // The commission in the header is rounded and treats a missing freight as 0; the one of the
    // totals is not, and is empty (with the balance) when freight or percentage is missing.
    void comissaoESaldo_data()
    {
        QTest::addColumn<QVariant>("frete");
        QTest::addColumn<QVariant>("comissao");
        QTest::addColumn<QStringList>("cabecalho"); // VLFRETE, PERCOMISAO, VLCOMISAO
        QTest::addColumn<QStringList>("totais");    // VLFRETE, VLCOMISSAO, SALDO
        // Header commission 1000 × 10 % = 100. Balance 1000 - 100 = 900, since trip 50 has no
        // lines and no advance.
        QTest::newRow("10 % de 1000") << QVariant(1000.0) << QVariant(10.0)
                                      << QStringList{u"$1.000,00"_s, u"10,00 %"_s, u"$100,00"_s}
                                      << QStringList{u"$1.000,00"_s, u"$100,00"_s, u"$900,00"_s};
        QTest::newRow("frete zero") << QVariant(0.0) << QVariant(10.0)
                                    << QStringList{u"$0,00"_s, u"10,00 %"_s, u"$0,00"_s}
                                    << QStringList{u"$0,00"_s, u"$0,00"_s, u"$0,00"_s};
        QTest::newRow("sem frete") << QVariant() << QVariant(10.0)
                                   << QStringList{u"$0,00"_s, u"10,00 %"_s, u"$0,00"_s}
                                   << QStringList{u"$0,00"_s, QString(), QString()};
        QTest::newRow("sem comissão") << QVariant(1000.0) << QVariant()
                                      << QStringList{u"$1.000,00"_s, QString(), QString()}
                                      << QStringList{u"$1.000,00"_s, QString(), QString()};
        // 1500,50 × 2,75 % = 41,26375, printed as 41,26 in both places. The balance is 1500,50 -
        // 41,26375 = 1459,23625, printed as 1459,24.
        QTest::newRow("percentual fracionado") << QVariant(1500.5) << QVariant(2.75)
                                               << QStringList{u"$1.500,50"_s, u"2,75 %"_s, u"$41,26"_s}
                                               << QStringList{u"$1.500,50"_s, u"$41,26"_s, u"$1.459,24"_s};
    }

    void comissaoESaldo()
    {
        QFETCH(QVariant, frete);
        QFETCH(QVariant, comissao);
        QFETCH(QStringList, cabecalho);
        QFETCH(QStringList, totais);
        // Every data row rebuilds trip 50. The gate movement is needed as well, because without it
        // the header row is missing (see semCabecalho).
        apagaViagem(50);
        viagem(50, frete, comissao);
        movimentacao(50, 1000.0, 1500.0);
        const report::Page page = carrega(50).paginas().pages.first();
        QCOMPARE((QStringList{texto(page, u"_Viagem.VLFRETE"_s), texto(page, u"_Viagem.PERCOMISAO"_s),
                              texto(page, u"_Viagem.VLCOMISAO"_s)}),
                 cabecalho);
        QCOMPARE((QStringList{texto(page, u"_Totais.VLFRETE"_s), texto(page, u"_Totais.VLCOMISSAO"_s),
                              texto(page, u"_Totais.SALDO"_s)}),
                 totais);
    }

    // Distance driven and km per litre; a zero quantity leaves the figure empty instead of failing.
    void consumo_data()
    {
        QTest::addColumn<QVariant>("kmEntrada");
        QTest::addColumn<QList<double>>("quantidades");
        QTest::addColumn<QString>("distancia");
        QTest::addColumn<QString>("consumo");
        // Entry odometer 0: 0 - 10000 = -10000 km, and -10000 / 100 = -100 km/l. The negative
        // figures are printed, not refused.
        QTest::newRow("viagem aberta") << QVariant(0.0) << QList<double>{100} << u"-10.000,00"_s
                                       << u"Quantidade combusítvel: 100 Consumo: -100km/l"_s;
        // 500 km over 0 litres: the quantity prints 0 and the km/l figure is left empty.
        QTest::newRow("quantidade zero") << QVariant(10500.0) << QList<double>{0, 0} << u"500,00"_s
                                         << u"Quantidade combusítvel: 0 Consumo: km/l"_s;
        // A null entry odometer blanks the distance, which in turn blanks the km/l figure.
        QTest::newRow("sem hodômetro de entrada") << QVariant() << QList<double>{50} << QString()
                                                  << u"Quantidade combusítvel: 50 Consumo: km/l"_s;
        // 0,1 + 0,2 prints as 0,3 litres, and 1 / 0,3 prints as 3,33 km/l.
        QTest::newRow("soma fracionada") << QVariant(10001.0) << QList<double>{0.1, 0.2} << u"1,00"_s
                                         << u"Quantidade combusítvel: 0,3 Consumo: 3,33km/l"_s;
    }

    void consumo()
    {
        QFETCH(QVariant, kmEntrada);
        QFETCH(QList<double>, quantidades);
        QFETCH(QString, distancia);
        QFETCH(QString, consumo);
        apagaViagem(51);
        viagem(51, 1000.0, 10.0);
        movimentacao(51, 10000.0, kmEntrada);
        // Every line uses fuel 1 and supplier 3, so each one is listed and gets one check box (see
        // the last check below).
        for (double q : quantidades)
            abastecimento(51, 1, 3, q, 10, u"N"_s);
        const report::Page page = carrega(51).paginas().pages.first();
        QCOMPARE(texto(page, u"_Mov.DISTANCIA"_s), distancia);
        QCOMPARE(textos(page, u"_Abastecimento.CONSUMO"_s), QStringList{consumo});
        QCOMPARE(textos(page, u"CheckBox1"_s).size(), quantidades.size());
    }

    // A trip whose header row is missing prints its key in the title, blank header cells, and its
    // lines and totals all the same.
    void semCabecalho_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<qint64>("codfunc");
        QTest::addColumn<qint64>("codfilial");
        QTest::addColumn<bool>("movimento");
        QTest::addColumn<bool>("existe");
        // Each of the first four rows breaks one link the header row needs: the vehicle by plate,
        // the driver, the branch or the gate movement. The last row writes no trip at all.
        QTest::newRow("placa sem veículo") << u"ZZZ9Z99"_s << qint64(11) << qint64(7) << true << true;
        QTest::newRow("motorista sem cadastro") << u"ABC1D23"_s << qint64(77) << qint64(7) << true << true;
        QTest::newRow("filial sem cadastro") << u"ABC1D23"_s << qint64(11) << qint64(70) << true << true;
        QTest::newRow("sem movimentação") << u"ABC1D23"_s << qint64(11) << qint64(7) << false << true;
        QTest::newRow("viagem inexistente") << u"ABC1D23"_s << qint64(11) << qint64(7) << false << false;
    }

    void semCabecalho()
    {
        QFETCH(QString, placa);
        QFETCH(qint64, codfunc);
        QFETCH(qint64, codfilial);
        QFETCH(bool, movimento);
        QFETCH(bool, existe);
        apagaViagem(52);
        if (existe) {
            // Freight 800 at 5 % gives a commission of 40. The 60 fuel line is flagged 'S' and the
            // 15 expense line 'N'. With no advance the remainder is -60, so the balance is 800 -
            // 40 - 60 - 15 - 60 = 625.
            viagem(52, 800.0, 5.0, placa, codfunc, codfilial);
            abastecimento(52, 1, 3, 10, 60, u"S"_s);
            despesa(52, 21, 3, 1, 15, u"N"_s);
        }
        if (movimento)
            movimentacao(52, 5000.0, 5400.0);
        const FichaViagem ficha = carrega(52);
        // The header data set is empty in every one of these rows.
        QCOMPARE(ficha.ado_ViagemPrint.rowCount(), 0);
        const PageModel model = ficha.paginas();
        QCOMPARE(model.pageCount(), 1);
        const report::Page& page = model.pages.first();
        // The title is built from the requested key, not from the missing header row.
        QCOMPARE(texto(page, u"Variable1"_s), u"Viagem - 00000052"_s);
        QCOMPARE(model.title, u"Viagem - 00000052"_s);
        for (const QString& campo : {u"_Viagem.VEICULO"_s, u"_Viagem.NOME"_s, u"_Viagem.DATASAIDA"_s,
                                     u"_Viagem.ROTA"_s, u"_Viagem.VLFRETE"_s, u"_Viagem.VLCOMISAO"_s,
                                     u"_Viagem.OBS"_s})
            QCOMPARE(texto(page, campo), QString());
        QCOMPARE(texto(page, u"_Totais.VLFRETE"_s), existe ? u"$800,00"_s : QString());
        QCOMPARE(texto(page, u"_Totais.VLABASTECIMENTO"_s), existe ? u"$60,00"_s : QString());
        QCOMPARE(texto(page, u"_Totais.SALDO"_s), existe ? u"$625,00"_s : QString());
        QCOMPARE(textos(page, u"_Abastecimento.COMBUSTIVAL"_s).size(), existe ? 1 : 0);
        QCOMPARE(textos(page, u"_Despesa.ITEM"_s).size(), existe ? 1 : 0);
        // 5400 - 5000 = 400.
        QCOMPARE(texto(page, u"_Mov.DISTANCIA"_s), movimento ? u"400,00"_s : QString());
        // The consumption needs the gate movement's distance.
        const QString consumo = texto(page, u"_Abastecimento.CONSUMO"_s);
        QCOMPARE(consumo.isEmpty(), !(existe && movimento));
    }

    // A trip with many lines: header block and totals on every page, every line printed once, in
    // order, above the footer, under its table's heads, and the page indication counting the pages.
    void paginasRepetidas()
    {
        apagaViagem(53);
        viagem(53, 9000.0, 10.0);
        movimentacao(53, 10000.0, 14000.0);
        adiantamento(53, 2000.0);
        QStringList itens;
        // 40 fuel lines, each 100 litres for 500, with odd i flagged 'S', and 40 expense lines of
        // 10 flagged 'N'. Totals: fuel 20000, flagged fuel 10000, expenses 400, commission 900.
        for (int i = 0; i < 40; ++i) {
            abastecimento(53, 1, 3, 100, 500, i % 2 ? u"S"_s : u"N"_s, 10000 + i * 100);
            despesa(53, i % 2 ? 21 : 22, 3, 1, 10, u"N"_s);
            itens << (i % 2 ? u"PEDÁGIO"_s : u"ALIMENTAÇÃO"_s);
        }
        const PageModel model = carrega(53).paginas();
        const int n = model.pageCount();
        // 40 lines in each of two tables are enough to spread over at least three pages.
        QVERIFY2(n >= 3, qPrintable(QString::number(n)));
        for (int p = 0; p < n; ++p) {
            const report::Page& page = model.pages.at(p);
            QCOMPARE(texto(page, u"Variable1"_s), u"Viagem - 00000053"_s);
            QCOMPARE(texto(page, u"Pagina"_s), QStringLiteral("%1 de %2").arg(p + 1).arg(n));
            QCOMPARE(page.itemsWithText(u"Detalhe da viagem"_s).size(), 1);
            QCOMPARE(texto(page, u"_Mov.DISTANCIA"_s), u"4.000,00"_s);
            // 9000 - 900 - 20000 - 400 + (2000 - 10000).
            QCOMPARE(texto(page, u"_Totais.SALDO"_s), u"-$20.300,00"_s);
            QCOMPARE(texto(page, u"_Totais.VLABASTECIMENTO"_s), u"$20.000,00"_s);
            QCOMPARE(page.itemsWithText(u"R$ Troco Adiantamento:"_s).size(), 1);
            // Every page carries two items named _Viagem.NOME.
            QCOMPARE(textos(page, u"_Viagem.NOME"_s), (QStringList{u"JOÃO D'ÁVILA"_s, u"JOÃO D'ÁVILA"_s}));
            // Top of the footer block. The block's top plus 48.7 must not pass the page height
            // less the 6.35 bottom margin, and every table item must end above the footer; 0.01 is
            // the floating-point slack.
            const double rodape = page.itemsWithText(u"Totais"_s).first()->rect.top();
            QVERIFY(rodape + 48.7 <= page.size.height() - 6.35 + 0.01);
            for (const report::PageItem& item : page.items) {
                if (item.name.startsWith(u"_Abastecimento."_s) || item.name.startsWith(u"_Despesa."_s))
                    QVERIFY2(item.rect.bottom() <= rodape + 0.01, qPrintable(item.name));
            }
        }
        QStringList esperados;
        for (int i = 0; i < 40; ++i)
            esperados << QStringLiteral("%1.%2,00").arg(10 + i / 10).arg((i % 10) * 100, 3, 10, QLatin1Char('0'));
        QCOMPARE(textosEmTodas(model, u"_Abastecimento.HODOMETRO"_s), esperados);
        QCOMPARE(textosEmTodas(model, u"_Despesa.ITEM"_s), itens);
        QCOMPARE(textosEmTodas(model, u"CheckBox1"_s).size(), 40);
        // The consumption line is printed once for the whole model, not on every page.
        QCOMPARE(textosEmTodas(model, u"_Abastecimento.CONSUMO"_s).size(), 1);
        // A page carrying lines of a table shows that table's title and heads above them.
        for (const report::Page& p : model.pages) {
            // Each table's first DATA item stands for its lines on that page. The title must
            // appear once on the page and end above that item.
            for (const auto& [linha, titulo] : {std::pair{u"_Abastecimento.DATA"_s, u"Controle de abastecimentos"_s},
                                                std::pair{u"_Despesa.DATA"_s, u"Controle de despesa"_s}}) {
                const auto linhas = p.itemsNamed(linha);
                if (linhas.isEmpty())
                    continue;
                QCOMPARE(p.itemsWithText(titulo).size(), 1);
                QVERIFY(p.itemsWithText(titulo).first()->rect.bottom() <= linhas.first()->rect.top());
            }
        }
    }

    void previa()
    {
        testsupport::MessageRecorder caixas;
        // imprime returns true, leaves the preview open and shows no message box. The preview's
        // balance matches folhaDaViagem.
        QVERIFY(FichaViagem::imprime(u"42"_s));
        report::PreviewDialog* previa = previaAberta();
        QVERIFY(previa);
        QCOMPARE(previa->model().title, u"Viagem - 00000042"_s);
        QCOMPARE(texto(previa->model().pages.first(), u"_Totais.SALDO"_s), u"-$634,30"_s);
        QVERIFY(caixas.messages.isEmpty());
    }

    // A statement the database rejects is shown in the error box and no preview opens.
    void previaComFalha()
    {
        testsupport::MessageRecorder caixas;
        // The pattern matches the gate movement query. imprime must then return false, show
        // exactly one box with the error icon flag, and open no preview.
        db::testing::failStatementsMatching(u"FROM MOVIMENTAPORTARIA P"_s);
        QVERIFY(!FichaViagem::imprime(u"42"_s));
        QVERIFY(!previaAberta());
        QCOMPARE(caixas.messages.size(), 1);
        QCOMPARE(caixas.messages.first().flags & ui::MB_ICONERROR, int(ui::MB_ICONERROR));
    }

    // The operator's road: "Consultar" on the trip search, a click on the trip's row, "Imprimir".
    void imprimirNaPesquisa()
    {
        testsupport::MessageRecorder caixas;
        {
            // The whole application fixture lives only inside this scope. The preview is closed
            // before the fixture goes.
            testsupport::AppFixture app;
            auto* pesquisa = app.screen<Tf_ViagemPesquisa>(u"f_ViagemPesquisa"_s);
            QVERIFY(pesquisa);
            pesquisa->show();
            // The search window is 1 to 31 March 2026, which contains the fixture's dates.
            pesquisa->Data1->setDate(QDate(2026, 3, 1));
            pesquisa->data2->setDate(QDate(2026, 3, 31));
            viagemteste::clica(pesquisa->cxButton1);
            int linha = -1;
            // The row index is found by IDVIAGEM rather than assumed, and the loop stops at the
            // first match.
            for (int d = 0; d < pesquisa->cxGrid1->rowCount() && linha < 0; ++d) {
                if (pesquisa->cxGrid1->value(pesquisa->cxGrid1->rowAt(d), u"IDVIAGEM"_s).toLongLong() == 42)
                    linha = d;
            }
            QVERIFY(linha >= 0);
            viagemteste::cliqueLinha(pesquisa->cxGrid1, linha);
            // The click must make trip 42 the grid's current row before "Imprimir" is pressed.
            QCOMPARE(pesquisa->cxGrid1->text(u"IDVIAGEM"_s), u"42"_s);
            viagemteste::clica(pesquisa->cxButton2);

            report::PreviewDialog* previa = previaAberta();
            QVERIFY(previa);
            QCOMPARE(previa->model().title, u"Viagem - 00000042"_s);
            QCOMPARE(texto(previa->model().pages.first(), u"_Totais.SALDO"_s), u"-$634,30"_s);
            QVERIFY(caixas.messages.isEmpty());
            fechaPrevias();
        }
        // Non-blocking modals are switched on again after the fixture's scope ends, as in
        // initTestCase.
        ui::setNonBlockingModal(true);
    }
};

QUELMAR_TEST_MAIN(TestFichaViagem)
#include "tst_fichaviagem.moc"
