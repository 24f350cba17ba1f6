#pragma once

#include "core/db/settings.h"

#include <QSqlDatabase>
#include <QString>

namespace db {

/// The application's one database session. Every screen, wrapper and helper runs its statements on
/// `connection()`; a thread other than the one that opened the session gets a connection of its own
/// with the same settings (a QSqlDatabase may only be used by the thread that made it).
class Database {
public:
    /// Opens the session. Throws DbError (kind Connection) with a clear Portuguese message when the
    /// database cannot be reached. For SQLite the file and its folder are created when missing.
    static void open(const Settings& settings);
    static bool isOpen();
    static void close();

    static QSqlDatabase connection();
    static Engine engine();
    static const Settings& settings();

    /// An independent connection with the session's settings, as a second desktop would hold.
    /// Tests use it to play two clients; the caller closes it with closeExtra().
    static QSqlDatabase openExtra(const QString& name);
    /// An independent connection with other settings (a server's maintenance database, say).
    static QSqlDatabase openExtra(const QString& name, const Settings& settings);
    static void closeExtra(const QString& name);

    /// Closes and opens again a connection of this session (the main one, a thread's, or an extra
    /// one) with the settings it was made with; false when the database cannot be reached.
    static bool reopen(QSqlDatabase db);
    /// Whether a connection is known to be gone (closed, or its server end dropped).
    static bool isGone(const QSqlDatabase& db);
    /// Changes the lock wait bound of the session and of its open connections (tests shorten it).
    static void setLockTimeout(int milliseconds);

    /// The engine a given connection talks to.
    static Engine engineOf(const QSqlDatabase& db);
};

namespace testing {
/// Closes the session's connection under its feet, as a dropped server connection would leave it.
void dropConnection(QSqlDatabase db = Database::connection());
/// While on, opening a connection fails as if the server could not be reached.
void refuseConnections(bool on);
} // namespace testing

} // namespace db
