/*
 * Reads typed values on the entry screens through brasil's readers and refuses any that cannot be
 * read. Each reader fills `out` first. On an Invalid result it raises the warning through aviso,
 * naming the field, moves the focus to the input and returns false, so the caller stops before
 * writing. inteiro narrows readNumber to whole numbers, and valorInteiro turns such a number into
 * the value to bind.
 */
#include "masterdata/leitura.h"

#include "core/ui/messagebox.h"
#include "core/widgets/dateedit.h"

#include "core/db/sql.h"
#include "core/helpers/texto.h"

#include <QLineEdit>

#include <cmath>
#include <limits>

namespace leitura {

brasil::Number inteiro(const QString& text) {
    brasil::Number n = brasil::readNumber(text);
    // Beyond 2^53 a double no longer holds every whole number.
    constexpr double limite = 9007199254740992.0;
    // Only a value that was actually read is checked. A fraction such as 1,5, or a magnitude above
    // 2^53, becomes Invalid. Any other state returns just as readNumber gave it.
    if (n.isValid() && (n.value != std::floor(n.value) || std::abs(n.value) > limite))
        n = {brasil::Input::Invalid, 0.0};
    return n;
}

void aviso(const QString& texto, QWidget* foco) {
    ui::messageBox(texto, QStringLiteral("Atenção !"), ui::MB_ICONWARNING);
    if (foco)
        foco->setFocus();
}

bool inteiro(QLineEdit* edt, const QString& campo, brasil::Number& out) {
    // The text-based inteiro overload does the reading, so the whole-number and 2^53 rules apply
    // here as well.
    out = inteiro(edt->text());
    if (!out.isInvalid())
        return true;
    aviso(brasil::invalidNumberMessage(campo), edt);
    return false;
}

bool numero(QLineEdit* edt, const QString& campo, brasil::Number& out) {
    out = brasil::readNumber(edt->text());
    if (!out.isInvalid())
        return true;
    aviso(brasil::invalidNumberMessage(campo), edt);
    return false;
}

bool data(DateEdit* edt, const QString& campo, brasil::Date& out) {
    out = brasil::readDate(edt->text());
    if (!out.isInvalid())
        return true;
    aviso(brasil::invalidDateMessage(campo), edt->lineEdit());
    return false;
}

bool cabe(const QString& valor, int largura, const QString& campo, QWidget* foco) {
    if (texto::caracteres(valor) <= largura)
        return true;
    aviso(QStringLiteral("O campo %1 admite no máximo %2 caracteres !").arg(campo).arg(largura), foco);
    return false;
}

QVariant valorInteiro(const brasil::Number& n) {
    // After inteiro, a valid value is whole and within 2^53, so the cast to qint64 loses nothing.
    // Every other state binds the typed NULL.
    return n.isValid() ? QVariant(qint64(n.value)) : db::nullNumber();
}

} // namespace leitura
