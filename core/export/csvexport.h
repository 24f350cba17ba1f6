#pragma once

#include "core/export/exporttable.h"

namespace exporter {

/// Writes the list as a CSV file that a Brazilian spreadsheet opens as it is: UTF-8 with a
/// byte-order mark, ";" between fields, CRLF between lines, decimal comma without thousands
/// separators, dates "dd/mm/yyyy", fields quoted where they hold ";", quotes or line breaks. The
/// first line holds the captions; the footer sums, if any, come last. An existing file is only
/// replaced once the new one is complete.
Result writeCsv(const Table& table, const QString& path, const Progress& progress = {});

/// One field as written to the CSV file (quoted where needed).
QString csvField(const Cell& cell);

} // namespace exporter
