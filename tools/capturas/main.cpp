// quelmar-capturas: pictures of screens on the configured database, for looking at layouts.
// Usage: quelmar-capturas --saida DIR [--largura W --altura H] f_Login f_Principal ...

#include "app/aplicacao.h"
#include "app/primeirousuario.h"
#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/ui/ambiente.h"
#include "core/ui/screens.h"
#include "schema/schema.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>
#include <QWidget>

// Opens the configured database and brings its schema up to date, builds the screens, then for
// each name given shows that screen, saves it as <name>.png in --saida and hides it; exit code 1
// when the database cannot be opened or upgraded, 2 when any name is unknown (the others are still
// captured), otherwise 0.
int main(int argc, char* argv[]) {
    // The platform is read when QApplication is built, so the offscreen default must be set before
    // it; a platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::configuraAmbiente();
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Grava imagens PNG das telas indicadas."));
    p.addHelpOption();
    p.addOption({QStringLiteral("saida"), QStringLiteral("Pasta das imagens."), QStringLiteral("pasta"),
                 QStringLiteral(".")});
    p.addOption({QStringLiteral("largura"), QStringLiteral("Largura das telas redimensionáveis."),
                 QStringLiteral("px"), QStringLiteral("1280")});
    p.addOption({QStringLiteral("altura"), QStringLiteral("Altura das telas redimensionáveis."),
                 QStringLiteral("px"), QStringLiteral("800")});
    p.addPositionalArgument(QStringLiteral("telas"), QStringLiteral("Nomes das instâncias (f_Login, ...)."));
    p.process(app);
    QTextStream err(stderr);
    try {
        db::Database::open(db::Settings::load());
        schema::upgrade(db::Database::connection());
    } catch (const db::DbError& e) {
        err << e.text() << "\n";
        return 1;
    }
    ui::setNonBlockingModal(true);
    aplicacao::criarTelas();
    QDir().mkpath(p.value(QStringLiteral("saida")));
    // toInt gives 0 for a value that is not a number.
    const QSize size(p.value(QStringLiteral("largura")).toInt(), p.value(QStringLiteral("altura")).toInt());
    int rc = 0;
    // Matched by its object name before the screen registry is searched.
    Tf_PrimeiroUsuario primeiroUsuario; // shown only on a database without users
    for (const QString& name : p.positionalArguments()) {
        auto* w = name == primeiroUsuario.objectName() ? &primeiroUsuario
                                                       : qobject_cast<QWidget*>(ui::screens::find(name));
        if (!w) {
            err << "tela desconhecida: " << name << "\n";
            rc = 2;
            continue;
        }
        // Only windows whose minimum and maximum sizes differ are resized; fixed-size windows keep
        // their own size.
        if (w->minimumSize() != w->maximumSize())
            w->resize(size);
        w->show();
        // Only ui::Tela screens get FormActivate, called after show and before events are
        // processed and the picture is taken.
        if (auto* tela = qobject_cast<ui::Tela*>(w))
            tela->FormActivate();
        QApplication::processEvents();
        const QString file = QDir(p.value(QStringLiteral("saida"))).filePath(name + QStringLiteral(".png"));
        w->grab().save(file);
        err << file << "\n";
        w->hide();
    }
    // Screens are destroyed before the database is closed.
    aplicacao::destruirTelas();
    db::Database::close();
    return rc;
}
