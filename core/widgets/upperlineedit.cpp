#include "core/widgets/upperlineedit.h"

#include <QKeyEvent>

UpperLineEdit::UpperLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &UpperLineEdit::onTextEdited);
}

void UpperLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Turning the key's text to capitals before it is inserted keeps completion and undo working
    // on what the operator sees.
    const QString text = event->text();
    if (m_upper && !text.isEmpty() && text != text.toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), text.toUpper(), event->isAutoRepeat(),
                        ushort(event->count()));
        QLineEdit::keyPressEvent(&upper);
        event->setAccepted(upper.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void UpperLineEdit::onTextEdited(const QString& text)
{
    if (!m_upper)
        return;
    // Capitals can be longer than the letters typed ("ß" gives "SS").
    const QString upper = text.toUpper().left(maxLength());
    if (upper == text)
        return;
    const int pos = cursorPosition();
    setText(upper);
    setCursorPosition(qMin(pos, int(upper.size())));
}
