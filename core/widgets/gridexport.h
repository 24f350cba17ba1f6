#pragma once

#include "core/export/exporttable.h"

#include <QString>

#include <functional>

class DataGrid;
class QMenu;
class QWidget;

/// Export of a DataGrid's list to a spreadsheet: "Exportar para Excel…" and "Exportar CSV…" in the
/// grid's context menu, and Ctrl+E (Excel) while the grid has the focus. Every DataGrid has it.
namespace gridexport {

enum class Format { Xlsx, Csv };

/// The list as the grid shows it: visible columns in order, rows in the current order, footer sums.
exporter::Table table(const DataGrid& grid);

/// Adds the context menu and the shortcut to a grid (the grid does this itself).
void install(DataGrid* grid);
/// Turns Ctrl+E off on a grid whose screen uses that key for something else.
void setShortcutEnabled(DataGrid* grid, bool on);
/// The grid's context menu, made anew (the caller owns it).
QMenu* contextMenu(DataGrid* grid, QWidget* parent = nullptr);

/// Asks where to save (starting in the folder used last), writes the file with a progress
/// dialog when the list is long, and tells the operator how it went.
void exportGrid(DataGrid* grid, Format format);

/// Answers the save dialog instead of showing it (tests); returns the chosen path or "" to
/// cancel. An empty function brings the dialog back.
using FileChooser =
    std::function<QString(const QString& caption, const QString& suggested, const QString& filter)>;
void setFileChooser(FileChooser chooser);

} // namespace gridexport
