// What the licence notice adds to start-up on the configured database (the reference fleet): the
// query of the licences due alone, and the whole notice over the main menu (query, list, window).
// Nothing is written.

#include "app/aplicacao.h"
#include "app/principal.h"
#include "bench/benchsupport.h"
#include "core/widgets/datagrid.h"
#include "masterdata/avisohabilitacao.h"
#include "masterdata/vencimentos.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace {

void BM_ConsultaVencimentos(benchmark::State& state) {
    const QDate hoje = QDate::currentDate();
    qsizetype n = 0;
    for (auto _ : state)
        n = vencimentos::pendentes(hoje, int(state.range(0))).size();
    state.counters["habilitacoes"] = double(n);
}
BENCHMARK(BM_ConsultaVencimentos)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);

void BM_AvisoDepoisDoLogin(benchmark::State& state) {
    const QDate hoje = QDate::currentDate();
    for (auto _ : state)
        f_Principal->avisaHabilitacoes(hoje);
    state.counters["linhas"] =
        f_Principal->avisoHabilitacao ? f_Principal->avisoHabilitacao->grdHabilitacoes->rowCount() : 0;
}
BENCHMARK(BM_AvisoDepoisDoLogin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    aplicacao::criarTelas();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aplicacao::destruirTelas();
    benchsupport::fechaBanco();
    return 0;
}
