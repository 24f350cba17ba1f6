#pragma once

#include <QString>

namespace ui {

/// The application's name, the title of its login and main windows and of its error boxes.
QString tituloAplicacao();

/// Sets the Brazilian locale, whatever the machine's, and the application's names. Every program
/// of the project (application, tools, tests, benchmarks) calls it once after creating its
/// QCoreApplication, so numbers, dates and the settings' location are the same everywhere.
void configuraAmbiente();

} // namespace ui
