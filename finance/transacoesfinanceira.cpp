/*
 * Builds the ledger screen: bank transactions from the data module's Q_Lancamento are listed in a
 * twelve-row GradeControle, and the entry screen is opened to add or change one; a transaction can
 * also be deleted from here. ligaDados and entregaLancamento hand in the data module and the entry
 * screen, and the handlers that need them return early while they are missing. Every filter
 * (period, key, branch, operation) goes through abre, which reopens Q_Lancamento with new SQL and
 * keeps its parameters. refreshDados uses them to run the same query again after a save or delete
 * and to return to the row that was current. The grid calls DBCtrlGrid1PaintPanel to fill each
 * panel's labels from one row.
 */
#include "finance/transacoesfinanceira.h"

#include "core/db/dataquery.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoescomcomponente.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/upperlineedit.h"
#include "finance/datamodule.h"
#include "finance/extratobancario.h"
#include "finance/financeirocomum.h"
#include "finance/financeirosql.h"
#include "finance/gradecontrole.h"
#include "finance/lancartransacao.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Starts null; nothing in this file assigns it.
Tf_TransacoesFinanceira* f_TransacoesFinanceira = nullptr;

namespace {

// The columns of the grid's rows and of the head above them: label, head caption, width.
struct Coluna {
    // Object name of the label in each row panel; DBCtrlGrid1PaintPanel finds the label by this
    // name.
    const char* rotulo;
    const char* titulo; // UTF-8
    // Fixed width in pixels, used for the row label and for the head caption alike, so the two
    // line up.
    int largura;
};
// Left-to-right order of the row labels and of the head captions. A renamed rotulo must also be
// renamed in preparaPainel and in DBCtrlGrid1PaintPanel.
const Coluna kColunas[] = {
    {"lblID", "ID", 50},          {"lblFilial", "Filial", 38}, {"lblData", "Movimentação", 132},
    {"lblTipo", "Op", 168},       {"lblConta", "Conta", 146},  {"lblDestino", "Destino", 136},
    {"lblValor", "R$ Valor", 92},
};

// Twelve row panels, each 29 pixels high.
constexpr int kLinhas = 12;
constexpr int kAlturaLinha = 29;

// Runs once per panel. It adds one fixed-width label per column, in plain text so row data is
// never read as rich text, and a stretch at the end keeps the labels on the left.
void preparaPainel(QFrame* p) {
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(6, 2, 6, 2);
    l->setSpacing(4);
    for (const Coluna& c : kColunas) {
        auto* r = new QLabel(p);
        r->setObjectName(QString::fromLatin1(c.rotulo));
        r->setFixedWidth(c.largura);
        r->setTextFormat(Qt::PlainText);
        l->addWidget(r);
    }
    l->addStretch(1);
    // Found by the name given in kColunas; the value column alone is right-aligned and styled.
    auto* valor = p->findChild<QLabel*>(QStringLiteral("lblValor"));
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valor->setStyleSheet(
        QStringLiteral("font-weight: bold; color: #00595e; background: #ececec; padding: 0 4px;"));
}

/// A date as the period fields take it: "01/" + this month for the first, today for the last.
QDate primeiroDoMes() {
    // For example, on 17/05 this gives 01/05 of the same year.
    const QDate hoje = QDate::currentDate();
    return QDate(hoje.year(), hoje.month(), 1);
}

} // namespace

Tf_TransacoesFinanceira::Tf_TransacoesFinanceira(QWidget* parent)
    : ui::Tela(QStringLiteral("f_TransacoesFinanceira"), QStringLiteral("f_TransacoesFinanceira"), parent) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    setStyleSheet(QStringLiteral(
        "Tf_TransacoesFinanceira { background: #eef0f2; border: 1px solid #1d3557; }"
        "QFrame#cabecalho { background: white; }"
        "QFrame#titulos QLabel { font-weight: bold; }"
        "GradeControle > QFrame { background: white; border: 1px solid #d6d9dc; }"
        "GradeControle > QFrame[atual=\"true\"] { background: #d8ecff; border: 1px solid #5b8def; }"
        "GradeControle QLabel { border: none; background: transparent; }"));

    Label32 = new QLabel(QStringLiteral("QMK - Sistema Gerenciador de Quelmar"));
    Label32->setObjectName(QStringLiteral("Label32"));
    QFrame* faixa = financeiro::faixaDeTitulo(this, Label32);

    auto* cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("cabecalho"));
    auto* titulo = new QLabel(QStringLiteral("Transações Financeira Bancarias"), cabecalho);
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() + 3);
    titulo->setFont(grande);
    Label6 =
        financeiro::rotuloClicavel(cabecalho, "Label6", QStringLiteral("X"), this, [this] { Label6Click(); });
    Label6->setStyleSheet(QStringLiteral("font-weight: bold; color: #9b2226; padding: 0 6px;"));
    auto* cabecalhoLayout = new QHBoxLayout(cabecalho);
    cabecalhoLayout->setContentsMargins(12, 8, 10, 8);
    cabecalhoLayout->addWidget(titulo);
    cabecalhoLayout->addStretch(1);
    cabecalhoLayout->addWidget(Label6);

    // Filter row.
    DateTimePicker1 = new DateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = new DateEdit(this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    Edit1 = new UpperLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Transação"));
    Edit1->setMaxLength(18);
    Edit1->setFixedWidth(90);
    Edit2 = new UpperLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setPlaceholderText(QStringLiteral("Fantasia Filial"));
    Edit2->setMaxLength(18);
    Edit2->setFixedWidth(110);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->lineEdit()->setPlaceholderText(QStringLiteral("Tipo Operação"));
    ComboBox1->setMinimumWidth(170);
    SpeedButton1 = financeiro::botao(this, "SpeedButton1", QStringLiteral("Todos  \u21bb"));
    SpeedButton1->setText(QStringLiteral("Todos"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpeedButton1->setLayoutDirection(Qt::RightToLeft);
    SpeedButton6 = financeiro::botao(this, "SpeedButton6", QStringLiteral("Imprimir"));

    auto* filtros = new QHBoxLayout;
    filtros->setContentsMargins(12, 8, 12, 4);
    auto* calendario = new QLabel(this);
    calendario->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(18, 18));
    filtros->addWidget(calendario);
    filtros->addWidget(new QLabel(QStringLiteral("Periodo:"), this));
    filtros->addWidget(DateTimePicker1);
    filtros->addWidget(DateTimePicker2);
    filtros->addWidget(Edit1);
    filtros->addWidget(Edit2);
    filtros->addWidget(ComboBox1, 1);
    filtros->addWidget(SpeedButton1);
    filtros->addWidget(SpeedButton6);

    SpeedButton2 =
        financeiro::botao(this, "SpeedButton2", QStringLiteral("Editar"), QStringLiteral("#1f6fb2"));
    SpeedButton4 =
        financeiro::botao(this, "SpeedButton4", QStringLiteral("Excluir"), QStringLiteral("#c0392b"));
    SpeedButton5 = financeiro::botao(this, "SpeedButton5", QStringLiteral("Novo"), QStringLiteral("#168f86"));
    auto* acoes = new QHBoxLayout;
    acoes->setContentsMargins(12, 4, 12, 4);
    acoes->addStretch(1);
    acoes->addWidget(SpeedButton2);
    acoes->addWidget(SpeedButton4);
    acoes->addWidget(SpeedButton5);
    acoes->addStretch(1);

    auto* titulos = new QFrame(this);
    titulos->setObjectName(QStringLiteral("titulos"));
    auto* titulosLayout = new QHBoxLayout(titulos);
    // Aligned with the labels of the rows below: grid margin, panel border and panel margin.
    titulosLayout->setContentsMargins(12 + 1 + 6, 2, 12, 2);
    titulosLayout->setSpacing(4);
    // Built from the same kColunas as the panels, so each caption has its column's width.
    for (const Coluna& c : kColunas) {
        auto* l = new QLabel(QString::fromUtf8(c.titulo), titulos);
        l->setFixedWidth(c.largura);
        if (QLatin1String(c.rotulo) == QLatin1String("lblValor"))
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        titulosLayout->addWidget(l);
    }
    titulosLayout->addStretch(1);

    // Each panel is laid out by preparaPainel; painting is handed to DBCtrlGrid1PaintPanel below.
    DBCtrlGrid1 = new GradeControle(kLinhas, kAlturaLinha, preparaPainel, this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setPintaPainel([this](QFrame* p, int linha) { DBCtrlGrid1PaintPanel(p, linha); });

    auto* grade = new QHBoxLayout;
    grade->setContentsMargins(12, 0, 12, 10);
    grade->addWidget(DBCtrlGrid1);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(1, 1, 1, 1);
    raiz->setSpacing(0);
    raiz->addWidget(faixa);
    raiz->addWidget(cabecalho);
    raiz->addLayout(filtros);
    raiz->addLayout(acoes);
    raiz->addWidget(titulos);
    raiz->addLayout(grade);
    raiz->addStretch(1);

    setTabOrder(DateTimePicker1, DateTimePicker2);
    setTabOrder(DateTimePicker2, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, ComboBox1);

    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    // textActivated fires only when the user picks or enters a text, not on changes made in code,
    // so filling the list and clearing the filters run no query.
    connect(ComboBox1, &QComboBox::textActivated, this, [this] { ComboBox1Change(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_TransacoesFinanceira::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_TransacoesFinanceira::SpeedButton2Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tf_TransacoesFinanceira::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &Tf_TransacoesFinanceira::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Tf_TransacoesFinanceira::SpeedButton6Click);

    setFixedSize(847, 613);
}

// The grid reads Q_Lancamento from here on, and abre, refreshDados and the button handlers need
// m_dados, so this must run before the screen is used.
void Tf_TransacoesFinanceira::ligaDados(TDataModule1* dados) {
    m_dados = dados;
    DBCtrlGrid1->setQuery(dados->Q_Lancamento);
}

// A single entry screen, reused for every "Novo" and "Editar".
void Tf_TransacoesFinanceira::entregaLancamento(Tf_LancarTransacao* lancamento) {
    m_lancamento = lancamento;
}

bool Tf_TransacoesFinanceira::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        if (watched == Edit1)
            Edit1KeyUp();
        else if (watched == Edit2)
            Edit2KeyUp();
    }
    return ui::Tela::eventFilter(watched, event);
}

void Tf_TransacoesFinanceira::FormActivate() {
    // The period is reset to this month on every activation, even when the list keeps an older
    // filter.
    DateTimePicker1->setDate(primeiroDoMes());
    DateTimePicker2->setDate(QDate::currentDate());
    if (!m_dados)
        return;
    try {
        // Blocked so that filling the list runs no filter.
        const QSignalBlocker b(ComboBox1);
        TFuncoesComComponente::PreencheCombobox(financeirosql::listaOperacoes(), QStringLiteral("descricao"),
                                                ComboBox1);
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
    // The first visit lists every transaction; later visits keep the last filter's rows.
    if (!m_listaCarregada)
        abre(TDataModule1::sqlLancamento(), {});
}

// m_params is stored before the open, so refreshDados repeats this query even when it failed.
// m_listaCarregada becomes true only after a successful open, so a failed first load is tried
// again on the next activation.
void Tf_TransacoesFinanceira::abre(const QString& sql, const QVariantMap& params) {
    if (!m_dados)
        return;
    db::DataQuery* q = m_dados->Q_Lancamento;
    q->close();
    q->setSql(sql);
    q->setParams(params);
    m_params = params;
    try {
        q->open();
        m_listaCarregada = true;
    } catch (const db::DbError& e) {
        // Left closed after an error, so the grid does not show rows of the previous query under
        // the new SQL.
        q->close();
        ui::showError(e.text());
    }
}

void Tf_TransacoesFinanceira::limpaFiltros() {
    // Blocked so clearing the operation runs no filter. Clearing the two fields sends no key
    // release, so no search runs either.
    const QSignalBlocker b1(ComboBox1);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
    Edit1->clear();
    Edit2->clear();
}

bool Tf_TransacoesFinanceira::lePeriodo(QVariantMap& params) {
    const brasil::Date inicio = brasil::readDate(DateTimePicker1->text());
    const brasil::Date fim = brasil::readDate(DateTimePicker2->text());
    // Each date is checked separately so the message names the field that is wrong.
    if (!inicio.isValid()) {
        financeiro::atencao(brasil::invalidDateMessage(QStringLiteral("Periodo inicial")));
        return false;
    }
    if (!fim.isValid()) {
        financeiro::atencao(brasil::invalidDateMessage(QStringLiteral("Periodo final")));
        return false;
    }
    // From the first day's 00:00:00 up to the last day's 23:59:59, both included.
    params.insert(QStringLiteral("inicio"), db::timestamp(inicio.value.startOfDay()));
    // For a period from 01/05 to 17/05, inicio is 01/05 00:00:00 and fim is 18/05 00:00:00.
    params.insert(QStringLiteral("fim"), db::timestamp(fim.value.addDays(1).startOfDay()));
    return true;
}

void Tf_TransacoesFinanceira::SpeedButton1Click() {
    QVariantMap params;
    if (!lePeriodo(params))
        return;
    abre(financeirosql::lancamentosPorPeriodo(false), params);
    // Cleared after the query, so the other filter inputs do not look applied to a list that only
    // follows the period.
    limpaFiltros();
}

void Tf_TransacoesFinanceira::ComboBox1Change() {
    QVariantMap params;
    if (!lePeriodo(params))
        return;
    // The operation filter is combined with the period and uses the text shown in the list.
    params.insert(QStringLiteral("operacao"), ComboBox1->currentText());
    abre(financeirosql::lancamentosPorPeriodo(true), params);
}

void Tf_TransacoesFinanceira::Edit1KeyUp() {
    const QString texto = Edit1->text().trimmed();
    // Only an empty field goes back to the period list. A field holding only spaces trims to a
    // non-number and is searched with a null key.
    if (Edit1->text().isEmpty())
        return SpeedButton1Click();
    bool ok = false;
    const qlonglong chave = texto.toLongLong(&ok);
    // A key that is not a number matches no transaction.
    abre(financeirosql::lancamentosPorChave(),
         {{QStringLiteral("idtransacoes"), ok ? QVariant(chave) : db::nullNumber()}});
}

void Tf_TransacoesFinanceira::Edit2KeyUp() {
    const QString texto = Edit2->text().trimmed();
    // Only an empty field goes back to the period list. The text is read as a branch code number,
    // and spaces alone lead to a null code.
    if (Edit2->text().isEmpty())
        return SpeedButton1Click();
    bool ok = false;
    const qlonglong filial = texto.toLongLong(&ok);
    // A branch code that is not a number matches no transaction.
    abre(financeirosql::lancamentosPorFilial(),
         {{QStringLiteral("filial"), ok ? QVariant(filial) : db::nullNumber()}});
}

// Reruns the last query with its kept parameters and makes the row with the same IDTRANSACOES
// current again. After transaction 57 is changed, the row holding 57 is found and selected. A
// deleted key is not found, and the grid stays where reopening left it.
void Tf_TransacoesFinanceira::refreshDados() {
    if (!m_dados)
        return;
    db::DataQuery* q = m_dados->Q_Lancamento;
    // Read before the reopen, since abre closes the query and the current row is lost.
    const QVariant chave = q->recordCount() > 0 ? q->fieldByName(QStringLiteral("IDTRANSACOES")) : QVariant();
    abre(q->sql(), m_params);
    if (!chave.isValid())
        return;
    const db::RowSet& rows = q->rows();
    const int coluna = rows.columnIndex(QStringLiteral("IDTRANSACOES"));
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, coluna).toLongLong() == chave.toLongLong())
            return DBCtrlGrid1->setLinhaAtual(r);
}

void Tf_TransacoesFinanceira::mostraLancamento() {
    // A child window of the ledger stays usable while the ledger itself is modal.
    if (m_lancamento->parent() != this)
        m_lancamento->setParent(this, Qt::Window | Qt::FramelessWindowHint);
    ui::show(m_lancamento);
}

void Tf_TransacoesFinanceira::SpeedButton5Click() {
    if (!m_lancamento)
        return;
    // Handed in again on every opening, so the entry screen reloads this ledger after a save.
    m_lancamento->refreshDados = [this] { refreshDados(); };
    // When preparation fails the message has already been shown and the entry screen stays hidden.
    if (m_lancamento->preparaNovo())
        mostraLancamento();
}

void Tf_TransacoesFinanceira::SpeedButton2Click() {
    if (!m_lancamento || !m_dados || DBCtrlGrid1->linhaAtual() < 0)
        return;
    // The key of the query's current row, the row the grid highlights.
    const qint64 chave = m_dados->Q_Lancamento->fieldByName(QStringLiteral("IDTRANSACOES")).toLongLong();
    m_lancamento->refreshDados = [this] { refreshDados(); };
    if (m_lancamento->preparaEdicao(chave))
        mostraLancamento();
}

void Tf_TransacoesFinanceira::SpeedButton4Click() {
    if (!m_dados || DBCtrlGrid1->linhaAtual() < 0)
        return;
    // Anything but OK in the confirmation cancels the delete.
    if (ui::messageBox(QStringLiteral("Deseja realmente excluir a transação ?"), QStringLiteral("Atenção !"),
                       ui::MB_OKCANCEL | ui::MB_ICONINFORMATION) != ui::IDOK)
        return;
    const qint64 chave = m_dados->Q_Lancamento->fieldByName(QStringLiteral("IDTRANSACOES")).toLongLong();
    int excluidas = 0;
    try {
        db::inTransaction([&] {
            excluidas = db::exec(financeirosql::deleteTransacao(), {{QStringLiteral("idtransacoes"), chave}})
                            .numRowsAffected();
        });
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    // No row deleted means another action had already removed it. The list is reloaded in both
    // cases.
    if (excluidas == 0)
        financeiro::atencao(QStringLiteral("A transação já não existe: nada foi excluído !"));
    else
        ui::showMessage(QStringLiteral("Transação Excluido com Sucesso !"));
    refreshDados();
}

void Tf_TransacoesFinanceira::SpeedButton6Click() {
    if (!m_dados)
        return;
    // The statement gets the rows currently listed, so it follows whatever filter was last
    // applied.
    ExtratoBancario(m_dados->Q_Lancamento->rows()).visualiza(this);
}

void Tf_TransacoesFinanceira::Label6Click() {
    close();
}

namespace {

/// Shows a text in a label of fixed width, shortened with "…" when it does not fit; the whole
/// text is the label's tool tip.
void mostra(QLabel* l, const QString& texto) {
    // Shortened to the label's width. The tool tip is set only when the text was cut, and cleared
    // otherwise so no stale tip remains.
    const QString curto = l->fontMetrics().elidedText(texto, Qt::ElideRight, l->width());
    l->setText(curto);
    l->setToolTip(curto == texto ? QString() : texto);
}

} // namespace

// linha is a row index of Q_Lancamento's rows, given by the grid. Every label is rewritten each
// time, so a reused panel keeps nothing from an earlier row. The free-text columns go through
// mostra and can be shortened; the key, branch, date and value columns are written as they are.
void Tf_TransacoesFinanceira::DBCtrlGrid1PaintPanel(QFrame* painel, int linha) {
    const db::RowSet& rows = m_dados->Q_Lancamento->rows();
    auto rotulo = [painel](const char* nome) {
        return painel->findChild<QLabel*>(QString::fromLatin1(nome));
    };
    auto valor = [&rows, linha](const char* campo) { return rows.value(linha, QString::fromLatin1(campo)); };
    rotulo("lblID")->setText(financeiro::chavePadded(valor("IDTRANSACOES"), 4));
    rotulo("lblFilial")->setText(financeiro::chavePadded(valor("FILIAL"), 2));
    rotulo("lblData")->setText(financeiro::textoDataHora(valor("DATA")));
    mostra(rotulo("lblConta"), brasil::plainText(valor("CONTA")));
    mostra(rotulo("lblDestino"), brasil::plainText(valor("DESTINATARIO")));
    rotulo("lblValor")->setText(brasil::plainNumber(valor("VALOR")));
    mostra(rotulo("lblTipo"), brasil::plainText(valor("TIPOOPERACAO")));
}
