/*
 * Builds the model entry screen: a form with the model name, spare wheel count, type, brand and
 * layout, and below it the picture of the chosen layout. FormCreate fills the three combos once,
 * in the constructor; a database failure there is shown and the screen is still built. Save reads
 * and checks the spare count, turns the three combo texts into codes, and inserts the model with a
 * key taken inside the insert's transaction. Then it runs aposGravar and closes. A refused or
 * failed save keeps every input as typed.
 */
#include "masterdata/tipodetransporte.h"

#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoes.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/layoutveiculo.h"
#include "masterdata/leitura.h"
#include "masterdata/teclaenter.h"
#include "masterdata/veiculocomum.h"
#include "masterdata/veiculosql.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

Tf_TipoDeTransporte* f_TipoDeTransporte = nullptr;

namespace {

// Maximum length of the model name and of the names typed into the three combos.
constexpr int kNome = 100;

// Creates a widget of type T under `parent` and gives it the object name.
template <typename T> T* controle(const char* nome, QWidget* parent) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace

Tf_TipoDeTransporte::Tf_TipoDeTransporte(QWidget* parent)
    : ui::Tela(QStringLiteral("f_TipoDeTransporte"), QStringLiteral("Cadastro de Modelo"), parent)
    , FFuncoes(TFuncoes::Create()) {
    auto* topo = new QTabWidget(this);
    topo->setObjectName(QStringLiteral("cxPageControl1"));
    auto* info = new QWidget;
    info->setAutoFillBackground(true);
    // The selector matches only the sheet's own name, so the white background does not spread to
    // the inputs inside it.
    info->setStyleSheet(QStringLiteral("QWidget#cxTabSheet1 { background-color: white; }"));
    info->setObjectName(QStringLiteral("cxTabSheet1"));
    topo->addTab(info, QStringLiteral("Infomações"));

    edtModelo = controle<UpperLineEdit>("edtModelo", info);
    edtQuantidadeEstepe = controle<UpperLineEdit>("edtQuantidadeEstepe", info);
    edtTipoModelo = controle<UpperComboBox>("edtTipoModelo", info);
    edtMarca = controle<UpperComboBox>("edtMarca", info);
    edtLayout = controle<UpperComboBox>("edtLayout", info);
    // Layout names keep the case in which they were loaded or typed. That same text reaches the
    // picture and the code look-up unchanged.
    edtLayout->upperLineEdit()->setUpperCase(false);
    cxButton1 = veiculo::botao(info, "cxButton1", QStringLiteral("Salvar"));
    edtModelo->setMaxLength(kNome);
    // Three characters are enough for 0 to 999, the range Insert accepts.
    edtQuantidadeEstepe->setMaxLength(3);
    edtQuantidadeEstepe->setMaximumWidth(80);
    for (UpperComboBox* c : {edtTipoModelo, edtMarca, edtLayout})
        c->setMaxLength(kNome);

    auto rotulo = [info](const QString& t, QWidget* w) {
        auto* l = new QLabel(t, info);
        l->setBuddy(w);
        return l;
    };
    auto* g = new QGridLayout(info);
    g->setContentsMargins(12, 10, 12, 10);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    g->addWidget(rotulo(QStringLiteral("Modelo"), edtModelo), 0, 0);
    g->addWidget(edtModelo, 0, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Quantidade de estepes"), edtQuantidadeEstepe), 1, 0);
    g->addWidget(edtQuantidadeEstepe, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Tipo do modelo"), edtTipoModelo), 2, 0);
    g->addWidget(edtTipoModelo, 2, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Marca"), edtMarca), 0, 4);
    g->addWidget(edtMarca, 0, 5);
    g->addWidget(rotulo(QStringLiteral("Layout"), edtLayout), 1, 4);
    g->addWidget(edtLayout, 1, 5);
    g->addWidget(cxButton1, 2, 5, Qt::AlignRight);
    // Columns 2 and 5 absorb extra width, and column 3 is a fixed gap between the two halves of
    // the form.
    g->setColumnStretch(2, 1);
    g->setColumnMinimumWidth(3, 24);
    g->setColumnStretch(5, 1);

    auto* baixo = new QTabWidget(this);
    baixo->setObjectName(QStringLiteral("cxPageControl2"));
    auto* layout = new QWidget;
    layout->setObjectName(QStringLiteral("cxTabSheet2"));
    layout->setAutoFillBackground(true);
    layout->setStyleSheet(QStringLiteral("QWidget#cxTabSheet2 { background-color: #E6E6E6; }"));
    baixo->addTab(layout, QStringLiteral("Layout"));
    Image1 = new QLabel(layout);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedSize(820, 400);
    auto* c = new QVBoxLayout(layout);
    c->addWidget(Image1, 0, Qt::AlignCenter);

    auto* tela = new QVBoxLayout(this);
    tela->setContentsMargins(6, 6, 6, 6);
    tela->addWidget(topo);
    tela->addWidget(baixo, 1);

    // The tab chain runs down the left half and then the right half, ending on Salvar. Enter walks
    // the same chain through enterAvanca's Tab.
    setTabOrder(edtModelo, edtQuantidadeEstepe);
    setTabOrder(edtQuantidadeEstepe, edtTipoModelo);
    setTabOrder(edtTipoModelo, edtMarca);
    setTabOrder(edtMarca, edtLayout);
    setTabOrder(edtLayout, cxButton1);

    // activated fires only when the user picks an item, not when code sets the text, so the
    // picture follows the operator's choice.
    connect(edtLayout, &QComboBox::activated, this, [this] { edtLayoutClick(); });
    connect(cxButton1, &QPushButton::clicked, this, &Tf_TipoDeTransporte::cxButton1Click);
    setFixedSize(896, 620);
    // FormCreate runs only after every widget exists. A failure leaves empty combos that can still
    // be typed into.
    try {
        FormCreate();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

Tf_TipoDeTransporte::~Tf_TipoDeTransporte() = default;

void Tf_TipoDeTransporte::FormCreate() {
    // The combos are filled in this order: layout, brand, type. An exception in one stops the
    // rest, so the later combos stay empty.
    carregaComboBoxLayout();
    carregaComboBoxMarca();
    carregaComboBoxTipo();
}

void Tf_TipoDeTransporte::carregaComboBoxLayout() {
    FFuncoes->CarregaCombo(edtLayout, veiculosql::listaLayouts(), QStringLiteral("DESCRICAO"));
}

void Tf_TipoDeTransporte::carregaComboBoxMarca() {
    FFuncoes->CarregaCombo(edtMarca, veiculosql::listaMarcas(), QStringLiteral("MARCA"));
}

void Tf_TipoDeTransporte::carregaComboBoxTipo() {
    FFuncoes->CarregaCombo(edtTipoModelo, veiculosql::listaTiposModelo(), QStringLiteral("TIPOMODELO"));
}

qint64 Tf_TipoDeTransporte::RetornaCodMarca() {
    // The combo's shown text is bound as :nome, so a typed name that is not in the list finds no
    // matching row.
    return FFuncoes->retornaIdCombobox(veiculosql::codMarca(), QStringLiteral("CODMARCA"),
                                       {{QStringLiteral("nome"), edtMarca->text()}});
}
qint64 Tf_TipoDeTransporte::RetornaCodTipo() {
    return FFuncoes->retornaIdCombobox(veiculosql::codTipoModelo(), QStringLiteral("CODTIPOMODELO"),
                                       {{QStringLiteral("nome"), edtTipoModelo->text()}});
}
qint64 Tf_TipoDeTransporte::RetornaCodLayout() {
    return FFuncoes->retornaIdCombobox(veiculosql::codLayout(), QStringLiteral("CODLAYOUT"),
                                       {{QStringLiteral("nome"), edtLayout->text()}});
}

qint64 Tf_TipoDeTransporte::RetornaIdModelo() {
    return db::value(veiculosql::proximoModelo()).toLongLong();
}

void Tf_TipoDeTransporte::edtLayoutClick() {
    layoutveiculo::mostra(Image1, edtLayout->text());
}

bool Tf_TipoDeTransporte::Insert() {
    // The number of spare wheels is a whole number; empty is stored as nothing.
    brasil::Number estepes;
    // The first refusal ends the save. leitura::inteiro has already shown the message and moved
    // the focus.
    if (!leitura::inteiro(edtQuantidadeEstepe, QStringLiteral("Quantidade de estepes"), estepes))
        return false;
    // A negative count, or one above 999, gets the same refusal as unreadable text.
    if (estepes.value < 0 || estepes.value > 999) {
        leitura::aviso(brasil::invalidNumberMessage(QStringLiteral("Quantidade de estepes")),
                       edtQuantidadeEstepe);
        return false;
    }
    try {
        // The three look-ups run before the transaction. A DbError from any of them is caught by
        // the same catch as the insert's, with the same message.
        const qint64 tipo = RetornaCodTipo();
        const qint64 marca = RetornaCodMarca();
        const qint64 layout = RetornaCodLayout();
        db::inTransaction([&] {
            // The key is taken inside the same transaction as the insert that uses it.
            const qint64 chave = db::nextKey(QStringLiteral("MODELO"), QStringLiteral("CODMODELO"));
            db::exec(veiculosql::insertModelo(),
                     {{QStringLiteral("codmodelo"), chave},
                      {QStringLiteral("modelo"), edtModelo->text()},
                      {QStringLiteral("quantidadeestepe"), leitura::valorInteiro(estepes)},
                      {QStringLiteral("codtipomodelo"), tipo},
                      {QStringLiteral("codmarca"), marca},
                      {QStringLiteral("codlayout"), layout}});
        });
    } catch (const db::DbError&) {
        ui::showError(QStringLiteral("Erro na Inclusão"));
        return false;
    }
    veiculo::confirmacao(QStringLiteral("Layout cadastrado com sucesso !"));
    return true;
}

void Tf_TipoDeTransporte::cxButton1Click() {
    // A refused or failed insert returns here, so the screen stays open with everything as typed.
    if (!Insert())
        return;
    // The list reloads before this entry closes.
    if (aposGravar)
        aposGravar();
    accept();
}

void Tf_TipoDeTransporte::keyPressEvent(QKeyEvent* event) {
    // Keys other than Enter get the screen's usual handling.
    if (!enterAvanca(this, event))
        ui::Tela::keyPressEvent(event);
}
