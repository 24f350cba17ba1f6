// The database layer on the engine under test: keys, transactions, concurrency, errors, schema.

#include "core/db/database.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoes.h"
#include "schema/schema.h"
#include "tests/support/testsupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace Qt::StringLiterals;

// Tests the database layer against the configured engine. init resets the data before each test
// function and each data row, so every case starts from the same rows.
class TestDatabase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { testsupport::resetData(); }

    // All 30 schema tables must exist, compared case-insensitively against the names the
    // connection reports, and the installed schema version must equal the current one.
    void schemaHasEveryTable()
    {
        const QStringList names = db::Database::connection().tables();
        QCOMPARE(schema::tables().size(), 30);
        for (const schema::Table& t : schema::tables())
            QVERIFY2(names.contains(t.name, Qt::CaseInsensitive), qPrintable(t.name));
        QCOMPARE(schema::installedVersion(db::Database::connection()), schema::currentVersion());
    }

    void installationDataOfPersonKinds()
    {
        // The column is read in three different cases, so RowSet lookup must ignore case.
        const db::RowSet rows = db::select(u"SELECT ID, DESCRICAO FROM TIPOPESSOA ORDER BY ID"_s);
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.value(0, u"descricao"_s).toString(), u"FORNECEDOR"_s);
        QCOMPARE(rows.value(1, u"DESCRICAO"_s).toString(), u"CLIENTE"_s);
        QCOMPARE(rows.value(2, u"Descricao"_s).toString(), u"FUNCIONARIO"_s);
        // TIPOOPERACAOBANCO must have at least one '-' row and at least one row whose OP is null
        // or empty.
        QVERIFY(db::value(u"SELECT COUNT(*) FROM TIPOOPERACAOBANCO WHERE OP = '-'"_s).toInt() > 0);
        QVERIFY(db::value(u"SELECT COUNT(*) FROM TIPOOPERACAOBANCO WHERE COALESCE(OP, '') = ''"_s).toInt() > 0);
    }

    // Appends a step one past the current version. Upgrading twice must report that version both
    // times and run the step only once.
    void upgradeRunsEachNewStepOnce()
    {
        QSqlDatabase c = db::Database::connection();
        int runs = 0;
        QList<schema::Migration> steps = schema::migrations();
        steps << schema::Migration{schema::currentVersion() + 1, [&runs](QSqlDatabase d) {
                                       ++runs;
                                       db::exec(u"CREATE TABLE TESTE_MIGRACAO (ID INTEGER)"_s, {}, d);
                                   }};
        QCOMPARE(schema::upgrade(c, steps), schema::currentVersion() + 1);
        QCOMPARE(schema::upgrade(c, steps), schema::currentVersion() + 1);
        QCOMPARE(runs, 1);
        QVERIFY(c.tables().contains(u"TESTE_MIGRACAO"_s, Qt::CaseInsensitive));
        // Drops the table and resets the stored version so later tests see the real schema
        // version.
        db::exec(u"DROP TABLE TESTE_MIGRACAO"_s);
        db::exec(u"UPDATE VERSAOESQUEMA SET VERSAO = :v"_s, {{u"v"_s, schema::currentVersion()}});
    }

    // Each key is taken in the same transaction as its insert. On an empty table the first key is
    // 1 and, after that row commits, the second is 2.
    void firstKeyIsOneThenTwo()
    {
        for (int expected = 1; expected <= 2; ++expected) {
            db::inTransaction([&] {
                const qint64 key = db::nextKey(u"PORTARIA"_s, u"CODIGOPORTARIA"_s);
                QCOMPARE(key, qint64(expected));
                db::exec(u"INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA) VALUES (:k, 1, :n)"_s,
                         {{u"k"_s, key}, {u"n"_s, u"PORTÃO %1"_s.arg(key)}});
            });
        }
    }

    void failingSecondStatementLeavesNothing()
    {
        // Makes statements matching this pattern fail, so the VIAGEM insert has run when the
        // ADIANTAMENTO insert fails. The rollback must leave no VIAGEM row.
        db::testing::failStatementsMatching(u"^INSERT INTO ADIANTAMENTO"_s);
        bool thrown = false;
        try {
            db::inTransaction([] {
                db::exec(u"INSERT INTO VIAGEM (IDVIAGEM, PLACA) VALUES (1, 'ABC1D23')"_s);
                db::exec(u"INSERT INTO ADIANTAMENTO (idadiantamento, IDVIAGEM) VALUES (1, 1)"_s);
            });
        } catch (const db::DbError&) {
            thrown = true;
        }
        // The hook is reset before any assertion, so a failed check cannot leave it set for later
        // tests.
        db::testing::failStatementsMatching(QString());
        QVERIFY(thrown);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM VIAGEM"_s).toInt(), 0);

        // A statement the database itself rejects spoils the whole transaction too.
        thrown = false;
        try {
            db::inTransaction([] {
                db::exec(u"INSERT INTO VIAGEM (IDVIAGEM, PLACA) VALUES (1, 'ABC1D23')"_s);
                db::exec(u"INSERT INTO VIAGEM (IDVIAGEM, PLACA) VALUES (1, 'XYZ9K88')"_s);
            });
        } catch (const db::DbError&) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM VIAGEM"_s).toInt(), 0);
    }

    // The inner transaction must join the outer one: its insert has finished, yet it is rolled
    // back when the outer body throws afterwards.
    void nestedTransactionJoinsTheOuterOne()
    {
        try {
            db::inTransaction([] {
                db::inTransaction([] { db::exec(u"INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, 'ITAÚ')"_s); });
                throw db::DbError(u"falha depois do interno"_s);
            });
        } catch (const db::DbError&) {
        }
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM BANCO"_s).toInt(), 0);
    }

    // Two threads, each with its own connection, take 40 keys each. All 80 rows must be inserted
    // without error and with distinct keys. IDVIAGEM records which client wrote the row, so client
    // 1 must own exactly 40.
    void twoClientsNeverShareAKey()
    {
        constexpr int kPerClient = 40;
        std::atomic<int> failures{0};
        auto client = [&](int id) {
            QThread* t = QThread::create([&, id] {
                QSqlDatabase c = db::Database::openExtra(u"cliente%1"_s.arg(id));
                for (int i = 0; i < kPerClient; ++i) {
                    try {
                        db::inTransaction(
                            [&] {
                                const qint64 key = db::nextKey(u"DESPESA"_s, u"IDDESPESA"_s, c);
                                db::exec(u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, VALOR) VALUES (:k, :v, 1)"_s,
                                         {{u"k"_s, key}, {u"v"_s, id}}, c);
                            },
                            c);
                    } catch (const db::DbError& e) {
                        qWarning("client %d: %s", id, qPrintable(e.text()));
                        ++failures;
                    }
                }
                // Drops this handle before closeExtra, so no copy of the connection is held while
                // it is closed.
                c = QSqlDatabase();
                db::Database::closeExtra(u"cliente%1"_s.arg(id));
            });
            t->start();
            return t;
        };
        QThread* a = client(1);
        QThread* b = client(2);
        a->wait();
        b->wait();
        // Threads from QThread::create have no parent, so they are deleted here after both have
        // finished.
        delete a;
        delete b;
        QCOMPARE(failures.load(), 0);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM DESPESA"_s).toInt(), 2 * kPerClient);
        QCOMPARE(db::value(u"SELECT COUNT(DISTINCT IDDESPESA) FROM DESPESA"_s).toInt(), 2 * kPerClient);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM DESPESA WHERE IDVIAGEM = 1"_s).toInt(), kPerClient);
    }

    // Each row names the column to duplicate, the constraint name expected inside the error text,
    // and the message retornaMessagemBanco must derive from that text.
    void duplicatePlateNamesItsConstraint_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("constraint");
        QTest::addColumn<QString>("message");
        QTest::newRow("placa") << u"PLACA"_s << u"PK_VEICULOPLACA"_s << u"A PLACA INFORMADO JA ESTA CADASTRADA !"_s;
        QTest::newRow("chassi") << u"CHASSI"_s << u"PK_VEICULOCHASSI"_s << u"0 CHASSI INFORMADO JA ESTA CADASTRADA !"_s;
        QTest::newRow("renavam") << u"RENAVAM"_s << u"PK_VEICULORENAVAM"_s
                                 << u"0 RENAVAM INFORMADO JA ESTA CADASTRADA !"_s;
    }

    void duplicatePlateNamesItsConstraint()
    {
        QFETCH(QString, column);
        QFETCH(QString, constraint);
        QFETCH(QString, message);
        const QString insert = u"INSERT INTO VEICULO (CODVEICULO, PLACA, CHASSI, RENAVAM) VALUES (:k, :p, :c, :r)"_s;
        db::exec(insert, {{u"k"_s, 1}, {u"p"_s, u"ABC1D23"_s}, {u"c"_s, u"9BW1"_s}, {u"r"_s, u"111"_s}});
        db::Params second{{u"k"_s, 2}, {u"p"_s, u"XYZ9K88"_s}, {u"c"_s, u"9BW2"_s}, {u"r"_s, u"222"_s}};
        // Picks the parameter for the tested column and copies the first row's value into it, so
        // only that column collides.
        const QString key = column == u"PLACA"_s ? u"p"_s : column == u"CHASSI"_s ? u"c"_s : u"r"_s;
        second[key] = db::select(u"SELECT %1 FROM VEICULO"_s.arg(column)).value(0, 0);
        QString text;
        try {
            db::exec(insert, second);
        } catch (const db::DbError& e) {
            QCOMPARE(e.kind(), db::DbError::Kind::Unique);
            text = e.text();
        }
        // The owner-qualified name stands between the first "." and the first ")".
        const int dot = int(text.indexOf(u'.'));
        const int paren = int(text.indexOf(u')'));
        QVERIFY2(dot > 0 && paren > dot, qPrintable(text));
        QCOMPARE(text.mid(dot + 1, paren - dot - 1).trimmed().toUpper(), constraint);
        QCOMPARE(TFuncoes::retornaMessagemBanco(text), message);
    }

    void textComparesAndStoresAsTyped()
    {
        // The apostrophe and accented letters are bound as parameters and must match exactly when
        // read back.
        db::exec(u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA) VALUES (1, :f)"_s, {{u"f"_s, u"D'ÁVILA AUTO POSTO"_s}});
        QCOMPARE(db::value(u"SELECT FANTASIA FROM FORNECEDOR WHERE FANTASIA = :f"_s, {{u"f"_s, u"D'ÁVILA AUTO POSTO"_s}})
                     .toString(),
                 u"D'ÁVILA AUTO POSTO"_s);
        // UPPER must also upper-case accented letters, e.g. "ação" becomes "AÇÃO".
        QCOMPARE(db::value(u"SELECT UPPER(:t)"_s, {{u"t"_s, u"ação çédula"_s}}).toString(), u"AÇÃO ÇÉDULA"_s);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM FORNECEDOR WHERE UPPER(FANTASIA) LIKE :f"_s,
                           {{u"f"_s, u"%ÁVILA%"_s}})
                     .toInt(),
                 1);
        // LIKE is case-sensitive on both engines.
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM FORNECEDOR WHERE FANTASIA LIKE :f"_s, {{u"f"_s, u"%ávila%"_s}})
                     .toInt(),
                 0);
    }

    void timestampRoundTripsExactly_data()
    {
        QTest::addColumn<QDateTime>("moment");
        // Midnight, a daylight-saving change of the past in Brazil, the last second of a year.
        QTest::newRow("meia-noite") << QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0));
        QTest::newRow("fim do horário de verão") << QDateTime(QDate(2019, 2, 16), QTime(23, 30, 15));
        QTest::newRow("fim do ano") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    }

    // Stores the moment through db::timestamp and reads it back through brasil::toDateTime; date
    // and time must match to the second.
    void timestampRoundTripsExactly()
    {
        QFETCH(QDateTime, moment);
        db::exec(u"DELETE FROM TRANSACOES"_s);
        db::exec(u"INSERT INTO TRANSACOES (IDTRANSACOES, DATA) VALUES (1, :d)"_s, {{u"d"_s, db::timestamp(moment)}});
        const QDateTime back = brasil::toDateTime(db::select(u"SELECT DATA FROM TRANSACOES"_s).value(0, 0));
        QCOMPARE(back.date(), moment.date());
        QCOMPARE(back.time(), moment.time());
        // A whole first day is found by its bounds.
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TRANSACOES WHERE DATA >= :a AND DATA < :b"_s,
                           {{u"a"_s, db::timestamp(QDateTime(moment.date(), QTime(0, 0)))},
                            {u"b"_s, db::timestamp(QDateTime(moment.date().addDays(1), QTime(0, 0)))}})
                     .toInt(),
                 1);
    }

    void unboundPlaceholderIsRefused()
    {
        // A named placeholder with no bound value must raise DbError.
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::exec(u"SELECT * FROM VIAGEM WHERE IDVIAGEM = :id"_s));
    }

    void overlongTextAndBadDateAreRejected()
    {
        // A value too long for UF and the invalid date literal 30 February must both raise
        // DbError. A valid bound date must be stored and found again by equality.
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::exec(u"INSERT INTO FILIAL (CODIGO, UF) VALUES (1, 'SPX')"_s));
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 db::exec(u"INSERT INTO DESPESA (IDDESPESA, DATA) VALUES (1, '2026-02-30')"_s));
        db::exec(u"INSERT INTO DESPESA (IDDESPESA, DATA) VALUES (1, :d)"_s, {{u"d"_s, QDate(2026, 2, 28)}});
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM DESPESA WHERE DATA = :d"_s, {{u"d"_s, QDate(2026, 2, 28)}}).toInt(),
                 1);
    }
};

QUELMAR_TEST_MAIN(TestDatabase)
#include "tst_database.moc"
