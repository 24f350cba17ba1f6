#pragma once

#include "core/ui/screens.h"

/// Trip search: trips by exit date and branch, the way into the trip editor and the trip sheet.
class Tf_ViagemPesquisa : public ui::Tela {
    Q_OBJECT
public:
    explicit Tf_ViagemPesquisa(QWidget* parent = nullptr);

    /// Lists only the trip with this key (called by the trip editor after a save or a delete).
    void consuotaPorcodviagem(const QString& codigo);
};

extern Tf_ViagemPesquisa* f_ViagemPesquisa;
