/*
 * Builds the supplier search screen: a grid over every supplier, plus "Novo" and "Excluir"
 * buttons. The constructor opens the list. FormActivate re-opens it and disables "Excluir", and a
 * single click enables it again only while the current row holds a key. A double click or Enter
 * copies the current row into the shared supplier entry f_CFornecedor in change mode and shows it
 * modally, while "Novo" clears that entry for a new supplier. "Excluir" checks what refers to the
 * supplier and deletes it in one transaction, then re-opens the list.
 */
#include "masterdata/fornecedorconsulta.h"

#include "core/db/dataquery.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/cfornecedor.h"
#include "masterdata/fornecedorsql.h"
#include "masterdata/teclaenter.h"
#include "masterdata/telacadastro.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

// Global handle to the screen. The destructor clears it only while it still points at the instance
// being destroyed, so a different instance stored here is left alone.
Tf_FornecedorConsulta* f_FornecedorConsulta = nullptr;

namespace {

// Grid columns in display order. Every field is one of the columns selected by
// fornecedorsql::lista(), and only the key is shown as an integer.
QList<GridColumn> colunas() {
    return {
        {.field = QStringLiteral("IDFORNEC"),
         .caption = QStringLiteral("Codigo"),
         .width = 44,
         .kind = GridColumn::Integer},
        {.field = QStringLiteral("FANTASIA"), .caption = QStringLiteral("Fornecedor"), .width = 266},
        {.field = QStringLiteral("RAZAOSOCIAL"), .caption = QStringLiteral("Razão Social"), .width = 239},
        // Wide enough for a whole CNPJ ("12.345.678/0001-90").
        {.field = QStringLiteral("CNPJ"), .caption = QStringLiteral("Cnpj/Cpf"), .width = 112},
        {.field = QStringLiteral("SITUACAO"), .caption = QStringLiteral("Situação"), .width = 66},
        {.field = QStringLiteral("CEP"), .caption = QStringLiteral("Cep"), .width = 72},
        {.field = QStringLiteral("ENDERECO"), .caption = QStringLiteral("Endereço"), .width = 173},
        {.field = QStringLiteral("CIDADE"), .caption = QStringLiteral("Cidade"), .width = 103},
        {.field = QStringLiteral("UF"), .caption = QStringLiteral("Uf"), .width = 36},
        {.field = QStringLiteral("PAIS"), .caption = QStringLiteral("Pais"), .width = 114},
    };
}

// What refers to a supplier, as the refusal of a delete names it.
QString usosDoFornecedor(const db::RowSet& usos) {
    // Reads row 0 of the fornecedorsql::usos() result. Each flag that converts to a non-zero int
    // adds its phrase, always in the order refuellings, expenses, transactions.
    QStringList onde;
    if (usos.value(0, QStringLiteral("ABASTECIMENTOS")).toInt())
        onde << QStringLiteral("abastecimentos");
    if (usos.value(0, QStringLiteral("DESPESAS")).toInt())
        onde << QStringLiteral("despesas de viagem");
    if (usos.value(0, QStringLiteral("TRANSACOES")).toInt())
        onde << QStringLiteral("transações financeiras");
    // Two or more uses are joined with commas and a final " e ". For example, all three flags give
    // "abastecimentos, despesas de viagem e transações financeiras" and two give "abastecimentos e
    // despesas de viagem".
    if (onde.size() > 1)
        return onde.mid(0, onde.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + onde.last();
    // One use returns that phrase alone. None returns an empty string, which btnExcluirClick reads
    // as permission to delete.
    return onde.value(0);
}

} // namespace

Tf_FornecedorConsulta::Tf_FornecedorConsulta(QWidget* parent)
    : ui::Tela(QStringLiteral("f_FornecedorConsulta"), QStringLiteral("Fornecedor"), parent) {
    resize(889, 596);

    // The query is built with the list statement but only opened by reabreLista at the end of the
    // constructor.
    Q_Fornecedor = new db::DataQuery(QStringLiteral("Q_Fornecedor"), this, fornecedorsql::lista());

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The column widths were made for a small Tahoma; Liberation Sans is the nearest face here.
    QFont fonteDaLista(QStringLiteral("Liberation Sans"));
    fonteDaLista.setPointSize(8);
    cxGrid1->setFont(fonteDaLista);
    telacadastro::colunas(cxGrid1, colunas());
    cxGrid1->bindQuery(Q_Fornecedor);

    btnNovo = new QPushButton(QStringLiteral("Novo"), this);
    btnNovo->setObjectName(QStringLiteral("btnNovo"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    for (QPushButton* b : {btnNovo, btnExcluir}) {
        // Enter must never delete: no button answers it for the screen.
        b->setAutoDefault(false);
        b->setMinimumSize(75, 29);
    }
    // Starts disabled because no row has been clicked yet, so there is no key to delete.
    btnExcluir->setEnabled(false);

    auto* botoes = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge, with "Excluir" placed before "Novo".
    botoes->addStretch(1);
    botoes->addWidget(btnExcluir);
    botoes->addWidget(btnNovo);
    auto* tela = new QVBoxLayout(this);
    tela->setContentsMargins(4, 4, 4, 4);
    tela->addWidget(cxGrid1, 1);
    tela->addLayout(botoes);

    // Tab moves from the grid's view to "Novo" and then to "Excluir".
    QWidget::setTabOrder(cxGrid1->view(), btnNovo);
    QWidget::setTabOrder(btnNovo, btnExcluir);

    // Enter on the grid opens the current row exactly as a double click does.
    enterAbreLinha(cxGrid1, [this] { cxGrid1DBTableView1CellDblClick(); });
    connect(cxGrid1, &DataGrid::rowClicked, this, &Tf_FornecedorConsulta::cxGrid1DBTableView1CellClick);
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this,
            &Tf_FornecedorConsulta::cxGrid1DBTableView1CellDblClick);
    connect(btnNovo, &QPushButton::clicked, this, &Tf_FornecedorConsulta::btnNovoClick);
    connect(btnExcluir, &QPushButton::clicked, this, &Tf_FornecedorConsulta::btnExcluirClick);

    // A failed first open shows the error instead of letting the exception leave the constructor,
    // so the screen is still built.
    try {
        reabreLista();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

Tf_FornecedorConsulta::~Tf_FornecedorConsulta() {
    if (f_FornecedorConsulta == this)
        f_FornecedorConsulta = nullptr;
}

void Tf_FornecedorConsulta::reabreLista() {
    // Every caller in this file catches the db::DbError this can throw and shows its text.
    Q_Fornecedor->open();
}

void Tf_FornecedorConsulta::FormActivate() {
    try {
        reabreLista();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
    // Disabled after the refresh because the current row may no longer be the one that enabled it.
    btnExcluir->setEnabled(false);
}

void Tf_FornecedorConsulta::cxGrid1DBTableView1CellClick() {
    // Needs both a current row and a non-empty IDFORNEC. A click that leaves no row current, or
    // lands on a row without a key, keeps "Excluir" off.
    btnExcluir->setEnabled(cxGrid1->currentRow() >= 0 &&
                           !cxGrid1->text(QStringLiteral("IDFORNEC")).isEmpty());
}

void Tf_FornecedorConsulta::cxGrid1DBTableView1CellDblClick() {
    Tf_CFornecedor* e = f_CFornecedor;
    // Does nothing when the shared entry is null, no row is current, or the row has no key.
    if (!e || cxGrid1->currentRow() < 0 || cxGrid1->text(QStringLiteral("IDFORNEC")).isEmpty())
        return;
    // Mode 1 and the key as text in codfornec are set before the inputs are filled.
    e->operacao = 1;
    e->codfornec = cxGrid1->text(QStringLiteral("IDFORNEC"));
    // Pairs each entry input with the grid column it is filled from. SITUACAO is not a text input
    // here and goes through mostraSituacao instead.
    const struct {
        UpperLineEdit* edit;
        const char* campo;
    } campos[] = {
        {e->edtCep, "CEP"}, {e->edtCidade, "CIDADE"},     {e->edtPais, "PAIS"}, {e->edtEndereco, "ENDERECO"},
        {e->edtUF, "UF"},   {e->edtRazao, "RAZAOSOCIAL"}, {e->edtCNPJ, "CNPJ"}, {e->edtFantasia, "FANTASIA"}};
    for (const auto& c : campos)
        c.edit->setText(cxGrid1->text(QString::fromLatin1(c.campo)));
    e->mostraSituacao(cxGrid1->text(QStringLiteral("SITUACAO")));
    ui::showModal(e);
}

void Tf_FornecedorConsulta::btnNovoClick() {
    Tf_CFornecedor* e = f_CFornecedor;
    if (!e)
        return;
    // Mode 0 and a cleared screen prepare the entry for a new supplier.
    e->operacao = 0;
    e->limpatela();
    ui::showModal(e);
}

void Tf_FornecedorConsulta::btnExcluirClick() {
    if (cxGrid1->currentRow() < 0)
        return;
    bool chaveOk = false;
    // The key is parsed as a 64-bit integer. An empty or non-numeric IDFORNEC makes the click do
    // nothing, with no message.
    const qint64 chave = cxGrid1->text(QStringLiteral("IDFORNEC")).toLongLong(&chaveOk);
    if (!chaveOk)
        return;
    // Used only to name the supplier in the refusal message.
    const QString fantasia = cxGrid1->text(QStringLiteral("FANTASIA"));
    const db::Params p = {{QStringLiteral("idfornec"), chave}};
    QString usos;
    // Stays 0 both when the supplier is in use and when the DELETE matched no row. The checks
    // below tell these cases apart through usos.
    int excluidos = 0;
    try {
        // Looked at in the transaction of the delete, so what refers to the supplier is seen as
        // the delete sees it.
        db::inTransaction([&] {
            usos = usosDoFornecedor(FConexao.consultar(fornecedorsql::usos(), p));
            // The DELETE runs only when no use was found, and its affected row count goes into
            // excluidos.
            if (usos.isEmpty())
                excluidos = db::exec(fornecedorsql::exclui(), p, FConexao.GetCon()).numRowsAffected();
        });
    } catch (const db::DbError&) {
        // Any database error in the check or the delete shows one fixed message and returns
        // without refreshing the list.
        ui::showError(QStringLiteral("Erro na exclussão do Fornecedor"));
        return;
    }
    if (!usos.isEmpty()) {
        // With a trade name such as "POSTO X" the text reads "O fornecedor POSTO X não pode…".
        // Without one, quem stays empty, so no stray space appears.
        const QString quem = fantasia.isEmpty() ? QString() : QLatin1Char(' ') + fantasia;
        ui::messageBox(
            QStringLiteral("O fornecedor%1 não pode ser excluído: ele consta em %2 !").arg(quem, usos),
            QStringLiteral("Atenção !"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // Zero rows affected with no use found means no row had this key when the delete ran.
    if (excluidos == 0)
        ui::messageBox(QStringLiteral("Fornecedor não encontrado: pode ter sido excluído !"),
                       QStringLiteral("Atenção !"), ui::MB_OK | ui::MB_ICONWARNING);
    else
        ui::messageBox(QStringLiteral("Fornecedor excluirdo com sucesso !"), QStringLiteral("Confirmação"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
    // The list is refreshed after a delete or a not-found result, but not after a refusal or an
    // error, which both return earlier.
    try {
        reabreLista();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
    btnExcluir->setEnabled(false);
}
