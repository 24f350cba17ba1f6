/*
 * Builds the bank statement report from the ledger's rows. The constructor reorders a copy of the
 * rows by bank and then account, and adds the key and date as printed text. ppReport1 lays those
 * rows out as a landscape A4 report with a page header, a header per account, one detail line per
 * row, a totals footer per bank and a page footer. paginas and visualiza build the report afresh
 * on every call, so a later setEmissao shows in the next layout.
 */
#include "finance/extratobancario.h"

#include "core/report/preview.h"
#include "finance/financeirocomum.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace {

const QString kDados = QStringLiteral("ppDBPipeline1");
const QString kSoma = QStringLiteral("#,0.00;-#,0.00");
// Printable width: the 297 landscape width of A4 less the 6.35 margin that ppReport1 sets on each
// side, giving 284.3. Elements on the right are placed back from this value.
constexpr double kLargura = 297.0 - 2 * 6.35;
constexpr double kLinha = 4.4;

// One printed column: its title, its left edge and width within kLargura, and whether its cells
// align right. Header titles, detail fields and totals all take their rectangles from the same
// entry, so they stay aligned.
struct Coluna {
    const char* titulo; // UTF-8
    double esquerda;
    double largura;
    bool direita;
};

// ID, Data, Historico, Destinatario, Operação, Credito, Debito, Cred/Deb.
const Coluna kColunas[] = {
    {"ID", 0, 16, true},          {"Data", 19, 30, false},
    {"Historico", 51, 66, false}, {"Destinatario", 119, 50, false},
    {"Operação", 171, 38, false}, {"Credito", 211, 23, true},
    {"Debito", 236, 23, true},    {"Cred/Deb", 261, kLargura - 261, true},
};

// For example, celula(7, 1, 5) gives left 261, top 1, width 23.3 (kLargura - 261) and height 5.
// There is no range check, so `coluna` must be 0 to 7.
QRectF celula(int coluna, double topo, double altura = kLinha) {
    const Coluna& c = kColunas[coluna];
    return {c.esquerda, topo, c.largura, altura};
}

// Rows without a bank or an account go last, each kind in one group.
int compara(const QVariant& a, const QVariant& b) {
    // Null and invalid both count as missing. Two missing values compare equal, and a missing one
    // sorts after any present one: compara(null, 3) returns 1.
    const bool na = a.isNull() || !a.isValid();
    const bool nb = b.isNull() || !b.isValid();
    if (na || nb)
        return na == nb ? 0 : (na ? 1 : -1);
    const qlonglong x = a.toLongLong();
    const qlonglong y = b.toLongLong();
    return x < y ? -1 : (x > y ? 1 : 0);
}

db::RowSet ordenadas(const db::RowSet& rows) {
    const int banco = rows.columnIndex(QStringLiteral("IDBANCO"));
    const int conta = rows.columnIndex(QStringLiteral("IDCONTA"));
    std::vector<int> ordem(size_t(rows.rowCount()));
    std::iota(ordem.begin(), ordem.end(), 0);
    // When either column is absent, the list's order is kept unchanged. stable_sort keeps the
    // list's order inside each bank and account, and it brings equal keys together so each group
    // appears once.
    if (banco >= 0 && conta >= 0)
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
            const int c = compara(rows.value(a, banco), rows.value(b, banco));
            if (c != 0)
                return c < 0;
            return compara(rows.value(a, conta), rows.value(b, conta)) < 0;
        });
    // The key and the time as printed, computed once per row.
    const int chave = rows.columnIndex(QStringLiteral("IDTRANSACOES"));
    const int data = rows.columnIndex(QStringLiteral("DATA"));
    // Each output row is its input row followed by IDTEXTO and DATATEXTO, in that order; the
    // detail band prints these instead of the raw key and date.
    db::RowSet out(QStringList(rows.columns()) << QStringLiteral("IDTEXTO") << QStringLiteral("DATATEXTO"));
    for (int r : ordem) {
        QList<QVariant> valores = rows.row(r);
        valores << financeiro::chavePadded(rows.value(r, chave), 4)
                << financeiro::textoDataHora(rows.value(r, data));
        out.appendRow(std::move(valores));
    }
    return out;
}

void cabecalhoDaPagina(report::Band& h) {
    const struct {
        const char* letra;
        QColor cor;
    } letras[] = {
        {"Q", QColor(0x2e, 0x7d, 0x32)}, {"M", QColor(0xf2, 0xa9, 0x00)}, {"R", QColor(0xc6, 0x28, 0x28)}};
    for (int i = 0; i < 3; ++i)
        h.label({i * 8.5, 0, 8.5, 11}, QString::fromLatin1(letras[i].letra))
            .size(26)
            .bold()
            .center()
            .color(letras[i].cor)
            .named(QStringLiteral("Letra%1").arg(i + 1));
    h.label({0, 11, 60, 3}, QStringLiteral("Sistema Gerenciador De Quelmar"))
        .size(6)
        .color(QColor(0x80, 0x80, 0x80));
    h.label({70, 2, kLargura - 140, 9}, QStringLiteral("Transações Bancária"))
        .size(18)
        .center()
        .named(QStringLiteral("Titulo"));
    h.label({kLargura - 84, 0, 36, 10}, QStringLiteral("Quelmar"))
        .size(20)
        .bold()
        .right()
        .color(QColor(0x00, 0x80, 0x80));
    h.label({kLargura - 47.5, 0, 47.5, 10}, QStringLiteral("Transportes"))
        .size(20)
        .color(QColor(0x80, 0x80, 0x80));
    h.label({kLargura - 84, 10.2, 84, 3.8}, QStringLiteral("Transporte rodoviário de cargas"))
        .size(8)
        .right()
        .color(QColor(0xb0, 0xb0, 0xb0));
    h.hline(16, 0, kLargura);
    h.setHeight(18);
}

void rodapeDaPagina(report::Band& f, const QDateTime& emissao) {
    f.hline(0.5, 0, kLargura);
    f.computed({0, 1.2, 75, 4},
               [emissao](const report::Context& c) {
                   // Uses the time set with setEmissao when it is valid, and the report context's
                   // print time otherwise.
                   const QDateTime m = emissao.isValid() ? emissao : c.printTime();
                   return QString(QStringLiteral("Relatório Emitidor: ") +
                                  m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
               })
        .size(8)
        .named(QStringLiteral("Emissao"));
    f.label({75, 1.2, kLargura - 150, 4},
            QStringLiteral("Sistema Gerenciador de Quelmar / Relatório de Transações Bancária / "
                           "Desenvolvido pela equipe Quelmar v1.0"))
        .size(8)
        .center()
        .color(QColor(0x80, 0x80, 0x80));
    f.setHeight(6);
}

} // namespace

ExtratoBancario::ExtratoBancario(const db::RowSet& lancamentos)
    : m_linhas(ordenadas(lancamentos)) {}

report::Report ExtratoBancario::ppReport1() const {
    report::Report r(QStringLiteral("Transações Bancária"));
    r.setPage(QPageSize::A4, QPageLayout::Landscape);
    r.setMargins(6.35);
    report::Font arial;
    arial.family = QStringLiteral("Arial");
    arial.pointSize = 8;
    r.setDefaultFont(arial);
    if (m_emissao.isValid())
        r.setPrintTime(m_emissao);
    r.setData(kDados, m_linhas);

    cabecalhoDaPagina(r.pageHeader());

    // Bank is the outer group and account the inner one. Their breaks depend on the constructor's
    // ordering: rows left unordered would split a bank into several groups, each with its own
    // totals.
    report::Table& t = r.addTable(kDados);
    report::Group& porBanco = t.addGroup(QStringLiteral("IDBANCO"));
    porBanco.keepTogether();
    report::Group& porConta = t.addGroup(QStringLiteral("IDCONTA"));
    porConta.keepTogether().repeatHeader();

    // Column titles sit in the account header rather than the page header, so they print under
    // each Banco/Conta line: titles at 7, rules at 6.5 and 11.8, band 12.5 high.
    report::Band& h = porConta.header();
    h.label({0, 1, 22, 5}, QStringLiteral("Banco/Conta:")).size(9).bold();
    h.computed({22, 1, 200, 5},
               [](const report::Context& c) {
                   return QString(c.value(QStringLiteral("BANCO")).toString() + QStringLiteral(" / ") +
                                  c.value(QStringLiteral("CONTA")).toString());
               })
        .size(9)
        .named(QStringLiteral("Variable1"));
    h.hline(6.5, 0, kLargura);
    for (int i = 0; i < 8; ++i) {
        report::Element& e = h.label(celula(i, 7), QString::fromUtf8(kColunas[i].titulo)).bold();
        if (kColunas[i].direita)
            e.right();
    }
    h.hline(11.8, 0, kLargura);
    h.setHeight(12.5);

    // Prints the derived IDTEXTO and DATATEXTO, but names those elements after the source columns
    // IDTRANSACOES and DATA.
    report::Band& d = t.detail();
    d.field(celula(0, 0), QStringLiteral("IDTEXTO")).right().named(QStringLiteral("IDTRANSACOES"));
    d.field(celula(1, 0), QStringLiteral("DATATEXTO")).named(QStringLiteral("DATA"));
    d.field(celula(2, 0), QStringLiteral("DESCRICAO")).named(QStringLiteral("DESCRICAO"));
    d.field(celula(3, 0), QStringLiteral("DESTINATARIO")).named(QStringLiteral("DESTINATARIO"));
    d.field(celula(4, 0), QStringLiteral("TIPOOPERACAO")).named(QStringLiteral("TIPOOPERACAO"));
    d.field(celula(5, 0), QStringLiteral("CREDITO")).right().named(QStringLiteral("CREDITO"));
    d.field(celula(6, 0), QStringLiteral("DEBITO")).right().named(QStringLiteral("DEBITO"));
    d.field(celula(7, 0), QStringLiteral("VALOR")).right().named(QStringLiteral("VALOR"));
    d.setHeight(kLinha);

    // Totals sit in the bank footer, so each bank gets one line summing all its accounts, and
    // accounts get no subtotal.
    report::Band& totais = porBanco.footer();
    totais.hline(0.5, 0, kLargura);
    totais.label(celula(0, 1, 5), QStringLiteral("Totais:")).bold().right();
    totais.sum(celula(5, 1, 5), QStringLiteral("CREDITO"))
        .bold()
        .right()
        .decimals(2)
        .named(QStringLiteral("TotalCredito"));
    totais.sum(celula(6, 1, 5), QStringLiteral("DEBITO"))
        .bold()
        .right()
        .decimals(2)
        .named(QStringLiteral("TotalDebito"));
    // VALOR is signed, so its total is the credits plus the negative debits: 100 credit and -30
    // debit give 70.
    totais.sum(celula(7, 1, 5), QStringLiteral("VALOR"), kSoma)
        .bold()
        .right()
        .decimals(2)
        .named(QStringLiteral("TotalValor"));
    totais.setHeight(8);

    rodapeDaPagina(r.pageFooter(), m_emissao);
    return r;
}

// Rebuilds the whole report and lays it out again on every call.
report::PageModel ExtratoBancario::paginas() const {
    return ppReport1().layout();
}

void ExtratoBancario::visualiza(QWidget* parent) const {
    report::showPreview(paginas(), parent);
}
