// Refuelling search ("Pesquisar": statement, rows, grid) for a month and a year of every branch,
// and a refuelling saved on a trip from the trip editor, with the editor's fuel grid reloaded.
// The saves are deleted again, so the measured database keeps its content.

#include "app/aplicacao.h"
#include "bench/benchsupport.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "fuel/abastecimento.h"
#include "fuel/cabastecimento1.h"
#include "trips/cadastrodeviagem.h"

#include <QCheckBox>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The last day with data in the reference fleet.
QDate ultimoDia() {
    return brasil::toDate(db::value(QStringLiteral("SELECT MAX(DATA) FROM ABASTECIMENTO")));
}

void pesquisa(benchmark::State& state, const QDate& inicio, const QDate& fim) {
    f_CAbastecimento1->edtFilial->clear();
    f_CAbastecimento1->Data1->setDate(inicio);
    f_CAbastecimento1->data2->setDate(fim);
    for (auto _ : state) {
        f_CAbastecimento1->cxButton1Click();
        benchmark::DoNotOptimize(f_CAbastecimento1->cxGrid1->rowCount());
    }
    benchsupport::contaMemoria(state, f_CAbastecimento1->cxGrid1);
}

} // namespace

static void BM_PesquisaMes(benchmark::State& state) {
    const QDate fim = ultimoDia();
    pesquisa(state, fim.addMonths(-1).addDays(1), fim);
}
BENCHMARK(BM_PesquisaMes)->Unit(benchmark::kMillisecond);

static void BM_PesquisaAno(benchmark::State& state) {
    const QDate fim = ultimoDia();
    pesquisa(state, fim.addYears(-1).addDays(1), fim);
}
BENCHMARK(BM_PesquisaAno)->Unit(benchmark::kMillisecond);

// The whole history: ten years of the reference fleet.
static void BM_PesquisaDezAnos(benchmark::State& state) {
    const QDate fim = ultimoDia();
    pesquisa(state, fim.addYears(-10).addDays(1), fim);
}
BENCHMARK(BM_PesquisaDezAnos)->Unit(benchmark::kMillisecond);

static void BM_SalvaNaViagemERecarrega(benchmark::State& state) {
    // The trip open in the editor: the latest trip, with its branch and vehicle.
    const db::RowSet viagem =
        db::select(QStringLiteral("SELECT V.IDVIAGEM, V.CODFILIAL, V.PLACA, F.FANTASIA FROM VIAGEM V LEFT "
                                  "JOIN FILIAL F ON F.CODIGO = V.CODFILIAL "
                                  "WHERE V.IDVIAGEM = (SELECT MAX(IDVIAGEM) FROM VIAGEM)"));
    const QString fornecedor = db::value(QStringLiteral("SELECT MIN(FANTASIA) FROM FORNECEDOR")).toString();
    const QString funcionario = db::value(QStringLiteral("SELECT MIN(NOME) FROM FUNCIONARIO")).toString();

    Tf_CadastrodeViagem* editor = f_CadastrodeViagem;
    if (!editor->edtFilial) // an editor without its inputs yet
        editor->edtFilial = new UpperLineEdit(editor);
    editor->codviagem = brasil::plainText(viagem.value(0, QStringLiteral("IDVIAGEM")));
    editor->edtFilial->setText(brasil::plainText(viagem.value(0, QStringLiteral("CODFILIAL"))));

    Tf_Abastecimento* e = f_Abastecimento;
    e->carregaFilial();
    e->carregaCombustivel();
    e->carregaFunc();
    e->carregaFornec();

    QStringList inseridos;
    for (auto _ : state) {
        state.PauseTiming();
        e->codoperacao = 1;
        e->ckPago->setEnabled(true);
        e->ckPago->setChecked(true);
        e->cbFilial->setText(viagem.value(0, QStringLiteral("FANTASIA")).toString());
        e->edtPlaca->setText(viagem.value(0, QStringLiteral("PLACA")).toString());
        e->data->setDate(QDate(2026, 12, 13));
        e->kmAbs->setText(QStringLiteral("123.456,7"));
        e->cbCombustivel->setText(QStringLiteral("DIESEL S10"));
        e->edtQt->setText(QStringLiteral("312,5"));
        e->edtValor->setText(QStringLiteral("1.890,63"));
        e->cbFornecedor->setText(fornecedor);
        e->cbFunc->setText(funcionario);
        e->edtDocumento->setText(QStringLiteral("4711"));
        ui::show(e);
        state.ResumeTiming();

        e->cxButton1Click();

        state.PauseTiming();
        inseridos << e->numabastecimento;
        state.ResumeTiming();
    }
    for (const QString& k : std::as_const(inseridos))
        db::exec(QStringLiteral("DELETE FROM ABASTECIMENTO WHERE IDABS = :k"),
                 {{QStringLiteral("k"), k.toLongLong()}});
}
BENCHMARK(BM_SalvaNaViagemERecarrega)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    // Success messages are answered at once; anything else is a failure of the benchmark.
    ui::setResponder([](const ui::Message& m) {
        if (m.title != QStringLiteral("Confirmação")) {
            std::fprintf(stderr, "mensagem inesperada: %s\n", qPrintable(m.text));
            std::exit(3);
        }
        return int(ui::IDOK);
    });
    aplicacao::criarTelas();
    f_CAbastecimento1->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aplicacao::destruirTelas();
    benchsupport::fechaBanco();
    return 0;
}
