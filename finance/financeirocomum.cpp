/*
 * Builds the shared widgets of the finance screens and formats stored values for display. The
 * title strip and the clickable label get their behaviour from two small event filters. One moves
 * the window while the strip is dragged with the left button; the other runs an action on a
 * left-button release. textoDataHora and chavePadded turn a date or key from a row into the text
 * that the ledger and the statement print.
 */
#include "finance/financeirocomum.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace financeiro {

namespace {

// Runs `m_action` on a left-button release and swallows that release, passing every other event
// on. Its QObject parent decides how long it lives.
class Clique : public QObject {
  public:
    Clique(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , m_action(std::move(action)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_action;
};

class Arrasto : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* faixa = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                // Keeps the pointer's offset from the window's frame corner, so the same point of
                // the window stays under the pointer while it moves.
                m_origem = e->globalPosition().toPoint() - faixa->window()->frameGeometry().topLeft();
                m_arrastando = true;
                return true;
            }
        } else if (event->type() == QEvent::MouseMove && m_arrastando) {
            faixa->window()->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_origem);
            return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The release is not consumed; it only ends the drag.
            m_arrastando = false;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPoint m_origem;
    bool m_arrastando = false;
};

} // namespace

QFrame* faixaDeTitulo(QWidget* janela, QLabel* titulo) {
    auto* faixa = new QFrame(janela);
    faixa->setObjectName(QStringLiteral("faixa"));
    // The selector by object name paints only the strip itself. A plain QFrame rule would also
    // reach the title, since QLabel derives from QFrame.
    faixa->setStyleSheet(QStringLiteral("QFrame#faixa { background: #1d3557; }"));
    titulo->setParent(faixa);
    titulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto* l = new QHBoxLayout(faixa);
    l->setContentsMargins(10, 6, 10, 6);
    l->addWidget(titulo);
    l->addStretch(1);
    faixa->installEventFilter(new Arrasto(faixa));
    return faixa;
}

QPushButton* botao(QWidget* parent, const char* name, const QString& caption, const QString& cor) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so pressing Enter in a dialog does not press this button merely because it
    // has focus.
    b->setAutoDefault(false);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(30);
    // An empty colour gives a grey bordered style. Any other colour is substituted into both the
    // normal and the hover background, and hover adds a dark border.
    if (cor.isEmpty())
        b->setStyleSheet(QStringLiteral(
            "QPushButton { border: 1px solid #b8b8b8; background: #f4f4f4; padding: 4px 14px; }"
            "QPushButton:hover { background: #e6e6e6; }"));
    else
        b->setStyleSheet(
            QStringLiteral(
                "QPushButton { color: white; font-weight: bold; border: none; background: %1;"
                " padding: 4px 18px; } QPushButton:hover { background: %1; border: 1px solid #333; }")
                .arg(cor));
    return b;
}

QLabel* rotuloClicavel(QWidget* parent, const char* name, const QString& text, QObject* context,
                       const std::function<void()>& onClick) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(new Clique(context, onClick));
    return l;
}

} // namespace financeiro

#include "core/helpers/brasil.h"

namespace financeiro {

QString textoDataHora(const QVariant& valor) {
    // Read from the value's own fields: the local-time conversions of a QDateTime ask the system
    // for its time zone on every call, which a statement of thousands of rows feels.
    QDate data;
    QTime hora;
    if (valor.typeId() == QMetaType::QString) {
        // SQLite's "yyyy-MM-dd HH:mm:ss", rearranged without parsing.
        const QString s = valor.toString();
        // Any string not shaped like yyyy-MM-dd gives empty text. For example, yyyy-MM-dd HH:mm:ss
        // becomes dd/MM/yyyy HH:mm:ss, while a bare date or a midnight time gives the date alone.
        if (s.size() >= 10 && s.at(4) == u'-' && s.at(7) == u'-') {
            QString out = s.mid(8, 2) + u'/' + s.mid(5, 2) + u'/' + s.left(4);
            const QString h = s.mid(11, 8);
            if (h.size() == 8 && h != QStringLiteral("00:00:00"))
                out += u' ' + h;
            return out;
        }
        return {};
    } else if (valor.typeId() == QMetaType::QDateTime) {
        const QDateTime m = valor.toDateTime();
        data = m.date();
        hora = m.time();
    } else if (valor.typeId() == QMetaType::QDate) {
        data = valor.toDate();
        // A QDate counts as midnight, so it prints as the date alone. Any other type leaves `data`
        // invalid and returns empty text below.
        hora = QTime(0, 0);
    }
    if (valor.isNull() || !data.isValid())
        return {};
    if (hora == QTime(0, 0))
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    return data.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + hora.toString(QStringLiteral("HH:mm:ss"));
}

QString chavePadded(const QVariant& chave, int largura) {
    if (chave.isNull() || !chave.isValid())
        return {};
    bool ok = false;
    const qlonglong n = chave.toLongLong(&ok);
    // A non-numeric value is shown as its own text, unchanged.
    if (!ok)
        return chave.toString();
    // rightJustified pads but never truncates: with width 4, 42 gives 0042, 123456 stays whole,
    // and -7 gives -0007 with the sign ahead of the zeros.
    const QString digitos = QString::number(qAbs(n)).rightJustified(largura, u'0');
    return n < 0 ? QString(u'-' + digitos) : digitos;
}

} // namespace financeiro
