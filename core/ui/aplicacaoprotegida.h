#pragma once

#include <QApplication>

namespace ui {

/// The application object of the program and of the screen tests. A database failure that an
/// event handler lets escape (db::DbError) is shown in the standard error box, in Portuguese, and
/// the program goes on: the handler stops where it failed, every typed input stays as it was.
/// Handlers should still catch their own failures; unwinding through Qt's event code is the last
/// resort, not the plan.
class AplicacaoProtegida : public QApplication {
    Q_OBJECT
  public:
    AplicacaoProtegida(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
