#pragma once

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class Tf_AvisoHabilitacao;

/// The main menu window, shown maximised above the login screen after a successful login.
/// Closing it ("Sair" or the close box) only hides it, and hides with it every screen left open,
/// so nothing stays usable without logging in again; the next login shows them again as they were.
class Tf_Principal : public QMainWindow {
    Q_OBJECT
  public:
    explicit Tf_Principal(QWidget* owner = nullptr);

    /// Shows the window maximised and in front.
    void mostrar();

    QMenuBar* MainMenu1;

    /// After login: the notice of driving licences expired or expiring within the configured
    /// period, over the menu and without blocking it; nothing when none is due.
    void avisaHabilitacoes(const QDate& hoje);
    Tf_AvisoHabilitacao* avisoHabilitacao = nullptr;

    void Empresa1Click();
    void Funcionario1Click();
    void Veiculo2Click();
    void Documentao1Click();
    void Fornecedor1Click();
    void Item1Click();
    void Pneu1Click();
    void Portaria1Click();
    void Bomba1Click();
    void Banco2Click();
    void Conta1Click();
    void ransaes1Click();
    void MovimentodePortaria1Click();
    void Abastecimento1Click();
    void Manuteno1Click();
    void Viagem1Click();
    void FaturamentoPorVeiculo1Click();
    void CopiadeSeguranca1Click();
    void RestaurarCopia1Click();
    void Sair1Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QList<QPointer<QWidget>> m_telasEscondidas;
    QMenu* submenu(QMenuBar* bar, const QString& name, const QString& caption);
    QMenu* submenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* item(QMenu* menu, const QString& name, const QString& caption, void (Tf_Principal::*handler)());
    QAction* item(QMenuBar* bar, const QString& name, const QString& caption,
                  void (Tf_Principal::*handler)());
};

extern Tf_Principal* f_Principal;
