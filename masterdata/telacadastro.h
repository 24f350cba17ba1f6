#pragma once

#include <QList>
#include <QString>
#include <QStyle>

class QPushButton;
class QTabWidget;
class QWidget;
class DataGrid;
struct GridColumn;
class UpperLineEdit;

/// Building blocks of the register screens' layouts.
namespace telacadastro {

/// An upper-case edit named `nome` that takes at most `largura` characters (its column's width).
UpperLineEdit* campo(QWidget* parent, const char* nome, int largura);

/// An input with its caption above it.
QWidget* rotulado(const QString& rotulo, QWidget* input);

/// The two parts of a telephone side by side: area code, "-", number.
QWidget* linhaFone(QWidget* parent, UpperLineEdit* ddd, UpperLineEdit* numero);

/// A button with a small picture right of its caption; Enter on another control never presses it.
QPushButton* botao(QWidget* parent, const char* nome, const QString& caption, QStyle::StandardPixmap figura);

/// A tab control with one tab holding `conteudo`.
QTabWidget* painel(QWidget* parent, const char* nome, const QString& aba, QWidget* conteudo);

/// Declares a list's columns, each at least as wide as its caption, so no header is cut.
void colunas(DataGrid* grade, QList<GridColumn> colunas);

} // namespace telacadastro
