#pragma once

#include "core/db/rowset.h"
#include "core/report/report.h"

#include <QDate>
#include <QDateTime>

/// Revenue by vehicle over a period: the figures (one row per vehicle of the fleet) and the
/// report that prints them grouped by branch.
namespace faturamento {

/// One row per vehicle, sorted by branch code and then by the vehicle text, with the columns
/// PERIODO, CODFILIAL, FILIAL, VEICULO, QTVIAGEM, QTDEABS, TOTALABS, TOTALDESPESA, KMRODADO,
/// MEDIA_KM, COMISSAO, TOTALFRETE, TOTALGASTOS and FATURAMENTOLIQ.
///
/// Both ends of the period take the whole day. A trip counts once per gate movement that left
/// within the period and came back (or, still out, `hoje`) by the end of `fim`; its expense lines
/// count with it. Refuellings count by their own date. A figure without any row is empty (null),
/// and so is MEDIA_KM when the fuel adds up to zero; the costs and the net revenue count a
/// missing sum as zero and are empty only for a vehicle with nothing at all in the period.
/// Throws db::DbError.
db::RowSet consulta(const QDate& inicio, const QDate& fim, const QDate& hoje = QDate::currentDate());

/// The report over rows of consulta(): A4 landscape, one group per branch with its totals.
report::Report relatorio(const db::RowSet& linhas, const QDateTime& impressao = QDateTime::currentDateTime());

} // namespace faturamento
