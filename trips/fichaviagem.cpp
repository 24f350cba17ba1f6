/*
 * Loads one trip's records by key and turns them into a printable trip sheet. consultaPrint runs
 * every query first, then replaces the member row sets, adding a padded trip number to the header
 * rows and a fuel-consumption text to each fuel row. pp_print builds a fresh report on each call
 * by registering those sets under the names in kViagemDados and its siblings, then laying out the
 * page header, the fuel and expense tables and the totals footer. paginas lays that report out and
 * visualiza previews it, so both show only what the last consultaPrint stored. imprime runs the
 * whole chain on a new FichaViagem and shows a database error instead of a preview.
 */
#include "trips/fichaviagem.h"

#include "core/db/sql.h"
#include "core/report/format.h"
#include "core/report/preview.h"
#include "core/ui/messagebox.h"

#include <functional>
#include <initializer_list>

namespace {

using report::Side;

// ---- statements -------------------------------------------------------------------------------

// Totals of the trip. The balance is empty when the commission is (no commission percentage or
// no freight stored): the commission reads the stored freight, the freight column its COALESCE.
const QString kTotais = QStringLiteral(
    "SELECT X.VLFRETE, X.VLABASTECIMENTO, X.VLDESPESA, X.RESTOADIANTAMENTO,\n"
    "  (X.VLFRETE - X.VLCOMISSAO) - X.VLABASTECIMENTO - X.VLDESPESA + X.RESTOADIANTAMENTO AS SALDO,\n"
    "  X.VLCOMISSAO\n"
    "FROM (SELECT COALESCE(V.VLFRETE, 0) AS VLFRETE,\n"
    "    (SELECT COALESCE(SUM(A.VALORTOTAL), 0) FROM ABASTECIMENTO A WHERE A.IDVIAGEM = V.IDVIAGEM) AS VLABASTECIMENTO,\n"
    "    (SELECT COALESCE(SUM(D.VALOR), 0) FROM DESPESA D WHERE D.IDVIAGEM = V.IDVIAGEM) AS VLDESPESA,\n"
    "    (SELECT COALESCE(SUM(AD.VALORADIANTAMENTO), 0) FROM ADIANTAMENTO AD WHERE AD.IDVIAGEM = V.IDVIAGEM)\n"
    "      - (SELECT COALESCE(SUM(D.VALOR), 0) FROM DESPESA D\n"
    "          WHERE D.IDVIAGEM = V.IDVIAGEM AND D.PAGOADIANTAMENTO = 'S')\n"
    "      - (SELECT COALESCE(SUM(A.VALORTOTAL), 0) FROM ABASTECIMENTO A\n"
    "          WHERE A.IDVIAGEM = V.IDVIAGEM AND A.PAGOADIANTAMENTO = 'S') AS RESTOADIANTAMENTO,\n"
    "    V.COMISSAO / 100.0 * V.VLFRETE AS VLCOMISSAO\n"
    "  FROM VIAGEM V WHERE V.IDVIAGEM = :idviagem) X");

// The header exists only when plate, driver, branch and gate movement all do.
const QString kViagem = QStringLiteral(
    "SELECT A.IDVIAGEM, A.CODFILIAL, F.FANTASIA, A.PLACA, V.VEICULO, FU.NOME, A.ROTA, A.SITUACAO,\n"
    "  M.DATASAIDA, A.OBS, COALESCE(A.VLFRETE, 0) AS VLFRETE, A.COMISSAO AS PERCOMISAO,\n"
    "  ROUND(A.COMISSAO / 100.0 * COALESCE(A.VLFRETE, 0), 2) AS VLCOMISAO\n"
    "FROM VIAGEM A\n"
    "  JOIN VEICULO V ON V.PLACA = A.PLACA\n"
    "  JOIN FUNCIONARIO FU ON FU.MATRICULA = A.CODFUNC\n"
    "  JOIN FILIAL F ON F.CODIGO = A.CODFILIAL\n"
    "  JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = A.IDVIAGEM\n"
    "WHERE A.IDVIAGEM = :idviagem\n"
    "ORDER BY M.IDMOVIMENTACAO");

// Lines with an unknown fuel or supplier are left out of the table (the totals still count them).
const QString kAbastecimento = QStringLiteral(
    "SELECT A.IDVIAGEM, A.HODOMETRO, A.DATA, C.COMBUSTIVAL, A.QTDE, A.VALORTOTAL, F.FANTASIA,\n"
    "  (SELECT SUM(E.VALORTOTAL) FROM ABASTECIMENTO E WHERE E.IDVIAGEM = A.IDVIAGEM) AS TOTAL,\n"
    "  A.PAGOADIANTAMENTO\n"
    "FROM ABASTECIMENTO A\n"
    "  JOIN COMBUSTIVEL C ON C.CODCOMBUSTIVAL = A.COMBUSTIVEL\n"
    "  JOIN FORNECEDOR F ON F.IDFORNEC = A.CODFORNEC\n"
    "WHERE A.IDVIAGEM = :idviagem\n"
    "ORDER BY A.IDABS");

// The consumption counts every fuel line of the trip, listed or not.
const QString kQuantidade = QStringLiteral("SELECT SUM(QTDE) FROM ABASTECIMENTO WHERE IDVIAGEM = :idviagem");

// Lines with an unknown item are left out; an unknown supplier leaves the supplier empty.
// VLLIQUIDO adds the trip's advances, so a trip with two advance rows does not fail the report.
const QString kDespesa = QStringLiteral(
    "SELECT D.DATA, I.ITEM, D.QTDE, D.VALOR, F.FANTASIA,\n"
    "  (SELECT SUM(A.VALOR) FROM DESPESA A WHERE A.IDVIAGEM = D.IDVIAGEM) AS TOTAL,\n"
    "  (SELECT A.VLFRETE\n"
    "      - (SELECT SUM(B.VALORTOTAL) FROM ABASTECIMENTO B WHERE B.IDVIAGEM = A.IDVIAGEM)\n"
    "      - (SELECT SUM(E.VALOR) FROM DESPESA E WHERE E.IDVIAGEM = A.IDVIAGEM)\n"
    "      + ((SELECT SUM(R.VALORADIANTAMENTO) FROM ADIANTAMENTO R WHERE R.IDVIAGEM = A.IDVIAGEM)\n"
    "        - ((SELECT SUM(B.VALORTOTAL) FROM ABASTECIMENTO B\n"
    "             WHERE B.IDVIAGEM = A.IDVIAGEM AND B.PAGOADIANTAMENTO = 'S')\n"
    "          + (SELECT SUM(E.VALOR) FROM DESPESA E WHERE E.IDVIAGEM = A.IDVIAGEM AND E.PAGOADIANTAMENTO = 'S')))\n"
    "    FROM VIAGEM A WHERE A.IDVIAGEM = D.IDVIAGEM) AS VLLIQUIDO,\n"
    "  D.PAGOADIANTAMENTO\n"
    "FROM DESPESA D\n"
    "  JOIN ITEM I ON I.IDITEM = D.CODITEM\n"
    "  LEFT JOIN FORNECEDOR F ON F.IDFORNEC = D.CODFORNEC\n"
    "WHERE D.IDVIAGEM = :idviagem\n"
    "ORDER BY D.IDDESPESA");

// Gate movements with their gate names; a missing gate leaves its name null rather than dropping
// the movement. DISTANCIA is entry minus exit odometer, e.g. 12500 - 12140 = 360, and is null
// while either reading is. Rows come in IDMOVIMENTACAO order, so consumo reads the first movement.
const QString kMov = QStringLiteral(
    "SELECT P.*, P1.PORTARIA AS PORTARIASAIDA, P2.PORTARIA AS PORTARIAENTRADA,\n"
    "  P.KMENTRADA - P.KMSAIDA AS DISTANCIA\n"
    "FROM MOVIMENTAPORTARIA P\n"
    "  LEFT JOIN PORTARIA P1 ON P1.CODIGOPORTARIA = P.IDPOTARIASAIDA\n"
    "  LEFT JOIN PORTARIA P2 ON P2.CODIGOPORTARIA = P.IDPORTARIAENTRADA\n"
    "WHERE P.IDVIAGEM = :idviagem\n"
    "ORDER BY P.IDMOVIMENTACAO");

// The advance with what was paid from it (lines flagged 'S') and what remains.
const QString kAdiantamento = QStringLiteral(
    "SELECT X.IDVIAGEM, X.VALORADIANTAMENTO, X.DATAADIANTAMENTO, X.OBS,\n"
    "  X.VALORADIANTAMENTO - (X.VLABASTECIMENTO + X.VLDESPESA) AS VLRESTANTE, X.DATAACERTO,\n"
    "  X.VLABASTECIMENTO, X.VLDESPESA, X.VLABASTECIMENTO + X.VLDESPESA AS VLTOTALGASTO\n"
    "FROM (SELECT V.IDVIAGEM, D.IDADIANTAMENTO, D.VALORADIANTAMENTO, D.DATAADIANTAMENTO, D.OBS, D.DATAACERTO,\n"
    "    (SELECT COALESCE(SUM(B.VALORTOTAL), 0) FROM ABASTECIMENTO B\n"
    "      WHERE B.IDVIAGEM = V.IDVIAGEM AND B.PAGOADIANTAMENTO = 'S') AS VLABASTECIMENTO,\n"
    "    (SELECT COALESCE(SUM(E.VALOR), 0) FROM DESPESA E\n"
    "      WHERE E.IDVIAGEM = V.IDVIAGEM AND E.PAGOADIANTAMENTO = 'S') AS VLDESPESA\n"
    "  FROM VIAGEM V JOIN ADIANTAMENTO D ON D.IDVIAGEM = V.IDVIAGEM\n"
    "  WHERE V.IDVIAGEM = :idviagem) X\n"
    "ORDER BY X.IDADIANTAMENTO");

// ---- computed columns -------------------------------------------------------------------------

/// The rows with one more column, its value computed per row.
db::RowSet comColuna(const db::RowSet& rows, const QString& name, const std::function<QVariant(int)>& value)
{
    // The new set copies the column names and adds name last; value is called once per row, in row
    // order, with the row index, and an empty input gives an empty set that still has the extra
    // column.
    db::RowSet out(QStringList(rows.columns()) << name);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QList<QVariant> values = rows.row(r);
        values << value(r);
        out.appendRow(std::move(values));
    }
    return out;
}

/// The key padded with zeros to eight digits; a longer key is kept whole, never cut.
QString numeroFormatado(const QVariant& key)
{
    bool ok = false;
    const qlonglong n = key.toLongLong(&ok);
    // 42 gives 00000042, and 123456789 stays 123456789 because rightJustified does not truncate by
    // default; a null or non-numeric key gives an empty string.
    return ok ? QString::number(n).rightJustified(8, u'0') : QString();
}

/// A number rounded half away from zero to `decimals` places, without binary noise.
QVariant arredondado(const QVariant& value, int decimals)
{
    const auto scaled = report::toScaled(value, decimals);
    // No value from toScaled gives an invalid QVariant; otherwise the scaled value is divided by
    // 10 to the power decimals, e.g. 508 with decimals 2 gives 5.08.
    if (!scaled)
        return {};
    double factor = 1;
    for (int i = 0; i < decimals; ++i)
        factor *= 10;
    return double(*scaled) / factor;
}

/// "Quantidade combusítvel: 360 Consumo: 5,08km/l": the trip's fuel quantity and the distance per
/// litre. Empty without fuel lines or without a gate movement; the figure alone is empty when the
/// distance is unknown or the quantity adds up to zero.
QVariant consumo(const QVariant& quantidadeTotal, const db::RowSet& mov)
{
    const QVariant quantidade = arredondado(quantidadeTotal, 4);
    // SUM over no rows is null, so a trip without fuel lines gets an invalid quantity; that
    // invalid result is then copied into every CONSUMO cell.
    if (!quantidade.isValid() || mov.isEmpty())
        return {};
    QString figura;
    const QVariant distancia = mov.value(0, QStringLiteral("DISTANCIA"));
    // Example: 360 km over 72 litres is 360 / 72 = 5, rounded to two places; without a figure the
    // rest of the text is still built.
    if (!distancia.isNull() && quantidade.toDouble() != 0)
        figura = report::formatValue(arredondado(distancia.toDouble() / quantidade.toDouble(), 2));
    return QString(QStringLiteral("Quantidade combusítvel: ") + report::formatValue(quantidade)
                   + QStringLiteral(" Consumo: ") + figura + QStringLiteral("km/l"));
}

// ---- layout -----------------------------------------------------------------------------------

constexpr double kLargura = 197.4;

// kMoeda shows negatives in parentheses, kMoedaMenos with a minus sign; the totals and the spent
// and remaining advance values, which can go below zero, use kMoedaMenos.
const QString kMoeda = QStringLiteral("$#,0.00;($#,0.00)");
const QString kMoedaMenos = QStringLiteral("$#,0.00;-$#,0.00");
const QString kNumero = QStringLiteral("#,0.00;-#,0.00");
// Shades for section titles and column heads; the title shade is the darker of the two.
const QColor kFundoTitulo(0xe8, 0xe8, 0xe8);
const QColor kFundoColuna(0xf4, 0xf4, 0xf4);

// Names under which pp_print registers each row set; fields, tables and element names such as
// _Viagem.VEICULO refer to them, so each must match its setData call.
const QString kViagemDados = QStringLiteral("_Viagem");
const QString kAbastecimentoDados = QStringLiteral("_Abastecimento");
const QString kDespesaDados = QStringLiteral("_Despesa");
const QString kMovDados = QStringLiteral("_Mov");
const QString kAdiantamentoDados = QStringLiteral("_adiantamento");
const QString kTotaisDados = QStringLiteral("_Totais");

/// A section title across the page: 10 point bold, centred, in a shaded box.
void secao(report::Band& band, double top, double height, const QString& text)
{
    // Spans the full kLargura width at the given top, so every section title lines up with the
    // full-width rows below it.
    band.label({0, top, kLargura, height}, text).size(10).bold().center().framed().fill(kFundoTitulo);
}

/// A field of a one-row data set, named "<set>.<field>" so the page model can be searched by it.
report::Element& campo(report::Band& band, const QRectF& rect, const QString& source, const QString& field,
                       const QString& format = {})
{
    // Example: source _Viagem and field VEICULO give an element named _Viagem.VEICULO.
    return band.field(rect, field, format).from(source).named(QString(source + u'.' + field));
}

/// A caption and a field side by side, drawn as one box: [left, mid) the caption, [mid, right) the value.
void par(report::Band& band, double top, double height, double left, double mid, double right, const QString& caption,
         const QString& source, const QString& field, const QString& format = {})
{
    // The caption box leaves out its right side and the value box its left, so no line divides
    // them. Example: left 0, mid 12.2, right 100.2 gives a 12.2-wide caption and an 88.0-wide
    // value.
    band.label({left, top, mid - left, height}, caption).framed(Side::Left | Side::Top | Side::Bottom);
    campo(band, {mid, top, right - mid, height}, source, field, format).framed(Side::Right | Side::Top | Side::Bottom);
}

// One column of a line table: left is its left edge, and its right edge is the next column's left
// or, for the last column, the paid column.
struct Coluna {
    double left;
    const char* head; // UTF-8
    const char* field;
    QString format;
    // Centres the row values only; the heads are always centred.
    bool centred;
    // Point size of the head text; the expense table's Data head uses 9.
    double headPoints = 10;
};

/// A line table: its title over the column heads, one framed line per row, the last cell a check
/// box ticked for lines paid from the advance. Title and heads are one band, printed before the
/// lines and again atop every page they continue on: no page shows unlabelled columns, and the
/// title is never left alone at the foot of a page.
report::Table& tabela(report::Report& r, const QString& source, const QString& title, const std::vector<Coluna>& cols,
                      const QString& checkName, double gapAbove)
{
    // kPago is where the paid-with-advance column starts, leaving it 197.4 - 173.8 = 23.6 wide;
    // kLinha is the row height and kCabeca the head height.
    constexpr double kPago = 173.8;
    constexpr double kLinha = 6.1;
    constexpr double kCabeca = 9.3;
    report::Table& t = r.addTable(source);
    // The title is 6.5 high at gapAbove and the heads start 0.5 below it: with gapAbove 1.5 the
    // title runs from 1.5 to 8.0 and the heads from 8.5 to 17.8.
    const double headTop = gapAbove + 7.0;
    t.columnHeader().label({0, gapAbove, kLargura, 6.5}, title).size(11).bold().center();
    for (size_t i = 0; i < cols.size(); ++i) {
        const Coluna& c = cols[i];
        // Example: in the fuel table Data runs from 0 to 17.7, and Fornecedor, being last, runs
        // from 114.6 to 173.8.
        const double right = i + 1 < cols.size() ? cols[i + 1].left : kPago;
        const QRectF head(c.left, headTop, right - c.left, kCabeca);
        t.columnHeader().label(head, QString::fromUtf8(c.head)).size(c.headPoints).center().framed().fill(kFundoColuna);
        report::Element& e =
            t.detail().field({c.left, 0, right - c.left, kLinha}, QString::fromLatin1(c.field), c.format).framed();
        if (c.centred)
            e.center();
        // Each cell gets the same <set>.<field> naming as campo, e.g. _Despesa.VALOR.
        e.named(QString(source + u'.' + QString::fromLatin1(c.field)));
    }
    t.columnHeader().label({kPago, headTop, kLargura - kPago, kCabeca}, QStringLiteral("Pago com\nAdiantamento"))
        .size(10).center().framed().fill(kFundoColuna);
    // The box frames the paid cell, since the check box itself is smaller than the cell.
    t.detail().box({kPago, 0, kLargura - kPago, kLinha});
    constexpr double kCaixa = 5.0;
    // The 5.0 box is centred in the cell: x = 173.8 + (23.6 - 5) / 2 = 183.1 and y = (6.1 - 5) / 2
    // = 0.55.
    t.detail()
        .checkBox({kPago + (kLargura - kPago - kCaixa) / 2, (kLinha - kCaixa) / 2, kCaixa, kCaixa},
                  QStringLiteral("PAGOADIANTAMENTO"), QStringLiteral("S"))
        .named(checkName);
    // Returned so the caller can add rows after the lines, as the fuel table does with its
    // summary.
    return t;
}

// Fills the page header: title and page number, then the trip, freight, remark, advance and gate
// sections, placed at fixed tops one under the other.
void cabecalho(report::Band& h, const QString& numero)
{
    // Title: the eight-digit number of the header row; the loaded key when the trip has none.
    h.computed({29.1, 7.4, 143.4, 7.0}, [numero](const report::Context& c) {
         const QString formatado = c.value(kViagemDados, QStringLiteral("IDVIAGEMFORMATADO")).toString();
         return QString(QStringLiteral("Viagem - ") + (formatado.isEmpty() ? numero : formatado));
     })
        .size(16).bold().center().named(QStringLiteral("Variable1"));
    h.label({0.5, 12.2, 11.1, 4.0}, QStringLiteral("Pagina:")).size(8).bold().right();
    h.pageNumber({12.2, 12.2, 12.4, 4.0}, QStringLiteral("%1 de %2")).size(8).bold().named(QStringLiteral("Pagina"));

    const QString v = kViagemDados;
    secao(h, 19.2, 6.2, QStringLiteral("Detalhe da viagem"));
    par(h, 25.4, 6.1, 0, 12.2, 100.2, QStringLiteral("Veículo:"), v, QStringLiteral("VEICULO"));
    par(h, 25.4, 6.1, 100.2, 115.0, kLargura, QStringLiteral("Motorista:"), v, QStringLiteral("NOME"));
    par(h, 31.5, 6.1, 0, 7.9, 100.2, QStringLiteral("Data:"), v, QStringLiteral("DATASAIDA"));
    par(h, 31.5, 6.1, 100.2, 108.7, kLargura, QStringLiteral("Rota:"), v, QStringLiteral("ROTA"));
    h.label({0, 37.6, 29.6, 6.0}, QStringLiteral("Data de impressão:")).framed(Side::Left | Side::Top | Side::Bottom);
    h.computed({29.6, 37.6, 100.2 - 29.6, 6.0}, [](const report::Context& c) {
         return c.printTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
     })
        .framed(Side::Right | Side::Top | Side::Bottom).named(QStringLiteral("DataImpressao"));
    // An empty framed box fills the right half, so the row keeps the same outline as the rows
    // above it.
    h.box({100.2, 37.6, kLargura - 100.2, 6.0});

    secao(h, 43.6, 6.4, QStringLiteral("Frete"));
    // Column edges of the freight row, giving widths of 82.6, 35.8 and 79.0; each heading sits at
    // 50.0 and its value directly under it at 55.8.
    const double frete[] = {0, 82.6, 118.4, kLargura};
    const QString freteCabecas[] = {QStringLiteral("Valor Frete"), QStringLiteral("%Comissão"),
                                    QStringLiteral("Valor da Comissão")};
    const QString freteCampos[] = {QStringLiteral("VLFRETE"), QStringLiteral("PERCOMISAO"), QStringLiteral("VLCOMISAO")};
    const QString freteFormatos[] = {kMoeda, QStringLiteral("0.00 %"), kMoeda};
    for (int i = 0; i < 3; ++i) {
        const double w = frete[i + 1] - frete[i];
        h.label({frete[i], 50.0, w, 5.8}, freteCabecas[i]).center().framed();
        campo(h, {frete[i], 55.8, w, 6.2}, v, freteCampos[i], freteFormatos[i]).center().framed();
    }

    secao(h, 62.0, 6.0, QStringLiteral("Observação"));
    // Ends where the next section starts, so a longer remark pushes everything below it down.
    h.memo({0, 68.0, kLargura, 13.5}, QStringLiteral("OBS")).from(v).framed().named(QStringLiteral("_Viagem.OBS"));

    secao(h, 81.5, 6.2, QStringLiteral("Adiantamento"));
    // Edges of the five advance columns, giving widths of 25.2, 25.1, 25.1, 91.0 and 31.0, the
    // remark being the widest.
    const double adiantamento[] = {0, 25.2, 50.3, 75.4, 166.4, kLargura};
    const QString adCabecas[] = {QStringLiteral("Valor Adiantado"), QStringLiteral("Valor Gasto"),
                                 QStringLiteral("Valor Restante"), QStringLiteral("Observação"),
                                 QStringLiteral("Data do acerto")};
    const QString adCampos[] = {QStringLiteral("VALORADIANTAMENTO"), QStringLiteral("VLTOTALGASTO"),
                                QStringLiteral("VLRESTANTE"), QStringLiteral("OBS"), QStringLiteral("DATAACERTO")};
    // Spent and remaining use the minus-sign format because VLRESTANTE goes negative when more was
    // paid from the advance than was advanced.
    const QString adFormatos[] = {kMoeda, kMoedaMenos, kMoedaMenos, QString(), QString()};
    for (int i = 0; i < 5; ++i) {
        const double w = adiantamento[i + 1] - adiantamento[i];
        h.label({adiantamento[i], 87.7, w, 6.0}, adCabecas[i]).framed();
        // These values come from the advance set, not from the trip header row.
        campo(h, {adiantamento[i], 93.7, w, 6.1}, kAdiantamentoDados, adCampos[i], adFormatos[i]).framed();
    }

    const QString m = kMovDados;
    // The gate section splits at 100.3 into exit and entry halves, with every value read from the
    // _Mov set.
    secao(h, 99.8, 6.1, QStringLiteral("Movimentação de portaria"));
    h.label({0, 105.9, 100.3, 5.9}, QStringLiteral("Saída")).size(10).bold().center().framed();
    h.label({100.3, 105.9, kLargura - 100.3, 5.9}, QStringLiteral("Entrada")).size(10).bold().center().framed();
    par(h, 111.8, 6.2, 0, 13.2, 100.3, QStringLiteral("Portaria:"), m, QStringLiteral("PORTARIASAIDA"));
    par(h, 111.8, 6.2, 100.3, 113.8, kLargura, QStringLiteral("Portaria:"), m, QStringLiteral("PORTARIAENTRADA"));
    par(h, 118.0, 6.1, 0, 8.2, 100.3, QStringLiteral("Data:"), m, QStringLiteral("DATASAIDA"));
    par(h, 118.0, 6.1, 100.3, 108.4, kLargura, QStringLiteral("Data:"), m, QStringLiteral("DATAENTRADA"));
    par(h, 124.1, 6.1, 0, 17.7, 100.3, QStringLiteral("Hodômetro:"), m, QStringLiteral("KMSAIDA"), kNumero);
    par(h, 124.1, 6.1, 100.3, 118.2, kLargura, QStringLiteral("Hodômetro:"), m, QStringLiteral("KMENTRADA"), kNumero);
    // The distance row ends at 130.2 + 5.5 = 135.7, the height set below, so it is the header's
    // last row.
    par(h, 130.2, 5.5, 0, 31.5, kLargura, QStringLiteral("Distância percorrida:"), m, QStringLiteral("DISTANCIA"),
        kNumero);
    h.setHeight(135.7);
}

// Totals footer: six labelled totals from _Totais, then a signature line with the driver's name
// under it.
void rodape(report::Band& f)
{
    f.setHeight(48.7);
    f.label({0, 0, kLargura, 4.2}, QStringLiteral("Totais")).size(8).italic().center().framed(Side::Bottom);
    const QString rotulos[] = {QStringLiteral("R$ Frete:"),      QStringLiteral("R$ Comissão:"),
                               QStringLiteral("R$ Abastecimento:"), QStringLiteral("R$ Despesa:"),
                               QStringLiteral("R$ Troco Adiantamento:"), QStringLiteral("R$ Saldo:")};
    // Example: freight 1000 at 10% commission gives VLCOMISSAO 100; with fuel 300, expenses 200
    // and an advance of 500 of which 150 was paid out, RESTOADIANTAMENTO is 350 and SALDO is (1000
    // - 100) - 300 - 200 + 350 = 750.
    const QString campos[] = {QStringLiteral("VLFRETE"),   QStringLiteral("VLCOMISSAO"),
                              QStringLiteral("VLABASTECIMENTO"), QStringLiteral("VLDESPESA"),
                              QStringLiteral("RESTOADIANTAMENTO"), QStringLiteral("SALDO")};
    for (int i = 0; i < 6; ++i) {
        // Rows are 3.96 apart starting at 4.8, so the sixth starts at 4.8 + 5 * 3.96 = 24.6 and
        // ends at 28.5, well above the signature line.
        const double top = 4.8 + i * 3.96;
        f.label({117.0, top, 60.0, 3.9}, rotulos[i]).size(8).right();
        campo(f, {177.5, top, 18.0, 3.9}, kTotaisDados, campos[i], kMoedaMenos).size(8).right();
    }
    // The driver's signature line.
    f.hline(43.2, 43.7, 43.7 + 114.8);
    // The name sits on the line, spanning the same 43.7 to 158.5, and ends at 48.2, inside the
    // 48.7 footer.
    campo(f, {43.7, 43.6, 114.8, 4.6}, kViagemDados, QStringLiteral("NOME")).center();
}

} // namespace

void FichaViagem::consultaPrint(const QString& codviagem)
{
    bool ok = false;
    const qlonglong key = codviagem.trimmed().toLongLong(&ok);
    // A key that does not parse as a number is sent as a typed null; IDVIAGEM = NULL matches
    // nothing, so every set comes back empty and the quantity null.
    const db::Params p{{QStringLiteral("idviagem"), ok ? QVariant(key) : db::nullNumber()}};

    // Everything is read before anything is replaced, so a failure leaves the last trip loaded.
    const db::RowSet totais = db::select(kTotais, p);
    const db::RowSet viagem = db::select(kViagem, p);
    const db::RowSet abastecimento = db::select(kAbastecimento, p);
    const QVariant quantidade = db::value(kQuantidade, p);
    const db::RowSet despesa = db::select(kDespesa, p);
    const db::RowSet mov = db::select(kMov, p);
    const db::RowSet adiantamento = db::select(kAdiantamento, p);

    // The trimmed text is kept even when it is not a number, which gives pp_print an empty number
    // for the title.
    FCodviagem = codviagem.trimmed();
    Q_Totais = totais;
    // The lambda reads viagem by reference; comColuna calls it before returning, while viagem is
    // still alive.
    ado_ViagemPrint = comColuna(viagem, QStringLiteral("IDVIAGEMFORMATADO"), [&viagem](int r) {
        return QVariant(numeroFormatado(viagem.value(r, QStringLiteral("IDVIAGEM"))));
    });
    // The consumption text is computed once and copied into every fuel row, since it describes the
    // whole trip rather than one line.
    const QVariant texto = consumo(quantidade, mov);
    ado_Abastecimento = comColuna(abastecimento, QStringLiteral("CONSUMO"), [&texto](int) { return texto; });
    ado_despesa = despesa;
    ado_Mov = mov;
    ado_Adiantamteno = adiantamento;
}

// Builds a new report on each call from the stored sets, so the same data can be laid out again
// without reloading.
report::Report FichaViagem::pp_print() const
{
    const QString numero = numeroFormatado(FCodviagem);
    report::Report r(QString(QStringLiteral("Viagem - ") + numero));
    r.setPage(QPageSize::Letter, QPageLayout::Portrait);
    r.setMargins(6.35);
    // Every data set named by the header, the tables and the footer is registered before any of
    // them is built.
    r.setData(kTotaisDados, Q_Totais);
    r.setData(kViagemDados, ado_ViagemPrint);
    r.setData(kAbastecimentoDados, ado_Abastecimento);
    r.setData(kDespesaDados, ado_despesa);
    r.setData(kMovDados, ado_Mov);
    r.setData(kAdiantamentoDados, ado_Adiantamteno);

    cabecalho(r.pageHeader(), numero);

    // The fuel table starts 1.5 below what precedes it and the expense table 4.0; the two check
    // boxes get distinct names, CheckBox1 and CheckBox2.
    report::Table& abastecimento = tabela(r, kAbastecimentoDados, QStringLiteral("Controle de abastecimentos"),
                                          {{0, "Data", "DATA", {}, true},
                                           {17.7, "Hodômetro", "HODOMETRO", kNumero, true},
                                           {37.8, "Combustível", "COMBUSTIVAL", {}, false},
                                           {78.4, "Qtde", "QTDE", kNumero, true},
                                           {93.9, "Valor Total", "VALORTOTAL", kNumero, true},
                                           {114.6, "Fornecedor", "FANTASIA", {}, false}},
                                          QStringLiteral("CheckBox1"), 1.5);
    // After the fuel lines, one full-width framed row shows the CONSUMO text carried by the fuel
    // rows.
    abastecimento.summary()
        .field({0, 0, kLargura, 6.1}, QStringLiteral("CONSUMO"))
        .framed()
        .named(QStringLiteral("_Abastecimento.CONSUMO"));

    tabela(r, kDespesaDados, QStringLiteral("Controle de despesa"),
           {{0, "Data", "DATA", {}, true, 9},
            {17.7, "Item", "ITEM", {}, false},
            {78.3, "Qtde", "QTDE", kNumero, true},
            {93.9, "Valor Total", "VALOR", kNumero, true},
            {114.6, "Fornecedor", "FANTASIA", {}, false}},
           QStringLiteral("CheckBox2"), 4.0);

    rodape(r.pageFooter());
    return r;
}

report::PageModel FichaViagem::paginas() const
{
    // A fresh report is built and laid out on every call.
    return pp_print().layout();
}

void FichaViagem::visualiza(QWidget* parent) const
{
    report::showPreview(paginas(), parent);
}

bool FichaViagem::imprime(const QString& codviagem, QWidget* parent)
{
    // Runs on a local FichaViagem, so each call starts empty; only db::DbError is caught, showing
    // its text and returning false without a preview, while true means the preview was opened.
    FichaViagem ficha;
    try {
        ficha.consultaPrint(codviagem);
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
    ficha.visualiza(parent);
    return true;
}
