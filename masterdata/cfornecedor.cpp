/*
 * Form for registering a new supplier or changing an existing one, chosen by operacao: 0 inserts,
 * any other value updates the row keyed by codfornec. valores gathers the inputs into named
 * parameters, sending empty texts as database nulls. The insert or update then runs them in one
 * transaction. After a successful save, the supplier search list is reopened when that screen
 * exists, and the form is cleared and closed; on refusal or failure it stays open with its inputs.
 */
#include "masterdata/cfornecedor.h"

#include "core/ui/messagebox.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/fornecedorconsulta.h"
#include "masterdata/fornecedorsql.h"
#include "masterdata/teclaenter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

Tf_CFornecedor* f_CFornecedor = nullptr;

namespace {

const QString kAtencao = QStringLiteral("Atenção !");
const QString kConfirmacao = QStringLiteral("Confirmação");

UpperLineEdit* edit(QWidget* parent, const char* name, int largura) {
    auto* e = new UpperLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // The maximum length is the width the caller passes.
    e->setMaxLength(largura);
    return e;
}

/// An input with its label to the left, at `coluna` and the next column(s).
void poe(QGridLayout* g, const QString& texto, QWidget* campo, int linha, int coluna, int colunas = 1) {
    auto* l = new QLabel(texto);
    l->setBuddy(campo);
    g->addWidget(l, linha, coluna);
    // The input spans `colunas` columns, starting one past its label.
    g->addWidget(campo, linha, coluna + 1, 1, colunas);
}

QVariant textoOuNull(const UpperLineEdit* e) {
    // An empty input is sent as db::nullText() rather than as an empty text.
    return e->text().isEmpty() ? db::nullText() : QVariant(e->text());
}

} // namespace

Tf_CFornecedor::Tf_CFornecedor(QWidget* parent)
    : ui::Tela(QStringLiteral("f_CFornecedor"), QStringLiteral("Cadastro de Fornecedor"), parent) {
    resize(896, 297);

    // Widths of the FORNECEDOR columns: nothing longer can be typed.
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    auto* informacao = new QWidget;
    informacao->setObjectName(QStringLiteral("cxTabSheet1"));
    cxPageControl1->addTab(informacao, QStringLiteral("Informação"));
    edtRazao = edit(informacao, "edtRazao", 100);
    edtCNPJ = edit(informacao, "edtCNPJ", 20);
    edtFantasia = edit(informacao, "edtFantasia", 100);
    ckAtivo = new QCheckBox(QStringLiteral("Ativo"), informacao);
    ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
    // A new supplier starts active, and limpatela restores that.
    ckAtivo->setChecked(true);
    auto* g1 = new QGridLayout(informacao);
    poe(g1, QStringLiteral("Razão Social"), edtRazao, 0, 0);
    poe(g1, QStringLiteral("CNPJ/CPF"), edtCNPJ, 0, 2);
    poe(g1, QStringLiteral("Nome Fantasia"), edtFantasia, 1, 0);
    g1->addWidget(ckAtivo, 1, 3);
    g1->setColumnStretch(1, 3);
    g1->setColumnStretch(3, 1);

    cxPageControl2 = new QTabWidget(this);
    cxPageControl2->setObjectName(QStringLiteral("cxPageControl2"));
    auto* endereco = new QWidget;
    endereco->setObjectName(QStringLiteral("cxTabSheet2"));
    cxPageControl2->addTab(endereco, QStringLiteral("Endereço"));
    edtCep = edit(endereco, "edtCep", 20);
    edtCidade = edit(endereco, "edtCidade", 100);
    edtPais = edit(endereco, "edtPais", 100);
    edtEndereco = edit(endereco, "edtEndereco", 100);
    edtUF = edit(endereco, "edtUF", 2);
    edtUF->setMaximumWidth(48);
    auto* g2 = new QGridLayout(endereco);
    poe(g2, QStringLiteral("CEP"), edtCep, 0, 0);
    poe(g2, QStringLiteral("Cidade"), edtCidade, 0, 2);
    poe(g2, QStringLiteral("País"), edtPais, 0, 4);
    poe(g2, QStringLiteral("Endereço"), edtEndereco, 1, 0, 3);
    poe(g2, QStringLiteral("Estado"), edtUF, 1, 4);
    g2->setColumnStretch(1, 1);
    g2->setColumnStretch(3, 2);
    g2->setColumnStretch(5, 1);

    cxButton3 = new QPushButton(QStringLiteral("Salvar"), this);
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    cxButton3->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // The picture stands to the right of the caption.
    cxButton3->setLayoutDirection(Qt::RightToLeft);
    cxButton3->setMinimumSize(90, 33);
    // Enter does not press Salvar as a default button; keyPressEvent handles it.
    cxButton3->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cxButton3);
    auto* tela = new QVBoxLayout(this);
    tela->addWidget(cxPageControl1);
    tela->addWidget(cxPageControl2);
    tela->addStretch(1);
    tela->addLayout(botoes);

    QWidget::setTabOrder(edtRazao, edtCNPJ);
    QWidget::setTabOrder(edtCNPJ, edtFantasia);
    QWidget::setTabOrder(edtFantasia, ckAtivo);
    QWidget::setTabOrder(ckAtivo, edtCep);
    QWidget::setTabOrder(edtCep, edtCidade);
    QWidget::setTabOrder(edtCidade, edtPais);
    QWidget::setTabOrder(edtPais, edtEndereco);
    QWidget::setTabOrder(edtEndereco, edtUF);
    QWidget::setTabOrder(edtUF, cxButton3);
    // The tab bars themselves take no focus: Tab goes from input to input.
    for (QTabWidget* t : {cxPageControl1, cxPageControl2})
        t->tabBar()->setFocusPolicy(Qt::NoFocus);

    connect(cxButton3, &QPushButton::clicked, this, &Tf_CFornecedor::cxButton3Click);
}

Tf_CFornecedor::~Tf_CFornecedor() {
    // The global is cleared only when it points here, so another instance registered there is left
    // alone.
    if (f_CFornecedor == this)
        f_CFornecedor = nullptr;
}

void Tf_CFornecedor::keyPressEvent(QKeyEvent* event) {
    // enterAvanca gets Enter first; any key it does not handle goes to the base class.
    if (!enterAvanca(this, event))
        ui::Tela::keyPressEvent(event);
}

void Tf_CFornecedor::limpatela() {
    for (UpperLineEdit* e : {edtCep, edtCidade, edtPais, edtEndereco, edtUF, edtRazao, edtCNPJ, edtFantasia})
        e->clear();
    ckAtivo->setChecked(true);
}

QString Tf_CFornecedor::retornaAtivo() const {
    // The box maps to "A" or "I". mostraSituacao reads it back, where only "I" unchecks, so any
    // other code, even an empty one, shows as active.
    return ckAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
}

void Tf_CFornecedor::mostraSituacao(const QString& situacao) {
    ckAtivo->setChecked(situacao != QLatin1String("I"));
}

QString Tf_CFornecedor::retornaCodfornec() {
    // The next IDFORNEC of FORNECEDOR, taken inside the insert's transaction.
    return QString::number(db::nextKey(QStringLiteral("FORNECEDOR"), QStringLiteral("IDFORNEC")));
}

db::Params Tf_CFornecedor::valores() const {
    return {{QStringLiteral("razaosocial"), textoOuNull(edtRazao)},
            {QStringLiteral("fantasia"), textoOuNull(edtFantasia)},
            {QStringLiteral("cnpj"), textoOuNull(edtCNPJ)},
            {QStringLiteral("situacao"), retornaAtivo()},
            {QStringLiteral("cep"), textoOuNull(edtCep)},
            {QStringLiteral("endereco"), textoOuNull(edtEndereco)},
            {QStringLiteral("cidade"), textoOuNull(edtCidade)},
            {QStringLiteral("pais"), textoOuNull(edtPais)},
            {QStringLiteral("uf"), textoOuNull(edtUF)}};
}

bool Tf_CFornecedor::insertFornecedor() {
    // A text of blanks names nothing either.
    for (const UpperLineEdit* e : {edtFantasia, edtRazao, edtCNPJ}) {
        // The three names are checked in turn, and any blank one gives the same message before the
        // database is touched.
        if (e->text().trimmed().isEmpty()) {
            ui::messageBox(QStringLiteral("Campos obrigatorio (Razão Social, Fantasia, CNPJ/CPF )"), kAtencao,
                           ui::MB_OK | ui::MB_ICONINFORMATION);
            return false;
        }
    }
    db::Params p = valores();
    // codfornec is assigned inside the transaction. It is restored on failure so the form keeps no
    // key that was never stored.
    const QString anterior = codfornec;
    try {
        db::inTransaction([&] {
            // The key is taken and used in the same transaction that inserts the row.
            codfornec = retornaCodfornec();
            p.insert(QStringLiteral("idfornec"), codfornec.toLongLong());
            FConexao.executar(fornecedorsql::insert(), p);
        });
    } catch (const db::DbError&) {
        codfornec = anterior;
        ui::showError(QStringLiteral("Erro na Inclusão do Fornecedor"));
        return false;
    }
    ui::messageBox(QStringLiteral("Fornecedor cadastrado com sucesso !"), kConfirmacao,
                   ui::MB_OK | ui::MB_ICONINFORMATION);
    return true;
}

bool Tf_CFornecedor::updateFornecedor() {
    bool chaveOk = false;
    // A key that does not parse, such as an empty one when no supplier was chosen, is refused
    // before the database is touched.
    const qint64 chave = codfornec.trimmed().toLongLong(&chaveOk);
    if (!chaveOk) {
        ui::messageBox(QStringLiteral("Nenhum fornecedor selecionado !"), kAtencao,
                       ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    db::Params p = valores();
    p.insert(QStringLiteral("idfornec"), chave);
    int alterados = 0;
    try {
        db::inTransaction(
            [&] { alterados = db::exec(fornecedorsql::update(), p, FConexao.GetCon()).numRowsAffected(); });
    } catch (const db::DbError&) {
        ui::showError(QStringLiteral("Erro na alteração do Fornecedor"));
        return false;
    }
    // Deleted meanwhile on another desktop: say so rather than report a change of nothing.
    if (alterados == 0) {
        ui::messageBox(QStringLiteral("Fornecedor não encontrado: pode ter sido excluído !"), kAtencao,
                       ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    ui::messageBox(QStringLiteral("Fornecedor Alterado com sucesso !"), kConfirmacao,
                   ui::MB_OK | ui::MB_ICONINFORMATION);
    return true;
}

void Tf_CFornecedor::cxButton3Click() {
    // operacao 0 inserts; any other value updates.
    const bool gravou = operacao == 0 ? insertFornecedor() : updateFornecedor();
    if (!gravou)
        return;
    // A failed refresh of the search list is shown, but the save stands and the form still closes.
    if (f_FornecedorConsulta) {
        try {
            f_FornecedorConsulta->reabreLista();
        } catch (const db::DbError& e) {
            ui::showError(e.text());
        }
    }
    // Clearing before closing makes the next opening start empty and active.
    limpatela();
    close();
}
