#pragma once

#include "core/db/settings.h"
#include "core/ui/messagebox.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

/// What the tests share: a fresh database on the engine under test, a recorder for message
/// boxes, and the whole application built without an event loop.
namespace testsupport {

/// The engine this run tests: QUELMAR_TEST_ENGINE=sqlite (default) or postgres.
db::Engine engineUnderTest();
/// Whether a PostgreSQL server is given (the PG* variables of libpq, as pg_virtualenv sets them).
bool postgresAvailable();

/// Creates an empty database of its own for this test program (a SQLite file in a temporary
/// folder, or a new PostgreSQL database), opens the session on it and installs the schema.
void openFreshDatabase(const QString& label);
/// Closes the session and drops what openFreshDatabase made.
void dropDatabase();
/// The settings of the database openFreshDatabase made (for a second client).
db::Settings testSettings();

/// Runs a statement on the PostgreSQL server's maintenance database as the server's user.
void adminStatement(const QString& sql);

/// A further empty database on the engine under test (no schema), for a test that installs it
/// itself; dropEmptyDatabase() removes it.
db::Settings emptyDatabase(const QString& label);
void dropEmptyDatabase(const db::Settings& settings);

/// The session's connection dropped under the application's feet: on PostgreSQL the server ends
/// the application's own backend (pg_terminate_backend from another connection); on SQLite,
/// where no server can drop it, the connection is closed underneath.
void dropSessionConnection();
/// While false, no new connection to the test database can be opened (PostgreSQL: the database
/// refuses connections; SQLite: the layer's hook refuses them).
void setServerReachable(bool reachable);

/// Empties every table and puts the installation data back.
void resetData();

/// Records every message box and answers from a queue (IDOK / IDYES when the queue is empty).
class MessageRecorder {
  public:
    MessageRecorder();
    ~MessageRecorder();
    QList<ui::Message> messages;
    QList<int> answers;
    QStringList texts() const;
    QString lastText() const;
    void clear() { messages.clear(); }
};

/// The whole application on the open session: every screen created, modal screens shown without
/// blocking. Destroys the screens when it goes. Defined in quelmar_testapp (tests that link the
/// application).
class AppFixture {
  public:
    AppFixture();
    ~AppFixture();
    template <typename T = QWidget> T* screen(const QString& instance) const;
};

/// A control by objectName inside a screen; fails the test when absent.
QObject* control(QObject* screen, const QString& name);
template <typename T> T* control(QObject* screen, const QString& name) {
    return qobject_cast<T*>(control(screen, name));
}

/// Types into a line edit as an operator would (each key through the event system).
void typeInto(QWidget* edit, const QString& text);

/// Fails the test when a shown label, button, group-box title or tab title of `screen` is cut
/// (narrower than its text).
void checkNothingCut(QWidget* screen);

} // namespace testsupport

/// main() of a test program: QApplication (offscreen), a fresh database on the engine under
/// test (exit 77, "skipped", when PostgreSQL is asked for but no server is given), the tests.
#define QUELMAR_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char** argv) {                                                                        \
        return testsupport::runTests<TestClass>(argc, argv, #TestClass);                                     \
    }

namespace testsupport {
int runTestObject(int argc, char** argv, const char* label, const std::function<QObject*()>& make);
template <typename T> int runTests(int argc, char** argv, const char* label) {
    return runTestObject(argc, argv, label, [] { return new T; });
}
} // namespace testsupport

#include "core/ui/screens.h"
template <typename T> T* testsupport::AppFixture::screen(const QString& instance) const {
    return qobject_cast<T*>(ui::screens::find(instance));
}
