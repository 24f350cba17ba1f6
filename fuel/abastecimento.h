#pragma once

#include "core/helpers/funcoes.h"
#include "core/ui/screens.h"

#include <QDate>

#include <functional>
#include <optional>

class DateEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class UpperComboBox;
class UpperLineEdit;

/// Refuelling entry: one refuelling alone (mode 0), on the trip open in the trip editor (mode 1),
/// or a change of an existing one (mode 2).
class Tf_Abastecimento : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_Abastecimento(QWidget* parent = nullptr);

    /// 0 alone, 1 on the trip editor's trip, 2 change; set by the opener.
    int codoperacao = 0;
    /// The key of the refuelling (set by the opener in mode 2, taken at save in modes 0 and 1).
    QString numabastecimento;

    /// What mode 1 needs of the trip it adds a fuel line to, handed over by whoever opens the entry
    /// on a trip. The trip key and the branch are read when "Salvar" is pressed, not when the entry
    /// opens: the trip screen may have moved on meanwhile.
    struct ViagemAberta {
        /// The trip key as its screen holds it now ("" when no trip is open).
        std::function<QString()> chave;
        /// The trip's branch code as typed now.
        std::function<QString()> filial;
        /// Called after a fuel line was stored on the trip (reloads the trip's fuel grid).
        std::function<void()> aposGravar;
    };
    ViagemAberta viagemAberta;

    QTabWidget* cxPageControl1 = nullptr;
    UpperComboBox* cbFilial = nullptr;
    UpperLineEdit* edtPlaca = nullptr;
    UpperLineEdit* edtVeiculo = nullptr;
    DateEdit* data = nullptr;
    UpperLineEdit* kmAbs = nullptr;
    UpperComboBox* cbCombustivel = nullptr;
    UpperLineEdit* edtQt = nullptr;
    UpperLineEdit* edtValor = nullptr;
    UpperComboBox* cbFornecedor = nullptr;
    UpperComboBox* cbFunc = nullptr;
    UpperLineEdit* edtDocumento = nullptr;
    QCheckBox* ckPago = nullptr;
    QPushButton* cxButton1 = nullptr;

    void carregaFilial();
    void carregaCombustivel();
    void carregaFornec();
    void carregaFunc();
    void limpacampos();
    /// Takes the next refuelling key into `numabastecimento`. Call it inside the write transaction
    /// that inserts the row: only there is the key reserved against other clients.
    void Geranumabastecimento();
    /// The code of the typed plate, fuel, supplier or employee; "0" when nothing matches.
    QString retornaCodVeiculo();
    QString retornaCodCOMBUSTIVEL();
    QString retornaFornec();
    QString retornaFunc();
    /// The save paths. Each checks what was typed first; false when it refused, or the database
    /// failed, and the screen then stays open with its inputs.
    bool AbastecimentoIndividual();
    bool AbastecimentoViagem();
    bool updateAbastecimento();
    void edtPlacaExit();
    void cxButton1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    /// What the operator typed, read and checked.
    struct Valores {
        QDate data;
        double hodometro = 0;
        double qtde = 0;
        double valortotal = 0;
        qint64 numdoc = 0;
        qint64 combustivel = 0;
        qint64 fornecedor = 0;
        qint64 funcionario = 0;
        QString pago;
    };
    /// Reads the inputs shared by every save path; a message and nothing when one is not valid.
    std::optional<Valores> leValores();
    /// Runs a save's statements in one transaction; shows the database's message on failure.
    bool grava(const std::function<void()>& work);
    /// Inserts a new refuelling (key taken inside the inserting transaction) of the typed plate.
    bool insere(const Valores& v, const QVariant& viagem, qint64 filial);
    /// The end of a successful save: message, clearing, the trip editor's fuel grid, closing.
    void concluiGravacao(const QString& mensagem, bool atualizaViagem);
    void atencao(const QString& texto);

    TFuncoes FFuncoes;
};

extern Tf_Abastecimento* f_Abastecimento;
