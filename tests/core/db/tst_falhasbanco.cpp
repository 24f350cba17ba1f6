// How the database layer fails: a dropped connection, a lock another client holds, values a column
// cannot hold, schema checks, and several desktops installing the schema at once.

#include "core/db/database.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/widgets/datagrid.h"
#include "schema/schema.h"
#include "tests/support/testsupport.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

bool isPostgres() {
    return testsupport::engineUnderTest() == db::Engine::PostgreSQL;
}

/// Runs `work` and returns the failure it threw (kind Other and empty text when none).
template <typename Work> db::DbError failureOf(Work work) {
    // Only db::DbError is caught, so any other exception still leaves the lambda and fails the
    // test. Callers treat an empty text as "no failure", which is why the accepted rows check
    // e.text().isEmpty().
    try {
        work();
    } catch (const db::DbError& e) {
        return e;
    }
    return db::DbError(QString());
}

// A second desktop holding the write lock that a save needs, until release().
class OtherClient {
  public:
    // The separate named connection gives this client a transaction of its own, apart from the
    // session connection. On PostgreSQL, SHARE ROW EXCLUSIVE on VIAGEM conflicts with the row lock
    // an INSERT takes. On SQLite, BEGIN IMMEDIATE takes the write lock at once. Either way, a save
    // from the session waits until release().
    OtherClient()
        : m_db(db::Database::openExtra(u"outro-cliente"_s)) {
        QSqlQuery q(m_db);
        if (isPostgres()) {
            QVERIFY(q.exec(u"BEGIN"_s));
            QVERIFY(q.exec(u"LOCK TABLE VIAGEM IN SHARE ROW EXCLUSIVE MODE"_s));
        } else {
            QVERIFY(q.exec(u"BEGIN IMMEDIATE"_s));
        }
    }
    ~OtherClient() { release(); }
    // Returning early on an invalid handle lets release() be called explicitly and then again from
    // the destructor. The rollback ends the transaction and frees the lock. The handle is reset
    // before closeExtra so this object holds no copy of the connection while it is closed.
    void release() {
        if (!m_db.isValid())
            return;
        m_db.rollback();
        m_db = QSqlDatabase();
        db::Database::closeExtra(u"outro-cliente"_s);
    }

  private:
    QSqlDatabase m_db;
};

// The key step and the INSERT share one transaction, so the whole save blocks while OtherClient
// holds the lock. The key nextKey returns is not used: the row takes the given id.
void insertTrip(qint64 id) {
    db::inTransaction([id] {
        db::nextKey(u"VIAGEM"_s, u"IDVIAGEM"_s);
        db::exec(u"INSERT INTO VIAGEM (IDVIAGEM, PLACA) VALUES (:id, 'ABC1D23')"_s, {{u"id"_s, id}});
    });
}

int trips() {
    return db::value(u"SELECT COUNT(*) FROM VIAGEM"_s).toInt();
}

} // namespace

class TestFalhasBanco : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // QtTest runs init before and cleanup after every test function. cleanup undoes what
    // individual tests switch off (reachability, lock timeout), so a test that fails halfway does
    // not change the ones after it.
    void init() { testsupport::resetData(); }
    void cleanup() {
        testsupport::setServerReachable(true);
        db::Database::setLockTimeout(db::Settings::kDefaultLockTimeoutMs);
    }

    // After each drop, a plain read, a row-set read and the start of a transaction each reconnect
    // without an error. TIPOPESSOA holds 3 rows after resetData.
    void droppedConnectionIsReopenedForAReading() {
        testsupport::dropSessionConnection();
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TIPOPESSOA"_s).toInt(), 3);
        testsupport::dropSessionConnection();
        QCOMPARE(db::select(u"SELECT ID FROM TIPOPESSOA ORDER BY ID"_s).rowCount(), 3);
        testsupport::dropSessionConnection();
        insertTrip(1); // a transaction that starts on a dropped connection starts on a new one
        QCOMPARE(trips(), 1);
    }

    // Here the connection drops inside an open transaction, after the first INSERT. The expected
    // result is a Connection failure rather than a silent reconnect, and a count of 0 shows the
    // first INSERT was not kept. The next transaction then runs on a new connection.
    void droppedConnectionInAWriteFailsThenTheNextWorks() {
        const db::DbError e = failureOf([] {
            db::inTransaction([] {
                db::exec(u"INSERT INTO VIAGEM (IDVIAGEM, PLACA) VALUES (1, 'ABC1D23')"_s);
                testsupport::dropSessionConnection();
                db::exec(u"INSERT INTO VIAGEM (IDVIAGEM, PLACA) VALUES (2, 'ABC1D23')"_s);
            });
        });
        QCOMPARE(e.kind(), db::DbError::Kind::Connection);
        QVERIFY2(e.text().startsWith(u"A conexão com o banco de dados foi perdida durante a gravação"_s),
                 qPrintable(e.text()));
        QCOMPARE(trips(), 0);
        insertTrip(3);
        QCOMPARE(trips(), 1);
    }

    // With the server unreachable, every read must end in a Connection failure whose text is the
    // Portuguese message, not the driver's raw "FATAL" text. The loop checks that a second attempt
    // fails the same way.
    void unreachableServerIsToldInPortuguese() {
        testsupport::setServerReachable(false);
        testsupport::dropSessionConnection();
        for (int attempt = 0; attempt < 2; ++attempt) { // and it stays so, action after action
            const db::DbError e = failureOf([] { db::value(u"SELECT COUNT(*) FROM VIAGEM"_s); });
            QCOMPARE(e.kind(), db::DbError::Kind::Connection);
            QVERIFY2(e.text().contains(u"não pôde ser restabelecida"_s), qPrintable(e.text()));
            QVERIFY(!e.text().contains(u"FATAL"_s));
        }
        testsupport::setServerReachable(true);
        insertTrip(1);
        QCOMPARE(trips(), 1);
    }

    // With a 700 ms bound, the blocked insert must give up with Busy. The 5000 ms limit leaves
    // room for setup and slow machines while still catching a wait far past the bound. After
    // release, the same id inserts, and a count of 1 shows the refused attempt left nothing
    // behind.
    void lockHeldByAnotherClientStopsWithinTheBound() {
        db::Database::setLockTimeout(700);
        OtherClient other;
        QElapsedTimer clock;
        clock.start();
        const db::DbError e = failureOf([] { insertTrip(1); });
        QCOMPARE(e.kind(), db::DbError::Kind::Busy);
        QVERIFY2(e.text().startsWith(u"O banco de dados está ocupado"_s), qPrintable(e.text()));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        other.release();
        insertTrip(1);
        QCOMPARE(trips(), 1);
    }

    // The default is 10000 both in a default-built Settings and when loading from a missing file.
    // A numeric environment value overrides it, for example "2500" gives 2500, while a non-numeric
    // one such as "nada" falls back to 10000. The variable is unset at the end so other tests
    // never see it.
    void defaultLockBoundIsTenSeconds() {
        QCOMPARE(db::Settings().lockTimeoutMs, 10000);
        qunsetenv("QUELMAR_DB_LOCK_TIMEOUT_MS");
        QCOMPARE(db::Settings::load(u"/nonexistent/quelmar.ini"_s).lockTimeoutMs, 10000);
        qputenv("QUELMAR_DB_LOCK_TIMEOUT_MS", "2500");
        QCOMPARE(db::Settings::load(u"/nonexistent/quelmar.ini"_s).lockTimeoutMs, 2500);
        qputenv("QUELMAR_DB_LOCK_TIMEOUT_MS", "nada");
        QCOMPARE(db::Settings::load(u"/nonexistent/quelmar.ini"_s).lockTimeoutMs, 10000);
        qunsetenv("QUELMAR_DB_LOCK_TIMEOUT_MS");
    }

    // Bound values: the same refusal, or the same stored value, on both engines.
    void boundValues_data() {
        // Each row names "TABLE.COLUMN", the value to bind, and what must be read back. An invalid
        // QVariant in the last column means the save must be refused.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        const QVariant refused;
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("money beyond its column") << u"VIAGEM.VLFRETE"_s << QVariant(1e20) << refused;
        // 10000000000000.0 is 10^13, one cent above 9999999999999.99, the largest value the next
        // row shows VLFRETE accepts.
        QTest::newRow("money one cent beyond")
            << u"VIAGEM.VLFRETE"_s << QVariant(10000000000000.0) << refused;
        QTest::newRow("largest money")
            << u"VIAGEM.VLFRETE"_s << QVariant(9999999999999.99) << QVariant(9999999999999.99);
        QTest::newRow("negative largest")
            << u"ADIANTAMENTO.VALORADIANTAMENTO"_s << QVariant(-99999999.99) << QVariant(-99999999.99);
        QTest::newRow("advance beyond")
            << u"ADIANTAMENTO.VALORADIANTAMENTO"_s << QVariant(100000000.0) << refused;
        QTest::newRow("infinity") << u"VIAGEM.VLFRETE"_s << QVariant(inf) << refused;
        QTest::newRow("not a number") << u"VIAGEM.VLFRETE"_s << QVariant(std::nan("")) << refused;
        // Both signs expect rounding half away from zero to two places: 1.505 becomes 1.51 and
        // -1.505 becomes -1.51. QTDE keeps four places, so 1.23455 becomes 1.2346.
        QTest::newRow("half cent rounds away") << u"VIAGEM.VLFRETE"_s << QVariant(1.505) << QVariant(1.51);
        QTest::newRow("negative half cent") << u"VIAGEM.VLFRETE"_s << QVariant(-1.505) << QVariant(-1.51);
        QTest::newRow("four places") << u"ABASTECIMENTO.QTDE"_s << QVariant(1.23455) << QVariant(1.2346);
        // A whole-number column refuses 1.5 but stores 2.0 as the integer 2.
        QTest::newRow("fraction into a whole number") << u"VIAGEM.CODFILIAL"_s << QVariant(1.5) << refused;
        QTest::newRow("whole double into a whole number")
            << u"VIAGEM.CODFILIAL"_s << QVariant(2.0) << QVariant(2);
        QTest::newRow("text NUL") << u"VIAGEM.ROTA"_s << QVariant(u"SÃO\0PAULO"_s) << refused;
        // Each of these characters is two UTF-16 units, so ten of them fill the column's width
        // only if the width counts characters. The eleven-character row is refused, as
        // 'ABCDEFGHIJK' is in the schema test.
        QTest::newRow("astral characters at the width")
            << u"VIAGEM.PLACA"_s << QVariant(u"🚚🚚🚚🚚🚚🚚🚚🚚🚚🚚"_s) << QVariant(u"🚚🚚🚚🚚🚚🚚🚚🚚🚚🚚"_s);
        QTest::newRow("one character too many") << u"VIAGEM.PLACA"_s << QVariant(u"🚚🚚🚚🚚🚚🚚🚚🚚🚚🚚🚚"_s) << refused;
        // Qt's proleptic calendar has no year zero, so QDate(0, 1, 1) is an invalid date. That row
        // checks that an invalid date is refused rather than stored.
        QTest::newRow("year zero") << u"ADIANTAMENTO.DATAADIANTAMENTO"_s << QVariant(QDate(0, 1, 1))
                                   << refused;
        QTest::newRow("year one") << u"ADIANTAMENTO.DATAADIANTAMENTO"_s << QVariant(QDate(1, 1, 1))
                                  << refused;
        QTest::newRow("year 3000") << u"ADIANTAMENTO.DATAADIANTAMENTO"_s << QVariant(QDate(3000, 1, 1))
                                   << refused;
        QTest::newRow("a date") << u"ADIANTAMENTO.DATAADIANTAMENTO"_s << QVariant(QDate(2026, 12, 31))
                                << QVariant(QDate(2026, 12, 31));
        // The flag accepts only upper-case S or N. An empty string is stored as NULL, and the
        // comparison in boundValues reads that as back.isNull().
        QTest::newRow("flag other than S/N") << u"DESPESA.PAGOADIANTAMENTO"_s << QVariant(u"X"_s) << refused;
        QTest::newRow("flag lower case") << u"DESPESA.PAGOADIANTAMENTO"_s << QVariant(u"s"_s) << refused;
        QTest::newRow("flag") << u"DESPESA.PAGOADIANTAMENTO"_s << QVariant(u"S"_s) << QVariant(u"S"_s);
        QTest::newRow("empty flag is no flag")
            << u"DESPESA.PAGOADIANTAMENTO"_s << QVariant(u""_s) << QVariant(QString());
        // SQLite would number a NULL key itself; PostgreSQL refuses it.
        QTest::newRow("NULL key") << u"VIAGEM.IDVIAGEM"_s << QVariant(QMetaType::fromType<qlonglong>())
                                  << refused;
    }

    // The column string is split into table and column, and the table's key comes from the schema.
    // For "VIAGEM.VLFRETE", the statement is "INSERT INTO VIAGEM (<key>, VLFRETE) VALUES (:k, :v)"
    // with k = 1. When the column under test is the key itself, only it is inserted. The read-back
    // has no WHERE and relies on resetData leaving the table empty, so an invalid result means no
    // row.
    void boundValues() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        const QString table = column.section(u'.', 0, 0);
        const QString name = column.section(u'.', 1, 1);
        const QString key = schema::table(table)->primaryKey;
        const bool isKey = name.compare(key, Qt::CaseInsensitive) == 0;
        const QString insert = isKey ? u"INSERT INTO %1 (%2) VALUES (:v)"_s.arg(table, key)
                                     : u"INSERT INTO %1 (%2, %3) VALUES (:k, :v)"_s.arg(table, key, name);
        const db::DbError e = failureOf([&] {
            db::exec(insert, isKey ? db::Params{{u"v"_s, value}} : db::Params{{u"k"_s, 1}, {u"v"_s, value}});
        });
        const QVariant back = db::value(u"SELECT %1 FROM %2"_s.arg(name, table));
        if (!stored.isValid()) {
            QCOMPARE(e.kind(), db::DbError::Kind::Value);
            QVERIFY2(e.text().contains(u"nada foi gravado"_s), qPrintable(e.text()));
            QVERIFY(!back.isValid()); // no row
            return;
        }
        QVERIFY2(e.text().isEmpty(), qPrintable(e.text()));
        // The comparison follows the expected value's type. Doubles are compared as numbers, and
        // dates go through brasil::toDate, which takes whatever type the engine returns for a
        // date. A null string must read back as NULL, and everything else is compared as text.
        if (stored.typeId() == QMetaType::Double)
            QCOMPARE(back.toDouble(), stored.toDouble());
        else if (stored.typeId() == QMetaType::QDate)
            QCOMPARE(brasil::toDate(back), stored.toDate());
        else if (stored.typeId() == QMetaType::QString && stored.toString().isNull())
            QVERIFY(back.isNull());
        else
            QCOMPARE(back.toString(), stored.toString());
        // The update path checks the same.
        const QString update = u"UPDATE %1 SET %2 = :v WHERE %3 = :k"_s.arg(table, name, key);
        // Only accepted values reach this point, so the UPDATE of row 1 must also succeed with the
        // same value.
        QCOMPARE(failureOf([&] { db::exec(update, {{u"k"_s, 1}, {u"v"_s, value}}); }).text(), QString());
    }

    // Statements written with their values in the text bypass the binder: the schema itself
    // refuses on both engines.
    void schemaRefusesOnBothEngines_data() {
        // The values are literals in the SQL text, so no bound parameter is checked. Each refusal
        // must come from the schema's checks, and it must still arrive as a Value failure with the
        // same Portuguese text.
        QTest::addColumn<QString>("sql");
        QTest::newRow("money beyond") << u"INSERT INTO VIAGEM (IDVIAGEM, VLFRETE) VALUES (1, 1e20)"_s;
        QTest::newRow("advance beyond")
            << u"INSERT INTO ADIANTAMENTO (idadiantamento, VALORADIANTAMENTO) VALUES (1, 100000000)"_s;
        QTest::newRow("year zero")
            << u"INSERT INTO ADIANTAMENTO (idadiantamento, DATAADIANTAMENTO) VALUES (1, '0000-01-01')"_s;
        // Year 1899 is refused here although it is a valid date, so the schema's lower bound lies
        // above 1899-12-31.
        QTest::newRow("year 1899")
            << u"INSERT INTO ADIANTAMENTO (idadiantamento, DATAADIANTAMENTO) VALUES (1, '1899-12-31')"_s;
        QTest::newRow("flag") << u"INSERT INTO DESPESA (IDDESPESA, PAGOADIANTAMENTO) VALUES (1, 'X')"_s;
        QTest::newRow("text too long") << u"INSERT INTO VIAGEM (IDVIAGEM, PLACA) VALUES (1, 'ABCDEFGHIJK')"_s;
    }

    void schemaRefusesOnBothEngines() {
        QFETCH(QString, sql);
        const db::DbError e = failureOf([&] { db::exec(sql); });
        QCOMPARE(e.kind(), db::DbError::Kind::Value);
        QVERIFY2(e.text().contains(u"nada foi gravado"_s), qPrintable(e.text()));
    }

    // A raw QSqlQuery on the session connection skips db::exec and its binder, so only the table
    // definition can refuse. Each exec has exactly one bad value (infinity, then a text with a
    // NUL) and otherwise valid values. A count of 0 shows neither statement stored a row.
    void sqliteInfinityAndNulAreRefusedByTheSchema() {
        if (isPostgres())
            QSKIP("PostgreSQL's types refuse them");
        QSqlQuery q(db::Database::connection());
        QVERIFY(q.prepare(u"INSERT INTO VIAGEM (IDVIAGEM, VLFRETE, ROTA) VALUES (:k, :v, :r)"_s));
        q.bindValue(u":k"_s, 1);
        q.bindValue(u":v"_s, std::numeric_limits<double>::infinity());
        q.bindValue(u":r"_s, u"X"_s);
        QVERIFY(!q.exec());
        q.bindValue(u":v"_s, 1.0);
        q.bindValue(u":r"_s, u"A\0B"_s);
        QVERIFY(!q.exec());
        QCOMPARE(trips(), 0);
    }

    void nullTextBindsAsNullOnEveryPath() {
        const db::Params p{{u"t"_s, QVariant(QString())}};
        // A null QString must reach the server as SQL NULL on both the value and select paths,
        // giving 1. An empty string must arrive as a non-null empty text, giving 0. The CAST gives
        // the parameter a declared type.
        const QString sql = u"SELECT CASE WHEN CAST(:t AS VARCHAR(10)) IS NULL THEN 1 ELSE 0 END AS nulo"_s;
        QCOMPARE(db::value(sql, p).toInt(), 1);
        QCOMPARE(db::select(sql, p).value(0, 0).toLongLong(), 1);
        QCOMPARE(db::value(sql, {{u"t"_s, QVariant(u""_s)}}).toInt(), 0);
        QCOMPARE(db::select(sql, {{u"t"_s, QVariant(u""_s)}}).value(0, 0).toLongLong(), 0);
    }

    // The test builds a database as version 3 left it. On PostgreSQL it drops the two checks and
    // inserts year 1. On SQLite it recreates both tables STRICT without checks and inserts year 0,
    // 1e20 and 1e400. On both engines it then adds the flag 'x' in row 7. The expected result is
    // that the upgrade keeps every row, sets each offending value to NULL, and logs it in
    // CORRECAOESQUEMA.
    void upgradeKeepsRowsWithValuesTheColumnsCannotHold() {
        QSqlDatabase c = db::Database::connection();
        // A database as version 3 left it: no checks, and values it let in.
        if (isPostgres()) {
            db::exec(u"ALTER TABLE ADIANTAMENTO DROP CONSTRAINT CK_ADIANTAMENTO_DATAADIANTAMENTO"_s);
            db::exec(u"ALTER TABLE DESPESA DROP CONSTRAINT CK_DESPESA_PAGOADIANTAMENTO"_s);
            db::exec(
                u"INSERT INTO ADIANTAMENTO (idadiantamento, IDVIAGEM, DATAADIANTAMENTO, VALORADIANTAMENTO) "
                "VALUES (5, 9, '0001-01-01', 10)"_s);
        } else {
            db::exec(u"DROP TABLE ADIANTAMENTO"_s);
            db::exec(
                u"CREATE TABLE ADIANTAMENTO (idadiantamento INTEGER PRIMARY KEY, IDVIAGEM INTEGER, "
                "VALORADIANTAMENTO REAL, OBS TEXT, DATAADIANTAMENTO TEXT, DATAACERTO TEXT, VALORGASTO REAL) STRICT"_s);
            db::exec(u"DROP TABLE DESPESA"_s);
            db::exec(u"CREATE TABLE DESPESA (IDDESPESA INTEGER PRIMARY KEY, IDVIAGEM INTEGER, DATA TEXT, "
                     u"CODITEM INTEGER, "
                     "QTDE REAL, VALOR REAL, CODFORNEC INTEGER, PAGOADIANTAMENTO TEXT) STRICT"_s);
            db::exec(
                u"INSERT INTO ADIANTAMENTO (idadiantamento, IDVIAGEM, DATAADIANTAMENTO, VALORADIANTAMENTO) "
                "VALUES (5, 9, '0000-01-01', 1e20)"_s);
            db::exec(
                u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, VALOR, PAGOADIANTAMENTO) VALUES (8, 9, 1e400, 'S')"_s);
        }
        db::exec(
            u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, VALOR, PAGOADIANTAMENTO) VALUES (7, 9, 12.5, 'x')"_s);
        // Setting the version back to 3 makes upgrade run every step after version 3 on this data.
        // It must return the current version instead of failing on the rows.
        db::exec(u"UPDATE VERSAOESQUEMA SET VERSAO = 3"_s);

        QCOMPARE(schema::upgrade(c), schema::currentVersion());

        QCOMPARE(db::value(u"SELECT COUNT(*) FROM ADIANTAMENTO WHERE IDVIAGEM = 9"_s).toInt(), 1);
        QVERIFY(db::value(u"SELECT DATAADIANTAMENTO FROM ADIANTAMENTO WHERE idadiantamento = 5"_s).isNull());
        QCOMPARE(db::value(u"SELECT PAGOADIANTAMENTO FROM DESPESA WHERE IDDESPESA = 7"_s).isNull(), true);
        QCOMPARE(db::value(u"SELECT VALOR FROM DESPESA WHERE IDDESPESA = 7"_s).toDouble(), 12.5);
        const db::RowSet kept =
            db::select(u"SELECT TABELA, CHAVE, COLUNA, VALOR FROM CORRECAOESQUEMA ORDER BY IDCORRECAO"_s);
        // Each logged correction becomes "TABLE.COLUMN KEY", for example "DESPESA.PAGOADIANTAMENTO
        // 7". This lets the checks below look entries up regardless of their order.
        QStringList seen;
        for (int r = 0; r < kept.rowCount(); ++r)
            seen << u"%1.%2 %3"_s.arg(kept.value(r, u"TABELA"_s).toString(),
                                      kept.value(r, u"COLUNA"_s).toString(),
                                      kept.value(r, u"CHAVE"_s).toString());
        QVERIFY2(seen.contains(u"ADIANTAMENTO.DATAADIANTAMENTO 5"_s), qPrintable(seen.join(u", "_s)));
        QVERIFY2(seen.contains(u"DESPESA.PAGOADIANTAMENTO 7"_s), qPrintable(seen.join(u", "_s)));
        // Only the SQLite branch inserted money beyond its column. On PostgreSQL the advance of 10
        // fits, so the money corrections and the row count of 2 (rows 7 and 8) apply to SQLite
        // alone.
        if (!isPostgres()) {
            QVERIFY2(seen.contains(u"ADIANTAMENTO.VALORADIANTAMENTO 5"_s), qPrintable(seen.join(u", "_s)));
            QVERIFY2(seen.contains(u"DESPESA.VALOR 8"_s), qPrintable(seen.join(u", "_s)));
            QCOMPARE(db::value(u"SELECT COUNT(*) FROM DESPESA"_s).toInt(), 2);
            // The rebuilt tables carry the checks now.
            QCOMPARE(failureOf([] {
                         db::exec(u"INSERT INTO DESPESA (IDDESPESA, VALOR) VALUES (20, 1e20)"_s);
                     }).kind(),
                     db::DbError::Kind::Value);
        }
        QCOMPARE(failureOf([] {
                     db::exec(u"INSERT INTO DESPESA (IDDESPESA, PAGOADIANTAMENTO) VALUES (21, 'Z')"_s);
                 }).kind(),
                 db::DbError::Kind::Value);
    }

    // A failure no handler caught reaches the application object: shown, and the program goes on.
    void uncaughtFailureIsShownNotFatal() {
        // The slot throws a DbError for the missing table, and the exception escapes the click
        // handler. MessageRecorder captures the message boxes. Two clicks giving two clicks
        // counted and two boxes show that the first failure neither ended the program nor
        // disconnected the button.
        testsupport::MessageRecorder boxes;
        QPushButton button;
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&clicks] {
            ++clicks;
            db::value(u"SELECT COUNT(*) FROM TABELA_QUE_NAO_EXISTE"_s);
        });
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(boxes.messages.size(), 2);
        QCOMPARE(boxes.messages.first().flags, int(ui::MB_OK | ui::MB_ICONERROR));
        QVERIFY2(boxes.messages.first().text.startsWith(u"O banco de dados recusou a operação"_s),
                 qPrintable(boxes.messages.first().text));
    }

    // Money stored at its columns' limits, summed as the lists and grids sum it: to the cent, and
    // a sum that no longer fits is not shown at all.
    void moneySumsNearTheLimits() {
        // Three rows at 9999999999999.99 give 3 × 999999999999999 = 2999999999999997 cents, and
        // the -0.01 row brings that to 2999999999999996. This still fits in qint64, so the sum
        // must be exact to the cent with no overflow.
        for (int i = 1; i <= 3; ++i)
            db::exec(u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, VALOR) VALUES (:k, 1, :v)"_s,
                     {{u"k"_s, i}, {u"v"_s, 9999999999999.99}});
        db::exec(u"INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, VALOR) VALUES (4, 1, :v)"_s, {{u"v"_s, -0.01}});
        const db::RowSet rows = db::select(u"SELECT VALOR FROM DESPESA ORDER BY IDDESPESA"_s);
        brasil::MoneySum sum;
        for (int r = 0; r < rows.rowCount(); ++r)
            sum.add(rows.value(r, 0));
        QCOMPARE(sum.cents(), qint64(2999999999999996));
        QVERIFY(!sum.overflowed());
        QCOMPARE(brasil::formatMoneyCents(sum.cents()), u"R$ 29.999.999.999.999,96"_s);

        // A Money column with footerSum must show the same text as MoneySum on the same rows.
        DataGrid grid;
        grid.setColumns({GridColumn{.field = u"valor"_s,
                                    .caption = u"Valor"_s,
                                    .width = 100,
                                    .kind = GridColumn::Money,
                                    .footerSum = true}});
        grid.setRows(rows);
        QCOMPARE(grid.footerText(u"valor"_s), u"R$ 29.999.999.999.999,96"_s);

        // Each 9.0e16 is 9.0e18 cents, which fits in qint64 (maximum about 9.22e18). Their sum,
        // 1.8e19 cents, does not fit, so the footer must be empty rather than a wrong number.
        // formatMoney(1e20) is likewise empty.
        db::RowSet huge(QStringList{u"valor"_s});
        huge.appendRow({QVariant(9.0e16)});
        huge.appendRow({QVariant(9.0e16)});
        grid.setRows(huge);
        QCOMPARE(grid.footerText(u"valor"_s), QString());
        QCOMPARE(brasil::formatMoney(1e20), QString());
    }

    // Two desktops starting at once on an empty database, each with its own connection.
    void twoApplicationsInstallTheSchemaAtOnce() {
        // Each thread opens its own connection to a fresh empty database, then spins on the ready
        // counter until both have connected. This way the two upgrade calls start together and
        // race to install the schema. Failures go into one list under the mutex. Each thread
        // closes its own connection by name, since a Qt SQL connection is used from the thread
        // that opened it.
        const db::Settings empty = testsupport::emptyDatabase(u"inicio"_s);
        std::atomic<int> ready{0};
        QStringList failures;
        QMutex mutex;
        QList<QThread*> threads;
        for (int i = 0; i < 2; ++i) {
            threads << QThread::create([&, i] {
                const QString name = u"desktop%1"_s.arg(i);
                try {
                    QSqlDatabase c = db::Database::openExtra(name, empty);
                    ++ready;
                    while (ready < 2)
                        QThread::yieldCurrentThread();
                    const int v = schema::upgrade(c);
                    if (v != schema::currentVersion())
                        throw db::DbError(u"versão %1"_s.arg(v));
                } catch (const db::DbError& e) {
                    QMutexLocker lock(&mutex);
                    failures << e.text() + u" "_s + e.detail();
                }
                db::Database::closeExtra(name);
            });
            threads.last()->start();
        }
        for (QThread* t : std::as_const(threads)) {
            // Each thread is joined before its QThread is deleted. The lambdas capture locals by
            // reference, so those locals must outlive the threads.
            QVERIFY(t->wait(120000));
            delete t;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u"\n"_s)));
        // A third connection confirms the outcome: the current version is installed and TIPOPESSOA
        // holds 3 rows, not 6. The seed rows were therefore written once, not once per desktop.
        // The handle is cleared before closeExtra, and the database is then dropped.
        QSqlDatabase check = db::Database::openExtra(u"conferencia"_s, empty);
        QCOMPARE(schema::installedVersion(check), schema::currentVersion());
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM TIPOPESSOA"_s, {}, check).toInt(), 3);
        check = QSqlDatabase();
        db::Database::closeExtra(u"conferencia"_s);
        testsupport::dropEmptyDatabase(empty);
    }
};

QUELMAR_TEST_MAIN(TestFalhasBanco)
#include "tst_falhasbanco.moc"
