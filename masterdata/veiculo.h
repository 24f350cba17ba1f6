#pragma once

#include "core/ui/screens.h"

#include <functional>
#include <memory>

class DateEdit;
class QCheckBox;
class QPushButton;
class QTabWidget;
class TFuncoes;
class Tf_Modelo;
class UpperComboBox;
class UpperLineEdit;

/// The vehicle entry: one vehicle, saved as a new row (`operacao` 0) or as a change (1). Always
/// opened by the vehicle search, which sets the mode, loads the combos and fills the inputs.
class Tf_Veiculo : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_Veiculo(QWidget* parent = nullptr);
    ~Tf_Veiculo() override;

    /// The model button shows this list; a model double-clicked there comes back into `edtModelo`.
    void entregaModelos(Tf_Modelo* lista);
    /// Run after a successful save (the search reloads every vehicle).
    std::function<void()> aposGravar;

    /// 0 new vehicle, 1 change.
    int operacao = 0;
    /// The key to change; for a new vehicle the key as it stood when the entry opened (the stored
    /// key is taken again when it saves).
    qint64 codveiculo = 0;

    // "Informações"
    UpperLineEdit* edtVeiculo = nullptr;
    UpperComboBox* cbEmpresa = nullptr;
    QPushButton* cxButton2 = nullptr;
    UpperLineEdit* edtModelo = nullptr;
    UpperComboBox* cbCentrodecusto = nullptr;
    UpperComboBox* cbGrupoVeiculo = nullptr;
    UpperComboBox* cbSituacao = nullptr;
    // "Controle"
    QCheckBox* ckMotorizado = nullptr;
    UpperComboBox* cbMedida = nullptr;
    // "Combustivel Principal" / "Combustivel Secundario"
    UpperComboBox* cbCombustivel1 = nullptr;
    UpperLineEdit* edtCapacidade1 = nullptr;
    UpperComboBox* cbCombustivel2 = nullptr;
    UpperLineEdit* edtCapacidade2 = nullptr;
    // "Documentação"
    UpperComboBox* cbTipo = nullptr;
    UpperLineEdit* edtProprietario = nullptr;
    UpperLineEdit* edtPlaca = nullptr;
    UpperLineEdit* edtCidade = nullptr;
    UpperLineEdit* edtUF = nullptr;
    UpperLineEdit* edtANTT = nullptr;
    DateEdit* dtFabricacao = nullptr;
    DateEdit* dtModelo = nullptr;
    UpperLineEdit* edtRenavam = nullptr;
    UpperLineEdit* edtChassi = nullptr;
    UpperComboBox* cbTipoProprietario = nullptr;
    UpperLineEdit* edtCor = nullptr;
    QPushButton* Button1 = nullptr;

    /// The eight combo loads, in their fixed order. Throws db::DbError.
    void preencheComboBox();
    void preencheComboFilial();
    void preencheComboCentroDeCusto();
    void preencheComboGrupoVeiculo();
    void preencheComboUnidadeMedida();
    void preencheComboCombustivelPrincipal();
    void preencheComboCombustivelSecundario();
    void preencheComboTipoProprietario();
    void preencheComboTipoVeiculo();
    void limpaTela();

    /// The next key as it stands now.
    qint64 retonaIDVeiculo();
    /// Name-to-code look-ups; 0 when nothing matches. Throw db::DbError.
    qint64 retornaIDFilial();
    qint64 retornaIDModelo();
    qint64 retornaGrupoIdVeiculo();
    qint64 retornaIDCentroDeCusto();
    qint64 retornaIDUnidadeMedida();
    qint64 retornaIDCombustivelPrincipal();
    qint64 retornaIDCombustivelSecundario();
    qint64 retornaIDTipoProprietario();
    qint64 retornaIDTipoVeiculo();
    int retornaChebox() const;

    /// "Salvar": the required inputs, then the insert or the update in one transaction. Only a
    /// successful save reloads the search and closes the entry; a refused or failed one keeps
    /// every input as typed.
    void Button1Click();
    /// The model button: the model list, modally.
    void cxButton2Click();

    /// The entry's look-ups and loads (the search fills the entry through them too).
    TFuncoes* funcoes() const { return f_Funcoes.get(); }

  protected:
    /// Enter moves on to the next input and presses a focused button.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Entrada;
    bool leEntrada(Entrada& e);
    bool grava(const Entrada& e);
    void montaTela();
    qint64 codigo(const QString& sql, const QString& campo, const QString& nome);

    std::unique_ptr<TFuncoes> f_Funcoes;
    Tf_Modelo* m_modelos = nullptr;
};

extern Tf_Veiculo* f_Veiculo;
