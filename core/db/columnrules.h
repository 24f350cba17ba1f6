#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace db {

/// What a column holds, as the schema declares it. Every value bound to a column that a statement
/// names (INSERT INTO t (cols) VALUES (:p, ...), UPDATE t SET col = :p) is checked against its
/// rule before the statement is sent, so both engines refuse, and store, the same values.
struct ColumnRule {
    enum class Kind { Integer, Decimal, Text, Date, Timestamp, Flag };
    Kind kind = Kind::Text;
    int size = 0;  // text width in characters, or decimal precision
    int scale = 0; // decimal places
    bool notNull = false;
};

/// Installs the rules, keyed "TABLE.COLUMN" (any letter case). The schema installs them when it
/// opens a database.
void setColumnRules(const QHash<QString, ColumnRule>& rules);

/// The value as it is to be bound to TABLE.COLUMN: a decimal rounded to the column's places (half
/// away from zero), an empty flag as NULL. Throws DbError (kind Value) naming the column when the column
/// cannot hold it: NULL where the column requires a value, a number beyond its precision, a fraction for a
/// whole number, a text longer than its width (counted in characters, not UTF-16 units), a date outside
/// 1900..2999, a flag other than S/N.
QVariant checkColumnValue(const QString& table, const QString& column, const QVariant& value);

/// Placeholder name -> "TABLE.COLUMN" for the placeholders an INSERT or UPDATE assigns directly
/// to a column; empty for other statements.
QHash<QString, QString> assignedColumns(const QString& sql);

} // namespace db
