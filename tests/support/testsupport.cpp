/*
 * Creates a test database for each test program, on SQLite or PostgreSQL as the environment
 * chooses, and runs a QTest object against it. runTestObject is the entry point: it sets up the
 * offscreen platform and its 1024x768 screen before the application object exists, then
 * openFreshDatabase creates, opens and upgrades the database, the tests run, and dropDatabase
 * removes it. The file-scope s_settings, s_dir and s_pgDatabase hold what openFreshDatabase made,
 * so emptyDatabase, dropSessionConnection, setServerReachable and testSettings depend on it having
 * run first. Server statements that cannot run inside the test database go through adminStatement,
 * on a short-lived connection to the maintenance database.
 */
#include "tests/support/testsupport.h"
#include "core/ui/ambiente.h"
#include "core/ui/aplicacaoprotegida.h"

#include "core/db/database.h"
#include "core/db/sql.h"
#include "schema/schema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QUuid>

#include <memory>

namespace testsupport {

namespace {

// Owns the temporary folder of the SQLite files, including those made by emptyDatabase; resetting
// it deletes the folder and everything in it.
std::unique_ptr<QTemporaryDir> s_dir;
db::Settings s_settings;
// Empty unless openFreshDatabase created a PostgreSQL database, so dropDatabase can tell whether
// there is a server database to drop.
QString s_pgDatabase;

// An unset variable and one set to an empty string both give the fallback, because qgetenv returns
// an empty array in both cases.
QString env(const char* name, const QString& fallback = QString()) {
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

// PGPASSWORD has no fallback, so an unset password stays empty.
db::Settings postgresBase() {
    db::Settings s;
    s.engine = db::Engine::PostgreSQL;
    s.host = env("PGHOST", QStringLiteral("localhost"));
    s.port = env("PGPORT", QStringLiteral("5432")).toInt();
    s.user = env("PGUSER", QStringLiteral("postgres"));
    s.password = env("PGPASSWORD");
    s.database = env("PGDATABASE", QStringLiteral("postgres"));
    return s;
}

} // namespace

// Lowercases the value and checks its start, so "PostgreSQL" or "postgres16" select PostgreSQL,
// and anything else, unset included, selects SQLite.
db::Engine engineUnderTest() {
    return env("QUELMAR_TEST_ENGINE").toLower().startsWith(QLatin1String("postgres")) ? db::Engine::PostgreSQL
                                                                                      : db::Engine::SQLite;
}

// Only checks that the variables are present, not that a server answers; PGUSER or PGDATABASE
// alone do not count.
bool postgresAvailable() {
    return !env("PGHOST").isEmpty() || !env("PGPORT").isEmpty();
}

void openFreshDatabase(const QString& label) {
    if (engineUnderTest() == db::Engine::SQLite) {
        s_dir = std::make_unique<QTemporaryDir>();
        s_settings = db::Settings();
        s_settings.engine = db::Engine::SQLite;
        s_settings.sqlitePath = s_dir->filePath(QStringLiteral("quelmar.db"));
    } else {
        // The label "TestGerador" gives a name like qt_testgerador_ followed by 8 hex digits of a
        // random UUID, so programs running side by side get distinct databases. The name goes into
        // the statements unquoted, so it has to read as an identifier.
        s_pgDatabase = QStringLiteral("qt_%1_%2")
                           .arg(label.toLower().left(30), QUuid::createUuid().toString(QUuid::Id128).left(8));
        adminStatement(QStringLiteral("CREATE DATABASE %1").arg(s_pgDatabase));
        s_settings = postgresBase();
        s_settings.database = s_pgDatabase;
    }
    db::Database::open(s_settings);
    // The schema is installed on the new, empty database, so every program starts from the same
    // tables.
    schema::upgrade(db::Database::connection());
}

void dropDatabase() {
    // The session is closed first, because PostgreSQL will not drop a database while this
    // connection is still using it.
    db::Database::close();
    if (!s_pgDatabase.isEmpty()) {
        adminStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s_pgDatabase));
        s_pgDatabase.clear();
    }
    s_dir.reset();
}

// Each call opens its own named connection and closes it again. A failure ends the whole test
// program through qFatal, printing the statement and the error. The QSqlDatabase handle goes out
// of scope before closeExtra runs.
void adminStatement(const QString& sql) {
    const QString name = QStringLiteral("quelmar-test-admin");
    try {
        QSqlDatabase admin = db::Database::openExtra(name, postgresBase());
        db::exec(sql, {}, admin);
    } catch (const db::DbError& e) {
        qFatal("%s: %s", qPrintable(sql), qPrintable(e.text()));
    }
    db::Database::closeExtra(name);
}

// Starts from the current settings, so a SQLite file lands in s_dir and is deleted with it. The
// random suffix lets one label be used more than once.
db::Settings emptyDatabase(const QString& label) {
    db::Settings s = s_settings;
    const QString suffix = QUuid::createUuid().toString(QUuid::Id128).left(8);
    if (s.engine == db::Engine::SQLite) {
        s.sqlitePath = s_dir->filePath(QStringLiteral("%1-%2.db").arg(label, suffix));
    } else {
        s.database = QStringLiteral("qt_%1_%2").arg(label.toLower().left(30), suffix);
        adminStatement(QStringLiteral("CREATE DATABASE %1").arg(s.database));
    }
    return s;
}

void dropEmptyDatabase(const db::Settings& s) {
    if (s.engine == db::Engine::SQLite)
        QFile::remove(s.sqlitePath);
    else
        adminStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s.database));
}

// The backend pid is read through the session itself and then terminated from the admin
// connection.
void dropSessionConnection() {
    if (s_settings.engine == db::Engine::SQLite) {
        db::testing::dropConnection();
        return;
    }
    const qint64 pid = db::value(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    adminStatement(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    // The server ends the backend shortly after it is told to.
    for (int i = 0; i < 200; ++i) {
        // The check runs up to 200 times, 10 ms apart, which is about two seconds, each time on a
        // fresh connection. After the last try it returns without reporting whether the backend is
        // still alive.
        const QString name = QStringLiteral("quelmar-test-watch");
        QSqlDatabase watch = db::Database::openExtra(name, postgresBase());
        const bool alive =
            db::value(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :p"), {{QStringLiteral("p"), pid}}, watch)
                .toInt() > 0;
        // Releases the handle before closeExtra, so the named connection is not still in use when
        // it is removed.
        watch = QSqlDatabase();
        db::Database::closeExtra(name);
        if (!alive)
            return;
        QThread::msleep(10);
    }
}

void setServerReachable(bool reachable) {
    if (s_settings.engine == db::Engine::SQLite) {
        // The hook takes the opposite sense: true means refuse connections.
        db::testing::refuseConnections(!reachable);
        return;
    }
    adminStatement(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS %2")
                       .arg(s_settings.database, reachable ? QStringLiteral("true") : QStringLiteral("false")));
}

db::Settings testSettings() {
    return s_settings;
}

void resetData() {
    QSqlDatabase c = db::Database::connection();
    // Emptying and refilling run in one transaction, so a failure leaves the old data in place
    // rather than a half-emptied database.
    db::inTransaction([&] {
        for (const schema::Table& t : schema::tables())
            db::exec(QStringLiteral("DELETE FROM %1").arg(t.name), {}, c);
        schema::insertInstallationData(c);
    });
}

MessageRecorder::MessageRecorder() {
    // The responder captures this, so the recorder has to outlive any box shown while it is
    // installed. Queued answers are used first, in order. After that, the low four bits of the
    // flags select the button set: MB_YESNO and MB_YESNOCANCEL get IDYES, and every other set gets
    // IDOK.
    ui::setResponder([this](const ui::Message& m) {
        messages << m;
        if (!answers.isEmpty())
            return answers.takeFirst();
        const int buttons = m.flags & 0x0F;
        return buttons == ui::MB_YESNO || buttons == ui::MB_YESNOCANCEL ? int(ui::IDYES) : int(ui::IDOK);
    });
}

MessageRecorder::~MessageRecorder() {
    ui::setResponder({});
}

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const ui::Message& m : messages)
        out << m.text;
    return out;
}

QString MessageRecorder::lastText() const {
    return messages.isEmpty() ? QString() : messages.last().text;
}

// A missing control ends the whole program through qFatal, not just the current test.
QObject* control(QObject* screen, const QString& name) {
    if (!screen)
        qFatal("control(%s): no screen", qPrintable(name));
    QObject* found = screen->findChild<QObject*>(name);
    if (!found)
        qFatal("control %s not found in %s", qPrintable(name), qPrintable(screen->objectName()));
    return found;
}

void typeInto(QWidget* edit, const QString& text) {
    // Only a QLineEdit is cleared first; on any other widget the keys are added to what is already
    // there.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->clear();
    QTest::keyClicks(edit, text);
}

void checkNothingCut(QWidget* screen) {
    // Labels and buttons are measured against their sizeHint, while group-box and tab titles are
    // measured against the width of their text. Hidden widgets are skipped, and a hidden tab
    // widget checks none of its tabs.
    for (QLabel* l : screen->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    for (QGroupBox* g : screen->findChildren<QGroupBox*>())
        if (g->isVisible())
            QVERIFY2(g->width() >= g->fontMetrics().horizontalAdvance(g->title()), qPrintable(g->title()));
    for (QTabWidget* t : screen->findChildren<QTabWidget*>())
        for (int i = 0; t->isVisible() && i < t->count(); ++i)
            QVERIFY2(t->tabBar()->tabRect(i).width() >=
                         t->tabBar()->fontMetrics().horizontalAdvance(t->tabText(i)),
                     qPrintable(t->tabText(i)));
}

void useSmallestSupportedDisplay() {
    // The offscreen screen is 800x600 unless told otherwise: the screens are tested on the
    // smallest display they must fit, 1024x768.
    const QString path = QDir::temp().filePath(QStringLiteral("quelmar-tela-1024x768.json"));
    // Written whole or not at all: test programs run side by side.
    QSaveFile f(path);
    // If another program has already written the file, it is left alone. Otherwise QSaveFile
    // replaces it in one step on commit.
    if (!QFile::exists(path) && f.open(QIODevice::WriteOnly)) {
        f.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
 "screens": [{"name": "Tela1024", "x": 0, "y": 0, "width": 1024, "height": 768,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.commit();
    }
    // This has to be set before the application object is built, because the platform is read when
    // it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

int runTestObject(int argc, char** argv, const char* label, const std::function<QObject*()>& make) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the exact value "offscreen" gets the 1024x768 screen; a platform string that already
    // carries options is left as given.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        useSmallestSupportedDisplay();
    ui::AplicacaoProtegida app(argc, argv); // as the program runs: a stray DbError is shown, not fatal
    ui::configuraAmbiente();
    if (engineUnderTest() == db::Engine::PostgreSQL && !postgresAvailable()) {
        qInfo("no PostgreSQL server given (PGHOST/PGPORT): skipped");
        // This returns before any database is created, so nothing needs dropping.
        return 77;
    }
    openFreshDatabase(QString::fromLatin1(label));
    int rc = 0;
    {
        // The scope destroys the test object before dropDatabase runs, so its destructors still
        // find the session open.
        std::unique_ptr<QObject> tests(make());
        rc = QTest::qExec(tests.get(), argc, argv);
    }
    dropDatabase();
    return rc;
}

} // namespace testsupport
