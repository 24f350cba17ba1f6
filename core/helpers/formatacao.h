#pragma once

#include <QString>

/// Decimal-separator replacement of the finance screens. Never instantiated.
class TFormatacao {
public:
    TFormatacao() = delete;

    /// Only the first point becomes a comma: "1.234.5" gives "1,234.5".
    static QString trocaPontoPorVirgula(const QString& p_Valor);
};
