#pragma once

#include "core/ui/screens.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class TFuncoes;
class UpperComboBox;
class UpperLineEdit;

/// The model entry: registers a new model, showing the picture of the layout chosen. Its combos
/// are filled once, when it is created; its inputs stay as typed between uses.
class Tf_TipoDeTransporte : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_TipoDeTransporte(QWidget* parent = nullptr);
    ~Tf_TipoDeTransporte() override;

    /// Run after a model was saved (the model list reloads).
    std::function<void()> aposGravar;

    UpperLineEdit* edtModelo = nullptr;
    UpperLineEdit* edtQuantidadeEstepe = nullptr;
    UpperComboBox* edtTipoModelo = nullptr;
    UpperComboBox* edtMarca = nullptr;
    UpperComboBox* edtLayout = nullptr;
    QPushButton* cxButton1 = nullptr; ///< "Salvar"
    QLabel* Image1 = nullptr;

    /// Fills the three combos (at creation). Throws db::DbError.
    void FormCreate();
    void carregaComboBoxLayout();
    void carregaComboBoxMarca();
    void carregaComboBoxTipo();
    /// Name-to-code look-ups; 0 when nothing matches.
    qint64 RetornaCodMarca();
    qint64 RetornaCodTipo();
    qint64 RetornaCodLayout();
    /// The next model key as it stands now (the insert takes it again in its transaction).
    qint64 RetornaIdModelo();
    /// Inserts the model; false (and the failure shown) when nothing was written.
    bool Insert();
    /// Shows the picture of the layout in the combo.
    void edtLayoutClick();
    /// "Salvar": the insert, then the list reloaded and the entry closed; a failure keeps it open.
    void cxButton1Click();

  protected:
    /// Enter moves on to the next input and presses a focused button.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::unique_ptr<TFuncoes> FFuncoes;
};

extern Tf_TipoDeTransporte* f_TipoDeTransporte;
