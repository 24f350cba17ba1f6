/*
 * Builds reports from in-memory RowSets, runs layout() to get a PageModel of pages holding
 * positioned items, and checks their texts, names and rectangles in millimetres. pagedReport
 * supplies a shared frame with a page header, a page footer and a table. The other cases set up
 * bands, groups, memos, check boxes and stacked tables directly. The last two cases pass the
 * laid-out model to writePdf and to the preview dialog, checking the file's page count and
 * orientation and the dialog's navigation.
 */
#include "core/report/painter.h"
#include "core/report/preview.h"
#include "core/report/report.h"
#include "core/ui/screens.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using report::PageItem;
using report::PageModel;
using report::Report;

namespace {

// Rows keep the given order. Layout does not sort them, and groupsResetTheirSums depends on that.
db::RowSet rowSet(const QStringList& columns, const QList<QList<QVariant>>& rows)
{
    db::RowSet set(columns);
    for (const auto& r : rows)
        set.appendRow(r);
    return set;
}

/// Texts of a page's text items, top to bottom as placed.
QStringList texts(const report::Page& page)
{
    QStringList out;
    for (const PageItem& item : page.items) {
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    }
    return out;
}

/// The page (0-based) and item holding this text first; page -1 when absent.
std::pair<int, const PageItem*> find(const PageModel& model, const QString& text)
{
    // Pages are searched in order, so the first page holding the text wins.
    for (int p = 0; p < model.pageCount(); ++p) {
        const auto items = model.pages.at(p).itemsWithText(text);
        if (!items.isEmpty())
            return {p, items.first()};
    }
    return {-1, nullptr};
}

/// Letter portrait, 10 mm margins, a page header and a page footer with the page indication:
/// the frame of a paged business report.
Report pagedReport(int rows)
{
    // Letter is 215.9 by 279.4 mm, so 10 mm margins leave a body 195.9 mm wide. That is the width
    // of the footer rule and of the table title.
    Report r(QStringLiteral("Relatório de teste"));
    r.setPage(QPageSize::Letter);
    r.setMargins(10);
    QList<QList<QVariant>> data;
    for (int i = 0; i < rows; ++i)
        data << QList<QVariant>{QStringLiteral("Linha %1").arg(i), 10.0 + i};
    r.setData(QStringLiteral("linhas"), rowSet({QStringLiteral("NOME"), QStringLiteral("VALOR")}, data));
    // The totals set has one row. The footer field reads it through from("totais") rather than
    // from the table's rows, so every page shows $1.234,50.
    r.setData(QStringLiteral("totais"), rowSet({QStringLiteral("TOTAL")}, {{1234.5}}));

    r.pageHeader().label({0, 0, 100, 8}, QStringLiteral("Cabeçalho")).size(14).bold();
    // %1 and %2 are filled with the 1-based page and the page count. The name lets the tests find
    // this item on each page.
    r.pageHeader().pageNumber({150, 0, 45, 8}, QStringLiteral("Página %1 de %2")).named(QStringLiteral("pagina"));
    r.pageFooter().hline(0, 0, 195.9);
    r.pageFooter().field({120, 1, 75, 6}, QStringLiteral("TOTAL"), QStringLiteral("$#,0.00;-$#,0.00"))
        .from(QStringLiteral("totais")).right().named(QStringLiteral("total"));
    // The lambda runs for each page with a Context giving the current page and the total, so the
    // page count must already be known when footers are filled.
    r.pageFooter().computed({0, 1, 60, 6}, [](const report::Context& c) {
        return QStringLiteral("folha %1/%2").arg(c.page()).arg(c.pageCount());
    });

    report::Table& t = r.addTable(QStringLiteral("linhas"));
    t.title().label({0, 0, 195.9, 8}, QStringLiteral("Lista")).size(11).bold().center();
    t.columnHeader().label({0, 0, 100, 6}, QStringLiteral("Nome")).framed();
    t.columnHeader().label({100, 0, 40, 6}, QStringLiteral("Valor")).framed().right();
    t.detail().field({0, 0, 100, 6}, QStringLiteral("NOME")).framed();
    t.detail().field({100, 0, 40, 6}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00")).framed().right();
    // Sums VALOR over all rows and prints it once, after the last detail row.
    t.summary().sum({100, 0, 40, 6}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00")).bold().right();
    return r;
}

} // namespace

class ReportLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void pagesRepeatHeaderAndFooter();
    void groupsResetTheirSums();
    void keepTogether_data();
    void keepTogether();
    void wrappedTextGrowsTheBand();
    void checkBoxesFollowTheData();
    void tablesStackOneBelowTheOther_data();
    void tablesStackOneBelowTheOther();
    void pdfHasEveryPage();
    void previewNavigatesWithoutBlocking();
};

// 120 rows need at least three Letter pages. Every page repeats the header, the column heads and
// the footer with its own page numbers, while the table title prints only on the first page.
void ReportLayoutTest::pagesRepeatHeaderAndFooter()
{
    const Report r = pagedReport(120);
    const PageModel model = r.layout();
    const int n = model.pageCount();
    QVERIFY2(n >= 3, qPrintable(QString::number(n)));
    QCOMPARE(model.pages.first().size, QSizeF(215.9, 279.4));

    QStringList printedRows;
    for (int p = 0; p < n; ++p) {
        const report::Page& page = model.pages.at(p);
        const QStringList t = texts(page);
        QCOMPARE(page.itemsNamed(QStringLiteral("pagina")).first()->text,
                 QStringLiteral("Página %1 de %2").arg(p + 1).arg(n));
        QCOMPARE(t.count(QStringLiteral("Cabeçalho")), 1);
        QCOMPARE(t.count(QStringLiteral("Nome")), 1); // column heads atop every page
        QCOMPARE(t.count(QStringLiteral("folha %1/%2").arg(p + 1).arg(n)), 1);
        const PageItem* total = page.itemsNamed(QStringLiteral("total")).first();
        QCOMPARE(total->text, QStringLiteral("$1.234,50"));
        // The footer bottom may not pass the bottom margin: 279.4 - 10 = 269.4 mm, plus 0.01 for
        // rounding.
        QVERIFY(total->rect.bottom() <= 279.4 - 10 + 0.01);
        // No row runs into the footer.
        for (const PageItem& item : page.items) {
            if (item.text.startsWith(QStringLiteral("Linha ")) ) {
                // Rows end above the footer total on the same page. Across pages each row is
                // printed once and in order.
                QVERIFY(item.rect.bottom() <= total->rect.top());
                printedRows << item.text;
            }
        }
    }
    QCOMPARE(texts(model.pages.first()).count(QStringLiteral("Lista")), 1);
    QCOMPARE(texts(model.pages.last()).count(QStringLiteral("Lista")), 0);
    QCOMPARE(printedRows.size(), 120);
    QCOMPARE(printedRows.first(), QStringLiteral("Linha 0"));
    QCOMPARE(printedRows.last(), QStringLiteral("Linha 119"));
    // The 120 values 10..129 add up to (10 + 129) * 120 / 2 = 8340, printed by the summary on the
    // last page.
    QCOMPARE(find(model, QStringLiteral("8.340,00")).first, n - 1); // sum of 10..129
}

void ReportLayoutTest::groupsResetTheirSums()
{
    // Rows as they come, not sorted: bank A appears twice and so forms two groups.
    Report r;
    r.setData(QStringLiteral("mov"), rowSet({QStringLiteral("BANCO"), QStringLiteral("CONTA"), QStringLiteral("VALOR")},
                                            {{QStringLiteral("A"), 1, 10.10},
                                             {QStringLiteral("A"), 1, 20.20},
                                             {QStringLiteral("A"), 2, -0.70},
                                             {QStringLiteral("B"), 1, 5},
                                             {QStringLiteral("B"), 1, QVariant()},
                                             {QStringLiteral("A"), 1, QStringLiteral("1.05")}}));
    report::Table& t = r.addTable(QStringLiteral("mov"));
    // Groups nest in the order added. The last two rows keep account 1 but change bank, and their
    // account sums stay apart, so a bank change also closes the account group.
    report::Group& banco = t.addGroup(QStringLiteral("BANCO"));
    report::Group& conta = t.addGroup(QStringLiteral("CONTA"));
    banco.header().computed({0, 0, 60, 5}, [](const report::Context& c) {
        // c.value with a lower-case name finds the BANCO column and reads the bank of the group
        // being opened.
        return QStringLiteral("Banco %1").arg(c.value(QStringLiteral("banco")).toString());
    });
    conta.footer().sum({0, 0, 40, 5}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00")).named(QStringLiteral("conta"));
    banco.footer().sum({0, 0, 40, 5}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00")).named(QStringLiteral("banco"));
    banco.footer().average({40, 0, 40, 5}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00")).named(QStringLiteral("media"));
    t.detail().field({0, 0, 40, 5}, QStringLiteral("VALOR"));
    t.summary().sum({0, 0, 40, 5}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00")).named(QStringLiteral("geral"));

    const PageModel model = r.layout();
    QCOMPARE(model.pageCount(), 1);
    const report::Page& page = model.pages.first();
    auto textsNamed = [&](const QString& name) {
        QStringList out;
        for (const PageItem* item : page.itemsNamed(name))
            out << item->text;
        return out;
    };
    // Trace: A/1 gives 10.10 + 20.20 = 30.30, A/2 gives -0.70, and bank A totals 29.60. B/1 gives
    // 5.00 with the null skipped. The last A row, read from the text "1.05", opens new groups and
    // gives 1.05. Overall: 29.60 + 5 + 1.05 = 35.65.
    QCOMPARE(textsNamed(QStringLiteral("conta")), QStringList({"30,30", "-0,70", "5,00", "1,05"}));
    QCOMPARE(textsNamed(QStringLiteral("banco")), QStringList({"29,60", "5,00", "1,05"}));
    // Bank A's average is 29.60 / 3 = 9.8667, shown as 9,87. Bank B averages its one non-null
    // value, giving 5,00 rather than 2,50.
    QCOMPARE(textsNamed(QStringLiteral("media")), QStringList({"9,87", "5,00", "1,05"})); // null left out
    QCOMPARE(textsNamed(QStringLiteral("geral")), QStringList({"35,65"}));
    QCOMPARE(texts(page).filter(QStringLiteral("Banco ")), QStringList({"Banco A", "Banco B", "Banco A"}));
    // Headers come before their rows, footers after.
    QVERIFY(find(model, QStringLiteral("Banco B")).second->rect.top()
            > page.itemsNamed(QStringLiteral("banco")).first()->rect.top());
}

void ReportLayoutTest::keepTogether_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("secondGroupRows");
    QTest::addColumn<int>("pageOfSecondHeader");
    QTest::addColumn<int>("pageCount");
    // A4 body of 297 - 20 = 277 mm: the first group takes 40 rows of 5 mm, the second group
    // then has 77 mm left.
    QTest::newRow("fits after a break") << true << 30 << 1 << 2;
    QTest::newRow("not kept starts at once") << false << 30 << 0 << 2;
    QTest::newRow("taller than a page starts at once") << true << 80 << 0 << 3;
}

void ReportLayoutTest::keepTogether()
{
    QFETCH(bool, keep);
    QFETCH(int, secondGroupRows);
    QFETCH(int, pageOfSecondHeader);
    QFETCH(int, pageCount);

    QList<QList<QVariant>> rows;
    // 38 rows plus the group header and footer make 40 bands of 5 mm, filling 200 mm of the 277 mm
    // body.
    for (int i = 0; i < 40 - 2; ++i)
        rows << QList<QVariant>{QStringLiteral("G1"), i};
    for (int i = 0; i < secondGroupRows; ++i)
        rows << QList<QVariant>{QStringLiteral("G2"), i};
    Report r;
    r.setMargins(10);
    r.setData(QStringLiteral("d"), rowSet({QStringLiteral("G"), QStringLiteral("N")}, rows));
    report::Table& t = r.addTable(QStringLiteral("d"));
    report::Group& g = t.addGroup(QStringLiteral("G"));
    // Trace: 30 rows need (30 + 2) * 5 = 160 mm, more than the 77 mm left, so a kept group moves
    // to page 1. An unkept group fills 15 bands on page 0 and ends on page 1. At 80 rows, 410 mm
    // exceeds a whole page, so keeping is dropped, and the 67 bands left after page 0 need two
    // more pages.
    g.keepTogether(keep);
    g.header().field({0, 0, 50, 5}, QStringLiteral("G"));
    g.footer().label({0, 0, 50, 5}, QStringLiteral("fim"));
    t.detail().field({0, 0, 50, 5}, QStringLiteral("N"));

    const PageModel model = r.layout();
    QCOMPARE(find(model, QStringLiteral("G2")).first, pageOfSecondHeader);
    QCOMPARE(model.pageCount(), pageCount);
    // With no page set, the report uses A4 portrait.
    QCOMPARE(model.pages.first().size, QSizeF(210, 297));
}

void ReportLayoutTest::wrappedTextGrowsTheBand()
{
    const QString remark = QStringLiteral(
        "Carga entregue com atraso por causa da chuva na serra; o motorista aguardou a liberação da "
        "pista por quatro horas e seguiu viagem pela rodovia alternativa.\nSegunda linha explícita.");
    Report r;
    r.setData(QStringLiteral("v"), rowSet({QStringLiteral("OBS")}, {{remark}, {QStringLiteral("curta")}}));
    report::Table& t = r.addTable(QStringLiteral("v"));
    // The detail band is 12 mm: the label and memo in its top 6 mm and "abaixo" in the 6 mm below.
    t.detail().setHeight(12);
    t.detail().label({0, 0, 30, 6}, QStringLiteral("Observação")).framed().stretch();
    // The memo is 60 mm wide, so the long remark wraps into several lines, and its explicit
    // newline stays a line break.
    t.detail().memo({30, 0, 60, 6}, QStringLiteral("OBS")).framed().named(QStringLiteral("obs"));
    t.detail().label({0, 6, 90, 6}, QStringLiteral("abaixo")).named(QStringLiteral("abaixo"));

    const PageModel model = r.layout();
    const report::Page& page = model.pages.first();
    const auto memos = page.itemsNamed(QStringLiteral("obs"));
    const auto below = page.itemsNamed(QStringLiteral("abaixo"));
    const auto heads = page.itemsWithText(QStringLiteral("Observação"));
    QCOMPARE(memos.size(), 2);

    const PageItem* longOne = memos.at(0);
    // Lines are counted by the newlines in the laid-out text, so the memo stores its wrapped lines
    // joined by newlines.
    const int lines = int(longOne->text.count(u'\n')) + 1;
    QVERIFY2(lines >= 4, qPrintable(longOne->text));
    QVERIFY(longOne->text.endsWith(QStringLiteral("\nSegunda linha explícita.")));
    // Wrapping only breaks lines. With newlines turned into blanks and whitespace simplified, the
    // words match the source.
    QCOMPARE(QString(longOne->text).replace(u'\n', u' ').simplified(), QString(remark).replace(u'\n', u' ').simplified());
    const double growth = longOne->rect.height() - 6;
    // Growth over 6 mm means the memo is taller than the whole 12 mm band.
    QVERIFY(growth > 6);
    // The cell beside it stretches, the element below and the next row move down.
    QCOMPARE(heads.at(0)->rect.height(), longOne->rect.height());
    // The stretched label matches the memo's height, and the element below starts at the memo's
    // bottom. The next row starts at that element's bottom, so the growth shifts everything after
    // it.
    QCOMPARE(below.at(0)->rect.top(), longOne->rect.bottom());
    QCOMPARE(memos.at(1)->rect.top(), below.at(0)->rect.bottom());
    QCOMPARE(memos.at(1)->text, QStringLiteral("curta"));
    // The short row keeps its designed 6 mm heights.
    QCOMPARE(memos.at(1)->rect.height(), 6.0);
    QCOMPARE(heads.at(1)->rect.height(), 6.0);
}

void ReportLayoutTest::checkBoxesFollowTheData()
{
    Report r;
    r.setData(QStringLiteral("a"), rowSet({QStringLiteral("PAGOADIANTAMENTO")},
                                          {{QStringLiteral("S")}, {QStringLiteral("N")}, {QString()}, {QVariant()}}));
    report::Table& t = r.addTable(QStringLiteral("a"));
    // The box is checked only when the field equals "S"; "N", an empty string and null all leave
    // it unchecked.
    t.detail().checkBox({0, 0, 5, 5}, QStringLiteral("PAGOADIANTAMENTO"), QStringLiteral("S")).named(QStringLiteral("CheckBox1"));

    const PageModel model = r.layout();
    const auto boxes = model.pages.first().itemsNamed(QStringLiteral("CheckBox1"));
    QList<bool> checked;
    for (const PageItem* b : boxes) {
        QCOMPARE(b->kind, PageItem::Kind::CheckBox);
        checked << b->checked;
    }
    QCOMPARE(checked, QList<bool>({true, false, false, false}));
}

void ReportLayoutTest::tablesStackOneBelowTheOther_data()
{
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<bool>("printWhenEmpty");
    QTest::newRow("both with rows") << 3 << true;
    QTest::newRow("empty first table prints its heads") << 0 << true;
    QTest::newRow("empty first table omitted") << 0 << false;
}

void ReportLayoutTest::tablesStackOneBelowTheOther()
{
    QFETCH(int, firstRows);
    QFETCH(bool, printWhenEmpty);
    QList<QList<QVariant>> fuel;
    for (int i = 0; i < firstRows; ++i)
        fuel << QList<QVariant>{100.0 * (i + 1)};
    Report r;
    r.setData(QStringLiteral("abastecimento"), rowSet({QStringLiteral("VALORTOTAL")}, fuel));
    r.setData(QStringLiteral("despesa"), rowSet({QStringLiteral("VALOR")}, {{7.5}, {2.5}}));
    r.addBand().label({0, 0, 100, 10}, QStringLiteral("Cabeça da viagem"));
    report::Table& a = r.addTable(QStringLiteral("abastecimento"));
    a.printWhenEmpty(printWhenEmpty);
    a.title().label({0, 0, 100, 7}, QStringLiteral("Controle de abastecimentos"));
    a.columnHeader().label({0, 0, 30, 9.3}, QStringLiteral("Valor Total"));
    a.detail().field({0, 0, 30, 6.1}, QStringLiteral("VALORTOTAL"), QStringLiteral("#,0.00;-#,0.00"));
    a.summary().label({0, 0, 100, 6}, QStringLiteral("consumo"));
    report::Table& d = r.addTable(QStringLiteral("despesa"));
    d.title().label({0, 0, 100, 7}, QStringLiteral("Controle de despesa"));
    d.detail().field({0, 0, 30, 6.1}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"));

    const PageModel model = r.layout();
    const report::Page& page = model.pages.first();
    const double top = r.margins().top();
    // With no height set, each band here is as tall as its element: a 7 mm title, 9.3 mm heads,
    // 6.1 mm per row and a 6 mm summary, so 3 rows give 40.6 mm. An empty table still prints its
    // title, heads and summary when printWhenEmpty is on, and takes 0 mm when it is off.
    const double firstHeight = printWhenEmpty ? 7 + 9.3 + firstRows * 6.1 + 6 : 0;
    QCOMPARE(page.itemsWithText(QStringLiteral("Controle de abastecimentos")).size(), printWhenEmpty ? 1 : 0);
    // The second table starts right below the 10 mm free band and the first table.
    QCOMPARE(page.itemsWithText(QStringLiteral("Controle de despesa")).first()->rect.top(), top + 10 + firstHeight);
    // The second table has no column header, so its last row ends after a 7 mm title and two 6.1
    // mm rows.
    QCOMPARE(page.itemsWithText(QStringLiteral("2,50")).first()->rect.bottom(), top + 10 + firstHeight + 7 + 2 * 6.1);
    if (firstRows > 0)
        QCOMPARE(page.itemsWithText(QStringLiteral("300,00")).size(), 1);
}

void ReportLayoutTest::pdfHasEveryPage()
{
    Report r = pagedReport(150);
    // Landscape A4 makes the page 297 by 210 mm.
    r.setPage(QPageSize::A4, QPageLayout::Landscape);
    const PageModel model = r.layout();
    QVERIFY(model.pageCount() >= 4);
    QCOMPARE(model.pages.first().size, QSizeF(297, 210));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
    QVERIFY(report::writePdf(model, path));
    // Setting QUELMAR_REPORT_SAMPLE keeps a copy of the PDF to look at by hand.
    if (qEnvironmentVariableIsSet("QUELMAR_REPORT_SAMPLE"))
        QFile::copy(path, qEnvironmentVariable("QUELMAR_REPORT_SAMPLE"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // Latin-1 maps every byte to one character, so the binary PDF can be searched with regular
    // expressions.
    const QString text = QString::fromLatin1(pdf);
    // Requiring that "/Type /Page" is not followed by s skips the "/Pages" tree node, leaving one
    // match per page.
    QCOMPARE(int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")))), model.pageCount());
    const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0 0 ([\\d.]+) ([\\d.]+)")).match(text);
    QVERIFY(box.hasMatch());
    // The first MediaBox must be wider than it is tall.
    QVERIFY(box.captured(1).toDouble() > box.captured(2).toDouble()); // landscape

    // A path in a folder that does not exist must make writePdf report failure.
    QVERIFY(!report::writePdf(model, dir.filePath(QStringLiteral("sem/pasta/relatorio.pdf"))));
}

void ReportLayoutTest::previewNavigatesWithoutBlocking()
{
    // In non-blocking mode, showPreview returns Accepted at once and leaves the dialog open for
    // the checks below. The old mode is restored afterwards so later tests get the usual
    // behaviour.
    const bool wasNonBlocking = ui::nonBlockingModal();
    ui::setNonBlockingModal(true);
    const PageModel model = pagedReport(120).layout();
    QCOMPARE(report::showPreview(model), int(QDialog::Accepted));
    ui::setNonBlockingModal(wasNonBlocking);

    report::PreviewDialog* preview = nullptr;
    // The dialog is found by object name among the top-level widgets; a later match overwrites an
    // earlier one.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("reportPreview"))
            preview = qobject_cast<report::PreviewDialog*>(w);
    }
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    // The preview must show one thumbnail per page.
    QCOMPARE(preview->findChild<QListWidget*>(QStringLiteral("lstMiniaturas"))->count(), model.pageCount());
    preview->findChild<QAction*>(QStringLiteral("actUltima"))->trigger();
    QCOMPARE(preview->currentPage(), model.pageCount() - 1);
    // The spin box shows the page 1-based, while currentPage is 0-based.
    QCOMPARE(preview->findChild<QSpinBox*>(QStringLiteral("spnPagina"))->value(), model.pageCount());
    preview->findChild<QAction*>(QStringLiteral("actProxima"))->trigger();
    // Next on the last page stays there.
    QCOMPARE(preview->currentPage(), model.pageCount() - 1);
    preview->findChild<QAction*>(QStringLiteral("actPrimeira"))->trigger();
    QCOMPARE(preview->currentPage(), 0);

    QTemporaryDir dir;
    QVERIFY(preview->exportPdf(dir.filePath(QStringLiteral("p.pdf"))));
    // The QPointer becomes null once the dialog is destroyed. Processing deferred deletes after
    // close shows that closing schedules the dialog's deletion.
    QPointer<report::PreviewDialog> guard(preview);
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

QUELMAR_TEST_MAIN(ReportLayoutTest)
#include "tst_reportlayout.moc"
