#pragma once

#include "core/ui/screens.h"

class DataGrid;
class QPushButton;
class Tf_Veiculo;
class UpperLineEdit;

namespace db {
class DataQuery;
}

/// The vehicle search: every vehicle or those of one branch, the way to a new vehicle, to the
/// change of one, and to its delete.
class TF_ConsultaVeiculo : public ui::Tela {
    Q_OBJECT
  public:
    explicit TF_ConsultaVeiculo(QWidget* parent = nullptr);
    ~TF_ConsultaVeiculo() override;

    /// The entry this search fills and shows; a vehicle it saves reloads every vehicle here.
    void entregaCadastro(Tf_Veiculo* entrada);

    UpperLineEdit* edtFilial = nullptr;
    UpperLineEdit* edtFantasia = nullptr;
    QPushButton* cxButton1 = nullptr; ///< "Pesquisar"
    QPushButton* cxButton2 = nullptr; ///< "Novo"
    QPushButton* cxButton3 = nullptr; ///< "Excluir"
    DataGrid* cxGrid1 = nullptr;
    /// The list the grid shows.
    db::DataQuery* ADOQuery1 = nullptr;

    void consultaTudo();
    /// The vehicles of branch `codigo`.
    void consultaPorFilial(qint64 codigo);
    void consultaFilial();
    /// Copies the selected vehicle into the entry. Throws db::DbError.
    void preencheCampo();
    /// False only when the selected row's MOTORIZADO reads "0".
    bool retornaMotorizado() const;
    /// Asks, then deletes the selected vehicle unless trips or refuellings name it.
    void deletaRegistro();

    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void edtFilialExit();
    void cxGrid1DBBandedTableView1CellClick();
    void cxGrid1DBBandedTableView1CellDblClick();

  protected:
    /// Enter moves on to the next input and presses a focused button.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void abre(const QString& sql, const QVariant& filial);

    Tf_Veiculo* m_cadastro = nullptr;
};

extern TF_ConsultaVeiculo* F_ConsultaVeiculo;
