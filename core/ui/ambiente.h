#pragma once

#include <QString>

namespace ui {

/// The application's name, the title of its login and main windows and of its error boxes.
QString tituloAplicacao();

/// Sets the Brazilian locale, whatever the machine's, and the application's names. Every program
/// of the project (application, tools, tests, benchmarks) calls it once after creating its
/// QCoreApplication, so numbers, dates and the settings' location are the same everywhere.
/// Also loads Qt's own texts in Brazilian Portuguese (see carregaTraducaoQt).
void configuraAmbiente();

/// Installs Qt's Brazilian Portuguese translation (qtbase_pt_BR) from Qt's translations folder;
/// false when it is not installed there (Qt's texts then stay in English).
bool carregaTraducaoQt();

} // namespace ui
