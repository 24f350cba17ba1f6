#pragma once

#include "core/ui/messagebox.h"

#include <QString>

/// Message boxes of the trip screens.
namespace viagem {

/// A plain message (no icon, OK), titled as the application.
inline void mensagem(const QString& texto)
{
    ui::showMessage(texto);
}

/// A refused input: "Atenção !" with the warning icon.
inline void atencao(const QString& texto)
{
    ui::messageBox(texto, QStringLiteral("Atenção !"), ui::MB_ICONWARNING);
}

} // namespace viagem
