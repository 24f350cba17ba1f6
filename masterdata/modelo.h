#pragma once

#include "core/ui/screens.h"

#include <functional>
#include <memory>

class DataGrid;
class QLabel;
class QPushButton;
class TFuncoes;
class Tf_TipoDeTransporte;

/// The model list: every model with its axle layout, the name, layout and picture of the model
/// clicked, the model entry, and the choice of a model for the screen that opened the list.
class Tf_Modelo : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_Modelo(QWidget* parent = nullptr);
    ~Tf_Modelo() override;

    /// "Novo Modelo" shows this entry; a model it saves reloads this list.
    void entregaCadastro(Tf_TipoDeTransporte* entrada);
    /// Receives the name of the model double-clicked, before the list closes.
    std::function<void(const QString& modelo)> modeloEscolhido;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cxButton2 = nullptr; ///< "Novo Modelo"
    QPushButton* cxButton1 = nullptr; ///< "Excluir"
    DataGrid* DBGrid1 = nullptr;
    QLabel* Image1 = nullptr;

    /// Reloads the list (models whose layout exists, by key); a failure is shown.
    void consulta();
    /// Deletes the selected model, unless a vehicle uses it. False when nothing was deleted.
    bool excluir();
    void formataDbgri();

    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void cxButton1Click();
    void cxButton2Click();

  protected:
    /// Enter moves on to the next input and presses a focused button.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void mostraImagem(const QString& descricao);

    std::unique_ptr<TFuncoes> FFuncoes;
    Tf_TipoDeTransporte* m_cadastro = nullptr;
};

extern Tf_Modelo* f_Modelo;
