#pragma once

#include "core/ui/screens.h"

class DataGrid;
class QPushButton;
class QTabWidget;
class UpperLineEdit;

namespace db {
class DataQuery;
}

/// The branch register: every branch in a list; "Novo" and "Salvar" add a branch or change the one
/// clicked in the list. Branches are never deleted here.
class Tf_Empresa : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_Empresa(QWidget* parent = nullptr);
    ~Tf_Empresa() override;

    /// 0: "Salvar" adds a branch; 1: it changes the branch clicked last.
    int operacao = 0;

    // "Empresa"
    UpperLineEdit* edtRazao = nullptr;
    UpperLineEdit* edtFantasia = nullptr;
    UpperLineEdit* edtCnpj = nullptr;
    // "Endereço"
    UpperLineEdit* edtCep = nullptr;
    UpperLineEdit* edtEndereco = nullptr;
    UpperLineEdit* edtNumero = nullptr;
    UpperLineEdit* edtComplemento = nullptr;
    UpperLineEdit* edtBairro = nullptr;
    UpperLineEdit* edtUF = nullptr;
    UpperLineEdit* edtMunicipio = nullptr;
    UpperLineEdit* edtPais = nullptr;
    UpperLineEdit* edtEmail = nullptr;
    UpperLineEdit* edtDDD = nullptr;
    UpperLineEdit* edtFone = nullptr;
    // "Filial"
    DataGrid* cxGrid1 = nullptr;
    QPushButton* cxButton1 = nullptr; ///< "Novo"
    QPushButton* BtnSalva = nullptr;  ///< "Salvar"

    /// The branch list, read when the screen is made and again by the main menu.
    db::DataQuery* Q_Filial = nullptr;

    /// Insert mode, "Novo" disabled. The inputs keep what they show.
    void FormActivate() override;
    /// Re-reads every branch into the list; a failure is shown and leaves the list empty.
    void abreFilial();

    /// Loads the clicked branch into the inputs and turns to change mode.
    void cxGrid1DBTableView1CellClick();
    /// "Novo": empty inputs, insert mode.
    void cxButton1Click();
    /// "Salvar": adds a branch (mode 0) or, after the question, changes the one clicked (mode 1).
    void BtnSalvaClick();
    void preencheCampos();
    void limpaCampos();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Entrada;
    bool leEntrada(Entrada& e);
    void insere(const Entrada& e);
    void altera(const Entrada& e);
    /// Makes the branch with this code the list's current row.
    void mostraFilial(qint64 codigo);

    /// Key of the branch clicked last (mode 1).
    qint64 m_codigo = 0;
    /// The telephone as loaded, kept unless its parts are changed.
    QString m_foneCarregado;
};

extern Tf_Empresa* f_Empresa;
