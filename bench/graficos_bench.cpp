// The revenue charts on the configured database (the reference fleet): the charts of a year's
// figures built and drawn (the figures read once beforehand, as the report screen hands them),
// and a vehicle's monthly chart, which reads twelve months of figures. Nothing is written.

#include "app/aplicacao.h"
#include "bench/benchsupport.h"
#include "reports/faturamento.h"
#include "reports/graficos.h"
#include "reports/telagraficos.h"

#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

const QDate kFim = QDate::currentDate();
const QDate kInicio = kFim.addYears(-1).addDays(1);

/// Paints a chart view as the screen would, off-screen.
void pinta(QChartView* v) {
    QImage img(v->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    v->render(&p);
}

void BM_FigurasDoAno(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(faturamento::consulta(kInicio, kFim));
}
BENCHMARK(BM_FigurasDoAno)->Unit(benchmark::kMillisecond);

void BM_GraficosDoAno(benchmark::State& state) {
    const db::RowSet figuras = faturamento::consulta(kInicio, kFim);
    f_Graficos->cbQuantidade->setCurrentIndex(int(state.range(0)));
    for (auto _ : state) {
        f_Graficos->mostra(figuras, kInicio, kFim);
        pinta(f_Graficos->grFaturamento);
        pinta(f_Graficos->grMediaKm);
    }
    state.counters["veiculos"] = double(f_Graficos->barrasFaturamento().size());
}
BENCHMARK(BM_GraficosDoAno)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_MensalDeUmVeiculo(benchmark::State& state) {
    const db::RowSet figuras = faturamento::consulta(kInicio, kFim);
    f_Graficos->mostra(figuras, kInicio, kFim);
    const QString veiculo = f_Graficos->barrasMediaKm().value(0).veiculo;
    for (auto _ : state) {
        f_Graficos->mostraMensal(veiculo, kFim);
        pinta(f_Graficos->grMensal);
    }
}
BENCHMARK(BM_MensalDeUmVeiculo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    aplicacao::criarTelas();
    f_Graficos->resize(1000, 700);
    f_Graficos->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aplicacao::destruirTelas();
    benchsupport::fechaBanco();
    return 0;
}
