// Revenue by vehicle on the configured database (the reference fleet): "Gerar Relatório"'s
// figures for a month and for a year (statement and rows, without painting), and the report's
// page model for the year. `bench_faturamento --sample-pdf <file> [aaaa-mm-dd aaaa-mm-dd]` writes
// that report as a PDF instead of measuring.

#include "bench/benchsupport.h"
#include "core/db/dberror.h"
#include "core/report/painter.h"
#include "reports/faturamento.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace Qt::StringLiterals;

// The reference fleet ends on this day.
const QDate kHoje(2026, 12, 13);

void BM_FaturamentoMes(benchmark::State& state) {
    db::RowSet r;
    for (auto _ : state)
        r = faturamento::consulta(QDate(2026, 6, 1), QDate(2026, 6, 30), kHoje);
    state.counters["veiculos"] = r.rowCount();
}
BENCHMARK(BM_FaturamentoMes)->Unit(benchmark::kMillisecond);

void BM_FaturamentoAno(benchmark::State& state) {
    db::RowSet r;
    for (auto _ : state)
        r = faturamento::consulta(QDate(2026, 1, 1), QDate(2026, 12, 31), kHoje);
    state.counters["veiculos"] = r.rowCount();
}
BENCHMARK(BM_FaturamentoAno)->Unit(benchmark::kMillisecond);

// A year far back: the movements from its start to today are read to find the trips of the period.
void BM_FaturamentoAnoAntigo(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(faturamento::consulta(QDate(2018, 1, 1), QDate(2018, 12, 31), kHoje));
}
BENCHMARK(BM_FaturamentoAnoAntigo)->Unit(benchmark::kMillisecond);

void BM_FaturamentoModelo(benchmark::State& state) {
    const db::RowSet r = faturamento::consulta(QDate(2026, 1, 1), QDate(2026, 12, 31), kHoje);
    int paginas = 0;
    for (auto _ : state)
        paginas = faturamento::relatorio(r).layout().pageCount();
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_FaturamentoModelo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    if (argc >= 3 && std::strcmp(argv[1], "--sample-pdf") == 0) {
        const QDate inicio =
            argc >= 5 ? QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate) : QDate(2026, 6, 1);
        const QDate fim =
            argc >= 5 ? QDate::fromString(QString::fromLatin1(argv[4]), Qt::ISODate) : QDate(2026, 6, 30);
        try {
            const bool ok =
                report::writePdf(faturamento::relatorio(faturamento::consulta(inicio, fim, kHoje)).layout(),
                                 QString::fromLocal8Bit(argv[2]));
            benchsupport::fechaBanco();
            return ok ? 0 : 1;
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.text()));
            return 2;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchsupport::fechaBanco();
    return 0;
}
