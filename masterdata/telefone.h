#pragma once

#include <QString>

/// A telephone kept in one column as area code, "-" and number, edited as two parts.
namespace telefone {

struct Partes {
    QString ddd;
    QString numero;
    bool operator==(const Partes&) const = default;
};

/// Splits at the first "-": "41-3333-4444" gives "41" and "3333-4444". A text without "-" goes
/// whole into the number, so no digit is lost.
Partes separa(const QString& fone);

/// The text to store for two typed parts: area code, "-", number; only the number when there is no
/// area code; "" when both are empty. When the parts are still those `carregado` was split into,
/// `carregado` comes back unchanged, so saving an untouched record rewrites nothing.
QString junta(const Partes& partes, const QString& carregado = QString());

} // namespace telefone
