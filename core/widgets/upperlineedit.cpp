#include "core/widgets/upperlineedit.h"

#include <QKeyEvent>

UpperLineEdit::UpperLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &UpperLineEdit::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, &UpperLineEdit::onTextChanged);
}

void UpperLineEdit::setMaxLength(int characters)
{
    m_maxCharacters = qBound(0, characters, 32767);
    // Room for every character to be a surrogate pair; cleaned() counts characters.
    QLineEdit::setMaxLength(qMin(2 * m_maxCharacters, 32767));
    onTextChanged(text());
}

QString UpperLineEdit::cleaned(const QString& text, int characters)
{
    QString out;
    out.reserve(text.size());
    int count = 0;
    for (qsizetype i = 0; i < text.size() && count < characters; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
                ++count;
            }
            continue;
        }
        if (c.isLowSurrogate() || c.category() == QChar::Other_Control)
            continue;
        out += c;
        ++count;
    }
    return out;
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

void UpperLineEdit::onTextEdited(const QString&)
{
    if (!m_upper)
        return;
    // Capitals can be longer than the letters typed ("ß" gives "SS").
    const QString current = text();
    const QString upper = cleaned(current.toUpper(), m_maxCharacters);
    if (upper == current)
        return;
    const int pos = cursorPosition();
    setText(upper);
    setCursorPosition(qMin(pos, int(upper.size())));
}

void UpperLineEdit::onTextChanged(const QString&)
{
    if (m_cleaning)
        return;
    // The signal's text may be stale: textEdited's handler may already have replaced it.
    const QString current = text();
    const QString clean = cleaned(current, m_maxCharacters);
    if (clean == current)
        return;
    m_cleaning = true;
    const int pos = cursorPosition();
    setText(clean);
    setCursorPosition(qMin(pos, int(clean.size())));
    m_cleaning = false;
}
