#include "reports/faturamento.h"

#include "core/db/sql.h"
#include "core/report/format.h"

#include <algorithm>
#include <numeric>

namespace faturamento {

namespace {

// Each side is read from its period alone and grouped by vehicle once: the trips through the
// movements of the period (exit-date index), with the expense lines of those trips only; the
// refuellings through the refuelling-date index. The grouped sides are then joined to the fleet.
// A trip with two movements in the period counts twice, its expense lines too. The CROSS JOIN
// keeps SQLite from walking every trip in plate order for the grouping: the movements lead. A
// movement must also leave by the end of the period: a trip still open, or entered with its
// return before its exit, is not counted in a period before it leaves, and the exit dates of the
// period are one range of their index.
const QString kFiguras = QStringLiteral(
    "SELECT V.CODVEICULO, V.VEICULO, V.PLACA, V.COR, V.CODFILIAL, F.FANTASIA,\n"
    "  T.QTVIAGEM, T.COMISSAO, T.TOTALFRETE, T.TOTALDESPESA, A.QTDEABS, A.TOTALABS, A.KMRODADO\n"
    "FROM VEICULO V\n"
    "  LEFT JOIN FILIAL F ON F.CODIGO = V.CODFILIAL\n"
    "  LEFT JOIN (SELECT X.PLACA, COUNT(*) AS QTVIAGEM,\n"
    "      ROUND(SUM(X.COMISSAO / 100.0 * X.VLFRETE), 2) AS COMISSAO,\n"
    "      SUM(X.VLFRETE) AS TOTALFRETE, SUM(X.DESPESA) AS TOTALDESPESA\n"
    "    FROM (SELECT VI.PLACA, VI.COMISSAO, VI.VLFRETE,\n"
    "        (SELECT SUM(D.VALOR) FROM DESPESA D WHERE D.IDVIAGEM = VI.IDVIAGEM) AS DESPESA\n"
    "      FROM MOVIMENTAPORTARIA M CROSS JOIN VIAGEM VI\n"
    "      WHERE VI.IDVIAGEM = M.IDVIAGEM\n"
    "        AND M.DATASAIDA >= :inicio AND M.DATASAIDA < :depoisdofim\n"
    "        AND COALESCE(M.DATAENTRADA, :hoje) < :depoisdofim) X\n"
    "    GROUP BY X.PLACA) T ON T.PLACA = V.PLACA\n"
    "  LEFT JOIN (SELECT AB.CODVEICULO, SUM(AB.QTDE) AS QTDEABS, SUM(AB.VALORTOTAL) AS TOTALABS,\n"
    "      MAX(CASE WHEN AB.HODOMETRO > 0 THEN AB.HODOMETRO END)\n"
    "        - MIN(CASE WHEN AB.HODOMETRO > 0 THEN AB.HODOMETRO END) AS KMRODADO\n"
    "    FROM ABASTECIMENTO AB\n"
    "    WHERE AB.DATA >= :inicio AND AB.DATA < :depoisdofim\n"
    "    GROUP BY AB.CODVEICULO) A ON A.CODVEICULO = V.CODVEICULO");

/// A whole number as the database would print it ("12", not "12.0"); other values as text.
QString texto(const QVariant& v) {
    if (v.isNull())
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && v.typeId() != QMetaType::QString && d == std::floor(d) && std::abs(d) < 1e15)
        return QString::number(qint64(d));
    return v.toString();
}

/// Rounded half away from zero to two decimals, without binary noise.
QVariant duasCasas(double valor) {
    const auto centavos = report::toScaled(valor, 2);
    return centavos ? QVariant(double(*centavos) / 100.0) : QVariant();
}

} // namespace

db::RowSet consulta(const QDate& inicio, const QDate& fim, const QDate& hoje) {
    const db::RowSet r = db::select(kFiguras, {{QStringLiteral("inicio"), inicio},
                                               {QStringLiteral("depoisdofim"), fim.addDays(1)},
                                               {QStringLiteral("hoje"), hoje}});
    const QString periodo =
        QStringLiteral("Periodo de: %1 ate %2")
            .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy")));

    struct Linha {
        double codfilial;
        QString veiculo;
        QList<QVariant> valores;
    };
    std::vector<Linha> linhas;
    linhas.reserve(size_t(r.rowCount()));
    for (int i = 0; i < r.rowCount(); ++i) {
        auto v = [&](const char* c) { return r.value(i, QString::fromLatin1(c)); };
        const QString filial = texto(v("CODFILIAL")) + QStringLiteral(" - ") + texto(v("FANTASIA"));
        const QString veiculo = texto(v("CODVEICULO")) + QStringLiteral(" - ") + texto(v("VEICULO")) +
                                QStringLiteral(" / ") + texto(v("PLACA")) + QStringLiteral(" / ") +
                                texto(v("COR"));
        const QVariant qtdeAbs = v("QTDEABS"), totalAbs = v("TOTALABS"), km = v("KMRODADO");
        const QVariant comissao = v("COMISSAO"), frete = v("TOTALFRETE"), despesa = v("TOTALDESPESA");
        // Distance per unit of fuel: empty when either is missing or the fuel adds up to zero.
        QVariant media;
        if (!km.isNull() && !qtdeAbs.isNull() && qtdeAbs.toDouble() != 0)
            media = duasCasas(km.toDouble() / qtdeAbs.toDouble());
        // A missing sum counts as zero; a vehicle without anything in the period stays empty.
        QVariant gastos, liquido;
        if (!totalAbs.isNull() || !despesa.isNull() || !comissao.isNull() || !frete.isNull()) {
            const double g = totalAbs.toDouble() + despesa.toDouble() + comissao.toDouble();
            gastos = g;
            liquido = frete.toDouble() - g;
        }
        linhas.push_back({v("CODFILIAL").toDouble(),
                          veiculo,
                          {periodo, v("CODFILIAL"), filial, veiculo,
                           v("QTVIAGEM").isNull() ? 0 : v("QTVIAGEM").toLongLong(), qtdeAbs, totalAbs,
                           despesa, km, media, comissao, frete, gastos, liquido}});
    }
    // One group per branch: by branch code, then by the vehicle text as the listing always was.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        if (a.codfilial != b.codfilial)
            return a.codfilial < b.codfilial;
        return a.veiculo < b.veiculo;
    });
    db::RowSet out({QStringLiteral("PERIODO"), QStringLiteral("CODFILIAL"), QStringLiteral("FILIAL"),
                    QStringLiteral("VEICULO"), QStringLiteral("QTVIAGEM"), QStringLiteral("QTDEABS"),
                    QStringLiteral("TOTALABS"), QStringLiteral("TOTALDESPESA"), QStringLiteral("KMRODADO"),
                    QStringLiteral("MEDIA_KM"), QStringLiteral("COMISSAO"), QStringLiteral("TOTALFRETE"),
                    QStringLiteral("TOTALGASTOS"), QStringLiteral("FATURAMENTOLIQ")});
    for (Linha& l : linhas)
        out.appendRow(std::move(l.valores));
    return out;
}

namespace {

using report::Side;

const QString kDados = QStringLiteral("pp_Veiculo");
const QString kMoeda = QStringLiteral("$#,0.00;-$#,0.00");
const QString kDecimal = QStringLiteral("#,0.00;-#,0.00");
const QString kInteiro = QStringLiteral("#,0;-#,0");
const QColor kCinza(0x80, 0x80, 0x80);
const QColor kCinzaClaro(0xa8, 0xa8, 0xa8);

struct Coluna {
    const char* titulo;
    const char* campo;
    QString formato;      // of the detail field
    QString formatoTotal; // of the group total; empty: no total
    double largura;
};

// The columns, left to right, on the 284.3 mm of an A4 landscape page within its margins.
const std::vector<Coluna>& colunas() {
    static const std::vector<Coluna> c = {
        {"Veiculo", "VEICULO", {}, {}, 82.3},
        {"Qt.Viagem", "QTVIAGEM", {}, QStringLiteral("#,0;-#,0"), 15},
        {"Qtde.Abs", "QTDEABS", kDecimal, kDecimal, 20},
        {"Total.Abst", "TOTALABS", kMoeda, kMoeda, 21},
        {"Total.Desp", "TOTALDESPESA", kMoeda, kMoeda, 20},
        {"Km.Rodado", "KMRODADO", kInteiro, kInteiro, 18},
        {"Media Km", "MEDIA_KM", QStringLiteral("#,0.00km;-#,0.00km"), kDecimal, 17},
        {"TotalComissao", "COMISSAO", kMoeda, kMoeda, 22},
        {"Total.Gastos", "TOTALGASTOS", kMoeda, kMoeda, 22},
        {"Fat.Bruto", "TOTALFRETE", kMoeda, kMoeda, 24},
        {"Fat. Liquido", "FATURAMENTOLIQ", kMoeda, kMoeda, 23},
    };
    return c;
}

void cabecalhoDaPagina(report::Band& h, double largura) {
    const QColor cores[] = {QColor(0x2e, 0x9d, 0x3a), QColor(0xf2, 0xa9, 0x00), QColor(0xd3, 0x2f, 0x2f)};
    const QString letras[] = {QStringLiteral("Q"), QStringLiteral("M"), QStringLiteral("R")};
    for (int i = 0; i < 3; ++i)
        h.label({i * 8.5, 0, 9, 11}, letras[i])
            .size(26)
            .bold()
            .color(cores[i])
            .center()
            .named(QStringLiteral("QMR"));
    h.label({0, 11, 60, 3}, QStringLiteral("Sistema Gerenciador De Quelmar")).size(6).color(kCinza);
    h.label({70, 2, largura - 140, 10}, QStringLiteral("Faturamento Por Veiculo"))
        .size(18)
        .center()
        .named(QStringLiteral("Titulo"));
    h.label({largura - 72, 0, 36, 10}, QStringLiteral("QUELMAR"))
        .size(20)
        .bold()
        .color(QColor(0x00, 0x80, 0x80))
        .right();
    h.label({largura - 36, 0, 36, 10}, QStringLiteral("CARGAS")).size(20).bold().color(kCinza).left();
    h.label({largura - 72, 10, 72, 4}, QStringLiteral("Transporte rodoviário de cargas"))
        .size(8)
        .color(kCinzaClaro)
        .right();
    h.field({0, 16, 150, 5}, QStringLiteral("PERIODO"))
        .from(kDados)
        .size(9)
        .bold()
        .named(QStringLiteral("PERIODO"));
    h.computed({largura - 90, 16, 90, 5},
               [](const report::Context& c) {
                   return QString(QStringLiteral("Relatório Emitidor: ") +
                                  c.printTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
               })
        .size(8)
        .color(kCinza)
        .right()
        .named(QStringLiteral("Emissao"));
    h.hline(21.5, 0, largura).pen(0.3);
    h.setHeight(23);
}

void rodapeDaPagina(report::Band& f, double largura) {
    f.hline(0.5, 0, largura);
    f.label({0, 1.5, largura, 4.5}, QStringLiteral("Sistema Gerenciador de Quelmar / Faturamento Por Veiculo "
                                                   "/ Desenvolvido pela equipe Quelmar - v1.0"))
        .size(8)
        .color(kCinza)
        .center()
        .named(QStringLiteral("Rodape"));
    f.setHeight(6.5);
}

} // namespace

report::Report relatorio(const db::RowSet& linhas, const QDateTime& impressao) {
    report::Report r(QStringLiteral("Faturamento Por Veiculo"));
    r.setPage(QPageSize::A4, QPageLayout::Landscape);
    r.setMargins(6.35);
    r.setPrintTime(impressao);
    report::Font fonte;
    fonte.family = QStringLiteral("Arial");
    fonte.pointSize = 8;
    r.setDefaultFont(fonte);
    r.setData(kDados, linhas);
    const double largura = r.printableWidth();

    cabecalhoDaPagina(r.pageHeader(), largura);
    rodapeDaPagina(r.pageFooter(), largura);

    report::Table& t = r.addTable(kDados);
    t.printWhenEmpty(false);
    report::Group& g = t.addGroup(QStringLiteral("FILIAL"));
    g.keepTogether().repeatHeader();

    report::Band& gh = g.header();
    gh.label({0, 1.5, 16, 5}, QStringLiteral("Empresa:")).size(9).bold();
    gh.field({16, 1.5, 200, 5}, QStringLiteral("FILIAL")).size(9).named(QStringLiteral("FILIAL"));
    report::Band& d = t.detail();
    report::Band& gf = g.footer();
    gf.hline(0.3, 0, largura);
    gf.label({0, 1, 40, 4.5}, QStringLiteral("Totais:")).bold();
    double x = 0;
    for (const Coluna& c : colunas()) {
        const QString campo = QString::fromLatin1(c.campo);
        gh.label({x, 7.5, c.largura, 5}, QString::fromUtf8(c.titulo)).bold().center().framed();
        report::Element& e = d.field({x + 0.8, 0, c.largura - 1.6, 4.2}, campo, c.formato).named(campo);
        if (campo == QLatin1String("VEICULO"))
            e.bold().left().wrap();
        else if (campo == QLatin1String("QTVIAGEM"))
            e.center();
        else
            e.right();
        if (!c.formatoTotal.isEmpty()) {
            const QString nome = QString(QStringLiteral("Total.") + campo);
            if (campo == QLatin1String("MEDIA_KM")) {
                // The average of the vehicles' averages (vehicles without one left out), then "km".
                gf.average({x, 1, c.largura - 5.5, 4.5}, campo, c.formatoTotal).bold().right().named(nome);
                gf.label({x + c.largura - 5.5, 1, 5, 4.5}, QStringLiteral("km")).bold().left();
            } else {
                report::Element& s =
                    gf.sum({x + 0.8, 1, c.largura - 1.6, 4.5}, campo, c.formatoTotal).bold().named(nome);
                if (campo == QLatin1String("QTVIAGEM"))
                    s.center().decimals(0);
                else
                    s.right();
            }
        }
        x += c.largura;
    }
    gh.setHeight(13);
    gf.setHeight(7);
    return r;
}

} // namespace faturamento
