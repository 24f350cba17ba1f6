#pragma once

#include <QString>

namespace db {

enum class Engine { SQLite, PostgreSQL };

/// Where the database lives. Read from the INI file and overridden by environment variables
/// (see README). The password is never logged or shown.
struct Settings {
    Engine engine = Engine::SQLite;
    QString sqlitePath;                // empty: <application data folder>/quelmar.db
    QString host = QStringLiteral("localhost");
    int port = 5432;
    QString database = QStringLiteral("XE");
    QString user = QStringLiteral("system");
    QString password = QStringLiteral("plenz");
    /// How long a statement waits for a lock another client holds before it gives up with the
    /// "ocupado" message (SQLite busy timeout, PostgreSQL lock_timeout), in milliseconds.
    int lockTimeoutMs = kDefaultLockTimeoutMs;
    static constexpr int kDefaultLockTimeoutMs = 10000;
    /// Days before a driving licence's expiry date from which the main menu warns of it.
    int licenceWarningDays = 30;

    /// Reads `iniPath` (or the default INI file when empty), then the QUELMAR_DB_* environment.
    static Settings load(const QString& iniPath = QString());
    /// The default INI file: <configuration folder>/quelmar.ini.
    static QString defaultIniPath();
    static QString defaultSqlitePath();

    /// A description fit for messages: engine and place, never the password.
    QString describe() const;
};

} // namespace db
