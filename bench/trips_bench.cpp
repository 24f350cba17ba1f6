// The trip screens on the configured database (the reference fleet): "Consultar" for a month and
// for a year, opening a listed trip in the editor, a new trip's "Salva" and an expense line's
// "Salvar". What the saves write is deleted again outside the measured time.

#include "app/aplicacao.h"
#include "bench/benchsupport.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/ui/busyindicator.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "trips/cadastrodeviagem.h"
#include "trips/viagempesquisa.h"
#include "trips/viagemsql.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace Qt::StringLiterals;

// The branch field is cleared and both dates are typed as dd/MM/yyyy text, as an operator would,
// before consulta() fills cxGrid1. The later benchmarks read the grid's rows after this call.
void consulta(const QString& inicio, const QString& fim) {
    f_ViagemPesquisa->edtFilial->clear();
    f_ViagemPesquisa->Data1->setText(inicio);
    f_ViagemPesquisa->data2->setText(fim);
    f_ViagemPesquisa->consulta();
}

void BM_ConsultarMes(benchmark::State& state) {
    for (auto _ : state)
        consulta(u"01/06/2026"_s, u"30/06/2026"_s);
    // Read after the loop, so it counts the rows of the last query run.
    state.counters["viagens"] = f_ViagemPesquisa->cxGrid1->rowCount();
    benchsupport::contaMemoria(state, f_ViagemPesquisa->cxGrid1);
}
BENCHMARK(BM_ConsultarMes)->Unit(benchmark::kMillisecond);

void BM_ConsultarAno(benchmark::State& state) {
    for (auto _ : state)
        consulta(u"01/01/2026"_s, u"31/12/2026"_s);
    state.counters["viagens"] = f_ViagemPesquisa->cxGrid1->rowCount();
    benchsupport::contaMemoria(state, f_ViagemPesquisa->cxGrid1);
}
BENCHMARK(BM_ConsultarAno)->Unit(benchmark::kMillisecond);

// The whole history: the ten years of the reference fleet.
void BM_ConsultarDezAnos(benchmark::State& state) {
    for (auto _ : state)
        consulta(u"01/12/2016"_s, u"31/12/2026"_s);
    state.counters["viagens"] = f_ViagemPesquisa->cxGrid1->rowCount();
    benchsupport::contaMemoria(state, f_ViagemPesquisa->cxGrid1);
    // Queries June 2026 again after measuring, so the grid does not keep the ten-year list.
    consulta(u"01/06/2026"_s, u"30/06/2026"_s);
}
BENCHMARK(BM_ConsultarDezAnos)->Unit(benchmark::kMillisecond);

void BM_SoSelectAno(benchmark::State& state) {
    // Only the database select for 2026 is timed, with the SQL built once outside the loop.
    // Compared with BM_ConsultarAno, this shows what the screen adds on top of the query.
    const QString sql = viagemsql::consulta(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            db::select(sql, {{u"inicio"_s, QDate(2026, 1, 1)}, {u"fim"_s, QDate(2026, 12, 31)}}));
}
BENCHMARK(BM_SoSelectAno)->Unit(benchmark::kMillisecond);

void BM_AbrirViagem(benchmark::State& state) {
    consulta(u"01/06/2026"_s, u"30/06/2026"_s);
    DataGrid* g = f_ViagemPesquisa->cxGrid1;
    int linha = 0;
    for (auto _ : state) {
        // Walks the listed trips in turn. With 3 rows, the iterations open rows 0, 1, 2, 0, 1 and
        // so on.
        g->setCurrentRow(linha++ % g->rowCount());
        f_ViagemPesquisa->cxGrid1DBTableView1CellDblClick();
    }
    // These counts come from the trip opened last.
    state.counters["abastecimentos"] = f_CadastrodeViagem->DBGrid1->rowCount();
    state.counters["despesas"] = f_CadastrodeViagem->DBGrid2->rowCount();
    // Closes the editor that the last double-click left open.
    f_CadastrodeViagem->close();
}
BENCHMARK(BM_AbrirViagem)->Unit(benchmark::kMillisecond);

/// A trip of the reference fleet with its master data, to type a new one like it.
struct Modelo {
    // filial, placa, motorista and portaria come from an existing trip; item and fornecedor come
    // from the master tables.
    QString filial, placa, motorista, portaria, item, fornecedor;
};

Modelo modelo() {
    // Only the first row is used, that is, the first trip found whose gate exit is on 15/06/2026,
    // with its driver's name and exit gate.
    const db::RowSet r = db::select(
        u"SELECT V.CODFILIAL, V.PLACA, F.NOME, P.PORTARIA FROM VIAGEM V "
        "JOIN FUNCIONARIO F ON F.MATRICULA = V.CODFUNC JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = V.IDVIAGEM "
        "JOIN PORTARIA P ON P.CODIGOPORTARIA = M.IDPOTARIASAIDA WHERE M.DATASAIDA = :d"_s,
        {{u"d"_s, QDate(2026, 6, 15)}});
    Modelo m{brasil::plainText(r.value(0, 0)),
             r.value(0, 1).toString(),
             r.value(0, 2).toString(),
             r.value(0, 3).toString(),
             {},
             {}};
    // The item with the lowest IDITEM, and the active supplier (SITUACAO 'A') with the lowest
    // IDFORNEC.
    m.item = db::value(u"SELECT ITEM FROM ITEM ORDER BY IDITEM"_s).toString();
    m.fornecedor =
        db::value(u"SELECT FANTASIA FROM FORNECEDOR WHERE SITUACAO = 'A' ORDER BY IDFORNEC"_s).toString();
    return m;
}

void BM_SalvaNovaViagem(benchmark::State& state) {
    const Modelo m = modelo();
    Tf_CadastrodeViagem* v = f_CadastrodeViagem;
    // Filling the form is paused, so each measurement covers only btnSalvarClick.
    for (auto _ : state) {
        state.PauseTiming();
        f_ViagemPesquisa->cxButton3Click(); // "Nova Viagem": provisional key, cleared editor
        v->edtFilial->setText(m.filial);
        v->edtPlaca->setText(m.placa);
        v->cbMotorista->setText(m.motorista);
        // Values are typed in Brazilian format, with '.' for thousands and ',' for decimals.
        v->edtValorFrete->setText(u"4.500,00"_s);
        v->edtRota->setText(u"CURITIBA - SANTOS"_s);
        v->dataSaida->setText(u"20/06/2026"_s);
        v->edtKmSaida->setText(u"250300,5"_s);
        v->cbPortariaSaida->setText(m.portaria);
        v->dtAdiantamento->setText(u"19/06/2026"_s);
        v->edtValorAdiantamento->setText(u"1.500,00"_s);
        state.ResumeTiming();

        v->btnSalvarClick();

        state.PauseTiming();
        // After a save, codviagem holds the new trip's key. A key that is zero or less ends the
        // benchmark with an error instead of timing a save that wrote nothing.
        const qint64 id = v->codviagem.toLongLong();
        if (id <= 0) {
            state.SkipWithError("a gravação não aconteceu");
            break;
        }
        // The rows that carry IDVIAGEM are deleted first and the VIAGEM row last, all in one
        // transaction, so the table is back to its earlier contents before the next save.
        db::inTransaction([id] {
            for (const char* t : {"ADIANTAMENTO", "MOVIMENTAPORTARIA", "VIAGEM"})
                db::exec(u"DELETE FROM "_s + QLatin1String(t) + u" WHERE IDVIAGEM = :id"_s, {{u"id"_s, id}});
        });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SalvaNovaViagem)->Unit(benchmark::kMillisecond);

void BM_SalvarDespesa(benchmark::State& state) {
    const Modelo m = modelo();
    consulta(u"01/06/2026"_s, u"30/06/2026"_s);
    // Opens the trip at the grid's current row after the June query.
    f_ViagemPesquisa->cxGrid1DBTableView1CellDblClick();
    Tf_CadastrodeViagem* v = f_CadastrodeViagem;
    // The highest expense key before any save. After each save, every DESPESA row above it is
    // deleted, so each measured save starts from the same table.
    const qint64 maior = db::value(u"SELECT MAX(IDDESPESA) FROM DESPESA"_s).toLongLong();
    for (auto _ : state) {
        state.PauseTiming();
        v->dataDespesa->setText(u"21/06/2026"_s);
        v->cbItem->setText(m.item);
        v->edtQtdeDespesas->setText(u"1"_s);
        v->edtValorDespesas->setText(u"87,40"_s);
        v->cbFornecedor->setText(m.fornecedor);
        state.ResumeTiming();

        // Only the expense "Salvar" is timed.
        v->cxButton2Click();

        state.PauseTiming();
        db::exec(u"DELETE FROM DESPESA WHERE IDDESPESA > :m"_s, {{u"m"_s, maior}});
        state.ResumeTiming();
    }
    // Closes the editor opened before the loop.
    v->close();
}
BENCHMARK(BM_SalvarDespesa)->Unit(benchmark::kMillisecond);

} // namespace

// With QUELMAR_CAPTURAS=DIR: pictures of the ten-year list with its sums and of the busy
// indicator over the screen while that list loads, before the measurements.
void capturas(const QString& pasta) {
    Tf_ViagemPesquisa* t = f_ViagemPesquisa;
    t->show();
    // A normal window of fixed size, 1024x768, so the pictures always have the same dimensions.
    t->setWindowState(Qt::WindowNoState);
    t->resize(1024, 768);
    QCoreApplication::processEvents();
    QImage indicador;
    QTimer relogio;
    // The timer is checked every 20 ms. It can fire only while the query code lets events run,
    // which is how the busy indicator gets caught while it is visible.
    relogio.setInterval(20);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ui::BusyIndicator* b = ui::BusyIndicator::current();
        // Only the first tick that finds a visible indicator takes the picture; after that,
        // indicador is no longer null.
        if (!b || !b->isVisible() || !indicador.isNull())
            return;
        indicador = t->grab().toImage();
        QPainter p(&indicador);
        // The indicator is drawn separately onto the screen's picture, at its position mapped from
        // global coordinates into the screen.
        p.drawPixmap(t->mapFromGlobal(b->frameGeometry().topLeft()), b->grab());
    });
    relogio.start();
    consulta(u"01/12/2016"_s, u"31/12/2026"_s);
    relogio.stop();
    // No file is written if the indicator was never seen visible.
    if (!indicador.isNull())
        indicador.save(pasta + u"/viagens_carregando.png"_s);
    // The period typed stays in its fields; the sums are at the right of the list.
    t->Data1->setText(u"01/12/2016"_s);
    t->data2->setText(u"31/12/2026"_s);
    t->grab().save(pasta + u"/viagens_dez_anos.png"_s);
    QScrollBar* barra = t->cxGrid1->view()->horizontalScrollBar();
    // Scrolls to the far right, where the sums are.
    barra->setValue(barra->maximum());
    // Lets the scrolled list repaint before it is grabbed.
    QCoreApplication::processEvents();
    t->grab().save(pasta + u"/viagens_dez_anos_somas.png"_s);
    t->hide();
}

int main(int argc, char** argv) {
    benchsupport::iniciaAplicacao(argc, argv);
    benchsupport::abreBanco();
    aplicacao::criarTelas();
    // Runs only when the variable names a folder, before any measurement.
    if (const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS"); !pasta.isEmpty())
        capturas(pasta);
    // Success messages are answered at once, as an operator pressing OK.
    ui::setResponder([](const ui::Message& msg) {
        // Warnings, and every message not titled "Confirmação", go to stderr. They are still
        // answered with OK, so a failed save shows on stderr without stopping the run.
        if (msg.flags & ui::MB_ICONWARNING || msg.title != u"Confirmação"_s)
            std::fprintf(stderr, "%s\n", qPrintable(msg.text));
        return int(ui::IDOK);
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes the automatic responder before the screens are destroyed.
    ui::setResponder({});
    aplicacao::destruirTelas();
    benchsupport::fechaBanco();
    return 0;
}
