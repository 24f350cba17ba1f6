// The vehicle search on the configured database (the reference fleet): "Pesquisar" for every
// vehicle and for one branch, and opening a listed vehicle (double-click until the entry is filled).
// Nothing is written.

#include "app/aplicacao.h"
#include "bench/benchsupport.h"
#include "core/db/sql.h"
#include "core/ui/messagebox.h"
#include "core/ui/screens.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/consultaveiculo.h"
#include "masterdata/veiculo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The branch filter is set once. Each iteration presses "Pesquisar", and the counter keeps the row
// count of the last search.
void pesquisa(benchmark::State& state, const QString& filial) {
    F_ConsultaVeiculo->edtFilial->setText(filial);
    for (auto _ : state) {
        F_ConsultaVeiculo->cxButton1Click();
        benchmark::DoNotOptimize(F_ConsultaVeiculo->cxGrid1->rowCount());
    }
    state.counters["veiculos"] = F_ConsultaVeiculo->cxGrid1->rowCount();
}

} // namespace

static void BM_PesquisarTodos(benchmark::State& state) {
    pesquisa(state, QString());
}
BENCHMARK(BM_PesquisarTodos)->Unit(benchmark::kMillisecond);

static void BM_PesquisarFilial(benchmark::State& state) {
    // The lowest branch code among the vehicles, as text for the filter field.
    const QString filial = db::value(QStringLiteral("SELECT MIN(CODFILIAL) FROM VEICULO")).toString();
    pesquisa(state, filial);
}
BENCHMARK(BM_PesquisarFilial)->Unit(benchmark::kMillisecond);

static void BM_AbrirVeiculo(benchmark::State& state) {
    F_ConsultaVeiculo->edtFilial->clear();
    F_ConsultaVeiculo->cxButton1Click();
    DataGrid* g = F_ConsultaVeiculo->cxGrid1;
    // The row is chosen before the loop, so every iteration opens the same vehicle.
    g->setCurrentRow(g->rowAt(g->rowCount() / 2));
    for (auto _ : state) {
        F_ConsultaVeiculo->cxGrid1DBBandedTableView1CellDblClick();
        benchmark::DoNotOptimize(f_Veiculo->edtPlaca->text());
        // Hiding the entry window is not timed.
        state.PauseTiming();
        f_Veiculo->hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirVeiculo)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    // Any message box during the run prints its text and ends the process with status 3. A
    // benchmark that raises a message therefore fails instead of measuring a dialog.
    ui::setResponder([](const ui::Message& m) {
        std::fprintf(stderr, "mensagem inesperada: %s\n", qPrintable(m.text));
        std::exit(3);
        return int(ui::IDOK);
    });
    ui::setNonBlockingModal(true);
    aplicacao::criarTelas();
    // The search screen is shown before measuring starts.
    F_ConsultaVeiculo->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aplicacao::destruirTelas();
    benchsupport::fechaBanco();
    return 0;
}
