#pragma once

#include "core/ui/screens.h"

class DataGrid;
class QPushButton;
class UpperLineEdit;

namespace db {
class DataQuery;
}

/// Bank register: the bank names the ledger and the transaction entry offer.
class Tf_CadastraBanco : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_CadastraBanco(QWidget* parent = nullptr);

    UpperLineEdit* Edit1 = nullptr;
    DataGrid* DBGrid1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;

    /// The bank list of the grid.
    db::DataQuery* ADOQuery1 = nullptr;

    /// Typing switches the name to capitals once it holds text, back to normal when emptied.
    void Edit1KeyUp();
    /// "Cadastrar (F9)": the typed name, in capitals, as a new bank.
    void SpeedButton1Click();
    /// "Excluir": the bank selected in the grid, unless accounts or transactions name it.
    void SpeedButton2Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool recarrega();
};

extern Tf_CadastraBanco* f_CadastraBanco;
