#pragma once

#include "core/db/rowset.h"
#include "core/widgets/gridcolumn.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

/// Writing a list, as a grid shows it, to a spreadsheet file (XLSX) or a CSV file.
namespace exporter {

/// A list ready to be written: its visible columns in the order shown, with their captions and
/// formats, its rows in the order shown and its footer sums. Values stay as the database gave
/// them; each column's GridColumn says how they read and show.
struct Table {
    struct Band {
        QString caption;
        int firstColumn = 0; ///< indexes into `columns`
        int lastColumn = 0;
    };

    QString title; ///< names the sheet
    QList<GridColumn> columns;
    QList<int> sources; ///< RowSet column of each column; -1 when the rows lack it
    db::RowSet rows;
    QList<int> order;       ///< RowSet rows in the order shown
    QList<QVariant> footer; ///< per column; invalid where there is no sum
    bool hasFooter = false; ///< whether the list has a footer row at all
    QList<Band> bands;      ///< captions over ranges of columns, above the column captions

    int rowCount() const { return int(order.size()); }
    int columnCount() const { return int(columns.size()); }
    /// The raw value at a row (in the order shown) and column.
    QVariant value(int row, int column) const;
};

/// One value read the way its column shows it.
struct Cell {
    enum Type { Empty, Integer, Number, Money, Date, DateTime, Text };
    Type type = Empty;
    double number = 0;                 ///< Integer, Number, Money (Money rounded to cents)
    qint64 cents = 0;                  ///< Number and Money as shown (two decimals)
    bool shownWithTwoDecimals = false; ///< Number columns show two decimals; plain numbers do not
    QDate date;
    QDateTime dateTime; ///< DateTime
    QString text;       ///< Text
};

/// Reads a raw value as `column` shows it. A text column holding a number (a code) gives a number.
Cell readCell(const GridColumn& column, const QVariant& raw);

/// The cell as the grid shows it ("R$ 1.234,50", "31/12/2026").
QString displayText(const Cell& cell);

/// Called every few rows written with the rows done and the total; returning false stops the
/// export (nothing is written then).
using Progress = std::function<bool(int done, int total)>;

/// How an export ended.
struct Result {
    bool ok = false;
    bool canceled = false;
    QString error; ///< a Portuguese message when neither ok nor canceled
};

/// A file written under a temporary name beside `path` and renamed to `path` by commit(), so a
/// failed or stopped export never leaves half a file where the operator's file was. (QSaveFile
/// does much the same but also forces the data to disk, which a list export does not need.)
class PendingFile {
  public:
    explicit PendingFile(const QString& path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    /// Creates the temporary file, open for writing; false with errorString() when it cannot.
    bool open();
    QIODevice* device();
    /// The temporary file's name, for a library that writes by name (close() it first).
    QString temporaryPath() const;
    void close();
    /// Puts the file in place of `path`; false with errorString() when it cannot.
    bool commit();
    QString errorString() const;

  private:
    QString m_path;
    QString m_error;
    struct Impl;
    Impl* m_impl;
};

} // namespace exporter
