#pragma once

#include "core/ui/screens.h"

class DateEdit;
class GradeControle;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TDataModule1;
class Tf_LancarTransacao;
class UpperLineEdit;

/// The transaction ledger: the bank transactions by period, key, branch or operation type; the way
/// to enter, change and delete them; and the bank statement of the listed rows.
class Tf_TransacoesFinanceira : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_TransacoesFinanceira(QWidget* parent = nullptr);

    /// The data module whose `Q_Lancamento` is the list, and the entry screen "Novo" and "Editar"
    /// open; handed once both exist.
    void ligaDados(TDataModule1* dados);
    void entregaLancamento(Tf_LancarTransacao* lancamento);

    QLabel* Label32 = nullptr;
    QLabel* Label6 = nullptr;
    DateEdit* DateTimePicker1 = nullptr;
    DateEdit* DateTimePicker2 = nullptr;
    UpperLineEdit* Edit1 = nullptr;
    UpperLineEdit* Edit2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton6 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    GradeControle* DBCtrlGrid1 = nullptr;

    /// The period becomes the current month up to today and the operation list is refilled; the
    /// list is not run again (the first time, it shows every transaction).
    void FormActivate() override;
    /// "Todos": the transactions saved from the first day's 00:00:00 to the last day's 23:59:59;
    /// the key, branch and operation texts are cleared.
    void SpeedButton1Click();
    /// An operation type chosen: the period filter of that type.
    void ComboBox1Change();
    /// Key typed: the transaction with that key, whatever its date; emptied: "Todos".
    void Edit1KeyUp();
    /// Branch code typed: that branch's transactions, whatever their date; emptied: "Todos".
    void Edit2KeyUp();
    /// Runs the list's statement again, keeping the selected transaction when it is still listed.
    void refreshDados();
    void SpeedButton5Click();
    void SpeedButton2Click();
    /// "Excluir": asks, then deletes the selected transaction by its full key.
    void SpeedButton4Click();
    /// "Imprimir": the statement of the listed rows in the print preview.
    void SpeedButton6Click();
    void Label6Click();
    /// Fills a row panel of the grid from row `linha` of the list.
    void DBCtrlGrid1PaintPanel(QFrame* painel, int linha);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void abre(const QString& sql, const QVariantMap& params);
    void limpaFiltros();
    /// The period's bounds as parameters; false (with a message) when a date is not valid.
    bool lePeriodo(QVariantMap& params);
    void mostraLancamento();

    TDataModule1* m_dados = nullptr;
    Tf_LancarTransacao* m_lancamento = nullptr;
    QVariantMap m_params; // of the list's statement, for its reload
    bool m_listaCarregada = false;
};

extern Tf_TransacoesFinanceira* f_TransacoesFinanceira;
