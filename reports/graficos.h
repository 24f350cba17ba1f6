#pragma once

#include "core/db/rowset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

/// The series the revenue charts draw, taken from the revenue report's figures
/// (faturamento::consulta), so a chart and the report always say the same.
namespace graficos {

struct Barra {
    QString veiculo; ///< as the report names it: code - name / plate / colour
    QString filial;  ///< as the report names it: code - name
    double valor = 0;
};

/// Net revenue per vehicle, largest first. A vehicle with nothing in the period
/// (an empty figure) is left out.
QList<Barra> faturamentoLiquido(const db::RowSet& figuras);
/// Distance per unit of fuel per vehicle, largest first. A vehicle whose figure
/// is empty (no refuelling, no odometer readings, no fuel) is left out, not
/// drawn as zero.
QList<Barra> mediaKm(const db::RowSet& figuras);

/// The branches of `barras` in the order they first appear.
QStringList filiais(const QList<Barra>& barras);

struct Mes {
    QDate inicio;   ///< first day of the month
    QVariant media; ///< distance per unit of fuel; null when the month has no figure
};

/// `veiculo`'s distance per unit of fuel in each of the twelve months up to the
/// month of `ate` (that month counted up to `ate`), oldest first, from the
/// report's figures month by month. Throws db::DbError.
QList<Mes> mediaMensal(const QString& veiculo, const QDate& ate);

/// The month as an axis shows it: "dez/26".
QString rotuloMes(const QDate& mes);

} // namespace graficos
