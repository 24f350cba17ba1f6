// The trip editor when the database fails under it: the connection dropped while a trip is typed,
// a lock another desktop holds, and inputs its columns cannot hold. Each time: a message, the
// program alive, every input kept, and the save works once the cause is gone.

#include "tests/trips/viagemteste.h"

#include "core/db/database.h"
#include "fuel/abastecimento.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using namespace viagemteste;

namespace {

/// Pastes into a line edit (or a combo's), replacing what it held.
void cola(QWidget* w, const QString& text) {
    // A combo or a DateEdit gives up its inner line edit. selectAll followed by insert replaces
    // the whole text in one step, unlike digita.
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w))
        edit = c->lineEdit();
    if (auto* d = qobject_cast<DateEdit*>(w))
        edit = d->lineEdit();
    edit->selectAll();
    edit->insert(text);
}

// A second desktop holding the write lock a save needs, until it goes.
class OutroCliente {
  public:
    // Opens a separate connection named "outro-cliente". On PostgreSQL a SHARE ROW EXCLUSIVE lock
    // on VIAGEM conflicts with the row-exclusive lock an INSERT takes. On SQLite, BEGIN IMMEDIATE
    // takes the write lock at once. Either way the lock is held until solta.
    OutroCliente()
        : m_db(db::Database::openExtra(u"outro-cliente"_s)) {
        QSqlQuery q(m_db);
        if (testsupport::engineUnderTest() == db::Engine::PostgreSQL) {
            q.exec(u"BEGIN"_s);
            q.exec(u"LOCK TABLE VIAGEM IN SHARE ROW EXCLUSIVE MODE"_s);
        } else {
            q.exec(u"BEGIN IMMEDIATE"_s);
        }
    }
    ~OutroCliente() { solta(); }
    // Can be called more than once: after the first call the handle is invalid and later calls
    // return at once. The destructor calls it, so leaving the scope also releases the lock.
    void solta() {
        if (!m_db.isValid())
            return;
        m_db.rollback();
        // The handle is dropped before closeExtra, so no QSqlDatabase copy still refers to the
        // connection when it is closed.
        m_db = QSqlDatabase();
        db::Database::closeExtra(u"outro-cliente"_s);
    }

  private:
    QSqlDatabase m_db;
};

} // namespace

class TestViagemFalhas : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    // The recorder, the application and the two screens are created once in initTestCase and
    // shared by every test function.
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_ViagemPesquisa* pesquisa = nullptr;
    Tf_CadastrodeViagem* editor = nullptr;

    // Starts every test from a new, filled-in trip. The editor and the fuel window are closed, the
    // search is reactivated, and cxButton3 opens the editor. The vehicle name shows that the plate
    // look-up ran.
    void novaViagemPreenchida() {
        editor->close();
        if (f_Abastecimento)
            f_Abastecimento->close();
        pesquisa->FormActivate();
        clica(pesquisa->cxButton3);
        QVERIFY(editor->isVisible());
        preencheViagem(editor, QDate::currentDate());
        QCOMPARE(editor->edtVeiculo->text(), u"SCANIA R450"_s);
    }

    /// What the operator sees typed in the editor, control by control.
    QStringList entradas() const {
        // A snapshot of every line edit as objectName=text, plus the check box. Comparing
        // snapshots from before and after a failure proves that no input was lost.
        QStringList out;
        for (QLineEdit* e : editor->findChildren<QLineEdit*>())
            out << e->objectName() + u"="_s + e->text();
        out << u"ck="_s + (editor->ckAdiantamentoDespesa->isChecked() ? u"S"_s : u"N"_s);
        return out;
    }

    void salvaComSucesso() {
        // A success needs both the confirmation message and exactly one new VIAGEM row.
        const int antes = conta(u"SELECT COUNT(*) FROM VIAGEM"_s);
        caixas->clear();
        clica(editor->btnSalvar);
        QCOMPARE(caixas->lastText(), u"Viagem cadastrado com Sucesso !"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s), antes + 1);
    }

    bool algumaCaixaDiz(const QString& trecho) const {
        for (const QString& t : caixas->texts())
            if (t.contains(trecho))
                return true;
        return false;
    }

  private Q_SLOTS:
    void initTestCase() {
        semeia();
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        pesquisa = app->screen<Tf_ViagemPesquisa>(u"f_ViagemPesquisa"_s);
        editor = app->screen<Tf_CadastrodeViagem>(u"f_CadastrodeViagem"_s);
    }

    void cleanupTestCase() {
        caixas.reset();
        app.reset();
    }

    void cleanup() {
        // Runs after every test function, so a server left unreachable or a shortened lock timeout
        // does not leak into the next one.
        testsupport::setServerReachable(true);
        db::Database::setLockTimeout(db::Settings::kDefaultLockTimeoutMs);
    }

    // The server goes away while a new trip is typed and stays away for the action.
    void conexaoPerdidaDuranteADigitacao_data() {
        QTest::addColumn<QString>("acao");
        QTest::newRow("leaving the branch") << u"filial"_s;
        QTest::newRow("leaving the plate") << u"placa"_s;
        QTest::newRow("fuel panel") << u"abastecimento"_s;
        QTest::newRow("expense line") << u"despesa"_s;
        QTest::newRow("save") << u"salva"_s;
    }

    void conexaoPerdidaDuranteADigitacao() {
        QFETCH(QString, acao);
        novaViagemPreenchida();
        if (acao == u"despesa"_s) {
            digita(editor->dataDespesa, QDate::currentDate().toString(u"dd/MM/yyyy"_s));
            digita(editor->cbItem, u"PEDÁGIO"_s);
            digita(editor->edtQtdeDespesas, u"1"_s);
            digita(editor->edtValorDespesas, u"12,50"_s);
            digita(editor->cbFornecedor, u"POSTO BOA VIAGEM"_s);
        }
        const QStringList antes = entradas();
        const int linhas = editor->DBGrid2->rowCount();

        // The server is made unreachable before the session is dropped, so any reconnect attempt
        // made by the action fails too.
        testsupport::setServerReachable(false);
        testsupport::dropSessionConnection();
        caixas->clear();
        if (acao == u"filial"_s)
            sai(editor->edtFilial);
        else if (acao == u"placa"_s)
            sai(editor->edtPlaca);
        else if (acao == u"abastecimento"_s)
            clica(editor->cxButton1);
        else if (acao == u"despesa"_s)
            clica(editor->cxButton2);
        else
            clica(editor->btnSalvar);

        // The message must speak of the connection and must not pass on raw server text such as
        // "FATAL" or "terminating".
        QVERIFY2(algumaCaixaDiz(u"conexão com o banco de dados"_s),
                 qPrintable(caixas->texts().join(u" | "_s)));
        for (const QString& t : caixas->texts())
            QVERIFY2(!t.contains(u"FATAL"_s) && !t.contains(u"terminating"_s), qPrintable(t));
        QVERIFY(editor->isVisible());
        QCOMPARE(entradas(), antes);
        QCOMPARE(editor->DBGrid2->rowCount(), linhas);
        // The fuel panel must not open after the failure.
        if (acao == u"abastecimento"_s)
            QVERIFY(!f_Abastecimento->isVisible());

        testsupport::setServerReachable(true);
        // Once the server is back, the same expense line is added again and must give exactly one
        // new grid row.
        if (acao == u"despesa"_s) {
            caixas->clear();
            clica(editor->cxButton2);
            QCOMPARE(editor->DBGrid2->rowCount(), linhas + 1);
        }
        salvaComSucesso();
    }

    // Dropped, but the server is there: the look-up reopens the connection and nobody notices.
    void conexaoPerdidaEReaberta() {
        novaViagemPreenchida();
        // The vehicle name is cleared, so only a look-up that really ran over the reopened
        // connection can fill it in again.
        editor->edtVeiculo->clear();
        testsupport::dropSessionConnection();
        caixas->clear();
        sai(editor->edtPlaca);
        QCOMPARE(editor->edtVeiculo->text(), u"SCANIA R450"_s);
        QCOMPARE(caixas->texts(), QStringList());
        testsupport::dropSessionConnection();
        salvaComSucesso();
    }

    void outroClienteSeguraATrava() {
        novaViagemPreenchida();
        const QStringList antes = entradas();
        const int viagens = conta(u"SELECT COUNT(*) FROM VIAGEM"_s);
        // With the 700 ms lock timeout, the save must give up and report a busy database within 5
        // seconds.
        db::Database::setLockTimeout(700);
        {
            OutroCliente outro;
            caixas->clear();
            QElapsedTimer relogio;
            relogio.start();
            clica(editor->btnSalvar);
            QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
            QVERIFY2(caixas->lastText().startsWith(u"O banco de dados está ocupado"_s),
                     qPrintable(caixas->lastText()));
            QVERIFY(editor->isVisible());
            QCOMPARE(entradas(), antes);
            // After the other client lets go, no trip row has been written, and the following save
            // succeeds.
            outro.solta();
            QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s), viagens);
        }
        salvaComSucesso();
    }

    // What is pasted or typed into each kind of field: refused with a message naming the field,
    // or stored as the column holds it; the same on both engines.
    void entradasQueAsColunasNaoComportam_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("mensagem"); // empty: saved
        QTest::addColumn<QString>("consulta"); // the stored value, read back
        QTest::addColumn<QVariant>("gravado");
        const QString frete = u"SELECT VLFRETE FROM VIAGEM ORDER BY IDVIAGEM DESC"_s;
        const QString rota = u"SELECT ROTA FROM VIAGEM ORDER BY IDVIAGEM DESC"_s;
        const QString obs = u"SELECT OBS FROM VIAGEM ORDER BY IDVIAGEM DESC"_s;
        const QString km = u"SELECT KMSAIDA FROM MOVIMENTAPORTARIA ORDER BY IDMOVIMENTACAO DESC"_s;
        QTest::newRow("freight beyond its column")
            << u"edtValorFrete"_s << u"99999999999999999999"_s
            << u"O campo Valor do Frete aceita no máximo 9.999.999.999.999,99 !"_s << QString() << QVariant();
        // The largest amount the freight column accepts is stored in full.
        QTest::newRow("largest freight") << u"edtValorFrete"_s << u"9.999.999.999.999,99"_s << QString()
                                         << frete << QVariant(9999999999999.99);
        // Rounded to two places: 1,505 is stored as 1.51 and 120500,555 as 120500.56.
        QTest::newRow("half cent") << u"edtValorFrete"_s << u"1,505"_s << QString() << frete
                                   << QVariant(1.51);
        QTest::newRow("odometer rounded to its places")
            << u"edtKmSaida"_s << u"120500,555"_s << QString() << km << QVariant(120500.56);
        QTest::newRow("odometer not a number")
            << u"edtKmSaida"_s << u"1e5"_s << u"O campo Km Saida não é um número válido !"_s << QString()
            << QVariant();
        QTest::newRow("advance beyond its column")
            << u"edtValorAdiantamento"_s << u"100.000.000"_s
            << u"O campo Valor Adiantado aceita no máximo 99.999.999,99 !"_s << QString() << QVariant();
        // The string includes the NUL character. It is dropped on save, as the tab, CR, LF and ESC
        // are in the next row.
        QTest::newRow("NUL pasted") << u"edtRota"_s << u"SÃO\0PAULO"_s << QString() << rota
                                    << QVariant(u"SÃOPAULO"_s);
        QTest::newRow("control characters pasted")
            << u"edtRota"_s << u"A\tB\r\nC\x1b"_s << QString() << rota << QVariant(u"ABC"_s);
        // 99 'A' plus two emoji: the first emoji is stored whole and the second is dropped.
        QTest::newRow("astral plane at the width")
            << u"edtObserveViagem"_s << QString(99, u'A') + u"🚚🚚"_s << QString() << obs
            << QVariant(QString(99, u'A') + u"🚚"_s);
        QTest::newRow("year out of range")
            << u"dataSaida"_s << u"01/01/1899"_s << u"O campo Data Saida não é uma data válida !"_s
            << QString() << QVariant();
    }

    void entradasQueAsColunasNaoComportam() {
        QFETCH(QString, campo);
        QFETCH(QString, colado);
        QFETCH(QString, mensagem);
        QFETCH(QString, consulta);
        QFETCH(QVariant, gravado);
        novaViagemPreenchida();
        // The advance date is filled in, so the amount is the only cause for a refusal.
        if (campo == u"edtValorAdiantamento"_s)
            digita(editor->dtAdiantamento, QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        QWidget* w = testsupport::control<QWidget>(editor, campo);
        if (auto* d = qobject_cast<DateEdit*>(w))
            digita(d, colado);
        else
            cola(w, colado);
        const int viagens = conta(u"SELECT COUNT(*) FROM VIAGEM"_s);
        const QStringList antes = entradas();
        caixas->clear();
        clica(editor->btnSalvar);
        if (!mensagem.isEmpty()) {
            QCOMPARE(caixas->lastText(), mensagem);
            QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM"_s), viagens);
            QCOMPARE(entradas(), antes);
            QVERIFY(editor->isVisible());
            return;
        }
        QCOMPARE(caixas->lastText(), u"Viagem cadastrado com Sucesso !"_s);
        const QVariant lido = db::value(consulta);
        // Doubles are compared as numbers and everything else as text.
        if (gravado.typeId() == QMetaType::Double)
            QCOMPARE(lido.toDouble(), gravado.toDouble());
        else
            QCOMPARE(lido.toString(), gravado.toString());
    }

    // Expense lines at their column's limit are kept; one cent beyond is refused.
    void somasPertoDoLimite() {
        novaViagemPreenchida();
        for (int i = 0; i < 3; ++i) {
            digita(editor->dataDespesa, QDate::currentDate().toString(u"dd/MM/yyyy"_s));
            digita(editor->cbItem, u"PEDÁGIO"_s);
            digita(editor->edtQtdeDespesas, u"1"_s);
            // Three lines each hold the largest value the column accepts.
            digita(editor->edtValorDespesas, u"9.999.999.999.999,99"_s);
            clica(editor->cxButton2);
        }
        QCOMPARE(editor->DBGrid2->rowCount(), 3);
        caixas->clear();
        digita(editor->edtValorDespesas, u"10.000.000.000.000,00"_s);
        digita(editor->dataDespesa, QDate::currentDate().toString(u"dd/MM/yyyy"_s));
        digita(editor->cbItem, u"PEDÁGIO"_s);
        digita(editor->edtQtdeDespesas, u"1"_s);
        clica(editor->cxButton2);
        QCOMPARE(caixas->lastText(), u"O campo Valor Total aceita no máximo 9.999.999.999.999,99 !"_s);
        QCOMPARE(editor->DBGrid2->rowCount(), 3);
        // The three lines are already in DESPESA before any save, each at its full value. The
        // refused fourth line wrote nothing.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM DESPESA WHERE VALOR > 9999999999999"_s), 3);
    }
};

QUELMAR_TEST_MAIN(TestViagemFalhas)
#include "tst_viagemfalhas.moc"
