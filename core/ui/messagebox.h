#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

/// Message box flags as the screens write them: buttons in the low bits plus one icon.
enum MessageFlags : int {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_ABORTRETRYIGNORE = 2,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    MB_RETRYCANCEL = 5,
    MB_ICONERROR = 16,
    MB_ICONQUESTION = 32,
    MB_ICONWARNING = 48,
    MB_ICONINFORMATION = 64,
};

/// The button that closed a message box.
enum MessageResult : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct Message {
    QString text;
    QString title;
    int flags = 0;
};

/// Shows a modal message box (48 = warning + OK, 65 = information + OK/Cancel, 36 = question +
/// Yes/No) and returns the button pressed. With a responder installed nothing is shown: the
/// responder is asked instead.
int messageBox(const QString& text, const QString& title, int flags);

/// The width a message box with this title takes at least: the title is never cut.
int larguraMinimaDaCaixa(const QString& title);

/// The standard error box for a failure an action could not handle: error icon, OK button.
void showError(const QString& text);

/// A plain message (no icon, OK button) titled with the application's name.
void showMessage(const QString& text);

using Responder = std::function<int(const Message&)>;
/// Installs a responder (tests); an empty function restores real message boxes.
void setResponder(Responder responder);

} // namespace ui
