#pragma once

#include "core/ui/messagebox.h"

#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

/// What the finance screens share: their message boxes and their flat buttons.
namespace financeiro {

/// A success of the bank and account registers: no title, information icon, OK.
inline void sucesso(const QString& texto) {
    ui::messageBox(texto, QString(), ui::MB_ICONINFORMATION);
}

/// A refused input or action: "Atenção !" with the warning icon.
inline void atencao(const QString& texto) {
    ui::messageBox(texto, QStringLiteral("Atenção !"), ui::MB_ICONWARNING);
}

/// A flat button with a white bold caption on `cor` (an empty colour: the window's own).
QPushButton* botao(QWidget* parent, const char* name, const QString& caption, const QString& cor = {});

/// The dark blue title strip of a borderless window, with `titulo` (white, bold) at its left; the
/// operator moves the window by dragging it.
QFrame* faixaDeTitulo(QWidget* janela, QLabel* titulo);

/// A label that acts when clicked ("X" of the borderless screens).
QLabel* rotuloClicavel(QWidget* parent, const char* name, const QString& text, QObject* context,
                       const std::function<void()>& onClick);

} // namespace financeiro

class QVariant;

namespace financeiro {

/// A stored transaction time as the ledger and the statement show it: "22/04/2020 12:21:22", the
/// date alone when the time is exactly midnight; "" for none.
QString textoDataHora(const QVariant& valor);

/// A key padded with zeros to `largura` digits for display; a longer key is shown whole.
QString chavePadded(const QVariant& chave, int largura);

} // namespace financeiro
