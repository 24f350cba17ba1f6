#pragma once

#include "core/ui/screens.h"

class UpperLineEdit;

/// The trip editor: one trip with its gate movement, advance, fuel and expense lines.
class Tf_CadastrodeViagem : public ui::Tela {
    Q_OBJECT
public:
    explicit Tf_CadastrodeViagem(QWidget* parent = nullptr);

    /// Key of the trip being edited (provisional for a new trip until it is saved).
    QString codviagem;
    /// 0 new trip, 1 existing trip.
    int operacao = 0;
    int operacaoDespesa = 0;

    UpperLineEdit* edtFilial = nullptr;
    UpperLineEdit* edtFantasia = nullptr;
    UpperLineEdit* edtPlaca = nullptr;
    UpperLineEdit* edtVeiculo = nullptr;

    /// Loads the trip's fuel lines into the fuel grid.
    void atualizaAbastecimento(const QString& codviagem);
};

extern Tf_CadastrodeViagem* f_CadastrodeViagem;
