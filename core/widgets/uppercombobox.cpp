#include "core/widgets/uppercombobox.h"

#include "core/widgets/upperlineedit.h"

#include <QCompleter>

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
    }
    setCurrentIndex(-1);
}

void UpperComboBox::setText(const QString& text)
{
    const int i = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    setCurrentIndex(i);
    setEditText(text);
}

void UpperComboBox::clearItems()
{
    const QString shown = currentText();
    clear();
    setEditText(shown);
}

void UpperComboBox::setMaxLength(int length)
{
    m_edit->setMaxLength(length);
}
