/*
 * Registers a new gate for a branch: a branch combo box, a gate name and "Salvar". The branch list
 * is re-read on each activation through FormActivate, and the branch already shown is kept. On
 * save, btnSalvaClick requires both inputs, and insert turns the combo text into a branch code and
 * refuses code 0. In one transaction, insert then takes the next gate key and inserts the row.
 * Only a successful save clears the inputs; a refusal keeps what was typed.
 */
#include "masterdata/cportaria.h"

#include "core/ui/messagebox.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/portariasql.h"
#include "masterdata/teclaenter.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

Tf_CPortaria* f_CPortaria = nullptr;

namespace {
const QString kAtencao = QStringLiteral("Atenção !");
} // namespace

Tf_CPortaria::Tf_CPortaria(QWidget* parent)
    : ui::Tela(QStringLiteral("f_CPortaria"), QStringLiteral("Cadastro de Portaria"), parent) {
    resize(811, 96);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    // The tab bar takes no focus, so Tab moves only between the inputs and the button.
    cxPageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* aba = new QWidget;
    aba->setObjectName(QStringLiteral("cxTabSheet1"));
    cxPageControl1->addTab(aba, QStringLiteral("Filial / Portaria"));

    cbFilial = new UpperComboBox(aba);
    cbFilial->setObjectName(QStringLiteral("cbFilial"));
    cbFilial->setInsertPolicy(QComboBox::NoInsert);
    // "code - trade name": a code of up to 20 digits, " - ", FILIAL.FANTASIA (100).
    cbFilial->setMaxLength(123);
    edtPortaria = new UpperLineEdit(aba);
    edtPortaria->setObjectName(QStringLiteral("edtPortaria"));
    edtPortaria->setMaxLength(100); // PORTARIA.PORTARIA
    btnSalva = new QPushButton(QStringLiteral("Salvar"), aba);
    btnSalva->setObjectName(QStringLiteral("btnSalva"));
    // A focused button does not become the default button; Enter is left to keyPressEvent.
    btnSalva->setAutoDefault(false);

    auto* filial = new QLabel(QStringLiteral("Filial"), aba);
    filial->setBuddy(cbFilial);
    auto* portaria = new QLabel(QStringLiteral("Portaria"), aba);
    portaria->setBuddy(edtPortaria);
    auto* g = new QGridLayout(aba);
    g->addWidget(filial, 0, 0);
    g->addWidget(cbFilial, 0, 1);
    g->addWidget(portaria, 0, 2);
    g->addWidget(edtPortaria, 0, 3);
    g->addWidget(btnSalva, 1, 3, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* tela = new QVBoxLayout(this);
    tela->setContentsMargins(2, 2, 2, 2);
    tela->addWidget(cxPageControl1);

    // Tab goes from the gate name to the branch, although the branch is laid out first.
    QWidget::setTabOrder(edtPortaria, cbFilial);
    QWidget::setTabOrder(cbFilial, btnSalva);

    connect(btnSalva, &QPushButton::clicked, this, &Tf_CPortaria::btnSalvaClick);
}

Tf_CPortaria::~Tf_CPortaria() {
    // Clears the global only when it points to this window, so later checks of f_CPortaria see
    // null rather than a destroyed window.
    if (f_CPortaria == this)
        f_CPortaria = nullptr;
}

void Tf_CPortaria::keyPressEvent(QKeyEvent* event) {
    if (!enterAvanca(this, event))
        ui::Tela::keyPressEvent(event);
}

void Tf_CPortaria::FormActivate() {
    // A failed reload shows the error; the list stays as clearItems and the partial fill left it.
    try {
        carregaComboBoxFilial();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

void Tf_CPortaria::carregaComboBoxFilial() {
    // Re-reading the list on every activation must not take away the branch the operator chose.
    const QString mostrada = cbFilial->text();
    cbFilial->clearItems();
    FFuncoes.CarregaComboDev(cbFilial, portariasql::listaFiliais(), QStringLiteral("FANTASIA"));
    cbFilial->setText(mostrada);
}

void Tf_CPortaria::limpa() {
    cbFilial->setText(QString());
    edtPortaria->clear();
}

qint64 Tf_CPortaria::retornaIdPortaria() {
    return db::nextKey(QStringLiteral("PORTARIA"), QStringLiteral("CODIGOPORTARIA"));
}

qint64 Tf_CPortaria::retornaCodFilial() {
    return FFuncoes.retornaIdCombobox(portariasql::codFilial(), QStringLiteral("CODIGO"),
                                      {{QStringLiteral("fantasia"), cbFilial->text()}});
}

bool Tf_CPortaria::insert() {
    qint64 filial = 0;
    try {
        // The branch is resolved before the transaction, so a lookup error never opens one.
        filial = retornaCodFilial();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
    // A gate of branch 0 would belong to no branch.
    if (filial == 0) {
        ui::messageBox(QStringLiteral("Filial não cadastrada: escolha uma filial da lista !"), kAtencao,
                       ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    try {
        db::inTransaction([&] {
            // The key is taken inside the transaction, so the key and the insert commit or fail
            // together.
            const qint64 chave = retornaIdPortaria();
            FConexao.executar(portariasql::insert(), {{QStringLiteral("codigoportaria"), chave},
                                                      {QStringLiteral("codfilial"), filial},
                                                      {QStringLiteral("portaria"), edtPortaria->text()}});
        });
    } catch (const db::DbError&) {
        // Shows a fixed message instead of the database text, and keeps the inputs for another
        // try.
        ui::showError(QStringLiteral("Erro na Inclusão"));
        return false;
    }
    ui::messageBox(QStringLiteral("Portaria cadastrado com sucesso !"), QStringLiteral("Confirmação"),
                   ui::MB_OK | ui::MB_ICONINFORMATION);
    return true;
}

void Tf_CPortaria::btnSalvaClick() {
    // Trimmed checks reject inputs of only spaces, but the stored name is the untrimmed text.
    if (cbFilial->text().trimmed().isEmpty() || edtPortaria->text().trimmed().isEmpty()) {
        ui::messageBox(QStringLiteral("Informe a filial e a Descrição da Portaria"), kAtencao,
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    if (insert())
        limpa();
}
