#include "app/placeholders.h"

ui::Tela* criaTelaVazia(const char* className, const char* instance, const QString& caption,
                        bool borderless) {
    auto* tela = new ui::Tela(QString::fromLatin1(instance), caption);
    tela->setProperty("classe", QString::fromLatin1(className));
    if (borderless)
        tela->setWindowFlag(Qt::FramelessWindowHint, true);
    tela->resize(640, 420);
    return tela;
}

QString classeDaTela(const QObject* screen) {
    const QVariant declared = screen->property("classe");
    if (declared.isValid())
        return declared.toString();
    return QString::fromLatin1(screen->metaObject()->className());
}
