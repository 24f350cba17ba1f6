/*
 * Wraps every event delivery in a try block: a db::DbError thrown by any handler is shown through
 * showError, and the event counts as handled.
 */
#include "core/ui/aplicacaoprotegida.h"

#include "core/db/dberror.h"
#include "core/ui/messagebox.h"

namespace ui {

AplicacaoProtegida::AplicacaoProtegida(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool AplicacaoProtegida::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError& e) {
        showError(e.text());
        return true;
    }
}

} // namespace ui
