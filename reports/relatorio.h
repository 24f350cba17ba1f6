#pragma once

#include "core/db/rowset.h"
#include "core/report/pagemodel.h"
#include "core/ui/screens.h"

class QDateEdit;
class QLabel;
class QPushButton;

/// Revenue by vehicle: the period's two dates and "Gerar Relatório", which previews the report
/// (print and PDF from the preview). Each activation sets the period to the current month so far.
class Tf_Relatorio : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_Relatorio(QWidget* parent = nullptr);

    void FormActivate() override;
    void Label2Click();
    /// Reads the figures of the period and opens the preview. An end date before the start date
    /// is refused with a message; a database failure is shown, and no preview opens either way.
    void SpeedButton1Click();
    /// "Gráficos": the charts of the same figures for the period (the same period check).
    void btnGraficosClick();

    /// The rows of the last report.
    db::RowSet Q_Veiculo;
    /// The pages of the last report.
    const report::PageModel& paginas() const { return m_paginas; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* Label1;
    QLabel* Label2;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QPushButton* SpeedButton1;
    QPushButton* btnGraficos;
    report::PageModel m_paginas;
};

extern Tf_Relatorio* f_Relatorio;
