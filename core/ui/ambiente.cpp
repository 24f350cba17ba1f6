#include "core/ui/ambiente.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace ui {

QString tituloAplicacao() {
    return QStringLiteral("Sistema Gerenciador de Quelmar");
}

void configuraAmbiente() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCoreApplication::setOrganizationName(QStringLiteral("Quelmar"));
    QCoreApplication::setApplicationName(QStringLiteral("Quelmar"));
    QGuiApplication::setApplicationDisplayName(tituloAplicacao());
    carregaTraducaoQt();
}

bool carregaTraducaoQt() {
    // Qt's own texts (file and print dialogs, calendar, edit menus, standard buttons) in Brazilian
    // Portuguese, from Qt's packaged translations. Loaded once, kept for the program's life.
    static QPointer<QTranslator> traducao;
    if (traducao)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}

} // namespace ui
