/*
 * An editable drop-down built on UpperLineEdit. Typed text is never inserted into the list.
 * Completion is case-insensitive and matches from the start of the text, shown in a popup. The
 * popup's key presses are filtered so that Enter or Tab commits the highlighted completion, or the
 * first one, through setText.
 */
#include "core/widgets/uppercombobox.h"

#include "core/widgets/upperlineedit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>

UpperComboBox::UpperComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_edit(new UpperLineEdit(this))
{
    setEditable(true);
    setLineEdit(m_edit);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    if (QCompleter* c = completer()) {
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompletionMode(QCompleter::PopupCompletion);
        c->setFilterMode(Qt::MatchStartsWith);
        // Installed after the completer's own filter, so it sees the keys first.
        c->popup()->installEventFilter(this);
    }
    // Starts with no item chosen.
    setCurrentIndex(-1);
}

void UpperComboBox::setText(const QString& text)
{
    // A case-sensitive exact match; when none exists the index becomes -1 and the text is still
    // shown.
    const int i = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    setCurrentIndex(i);
    setEditText(text);
}

void UpperComboBox::clearItems()
{
    const QString shown = currentText();
    // clear() also blanks the edit text, so the shown text is saved first and put back.
    clear();
    setEditText(shown);
}

void UpperComboBox::setMaxLength(int length)
{
    m_edit->setMaxLength(length);
}

bool UpperComboBox::eventFilter(QObject* watched, QEvent* event)
{
    QCompleter* c = completer();
    if (event->type() != QEvent::KeyPress || !c || watched != c->popup() || !c->popup()->isVisible())
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QComboBox::eventFilter(watched, event);
    QModelIndex chosen = c->popup()->currentIndex();
    if (!chosen.isValid())
        chosen = c->completionModel()->index(0, c->completionColumn());
    const QString text = chosen.data(c->completionRole()).toString();
    c->popup()->hide();
    if (!text.isEmpty())
        setText(text);
    if (tab) {
        // The completion is taken; focus moves on as Tab always does.
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
        // The filter consumes the key, so Tab is sent again to the line edit to move focus.
        QApplication::sendEvent(m_edit, &again);
    }
    return true;
}
