/*
 * Turns only the first point of a value text into a comma.
 */
#include "core/helpers/formatacao.h"

QString TFormatacao::trocaPontoPorVirgula(const QString& p_Valor)
{
    QString s = p_Valor;
    const qsizetype i = s.indexOf(QLatin1Char('.'));
    if (i >= 0)
        s[i] = QLatin1Char(',');
    return s;
}
