#pragma once

#include "core/db/rowset.h"
#include "core/ui/screens.h"
#include "reports/graficos.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

/// The revenue report's figures as charts: net revenue per vehicle and distance
/// per unit of fuel per vehicle, coloured by branch, largest first; a click on
/// a vehicle's bar shows its monthly distance per unit of fuel over the last
/// twelve months. Each chart can be saved as PNG or printed.
class Tf_Graficos : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_Graficos(QWidget* parent = nullptr);

    /// Draws the charts of `figuras` (rows of faturamento::consulta) for the
    /// period named.
    void mostra(const db::RowSet& figuras, const QDate& inicio, const QDate& fim);
    /// Draws `veiculo`'s monthly chart up to the month of `ate` and shows it.
    /// False when the figures could not be read (the failure is shown).
    bool mostraMensal(const QString& veiculo, const QDate& ate);

    QTabWidget* pgGraficos = nullptr;
    QChartView* grFaturamento = nullptr;
    QChartView* grMediaKm = nullptr;
    QChartView* grMensal = nullptr;
    QComboBox* cbQuantidade = nullptr; ///< how many vehicles the two fleet charts show
    QPushButton* btnSalvarPng = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnFechar = nullptr;

    const QList<graficos::Barra>& barrasFaturamento() const { return m_faturamento; }
    const QList<graficos::Barra>& barrasMediaKm() const { return m_mediaKm; }
    const QList<graficos::Mes>& meses() const { return m_meses; }

    /// The chart on the current tab as a PNG at `arquivo`.
    bool salvaPng(const QString& arquivo);
    void btnSalvarPngClick();
    void btnImprimirClick();

  private:
    void desenhaFrota();
    QChart* graficoDeBarras(const QList<graficos::Barra>& barras, const QString& titulo, bool moeda);
    QChartView* atual() const;

    QList<graficos::Barra> m_faturamento;
    QList<graficos::Barra> m_mediaKm;
    QList<graficos::Mes> m_meses;
    QString m_periodo;
    QDate m_fim;
};

extern Tf_Graficos* f_Graficos;
