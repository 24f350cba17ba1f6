#pragma once

#include "core/db/settings.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

/// The database schema, declared once; the DDL of each engine is generated from it.
namespace schema {

enum class Kind {
    Integer,   // whole number (keys, codes, references)
    Decimal,   // exact decimal (money, quantities, odometers): NUMERIC(p,s) / REAL
    Text,      // VARCHAR(n) / TEXT checked to n characters
    Date,      // calendar date
    Timestamp, // date with the time of day
    Flag,      // 'S' or 'N' (or NULL)
};

struct Column {
    QString name;
    Kind kind;
    int size = 0;  // text width or decimal precision
    int scale = 0; // decimal places
    bool notNull = false;
};

struct Unique {
    QString name;
    QStringList columns;
};

struct Table {
    QString name;
    QList<Column> columns;
    QString primaryKey;
    QList<Unique> uniques;
    QList<QStringList> indexes;
};

/// The application's tables.
const QList<Table>& tables();
const Table* table(const QString& name);

/// Hands the columns' kinds and sizes to the database layer, which checks every value bound to
/// a column against them (db::setColumnRules). upgrade() does it.
void registerColumnRules();

/// Where an upgrade puts a value that a column can no longer hold: the row stays, the column is
/// emptied (a flag: NULL), and the old value is kept here with its table, key and column.
QString correctionTable();

/// The statements that create every table, constraint and index on `engine`.
QStringList createStatements(db::Engine engine);

/// One step of the upgrade path: from version `version - 1` to `version`.
struct Migration {
    int version;
    std::function<void(QSqlDatabase)> apply;
};

/// The steps from an empty database to the current version.
const QList<Migration>& migrations();
int currentVersion();

/// The version recorded in the database; 0 when it holds no schema yet.
int installedVersion(QSqlDatabase db);

/// Brings the database to the newest version of `steps`, each step in its own transaction.
/// Desktops starting at once are serialised: SQLite by its write lock, PostgreSQL by an advisory
/// lock taken in each step's transaction, without the usual lock wait bound.
/// Returns the version reached. Throws db::DbError.
int upgrade(QSqlDatabase db, const QList<Migration>& steps = migrations());

/// Installation data: the rows of the look-up tables the application only reads.
void insertInstallationData(QSqlDatabase db);

/// Whether the user table is empty (the first-run dialog then creates the first user).
bool hasUsers(QSqlDatabase db);

} // namespace schema
