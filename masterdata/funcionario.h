#pragma once

#include "core/ui/screens.h"

#include <functional>

class DateEdit;
class QPushButton;
class UpperLineEdit;

/// The employee entry: one employee's data and one driving licence's. The search screen fills it,
/// sets its mode and hands it the keys it works on before showing it.
///
/// | operacao | "Salvar" does                                          |
/// |----------|--------------------------------------------------------|
/// | 0        | a new employee with its first licence, in one save     |
/// | 1        | changes employee `matricula`                           |
/// | 2        | changes licence `codhabilitacao`                       |
/// | 3        | a new licence for employee `matricula`                 |
///
/// A refused, declined or failed save leaves every input as typed.
class Tf_Funcionario : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_Funcionario(QWidget* parent = nullptr);
    ~Tf_Funcionario() override;

    int operacao = 0;
    /// The employee of modes 1 and 3.
    qint64 matricula = 0;
    /// The licence of mode 2.
    qint64 codhabilitacao = 0;
    /// Runs after a save of modes 1 to 3, once the screen has closed (the search screen's refresh).
    std::function<void()> aposGravar;

    // "Informação"
    UpperLineEdit* edtFilial = nullptr;
    UpperLineEdit* edtNome = nullptr;
    UpperLineEdit* edtFuncao = nullptr;
    UpperLineEdit* edtCPF = nullptr;
    UpperLineEdit* edtRG = nullptr;
    UpperLineEdit* edtOE = nullptr;
    DateEdit* dataNasc = nullptr;
    UpperLineEdit* edtEndereco = nullptr;
    UpperLineEdit* edtNumero = nullptr;
    UpperLineEdit* edtBairro = nullptr;
    UpperLineEdit* edtMunicipio = nullptr;
    UpperLineEdit* edtUF = nullptr;
    UpperLineEdit* edtDDD = nullptr;
    UpperLineEdit* edtFone = nullptr;
    UpperLineEdit* edtEmail = nullptr;
    UpperLineEdit* edtFantasia = nullptr;
    UpperLineEdit* edtComsissao = nullptr;
    // "Habilitação"
    UpperLineEdit* edtHabilitacao = nullptr;
    UpperLineEdit* edtCategoria = nullptr;
    DateEdit* dateVencimento = nullptr;
    UpperLineEdit* edtOECart = nullptr;

    QPushButton* cxButton1 = nullptr; ///< "Salvar"

    /// The fifteen employee inputs (branch code to e-mail); the commission is never disabled.
    void habilitaFuncionario(bool on);
    /// The four licence inputs.
    void habilitaHabilitacao(bool on);
    /// Shows a stored telephone in its two parts and remembers it, so an untouched one is kept.
    void carregaFone(const QString& fone);

    /// Shows the trade name of the typed branch code; an empty code changes nothing.
    void edtFilialExit();
    void limpaCampos();
    /// "Salvar": the required inputs, then the save of the mode; the inputs are emptied only when
    /// it saved.
    void cxButton1Click();

    enum class Resultado { Gravado, Recusado, Falhou };
    Resultado processodecadastro();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Entrada;
    bool leFuncionario(Entrada& e);
    bool leHabilitacao(Entrada& e);
    /// The write in one transaction; a failure is shown.
    Resultado grava(const std::function<void()>& escrita);
    /// Modes 1 to 3: when the inputs were `lido`, asks `pergunta`; on Yes writes, says `sucesso`,
    /// closes and refreshes the search.
    Resultado altera(bool lido, const QString& pergunta, const QString& sucesso,
                     const std::function<void()>& escrita);

    QString m_foneCarregado;
};

extern Tf_Funcionario* f_Funcionario;
