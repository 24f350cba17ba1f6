#include "core/ui/ambiente.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

namespace ui {

QString tituloAplicacao() {
    return QStringLiteral("Sistema Gerenciador de Quelmar");
}

void configuraAmbiente() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QCoreApplication::setOrganizationName(QStringLiteral("Quelmar"));
    QCoreApplication::setApplicationName(QStringLiteral("Quelmar"));
    QGuiApplication::setApplicationDisplayName(tituloAplicacao());
}

} // namespace ui
