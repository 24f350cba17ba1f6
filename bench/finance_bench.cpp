// The ledger's filters and the bank statement on the reference fleet's transactions: "Todos" for
// the last month and the last year with data, the key filter (one key release), the statement's
// page model for a year, and the first opening (every transaction).

#include "app/aplicacao.h"
#include "bench/benchsupport.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/ui/messagebox.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/upperlineedit.h"
#include "finance/datamodule.h"
#include "finance/extratobancario.h"
#include "finance/financeirosql.h"
#include "finance/transacoesfinanceira.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The last day with transactions in the reference fleet.
QDate ultimoDia() {
    // The raw MAX(DATA) value is converted by brasil::toDateTime, and .date() then drops the time,
    // so every window below ends on that day.
    return brasil::toDateTime(db::value(QStringLiteral("SELECT MAX(DATA) FROM TRANSACOES"))).date();
}

// Both date pickers are set once. Each iteration then clicks the filter button, which reloads
// Q_Lancamento, and reads the row count so the reload counts as used work. The "linhas" counter
// holds the count left by the last run.
void todos(benchmark::State& state, const QDate& inicio, const QDate& fim) {
    Tf_TransacoesFinanceira* r = f_TransacoesFinanceira;
    r->DateTimePicker1->setDate(inicio);
    r->DateTimePicker2->setDate(fim);
    for (auto _ : state) {
        r->SpeedButton1Click();
        benchmark::DoNotOptimize(DataModule1->Q_Lancamento->recordCount());
    }
    state.counters["linhas"] = DataModule1->Q_Lancamento->recordCount();
}

} // namespace

static void BM_TodosMes(benchmark::State& state) {
    const QDate fim = ultimoDia();
    // The window starts one month back plus one day. With fim = 2026-12-13, addMonths(-1) gives
    // 2026-11-13 and inicio becomes 2026-11-14.
    todos(state, fim.addMonths(-1).addDays(1), fim);
}
BENCHMARK(BM_TodosMes)->Unit(benchmark::kMillisecond);

static void BM_TodosAno(benchmark::State& state) {
    const QDate fim = ultimoDia();
    // A year the same way: fim = 2026-12-13 gives inicio = 2025-12-14.
    todos(state, fim.addYears(-1).addDays(1), fim);
}
BENCHMARK(BM_TodosAno)->Unit(benchmark::kMillisecond);

static void BM_ChaveUmaTecla(benchmark::State& state) {
    Tf_TransacoesFinanceira* r = f_TransacoesFinanceira;
    const qint64 maior = db::value(QStringLiteral("SELECT MAX(IDTRANSACOES) FROM TRANSACOES")).toLongLong();
    // Half of the highest id is typed as the key, which places it inside the id range. Integer
    // division turns MAX 10001 into 5000.
    r->Edit1->setText(QString::number(maior / 2));
    for (auto _ : state) {
        r->Edit1KeyUp();
        benchmark::DoNotOptimize(DataModule1->Q_Lancamento->recordCount());
    }
    state.counters["linhas"] = DataModule1->Q_Lancamento->recordCount();
    // The key edit is cleared afterwards, so the benchmarks that follow start without this key.
    r->Edit1->clear();
}
BENCHMARK(BM_ChaveUmaTecla)->Unit(benchmark::kMillisecond);

static void BM_ExtratoAno(benchmark::State& state) {
    const QDate fim = ultimoDia();
    Tf_TransacoesFinanceira* r = f_TransacoesFinanceira;
    r->DateTimePicker1->setDate(fim.addYears(-1).addDays(1));
    r->DateTimePicker2->setDate(fim);
    // The year's transactions are loaded once, outside the timed loop. Only building the
    // statement's page model from these same rows is measured.
    r->SpeedButton1Click();
    const db::RowSet linhas = DataModule1->Q_Lancamento->rows();
    int paginas = 0;
    for (auto _ : state) {
        const report::PageModel m = ExtratoBancario(linhas).paginas();
        paginas = m.pageCount();
        benchmark::DoNotOptimize(paginas);
    }
    state.counters["linhas"] = linhas.rowCount();
    state.counters["paginas"] = paginas;
}
BENCHMARK(BM_ExtratoAno)->Unit(benchmark::kMillisecond);

static void BM_PrimeiraAbertura(benchmark::State& state) {
    db::DataQuery* q = DataModule1->Q_Lancamento;
    for (auto _ : state) {
        // Closing the query and resetting its SQL and parameters forces a full open of the ledger
        // query with no parameters on every iteration.
        q->close();
        q->setSql(TDataModule1::sqlLancamento());
        q->setParams({});
        q->open();
        benchmark::DoNotOptimize(q->recordCount());
    }
    state.counters["linhas"] = q->recordCount();
}
BENCHMARK(BM_PrimeiraAbertura)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    // No message is expected: any is a failure of the benchmark.
    ui::setResponder([](const ui::Message& m) {
        std::fprintf(stderr, "mensagem inesperada: %s\n", qPrintable(m.text));
        std::exit(3);
        // This return is never reached after std::exit. It only gives the lambda its int return
        // type.
        return int(ui::IDOK);
    });
    // The responder is installed before the screens are created, so a message raised while
    // creating them also ends the run.
    aplicacao::criarTelas();
    f_TransacoesFinanceira->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aplicacao::destruirTelas();
    benchsupport::fechaBanco();
    return 0;
}
