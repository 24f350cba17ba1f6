#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

/// Display formats as the reports write them, printed with the separators of the pt-BR locale.
namespace report {

/// Formats a value for printing.
///
/// Number patterns have up to three sections "positive;negative;zero" made of literal text around
/// one placeholder run of `#`, `0`, `,` and `.`: "$#,0.00;($#,0.00)" prints 1000 as "$1.000,00"
/// and -5 as "($5,00)"; "0.00 %" prints 10 as "10,00 %" (the value is not multiplied by 100).
/// Without a negative section a minus sign is put before the positive one. Text in quotes is
/// literal. Date patterns use d, m, y, h, n (or m after h) and s: "dd/mm/yyyy".
///
/// Without a format, dates print as dd/MM/yyyy, date-times as dd/MM/yyyy HH:mm:ss (date only at
/// exactly midnight), numbers as a plain decimal with a comma and no trailing zeros.
/// Text in the SQLite forms "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" is read as a date or date-time.
/// A null or invalid value prints as an empty text.
QString formatValue(const QVariant& value, const QString& format = {});

/// A number formatted by a number pattern (see formatValue), rounded half away from zero.
QString formatNumber(double value, const QString& pattern);

/// The value as a date or date-time, accepting QDate, QDateTime and the SQLite text forms.
std::optional<QDateTime> toDateTime(const QVariant& value);

/// The value scaled to an integer of 10^-decimals units (cents for 2), rounded half away from
/// zero after removing binary noise (1.005 gives 101 cents); nullopt when it is not a number.
std::optional<qint64> toScaled(const QVariant& value, int decimals);

} // namespace report
