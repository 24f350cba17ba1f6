/*
 * Turns a cell value into the text the grid shows, the text copied into an edit, and the key rows
 * are sorted by, choosing the conversion by the column's kind; Text columns fall back to the
 * helper's plain text.
 */
#include "core/widgets/gridcolumn.h"

#include "core/helpers/brasil.h"

#include <QTime>

namespace {

QString dateTimeText(const QVariant& value)
{
    const QDateTime dt = brasil::toDateTime(value);
    if (!dt.isValid())
        return {};
    // A midnight time shows only the date, so a date stored as a date-time reads "31/12/2026".
    return dt.time() == QTime(0, 0) ? brasil::formatDate(dt.date()) : brasil::formatDateTime(dt);
}

QString integerText(const QVariant& value)
{
    bool ok = false;
    const double v = brasil::toNumber(value, &ok);
    // The cast truncates toward zero: 12.7 shows "12" and -3.9 shows "-3". A value that does not
    // read as a number shows empty.
    return ok ? QString::number(qint64(v)) : QString();
}

} // namespace

Qt::Alignment GridColumn::alignment() const
{
    return Qt::AlignVCenter | (isNumeric() ? Qt::AlignRight : Qt::AlignLeft);
}

QString GridColumn::displayText(const QVariant& value) const
{
    switch (kind) {
    case Integer:
        return integerText(value);
    case Number: {
        bool ok = false;
        // Any other number of places goes through a double. Two places go through the integer cent
        // count, like Money.
        if (decimals != 2) {
            const double v = brasil::toNumber(value, &ok);
            return ok ? brasil::formatNumber(v, decimals) : QString();
        }
        const qint64 cents = brasil::toCents(value, &ok);
        return ok ? brasil::formatScaled(cents, 2, true) : QString();
    }
    case Money: {
        bool ok = false;
        const qint64 cents = brasil::toCents(value, &ok);
        return ok ? brasil::formatMoneyCents(cents) : QString();
    }
    case Date:
        return brasil::formatDate(brasil::toDate(value));
    case DateTime:
        return dateTimeText(value);
    case Text:
        break;
    }
    return brasil::plainText(value);
}

QString GridColumn::plainText(const QVariant& value) const
{
    switch (kind) {
    case Integer:
        return integerText(value);
    case Number:
        return brasil::plainNumber(value);
    case Money:
        return brasil::plainMoney(value);
    case Date:
        return brasil::formatDate(brasil::toDate(value));
    case DateTime:
        return dateTimeText(value);
    case Text:
        break;
    }
    return brasil::plainText(value);
}

QVariant GridColumn::sortKey(const QVariant& value) const
{
    // NULL keys as invalid, and the sorting code places invalid keys first.
    if (value.isNull())
        return {};
    switch (kind) {
    case Integer:
    case Number:
    case Money: {
        bool ok = false;
        const double v = brasil::toNumber(value, &ok);
        return ok ? QVariant(v) : QVariant();
    }
    case Date: {
        const QDate d = brasil::toDate(value);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case DateTime: {
        const QDateTime dt = brasil::toDateTime(value);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case Text:
        break;
    }
    return brasil::plainText(value);
}
