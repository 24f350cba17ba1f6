/*
 * Runs the trip search screen: a branch code and a date range pick the trips that ado_Viagem lists
 * in cxGrid1. completaLista is the completion of that query and adds branch, driver and vehicle
 * names and a combined total to each loaded row. From the selected row the screen prints the trip
 * through the relatorioViagem callback, or fills the trip editor f_CadastrodeViagem and opens it
 * modally. Filling the editor reads the advance and the gate movement with two more queries on the
 * row's IDVIAGEM. Nova Viagem reserves a provisional key in the editor before clearing and opening
 * it; both edit paths use f_CadastrodeViagem without a null check, so it must exist first.
 */
#include "trips/viagempesquisa.h"

#include "core/db/dataquery.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoes.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "trips/cadastrodeviagem.h"
#include "trips/viagemcomum.h"
#include "trips/viagemsql.h"

#include <QEvent>
#include <QHash>

#include <optional>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Global pointer to the search screen, starting null.
Tf_ViagemPesquisa* f_ViagemPesquisa = nullptr;

namespace {

// Columns of the trip list. CODFUNC, DATAACERTO_1 and TOTALGASTOVIAGEM are hidden. The footer sums
// Valor Gasto, both totals and the hidden combined total. VEICULO and ROTA have no column, yet
// editaviagem reads them from the current row.
QList<GridColumn> colunas()
{
    using C = GridColumn;
    return {
        C{.field = QStringLiteral("IDVIAGEM"), .caption = QStringLiteral("Id. Viagem"), .width = 102, .kind = C::Integer},
        C{.field = QStringLiteral("CODFILIAL"), .caption = QStringLiteral("Codigo"), .width = 71, .kind = C::Integer},
        C{.field = QStringLiteral("FANTASIA"), .caption = QStringLiteral("Filial"), .width = 319},
        C{.field = QStringLiteral("PLACA"), .caption = QStringLiteral("Placa"), .width = 86, .footerAlignment = Qt::AlignCenter},
        C{.field = QStringLiteral("CODFUNC"), .width = 394, .kind = C::Integer, .hidden = true},
        C{.field = QStringLiteral("NOME"), .caption = QStringLiteral("Motorista"), .width = 279},
        C{.field = QStringLiteral("VLFRETE"), .caption = QStringLiteral("Valor Frete"), .width = 192, .kind = C::Money},
        C{.field = QStringLiteral("SITUACAO"), .caption = QStringLiteral("Situação"), .width = 93},
        C{.field = QStringLiteral("DATASAIDA"), .caption = QStringLiteral("Data Saida"), .width = 103, .kind = C::Date},
        C{.field = QStringLiteral("KMSAIDA"), .caption = QStringLiteral("Km Saida"), .width = 117, .kind = C::Number},
        C{.field = QStringLiteral("DATAENTRADA"), .caption = QStringLiteral("Data Entrada"), .width = 126, .kind = C::Date},
        C{.field = QStringLiteral("KMENTRADA"), .caption = QStringLiteral("Km Entrada"), .width = 113, .kind = C::Number},
        C{.field = QStringLiteral("DATAADIANTAMENTO"), .caption = QStringLiteral("Data Adiantamento"), .width = 178, .kind = C::Date},
        C{.field = QStringLiteral("VALORADIANTAMENTO"), .caption = QStringLiteral("Valor Adiantamteno"), .width = 174, .kind = C::Money},
        C{.field = QStringLiteral("VALORGASTO"), .caption = QStringLiteral("Valor Gasto"), .width = 112, .kind = C::Money, .footerSum = true},
        C{.field = QStringLiteral("DATAACERTO"), .caption = QStringLiteral("Data Acerto"), .width = 119, .kind = C::Date},
        C{.field = QStringLiteral("DATAACERTO_1"), .width = 184, .kind = C::Date, .hidden = true},
        C{.field = QStringLiteral("TOTALABASTECIMENTO"), .caption = QStringLiteral("Total Em Abastecimento"), .width = 214, .kind = C::Money, .footerSum = true},
        C{.field = QStringLiteral("TOTALDESPESA"), .caption = QStringLiteral("Total Em Despesa"), .width = 178, .kind = C::Money, .footerSum = true},
        C{.field = QStringLiteral("TOTALGASTOVIAGEM"), .caption = QStringLiteral("Total Abastecimento e Despesa"), .width = 274, .kind = C::Money, .hidden = true, .footerSum = true},
        C{.field = QStringLiteral("OBS"), .width = 500},
    };
}

// Builds a named caption button at least 110 pixels wide, with autoDefault off.
QPushButton* botao(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    return b;
}


// The list reads only the trip's own rows and sums; the names of its branch, driver and vehicle come
// from small look-up tables read at each search, so a year's list fetches far less. A code that
// matches nothing leaves the name empty, as an outer join would.
void completaLista(db::RowSet& rows)
{
    // Maps column 0 to column 1 of a two-column look-up. Codes are read as whole numbers, and a
    // repeated code keeps the last row read, since QHash::insert replaces.
    auto porCodigo = [](const QString& sql) {
        QHash<qint64, QVariant> m;
        const db::RowSet r = db::select(sql);
        for (int i = 0; i < r.rowCount(); ++i)
            m.insert(r.value(i, 0).toLongLong(), r.value(i, 1));
        return m;
    };
    const QHash<qint64, QVariant> filiais = porCodigo(QStringLiteral("SELECT CODIGO, FANTASIA FROM FILIAL"));
    const QHash<qint64, QVariant> motoristas = porCodigo(QStringLiteral("SELECT MATRICULA, NOME FROM FUNCIONARIO"));
    // Vehicles are keyed by plate text, not by a number.
    QHash<QString, QVariant> veiculos;
    const db::RowSet v = db::select(QStringLiteral("SELECT PLACA, VEICULO FROM VEICULO"));
    for (int i = 0; i < v.rowCount(); ++i)
        veiculos.insert(v.value(i, 0).toString(), v.value(i, 1));

    const int codfilial = rows.columnIndex(QStringLiteral("CODFILIAL"));
    const int codfunc = rows.columnIndex(QStringLiteral("CODFUNC"));
    const int placa = rows.columnIndex(QStringLiteral("PLACA"));
    const int acerto = rows.columnIndex(QStringLiteral("DATAACERTO"));
    const int abastecimento = rows.columnIndex(QStringLiteral("TOTALABASTECIMENTO"));
    const int despesa = rows.columnIndex(QStringLiteral("TOTALDESPESA"));
    // The statement already gives these columns, empty, so no row grows here.
    const QList<int> novas = rows.addColumns({QStringLiteral("FANTASIA"), QStringLiteral("VEICULO"),
                                              QStringLiteral("NOME"), QStringLiteral("DATAACERTO_1"),
                                              QStringLiteral("TOTALGASTOVIAGEM")});
    // A null code skips the look-up, leaving the column as the statement gave it. A code with no
    // match stores the null QVariant that QHash::value returns by default.
    auto codigo = [&rows](int r, int c) {
        const QVariant v = rows.value(r, c);
        return v.isNull() ? std::optional<qint64>() : std::optional<qint64>(v.toLongLong());
    };
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (const auto f = codigo(r, codfilial))
            rows.setValue(r, novas.at(0), filiais.value(*f));
        // The plate is looked up as text, without the null check the two codes get.
        rows.setValue(r, novas.at(1), veiculos.value(rows.value(r, placa).toString()));
        if (const auto m = codigo(r, codfunc))
            rows.setValue(r, novas.at(2), motoristas.value(*m));
        // DATAACERTO_1 repeats the settlement date in its hidden column.
        rows.setValue(r, novas.at(3), rows.value(r, acerto));
        // Empty when either sum is empty, as the two sums added in SQL would be.
        bool okA = false;
        bool okD = false;
        // Adding in whole cents keeps the total exact: 120.50 and 30.25 give 12050 + 3025 = 15075
        // cents, stored as 150.75. If either read fails, TOTALGASTOVIAGEM is null.
        const qint64 a = brasil::toCents(rows.value(r, abastecimento), &okA);
        const qint64 d = brasil::toCents(rows.value(r, despesa), &okD);
        rows.setValue(r, novas.at(4), okA && okD ? QVariant(brasil::fromCents(a + d)) : QVariant());
    }
}

} // namespace

// Builds the screen. The three queries are children of the screen, and only the list query gets
// completaLista. The grid is bound to ado_Viagem and sorted by settlement date, ascending.
// edtFantasia is disabled because it is filled only by the branch look-up when edtFilial loses
// focus, which the event filter below catches.
Tf_ViagemPesquisa::Tf_ViagemPesquisa(QWidget* parent)
    : ui::Tela(QStringLiteral("f_ViagemPesquisa"), QStringLiteral("Viagem"), parent)
    , f_Funcoes(TFuncoes::Create())
{
    ado_Viagem = new db::DataQuery(QStringLiteral("ado_Viagem"), this);
    ado_Viagem->setCompletion(completaLista);
    ado_Adiantamteno = new db::DataQuery(QStringLiteral("ado_Adiantamteno"), this);
    ado_Movimenta = new db::DataQuery(QStringLiteral("ado_Movimenta"), this);

    edtFilial = new UpperLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(10);
    edtFilial->setMaximumWidth(80);
    edtFantasia = new UpperLineEdit(this);
    edtFantasia->setObjectName(QStringLiteral("edtFantasia"));
    edtFantasia->setEnabled(false);
    edtFantasia->setMinimumWidth(160);
    Data1 = new DateEdit(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    data2 = new DateEdit(this);
    data2->setObjectName(QStringLiteral("data2"));
    cxButton1 = botao(this, "cxButton1", QStringLiteral("Consultar"));
    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns(colunas());
    cxGrid1->bindQuery(ado_Viagem);
    cxGrid1->setSort(QStringLiteral("DATAACERTO"), Qt::AscendingOrder);
    cxButton2 = botao(this, "cxButton2", QStringLiteral("Imprimir"));
    cxButton3 = botao(this, "cxButton3", QStringLiteral("Nova Viagem"));

    auto* topo = new QHBoxLayout;
    auto rotulo = [&](const QString& t, QWidget* w) {
        auto* l = new QLabel(t, this);
        l->setBuddy(w);
        topo->addWidget(l);
        topo->addWidget(w);
    };
    rotulo(QStringLiteral("Filial:"), edtFilial);
    rotulo(QStringLiteral("Fantasia:"), edtFantasia);
    rotulo(QStringLiteral("Data Inicial:"), Data1);
    rotulo(QStringLiteral("Data Final:"), data2);
    topo->addWidget(cxButton1);
    topo->addStretch(1);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    baixo->addWidget(cxButton2);
    baixo->addWidget(cxButton3);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(cxGrid1, 1);
    raiz->addLayout(baixo);

    // Tab moves through the filters left to right, then the search button, the grid and the two
    // bottom buttons.
    setTabOrder(edtFilial, edtFantasia);
    setTabOrder(edtFantasia, Data1);
    setTabOrder(Data1, data2);
    setTabOrder(data2, cxButton1);
    setTabOrder(cxButton1, cxGrid1);
    setTabOrder(cxGrid1, cxButton2);
    setTabOrder(cxButton2, cxButton3);

    connect(cxButton1, &QPushButton::clicked, this, &Tf_ViagemPesquisa::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &Tf_ViagemPesquisa::cxButton2Click);
    connect(cxButton3, &QPushButton::clicked, this, &Tf_ViagemPesquisa::cxButton3Click);
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, [this] { cxGrid1DBTableView1CellDblClick(); });
    edtFilial->installEventFilter(this);
    resize(1287, 791);
    setWindowState(Qt::WindowMaximized);
}

Tf_ViagemPesquisa::~Tf_ViagemPesquisa() = default;

// Only a focus-out of edtFilial is acted on, and every event is still passed on to ui::Tela.
bool Tf_ViagemPesquisa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtFilial && event->type() == QEvent::FocusOut)
        edtFilialExit();
    return ui::Tela::eventFilter(watched, event);
}

// Each activation resets both bounds to today, discarding dates typed before.
void Tf_ViagemPesquisa::FormActivate()
{
    Data1->setDate(QDate::currentDate());
    data2->setDate(QDate::currentDate());
}

// An empty code clears the shown branch name; any other text is looked up.
void Tf_ViagemPesquisa::edtFilialExit()
{
    if (!edtFilial->text().isEmpty())
        consultaFIlial();
    else
        edtFantasia->clear();
}

// A code that is not a whole number warns and leaves the shown name as it was. A database failure
// shows the error and also leaves the name, since setText is never reached.
void Tf_ViagemPesquisa::consultaFIlial()
{
    bool ok = false;
    const qint64 codigo = edtFilial->text().trimmed().toLongLong(&ok);
    if (!ok) {
        viagem::atencao(brasil::invalidNumberMessage(QStringLiteral("Filial")));
        return;
    }
    try {
        edtFantasia->setText(f_Funcoes->retornaCampos(viagemsql::fantasiaFilial(), QStringLiteral("fantasia"),
                                                      {{QStringLiteral("codigo"), codigo}}));
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

void Tf_ViagemPesquisa::consulta()
{
    // Whatever the inputs, the previous list goes: a refused search shows an empty list, never
    // the result of another period or branch.
    ado_Viagem->close();
    // Checks run in order: branch code, then start date, then end date. The first refused one
    // warns and returns with the list already closed. Example: with Filial 12a the branch warning
    // shows and the dates are never read.
    const bool porFilial = !edtFilial->text().isEmpty();
    qint64 filial = 0;
    if (porFilial) {
        bool ok = false;
        filial = edtFilial->text().trimmed().toLongLong(&ok);
        if (!ok)
            return viagem::atencao(brasil::invalidNumberMessage(QStringLiteral("Filial")));
    }
    const brasil::Date inicio = brasil::readDate(Data1->text());
    const brasil::Date fim = brasil::readDate(data2->text());
    if (inicio.isInvalid())
        return viagem::atencao(brasil::invalidDateMessage(QStringLiteral("Data Inicial")));
    if (fim.isInvalid())
        return viagem::atencao(brasil::invalidDateMessage(QStringLiteral("Data Final")));
    // An empty date matches no trip, as an empty bound always did.
    if (inicio.isEmpty() || fim.isEmpty())
        return;
    // The statement differs with and without a branch filter. clearParams drops a filial bound by
    // an earlier branch search before the new values are bound. A failed open shows the error, and
    // the list stays closed.
    ado_Viagem->setSql(viagemsql::consulta(porFilial));
    ado_Viagem->clearParams();
    ado_Viagem->bind(QStringLiteral("inicio"), inicio.value);
    ado_Viagem->bind(QStringLiteral("fim"), fim.value);
    if (porFilial)
        ado_Viagem->bind(QStringLiteral("filial"), filial);
    try {
        ado_Viagem->open();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

// Lists the single trip with this key, ignoring the screen's filters. Text that is not a number
// binds 0 through toLongLong.
void Tf_ViagemPesquisa::consuotaPorcodviagem(const QString& codigo)
{
    ado_Viagem->close();
    ado_Viagem->setSql(viagemsql::consultaPorViagem());
    ado_Viagem->setParams({{QStringLiteral("idviagem"), codigo.toLongLong()}});
    try {
        ado_Viagem->open();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

// Reads the advance of the current row's trip. A db::DbError is not caught here and reaches the
// caller.
void Tf_ViagemPesquisa::consultaAdiantamento()
{
    ado_Adiantamteno->close();
    ado_Adiantamteno->setSql(viagemsql::adiantamento());
    ado_Adiantamteno->setParams({{QStringLiteral("idviagem"), cxGrid1->value(QStringLiteral("IDVIAGEM")).toLongLong()}});
    ado_Adiantamteno->open();
}

// Reads the gate movement of the current row's trip in the same way.
void Tf_ViagemPesquisa::consultaMovimentacao()
{
    ado_Movimenta->close();
    ado_Movimenta->setSql(viagemsql::movimentacao());
    ado_Movimenta->setParams({{QStringLiteral("idviagem"), cxGrid1->value(QStringLiteral("IDVIAGEM")).toLongLong()}});
    ado_Movimenta->open();
}

// Fills the editor from the current row, then from its advance and movement, then loads its fuel
// and expense lines. A db::DbError from any of these reaches the caller with the editor partly
// filled, and the caller then does not open it. Freight, spent value and entry km show empty when
// zero.
void Tf_ViagemPesquisa::editaviagem()
{
    Tf_CadastrodeViagem* v = f_CadastrodeViagem;
    auto campo = [this](const char* f) { return cxGrid1->text(QString::fromLatin1(f)); };
    v->edtFilial->setText(campo("CODFILIAL"));
    v->edtFantasia->setText(campo("FANTASIA"));
    v->edtPlaca->setText(campo("PLACA"));
    v->edtVeiculo->setText(campo("VEICULO"));
    v->cbSituacao->setText(campo("SITUACAO"));
    v->cbMotorista->setText(campo("NOME"));
    v->edtRota->setText(campo("ROTA"));
    v->edtObserveViagem->setText(campo("OBS"));
    v->edtValorFrete->setText(TFuncoes::retornaBrancoSeZero(campo("VLFRETE")));

    // With no advance or movement row the inputs are emptied (an empty query reads as NULL).
    consultaAdiantamento();
    const db::DataQuery* a = ado_Adiantamteno;
    v->dtAdiantamento->setText(brasil::plainText(a->fieldByName(QStringLiteral("DATAADIANTAMENTO"))));
    v->edtValorAdiantamento->setText(brasil::plainMoney(a->fieldByName(QStringLiteral("VALORADIANTAMENTO"))));
    v->edtValorGasto->setText(TFuncoes::retornaBrancoSeZero(brasil::plainMoney(a->fieldByName(QStringLiteral("VLTOTALGASTO")))));
    v->edtValorRestante->setText(brasil::plainMoney(a->fieldByName(QStringLiteral("VLRESTANTE"))));
    v->edtObservacaoAdiantamento->setText(brasil::plainText(a->fieldByName(QStringLiteral("OBS"))));
    v->edtDataAcerto->setText(brasil::plainText(a->fieldByName(QStringLiteral("DATAACERTO"))));

    consultaMovimentacao();
    const db::DataQuery* m = ado_Movimenta;
    v->dataSaida->setText(brasil::plainText(m->fieldByName(QStringLiteral("DATASAIDA"))));
    v->cbPortariaSaida->setText(brasil::plainText(m->fieldByName(QStringLiteral("PORTARIASAIDA"))));
    v->cbPortariaEntrada->setText(brasil::plainText(m->fieldByName(QStringLiteral("PORTARIAENTRADA"))));
    v->edtKmSaida->setText(brasil::plainNumber(m->fieldByName(QStringLiteral("KMSAIDA"))));
    v->edtKmEntrada->setText(TFuncoes::retornaBrancoSeZero(brasil::plainNumber(m->fieldByName(QStringLiteral("KMENTRADA")))));
    v->dataEntrada->setText(brasil::plainText(m->fieldByName(QStringLiteral("DATAENTRADA"))));

    // The key is passed as the row's text; the line loaders treat text that is not a whole number
    // as no lines.
    const QString id = campo("IDVIAGEM");
    v->atualizaAbastecimento(id);
    v->consultaDespesa(id);
}

// Printing goes through the relatorioViagem callback; without one set, nothing happens.
void Tf_ViagemPesquisa::consultaPrint()
{
    if (relatorioViagem)
        relatorioViagem(cxGrid1->value(QStringLiteral("IDVIAGEM")).toLongLong());
}

void Tf_ViagemPesquisa::cxButton1Click()
{
    consulta();
}

void Tf_ViagemPesquisa::cxButton2Click()
{
    // Refuses when no row is selected or the row has no IDVIAGEM.
    if (cxGrid1->currentRow() < 0 || cxGrid1->text(QStringLiteral("IDVIAGEM")).isEmpty())
        return viagem::atencao(QStringLiteral("Não foi encontrado registro !"));
    consultaPrint();
}

// Starts a new trip. A provisional key must be reserved first; if the reservation is refused, the
// handler returns at once. operacao 0 marks the editor as inserting. A failure loading its combo
// lists shows the error, and the editor is not opened.
void Tf_ViagemPesquisa::cxButton3Click()
{
    Tf_CadastrodeViagem* v = f_CadastrodeViagem;
    if (!v->reservaCodviagemProvisorio())
        return;
    v->operacao = 0;
    v->cbSituacao->setEnabled(true);
    v->cbSituacao->setText(QStringLiteral("ABERTO"));
    v->limpatela();
    try {
        v->carregacomboBox();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    ui::showModal(v);
}

// Opens the editor on the double-clicked trip, loading the lists before editaviagem fills it.
// codviagem and operacao 1 are set only after both succeed, so a database failure shows the error
// and leaves the editor closed with its previous key.
void Tf_ViagemPesquisa::cxGrid1DBTableView1CellDblClick()
{
    if (cxGrid1->currentRow() < 0)
        return;
    Tf_CadastrodeViagem* v = f_CadastrodeViagem;
    try {
        v->carregacomboBox();
        editaviagem();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    v->codviagem = cxGrid1->text(QStringLiteral("IDVIAGEM"));
    v->operacao = 1;
    ui::showModal(v);
}
