/*
 * Builds the employee entry screen: an "Informação" panel for the employee, a "Habilitação" panel
 * for one driving licence, and a "Salvar" button. Leaving the branch code looks up the branch's
 * trade name. "Salvar" first checks the required inputs. Then processodecadastro parses the typed
 * values into an Entrada and, according to operacao, inserts or updates inside a transaction
 * through grava. Modes 1 to 3 pass through altera, which asks for confirmation, closes the screen
 * and calls aposGravar. The caller sets operacao, the keys and, for a stored telephone,
 * carregaFone before showing the screen.
 */
#include "masterdata/funcionario.h"

#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoes.h"
#include "core/ui/messagebox.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/upperlineedit.h"
#include "masterdata/empresasql.h"
#include "masterdata/funcionariosql.h"
#include "masterdata/leitura.h"
#include "masterdata/teclaenter.h"
#include "masterdata/telacadastro.h"
#include "masterdata/telefone.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

// Global handle to the employee entry screen.
Tf_Funcionario* f_Funcionario = nullptr;

using telacadastro::campo;
using telacadastro::rotulado;

/// The employee and the licence as typed, read and checked before anything is written.
struct Tf_Funcionario::Entrada {
    // Filled by the leitura readers. codfilial, numero and comissao may be empty, and
    // funcionario() handles each of them separately.
    brasil::Number codfilial, numero, comissao;
    brasil::Date nascimento, vencimento;
    QString fone;

    // Binds every employee column except matricula, which each mode adds. Branch, number, birth
    // date and commission come from parsed values, the telephone comes from the text joined in
    // leFuncionario, and every other column is the input's text as it stands.
    db::Params funcionario(const Tf_Funcionario& t) const {
        return {{QStringLiteral("codfilial"), leitura::valorInteiro(codfilial)},
                {QStringLiteral("nome"), t.edtNome->text()},
                {QStringLiteral("funcao"), t.edtFuncao->text()},
                {QStringLiteral("cpf"), t.edtCPF->text()},
                {QStringLiteral("rg"), t.edtRG->text()},
                {QStringLiteral("oe"), t.edtOE->text()},
                {QStringLiteral("dtnascimento"), nascimento.toVariant()},
                {QStringLiteral("endereco"), t.edtEndereco->text()},
                {QStringLiteral("numero"), leitura::valorInteiro(numero)},
                {QStringLiteral("bairro"), t.edtBairro->text()},
                {QStringLiteral("municipio"), t.edtMunicipio->text()},
                {QStringLiteral("uf"), t.edtUF->text()},
                {QStringLiteral("fone"), fone},
                {QStringLiteral("email"), t.edtEmail->text()},
                // An empty commission is stored as 0.
                {QStringLiteral("comisao"), comissao.isEmpty() ? 0.0 : comissao.value}};
    }

    // Licence columns only; codhabilitacao and codfuncionario are added by the mode that writes.
    db::Params habilitacao(const Tf_Funcionario& t) const {
        return {{QStringLiteral("categoria"), t.edtCategoria->text()},
                {QStringLiteral("datavencimento"), vencimento.toVariant()},
                {QStringLiteral("oe"), t.edtOECart->text()},
                {QStringLiteral("habilitacao"), t.edtHabilitacao->text()}};
    }
};

Tf_Funcionario::Tf_Funcionario(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Funcionario"), QStringLiteral("Cadastro de Funcionario"), parent) {
    // "Informação"
    auto* info = new QWidget;
    auto* gi = new QGridLayout(info);
    gi->setVerticalSpacing(4);
    edtFilial = campo(info, "edtFilial", 10);
    edtFilial->setMaximumWidth(60);
    edtFantasia = campo(info, "edtFantasia", 100);
    // The trade name is only ever filled by the lookup in edtFilialExit, never typed.
    edtFantasia->setEnabled(false);
    edtNome = campo(info, "edtNome", 100);
    edtFuncao = campo(info, "edtFuncao", 80);
    edtCPF = campo(info, "edtCPF", 30);
    edtRG = campo(info, "edtRG", 30);
    edtOE = campo(info, "edtOE", 5);
    edtOE->setMaximumWidth(90);
    dataNasc = new DateEdit(info);
    dataNasc->setObjectName(QStringLiteral("dataNasc"));
    edtEndereco = campo(info, "edtEndereco", 100);
    edtNumero = campo(info, "edtNumero", 15);
    edtNumero->setMaximumWidth(80);
    edtBairro = campo(info, "edtBairro", 100);
    edtMunicipio = campo(info, "edtMunicipio", 100);
    edtUF = campo(info, "edtUF", 2);
    edtUF->setMaximumWidth(40);
    // Each part may hold a whole stored telephone; the joined text is checked against the column.
    edtDDD = campo(info, "edtDDD", 20);
    edtDDD->setMaximumWidth(40);
    edtFone = campo(info, "edtFone", 20);
    edtEmail = campo(info, "edtEmail", 100);
    // The e-mail input is switched out of upper case.
    edtEmail->setUpperCase(false);
    edtComsissao = campo(info, "edtComsissao", 15);
    edtComsissao->setMaximumWidth(90);

    auto* empresa = new QWidget(info);
    auto* he = new QHBoxLayout(empresa);
    he->setContentsMargins(0, 0, 0, 0);
    he->addWidget(edtFilial);
    he->addWidget(edtFantasia, 1);

    // Branch code and trade name share one labelled cell spanning four grid columns, and the
    // commission takes the fifth.
    gi->addWidget(rotulado(QStringLiteral("Empresa"), empresa), 0, 0, 1, 4);
    gi->addWidget(rotulado(QStringLiteral("Comissão %:"), edtComsissao), 0, 4);
    gi->addWidget(rotulado(QStringLiteral("Nome"), edtNome), 1, 0, 1, 5);
    gi->addWidget(rotulado(QStringLiteral("Função"), edtFuncao), 2, 0);
    gi->addWidget(rotulado(QStringLiteral("CPF"), edtCPF), 2, 1);
    gi->addWidget(rotulado(QStringLiteral("RG"), edtRG), 2, 2);
    gi->addWidget(rotulado(QStringLiteral("Orgão Emissor"), edtOE), 2, 3);
    gi->addWidget(rotulado(QStringLiteral("Dt.Nasc"), dataNasc), 2, 4);
    gi->addWidget(rotulado(QStringLiteral("Endereço"), edtEndereco), 3, 0, 1, 2);
    gi->addWidget(rotulado(QStringLiteral("Numero"), edtNumero), 3, 2);
    gi->addWidget(rotulado(QStringLiteral("Bairro"), edtBairro), 3, 3, 1, 2);
    gi->addWidget(rotulado(QStringLiteral("Municipio"), edtMunicipio), 4, 0);
    gi->addWidget(rotulado(QStringLiteral("UF"), edtUF), 4, 1);
    gi->addWidget(rotulado(QStringLiteral("Fone"), telacadastro::linhaFone(info, edtDDD, edtFone)), 4, 2);
    gi->addWidget(rotulado(QStringLiteral("E-mail"), edtEmail), 4, 3, 1, 2);
    gi->setColumnStretch(0, 3);
    gi->setColumnStretch(1, 2);
    gi->setColumnStretch(2, 2);
    gi->setColumnStretch(3, 2);

    // "Habilitação"
    auto* hab = new QWidget;
    auto* gh = new QGridLayout(hab);
    edtHabilitacao = campo(hab, "edtHabilitacao", 30);
    edtCategoria = campo(hab, "edtCategoria", 5);
    dateVencimento = new DateEdit(hab);
    dateVencimento->setObjectName(QStringLiteral("dateVencimento"));
    edtOECart = campo(hab, "edtOECart", 5);
    gh->addWidget(rotulado(QStringLiteral("Número de Registro da habilitação"), edtHabilitacao), 0, 0);
    gh->addWidget(rotulado(QStringLiteral("Categoria"), edtCategoria), 0, 1);
    gh->addWidget(rotulado(QStringLiteral("Dt.Vencimento"), dateVencimento), 0, 2);
    gh->addWidget(rotulado(QStringLiteral("Orgão Emissor"), edtOECart), 0, 3);
    gh->setColumnStretch(0, 3);
    gh->setColumnStretch(1, 1);
    gh->setColumnStretch(3, 1);

    cxButton1 = telacadastro::botao(this, "cxButton1", QStringLiteral("Salvar"), QStyle::SP_DialogSaveButton);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(telacadastro::painel(this, "pgInformacao", QStringLiteral("Informação"), info));
    raiz->addWidget(telacadastro::painel(this, "pgHabilitacao", QStringLiteral("Habilitação"), hab));
    raiz->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cxButton1);
    raiz->addLayout(botoes);

    // Tab follows this list, chained pair by pair. edtFantasia sits in the chain but is disabled,
    // so it cannot take focus.
    const QList<QWidget*> ordem = {edtFilial,    edtNome,      edtFuncao,      edtCPF,       edtRG,
                                   edtOE,        dataNasc,     edtEndereco,    edtNumero,    edtBairro,
                                   edtMunicipio, edtUF,        edtDDD,         edtFone,      edtEmail,
                                   edtFantasia,  edtComsissao, edtHabilitacao, edtCategoria, dateVencimento,
                                   edtOECart,    cxButton1};
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(cxButton1, &QPushButton::clicked, this, &Tf_Funcionario::cxButton1Click);
    // Lets eventFilter see focus leaving the branch code, which triggers the trade-name lookup.
    edtFilial->installEventFilter(this);
    resize(802, 374);

    // Both dates start at today on a new screen. limpaCampos clears them instead of resetting
    // them.
    dataNasc->setDate(QDate::currentDate());
    dateVencimento->setDate(QDate::currentDate());
}

Tf_Funcionario::~Tf_Funcionario() = default;

bool Tf_Funcionario::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the branch code for another input; switching windows is not leaving it.
    if (watched == edtFilial && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        // Active-window and popup reasons mean the focus went elsewhere without the user moving
        // on, so the lookup is skipped.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            edtFilialExit();
    }
    // Always passes the event on, so the filter never swallows a focus change.
    return ui::Tela::eventFilter(watched, event);
}

void Tf_Funcionario::keyPressEvent(QKeyEvent* event) {
    // Enter is offered to enterAvanca first, and only a key it does not take reaches the base
    // handler.
    if (!enterAvanca(this, event))
        ui::Tela::keyPressEvent(event);
}

void Tf_Funcionario::habilitaFuncionario(bool on) {
    // The commission, the trade name and the save button are not in this list, so their state
    // never changes here.
    for (QWidget* w : std::initializer_list<QWidget*>{edtFilial, edtNome, edtFuncao, edtCPF, edtRG, edtOE,
                                                      dataNasc, edtEndereco, edtNumero, edtBairro,
                                                      edtMunicipio, edtUF, edtDDD, edtFone, edtEmail})
        w->setEnabled(on);
}

void Tf_Funcionario::habilitaHabilitacao(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtHabilitacao, edtCategoria, dateVencimento, edtOECart})
        w->setEnabled(on);
}

void Tf_Funcionario::carregaFone(const QString& fone) {
    m_foneCarregado = fone;
    const telefone::Partes partes = telefone::separa(fone);
    edtDDD->setText(partes.ddd);
    edtFone->setText(partes.numero);
}

void Tf_Funcionario::edtFilialExit() {
    // An empty code leaves the trade name as it was.
    if (edtFilial->text().isEmpty())
        return;
    // A code that is not a number names no branch; "Salvar" says so.
    const brasil::Number codigo = leitura::inteiro(edtFilial->text());
    if (!codigo.isValid()) {
        edtFantasia->clear();
        return;
    }
    try {
        // Looks up the fantasia column for the parsed code. A database error is shown and leaves
        // the previous trade name in place.
        edtFantasia->setText(TFuncoes().retornaCampos(empresasql::fantasiaFilial(),
                                                      QStringLiteral("fantasia"),
                                                      {{QStringLiteral("codigo"), qint64(codigo.value)}}));
    } catch (const db::DbError& e) {
        ui::showError(e.text());
    }
}

// Leaves operacao, matricula and codhabilitacao as they are; only the inputs and the remembered
// telephone are emptied.
void Tf_Funcionario::limpaCampos() {
    for (UpperLineEdit* e : {edtFilial, edtNome, edtCPF, edtRG, edtOE, edtEndereco, edtNumero, edtBairro,
                             edtMunicipio, edtUF, edtEmail, edtDDD, edtFone, edtHabilitacao, edtCategoria,
                             edtFantasia, edtFuncao, edtOECart, edtComsissao})
        e->clear();
    dateVencimento->clear();
    dataNasc->clear();
    m_foneCarregado = QString();
}

void Tf_Funcionario::cxButton1Click() {
    // Checked in this order, so only the first empty input is reported. These five are required
    // whatever the operacao, even in the modes that write only one table.
    const QList<std::pair<UpperLineEdit*, QString>> obrigatorios = {
        {edtFilial, QStringLiteral("Campo Filial Obrigatorio !")},
        {edtNome, QStringLiteral("Campo Nome Obrigatorio !")},
        {edtHabilitacao, QStringLiteral("Campo Habilitacao Obrigatorio !")},
        {edtCategoria, QStringLiteral("Campo Categoria Obrigatorio !")},
        {edtOECart, QStringLiteral("Campo Orgão Emissor da Habilitação Obrigatorio !")},
    };
    for (const auto& [edt, mensagem] : obrigatorios) {
        if (edt->text().isEmpty()) {
            // A disabled input cannot take the focus.
            leitura::aviso(mensagem, edt->isEnabled() ? edt : nullptr);
            return;
        }
    }
    // In modes 1 to 3 altera has already closed the screen by the time Gravado arrives and the
    // inputs are cleared.
    if (processodecadastro() == Resultado::Gravado)
        limpaCampos();
}

bool Tf_Funcionario::leFuncionario(Entrada& e) {
    // The short-circuit stops at the first read that fails, so later inputs are not checked.
    if (!leitura::inteiro(edtFilial, QStringLiteral("Filial"), e.codfilial) ||
        !leitura::data(dataNasc, QStringLiteral("Dt.Nasc"), e.nascimento) ||
        !leitura::inteiro(edtNumero, QStringLiteral("Numero"), e.numero) ||
        !leitura::numero(edtComsissao, QStringLiteral("Comissão"), e.comissao))
        return false;
    // The commission column holds 8 whole digits and 2 decimals, on either engine.
    if (e.comissao.isValid()) {
        // Rounded to cents first. For example, 12.346 gives 1234.6, which rounds to 1235 and is
        // stored as 12.35. 100000000 gives 1e10 cents, which needs nine whole digits and is
        // refused.
        const double centesimos = std::round(e.comissao.value * 100.0);
        if (std::abs(centesimos) >= 1e10) {
            leitura::aviso(brasil::invalidNumberMessage(QStringLiteral("Comissão")), edtComsissao);
            return false;
        }
        e.comissao.value = centesimos / 100.0;
    }
    // The limit of 20 characters applies to the joined telephone, not to each part.
    e.fone = telefone::junta({edtDDD->text(), edtFone->text()}, m_foneCarregado);
    return leitura::cabe(e.fone, 20, QStringLiteral("Fone"), edtFone);
}

bool Tf_Funcionario::leHabilitacao(Entrada& e) {
    // The due date is the only licence input that is parsed; the other three are bound as text.
    return leitura::data(dateVencimento, QStringLiteral("Dt.Vencimento"), e.vencimento);
}

Tf_Funcionario::Resultado Tf_Funcionario::grava(const std::function<void()>& escrita) {
    try {
        // The whole write runs in one transaction. Only db::DbError is caught and turned into
        // Falhou; other exceptions pass through.
        db::inTransaction(escrita);
    } catch (const db::DbError& err) {
        ui::showError(err.text());
        return Resultado::Falhou;
    }
    return Resultado::Gravado;
}

Tf_Funcionario::Resultado Tf_Funcionario::altera(bool lido, const QString& pergunta, const QString& sucesso,
                                                 const std::function<void()>& escrita) {
    // Unread inputs return Recusado without asking anything.
    if (!lido)
        return Resultado::Recusado;
    // Only Yes goes on to write. No and Cancel both return Recusado, so the inputs stay as typed.
    if (ui::messageBox(pergunta, QStringLiteral("Confirmação"), ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION) !=
        ui::IDYES)
        return Resultado::Recusado;
    const Resultado r = grava(escrita);
    if (r != Resultado::Gravado)
        return r;
    ui::messageBox(sucesso, QStringLiteral("Confirmação"), ui::MB_ICONINFORMATION);
    // The screen closes before aposGravar runs, so the search refresh happens with the entry
    // already closed.
    close();
    if (aposGravar)
        aposGravar();
    return r;
}

Tf_Funcionario::Resultado Tf_Funcionario::processodecadastro() {
    const QString perguntaHabilitacao = QStringLiteral("Deseja realmente altera os dados da Habilitação ?");
    Entrada e;
    switch (operacao) {
    case 0: {
        // Both parts are read before any write, so a bad licence date also stops a new employee.
        if (!leFuncionario(e) || !leHabilitacao(e))
            return Resultado::Recusado;
        // The employee and its first licence are saved together or not at all.
        const Resultado r = grava([&] {
            // The new matricula is taken inside the transaction and reused as the licence's
            // codfuncionario, which ties the two rows together.
            const qint64 nova = db::nextKey(QStringLiteral("FUNCIONARIO"), QStringLiteral("MATRICULA"));
            db::Params f = e.funcionario(*this);
            f.insert(QStringLiteral("matricula"), nova);
            db::exec(funcionariosql::insertFuncionario(), f);
            db::Params h = e.habilitacao(*this);
            h.insert(QStringLiteral("codhabilitacao"),
                     db::nextKey(QStringLiteral("HABILITACAO"), QStringLiteral("CODHABILITACAO")));
            h.insert(QStringLiteral("codfuncionario"), nova);
            db::exec(funcionariosql::insertHabilitacao(), h);
        });
        // Mode 0 reports success itself and neither closes nor calls aposGravar. cxButton1Click
        // then empties the inputs for the next employee.
        if (r == Resultado::Gravado)
            ui::messageBox(QStringLiteral("Funcionario cadastrado com sucesso !"), QStringLiteral("Atenção"),
                           ui::MB_ICONINFORMATION);
        return r;
    }
    case 1:
        // The key is tested before reading, so without a matricula nothing is parsed. Only
        // employee columns are read and written.
        return altera(matricula > 0 && leFuncionario(e),
                      QStringLiteral("Deseja realmente altera os dados do funcionario ?"),
                      QStringLiteral("Cadastro alterado com sucesso !"), [&] {
                          db::Params f = e.funcionario(*this);
                          f.insert(QStringLiteral("matricula"), matricula);
                          db::exec(funcionariosql::updateFuncionario(), f);
                      });
    case 2:
        // Needs a licence key, and rewrites only that licence's four columns.
        return altera(codhabilitacao > 0 && leHabilitacao(e), perguntaHabilitacao,
                      QStringLiteral("Cadastro alterado com sucesso !"), [&] {
                          db::Params h = e.habilitacao(*this);
                          h.insert(QStringLiteral("codhabilitacao"), codhabilitacao);
                          db::exec(funcionariosql::updateHabilitacao(), h);
                      });
    case 3:
        // Adds a licence with a fresh key to the existing employee matricula, and reports it as a
        // registration rather than a change.
        return altera(matricula > 0 && leHabilitacao(e), perguntaHabilitacao,
                      QStringLiteral("Cadastro realizado com sucesso !"), [&] {
                          db::Params h = e.habilitacao(*this);
                          h.insert(
                              QStringLiteral("codhabilitacao"),
                              db::nextKey(QStringLiteral("HABILITACAO"), QStringLiteral("CODHABILITACAO")));
                          h.insert(QStringLiteral("codfuncionario"), matricula);
                          db::exec(funcionariosql::insertHabilitacao(), h);
                      });
    default:
        // Any operacao outside 0 to 3 is refused without a message.
        return Resultado::Recusado;
    }
}
