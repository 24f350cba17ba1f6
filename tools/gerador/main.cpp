// quelmar-gerador: fills the configured database with a realistic fleet.

#include "core/db/database.h"
#include "core/db/sql.h"
#include "core/ui/ambiente.h"
#include "schema/schema.h"
#include "tools/gerador/gerador.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ui::configuraAmbiente();
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Preenche o banco configurado (QUELMAR_DB_* ou quelmar.ini) com uma frota realista, "
                       "sempre a mesma para a mesma semente."));
    p.addHelpOption();
    p.addOption({QStringLiteral("escala"), QStringLiteral("referencia (10 anos, 200 veículos) ou pequena."),
                 QStringLiteral("nome"), QStringLiteral("referencia")});
    p.addOption({QStringLiteral("anos"), QStringLiteral("Anos de viagens."), QStringLiteral("n")});
    p.addOption({QStringLiteral("veiculos"), QStringLiteral("Número de veículos."), QStringLiteral("n")});
    p.addOption({QStringLiteral("semente"), QStringLiteral("Semente do sorteio."), QStringLiteral("n"),
                 QStringLiteral("42")});
    p.addOption({QStringLiteral("hoje"), QStringLiteral("Data final (aaaa-mm-dd); padrão: hoje."),
                 QStringLiteral("data")});
    p.process(app);

    QTextStream err(stderr);
    // Any value other than "pequena", including a misspelling, selects the reference scale.
    gerador::Escala e = p.value(QStringLiteral("escala")) == QLatin1String("pequena")
                            ? gerador::Escala::pequena()
                            : gerador::Escala::referencia();
    if (p.isSet(QStringLiteral("anos"))) {
        const int anos = p.value(QStringLiteral("anos")).toInt();
        // Transactions scale with the years, using integer arithmetic. For example, 50000 over 10
        // years with --anos 3 gives 50000*3/10 = 15000. qMax keeps the divisor at least 1.
        e.transacoes = e.transacoes * anos / qMax(1, e.anos);
        e.anos = anos;
    }
    if (p.isSet(QStringLiteral("veiculos"))) {
        const int v = p.value(QStringLiteral("veiculos")).toInt();
        // Employees scale with the vehicles, with a floor of 10. 300*50/200 gives 75 for
        // --veiculos 50, while 300*5/200 gives 7, which is raised to 10.
        e.funcionarios = qMax(10, e.funcionarios * v / qMax(1, e.veiculos));
        e.veiculos = v;
    }
    const QDate hoje = p.isSet(QStringLiteral("hoje"))
                           ? QDate::fromString(p.value(QStringLiteral("hoje")), Qt::ISODate)
                           : QDate::currentDate();
    try {
        db::Database::open(db::Settings::load());
        QSqlDatabase c = db::Database::connection();
        // The schema is upgraded before counting, so the COUNT queries also work on a fresh, empty
        // database.
        schema::upgrade(c);
        // The generator inserts keys from 1, so a database that already has branches or trips is
        // refused. Exit code 2 keeps this case apart from a database error (1).
        if (db::value(QStringLiteral("SELECT COUNT(*) FROM VIAGEM")).toLongLong() > 0 ||
            db::value(QStringLiteral("SELECT COUNT(*) FROM FILIAL")).toLongLong() > 0) {
            err << "O banco já tem dados (filiais ou viagens); use um banco novo.\n";
            return 2;
        }
        err << "Gerando em " << db::Database::settings().describe() << ": " << e.anos << " anos, "
            << e.veiculos << " veículos, semente " << p.value(QStringLiteral("semente")) << "\n";
        QElapsedTimer timer;
        timer.start();
        QString ultima;
        const gerador::Resumo r =
            gerador::gerar(c, e, p.value(QStringLiteral("semente")).toULongLong(), hoje,
                           [&](const QString& etapa, double f) {
                               // Only a change in the whole-percent text is printed. "\r" rewrites
                               // the same terminal line, and the trailing spaces blank what is
                               // left of a longer earlier line.
                               const QString linha = QStringLiteral("%1: %2%").arg(etapa).arg(int(f * 100));
                               if (linha != ultima) {
                                   err << "\r" << linha << "      ";
                                   err.flush();
                                   ultima = linha;
                               }
                           });
        // The leading "\r" overwrites the last progress line with the summary.
        err << "\rViagens: " << r.viagens << ", abastecimentos: " << r.abastecimentos
            << ", despesas: " << r.despesas << ", transações: " << r.transacoes << " ("
            << timer.elapsed() / 1000.0 << " s)\n";
    } catch (const db::DbError& ex) {
        // The newline comes first because the progress line has none.
        err << "\nErro: " << ex.text() << "\n";
        return 1;
    }
    return 0;
}
