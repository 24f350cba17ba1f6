#pragma once

#include "core/helpers/brasil.h"

#include <QString>

class DateEdit;
class QLineEdit;
class QWidget;

/// Typed values of the register screens read the Brazilian way before anything is written. A value
/// that cannot be read is refused with a message naming the field ("Atenção !", warning icon) and
/// the focus goes to its input.
namespace leitura {

/// A whole number: "1.234" is 1234; a fraction or any other text is Invalid, a blank text Empty.
brasil::Number inteiro(const QString& text);

/// The refusal: "Atenção !" with the warning icon; the focus goes to `foco` when given.
void aviso(const QString& texto, QWidget* foco = nullptr);

/// Each reads its input into `out`; false (after the refusal) when the text is not a value.
bool inteiro(QLineEdit* edt, const QString& campo, brasil::Number& out);
bool numero(QLineEdit* edt, const QString& campo, brasil::Number& out);
bool data(DateEdit* edt, const QString& campo, brasil::Date& out);

/// Refuses a text longer than its column.
bool cabe(const QString& texto, int largura, const QString& campo, QWidget* foco);

/// The value to bind for a whole number: the number, or a typed NULL when empty.
QVariant valorInteiro(const brasil::Number& n);

} // namespace leitura
