/*
 * Item search: a grid over itemsql::lista with "Novo Item" below it. The button, and a double
 * click or Enter on a row, hand over to the shared item entry f_Item, setting its mode, key and
 * text before showing it. The entry calls reabreLista after saving, so the list shows the change
 * and lands on the saved row.
 */
#include "masterdata/itemconsulta.h"

#include "core/db/dataquery.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/item.h"
#include "masterdata/itemsql.h"
#include "masterdata/teclaenter.h"
#include "masterdata/telacadastro.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The shared search the item entry re-reads after saving; the destructor clears it only while it
// still points at this object.
Tf_itemConsulta* f_itemConsulta = nullptr;

Tf_itemConsulta::Tf_itemConsulta(QWidget* parent)
    : ui::Tela(QStringLiteral("f_itemConsulta"), QStringLiteral("Item"), parent) {
    resize(654, 588);

    ADOQuery1 = new db::DataQuery(QStringLiteral("ADOQuery1"), this, itemsql::lista());

    cxGrid1 = new DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    QFont fonteDaLista(QStringLiteral("Liberation Sans"));
    fonteDaLista.setPointSize(8);
    cxGrid1->setFont(fonteDaLista);
    // CODFORNEC and VALOR are read by the query but hidden.
    telacadastro::colunas(
        cxGrid1, {
                     {.field = QStringLiteral("IDITEM"),
                      .caption = QStringLiteral("Codigo"),
                      .width = 66,
                      .kind = GridColumn::Integer},
                     {.field = QStringLiteral("ITEM"), .caption = QStringLiteral("Item"), .width = 578},
                     {.field = QStringLiteral("CODFORNEC"), .kind = GridColumn::Integer, .hidden = true},
                     {.field = QStringLiteral("VALOR"), .kind = GridColumn::Number, .hidden = true},
                 });
    cxGrid1->bindQuery(ADOQuery1);

    cxButton1 = new QPushButton(QStringLiteral("Novo Item"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setAutoDefault(false);
    cxButton1->setFixedHeight(36);

    auto* tela = new QVBoxLayout(this);
    tela->setContentsMargins(0, 0, 0, 0);
    tela->setSpacing(0);
    tela->addWidget(cxGrid1, 1);
    tela->addWidget(cxButton1);
    QWidget::setTabOrder(cxGrid1->view(), cxButton1);

    enterAbreLinha(cxGrid1, [this] { cxGrid1DBTableView1CellDblClick(); });
    connect(cxGrid1, &DataGrid::rowDoubleClicked, this, &Tf_itemConsulta::cxGrid1DBTableView1CellDblClick);
    connect(cxButton1, &QPushButton::clicked, this, &Tf_itemConsulta::cxButton1Click);

    // A failed first read is shown, and the screen is still built.
    try {
        reabreLista();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

Tf_itemConsulta::~Tf_itemConsulta() {
    if (f_itemConsulta == this)
        f_itemConsulta = nullptr;
}

void Tf_itemConsulta::reabreLista(qint64 iditem) {
    // With iditem 0, or a key not listed, the current row stays where the re-opened grid puts it.
    ADOQuery1->open();
    const db::RowSet& linhas = cxGrid1->rows();
    // iditem > 0 in the condition skips the scan for the default 0.
    for (int i = 0; iditem > 0 && i < linhas.rowCount(); ++i) {
        if (linhas.value(i, QStringLiteral("IDITEM")).toLongLong() == iditem) {
            cxGrid1->setCurrentRow(i);
            break;
        }
    }
}

void Tf_itemConsulta::cxButton1Click() {
    // With no entry screen the button does nothing.
    Tf_Item* e = f_Item;
    if (!e)
        return;
    // Clears a rename left over from the last use, so the entry inserts.
    e->operacao = 0;
    e->iditem = 0;
    e->edtItem->clear();
    ui::show(e);
}

void Tf_itemConsulta::cxGrid1DBTableView1CellDblClick() {
    Tf_Item* e = f_Item;
    bool chaveOk = false;
    // No current row leaves chaveOk false, as does a key that is not a whole number, and the
    // handler returns.
    const qint64 chave =
        cxGrid1->currentRow() < 0 ? 0 : cxGrid1->text(QStringLiteral("IDITEM")).toLongLong(&chaveOk);
    if (!e || !chaveOk)
        return;
    e->operacao = 1;
    // The key is fixed now; the entry keeps it even if the list is re-read or its current row
    // moves.
    e->iditem = chave;
    e->edtItem->setText(cxGrid1->text(QStringLiteral("ITEM")));
    ui::show(e);
}
