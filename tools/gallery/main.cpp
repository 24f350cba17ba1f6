// Shows the shared controls on sample data. "--png <file>" saves a picture of the window and
// exits (works with QT_QPA_PLATFORM=offscreen).

#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Five trips whose values exercise the grid's formatting: a date given as ISO text in row 2, nulls
// in rows 2 and 4, a negative amount, a six-digit amount and cent fractions; the non-null Km Saida
// values add to 275610.75, Valor Gasto to 1001184.69 and Total Em Despesa to 1510.4.
db::RowSet sampleTrips()
{
    db::RowSet rows({QStringLiteral("IDVIAGEM"), QStringLiteral("PLACA"), QStringLiteral("NOME"),
                     QStringLiteral("DATASAIDA"), QStringLiteral("KMSAIDA"), QStringLiteral("VALORGASTO"),
                     QStringLiteral("TOTALDESPESA"), QStringLiteral("CODFUNC")});
    const auto day = [](int d) { return QDate(2026, 3, d); };
    rows.appendRow({1, QStringLiteral("ABC1D23"), QStringLiteral("JOÃO DA SILVA"), day(2), 125400.5, 1234.5, 310.1, 7});
    rows.appendRow({2, QStringLiteral("QRS4T56"), QStringLiteral("MARIA D'ÁVILA"), QStringLiteral("2026-03-05"),
                    98000.0, 0.0, QVariant(), 8});
    rows.appendRow({3, QStringLiteral("XYZ7W89"), QStringLiteral("PEDRO ALVES"), day(9), 45210.25, -50.0, 1200.0, 9});
    rows.appendRow({4, QStringLiteral("KLM0N12"), QStringLiteral("ANA PEREIRA"), QVariant(), QVariant(), 999999.99,
                    0.1, 10});
    rows.appendRow({5, QStringLiteral("BRA2E19"), QStringLiteral("CARLOS SOUZA"), day(21), 7000.0, 0.2, 0.2, 11});
    return rows;
}

// A DataGrid with three column bands, footer sums and a sort on Data Saida, filled from
// sampleTrips, with a label under it that follows the current row.
QWidget* gridBox()
{
    auto* box = new QGroupBox(QStringLiteral("DataGrid: faixas, zebra, somas no rodapé, ordem por \"Data Saida\""));
    auto* grid = new DataGrid(box);
    grid->setObjectName(QStringLiteral("cxGrid1"));
    // Columns name their fields and are listed in an order that differs from the RowSet's; CODFUNC
    // stays in the grid but hidden.
    grid->setColumns({
        {.field = QStringLiteral("IDVIAGEM"), .caption = QStringLiteral("Id. Viagem"), .width = 80,
         .kind = GridColumn::Integer},
        {.field = QStringLiteral("PLACA"), .caption = QStringLiteral("Placa"), .width = 80},
        {.field = QStringLiteral("CODFUNC"), .width = 60, .hidden = true},
        {.field = QStringLiteral("NOME"), .caption = QStringLiteral("Motorista"), .width = 150},
        {.field = QStringLiteral("DATASAIDA"), .caption = QStringLiteral("Data Saida"), .width = 90,
         .kind = GridColumn::Date},
        {.field = QStringLiteral("KMSAIDA"), .caption = QStringLiteral("Km Saida"), .width = 95,
         .kind = GridColumn::Number, .footerSum = true},
        {.field = QStringLiteral("VALORGASTO"), .caption = QStringLiteral("Valor Gasto"), .width = 120,
         .kind = GridColumn::Money, .footerSum = true},
        {.field = QStringLiteral("TOTALDESPESA"), .caption = QStringLiteral("Total Em Despesa"), .width = 120,
         .kind = GridColumn::Money, .footerSum = true},
    });
    // Each band is a caption followed by two field names; each pair is the first and last column
    // of a run in the setColumns order, e.g. IDVIAGEM to NOME spans four columns including the
    // hidden CODFUNC.
    grid->setBands({{QStringLiteral("Viagem"), QStringLiteral("IDVIAGEM"), QStringLiteral("NOME")},
                    {QStringLiteral("Portaria"), QStringLiteral("DATASAIDA"), QStringLiteral("KMSAIDA")},
                    {QStringLiteral("Valores"), QStringLiteral("VALORGASTO"), QStringLiteral("TOTALDESPESA")}});
    grid->setSort(QStringLiteral("DATASAIDA"));
    grid->setRows(sampleTrips());
    grid->setCurrentRow(2);

    auto* current = new QLabel(box);
    // Captures plain pointers to the grid and the label, both children of box; it reads fields by
    // lower-case names though they are declared in capitals, and shows the text form of the amount
    // and the date.
    const auto show = [grid, current] {
        current->setText(QStringLiteral("Linha atual: placa %1, valor gasto \"%2\" (texto), data \"%3\"")
                             .arg(grid->text(QStringLiteral("placa")), grid->text(QStringLiteral("valorgasto")),
                                  grid->text(QStringLiteral("datasaida"))));
    };
    // With current as the context object, the connection is dropped when the label is destroyed.
    QObject::connect(grid, &DataGrid::currentRowChanged, current, show);
    // Called once directly so the label has text before any row change.
    show();

    auto* layout = new QVBoxLayout(box);
    // Stretch 1 gives the grid all the spare height; the label keeps its own.
    layout->addWidget(grid, 1);
    layout->addWidget(current);
    return box;
}

// Each editor in a telling state: a DateEdit with no date and one holding 31/12/2026, a combo of
// five fuels with the first chosen, and a plate field limited to 10 characters.
QWidget* editorsBox()
{
    auto* box = new QGroupBox(QStringLiteral("Editores"));
    auto* form = new QFormLayout(box);

    auto* empty = new DateEdit(box);
    empty->setObjectName(QStringLiteral("dataVazia"));
    form->addRow(QStringLiteral("Data vazia:"), empty);

    auto* filled = new DateEdit(box);
    filled->setObjectName(QStringLiteral("dataPreenchida"));
    filled->setDate(QDate(2026, 12, 31));
    form->addRow(QStringLiteral("Data preenchida:"), filled);

    auto* combo = new UpperComboBox(box);
    combo->setObjectName(QStringLiteral("cbCombustivel"));
    combo->addItems({QStringLiteral("DIESEL S10"), QStringLiteral("DIESEL S500"), QStringLiteral("GASOLINA"),
                     QStringLiteral("ETANOL"), QStringLiteral("ARLA 32")});
    combo->setCurrentIndex(0);
    form->addRow(QStringLiteral("Combustível:"), combo);

    auto* edit = new UpperLineEdit(box);
    edit->setObjectName(QStringLiteral("edtPlaca"));
    edit->setMaxLength(10);
    edit->setText(QStringLiteral("ABC1D23"));
    form->addRow(QStringLiteral("Placa:"), edit);
    return box;
}

} // namespace

// With --png the window is shown, captured and written without entering the event loop, returning
// 1 when the file cannot be written and 0 otherwise; without it the window runs until closed.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Set before any widget is built, so the controls created below format with Brazilian
    // Portuguese.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Salva a janela como PNG e sai."),
                                 QStringLiteral("arquivo"));
    parser.addOption(png);
    parser.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Controles - Sistema Gerenciador de Quelmar"));
    auto* layout = new QHBoxLayout(&window);
    // The grid box takes the spare width; the editors box keeps its size hint.
    layout->addWidget(gridBox(), 1);
    layout->addWidget(editorsBox());
    window.resize(1180, 360);

    if (parser.isSet(png)) {
        window.show();
        // Runs pending events so layout and painting are done before grab.
        QApplication::processEvents();
        const QString path = parser.value(png);
        if (!window.grab().save(path)) {
            qWarning("could not write %s", qPrintable(path));
            return 1;
        }
        return 0;
    }
    window.show();
    return QApplication::exec();
}
