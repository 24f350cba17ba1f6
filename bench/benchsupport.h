#pragma once

#include <QString>

/// What the benchmarks share: the database they measure is the configured one (QUELMAR_DB_* or
/// quelmar.ini), normally filled beforehand by quelmar-gerador at the reference scale.
namespace benchsupport {

/// QApplication (offscreen unless a platform is set) and the Brazilian locale; call first in main().
void iniciaAplicacao(int& argc, char** argv);
/// Opens the configured database; exits with a message when it holds no fleet.
void abreBanco();
/// Closes it.
void fechaBanco();

} // namespace benchsupport
