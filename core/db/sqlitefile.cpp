/*
 * Works on whole SQLite database files through the sqlite3 C interface, next to the Qt driver.
 * Handle wraps a private connection opened with a busy timeout. backup copies a live database with
 * the online backup API into a hidden partial file, checks it with integrityProblem, and renames
 * it over the target. load copies a file into the session's own connection, which handleOf
 * extracts from the Qt driver. Every failure goes through fail, which throws DbError, and scoped
 * objects close connections, finalize statements and delete the partial file on any exit.
 */
#include "core/db/sqlitefile.h"

#include "core/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QUuid>

#include <sqlite3.h>

namespace db::sqlitefile {

namespace {

// Milliseconds a private connection waits on a locked database before SQLite reports busy; load
// reuses it as the limit on its own retries.
constexpr int kBusyWaitMs = 30000;

// One connection of our own to a database file, closed when it goes.
class Handle {
  public:
    Handle(const QString& path, int flags) { reopen(path, flags); }
    // Closes any earlier connection first, so one Handle can be retried with other flags. m_rc
    // keeps the open result, and m_db can be set even when opening failed, so error() can still
    // read its message and the destructor still closes it.
    void reopen(const QString& path, int flags) {
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
        const QByteArray name = path.toUtf8();
        m_rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
        if (m_db)
            sqlite3_busy_timeout(m_db, kBusyWaitMs);
    }
    ~Handle() {
        if (m_db)
            sqlite3_close_v2(m_db);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool ok() const { return m_rc == SQLITE_OK; }
    sqlite3* get() const { return m_db; }
    // Prefers the connection's last message; with no handle at all, falls back to the text of the
    // open result code.
    QString error() const {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(m_rc));
    }
    /// Runs statements without results; false on failure.
    bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    /// The first column of the first row, as text; null on failure.
    QString text(const char* sql) {
        sqlite3_stmt* st = nullptr;
        QString out;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // A NULL first column gives an empty, non-null string, so a caller can tell it apart
            // from "no row or failure", which returns a null QString.
            out = t ? QString::fromUtf8(t) : QString(QLatin1String(""));
        }
        sqlite3_finalize(st);
        return out;
    }

  private:
    sqlite3* m_db = nullptr;
    // Starts as an error, so a Handle that never opened reports not ok.
    int m_rc = SQLITE_ERROR;
};

[[noreturn]] void fail(const QString& text) {
    throw DbError(text);
}

// Reads the raw sqlite3 pointer that the QSQLITE driver exposes inside a QVariant; the type-name
// check rejects other drivers before the cast.
sqlite3* handleOf(QSqlDatabase db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        fail(QStringLiteral("A conexão não é de um banco SQLite."));
    sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
    if (!handle)
        fail(QStringLiteral("A conexão com o banco de dados não está aberta."));
    return handle;
}

// Compares resolved paths when both files exist, so links and ".." segments match. Otherwise it
// compares cleaned absolute paths, because canonicalFilePath is empty for a missing file;
// "x/../b.db" and "b.db" in the same folder then still match.
bool samePath(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// Deletes the file and any rollback journal, WAL or shared-memory file beside it; missing ones
// make QFile::remove return false, which is ignored.
void removeWithCompanions(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

bool looksLikeDatabase(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Compares the first 16 bytes with SQLite's header, including its terminating zero; a file
    // shorter than 16 bytes reads fewer bytes and so fails.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString integrityProblem(const QString& path) {
    if (!looksLikeDatabase(path))
        return QStringLiteral("o arquivo não é um banco de dados SQLite");
    Handle h(path, SQLITE_OPEN_READONLY);
    if (!h.ok())
        return QStringLiteral("o arquivo não abre como banco de dados (%1)").arg(h.error());
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h.get(), "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return QStringLiteral("o arquivo está danificado (%1)").arg(h.error());
    QStringList problems;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const QString line = t ? QString::fromUtf8(t) : QString();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    const QString stepError = rc == SQLITE_DONE ? QString() : h.error();
    sqlite3_finalize(st);
    if (!stepError.isEmpty())
        return QStringLiteral("o arquivo está danificado (%1)").arg(stepError);
    if (!problems.isEmpty())
        return QStringLiteral("o arquivo está danificado (%1)")
            .arg(problems.mid(0, 3).join(QStringLiteral("; ")));
    return {};
}

void backup(const QString& sourcePath, const QString& targetPath, const Progress& progress,
            int pagesPerStep) {
    // Refuses a target that is the source itself, since the final remove and rename would replace
    // the very file being read.
    if (samePath(sourcePath, targetPath))
        fail(QStringLiteral(
            "A cópia de segurança não pode ser gravada sobre o próprio banco de dados em uso."));
    const QFileInfo target(targetPath);
    if (target.isDir())
        fail(QStringLiteral("%1 é uma pasta.").arg(QDir::toNativeSeparators(targetPath)));
    // Written beside the target, so putting it in place is a rename on the same disk.
    const QString partial = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.parcial")
            .arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128).left(8)));
    // Deletes the partial file and its companions on every exit, including each fail throw, until
    // keep is set after the rename.
    struct Cleanup {
        QString path;
        bool keep = false;
        ~Cleanup() {
            if (!keep)
                removeWithCompanions(path);
        }
    } cleanup{partial};

    {
        // The braces close both connections before integrityProblem reopens the partial file and
        // before the rename. BEGIN alone is deferred, so the SELECT after it is what actually
        // takes the read snapshot.
        Handle source(sourcePath, SQLITE_OPEN_READWRITE);
        if (!source.ok()) // a database the operator may only read can still be copied
            source.reopen(sourcePath, SQLITE_OPEN_READONLY);
        if (!source.ok())
            fail(QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                     .arg(QDir::toNativeSeparators(sourcePath), source.error()));
        // A read transaction held for the whole copy: every step reads the same snapshot, so
        // writers elsewhere neither restart the copy nor get into it.
        if (!source.exec("BEGIN") || source.text("SELECT COUNT(*) FROM sqlite_master").isNull())
            fail(QStringLiteral("Não foi possível ler o banco de dados: %1").arg(source.error()));
        Handle copy(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!copy.ok())
            fail(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                     .arg(QDir::toNativeSeparators(targetPath), copy.error()));
        // Copies the "main" schema from the source into the new file; a failure is reported with
        // the destination connection's message.
        sqlite3_backup* b = sqlite3_backup_init(copy.get(), "main", source.get(), "main");
        if (!b)
            fail(QStringLiteral("Não foi possível iniciar a cópia: %1").arg(copy.error()));
        int rc = SQLITE_OK;
        bool stopped = false;
        // Busy or locked steps are retried after 20 ms with no limit. Progress is reported after
        // every step that is not the last. Example: pagecount 10000 and remaining 5904 give 4096
        // of 10000 after the first step with the default pagesPerStep.
        while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            rc = sqlite3_backup_step(b, pagesPerStep);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(20);
            if (rc != SQLITE_DONE && progress &&
                !progress(sqlite3_backup_pagecount(b) - sqlite3_backup_remaining(b),
                          sqlite3_backup_pagecount(b))) {
                stopped = true;
                break;
            }
        }
        // backup_finish runs on every path, including a stop, and before COMMIT releases the
        // source; its result also reports an error left by the last step.
        const int finished = sqlite3_backup_finish(b);
        source.exec("COMMIT");
        if (stopped)
            fail(QStringLiteral("A cópia de segurança foi interrompida."));
        // The message uses the step code when the loop ended on anything but DONE, and the finish
        // code otherwise.
        if (rc != SQLITE_DONE || finished != SQLITE_OK)
            fail(QStringLiteral("A cópia de segurança falhou: %1")
                     .arg(QString::fromUtf8(sqlite3_errstr(rc == SQLITE_DONE ? finished : rc))));
        // A copy is one self-contained file, whatever the journal of the database in use.
        if (!copy.exec("PRAGMA journal_mode=DELETE"))
            fail(QStringLiteral("A cópia de segurança falhou: %1").arg(copy.error()));
    }
    // Runs after the braces have closed the copy connection, so it reads the finished file.
    const QString problem = integrityProblem(partial);
    if (!problem.isEmpty())
        fail(QStringLiteral("A cópia gravada não passou na verificação de integridade: %1.").arg(problem));
    if (progress)
        progress(1, 1);
    // The old target is removed first because QFile::rename does not overwrite an existing file.
    if (QFile::exists(targetPath) && !QFile::remove(targetPath))
        fail(QStringLiteral("Não foi possível substituir o arquivo %1.")
                 .arg(QDir::toNativeSeparators(targetPath)));
    if (!QFile::rename(partial, targetPath))
        fail(QStringLiteral("Não foi possível gravar o arquivo %1.")
                 .arg(QDir::toNativeSeparators(targetPath)));
    // Marks the renamed file as kept, so Cleanup does not delete the new target.
    cleanup.keep = true;
}

// Adjusts the page size inside an inner scope whose Handle closes before the file is reopened
// read-only. All pages are then backed up into the session connection in one step.
void load(QSqlDatabase db, const QString& sourcePath) {
    sqlite3* dest = handleOf(db);
    {
        Handle source(sourcePath, SQLITE_OPEN_READWRITE);
        if (!source.ok())
            fail(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                     .arg(QDir::toNativeSeparators(sourcePath), source.error()));
        // A database in WAL mode only takes pages of its own size.
        sqlite3_stmt* st = nullptr;
        int destPageSize = 0;
        if (sqlite3_prepare_v2(dest, "PRAGMA main.page_size", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            destPageSize = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        const int sourcePageSize = source.text("PRAGMA page_size").toInt();
        // A destPageSize of 0 means the query failed, and no resize is tried. Example: destination
        // 4096 and source 1024 switch the source to a rollback journal, set page_size to 4096, and
        // VACUUM rebuilds it at that size.
        if (destPageSize > 0 && sourcePageSize != destPageSize) {
            const QByteArray resize =
                QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA page_size=%1; VACUUM;")
                    .arg(destPageSize)
                    .toLatin1();
            if (!source.exec(resize.constData()))
                fail(QStringLiteral("Não foi possível preparar a cópia: %1").arg(source.error()));
        }
    }
    Handle source(sourcePath, SQLITE_OPEN_READONLY);
    if (!source.ok())
        fail(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                 .arg(QDir::toNativeSeparators(sourcePath), source.error()));
    // The destination is the session's own connection, so the backup replaces its main database in
    // place.
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", source.get(), "main");
    if (!b)
        fail(QStringLiteral("Não foi possível substituir os dados: %1")
                 .arg(QString::fromUtf8(sqlite3_errmsg(dest))));
    int rc = SQLITE_OK;
    int waited = 0;
    // All pages in one step: one write transaction on the database in use.
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (waited >= kBusyWaitMs)
            break;
        sqlite3_sleep(50);
        waited += 50;
    }
    const int finished = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE || finished != SQLITE_OK)
        fail(QStringLiteral("Não foi possível substituir os dados: %1")
                 .arg(QString::fromUtf8(sqlite3_errstr(rc == SQLITE_DONE ? finished : rc))));
}

QString pathOf(QSqlDatabase db) {
    const char* name = sqlite3_db_filename(handleOf(db), "main");
    return name ? QString::fromUtf8(name) : QString();
}

} // namespace db::sqlitefile
