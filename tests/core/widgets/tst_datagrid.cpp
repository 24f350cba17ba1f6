/*
 * Tests DataGrid on a fresh widget for each test: init builds a shown 420×260 grid with six
 * columns over five sample rows, and cleanup deletes it. Two row numberings meet here: a row set
 * row is the position in append order, a display row is the position in the sorted view, and
 * rowAt(display) converts one to the other. currentRow, value, text and the row signals use row
 * set rows, while view model indexes and cellCentre use display rows. Helpers find a field's model
 * column by its place in columns(), hidden ones included, and click header sections in their
 * middle.
 */
#include "tests/support/testsupport.h"

#include "core/db/dataquery.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/gridparts.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Rows as both engines hand them back: dates as QDate (PostgreSQL) or ISO text (SQLite), money
// as double, some cells NULL.
db::RowSet sampleRows()
{
    // IDs run 1 to 5 in append order, so ID n is row set row n-1; the sort and signal tests rely
    // on this.
    db::RowSet rows({QStringLiteral("ID"), QStringLiteral("PLACA"), QStringLiteral("DATA"), QStringLiteral("VALOR"),
                     QStringLiteral("KM"), QStringLiteral("CODFUNC")});
    rows.appendRow({1, QStringLiteral("HHH1111"), QDate(2026, 3, 9), 1234.5, 100.25, 7});
    rows.appendRow({2, QStringLiteral("HHH2222"), QStringLiteral("2026-03-02"), 0.1, QVariant(), 8});
    rows.appendRow({3, QStringLiteral("HHH3333"), QVariant(), QVariant(), 50.5, 9});
    rows.appendRow({4, QStringLiteral("HHH4444"), QStringLiteral("2026-03-05"), -50.0, 0.0, 10});
    rows.appendRow({5, QStringLiteral("HHH5555"), QDate(2026, 3, 1), 0.2, 1.0, 11});
    return rows;
}

// Columns are listed in a different order from the row fields and are matched by name; CODFUNC is
// hidden, CODFUNC and KM have no caption, and only VALOR and KM sum in the footer.
QList<GridColumn> sampleColumns()
{
    return {
        {.field = QStringLiteral("ID"), .caption = QStringLiteral("Id."), .width = 50, .kind = GridColumn::Integer},
        {.field = QStringLiteral("PLACA"), .caption = QStringLiteral("Placa"), .width = 90},
        {.field = QStringLiteral("CODFUNC"), .width = 60, .hidden = true},
        {.field = QStringLiteral("DATA"), .caption = QStringLiteral("Data"), .width = 90, .kind = GridColumn::Date},
        {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 110, .kind = GridColumn::Money,
         .footerSum = true},
        {.field = QStringLiteral("KM"), .width = 90, .kind = GridColumn::Number, .footerSum = true},
    };
}

// Lists IDs top to bottom; {3, 5, 2, 4, 1} therefore means row set rows 2, 4, 1, 3, 0.
QList<int> displayOrder(const DataGrid& grid)
{
    QList<int> ids;
    for (int i = 0; i < grid.rowCount(); ++i)
        ids << grid.value(grid.rowAt(i), QStringLiteral("ID")).toInt();
    return ids;
}

// Position in columns() is the view's model column, counting hidden columns: VALOR is 4 because
// hidden CODFUNC sits at 2. A field that is not a column gives -1.
int modelColumn(const DataGrid& grid, const QString& field)
{
    for (int i = 0; i < grid.columns().size(); ++i)
        if (grid.columns().at(i).field == field)
            return i;
    return -1;
}

/// Centre of the cell at display row `row`, column `field`, in viewport coordinates.
QPoint cellCentre(const DataGrid& grid, int row, const QString& field)
{
    QTableView* v = grid.view();
    return v->visualRect(v->model()->index(row, modelColumn(grid, field))).center();
}

void clickHeader(DataGrid& grid, const QString& field)
{
    QHeaderView* h = grid.view()->horizontalHeader();
    const int c = modelColumn(grid, field);
    // sectionViewportPosition already allows for horizontal scrolling, so the click lands
    // mid-section even after scrolling.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

} // namespace

class TstDataGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cellsShowTheirKind_data();
    void cellsShowTheirKind();
    void currentRowValuesByFieldInAnyCase_data();
    void currentRowValuesByFieldInAnyCase();
    void hiddenColumnsAndCaptions();
    void initialSortPutsNullsFirstAndKeepsAcrossReloads();
    void headerClicksSortAndKeepTheCurrentRow();
    void footerSumsAreExactAndIgnoreEmptyCells();
    void footerFollowsItsColumnWhenResizedAndScrolled();
    void bandSpansItsColumns();
    void zebraColours();
    void signalsCarryTheRowSetRow();
    void emptyGridHasNoCurrentRowAndSendsNoDelete();
    void followsABoundQuery();

private:
    // Created in init before every test and deleted in cleanup after it, so no sort, selection or
    // rows carry over between tests.
    DataGrid* m_grid = nullptr;
};

void TstDataGrid::init()
{
    m_grid = new DataGrid;
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setColumns(sampleColumns());
    m_grid->setRows(sampleRows());
    m_grid->resize(420, 260);
    m_grid->show();
    // Waiting for exposure gives the view real geometry, which visualRect, header clicks and grab
    // depend on.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid));
}

void TstDataGrid::cleanup()
{
    delete m_grid;
    m_grid = nullptr;
}

void TstDataGrid::cellsShowTheirKind_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("plain");
    // Row 0's 1234.5 shows with currency and grouping, while plain text keeps two decimals and no
    // grouping; a NULL is an empty string in both forms.
    QTest::newRow("money") << 0 << "VALOR" << "R$ 1.234,50" << "1234,50";
    QTest::newRow("negative money") << 3 << "VALOR" << "-R$ 50,00" << "-50,00";
    QTest::newRow("empty money") << 2 << "VALOR" << "" << "";
    QTest::newRow("number") << 0 << "KM" << "100,25" << "100,25";
    // KM 0.0 displays as 0,00 but its plain text is just 0.
    QTest::newRow("zero number") << 3 << "KM" << "0,00" << "0";
    QTest::newRow("date from PostgreSQL") << 0 << "DATA" << "09/03/2026" << "09/03/2026";
    QTest::newRow("date from SQLite") << 1 << "DATA" << "02/03/2026" << "02/03/2026";
    QTest::newRow("empty date") << 2 << "DATA" << "" << "";
    QTest::newRow("integer") << 4 << "ID" << "5" << "5";
    QTest::newRow("text") << 4 << "PLACA" << "HHH5555" << "HHH5555";
}

void TstDataGrid::cellsShowTheirKind()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(QString, plain);
    QCOMPARE(m_grid->displayText(row, field), shown);
    QCOMPARE(m_grid->text(row, field), plain);
    // What the view paints is the same text.
    QAbstractItemModel* model = m_grid->view()->model();
    // Finds the display row holding that row set row; with no sort it equals row, but the search
    // keeps the check right either way.
    int displayRow = 0;
    while (m_grid->rowAt(displayRow) != row)
        ++displayRow;
    QCOMPARE(model->index(displayRow, modelColumn(*m_grid, field)).data().toString(), shown);
}

void TstDataGrid::currentRowValuesByFieldInAnyCase_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("upper") << "VALOR";
    QTest::newRow("lower") << "valor";
    QTest::newRow("mixed") << "Valor";
}

void TstDataGrid::currentRowValuesByFieldInAnyCase()
{
    QFETCH(QString, field);
    // Row set row 0 is ID 1, whose VALOR is 1234.5.
    m_grid->setCurrentRow(0);
    QCOMPARE(m_grid->currentRow(), 0);
    QCOMPARE(m_grid->value(field).toDouble(), 1234.5);
    QCOMPARE(m_grid->text(field), QStringLiteral("1234,50"));
    QCOMPARE(m_grid->displayText(field), QStringLiteral("R$ 1.234,50"));
    // A field of the rows that is not a column is still readable.
    db::RowSet extra({QStringLiteral("idviagem"), QStringLiteral("obs")});
    extra.appendRow({12, QStringLiteral("D'ÁVILA")});
    // Replacing the rows keeps the columns; none of extra's fields is a column, yet its single row
    // becomes current and reads by field name.
    m_grid->setRows(extra);
    QCOMPARE(m_grid->text(QStringLiteral("IDVIAGEM")), QStringLiteral("12"));
    QCOMPARE(m_grid->text(QStringLiteral("Obs")), QStringLiteral("D'ÁVILA"));
    // An unknown field yields an invalid QVariant.
    QCOMPARE(m_grid->value(QStringLiteral("nao_existe")), QVariant());
}

void TstDataGrid::hiddenColumnsAndCaptions()
{
    // Hidden is checked both on the grid, by field name in any case, and on the view, by model
    // column.
    QVERIFY(m_grid->isColumnHidden(QStringLiteral("codfunc")));
    QVERIFY(m_grid->view()->isColumnHidden(modelColumn(*m_grid, QStringLiteral("CODFUNC"))));
    QVERIFY(!m_grid->isColumnHidden(QStringLiteral("PLACA")));
    QCOMPARE(m_grid->columnWidth(QStringLiteral("PLACA")), 90);
    QCOMPARE(m_grid->headerText(QStringLiteral("placa")), QStringLiteral("Placa"));
    // No caption: the header shows the field name.
    QCOMPARE(m_grid->view()->model()->headerData(modelColumn(*m_grid, QStringLiteral("KM")), Qt::Horizontal),
             QVariant(QStringLiteral("KM")));
    // A hidden column still gives its value.
    m_grid->setCurrentRow(1);
    QCOMPARE(m_grid->text(QStringLiteral("CODFUNC")), QStringLiteral("8"));
}

void TstDataGrid::initialSortPutsNullsFirstAndKeepsAcrossReloads()
{
    QCOMPARE(displayOrder(*m_grid), QList<int>({1, 2, 3, 4, 5}));
    // setSort accepts any case and keeps the column's own spelling. Ascending DATA puts ID 3's
    // NULL first, then 01/03 (ID 5), 02/03 (ID 2), 05/03 (ID 4), 09/03 (ID 1).
    m_grid->setSort(QStringLiteral("data"));
    QCOMPARE(m_grid->sortField(), QStringLiteral("DATA"));
    // Dates compare as dates whatever form the engine gave them in.
    QCOMPARE(displayOrder(*m_grid), QList<int>({3, 5, 2, 4, 1}));
    // Reloading keeps the sort and makes the first displayed row (ID 3) current.
    m_grid->setRows(sampleRows());
    QCOMPARE(displayOrder(*m_grid), QList<int>({3, 5, 2, 4, 1}));
    QCOMPARE(m_grid->currentRow(), m_grid->rowAt(0));
    // Descending reverses the whole order, NULL included: 1234.5, 0.2, 0.1, -50, then ID 3's NULL.
    m_grid->setSort(QStringLiteral("VALOR"), Qt::DescendingOrder);
    QCOMPARE(displayOrder(*m_grid), QList<int>({1, 5, 2, 4, 3}));
}

void TstDataGrid::headerClicksSortAndKeepTheCurrentRow()
{
    // Row set row 3 is ID 4, plate HHH4444; it stays current through every header click while its
    // display position moves.
    m_grid->setCurrentRow(3);
    clickHeader(*m_grid, QStringLiteral("VALOR"));
    QCOMPARE(m_grid->sortField(), QStringLiteral("VALOR"));
    QCOMPARE(m_grid->sortOrder(), Qt::AscendingOrder);
    // Ascending VALOR: NULL (ID 3), -50 (ID 4), 0.1, 0.2, 1234.5.
    QCOMPARE(displayOrder(*m_grid), QList<int>({3, 4, 2, 5, 1}));
    QCOMPARE(m_grid->currentRow(), 3);
    QCOMPARE(m_grid->text(QStringLiteral("PLACA")), QStringLiteral("HHH4444"));

    // A second click on the same header flips the order; a click on another header starts
    // ascending on that column.
    clickHeader(*m_grid, QStringLiteral("VALOR"));
    QCOMPARE(m_grid->sortOrder(), Qt::DescendingOrder);
    QCOMPARE(displayOrder(*m_grid), QList<int>({1, 5, 2, 4, 3}));
    QCOMPARE(m_grid->currentRow(), 3);

    clickHeader(*m_grid, QStringLiteral("PLACA"));
    QCOMPARE(m_grid->sortField(), QStringLiteral("PLACA"));
    QCOMPARE(displayOrder(*m_grid), QList<int>({1, 2, 3, 4, 5}));
}

void TstDataGrid::footerSumsAreExactAndIgnoreEmptyCells()
{
    // 1234,50 + 0,10 + (empty) - 50,00 + 0,20
    QCOMPARE(m_grid->footerText(QStringLiteral("valor")), QStringLiteral("R$ 1.184,80"));
    QCOMPARE(m_grid->footerValue(QStringLiteral("VALOR")).toDouble(), 1184.8);
    // KM: 100.25 + NULL + 50.5 + 0 + 1 = 151.75. PLACA has no footer sum, so its footer text is
    // empty.
    QCOMPARE(m_grid->footerText(QStringLiteral("KM")), QStringLiteral("151,75"));
    QCOMPARE(m_grid->footerText(QStringLiteral("PLACA")), QString());

    // Sums do not depend on the sort order.
    m_grid->setSort(QStringLiteral("VALOR"), Qt::DescendingOrder);
    QCOMPARE(m_grid->footerText(QStringLiteral("VALOR")), QStringLiteral("R$ 1.184,80"));

    // Many small amounts: a floating-point sum would drift, the footer does not.
    db::RowSet many({QStringLiteral("VALOR")});
    for (int i = 0; i < 1000; ++i)
        many.appendRow({0.01});
    many.appendRow({QVariant()});
    m_grid->setRows(many);
    QCOMPARE(m_grid->footerText(QStringLiteral("VALOR")), QStringLiteral("R$ 10,00"));
    // Plain == rather than QCOMPARE, which compares doubles with a tolerance; the value must be
    // exactly 10.0.
    QVERIFY(m_grid->footerValue(QStringLiteral("VALOR")).toDouble() == 10.0);

    // Only empty cells: no sum at all.
    db::RowSet empty({QStringLiteral("VALOR")});
    empty.appendRow({QVariant()});
    m_grid->setRows(empty);
    // An all-NULL column gives no value at all, not zero, and an empty text rather than R$ 0,00.
    QCOMPARE(m_grid->footerValue(QStringLiteral("VALOR")), QVariant());
    QCOMPARE(m_grid->footerText(QStringLiteral("VALOR")), QString());
}

void TstDataGrid::footerFollowsItsColumnWhenResizedAndScrolled()
{
    GridStrip* footer = m_grid->footer();
    QVERIFY(footer->isVisible());
    // Only VALOR and KM sum, so the footer has two cells, VALOR's first.
    QCOMPARE(footer->cells().size(), 2);
    const GridStrip::Cell valor = footer->cells().at(0);
    QCOMPARE(valor.firstColumn, modelColumn(*m_grid, QStringLiteral("VALOR")));

    QTableView* view = m_grid->view();
    // Maps the row-0 cell and the footer cell into grid coordinates, then requires equal left
    // edges and equal widths.
    const auto check = [&] {
        const QRect cell = view->visualRect(view->model()->index(0, valor.firstColumn));
        const QPoint cellAt = view->viewport()->mapTo(m_grid, cell.topLeft());
        const QRect strip = footer->cellRect(valor);
        QCOMPARE(footer->mapTo(m_grid, strip.topLeft()).x(), cellAt.x());
        QCOMPARE(strip.width(), view->columnWidth(valor.firstColumn));
    };
    check();
    // Widening PLACA from 90 to 200 pixels moves VALOR right; processEvents lets the footer follow
    // before checking.
    view->horizontalHeader()->resizeSection(modelColumn(*m_grid, QStringLiteral("PLACA")), 200);
    QCoreApplication::processEvents();
    check();
    // The columns are now wider than the grid: the scroll bar under the footer moves both.
    QScrollBar* bar = m_grid->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(bar);
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    // The grid's own bar and the view's bar share a range, so the view ends at the grid bar's
    // maximum.
    QCOMPARE(view->horizontalScrollBar()->value(), bar->maximum());
    check();
}

void TstDataGrid::bandSpansItsColumns()
{
    // With no bands the band header is hidden; setBands({}) hides it again below.
    QVERIFY(!m_grid->bandHeader()->isVisible());
    // The band runs over the hidden CODFUNC column: it spans what is shown.
    m_grid->setBands({{QStringLiteral("Viagem"), QStringLiteral("placa"), QStringLiteral("DATA")}});
    QVERIFY(m_grid->bandHeader()->isVisible());
    const GridStrip::Cell band = m_grid->bandHeader()->cells().at(0);
    QCOMPARE(band.text, QStringLiteral("Viagem"));
    // PLACA's 90 plus DATA's 90; hidden CODFUNC's 60 pixels are not counted.
    QCOMPARE(m_grid->bandHeader()->cellRect(band).width(), 90 + 90);
    m_grid->setBands({});
    QVERIFY(!m_grid->bandHeader()->isVisible());
}

void TstDataGrid::zebraColours()
{
    // Selects display row 2, so rows 0, 1 and 3 show the alternating colours and row 2 the
    // selection.
    m_grid->setCurrentRow(m_grid->rowAt(2));
    QCoreApplication::processEvents();
    const QImage image = m_grid->view()->viewport()->grab().toImage();
    // Returns the background colour 2 pixels inside the PLACA cell's corner and the set of every
    // colour in the cell, alpha masked off.
    const auto colours = [&](int displayRow) {
        QTableView* v = m_grid->view();
        const QRect r = v->visualRect(v->model()->index(displayRow, modelColumn(*m_grid, QStringLiteral("PLACA"))));
        QSet<QRgb> seen;
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left(); x < r.right(); ++x)
                seen.insert(image.pixel(x, y) & 0xFFFFFF);
        return std::make_pair(QColor(image.pixel(r.topLeft() + QPoint(2, 2))), seen);
    };
    const auto [first, firstPixels] = colours(0);
    const auto [second, secondPixels] = colours(1);
    const auto [selected, selectedPixels] = colours(2);
    const auto [fourth, fourthPixels] = colours(3);
    // Even display rows are light and odd ones darker, so display rows 1 and 3 share 0xCACACA.
    QCOMPARE(first, QColor(0xF3F3F3));
    QCOMPARE(second, QColor(0xCACACA));
    QCOMPARE(selected, QColor(0x575757));
    QCOMPARE(fourth, QColor(0xCACACA));
    // The letters' full-coverage pixels are in the text colour.
    QVERIFY(firstPixels.contains(0x212121));
    // On the selected row the text turns light and the dark text colour is absent.
    QVERIFY(selectedPixels.contains(0xF5F5F5));
    QVERIFY(!selectedPixels.contains(0x212121));
}

void TstDataGrid::signalsCarryTheRowSetRow()
{
    // Sorting on DATA makes display order differ from row set order, so the signals must translate
    // rows.
    m_grid->setSort(QStringLiteral("DATA"));
    QSignalSpy doubleClicked(m_grid, &DataGrid::rowDoubleClicked);
    QSignalSpy clicked(m_grid, &DataGrid::rowClicked);
    QSignalSpy deleted(m_grid, &DataGrid::deletePressed);
    QWidget* viewport = m_grid->view()->viewport();

    // Display row 1 is the row set's row 4 (the earliest date after the empty one).
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(*m_grid, 1, QStringLiteral("PLACA")));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 4);
    QCOMPARE(m_grid->currentRow(), 4);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCentre(*m_grid, 1, QStringLiteral("PLACA")));
    QCOMPARE(doubleClicked.size(), 1);
    QCOMPARE(doubleClicked.at(0).at(0).toInt(), 4);

    // Focus goes to the view before the Delete key is sent to it.
    m_grid->view()->setFocus();
    QTest::keyClick(m_grid->view(), Qt::Key_Delete);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 4);
}

void TstDataGrid::emptyGridHasNoCurrentRowAndSendsNoDelete()
{
    QSignalSpy deleted(m_grid, &DataGrid::deletePressed);
    // After clear() there is no current row: reads give -1 or an empty string.
    m_grid->clear();
    QCOMPARE(m_grid->rowCount(), 0);
    QCOMPARE(m_grid->currentRow(), -1);
    QCOMPARE(m_grid->text(QStringLiteral("PLACA")), QString());
    QCOMPARE(m_grid->footerText(QStringLiteral("VALOR")), QString());
    // With no current row, Delete emits nothing.
    QTest::keyClick(m_grid->view(), Qt::Key_Delete);
    QCOMPARE(deleted.size(), 0);
}

void TstDataGrid::followsABoundQuery()
{
    testsupport::resetData();
    // The query orders by code, but the grid's own sort on COMBUSTIVAL decides which row shows
    // first.
    db::DataQuery query(QStringLiteral("Q_Combustivel"), nullptr,
                        QStringLiteral("SELECT CODCOMBUSTIVAL, COMBUSTIVAL FROM COMBUSTIVEL ORDER BY CODCOMBUSTIVAL"));
    DataGrid grid;
    grid.setColumns({{.field = QStringLiteral("CODCOMBUSTIVAL"), .kind = GridColumn::Integer},
                     {.field = QStringLiteral("COMBUSTIVAL")}});
    grid.setSort(QStringLiteral("COMBUSTIVAL"));
    // Bound before open: the grid starts empty and fills when the query opens.
    grid.bindQuery(&query);
    QCOMPARE(grid.rowCount(), 0);
    query.open();
    QCOMPARE(grid.rowCount(), 5);
    // The first row shown is current, on the grid and on the query.
    QCOMPARE(grid.text(QStringLiteral("combustival")), QStringLiteral("ARLA 32"));
    // Making the grid's first row current also moves the query's current record, so fieldByName
    // reads that same row.
    QCOMPARE(query.fieldByName(QStringLiteral("COMBUSTIVAL")).toString(), QStringLiteral("ARLA 32"));
    // Closing the query empties the grid.
    query.close();
    QCOMPARE(grid.rowCount(), 0);
}

// The moc include below is needed because TstDataGrid is declared with Q_OBJECT inside this .cpp.
QUELMAR_TEST_MAIN(TstDataGrid)
#include "tst_datagrid.moc"
