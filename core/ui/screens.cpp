#include "core/ui/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace ui {

namespace {

struct Registry {
    QList<QPointer<QObject>> ordered;
    QHash<QString, QPointer<QObject>> byName;
};

Registry& registry()
{
    static Registry r;
    return r;
}

bool s_nonBlocking = false;
// The screen whose next activation is the return from its own message box.
QPointer<Tela> s_returning;

// Room the window system takes around a window not yet shown (title bar and borders).
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 36;

} // namespace

Tela::Tela(const QString& instance, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(instance);
    setWindowTitle(caption);
}

bool Tela::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        const bool returning = s_returning == this;
        s_returning = nullptr;
        if (!returning)
            FormActivate();
    }
    return QDialog::event(e);
}

void Tela::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tela::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    enterPressesButtons(this);
    if (!isMaximized() && !isFullScreen())
        fitToScreen(this);
}

void Tela::hideEvent(QHideEvent* e)
{
    // A screen that closes right after its message box is not coming back to that box.
    if (s_returning == this)
        s_returning = nullptr;
    QDialog::hideEvent(e);
}

namespace {

// Enter on a focused button presses it, as Space does. The screens keep no default button, so
// Enter in an input never saves by surprise.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled() || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        button->click();
        return true;
    }
};

} // namespace

void enterPressesButtons(QWidget* window)
{
    static auto* filter = new EnterPressesButton(qApp);
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))
            continue;
        // Installing twice would only move the filter to the front; once is enough.
        if (b->property("quelmar_enter").toBool())
            continue;
        b->setProperty("quelmar_enter", true);
        b->installEventFilter(filter);
    }
}

void fitToScreen(QWidget* w)
{
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Before the window is first mapped its frame is not known: assume a usual one.
    QMargins frame(w->geometry().left() - w->frameGeometry().left(), w->geometry().top() - w->frameGeometry().top(),
                   w->frameGeometry().right() - w->geometry().right(),
                   w->frameGeometry().bottom() - w->geometry().bottom());
    if (frame.isNull())
        frame = QMargins(kFrameWidth / 2, kFrameHeight - kFrameWidth / 2, kFrameWidth / 2, kFrameWidth / 2);
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = w->size().boundedTo(room).expandedTo(w->minimumSize());
    if (size != w->size())
        w->resize(size);
    QRect outer(w->pos(), size.grownBy(frame));
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    if (outer.topLeft() != w->pos())
        w->move(outer.topLeft());
}

namespace screens {

void add(QObject* screen)
{
    Registry& r = registry();
    r.ordered << screen;
    r.byName.insert(screen->objectName(), screen);
}

void clear()
{
    registry() = Registry();
}

QList<QObject*> all()
{
    QList<QObject*> out;
    for (const auto& p : std::as_const(registry().ordered))
        if (p)
            out << p.data();
    return out;
}

QObject* find(const QString& instance)
{
    return registry().byName.value(instance).data();
}

} // namespace screens

int showModal(QDialog* screen)
{
    if (s_nonBlocking) {
        screen->setModal(false);
        screen->show();
        return QDialog::Accepted;
    }
    return screen->exec();
}

void show(QWidget* screen)
{
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void setNonBlockingModal(bool on)
{
    s_nonBlocking = on;
}

bool nonBlockingModal()
{
    return s_nonBlocking;
}

void suppressNextActivation(QWidget* owner)
{
    if (!owner)
        owner = QApplication::activeWindow();
    s_returning = owner ? qobject_cast<Tela*>(owner->window()) : nullptr;
}

} // namespace ui
