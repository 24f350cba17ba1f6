#include "core/db/database.h"

#include "core/db/dberror.h"
#include "core/db/dialect.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRecursiveMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>
#include <libpq-fe.h>

#include <atomic>

namespace db {

namespace {

// The owner thread's connection name; thread connections append "-" and the thread id in hex to
// it.
const QString kMainName = QStringLiteral("quelmar");

struct SessionState {
    QRecursiveMutex mutex; // makeConnection takes it again inside open() and connection()
    bool open = false;
    Settings settings;
    QThread* ownerThread = nullptr;
    // Names of the per-thread connections, so close() can remove them before the main one.
    QStringList threadConnections;
    QHash<QString, Settings> made; // every connection made, by name, for reopening it
};

// Set by testing::refuseConnections. It is atomic because openAndPrepare reads it without the
// mutex, for example from reopen().
std::atomic<bool> s_refuse{false};

SessionState& state()
{
    // A function-local static, built on the first call; C++ makes that first construction
    // thread-safe.
    static SessionState s;
    return s;
}

// SQLite's own upper()/lower() only fold ASCII; PostgreSQL folds every letter. Replace them so
// "ação" and "AÇÃO" compare alike on both engines.
void foldCase(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool upper)
{
    // A NULL argument or a wrong argument count yields NULL, as SQL upper(NULL) does.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    const QString s = QString::fromUtf8(text, bytes);
    const QByteArray out = (upper ? s.toUpper() : s.toLower()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because `out` is destroyed when this function
    // returns.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void sqliteUpper(sqlite3_context* c, int n, sqlite3_value** v) { foldCase(c, n, v, true); }
void sqliteLower(sqlite3_context* c, int n, sqlite3_value** v) { foldCase(c, n, v, false); }

void execOrThrow(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    // Every statement run here is part of opening, so a failure is reported as a Connection error
    // rather than a statement error.
    if (!q.exec(sql))
        throw DbError(QStringLiteral("Falha ao preparar a conexão com o banco de dados: %1")
                          .arg(q.lastError().text()),
                      DbError::Kind::Connection);
}

void prepareSession(QSqlDatabase& db, const Settings& s)
{
    for (const QString& sql : dialect::sessionSetup(s.engine, s.lockTimeoutMs))
        execOrThrow(db, sql);
}

void prepareSqlite(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* h = *static_cast<sqlite3* const*>(handle.data());
        // SQLITE_DETERMINISTIC tells SQLite the same input always gives the same output, so it may
        // use the functions in index expressions.
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function_v2(h, "upper", 1, flags, nullptr, sqliteUpper, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, sqliteLower, nullptr, nullptr, nullptr);
    }
    // WAL lets readers go on while one writer writes; FULL syncs the log at each commit.
    execOrThrow(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    execOrThrow(db, QStringLiteral("PRAGMA synchronous=FULL"));
    execOrThrow(db, QStringLiteral("PRAGMA foreign_keys=OFF"));
    // PostgreSQL's LIKE is case-sensitive; make SQLite's the same.
    execOrThrow(db, QStringLiteral("PRAGMA case_sensitive_like=ON"));
    // A year of trips touches far more pages than the default 2 MB cache holds.
    execOrThrow(db, QStringLiteral("PRAGMA cache_size=-65536"));
}

DbError unreachable(const Settings& s, const QString& err)
{
    // The wording differs: "abrir" for a SQLite file, "conectar" for a server. The driver's text
    // goes both into the message and into detail().
    return DbError(s.engine == Engine::SQLite
                       ? QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(s.describe(), err)
                       : QStringLiteral("Não foi possível conectar ao banco de dados %1: %2").arg(s.describe(), err),
                   DbError::Kind::Connection, QString(), err);
}

// Opens an added connection and prepares its session; throws DbError (kind Connection).
void openAndPrepare(QSqlDatabase& db, const Settings& s)
{
    if (s_refuse)
        throw unreachable(s, QStringLiteral("conexão recusada (teste)"));
    if (!db.open()) {
        // The driver's text names host and database, never the password.
        const QString err = s.engine == Engine::SQLite ? db.lastError().text() : db.lastError().databaseText().trimmed();
        throw unreachable(s, err);
    }
    if (s.engine == Engine::SQLite)
        prepareSqlite(db);
    prepareSession(db, s);
}

QSqlDatabase makeConnection(const Settings& s, const QString& name)
{
    {
        QMutexLocker lock(&state().mutex);
        // Recorded before the open is attempted, under the lock, so reopen() can later find the
        // settings by name.
        state().made.insert(name, s);
    }
    if (s.engine == Engine::SQLite) {
        QFileInfo info(s.sqlitePath);
        // Creates any missing folders; SQLite itself creates the file when it opens it.
        QDir().mkpath(info.absolutePath());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(s.sqlitePath);
        // A negative bound is clamped to 0 (no waiting).
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, s.lockTimeoutMs)));
        try {
            openAndPrepare(db, s);
        } catch (const DbError&) {
            // The handle is released before removeDatabase, so no QSqlDatabase still refers to the
            // name when it is removed.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setDatabaseName(s.database);
    db.setUserName(s.user);
    db.setPassword(s.password);
    // Bounds libpq's wait for the server to 10 seconds.
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    try {
        openAndPrepare(db, s);
    } catch (const DbError&) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw;
    }
    return db;
}

} // namespace

void Database::open(const Settings& settings)
{
    SessionState& st = state();
    QMutexLocker lock(&st.mutex);
    // A second open() while open does nothing, even with other settings.
    if (st.open)
        return;
    // The settings and owner thread are stored only after the open succeeds, so a throw leaves the
    // session closed.
    makeConnection(settings, kMainName);
    st.settings = settings;
    st.ownerThread = QThread::currentThread();
    st.open = true;
}

bool Database::isOpen()
{
    return state().open;
}

void Database::close()
{
    SessionState& st = state();
    QMutexLocker lock(&st.mutex);
    if (!st.open)
        return;
    // Thread connections go first; the inner block drops the temporary handle before
    // removeDatabase.
    for (const QString& name : std::as_const(st.threadConnections)) {
        { QSqlDatabase::database(name, false).close(); }
        QSqlDatabase::removeDatabase(name);
    }
    for (const QString& name : std::as_const(st.threadConnections))
        st.made.remove(name);
    st.threadConnections.clear();
    st.made.remove(kMainName);
    { QSqlDatabase::database(kMainName, false).close(); }
    QSqlDatabase::removeDatabase(kMainName);
    st.open = false;
}

QSqlDatabase Database::connection()
{
    SessionState& st = state();
    if (!st.open)
        throw DbError(QStringLiteral("O banco de dados não está conectado."), DbError::Kind::Connection);
    // Compared without the mutex; the owner thread always gets the main connection.
    if (QThread::currentThread() == st.ownerThread)
        return QSqlDatabase::database(kMainName, false);
    // For example "quelmar-7f2a" for a thread whose id is 0x7f2a; each thread keeps reusing the
    // same name.
    const QString name = kMainName + QLatin1Char('-') +
                         QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()), 16);
    QMutexLocker lock(&st.mutex);
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name, false);
    // Made with the session's settings and registered, so close() removes it.
    QSqlDatabase db = makeConnection(st.settings, name);
    st.threadConnections << name;
    return db;
}

Engine Database::engine()
{
    return state().settings.engine;
}

const Settings& Database::settings()
{
    return state().settings;
}

QSqlDatabase Database::openExtra(const QString& name)
{
    return makeConnection(state().settings, name);
}

QSqlDatabase Database::openExtra(const QString& name, const Settings& settings)
{
    return makeConnection(settings, name);
}

void Database::closeExtra(const QString& name)
{
    {
        QMutexLocker lock(&state().mutex);
        // Once the settings are forgotten, reopen() on this name returns false.
        state().made.remove(name);
    }
    { QSqlDatabase::database(name, false).close(); }
    QSqlDatabase::removeDatabase(name);
}

bool Database::reopen(QSqlDatabase db)
{
    Settings s;
    {
        SessionState& st = state();
        QMutexLocker lock(&st.mutex);
        auto it = st.made.constFind(db.connectionName());
        // A connection not made through makeConnection has no recorded settings and cannot be
        // reopened.
        if (it == st.made.constEnd())
            return false;
        s = *it;
    }
    // Closed first so openAndPrepare starts afresh. On failure it is closed again, so isGone()
    // reports it gone.
    db.close();
    try {
        openAndPrepare(db, s);
        return true;
    } catch (const DbError&) {
        db.close();
        return false;
    }
}

bool Database::isGone(const QSqlDatabase& db)
{
    if (!db.isOpen())
        return true;
    // For SQLite an open handle is taken as alive; only PostgreSQL's libpq status is asked.
    if (engineOf(db) != Engine::PostgreSQL)
        return false;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "PGconn*") != 0)
        return false;
    PGconn* conn = *static_cast<PGconn* const*>(handle.data());
    return !conn || PQstatus(conn) == CONNECTION_BAD;
}

void Database::setLockTimeout(int milliseconds)
{
    SessionState& st = state();
    QStringList names;
    {
        QMutexLocker lock(&st.mutex);
        // Stored under the lock so connections made later use the new bound; the open ones are
        // updated after the lock is released.
        st.settings.lockTimeoutMs = milliseconds;
        for (auto it = st.made.begin(); it != st.made.end(); ++it)
            it->lockTimeoutMs = milliseconds;
        names = st.made.keys();
    }
    for (const QString& name : std::as_const(names)) {
        if (!QSqlDatabase::contains(name))
            continue;
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen())
            continue;
        for (const QString& sql : dialect::sessionSetup(engineOf(db), milliseconds)) {
            QSqlQuery q(db);
            // Failures are ignored; a connection that rejects the statement keeps its old bound.
            q.exec(sql);
        }
    }
}

namespace testing {
void dropConnection(QSqlDatabase db)
{
    db.close();
}

void refuseConnections(bool on)
{
    s_refuse = on;
}
} // namespace testing

Engine Database::engineOf(const QSqlDatabase& db)
{
    // Any driver other than QPSQL counts as SQLite.
    return db.driverName() == QLatin1String("QPSQL") ? Engine::PostgreSQL : Engine::SQLite;
}

} // namespace db
