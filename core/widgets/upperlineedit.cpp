#include "core/widgets/upperlineedit.h"

UpperLineEdit::UpperLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &UpperLineEdit::onTextEdited);
}

void UpperLineEdit::onTextEdited(const QString& text)
{
    if (!m_upper)
        return;
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    const int pos = cursorPosition();
    setText(upper);
    setCursorPosition(qMin(pos, int(upper.size())));
}
