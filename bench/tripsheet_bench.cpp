// The trip detail sheet of a trip with 200 fuel and 200 expense lines, on a SQLite database of its
// own (a temporary file): loading the six data sets, laying the pages out, and both.
// `bench_tripsheet --sample-pdf <file> [lines]` writes that trip's sheet (default 4 lines of each
// kind) as a PDF instead of measuring.

#include "core/db/database.h"
#include "core/db/sql.h"
#include "core/report/painter.h"
#include "core/ui/ambiente.h"
#include "schema/schema.h"
#include "trips/fichaviagem.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace Qt::StringLiterals;

// The key of the one seeded trip. The seed and every query use it.
constexpr qint64 kViagem = 4217;

// A short form of db::exec with no parameters by default.
void exec(const QString& sql, const db::Params& p = {}) {
    db::exec(sql, p);
}

/// Master data and one closed trip with `lines` fuel lines and `lines` expense lines.
void semeia(int lines) {
    // All the seed rows go in in one transaction.
    db::inTransaction([lines] {
        exec(u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (1, 'MATRIZ CURITIBA')"_s);
        exec(u"INSERT INTO VEICULO (CODVEICULO, VEICULO, PLACA) VALUES (1, 'SCANIA R450 6X4', 'BRA2E19')"_s);
        exec(u"INSERT INTO FUNCIONARIO (MATRICULA, NOME) VALUES (11, 'JOÃO DA SILVA PEREIRA')"_s);
        exec(
            u"INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA) VALUES (1, 1, 'PORTARIA 1 - MATRIZ')"_s);
        exec(
            u"INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA) VALUES (2, 1, 'PORTARIA 2 - PÁTIO')"_s);
        const QStringList itens = {u"PEDÁGIO"_s, u"ALIMENTAÇÃO"_s, u"PERNOITE"_s, u"BORRACHARIA"_s,
                                   u"LAVAGEM"_s};
        for (int i = 0; i < itens.size(); ++i)
            exec(u"INSERT INTO ITEM (IDITEM, ITEM) VALUES (:k, :n)"_s,
                 {{u"k"_s, i + 1}, {u"n"_s, itens.at(i)}});
        const QStringList fornecedores = {u"POSTO GRAAL REGISTRO"_s, u"AUTO POSTO TRÊS IRMÃOS"_s,
                                          u"RESTAURANTE DO TREVO"_s, u"CONCESSIONÁRIA AUTOBAN"_s};
        for (int i = 0; i < fornecedores.size(); ++i)
            exec(u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (:k, :n, 'A')"_s,
                 {{u"k"_s, i + 1}, {u"n"_s, fornecedores.at(i)}});

        exec(u"INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, CODFUNC, ROTA, SITUACAO, OBS, VLFRETE, "
             u"COMISSAO) "
             "VALUES (:v, 1, 'BRA2E19', 11, 'CURITIBA - CAMPINAS - CURITIBA', 'FECHADO', :obs, 18500, 10)"_s,
             {{u"v"_s, kViagem},
              {u"obs"_s,
               u"CARGA DE CIMENTO ENSACADO PARA O DEPÓSITO DE CAMPINAS; DESCARGA AGENDADA PARA AS 7H."_s}});
        // The arrival km grows with the line count, using integer division. For 200 lines it is
        // 412350 + 1830.5 × 51 = 505705.5; for 4 lines it is 412350 + 1830.5 × 2 = 416011.
        exec(u"INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDPOTARIASAIDA, KMSAIDA, DATASAIDA, "
             u"IDPORTARIAENTRADA, "
             "KMENTRADA, DATAENTRADA, IDVIAGEM) VALUES (1, 1, 412350, :ds, 2, :ke, :de, :v)"_s,
             {{u"ds"_s, QDate(2026, 3, 2)},
              {u"ke"_s, 412350 + 1830.5 * (1 + lines / 4)},
              {u"de"_s, QDate(2026, 3, 8)},
              {u"v"_s, kViagem}});
        exec(u"INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM, VALORADIANTAMENTO, OBS, DATAADIANTAMENTO, "
             u"DATAACERTO) "
             "VALUES (1, :v, 3000, 'ADIANTAMENTO EM ESPÉCIE', :da, :dc)"_s,
             {{u"v"_s, kViagem}, {u"da"_s, QDate(2026, 3, 1)}, {u"dc"_s, QDate(2026, 3, 9)}});
        // Each pass adds one fuel line and one expense line. Dates cycle over seven days from 2
        // March 2026. For i = 4: fuel on 6 March, 184 litres at 6.19 = 1138.96, fuel type 5,
        // supplier 1, not paid from the advance; expense item 5, quantity 2, value 37.9 + 4 × 4.35
        // = 55.3, supplier 3, paid from the advance.
        for (int i = 0; i < lines; ++i) {
            const QDate dia = QDate(2026, 3, 2).addDays(i % 7);
            const double litros = 180.0 + i % 40;
            exec(u"INSERT INTO ABASTECIMENTO (IDABS, IDVIAGEM, CODFILIAL, CODVEICULO, DATA, HODOMETRO, "
                 u"COMBUSTIVEL, "
                 "QTDE, CODFORNEC, CODFUNC, NUMDOC, PAGOADIANTAMENTO, VALORTOTAL) "
                 "VALUES (:k, :v, 1, 1, :d, :h, :c, :q, :f, 11, :k, :p, :t)"_s,
                 {{u"k"_s, i + 1},
                  {u"v"_s, kViagem},
                  {u"d"_s, dia},
                  {u"h"_s, 412350 + 457.5 * i},
                  {u"c"_s, i % 5 == 4 ? 5 : 1},
                  {u"q"_s, litros},
                  {u"f"_s, 1 + i % 2},
                  {u"p"_s, i % 3 == 0 ? u"S"_s : u"N"_s},
                  {u"t"_s, litros * 6.19}});
            exec(u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, DATA, CODITEM, QTDE, VALOR, CODFORNEC, "
                 u"PAGOADIANTAMENTO) "
                 "VALUES (:k, :v, :d, :i, :q, :t, :f, :p)"_s,
                 {{u"k"_s, i + 1},
                  {u"v"_s, kViagem},
                  {u"d"_s, dia},
                  {u"i"_s, 1 + i % 5},
                  {u"q"_s, 1 + i % 3},
                  {u"t"_s, 37.9 + (i % 11) * 4.35},
                  {u"f"_s, 3 + i % 2},
                  {u"p"_s, i % 4 == 0 ? u"S"_s : u"N"_s}});
        }
    });
}

// Returns a sheet with the seeded trip's six data sets already loaded.
FichaViagem carregada() {
    FichaViagem f;
    f.consultaPrint(QString::number(kViagem));
    return f;
}

// The same object reloads the trip each iteration.
void BM_FichaConsultaPrint(benchmark::State& state) {
    FichaViagem f;
    for (auto _ : state)
        f.consultaPrint(QString::number(kViagem));
    // Fuel plus expense lines: 400 with the default seed.
    state.counters["linhas"] = f.ado_Abastecimento.rowCount() + f.ado_despesa.rowCount();
}
BENCHMARK(BM_FichaConsultaPrint)->Unit(benchmark::kMillisecond);

void BM_FichaPaginas(benchmark::State& state) {
    // Loaded once outside the timing, so the loop measures only the page layout.
    const FichaViagem f = carregada();
    int pages = 0;
    for (auto _ : state) {
        pages = f.paginas().pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["paginas"] = pages;
}
BENCHMARK(BM_FichaPaginas)->Unit(benchmark::kMillisecond);

void BM_FichaConsultaEPaginas(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        // Loading and layout together, on a fresh sheet each iteration.
        pages = carregada().paginas().pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["paginas"] = pages;
}
BENCHMARK(BM_FichaConsultaEPaginas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The application lives on main's stack: it must go before the process's exit handlers run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::configuraAmbiente();
    // The temporary folder, with the database file in it, is removed when main returns.
    QTemporaryDir dir;
    db::Settings settings;
    settings.engine = db::Engine::SQLite;
    settings.sqlitePath = dir.filePath(u"ficha.db"_s);
    try {
        db::Database::open(settings);
        schema::upgrade(db::Database::connection());
        // The PDF mode needs the file as argv[2]. argv[3] is an optional line count read with
        // atoi, so non-numeric text gives 0 and a trip with no lines.
        const bool sample = argc >= 3 && std::strcmp(argv[1], "--sample-pdf") == 0;
        semeia(sample ? (argc >= 4 ? std::atoi(argv[3]) : 4) : 200);
        if (sample) {
            // Returns 1 when the PDF could not be written. In this mode no benchmark runs.
            const bool ok = report::writePdf(carregada().paginas(), QString::fromLocal8Bit(argv[2]));
            db::Database::close();
            return ok ? 0 : 1;
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 2;
    }
    // Only reached when measuring, so the PDF arguments are never passed to the benchmark library.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::Database::close();
    return 0;
}
