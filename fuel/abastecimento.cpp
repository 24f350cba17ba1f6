/*
 * The refuelling screen: a one-tab form for branch, plate, date, odometer, fuel, quantity, total,
 * supplier, employee, document number and an advance-paid flag, saved by a single "Salvar" button.
 * The carrega functions fill the combos from their tables, and leaving the plate field looks up
 * the vehicle's name. cxButton1Click chooses the path by codoperacao: 0 stores a refuelling with
 * no trip for the typed branch, 1 stores one on the trip and branch read from viagemAberta at save
 * time, and 2 updates the row keyed by numabastecimento. Each path validates through leValores and
 * writes inside a transaction through grava. On success it confirms, clears the fields and closes
 * the screen.
 */
#include "fuel/abastecimento.h"

#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/ui/messagebox.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

// Global pointer to the screen; null until something assigns it.
Tf_Abastecimento* f_Abastecimento = nullptr;

namespace {

// Captions of the warning and confirmation message boxes.
const QString kAtencao = QStringLiteral("Atenção");
const QString kConfirmacao = QStringLiteral("Confirmação");

// Names are at most this long in their tables (FILIAL.FANTASIA, FORNECEDOR.FANTASIA,
// FUNCIONARIO.NOME, COMBUSTIVEL.COMBUSTIVAL); plates VEICULO.PLACA.
constexpr int kNome = 100;
constexpr int kPlaca = 20;

// Left-aligned, vertically centred label created under parent.
QLabel* rotulo(const QString& texto, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// Creates a T under parent and gives it the object name nome, read as Latin-1.
template <typename T> T* controle(const char* nome, QWidget* parent) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace

// Builds the widgets, the two-column layout and the tab order, and hooks the plate field and the
// save button; no data is loaded here.
Tf_Abastecimento::Tf_Abastecimento(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Abastecimento"), QStringLiteral("Abastecimento"), parent) {
    resize(858, 244);

    cxPageControl1 = controle<QTabWidget>("cxPageControl1", this);
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("cxTabSheet1"));
    cxPageControl1->addTab(tab, QStringLiteral("Abastecimento"));

    cbFilial = controle<UpperComboBox>("cbFilial", tab);
    edtPlaca = controle<UpperLineEdit>("edtPlaca", tab);
    edtVeiculo = controle<UpperLineEdit>("edtVeiculo", tab);
    data = controle<DateEdit>("data", tab);
    kmAbs = controle<UpperLineEdit>("kmAbs", tab);
    cbCombustivel = controle<UpperComboBox>("cbCombustivel", tab);
    edtQt = controle<UpperLineEdit>("edtQt", tab);
    edtValor = controle<UpperLineEdit>("edtValor", tab);
    cbFornecedor = controle<UpperComboBox>("cbFornecedor", tab);
    cbFunc = controle<UpperComboBox>("cbFunc", tab);
    edtDocumento = controle<UpperLineEdit>("edtDocumento", tab);
    ckPago = controle<QCheckBox>("ckPago", tab);
    ckPago->setText(QStringLiteral("Pago com adiantamento"));

    // The combo texts are held to kNome characters and the plate to kPlaca, matching the column
    // sizes noted above.
    for (UpperComboBox* c : {cbFilial, cbCombustivel, cbFornecedor, cbFunc})
        c->setMaxLength(kNome);
    edtPlaca->setMaxLength(kPlaca);
    // The vehicle name only comes from the plate lookup, so the user cannot type it.
    edtVeiculo->setEnabled(false);
    edtQt->setMaximumWidth(90);
    for (UpperLineEdit* e : {kmAbs, edtQt, edtValor, edtDocumento})
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Nested layouts inherit their parent's spacing: set both directions.
    auto* esquerda = new QGridLayout;
    esquerda->setHorizontalSpacing(8);
    esquerda->setVerticalSpacing(4);
    esquerda->addWidget(rotulo(QStringLiteral("Filial"), tab), 0, 0);
    // Filial and Combustivel span columns 1 to 3; the stretches 1 and 2 split extra width between
    // columns 1 and 3 in a 1:2 ratio.
    esquerda->addWidget(cbFilial, 0, 1, 1, 3);
    esquerda->addWidget(rotulo(QStringLiteral("Placa"), tab), 1, 0);
    esquerda->addWidget(edtPlaca, 1, 1);
    esquerda->addWidget(edtVeiculo, 1, 2, 1, 2);
    esquerda->addWidget(rotulo(QStringLiteral("Data"), tab), 2, 0);
    esquerda->addWidget(data, 2, 1);
    esquerda->addWidget(rotulo(QStringLiteral("Hodômetro"), tab), 3, 0);
    esquerda->addWidget(kmAbs, 3, 1);
    esquerda->addWidget(rotulo(QStringLiteral("Combustivel"), tab), 4, 0);
    esquerda->addWidget(cbCombustivel, 4, 1, 1, 3);
    esquerda->addWidget(rotulo(QStringLiteral("Quantidade"), tab), 5, 0);
    esquerda->addWidget(edtQt, 5, 1);
    // The total's label sits in column 2, right-aligned, so quantity and total share row 5.
    esquerda->addWidget(rotulo(QStringLiteral("Valor Total:"), tab), 5, 2, Qt::AlignRight);
    esquerda->addWidget(edtValor, 5, 3);
    esquerda->setColumnStretch(1, 1);
    esquerda->setColumnStretch(3, 2);

    auto* direita = new QGridLayout;
    direita->setHorizontalSpacing(8);
    direita->setVerticalSpacing(4);
    direita->addWidget(rotulo(QStringLiteral("Fornecedor"), tab), 0, 0);
    direita->addWidget(cbFornecedor, 0, 1);
    direita->addWidget(rotulo(QStringLiteral("Colaborador"), tab), 1, 0);
    direita->addWidget(cbFunc, 1, 1);
    direita->addWidget(rotulo(QStringLiteral("Nº Documento"), tab), 2, 0);
    direita->addWidget(edtDocumento, 2, 1);
    direita->addWidget(ckPago, 3, 1);
    // The stretch row under the check box pushes the right column's fields to the top.
    direita->setRowStretch(4, 1);
    direita->setColumnStretch(1, 1);

    // Both columns get stretch 1, so each takes half the tab's width.
    auto* colunas = new QHBoxLayout(tab);
    colunas->setContentsMargins(10, 8, 10, 8);
    colunas->setSpacing(24);
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);

    cxButton1 = new QPushButton(QStringLiteral("Salvar"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    // Keeps the button from acting as a default button that Enter would press.
    cxButton1->setAutoDefault(false);
    cxButton1->setMinimumWidth(100);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(cxButton1);

    auto* tela = new QVBoxLayout(this);
    tela->setContentsMargins(6, 6, 6, 6);
    tela->setSpacing(4);
    tela->addWidget(cxPageControl1, 1);
    tela->addLayout(rodape);

    // Tab order follows the screen: the left column top to bottom, then the right column, then
    // Salvar.
    QWidget::setTabOrder(cbFilial, edtPlaca);
    QWidget::setTabOrder(edtPlaca, edtVeiculo);
    QWidget::setTabOrder(edtVeiculo, data);
    QWidget::setTabOrder(data, kmAbs);
    QWidget::setTabOrder(kmAbs, cbCombustivel);
    QWidget::setTabOrder(cbCombustivel, edtQt);
    QWidget::setTabOrder(edtQt, edtValor);
    QWidget::setTabOrder(edtValor, cbFornecedor);
    QWidget::setTabOrder(cbFornecedor, cbFunc);
    QWidget::setTabOrder(cbFunc, edtDocumento);
    QWidget::setTabOrder(edtDocumento, ckPago);
    QWidget::setTabOrder(ckPago, cxButton1);

    // The filter lets losing focus on the plate trigger the vehicle lookup.
    edtPlaca->installEventFilter(this);
    connect(cxButton1, &QPushButton::clicked, this, &Tf_Abastecimento::cxButton1Click);
}

// Plate focus-out runs the lookup, and the event is always passed on to the base class, so it is
// never consumed here.
bool Tf_Abastecimento::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtPlaca && event->type() == QEvent::FocusOut)
        edtPlacaExit();
    return ui::Tela::eventFilter(watched, event);
}

// ---- lists ------------------------------------------------------------------------------------

void Tf_Abastecimento::carregaFilial() {
    // Each loader clears first, so loading again replaces the list instead of appending to it.
    cbFilial->clearItems();
    FFuncoes.CarregaComboDev(cbFilial, QStringLiteral("SELECT FANTASIA FROM FILIAL"),
                             QStringLiteral("FANTASIA"));
}

void Tf_Abastecimento::carregaCombustivel() {
    cbCombustivel->clearItems();
    FFuncoes.CarregaComboDev(cbCombustivel, QStringLiteral("SELECT A.COMBUSTIVAL FROM COMBUSTIVEL A"),
                             QStringLiteral("COMBUSTIVAL"));
}

void Tf_Abastecimento::carregaFornec() {
    cbFornecedor->clearItems();
    FFuncoes.CarregaComboDev(cbFornecedor, QStringLiteral("SELECT FANTASIA FROM FORNECEDOR"),
                             QStringLiteral("FANTASIA"));
}

void Tf_Abastecimento::carregaFunc() {
    cbFunc->clearItems();
    FFuncoes.CarregaComboDev(cbFunc, QStringLiteral("SELECT NOME FROM FUNCIONARIO"), QStringLiteral("NOME"));
}

// Empties every text; the combos keep their item lists and ckPago keeps its state.
void Tf_Abastecimento::limpacampos() {
    cbFilial->setEditText(QString());
    cbCombustivel->setEditText(QString());
    cbFornecedor->setEditText(QString());
    cbFunc->setEditText(QString());
    edtVeiculo->clear();
    edtQt->clear();
    edtDocumento->clear();
    edtPlaca->clear();
    edtValor->clear();
    data->clear();
    kmAbs->clear();
}

// ---- keys and codes ---------------------------------------------------------------------------

void Tf_Abastecimento::Geranumabastecimento() {
    // Takes the next IDABS from db::nextKey and keeps it as text; updateAbastecimento later reads
    // this same member as the row key.
    numabastecimento = QString::number(db::nextKey(QStringLiteral("ABASTECIMENTO"), QStringLiteral("IDABS")));
}

// Each retorna function turns the text of one field into its table code through a parameterised
// lookup and returns it as text; callers convert it to a number with toLongLong.
QString Tf_Abastecimento::retornaCodVeiculo() {
    return QString::number(FFuncoes.retornaIdCombobox(
        QStringLiteral("select a.codveiculo from veiculo a where a.placa = :placa"),
        QStringLiteral("codveiculo"), {{QStringLiteral("placa"), edtPlaca->text()}}));
}

QString Tf_Abastecimento::retornaCodCOMBUSTIVEL() {
    return QString::number(FFuncoes.retornaIdCombobox(
        QStringLiteral("select a.codcombustival from combustivel a where a.combustival = :nome"),
        QStringLiteral("codcombustival"), {{QStringLiteral("nome"), cbCombustivel->text()}}));
}

QString Tf_Abastecimento::retornaFornec() {
    return QString::number(FFuncoes.retornaIdCombobox(
        QStringLiteral("select IDFORNEC from fornecedor where fantasia = :fantasia"),
        QStringLiteral("IDFORNEC"), {{QStringLiteral("fantasia"), cbFornecedor->text()}}));
}

QString Tf_Abastecimento::retornaFunc() {
    return QString::number(
        FFuncoes.retornaIdCombobox(QStringLiteral("select matricula from funcionario where nome = :nome"),
                                   QStringLiteral("matricula"), {{QStringLiteral("nome"), cbFunc->text()}}));
}

// Shows the vehicle registered under the typed plate. A database error becomes a message box, so
// nothing is thrown out of the event filter.
void Tf_Abastecimento::edtPlacaExit() {
    try {
        edtVeiculo->setText(
            FFuncoes.retornaCampos(QStringLiteral("SELECT A.VEICULO FROM VEICULO A WHERE A.PLACA = :placa"),
                                   QStringLiteral("VEICULO"), {{QStringLiteral("placa"), edtPlaca->text()}}));
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

// ---- saving -----------------------------------------------------------------------------------

void Tf_Abastecimento::atencao(const QString& texto) {
    ui::messageBox(texto, kAtencao, ui::MB_OK | ui::MB_ICONWARNING);
}

// Reads and checks the form in a fixed order: the date, then the four numeric fields in screen
// order, then the document's range, then the code lookups. The first problem warns and returns
// nullopt, so nothing is written.
std::optional<Tf_Abastecimento::Valores> Tf_Abastecimento::leValores() {
    Valores v;

    // A refuelling without a date cannot be placed in any period: refuse it rather than store NULL.
    const brasil::Date dia = brasil::readDate(data->text());
    // An empty date and an unreadable date get different warnings.
    if (dia.isEmpty()) {
        atencao(QStringLiteral("Campo Data Obrigatorio !"));
        return std::nullopt;
    }
    if (dia.isInvalid()) {
        atencao(brasil::invalidDateMessage(QStringLiteral("Data")));
        return std::nullopt;
    }
    v.data = dia.value;

    // An empty number is 0; text that is not a number is refused, naming the field.
    struct Campo {
        UpperLineEdit* edit;
        const char* nome;
        double* destino;
    };
    double documento = 0;
    const Campo campos[] = {{kmAbs, "Hodômetro", &v.hodometro},
                            {edtQt, "Quantidade", &v.qtde},
                            {edtValor, "Valor Total", &v.valortotal},
                            {edtDocumento, "Nº Documento", &documento}};
    // The loop stops at the first bad field. With Hodômetro empty and Quantidade "abc", hodometro
    // becomes 0, the warning names Quantidade, and Valor Total is never read.
    for (const Campo& c : campos) {
        const brasil::Number n = brasil::readNumber(c.edit->text());
        if (n.isInvalid()) {
            atencao(brasil::invalidNumberMessage(QString::fromUtf8(c.nome)));
            return std::nullopt;
        }
        *c.destino = n.value;
    }
    // NUMDOC is a whole number.
    if (documento != std::trunc(documento) || std::fabs(documento) > 9.0e15) {
        atencao(brasil::invalidNumberMessage(QStringLiteral("Nº Documento")));
        return std::nullopt;
    }
    v.numdoc = qint64(documento);

    // These lookups can throw db::DbError; every caller wraps leValores in a try that shows the
    // error.
    v.combustivel = retornaCodCOMBUSTIVEL().toLongLong();
    v.fornecedor = retornaFornec().toLongLong();
    v.funcionario = retornaFunc().toLongLong();
    // The flag is stored as "S" or "N".
    v.pago = ckPago->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    return v;
}

namespace {

// Named parameters shared by insert and update, keyed like their placeholders; the callers add
// idabs and, for inserts, idviagem, codfilial and codveiculo.
db::Params parametros(const QDate& dia, double hodometro, qint64 combustivel, double qtde, qint64 fornecedor,
                      qint64 funcionario, qint64 numdoc, const QString& pago, double valortotal) {
    return {{QStringLiteral("data"), dia},
            {QStringLiteral("hodometro"), hodometro},
            {QStringLiteral("combustivel"), combustivel},
            {QStringLiteral("qtde"), qtde},
            {QStringLiteral("codfornec"), fornecedor},
            {QStringLiteral("codfunc"), funcionario},
            {QStringLiteral("numdoc"), numdoc},
            {QStringLiteral("pagoadiantamento"), pago},
            {QStringLiteral("valortotal"), valortotal}};
}

// Thirteen columns. The update below sets only nine of them, so trip, branch and vehicle are fixed
// at insert.
const QString kInsert = QStringLiteral(
    "insert into abastecimento (idabs, idviagem, codfilial, codveiculo, data, hodometro, combustivel, qtde, "
    "codfornec, codfunc, numdoc, pagoadiantamento, valortotal) values (:idabs, :idviagem, :codfilial, "
    ":codveiculo, :data, :hodometro, :combustivel, :qtde, :codfornec, :codfunc, :numdoc, :pagoadiantamento, "
    ":valortotal)");

} // namespace

// Runs work in one database transaction. On db::DbError it puts numabastecimento back to its value
// before the call, so a key taken by a failed insert is not left behind. It then shows the
// translated database message and returns false. Other exceptions are not caught here.
bool Tf_Abastecimento::grava(const std::function<void()>& work) {
    const QString chaveAnterior = numabastecimento;
    try {
        db::inTransaction(work);
        return true;
    } catch (const db::DbError& e) {
        numabastecimento = chaveAnterior;
        ui::showMessage(TFuncoes::retornaMessagemBanco(e.text()));
        return false;
    }
}

// The save has already committed when this runs, so an error in the trip callback is only shown
// and the screen still closes. atualizaViagem is false for refuellings with no trip.
void Tf_Abastecimento::concluiGravacao(const QString& mensagem, bool atualizaViagem) {
    ui::messageBox(mensagem, kConfirmacao, ui::MB_OK | ui::MB_ICONINFORMATION);
    limpacampos();
    if (atualizaViagem && viagemAberta.aposGravar) {
        try {
            viagemAberta.aposGravar();
        } catch (const db::DbError& e) {
            ui::showError(e.text());
        }
    }
    close();
}

// The vehicle code is looked up before the transaction. The new key is generated inside the work,
// so taking the key and inserting the row share one transaction. The lambda captures p by
// reference and adds idabs to it.
bool Tf_Abastecimento::insere(const Valores& v, const QVariant& viagem, qint64 filial) {
    const qint64 veiculo = retornaCodVeiculo().toLongLong();
    db::Params p = parametros(v.data, v.hodometro, v.combustivel, v.qtde, v.fornecedor, v.funcionario,
                              v.numdoc, v.pago, v.valortotal);
    p.insert(QStringLiteral("idviagem"), viagem);
    p.insert(QStringLiteral("codfilial"), filial);
    p.insert(QStringLiteral("codveiculo"), veiculo);
    return grava([&] {
        Geranumabastecimento();
        p.insert(QStringLiteral("idabs"), numabastecimento.toLongLong());
        db::exec(kInsert, p);
    });
}

// Case 0: a refuelling with no trip, so idviagem is bound as a null number and the branch comes
// from the typed trade name.
bool Tf_Abastecimento::AbastecimentoIndividual() {
    try {
        // A trade name that matches no branch would store a refuelling of no branch.
        const QString filial = FFuncoes.retornaCampos(
            QStringLiteral("select a.codigo from filial a where a.fantasia = :fantasia"),
            QStringLiteral("codigo"), {{QStringLiteral("fantasia"), cbFilial->text()}});
        // An empty result means no branch has that trade name.
        if (filial.isEmpty()) {
            atencao(QStringLiteral("Informe uma Filial cadastrada !"));
            return false;
        }
        const std::optional<Valores> v = leValores();
        if (!v)
            return false;
        if (!insere(*v, db::nullNumber(), filial.toLongLong()))
            return false;
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
    // Reached only when every step above succeeded; any failure has already returned false.
    concluiGravacao(QStringLiteral("Abastecimento cadastrado com Sucesso !"), false);
    return true;
}

// Case 1: a refuelling on the trip open in the trip editor, which is refreshed after the save.
bool Tf_Abastecimento::AbastecimentoViagem() {
    try {
        const std::optional<Valores> v = leValores();
        if (!v)
            return false;
        // The trip editor may have moved on since this screen opened: read its trip and branch now.
        bool viagemOk = false;
        bool filialOk = false;
        // A missing callback gives 0 with the flag still false, which leads to the warning below.
        // A key of " 15 " trims to 15; an empty or non-numeric text fails.
        const qint64 viagem = viagemAberta.chave ? viagemAberta.chave().trimmed().toLongLong(&viagemOk) : 0;
        const qint64 filial = viagemAberta.filial ? viagemAberta.filial().trimmed().toLongLong(&filialOk) : 0;
        if (!viagemOk) {
            atencao(QStringLiteral("Nenhuma viagem aberta no Cadastro de Viagem !"));
            return false;
        }
        if (!filialOk) {
            atencao(QStringLiteral("Informe a Filial da viagem no Cadastro de Viagem !"));
            return false;
        }

        if (!insere(*v, viagem, filial))
            return false;
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
    concluiGravacao(QStringLiteral("Abastecimento cadastrado com Sucesso !"), true);
    return true;
}

// Case 2: rewrites the nine editable columns of the row whose key is in numabastecimento, which
// must parse as a whole number.
bool Tf_Abastecimento::updateAbastecimento() {
    try {
        bool chaveOk = false;
        const qint64 chave = numabastecimento.trimmed().toLongLong(&chaveOk);
        if (!chaveOk) {
            atencao(QStringLiteral("Nenhum abastecimento selecionado !"));
            return false;
        }
        const std::optional<Valores> v = leValores();
        if (!v)
            return false;

        db::Params p = parametros(v->data, v->hodometro, v->combustivel, v->qtde, v->fornecedor,
                                  v->funcionario, v->numdoc, v->pago, v->valortotal);
        p.insert(QStringLiteral("idabs"), chave);
        int alteradas = 0;
        if (!grava([&] {
                QSqlQuery q = db::exec(
                    QStringLiteral(
                        "update abastecimento set data = :data, hodometro = :hodometro, "
                        "combustivel = :combustivel, qtde = :qtde, codfornec = :codfornec, "
                        "codfunc = :codfunc, numdoc = :numdoc, pagoadiantamento = :pagoadiantamento, "
                        "valortotal = :valortotal where idabs = :idabs"),
                    p);
                // The affected-row count is read inside the transaction, before the commit.
                alteradas = q.numRowsAffected();
            }))
            return false;
        // Deleted meanwhile (from another desktop): say so rather than report a change of nothing.
        if (alteradas == 0) {
            atencao(QStringLiteral("Abastecimento não encontrado: pode ter sido excluído !"));
            return false;
        }
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
    concluiGravacao(QStringLiteral("Abastecimento alterado com Sucesso !"), true);
    return true;
}

// The supplier is required on every path and is checked before dispatch. A codoperacao outside 0
// to 2 does nothing.
void Tf_Abastecimento::cxButton1Click() {
    if (cbFornecedor->text().isEmpty()) {
        ui::messageBox(QStringLiteral("Fornecedo Obrigatorio !"), kAtencao, ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    switch (codoperacao) {
    case 0:
        AbastecimentoIndividual();
        break;
    case 1:
        AbastecimentoViagem();
        break;
    case 2:
        updateAbastecimento();
        break;
    default:
        break;
    }
}
