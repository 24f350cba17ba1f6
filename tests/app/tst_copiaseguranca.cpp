// Backup and restore of the embedded database: a copy taken while other connections write holds
// every row committed before it began; a restore brings the copy's data back and keeps the data it
// replaced; files that are not a sound copy of this system, or of a newer version, are refused with
// the data in use untouched; an older copy is upgraded. On PostgreSQL the entries explain the
// server's own tools.

#include "app/aplicacao.h"
#include "app/copiaseguranca.h"
#include "app/principal.h"
#include "core/db/database.h"
#include "core/db/sql.h"
#include "core/db/sqlitefile.h"
#include "schema/schema.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Counts the rows of TESTE_COPIA on `banco`, which defaults to the main connection; the tests
// compare this count between the live database and the files they read through naCopia.
const QString kTabela = u"TESTE_COPIA"_s;

// Every test but postgresExplainsTheServerTools and the first half of menuEntries needs a database
// file, so each one checks this and skips on PostgreSQL.
bool sqlite() {
    return testsupport::engineUnderTest() == db::Engine::SQLite;
}

int linhas(QSqlDatabase banco = db::Database::connection()) {
    return db::value(u"SELECT COUNT(*) FROM TESTE_COPIA"_s, {}, banco).toInt();
}

// Runs `work` on a database file of its own, through a connection opened for it.
template <typename F> auto naCopia(const QString& arquivo, F work) {
    // Copies the test settings and points sqlitePath at `arquivo`, so the extra connection named
    // "copia" opens that file instead of the database in use.
    db::Settings s = testsupport::testSettings();
    s.sqlitePath = arquivo;
    // Fecha is declared before the call, so its destructor closes "copia" after `work` has
    // returned its value, or when it throws; the next naCopia can then open the same name on
    // another file.
    struct Fecha {
        ~Fecha() { db::Database::closeExtra(u"copia"_s); }
    } fecha;
    return work(db::Database::openExtra(u"copia"_s, s));
}

// Inserts IDs `de` through `ate`, both included, in one transaction on `banco`; insere(1, 2000)
// adds 2000 rows. Each text is "LINHA i " repeated 24 times, which makes every row wide.
void insere(int de, int ate, QSqlDatabase banco = db::Database::connection()) {
    db::inTransaction(
        [&] {
            for (int i = de; i <= ate; ++i)
                db::exec(u"INSERT INTO TESTE_COPIA (ID, TEXTO) VALUES (:i, :t)"_s,
                         {{u"i"_s, i}, {u"t"_s, u"LINHA %1 "_s.arg(i).repeated(24)}}, banco);
        },
        banco);
}

} // namespace

class TestCopiaSeguranca : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set only on SQLite, by initTestCase; the restore tests and menuEntries read it back and
    // expect its 2000 rows.
    QString m_copia; // a sound backup of the test data, taken once
    // Created by menuEntries and released in cleanupTestCase.
    std::unique_ptr<testsupport::AppFixture> m_app;

    QString arquivo(const QString& nome) const { return m_dir.filePath(nome); }

    // Lists the files a restore or a copy could leave behind (".restauracao-*" and ".*.parcial",
    // hidden ones included), joined with commas; an empty string means the folder is clear.
    static QString resto(const QString& pasta) {
        const QStringList sobras =
            QDir(pasta).entryList({u".restauracao-*"_s, u".*.parcial"_s}, QDir::Files | QDir::Hidden);
        return sobras.join(u", "_s);
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Sends the user-scope settings into the temporary folder, so the tests never write the
        // real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(u"config"_s));
        if (!sqlite())
            return;
        // Baseline for the whole class: 2000 rows, then one copy of them in copia.db. Later tests
        // remove rows they add and expect 2000 again.
        db::exec(u"CREATE TABLE TESTE_COPIA (ID INTEGER PRIMARY KEY, TEXTO TEXT)"_s);
        insere(1, 2000);
        m_copia = arquivo(u"copia.db"_s);
        copiaseguranca::grava(m_copia);
    }

    void cleanupTestCase() { m_app.reset(); }

    // On PostgreSQL the file picker is set to abort the run, so any file prompt fails the test.
    // Each menu entry must show exactly one message naming both server tools, and the password may
    // appear only when it is empty.
    void postgresExplainsTheServerTools() {
        if (sqlite())
            QSKIP("SQLite keeps its own copies");
        testsupport::MessageRecorder boxes;
        copiaseguranca::defineEscolhaDeArquivo(
            [](bool, const QString&) -> QString { qFatal("no file is asked for on PostgreSQL"); });
        copiaseguranca::copiaPeloMenu(nullptr);
        copiaseguranca::restauraPeloMenu(nullptr);
        QCOMPARE(boxes.messages.size(), 2);
        for (const ui::Message& m : boxes.messages) {
            QVERIFY(m.text.contains(u"pg_dump"_s));
            QVERIFY(m.text.contains(u"pg_restore"_s));
            QVERIFY(!m.text.contains(testsupport::testSettings().password) ||
                    testsupport::testSettings().password.isEmpty());
        }
        // The command-line copy exits with 2 and writes no file.
        QCOMPARE(aplicacao::executar({u"quelmar"_s, u"--copia-seguranca"_s, arquivo(u"x.db"_s)}, false), 2);
        QVERIFY(!QFile::exists(arquivo(u"x.db"_s)));
        // An empty function puts back the picker used outside tests.
        copiaseguranca::defineEscolhaDeArquivo({});
    }

    void backupWhileOthersWriteHoldsEveryCommittedRow() {
        if (!sqlite())
            QSKIP("PostgreSQL: pg_dump");
        const int antes = linhas();
        // A second client commits between the copy's steps; a third keeps writing on its own thread.
        QSqlDatabase segundo = db::Database::openExtra(u"segundo"_s);
        // Both atomics are shared with the writer thread: `para` stops it and `escritos` counts
        // its commits.
        std::atomic<bool> para{false};
        std::atomic<int> escritos{0};
        // The third client opens its own connection, then commits up to 400 single-row
        // transactions with IDs 100000 to 100399 until `para` is set. The inner scope drops the
        // handle before closeExtra runs on the name.
        std::thread terceiro([&] {
            {
                QSqlDatabase banco = db::Database::openExtra(u"terceiro"_s);
                for (int i = 0; !para && i < 400; ++i) {
                    insere(100000 + i, 100000 + i, banco);
                    ++escritos;
                    QThread::msleep(2);
                }
            }
            db::Database::closeExtra(u"terceiro"_s);
        });
        // Waits for five commits from the thread, so `confirmadas` already includes rows written
        // by another connection.
        while (escritos < 5)
            QThread::msleep(1);
        // Rows committed before the copy begins; the copy must hold at least this many.
        const int confirmadas = linhas();
        int passos = 0;
        const QString destino = arquivo(u"durante.db"_s);
        // The callback runs between the copy's steps. While `feito` < `total`, the second client
        // commits one row with ID 50000 + passos, so `passos` counts the steps that had a commit
        // after them. It returns true each time.
        db::sqlitefile::backup(
            db::sqlitefile::pathOf(db::Database::connection()), destino,
            [&](int feito, int total) {
                if (feito < total) {
                    insere(50000 + passos, 50000 + passos, segundo);
                    ++passos;
                }
                return true;
            },
            8);
        // The writer is stopped and joined before the second connection closes and before any
        // counting.
        para = true;
        terceiro.join();
        db::Database::closeExtra(u"segundo"_s);
        // Fewer than six interleaved commits would leave the copy almost untouched by concurrent
        // writes.
        QVERIFY(passos > 5);

        QCOMPARE(db::sqlitefile::integrityProblem(destino), QString());
        const int naCopiaLinhas = naCopia(destino, [](QSqlDatabase b) { return linhas(b); });
        QVERIFY2(naCopiaLinhas >= confirmadas, qPrintable(u"%1 < %2"_s.arg(naCopiaLinhas).arg(confirmadas)));
        // Nothing the second client committed once the copy had begun.
        QCOMPARE(
            naCopia(destino,
                    [](QSqlDatabase b) {
                        // IDs 50000 to 99999 come only from the second client. The thread's IDs
                        // start at 100000, outside this range, so whether its later rows reached
                        // the copy is not checked.
                        return db::value(
                                   u"SELECT COUNT(*) FROM TESTE_COPIA WHERE ID BETWEEN 50000 AND 99999"_s, {},
                                   b)
                            .toInt();
                    }),
            0);
        QCOMPARE(naCopia(destino, [](QSqlDatabase b) { return linhas(b); }), naCopiaLinhas);
        QVERIFY(naCopiaLinhas >= antes);
        // Drops every row added here, bringing the table back to the 2000 rows later tests expect.
        db::exec(u"DELETE FROM TESTE_COPIA WHERE ID > 2000"_s);
    }

    void restoreBringsTheCopyBackAndKeepsTheReplacedData() {
        if (!sqlite())
            QSKIP("PostgreSQL: pg_restore");
        // Leaves 1500 rows plus 7777, which is not in the copy: 1501 rows before the restore.
        db::exec(u"DELETE FROM TESTE_COPIA WHERE ID > 1500"_s);
        insere(7777, 7777);
        QCOMPARE(linhas(), 1501);
        // restaura returns the file where the replaced data was set aside; it must hold those 1501
        // rows, while the database in use returns to the copy's 2000 without row 7777.
        const QString anteriores = copiaseguranca::restaura(m_copia);
        QCOMPARE(linhas(), 2000);
        QVERIFY(db::value(u"SELECT COUNT(*) FROM TESTE_COPIA WHERE ID = 7777"_s).toInt() == 0);
        QCOMPARE(naCopia(anteriores, [](QSqlDatabase b) { return linhas(b); }), 1501);
        // After a restore the database must be back in WAL mode, at the current schema version,
        // with no leftovers next to the set-aside data.
        QCOMPARE(db::value(u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
        QCOMPARE(schema::installedVersion(db::Database::connection()), schema::currentVersion());
        QCOMPARE(resto(QFileInfo(anteriores).absolutePath()), QString());
    }

    void refusedRestoreKeepsTheData_data() {
        // `caso` selects how the source file is built below; `motivo` is a fragment that the
        // refusal's text must contain.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("truncated") << u"truncado"_s << u"não passou na verificação de integridade"_s;
        QTest::newRow("not a database") << u"texto"_s << u"não é uma cópia de segurança deste sistema"_s;
        QTest::newRow("another program's database")
            << u"outro"_s << u"não é uma cópia de segurança deste sistema"_s;
        QTest::newRow("newer schema") << u"novo"_s << u"é de uma versão mais nova do sistema"_s;
        QTest::newRow("missing") << u"ausente"_s << u"não existe"_s;
        QTest::newRow("the database in use") << u"proprio"_s << u"é o próprio banco de dados em uso"_s;
    }

    void refusedRestoreKeepsTheData() {
        if (!sqlite())
            QSKIP("PostgreSQL: pg_restore");
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        QString origem = arquivo(caso + u".db"_s);
        // Clears any file with this name; for "ausente" nothing is created, so the path stays
        // missing.
        QFile::remove(origem);
        if (caso == u"truncado") {
            QVERIFY(QFile::copy(m_copia, origem));
            QFile f(origem);
            // Half of a sound copy: the file still exists but must fail the integrity check.
            QVERIFY(f.resize(f.size() / 2));
        } else if (caso == u"texto") {
            QFile f(origem);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("placa;valor\nABC1234;100,00\n");
        } else if (caso == u"outro") {
            // A fresh file whose only table is unrelated to this schema.
            naCopia(origem, [](QSqlDatabase b) {
                db::exec(u"CREATE TABLE AGENDA (NOME TEXT)"_s, {}, b);
                return 0;
            });
        } else if (caso == u"novo") {
            QVERIFY(QFile::copy(m_copia, origem));
            naCopia(origem, [](QSqlDatabase b) {
                // A sound copy whose recorded version is one past the current one, so it must be
                // refused as coming from a newer version.
                db::exec(u"UPDATE VERSAOESQUEMA SET VERSAO = :v"_s, {{u"v"_s, schema::currentVersion() + 1}},
                         b);
                return 0;
            });
        } else if (caso == u"proprio") {
            origem = db::sqlitefile::pathOf(db::Database::connection());
        }
        // Row 8888 marks the data in use; it must survive every refusal.
        insere(8888, 8888);
        const int antes = linhas();
        const QString anterioresAntes = copiaseguranca::caminhoDadosAnteriores();
        // The set-aside file's modification time shows whether a refused restore touched it.
        const QDateTime marca = QFileInfo(anterioresAntes).lastModified();
        try {
            copiaseguranca::restaura(origem);
            QFAIL("the restore was not refused");
        } catch (const db::DbError& e) {
            QVERIFY2(e.text().contains(motivo), qPrintable(e.text()));
        }
        QCOMPARE(linhas(), antes);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TESTE_COPIA WHERE ID = 8888"_s).toInt(), 1);
        QCOMPARE(QFileInfo(anterioresAntes).lastModified(), marca); // nothing was set aside either
        QCOMPARE(resto(QFileInfo(anterioresAntes).absolutePath()), QString());
        db::exec(u"DELETE FROM TESTE_COPIA WHERE ID = 8888"_s);
    }

    void olderCopyIsUpgraded() {
        if (!sqlite())
            QSKIP("PostgreSQL: pg_restore");
        const QString velha = arquivo(u"versao1.db"_s);
        QVERIFY(QFile::copy(m_copia, velha));
        naCopia(velha, [](QSqlDatabase b) {
            // Makes the copy look like schema version 1 without VIAGEMPROVISORIA; the restore must
            // run the upgrade, recreate the table and still keep the 2000 rows.
            db::exec(u"DROP TABLE VIAGEMPROVISORIA"_s, {}, b);
            db::exec(u"UPDATE VERSAOESQUEMA SET VERSAO = 1"_s, {}, b);
            return 0;
        });
        copiaseguranca::restaura(velha);
        QCOMPARE(schema::installedVersion(db::Database::connection()), schema::currentVersion());
        QVERIFY(db::Database::connection().tables().contains(u"VIAGEMPROVISORIA"_s, Qt::CaseInsensitive));
        QCOMPARE(linhas(), 2000);
    }

    void commandLine() {
        if (!sqlite())
            QSKIP("PostgreSQL: pg_dump");
        const QString destino = arquivo(u"comando.db"_s);
        // Exit codes seen here: 0 on success, 1 when the file to restore does not exist, 2 when no
        // path follows --restaurar.
        QCOMPARE(aplicacao::executar({u"quelmar"_s, u"--copia-seguranca"_s, destino}, false), 0);
        QCOMPARE(db::sqlitefile::integrityProblem(destino), QString());
        QCOMPARE(naCopia(destino, [](QSqlDatabase b) { return linhas(b); }), linhas());
        // Rows 1001 to 2000 are deleted so the restore from comando.db visibly brings them back.
        db::exec(u"DELETE FROM TESTE_COPIA WHERE ID > 1000"_s);
        QCOMPARE(aplicacao::executar({u"quelmar"_s, u"--restaurar"_s, destino}, false), 0);
        QCOMPARE(linhas(), 2000);
        QCOMPARE(aplicacao::executar({u"quelmar"_s, u"--restaurar"_s, arquivo(u"nada.db"_s)}, false), 1);
        QCOMPARE(aplicacao::executar({u"quelmar"_s, u"--restaurar"_s}, false), 2);
    }

    void menuEntries() {
        m_app = std::make_unique<testsupport::AppFixture>();
        QAction* sistema = f_Principal->findChild<QAction*>(u"Sistema1"_s);
        QAction* copia = f_Principal->findChild<QAction*>(u"CopiadeSeguranca1"_s);
        QAction* restaura = f_Principal->findChild<QAction*>(u"RestaurarCopia1"_s);
        QVERIFY(sistema && copia && restaura);
        QCOMPARE(sistema->text(), u"Sistema"_s);
        // The three menu actions must exist and be visible on both engines; only SQLite goes on to
        // use them.
        QVERIFY(sistema->isVisible() && copia->isVisible() && restaura->isVisible());
        if (!sqlite())
            return;

        testsupport::MessageRecorder boxes;
        const QString destino = arquivo(u"menu.db"_s);
        QStringList sugeridos;
        // Records each suggested path, then answers with `destino` when saving and with `m_copia`
        // when restoring.
        copiaseguranca::defineEscolhaDeArquivo([&](bool gravar, const QString& sugerido) {
            sugeridos << sugerido;
            return gravar ? destino : m_copia;
        });
        copia->trigger();
        QVERIFY2(boxes.lastText().startsWith(u"Cópia de segurança gravada em "_s),
                 qPrintable(boxes.lastText()));
        QCOMPARE(db::sqlitefile::integrityProblem(destino), QString());
        // The first suggestion is the save dialog's, whose file name must start with
        // "quelmar-copia-".
        QVERIFY(QFileInfo(sugeridos.value(0)).fileName().startsWith(u"quelmar-copia-"_s));

        // With another screen open its lists would go stale: first close it.
        auto* viagens = m_app->screen(u"f_ViagemPesquisa"_s);
        // With another screen visible, the restore stops at a single message telling the user to
        // close it.
        viagens->show();
        boxes.clear();
        restaura->trigger();
        QCOMPARE(
            boxes.texts(),
            QStringList{u"Feche as outras telas do sistema antes de restaurar uma cópia de segurança."_s});
        viagens->hide();

        // "Não" leaves everything as it was; "Sim" restores.
        db::exec(u"DELETE FROM TESTE_COPIA WHERE ID > 10"_s);
        boxes.clear();
        // Declining the yes/no question must leave the 10 rows and produce no other message.
        boxes.answers = {ui::IDNO};
        restaura->trigger();
        QCOMPARE(boxes.messages.size(), 1);
        QCOMPARE(boxes.messages.at(0).flags, int(ui::MB_YESNO | ui::MB_ICONQUESTION));
        QCOMPARE(linhas(), 10);
        // The restore dialog was offered the folder of the copy, which is the temporary folder
        // both files are in.
        QCOMPARE(sugeridos.last(), QFileInfo(m_copia).absolutePath());
        boxes.clear();
        // The second trigger restores m_copia and brings the count back to 2000.
        restaura->trigger();
        QCOMPARE(linhas(), 2000);
        QVERIFY2(boxes.lastText().startsWith(u"Cópia de segurança restaurada."_s),
                 qPrintable(boxes.lastText()));
        copiaseguranca::defineEscolhaDeArquivo({});
    }
};

QUELMAR_TEST_MAIN(TestCopiaSeguranca)
#include "tst_copiaseguranca.moc"
