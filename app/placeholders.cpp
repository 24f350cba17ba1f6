#include "app/placeholders.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ui::Tela* criaTelaVazia(const char* className, const char* instance, const QString& caption,
                        bool borderless) {
    auto* tela = new ui::Tela(QString::fromLatin1(instance), caption);
    tela->setProperty("classe", QString::fromLatin1(className));
    // A screen with no contents yet keeps its frame and a way out even where the finished screen
    // is borderless: an empty borderless modal window would leave the operator nothing to close.
    tela->setProperty("semBorda", borderless);
    auto* aviso = new QLabel(QStringLiteral("Esta tela ainda não está disponível."), tela);
    aviso->setObjectName(QStringLiteral("lblIndisponivel"));
    aviso->setAlignment(Qt::AlignCenter);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), tela);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    fechar->setAutoDefault(false);
    QObject::connect(fechar, &QPushButton::clicked, tela, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(fechar);
    auto* layout = new QVBoxLayout(tela);
    layout->addWidget(aviso, 1);
    layout->addLayout(botoes);
    tela->resize(640, 420);
    return tela;
}

QString classeDaTela(const QObject* screen) {
    const QVariant declared = screen->property("classe");
    if (declared.isValid())
        return declared.toString();
    return QString::fromLatin1(screen->metaObject()->className());
}
