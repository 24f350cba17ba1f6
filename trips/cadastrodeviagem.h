#pragma once

#include "core/db/rowset.h"
#include "core/ui/screens.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <memory>

class DataGrid;
class DateEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class TFuncoes;
class UpperComboBox;
class Tf_Abastecimento;
class UpperLineEdit;

/// The trip editor: one trip with its gate movement, advance, fuel and expense lines.
///
/// A new trip ("Nova Viagem") gets a provisional, negative key until its first save; the lines
/// typed meanwhile are stored under it and the save moves them to the trip's stored key.
class Tf_CadastrodeViagem : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_CadastrodeViagem(QWidget* parent = nullptr);
    ~Tf_CadastrodeViagem() override;

    /// Hands the refuelling entry what its mode 1 needs: this editor's trip key and branch, read
    /// when the entry saves, and the reload of this editor's fuel grid after it saved.
    void entregaViagem(Tf_Abastecimento* entrada);

    /// Key of the trip being edited (provisional for a new trip until it is saved).
    QString codviagem;
    /// 0 new trip, 1 existing trip.
    int operacao = 0;
    /// 0: the expense panel's "Salvar" inserts a line; 1: it updates the current line.
    int operacaoDespesa = 0;

    // Trip panel
    UpperLineEdit* edtFilial = nullptr;
    UpperLineEdit* edtPlaca = nullptr;
    UpperComboBox* cbSituacao = nullptr;
    UpperLineEdit* edtValorFrete = nullptr;
    UpperComboBox* cbMotorista = nullptr;
    UpperLineEdit* edtRota = nullptr;
    UpperLineEdit* edtObserveViagem = nullptr;
    UpperLineEdit* edtVeiculo = nullptr;
    UpperLineEdit* edtFantasia = nullptr;
    // Advance panel
    DateEdit* dtAdiantamento = nullptr;
    UpperLineEdit* edtValorAdiantamento = nullptr;
    UpperLineEdit* edtValorGasto = nullptr;
    UpperLineEdit* edtValorRestante = nullptr;
    UpperLineEdit* edtObservacaoAdiantamento = nullptr;
    DateEdit* edtDataAcerto = nullptr;
    // Gate panel
    DateEdit* dataSaida = nullptr;
    UpperLineEdit* edtKmSaida = nullptr;
    UpperComboBox* cbPortariaSaida = nullptr;
    DateEdit* dataEntrada = nullptr;
    UpperLineEdit* edtKmEntrada = nullptr;
    UpperComboBox* cbPortariaEntrada = nullptr;
    // Fuel panel
    QPushButton* cxButton1 = nullptr;
    DataGrid* DBGrid1 = nullptr;
    // Expense panel
    DateEdit* dataDespesa = nullptr;
    UpperComboBox* cbItem = nullptr;
    UpperLineEdit* edtQtdeDespesas = nullptr;
    UpperLineEdit* edtValorDespesas = nullptr;
    UpperComboBox* cbFornecedor = nullptr;
    QCheckBox* ckAdiantamentoDespesa = nullptr;
    QPushButton* cxButton2 = nullptr;
    DataGrid* DBGrid2 = nullptr;
    // Buttons
    QPushButton* btnSalvar = nullptr;
    QPushButton* cxButton3 = nullptr;

    void FormActivate() override;
    void edtFilialExit();
    void edtPlacaExit();

    /// Reloads the five combo lists (their shown texts are emptied).
    void carregacomboBox();
    void carregaPortariaEntrada();
    void carregaPortariaSaida();
    void carregaFuncionario();
    void carregaCbItem();
    void carregafornec();

    /// The next free trip key as it stands now; a save takes the stored key again in its transaction.
    QString retornacodviagem();
    /// Reserves a provisional key for a new trip and makes it `codviagem`; false (and the error
    /// shown) when the database refused.
    bool reservaCodviagemProvisorio();
    /// Removes what desktops that ended without saving a new trip left behind: reservations older
    /// than `idade` (counted back from `agora`), and the lines under a provisional key whose
    /// reservation is gone. A reservation still in use is never touched. Throws db::DbError.
    static void descartaViagensAbandonadas(const QDateTime& agora, int idade = kDiasDeReserva);
    /// How long, in days, a new trip may stay open unsaved before start-up treats it as abandoned.
    static constexpr int kDiasDeReserva = 7;
    QString retornaCodFuncaionario();
    /// The driver's commission percentage as text ("2,5"); "" when no employee has that name.
    QString retornaPerComissaoMotorista();

    /// "Salva": checks, then the new-trip save or the change save, each in one transaction.
    void btnSalvarClick();
    /// "Excluir Viagem": the trip and everything under its key, in one transaction.
    void cxButton3Click();
    /// The five deletes of the trip, dependent rows first, in one transaction; false when refused.
    bool deletaTudo();
    void limpatela();

    /// What a new trip's save does with the advance.
    enum class Adiantamento { Zero, Aviso, Completo };
    /// Empty date and amount: an empty advance row; both filled: the advance; one of them: a
    /// warning and no advance row.
    static Adiantamento insertAdiantamentoVerificada(bool temData, bool temValor);

    // Lines (viagemlinhas.cpp)
    /// Loads the trip's fuel lines into the fuel grid, in key order.
    void atualizaAbastecimento(const QString& codviagem);
    /// Loads the trip's expense lines into the expense grid, in key order.
    void consultaDespesa(const QString& codviagem);
    void formataGrid();
    void formataGrid2();
    /// "Adicionar": the refuelling screen on this trip, beside the editor.
    void cxButton1Click();
    /// Double-click on a fuel line: the refuelling screen on that line, modally.
    void DBGrid1DblClick();
    void DBGrid1KeyUp();
    void deleteAbastecimento();
    /// "Salvar" of the expense panel.
    void cxButton2Click();
    bool insertDespesa();
    bool updateDespesa();
    void DBGrid2CellClick();
    void DBGrid2KeyUp();
    void deleteDespesa();
    void limpaDespesa();
    QString retornacodItem();
    QString retornacodFornecedor();
    QString retornaCkAdiantamtenoDespesa();

    /// The in-memory copies of the lines the grids show.
    db::RowSet FD_MemAbastecimento;
    db::RowSet FD_MemDespesa;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Closing the editor of a new trip that was never saved: its lines are discarded with the
    /// reservation of its key, after a question when there are lines; "Não" keeps the editor open.
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Entrada; // the typed values, read and checked
    void montaTela();
    QWidget* montaLinhas();
    bool leEntrada(Entrada& e);
    void salvaNova(const Entrada& e);
    /// The change save, in one transaction.
    void updateViagem(const Entrada& e);
    // The writes of a new trip; they run inside its save transaction and throw db::DbError.
    void insertMovimentacao(qint64 idviagem, const Entrada& e);
    void insertAdiantamento(qint64 idviagem, const Entrada& e);
    void insertAdiantamentoZero(qint64 idviagem);
    void insert(qint64 idviagem, const Entrada& e);
    qint64 codPortaria(const QString& nome);
    /// False when the operator kept the unsaved new trip (or the database refused to discard it).
    bool descartaViagemNova();
    void aviso(const QString& texto, QWidget* foco = nullptr);

    std::unique_ptr<TFuncoes> f_Funcoes;
    /// The expense line whose update failed: the next "Salvar" updates it again, never inserts.
    qint64 m_despesaPendente = 0;
};

extern Tf_CadastrodeViagem* f_CadastrodeViagem;
