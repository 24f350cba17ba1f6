/*
 * Classifies a licence's expiry date against a day and a warning window, turns that class into a
 * row colour and a relative text, and reads from the database the licences that need a notice.
 * situacao gives the state that corDaSituacao colours, while textoSituacao works only from the day
 * count. pendentes runs sqlPendentes with :limite set to hoje plus dias and turns each row into a
 * Pendente. todasVencidas answers with one aggregate query per employee.
 */
#include "masterdata/vencimentos.h"

#include "core/db/sql.h"
#include "core/helpers/brasil.h"

namespace vencimentos {

// The past check comes before the window check. With dias 5, an expiry before hoje is Vencida, one
// from hoje through hoje+5 is AVencer, and a later one is EmDia. A negative dias ends the window
// before hoje, so no licence is ever AVencer.
Situacao situacao(const QDate& vencimento, const QDate& hoje, int dias) {
    if (!vencimento.isValid())
        return Situacao::EmDia;
    if (vencimento < hoje)
        return Situacao::Vencida;
    if (vencimento <= hoje.addDays(dias))
        return Situacao::AVencer;
    return Situacao::EmDia;
}

// EmDia falls through to a default-constructed QColor, which is invalid, so a caller can test
// isValid() and leave the row uncoloured.
QColor corDaSituacao(Situacao s) {
    switch (s) {
    case Situacao::Vencida:
        return QColor(0xF2, 0x9A, 0x92);
    case Situacao::AVencer:
        return QColor(0xF7, 0xD9, 0x6B);
    case Situacao::EmDia:
        break;
    }
    return {};
}

// daysTo is negative for a past expiry. For example, an expiry three days before hoje gives -3,
// which prints as "Vencida há 3 dias". A value of -1 or 1 gets the singular wording.
QString textoSituacao(const QDate& vencimento, const QDate& hoje) {
    const qint64 d = hoje.daysTo(vencimento);
    if (d < 0)
        return d == -1 ? QStringLiteral("Vencida há 1 dia") : QStringLiteral("Vencida há %1 dias").arg(-d);
    if (d == 0)
        return QStringLiteral("Vence hoje");
    return d == 1 ? QStringLiteral("Vence amanhã") : QStringLiteral("Vence em %1 dias").arg(d);
}

// A licence is kept only when no other licence of the same employee expires later, or on the same
// day with a higher code, so ties on the date still leave one licence per employee.
QString sqlPendentes() {
    // Licences are renewed by adding a new one: only the latest of each employee counts.
    return QStringLiteral(
        "SELECT F.MATRICULA, F.NOME, H.CODHABILITACAO, H.HABILITACAO, H.CATEGORIA, H.DATAVENCIMENTO\n"
        "FROM HABILITACAO H\n"
        "JOIN FUNCIONARIO F ON F.MATRICULA = H.CODFUNCIONARIO\n"
        "WHERE H.DATAVENCIMENTO <= :limite\n"
        "  AND NOT EXISTS (SELECT 1 FROM HABILITACAO N\n"
        "    WHERE N.CODFUNCIONARIO = H.CODFUNCIONARIO\n"
        "      AND (N.DATAVENCIMENTO > H.DATAVENCIMENTO\n"
        "        OR (N.DATAVENCIMENTO = H.DATAVENCIMENTO AND N.CODHABILITACAO > H.CODHABILITACAO)))\n"
        "ORDER BY H.DATAVENCIMENTO, F.NOME, H.CODHABILITACAO");
}

QList<Pendente> pendentes(const QDate& hoje, int dias) {
    // :limite is inclusive (<=), matching situacao's window. With dias 30 it is the 30th day after
    // hoje, and a licence expiring on that day is listed.
    const db::RowSet r = db::select(sqlPendentes(), {{QStringLiteral("limite"), hoje.addDays(dias)}});
    QList<Pendente> lista;
    lista.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        lista.append({.matricula = r.value(i, QStringLiteral("MATRICULA")).toLongLong(),
                      .nome = brasil::plainText(r.value(i, QStringLiteral("NOME"))),
                      .codhabilitacao = r.value(i, QStringLiteral("CODHABILITACAO")).toLongLong(),
                      .habilitacao = brasil::plainText(r.value(i, QStringLiteral("HABILITACAO"))),
                      .categoria = brasil::plainText(r.value(i, QStringLiteral("CATEGORIA"))),
                      .vencimento = brasil::toDate(r.value(i, QStringLiteral("DATAVENCIMENTO")))});
    }
    return lista;
}

bool todasVencidas(qint64 matricula, const QDate& data) {
    const db::RowSet r = db::select(
        QStringLiteral(
            "SELECT COUNT(*) AS TOTAL,\n"
            "  COUNT(CASE WHEN DATAVENCIMENTO IS NULL OR DATAVENCIMENTO >= :data THEN 1 END) AS VALIDAS\n"
            "FROM HABILITACAO WHERE CODFUNCIONARIO = :matricula"),
        {{QStringLiteral("data"), data}, {QStringLiteral("matricula"), matricula}});
    // TOTAL > 0 makes an employee without licences false. VALIDAS counts licences with no expiry
    // or with an expiry on or after data, so one such licence makes the answer false.
    return r.value(0, QStringLiteral("TOTAL")).toLongLong() > 0 &&
           r.value(0, QStringLiteral("VALIDAS")).toLongLong() == 0;
}

} // namespace vencimentos
