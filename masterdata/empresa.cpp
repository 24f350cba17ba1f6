/*
 * Builds the branch register screen and runs its two-mode save. The constructor lays out the
 * company and address inputs, a list bound to Q_Filial, and the "Novo" and "Salvar" buttons, then
 * reads every branch. Clicking a row copies that branch into the inputs, keeps its key in m_codigo
 * and its stored telephone in m_foneCarregado, and sets operacao to 1; "Novo" clears the inputs
 * and sets operacao to 0. "Salvar" reads and checks the inputs into an Entrada. It then either
 * inserts the branch with a fresh key or, after a confirmation, updates the clicked branch, each
 * inside a transaction, and then reads the list again.
 */
#include "masterdata/empresa.h"

#include "core/db/dataquery.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/empresasql.h"
#include "masterdata/leitura.h"
#include "masterdata/teclaenter.h"
#include "masterdata/telacadastro.h"
#include "masterdata/telefone.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Tf_Empresa* f_Empresa = nullptr;

using telacadastro::campo;
using telacadastro::rotulado;

namespace {

// These are the columns of the branch list. Each field names a column selected by
// empresasql::listaFiliais, so a rename there needs the same change here. NUMERO and FONE set no
// width and take whatever GridColumn gives by default.
QList<GridColumn> colunas() {
    using C = GridColumn;
    return {
        C{.field = QStringLiteral("CODIGO"),
          .caption = QStringLiteral("Filial"),
          .width = 42,
          .kind = C::Integer},
        C{.field = QStringLiteral("RAZAOSOCIAL"), .caption = QStringLiteral("Razão Social"), .width = 369},
        C{.field = QStringLiteral("FANTASIA"), .caption = QStringLiteral("Fantasia"), .width = 230},
        C{.field = QStringLiteral("CNPJ"), .caption = QStringLiteral("Cnpj"), .width = 148},
        // Wide enough for a whole CEP ("80000-000") in this font.
        C{.field = QStringLiteral("CEP"), .caption = QStringLiteral("Cep"), .width = 86},
        C{.field = QStringLiteral("ENDERECO"), .caption = QStringLiteral("Endereço"), .width = 299},
        C{.field = QStringLiteral("NUMERO"), .caption = QStringLiteral("Numero"), .kind = C::Integer},
        C{.field = QStringLiteral("BAIRRO"), .caption = QStringLiteral("Bairro"), .width = 164},
        C{.field = QStringLiteral("MUNICIPIO"), .caption = QStringLiteral("Municipio"), .width = 146},
        C{.field = QStringLiteral("UF"), .caption = QStringLiteral("Estado"), .width = 57},
        C{.field = QStringLiteral("PAIS"), .caption = QStringLiteral("Pais"), .width = 109},
        C{.field = QStringLiteral("COMPLEMENTO"), .caption = QStringLiteral("Complemento"), .width = 179},
        C{.field = QStringLiteral("FONE"), .caption = QStringLiteral("Fone")},
        C{.field = QStringLiteral("EMAIL"), .caption = QStringLiteral("E-mail"), .width = 280},
    };
}

} // namespace

/// The branch as typed, read and checked before anything is written.
struct Tf_Empresa::Entrada {
    QString razao, fantasia, cnpj, cep, endereco, complemento, bairro, uf, municipio, pais, email, fone;
    // This is filled by leitura::inteiro from the number input and turned back into a parameter by
    // leitura::valorInteiro.
    brasil::Number numero;

    // Binds each field under the parameter name used by both insertFilial and updateFilial.
    // :codigo is left out because insere adds a new key and altera adds m_codigo.
    db::Params params() const {
        return {{QStringLiteral("razaosocial"), razao},
                {QStringLiteral("fantasia"), fantasia},
                {QStringLiteral("cnpj"), cnpj},
                {QStringLiteral("cep"), cep},
                {QStringLiteral("endereco"), endereco},
                {QStringLiteral("numero"), leitura::valorInteiro(numero)},
                {QStringLiteral("complemento"), complemento},
                {QStringLiteral("bairro"), bairro},
                {QStringLiteral("uf"), uf},
                {QStringLiteral("municipio"), municipio},
                {QStringLiteral("pais"), pais},
                {QStringLiteral("email"), email},
                {QStringLiteral("fone"), fone}};
    }
};

Tf_Empresa::Tf_Empresa(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Empresa"), QStringLiteral("Cadastro de Empresa"), parent) {
    // The list query is made before the grid so that bindQuery below has it to bind. It is first
    // opened at the end of the constructor.
    Q_Filial = new db::DataQuery(QStringLiteral("Q_Filial"), this, empresasql::listaFiliais());

    // "Empresa"
    auto* empresa = new QWidget;
    auto* ge = new QGridLayout(empresa);
    edtRazao = campo(empresa, "edtRazao", 100);
    edtFantasia = campo(empresa, "edtFantasia", 100);
    edtCnpj = campo(empresa, "edtCnpj", 30);
    ge->addWidget(rotulado(QStringLiteral("Razão"), edtRazao), 0, 0);
    ge->addWidget(rotulado(QStringLiteral("Fantasia"), edtFantasia), 0, 1);
    ge->addWidget(rotulado(QStringLiteral("Cnpj"), edtCnpj), 0, 2);
    // The company row splits its width 3:2:1 between the legal name, the trade name and the CNPJ.
    ge->setColumnStretch(0, 3);
    ge->setColumnStretch(1, 2);
    ge->setColumnStretch(2, 1);

    // "Endereço"
    auto* endereco = new QWidget;
    auto* gd = new QGridLayout(endereco);
    edtCep = campo(endereco, "edtCep", 10);
    edtEndereco = campo(endereco, "edtEndereco", 100);
    edtNumero = campo(endereco, "edtNumero", 15);
    edtComplemento = campo(endereco, "edtComplemento", 100);
    edtBairro = campo(endereco, "edtBairro", 100);
    edtUF = campo(endereco, "edtUF", 2);
    edtMunicipio = campo(endereco, "edtMunicipio", 100);
    edtPais = campo(endereco, "edtPais", 100);
    edtEmail = campo(endereco, "edtEmail", 100);
    // Only the e-mail input has upper-casing turned off, so an address keeps the case it was typed
    // in.
    edtEmail->setUpperCase(false);
    // Each part may hold a whole stored telephone; the joined text is checked against the column.
    edtDDD = campo(endereco, "edtDDD", 20);
    edtFone = campo(endereco, "edtFone", 20);
    edtCep->setMaximumWidth(90);
    edtNumero->setMaximumWidth(80);
    edtUF->setMaximumWidth(40);
    edtDDD->setMaximumWidth(44);
    gd->addWidget(rotulado(QStringLiteral("Cep"), edtCep), 0, 0);
    gd->addWidget(rotulado(QStringLiteral("Endereço"), edtEndereco), 0, 1, 1, 2);
    gd->addWidget(rotulado(QStringLiteral("Numero"), edtNumero), 0, 3);
    gd->addWidget(rotulado(QStringLiteral("Complemento"), edtComplemento), 0, 4, 1, 2);
    gd->addWidget(rotulado(QStringLiteral("Bairro"), edtBairro), 1, 0, 1, 2);
    gd->addWidget(rotulado(QStringLiteral("UF"), edtUF), 1, 2);
    gd->addWidget(rotulado(QStringLiteral("Municipio"), edtMunicipio), 1, 3, 1, 2);
    gd->addWidget(rotulado(QStringLiteral("País"), edtPais), 1, 5);
    gd->addWidget(rotulado(QStringLiteral("E-mail"), edtEmail), 2, 0, 1, 3);
    gd->addWidget(rotulado(QStringLiteral("Fone"), telacadastro::linhaFone(endereco, edtDDD, edtFone)), 2, 3,
                  1, 2);
    gd->setColumnStretch(1, 3);
    gd->setColumnStretch(4, 2);
    gd->setColumnStretch(5, 2);

    // "Filial"
    cxGrid1 = new DataGrid;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    telacadastro::colunas(cxGrid1, colunas());
    cxGrid1->bindQuery(Q_Filial);

    cxButton1 = telacadastro::botao(this, "cxButton1", QStringLiteral("Novo"), QStyle::SP_FileIcon);
    // Starts disabled because the screen opens in insert mode (operacao 0). A row click enables
    // it.
    cxButton1->setEnabled(false);
    BtnSalva = telacadastro::botao(this, "BtnSalva", QStringLiteral("Salvar"), QStyle::SP_DialogSaveButton);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(telacadastro::painel(this, "pgEmpresa", QStringLiteral("Empresa"), empresa));
    raiz->addWidget(telacadastro::painel(this, "pgEndereco", QStringLiteral("Endereço"), endereco));
    raiz->addWidget(telacadastro::painel(this, "pgFilial", QStringLiteral("Filial"), cxGrid1), 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cxButton1);
    botoes->addWidget(BtnSalva);
    raiz->addLayout(botoes);

    // Focus moves through these widgets in this order. The 17 widgets give 16 setTabOrder calls,
    // each joining a widget to the one before it, from Razão to Salvar.
    const QList<QWidget*> ordem = {edtRazao,       edtFantasia, edtCnpj, edtCep,       edtEndereco, edtNumero,
                                   edtComplemento, edtBairro,   edtUF,   edtMunicipio, edtPais,     edtEmail,
                                   edtDDD,         edtFone,     cxGrid1, cxButton1,    BtnSalva};
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(cxGrid1, &DataGrid::rowClicked, this, [this] { cxGrid1DBTableView1CellClick(); });
    connect(cxButton1, &QPushButton::clicked, this, &Tf_Empresa::cxButton1Click);
    connect(BtnSalva, &QPushButton::clicked, this, &Tf_Empresa::BtnSalvaClick);
    resize(822, 595);
    // The list is read last, after the grid is bound, so the screen opens showing every branch.
    abreFilial();
}

Tf_Empresa::~Tf_Empresa() = default;

void Tf_Empresa::keyPressEvent(QKeyEvent* event) {
    // enterAvanca gets the key first; only a key it does not take reaches the base screen.
    if (!enterAvanca(this, event))
        ui::Tela::keyPressEvent(event);
}

void Tf_Empresa::FormActivate() {
    // Returns to insert mode without clearing the inputs or m_codigo. m_codigo is only used in
    // mode 1, and a row click sets it again.
    operacao = 0;
    cxButton1->setEnabled(false);
}

void Tf_Empresa::abreFilial() {
    // Closing before opening makes every call read the table anew. A failed open is shown here and
    // not thrown further, so callers carry on after it.
    Q_Filial->close();
    try {
        Q_Filial->open();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

void Tf_Empresa::mostraFilial(qint64 codigo) {
    // Scans the rows read by the last abreFilial. For example, with codes 1, 2 and 5 and codigo 5,
    // the current row becomes 2. A code that is not in the list leaves the current row as it was.
    const db::RowSet& linhas = Q_Filial->rows();
    for (int r = 0; r < linhas.rowCount(); ++r)
        if (linhas.value(r, QStringLiteral("CODIGO")).toLongLong() == codigo)
            return cxGrid1->setCurrentRow(r);
}

void Tf_Empresa::cxGrid1DBTableView1CellClick() {
    // A click with no current row changes nothing, so the mode and m_codigo stay as they were.
    if (cxGrid1->currentRow() < 0)
        return;
    preencheCampos();
    operacao = 1;
    cxButton1->setEnabled(true);
}

void Tf_Empresa::cxButton1Click() {
    limpaCampos();
    operacao = 0;
    cxButton1->setEnabled(false);
}

void Tf_Empresa::preencheCampos() {
    // Reads the grid's current row. text() feeds the inputs, while CODIGO is taken with value() as
    // a number to serve as the update's key.
    auto texto = [this](const char* campo) { return cxGrid1->text(QString::fromLatin1(campo)); };
    m_codigo = cxGrid1->value(QStringLiteral("CODIGO")).toLongLong();
    edtRazao->setText(texto("RAZAOSOCIAL"));
    edtFantasia->setText(texto("FANTASIA"));
    edtCep->setText(texto("CEP"));
    edtEndereco->setText(texto("ENDERECO"));
    edtNumero->setText(texto("NUMERO"));
    edtComplemento->setText(texto("COMPLEMENTO"));
    edtBairro->setText(texto("BAIRRO"));
    edtUF->setText(texto("UF"));
    edtMunicipio->setText(texto("MUNICIPIO"));
    edtPais->setText(texto("PAIS"));
    edtEmail->setText(texto("EMAIL"));
    // The loaded telephone is kept whole so that leEntrada can pass it to telefone::junta along
    // with the split DDD and number.
    m_foneCarregado = texto("FONE");
    const telefone::Partes fone = telefone::separa(m_foneCarregado);
    edtDDD->setText(fone.ddd);
    edtFone->setText(fone.numero);
    edtCnpj->setText(texto("CNPJ"));
}

void Tf_Empresa::limpaCampos() {
    for (UpperLineEdit* e : {edtRazao, edtFantasia, edtCep, edtEndereco, edtNumero, edtComplemento, edtBairro,
                             edtUF, edtMunicipio, edtPais, edtEmail, edtDDD, edtFone, edtCnpj})
        e->clear();
    // Forgets the loaded telephone, so an insert after "Novo" does not pass junta the telephone of
    // the branch clicked last.
    m_foneCarregado = QString();
}

bool Tf_Empresa::leEntrada(Entrada& e) {
    // The number is checked first. If it does not read as an integer, nothing else is read and no
    // save happens.
    if (!leitura::inteiro(edtNumero, QStringLiteral("Numero"), e.numero))
        return false;
    // The two parts are joined together with the telephone loaded from the list. The result must
    // then fit in 20 characters, and the telephone input is passed to leitura::cabe for the
    // failure case.
    e.fone = telefone::junta({edtDDD->text(), edtFone->text()}, m_foneCarregado);
    if (!leitura::cabe(e.fone, 20, QStringLiteral("Fone"), edtFone))
        return false;
    e.razao = edtRazao->text();
    e.fantasia = edtFantasia->text();
    e.cnpj = edtCnpj->text();
    e.cep = edtCep->text();
    e.endereco = edtEndereco->text();
    e.complemento = edtComplemento->text();
    e.bairro = edtBairro->text();
    e.uf = edtUF->text();
    e.municipio = edtMunicipio->text();
    e.pais = edtPais->text();
    e.email = edtEmail->text();
    return true;
}

void Tf_Empresa::BtnSalvaClick() {
    // Any mode other than 0 or 1 makes "Salvar" do nothing; operacao is public, so other code can
    // set it.
    if (operacao != 0 && operacao != 1)
        return;
    Entrada e;
    if (!leEntrada(e))
        return;
    if (operacao == 0)
        insere(e);
    else
        altera(e);
}

void Tf_Empresa::insere(const Entrada& e) {
    try {
        // The new key comes from db::nextKey inside the same transaction as the insert, as
        // empresasql asks of callers of insertFilial.
        db::inTransaction([&] {
            db::Params p = e.params();
            p.insert(QStringLiteral("codigo"),
                     db::nextKey(QStringLiteral("FILIAL"), QStringLiteral("CODIGO")));
            db::exec(empresasql::insertFilial(), p);
        });
    } catch (const db::DbError& err) {
        ui::showError(err.text());
        // On failure the list is not read again and the mode stays 0, so the same inputs can be
        // saved again.
        return;
    }
    // After a successful insert the list is read again, but no row is selected and the inputs keep
    // what was typed. A second "Salvar" would insert another branch with the next key.
    abreFilial();
    ui::messageBox(QStringLiteral("Filial Cadastrada com Sucesso !"), QString(), ui::MB_ICONINFORMATION);
    operacao = 0;
    cxButton1->setEnabled(false);
}

void Tf_Empresa::altera(const Entrada& e) {
    // A change needs the branch clicked in the list.
    if (m_codigo <= 0)
        return;
    const QString pergunta = QStringLiteral(" Deseja realmente altera o cadastro da filial ?\n"
                                            " a alteração pode ser que impaquita em algum processo !");
    // Only OK goes on. Any other answer leaves both the database and the inputs untouched.
    if (ui::messageBox(pergunta, QString(), ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK)
        return;
    try {
        db::inTransaction([&] {
            db::Params p = e.params();
            p.insert(QStringLiteral("codigo"), m_codigo);
            db::exec(empresasql::updateFilial(), p);
        });
    } catch (const db::DbError& err) {
        ui::showError(err.text());
        return;
    }
    // The stored telephone is now what was typed.
    m_foneCarregado = e.fone;
    abreFilial();
    // Reading the list again can move its current row, so the changed branch is selected again by
    // its key. This keeps the grid and m_codigo in step.
    mostraFilial(m_codigo);
    ui::messageBox(QStringLiteral("Cadastro Alterado com Sucesso !"), QString(), ui::MB_ICONINFORMATION);
}
