#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace db {

/// Whole SQLite database files: consistent copies of a database in use, their integrity check,
/// and loading a copy back into the open session. All of it throws DbError with a Portuguese
/// message when it cannot be done.
namespace sqlitefile {

/// Called between steps of a copy with the pages done and the total; false stops the copy.
using Progress = std::function<bool(int done, int total)>;

/// Whether the file begins with SQLite's header. An empty or missing file does not.
bool looksLikeDatabase(const QString& path);

/// "" when the file is a sound SQLite database (SQLite's integrity check says "ok"); otherwise
/// what is wrong with it, in Portuguese.
QString integrityProblem(const QString& path);

/// Copies the database `sourcePath` to `targetPath` with SQLite's online backup while other
/// connections (this program's or another's) go on writing: the copy holds exactly what was
/// committed when it began. The copy is written beside the target under another name, checked,
/// and only then put in place of the target. A stopped copy leaves the target as it was.
/// `pagesPerStep` sets how often `progress` is called.
void backup(const QString& sourcePath, const QString& targetPath, const Progress& progress = {},
            int pagesPerStep = 4096);

/// Replaces everything in the open SQLite connection's database with the contents of
/// `sourcePath`, in one write transaction: every connection then sees the old contents or the
/// new ones, never a mix. `sourcePath` may be rewritten first (to match the page size of a
/// database in WAL mode), so pass a copy of your own.
void load(QSqlDatabase db, const QString& sourcePath);

/// The path of an open SQLite connection's main database file.
QString pathOf(QSqlDatabase db);

} // namespace sqlitefile
} // namespace db
