#pragma once

#include <QStringList>

class QApplication;

/// The start-up sequence and the application's lifetime.
namespace aplicacao {

/// Creates every screen and the data module once, in their fixed order, hidden, registered by
/// instance name. The login screen comes first.
void criarTelas();
/// Destroys what criarTelas made, in reverse order.
void destruirTelas();

/// The whole program after QApplication exists: settings, database, schema, the first-run user,
/// the screens, the login window and the message loop (unless `runLoop` is false, for tests).
/// Returns the exit code; a database that cannot be reached gives 1 after a clear message.
int executar(const QStringList& arguments, bool runLoop = true);

} // namespace aplicacao
