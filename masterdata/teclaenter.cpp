/*
 * Turns the Enter key into navigation on entry screens. enterAvanca is called from a screen's
 * keyPressEvent: it clicks a focused button, or sends a Tab to the focused input. enterAbreLinha
 * installs an event filter on a grid's view that runs a callback on a plain Enter. Return and the
 * keypad Enter count alike in both paths.
 */
#include "masterdata/teclaenter.h"

#include "core/widgets/datagrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTableView>
#include <QWidget>

namespace {

bool ehEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

/// Watches a list's keys for Enter.
class EnterNaLista : public QObject {
  public:
    // The filter is parented to the list, so it is destroyed with it. This is why enterAbreLinha
    // can create it with a bare new.
    EnterNaLista(QObject* lista, std::function<void()> abre)
        : QObject(lista)
        , m_abre(std::move(abre)) {
        lista->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter with Shift, Ctrl or any other modifier falls through to the list's own
            // handling.
            if (ehEnter(key) && key->modifiers() == Qt::NoModifier) {
                // A held-down key is swallowed without calling abre again, so one press opens one
                // row.
                if (!key->isAutoRepeat())
                    m_abre();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> m_abre;
};

} // namespace

bool enterAvanca(QWidget* tela, QKeyEvent* event) {
    if (!ehEnter(event))
        return false;
    // Enter is accepted even when nothing has the focus, so it never reaches the parent.
    event->accept();
    QWidget* foco = tela->focusWidget();
    if (!foco)
        return true;
    auto* botao = qobject_cast<QAbstractButton*>(foco);
    // A check box is excluded, so Enter moves past it instead of toggling it.
    if (botao && !qobject_cast<QCheckBox*>(foco)) {
        if (!event->isAutoRepeat())
            botao->click();
        return true;
    }
    // A Tab sent to the focused input moves on along the screen's tab order.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(foco, &tab);
    return true;
}

void enterAbreLinha(DataGrid* grade, std::function<void()> abre) {
    new EnterNaLista(grade->view(), std::move(abre));
}
