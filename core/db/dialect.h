#pragma once

#include "core/db/dberror.h"
#include "core/db/settings.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace db {

/// Everything that differs between SQLite and PostgreSQL, in one place: how a write transaction
/// starts, how key takers are serialised, and how an engine's error becomes a DbError.
namespace dialect {

/// The statement that starts a write transaction ("BEGIN IMMEDIATE" on SQLite, so a
/// read-then-write save waits for the lock instead of failing with a stale snapshot).
QString beginWrite(Engine engine);

/// Serialises key takers of `table` until the transaction ends. Empty on SQLite, where
/// BEGIN IMMEDIATE already holds the database's write lock.
QString lockForKeys(Engine engine, const QString& table);

/// Translates a driver error into a DbError. A violated uniqueness constraint reads
/// "Registro duplicado: restrição única (OWNER.CONSTRAINT) violada", whatever the engine.
/// Busy, read-only, disk full, connection lost and values the column cannot hold read in Portuguese;
/// the engine's text is kept in DbError::detail().
DbError translate(const QSqlError& error, QSqlDatabase db);

/// The failure of a statement whose connection was found gone: `reopened` tells whether it could be
/// opened again, `inWrite` whether a write transaction was in flight (and is lost).
DbError connectionLost(const QString& detail, bool reopened, bool inWrite);

/// Session settings of a freshly opened connection: the lock wait bound, in milliseconds.
QStringList sessionSetup(Engine engine, int lockTimeoutMs);

} // namespace dialect
} // namespace db
