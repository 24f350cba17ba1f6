#pragma once

#include <QString>

class DataGrid;
namespace benchmark {
class State;
}

/// What the benchmarks share: the database they measure is the configured one (QUELMAR_DB_* or
/// quelmar.ini), normally filled beforehand by quelmar-gerador at the reference scale.
namespace benchsupport {

/// QApplication (offscreen unless a platform is set) and the Brazilian locale; call first in main().
void iniciaAplicacao(int& argc, char** argv);
/// Opens the configured database; exits with a message when it holds no fleet.
void abreBanco();
/// Closes it.
void fechaBanco();

/// The peak resident memory of the process so far, in MB (getrusage ru_maxrss).
double picoDeMemoriaMB();
/// The resident memory of the process now, in MB.
double memoriaAtualMB();
/// Counters of a list loaded into a grid: rows, bytes of the values per row, resident memory
/// now and at its peak.
void contaMemoria(benchmark::State& state, const DataGrid* grid);

} // namespace benchsupport
