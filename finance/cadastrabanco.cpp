/*
 * A screen for registering and deleting banks. A DataQuery lists the banks into a DataGrid.
 * Registering inserts the typed name, in capitals, under the next key inside one transaction and
 * then reloads the list. Deleting first checks the bank's accounts and transactions in the same
 * transaction. Key releases in the name field, caught by eventFilter, switch capitals on once the
 * field holds text.
 */
#include "finance/cadastrabanco.h"

#include "core/db/dataquery.h"
#include "core/db/sql.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "finance/financeirocomum.h"
#include "finance/financeirosql.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tf_CadastraBanco* f_CadastraBanco = nullptr;

Tf_CadastraBanco::Tf_CadastraBanco(QWidget* parent)
    : ui::Tela(QStringLiteral("f_CadastraBanco"), QStringLiteral("Cadastro de Banco"), parent) {
    ADOQuery1 = new db::DataQuery(QStringLiteral("ADOQuery1"), this, financeirosql::listaBancos());

    Edit1 = new UpperLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Capitals start off, so the first letter keeps the case it was typed in; Edit1KeyUp turns
    // them on when that key is released. The saved name is made upper case anyway.
    Edit1->setUpperCase(false);
    // The same 100-character limit that SpeedButton1Click applies when saving.
    Edit1->setMaxLength(100);
    Edit1->setPlaceholderText(QStringLiteral("Nome (Banco)"));
    QFont grande = Edit1->font();
    grande.setPixelSize(16);
    Edit1->setFont(grande);
    Edit1->setMinimumHeight(32);
    // Lets eventFilter see Edit1's key releases.
    Edit1->installEventFilter(this);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{.field = QStringLiteral("IDBANCO"), .width = 70, .kind = GridColumn::Integer},
                         {.field = QStringLiteral("BANCO"), .width = 400}});
    DBGrid1->bindQuery(ADOQuery1);

    SpeedButton2 = financeiro::botao(this, "SpeedButton2", QStringLiteral("Excluir"));
    SpeedButton1 = financeiro::botao(this, "SpeedButton1", QStringLiteral("Cadastrar (F9)"));

    auto* barra = new QHBoxLayout;
    barra->setSpacing(0);
    barra->addWidget(SpeedButton2, 1);
    barra->addWidget(SpeedButton1, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Edit1);
    raiz->addWidget(DBGrid1, 1);
    raiz->addLayout(barra);

    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_CadastraBanco::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_CadastraBanco::SpeedButton2Click);
    // Enter in the name registers it, as the button beside it says.
    connect(Edit1, &QLineEdit::returnPressed, this, &Tf_CadastraBanco::SpeedButton1Click);

    setFixedSize(515, 379);
    // The grid is filled when the screen is built.
    recarrega();
}

bool Tf_CadastraBanco::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyRelease)
        Edit1KeyUp();
    // The event is passed on, never consumed, so the edit still handles it.
    return ui::Tela::eventFilter(watched, event);
}

bool Tf_CadastraBanco::recarrega() {
    try {
        ADOQuery1->close();
        // Closing before opening makes the query run again, so rows added since the last load
        // appear.
        ADOQuery1->open();
        return true;
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
}

void Tf_CadastraBanco::Edit1KeyUp() {
    Edit1->setUpperCase(!Edit1->text().isEmpty());
}

void Tf_CadastraBanco::SpeedButton1Click() {
    // Cut to 100 again after toUpper, since capitals can be longer than the letters typed ("ß"
    // becomes "SS").
    const QString nome = Edit1->text().toUpper().left(100);
    try {
        db::inTransaction([&] {
            // The key and the insert run in one transaction; a DbError from either is shown, and
            // the field and list are left as they were.
            const qint64 id = db::nextKey(QStringLiteral("BANCO"), QStringLiteral("IDBANCO"));
            db::exec(financeirosql::insertBanco(),
                     {{QStringLiteral("idbanco"), id}, {QStringLiteral("banco"), nome}});
        });
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    financeiro::sucesso(QStringLiteral("Banco Cadastrado com Sucesso !"));
    Edit1->clear();
    // clear() raises no key release, so capitals are switched back off here.
    Edit1KeyUp();
    recarrega();
}

void Tf_CadastraBanco::SpeedButton2Click() {
    // With no row selected there is nothing to delete.
    if (DBGrid1->currentRow() < 0)
        return;
    const qint64 id = DBGrid1->value(QStringLiteral("IDBANCO")).toLongLong();
    const db::Params p{{QStringLiteral("idbanco"), id}};
    QString recusa;
    try {
        db::inTransaction([&] {
            // Cleared at the start of the lambda so each run of it begins with no refusal.
            recusa.clear();
            // Accounts are checked before transactions, so only the first reason found is
            // reported; the bank is deleted only when both counts are zero.
            if (db::value(financeirosql::contasDoBanco(), p).toLongLong() > 0)
                recusa = QStringLiteral("Este banco possui contas cadastradas e não pode ser excluído !");
            else if (db::value(financeirosql::transacoesDoBanco(), p).toLongLong() > 0)
                recusa = QStringLiteral("Este banco possui transações lançadas e não pode ser excluído !");
            else
                db::exec(financeirosql::deleteBanco(), p);
        });
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    if (!recusa.isEmpty())
        return financeiro::atencao(recusa);
    financeiro::sucesso(QStringLiteral("Banco Excluido com Sucesso !"));
    Edit1->clear();
    Edit1KeyUp();
    recarrega();
}
