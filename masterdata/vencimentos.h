#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

/// Driving licences that have expired or expire soon: the notice after login, the colours of the
/// employee search's licence list and the trip editor's check of the driver.
namespace vencimentos {

enum class Situacao { EmDia, AVencer, Vencida };

/// A licence is valid through its expiry day; it is "a vencer" from `dias` days before it.
/// A licence without an expiry date is taken as valid.
Situacao situacao(const QDate& vencimento, const QDate& hoje, int dias);

/// The row colour of a licence in a list (invalid for a licence in order). Light enough for the
/// list's dark text on either zebra stripe.
QColor corDaSituacao(Situacao s);

/// "Vencida há 3 dias", "Vence hoje", "Vence em 12 dias".
QString textoSituacao(const QDate& vencimento, const QDate& hoje);

struct Pendente {
    qint64 matricula = 0;
    QString nome;
    qint64 codhabilitacao = 0;
    QString habilitacao;
    QString categoria;
    QDate vencimento;
};

/// Each employee's most recent licence when it has expired or expires within `dias` days of
/// `hoje`: expired ones first (by expiry date), then by name. A licence replaced by a later one
/// is not listed. Throws db::DbError.
QList<Pendente> pendentes(const QDate& hoje, int dias);

/// The statement of pendentes (bound :limite, the last day of the period).
QString sqlPendentes();

/// Whether employee `matricula` has licences and every one of them has expired on `data`.
/// Throws db::DbError.
bool todasVencidas(qint64 matricula, const QDate& data);

} // namespace vencimentos
