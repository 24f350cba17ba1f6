/*
 * A dialog for creating the first user when none exists. The constructor builds a form with name,
 * login, password and confirmation edits. "Cadastrar" runs btnCriarClick, which validates the
 * fields and passes them to usuarios::defineUsuario. It then accepts the dialog, while "Cancelar"
 * rejects it, so the caller can tell from the result whether a user was stored.
 */
#include "app/primeirousuario.h"
#include "core/ui/ambiente.h"

#include "app/usuarios.h"
#include "core/db/dberror.h"
#include "core/ui/messagebox.h"
#include "core/widgets/upperlineedit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tf_PrimeiroUsuario::Tf_PrimeiroUsuario(QWidget* parent)
    : ui::Tela(QStringLiteral("f_PrimeiroUsuario"), ui::tituloAplicacao(), parent) {
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Nenhum usuário está cadastrado.\n"
                                            "Cadastre o primeiro usuário do sistema."),
                             this);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    edtNome = new UpperLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(200);
    edtUsuario = new UpperLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(100);
    // Upper-casing edits for the password match the login screen, whose input is upper-cased too.
    edtSenha = new UpperLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setMaxLength(100);
    edtConfirmacao = new UpperLineEdit(this);
    edtConfirmacao->setObjectName(QStringLiteral("edtConfirmacao"));
    edtConfirmacao->setEchoMode(QLineEdit::Password);
    edtConfirmacao->setMaxLength(100);
    form->addRow(QStringLiteral("Nome:"), edtNome);
    form->addRow(QStringLiteral("Usuário:"), edtUsuario);
    form->addRow(QStringLiteral("Senha:"), edtSenha);
    form->addRow(QStringLiteral("Confirme a senha:"), edtConfirmacao);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCriar = new QPushButton(QStringLiteral("Cadastrar"), this);
    btnCriar->setObjectName(QStringLiteral("btnCriar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    buttons->addWidget(btnCriar);
    buttons->addWidget(btnCancelar);
    layout->addLayout(buttons);
    connect(btnCriar, &QPushButton::clicked, this, &Tf_PrimeiroUsuario::btnCriarClick);
    // Rejection leaves no user created, so the dialog's result tells the caller which way it
    // ended.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 220);
}

void Tf_PrimeiroUsuario::btnCriarClick() {
    // Each failed check shows a warning and moves focus to the field at fault, leaving the dialog
    // open.
    auto warn = [](const QString& text, QWidget* focus) {
        ui::messageBox(text, QStringLiteral("Atenção !"), ui::MB_ICONWARNING);
        focus->setFocus();
    };
    // Only the login is trimmed here: a login of spaces counts as empty, but spaces in a password
    // are part of it.
    if (edtUsuario->text().trimmed().isEmpty())
        return warn(QStringLiteral("Informe o usuário !"), edtUsuario);
    if (edtSenha->text().isEmpty())
        return warn(QStringLiteral("Informe a senha !"), edtSenha);
    // An exact comparison, so confirmation differing only in case or spacing is rejected.
    if (edtSenha->text() != edtConfirmacao->text())
        return warn(QStringLiteral("As senhas não conferem !"), edtConfirmacao);
    // Only database errors are caught and shown, and the dialog stays open for another try. Other
    // exceptions, such as a hashing failure, propagate.
    try {
        // An empty name makes defineUsuario store the login as the name of a new row.
        usuarios::defineUsuario(edtUsuario->text(), edtSenha->text(), edtNome->text().trimmed());
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    ui::messageBox(QStringLiteral("Usuário cadastrado com sucesso !"), QStringLiteral("Confirmação"),
                   ui::MB_ICONINFORMATION);
    accept();
}
