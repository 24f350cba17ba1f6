/*
 * Shows a query's rows through a fixed set of panels instead of one widget per row. m_topo is the
 * query row shown in the first panel, so panel i shows row m_topo + i. Scrolling, keys and clicks
 * only move m_topo or the query's current row and then call atualiza. atualiza resizes the scroll
 * bar, hides panels past the end, restyles the current one and has m_pinta fill each visible
 * panel.
 */
#include "finance/gradecontrole.h"

#include "core/db/dataquery.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

GradeControle::GradeControle(int linhas, int alturaLinha, std::function<void(QFrame*)> preparaPainel,
                             QWidget* parent)
    : QFrame(parent) {
    // Strong focus lets the arrow, page and Home/End keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto* coluna = new QVBoxLayout;
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    for (int i = 0; i < linhas; ++i) {
        auto* p = new QFrame(this);
        p->setObjectName(QStringLiteral("painel%1").arg(i));
        p->setFixedHeight(alturaLinha);
        p->setProperty("atual", false);
        p->installEventFilter(this);
        // The callback builds each panel's contents once; the panels are then reused for whatever
        // row they show.
        preparaPainel(p);
        coluna->addWidget(p);
        m_paineis << p;
    }
    coluna->addStretch(1);
    m_barra = new QScrollBar(Qt::Vertical, this);
    m_barra->setRange(0, 0);
    connect(m_barra, &QScrollBar::valueChanged, this, [this](int v) {
        if (v != m_topo)
            rola(v);
    });
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addLayout(coluna, 1);
    raiz->addWidget(m_barra);
    setFixedHeight(linhas * alturaLinha);
}

void GradeControle::setQuery(db::DataQuery* query) {
    m_query = query;
    connect(query, &db::DataQuery::changed, this, [this] {
        // Every change of the query sends the view back to its first row.
        m_topo = 0;
        atualiza();
    });
    atualiza();
}

int GradeControle::linhaDoPainel(int i) const {
    const int linha = m_topo + i;
    return m_query && linha < m_query->recordCount() ? linha : -1;
}

int GradeControle::linhaAtual() const {
    if (!m_query || m_query->recordCount() == 0)
        return -1;
    return m_query->currentRow();
}

void GradeControle::setLinhaAtual(int linha) {
    if (!m_query || linha < 0 || linha >= m_query->recordCount())
        return;
    m_query->setCurrentRow(linha);
    // Scrolls only as far as needed to show the row: with m_topo 0 and 10 visible rows, row 12
    // sets m_topo to 3.
    if (linha < m_topo)
        m_topo = linha;
    else if (linha >= m_topo + linhasVisiveis())
        m_topo = linha - linhasVisiveis() + 1;
    atualiza();
}

void GradeControle::rola(int topo) {
    const int total = m_query ? m_query->recordCount() : 0;
    // Clamps so the last page stays full: with 25 rows and 10 visible, m_topo stays within 0 to
    // 15.
    m_topo = qBound(0, topo, qMax(0, total - linhasVisiveis()));
    atualiza();
}

void GradeControle::atualiza() {
    const int total = m_query ? m_query->recordCount() : 0;
    {
        // Blocked so that setting the bar's value does not re-enter rola through valueChanged.
        const QSignalBlocker b(m_barra);
        m_barra->setRange(0, qMax(0, total - linhasVisiveis()));
        m_barra->setPageStep(linhasVisiveis());
        m_barra->setValue(m_topo);
    }
    const int atual = linhaAtual();
    for (int i = 0; i < linhasVisiveis(); ++i) {
        QFrame* p = m_paineis.at(i);
        const int linha = linhaDoPainel(i);
        p->setVisible(linha >= 0);
        if (linha < 0)
            continue;
        const bool eAtual = linha == atual;
        if (p->property("atual").toBool() != eAtual) {
            p->setProperty("atual", eAtual);
            // Unpolish and polish make the style sheet re-read the changed dynamic property; only
            // panels whose state flips are restyled.
            p->style()->unpolish(p);
            p->style()->polish(p);
        }
        if (m_pinta)
            m_pinta(p, linha);
    }
}

bool GradeControle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const int i = int(m_paineis.indexOf(static_cast<QFrame*>(watched)));
        if (i >= 0 && linhaDoPainel(i) >= 0) {
            // Takes focus so the keys work after a click.
            setFocus(Qt::MouseFocusReason);
            setLinhaAtual(linhaDoPainel(i));
            Q_EMIT linhaClicada(linhaDoPainel(i));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void GradeControle::wheelEvent(QWheelEvent* event) {
    // 120 units make one wheel notch. Each notch scrolls three rows, and turning the wheel up
    // lowers m_topo.
    const int passos = event->angleDelta().y() / 120;
    rola(m_topo - passos * 3);
    event->accept();
}

void GradeControle::keyPressEvent(QKeyEvent* event) {
    const int atual = linhaAtual();
    switch (event->key()) {
    case Qt::Key_Down:
        // setLinhaAtual ignores rows outside the query, so Up on the first row or Down on the last
        // does nothing.
        setLinhaAtual(atual + 1);
        break;
    case Qt::Key_Up:
        setLinhaAtual(atual - 1);
        break;
    case Qt::Key_PageDown:
        setLinhaAtual(qMin(atual + linhasVisiveis(), (m_query ? m_query->recordCount() : 1) - 1));
        break;
    case Qt::Key_PageUp:
        setLinhaAtual(qMax(atual - linhasVisiveis(), 0));
        break;
    case Qt::Key_Home:
        setLinhaAtual(0);
        break;
    case Qt::Key_End:
        setLinhaAtual((m_query ? m_query->recordCount() : 1) - 1);
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}
