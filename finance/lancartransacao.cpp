/*
 * Builds the transaction entry screen and carries one bank transaction from its inputs into the
 * TRANSACOES table, either as a new row or as a change to an existing one. The ledger calls
 * preparaNovo or preparaEdicao before showing it, and both fill the five lists through
 * carregaComboBox while m_carregando keeps the list change handlers quiet. Typing a name or
 * document searches the data module's Q_Destino, which DBGrid1 shows, and a click copies the
 * chosen row into the fields. On "Confirmar", leEntrada reads and checks every input into an
 * Entrada. Grava then inserts it, or EditaRegistro updates it, inside a database transaction; the
 * ledger's refreshDados runs and the screen closes.
 */
#include "finance/lancartransacao.h"

#include "core/db/dataquery.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoescomcomponente.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"
#include "finance/datamodule.h"
#include "finance/financeirocomum.h"
#include "finance/financeirosql.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// Starts null; nothing in this file assigns it.
Tf_LancarTransacao* f_LancarTransacao = nullptr;

namespace {

// NUMERIC(10,2): the largest amount a transaction holds, in cents.
constexpr qint64 kMaiorValor = 9999999999;

// Pads with leading zeros to twelve characters, so key 57 becomes "000000000057". rightJustified
// is called without truncation, so a longer key keeps all its digits.
QString chaveDeDozeDigitos(qint64 chave) {
    return QString::number(chave).rightJustified(12, u'0');
}

// Editable, but with NoInsert, so text typed by the user is never added as a new item. At most 15
// items show when the list drops down.
QComboBox* lista(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(150);
    c->setMaxVisibleItems(15);
    return c;
}

// Shared builder for the text inputs; the caller gives the placeholder and the maximum length in
// characters.
UpperLineEdit* campo(QWidget* parent, const char* name, const QString& placeholder, int tamanho) {
    auto* e = new UpperLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(placeholder);
    e->setMaxLength(tamanho);
    return e;
}

// The font is changed only when bold is asked for; otherwise the label keeps the inherited font.
QLabel* rotulo(QWidget* parent, const QString& texto, bool negrito = false) {
    auto* l = new QLabel(texto, parent);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

/// Selects the item with this text, or shows the text when the list has no such item.
void mostraTexto(QComboBox* c, const QString& texto) {
    // The stored text must equal an item exactly, case included. When none does, only the edit
    // text changes, so currentText() still returns the stored text although the list holds no such
    // item.
    const int i = c->findText(texto, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        c->setCurrentIndex(i);
    else
        c->setEditText(texto);
}

} // namespace

// The inputs after leEntrada has read and checked them; Grava and EditaRegistro both bind them
// through params. centavos carries the sign of the operation. The two QVariant fields can hold a
// null number when the lookup finds nothing.
struct Tf_LancarTransacao::Entrada {
    qint64 filial = 0;
    qint64 banco = 0;
    qint64 conta = 0;
    qint64 iddestinatario = 0;
    QVariant tipodestinatario;
    QVariant tipooperacao;
    qint64 centavos = 0;
    QString descricao;

    // chave is bound as idtransacoes: Grava passes the key it has just taken, EditaRegistro the
    // key being changed. momento becomes the stored date, and the cents are turned back into a
    // money value for valor.
    db::Params params(qint64 chave, const QDateTime& momento) const {
        return {{QStringLiteral("idtransacoes"), chave},
                {QStringLiteral("filial"), filial},
                {QStringLiteral("banco"), banco},
                {QStringLiteral("conta"), conta},
                {QStringLiteral("iddestinatario"), iddestinatario},
                {QStringLiteral("tipodestinatario"), tipodestinatario},
                {QStringLiteral("valor"), brasil::fromCents(centavos)},
                {QStringLiteral("data"), db::timestamp(momento)},
                {QStringLiteral("descricao"), descricao},
                {QStringLiteral("tipooperacao"), tipooperacao}};
    }
};

Tf_LancarTransacao::Tf_LancarTransacao(TDataModule1* dados, QWidget* parent)
    : ui::Tela(QStringLiteral("f_LancarTransacao"), QStringLiteral("f_LancarTransacao"), parent)
    , m_dados(dados) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setStyleSheet(QStringLiteral("Tf_LancarTransacao { background: white; border: 1px solid #1d3557; }"
                                 "QFrame#cabecalho { background: white; border-bottom: 1px solid #dddddd; }"
                                 "QLineEdit#Edit3 { background: #fde4ea; }"));

    // Title strip and header.
    QFrame* faixa = financeiro::faixaDeTitulo(this, new QLabel(QStringLiteral("Lançamento")));

    auto* cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("cabecalho"));
    auto* tituloCabecalho = rotulo(cabecalho, QStringLiteral("Transações Financeira Bancarias"), true);
    QFont grande = tituloCabecalho->font();
    grande.setPointSizeF(grande.pointSizeF() + 3);
    tituloCabecalho->setFont(grande);
    auto* caminho =
        rotulo(cabecalho, QStringLiteral("Sistema Gerenciador de Quelmar > Transações > Deposito"));
    caminho->setStyleSheet(QStringLiteral("color: #666666;"));
    // Stays empty until mostraChave writes the key.
    Label16 = rotulo(cabecalho, QString(), true);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label13 = financeiro::rotuloClicavel(cabecalho, "Label13", QStringLiteral("X"), this,
                                         [this] { Label13Click(); });
    Label13->setStyleSheet(QStringLiteral("font-weight: bold; color: #9b2226; padding: 0 4px;"));
    auto* cabecalhoLayout = new QGridLayout(cabecalho);
    cabecalhoLayout->setContentsMargins(12, 6, 8, 8);
    cabecalhoLayout->addWidget(tituloCabecalho, 0, 0);
    cabecalhoLayout->addWidget(Label13, 0, 3, Qt::AlignRight | Qt::AlignTop);
    cabecalhoLayout->addWidget(caminho, 1, 0);
    cabecalhoLayout->addWidget(rotulo(cabecalho, QStringLiteral("ID Transação:")), 1, 1, Qt::AlignRight);
    cabecalhoLayout->addWidget(Label16, 1, 2, 1, 2);
    cabecalhoLayout->setColumnStretch(0, 1);

    // Body.
    ComboBox1 = lista(this, "ComboBox1");
    ComboBox2 = lista(this, "ComboBox2");
    ComboBox5 = lista(this, "ComboBox5");
    ComboBox6 = lista(this, "ComboBox6");
    ComboBox3 = lista(this, "ComboBox3");
    Edit3 = campo(this, "Edit3", QStringLiteral("R$ Valor"), 20);
    Edit3->setUpperCase(false);
    Edit3->setAlignment(Qt::AlignRight);
    // The clock line, refreshed by Timer1Timer.
    Label8 = rotulo(this, QString(), true);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    Label3 = rotulo(this, QStringLiteral("Fornecedor:"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = campo(this, "Edit1", QStringLiteral("Nome do Fornecedor"), 100);
    Edit2 = campo(this, "Edit2", QStringLiteral("CPF ou CNPJ"), 30);
    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumns({{.field = QStringLiteral("ID"), .width = 60, .kind = GridColumn::Integer},
                         {.field = QStringLiteral("NOME"), .width = 300},
                         {.field = QStringLiteral("CGC"), .width = 150}});
    DBGrid1->view()->horizontalHeader()->hide();
    DBGrid1->view()->setCursor(Qt::PointingHandCursor);
    // The same query that busca reopens and leEntrada reads the counterpart ID from, so the grid
    // always shows the candidates that a confirmation would pick from.
    DBGrid1->bindQuery(m_dados->Q_Destino);
    Edit4 = campo(this, "Edit4", QStringLiteral("Drescição da transações"), 200);
    SpeedButton2 =
        financeiro::botao(this, "SpeedButton2", QStringLiteral("Voltar"), QStringLiteral("#6c757d"));
    SpeedButton1 =
        financeiro::botao(this, "SpeedButton1", QStringLiteral("Confirmar"), QStringLiteral("#2a9d8f"));

    auto* corpo = new QGridLayout;
    corpo->setHorizontalSpacing(8);
    corpo->addWidget(rotulo(this, QStringLiteral("Dados da Transações"), true), 0, 0, 1, 2);
    corpo->addWidget(rotulo(this, QStringLiteral("Origem:"), true), 0, 2, 1, 2);
    corpo->addWidget(rotulo(this, QStringLiteral("Para:")), 1, 0);
    corpo->addWidget(ComboBox1, 1, 1);
    corpo->addWidget(rotulo(this, QStringLiteral("Empresa Origem:")), 1, 2);
    corpo->addWidget(ComboBox2, 1, 3);
    corpo->addWidget(rotulo(this, QStringLiteral("Banco:")), 2, 0);
    corpo->addWidget(ComboBox5, 2, 1);
    corpo->addWidget(rotulo(this, QStringLiteral("Conta:")), 2, 2);
    corpo->addWidget(ComboBox6, 2, 3);
    corpo->addWidget(rotulo(this, QStringLiteral("Operação:")), 3, 0);
    corpo->addWidget(ComboBox3, 3, 1, 1, 2);
    corpo->addWidget(Edit3, 3, 3);
    corpo->addWidget(Label8, 4, 0, 1, 4);
    corpo->setColumnStretch(1, 1);
    corpo->setColumnStretch(3, 1);

    auto* destino = new QHBoxLayout;
    destino->addWidget(Label3);
    destino->addWidget(Edit1, 3);
    destino->addWidget(Edit2, 2);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(SpeedButton2);
    botoes->addStretch(1);
    botoes->addWidget(SpeedButton1);

    auto* miolo = new QVBoxLayout;
    miolo->setContentsMargins(12, 8, 12, 10);
    miolo->addLayout(corpo);
    miolo->addLayout(destino);
    miolo->addWidget(rotulo(this, QStringLiteral("Lista de (Fornecedor / Cliente / Funcionario):")));
    miolo->addWidget(DBGrid1, 1);
    miolo->addWidget(Edit4);
    miolo->addLayout(botoes);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(1, 1, 1, 1);
    raiz->setSpacing(0);
    raiz->addWidget(faixa);
    raiz->addWidget(cabecalho);
    raiz->addLayout(miolo, 1);

    // Tab starts at the counterpart name and document, goes through the list and the description,
    // then through the lists and the amount.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, DBGrid1);
    setTabOrder(DBGrid1, Edit4);
    setTabOrder(Edit4, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Edit3);
    setTabOrder(Edit3, ComboBox3);
    setTabOrder(ComboBox3, ComboBox5);
    setTabOrder(ComboBox5, ComboBox6);

    // Skipped while m_carregando is set, so filling or loading the list in code neither changes
    // the search kind nor empties the counterpart list.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] {
        if (!m_carregando)
            ComboBox1Change();
    });
    // The operation list and the bank list both run ComboBox3Change, which reloads the account
    // list from the bank's current text.
    for (QComboBox* c : {ComboBox3, ComboBox5})
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            if (!m_carregando)
                ComboBox3Change();
        });
    // Key releases on these two fields reach eventFilter below, which starts the search.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    connect(DBGrid1, &DataGrid::rowClicked, this, [this] { DBGrid1CellClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_LancarTransacao::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_LancarTransacao::SpeedButton2Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tf_LancarTransacao::Timer1Timer);
    // Called once at once, so the clock shows before the first one-second tick.
    Timer1->start();
    Timer1Timer();

    setFixedSize(574, 542);
}

bool Tf_LancarTransacao::eventFilter(QObject* watched, QEvent* event) {
    // Only key releases start a search, and every release runs one query. The event is always
    // passed on to the base class, so the fields still receive it.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == Edit1)
            Edit1KeyUp();
        else if (watched == Edit2)
            Edit2KeyUp();
    }
    return ui::Tela::eventFilter(watched, event);
}

// Sets idtrans and the header label together, so the text EditaRegistro quotes and the text on
// screen always agree.
void Tf_LancarTransacao::mostraChave(qint64 chave) {
    idtrans = chaveDeDozeDigitos(chave);
    Label16->setText(idtrans);
}

// In change mode the header keeps the key of the transaction being changed, so only insert mode
// asks the database again.
void Tf_LancarTransacao::FormActivate() {
    if (operacao != 0)
        return;
    try {
        mostraChave(db::value(QStringLiteral("SELECT COALESCE(MAX(IDTRANSACOES), 0) + 1 FROM TRANSACOES"))
                        .toLongLong());
    } catch (const db::DbError&) {
        // Only the header's hint; the stored key is taken when saving.
    }
}

// The mode is reset before any query. If the key query or a list fill fails, nothing is cleared
// and false is returned after the error is shown. Edit4 is not touched, so the last description
// stays.
bool Tf_LancarTransacao::preparaNovo() {
    operacao = 0;
    idEdicao = 0;
    try {
        mostraChave(db::value(QStringLiteral("SELECT COALESCE(MAX(IDTRANSACOES), 0) + 1 FROM TRANSACOES"))
                        .toLongLong());
        Edit3->clear();
        Edit1->clear();
        Edit2->clear();
        // Closing Q_Destino empties the counterpart list, so a row found for an earlier
        // transaction cannot be confirmed by mistake.
        m_dados->Q_Destino->close();
        carregaComboBox();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
    // The list shows its first kind again: the search follows it, so what is stored as the kind
    // and the table searched always agree.
    aplicaTipoPessoa(ComboBox1->currentText());
    return true;
}

// operacao, idEdicao and the header key change only at the end, after every query has succeeded. A
// failure therefore leaves the screen in whatever mode it had before.
bool Tf_LancarTransacao::preparaEdicao(qint64 id) {
    db::RowSet t;
    try {
        t = db::select(financeirosql::transacao(), {{QStringLiteral("idtransacoes"), id}});
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
    if (t.isEmpty()) {
        financeiro::atencao(QStringLiteral("A transação selecionada não existe mais !"));
        return false;
    }
    auto texto = [&t](const char* campo) {
        return brasil::plainText(t.value(0, QString::fromLatin1(campo)));
    };
    try {
        carregaComboBox();
        // Set after carregaComboBox, which clears the flag when it finishes, so the selections
        // below do not run ComboBox1Change or ComboBox3Change.
        m_carregando = true;
        mostraTexto(ComboBox1, texto("TIPOPESSOATEXTO").toUpper());
        mostraTexto(ComboBox2, texto("FILIALTEXTO"));
        mostraTexto(ComboBox5, texto("BANCOTEXTO"));
        // Run between the bank and the account, so the account list belongs to the stored bank
        // before the stored account is looked up in it.
        carregaContas();
        mostraTexto(ComboBox6, texto("CONTATEXTO"));
        mostraTexto(ComboBox3, texto("OPERACAOTEXTO"));
        m_carregando = false;
        // Cursor at position 0 so that long texts show their beginning in the narrow lists.
        for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox5, ComboBox6, ComboBox3})
            c->lineEdit()->setCursorPosition(0);
        // Needed because ComboBox1Change was muted while the stored kind was selected.
        aplicaTipoPessoa(ComboBox1->currentText());

        // The amount as typed: without the sign the operation puts in front of it.
        const qint64 centavos = brasil::toCents(t.value(0, QStringLiteral("VALOR")));
        // An outgoing operation stores a negative value. A stored -15000 cents under an operation
        // whose OP is "-" is shown as 15000 cents, the amount the user would type again.
        const bool saida = texto("OP").trimmed() == QStringLiteral("-");
        Edit3->setText(brasil::plainMoney(brasil::fromCents(saida ? std::llabs(centavos) : centavos)));

        // The counterpart: the list holds it, so a confirmation without changes keeps it.
        db::DataQuery* destino = m_dados->Q_Destino;
        destino->close();
        Edit1->clear();
        Edit2->clear();
        const qint64 iddestino = t.value(0, QStringLiteral("IDDESTINATARIO")).toLongLong();
        const int tipo = t.value(0, QStringLiteral("TIPODESTINATARIO")).toInt();
        // TIPODESTINATARIO is the stored code, not tipoPessoa. Code 1 loads the supplier and code
        // 3 the employee, each by its id. An id of 0 or any other code leaves the name and
        // document blank and the list closed.
        if (iddestino != 0 && (tipo == 1 || tipo == 3)) {
            destino->setSql(tipo == 1 ? financeirosql::fornecedor() : financeirosql::funcionario());
            destino->setParams({{QStringLiteral("id"), iddestino}});
            // On success the list stays open on that single row, and leEntrada takes its ID when
            // the name is confirmed without a new search.
            destino->open();
            if (destino->recordCount() > 0) {
                Edit1->setText(brasil::plainText(destino->fieldByName(QStringLiteral("NOME"))));
                Edit2->setText(brasil::plainText(destino->fieldByName(QStringLiteral("CGC"))));
            }
        }
        Edit4->setText(texto("DESCRICAO"));
    } catch (const db::DbError& e) {
        // The exception can come from any step after the flag was set, so the flag is cleared here
        // as well, or the list handlers would stay muted.
        m_carregando = false;
        ui::showError(e.text());
        return false;
    }
    operacao = 1;
    idEdicao = id;
    mostraChave(id);
    return true;
}

// The flag covers the whole fill. The bank list is filled before carregaContas because accounts
// are filtered by the bank's current text. On any exception the flag is cleared and the exception
// rethrown to the caller, which shows it.
void Tf_LancarTransacao::carregaComboBox() {
    m_carregando = true;
    try {
        TFuncoesComComponente::PreencheCombobox(financeirosql::listaTiposPessoa(),
                                                QStringLiteral("descricao"), ComboBox1);
        TFuncoesComComponente::PreencheCombobox(financeirosql::listaFiliais(), QStringLiteral("fantasia"),
                                                ComboBox2);
        TFuncoesComComponente::PreencheCombobox(financeirosql::listaNomesBancos(), QStringLiteral("banco"),
                                                ComboBox5);
        carregaContas();
        TFuncoesComComponente::PreencheCombobox(financeirosql::listaOperacoes(), QStringLiteral("descricao"),
                                                ComboBox3);
    } catch (...) {
        m_carregando = false;
        throw;
    }
    m_carregando = false;
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox5, ComboBox6, ComboBox3})
        c->lineEdit()->setCursorPosition(0);
}

// Saves and restores the caller's flag instead of clearing it, because carregaComboBox and
// preparaEdicao call this while the flag is already set and must keep the handlers muted after it
// returns.
void Tf_LancarTransacao::carregaContas() {
    const bool antes = m_carregando;
    m_carregando = true;
    try {
        TFuncoesComComponente::PreencheCombobox(financeirosql::listaContasDoBanco(),
                                                QStringLiteral("descricao"), ComboBox6,
                                                {{QStringLiteral("banco"), ComboBox5->currentText()}});
    } catch (...) {
        m_carregando = antes;
        throw;
    }
    m_carregando = antes;
}

// Compared in upper case, so the case of the list item does not matter. A word matching none of
// the three leaves tipoPessoa, the label and the placeholder as they were.
void Tf_LancarTransacao::aplicaTipoPessoa(const QString& texto) {
    const QString t = texto.toUpper();
    if (t == QStringLiteral("FORNECEDOR")) {
        Label3->setText(QStringLiteral("Fornecedor:"));
        tipoPessoa = 0;
        Edit1->setPlaceholderText(QStringLiteral("Nome do Fornecedor"));
    } else if (t == QStringLiteral("CLIENTE")) {
        Label3->setText(QStringLiteral("Cliente:"));
        tipoPessoa = 1;
        Edit1->setPlaceholderText(QStringLiteral("Nome do Cliente"));
    } else if (t == QStringLiteral("FUNCIONARIO")) {
        Label3->setText(QStringLiteral("Funcionario:"));
        tipoPessoa = 2;
        Edit1->setPlaceholderText(QStringLiteral("Nome do Funcionario"));
    }
}

void Tf_LancarTransacao::ComboBox1Change() {
    aplicaTipoPessoa(ComboBox1->currentText());
    // Results found for the previous kind are dropped, so a confirmation cannot store an ID from
    // the wrong table.
    m_dados->Q_Destino->close();
}

// Called from a list signal, so a database error is shown here instead of being thrown.
void Tf_LancarTransacao::ComboBox3Change() {
    try {
        carregaContas();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

void Tf_LancarTransacao::busca(bool porDocumento) {
    db::DataQuery* destino = m_dados->Q_Destino;
    // Closed first, so the customer kind and a failed open both leave the list empty.
    destino->close();
    if (tipoPessoa == 1)
        return; // customers are not registered: nothing to search
    const QString texto = (porDocumento ? Edit2 : Edit1)->text().toUpper();
    if (tipoPessoa == 0)
        destino->setSql(porDocumento ? financeirosql::buscaFornecedorPorDocumento()
                                     : financeirosql::buscaFornecedorPorNome());
    else
        destino->setSql(porDocumento ? financeirosql::buscaFuncionarioPorDocumento()
                                     : financeirosql::buscaFuncionarioPorNome());
    // Matches the text anywhere: typing "silva" in the name field searches with "%SILVA%".
    destino->setParams({{QStringLiteral("padrao"), QString(u'%' + texto + u'%')}});
    try {
        destino->open();
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

void Tf_LancarTransacao::Edit1KeyUp() {
    busca(false);
}

void Tf_LancarTransacao::Edit2KeyUp() {
    busca(true);
}

void Tf_LancarTransacao::DBGrid1CellClick() {
    // A click outside any row copies nothing.
    if (DBGrid1->currentRow() < 0)
        return;
    Edit1->setText(DBGrid1->text(QStringLiteral("NOME")));
    Edit2->setText(DBGrid1->text(QStringLiteral("CGC")));
}

void Tf_LancarTransacao::Timer1Timer() {
    Label8->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

// Checks run in order and the first failure shows its message and returns false. e may already be
// partly filled then, and both callers drop it. Any database error during the lookups is shown the
// same way.
bool Tf_LancarTransacao::leEntrada(Entrada& e) {
    try {
        // Operation type and its sign; a name that matches no type stores no type and no sign.
        const db::RowSet op =
            db::select(financeirosql::operacao(), {{QStringLiteral("descricao"), ComboBox3->currentText()}});
        const bool saida =
            !op.isEmpty() && brasil::plainText(op.value(0, QStringLiteral("OP"))).trimmed() == u"-";
        e.tipooperacao =
            op.isEmpty() ? db::nullNumber() : QVariant(op.value(0, QStringLiteral("ID")).toLongLong());

        const brasil::Number numero = brasil::readNumber(Edit3->text());
        if (numero.isInvalid()) {
            financeiro::atencao(brasil::invalidNumberMessage(QStringLiteral("Valor")));
            return false;
        }
        // An empty field counts as zero, and the value is rounded to whole cents: 150.5 gives
        // 15050 cents.
        const qint64 centavos = numero.isEmpty() ? 0 : qint64(std::llround(numero.value * 100.0));
        // The sign comes from the operation, so typing 150 under an outgoing operation stores
        // -15000 cents. Under any other operation a minus typed by the user is kept as it is.
        if (saida && centavos < 0) {
            financeiro::atencao(
                QStringLiteral("A operação \"%1\" já lança o valor como saída: informe o valor sem o "
                               "sinal de menos !")
                    .arg(ComboBox3->currentText()));
            return false;
        }
        // Checked on the absolute value, so both signs allow up to 9999999999 cents; 100000000.00
        // gives 10000000000 cents and is refused.
        if (std::llabs(centavos) > kMaiorValor) {
            financeiro::atencao(
                QStringLiteral("O valor informado é maior que o permitido (99.999.999,99) !"));
            return false;
        }
        // The stored sign is settled here, after both checks have passed.
        e.centavos = saida ? -centavos : centavos;

        // The counterpart is the current row of the list whenever a name is typed.
        if (!Edit1->text().isEmpty()) {
            if (tipoPessoa == 1) {
                financeiro::atencao(
                    QStringLiteral("Clientes não têm cadastro: deixe o nome em branco para lançar a "
                                   "transação de um cliente !"));
                return false;
            }
            const db::DataQuery* destino = m_dados->Q_Destino;
            // The query's current row must exist, so a search with no result, or a list that was
            // emptied, cannot supply an ID.
            if (destino->recordCount() == 0 || destino->eof()) {
                financeiro::atencao(
                    QStringLiteral("Escolha o destinatário na lista: nenhum cadastro corresponde ao nome "
                                   "informado !"));
                return false;
            }
            e.iddestinatario = destino->fieldByName(QStringLiteral("ID")).toLongLong();
        }

        // Branch and bank are looked up from the text shown in their lists.
        e.filial =
            db::value(financeirosql::codFilial(), {{QStringLiteral("texto"), ComboBox2->currentText()}})
                .toLongLong();
        e.banco = db::value(financeirosql::codBanco(), {{QStringLiteral("banco"), ComboBox5->currentText()}})
                      .toLongLong();
        // The account of the chosen bank with that description.
        e.conta =
            db::value(financeirosql::codConta(), {{QStringLiteral("idbanco"), e.banco},
                                                  {QStringLiteral("descricao"), ComboBox6->currentText()}})
                .toLongLong();
        const QVariant tipo =
            db::value(financeirosql::tipoPessoa(), {{QStringLiteral("descricao"), ComboBox1->currentText()}});
        // Unlike branch, bank and account, a kind with no match is stored as a null number instead
        // of a number.
        e.tipodestinatario = tipo.isValid() ? QVariant(tipo.toLongLong()) : db::nullNumber();
        // Stored in upper case and cut to 200 characters, the maximum length of Edit4.
        e.descricao = Edit4->text().toUpper().left(200);
    } catch (const db::DbError& err) {
        ui::showError(err.text());
        return false;
    }
    return true;
}

bool Tf_LancarTransacao::Grava() {
    Entrada e;
    if (!leEntrada(e))
        return false;
    const QDateTime agora = QDateTime::currentDateTime();
    try {
        db::inTransaction([&] {
            // The stored key is taken inside the transaction, not from the header, so it can
            // differ from the hint shown there.
            const qint64 chave = db::nextKey(QStringLiteral("TRANSACOES"), QStringLiteral("IDTRANSACOES"));
            db::exec(financeirosql::insertTransacao(), e.params(chave, agora));
        });
    } catch (const db::DbError& err) {
        ui::showError(err.text());
        return false;
    }
    // Set only after the insert succeeded.
    dataTrans = agora;
    return true;
}

bool Tf_LancarTransacao::EditaRegistro() {
    // Without a loaded transaction there is nothing to change, and it returns false without any
    // message.
    if (idEdicao <= 0)
        return false;
    Entrada e;
    if (!leEntrada(e))
        return false;
    const QDateTime agora = QDateTime::currentDateTime();
    int alteradas = 0;
    try {
        db::inTransaction([&] {
            QSqlQuery q = db::exec(financeirosql::updateTransacao(), e.params(idEdicao, agora));
            alteradas = q.numRowsAffected();
        });
    } catch (const db::DbError& err) {
        ui::showError(err.text());
        return false;
    }
    // No row changed means the key is gone from the table, so no change is reported.
    if (alteradas == 0) {
        financeiro::atencao(
            QStringLiteral("A transação %1 não existe mais: nada foi alterado !").arg(idtrans));
        return false;
    }
    dataTrans = agora;
    return true;
}

// On failure the screen stays open with every input kept. On success the ledger's reload runs when
// one was handed in, and then the screen closes.
void Tf_LancarTransacao::SpeedButton1Click() {
    if (operacao == 0) {
        if (!Grava())
            return;
        ui::showMessage(QStringLiteral("Registro Salvo com Sucesso !"));
    } else {
        if (!EditaRegistro())
            return;
        ui::showMessage(QStringLiteral("Registro Alterado com Sucesso !"));
    }
    if (refreshDados)
        refreshDados();
    close();
}

// Closes without saving, as Label13Click does.
void Tf_LancarTransacao::SpeedButton2Click() {
    close();
}

void Tf_LancarTransacao::Label13Click() {
    close();
}
