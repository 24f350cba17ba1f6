// Export of the trip search's list for a year of the configured database (the reference fleet)
// to XLSX and to CSV, as "Exportar para Excel…" / "Exportar CSV…" write them (the list read from
// the grid included), and a backup of the whole database (SQLite). Files go to a temporary folder
// that is removed at the end.

#include "app/aplicacao.h"
#include "app/copiaseguranca.h"
#include "bench/benchsupport.h"
#include "core/db/database.h"
#include "core/export/csvexport.h"
#include "core/export/xlsxexport.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/gridexport.h"
#include "core/widgets/upperlineedit.h"
#include "trips/viagempesquisa.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace Qt::StringLiterals;

QTemporaryDir* pasta = nullptr;

void consultaAno() {
    f_ViagemPesquisa->edtFilial->clear();
    f_ViagemPesquisa->Data1->setText(u"01/01/2026"_s);
    f_ViagemPesquisa->data2->setText(u"31/12/2026"_s);
    f_ViagemPesquisa->consulta();
}

void exporta(benchmark::State& state, bool xlsx) {
    consultaAno();
    const QString arquivo = pasta->filePath(xlsx ? u"viagens.xlsx"_s : u"viagens.csv"_s);
    for (auto _ : state) {
        const exporter::Table t = gridexport::table(*f_ViagemPesquisa->cxGrid1);
        const exporter::Result r = xlsx ? exporter::writeXlsx(t, arquivo) : exporter::writeCsv(t, arquivo);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.error));
            break;
        }
    }
    state.counters["linhas"] = f_ViagemPesquisa->cxGrid1->rowCount();
    state.counters["KiB"] = double(QFileInfo(arquivo).size()) / 1024.0;
}

void BM_ExportarExcelAno(benchmark::State& state) {
    exporta(state, true);
}
BENCHMARK(BM_ExportarExcelAno)->Unit(benchmark::kMillisecond);

void BM_ExportarCsvAno(benchmark::State& state) {
    exporta(state, false);
}
BENCHMARK(BM_ExportarCsvAno)->Unit(benchmark::kMillisecond);

void BM_CopiaDeSeguranca(benchmark::State& state) {
    if (db::Database::engine() != db::Engine::SQLite) {
        state.SkipWithError("PostgreSQL: a cópia é feita com pg_dump");
        return;
    }
    const QString arquivo = pasta->filePath(u"copia.db"_s);
    for (auto _ : state) {
        try {
            copiaseguranca::grava(arquivo);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["MiB"] = double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CopiaDeSeguranca)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    QTemporaryDir temporaria;
    pasta = &temporaria;
    aplicacao::criarTelas();
    ui::setResponder([](const ui::Message&) { return int(ui::IDOK); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::setResponder({});
    aplicacao::destruirTelas();
    benchsupport::fechaBanco();
    return 0;
}
