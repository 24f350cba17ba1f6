#pragma once

#include "core/ui/screens.h"

#include <QDateTime>

#include <functional>

class DataGrid;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class TDataModule1;
class UpperLineEdit;

/// Transaction entry: one bank transaction (money in or out of an account, on behalf of a branch,
/// with a supplier, customer or employee as counterpart), inserted new or changed. Opened by the
/// ledger without blocking it.
class Tf_LancarTransacao : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_LancarTransacao(TDataModule1* dados, QWidget* parent = nullptr);

    /// 0: "Confirmar" inserts a new transaction; 1: it changes the one loaded by preparaEdicao.
    int operacao = 0;
    /// Search kind of the counterpart fields: 0 supplier, 1 customer (no search), 2 employee.
    int tipoPessoa = 0;
    /// The key shown in the header: the next free key (provisional; the stored key is taken when
    /// saving) or the key of the transaction being changed; twelve digits.
    QString idtrans;
    /// The transaction being changed (operacao 1).
    qint64 idEdicao = 0;
    /// Moment of the last save.
    QDateTime dataTrans;

    QLabel* Label16 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QComboBox* ComboBox6 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    UpperLineEdit* Edit3 = nullptr;
    UpperLineEdit* Edit1 = nullptr;
    UpperLineEdit* Edit2 = nullptr;
    DataGrid* DBGrid1 = nullptr;
    UpperLineEdit* Edit4 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QTimer* Timer1 = nullptr;

    /// The ledger's reload, run after a save; handed by the ledger when it opens this screen.
    std::function<void()> refreshDados;

    /// In insert mode, shows the next free key again. Nothing typed is cleared by coming back.
    void FormActivate() override;
    /// "Novo": insert mode; the amount, name and document are cleared (the description is kept),
    /// the counterpart list emptied, the lists reloaded at their first entries. False when the
    /// database refused (the error is shown).
    bool preparaNovo();
    /// "Editar": change mode on the stored transaction `id`, loaded into the inputs. False when
    /// it no longer exists or the database refused (a message says which).
    bool preparaEdicao(qint64 id);

    /// Reloads the five lists, each at its first entry.
    void carregaComboBox();
    /// The accounts of the bank named in "Banco:".
    void carregaContas();
    /// "Para:" changed: the search kind follows the chosen word; the counterpart list empties.
    void ComboBox1Change();
    /// Bank or operation changed: the account list of the bank, at its first entry.
    void ComboBox3Change();
    /// Counterpart search by name / by document, on every key release.
    void Edit1KeyUp();
    void Edit2KeyUp();
    /// A counterpart chosen in the list: its name and document are copied into the fields.
    void DBGrid1CellClick();
    /// "Confirmar": insert or change, then the ledger's reload, then the screen closes.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Label13Click();
    void Timer1Timer();

    /// The insert and the change; false (with a message) when refused or failed.
    bool Grava();
    bool EditaRegistro();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entrada; // the inputs, read and checked
    bool leEntrada(Entrada& e);
    void aplicaTipoPessoa(const QString& texto);
    void busca(bool porDocumento);
    void mostraChave(qint64 chave);

    TDataModule1* m_dados;
    bool m_carregando = false;
};

extern Tf_LancarTransacao* f_LancarTransacao;
