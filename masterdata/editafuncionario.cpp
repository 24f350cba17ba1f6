/*
 * Searches employees in three ways: by registration number when that input is left, and by name
 * prefix or CPF prefix on each key release. Results fill Q_Funcionario. A name search also loads
 * the licences of the first employee found into Q_Habilitacao. Double-clicks and "Cadastrar
 * Habilitação Nova" copy the selected rows into the entry m_entrada, set its mode and show it
 * modal; "Novo Funcionario" shows it cleared. The entry's aposGravar callback reopens whichever of
 * the two queries is open. Licence rows are tinted by expiry, using the warning days read from the
 * settings.
 */
#include "masterdata/editafuncionario.h"

#include "core/db/dataquery.h"
#include "core/db/settings.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/funcionario.h"
#include "masterdata/funcionariosql.h"
#include "masterdata/leitura.h"
#include "masterdata/teclaenter.h"
#include "masterdata/telacadastro.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tf_EditaFuncionario* f_EditaFuncionario = nullptr;

namespace {

// CODFILIAL is hidden but still read by copiaFuncionario for the entry's branch input.
QList<GridColumn> colunasFuncionario() {
    using C = GridColumn;
    return {
        C{.field = QStringLiteral("MATRICULA"),
          .caption = QStringLiteral("Matricula"),
          .width = 70,
          .kind = C::Integer},
        C{.field = QStringLiteral("CODFILIAL"), .kind = C::Integer, .hidden = true},
        C{.field = QStringLiteral("NOME"), .caption = QStringLiteral("Nome"), .width = 302},
        C{.field = QStringLiteral("CPF"), .caption = QStringLiteral("Cpf"), .width = 129},
        C{.field = QStringLiteral("RG"), .caption = QStringLiteral("Rg"), .width = 143},
        C{.field = QStringLiteral("OE"), .caption = QStringLiteral("Orgão Emissor"), .width = 82},
        C{.field = QStringLiteral("DTNASCIMENTO"),
          .caption = QStringLiteral("Data Nascimento"),
          .kind = C::Date},
        C{.field = QStringLiteral("ENDERECO"), .caption = QStringLiteral("Endereço"), .width = 292},
        C{.field = QStringLiteral("NUMERO"),
          .caption = QStringLiteral("Numero"),
          .width = 147,
          .kind = C::Integer},
        C{.field = QStringLiteral("BAIRRO"), .caption = QStringLiteral("Bairro"), .width = 155},
        C{.field = QStringLiteral("MUNICIPIO"), .caption = QStringLiteral("Municipio"), .width = 162},
        C{.field = QStringLiteral("UF"), .caption = QStringLiteral("Estado"), .width = 53},
        C{.field = QStringLiteral("FONE"), .caption = QStringLiteral("Fone"), .width = 130},
        C{.field = QStringLiteral("EMAIL"), .caption = QStringLiteral("E-mail"), .width = 237},
        C{.field = QStringLiteral("FUNCAO"), .caption = QStringLiteral("Função"), .width = 162},
    };
}

// The hidden keys give copiaHabilitacao the licence key CODHABILITACAO.
QList<GridColumn> colunasHabilitacao() {
    using C = GridColumn;
    return {
        C{.field = QStringLiteral("CODHABILITACAO"), .kind = C::Integer, .hidden = true},
        C{.field = QStringLiteral("CODFUNCIONARIO"), .kind = C::Integer, .hidden = true},
        C{.field = QStringLiteral("HABILITACAO"), .caption = QStringLiteral("Habilitação"), .width = 147},
        C{.field = QStringLiteral("CATEGORIA"), .caption = QStringLiteral("Categoria"), .width = 100},
        C{.field = QStringLiteral("DATAVENCIMENTO"),
          .caption = QStringLiteral("Data Vencimento"),
          .kind = C::Date},
        C{.field = QStringLiteral("OE"), .caption = QStringLiteral("Orgão Emisor"), .width = 84},
    };
}

/// A focus change that is the operator leaving an input (not a switch of windows or a popup).
bool saida(QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return false;
    // Focus lost because the window was deactivated or a popup opened is not treated as leaving
    // the input. Switching to another application therefore does not run a registration-number
    // lookup.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

} // namespace

// m_entrada may be null here only as far as the callback hookup goes; every handler below
// dereferences it.
Tf_EditaFuncionario::Tf_EditaFuncionario(Tf_Funcionario* entrada, QWidget* parent)
    : ui::Tela(QStringLiteral("f_EditaFuncionario"), QStringLiteral("Funcionario"), parent)
    , m_entrada(entrada) {
    Q_Funcionario = new db::DataQuery(QStringLiteral("Q_Funcionario"), this);
    Q_Habilitacao = new db::DataQuery(QStringLiteral("Q_Habilitacao"), this);

    auto* pesquisa = new QWidget(this);
    pesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    auto* hp = new QHBoxLayout(pesquisa);
    hp->setContentsMargins(0, 0, 0, 0);
    edtMatricula = telacadastro::campo(pesquisa, "edtMatricula", 15);
    edtFuncionario = telacadastro::campo(pesquisa, "edtFuncionario", 100);
    edtCpf = telacadastro::campo(pesquisa, "edtCpf", 30);
    hp->addWidget(telacadastro::rotulado(QStringLiteral("Matricula:"), edtMatricula), 1);
    hp->addWidget(telacadastro::rotulado(QStringLiteral("Funcionario:"), edtFuncionario), 3);
    hp->addWidget(telacadastro::rotulado(QStringLiteral("Cpf:"), edtCpf), 2);

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    telacadastro::colunas(cxGrid1, colunasFuncionario());
    cxGrid1->bindQuery(Q_Funcionario);

    cxButton2 =
        telacadastro::botao(this, "cxButton2", QStringLiteral("Novo Funcionario"), QStyle::SP_FileIcon);
    cxButton1 = telacadastro::botao(this, "cxButton1", QStringLiteral("Cadastrar Habilitação Nova"),
                                    QStyle::SP_FileDialogNewFolder);

    cxGrid2 = new DataGrid(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    telacadastro::colunas(cxGrid2, colunasHabilitacao());
    cxGrid2->bindQuery(Q_Habilitacao);
    cxGrid2->setFixedHeight(195);
    // The warning days are read once, so a settings change shows only in a newly built window.
    diasAviso = db::Settings::load().licenceWarningDays;
    // Each row's tint comes from its expiry date, today's date and diasAviso.
    cxGrid2->setRowTint([this](int row) { return vencimentos::corDaSituacao(situacaoHabilitacao(row)); });
    lblLegenda = new QLabel(this);
    lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
    // The legend uses the same two colours as the tint and the same day count.
    lblLegenda->setText(
        QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> Vencida"
                       "&nbsp;&nbsp;&nbsp;<span style=\"background-color:%2\">&nbsp;&nbsp;&nbsp;&nbsp;</span>"
                       " Vence em até %3 dias")
            .arg(vencimentos::corDaSituacao(vencimentos::Situacao::Vencida).name(),
                 vencimentos::corDaSituacao(vencimentos::Situacao::AVencer).name())
            .arg(diasAviso));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(pesquisa);
    raiz->addWidget(cxGrid1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cxButton2);
    botoes->addWidget(cxButton1);
    raiz->addLayout(botoes);
    raiz->addWidget(cxGrid2);
    raiz->addWidget(lblLegenda);

    setTabOrder(edtMatricula, edtFuncionario);
    setTabOrder(edtFuncionario, edtCpf);
    setTabOrder(edtCpf, cxGrid1);
    setTabOrder(cxGrid1, cxButton2);
    setTabOrder(cxButton2, cxButton1);
    setTabOrder(cxButton1, cxGrid2);

    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this] { cxGrid1DBTableView1CellDblClick(); });
    connect(cxGrid2, &DataGrid::rowDoubleClicked, this, [this] { cxGridDBTableView1CellDblClick(); });
    connect(cxButton2, &QPushButton::clicked, this, &Tf_EditaFuncionario::cxButton2Click);
    connect(cxButton1, &QPushButton::clicked, this, &Tf_EditaFuncionario::cxButton1Click);
    for (QWidget* w : {edtMatricula, edtFuncionario, edtCpf})
        w->installEventFilter(this);
    if (m_entrada)
        m_entrada->aposGravar = [this] { atualiza(); };
    resize(815, 643);
}

Tf_EditaFuncionario::~Tf_EditaFuncionario() {
    if (m_entrada)
        m_entrada->aposGravar = nullptr;
}

bool Tf_EditaFuncionario::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtMatricula && saida(event)) {
        edtMatriculaExit();
    } else if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        if (watched == edtFuncionario)
            edtFuncionarioKeyUp();
        else if (watched == edtCpf)
            edtCpfKeyUp();
    }
    return ui::Tela::eventFilter(watched, event);
}

void Tf_EditaFuncionario::keyPressEvent(QKeyEvent* event) {
    if (!enterAvanca(this, event))
        ui::Tela::keyPressEvent(event);
}

void Tf_EditaFuncionario::limpaPesquisa() {
    edtMatricula->clear();
    edtFuncionario->clear();
    edtCpf->clear();
    Q_Funcionario->close();
    Q_Habilitacao->close();
}

// A failed open also closes the query, so isActive is false and atualiza and mostraFuncionario
// skip it.
bool Tf_EditaFuncionario::abre(db::DataQuery* q) {
    try {
        q->open();
        return true;
    } catch (const db::DbError& e) {
        q->close();
        ui::showError(e.text());
        return false;
    }
}

void Tf_EditaFuncionario::edtMatriculaExit() {
    if (edtMatricula->text().isEmpty())
        return;
    // A text that is not a whole number gives a warning and leaves the current list unchanged.
    const brasil::Number matricula = leitura::inteiro(edtMatricula->text());
    if (!matricula.isValid()) {
        leitura::aviso(brasil::invalidNumberMessage(QStringLiteral("Matricula")));
        return;
    }
    Q_Funcionario->close();
    Q_Funcionario->setSql(funcionariosql::porMatricula());
    Q_Funcionario->setParams({{QStringLiteral("matricula"), qint64(matricula.value)}});
    if (!abre(Q_Funcionario))
        return;
    // Name and CPF come from the first row found. setText raises no key release, so these inputs
    // do not start their own searches.
    edtFuncionario->setText(brasil::plainText(Q_Funcionario->rows().value(0, QStringLiteral("NOME"))));
    edtCpf->setText(brasil::plainText(Q_Funcionario->rows().value(0, QStringLiteral("CPF"))));
}

void Tf_EditaFuncionario::edtFuncionarioKeyUp() {
    const QString nome = edtFuncionario->text();
    // An empty name closes both lists.
    if (nome.isEmpty()) {
        Q_Funcionario->close();
        Q_Habilitacao->close();
        return;
    }
    Q_Funcionario->close();
    Q_Funcionario->setSql(funcionariosql::porNome());
    Q_Funcionario->setParams({{QStringLiteral("padrao"), funcionariosql::padraoPrefixo(nome)}});
    // Licences are closed before the search, so a search that finds no employee leaves no licences
    // from an earlier one.
    Q_Habilitacao->close();
    if (!abre(Q_Funcionario) || Q_Funcionario->recordCount() == 0)
        return;
    // The licences follow the first employee found, whichever row is selected later.
    Q_Habilitacao->setSql(funcionariosql::habilitacoes());
    Q_Habilitacao->setParams({{QStringLiteral("matricula"),
                               Q_Funcionario->rows().value(0, QStringLiteral("MATRICULA")).toLongLong()}});
    abre(Q_Habilitacao);
}

void Tf_EditaFuncionario::edtCpfKeyUp() {
    const QString cpf = edtCpf->text();
    // The CPF search leaves the licence list as it is.
    Q_Funcionario->close();
    if (cpf.isEmpty())
        return;
    Q_Funcionario->setSql(funcionariosql::porCpf());
    Q_Funcionario->setParams({{QStringLiteral("padrao"), funcionariosql::padraoPrefixo(cpf)}});
    abre(Q_Funcionario);
}

// The commission is copied only for an employee change, mode 1. The licence modes do not copy it.
void Tf_EditaFuncionario::copiaFuncionario(bool comComissao) {
    Tf_Funcionario* f = m_entrada;
    auto campo = [this](const char* nome) { return cxGrid1->text(QString::fromLatin1(nome)); };
    f->matricula = cxGrid1->value(QStringLiteral("MATRICULA")).toLongLong();
    f->edtFilial->setText(campo("CODFILIAL"));
    f->edtNome->setText(campo("NOME"));
    f->edtCPF->setText(campo("CPF"));
    f->edtRG->setText(campo("RG"));
    f->edtOE->setText(campo("OE"));
    f->edtEndereco->setText(campo("ENDERECO"));
    f->edtNumero->setText(campo("NUMERO"));
    f->edtBairro->setText(campo("BAIRRO"));
    f->edtMunicipio->setText(campo("MUNICIPIO"));
    f->edtUF->setText(campo("UF"));
    f->edtEmail->setText(campo("EMAIL"));
    f->carregaFone(campo("FONE"));
    if (comComissao)
        f->edtComsissao->setText(brasil::plainNumber(cxGrid1->value(QStringLiteral("COMISAO"))));
    f->edtFuncao->setText(campo("FUNCAO"));
    f->dataNasc->setText(campo("DTNASCIMENTO"));
}

void Tf_EditaFuncionario::copiaHabilitacao() {
    Tf_Funcionario* f = m_entrada;
    auto campo = [this](const char* nome) { return cxGrid2->text(QString::fromLatin1(nome)); };
    f->codhabilitacao = cxGrid2->value(QStringLiteral("CODHABILITACAO")).toLongLong();
    f->edtHabilitacao->setText(campo("HABILITACAO"));
    f->edtCategoria->setText(campo("CATEGORIA"));
    f->dateVencimento->setText(campo("DATAVENCIMENTO"));
    f->edtOECart->setText(campo("OE"));
}

// Modes: 1 changes the employee; 2 changes the licence and 3 adds one, both with the employee
// inputs disabled. The entry's branch-exit handler runs after CODFILIAL has been copied into its
// branch input.
void Tf_EditaFuncionario::abreEntrada(int operacao) {
    Tf_Funcionario* f = m_entrada;
    // Mode 1 edits the employee, modes 2 and 3 the licence.
    f->habilitaFuncionario(operacao == 1);
    f->habilitaHabilitacao(operacao != 1);
    f->edtFilialExit();
    f->operacao = operacao;
    ui::showModal(f);
}

// A new employee with a new licence: both input groups are enabled, both keys are set to 0 and all
// inputs are cleared.
void Tf_EditaFuncionario::cxButton2Click() {
    Tf_Funcionario* f = m_entrada;
    f->habilitaFuncionario(true);
    f->habilitaHabilitacao(true);
    f->operacao = 0;
    f->matricula = 0;
    f->codhabilitacao = 0;
    f->limpaCampos();
    ui::showModal(f);
}

void Tf_EditaFuncionario::cxGrid1DBTableView1CellDblClick() {
    if (cxGrid1->currentRow() < 0)
        return;
    copiaFuncionario(true);
    copiaHabilitacao();
    abreEntrada(1);
}

void Tf_EditaFuncionario::cxGridDBTableView1CellDblClick() {
    // Needs a selected employee as well as a licence, since both are copied.
    if (cxGrid2->currentRow() < 0 || cxGrid1->currentRow() < 0)
        return;
    copiaFuncionario(false);
    copiaHabilitacao();
    abreEntrada(2);
}

// Copies the selected employee, clears the licence inputs and sets the licence key to 0, so mode 3
// adds a licence.
void Tf_EditaFuncionario::cxButton1Click() {
    if (cxGrid1->currentRow() < 0)
        return;
    Tf_Funcionario* f = m_entrada;
    copiaFuncionario(false);
    f->codhabilitacao = 0;
    f->edtHabilitacao->clear();
    f->edtCategoria->clear();
    f->dateVencimento->clear();
    f->edtOECart->clear();
    abreEntrada(3);
}

void Tf_EditaFuncionario::atualiza() {
    // Only open queries are reopened, with their current SQL and parameters, so the search shown
    // stays. A closed query stays closed.
    for (db::DataQuery* q : {Q_Funcionario, Q_Habilitacao}) {
        if (q->isActive()) {
            q->close();
            abre(q);
        }
    }
}

vencimentos::Situacao Tf_EditaFuncionario::situacaoHabilitacao(int row) const {
    return vencimentos::situacao(brasil::toDate(cxGrid2->value(row, QStringLiteral("DATAVENCIMENTO"))),
                                 QDate::currentDate(), diasAviso);
}

// Searches by number exactly as if the operator had typed it and left the input. When no employee
// is found, the licence list stays closed, as limpaPesquisa left it.
void Tf_EditaFuncionario::mostraFuncionario(qint64 matricula) {
    limpaPesquisa();
    edtMatricula->setText(QString::number(matricula));
    edtMatriculaExit();
    if (!Q_Funcionario->isActive() || Q_Funcionario->recordCount() == 0)
        return;
    Q_Habilitacao->setSql(funcionariosql::habilitacoes());
    Q_Habilitacao->setParams({{QStringLiteral("matricula"), matricula}});
    abre(Q_Habilitacao);
}
