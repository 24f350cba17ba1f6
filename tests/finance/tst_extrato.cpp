// The bank statement's page model: groups by bank and account whatever the list's order, the
// totals of each bank, an empty list, paging, the preview from the ledger and the PDF.

#include "core/report/painter.h"
#include "core/report/preview.h"
#include "finance/datamodule.h"
#include "finance/extratobancario.h"
#include "finance/financeirosql.h"
#include "finance/transacoesfinanceira.h"
#include "tests/finance/financeteste.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace financeteste;

// Builds ExtratoBancario page models from the ledger's query and checks them through the text of
// named page items, plus one preview opened from the ledger screen.
class TestExtrato : public QObject {
    Q_OBJECT

    static db::RowSet lista() { return db::select(financeirosql::lancamentos()); }

    // Collects the text of every item with this name across all pages, in page order, so a check
    // sees the whole report as one list.
    static QStringList textos(const report::PageModel& m, const QString& nome) {
        QStringList out;
        for (const report::Page& p : m.pages)
            for (const report::PageItem* i : p.itemsNamed(nome))
                out << i->text;
        return out;
    }

  private Q_SLOTS:
    // The registrations are written once for the whole class; init only clears what a test adds.
    void initTestCase() { cadastros(); }

    // Each test starts with no transactions and only accounts 1 and 2, since gruposETotaisPorBanco
    // adds account 3.
    void init() {
        db::exec(u"DELETE FROM TRANSACOES"_s);
        db::exec(u"DELETE FROM CONTA WHERE IDCONTA > 2"_s);
    }

    // Worked totals: bank 1 credits 100 + 200.10 + 0.20 = 300.30, shown "300,3", and debits -0.05,
    // net 300.25; bank 2 credits 0.10 and debits -50.05, net -49.95.
    void gruposETotaisPorBanco() {
        db::exec(
            u"INSERT INTO CONTA (IDCONTA, IDBANCO, AGENCIA, CONTA, DESCRICAO) VALUES (3, 1, '1', '2', 'AG:1 CONTA:2')"_s);
        const QDateTime d(QDate(2026, 3, 10), QTime(14, 5, 0));
        // Keys interleave banks and accounts: the list (newest key first) does not keep them together.
        insere({.id = 1, .data = d, .valor = 100, .banco = 1, .conta = 1});
        insere({.id = 2, .data = d, .valor = -50.05, .banco = 2, .conta = 2, .operacao = 4});
        insere({.id = 3, .data = d, .valor = 200.10, .banco = 1, .conta = 3});
        insere({.id = 4, .data = d, .valor = -0.05, .banco = 1, .conta = 1, .operacao = 4});
        insere({.id = 5,
                .data = QDateTime(QDate(2026, 3, 11), QTime(0, 0)),
                .valor = 0.1,
                .banco = 2,
                .conta = 2});
        insere({.id = 6,
                .data = d,
                .valor = 0.2,
                .banco = 1,
                .conta = 1,
                .tipodestinatario = 2,
                .iddestinatario = 0});

        ExtratoBancario extrato(lista());
        // A fixed issue time keeps the Emissao text comparable.
        extrato.setEmissao(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 0)));
        const report::PageModel m = extrato.paginas();
        QCOMPARE(m.pageCount(), 1);
        QCOMPARE(m.pages.first().orientation, QPageLayout::Landscape);
        // Groups follow bank, then account: bank 1's account 1, its account 3, then bank 2's
        // account 2.
        QCOMPARE(textos(m, u"Variable1"_s),
                 (QStringList{u"BANCO DO BRASIL / AG:1234 CONTA:5678-9"_s,
                              u"BANCO DO BRASIL / AG:1 CONTA:2"_s, u"ITAÚ / AG:99 CONTA:1-0"_s}));
        // Inside an account the list's order is kept.
        QCOMPARE(textos(m, u"IDTRANSACOES"_s),
                 (QStringList{u"0006"_s, u"0004"_s, u"0001"_s, u"0003"_s, u"0005"_s, u"0002"_s}));
        // Key 6 comes first within account 1 since the list is newest key first; key 5, at
        // midnight, shows the date alone.
        QCOMPARE(textos(m, u"DATA"_s).first(), u"10/03/2026 14:05:00"_s);
        QCOMPARE(textos(m, u"DATA"_s).at(4), u"11/03/2026"_s);
        // Counterpart kind 2 with id 0 has no register row and shows "Não Existe".
        QCOMPARE(textos(m, u"DESTINATARIO"_s).first(), u"Não Existe"_s);
        // Row 1 is key 4, a debit of 0.05, so its credit shows "0".
        QCOMPARE(textos(m, u"CREDITO"_s).at(1), u"0"_s);
        QCOMPARE(textos(m, u"DEBITO"_s).at(1), u"-0,05"_s);
        // One total per bank: debit negative, net = credit + debit, summed in cents.
        QCOMPARE(textos(m, u"TotalCredito"_s), (QStringList{u"300,3"_s, u"0,1"_s}));
        QCOMPARE(textos(m, u"TotalDebito"_s), (QStringList{u"-0,05"_s, u"-50,05"_s}));
        // The net keeps two decimals ("300,25") while the credit and debit totals drop trailing
        // zeros ("300,3").
        QCOMPARE(textos(m, u"TotalValor"_s), (QStringList{u"300,25"_s, u"-49,95"_s}));
        const report::Page& p = m.pages.first();
        QCOMPARE(p.itemsWithText(u"Transações Bancária"_s).size(), 1);
        QCOMPARE(p.itemsWithText(u"Totais:"_s).size(), 2);
        QCOMPARE(p.itemsWithText(u"Banco/Conta:"_s).size(), 3);
        QCOMPARE(textos(m, u"Emissao"_s), QStringList{u"Relatório Emitidor: 13/12/2026 09:30:00"_s});
        QCOMPARE(p.itemsWithText(u"Sistema Gerenciador de Quelmar / Relatório de Transações Bancária / "
                                 "Desenvolvido pela equipe Quelmar v1.0"_s)
                     .size(),
                 1);
        for (const char* letra : {"Q", "M", "R"})
            QCOMPARE(p.itemsWithText(QString::fromLatin1(letra)).first()->font.pointSize, 26.0);
    }

    // An empty list still yields one page with the title, but no group header and no totals.
    void listaVaziaImprimeSemLinhas() {
        const report::PageModel m = ExtratoBancario(lista()).paginas();
        QCOMPARE(m.pageCount(), 1);
        QVERIFY(textos(m, u"Variable1"_s).isEmpty());
        QVERIFY(textos(m, u"TotalValor"_s).isEmpty());
        QCOMPARE(m.pages.first().itemsWithText(u"Transações Bancária"_s).size(), 1);
    }

    // 150 rows, odd keys +10 and even keys -5; keys 1 to 100 go to bank 1, 101 to 150 to bank 2.
    // Bank 1 has 50 of each, 500 and -250, net 250; bank 2 has 25 of each, 250 and -125, net 125.
    void paginas() {
        db::inTransaction([] {
            for (int i = 1; i <= 150; ++i)
                insere({.id = i,
                        .data = QDateTime(QDate(2026, 1, 1).addDays(i), QTime(10, 0)),
                        .valor = i % 2 ? 10.0 : -5.0,
                        .banco = i <= 100 ? 1 : 2,
                        .conta = i <= 100 ? 1 : 2});
        });
        const report::PageModel m = ExtratoBancario(lista()).paginas();
        // The page count is checked as a range so small layout changes do not fail the test; the
        // message prints the count found.
        QVERIFY2(m.pageCount() >= 4 && m.pageCount() <= 6, qPrintable(QString::number(m.pageCount())));
        QCOMPARE(textos(m, u"IDTRANSACOES"_s).size(), 150);
        for (const report::Page& p : m.pages) {
            QCOMPARE(p.itemsWithText(u"Transações Bancária"_s).size(), 1);
            QCOMPARE(p.itemsNamed(u"Emissao"_s).size(), 1);
            // Each page says which account its rows belong to.
            QVERIFY(!p.itemsNamed(u"Variable1"_s).isEmpty());
            // No item may reach past a bottom margin of 6.35 in the page's units; 0.01 allows for
            // rounding.
            for (const report::PageItem& i : p.items)
                QVERIFY(i.rect.bottom() <= p.size.height() - 6.35 + 0.01);
        }
        QCOMPARE(textos(m, u"TotalCredito"_s), (QStringList{u"500"_s, u"250"_s}));
        QCOMPARE(textos(m, u"TotalDebito"_s), (QStringList{u"-250"_s, u"-125"_s}));
        QCOMPARE(textos(m, u"TotalValor"_s), (QStringList{u"250,00"_s, u"125,00"_s}));

        QTemporaryDir dir;
        // QUELMAR_CAPTURAS keeps the PDF after the run; without it the file goes to the temporary
        // directory, removed when dir leaves scope.
        const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS", dir.path());
        QDir().mkpath(pasta);
        const QString pdf = QDir(pasta).filePath(u"extrato.pdf"_s);
        QVERIFY(report::writePdf(m, pdf));
        // More than 1000 bytes tells a written document from an empty or cut-short file.
        QVERIFY(QFile(pdf).size() > 1000);
    }

    // SpeedButton6 on the ledger must open a report preview as a child named "reportPreview",
    // holding the one listed transaction with its key padded to four digits, and must show no
    // message box.
    void imprimirDoRazaoAbreAVisualizacao() {
        insere({.id = 1, .data = QDateTime(QDate(2026, 3, 10), QTime(14, 5, 0))});
        testsupport::MessageRecorder caixas;
        testsupport::AppFixture app;
        auto* razao = app.screen<Tf_TransacoesFinanceira>(u"f_TransacoesFinanceira"_s);
        ui::showModal(razao);
        razao->FormActivate();
        gestos::clica(razao->SpeedButton6);
        auto* previa = razao->findChild<report::PreviewDialog*>(u"reportPreview"_s);
        QVERIFY(previa);
        QCOMPARE(previa->model().pageCount(), 1);
        QCOMPARE(previa->model().pages.first().itemsNamed(u"IDTRANSACOES"_s).first()->text, u"0001"_s);
        previa->close();
        QVERIFY(caixas.messages.isEmpty());
    }
};

QUELMAR_TEST_MAIN(TestExtrato)
#include "tst_extrato.moc"
