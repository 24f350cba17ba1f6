#pragma once

#include "core/ui/screens.h"
#include "masterdata/vencimentos.h"

class DataGrid;
class QLabel;
class QPushButton;
class Tf_Funcionario;
class UpperLineEdit;

namespace db {
class DataQuery;
}

/// The employee search: employees by registration number, name or CPF, with the driving licences
/// of the first employee a name search finds; the way into the employee entry in its four modes.
class Tf_EditaFuncionario : public ui::Tela {
    Q_OBJECT
  public:
    /// `entrada` is the employee entry this search fills and opens.
    explicit Tf_EditaFuncionario(Tf_Funcionario* entrada, QWidget* parent = nullptr);
    ~Tf_EditaFuncionario() override;

    UpperLineEdit* edtMatricula = nullptr;
    UpperLineEdit* edtFuncionario = nullptr;
    UpperLineEdit* edtCpf = nullptr;
    DataGrid* cxGrid1 = nullptr;      ///< employees
    QPushButton* cxButton2 = nullptr; ///< "Novo Funcionario"
    QPushButton* cxButton1 = nullptr; ///< "Cadastrar Habilitação Nova"
    DataGrid* cxGrid2 = nullptr;      ///< licences

    db::DataQuery* Q_Funcionario = nullptr;
    db::DataQuery* Q_Habilitacao = nullptr;

    /// Licences expiring within this many days are marked (the notice's period, from the settings).
    int diasAviso = 30;
    QLabel* lblLegenda = nullptr;
    /// How licence `row` of cxGrid2 is marked, as of today.
    vencimentos::Situacao situacaoHabilitacao(int row) const;

    /// The search filled with employee `matricula` and its licences (from the licence notice).
    void mostraFuncionario(qint64 matricula);

    /// What the main menu does first: empty search inputs, both lists closed.
    void limpaPesquisa();

    /// Leaving the registration number: that employee, with its name and CPF in their inputs.
    void edtMatriculaExit();
    /// Every key release in the name: employees whose name starts with it, and the licences of
    /// the first one listed. An empty name closes both lists.
    void edtFuncionarioKeyUp();
    /// Every key release in the CPF: employees whose CPF starts with it; the licences stay.
    void edtCpfKeyUp();
    /// "Novo Funcionario": the entry emptied, in mode 0.
    void cxButton2Click();
    /// Double-click on an employee: the entry in mode 1 (change the employee).
    void cxGrid1DBTableView1CellDblClick();
    /// Double-click on a licence: the entry in mode 2 (change the licence).
    void cxGridDBTableView1CellDblClick();
    /// "Cadastrar Habilitação Nova": the entry in mode 3 (a new licence for the selected employee).
    void cxButton1Click();
    /// Reads again each list that is open, with its current search (after a save of the entry).
    void atualiza();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    /// Opens a list, showing a failure; false when it failed.
    bool abre(db::DataQuery* q);
    /// Copies the selected employee into the entry (the commission only when asked).
    void copiaFuncionario(bool comComissao);
    /// Copies the selected licence into the entry; empty inputs when there is none.
    void copiaHabilitacao();
    /// Enables the inputs of the mode, shows the branch name and opens the entry (modes 1 to 3).
    void abreEntrada(int operacao);

    Tf_Funcionario* m_entrada;
};

extern Tf_EditaFuncionario* f_EditaFuncionario;
