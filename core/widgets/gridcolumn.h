#pragma once

#include <QString>
#include <QVariant>

/// One column of a DataGrid. Declared with designated initialisers, in member order:
///   {.field = "VALORGASTO", .caption = "Valor Gasto", .width = 112, .kind = GridColumn::Money,
///    .footerSum = true}
struct GridColumn {
    enum Kind {
        Text,
        Integer,
        Number,   ///< "1.234,50"
        Money,    ///< "R$ 1.234,50"
        Date,     ///< "31/12/2026"
        DateTime, ///< "31/12/2026 14:05:00", a midnight time as its date
    };

    QString field = {};
    /// The header text; an empty caption shows the field name.
    QString caption = {};
    int width = 100;
    Kind kind = Text;
    bool hidden = false;
    /// A footer cell under this column with the sum of its values (exact in cents).
    bool footerSum = false;
    /// Alignment of the footer cell; by default that of the column's values.
    Qt::Alignment footerAlignment = {};
    /// Decimal places a Number column shows (litres are stored and shown to three places).
    int decimals = 2;

    bool isNumeric() const { return kind == Integer || kind == Number || kind == Money; }
    QString headerText() const { return caption.isEmpty() ? field : caption; }
    Qt::Alignment alignment() const;

    /// The value as the grid shows it.
    QString displayText(const QVariant& value) const;
    /// The value as copied into an edit: money "1234,50", numbers "1234,5", dates "31/12/2026".
    QString plainText(const QVariant& value) const;
    /// What rows are ordered by: a number, a date or a text; NULL stays invalid.
    QVariant sortKey(const QVariant& value) const;
};

/// A caption spanning the columns from `firstField` to `lastField` in a second header row above
/// the column captions.
struct GridBand {
    QString caption = {};
    QString firstField = {};
    QString lastField = {};
};
