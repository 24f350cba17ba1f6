/*
 * Adds spreadsheet export to a grid and carries it out. install gives the grid a context menu,
 * built anew on each request, and a Ctrl+E action; both end in exportGrid. exportGrid turns away
 * an empty list, gets a path from askPath, copies the grid into an exporter::Table through
 * table(), and hands it to the XLSX or CSV writer with a progress callback when the list is long.
 * The folder last saved to is kept in QSettings and used as the dialog's start. setFileChooser
 * puts in a function, held in a function-local static, that askPath calls instead of the save
 * dialog.
 */
#include "core/widgets/gridexport.h"

#include "core/export/csvexport.h"
#include "core/export/xlsxexport.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace gridexport {

namespace {

// Object name of the shortcut action, shared by install and setShortcutEnabled so the action can
// be found again.
const char* const kShortcutName = "qt_datagrid_exportar";
const QString kFolderKey = QStringLiteral("exportacao/pasta");
constexpr int kLongList = 2000; // rows from which a progress dialog may show

// A function-local static, so the chooser exists at first use; an empty function means the real
// dialog is shown.
FileChooser& chooser() {
    static FileChooser c;
    return c;
}

// A saved folder is used only while it still exists as a directory; otherwise the documents folder
// is used, or the home folder when the platform reports none.
QString lastFolder() {
    const QString saved = QSettings().value(kFolderKey).toString();
    if (!saved.isEmpty() && QFileInfo(saved).isDir())
        return saved;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// "Viagem 13-12-2026": the window's title and today's date, without characters a file name
// cannot hold.
QString suggestedName(const DataGrid& grid) {
    QString title = grid.window() ? grid.window()->windowTitle() : QString();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString clean;
    for (const QChar ch : std::as_const(title))
        clean += forbidden.contains(ch) || !ch.isPrint() ? QLatin1Char(' ') : ch;
    clean = clean.simplified();
    // An empty result, or one starting with a dot, becomes "Lista".
    if (clean.isEmpty() || clean.startsWith(QLatin1Char('.')))
        clean = QStringLiteral("Lista");
    return clean + QLatin1Char(' ') + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
}

QString askPath(DataGrid* grid, Format format) {
    const bool xlsx = format == Format::Xlsx;
    const QString caption = xlsx ? QStringLiteral("Exportar para Excel") : QStringLiteral("Exportar CSV");
    const QString suffix = xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
    const QString filter = xlsx ? QStringLiteral("Pasta de trabalho do Excel (*.xlsx)")
                                : QStringLiteral("CSV separado por ponto e vírgula (*.csv)");
    const QString suggested = QDir(lastFolder()).filePath(suggestedName(*grid) + QLatin1Char('.') + suffix);
    QString path = chooser() ? chooser()(caption, suggested, filter)
                             : QFileDialog::getSaveFileName(grid->window(), caption, suggested, filter);
    if (path.isEmpty())
        return {};
    // The suffix is added when the path's own differs from it, compared without case:
    // "relatorio.txt" becomes "relatorio.txt.csv" while "Lista.XLSX" stays as it is.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    // The folder is stored only once a path has been chosen, so cancelling keeps the previous one.
    QSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    return path;
}

} // namespace

exporter::Table table(const DataGrid& grid) {
    exporter::Table t;
    t.title = grid.window() ? grid.window()->windowTitle() : QString();
    t.rows = grid.rows();
    const QHeaderView* header = grid.view()->horizontalHeader();
    const QList<GridColumn>& all = grid.columns();
    // Columns in the order shown, hidden ones left out.
    QList<int> shown;
    // Walking the visual positions gives the order the operator sees after dragging headers; each
    // position is turned back into the model column the data is read from.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && logical < all.size() && !header->isSectionHidden(logical))
            shown << logical;
    }
    QHash<int, int> position; // model column -> exported column
    for (const int logical : std::as_const(shown)) {
        const GridColumn& c = all.at(logical);
        position.insert(logical, int(t.columns.size()));
        t.columns << c;
        // sources maps each exported column to the row set's column for the same field, so the
        // writers read values straight from the rows.
        t.sources << t.rows.columnIndex(c.field);
        t.footer << grid.footerValue(c.field);
        t.hasFooter = t.hasFooter || c.footerSum;
    }
    // Rows are taken through rowAt in the grid's current order, so the file matches the sorting on
    // screen.
    const int n = grid.rowCount();
    t.order.reserve(n);
    for (int r = 0; r < n; ++r)
        t.order << grid.rowAt(r);
    const auto columnOf = [&all](const QString& field) {
        for (int c = 0; c < all.size(); ++c)
            if (all.at(c).field.compare(field, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    };
    // A band spans the shown columns between its first and last field.
    for (const GridBand& b : grid.bands()) {
        const int from = columnOf(b.firstField);
        const int to = columnOf(b.lastField);
        if (from < 0 || to < 0)
            continue;
        int first = -1;
        int last = -1;
        // The span covers the model columns between the two fields, in either order. first is the
        // export position of the lowest shown column and last that of the highest; a band with no
        // shown column is dropped.
        for (int c = std::min(from, to); c <= std::max(from, to); ++c) {
            if (!position.contains(c))
                continue;
            if (first < 0)
                first = position.value(c);
            last = position.value(c);
        }
        if (first >= 0)
            t.bands << exporter::Table::Band{b.caption, first, last};
    }
    return t;
}

QMenu* contextMenu(DataGrid* grid, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menuExportar"));
    const bool any = grid->rowCount() > 0;
    QAction* excel = menu->addAction(QStringLiteral("Exportar para Excel…"));
    excel->setObjectName(QStringLiteral("acaoExportarExcel"));
    excel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    excel->setShortcutVisibleInContextMenu(true);
    // Both actions are disabled on an empty list; this state is set once, when the menu is built.
    excel->setEnabled(any);
    QAction* csv = menu->addAction(QStringLiteral("Exportar CSV…"));
    csv->setObjectName(QStringLiteral("acaoExportarCsv"));
    csv->setEnabled(any);
    QPointer<DataGrid> g(grid);
    // The QPointer is checked because the menu can outlive the grid; using the grid as context
    // object also drops the connection when the grid is destroyed.
    QObject::connect(excel, &QAction::triggered, grid, [g] {
        if (g)
            exportGrid(g, Format::Xlsx);
    });
    QObject::connect(csv, &QAction::triggered, grid, [g] {
        if (g)
            exportGrid(g, Format::Csv);
    });
    return menu;
}

void install(DataGrid* grid) {
    QTableView* view = grid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QWidget::customContextMenuRequested, grid, [grid, view](const QPoint& pos) {
        // A new menu for each request, deleted when it closes, so its enabled state follows the
        // current row count.
        QMenu* menu = contextMenu(grid, grid);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view->viewport()->mapToGlobal(pos));
    });
    auto* shortcut = new QAction(grid);
    shortcut->setObjectName(QString::fromLatin1(kShortcutName));
    shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // The shortcut fires only while the focus is in the grid or one of its children, so several
    // grids on one screen do not compete for Ctrl+E.
    shortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid->addAction(shortcut);
    QObject::connect(shortcut, &QAction::triggered, grid, [grid] { exportGrid(grid, Format::Xlsx); });
}

void setShortcutEnabled(DataGrid* grid, bool on) {
    // Only direct children are searched, which is where install puts the action; a grid without it
    // is left unchanged.
    if (auto* a = grid->findChild<QAction*>(QString::fromLatin1(kShortcutName), Qt::FindDirectChildrenOnly))
        a->setEnabled(on);
}

void exportGrid(DataGrid* grid, Format format) {
    if (grid->rowCount() == 0) {
        ui::messageBox(QStringLiteral("A lista está vazia: não há o que exportar."),
                       QGuiApplication::applicationDisplayName(), ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    const QString path = askPath(grid, format);
    if (path.isEmpty())
        return;
    const exporter::Table t = table(*grid);

    std::unique_ptr<QProgressDialog> dialog;
    exporter::Progress progress;
    // The dialog is built only from 2000 rows, and even then it appears only if writing takes
    // longer than 400 ms.
    if (t.rowCount() >= kLongList) {
        dialog = std::make_unique<QProgressDialog>(
            QStringLiteral("Exportando %1 linhas…").arg(QLocale().toString(t.rowCount())),
            QStringLiteral("Cancelar"), 0, t.rowCount(), grid->window());
        dialog->setObjectName(QStringLiteral("progressoExportacao"));
        dialog->setWindowTitle(format == Format::Xlsx ? QStringLiteral("Exportar para Excel")
                                                      : QStringLiteral("Exportar CSV"));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(400);
        // Without these two settings, reaching the maximum would hide or reset the dialog while
        // the writer is still finishing.
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        QProgressDialog* d = dialog.get();
        // Caps the reported count at the maximum and returns false once Cancelar is pressed, which
        // is how the writer learns to stop.
        progress = [d](int done, int total) {
            d->setValue(std::min(done, total));
            return !d->wasCanceled();
        };
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const exporter::Result r = format == Format::Xlsx ? exporter::writeXlsx(t, path, progress)
                                                      : exporter::writeCsv(t, path, progress);
    // The cursor is restored and the dialog destroyed before any message box, so no message
    // appears under a wait cursor or behind the modal dialog.
    QGuiApplication::restoreOverrideCursor();
    dialog.reset();
    // A cancelled export ends without any message.
    if (r.canceled)
        return;
    if (!r.ok) {
        ui::showError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(path), r.error));
        return;
    }
    ui::messageBox(QStringLiteral("Lista exportada para %1").arg(QDir::toNativeSeparators(path)),
                   QGuiApplication::applicationDisplayName(), ui::MB_OK | ui::MB_ICONINFORMATION);
}

void setFileChooser(FileChooser c) {
    chooser() = std::move(c);
}

} // namespace gridexport
