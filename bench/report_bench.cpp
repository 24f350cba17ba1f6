// Page model of a report shaped like the trip sheet: a tall page header read from one-row data
// sets, a fuel table and an expense table of 200 rows each, totals in the page footer.
// `bench_report --sample-pdf <file>` writes that report as a PDF instead of measuring.

#include "core/report/format.h"
#include "core/report/painter.h"
#include "core/report/report.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using report::Report;
using report::Side;

// The two money formats differ only in the section after ';'. This one shows negatives in
// parentheses, and kMoneyMinus shows them with a leading minus.
const QString kMoney = QStringLiteral("$#,0.00;($#,0.00)");
const QString kMoneyMinus = QStringLiteral("$#,0.00;-$#,0.00");
const QString kNumber = QStringLiteral("#,0.00;-#,0.00");
// This is the width of the full-width elements. Other elements end on the same edge: the footer's
// value field at 177.5 + 19.9 = 197.4 and the tables' check column at 173.8 + 23.6 = 197.4.
constexpr double kWidth = 197.4;

// The RowSet gets the given column names, and each inner list becomes one row, in order. The
// values must line up with the columns by position.
db::RowSet rows(const QStringList& columns, const QList<QList<QVariant>>& values)
{
    db::RowSet set(columns);
    for (const auto& v : values)
        set.appendRow(v);
    return set;
}

// Registers every named data set the layout reads. The header, movement and totals sets have one
// row each, while fuel and expenses get `lines` rows each.
void addData(Report& r, int lines)
{
    const QString obs = QStringLiteral(
        "Carga de cimento ensacado para o depósito de Campinas. Motorista orientado a pernoitar no posto "
        "credenciado de Registro; descarga agendada para as 7h com o conferente Sr. Almeida.");
    r.setData(QStringLiteral("viagem"),
              rows({"IDVIAGEMFORMATADO", "VEICULO", "NOME", "DATASAIDA", "ROTA", "VLFRETE", "PERCOMISAO", "VLCOMISAO", "OBS"},
                   {{QStringLiteral("00000042"), QStringLiteral("SCANIA R450 6X4"), QStringLiteral("JOÃO DA SILVA PEREIRA"),
                     QStringLiteral("2026-03-02"), QStringLiteral("CURITIBA - CAMPINAS - CURITIBA"), 18500.0, 10.0, 1850.0,
                     obs}}));
    r.setData(QStringLiteral("adiantamento"),
              rows({"VALORADIANTAMENTO", "VLTOTALGASTO", "VLRESTANTE", "OBS", "DATAACERTO"},
                   {{3000.0, 2750.4, 249.6, QStringLiteral("ADIANTAMENTO EM ESPÉCIE"), QStringLiteral("2026-03-09")}}));
    r.setData(QStringLiteral("mov"),
              rows({"PORTARIASAIDA", "PORTARIAENTRADA", "DATASAIDA", "DATAENTRADA", "KMSAIDA", "KMENTRADA", "DISTANCIA"},
                   {{QStringLiteral("PORTARIA 1 - MATRIZ"), QStringLiteral("PORTARIA 2 - PÁTIO"), QStringLiteral("2026-03-02"),
                     QStringLiteral("2026-03-08"), 412350.0, 414180.5, 1830.5}}));
    QList<QList<QVariant>> fuel;
    QList<QList<QVariant>> expenses;
    const QStringList items = {QStringLiteral("PEDÁGIO"), QStringLiteral("ALIMENTAÇÃO"), QStringLiteral("PERNOITE"),
                               QStringLiteral("BORRACHARIA"), QStringLiteral("LAVAGEM")};
    for (int i = 0; i < lines; ++i) {
        // The dates cycle through seven days from 2026-03-02, so i = 9 gives 2026-03-04.
        const QString date = QDate(2026, 3, 2).addDays(i % 7).toString(Qt::ISODate);
        // The quantity is 180 + i % 40, from 180 to 219, and the total is quantity × 6.19. For i =
        // 5 that is 185 and 1145.15. The odometer grows by 9.15 per row, the supplier number
        // cycles through 0–8, and every third row is flagged 'S'.
        fuel << QList<QVariant>{date, 412350.0 + i * 9.15, QStringLiteral("DIESEL S10"), 180.0 + i % 40,
                                (180.0 + i % 40) * 6.19, QStringLiteral("POSTO GRAAL %1").arg(i % 9),
                                QString(i % 3 == 0 ? u'S' : u'N')};
        // Items cycle through the five names, with quantity 1–3 and value 37.9 + (i % 11) × 4.35,
        // which runs from 37.9 to 81.4. Every fourth row is flagged 'S'.
        expenses << QList<QVariant>{date, items.at(i % items.size()), 1.0 + i % 3, 37.9 + (i % 11) * 4.35,
                                    QStringLiteral("FORNECEDOR %1 LTDA").arg(i % 13), QString(i % 4 == 0 ? u'S' : u'N')};
    }
    // These column names are looked up by the detail fields of the table built on this source, so
    // a rename here needs the same change in tripSheet.
    r.setData(QStringLiteral("abastecimento"),
              rows({"DATA", "HODOMETRO", "COMBUSTIVAL", "QTDE", "VALORTOTAL", "FANTASIA", "PAGOADIANTAMENTO"}, fuel));
    r.setData(QStringLiteral("despesa"), rows({"DATA", "ITEM", "QTDE", "VALOR", "FANTASIA", "PAGOADIANTAMENTO"}, expenses));
    // The totals are fixed figures and are not summed from the generated rows.
    r.setData(QStringLiteral("totais"),
              rows({"VLFRETE", "VLCOMISSAO", "VLABASTECIMENTO", "VLDESPESA", "RESTOADIANTAMENTO", "SALDO"},
                   {{18500.0, 1850.0, 241863.3, 12744.6, 249.6, -237708.3}}));
}

void sectionTitle(report::Band& band, double top, const QString& text)
{
    // Draws a full-width title bar: 5.5 high, grey fill, bold, centred and framed.
    band.label({0, top, kWidth, 5.5}, text).size(10).bold().center().fill(QColor(0xee, 0xee, 0xee)).framed();
}

/// A label and a field side by side as framed cells.
void pair(report::Band& band, double top, double x, double labelWidth, double width, const QString& label,
          const QString& source, const QString& field, const QString& format = {})
{
    // The label is framed on its left, top and bottom, and the field on its right, top and bottom.
    // The pair therefore shows as one box with no line between its two cells.
    band.label({x, top, labelWidth, 6.1}, label).bold().framed(Side::Left | Side::Top | Side::Bottom);
    // The field starts at x + labelWidth and fills the rest of `width`. For example, pair(h, 25.4,
    // 100.2, 18, 97.2, …) puts the field at 118.2 with width 79.2, ending at 197.4.
    band.field({x + labelWidth, top, width - labelWidth, 6.1}, field, format).from(source)
        .framed(Side::Right | Side::Top | Side::Bottom);
}

Report tripSheet(int lines)
{
    Report r(QStringLiteral("Viagem 00000042"));
    r.setPage(QPageSize::Letter);
    r.setMargins(6.35);
    // A fixed print time keeps the "Data de impressão" cell identical on every run.
    r.setPrintTime(QDateTime(QDate(2026, 3, 9), QTime(17, 45, 12)));
    addData(r, lines);
    const QString v = QStringLiteral("viagem");

    report::Band& h = r.pageHeader();
    // The title is computed at layout time from the viagem set. With the data above it reads
    // "Viagem - 00000042".
    h.computed({29.1, 3, 143.4, 8}, [](const report::Context& c) {
        return QStringLiteral("Viagem - %1").arg(c.value(QStringLiteral("viagem"), QStringLiteral("IDVIAGEMFORMATADO")).toString());
    }).size(16).bold().center();
    h.label({0.5, 12.2, 11.1, 4.5}, QStringLiteral("Pagina:")).size(8).bold().right();
    h.pageNumber({12.2, 12.2, 30, 4.5}).size(8).bold();
    sectionTitle(h, 19.2, QStringLiteral("Detalhe da viagem"));
    pair(h, 25.4, 0, 16, 100.2, QStringLiteral("Veículo:"), v, QStringLiteral("VEICULO"));
    pair(h, 25.4, 100.2, 18, 97.2, QStringLiteral("Motorista:"), v, QStringLiteral("NOME"));
    pair(h, 31.5, 0, 16, 100.2, QStringLiteral("Data:"), v, QStringLiteral("DATASAIDA"), QStringLiteral("dd/mm/yyyy"));
    pair(h, 31.5, 100.2, 18, 97.2, QStringLiteral("Rota:"), v, QStringLiteral("ROTA"));
    h.label({0, 37.6, 30, 6.1}, QStringLiteral("Data de impressão:")).bold().framed(Side::Left | Side::Top | Side::Bottom);
    h.computed({30, 37.6, 70.2, 6.1}, [](const report::Context& c) {
        return c.printTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }).framed(Side::Right | Side::Top | Side::Bottom);
    // An empty box fills the right half of the print-time row.
    h.box({100.2, 37.6, 97.2, 6.1});
    sectionTitle(h, 43.7, QStringLiteral("Frete"));
    // Each entry is {x, width}, and the three columns tile the full width: 82.5 + 36 + 78.9 =
    // 197.4.
    const double fc[][2] = {{0, 82.5}, {82.5, 36}, {118.5, 78.9}};
    const QString heads[] = {QStringLiteral("Valor Frete"), QStringLiteral("%Comissão"), QStringLiteral("Valor da Comissão")};
    const QString fields[] = {QStringLiteral("VLFRETE"), QStringLiteral("PERCOMISAO"), QStringLiteral("VLCOMISAO")};
    const QString formats[] = {kMoney, QStringLiteral("0.00 %"), kMoney};
    for (int i = 0; i < 3; ++i) {
        // Each heading sits at 50.0 with its value directly below at 55.8, that is 50.0 plus the
        // heading height of 5.8.
        h.label({fc[i][0], 50.0, fc[i][1], 5.8}, heads[i]).bold().center().framed();
        h.field({fc[i][0], 55.8, fc[i][1], 6.1}, fields[i], formats[i]).from(v).center().framed();
    }
    sectionTitle(h, 62.5, QStringLiteral("Observação"));
    h.memo({0, 68.0, kWidth, 13.5}, QStringLiteral("OBS")).from(v).framed();
    sectionTitle(h, 81.5, QStringLiteral("Adiantamento"));
    // These five columns are also {x, width}: three of 25.3, then 90.5 and 31.0, ending at 166.4 +
    // 31.0 = 197.4.
    const double ac[][2] = {{0, 25.3}, {25.3, 25.3}, {50.6, 25.3}, {75.9, 90.5}, {166.4, 31.0}};
    const QString aHeads[] = {QStringLiteral("Valor Adiantado"), QStringLiteral("Valor Gasto"), QStringLiteral("Valor Restante"),
                              QStringLiteral("Observação"), QStringLiteral("Data do acerto")};
    const QString aFields[] = {QStringLiteral("VALORADIANTAMENTO"), QStringLiteral("VLTOTALGASTO"), QStringLiteral("VLRESTANTE"),
                               QStringLiteral("OBS"), QStringLiteral("DATAACERTO")};
    // OBS has no format, while the spent and remaining amounts use the minus-sign money format.
    const QString aFormats[] = {kMoney, kMoneyMinus, kMoneyMinus, QString(), QStringLiteral("dd/mm/yyyy")};
    for (int i = 0; i < 5; ++i) {
        h.label({ac[i][0], 87.3, ac[i][1], 6.1}, aHeads[i]).bold().center().framed();
        h.field({ac[i][0], 93.4, ac[i][1], 6.1}, aFields[i], aFormats[i]).from(QStringLiteral("adiantamento")).center().framed();
    }
    sectionTitle(h, 100.0, QStringLiteral("Movimentação de portaria"));
    const QString m = QStringLiteral("mov");
    h.label({0, 105.5, 100.2, 5.8}, QStringLiteral("Saída")).size(10).bold().center().framed();
    h.label({100.2, 105.5, 97.2, 5.8}, QStringLiteral("Entrada")).size(10).bold().center().framed();
    pair(h, 111.3, 0, 18, 100.2, QStringLiteral("Portaria:"), m, QStringLiteral("PORTARIASAIDA"));
    pair(h, 111.3, 100.2, 18, 97.2, QStringLiteral("Portaria:"), m, QStringLiteral("PORTARIAENTRADA"));
    pair(h, 117.4, 0, 18, 100.2, QStringLiteral("Data:"), m, QStringLiteral("DATASAIDA"), QStringLiteral("dd/mm/yyyy"));
    pair(h, 117.4, 100.2, 18, 97.2, QStringLiteral("Data:"), m, QStringLiteral("DATAENTRADA"), QStringLiteral("dd/mm/yyyy"));
    pair(h, 123.5, 0, 18, 100.2, QStringLiteral("Hodômetro:"), m, QStringLiteral("KMSAIDA"), kNumber);
    pair(h, 123.5, 100.2, 18, 97.2, QStringLiteral("Hodômetro:"), m, QStringLiteral("KMENTRADA"), kNumber);
    // The distance pair spans the full width with a wider label, 32, for its longer text.
    pair(h, 129.6, 0, 32, kWidth, QStringLiteral("Distância percorrida:"), m, QStringLiteral("DISTANCIA"), kNumber);
    // A header height of 138 leaves room for the last pair, which ends at 129.6 + 6.1 = 135.7.
    h.setHeight(138);

    // One table column holds its x and width, the heading text, the source field, the format and
    // whether values are centred.
    struct Column { double x, w; const char* head; const char* field; QString format; bool centred; };
    // The lambda builds a table on `source`. It adds a title, a heading per column plus a fixed
    // "Pago com Adiantamento" heading at 173.8, and a detail row of framed fields plus a check box
    // that is ticked when PAGOADIANTAMENTO is "S".
    auto table = [&r](const QString& source, const QString& title, const std::vector<Column>& cols, const QString& checkName) {
        report::Table& t = r.addTable(source);
        t.title().label({0, 2, kWidth, 6}, title).size(11).bold().center();
        for (const Column& c : cols)
            t.columnHeader().label({c.x, 0, c.w, 9.3}, QString::fromUtf8(c.head)).size(c.x == 0 ? 9 : 10).bold().center()
                .framed().fill(QColor(0xf2, 0xf2, 0xf2));
        t.columnHeader().label({173.8, 0, 23.6, 9.3}, QStringLiteral("Pago com\nAdiantamento")).size(8).bold().center()
            .framed().fill(QColor(0xf2, 0xf2, 0xf2));
        for (const Column& c : cols) {
            report::Element& e = t.detail().field({c.x, 0, c.w, 6.1}, QString::fromLatin1(c.field), c.format).framed();
            if (c.centred)
                e.center();
        }
        t.detail().box({173.8, 0, 23.6, 6.1});
        // Each table passes its own name for the check box, CheckBox1 or CheckBox2.
        t.detail().checkBox({173.8, 0.8, 23.6, 4.5}, QStringLiteral("PAGOADIANTAMENTO"), QStringLiteral("S")).named(checkName);
        return &t;
    };
    // The fuel columns end at 114.6 + 59.2 = 173.8, exactly where the fixed check column begins.
    report::Table* fuel = table(QStringLiteral("abastecimento"), QStringLiteral("Controle de abastecimentos"),
                                {{0, 17.7, "Data", "DATA", QStringLiteral("dd/mm/yyyy"), true},
                                 {17.7, 20.1, "Hodômetro", "HODOMETRO", kNumber, true},
                                 {37.8, 40.6, "Combustível", "COMBUSTIVAL", {}, false},
                                 {78.4, 15.5, "Qtde", "QTDE", kNumber, true},
                                 {93.9, 20.7, "Valor Total", "VALORTOTAL", kNumber, true},
                                 {114.6, 59.2, "Fornecedor", "FANTASIA", {}, false}},
                                QStringLiteral("CheckBox1"));
    // Sums QTDE over the rows from firstRow up to endRow (end excluded) and divides the movement
    // distance by that sum. With 200 rows the sum is 200 × 180 + 5 × 780 = 39900, so the
    // consumption is 1830.5 / 39900 ≈ 0.05. It stays blank when the quantity is 0.
    fuel->summary().computed({0, 0, kWidth, 6.1}, [](const report::Context& c) {
        double quantity = 0;
        for (int i = c.firstRow(); i < c.endRow(); ++i)
            quantity += c.rows()->value(i, QStringLiteral("QTDE")).toDouble();
        const double distance = c.value(QStringLiteral("mov"), QStringLiteral("DISTANCIA")).toDouble();
        return QStringLiteral("Quantidade combustível: %1   Consumo: %2 km/l")
            .arg(report::formatValue(quantity, kNumber),
                 quantity > 0 ? report::formatValue(distance / quantity, kNumber) : QString());
    }).framed().bold();
    table(QStringLiteral("despesa"), QStringLiteral("Controle de despesa"),
          {{0, 17.7, "Data", "DATA", QStringLiteral("dd/mm/yyyy"), true},
           {17.7, 60.7, "Item", "ITEM", {}, false},
           {78.4, 15.5, "Qtde", "QTDE", kNumber, true},
           {93.9, 20.7, "Valor Total", "VALOR", kNumber, true},
           {114.6, 59.2, "Fornecedor", "FANTASIA", {}, false}},
          QStringLiteral("CheckBox2"));

    report::Band& f = r.pageFooter();
    // A height of 48.7 holds the name field at the bottom, which ends at 43.6 + 4.5 = 48.1.
    f.setHeight(48.7);
    f.label({0, 0, kWidth, 4.2}, QStringLiteral("Totais")).size(8).italic().center();
    f.hline(4.4, 0, kWidth);
    const char* labels[] = {"R$ Frete:", "R$ Comissão:", "R$ Abastecimento:", "R$ Despesa:", "R$ Troco Adiantamento:", "R$ Saldo:"};
    const char* totals[] = {"VLFRETE", "VLCOMISSAO", "VLABASTECIMENTO", "VLDESPESA", "RESTOADIANTAMENTO", "SALDO"};
    for (int i = 0; i < 6; ++i) {
        // The six total rows are 3.9 apart starting at 5.2, so the last, the Saldo row, sits at
        // 24.7. bold(i == 5) makes only that row bold.
        const double top = 5.2 + i * 3.9;
        f.label({120, top, 57, 3.9}, QString::fromUtf8(labels[i])).size(8).bold(i == 5).right();
        f.field({177.5, top, 19.9, 3.9}, QString::fromLatin1(totals[i]), kMoneyMinus).from(QStringLiteral("totais"))
            .size(8).bold(i == 5).right();
    }
    // A line with the driver's NOME from viagem centred just under it.
    f.line({43.7, 43.2}, {43.7 + 114.8, 43.2});
    f.field({43.7, 43.6, 114.8, 4.5}, QStringLiteral("NOME")).from(v).size(8).center();
    return r;
}

void BM_TripSheetPageModel(benchmark::State& state)
{
    // The report is built once, outside the loop, so only layout() is timed. state.range(0) is the
    // row count per table, 200 as registered.
    const Report r = tripSheet(int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        const report::PageModel model = r.layout();
        pages = model.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_TripSheetPageModel)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_TripSheetPdf(benchmark::State& state)
{
    // The page model is laid out once, and each iteration only writes the PDF, overwriting one
    // file. QTemporaryDir removes that file when `dir` goes out of scope.
    const report::PageModel model = tripSheet(int(state.range(0))).layout();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("viagem.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(report::writePdf(model, path));
    state.counters["pages"] = model.pageCount();
}
BENCHMARK(BM_TripSheetPdf)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Only a QGuiApplication is created and no database is opened. The platform rule is the same
    // as in iniciaAplicacao.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Sample mode needs exactly three arguments. It returns 0 when the PDF is written and 1 when
    // writing fails.
    if (argc == 3 && std::strcmp(argv[1], "--sample-pdf") == 0) {
        const report::PageModel model = tripSheet(200).layout();
        return report::writePdf(model, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
