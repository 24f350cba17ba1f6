#pragma once

#include "core/export/exporttable.h"

namespace exporter {

/// Writes the list as an Excel workbook of one sheet: the captions in a bold header row that stays
/// in place when scrolling (with a filter on it), then the rows as typed cells: numbers as
/// numbers, money with an "R$" format, dates as dates, texts as texts (never formulas); the footer
/// sums last, as sums of their columns. Columns are as wide as their contents. An existing file is
/// only replaced once the new one is complete.
Result writeXlsx(const Table& table, const QString& path, const Progress& progress = {});

/// A sheet name Excel accepts: without []:*?/\, at most 31 characters, "Lista" when empty.
QString sheetName(const QString& title);

} // namespace exporter
