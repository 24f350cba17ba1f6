// The editor's layout: trip, advance and gate panels, the two line panels and the buttons.

#include "trips/cadastrodeviagem.h"

#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Creates a T owned by parent and sets its object name from the Latin-1 text, so each member built
// through it can be found and styled by that name.
template <typename T> T* make(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A maxLength of 0 or less leaves the edit's own limit untouched; every call in this file passes a
// positive one.
UpperLineEdit* edit(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* e = make<UpperLineEdit>(parent, name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// NoInsert keeps text the user types and confirms from being added to the combo's list, so the
// list holds only items put there by code, such as ABERTO and FECHADO.
UpperComboBox* combo(QWidget* parent, const char* name, int maxLength)
{
    auto* c = make<UpperComboBox>(parent, name);
    c->setMaxLength(maxLength);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The label is created without a parent; adding it to a layout hands it to that layout's widget.
QLabel* label(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

/// An input inside a frame whose caption is its label.
QGroupBox* framed(const QString& caption, QWidget* input, int minWidth = 0)
{
    // Adding input to the box's layout reparents it into the box, so inputs created with a panel
    // as parent end up owned by their frame; a minWidth of 0 leaves the frame without a minimum.
    auto* box = new QGroupBox(caption);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(input);
    if (minWidth > 0)
        box->setMinimumWidth(minWidth);
    return box;
}

// Heading for the line panels: the widget's default font, bold and one point larger.
QLabel* titulo(const QString& text)
{
    auto* l = new QLabel(text);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 1);
    l->setFont(f);
    return l;
}

} // namespace

void Tf_CadastrodeViagem::montaTela()
{
    // The selector matches the form itself and, by object name, the scroll content created below,
    // so renaming conteudoViagem would drop its white background.
    setStyleSheet(QStringLiteral("Tf_CadastrodeViagem, QWidget#conteudoViagem { background: white; }"));
    // The panels scroll when the window is smaller than they need (a 1024x768 display); the
    // buttons below them stay in view.
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("rolagemViagem"));
    rolagem->setFrameShape(QFrame::NoFrame);
    // A resizable scroll widget follows the viewport: it grows to fill a larger window and only
    // scrolls once the viewport is smaller than the content's minimum size.
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Created without a parent; setWidget hands it to the scroll area once every panel is in
    // place.
    auto* conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("conteudoViagem"));
    auto* raiz = new QVBoxLayout(conteudo);
    raiz->setSpacing(4);

    // Trip panel
    auto* viagem = new QWidget(this);
    // Eight-column grid: the branch and plate codes sit in columns 1 and 5 with their disabled
    // names beside them, and all three rows share the same column boundaries.
    auto* gv = new QGridLayout(viagem);
    gv->setContentsMargins(0, 0, 0, 0);
    edtFilial = edit(viagem, "edtFilial", 10);
    edtFantasia = edit(viagem, "edtFantasia", 100);
    // Disabled widgets take no focus, so Tab passes over edtFantasia and edtVeiculo even though
    // both appear in the tab list below.
    edtFantasia->setEnabled(false);
    edtPlaca = edit(viagem, "edtPlaca", 10);
    edtVeiculo = edit(viagem, "edtVeiculo", 100);
    edtVeiculo->setEnabled(false);
    cbSituacao = combo(viagem, "cbSituacao", 20);
    cbSituacao->addItems({QStringLiteral("ABERTO"), QStringLiteral("FECHADO")});
    cbSituacao->setText(QStringLiteral("ABERTO"));
    edtValorFrete = edit(viagem, "edtValorFrete", 20);
    cbMotorista = combo(viagem, "cbMotorista", 100);
    edtRota = edit(viagem, "edtRota", 100);
    edtObserveViagem = edit(viagem, "edtObserveViagem", 100);
    // Only these two codes are capped; the other fields widen with their columns.
    edtFilial->setMaximumWidth(80);
    edtPlaca->setMaximumWidth(100);
    gv->addWidget(label(QStringLiteral("Filial:"), edtFilial), 0, 0);
    gv->addWidget(edtFilial, 0, 1);
    gv->addWidget(edtFantasia, 0, 2, 1, 2);
    gv->addWidget(label(QStringLiteral("Placa:"), edtPlaca), 0, 4);
    gv->addWidget(edtPlaca, 0, 5);
    gv->addWidget(edtVeiculo, 0, 6, 1, 2);
    gv->addWidget(label(QStringLiteral("Situação:"), cbSituacao), 1, 0);
    gv->addWidget(cbSituacao, 1, 1, 1, 2);
    gv->addWidget(label(QStringLiteral("Valor do Frete:"), edtValorFrete), 1, 3);
    gv->addWidget(edtValorFrete, 1, 4, 1, 2);
    gv->addWidget(label(QStringLiteral("Motorista:"), cbMotorista), 1, 6);
    gv->addWidget(cbMotorista, 1, 7);
    gv->addWidget(label(QStringLiteral("Rota:"), edtRota), 2, 0);
    gv->addWidget(edtRota, 2, 1, 1, 3);
    gv->addWidget(label(QStringLiteral("Obs:"), edtObserveViagem), 2, 4);
    gv->addWidget(edtObserveViagem, 2, 5, 1, 3);
    // Extra width goes only to columns 2 and 7, in a 1:2 ratio: 300 spare pixels give 100 to
    // column 2 and 200 to column 7, widening the branch name, situation, route, vehicle, driver
    // and remark fields that span them.
    gv->setColumnStretch(2, 1);
    gv->setColumnStretch(7, 2);
    raiz->addWidget(viagem);

    // Advance panel
    auto* adiantamento = new QGroupBox(QStringLiteral("Adiantamento"), this);
    adiantamento->setObjectName(QStringLiteral("pnlAdiantamento"));
    auto* ha = new QHBoxLayout(adiantamento);
    ha->setContentsMargins(6, 2, 6, 4);
    dtAdiantamento = make<DateEdit>(adiantamento, "dtAdiantamento");
    edtValorAdiantamento = edit(adiantamento, "edtValorAdiantamento", 20);
    edtValorGasto = edit(adiantamento, "edtValorGasto", 20);
    edtValorGasto->setEnabled(false);
    edtValorRestante = edit(adiantamento, "edtValorRestante", 20);
    edtValorRestante->setEnabled(false);
    edtObservacaoAdiantamento = edit(adiantamento, "edtObservacaoAdiantamento", 200);
    edtDataAcerto = make<DateEdit>(adiantamento, "edtDataAcerto");
    ha->addWidget(framed(QStringLiteral("Data Adiantamento:"), dtAdiantamento, 130));
    ha->addWidget(framed(QStringLiteral("Valor Adiantado:"), edtValorAdiantamento, 110));
    ha->addWidget(framed(QStringLiteral("Valor Gasto:"), edtValorGasto, 110));
    ha->addWidget(framed(QStringLiteral("Valor Restante:"), edtValorRestante, 110));
    // Stretch factor 1 on the remark frame alone: it takes all extra width while the date and
    // value frames keep their size.
    ha->addWidget(framed(QStringLiteral("Observação:"), edtObservacaoAdiantamento), 1);
    ha->addWidget(framed(QStringLiteral("Data do Acerto:"), edtDataAcerto, 130));
    raiz->addWidget(adiantamento);

    // Gate panel
    auto* portaria = new QGroupBox(QStringLiteral("Movimento de Portaria"), this);
    portaria->setObjectName(QStringLiteral("pnlPortaria"));
    auto* hp = new QHBoxLayout(portaria);
    hp->setContentsMargins(6, 2, 6, 4);
    dataSaida = make<DateEdit>(portaria, "dataSaida");
    edtKmSaida = edit(portaria, "edtKmSaida", 20);
    cbPortariaSaida = combo(portaria, "cbPortariaSaida", 100);
    dataEntrada = make<DateEdit>(portaria, "dataEntrada");
    edtKmEntrada = edit(portaria, "edtKmEntrada", 20);
    cbPortariaEntrada = combo(portaria, "cbPortariaEntrada", 100);
    hp->addWidget(framed(QStringLiteral("Data Saida:"), dataSaida, 130));
    hp->addWidget(framed(QStringLiteral("Km Saida:"), edtKmSaida, 100));
    // The two gate combos each have stretch 1, so they split extra width evenly while the date and
    // km frames keep their size.
    hp->addWidget(framed(QStringLiteral("Portaria de Saida:"), cbPortariaSaida), 1);
    hp->addWidget(framed(QStringLiteral("Data Entrada:"), dataEntrada, 130));
    hp->addWidget(framed(QStringLiteral("Km Entrada:"), edtKmEntrada, 100));
    hp->addWidget(framed(QStringLiteral("Portaria de Entrada:"), cbPortariaEntrada), 1);
    raiz->addWidget(portaria);

    // montaLinhas also assigns cxButton1, DBGrid1 and the expense inputs that the tab list below
    // needs; stretch 1 gives the line panels all spare height in the scroll content.
    raiz->addWidget(montaLinhas(), 1);
    rolagem->setWidget(conteudo);

    cxButton3 = make<QPushButton>(this, "cxButton3");
    cxButton3->setText(QStringLiteral("Excluir Viagem"));
    btnSalvar = make<QPushButton>(this, "btnSalvar");
    btnSalvar->setText(QStringLiteral("Salva"));
    // Without auto-default, a button never becomes the default one that Enter presses in a dialog;
    // the minimum width gives both at least 120 pixels.
    for (QPushButton* b : {cxButton3, btnSalvar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
    }
    auto* botoes = new QHBoxLayout;
    // The leading stretch pushes both buttons to the right edge.
    botoes->addStretch(1);
    botoes->addWidget(cxButton3);
    botoes->addWidget(btnSalvar);
    // Installing the layout on this stacks the window: the scroll area with all spare height, then
    // the button row.
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(4, 4, 4, 8);
    janela->addWidget(rolagem, 1);
    janela->addLayout(botoes);

    // Tab order: trip, advance, gate, fuel panel, "Salva", expense panel, "Excluir Viagem".
    const QList<QWidget*> ordem = {edtFilial, edtPlaca, cbSituacao, edtValorFrete, cbMotorista, edtRota,
                                   edtObserveViagem, edtVeiculo, edtFantasia, dtAdiantamento, edtValorAdiantamento,
                                   edtValorGasto, edtValorRestante, edtObservacaoAdiantamento, edtDataAcerto,
                                   dataSaida, edtKmSaida, cbPortariaSaida, dataEntrada, edtKmEntrada,
                                   cbPortariaEntrada, cxButton1, DBGrid1, btnSalvar, dataDespesa, cbItem,
                                   edtQtdeDespesas, edtValorDespesas, cbFornecedor, ckAdiantamentoDespesa,
                                   cxButton2, DBGrid2, cxButton3};
    // Chains each neighbouring pair, so the 33 entries take 32 calls; starting at 1 keeps i - 1 in
    // range, and the chain relies on montaLinhas having already filled the line-panel members.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(btnSalvar, &QPushButton::clicked, this, &Tf_CadastrodeViagem::btnSalvarClick);
    connect(cxButton3, &QPushButton::clicked, this, &Tf_CadastrodeViagem::cxButton3Click);
    // Events for the branch and plate edits pass through this form's eventFilter before the edits
    // see them.
    edtFilial->installEventFilter(this);
    edtPlaca->installEventFilter(this);
    // Initial window size; a smaller window is handled by the scroll area.
    resize(1085, 715);
}

// Builds the fuel and expense panels into one widget for montaTela to place, assigning the
// line-panel members and wiring their buttons and grids.
QWidget* Tf_CadastrodeViagem::montaLinhas()
{
    auto* linhas = new QWidget(this);
    auto* v = new QVBoxLayout(linhas);
    v->setContentsMargins(0, 0, 0, 0);

    // Fuel panel
    auto* cab = new QHBoxLayout;
    // Header row: title on the left, the add button pushed to the right by the stretch.
    cab->addWidget(titulo(QStringLiteral("   Controle de Abastecimento")));
    cab->addStretch(1);
    cxButton1 = make<QPushButton>(linhas, "cxButton1");
    cxButton1->setText(QStringLiteral("Adicionar"));
    cxButton1->setAutoDefault(false);
    cab->addWidget(cxButton1);
    v->addLayout(cab);
    DBGrid1 = make<DataGrid>(linhas, "DBGrid1");
    // Called only after DBGrid1 is assigned; the expense grid follows the same order with
    // formataGrid2.
    formataGrid();
    // Both grids have stretch 1, so they split the panel's spare height evenly.
    v->addWidget(DBGrid1, 1);

    // Expense panel
    v->addWidget(titulo(QStringLiteral("Controle de Despesas")));
    auto* h = new QHBoxLayout;
    dataDespesa = make<DateEdit>(linhas, "dataDespesa");
    cbItem = combo(linhas, "cbItem", 100);
    edtQtdeDespesas = edit(linhas, "edtQtdeDespesas", 20);
    edtValorDespesas = edit(linhas, "edtValorDespesas", 20);
    cbFornecedor = combo(linhas, "cbFornecedor", 100);
    ckAdiantamentoDespesa = make<QCheckBox>(linhas, "ckAdiantamentoDespesa");
    cxButton2 = make<QPushButton>(linhas, "cxButton2");
    cxButton2->setText(QStringLiteral("Salvar"));
    cxButton2->setAutoDefault(false);
    h->addWidget(framed(QStringLiteral("Data"), dataDespesa, 130));
    // Item and supplier combos get stretch 2 each and share the extra width equally; the other
    // frames keep their size.
    h->addWidget(framed(QStringLiteral("Item"), cbItem), 2);
    h->addWidget(framed(QStringLiteral("Qtde"), edtQtdeDespesas, 80));
    h->addWidget(framed(QStringLiteral("Valor Total"), edtValorDespesas, 100));
    h->addWidget(framed(QStringLiteral("Fornecedor"), cbFornecedor), 2);
    h->addWidget(framed(QStringLiteral("Pag. Adiantamento"), ckAdiantamentoDespesa, 120));
    // Bottom alignment lines the button up with the inputs inside the frames rather than with
    // their captions.
    h->addWidget(cxButton2, 0, Qt::AlignBottom);
    v->addLayout(h);
    DBGrid2 = make<DataGrid>(linhas, "DBGrid2");
    formataGrid2();
    v->addWidget(DBGrid2, 1);

    connect(cxButton1, &QPushButton::clicked, this, &Tf_CadastrodeViagem::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &Tf_CadastrodeViagem::cxButton2Click);
    // The lambdas discard any signal arguments, so each handler is called with none: a double
    // click or Delete on the fuel grid, a single click or Delete on the expense grid.
    connect(DBGrid1, &DataGrid::rowDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1, &DataGrid::deletePressed, this, [this] { DBGrid1KeyUp(); });
    connect(DBGrid2, &DataGrid::rowClicked, this, [this] { DBGrid2CellClick(); });
    connect(DBGrid2, &DataGrid::deletePressed, this, [this] { DBGrid2KeyUp(); });
    return linhas;
}
