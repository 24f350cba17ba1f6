#pragma once

#include "core/db/dataquery.h"
#include "core/ui/screens.h"

class QLabel;
class QPushButton;
class UpperLineEdit;

/// The login screen, the application's main window: closing it ends the program.
class Tf_Login : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_Login(QWidget* parent = nullptr);

    /// The login check ("Entrar", or Enter in the password edit).
    void cxButton1Click();

    QLabel* Image1;
    QLabel* lblTitulo;
    QLabel* lblSistema;
    QLabel* lblLogin;
    UpperLineEdit* cxTextEdit1;
    UpperLineEdit* cxTextEdit2;
    QPushButton* cxButton1;
    db::DataQuery* q_usuario;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void cxTextEdit1KeyUp(int key);
    void cxTextEdit2KeyUp(int key);
};

extern Tf_Login* f_Login;
