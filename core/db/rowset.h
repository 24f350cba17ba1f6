#pragma once

#include "core/db/dberror.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QSqlQuery;

namespace db {

/// An in-memory copy of a query's result: every row, with its column names. Screens keep their
/// lists in one of these ("in-memory tables"); grids show them. Column names are matched without
/// regard to letter case, as PostgreSQL folds unquoted names to lower case and SQLite keeps them.
///
/// Values are kept column by column in their own form: integers and reals as numbers, dates as
/// day numbers, texts once per distinct text of a column (a branch or supplier name repeated on
/// every row is held once). A value comes back as the QVariant it was stored as (same type, typed
/// NULLs kept). Copies share the columns until one of them is changed.
class RowSet {
  public:
    RowSet() = default;
    explicit RowSet(QStringList columns);

    /// Reads every remaining row of an executed query.
    static RowSet fromQuery(QSqlQuery& query);

    int rowCount() const { return m_count; }
    int columnCount() const { return int(m_columns.size()); }
    bool isEmpty() const { return m_count == 0; }
    const QStringList& columns() const { return m_columns; }

    /// The index of a column by name in any letter case; -1 when absent.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    QVariant value(int row, int column) const;
    /// The value of a named column; an invalid QVariant when the row or the column is absent.
    QVariant value(int row, const QString& column) const;
    bool isNull(int row, int column) const;

    void setValue(int row, int column, const QVariant& value);
    /// Adds an empty column after the others (or returns the existing one of that name).
    int addColumn(const QString& name);
    /// Adds several empty columns at once; returns their indexes in the same order.
    QList<int> addColumns(const QStringList& names);
    void appendRow(QList<QVariant> values);
    /// Fills column `target` with the value `names` gives for each row's `key` (a code or a
    /// text); a NULL key or one `names` lacks leaves NULL, as an outer join would. Each distinct
    /// name is stored once, however many rows show it.
    void lookUp(int target, int key, const QHash<qint64, QVariant>& names);
    void lookUp(int target, int key, const QHash<QString, QVariant>& names);
    /// Makes column `target` hold the same values as `source` (shared, not copied).
    void copyColumn(int source, int target);
    /// A row's values, in column order.
    QList<QVariant> row(int row) const;
    void clear();

    /// How a column holds its values.
    enum class Storage : quint8 {
        Empty,   ///< only NULLs so far
        Integer, ///< 64-bit integers
        Real,    ///< doubles
        Day,     ///< dates, as Julian day numbers
        Text,    ///< texts, each distinct text once
        Mixed,   ///< values of several types, as QVariants
    };
    Storage storage(int column) const;
    /// Typed access for code that walks whole columns (sorting, sums); valid for the column's
    /// storage only and for non-NULL rows.
    qint64 integerAt(int row, int column) const;
    double realAt(int row, int column) const;
    qint64 dayAt(int row, int column) const;
    /// The index of a row's text among the column's distinct texts (texts()); -1 for a null QString.
    int textIndexAt(int row, int column) const;
    const QList<QString>& texts(int column) const;

    /// Bytes held by the values (not counting the names), to measure a list's footprint.
    qint64 memoryUsage() const;

    /// Reading a result in: the caller starts a row, gives every column's value in order, then
    /// ends it. Texts given as UTF-8 are looked up among the column's texts without a copy.
    class Appender {
      public:
        explicit Appender(RowSet& rows);
        ~Appender();
        void beginRow();
        void null(int column);
        void integer(int column, qint64 v);
        void real(int column, double v);
        void utf8(int column, const char* text, int size);
        void variant(int column, const QVariant& v);
        void endRow();

      private:
        RowSet& m_rows;
    };

  private:
    struct Column;
    Column& writable(int column);
    void detachAll();

    QStringList m_columns;
    QHash<QString, int> m_index; // upper-case name -> column
    std::vector<std::shared_ptr<Column>> m_data;
    int m_count = 0;
};

/// Thrown by a read the operator stopped (see setReadWatch); a DbError so that a screen that
/// shows failures never ends on it.
class Cancelled : public DbError {
  public:
    Cancelled()
        : DbError(QStringLiteral("Consulta cancelada.")) {}
};

/// Told about the lists being read on this thread: when a read starts and ends, and now and then
/// in between (every thousand rows or so, and while the database works towards the first row),
/// with the rows read so far. `progress` returning false stops the read, which then throws
/// Cancelled. Only the outermost of nested reads is reported.
class ReadWatcher {
  public:
    virtual ~ReadWatcher() = default;
    virtual void begin() = 0;
    virtual bool progress(int rows) = 0;
    virtual void end() = 0;
};
/// One watcher per thread; nullptr removes it.
void setReadWatcher(ReadWatcher* watcher);
bool readWatched();
/// Reports progress; throws Cancelled when the watcher asks to stop.
void checkRead(int rows);

/// Marks one list read for the watcher (begin at construction, end at destruction).
class WatchedRead {
  public:
    WatchedRead();
    ~WatchedRead();
    WatchedRead(const WatchedRead&) = delete;
    WatchedRead& operator=(const WatchedRead&) = delete;

  private:
    bool m_outer = false;
};

} // namespace db
