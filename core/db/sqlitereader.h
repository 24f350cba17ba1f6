#pragma once

#include "core/db/rowset.h"

#include <QSqlDatabase>
#include <QVariantMap>

namespace db::sqlite {

/// Runs a query on a SQLite connection straight through SQLite's own interface and copies its
/// rows. Large lists are read several times faster than through QSqlQuery, which caches every
/// value a second time. Values come back as QSqlQuery gives them (integers as qlonglong, reals as
/// double, texts as QString, NULL as an invalid QVariant); `values` binds each `:name` of `sql`.
/// Throws DbError.
RowSet select(QSqlDatabase db, const QString& sql, const QVariantMap& values);

} // namespace db::sqlite
