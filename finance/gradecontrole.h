#pragma once

#include <QFrame>
#include <QList>

#include <functional>

class QScrollBar;

namespace db {
class DataQuery;
}

/// A control grid: a fixed number of equal row panels, each showing one row of a query through
/// the labels the screen placed in it, with the query's current row highlighted. Rows scroll
/// with the wheel, the scroll bar and the arrow and page keys; a click makes a row current.
class GradeControle : public QFrame {
    Q_OBJECT
  public:
    /// `preparaPainel` places the labels of one panel (called once per panel); `pintaPainel`
    /// fills them from a row of the query (the screen's PaintPanel handler).
    GradeControle(int linhas, int alturaLinha, std::function<void(QFrame* painel)> preparaPainel,
                  QWidget* parent = nullptr);

    void setQuery(db::DataQuery* query);
    void setPintaPainel(std::function<void(QFrame* painel, int linha)> pinta) { m_pinta = std::move(pinta); }

    int linhasVisiveis() const { return int(m_paineis.size()); }
    QFrame* painel(int i) const { return m_paineis.at(i); }
    /// The query row a panel shows; -1 for a panel below the last row.
    int linhaDoPainel(int i) const;
    /// The first row shown.
    int topo() const { return m_topo; }
    /// Makes a row current and scrolls it into view.
    void setLinhaAtual(int linha);
    int linhaAtual() const;
    /// Paints every panel again from the query.
    void atualiza();
    QScrollBar* barra() const { return m_barra; }

  Q_SIGNALS:
    void linhaClicada(int linha);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void rola(int topo);

    QList<QFrame*> m_paineis;
    QScrollBar* m_barra;
    db::DataQuery* m_query = nullptr;
    std::function<void(QFrame*, int)> m_pinta;
    int m_topo = 0;
};
