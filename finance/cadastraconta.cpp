/*
 * A screen for registering and deleting bank accounts. A combo box of banks is filled from q_Banco
 * and kept in step with that query's current row. q_Contas fills the grid of accounts. Both are
 * reloaded at construction and each time the screen is shown, so records added elsewhere appear.
 * Registering inserts the typed agency, account number and holder under the chosen bank, with a
 * description built from agency and number. Deleting is refused when the account has transactions.
 */
#include "finance/cadastraconta.h"

#include "core/db/dataquery.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "finance/financeirocomum.h"
#include "finance/financeirosql.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tf_CadastraConta* f_CadastraConta = nullptr;

namespace {

// Builds one entry field: object name, placeholder, limit in characters, whether typing becomes
// capitals, a 16-pixel font and a 30-pixel minimum height.
UpperLineEdit* campo(QWidget* parent, const char* name, const QString& placeholder, int tamanho,
                     bool maiusculas) {
    auto* e = new UpperLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(placeholder);
    e->setMaxLength(tamanho);
    e->setUpperCase(maiusculas);
    QFont f = e->font();
    f.setPixelSize(16);
    e->setFont(f);
    e->setMinimumHeight(30);
    return e;
}

} // namespace

Tf_CadastraConta::Tf_CadastraConta(QWidget* parent)
    : ui::Tela(QStringLiteral("f_CadastraConta"), QStringLiteral("Cadastro de Conta / Banco"), parent) {
    // q_Banco feeds the bank combo, q_Contas the grid.
    q_Banco = new db::DataQuery(QStringLiteral("q_Banco"), this, financeirosql::listaBancosDescricao());
    q_Contas = new db::DataQuery(QStringLiteral("q_Contas"), this, financeirosql::listaContas());

    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setToolTip(QStringLiteral("Banco"));
    DBLookupComboBox1->setPlaceholderText(QStringLiteral("Banco"));
    QFont f = DBLookupComboBox1->font();
    f.setPixelSize(16);
    DBLookupComboBox1->setFont(f);
    DBLookupComboBox1->setMinimumHeight(30);

    // The agency keeps what is typed; the holder is typed in capitals.
    Edit1 = campo(this, "Edit1", QStringLiteral("Agencia"), 6, false);
    Edit2 = campo(this, "Edit2", QStringLiteral("Conta"), 30, false);
    Edit3 = campo(this, "Edit3", QStringLiteral("Titular"), 100, true);

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({
        {.field = QStringLiteral("IDCONTA"),
         .caption = QStringLiteral("Id.Conta"),
         .width = 60,
         .kind = GridColumn::Integer},
        {.field = QStringLiteral("DESCRICAOBANCO"), .caption = QStringLiteral("Banco"), .width = 150},
        {.field = QStringLiteral("AGENCIA"), .caption = QStringLiteral("Agência"), .width = 56},
        {.field = QStringLiteral("CONTA"), .caption = QStringLiteral("Conta"), .width = 76},
        {.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Descrição da Conta"), .width = 170},
        {.field = QStringLiteral("TITULAR"), .caption = QStringLiteral("Titular"), .width = 105},
    });
    DBGrid1->bindQuery(q_Contas);

    SpeedButton2 = financeiro::botao(this, "SpeedButton2", QStringLiteral("Excluir"));
    SpeedButton1 = financeiro::botao(this, "SpeedButton1", QStringLiteral("Cadastrar"));

    auto* linha = new QHBoxLayout;
    linha->addWidget(Edit1, 1);
    linha->addWidget(Edit2, 3);
    auto* barra = new QHBoxLayout;
    barra->setSpacing(0);
    barra->addWidget(SpeedButton2, 1);
    barra->addWidget(SpeedButton1, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(DBLookupComboBox1);
    raiz->addLayout(linha);
    raiz->addWidget(Edit3);
    raiz->addWidget(DBGrid1, 1);
    raiz->addLayout(barra);

    // Tab runs bank, agency, account, grid, then holder, so the holder is reached after passing
    // through the grid.
    setTabOrder(DBLookupComboBox1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, DBGrid1);
    setTabOrder(DBGrid1, Edit3);

    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_CadastraConta::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_CadastraConta::SpeedButton2Click);
    // Items are added in query row order, so a combo index is also a q_Banco row; -1, after the
    // list is cleared, leaves the query row alone.
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            q_Banco->setCurrentRow(i);
    });

    setFixedSize(645, 383);
    carregaBancos();
    recarregaContas();
}

void Tf_CadastraConta::showEvent(QShowEvent* event) {
    carregaBancos();
    recarregaContas();
    ui::Tela::showEvent(event);
}

void Tf_CadastraConta::carregaBancos() {
    // The chosen bank's id, read before the reload so the same bank can be chosen again
    // afterwards.
    const QVariant escolhido = DBLookupComboBox1->currentData();
    try {
        // When the query fails the combo keeps its old items.
        q_Banco->close();
        q_Banco->open();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    // Blocking signals keeps clear, addItem and setCurrentIndex from firing the index handler; the
    // query row is set directly at the end instead.
    const QSignalBlocker bloqueio(DBLookupComboBox1);
    DBLookupComboBox1->clear();
    const db::RowSet& bancos = q_Banco->rows();
    for (int r = 0; r < bancos.rowCount(); ++r)
        DBLookupComboBox1->addItem(brasil::plainText(bancos.value(r, QStringLiteral("DESCRICAO"))),
                                   bancos.value(r, QStringLiteral("IDBANCO")).toLongLong());
    // If the chosen id 7 is still at index 2, index 2 is chosen again; if it is gone, the first
    // bank is chosen; with no banks the index is -1 and the placeholder shows.
    int atual = escolhido.isValid() ? DBLookupComboBox1->findData(escolhido.toLongLong()) : -1;
    if (atual < 0 && bancos.rowCount() > 0)
        atual = 0;
    DBLookupComboBox1->setCurrentIndex(atual);
    // qMax keeps the query row at 0 when no bank is chosen.
    q_Banco->setCurrentRow(qMax(0, atual));
}

bool Tf_CadastraConta::recarregaContas() {
    try {
        q_Contas->close();
        q_Contas->open();
        return true;
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
}

void Tf_CadastraConta::SpeedButton1Click() {
    // With no bank chosen nothing is inserted, only a warning shown.
    if (DBLookupComboBox1->currentIndex() < 0)
        return financeiro::atencao(QStringLiteral("Cadastre um banco antes de cadastrar a conta !"));
    const qint64 idbanco = DBLookupComboBox1->currentData().toLongLong();
    const QString agencia = Edit1->text();
    const QString conta = Edit2->text();
    // Agency "1234" and account "5678-9" give "AG:1234 CONTA:5678-9".
    const QString descricao = QStringLiteral("AG:") + agencia + QStringLiteral(" CONTA:") + conta;
    const QString titular = Edit3->text();
    try {
        db::inTransaction([&] {
            // The key and the insert run in one transaction; a DbError from either is shown, and
            // the fields are kept for another try.
            const qint64 id = db::nextKey(QStringLiteral("CONTA"), QStringLiteral("IDCONTA"));
            db::exec(financeirosql::insertConta(), {{QStringLiteral("idconta"), id},
                                                    {QStringLiteral("idbanco"), idbanco},
                                                    {QStringLiteral("agencia"), agencia},
                                                    {QStringLiteral("conta"), conta},
                                                    {QStringLiteral("descricao"), descricao},
                                                    {QStringLiteral("titular"), titular}});
        });
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    financeiro::sucesso(QStringLiteral("Conta Cadastrado com Sucesso !"));
    // The bank choice is kept, so further accounts of the same bank need only the fields.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    recarregaContas();
}

void Tf_CadastraConta::SpeedButton2Click() {
    if (DBGrid1->currentRow() < 0)
        return;
    const db::Params p{{QStringLiteral("idconta"), DBGrid1->value(QStringLiteral("IDCONTA")).toLongLong()}};
    bool recusada = false;
    try {
        db::inTransaction([&] {
            // The refusal is decided inside the same transaction as the delete.
            recusada = db::value(financeirosql::transacoesDaConta(), p).toLongLong() > 0;
            if (!recusada)
                db::exec(financeirosql::deleteConta(), p);
        });
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    // A refusal returns before the reload, since nothing changed.
    if (recusada)
        return financeiro::atencao(
            QStringLiteral("Esta conta possui transações lançadas e não pode ser excluída !"));
    financeiro::sucesso(QStringLiteral("Conta Excluida com Sucesso !"));
    recarregaContas();
}
