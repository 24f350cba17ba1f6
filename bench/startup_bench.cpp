// Start-up to the login window: session, schema check, every screen created, login shown.

#include "app/aplicacao.h"
#include "app/login.h"
#include "bench/benchsupport.h"
#include "core/db/database.h"
#include "schema/schema.h"

#include <QApplication>

#include <benchmark/benchmark.h>

static void BM_InicioAteLogin(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration runs the whole start-up path: open the configured database, upgrade the
        // schema, build the screens, show the login.
        db::Database::open(db::Settings::load());
        schema::upgrade(db::Database::connection());
        aplicacao::criarTelas();
        f_Login->show();
        // Lets the pending show and paint events run, so the time includes the login window
        // actually being drawn.
        QApplication::processEvents();
        // Teardown is outside the timing, and closing the database lets the next iteration open it
        // from scratch.
        state.PauseTiming();
        aplicacao::destruirTelas();
        db::Database::close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InicioAteLogin)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    benchsupport::fechaBanco();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
