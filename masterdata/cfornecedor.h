#pragma once

#include "core/db/tconexao.h"
#include "core/helpers/funcoes.h"
#include "core/ui/screens.h"

class QCheckBox;
class QPushButton;
class QTabWidget;
class UpperLineEdit;

/// Supplier entry: a new supplier (`operacao` 0) or a change of the supplier `codfornec`.
/// Opened modal by the supplier search, which sets the mode and the inputs first.
class Tf_CFornecedor : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_CFornecedor(QWidget* parent = nullptr);
    ~Tf_CFornecedor() override;

    /// 0: "Salvar" inserts; any other value: "Salvar" changes the supplier `codfornec`.
    int operacao = 0;
    /// The key of the supplier being changed, or of the one just inserted.
    QString codfornec;

    TConexao FConexao;
    TFuncoes FFuncoes;

    QTabWidget* cxPageControl1 = nullptr;
    UpperLineEdit* edtRazao = nullptr;
    UpperLineEdit* edtCNPJ = nullptr;
    UpperLineEdit* edtFantasia = nullptr;
    QCheckBox* ckAtivo = nullptr;
    QTabWidget* cxPageControl2 = nullptr;
    UpperLineEdit* edtCep = nullptr;
    UpperLineEdit* edtCidade = nullptr;
    UpperLineEdit* edtPais = nullptr;
    UpperLineEdit* edtEndereco = nullptr;
    UpperLineEdit* edtUF = nullptr;
    QPushButton* cxButton3 = nullptr;

    /// "Salvar": inserts or changes; after a save the search list is re-read and the entry is
    /// cleared and closed. A refused or failed save leaves it open with what was typed.
    void cxButton3Click();
    /// Empties every input and ticks "Ativo".
    void limpatela();
    /// "A" when "Ativo" is ticked, "I" otherwise.
    QString retornaAtivo() const;
    /// Ticks "Ativo" for any status but "I" (an empty one included).
    void mostraSituacao(const QString& situacao);
    /// The next supplier key. Call it inside the saving transaction.
    QString retornaCodfornec();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool insertFornecedor();
    bool updateFornecedor();
    /// The inputs as bound values; an empty input is stored as NULL.
    db::Params valores() const;
};

extern Tf_CFornecedor* f_CFornecedor;
