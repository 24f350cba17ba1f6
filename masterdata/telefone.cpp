/*
 * Splits a stored telephone into area code and number and joins them back, giving back the loaded
 * text unchanged when the parts still match it.
 */
#include "masterdata/telefone.h"

namespace telefone {

Partes separa(const QString& fone) {
    const qsizetype traco = fone.indexOf(QLatin1Char('-'));
    if (traco < 0)
        return {QString(), fone};
    return {fone.left(traco), fone.mid(traco + 1)};
}

QString junta(const Partes& partes, const QString& carregado) {
    // Comparing the re-split parts keeps a stored text with no "-", or extra dashes, exactly as it
    // was.
    if (!carregado.isNull() && separa(carregado) == partes)
        return carregado;
    if (partes.ddd.isEmpty())
        return partes.numero;
    return partes.ddd + QLatin1Char('-') + partes.numero;
}

} // namespace telefone
