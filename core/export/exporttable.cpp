/*
 * Turns a Table's raw database values into typed Cells and display text, and provides the
 * temporary file that an export writes before putting it in place. Table::value reaches a value
 * through `order` for the shown row and `sources` for the shown column. readCell picks the cell
 * type from the column's kind first; only a Text column falls back to the value's own type.
 * displayText then formats a Cell as the grid shows it. A PendingFile must be opened before
 * writing, and commit() closes it, removes any existing target and renames the temporary file onto
 * the path.
 */
#include "core/export/exporttable.h"

#include "core/helpers/brasil.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace exporter {

QVariant Table::value(int row, int column) const {
    // sources.value gives -1 for a column past its end, so a column without a RowSet source and an
    // out-of-range column both read as an empty QVariant.
    const int source = sources.value(column, -1);
    if (source < 0 || row < 0 || row >= order.size())
        return {};
    return rows.value(order.at(row), source);
}

Cell readCell(const GridColumn& column, const QVariant& raw) {
    Cell c;
    // A null or invalid value stays an Empty cell, whatever the column kind.
    if (raw.isNull() || !raw.isValid())
        return c;
    bool ok = false;
    switch (column.kind) {
    case GridColumn::Integer: {
        // A value that does not read as a number leaves an Integer column's cell Empty rather than
        // falling back to text; 12.9 gives 12 and -3.7 gives -3, truncated toward zero.
        const double v = brasil::toNumber(raw, &ok);
        if (ok) {
            c.type = Cell::Integer;
            c.number = double(qint64(v)); // the grid shows the whole part
        }
        return c;
    }
    case GridColumn::Number:
    case GridColumn::Money: {
        // Both kinds keep the value as exact cents, so the text "1234.565" gives 123457 cents.
        const qint64 cents = brasil::toCents(raw, &ok);
        if (!ok)
            return c;
        c.cents = cents;
        if (column.kind == GridColumn::Money) {
            c.type = Cell::Money;
            c.number = brasil::fromCents(cents);
        } else {
            // Keep the number whole (a spreadsheet format shows two decimals, as the grid does).
            c.type = Cell::Number;
            // number keeps the full value while cents holds it rounded; displayText shows the
            // rounded cents.
            c.number = brasil::toNumber(raw);
            c.shownWithTwoDecimals = true;
        }
        return c;
    }
    case GridColumn::Date:
        c.date = brasil::toDate(raw);
        if (c.date.isValid())
            c.type = Cell::Date;
        return c;
    case GridColumn::DateTime:
        c.dateTime = brasil::toDateTime(raw);
        if (c.dateTime.isValid())
            c.type = Cell::DateTime;
        return c;
    case GridColumn::Text:
        break;
    }
    // Reached only for Text columns.
    switch (raw.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        c.type = Cell::Integer;
        c.number = raw.toDouble();
        return c;
    case QMetaType::Double:
    case QMetaType::Float:
        c.type = Cell::Number;
        c.number = raw.toDouble();
        c.cents = brasil::toCents(raw);
        return c;
    default:
        break;
    }
    // Other types go through plainText, so ISO date texts from the database show as dd/mm/yyyy; an
    // empty result keeps the cell Empty.
    c.text = brasil::plainText(raw);
    if (!c.text.isEmpty())
        c.type = Cell::Text;
    return c;
}

QString displayText(const Cell& cell) {
    switch (cell.type) {
    case Cell::Empty:
        return {};
    case Cell::Integer:
        return QString::number(qint64(cell.number));
    case Cell::Number:
        // Cells from Number columns show the rounded cents with two decimals and grouping; doubles
        // read in a Text column show their shortest form without grouping.
        return cell.shownWithTwoDecimals ? brasil::formatNumber(brasil::fromCents(cell.cents), 2)
                                         : brasil::plainNumber(cell.number);
    case Cell::Money:
        return brasil::formatMoneyCents(cell.cents);
    case Cell::Date:
        return brasil::formatDate(cell.date);
    case Cell::DateTime:
        // A timestamp at exactly midnight shows as the date alone, matching the date-only format
        // the XLSX writer picks for it.
        return cell.dateTime.time() == QTime(0, 0) ? brasil::formatDate(cell.dateTime.date())
                                                   : brasil::formatDateTime(cell.dateTime);
    case Cell::Text:
        return cell.text;
    }
    return {};
}

struct PendingFile::Impl {
    QTemporaryFile file;
};

PendingFile::PendingFile(const QString& path)
    : m_path(path)
    , m_impl(new Impl) {
    const QFileInfo info(path);
    // The template sits in the target's own directory, so commit() renames within one directory;
    // QTemporaryFile replaces the X's with a unique suffix, e.g. ".lista.csv.AbC123" beside
    // "lista.csv".
    m_impl->file.setFileTemplate(
        info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
}

PendingFile::~PendingFile() {
    // Destroying Impl destroys the QTemporaryFile, which deletes the temporary file unless
    // commit() turned auto-removal off.
    delete m_impl;
}

bool PendingFile::open() {
    if (!m_impl->file.open()) {
        m_error = m_impl->file.errorString();
        return false;
    }
    // An export is a document for people to pass around, not a private temporary file.
    const QFileInfo existing(m_path);
    // The replaced file's permissions are copied when it exists; otherwise owner read/write plus
    // read for group and others.
    m_impl->file.setPermissions(existing.exists() ? existing.permissions()
                                                  : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                        QFile::ReadOther);
    return true;
}

QIODevice* PendingFile::device() {
    return &m_impl->file;
}

QString PendingFile::temporaryPath() const {
    return m_impl->file.fileName();
}

void PendingFile::close() {
    m_impl->file.close();
}

bool PendingFile::commit() {
    // Closing first flushes the written data before the rename.
    m_impl->file.close();
    // The previous file goes only once the new one is complete.
    if (QFileInfo::exists(m_path) && !QFile::remove(m_path)) {
        m_error = QStringLiteral("o arquivo existente não pôde ser substituído");
        return false;
    }
    // On failure the temporary file stays under its own name and is deleted when this object is
    // destroyed.
    if (!m_impl->file.rename(m_path)) {
        m_error = m_impl->file.errorString();
        return false;
    }
    // Keeps the renamed file when the QTemporaryFile is destroyed.
    m_impl->file.setAutoRemove(false);
    return true;
}

QString PendingFile::errorString() const {
    return m_error;
}

} // namespace exporter
