/*
 * Builds the model list screen: a grid of models under a band showing the clicked model's name,
 * and a second band with its layout description above the layout picture. consulta fills the grid
 * when the screen is built. It runs again after a delete, and after the entry screen saves,
 * through the aposGravar callback set in entregaCadastro. A click fills both bands and the
 * picture. A double click, or Enter on a row, hands the model name to modeloEscolhido and closes
 * the screen. Excluir deletes the selected model only when its use count is zero.
 */
#include "masterdata/modelo.h"

#include "core/db/sql.h"
#include "core/helpers/funcoes.h"
#include "core/widgets/datagrid.h"
#include "masterdata/layoutveiculo.h"
#include "masterdata/teclaenter.h"
#include "masterdata/tipodetransporte.h"
#include "masterdata/veiculocomum.h"
#include "masterdata/veiculosql.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

// This file never assigns the global pointer; it starts null.
Tf_Modelo* f_Modelo = nullptr;

namespace {

// The light blue band with the large bold grey caption above the grid and above the picture.
QLabel* faixa(QWidget* dono, const char* nome) {
    auto* l = new QLabel(dono);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedHeight(41);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: #CFE3F5; color: #5A5A5A;"));
    QFont f = l->font();
    f.setPointSize(14);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

Tf_Modelo::Tf_Modelo(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Modelo"), QStringLiteral("Modelo"), parent)
    , FFuncoes(TFuncoes::Create()) {
    Label1 = faixa(this, "Label1");
    Label2 = faixa(this, "Label2");

    auto* lista = new QTabWidget(this);
    lista->setObjectName(QStringLiteral("cxPageControl1"));
    auto* abaModelo = new QWidget;
    lista->addTab(abaModelo, QStringLiteral("Modelo"));
    cxButton2 = veiculo::botao(abaModelo, "cxButton2", QStringLiteral("Novo Modelo"));
    cxButton1 = veiculo::botao(abaModelo, "cxButton1", QStringLiteral("Excluir"));
    // The grid lives on the list tab, under the row of buttons that the stretch pushes to the
    // right.
    DBGrid1 = new DataGrid(abaModelo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cxButton2);
    botoes->addWidget(cxButton1);
    auto* colunaLista = new QVBoxLayout(abaModelo);
    colunaLista->setContentsMargins(4, 4, 4, 4);
    colunaLista->addLayout(botoes);
    colunaLista->addWidget(DBGrid1, 1);

    auto* imagem = new QTabWidget(this);
    imagem->setObjectName(QStringLiteral("cxPageControl2"));
    auto* abaLayout = new QWidget;
    abaLayout->setAutoFillBackground(true);
    abaLayout->setStyleSheet(QStringLiteral("background-color: #E6E6E6;"));
    imagem->addTab(abaLayout, QStringLiteral("Layout"));
    Image1 = new QLabel(abaLayout);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    // The picture area has a fixed size, so the layout picture does not resize the screen.
    Image1->setFixedSize(500, 230);
    auto* colunaImagem = new QVBoxLayout(abaLayout);
    colunaImagem->addWidget(Image1, 0, Qt::AlignCenter);

    auto* tela = new QVBoxLayout(this);
    tela->setContentsMargins(0, 0, 0, 4);
    tela->setSpacing(4);
    tela->addWidget(Label1);
    tela->addWidget(lista, 1);
    tela->addWidget(Label2);
    tela->addWidget(imagem);

    formataDbgri();
    // The grid signals carry nothing the handlers use. Each handler reads the current row from the
    // grid itself.
    connect(DBGrid1, &DataGrid::rowClicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid1, &DataGrid::rowDoubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(cxButton1, &QPushButton::clicked, this, &Tf_Modelo::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &Tf_Modelo::cxButton2Click);
    // Enter on a row takes the same path as a double click: the name is handed over and the screen
    // closes.
    enterAbreLinha(DBGrid1, [this] { DBGrid1DblClick(); });
    setFixedSize(532, 663);
    // The only load done at construction. Later reloads come from a successful delete or from the
    // entry's aposGravar.
    consulta();
}

Tf_Modelo::~Tf_Modelo() = default;

void Tf_Modelo::entregaCadastro(Tf_TipoDeTransporte* entrada) {
    // The entry is not owned here; only the pointer is kept.
    m_cadastro = entrada;
    // Assigning aposGravar replaces any callback the entry already held, so after a save only the
    // list that was handed the entry last reloads.
    if (entrada)
        entrada->aposGravar = [this] { consulta(); };
}

void Tf_Modelo::formataDbgri() {
    DBGrid1->setColumns({
        GridColumn{.field = QStringLiteral("CODMODELO"),
                   .caption = QStringLiteral("Codigo"),
                   .width = 60,
                   .kind = GridColumn::Integer},
        GridColumn{.field = QStringLiteral("MODELO"), .caption = QStringLiteral("Modelo"), .width = 200},
        GridColumn{.field = QStringLiteral("DESCRICAO"),
                   .caption = QStringLiteral("Layout do Modelo"),
                   .width = 200},
    });
}

void Tf_Modelo::consulta() {
    try {
        // If the query throws, setRows is never reached, so the grid keeps its previous rows while
        // the database text is shown.
        DBGrid1->setRows(FFuncoes->FConexao.consultar(veiculosql::consultaModelos()));
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

void Tf_Modelo::DBGrid1CellClick() {
    // Row -1 means nothing is selected, so the bands and the picture keep what they showed.
    if (DBGrid1->currentRow() < 0)
        return;
    const QString descricao = DBGrid1->text(QStringLiteral("descricao"));
    Label1->setText(DBGrid1->text(QStringLiteral("MODELO")));
    Label2->setText(descricao);
    // The same description text captions the band and picks the picture.
    mostraImagem(descricao);
}

void Tf_Modelo::mostraImagem(const QString& descricao) {
    layoutveiculo::mostra(Image1, descricao);
}

void Tf_Modelo::DBGrid1DblClick() {
    if (DBGrid1->currentRow() < 0)
        return;
    // Without a receiver the double click still closes the list; the name just goes nowhere.
    if (modeloEscolhido)
        modeloEscolhido(DBGrid1->text(QStringLiteral("modelo")));
    // accept comes after the hand-over, so the receiver has the name before the list closes.
    accept();
}

bool Tf_Modelo::excluir() {
    if (DBGrid1->currentRow() < 0)
        return false;
    // The key is read once, before the transaction, so the count and the delete both use the same
    // value.
    const qint64 codmodelo = DBGrid1->value(QStringLiteral("codmodelo")).toLongLong();
    bool emUso = false;
    try {
        // The use count and the delete run inside one inTransaction call. emUso records the
        // count's result, and the delete runs only when that count is zero.
        db::inTransaction([&] {
            emUso =
                db::value(veiculosql::usosModelo(), {{QStringLiteral("codmodelo"), codmodelo}}).toLongLong() >
                0;
            if (!emUso)
                db::exec(veiculosql::deleteModelo(), {{QStringLiteral("codmodelo"), codmodelo}});
        });
    } catch (const db::DbError&) {
        ui::showError(QStringLiteral("Erro na Inclusão"));
        return false;
    }
    // emUso is checked only after the catch. A database failure has already returned, so this
    // message appears only for a count that was actually read.
    if (emUso) {
        veiculo::atencao(QStringLiteral("O modelo não pode ser excluido: há veiculos cadastrados com ele."));
        return false;
    }
    veiculo::confirmacao(QStringLiteral("Modelo Excluido com sucesso !"));
    return true;
}

void Tf_Modelo::cxButton1Click() {
    // The list reloads only after a real delete; a refused or failed one leaves the grid as it
    // was.
    if (excluir())
        consulta();
}

void Tf_Modelo::cxButton2Click() {
    // Until entregaCadastro has given an entry, "Novo Modelo" does nothing.
    if (m_cadastro)
        ui::showModal(m_cadastro);
}

void Tf_Modelo::keyPressEvent(QKeyEvent* event) {
    // enterAvanca returns false for every key except Enter, and those keys get the screen's usual
    // handling.
    if (!enterAvanca(this, event))
        ui::Tela::keyPressEvent(event);
}
