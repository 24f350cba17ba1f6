/*
 * Lists the refuellings of a date period in a grid, for every branch or only the typed one, and
 * opens the shared refuelling entry for a new refuelling alone. The search button first reads both
 * dates through lePeriodo. pesquisa then loads the vehicle, fuel and supplier names into hashes,
 * runs the period query with any extra filter, and appends the looked-up names to each row before
 * handing the rows to the grid. Leaving the branch field looks up its trade name through Q_Filial.
 * The click and exit handlers catch and show database errors raised on these paths.
 */
#include "fuel/cabastecimento1.h"

#include "core/db/dataquery.h"
#include "core/helpers/brasil.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/upperlineedit.h"
#include "fuel/abastecimento.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

Tf_CAbastecimento1* f_CAbastecimento1 = nullptr;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The refuellings of the period. The names of their vehicle, fuel and supplier come from small
// lookups kept in memory rather than from joins: a year holds some 70 000 refuellings of a few
// hundred vehicles and suppliers, and reading each name once instead of once per row is what
// keeps a year's search fast. A code that matches nothing leaves the names empty, as an outer
// join would.
const QString kSelect = QStringLiteral(
    "SELECT A.IDABS, A.IDVIAGEM, A.CODFILIAL, A.CODVEICULO, A.DATA, A.HODOMETRO, A.COMBUSTIVEL, A.QTDE, "
    "A.CODFORNEC, A.CODFUNC, A.NUMDOC, A.PAGOADIANTAMENTO, A.VALORTOTAL\n"
    "FROM ABASTECIMENTO A\n"
    "WHERE A.DATA >= :inicio\n"
    "  AND A.DATA <= :fim\n"
    // Lines of a new trip not saved yet carry a provisional, negative key: they are listed once
    // their trip is saved.
    "  AND (A.IDVIAGEM IS NULL OR A.IDVIAGEM >= 0)\n");
// Same-day rows keep the order they were entered in.
const QString kOrdem = QStringLiteral("ORDER BY A.DATA, A.IDABS");

// The columns of the list: the refuelling's own, then the names looked up.
const QStringList& camposDaLista()
{
    // The order must match the rows built in pesquisa. The first 13 names are kSelect's columns in
    // order. Then come VEICULO and PLACA from the vehicle lookup, COMBUSTIVAL from the fuel
    // lookup, and IDFORNEC and FANTASIA from the supplier lookup: 13 + 2 + 1 + 2 = 18 fields.
    static const QStringList c = {
        QStringLiteral("IDABS"), QStringLiteral("IDVIAGEM"), QStringLiteral("CODFILIAL"), QStringLiteral("CODVEICULO"),
        QStringLiteral("DATA"), QStringLiteral("HODOMETRO"), QStringLiteral("COMBUSTIVEL"), QStringLiteral("QTDE"),
        QStringLiteral("CODFORNEC"), QStringLiteral("CODFUNC"), QStringLiteral("NUMDOC"),
        QStringLiteral("PAGOADIANTAMENTO"), QStringLiteral("VALORTOTAL"),
        QStringLiteral("VEICULO"), QStringLiteral("PLACA"), QStringLiteral("COMBUSTIVAL"), QStringLiteral("IDFORNEC"),
        QStringLiteral("FANTASIA")};
    return c;
}
// The number of leading values copied straight from the query. It must equal the length of
// kSelect's SELECT list and the refuelling's own prefix of camposDaLista.
constexpr int kColunasDoAbastecimento = 13;

QList<GridColumn> colunas()
{
    QList<GridColumn> c = {
        {.field = QStringLiteral("IDABS"), .caption = QStringLiteral("Abs"), .width = 55, .kind = GridColumn::Integer},
        {.field = QStringLiteral("IDVIAGEM"), .caption = QStringLiteral("Viagem"), .width = 46, .kind = GridColumn::Integer},
        {.field = QStringLiteral("CODFILIAL"), .caption = QStringLiteral("Filial"), .width = 36, .kind = GridColumn::Integer},
        {.field = QStringLiteral("DATA"), .caption = QStringLiteral("Data"), .width = 68, .kind = GridColumn::Date},
        {.field = QStringLiteral("VEICULO"), .caption = QStringLiteral("Veiculo"), .width = 184},
        {.field = QStringLiteral("PLACA"), .caption = QStringLiteral("Placa"), .width = 82},
        {.field = QStringLiteral("HODOMETRO"), .caption = QStringLiteral("Hodometro"), .width = 76, .kind = GridColumn::Number},
        {.field = QStringLiteral("QTDE"), .caption = QStringLiteral("Qtde"), .width = 46, .kind = GridColumn::Number,
         .decimals = 3},
        {.field = QStringLiteral("NUMDOC"), .caption = QStringLiteral("Documento"), .width = 73, .kind = GridColumn::Integer},
        {.field = QStringLiteral("PAGOADIANTAMENTO"), .caption = QStringLiteral("Pago com Adiantamento"), .width = 122},
        {.field = QStringLiteral("VALORTOTAL"), .caption = QStringLiteral("R$ Total"), .width = 76, .kind = GridColumn::Number},
        {.field = QStringLiteral("COMBUSTIVAL"), .caption = QStringLiteral("Combustivel"), .width = 125},
        {.field = QStringLiteral("IDFORNEC"), .caption = QStringLiteral("Cod.Fornec"), .width = 66, .kind = GridColumn::Integer},
        {.field = QStringLiteral("FANTASIA"), .caption = QStringLiteral("Fornecedor"), .width = 249},
    };
    // The four code columns travel with each row but are not shown.
    for (const char* f : {"CODVEICULO", "COMBUSTIVEL", "CODFORNEC", "CODFUNC"})
        c.append({.field = QString::fromLatin1(f), .hidden = true});
    return c;
}

/// Names by code: the first column of the statement is the code, the others the names.
QHash<qint64, QList<QVariant>> nomesPorCodigo(const QString& sql)
{
    const db::RowSet r = db::select(sql);
    QHash<qint64, QList<QVariant>> out;
    out.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i)
        out.insert(r.value(i, 0).toLongLong(), r.row(i).mid(1));
    return out;
}

/// Appends the names of `codigo` (or `largura` empty values when nothing matches).
void acrescentaNomes(QList<QVariant>& linha, const QHash<qint64, QList<QVariant>>& nomes, const QVariant& codigo,
                     int largura)
{
    // A null code skips the lookup. Without this it would convert to 0 and could match a row
    // stored under code 0.
    const auto it = codigo.isNull() ? nomes.constEnd() : nomes.constFind(codigo.toLongLong());
    // On a match every stored name is appended. Otherwise `largura` nulls keep the row at full
    // width: a vehicle code with no VEICULO row still appends two empty values, so COMBUSTIVAL
    // stays at index 15.
    if (it != nomes.constEnd())
        linha.append(*it);
    else
        for (int i = 0; i < largura; ++i)
            linha.append(QVariant());
}

QLabel* rotulo(const QString& texto, QWidget* parent)
{
    // A caption label at 1.25 times its default size, e.g. 8 pt becomes 10 pt.
    auto* l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.25);
    l->setFont(f);
    return l;
}

} // namespace

// Builds the branch field and its read-only trade name, the two dates, and the search and new
// buttons above the grid. It then wires the branch field's focus loss and both buttons.
Tf_CAbastecimento1::Tf_CAbastecimento1(QWidget* parent)
    : ui::Tela(QStringLiteral("f_CAbastecimento1"), QStringLiteral("Abastecimento"), parent)
{
    resize(1011, 625);

    Q_Filial = new db::DataQuery(QStringLiteral("Q_Filial"), this);

    edtFilial = new UpperLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    // The branch code is a number; nothing else can be typed.
    edtFilial->setValidator(new QIntValidator(0, 999999999, edtFilial));
    edtFantasia = new UpperLineEdit(this);
    edtFantasia->setObjectName(QStringLiteral("edtFantasia"));
    // Only consultaFilial fills the trade name; the operator cannot type into it.
    edtFantasia->setEnabled(false);
    Data1 = new DateEdit(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    data2 = new DateEdit(this);
    data2->setObjectName(QStringLiteral("data2"));
    cxButton1 = new QPushButton(QStringLiteral("Pesquisar"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("Novo Abastecimento"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    // Enter in an input neither runs the search nor opens the entry through a default button.
    for (QPushButton* b : {cxButton1, cxButton2})
        b->setAutoDefault(false);

    QFont grande = edtFilial->font();
    // The top inputs use a font 1.6 times the default size.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    for (QWidget* w : std::initializer_list<QWidget*>{edtFilial, edtFantasia, Data1, data2})
        w->setFont(grande);
    edtFilial->setMaximumWidth(80);
    Data1->setMinimumWidth(150);
    data2->setMinimumWidth(150);

    auto* topo = new QGridLayout;
    topo->setHorizontalSpacing(8);
    topo->setVerticalSpacing(2);
    topo->addWidget(rotulo(QStringLiteral("Filial:"), this), 0, 0);
    topo->addWidget(edtFilial, 1, 0);
    topo->addWidget(rotulo(QStringLiteral("Fantasia:"), this), 0, 1);
    topo->addWidget(edtFantasia, 1, 1);
    topo->addWidget(rotulo(QStringLiteral("Data Inicial:"), this), 0, 2);
    topo->addWidget(Data1, 1, 2);
    topo->addWidget(rotulo(QStringLiteral("Data Final:"), this), 0, 3);
    topo->addWidget(data2, 1, 3);
    topo->addWidget(cxButton1, 1, 4);
    topo->addWidget(cxButton2, 1, 5);
    // Only the trade name column stretches, so the other inputs keep their widths when the window
    // widens.
    topo->setColumnStretch(1, 1);

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setColumns(colunas());
    // The column widths were made for a small Arial-like face.
    QFont fonteDaLista(QStringLiteral("Liberation Sans"));
    fonteDaLista.setPointSize(8);
    cxGrid1->setFont(fonteDaLista);

    auto* tela = new QVBoxLayout(this);
    tela->setContentsMargins(8, 8, 8, 8);
    tela->addLayout(topo);
    tela->addWidget(cxGrid1, 1);

    QWidget::setTabOrder(edtFilial, Data1);
    QWidget::setTabOrder(Data1, data2);
    QWidget::setTabOrder(data2, cxButton1);
    QWidget::setTabOrder(cxButton1, cxButton2);

    // The filter catches the branch field's focus loss to look up the trade name.
    edtFilial->installEventFilter(this);
    connect(cxButton1, &QPushButton::clicked, this, &Tf_CAbastecimento1::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &Tf_CAbastecimento1::cxButton2Click);
}

Tf_CAbastecimento1::~Tf_CAbastecimento1()
{
    // The entry may have been given this window as parent to be shown over it; it is deleted on
    // its own at the end of the run.
    if (f_Abastecimento && f_Abastecimento->parent() == this)
        f_Abastecimento->setParent(nullptr);
}

bool Tf_CAbastecimento1::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed to the base class, so the field's own focus handling runs after
    // the lookup.
    if (watched == edtFilial && event->type() == QEvent::FocusOut)
        edtFilialExit();
    return ui::Tela::eventFilter(watched, event);
}

void Tf_CAbastecimento1::FormActivate()
{
    // The dates reset to today on each activation, so an immediate search lists only today's
    // refuellings.
    Data1->setDate(QDate::currentDate());
    data2->setDate(QDate::currentDate());
}

bool Tf_CAbastecimento1::lePeriodo(QDate& inicio, QDate& fim)
{
    // The start date is read first. The first missing or invalid date stops the reading with its
    // message, so the end date is not checked when the start date fails. `inicio` may already be
    // written when `fim` then fails.
    const struct {
        DateEdit* edit;
        QString nome;
        QDate* destino;
    } datas[] = {{Data1, QStringLiteral("Data Inicial"), &inicio}, {data2, QStringLiteral("Data Final"), &fim}};
    for (const auto& d : datas) {
        const brasil::Date lida = brasil::readDate(d.edit->text());
        if (lida.isEmpty()) {
            ui::messageBox(QStringLiteral("Campo %1 Obrigatorio !").arg(d.nome), kAtencao, ui::MB_OK | ui::MB_ICONWARNING);
            return false;
        }
        if (lida.isInvalid()) {
            ui::messageBox(brasil::invalidDateMessage(d.nome), kAtencao, ui::MB_OK | ui::MB_ICONWARNING);
            return false;
        }
        *d.destino = lida.value;
    }
    return true;
}

void Tf_CAbastecimento1::pesquisa(const QString& filtro, const QVariantMap& params)
{
    QDate inicio;
    QDate fim;
    // A rejected period leaves the grid as it was.
    if (!lePeriodo(inicio, fim))
        return;
    // The caller's parameters are copied and the period is added under the names kSelect binds,
    // :inicio and :fim.
    QVariantMap p = params;
    p.insert(QStringLiteral("inicio"), inicio);
    p.insert(QStringLiteral("fim"), fim);

    // The lookups are read before the list: a result being read must not meet another statement.
    const auto veiculos = nomesPorCodigo(QStringLiteral("SELECT CODVEICULO, VEICULO, PLACA FROM VEICULO"));
    const auto combustiveis = nomesPorCodigo(QStringLiteral("SELECT CODCOMBUSTIVAL, COMBUSTIVAL FROM COMBUSTIVEL"));
    // IDFORNEC is selected twice: once as the hash key and once as a name, so the code fills the
    // Cod.Fornec column.
    const auto fornecedores = nomesPorCodigo(QStringLiteral("SELECT IDFORNEC, IDFORNEC, FANTASIA FROM FORNECEDOR"));

    // The filter is spliced between the period conditions and the ordering, so it must start with
    // AND and may bind its own parameters, as consultacomFilial's "  AND A.CODFILIAL = :filial\n"
    // does.
    QSqlQuery q = db::exec(kSelect + filtro + kOrdem, p);
    db::RowSet linhas(camposDaLista());
    while (q.next()) {
        QList<QVariant> linha;
        linha.reserve(camposDaLista().size());
        for (int i = 0; i < kColunasDoAbastecimento; ++i)
            linha.append(q.value(i));
        // The lookups are keyed by the row's own CODVEICULO (index 3), COMBUSTIVEL (6) and
        // CODFORNEC (8). The widths 2, 1 and 2 are each lookup's columns minus its code, so every
        // row ends up 18 values wide.
        acrescentaNomes(linha, veiculos, linha.at(3), 2);
        acrescentaNomes(linha, combustiveis, linha.at(6), 1);
        acrescentaNomes(linha, fornecedores, linha.at(8), 2);
        linhas.appendRow(std::move(linha));
    }
    cxGrid1->setRows(std::move(linhas));
}

void Tf_CAbastecimento1::consulta()
{
    // No extra filter, so every branch of the period is listed.
    pesquisa(QString(), {});
}

void Tf_CAbastecimento1::consultacomFilial()
{
    bool ok = false;
    // The trimmed text must read as an integer. If it does not, a message is shown and no search
    // runs.
    const qint64 filial = edtFilial->text().trimmed().toLongLong(&ok);
    if (!ok) {
        ui::messageBox(brasil::invalidNumberMessage(QStringLiteral("Filial")), kAtencao, ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    pesquisa(QStringLiteral("  AND A.CODFILIAL = :filial\n"), {{QStringLiteral("filial"), filial}});
}

void Tf_CAbastecimento1::consultaFilial()
{
    bool ok = false;
    const qint64 filial = edtFilial->text().trimmed().toLongLong(&ok);
    // Closing first means that when the code does not parse, the query stays inactive and the
    // trade name is cleared, rather than left showing the previous branch.
    Q_Filial->close();
    if (ok) {
        Q_Filial->setSql(QStringLiteral("select * from filial a where a.codigo = :codigo"));
        Q_Filial->setParams({{QStringLiteral("codigo"), filial}});
        Q_Filial->open();
    }
    edtFantasia->setText(Q_Filial->isActive() ? brasil::plainText(Q_Filial->fieldByName(QStringLiteral("FANTASIA")))
                                              : QString());
}

void Tf_CAbastecimento1::edtFilialExit()
{
    try {
        // An empty branch only clears the trade name, without a query.
        if (edtFilial->text().isEmpty())
            edtFantasia->clear();
        else
            consultaFilial();
    } catch (const db::DbError& e) {
        // A database failure during the focus change is shown here.
        ui::showError(e.text());
    }
}

void Tf_CAbastecimento1::cxButton1Click()
{
    try {
        // An empty branch field lists every branch; otherwise the typed code narrows the list.
        if (edtFilial->text().isEmpty())
            consulta();
        else
            consultacomFilial();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

void Tf_CAbastecimento1::cxButton2Click()
{
    // The entry screen is shared; when there is none, the button does nothing.
    Tf_Abastecimento* e = f_Abastecimento;
    if (!e)
        return;
    try {
        // Mode 0 is a refuelling alone. The four lists load before the fields are cleared. If any
        // list fails, the error is shown and the entry is not opened.
        e->codoperacao = 0;
        e->carregaFilial();
        e->carregaCombustivel();
        e->carregaFunc();
        e->carregaFornec();
    } catch (const db::DbError& err) {
        ui::showError(err.text());
        return;
    }
    // In this mode the paid box stays unchecked and disabled, while the branch and plate can be
    // chosen.
    e->ckPago->setEnabled(false);
    e->cbFilial->setEnabled(true);
    e->edtPlaca->setEnabled(true);
    e->limpacampos();
    e->ckPago->setChecked(false);
    // The trip editor may have made the entry its own window; here it belongs over this one.
    if (e->parentWidget() != this) {
        e->hide();
        // It is hidden before the reparenting, and Qt::Window is added to its flags, so it stays a
        // window of its own over this one instead of becoming a child drawn inside it.
        e->setParent(this, e->windowFlags() | Qt::Window);
    }
    ui::showModal(e);
}
