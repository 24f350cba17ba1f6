#pragma once

#include "core/ui/messagebox.h"

#include <QPushButton>

/// What the vehicle and model screens share: their message boxes and buttons.
namespace veiculo {

/// A refused input: "Atenção !" with the warning icon.
inline void atencao(const QString& texto) {
    ui::messageBox(texto, QStringLiteral("Atenção !"), ui::MB_ICONWARNING);
}

/// A success: "Confirmação" with the information icon.
inline void confirmacao(const QString& texto) {
    ui::messageBox(texto, QStringLiteral("Confirmação"), ui::MB_ICONINFORMATION);
}

/// A push button named as the screens name it.
inline QPushButton* botao(QWidget* parent, const char* nome, const QString& texto, int largura = 100) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setMinimumWidth(largura);
    return b;
}

} // namespace veiculo
