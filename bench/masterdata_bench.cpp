// The employee search on the configured database (the reference fleet): one key release in the
// name edit, which lists the employees whose name starts with the text and the licences of the
// first one, for a one-letter and a three-letter prefix; the same for a CPF prefix; and the branch
// list the main menu re-reads. Nothing is written.

#include "app/aplicacao.h"
#include "bench/benchsupport.h"
#include "core/db/dataquery.h"
#include "core/db/sql.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/editafuncionario.h"
#include "masterdata/empresa.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

using namespace Qt::StringLiterals;

/// The commonest name prefix of `tamanho` letters in the fleet.
QString prefixoComum(int tamanho) {
    return db::value(u"SELECT P FROM (SELECT SUBSTR(NOME, 1, %1) AS P, COUNT(*) AS N FROM FUNCIONARIO "
                     "GROUP BY SUBSTR(NOME, 1, %1)) X ORDER BY N DESC, P LIMIT 1"_s.arg(tamanho))
        .toString();
}

/// The text already typed, then the release of its last key.
void soltaTecla(UpperLineEdit* edit, const QString& texto, benchmark::State& state) {
    edit->setText(texto);
    QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, texto.right(1));
    for (auto _ : state)
        QApplication::sendEvent(edit, &solta);
}

void BM_BuscaNome(benchmark::State& state) {
    Tf_EditaFuncionario* p = f_EditaFuncionario;
    p->limpaPesquisa();
    const QString prefixo = prefixoComum(int(state.range(0)));
    soltaTecla(p->edtFuncionario, prefixo, state);
    state.SetLabel(prefixo.toStdString());
    state.counters["funcionarios"] = p->cxGrid1->rowCount();
    state.counters["habilitacoes"] = p->cxGrid2->rowCount();
}
BENCHMARK(BM_BuscaNome)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_BuscaCpf(benchmark::State& state) {
    Tf_EditaFuncionario* p = f_EditaFuncionario;
    p->limpaPesquisa();
    const QString cpf = db::value(u"SELECT MIN(CPF) FROM FUNCIONARIO"_s).toString().left(int(state.range(0)));
    soltaTecla(p->edtCpf, cpf, state);
    state.counters["funcionarios"] = p->cxGrid1->rowCount();
}
BENCHMARK(BM_BuscaCpf)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_ListaFiliais(benchmark::State& state) {
    for (auto _ : state)
        f_Empresa->abreFilial();
    state.counters["filiais"] = f_Empresa->cxGrid1->rowCount();
}
BENCHMARK(BM_ListaFiliais)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    aplicacao::criarTelas();
    f_EditaFuncionario->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aplicacao::destruirTelas();
    benchsupport::fechaBanco();
    return 0;
}
