#pragma once

#include "core/db/rowset.h"
#include "core/report/pagemodel.h"
#include "core/report/report.h"

#include <QDateTime>

class QWidget;

/// The bank statement `ppReport1`: the ledger's rows grouped by bank and account, with the
/// credit, debit and net totals of each bank. A4 landscape.
class ExtratoBancario {
  public:
    /// The ledger's rows as listed (its columns: IDTRANSACOES, DATA, DESCRICAO, DESTINATARIO,
    /// TIPOOPERACAO, IDBANCO, BANCO, IDCONTA, CONTA, CREDITO, DEBITO, VALOR). They are ordered by
    /// bank and account, keeping the list's order inside each account, so every bank and every
    /// account forms one group with one total.
    explicit ExtratoBancario(const db::RowSet& lancamentos);

    /// The printing time shown in the page footer; the layout's clock when not set.
    void setEmissao(const QDateTime& momento) { m_emissao = momento; }

    const db::RowSet& linhas() const { return m_linhas; }
    report::Report ppReport1() const;
    report::PageModel paginas() const;
    /// Opens the print preview (through ui::showModal: does not block in tests).
    void visualiza(QWidget* parent = nullptr) const;

  private:
    db::RowSet m_linhas;
    QDateTime m_emissao;
};
