/*
 * Builds the vehicle entry screen from five stacked single-tab panels and a Save button, and saves
 * one vehicle as an insert or an update. The combos stay empty until preencheComboBox fills them.
 * The model is chosen in the Tf_Modelo list handed over through entregaModelos, and that list's
 * double click writes the name into the disabled model input. Button1Click checks the required
 * inputs in order. leEntrada then reads numbers, dates and name-to-code look-ups into an Entrada,
 * and grava writes it in one transaction, taking a new key only for an insert. After a successful
 * save, aposGravar runs and the screen closes.
 */
#include "masterdata/veiculo.h"

#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoes.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/leitura.h"
#include "masterdata/modelo.h"
#include "masterdata/teclaenter.h"
#include "masterdata/veiculocomum.h"
#include "masterdata/veiculosql.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

Tf_Veiculo* f_Veiculo = nullptr;

using veiculo::atencao;

namespace {

// Column widths of VEICULO and of the names the combos show.
constexpr int kTexto = 100;
constexpr int kPlaca = 20;
constexpr int kUF = 3;
constexpr int kSituacao = 30;
constexpr int kMedida = 50;
constexpr int kNumero = 20;
// CAPACIDADE1/2 are dec(10,2).
constexpr double kCapacidadeMaxima = 99999999.99;

// Creates a widget of type T under `parent` and gives it the object name.
template <typename T> T* controle(const char* nome, QWidget* parent) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The caption is parented to the input's own parent, so each input must already sit on its sheet
// when its caption is made.
QLabel* rotulo(const QString& texto, QWidget* buddy) {
    auto* l = new QLabel(texto, buddy->parentWidget());
    l->setBuddy(buddy);
    return l;
}

/// A panel of its own with one tab, as the entry stacks five of them.
QWidget* painel(QVBoxLayout* tela, QWidget* dono, const char* nome, const QString& aba) {
    // The tab control is parented to the screen and added to its vertical layout. The returned
    // sheet is owned by the tab control once addTab runs.
    auto* p = new QTabWidget(dono);
    p->setObjectName(QString::fromLatin1(nome));
    auto* folha = new QWidget;
    p->addTab(folha, aba);
    tela->addWidget(p);
    return folha;
}

// Every panel's grid uses the same margins and spacing, so the five panels line up.
QGridLayout* grade(QWidget* folha) {
    auto* g = new QGridLayout(folha);
    g->setContentsMargins(10, 6, 10, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    return g;
}

/// An empty optional text is stored as NULL, so two vehicles without a chassis or RENAVAM do not
/// clash on their uniqueness constraints.
QVariant textoOuNulo(const QString& texto) {
    return texto.isEmpty() ? db::nullText() : QVariant(texto);
}

} // namespace

/// The vehicle as typed, read and checked before anything is written.
struct Tf_Veiculo::Entrada {
    // Texts are copied as typed. Every code is 0 until leEntrada fills it through a look-up.
    QString veiculo, situacao, proprietario, placa, cidade, uf, antt, renavam, chassi, cor;
    qint64 codmodelo = 0, codgrupo = 0, codfilial = 0, codcentrodecusto = 0, codmedida = 0;
    qint64 codcombustivel1 = 0, codcombustivel2 = 0, codtipoproprietario = 0, codtipo = 0;
    double capacidade1 = 0, capacidade2 = 0;
    QDate fabricacao, modelo;
    // Stored as 1 or 0, from the Motorizado check box.
    int motorizado = 1;
};

Tf_Veiculo::Tf_Veiculo(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Veiculo"), QStringLiteral("Cadastro de Veiculo"), parent)
    , f_Funcoes(TFuncoes::Create()) {
    // The constructor only builds the widgets. The combos stay empty until preencheComboBox runs.
    montaTela();
}

Tf_Veiculo::~Tf_Veiculo() = default;

void Tf_Veiculo::montaTela() {
    auto* tela = new QVBoxLayout(this);
    tela->setContentsMargins(6, 6, 6, 6);
    tela->setSpacing(4);

    QWidget* info = painel(tela, this, "cxPageControl1", QStringLiteral("Informações"));
    edtVeiculo = controle<UpperLineEdit>("edtVeiculo", info);
    cbEmpresa = controle<UpperComboBox>("cbEmpresa", info);
    cxButton2 = veiculo::botao(info, "cxButton2", QStringLiteral("..."), 28);
    cxButton2->setToolTip(QStringLiteral("Escolher o modelo"));
    edtModelo = controle<UpperLineEdit>("edtModelo", info);
    // The model name is never typed here. It arrives through the model list's double click, and
    // limpaTela clears it.
    edtModelo->setEnabled(false);
    cbCentrodecusto = controle<UpperComboBox>("cbCentrodecusto", info);
    cbGrupoVeiculo = controle<UpperComboBox>("cbGrupoVeiculo", info);
    cbSituacao = controle<UpperComboBox>("cbSituacao", info);
    // The upper-case combo shows its three items in capitals, and that is what is stored.
    cbSituacao->addItems({QStringLiteral("ATIVO"), QStringLiteral("INATIVO"), QStringLiteral("VENDIDO")});
    // Clearing the shown text keeps the three items but starts Situação blank; a blank situation
    // is stored as NULL.
    cbSituacao->setText(QString());
    auto* g = grade(info);
    g->addWidget(rotulo(QStringLiteral("Veículo"), edtVeiculo), 0, 0);
    g->addWidget(edtVeiculo, 0, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Empresa"), cbEmpresa), 0, 3);
    g->addWidget(cbEmpresa, 0, 4);
    g->addWidget(rotulo(QStringLiteral("Modelo"), edtModelo), 1, 0);
    g->addWidget(edtModelo, 1, 1);
    g->addWidget(cxButton2, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Centro de Custo"), cbCentrodecusto), 1, 3);
    g->addWidget(cbCentrodecusto, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Grupo de veiculo"), cbGrupoVeiculo), 2, 0);
    g->addWidget(cbGrupoVeiculo, 2, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Situação"), cbSituacao), 2, 3);
    g->addWidget(cbSituacao, 2, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);

    // The trailing underscore keeps this variable apart from the controle template used on the
    // following lines.
    QWidget* controle_ = painel(tela, this, "cxPageControl2", QStringLiteral("Controle"));
    ckMotorizado = controle<QCheckBox>("ckMotorizado", controle_);
    ckMotorizado->setText(QStringLiteral("Motorizado"));
    // Motorizado starts checked, and limpaTela checks it again.
    ckMotorizado->setChecked(true);
    cbMedida = controle<UpperComboBox>("cbMedida", controle_);
    g = grade(controle_);
    g->addWidget(ckMotorizado, 0, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Unidade de medida"), cbMedida), 0, 3);
    g->addWidget(cbMedida, 0, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);

    // Builds both fuel panels the same way. The new combo and capacity edit are written back
    // through the two reference parameters.
    auto combustivel = [&](const char* nomePainel, const QString& aba, const char* combo, const char* edit,
                           UpperComboBox*& cb, UpperLineEdit*& cap) {
        QWidget* folha = painel(tela, this, nomePainel, aba);
        cb = controle<UpperComboBox>(combo, folha);
        cap = controle<UpperLineEdit>(edit, folha);
        // Capacities are numbers, so they are aligned to the right.
        cap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cap->setMaxLength(kNumero);
        QGridLayout* gc = grade(folha);
        gc->addWidget(rotulo(QStringLiteral("Combustivel"), cb), 0, 0);
        gc->addWidget(cb, 0, 1);
        gc->addWidget(rotulo(QStringLiteral("Capacidade do tanque"), cap), 0, 3);
        gc->addWidget(cap, 0, 4);
        gc->setColumnStretch(1, 1);
        gc->setColumnStretch(4, 1);
    };
    combustivel("cxPageControl3", QStringLiteral("Combustivel Principal"), "cbCombustivel1", "edtCapacidade1",
                cbCombustivel1, edtCapacidade1);
    combustivel("cxPageControl4", QStringLiteral("Combustivel Secundario"), "cbCombustivel2",
                "edtCapacidade2", cbCombustivel2, edtCapacidade2);

    QWidget* doc = painel(tela, this, "cxPageControl5", QStringLiteral("Documentação"));
    cbTipo = controle<UpperComboBox>("cbTipo", doc);
    cbTipo->upperLineEdit()->setUpperCase(false);
    edtProprietario = controle<UpperLineEdit>("edtProprietario", doc);
    edtPlaca = controle<UpperLineEdit>("edtPlaca", doc);
    edtCidade = controle<UpperLineEdit>("edtCidade", doc);
    edtUF = controle<UpperLineEdit>("edtUF", doc);
    edtANTT = controle<UpperLineEdit>("edtANTT", doc);
    dtFabricacao = controle<DateEdit>("dtFabricacao", doc);
    dtModelo = controle<DateEdit>("dtModelo", doc);
    edtRenavam = controle<UpperLineEdit>("edtRenavam", doc);
    edtChassi = controle<UpperLineEdit>("edtChassi", doc);
    cbTipoProprietario = controle<UpperComboBox>("cbTipoProprietario", doc);
    edtCor = controle<UpperLineEdit>("edtCor", doc);
    g = grade(doc);
    // Rows: owner type and owner; plate, city, UF and RNTRC-ANTT; the two dates, RENAVAM and
    // chassis; type and colour.
    g->addWidget(rotulo(QStringLiteral("Tipo proprietario"), cbTipoProprietario), 0, 0);
    g->addWidget(cbTipoProprietario, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Proprietario"), edtProprietario), 0, 2);
    g->addWidget(edtProprietario, 0, 3, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Placa"), edtPlaca), 1, 0);
    g->addWidget(edtPlaca, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Cidade"), edtCidade), 1, 2);
    g->addWidget(edtCidade, 1, 3);
    g->addWidget(rotulo(QStringLiteral("UF"), edtUF), 1, 4);
    g->addWidget(edtUF, 1, 5);
    g->addWidget(rotulo(QStringLiteral("RNTRC-ANTT"), edtANTT), 1, 6);
    g->addWidget(edtANTT, 1, 7);
    g->addWidget(rotulo(QStringLiteral("Ano Fabricado"), dtFabricacao), 2, 0);
    g->addWidget(dtFabricacao, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Ano Modelo"), dtModelo), 2, 2);
    g->addWidget(dtModelo, 2, 3);
    g->addWidget(rotulo(QStringLiteral("RENAVAM"), edtRenavam), 2, 4);
    g->addWidget(edtRenavam, 2, 5);
    g->addWidget(rotulo(QStringLiteral("Nº Chassi"), edtChassi), 2, 6);
    g->addWidget(edtChassi, 2, 7);
    g->addWidget(rotulo(QStringLiteral("Tipo"), cbTipo), 3, 0);
    g->addWidget(cbTipo, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Cor"), edtCor), 3, 2);
    g->addWidget(edtCor, 3, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 1);
    g->setColumnStretch(7, 2);
    edtUF->setMaximumWidth(60);

    Button1 = veiculo::botao(this, "Button1", QStringLiteral("Salvar"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(Button1);
    // The stretch pushes the Save row to the bottom of the fixed-size screen.
    tela->addStretch(1);
    tela->addLayout(rodape);

    for (UpperLineEdit* e :
         {edtVeiculo, edtModelo, edtProprietario, edtCidade, edtANTT, edtRenavam, edtChassi, edtCor})
        e->setMaxLength(kTexto);
    edtPlaca->setMaxLength(kPlaca);
    edtUF->setMaxLength(kUF);
    for (UpperComboBox* c :
         {cbCentrodecusto, cbGrupoVeiculo, cbCombustivel1, cbCombustivel2, cbTipoProprietario, cbTipo})
        c->setMaxLength(kTexto);
    cbEmpresa->setMaxLength(kTexto + 24); // "code - trade name"
    cbMedida->setMaxLength(kMedida);
    cbSituacao->setMaxLength(kSituacao);

    // This order is the path Tab, and therefore Enter, follows. In the document panel it visits
    // the vehicle type before the owner, and the owner type after the chassis. Qt skips the
    // disabled edtModelo when moving the focus.
    const QList<QWidget*> ordem = {
        edtVeiculo,     cbEmpresa,    cxButton2,       edtModelo,      cbCentrodecusto, cbGrupoVeiculo,
        cbSituacao,     ckMotorizado, cbMedida,        cbCombustivel1, edtCapacidade1,  cbCombustivel2,
        edtCapacidade2, cbTipo,       edtProprietario, edtPlaca,       edtCidade,       edtUF,
        edtANTT,        dtFabricacao, dtModelo,        edtRenavam,     edtChassi,       cbTipoProprietario,
        edtCor,         Button1};
    // Each step links one widget to the next: 26 widgets give 25 links.
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));

    connect(Button1, &QPushButton::clicked, this, &Tf_Veiculo::Button1Click);
    connect(cxButton2, &QPushButton::clicked, this, &Tf_Veiculo::cxButton2Click);
    setFixedSize(941, 624);
}

void Tf_Veiculo::entregaModelos(Tf_Modelo* lista) {
    // The list is not owned. With a null list, the "..." button does nothing.
    m_modelos = lista;
    if (!lista)
        return;
    // QPointer becomes null when this screen is destroyed, so a choice made later in the list
    // writes into nothing.
    QPointer<Tf_Veiculo> entrada(this);
    // This replaces any receiver the list already had, so only the last screen handed the list
    // receives its choice.
    lista->modeloEscolhido = [entrada](const QString& modelo) {
        if (entrada)
            entrada->edtModelo->setText(modelo);
    };
}

// Fills every combo from the database, each with its own query and field. A DbError from any one
// of them stops the ones after it.
void Tf_Veiculo::preencheComboBox() {
    preencheComboFilial();
    preencheComboCentroDeCusto();
    preencheComboGrupoVeiculo();
    preencheComboUnidadeMedida();
    preencheComboCombustivelPrincipal();
    preencheComboCombustivelSecundario();
    preencheComboTipoProprietario();
    preencheComboTipoVeiculo();
}

namespace {
void carrega(TFuncoes* f, UpperComboBox* combo, const QString& sql, const QString& campo) {
    // The items are cleared before each fill, so running preencheComboBox again replaces the
    // lists.
    combo->clearItems();
    f->CarregaComboDev(combo, sql, campo);
}
} // namespace

void Tf_Veiculo::preencheComboFilial() {
    carrega(f_Funcoes.get(), cbEmpresa, veiculosql::listaFiliais(), QStringLiteral("Fantasia"));
}
void Tf_Veiculo::preencheComboCentroDeCusto() {
    carrega(f_Funcoes.get(), cbCentrodecusto, veiculosql::listaCentrosDeCusto(),
            QStringLiteral("CENTRODECUSTO"));
}
void Tf_Veiculo::preencheComboGrupoVeiculo() {
    carrega(f_Funcoes.get(), cbGrupoVeiculo, veiculosql::listaGrupos(), QStringLiteral("GRUPO"));
}
void Tf_Veiculo::preencheComboUnidadeMedida() {
    carrega(f_Funcoes.get(), cbMedida, veiculosql::listaMedidas(), QStringLiteral("unidadedemedida"));
}
void Tf_Veiculo::preencheComboCombustivelPrincipal() {
    // Both fuel combos are filled from the same list and the same field.
    carrega(f_Funcoes.get(), cbCombustivel1, veiculosql::listaCombustiveis(), QStringLiteral("Combustival"));
}
void Tf_Veiculo::preencheComboCombustivelSecundario() {
    carrega(f_Funcoes.get(), cbCombustivel2, veiculosql::listaCombustiveis(), QStringLiteral("Combustival"));
}
void Tf_Veiculo::preencheComboTipoProprietario() {
    carrega(f_Funcoes.get(), cbTipoProprietario, veiculosql::listaProprietarios(),
            QStringLiteral("Proprietario"));
}
void Tf_Veiculo::preencheComboTipoVeiculo() {
    carrega(f_Funcoes.get(), cbTipo, veiculosql::listaTiposVeiculo(), QStringLiteral("Tipoveiculo"));
}

// Resets every input to its starting state, with Motorizado checked again. The combos are only
// blanked, never emptied, so the choices stay loaded.
void Tf_Veiculo::limpaTela() {
    edtVeiculo->clear();
    edtModelo->clear();
    for (UpperComboBox* c : {cbEmpresa, cbCentrodecusto, cbGrupoVeiculo, cbSituacao, cbMedida})
        c->setText(QString());
    ckMotorizado->setChecked(true);
    cbCombustivel1->setText(QString());
    edtCapacidade1->clear();
    cbCombustivel2->setText(QString());
    edtCapacidade2->clear();
    cbTipoProprietario->setText(QString());
    edtPlaca->clear();
    dtModelo->clear();
    dtFabricacao->clear();
    for (UpperLineEdit* e : {edtProprietario, edtCidade, edtUF, edtRenavam, edtANTT, edtChassi, edtCor})
        e->clear();
    cbTipo->setText(QString());
}

qint64 Tf_Veiculo::retonaIDVeiculo() {
    // grava takes its key through db::nextKey, not through this method.
    return f_Funcoes->retornaIdCombobox(veiculosql::proximoVeiculo(), QStringLiteral("CODIGO"));
}

qint64 Tf_Veiculo::codigo(const QString& sql, const QString& campo, const QString& nome) {
    // Every name look-up binds the shown text as :nome; only the query and the code column change
    // between callers.
    return f_Funcoes->retornaIdCombobox(sql, campo, {{QStringLiteral("nome"), nome}});
}

qint64 Tf_Veiculo::retornaIDFilial() {
    return codigo(veiculosql::codFilial(), QStringLiteral("CODIGO"), cbEmpresa->text());
}
qint64 Tf_Veiculo::retornaIDModelo() {
    return codigo(veiculosql::codModelo(), QStringLiteral("CODMODELO"), edtModelo->text());
}
qint64 Tf_Veiculo::retornaGrupoIdVeiculo() {
    return codigo(veiculosql::codGrupo(), QStringLiteral("CODGRUPOVEICULO"), cbGrupoVeiculo->text());
}
qint64 Tf_Veiculo::retornaIDCentroDeCusto() {
    return codigo(veiculosql::codCentroDeCusto(), QStringLiteral("CODCENTRODECUSTO"),
                  cbCentrodecusto->text());
}
qint64 Tf_Veiculo::retornaIDUnidadeMedida() {
    return codigo(veiculosql::codMedida(), QStringLiteral("CODMEDIDA"), cbMedida->text());
}
qint64 Tf_Veiculo::retornaIDCombustivelPrincipal() {
    // Both fuels use the same query and column, each applied to the text of its own combo.
    return codigo(veiculosql::codCombustivel(), QStringLiteral("CODCOMBUSTIVAL"), cbCombustivel1->text());
}
qint64 Tf_Veiculo::retornaIDCombustivelSecundario() {
    return codigo(veiculosql::codCombustivel(), QStringLiteral("CODCOMBUSTIVAL"), cbCombustivel2->text());
}
qint64 Tf_Veiculo::retornaIDTipoProprietario() {
    return codigo(veiculosql::codProprietario(), QStringLiteral("CODTIPOPROPRIETARIO"),
                  cbTipoProprietario->text());
}
qint64 Tf_Veiculo::retornaIDTipoVeiculo() {
    return codigo(veiculosql::codTipoVeiculo(), QStringLiteral("CODTIPOVEICULO"), cbTipo->text());
}

int Tf_Veiculo::retornaChebox() const {
    return ckMotorizado->isChecked() ? 1 : 0;
}

void Tf_Veiculo::cxButton2Click() {
    if (m_modelos)
        ui::showModal(m_modelos);
}

bool Tf_Veiculo::leEntrada(Entrada& e) {
    // A capacity beyond its column (dec(10,2)) is refused like any other unreadable number.
    auto capacidade = [](UpperLineEdit* edt, const QString& campo, double& out) {
        brasil::Number n;
        if (!leitura::numero(edt, campo, n))
            return false;
        // The check is on the magnitude. 99999999.99 passes, while both 100000000 and -100000000
        // are refused.
        if (std::fabs(n.value) > kCapacidadeMaxima) {
            leitura::aviso(brasil::invalidNumberMessage(campo), edt);
            return false;
        }
        out = n.value; // empty: 0
        return true;
    };
    brasil::Date fabricacao, modelo;
    // Short-circuit order: the first refusal stops the reading, so only one message appears and
    // the focus lands on that input. Capacities are read before dates.
    if (!capacidade(edtCapacidade1, QStringLiteral("Capacidade do tanque 1"), e.capacidade1) ||
        !capacidade(edtCapacidade2, QStringLiteral("Capacidade do tanque 2"), e.capacidade2) ||
        !leitura::data(dtFabricacao, QStringLiteral("Ano Fabricado"), fabricacao) ||
        !leitura::data(dtModelo, QStringLiteral("Ano Modelo"), modelo))
        return false;
    // The dates are copied into the Entrada only after all four reads succeed.
    e.fabricacao = fabricacao.value;
    e.modelo = modelo.value;

    e.veiculo = edtVeiculo->text();
    e.situacao = cbSituacao->text();
    e.proprietario = edtProprietario->text();
    e.placa = edtPlaca->text();
    e.cidade = edtCidade->text();
    e.uf = edtUF->text();
    e.antt = edtANTT->text();
    e.renavam = edtRenavam->text();
    e.chassi = edtChassi->text();
    e.cor = edtCor->text();
    // The look-ups run last and can throw DbError, which Button1Click catches. Every text has
    // already been copied by then.
    e.codmodelo = retornaIDModelo();
    e.codgrupo = retornaGrupoIdVeiculo();
    e.codfilial = retornaIDFilial();
    e.codcentrodecusto = retornaIDCentroDeCusto();
    e.codmedida = retornaIDUnidadeMedida();
    e.codcombustivel1 = retornaIDCombustivelPrincipal();
    e.codcombustivel2 = retornaIDCombustivelSecundario();
    e.codtipoproprietario = retornaIDTipoProprietario();
    e.codtipo = retornaIDTipoVeiculo();
    e.motorizado = retornaChebox();
    return true;
}

bool Tf_Veiculo::grava(const Entrada& e) {
    // operacao 0 means a new vehicle. Any other value updates the vehicle keyed by codveiculo.
    const bool novo = operacao == 0;
    // The key starts as the current codveiculo, so an update binds it unchanged.
    qint64 chave = codveiculo;
    try {
        db::inTransaction([&] {
            // Every value is bound as a parameter. Optional texts go through textoOuNulo, while
            // the required vehicle name and plate are bound as typed.
            db::Params p = {
                {QStringLiteral("veiculo"), e.veiculo},
                {QStringLiteral("codmodelo"), e.codmodelo},
                {QStringLiteral("codgrupo"), e.codgrupo},
                {QStringLiteral("codfilial"), e.codfilial},
                {QStringLiteral("codcentrodecusto"), e.codcentrodecusto},
                {QStringLiteral("situacao"), textoOuNulo(e.situacao)},
                {QStringLiteral("codmedida"), e.codmedida},
                {QStringLiteral("codcombustivel1"), e.codcombustivel1},
                {QStringLiteral("capacidade1"), e.capacidade1},
                {QStringLiteral("codcombustivel2"), e.codcombustivel2},
                {QStringLiteral("capacidade2"), e.capacidade2},
                {QStringLiteral("codtipoproprietario"), e.codtipoproprietario},
                {QStringLiteral("nomeproprietario"), textoOuNulo(e.proprietario)},
                {QStringLiteral("placa"), e.placa},
                {QStringLiteral("cidade"), textoOuNulo(e.cidade)},
                {QStringLiteral("uf"), textoOuNulo(e.uf)},
                {QStringLiteral("rntrcantt"), textoOuNulo(e.antt)},
                {QStringLiteral("anofabricado"), e.fabricacao},
                {QStringLiteral("anomodelo"), e.modelo},
                {QStringLiteral("renavam"), textoOuNulo(e.renavam)},
                {QStringLiteral("chassi"), textoOuNulo(e.chassi)},
                {QStringLiteral("codtipo"), e.codtipo},
                {QStringLiteral("cor"), textoOuNulo(e.cor)},
                {QStringLiteral("motorizado"), e.motorizado},
            };
            // A new vehicle takes its key here, serialised with every other client's save.
            if (novo)
                chave = db::nextKey(QStringLiteral("VEICULO"), QStringLiteral("CODVEICULO"));
            // The key is added once it is known, so one parameter set serves both the insert and
            // the update.
            p.insert(QStringLiteral("codveiculo"), chave);
            db::exec(novo ? veiculosql::insertVeiculo() : veiculosql::updateVeiculo(), p);
        });
    } catch (const db::DbError& err) {
        // The database text is shown through retornaMessagemBanco. codveiculo is left untouched on
        // failure.
        ui::showMessage(TFuncoes::retornaMessagemBanco(err.text()));
        return false;
    }
    // Stored only after the transaction succeeded; for an insert it is the newly taken key.
    codveiculo = chave;
    veiculo::confirmacao(novo ? QStringLiteral("Veiculo cadastrado com Sucesso !")
                              : QStringLiteral("Veiculo Alterado com Sucesso !"));
    return true;
}

void Tf_Veiculo::Button1Click() {
    // The inputs are checked in this order. The first empty one stops the save with its own
    // message.
    const QList<QPair<QWidget*, const char*>> obrigatorios = {
        {edtVeiculo, "Campo Veiculo Obrigatorio !"},
        {edtModelo, "Campo Modelo Obrigatorio !"},
        {cbEmpresa, "Campo Empresa Obrigatorio !"},
        {cbGrupoVeiculo, "Campo Grupo de Veiculo Obrigatorio !"},
        {cbCentrodecusto, "Campo Centro de Custo Obrigatorio !"},
        {cbMedida, "Campo Unidade de Medida Obrigatorio !"},
        {cbCombustivel1, "Campo Combustivel1 Obrigatorio !"},
        {edtCapacidade1, "Campo Capacidade do tanque 1 Obrigatorio !"},
        {edtPlaca, "Campo Placa Obrigatorio !"},
        {dtFabricacao, "Campo Ano Fabricado Obrigatorio !"},
        {dtModelo, "Campo Ano Modelo Obrigatorio !"},
    };
    for (const auto& [controle_, mensagem] : obrigatorios) {
        QString texto;
        // The text is read according to the widget's kind: a line edit by text, a combo by
        // currentText, a date edit by text. QLineEdit is tried first.
        if (auto* l = qobject_cast<QLineEdit*>(controle_))
            texto = l->text();
        else if (auto* c = qobject_cast<QComboBox*>(controle_))
            texto = c->currentText();
        else if (auto* d = qobject_cast<DateEdit*>(controle_))
            texto = d->text();
        if (texto.isEmpty()) {
            atencao(QString::fromUtf8(mensagem));
            // The model is chosen through its button; the other inputs take the focus themselves.
            (controle_ == edtModelo ? static_cast<QWidget*>(cxButton2) : controle_)->setFocus();
            return;
        }
    }

    // The Entrada is filled only by leEntrada; nothing is written unless leEntrada returns true.
    Entrada e;
    try {
        // A false return means leEntrada already showed its refusal and placed the focus, so there
        // is nothing more to show.
        if (!leEntrada(e))
            return;
    } catch (const db::DbError& err) {
        ui::showError(err.text());
        return;
    }
    // grava shows its own failure, and the screen stays open with the inputs as typed.
    if (!grava(e))
        return;
    // The callback runs before the screen closes.
    if (aposGravar)
        aposGravar();
    accept();
}

void Tf_Veiculo::keyPressEvent(QKeyEvent* event) {
    // Keys other than Enter get the screen's usual handling.
    if (!enterAvanca(this, event))
        ui::Tela::keyPressEvent(event);
}
