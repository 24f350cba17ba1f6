#pragma once

#include "core/db/dberror.h"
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

/// Runs a look-up or a list load of a handler. A database failure is shown in the standard error
/// box and the handler stops there, every input as it was; false then.
template <typename Acao> bool semFalha(Acao&& acao)
{
    try {
        acao();
        return true;
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
}

} // namespace viagem
