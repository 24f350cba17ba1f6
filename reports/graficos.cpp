/*
 * Turns the revenue report's rowset into chart series. barras looks up each column index once,
 * skips rows whose value cannot be read as a number, and sorts the rest largest first. filiais
 * derives the legend order from the bars. mediaMensal calls faturamento::consulta once per month,
 * so each call runs twelve database queries.
 */
#include "reports/graficos.h"

#include "core/helpers/brasil.h"
#include "reports/faturamento.h"

#include <QLocale>

#include <algorithm>

namespace graficos {

namespace {

QList<Barra> barras(const db::RowSet& figuras, const QString& campo) {
    const int cVeiculo = figuras.columnIndex(QStringLiteral("VEICULO"));
    const int cFilial = figuras.columnIndex(QStringLiteral("FILIAL"));
    const int cValor = figuras.columnIndex(campo);
    QList<Barra> lista;
    for (int i = 0; i < figuras.rowCount(); ++i) {
        bool ok = false;
        // A value that toNumber cannot read leaves ok false, and the vehicle is dropped rather
        // than drawn as zero.
        const double v = brasil::toNumber(figuras.value(i, cValor), &ok);
        if (!ok)
            continue;
        lista.append({figuras.value(i, cVeiculo).toString(), figuras.value(i, cFilial).toString(), v});
    }
    // Ties keep the report's order (branch, then vehicle).
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Barra& a, const Barra& b) { return a.valor > b.valor; });
    return lista;
}

} // namespace

QList<Barra> faturamentoLiquido(const db::RowSet& figuras) {
    return barras(figuras, QStringLiteral("FATURAMENTOLIQ"));
}

QList<Barra> mediaKm(const db::RowSet& figuras) {
    return barras(figuras, QStringLiteral("MEDIA_KM"));
}

// contains() scans the list for each bar, which keeps first-appearance order.
QStringList filiais(const QList<Barra>& barras) {
    QStringList f;
    for (const Barra& b : barras)
        if (!f.contains(b.filial))
            f.append(b.filial);
    return f;
}

QList<Mes> mediaMensal(const QString& veiculo, const QDate& ate) {
    QList<Mes> meses;
    // Months are counted back from the first day of ate's month. With ate on the 15th, k=11 is the
    // month eleven before, and k=0 is the current month.
    const QDate ultimo(ate.year(), ate.month(), 1);
    for (int k = 11; k >= 0; --k) {
        const QDate inicio = ultimo.addMonths(-k);
        // The current month ends at ate. Every other month ends on the day before the next month's
        // first day.
        const QDate fim = k == 0 ? ate : inicio.addMonths(1).addDays(-1);
        const db::RowSet figuras = faturamento::consulta(inicio, fim);
        Mes m{inicio, {}};
        const int cVeiculo = figuras.columnIndex(QStringLiteral("VEICULO"));
        for (int i = 0; i < figuras.rowCount(); ++i) {
            // The match is on the whole vehicle text, and the first matching row wins. If no row
            // matches, media stays null.
            if (figuras.value(i, cVeiculo).toString() == veiculo) {
                m.media = figuras.value(i, QStringLiteral("MEDIA_KM"));
                break;
            }
        }
        meses.append(m);
    }
    return meses;
}

QString rotuloMes(const QDate& mes) {
    static const char* const nomes[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
    // The year is the last two digits, zero-padded, so a year ending in 5 shows as "05".
    return QStringLiteral("%1/%2")
        .arg(QLatin1String(nomes[mes.month() - 1]))
        .arg(mes.year() % 100, 2, 10, QLatin1Char('0'));
}

} // namespace graficos
