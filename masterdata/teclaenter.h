#pragma once

#include <functional>

class DataGrid;
class QKeyEvent;
class QWidget;

/// Enter on an entry screen, as the operators type: in an input it moves on to the next one, as
/// Tab does; on a button it presses it. Returns false for any other key, which the screen then
/// handles as usual. Called from a screen's keyPressEvent, which sees the Enter that an edit,
/// a check box or a button without default role leaves unhandled.
bool enterAvanca(QWidget* tela, QKeyEvent* event);

/// Enter on a row of a list runs `abre`, as a double click on the row does.
void enterAbreLinha(DataGrid* grade, std::function<void()> abre);
