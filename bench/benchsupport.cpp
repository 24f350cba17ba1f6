/*
 * Shared setup and measurement helpers for the benchmark programs. A main() calls iniciaAplicacao
 * first, then abreBanco, runs its benchmarks and ends with fechaBanco. abreBanco opens the
 * configured database, upgrades its schema and ends the process with exit code 2 when the database
 * is empty or cannot be used. The memory helpers read the process's peak and current resident
 * size, and contaMemoria records them with a grid's row storage as benchmark counters.
 */
#include "bench/benchsupport.h"
#include "core/ui/ambiente.h"

#include "core/db/database.h"
#include "core/db/sql.h"
#include "core/ui/screens.h"
#include "schema/schema.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace benchsupport {

void iniciaAplicacao(int& argc, char** argv) {
    // The variable must be set before the QApplication exists, because Qt picks its platform when
    // it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit, static destructors of Qt and of the benchmark library run in an
    // order that a destroyed QApplication does not survive.
    new QApplication(argc, argv);
    ui::configuraAmbiente();
    ui::setNonBlockingModal(true);
}

void abreBanco() {
    try {
        db::Database::open(db::Settings::load());
        // The schema is upgraded before the first query, so the trip count below reads the current
        // tables.
        schema::upgrade(db::Database::connection());
        const qint64 trips = db::value(QStringLiteral("SELECT COUNT(*) FROM VIAGEM")).toLongLong();
        std::fprintf(stderr, "banco: %s, %lld viagens\n", qPrintable(db::Database::settings().describe()),
                     static_cast<long long>(trips));
        if (trips == 0) {
            std::fprintf(stderr, "O banco está vazio: gere a frota com quelmar-gerador primeiro.\n");
            // An empty database and a DbError both end with exit code 2.
            std::exit(2);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        std::exit(2);
    }
}

void fechaBanco() {
    db::Database::close();
}

} // namespace benchsupport

#include "core/widgets/datagrid.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

namespace benchsupport {

double picoDeMemoriaMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // On Linux ru_maxrss is in kilobytes, so 524288 becomes 512.0 MB.
    return double(u.ru_maxrss) / 1024.0;
}

double memoriaAtualMB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    // The second field of statm is the resident page count: 25600 pages of 4096 bytes give 100 MB.
    // The result is 0 when the file cannot be opened or has fewer than two fields.
    return campos.size() > 1 ? double(campos.at(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

void contaMemoria(benchmark::State& state, const DataGrid* grid)
{
    const int linhas = grid->rowCount();
    state.counters["linhas"] = linhas;
    // The values plus the sort model's two row maps.
    state.counters["grade_B_por_linha"] =
        linhas > 0 ? double(grid->rows().memoryUsage()) / linhas + 2 * sizeof(int) : 0.0;
    state.counters["rss_MB"] = memoriaAtualMB();
    state.counters["pico_MB"] = picoDeMemoriaMB();
}

} // namespace benchsupport
