/*
 * Checks the upper-casing line edit, the upper-casing combo box and the date edit through
 * simulated keys, pastes and programmatic calls. Each test builds a fresh widget, drives it, and
 * compares the shown text, the parsed date or the emitted signals with the expected values from
 * its data table. Typing goes through typeText, which sends raw key events carrying accented text,
 * while a paste is modelled by QLineEdit::insert. The date tests spy on dateChanged and
 * editingFinished to see when the widget reports a change, and the calendar test needs a shown
 * window so the popup can become visible.
 */
#include "tests/support/testsupport.h"

#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// QTest::keyClicks takes ASCII only; operators type accents.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // The key code is the upper-case code point, so 'ã' gives the code of 'Ã', while the event
        // text below keeps the typed case, which is what the widget receives as input.
        const auto key = Qt::Key(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        // sendEvent delivers synchronously, so every character has reached the widget when
        // typeText returns and the caller can compare text() at once.
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace

class TstEditores : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void upperLineEditTyping_data();
    void upperLineEditTyping();
    void upperLineEditPaste();
    void upperLineEditKeepsWholeCharacters_data();
    void upperLineEditKeepsWholeCharacters();
    void upperComboTypingKeepsTheList();
    void upperComboSetTextAndClearItems();

    void dateEditStartsEmpty();
    void dateEditTyping_data();
    void dateEditTyping();
    void dateEditSetAndClear();
    void dateEditCalendarPicksADay();
};

// maxLength 32767 is QLineEdit's default, so those rows are never truncated. The last row shows
// upper-casing happening before the limit: "straße" becomes "STRASSE", seven characters, cut to
// six as "STRASS".
void TstEditores::upperLineEditTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters") << "abc1d23" << 32767 << "ABC1D23";
    QTest::newRow("accents") << "joão d'ávila" << 32767 << "JOÃO D'ÁVILA";
    QTest::newRow("max length") << "abcd" << 3 << "ABC";
    QTest::newRow("capitals longer than typed") << "straße" << 6 << "STRASS";
}

void TstEditores::upperLineEditTyping()
{
    QFETCH(QString, typed);
    QFETCH(int, maxLength);
    QFETCH(QString, shown);
    UpperLineEdit edit;
    edit.setMaxLength(maxLength);
    typeText(&edit, typed);
    QCOMPARE(edit.text(), shown);
}

// The paste is cut after upper-casing: "STRASSE" limited to five characters gives "STRAS". The
// second edit shows that with setUpperCase(false) the text passes unchanged, so plain ASCII can go
// through QTest::keyClicks.
void TstEditores::upperLineEditPaste()
{
    UpperLineEdit edit;
    edit.setMaxLength(5);
    edit.insert(QStringLiteral("straße")); // as a paste does
    QCOMPARE(edit.text(), QStringLiteral("STRAS"));

    UpperLineEdit mail;
    mail.setUpperCase(false);
    QTest::keyClicks(&mail, QStringLiteral("a@b.com"));
    QCOMPARE(mail.text(), QStringLiteral("a@b.com"));
}

// The rows expect control characters (NUL, tab, CR, LF, ESC) to be dropped and maxLength to count
// whole characters: each U+1F69A takes two UTF-16 units, yet three of them fit a limit of 3, and
// "ab" plus two of them keeps only the first.
void TstEditores::upperLineEditKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("shown");
    QTest::newRow("NUL") << QStringLiteral("são\0paulo") << 32767
                         << QStringLiteral("SÃOPAULO");
    QTest::newRow("tab and line breaks") << QStringLiteral("a\tb\r\nc\x1b") << 32767 << QStringLiteral("ABC");
    QTest::newRow("emoji at the limit") << QStringLiteral("ab\U0001F69A\U0001F69A") << 3
                                        << QStringLiteral("AB\U0001F69A");
    QTest::newRow("emojis fill the width") << QStringLiteral("\U0001F69A\U0001F69A\U0001F69A") << 3
                                           << QStringLiteral("\U0001F69A\U0001F69A\U0001F69A");
}

void TstEditores::upperLineEditKeepsWholeCharacters()
{
    QFETCH(QString, pasted);
    QFETCH(int, maxLength);
    QFETCH(QString, shown);
    UpperLineEdit edit;
    edit.setMaxLength(maxLength);
    edit.insert(pasted); // as a paste does
    QCOMPARE(edit.text(), shown);
    // maxLength() must still report the value set, although the stored text can be longer in
    // UTF-16 units, six for three emoji.
    QCOMPARE(edit.maxLength(), maxLength);
    // Set by the program, the text is cleaned all the same (not upper-cased).
    UpperLineEdit set;
    set.setMaxLength(maxLength);
    set.setText(pasted);
    QCOMPARE(set.text().toUpper(), shown);
}

// Return in the line edit must not add the typed text as a new item, as a plain editable QComboBox
// would under its default insert policy; the list stays at two entries.
void TstEditores::upperComboTypingKeepsTheList()
{
    UpperComboBox combo;
    combo.addItems({QStringLiteral("DIESEL S10"), QStringLiteral("GASOLINA")});
    // Index -1 clears the selection so typing starts from an empty text.
    combo.setCurrentIndex(-1);
    typeText(combo.lineEdit(), QStringLiteral("óleo"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    QCOMPARE(combo.text(), QStringLiteral("ÓLEO"));
    QCOMPARE(combo.count(), 2);
}

// setText selects the item whose text matches; a text with no match leaves no item selected but
// keeps the text, and clearItems empties the list without clearing the text.
void TstEditores::upperComboSetTextAndClearItems()
{
    UpperComboBox combo;
    combo.addItems({QStringLiteral("DIESEL S10"), QStringLiteral("GASOLINA")});
    combo.setText(QStringLiteral("GASOLINA"));
    QCOMPARE(combo.currentIndex(), 1);
    combo.setText(QStringLiteral("OUTRO"));
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.text(), QStringLiteral("OUTRO"));
    combo.clearItems();
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.text(), QStringLiteral("OUTRO"));
}

void TstEditores::dateEditStartsEmpty()
{
    DateEdit edit;
    QCOMPARE(edit.text(), QString());
    QVERIFY(edit.isEmpty());
    QVERIFY(!edit.date().isValid());
}

// Digits alone get the slashes inserted after day and month; "31022026" is laid out in full but
// has no such day, so the date stays invalid; letters are dropped and the text stays empty.
void TstEditores::dateEditTyping_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("digits only") << "31122026" << "31/12/2026" << QDate(2026, 12, 31);
    QTest::newRow("with slashes") << "05/01/2026" << "05/01/2026" << QDate(2026, 1, 5);
    QTest::newRow("partly typed") << "3112" << "31/12/" << QDate();
    QTest::newRow("not a day") << "31022026" << "31/02/2026" << QDate();
    QTest::newRow("letters are refused") << "ab" << "" << QDate();
}

// dateChanged is expected only when the keys produce a valid date; for the three rows with an
// invalid QDate the spy must stay empty.
void TstEditores::dateEditTyping()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    DateEdit edit;
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    QTest::keyClicks(edit.lineEdit(), keys);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.date(), date);
    QCOMPARE(changed.isEmpty(), !date.isValid());
}

// setDate emits once and clear emits a second time on the way to no date; setText accepts
// single-digit day and month and rewrites them padded, "1/2/2026" becoming "01/02/2026"; setDate
// with an invalid date and setText with an empty string both leave the edit empty.
void TstEditores::dateEditSetAndClear()
{
    DateEdit edit;
    QSignalSpy changed(&edit, &DateEdit::dateChanged);
    edit.setDate(QDate(2026, 2, 3));
    QCOMPARE(edit.text(), QStringLiteral("03/02/2026"));
    QCOMPARE(changed.size(), 1);

    edit.clear();
    QCOMPARE(edit.text(), QString());
    QVERIFY(!edit.date().isValid());
    QCOMPARE(changed.size(), 2);

    edit.setText(QStringLiteral("1/2/2026"));
    QCOMPARE(edit.date(), QDate(2026, 2, 1));
    QCOMPARE(edit.text(), QStringLiteral("01/02/2026"));
    edit.setDate(QDate());
    QVERIFY(edit.isEmpty());
    edit.setText(QStringLiteral("31/12/2026"));
    edit.setText(QString());
    QVERIFY(edit.isEmpty());
}

// The window must be exposed before F4 so the calendar popup can become visible; with no date set,
// the calendar opens on today.
void TstEditores::dateEditCalendarPicksADay()
{
    DateEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClick(edit.lineEdit(), Qt::Key_F4);
    QVERIFY(edit.calendar()->isVisible());
    QCOMPARE(edit.calendar()->selectedDate(), QDate::currentDate());

    // The clicked signal is emitted directly, so the chosen date does not depend on where the
    // calendar draws its cells; picking it must close the popup, set and show the date and report
    // editingFinished at least once.
    QSignalSpy finished(&edit, &DateEdit::editingFinished);
    Q_EMIT edit.calendar()->clicked(QDate(2026, 7, 14));
    QVERIFY(!edit.calendar()->isVisible());
    QCOMPARE(edit.date(), QDate(2026, 7, 14));
    QCOMPARE(edit.text(), QStringLiteral("14/07/2026"));
    QVERIFY(finished.size() >= 1);

    // In read-only mode showCalendar must leave the popup closed.
    edit.setReadOnly(true);
    edit.showCalendar();
    QVERIFY(!edit.calendar()->isVisible());
}

// The test class is declared with Q_OBJECT in this .cpp file, so the moc output included just
// below has to be compiled as part of it.
QUELMAR_TEST_MAIN(TstEditores)
#include "tst_editores.moc"
