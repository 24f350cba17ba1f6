#include "core/export/exporttable.h"

#include "core/helpers/brasil.h"

namespace exporter {

QVariant Table::value(int row, int column) const {
    const int source = sources.value(column, -1);
    if (source < 0 || row < 0 || row >= order.size())
        return {};
    return rows.value(order.at(row), source);
}

Cell readCell(const GridColumn& column, const QVariant& raw) {
    Cell c;
    if (raw.isNull() || !raw.isValid())
        return c;
    bool ok = false;
    switch (column.kind) {
    case GridColumn::Integer: {
        const double v = brasil::toNumber(raw, &ok);
        if (ok) {
            c.type = Cell::Integer;
            c.number = double(qint64(v)); // the grid shows the whole part
        }
        return c;
    }
    case GridColumn::Number:
    case GridColumn::Money: {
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
        return cell.shownWithTwoDecimals ? brasil::formatNumber(brasil::fromCents(cell.cents), 2)
                                         : brasil::plainNumber(cell.number);
    case Cell::Money:
        return brasil::formatMoneyCents(cell.cents);
    case Cell::Date:
        return brasil::formatDate(cell.date);
    case Cell::DateTime:
        return cell.dateTime.time() == QTime(0, 0) ? brasil::formatDate(cell.dateTime.date())
                                                   : brasil::formatDateTime(cell.dateTime);
    case Cell::Text:
        return cell.text;
    }
    return {};
}

} // namespace exporter
