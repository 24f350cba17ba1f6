/*
 * Builds the login window and checks a user's credentials. The constructor lays out a picture
 * beside the form and routes key releases in both edits through eventFilter: Enter in the user
 * field moves to the password, and Enter in the password runs the same check as the button.
 * cxButton1Click looks the user up by name, checks the password through usuarios::confereSenha,
 * then shows the main window and calls its avisaHabilitacoes with today's date. Closing this
 * window ends the application.
 */
#include "app/login.h"
#include "core/ui/ambiente.h"

#include "app/lorryart.h"
#include "app/principal.h"
#include "app/usuarios.h"
#include "core/ui/messagebox.h"
#include "core/widgets/upperlineedit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tf_Login* f_Login = nullptr;

Tf_Login::Tf_Login(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Login"), ui::tituloAplicacao(), parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(882, 341);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSize(8);
    setFont(base);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0x06, 0x78, 0x99));
    panel->setPalette(pal);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Image1 = new QLabel(panel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(1, 1);
    Image1->setScaledContents(true);
    // The picture is drawn at 577 by 340 and scales with its label, which stretches over whatever
    // width the 305-pixel side panel leaves.
    Image1->setPixmap(desenhaCaminhaoNaSerra(QSize(577, 340)));
    row->addWidget(Image1, 1);

    auto* side = new QFrame(panel);
    side->setObjectName(QStringLiteral("Shape1"));
    side->setFixedWidth(305);
    side->setAutoFillBackground(true);
    QPalette white = side->palette();
    white.setColor(QPalette::Window, Qt::white);
    side->setPalette(white);
    row->addWidget(side);

    auto* col = new QVBoxLayout(side);
    col->setContentsMargins(36, 24, 36, 28);
    col->setSpacing(8);

    lblTitulo = new QLabel(QStringLiteral("QMR"), side);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont oswald(QStringLiteral("DejaVu Sans Condensed"));
    oswald.setPixelSize(27);
    oswald.setBold(true);
    lblTitulo->setFont(oswald);
    lblTitulo->setAlignment(Qt::AlignCenter);

    lblSistema = new QLabel(QStringLiteral("Sistema Gerenciador de quelmar"), side);
    lblSistema->setObjectName(QStringLiteral("lblSistema"));
    lblSistema->setAlignment(Qt::AlignCenter);

    lblLogin = new QLabel(QStringLiteral("Login"), side);
    lblLogin->setObjectName(QStringLiteral("lblLogin"));
    QFont semibold(QStringLiteral("DejaVu Sans"));
    semibold.setPixelSize(27);
    semibold.setBold(true);
    lblLogin->setFont(semibold);
    lblLogin->setAlignment(Qt::AlignCenter);
    QPalette blue = lblLogin->palette();
    blue.setColor(QPalette::WindowText, QColor(0x1A, 0xBC, 0xDF));
    lblLogin->setPalette(blue);

    cxTextEdit1 = new UpperLineEdit(side);
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    cxTextEdit1->setMaxLength(100);
    cxTextEdit1->setPlaceholderText(QStringLiteral("Usuário"));
    cxTextEdit1->setMinimumHeight(26);

    cxTextEdit2 = new UpperLineEdit(side);
    cxTextEdit2->setObjectName(QStringLiteral("cxTextEdit2"));
    cxTextEdit2->setEchoMode(QLineEdit::Password);
    cxTextEdit2->setMaxLength(100);
    cxTextEdit2->setPlaceholderText(QStringLiteral("Senha"));
    cxTextEdit2->setMinimumHeight(26);

    cxButton1 = new QPushButton(QStringLiteral("Entrar"), side);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    // Enter is handled by the edits themselves, never by a default button.
    cxButton1->setAutoDefault(false);
    cxButton1->setDefault(false);
    cxButton1->setMinimumHeight(30);

    col->addWidget(lblTitulo);
    col->addWidget(lblSistema);
    col->addSpacing(10);
    col->addWidget(lblLogin);
    col->addSpacing(6);
    col->addWidget(cxTextEdit1);
    col->addWidget(cxTextEdit2);
    col->addSpacing(6);
    col->addWidget(cxButton1);
    col->addStretch(1);

    // Tab runs user, button, password, so from the user field Tab reaches the button before the
    // password.
    setTabOrder(cxTextEdit1, cxButton1);
    setTabOrder(cxButton1, cxTextEdit2);

    // This statement is only the initial text; each login attempt replaces it.
    q_usuario =
        new db::DataQuery(QStringLiteral("q_usuario"), this, QStringLiteral("SELECT A.* FROM USUARIO A"));

    connect(cxButton1, &QPushButton::clicked, this, &Tf_Login::cxButton1Click);
    cxTextEdit1->installEventFilter(this);
    cxTextEdit2->installEventFilter(this);
    cxTextEdit1->setFocus();
}

// Reacts to key release, not press, and then hands every event to the base class's filter.
bool Tf_Login::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == cxTextEdit1)
            cxTextEdit1KeyUp(key);
        else if (watched == cxTextEdit2)
            cxTextEdit2KeyUp(key);
    }
    return ui::Tela::eventFilter(watched, event);
}

void Tf_Login::cxTextEdit1KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        cxTextEdit2->setFocus();
}

void Tf_Login::cxTextEdit2KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The check runs and focus returns to the user field whatever the result.
        cxButton1Click();
        cxTextEdit1->setFocus();
    }
}

void Tf_Login::cxButton1Click() {
    try {
        // Closed before its statement changes; the typed name is bound as a parameter, not spliced
        // into the SQL.
        q_usuario->close();
        q_usuario->setSql(QStringLiteral("SELECT A.CODIGO, A.NOME, A.SENHA, A.USUARIO FROM USUARIO A "
                                         "WHERE A.USUARIO = :usuario ORDER BY A.CODIGO"));
        q_usuario->setParams({{QStringLiteral("usuario"), cxTextEdit1->text()}});
        q_usuario->open();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    // An empty USUARIO on the current row counts as no such user; when several rows share the
    // name, the ORDER BY puts the lowest CODIGO first.
    if (q_usuario->fieldByName(QStringLiteral("USUARIO")).toString().isEmpty()) {
        ui::messageBox(QStringLiteral("Informe um usuario Cadastrado !"), QStringLiteral("Atenção !"),
                       ui::MB_ICONINFORMATION);
        return;
    }
    // The stored SENHA and the typed text both go to usuarios::confereSenha, which decides the
    // match.
    if (!usuarios::confereSenha(q_usuario->fieldByName(QStringLiteral("SENHA")).toString(),
                                cxTextEdit2->text())) {
        ui::messageBox(QStringLiteral("Senha Invalida !"), QStringLiteral("Atenção !"),
                       ui::MB_ICONINFORMATION);
        return;
    }
    // Checked because f_Principal is a global that the screen table sets after this window and
    // destruirTelas resets to null.
    if (f_Principal) {
        f_Principal->mostrar();
        f_Principal->avisaHabilitacoes(QDate::currentDate());
    }
}

void Tf_Login::closeEvent(QCloseEvent* event) {
    ui::Tela::closeEvent(event);
    // Quits only when the base class accepted the close; a refusal there keeps the program
    // running.
    if (event->isAccepted())
        QCoreApplication::quit();
}
