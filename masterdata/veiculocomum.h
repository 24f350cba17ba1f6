#pragma once

#include "core/ui/messagebox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>

/// What the vehicle and model screens share: their message boxes and buttons.
namespace veiculo {

/// A refused input: "Atenção !" with the warning icon.
inline void atencao(const QString& texto) {
    ui::messageBox(texto, QStringLiteral("Atenção !"), ui::MB_ICONWARNING);
}

/// A success: "Confirmação" with the information icon.
inline void confirmacao(const QString& texto) {
    ui::messageBox(texto, QStringLiteral("Confirmação"), ui::MB_ICONINFORMATION);
}

/// Enter on a focused button presses it, as Space does. The buttons are never a dialog's default
/// button, so Enter typed in an input presses nothing by surprise.
class EnterPressiona : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto* b = qobject_cast<QPushButton*>(watched); b && b->isEnabled()) {
                    b->click();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

/// A push button named as the screens name it.
inline QPushButton* botao(QWidget* parent, const char* nome, const QString& texto, int largura = 100) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setMinimumWidth(largura);
    b->installEventFilter(new EnterPressiona(b));
    return b;
}

} // namespace veiculo
