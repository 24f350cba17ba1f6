/*
 * Implements the trip editor's save, delete and discard paths against the database, along with the
 * field lookups and combo loading that feed them. A new trip first reserves a negative provisional
 * key through reservaCodviagemProvisorio, so fuel and expense lines can be stored before the trip
 * exists. salvaNova then runs one transaction: it takes the stored trip key, writes the gate
 * movement, the advance and the trip rows, and moves the provisional lines onto the new key before
 * dropping the reservation. Changes go through updateViagem, deletion through deletaTudo, and
 * closing an unsaved new trip through descartaViagemNova, each in one transaction. leEntrada reads
 * and checks every typed field into an Entrada before any write happens.
 */
#include "trips/cadastrodeviagem.h"

#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoes.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "fuel/abastecimento.h"
#include "masterdata/vencimentos.h"
#include "trips/viagemcomum.h"
#include "trips/viagempesquisa.h"
#include "trips/viagemsql.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QPointer>
#include <QUuid>

Tf_CadastrodeViagem* f_CadastrodeViagem = nullptr;

using viagem::atencao;
using viagem::mensagem;

namespace {

// The situation text that makes the entry movement mandatory in btnSalvarClick and that triggers
// the zero-advance update in updateViagem.
const QString kFechado = QStringLiteral("FECHADO");

// Who reserved a provisional trip key: this run of the application.
const QString& sessao() {
    // A function-local static, so it is built once on the first call; every reservation made by
    // this run carries the same session text.
    static const QString s = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return s;
}

db::Params porViagem(const QString& codviagem) {
    // QString::toLongLong gives 0 for text that is not a number, so a non-numeric key yields
    // parameter 0.
    return {{QStringLiteral("idviagem"), codviagem.toLongLong()}};
}

} // namespace

/// The trip as typed, read and checked before anything is written.
struct Tf_CadastrodeViagem::Entrada {
    qint64 codfilial = 0;
    QString placa, situacao, rota, obs, motorista;
    double vlfrete = 0;
    QDate datasaida, dataentrada;
    double kmsaida = 0, kmentrada = 0;
    // The advance dates and amounts stay as brasil types because the save paths need to know
    // whether they were typed at all (isEmpty), not only their values.
    brasil::Date dataadiantamento, dataacerto;
    brasil::Number valoradiantamento, valorgasto;
    QString obsadiantamento;
    qint64 codfunc = 0;
    // A QVariant so it can carry a database null when the driver's commission is not a number.
    QVariant comissao;
    // The entry gate code is 0 when no entry gate was chosen; the exit gate is always looked up.
    qint64 portariasaida = 0, portariaentrada = 0;
};

Tf_CadastrodeViagem::Tf_CadastrodeViagem(QWidget* parent)
    : ui::Tela(QStringLiteral("f_CadastrodeViagem"), QStringLiteral("Viagem"), parent)
    , f_Funcoes(TFuncoes::Create()) {
    montaTela();
}

Tf_CadastrodeViagem::~Tf_CadastrodeViagem() {
    // The refuelling screen is made a child window of the editor while it works on a trip; it
    // belongs to the application, not to the editor.
    if (f_Abastecimento && f_Abastecimento->parent() == this)
        f_Abastecimento->setParent(nullptr, f_Abastecimento->windowFlags());
}

void Tf_CadastrodeViagem::entregaViagem(Tf_Abastecimento* entrada) {
    if (!entrada)
        return;
    // The QPointer turns null when the editor is destroyed, so the callbacks kept by the
    // refuelling screen return empty text or do nothing instead of touching a dead editor.
    QPointer<Tf_CadastrodeViagem> editor(this);
    // The key is read when the callback runs, not now, so a key reserved or stored after this
    // hand-over is still the one used.
    entrada->viagemAberta.chave = [editor] { return editor ? editor->codviagem : QString(); };
    entrada->viagemAberta.filial = [editor] {
        return editor && editor->edtFilial ? editor->edtFilial->text() : QString();
    };
    entrada->viagemAberta.aposGravar = [editor] {
        if (editor)
            viagem::semFalha([&] { editor->atualizaAbastecimento(editor->codviagem); });
    };
}

void Tf_CadastrodeViagem::FormActivate() {
    edtFilial->setFocus();
}

bool Tf_CadastrodeViagem::eventFilter(QObject* watched, QEvent* event) {
    // Focus leaving the branch or plate field fills its description field; every event still goes
    // on to the base filter.
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtFilial)
            viagem::semFalha([this] { edtFilialExit(); });
        else if (watched == edtPlaca)
            viagem::semFalha([this] { edtPlacaExit(); });
    }
    return ui::Tela::eventFilter(watched, event);
}

void Tf_CadastrodeViagem::edtFilialExit() {
    bool ok = false;
    const qint64 codigo = edtFilial->text().trimmed().toLongLong(&ok);
    // A code that is not a number names no branch.
    edtFantasia->setText(ok ? f_Funcoes->retornaCampos(viagemsql::fantasiaFilial(),
                                                       QStringLiteral("fantasia"),
                                                       {{QStringLiteral("codigo"), codigo}})
                            : QString());
}

void Tf_CadastrodeViagem::edtPlacaExit() {
    // The plate is looked up exactly as typed, with no trimming.
    edtVeiculo->setText(f_Funcoes->retornaCampos(viagemsql::veiculoPlaca(), QStringLiteral("veiculo"),
                                                 {{QStringLiteral("placa"), edtPlaca->text()}}));
}

void Tf_CadastrodeViagem::carregacomboBox() {
    carregaPortariaEntrada();
    carregaFuncionario();
    carregaPortariaSaida();
    carregaCbItem();
    carregafornec();
}

void Tf_CadastrodeViagem::carregaPortariaEntrada() {
    cbPortariaEntrada->clearItems();
    f_Funcoes->CarregaComboDev(cbPortariaEntrada, viagemsql::listaPortarias(), QStringLiteral("portaria"));
}

void Tf_CadastrodeViagem::carregaPortariaSaida() {
    cbPortariaSaida->clearItems();
    f_Funcoes->CarregaComboDev(cbPortariaSaida, viagemsql::listaPortarias(), QStringLiteral("portaria"));
}

void Tf_CadastrodeViagem::carregaFuncionario() {
    cbMotorista->clearItems();
    f_Funcoes->CarregaComboDev(cbMotorista, viagemsql::listaFuncionarios(), QStringLiteral("nome"));
}

void Tf_CadastrodeViagem::carregaCbItem() {
    cbItem->clearItems();
    f_Funcoes->CarregaComboDev(cbItem, viagemsql::listaItens(), QStringLiteral("Item"));
}

void Tf_CadastrodeViagem::carregafornec() {
    cbFornecedor->clearItems();
    f_Funcoes->CarregaComboDev(cbFornecedor, viagemsql::listaFornecedoresAtivos(),
                               QStringLiteral("FANTASIA"));
}

QString Tf_CadastrodeViagem::retornacodviagem() {
    return f_Funcoes->retornaCampos(viagemsql::proximaViagem(), QStringLiteral("codigoviagem"));
}

bool Tf_CadastrodeViagem::reservaCodviagemProvisorio() {
    // The reservation row makes the provisional key unique between desktops; keys are negative,
    // so they never meet a stored trip. The save or the delete of the trip removes the row.
    try {
        qint64 reserva = 0;
        // The key and its reservation row are made in one transaction, so either the row exists
        // under that key or neither step took effect.
        db::inTransaction([&] {
            reserva = db::nextKey(QStringLiteral("VIAGEMPROVISORIA"), QStringLiteral("IDPROVISORIO"));
            db::exec(viagemsql::insertProvisoria(),
                     {{QStringLiteral("id"), reserva},
                      {QStringLiteral("sessao"), sessao()},
                      {QStringLiteral("criado"), db::timestamp(QDateTime::currentDateTime())}});
        });
        // The stored key is negated: reservation 17 gives codviagem "-17", and lines typed
        // afterwards are written under trip key -17.
        codviagem = QString::number(-reserva);
        return true;
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
}

void Tf_CadastrodeViagem::descartaViagensAbandonadas(const QDateTime& agora, int idade) {
    db::inTransaction([&] {
        // Expired reservations are deleted first, so the following line deletes remove, in the
        // same pass, the lines of those just-expired reservations. With idade 7, the limit is
        // seven days before agora.
        db::exec(viagemsql::provisoriasAntigas(),
                 {{QStringLiteral("limite"), db::timestamp(agora.addDays(-idade))}});
        for (const QString& sql : viagemsql::deleteLinhasSemReserva())
            db::exec(sql);
    });
}

void Tf_CadastrodeViagem::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open when the operator chose to keep the trip or the
    // discard failed.
    if (!descartaViagemNova()) {
        event->ignore();
        return;
    }
    ui::Tela::closeEvent(event);
}

bool Tf_CadastrodeViagem::descartaViagemNova() {
    bool ok = false;
    const qint64 chave = codviagem.toLongLong(&ok);
    // Nothing is discarded for an existing trip, an empty or non-numeric key, or a key of 0 or
    // above. For example, "-17" continues, while "42" (a stored trip) returns true at once.
    if (operacao != 0 || !ok || chave >= 0)
        return true;
    try {
        const db::Params porChave = {{QStringLiteral("idviagem"), chave}};
        // The question is asked only when lines exist under the key; with no lines the reservation
        // is dropped without asking. Any answer but "Sim" returns false.
        if (db::value(viagemsql::contaLinhas(), porChave).toInt() > 0 &&
            ui::messageBox(
                QStringLiteral("Esta viagem nova não foi salva. Deseja descartar os abastecimentos e "
                               "despesas lançados nela ?"),
                QStringLiteral("Atenção !"), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return false;
        // All rows under the provisional key are deleted first, then the reservation row, whose id
        // is the key negated (-17 gives 17).
        db::inTransaction([&] {
            for (const QString& sql : viagemsql::deleteViagem())
                db::exec(sql, porChave);
            db::exec(viagemsql::deleteProvisoria(), {{QStringLiteral("id"), -chave}});
        });
    } catch (const db::DbError& err) {
        // Returning before the clear keeps codviagem, so a later close tries the discard again.
        mensagem(TFuncoes::retornaMessagemBanco(err.text()));
        return false;
    }
    // The key is given up: nothing more is written under it.
    codviagem.clear();
    // The in-memory copies and both grids are emptied so nothing shown still refers to the
    // discarded key.
    FD_MemAbastecimento = db::RowSet();
    FD_MemDespesa = db::RowSet();
    DBGrid1->clear();
    DBGrid2->clear();
    return true;
}

QString Tf_CadastrodeViagem::retornaCodFuncaionario() {
    return QString::number(f_Funcoes->retornaIdCombobox(viagemsql::codFuncionario(),
                                                        QStringLiteral("matricula"),
                                                        {{QStringLiteral("nome"), cbMotorista->text()}}));
}

QString Tf_CadastrodeViagem::retornaPerComissaoMotorista() {
    return f_Funcoes->retornaCampos(viagemsql::comissaoFuncionario(), QStringLiteral("comisao"),
                                    {{QStringLiteral("nome"), cbMotorista->text()}});
}

qint64 Tf_CadastrodeViagem::codPortaria(const QString& nome) {
    return f_Funcoes->retornaIdCombobox(viagemsql::codPortaria(), QStringLiteral("CODIGOPORTARIA"),
                                        {{QStringLiteral("portaria"), nome}});
}

void Tf_CadastrodeViagem::aviso(const QString& texto, QWidget* foco) {
    atencao(texto);
    if (foco)
        foco->setFocus();
}

Tf_CadastrodeViagem::Adiantamento Tf_CadastrodeViagem::insertAdiantamentoVerificada(bool temData,
                                                                                    bool temValor) {
    // Neither date nor amount gives Zero, both give Completo, and exactly one of them gives Aviso.
    if (!temData && !temValor)
        return Adiantamento::Zero;
    if (temData && temValor)
        return Adiantamento::Completo;
    return Adiantamento::Aviso;
}

bool Tf_CadastrodeViagem::leEntrada(Entrada& e) {
    // Each number within its column's NUMERIC(precision, scale), as both engines store it.
    auto numero = [this](UpperLineEdit* edt, const QString& campo, brasil::Number& out, int precisao,
                         int casas) {
        // The precision and scale passed in are the column's own, for example 15 and 2 for the
        // freight value.
        out = brasil::readNumber(edt->text(), precisao, casas);
        if (out.isInvalid()) {
            aviso(brasil::numberLimitMessage(campo, out, precisao, casas), edt);
            return false;
        }
        return true;
    };
    auto data = [this](DateEdit* edt, const QString& campo, brasil::Date& out) {
        out = brasil::readDate(edt->text());
        if (out.isInvalid()) {
            aviso(brasil::invalidDateMessage(campo), edt);
            return false;
        }
        return true;
    };

    bool ok = false;
    // The branch text is trimmed, so " 12 " reads as 12; any non-integer text stops the save here.
    e.codfilial = edtFilial->text().trimmed().toLongLong(&ok);
    if (!ok) {
        aviso(brasil::invalidNumberMessage(QStringLiteral("Filial")), edtFilial);
        return false;
    }
    brasil::Number frete, kmSaida, kmEntrada;
    brasil::Date saida, entrada;
    // The || chain stops at the first bad field, so only one warning is shown and the focus lands
    // on that field; the fields are checked in this order.
    if (!numero(edtValorFrete, QStringLiteral("Valor do Frete"), frete, 15, 2) ||
        !data(dataSaida, QStringLiteral("Data Saida"), saida) ||
        !numero(edtKmSaida, QStringLiteral("Km Saida"), kmSaida, 20, 2) ||
        !data(dataEntrada, QStringLiteral("Data Entrada"), entrada) ||
        !numero(edtKmEntrada, QStringLiteral("Km Entrada"), kmEntrada, 20, 2) ||
        !data(dtAdiantamento, QStringLiteral("Data Adiantamento"), e.dataadiantamento) ||
        !numero(edtValorAdiantamento, QStringLiteral("Valor Adiantado"), e.valoradiantamento, 10, 2) ||
        !numero(edtValorGasto, QStringLiteral("Valor Gasto"), e.valorgasto, 10, 2) ||
        !data(edtDataAcerto, QStringLiteral("Data do Acerto"), e.dataacerto))
        return false;

    // Empty numbers are stored as 0, as they always were.
    e.vlfrete = frete.value;
    e.kmsaida = kmSaida.value;
    e.kmentrada = kmEntrada.value;
    e.datasaida = saida.value;
    e.dataentrada = entrada.value;
    e.placa = edtPlaca->text();
    e.situacao = cbSituacao->text();
    e.rota = edtRota->text();
    e.obs = edtObserveViagem->text();
    e.motorista = cbMotorista->text();
    e.obsadiantamento = edtObservacaoAdiantamento->text();

    // The driver is known by name, and a name that names no employee is refused: it would store
    // driver 0 without commission and wipe the stored driver on a change.
    const QVariant matricula =
        db::value(viagemsql::codFuncionario(), {{QStringLiteral("nome"), e.motorista}});
    // A null result means the query found no employee with that name.
    if (matricula.isNull()) {
        aviso(QStringLiteral("Campo Motorista: nenhum funcionário cadastrado com o nome informado !"),
              cbMotorista);
        return false;
    }
    e.codfunc = matricula.toLongLong();
    const QVariant comissao =
        db::value(viagemsql::comissaoFuncionario(), {{QStringLiteral("nome"), e.motorista}});
    bool temComissao = false;
    // A commission that is not a number is stored as a database null rather than as 0.
    const double percentual = brasil::toNumber(comissao, &temComissao);
    e.comissao = temComissao ? QVariant(percentual) : db::nullNumber();
    e.portariasaida = codPortaria(cbPortariaSaida->text());
    // The entry gate is optional while the trip is open. The exit gate is always looked up because
    // btnSalvarClick already required it.
    e.portariaentrada = cbPortariaEntrada->text().isEmpty() ? 0 : codPortaria(cbPortariaEntrada->text());
    return true;
}

void Tf_CadastrodeViagem::btnSalvarClick() {
    // The required fields are checked on their raw text before anything is parsed; each check
    // returns after its first warning.
    if (edtFilial->text().isEmpty())
        return aviso(QStringLiteral("Campo Filial Obrigatorio !"));
    if (edtPlaca->text().isEmpty())
        return aviso(QStringLiteral("Campo placa Obrigatorio !"));
    if (cbMotorista->text().isEmpty())
        return aviso(QStringLiteral("Campo Motorista Obrigatorio !"));
    if (dataSaida->text().isEmpty() || edtKmSaida->text().isEmpty() || cbPortariaSaida->text().isEmpty())
        return aviso(QStringLiteral("A movimentação de Saida e Obrigatorioa !"), dataSaida);
    // The entry movement is required only when closing: situation FECHADO with any of entry date,
    // entry km or entry gate empty.
    if ((dataEntrada->text().isEmpty() || edtKmEntrada->text().isEmpty() ||
         cbPortariaEntrada->text().isEmpty()) &&
        cbSituacao->text() == kFechado)
        return aviso(QStringLiteral("A movimentação de Entrada e Obrigatorioa para fecha a viagem !"),
                     dataEntrada);

    Entrada e;
    bool habilitacaoVencida = false;
    try {
        if (!leEntrada(e))
            return;
        // The licence check runs only for a known driver. Database errors from it, or from
        // leEntrada's lookups, are shown and stop the save.
        habilitacaoVencida = e.codfunc != 0 && vencimentos::todasVencidas(e.codfunc, e.datasaida);
    } catch (const db::DbError& err) {
        ui::showError(err.text());
        return;
    }
    // A warning only: the trip may be recorded after the fact, or the licence renewed but not typed in.
    if (habilitacaoVencida)
        atencao(QStringLiteral("A habilitação do motorista %1 está vencida na data de saída (%2).\n"
                               "A viagem será salva assim mesmo.")
                    .arg(e.motorista, brasil::formatDate(e.datasaida)));
    // operacao 0 means a new trip; any other value means a change to a stored trip.
    if (operacao != 0)
        updateViagem(e);
    else
        salvaNova(e);
}

void Tf_CadastrodeViagem::insertMovimentacao(qint64 idviagem, const Entrada& e) {
    // Each insert takes its own key inside the caller's transaction, so a rollback leaves no row
    // under it.
    const qint64 idmov = db::nextKey(QStringLiteral("MOVIMENTAPORTARIA"), QStringLiteral("IDMOVIMENTACAO"));
    db::exec(viagemsql::insertMovimentacao(), {{QStringLiteral("idmovimentacao"), idmov},
                                               {QStringLiteral("idviagem"), idviagem},
                                               {QStringLiteral("kmsaida"), e.kmsaida},
                                               {QStringLiteral("datasaida"), e.datasaida},
                                               {QStringLiteral("idpotariasaida"), e.portariasaida},
                                               {QStringLiteral("dataentrada"), db::dateOrNull(e.dataentrada)},
                                               {QStringLiteral("kmentrada"), e.kmentrada},
                                               {QStringLiteral("idportariaentrada"), e.portariaentrada}});
}

void Tf_CadastrodeViagem::insertAdiantamento(qint64 idviagem, const Entrada& e) {
    const qint64 idadt = db::nextKey(QStringLiteral("ADIANTAMENTO"), QStringLiteral("IDADIANTAMENTO"));
    db::exec(viagemsql::insertAdiantamento(),
             {{QStringLiteral("idadiantamento"), idadt},
              {QStringLiteral("idviagem"), idviagem},
              {QStringLiteral("valoradiantamento"), e.valoradiantamento.value},
              {QStringLiteral("obs"), e.obsadiantamento},
              {QStringLiteral("dataadiantamento"), e.dataadiantamento.value},
              {QStringLiteral("dataacerto"), e.dataacerto.toVariant()}});
}

void Tf_CadastrodeViagem::insertAdiantamentoZero(qint64 idviagem) {
    const qint64 idadt = db::nextKey(QStringLiteral("ADIANTAMENTO"), QStringLiteral("IDADIANTAMENTO"));
    // A trip typed without an advance still gets an advance row; updateViagem counts advance rows
    // before it inserts one.
    db::exec(viagemsql::insertAdiantamentoZero(),
             {{QStringLiteral("idadiantamento"), idadt}, {QStringLiteral("idviagem"), idviagem}});
}

void Tf_CadastrodeViagem::insert(qint64 idviagem, const Entrada& e) {
    db::exec(viagemsql::insertViagem(), {{QStringLiteral("idviagem"), idviagem},
                                         {QStringLiteral("codfilial"), e.codfilial},
                                         {QStringLiteral("placa"), e.placa},
                                         {QStringLiteral("codfunc"), e.codfunc},
                                         {QStringLiteral("rota"), e.rota},
                                         {QStringLiteral("situacao"), e.situacao},
                                         {QStringLiteral("obs"), e.obs},
                                         {QStringLiteral("vlfrete"), e.vlfrete},
                                         {QStringLiteral("comissao"), e.comissao}});
}

void Tf_CadastrodeViagem::salvaNova(const Entrada& e) {
    const Adiantamento adiantamento =
        insertAdiantamentoVerificada(!e.dataadiantamento.isEmpty(), !e.valoradiantamento.isEmpty());
    if (adiantamento == Adiantamento::Aviso)
        atencao(QStringLiteral(
            "Para registra o adiantamento informe os campos Data Adiantamento e Valor Adiantamento !"));

    // The key is the provisional one for a reserved new trip; an empty key gives 0, so no lines
    // are moved.
    const qint64 provisoria = codviagem.toLongLong();
    // etapa records the last step started, so the catch can pick the message that matches the
    // failed step.
    enum class Etapa { Movimentacao, Adiantamento, AdiantamentoZero, Viagem } etapa = Etapa::Movimentacao;
    qint64 idviagem = 0;
    try {
        db::inTransaction([&] {
            etapa = Etapa::Movimentacao;
            // The stored key is taken inside the same transaction as the inserts, so a failure
            // leaves no rows under it.
            idviagem = db::nextKey(QStringLiteral("VIAGEM"), QStringLiteral("IDVIAGEM"));
            insertMovimentacao(idviagem, e);
            if (adiantamento == Adiantamento::Zero) {
                etapa = Etapa::AdiantamentoZero;
                insertAdiantamentoZero(idviagem);
            } else if (adiantamento == Adiantamento::Completo) {
                etapa = Etapa::Adiantamento;
                insertAdiantamento(idviagem, e);
            }
            etapa = Etapa::Viagem;
            insert(idviagem, e);

            // The lines typed before this save hang on the provisional key: they follow the trip.
            if (provisoria < 0) {
                const db::Params mover = {{QStringLiteral("idviagem"), idviagem},
                                          {QStringLiteral("provisoria"), provisoria}};
                db::exec(viagemsql::moveAbastecimentos(), mover);
                db::exec(viagemsql::moveDespesas(), mover);
                db::exec(viagemsql::deleteProvisoria(), {{QStringLiteral("id"), -provisoria}});
            }
        });
    } catch (const db::DbError& err) {
        // A failure in moving lines or dropping the reservation still reports the Viagem message,
        // because etapa is not advanced past the trip insert. Movement and full-advance failures
        // show the database text.
        switch (etapa) {
        case Etapa::Viagem:
            mensagem(QStringLiteral("ERRO AO CADASTRA VIAGEM TABELA SYSTEM.VIAGEM"));
            break;
        case Etapa::AdiantamentoZero:
            mensagem(QStringLiteral("Erro insert adiantamento zero"));
            break;
        default:
            mensagem(TFuncoes::retornaMessagemBanco(err.text()));
        }
        return;
    }

    // The stored key replaces the provisional one before close, so descartaViagemNova sees a key
    // of 0 or above and discards nothing.
    codviagem = QString::number(idviagem);
    ui::messageBox(QStringLiteral("Viagem cadastrado com Sucesso !"), QStringLiteral("Confirmação"),
                   ui::MB_ICONINFORMATION);
    limpatela();
    edtFilial->setFocus();
    if (f_ViagemPesquisa)
        f_ViagemPesquisa->consuotaPorcodviagem(codviagem);
    // close runs closeEvent, which lets a trip with a stored key through untouched.
    close();
}

void Tf_CadastrodeViagem::updateViagem(const Entrada& e) {
    const qint64 idviagem = codviagem.toLongLong();
    const db::Params chave = porViagem(codviagem);
    // A trip saved without its advance gets it when the advance is typed later, by the rules of a
    // new trip: both date and amount make the advance, one of them alone only the warning.
    const Adiantamento adiantamento =
        insertAdiantamentoVerificada(!e.dataadiantamento.isEmpty(), !e.valoradiantamento.isEmpty());
    try {
        // The warning is shown only when the trip has no advance row yet. A trip that already has
        // one gets no warning when a single field is emptied.
        if (adiantamento == Adiantamento::Aviso &&
            db::value(viagemsql::contaAdiantamentos(), chave).toInt() == 0)
            atencao(QStringLiteral(
                "Para registra o adiantamento informe os campos Data Adiantamento e Valor Adiantamento !"));
    } catch (const db::DbError& err) {
        mensagem(TFuncoes::retornaMessagemBanco(err.text()));
        return;
    }
    try {
        db::inTransaction([&] {
            // The advance row is counted again inside the transaction, so the insert runs only
            // while the trip still has no advance row.
            if (adiantamento == Adiantamento::Completo &&
                db::value(viagemsql::contaAdiantamentos(), chave).toInt() == 0)
                insertAdiantamento(idviagem, e);
            // An emptied settlement date is never written back.
            if (!e.dataacerto.isEmpty())
                db::exec(viagemsql::updateDataAcerto(), {{QStringLiteral("dataacerto"), e.dataacerto.value},
                                                         {QStringLiteral("idviagem"), idviagem}});
            // Closing a trip with an empty advance amount runs the zero-advance update under the
            // trip key.
            if (e.valoradiantamento.isEmpty() && e.situacao == kFechado)
                db::exec(viagemsql::updateAdiantamentoZero(), chave);
            db::exec(viagemsql::updateViagem(), {{QStringLiteral("codfilial"), e.codfilial},
                                                 {QStringLiteral("placa"), e.placa},
                                                 {QStringLiteral("codfunc"), e.codfunc},
                                                 {QStringLiteral("rota"), e.rota},
                                                 {QStringLiteral("situacao"), e.situacao},
                                                 {QStringLiteral("obs"), e.obs},
                                                 {QStringLiteral("comissao"), e.comissao},
                                                 {QStringLiteral("vlfrete"), e.vlfrete},
                                                 {QStringLiteral("idviagem"), idviagem}});
            // The advance row is updated only when both date and amount are filled; the spent
            // value is written only by this update.
            if (!e.dataadiantamento.isEmpty() && !e.valoradiantamento.isEmpty())
                db::exec(viagemsql::updateAdiantamento(),
                         {{QStringLiteral("valoradiantamento"), e.valoradiantamento.value},
                          {QStringLiteral("valorgasto"), e.valorgasto.value},
                          {QStringLiteral("obs"), e.obsadiantamento},
                          {QStringLiteral("dataadiantamento"), e.dataadiantamento.value},
                          {QStringLiteral("idviagem"), idviagem}});
            // Both movement dates go through dateOrNull here, so an emptied date is stored as
            // null.
            db::exec(viagemsql::updateMovimentacao(),
                     {{QStringLiteral("idpotariasaida"), e.portariasaida},
                      {QStringLiteral("kmsaida"), e.kmsaida},
                      {QStringLiteral("datasaida"), db::dateOrNull(e.datasaida)},
                      {QStringLiteral("idportariaentrada"), e.portariaentrada},
                      {QStringLiteral("kmentrada"), e.kmentrada},
                      {QStringLiteral("dataentrada"), db::dateOrNull(e.dataentrada)},
                      {QStringLiteral("idviagem"), idviagem}});
        });
    } catch (const db::DbError& err) {
        mensagem(TFuncoes::retornaMessagemBanco(err.text()));
        return;
    }
    // The search screen is refreshed before the message, while the editor still holds the key.
    if (f_ViagemPesquisa)
        f_ViagemPesquisa->consuotaPorcodviagem(codviagem);
    ui::messageBox(QStringLiteral("Viagem Alterada com Sucesso !"), QStringLiteral("Atenção !"),
                   ui::MB_ICONINFORMATION);
    close();
}

void Tf_CadastrodeViagem::cxButton3Click() {
    if (ui::messageBox(QStringLiteral("Deseja realmente excluir a viagem ?"), QStringLiteral("Confirmação"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    // deletaTudo shows its own error and success messages; on failure the editor stays open.
    if (!deletaTudo())
        return;
    if (f_ViagemPesquisa)
        f_ViagemPesquisa->consuotaPorcodviagem(codviagem);
    close();
}

bool Tf_CadastrodeViagem::deletaTudo() {
    bool ok = false;
    // A key that is not a number aborts with no message.
    const qint64 idviagem = codviagem.toLongLong(&ok);
    if (!ok)
        return false;
    try {
        db::inTransaction([&] {
            for (const QString& sql : viagemsql::deleteViagem())
                db::exec(sql, {{QStringLiteral("idviagem"), idviagem}});
            // A provisional key also drops its reservation row; key -17 removes reservation 17.
            if (idviagem < 0)
                db::exec(viagemsql::deleteProvisoria(), {{QStringLiteral("id"), -idviagem}});
        });
    } catch (const db::DbError& err) {
        mensagem(TFuncoes::retornaMessagemBanco(err.text()));
        return false;
    }
    ui::messageBox(QStringLiteral("Viagem Excluida com sucesso !"), QStringLiteral("Atenção !"),
                   ui::MB_ICONINFORMATION);
    return true;
}

void Tf_CadastrodeViagem::limpatela() {
    // Only the fields are cleared here; codviagem and operacao stay as they were.
    for (UpperLineEdit* e : {edtPlaca, edtVeiculo, edtFantasia, edtFilial, edtObserveViagem, edtRota})
        e->clear();
    cbMotorista->setText(QString());
    dtAdiantamento->clear();
    edtValorGasto->clear();
    edtObservacaoAdiantamento->clear();
    edtKmSaida->clear();
    dataSaida->clear();
    cbPortariaSaida->setText(QString());
    dataDespesa->clear();
    cbItem->setText(QString());
    edtQtdeDespesas->clear();
    edtValorDespesas->clear();
    cbFornecedor->setText(QString());
    for (UpperLineEdit* e : {edtValorAdiantamento, edtValorFrete, edtValorRestante})
        e->clear();
    dataEntrada->clear();
    edtKmEntrada->clear();
    edtDataAcerto->clear();
    FD_MemAbastecimento = db::RowSet();
    FD_MemDespesa = db::RowSet();
    DBGrid1->clear();
    DBGrid2->clear();
    // Resetting the pending expense makes the next expense "Salvar" insert a line instead of
    // retrying an update.
    m_despesaPendente = 0;
}
