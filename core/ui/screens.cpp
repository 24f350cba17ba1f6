#include "core/ui/screens.h"

#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>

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
bool s_suppressActivation = false;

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
        if (s_suppressActivation)
            s_suppressActivation = false;
        else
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

void suppressNextActivation()
{
    s_suppressActivation = true;
}

} // namespace ui
