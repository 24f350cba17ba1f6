#pragma once

#include "core/report/pagemodel.h"

class QPainter;
class QPrinter;

namespace report {

/// Paints a page with its top-left corner at the painter's origin, `pxPerMm` device pixels per
/// millimetre. Font sizes are scaled for the painter's device, so any zoom works on any device.
void paintPage(QPainter& painter, const Page& page, double pxPerMm);

/// Prints every page; the printer's paper and orientation are set from the first page.
/// @return false when the printer cannot be opened or the model has no page.
bool print(const PageModel& model, QPrinter& printer);

/// Writes the pages to a PDF file. @return false when the file cannot be written.
bool writePdf(const PageModel& model, const QString& path);

} // namespace report
