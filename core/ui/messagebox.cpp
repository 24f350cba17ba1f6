/*
 * Shows modal message boxes from the numeric flags declared in the header, or hands the request to
 * an installed responder instead. messageBox reads the icon from the high bits and the button set
 * from the low bits. It adds one button per choice with its role, runs the box, and maps the
 * clicked button back to a result code. After the box closes it tells the screens that the owner's
 * next activation is a return. larguraMinimaDaCaixa measures an unshown box that carries the same
 * title spacer. The responder lives in one function-local static that messageBox reads and
 * setResponder replaces.
 */
#include "core/ui/messagebox.h"

#include "core/ui/screens.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace ui {

namespace {

// Created on first use and shared by messageBox, which checks whether it holds a function, and
// setResponder, which replaces it.
Responder& responder()
{
    static Responder r;
    return r;
}

QMessageBox::Icon iconOf(int flags)
{
    // Only the icon bits count, so 49 (warning plus OK/Cancel) masks to 48 and gives Warning; 0 or
    // any unlisted value shows no icon.
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A message box sizes itself to its text; a longer title would be cut in the title bar. A spacer
// as wide as the title, plus the room of the title bar's icon and buttons, keeps it whole.
void alargaParaOTitulo(QMessageBox& box, const QString& title)
{
    // With any other layout the box keeps the width its text gives it.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    constexpr int kBotoesDaBarra = 140;
    const int largura = QFontMetrics(QApplication::font("QWorkspaceTitleBar")).horizontalAdvance(title) + kBotoesDaBarra;
    // The spacer takes a new row spanning every column, with zero height and a fixed vertical
    // policy, so it adds width and no height.
    grid->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

int larguraMinimaDaCaixa(const QString& title)
{
    // The one-character text keeps the message from setting the width, so the title spacer decides
    // it; the box is never shown.
    QMessageBox box(QMessageBox::Information, title, QStringLiteral("."));
    alargaParaOTitulo(box, title);
    return box.sizeHint().width();
}

int messageBox(const QString& text, const QString& title, int flags)
{
    // The responder's answer is returned as is, and no box is built.
    if (responder())
        return responder()(Message{text, title, flags});

    // The same widget parents the box and is later handed to suppressNextActivation.
    QWidget* owner = QApplication::activeWindow();
    QMessageBox box(iconOf(flags), title, text, QMessageBox::NoButton, owner);
    alargaParaOTitulo(box, title);
    struct Choice {
        QString caption;
        QMessageBox::ButtonRole role;
        int result;
    };
    QList<Choice> choices;
    // Only the button bits count: 36 masks to 4, Yes/No; 0 and any value above 5 give a single OK.
    switch (flags & 0x0F) {
    case MB_OKCANCEL: choices = {{QStringLiteral("OK"), QMessageBox::AcceptRole, IDOK},
                                 {QStringLiteral("Cancelar"), QMessageBox::RejectRole, IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE: choices = {{QStringLiteral("Anular"), QMessageBox::RejectRole, IDABORT},
                                         {QStringLiteral("Repetir"), QMessageBox::AcceptRole, IDRETRY},
                                         {QStringLiteral("Ignorar"), QMessageBox::AcceptRole, IDIGNORE}};
        break;
    case MB_YESNOCANCEL: choices = {{QStringLiteral("Sim"), QMessageBox::YesRole, IDYES},
                                    {QStringLiteral("Não"), QMessageBox::NoRole, IDNO},
                                    {QStringLiteral("Cancelar"), QMessageBox::RejectRole, IDCANCEL}};
        break;
    case MB_YESNO: choices = {{QStringLiteral("Sim"), QMessageBox::YesRole, IDYES},
                              {QStringLiteral("Não"), QMessageBox::NoRole, IDNO}};
        break;
    case MB_RETRYCANCEL: choices = {{QStringLiteral("Repetir"), QMessageBox::AcceptRole, IDRETRY},
                                    {QStringLiteral("Cancelar"), QMessageBox::RejectRole, IDCANCEL}};
        break;
    default: choices = {{QStringLiteral("OK"), QMessageBox::AcceptRole, IDOK}};
    }
    QList<QPair<QAbstractButton*, int>> buttons;
    for (const Choice& c : std::as_const(choices))
        buttons.append({box.addButton(c.caption, c.role), c.result});
    // The first choice is the default, so Enter picks OK, Anular, Sim or Repetir.
    box.setDefaultButton(static_cast<QPushButton*>(buttons.first().first));
    box.exec();
    // Coming back from a message box is not a new activation of the screen underneath.
    suppressNextActivation(owner);
    // The result is found by comparing the clicked button's pointer with each added button.
    for (const auto& [button, result] : std::as_const(buttons))
        if (box.clickedButton() == button)
            return result;
    // When none of the added buttons was clicked, MB_OK gives IDOK and every other set gives
    // IDCANCEL.
    return (flags & 0x0F) == MB_OK ? IDOK : IDCANCEL;
}

void showError(const QString& text)
{
    messageBox(text, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
}

void showMessage(const QString& text)
{
    messageBox(text, QGuiApplication::applicationDisplayName(), MB_OK);
}

// An empty function makes responder() test false, so messageBox builds real boxes again.
void setResponder(Responder r)
{
    responder() = std::move(r);
}

} // namespace ui
