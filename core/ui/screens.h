#pragma once

#include <QDialog>
#include <QList>
#include <QString>

namespace ui {

/// Base of every screen: a top-level window that can be shown modally or not, and whose
/// `FormActivate` runs each time it becomes the active window again (not when a message box it
/// showed closes).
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
};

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

/// Called after a message box closes: the next activation of a screen is a return, not a new visit.
void suppressNextActivation();

} // namespace ui
