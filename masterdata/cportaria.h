#pragma once

#include "core/db/tconexao.h"
#include "core/helpers/funcoes.h"
#include "core/ui/screens.h"

class QPushButton;
class QTabWidget;
class UpperComboBox;
class UpperLineEdit;

/// Gate register: adds a gate to a branch. Gates are not listed, changed or deleted here.
class Tf_CPortaria : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_CPortaria(QWidget* parent = nullptr);
    ~Tf_CPortaria() override;

    TConexao FConexao;
    TFuncoes FFuncoes;

    QTabWidget* cxPageControl1 = nullptr;
    UpperComboBox* cbFilial = nullptr;
    UpperLineEdit* edtPortaria = nullptr;
    QPushButton* btnSalva = nullptr;

    /// Re-reads the branch list.
    void FormActivate() override;
    /// Empties the branch list and fills it again, one "code - trade name" per branch. The
    /// branch shown stays. Throws db::DbError.
    void carregaComboBoxFilial();
    /// "Salvar": both inputs are required; after a save the inputs are emptied.
    void btnSalvaClick();
    /// Stores the gate; false (with a message) when the branch text names no branch or the
    /// database refuses it.
    bool insert();
    void limpa();
    /// The next gate key. Call it inside the saving transaction.
    qint64 retornaIdPortaria();
    /// The branch code of the combo box's text; 0 when no branch is shown so.
    qint64 retornaCodFilial();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern Tf_CPortaria* f_CPortaria;
