#include "masterdata/teclaenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QWidget>

bool enterAvanca(QWidget* tela, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    event->accept();
    QWidget* foco = tela->focusWidget();
    if (!foco)
        return true;
    auto* botao = qobject_cast<QAbstractButton*>(foco);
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
