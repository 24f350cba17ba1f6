#pragma once

#include "core/ui/screens.h"
#include "masterdata/vencimentos.h"

#include <functional>

class DataGrid;
class QLabel;
class QPushButton;

/// The notice shown over the main menu after login: each employee whose driving licence has
/// expired or expires within the warning period, expired ones first. It does not block the menu.
class Tf_AvisoHabilitacao : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_AvisoHabilitacao(QWidget* parent = nullptr);

    QLabel* lblAviso = nullptr;
    DataGrid* grdHabilitacoes = nullptr;
    QPushButton* btnVerHabilitacoes = nullptr; ///< "Ver Habilitações"
    QPushButton* btnFechar = nullptr;          ///< "Fechar"

    /// Opens the licences of an employee (the employee search filled with it).
    std::function<void(qint64 matricula)> abreHabilitacoes;

    /// Reads the licences due as of `hoje`; false when there are none (or the reading failed,
    /// which is shown).
    bool carrega(const QDate& hoje, int dias);
    const QList<vencimentos::Pendente>& pendentes() const { return m_pendentes; }

    /// "Ver Habilitações" or a double-click: the selected employee's licences.
    void btnVerHabilitacoesClick();

  private:
    QList<vencimentos::Pendente> m_pendentes;
    QDate m_hoje;
    int m_dias = 30;
};
