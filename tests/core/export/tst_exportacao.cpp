// Export of a grid's list: what goes into the file (columns shown, order shown, footer), the XLSX
// read back from its XML (cells, types, number formats, frozen header, widths), the CSV read back
// as a Brazilian spreadsheet reads it, and the grid's context menu, shortcut and remembered folder.
// The rows come from the database under test, so each engine's value types are exported.

#include "tests/support/testsupport.h"

#include "core/db/sql.h"
#include "core/export/csvexport.h"
#include "core/export/xlsxexport.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/gridexport.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// A workbook read back: every cell of the first sheet by reference ("B3").
struct Xlsx {
    struct Cell {
        QString type;    // "s" shared string, "" number, "str"/"inlineStr"...
        QString value;   // the number, or the text of a string
        QString formula; // without "="
        QString format;  // the number format code of its style
    };
    // Keyed by the cell's r attribute. A <c> with no <v> child keeps an empty value, which is how
    // an exported empty cell reads back.
    QHash<QString, Cell> cells;
    QString frozenPane;        // the <pane> attributes "ySplit=1 state=frozen"
    QHash<int, double> widths; // 1-based column -> width
    // The ref of <autoFilter>, e.g. "A1:E5"; empty when the sheet has none.
    QString autoFilter;

    // Runs the external unzip with -p, which writes one archive member to stdout. A failure or
    // more than 30 s aborts the whole run through qFatal rather than failing one test, so unzip
    // must be on PATH.
    static QByteArray part(const QString& file, const char* name) {
        QProcess unzip;
        unzip.start(u"unzip"_s, {u"-p"_s, file, QString::fromLatin1(name)});
        if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
            qFatal("unzip -p %s %s failed: %s", qPrintable(file), name,
                   unzip.readAllStandardError().constData());
        return unzip.readAllStandardOutput();
    }

    // Shared strings and styles are read before the sheet because sheet cells refer to both by
    // index.
    explicit Xlsx(const QString& file) {
        QStringList strings;
        // Each <si> opens a new entry and every <t> inside it appends, so a string stored as
        // several rich-text runs comes back joined.
        QXmlStreamReader ss(part(file, "xl/sharedStrings.xml"));
        while (!ss.atEnd()) {
            ss.readNext();
            if (ss.isStartElement() && ss.name() == u"si")
                strings << QString();
            else if (ss.isStartElement() && ss.name() == u"t")
                strings.last() += ss.readElementText();
        }
        // Built-in format ids a workbook may use without declaring them; a <numFmt> with the same
        // id replaces the entry.
        QHash<int, QString> numFmts = {{0, u"General"_s}, {1, u"0"_s}, {2, u"0.00"_s}, {14, u"mm-dd-yy"_s}};
        // The numFmtId of each <xf> by position, which is what a cell's s attribute indexes. Only
        // <xf> inside <cellXfs> count, because <cellStyleXfs> holds <xf> elements too and would
        // shift the positions.
        QList<int> xfFormat;
        QXmlStreamReader st(part(file, "xl/styles.xml"));
        bool inCellXfs = false;
        while (!st.atEnd()) {
            st.readNext();
            if (st.isStartElement() && st.name() == u"numFmt")
                numFmts.insert(st.attributes().value(u"numFmtId"_s).toInt(),
                               st.attributes().value(u"formatCode"_s).toString());
            else if (st.isStartElement() && st.name() == u"cellXfs")
                inCellXfs = true;
            else if (st.isEndElement() && st.name() == u"cellXfs")
                inCellXfs = false;
            else if (inCellXfs && st.isStartElement() && st.name() == u"xf")
                xfFormat << st.attributes().value(u"numFmtId"_s).toInt();
        }
        // ref keeps the reference of the last <c> seen, so that the <v>, <f> and inline <t> that
        // follow are attached to that cell.
        QXmlStreamReader sh(part(file, "xl/worksheets/sheet1.xml"));
        QString ref;
        while (!sh.atEnd()) {
            sh.readNext();
            if (!sh.isStartElement())
                continue;
            const auto a = sh.attributes();
            if (sh.name() == u"pane") {
                frozenPane = u"ySplit=%1 state=%2"_s.arg(a.value(u"ySplit"_s), a.value(u"state"_s));
            } else if (sh.name() == u"col") {
                // A <col> covers min..max inclusive, e.g. min=2 max=4 sets the width of columns 2,
                // 3 and 4.
                for (int c = a.value(u"min"_s).toInt(); c <= a.value(u"max"_s).toInt(); ++c)
                    widths.insert(c, a.value(u"width"_s).toDouble());
            } else if (sh.name() == u"autoFilter") {
                autoFilter = a.value(u"ref"_s).toString();
            } else if (sh.name() == u"c") {
                ref = a.value(u"r"_s).toString();
                Cell c;
                c.type = a.value(u"t"_s).toString();
                // With no s attribute, toInt() gives 0, so the cell takes style 0. A format id
                // missing from numFmts reads as an empty string.
                c.format = numFmts.value(xfFormat.value(a.value(u"s"_s).toInt()));
                cells.insert(ref, c);
            } else if (sh.name() == u"v") {
                Cell& c = cells[ref];
                c.value = sh.readElementText();
                // For "s" the <v> is an index into the shared strings, replaced by its text; an
                // index out of range gives an empty string.
                if (c.type == u"s")
                    c.value = strings.value(c.value.toInt());
            } else if (sh.name() == u"f") {
                cells[ref].formula = sh.readElementText();
            } else if (sh.name() == u"t" && cells.value(ref).type == u"inlineStr") {
                cells[ref].value = sh.readElementText();
            }
        }
    }
};

// A CSV file read as a spreadsheet reads it: fields split on ";" outside quotes, "" an escaped quote.
QList<QStringList> readCsv(const QByteArray& bytes) {
    // Skips the three-byte UTF-8 BOM; csvReadBack checks for the BOM before calling.
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Starts with one empty record so that the first field has a record to go into.
    QList<QStringList> lines{{}};
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            // Inside quotes, "" gives one literal quote and skips the second. A single quote only
            // leaves the quoted state, and any text after it still goes into the same field.
            if (ch == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u';') {
            lines.last() << field;
            field.clear();
        } else if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            lines.last() << field;
            field.clear();
            lines << QStringList();
            ++i;
        } else {
            field += ch;
        }
    }
    // A file ending in CRLF leaves an empty record after it, which is dropped here.
    if (lines.last().isEmpty() && field.isEmpty())
        lines.removeLast();
    return lines;
}

// Spreadsheet date serial, counted from 30 Dec 1899. Example: 1 Mar 2000 gives 36586.
double serial(const QDate& d) {
    return double(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

// All slots share one grid built in initTestCase. Slots that change its hidden columns or bands
// restore them, so later slots see the same layout.
class TestExportacao : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created in initTestCase and deleted in cleanupTestCase.
    DataGrid* m_grid = nullptr;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // With QUELMAR_CAPTURAS=<folder>: the grid with its context menu open over it, as PNG.
    void captureMenu(QMenu* menu) {
        // Without the variable this does nothing, so ordinary runs show no windows.
        const QString folder = qEnvironmentVariable("QUELMAR_CAPTURAS");
        if (folder.isEmpty())
            return;
        m_grid->show();
        // The menu is its own top-level window, which grid->grab() does not include. So the menu
        // is grabbed separately and painted onto the grid's image at the same point, mapped back
        // into grid coordinates.
        const QPoint at = m_grid->view()->viewport()->mapToGlobal(QPoint(120, 40));
        menu->popup(at);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QImage picture = m_grid->grab().toImage();
        QPainter painter(&picture);
        painter.drawPixmap(m_grid->mapFromGlobal(at), menu->grab());
        painter.end();
        QDir().mkpath(folder);
        QVERIFY(picture.save(QDir(folder).filePath(u"menu-exportar.png"_s)));
        // Both are hidden again so that later slots start with the grid hidden.
        menu->hide();
        m_grid->hide();
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Sends user-scope QSettings into the temporary folder, so the remembered export folder
        // never touches the real user settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(u"config"_s));
        // NUMERIC, DATE and TIMESTAMP columns, so that each engine's own value types reach the
        // export.
        db::exec(u"CREATE TABLE TESTE_EXPORTA (ID INTEGER, NOME VARCHAR(100), VALOR NUMERIC(12,2), "
                 "KM NUMERIC(12,2), DATA DATE, MOMENTO TIMESTAMP)"_s);
        struct Linha {
            int id;
            QString nome;
            QVariant valor, km, data, momento;
        };
        // Each row holds an edge case: separators, apostrophe and quotes in a name, a line break,
        // formula-like text, null money, a null date, a null and a midnight timestamp, negatives
        // and 0.1. ID 10 checks numeric sorting: descending gives 10, 3, 2, 1, where a text sort
        // would give 3, 2, 10, 1.
        const QList<Linha> linhas = {
            {1, u"AÇÃO D'ÁGUA; TRANSPORTES"_s, 1234.5, 250300.5, QDate(2026, 12, 31),
             db::timestamp(QDateTime(QDate(2026, 12, 31), QTime(14, 5, 0)))},
            {2, u"LINHA UM\nLINHA \"DOIS\""_s, -87.4, 0.0, db::nullDate(),
             db::timestamp(QDateTime(QDate(2026, 1, 2), QTime(0, 0)))},
            {3, u"=HIPERLINK(\"x\")"_s, db::nullNumber(), 12.25, QDate(2026, 2, 28),
             db::timestamp(QDateTime())},
            {10, u"ÚLTIMO"_s, 0.1, -3.5, QDate(2000, 3, 1), db::timestamp(QDateTime())},
        };
        for (const Linha& l : linhas)
            db::exec(
                u"INSERT INTO TESTE_EXPORTA (ID, NOME, VALOR, KM, DATA, MOMENTO) VALUES (:i, :n, :v, :k, :d, :m)"_s,
                {{u"i"_s, l.id},
                 {u"n"_s, l.nome},
                 {u"v"_s, l.valor},
                 {u"k"_s, l.km},
                 {u"d"_s, l.data},
                 {u"m"_s, l.momento}});

        m_grid = new DataGrid;
        m_grid->setWindowTitle(u"Viagem: Pesquisa"_s);
        // KM is declared between NOME and VALOR but starts hidden, so in the normal export Valor
        // is column C.
        m_grid->setColumns({
            {.field = u"ID"_s, .caption = u"Código"_s, .width = 60, .kind = GridColumn::Integer},
            {.field = u"NOME"_s, .caption = u"Nome"_s, .width = 200},
            {.field = u"KM"_s, .caption = u"Km"_s, .width = 90, .kind = GridColumn::Number, .hidden = true},
            {.field = u"VALOR"_s,
             .caption = u"Valor"_s,
             .width = 110,
             .kind = GridColumn::Money,
             .footerSum = true},
            {.field = u"DATA"_s, .caption = u"Data"_s, .width = 90, .kind = GridColumn::Date},
            {.field = u"MOMENTO"_s, .caption = u"Momento"_s, .width = 150, .kind = GridColumn::DateTime},
        });
        // The query returns rows ascending and setSort then shows them descending, so the expected
        // order proves the export follows the grid rather than the query.
        m_grid->setRows(
            db::select(u"SELECT ID, NOME, VALOR, KM, DATA, MOMENTO FROM TESTE_EXPORTA ORDER BY ID"_s));
        m_grid->setSort(u"ID"_s, Qt::DescendingOrder);
        m_grid->resize(800, 400);
    }

    void cleanupTestCase() {
        delete m_grid;
        db::exec(u"DROP TABLE TESTE_EXPORTA"_s);
    }

    void tableHoldsWhatTheGridShows() {
        // The table is a snapshot taken while Km is shown and Momento hidden. The grid is restored
        // right after building it, before any comparison can fail.
        m_grid->setColumnHidden(u"KM"_s, false);
        m_grid->setColumnHidden(u"MOMENTO"_s, true);
        const exporter::Table t = gridexport::table(*m_grid);
        m_grid->setColumnHidden(u"KM"_s, true);
        m_grid->setColumnHidden(u"MOMENTO"_s, false);
        QStringList captions;
        for (const GridColumn& c : t.columns)
            captions << c.headerText();
        QCOMPARE(captions, (QStringList{u"Código"_s, u"Nome"_s, u"Km"_s, u"Valor"_s, u"Data"_s}));
        QList<int> ids;
        for (int r = 0; r < t.rowCount(); ++r)
            ids << t.value(r, 0).toInt();
        QCOMPARE(ids, (QList<int>{10, 3, 2, 1}));
        QVERIFY(t.hasFooter);
        // Footer entries are indexed by exported column, and Valor is index 3 here because Km is
        // shown. 1234.5 − 87.4 + 0.1 = 1147.2, with the null VALOR of ID 3 skipped. Código has no
        // footerSum, so its entry is invalid.
        QCOMPARE(t.footer.value(3).toDouble(), 1147.2);
        QVERIFY(!t.footer.value(0).isValid());
    }

    void bandsSpanTheirShownColumns() {
        // Each band names its first and last field. "Valores" spans KM..VALOR.
        m_grid->setBands({{u"Viagem"_s, u"ID"_s, u"NOME"_s}, {u"Valores"_s, u"KM"_s, u"VALOR"_s}});
        const exporter::Table t = gridexport::table(*m_grid);
        const QString file = path(u"faixas.xlsx"_s);
        const exporter::Result r = exporter::writeXlsx(t, file);
        // Bands are cleared before the checks, so a failing comparison cannot leave them on the
        // shared grid.
        m_grid->setBands({});
        QCOMPARE(t.bands.size(), 2);
        // Band columns are indexes into the exported columns, not into the grid's declared ones.
        QCOMPARE(t.bands.at(0).firstColumn, 0);
        QCOMPARE(t.bands.at(0).lastColumn, 1);
        // "Km" is hidden: the band covers "Valor" alone.
        QCOMPARE(t.bands.at(1).firstColumn, 2);
        QCOMPARE(t.bands.at(1).lastColumn, 2);
        QVERIFY2(r.ok, qPrintable(r.error));
        const Xlsx x(file);
        // Row 1 holds the bands, row 2 the captions and row 3 the first data row, so the frozen
        // split covers two rows.
        QCOMPARE(x.cells.value(u"A1"_s).value, u"Viagem"_s);
        QCOMPARE(x.cells.value(u"C1"_s).value, u"Valores"_s);
        QCOMPARE(x.cells.value(u"A2"_s).value, u"Código"_s);
        QCOMPARE(x.cells.value(u"A3"_s).value, u"10"_s);
        QCOMPARE(x.frozenPane, u"ySplit=2 state=frozen"_s);
    }

    void xlsxReadBack() {
        const QString file = path(u"lista.xlsx"_s);
        // Writing twice to the same path checks that an existing file is replaced.
        for (int vez = 0; vez < 2; ++vez) { // the second time over the first file
            const exporter::Result r = exporter::writeXlsx(gridexport::table(*m_grid), file);
            QVERIFY2(r.ok, qPrintable(r.error));
        }
        const Xlsx x(file);

        // Captions of the visible columns, in order, and nothing beyond them.
        QCOMPARE(x.cells.value(u"A1"_s).value, u"Código"_s);
        QCOMPARE(x.cells.value(u"B1"_s).value, u"Nome"_s);
        QCOMPARE(x.cells.value(u"C1"_s).value, u"Valor"_s);
        QCOMPARE(x.cells.value(u"D1"_s).value, u"Data"_s);
        QCOMPARE(x.cells.value(u"E1"_s).value, u"Momento"_s);
        QVERIFY(!x.cells.contains(u"F1"_s));
        QCOMPARE(x.frozenPane, u"ySplit=1 state=frozen"_s);
        // Header plus four data rows; the footer in row 6 stays outside the filter.
        QCOMPARE(x.autoFilter, u"A1:E5"_s);

        // Rows in the order shown (Código descending).
        QCOMPARE(x.cells.value(u"A2"_s).value, u"10"_s);
        // An empty t attribute marks a numeric cell. Integer columns get the built-in "0" format.
        QCOMPARE(x.cells.value(u"A2"_s).type, QString());
        QCOMPARE(x.cells.value(u"A2"_s).format, u"0"_s);
        QCOMPARE(x.cells.value(u"A5"_s).value, u"1"_s);

        // Texts stay texts, with accents, apostrophes, semicolons, quotes and line breaks; a text that
        // looks like a formula is no formula.
        QCOMPARE(x.cells.value(u"B2"_s).value, u"ÚLTIMO"_s);
        QCOMPARE(x.cells.value(u"B5"_s).value, u"AÇÃO D'ÁGUA; TRANSPORTES"_s);
        QCOMPARE(x.cells.value(u"B4"_s).value, u"LINHA UM\nLINHA \"DOIS\""_s);
        // Stored as a shared string with no <f>, so the spreadsheet shows the text and evaluates
        // nothing.
        QCOMPARE(x.cells.value(u"B3"_s).type, u"s"_s);
        QCOMPARE(x.cells.value(u"B3"_s).value, u"=HIPERLINK(\"x\")"_s);
        QVERIFY(x.cells.value(u"B3"_s).formula.isEmpty());

        // Money as numbers with an R$ format, negative included; an empty value is an empty cell.
        QCOMPARE(x.cells.value(u"C5"_s).value.toDouble(), 1234.5);
        QCOMPARE(x.cells.value(u"C4"_s).value.toDouble(), -87.4);
        QCOMPARE(x.cells.value(u"C2"_s).value.toDouble(), 0.1);
        QVERIFY(x.cells.value(u"C5"_s).format.contains(u"\"R$\""_s));
        QVERIFY(x.cells.value(u"C5"_s).format.contains(u"#,##0.00"_s));
        // C3 is ID 3, whose VALOR is null.
        QVERIFY(x.cells.value(u"C3"_s).value.isEmpty());

        // Dates as dates; an empty date is an empty cell; a midnight time shows as its date.
        QCOMPARE(x.cells.value(u"D5"_s).value.toDouble(), serial(QDate(2026, 12, 31)));
        QCOMPARE(x.cells.value(u"D5"_s).format, u"dd/mm/yyyy"_s);
        // D2 is the row of ID 10, dated 1 Mar 2000.
        QCOMPARE(x.cells.value(u"D2"_s).value.toDouble(), serial(QDate(2000, 3, 1)));
        QVERIFY(x.cells.value(u"D4"_s).value.isEmpty());
        // Time is the fraction of a day: 14:05 is 845/1440 ≈ 0.5868 added to the date serial.
        QCOMPARE(x.cells.value(u"E5"_s).value.toDouble(),
                 serial(QDate(2026, 12, 31)) + (14 * 60 + 5) / 1440.0);
        QCOMPARE(x.cells.value(u"E5"_s).format, u"dd/mm/yyyy hh:mm:ss"_s);
        // E4 is ID 2, whose timestamp falls at midnight, so it gets the date-only format.
        QCOMPARE(x.cells.value(u"E4"_s).format, u"dd/mm/yyyy"_s);

        // The footer: a label and the column's sum, exact in cents.
        QCOMPARE(x.cells.value(u"A6"_s).value, u"Total"_s);
        // The formula covers data rows 2..5, and its cached value is written too, so readers that
        // do not recalculate still see 1147.2.
        QCOMPARE(x.cells.value(u"C6"_s).formula, u"SUM(C2:C5)"_s);
        QCOMPARE(x.cells.value(u"C6"_s).value.toDouble(), 1147.2);
        QVERIFY(x.cells.value(u"C6"_s).format.contains(u"\"R$\""_s));

        // Widths fit the longest text of each column.
        QVERIFY(x.widths.value(2) >= u"AÇÃO D'ÁGUA; TRANSPORTES"_s.size());
        QVERIFY(x.widths.value(4) >= 10);
        QVERIFY(x.widths.value(1) < x.widths.value(2));
    }

    void csvReadBack() {
        const QString file = path(u"lista.csv"_s);
        for (int vez = 0; vez < 2; ++vez) {
            const exporter::Result r = exporter::writeCsv(gridexport::table(*m_grid), file);
            QVERIFY2(r.ok, qPrintable(r.error));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // UTF-8 BOM, so that a spreadsheet reads the accents correctly.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> lines = readCsv(bytes);
        // Header, four rows and the footer. The line break inside the quoted name does not start a
        // record.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(0), (QStringList{u"Código"_s, u"Nome"_s, u"Valor"_s, u"Data"_s, u"Momento"_s}));
        QCOMPARE(lines.at(1), (QStringList{u"10"_s, u"ÚLTIMO"_s, u"0,10"_s, u"01/03/2000"_s, u""_s}));
        // Unlike in XLSX, formula-like text gets a leading apostrophe in CSV, so the spreadsheet
        // keeps it as text.
        QCOMPARE(lines.at(2), (QStringList{u"3"_s, u"'=HIPERLINK(\"x\")"_s, u""_s, u"28/02/2026"_s, u""_s}));
        QCOMPARE(lines.at(3),
                 (QStringList{u"2"_s, u"LINHA UM\nLINHA \"DOIS\""_s, u"-87,40"_s, u""_s, u"02/01/2026"_s}));
        QCOMPARE(lines.at(4), (QStringList{u"1"_s, u"AÇÃO D'ÁGUA; TRANSPORTES"_s, u"1234,50"_s,
                                           u"31/12/2026"_s, u"31/12/2026 14:05:00"_s}));
        QCOMPARE(lines.at(5), (QStringList{u"Total"_s, u""_s, u"1147,20"_s, u""_s, u""_s}));
        // Quoted only where needed.
        QVERIFY(bytes.contains("\r\n10;ÚLTIMO;0,10;01/03/2000;\r\n"));
    }

    // Money has no thousands grouping in CSV and is rounded to two decimals. Text that starts with
    // "-" or "@" gets an apostrophe unless it reads as a number. A text holding an ISO date
    // becomes dd/mm/yyyy. A semicolon forces quotes.
    void csvFields_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("raw");
        QTest::addColumn<QString>("field");
        QTest::newRow("money grouped") << int(GridColumn::Money) << QVariant(1234567.891) << u"1234567,89"_s;
        QTest::newRow("number two decimals")
            << int(GridColumn::Number) << QVariant(250300.5) << u"250300,50"_s;
        QTest::newRow("negative number") << int(GridColumn::Number) << QVariant(-3.5) << u"-3,50"_s;
        QTest::newRow("integer") << int(GridColumn::Integer) << QVariant(qlonglong(42)) << u"42"_s;
        QTest::newRow("text code") << int(GridColumn::Text) << QVariant(qlonglong(7)) << u"7"_s;
        QTest::newRow("text date") << int(GridColumn::Text) << QVariant(u"2026-05-04"_s) << u"04/05/2026"_s;
        QTest::newRow("minus text") << int(GridColumn::Text) << QVariant(u"-SEM ROTA"_s) << u"'-SEM ROTA"_s;
        QTest::newRow("minus number text") << int(GridColumn::Text) << QVariant(u"-12,5"_s) << u"-12,5"_s;
        QTest::newRow("at sign") << int(GridColumn::Text) << QVariant(u"@SOMA"_s) << u"'@SOMA"_s;
        QTest::newRow("semicolon") << int(GridColumn::Text) << QVariant(u"A;B"_s) << u"\"A;B\""_s;
        QTest::newRow("null") << int(GridColumn::Money) << QVariant() << QString();
    }

    void csvFields() {
        QFETCH(int, kind);
        QFETCH(QVariant, raw);
        QFETCH(QString, field);
        // A column with only a field and a kind. readCell converts the raw value and csvField then
        // escapes it, so both steps are checked together.
        const GridColumn c{.field = u"X"_s, .kind = GridColumn::Kind(kind)};
        QCOMPARE(exporter::csvField(exporter::readCell(c, raw)), field);
    }

    void canceledExportLeavesTheFileAsItWas() {
        // A table built by hand, without a grid: 3000 rows of one integer column, with order
        // listing each row index.
        exporter::Table t;
        t.columns = {GridColumn{.field = u"N"_s, .kind = GridColumn::Integer}};
        t.rows = db::RowSet({u"N"_s});
        for (int i = 0; i < 3000; ++i) {
            t.rows.appendRow({i});
            t.order << i;
        }
        t.sources = {0};
        for (const bool xlsx : {false, true}) {
            const QString file = path(xlsx ? u"antigo.xlsx"_s : u"antigo.csv"_s);
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("conteudo anterior");
            old.close();
            int calls = 0;
            // The progress callback allows the first call and refuses the second, so the writer is
            // stopped partway through. This relies on the writer calling it at least twice for
            // 3000 rows.
            const auto stop = [&calls](int, int) { return ++calls < 2; };
            const exporter::Result r =
                xlsx ? exporter::writeXlsx(t, file, stop) : exporter::writeCsv(t, file, stop);
            QVERIFY(r.canceled);
            QVERIFY(!r.ok);
            QVERIFY(old.open(QIODevice::ReadOnly));
            // The old content survives, so a canceled export must not have written over the
            // target.
            QCOMPARE(old.readAll(), QByteArray("conteudo anterior"));
            old.close();
            // Nothing named like a hidden ".antigo…" file is left in the folder after the cancel.
            QCOMPARE(QDir(m_dir.path()).entryList({u".antigo*"_s}, QDir::Files | QDir::Hidden),
                     QStringList());
        }
    }

    void sheetNames_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << u"Viagem"_s << u"Viagem"_s;
        // ":", "[", "]" and "/" are dropped; the space after the colon stays.
        QTest::newRow("forbidden") << u"Viagem: [Pesquisa]/2026"_s << u"Viagem Pesquisa2026"_s;
        QTest::newRow("long") << u"Cadastro de Pneu / Componentes e Outros Itens"_s
                              << u"Cadastro de Pneu  Componentes e"_s;
        // An empty title falls back to "Lista".
        QTest::newRow("empty") << QString() << u"Lista"_s;
    }

    void sheetNames() {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(exporter::sheetName(title), name);
    }

    void contextMenuExportsAndRemembersTheFolder() {
        testsupport::MessageRecorder boxes;
        const QString pasta = path(u"planilhas"_s);
        QVERIFY(QDir().mkpath(pasta));
        QStringList suggested;
        // Records the suggested path (second argument) and answers with a name without a suffix.
        gridexport::setFileChooser([&](const QString&, const QString& s, const QString&) {
            suggested << s;
            return QDir(pasta).filePath(u"viagens"_s); // without suffix: the format's is added
        });
        std::unique_ptr<QMenu> menu(gridexport::contextMenu(m_grid));
        captureMenu(menu.get());
        QAction* excel = menu->findChild<QAction*>(u"acaoExportarExcel"_s);
        QAction* csv = menu->findChild<QAction*>(u"acaoExportarCsv"_s);
        QVERIFY(excel && csv);
        QCOMPARE(excel->text(), u"Exportar para Excel…"_s);
        QCOMPARE(csv->text(), u"Exportar CSV…"_s);
        excel->trigger();
        QVERIFY(QFile::exists(QDir(pasta).filePath(u"viagens.xlsx"_s)));
        // The message shows the path with native separators.
        QCOMPARE(boxes.lastText(), u"Lista exportada para %1"_s.arg(
                                       QDir::toNativeSeparators(QDir(pasta).filePath(u"viagens.xlsx"_s))));
        csv->trigger();
        QVERIFY(QFile::exists(QDir(pasta).filePath(u"viagens.csv"_s)));
        QCOMPARE(suggested.size(), 2);
        QVERIFY(suggested.at(0).endsWith(u".xlsx"_s));
        // The suggested name starts from the window title cleaned like a sheet name ("Viagem:
        // Pesquisa" becomes "Viagem Pesquisa"), followed by a space.
        QVERIFY(suggested.at(0).contains(u"Viagem Pesquisa "_s));
        // The second dialog opens in the folder used by the first export, which is the remembered
        // folder.
        QCOMPARE(QFileInfo(suggested.at(1)).absolutePath(), QFileInfo(pasta).absoluteFilePath());
        // Resets the chooser so that no later slot uses this lambda.
        gridexport::setFileChooser({});
    }

    void ctrlEExportsToExcel() {
        testsupport::MessageRecorder boxes;
        int asked = 0;
        QString caption;
        gridexport::setFileChooser([&](const QString& c, const QString&, const QString&) {
            ++asked;
            caption = c;
            // An empty path means the dialog was canceled.
            return QString();
        });
        m_grid->show();
        m_grid->activateWindow();
        // The shortcut only fires in the active window, so the slot waits for activation and
        // focuses the view.
        QVERIFY(QTest::qWaitForWindowActive(m_grid));
        m_grid->view()->setFocus();
        QTest::keyClick(m_grid->view(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QCOMPARE(caption, u"Exportar para Excel"_s);
        // With the shortcut disabled, a second Ctrl+E does not ask again.
        gridexport::setShortcutEnabled(m_grid, false);
        QTest::keyClick(m_grid->view(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QCOMPARE(caption, u"Exportar para Excel"_s);
        gridexport::setShortcutEnabled(m_grid, true);
        QVERIFY(boxes.messages.isEmpty()); // a canceled dialog says nothing
        gridexport::setFileChooser({});
        m_grid->hide();
    }

    void rightClickOpensTheExportMenu() {
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid));
        QWidget* viewport = m_grid->view()->viewport();
        // The event is sent straight to the viewport, as a right click would deliver it.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(30, 30),
                                viewport->mapToGlobal(QPoint(30, 30)));
        QApplication::sendEvent(viewport, &click);
        // The popup is a child of the grid named "menuExportar".
        auto* menu = m_grid->findChild<QMenu*>(u"menuExportar"_s);
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{u"Exportar para Excel…"_s, u"Exportar CSV…"_s}));
        menu->close();
        // Waits until the popup is gone, so it cannot grab input in later slots.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        m_grid->hide();
    }

    void emptyListHasNothingToExport() {
        testsupport::MessageRecorder boxes;
        DataGrid empty;
        // One column and no rows.
        empty.setColumns({{.field = u"ID"_s}});
        std::unique_ptr<QMenu> menu(gridexport::contextMenu(&empty));
        QVERIFY(!menu->findChild<QAction*>(u"acaoExportarExcel"_s)->isEnabled());
        QVERIFY(!menu->findChild<QAction*>(u"acaoExportarCsv"_s)->isEnabled());
        // Calls the export directly, bypassing the disabled actions, to show that an empty list
        // only produces a message.
        gridexport::exportGrid(&empty, gridexport::Format::Csv);
        QCOMPARE(boxes.texts(), QStringList{u"A lista está vazia: não há o que exportar."_s});
    }
};

QUELMAR_TEST_MAIN(TestExportacao)
#include "tst_exportacao.moc"
