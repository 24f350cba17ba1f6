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
        schema::upgrade(db::Database::connection());
        const qint64 trips = db::value(QStringLiteral("SELECT COUNT(*) FROM VIAGEM")).toLongLong();
        std::fprintf(stderr, "banco: %s, %lld viagens\n", qPrintable(db::Database::settings().describe()),
                     static_cast<long long>(trips));
        if (trips == 0) {
            std::fprintf(stderr, "O banco está vazio: gere a frota com quelmar-gerador primeiro.\n");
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
