#include "tests/support/testsupport.h"
#include "core/ui/ambiente.h"

#include "core/db/database.h"
#include "core/db/sql.h"
#include "schema/schema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace testsupport {

namespace {

std::unique_ptr<QTemporaryDir> s_dir;
db::Settings s_settings;
QString s_pgDatabase;

QString env(const char* name, const QString& fallback = QString()) {
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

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

} // namespace

db::Engine engineUnderTest() {
    return env("QUELMAR_TEST_ENGINE").toLower().startsWith(QLatin1String("postgres")) ? db::Engine::PostgreSQL
                                                                                      : db::Engine::SQLite;
}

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
        s_pgDatabase = QStringLiteral("qt_%1_%2")
                           .arg(label.toLower().left(30), QUuid::createUuid().toString(QUuid::Id128).left(8));
        adminStatement(QStringLiteral("CREATE DATABASE %1").arg(s_pgDatabase));
        s_settings = postgresBase();
        s_settings.database = s_pgDatabase;
    }
    db::Database::open(s_settings);
    schema::upgrade(db::Database::connection());
}

void dropDatabase() {
    db::Database::close();
    if (!s_pgDatabase.isEmpty()) {
        adminStatement(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(s_pgDatabase));
        s_pgDatabase.clear();
    }
    s_dir.reset();
}

db::Settings testSettings() {
    return s_settings;
}

void resetData() {
    QSqlDatabase c = db::Database::connection();
    db::inTransaction([&] {
        for (const schema::Table& t : schema::tables())
            db::exec(QStringLiteral("DELETE FROM %1").arg(t.name), {}, c);
        schema::insertInstallationData(c);
    });
}

MessageRecorder::MessageRecorder() {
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

QObject* control(QObject* screen, const QString& name) {
    if (!screen)
        qFatal("control(%s): no screen", qPrintable(name));
    QObject* found = screen->findChild<QObject*>(name);
    if (!found)
        qFatal("control %s not found in %s", qPrintable(name), qPrintable(screen->objectName()));
    return found;
}

void typeInto(QWidget* edit, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->clear();
    QTest::keyClicks(edit, text);
}

void checkNothingCut(QWidget* screen) {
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

int runTestObject(int argc, char** argv, const char* label, const std::function<QObject*()>& make) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::configuraAmbiente();
    if (engineUnderTest() == db::Engine::PostgreSQL && !postgresAvailable()) {
        qInfo("no PostgreSQL server given (PGHOST/PGPORT): skipped");
        return 77;
    }
    openFreshDatabase(QString::fromLatin1(label));
    int rc = 0;
    {
        std::unique_ptr<QObject> tests(make());
        rc = QTest::qExec(tests.get(), argc, argv);
    }
    dropDatabase();
    return rc;
}

} // namespace testsupport
