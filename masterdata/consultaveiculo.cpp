/*
 * Lists vehicles in a grid, either all of them or those of the branch typed into the branch input,
 * and from that list starts a new vehicle, a change of the selected one, or its delete. The grid
 * is bound to ADOQuery1, and abre re-opens that query with a new SQL text and an optional branch
 * parameter. The entry window is reached only through m_cadastro. entregaCadastro must set it
 * before "Novo", a double-click or a branch lookup, because those use it without a check. After
 * the entry saves, its aposGravar callback reloads every vehicle here. "Excluir" is enabled by a
 * click on a row and disabled again by "Novo" and after each delete attempt.
 */
#include "masterdata/consultaveiculo.h"

#include "core/db/dataquery.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoes.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/teclaenter.h"
#include "masterdata/veiculo.h"
#include "masterdata/veiculocomum.h"
#include "masterdata/veiculosql.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TF_ConsultaVeiculo* F_ConsultaVeiculo = nullptr;

namespace {

// A column the grid leaves at its default width.
constexpr int kPadrao = 64;

// Builds thirteen visible columns in the order shown, then one hidden column for each name in
// ocultas. The hidden ones include fields that preencheCampo and retornaMotorizado read from the
// selected row, such as MODELO, GRUPO, SITUACAO and MOTORIZADO, which the operator never sees.
QList<GridColumn> colunas() {
    using C = GridColumn;
    QList<GridColumn> c = {
        C{.field = QStringLiteral("CODVEICULO"),
          .caption = QStringLiteral("Codigo"),
          .width = kPadrao,
          .kind = C::Integer},
        // Plate and dates are wider than in the old layout, whose smaller font fitted them.
        C{.field = QStringLiteral("VEICULO"), .caption = QStringLiteral("Veiculo"), .width = 241},
        C{.field = QStringLiteral("PLACA"), .caption = QStringLiteral("Placa"), .width = 80},
        C{.field = QStringLiteral("CODFILIAL"),
          .caption = QStringLiteral("Cod.Filial"),
          .width = 63,
          .kind = C::Integer},
        C{.field = QStringLiteral("FANTASIA"), .caption = QStringLiteral("Filial"), .width = 200},
        C{.field = QStringLiteral("COR"), .caption = QStringLiteral("Cor"), .width = 68},
        C{.field = QStringLiteral("CIDADE"), .caption = QStringLiteral("Cidade"), .width = 104},
        C{.field = QStringLiteral("UF"), .width = kPadrao},
        C{.field = QStringLiteral("ANOFABRICADO"),
          .caption = QStringLiteral("Ano Fabricado"),
          .width = 76,
          .kind = C::Date},
        C{.field = QStringLiteral("ANOMODELO"),
          .caption = QStringLiteral("Ano Modelo"),
          .width = 65,
          .kind = C::Date},
        C{.field = QStringLiteral("RNTRCANTT"), .width = 151},
        C{.field = QStringLiteral("RENAVAM"), .caption = QStringLiteral("Renavam"), .width = 136},
        C{.field = QStringLiteral("CHASSI"), .caption = QStringLiteral("Chassi"), .width = 216},
    };
    // Every other column of the list is there, hidden.
    const char* const ocultas[] = {
        "CODMODELO",        "CODGRUPO",        "CODCENTRODECUSTO", "SITUACAO",        "CODMEDIDA",
        "CODCOMBUSTIVEL1",  "CAPACIDADE1",     "CODCOMBUSTIVEL2",  "CAPACIDADE2",     "CODTIPOPROPRIETARIO",
        "NOMEPROPRIETARIO", "CODTIPO",         "MOTORIZADO",       "MODELO",          "GRUPO",
        "UNIDADEDEMEDIDA",  "CODCOMBUSTIVAL1", "CODCOMBUSTIVAL2",  "TIPOPROPRIETARIO"};
    for (const char* f : ocultas) {
        const QString campo = QString::fromLatin1(f);
        // The column kind is chosen by name. A name starting with CAPACIDADE is Number, one
        // starting with COD (or MOTORIZADO) is Integer, and any other is Text. For example,
        // "CAPACIDADE2" gives Number, "CODCOMBUSTIVAL1" gives Integer and "NOMEPROPRIETARIO" gives
        // Text. The capacity test wins because it is checked first in the conditional.
        const bool numero = campo.startsWith(QLatin1String("COD")) || campo == QLatin1String("MOTORIZADO");
        const bool capacidade = campo.startsWith(QLatin1String("CAPACIDADE"));
        c << C{
            .field = campo, .kind = capacidade ? C::Number : (numero ? C::Integer : C::Text), .hidden = true};
    }
    return c;
}

} // namespace

// Builds the query, the top row (branch code, read-only trade name and three buttons) and the
// banded grid below it, then wires the handlers. "Excluir" starts disabled because no row has been
// clicked yet.
TF_ConsultaVeiculo::TF_ConsultaVeiculo(QWidget* parent)
    : ui::Tela(QStringLiteral("F_ConsultaVeiculo"), QStringLiteral("Veiculo"), parent) {
    ADOQuery1 = new db::DataQuery(QStringLiteral("ADOQuery1"), this);

    edtFilial = new UpperLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setAlignment(Qt::AlignCenter);
    edtFilial->setMaxLength(10);
    edtFilial->setMaximumWidth(80);
    edtFantasia = new UpperLineEdit(this);
    edtFantasia->setObjectName(QStringLiteral("edtFantasia"));
    // Shows the trade name only; consultaFilial fills it from the branch code.
    edtFantasia->setEnabled(false);
    edtFantasia->setMinimumWidth(260);
    cxButton1 = veiculo::botao(this, "cxButton1", QStringLiteral("Pesquisar"));
    cxButton2 = veiculo::botao(this, "cxButton2", QStringLiteral("Novo"));
    cxButton3 = veiculo::botao(this, "cxButton3", QStringLiteral("Excluir"));
    cxButton3->setEnabled(false);

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns(colunas());
    // The first band spans CODVEICULO to COR and the second spans CIDADE to CHASSI. This follows
    // the order of the visible columns in colunas, so reordering those columns changes what each
    // band covers.
    cxGrid1->setBands({
        GridBand{.caption = QStringLiteral("Veiculo"),
                 .firstField = QStringLiteral("CODVEICULO"),
                 .lastField = QStringLiteral("COR")},
        GridBand{.caption = QStringLiteral("Documentação"),
                 .firstField = QStringLiteral("CIDADE"),
                 .lastField = QStringLiteral("CHASSI")},
    });
    // The grid follows ADOQuery1, so each abre call replaces what the grid shows.
    cxGrid1->bindQuery(ADOQuery1);

    auto* topo = new QHBoxLayout;
    auto rotulo = [&](const QString& t, QWidget* w) {
        auto* l = new QLabel(t, this);
        l->setBuddy(w);
        topo->addWidget(l);
        topo->addWidget(w);
    };
    rotulo(QStringLiteral("Filial:"), edtFilial);
    rotulo(QStringLiteral("Fantasia:"), edtFantasia);
    topo->addWidget(cxButton1);
    topo->addWidget(cxButton2);
    topo->addWidget(cxButton3);
    topo->addStretch(1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(cxGrid1, 1);

    setTabOrder(edtFilial, cxButton1);
    setTabOrder(cxButton1, cxButton2);
    setTabOrder(cxButton2, cxButton3);
    setTabOrder(cxButton3, cxGrid1);

    connect(cxButton1, &QPushButton::clicked, this, &TF_ConsultaVeiculo::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TF_ConsultaVeiculo::cxButton2Click);
    connect(cxButton3, &QPushButton::clicked, this, &TF_ConsultaVeiculo::cxButton3Click);
    // A single click only enables "Excluir". A double-click, or Enter through enterAbreLinha,
    // opens the selected row in the entry.
    connect(cxGrid1, &DataGrid::rowClicked, this, [this] { cxGrid1DBBandedTableView1CellClick(); });
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this] { cxGrid1DBBandedTableView1CellDblClick(); });
    enterAbreLinha(cxGrid1, [this] { cxGrid1DBBandedTableView1CellDblClick(); });
    // The filter below sees this input's focus loss (for the trade-name lookup) and its Enter key.
    edtFilial->installEventFilter(this);
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);
}

TF_ConsultaVeiculo::~TF_ConsultaVeiculo() = default;

// A null entry is stored as well, but it gets no callback. The callback captures this search, so a
// save in the entry reloads the full list here, whatever filter was in use.
void TF_ConsultaVeiculo::entregaCadastro(Tf_Veiculo* entrada) {
    m_cadastro = entrada;
    if (entrada)
        entrada->aposGravar = [this] { consultaTudo(); };
}

bool TF_ConsultaVeiculo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtFilial) {
        // Leaving the branch input looks up its trade name through edtFilialExit.
        if (event->type() == QEvent::FocusOut)
            edtFilialExit();
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter leads to "Pesquisar" without running it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                cxButton1->setFocus();
        }
    }
    return ui::Tela::eventFilter(watched, event);
}

// The query is closed before its SQL changes. Old parameters are cleared, so a branch bound by an
// earlier search does not carry into a full listing. The branch is bound only when the value is
// valid. A failed open shows the database's text and is not rethrown.
void TF_ConsultaVeiculo::abre(const QString& sql, const QVariant& filial) {
    ADOQuery1->close();
    ADOQuery1->setSql(sql);
    ADOQuery1->clearParams();
    if (filial.isValid())
        ADOQuery1->bind(QStringLiteral("filial"), filial);
    try {
        ADOQuery1->open();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

void TF_ConsultaVeiculo::consultaTudo() {
    // An invalid QVariant makes abre bind no branch parameter.
    abre(veiculosql::consulta(false), QVariant());
}

void TF_ConsultaVeiculo::consultaPorFilial(qint64 codigo) {
    abre(veiculosql::consulta(true), codigo);
}

void TF_ConsultaVeiculo::consultaFilial() {
    bool ok = false;
    // The trimmed text is read as a 64-bit integer. For example, " 12 " gives 12, while "12A" or
    // "" fails and only clears the trade name.
    const qint64 codigo = edtFilial->text().trimmed().toLongLong(&ok);
    // A code that is not a number names no branch; "Pesquisar" says so.
    if (!ok) {
        edtFantasia->clear();
        return;
    }
    try {
        // The trade name comes from the entry's TFuncoes, so m_cadastro must already be set.
        edtFantasia->setText(m_cadastro->funcoes()->retornaCampos(
            veiculosql::fantasiaFilial(), QStringLiteral("FANTASIA"), {{QStringLiteral("codigo"), codigo}}));
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

void TF_ConsultaVeiculo::edtFilialExit() {
    // An empty input is not looked up, so any trade name shown earlier stays.
    if (!edtFilial->text().isEmpty())
        consultaFilial();
}

void TF_ConsultaVeiculo::cxButton1Click() {
    // An empty input lists every vehicle. The test uses the untrimmed text, so an input of only
    // spaces does not list everything: its trimmed text fails to parse and the invalid-number
    // warning is shown.
    if (edtFilial->text().isEmpty())
        return consultaTudo();
    bool ok = false;
    const qint64 codigo = edtFilial->text().trimmed().toLongLong(&ok);
    if (!ok)
        return veiculo::atencao(brasil::invalidNumberMessage(QStringLiteral("Filial")));
    consultaPorFilial(codigo);
}

bool TF_ConsultaVeiculo::retornaMotorizado() const {
    // Any text other than "0" counts as motorised, for example "1" or an empty text.
    return cxGrid1->text(QStringLiteral("MOTORIZADO")) != QLatin1String("0");
}

// Copies the selected row into the entry's inputs. Branch, cost centre, both fuels and vehicle
// type are not read as text: their names are looked up by code, one query each. A db::DbError from
// any lookup stops the copy midway, leaving the entry partly filled, and reaches the caller.
void TF_ConsultaVeiculo::preencheCampo() {
    Tf_Veiculo* v = m_cadastro;
    TFuncoes* f = v->funcoes();
    auto campo = [this](const char* nome) { return cxGrid1->text(QString::fromLatin1(nome)); };
    // The names behind the codes; an empty code finds nothing and leaves the input empty.
    auto nome = [&](const QString& sql, const char* codigo, const char* coluna) {
        const QVariant c = cxGrid1->value(QString::fromLatin1(codigo));
        // A NULL or missing code returns an empty name without running a query.
        if (c.isNull() || !c.isValid())
            return QString();
        return f->retornaCampos(sql, QString::fromLatin1(coluna), {{QStringLiteral("codigo"), c}});
    };
    v->edtVeiculo->setText(campo("VEICULO"));
    v->edtModelo->setText(campo("MODELO"));
    v->cbEmpresa->setText(nome(veiculosql::nomeFilial(), "CODFILIAL", "FANTASIA"));
    v->cbCentrodecusto->setText(nome(veiculosql::nomeCentroDeCusto(), "CODCENTRODECUSTO", "CENTRODECUSTO"));
    v->cbGrupoVeiculo->setText(campo("GRUPO"));
    v->cbSituacao->setText(campo("SITUACAO"));
    v->cbMedida->setText(campo("UNIDADEDEMEDIDA"));
    v->ckMotorizado->setChecked(retornaMotorizado());
    v->cbCombustivel1->setText(nome(veiculosql::nomeCombustivel(), "CODCOMBUSTIVEL1", "COMBUSTIVAL"));
    // A capacity that reads as zero is shown as an empty input.
    v->edtCapacidade1->setText(TFuncoes::retornaBrancoSeZero(campo("CAPACIDADE1")));
    v->cbCombustivel2->setText(nome(veiculosql::nomeCombustivel(), "CODCOMBUSTIVEL2", "COMBUSTIVAL"));
    v->edtCapacidade2->setText(TFuncoes::retornaBrancoSeZero(campo("CAPACIDADE2")));
    v->cbTipoProprietario->setText(campo("TIPOPROPRIETARIO"));
    v->edtPlaca->setText(campo("PLACA"));
    v->dtModelo->setText(campo("ANOMODELO"));
    v->dtFabricacao->setText(campo("ANOFABRICADO"));
    v->edtProprietario->setText(campo("NOMEPROPRIETARIO"));
    v->edtCidade->setText(campo("CIDADE"));
    v->edtUF->setText(campo("UF"));
    v->edtRenavam->setText(campo("RENAVAM"));
    v->edtANTT->setText(campo("RNTRCANTT"));
    v->edtChassi->setText(campo("CHASSI"));
    v->edtCor->setText(campo("COR"));
    v->cbTipo->setText(nome(veiculosql::nomeTipoVeiculo(), "CODTIPO", "TIPOVEICULO"));
}

// Prepares the entry for a new vehicle. It sets mode 0, clears the inputs and sets both year dates
// to today. Then it fills the combo boxes and reserves the new key. If either of these throws, the
// error is shown and the entry is not opened.
void TF_ConsultaVeiculo::cxButton2Click() {
    Tf_Veiculo* v = m_cadastro;
    v->operacao = 0;
    v->limpaTela();
    v->dtFabricacao->setDate(QDate::currentDate());
    v->dtModelo->setDate(QDate::currentDate());
    try {
        v->preencheComboBox();
        v->codveiculo = v->retonaIDVeiculo();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    // Disabled so that deleting needs a fresh click on a row.
    cxButton3->setEnabled(false);
    v->edtVeiculo->setFocus();
    ui::showModal(v);
}

void TF_ConsultaVeiculo::cxGrid1DBBandedTableView1CellClick() {
    cxButton3->setEnabled(true);
}

// Without a current row nothing happens.
void TF_ConsultaVeiculo::cxGrid1DBBandedTableView1CellDblClick() {
    if (cxGrid1->currentRow() < 0)
        return;
    Tf_Veiculo* v = m_cadastro;
    try {
        // Combo lists are filled before the fields are copied. If either step fails, the entry is
        // not opened and keeps its previous key and mode, because those are set only afterwards.
        v->preencheComboBox();
        preencheCampo();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    v->codveiculo = cxGrid1->value(QStringLiteral("CODVEICULO")).toLongLong();
    // Mode 1 makes the entry change the vehicle codveiculo.
    v->operacao = 1;
    v->edtVeiculo->setFocus();
    ui::showModal(v);
}

// Asks for confirmation, then decides inside one transaction whether the vehicle can go. Key and
// plate are read from the grid before the transaction starts. Messages are shown only after the
// transaction ends, and a db::DbError shows its text and ends the delete with no other message.
void TF_ConsultaVeiculo::deletaRegistro() {
    if (cxGrid1->currentRow() < 0)
        return;
    if (ui::messageBox(QStringLiteral("Deseja realmente excluir o veiculo ?"), QStringLiteral("Atenção !"),
                       ui::MB_OKCANCEL | ui::MB_ICONINFORMATION) != ui::IDOK)
        return;
    const qint64 codveiculo = cxGrid1->value(QStringLiteral("CODVEICULO")).toLongLong();
    const QString placa = cxGrid1->text(QStringLiteral("PLACA"));
    // The three outcomes are decided inside the transaction and reported outside it.
    enum { Excluido, EmUso, Ausente } resultado = Excluido;
    try {
        db::inTransaction([&] {
            resultado = Excluido;
            const db::Params chave = {{QStringLiteral("codveiculo"), codveiculo}};
            // A count of zero means the key is no longer stored, so nothing is deleted.
            if (db::value(veiculosql::existeVeiculo(), chave).toLongLong() == 0) {
                resultado = Ausente;
                return;
            }
            // Trips name the vehicle by its plate, refuellings by its key: their history must
            // keep pointing at it.
            if (db::value(veiculosql::usosVeiculo(),
                          {{QStringLiteral("codveiculo"), codveiculo}, {QStringLiteral("placa"), placa}})
                    .toLongLong() > 0) {
                resultado = EmUso;
                return;
            }
            // Runs only after both checks pass, within the same transaction.
            db::exec(veiculosql::deleteVeiculo(), chave);
        });
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    if (resultado == EmUso)
        return veiculo::atencao(QStringLiteral(
            "O veiculo não pode ser excluido: há viagens ou abastecimentos registrados para ele."));
    if (resultado == Ausente)
        return veiculo::atencao(QStringLiteral("O veiculo já não está cadastrado; nada foi excluido."));
    ui::messageBox(QStringLiteral("Veiculo Excluido Com Sucesso !"), QStringLiteral("Confirmação !"),
                   ui::MB_ICONINFORMATION);
}

// "Excluir" is disabled after every attempt: a cancel, a refusal, an error or a delete.
void TF_ConsultaVeiculo::cxButton3Click() {
    deletaRegistro();
    cxButton3->setEnabled(false);
}

void TF_ConsultaVeiculo::keyPressEvent(QKeyEvent* event) {
    // Keys that enterAvanca does not take go to the base class.
    if (!enterAvanca(this, event))
        ui::Tela::keyPressEvent(event);
}
