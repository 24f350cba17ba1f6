/*
 * Item entry: one edit and a "Cadastrar" button that inserts or renames an expense item. The item
 * search sets operacao, iditem and the edit before showing it. cxButton1Click then locks the ITEM
 * keys, refuses a name another item has, and writes; on success it re-reads the search onto the
 * saved row and closes.
 */
#include "masterdata/item.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/sql.h"
#include "core/ui/messagebox.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/itemconsulta.h"
#include "masterdata/itemsql.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

// The shared entry the item search opens; the destructor clears it only while it still points at
// this object.
Tf_Item* f_Item = nullptr;

Tf_Item::Tf_Item(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Item"), QStringLiteral("Cadastro De Item"), parent) {
    resize(582, 62);

    auto* rotulo = new QLabel(QStringLiteral("Item:"), this);
    edtItem = new UpperLineEdit(this);
    edtItem->setObjectName(QStringLiteral("edtItem"));
    edtItem->setMaxLength(100); // ITEM.ITEM
    rotulo->setBuddy(edtItem);
    cxButton1 = new QPushButton(QStringLiteral("Cadastrar"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    // One input: Enter saves it.
    cxButton1->setDefault(true);

    auto* tela = new QGridLayout(this);
    tela->addWidget(rotulo, 0, 0);
    tela->addWidget(edtItem, 0, 1);
    tela->addWidget(cxButton1, 0, 2, Qt::AlignTop);
    tela->setColumnStretch(1, 1);
    tela->setRowStretch(1, 1);
    QWidget::setTabOrder(edtItem, cxButton1);

    connect(cxButton1, &QPushButton::clicked, this, &Tf_Item::cxButton1Click);
}

Tf_Item::~Tf_Item() {
    if (f_Item == this)
        f_Item = nullptr;
}

void Tf_Item::cxButton1Click() {
    const bool novo = operacao == 0;
    // A rename with no key is refused before any database work.
    if (!novo && iditem <= 0) {
        ui::messageBox(QStringLiteral("Nenhum item selecionado !"), QStringLiteral("Atenção !"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    const QString nome = edtItem->text();
    const QVariant valor = nome.isEmpty() ? db::nullText() : QVariant(nome);
    // The renamed key, or the new key once nextKey gives it; afterwards it selects the saved row
    // in the search.
    qint64 chave = iditem;
    bool repetido = false;
    int gravados = 0;
    try {
        db::inTransaction([&] {
            // Serialise item writers first, so two desktops cannot both give a name out.
            const QString trava = db::dialect::lockForKeys(db::Database::engineOf(db::Database::connection()),
                                                           QStringLiteral("ITEM"));
            if (!trava.isEmpty())
                db::exec(trava);
            // Zero excludes no row for a new item. Renaming item 7 to "PNEU" while item 3 is
            // "PNEU" counts 1 and is refused; keeping item 7's own name counts 0.
            const qint64 proprio = novo ? 0 : iditem;
            // An empty name skips the check.
            repetido = !nome.isEmpty() &&
                       db::value(itemsql::outrosComONome(),
                                 {{QStringLiteral("item"), nome}, {QStringLiteral("iditem"), proprio}})
                               .toLongLong() > 0;
            if (repetido)
                return;
            // Taken after the lock and the duplicate check, so a refused name never calls nextKey.
            if (novo)
                chave = db::nextKey(QStringLiteral("ITEM"), QStringLiteral("IDITEM"));
            gravados = db::exec(novo ? itemsql::insert() : itemsql::update(),
                                {{QStringLiteral("iditem"), chave}, {QStringLiteral("item"), valor}})
                           .numRowsAffected();
        });
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    // The outcomes are shown only after inTransaction has returned, so no dialog opens inside it.
    if (repetido) {
        ui::messageBox(QStringLiteral("Já existe um item com o nome %1 !").arg(nome),
                       QStringLiteral("Atenção !"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // Zero rows written means the renamed row is gone.
    if (gravados == 0) {
        ui::messageBox(QStringLiteral("Item não encontrado: pode ter sido excluído !"),
                       QStringLiteral("Atenção !"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // A failed re-read is shown but does not stop the success message or the close.
    if (f_itemConsulta) {
        try {
            f_itemConsulta->reabreLista(chave);
        } catch (const db::DbError& e) {
            ui::showError(e.text());
        }
    }
    ui::messageBox(novo ? QStringLiteral("Item Cadastrado com Sucesso !")
                        : QStringLiteral("Item Alterado com Sucesso !"),
                   QStringLiteral("Confirmação !"), ui::MB_OK | ui::MB_ICONINFORMATION);
    close();
}
