#pragma once

#include <QDialog>
#include <QList>
#include <QString>

namespace ui {

/// Base of every screen: a top-level window that can be shown modally or not, and whose
/// `FormActivate` runs each time it becomes the active window again (not when a message box it
/// showed closes). Enter on a focused button presses it, as Space does. When shown, the window is
/// made to fit the available screen area and is placed inside it.
class Tela : public QDialog {
    Q_OBJECT
public:
    /// `instance` becomes the objectName (f_ViagemPesquisa), `caption` the window title.
    Tela(const QString& instance, const QString& caption, QWidget* parent = nullptr);

    /// The screen's activation handler; screens that reset themselves on activation override it.
    virtual void FormActivate() {}

protected:
    bool event(QEvent* event) override;
    /// Escape does not close a screen: a half-typed trip must not vanish on a stray key.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

/// Makes Enter on any push or tool button inside `window` press it, as Space does.
void enterPressesButtons(QWidget* window);

/// Shrinks `window` to the available area of its screen when it is larger, and moves it so that
/// its frame lies inside that area.
void fitToScreen(QWidget* window);

/// The screen registry: every screen and the data module, in creation order, by instance name.
namespace screens {
void add(QObject* screen);
void clear();
/// Every registered object, in creation order.
QList<QObject*> all();
/// The screen with this instance name, or nullptr.
QObject* find(const QString& instance);
template <typename T> T* get(const QString& instance) { return qobject_cast<T*>(find(instance)); }
} // namespace screens

/// Shows a screen modally and returns its result. In non-blocking mode (tests) the screen is only
/// shown and the call returns at once with QDialog::Accepted.
int showModal(QDialog* screen);
/// Shows a screen without blocking and brings it to the front.
void show(QWidget* screen);
void setNonBlockingModal(bool on);
bool nonBlockingModal();

/// Called after a message box closes: the next activation of the screen that showed it (`owner`,
/// by default the active window) is a return, not a new visit. Only that screen's activation is
/// skipped, and only until it is hidden or another screen becomes active, so what happens after
/// the box (the screen closing, another one activating) never depends on when the window system
/// delivers its activation events.
void suppressNextActivation(QWidget* owner = nullptr);

} // namespace ui
