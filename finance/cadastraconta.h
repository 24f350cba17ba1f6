#pragma once

#include "core/ui/screens.h"

class DataGrid;
class QComboBox;
class QPushButton;
class UpperLineEdit;

namespace db {
class DataQuery;
}

/// Account register: the accounts of each bank, named "AG:<agency> CONTA:<number>".
class Tf_CadastraConta : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_CadastraConta(QWidget* parent = nullptr);

    QComboBox* DBLookupComboBox1 = nullptr;
    UpperLineEdit* Edit1 = nullptr;
    UpperLineEdit* Edit2 = nullptr;
    UpperLineEdit* Edit3 = nullptr;
    DataGrid* DBGrid1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;

    db::DataQuery* q_Banco = nullptr;
    db::DataQuery* q_Contas = nullptr;

    /// Reloads the bank list, keeping the chosen bank when it still exists (the first otherwise).
    void carregaBancos();
    /// "Cadastrar": a new account of the current bank.
    void SpeedButton1Click();
    /// "Excluir": the account selected in the grid, unless transactions name it.
    void SpeedButton2Click();

  protected:
    /// Banks and accounts registered since the last visit (here or on another desktop) are shown.
    void showEvent(QShowEvent* event) override;

  private:
    bool recarregaContas();
};

extern Tf_CadastraConta* f_CadastraConta;
