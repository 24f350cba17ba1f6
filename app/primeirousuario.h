#pragma once

#include "core/ui/screens.h"

class QLineEdit;
class QPushButton;
class UpperLineEdit;

/// Shown when the user table is empty: creates the first user, who can then log in.
class Tf_PrimeiroUsuario : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_PrimeiroUsuario(QWidget* parent = nullptr);

    /// Checks the inputs and creates the user; the dialog closes accepted on success.
    void btnCriarClick();

    QLineEdit* edtNome;
    UpperLineEdit* edtUsuario;
    UpperLineEdit* edtSenha;
    UpperLineEdit* edtConfirmacao;
    QPushButton* btnCriar;
    QPushButton* btnCancelar;
};
