// The trip editor's fuel and expense panels.

#include "trips/cadastrodeviagem.h"

#include "core/db/sql.h"
#include "core/helpers/brasil.h"
#include "core/helpers/funcoes.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "fuel/abastecimento.h"
#include "trips/viagemcomum.h"
#include "trips/viagemsql.h"

#include <QCheckBox>

using viagem::atencao;
using viagem::mensagem;

namespace {

// The refuelling screen's inputs may be absent while it is being built; every hand-over goes
// through these so a missing input is simply skipped.
template <typename W> void texto(W* w, const QString& t) {
    if (w)
        w->setText(t);
}

template <typename W> void habilita(W* w, bool on) {
    if (w)
        w->setEnabled(on);
}

// Loads one trip's lines with the given statement, bound to idviagem. A key that is not a whole
// number, an empty one included, returns an empty set without reaching the database. A database
// failure propagates as db::DbError, and every caller here catches it.
db::RowSet linhas(const QString& sql, const QString& codviagem) {
    bool ok = false;
    const qint64 id = codviagem.toLongLong(&ok);
    if (!ok)
        return {};
    return db::select(sql, {{QStringLiteral("idviagem"), id}});
}

} // namespace

// Columns of the fuel grid. DBGrid1DblClick also reads fields of the current row that have no
// column here (idabs, FORNECEDOR2, FUNCIONARIO, numdoc), so the rows loaded by
// viagemsql::abastecimentos must still carry them.
void Tf_CadastrodeViagem::formataGrid() {
    DBGrid1->setColumns({
        GridColumn{.field = QStringLiteral("CODFILIAL"),
                   .caption = QStringLiteral("Codigo"),
                   .width = 50,
                   .kind = GridColumn::Integer},
        GridColumn{.field = QStringLiteral("FANTASIA"), .caption = QStringLiteral("Filial"), .width = 200},
        GridColumn{.field = QStringLiteral("HODOMETRO"),
                   .caption = QStringLiteral("Hodômetro"),
                   .width = 100,
                   .kind = GridColumn::Number},
        GridColumn{.field = QStringLiteral("DATA"),
                   .caption = QStringLiteral("Data"),
                   .width = 80,
                   .kind = GridColumn::Date},
        GridColumn{
            .field = QStringLiteral("COMBUSTIVAL"), .caption = QStringLiteral("Combustivel"), .width = 150},
        GridColumn{.field = QStringLiteral("QTDE"),
                   .caption = QStringLiteral("Qtde"),
                   .width = 60,
                   .kind = GridColumn::Number,
                   .decimals = 3},
        GridColumn{.field = QStringLiteral("valortotal"),
                   .caption = QStringLiteral("Valor Total"),
                   .width = 100,
                   .kind = GridColumn::Money},
        GridColumn{
            .field = QStringLiteral("FORNECEDOR"), .caption = QStringLiteral("Fornecedor"), .width = 200},
        GridColumn{.field = QStringLiteral("PAGOADIANTAMENTO"),
                   .caption = QStringLiteral("Pgo Adiantamento"),
                   .width = 100},
    });
}

// Columns of the expense grid. DBGrid2CellClick copies the shown text of these six fields back
// into the expense inputs. updateDespesa reads iddespesa from the row, although it has no column.
void Tf_CadastrodeViagem::formataGrid2() {
    DBGrid2->setColumns({
        GridColumn{.field = QStringLiteral("data"),
                   .caption = QStringLiteral("Data"),
                   .width = 80,
                   .kind = GridColumn::Date},
        GridColumn{.field = QStringLiteral("item"), .caption = QStringLiteral("Item"), .width = 300},
        GridColumn{.field = QStringLiteral("qtde"),
                   .caption = QStringLiteral("Qtde"),
                   .width = 80,
                   .kind = GridColumn::Number},
        GridColumn{.field = QStringLiteral("valor"),
                   .caption = QStringLiteral("Valor"),
                   .width = 100,
                   .kind = GridColumn::Money},
        GridColumn{
            .field = QStringLiteral("fantasia"), .caption = QStringLiteral("Fornecedor"), .width = 300},
        GridColumn{.field = QStringLiteral("pagoadiantamento"),
                   .caption = QStringLiteral("Pago Com Adiantamento"),
                   .width = 180},
    });
}

// Replaces the fuel lines and hands them to DBGrid1. On a db::DbError the select throws before the
// assignment, so the previous lines and grid stay.
void Tf_CadastrodeViagem::atualizaAbastecimento(const QString& codviagemA) {
    FD_MemAbastecimento = linhas(viagemsql::abastecimentos(), codviagemA);
    DBGrid1->setRows(FD_MemAbastecimento);
}

// Replaces the expense lines in the same way atualizaAbastecimento replaces the fuel lines.
void Tf_CadastrodeViagem::consultaDespesa(const QString& codviagemD) {
    FD_MemDespesa = linhas(viagemsql::despesas(), codviagemD);
    DBGrid2->setRows(FD_MemDespesa);
    // A line whose update failed is retried only while it is listed.
    if (m_despesaPendente != 0) {
        bool listada = false;
        for (int r = 0; r < FD_MemDespesa.rowCount() && !listada; ++r)
            listada = FD_MemDespesa.value(r, QStringLiteral("IDDESPESA")).toLongLong() == m_despesaPendente;
        if (!listada)
            m_despesaPendente = 0;
    }
}

// Opens the refuelling screen for a new line. It hands over the trip, sets codoperacao 1 and loads
// the four lists before any input is touched, so a database failure stops before anything is
// shown. Branch, plate and vehicle are copied from the editor and locked; the other inputs are
// emptied. The screen is shown with ui::show, not modally as in DBGrid1DblClick.
void Tf_CadastrodeViagem::cxButton1Click() {
    if (edtFantasia->text().isEmpty() || edtVeiculo->text().isEmpty())
        return atencao(QStringLiteral("Informe Filial e Placa validos !"));
    if (!f_Abastecimento)
        return;
    Tf_Abastecimento* a = f_Abastecimento;
    entregaViagem(a);
    a->codoperacao = 1;
    if (!viagem::semFalha([a] {
            a->carregaFilial();
            a->carregaCombustivel();
            a->carregaFunc();
            a->carregaFornec();
        }))
        return;
    habilita(a->ckPago, true);
    // A new line starts with the paid-from-advance box unchecked.
    if (a->ckPago)
        a->ckPago->setChecked(false);
    texto(a->cbFilial, edtFantasia->text());
    habilita(a->cbFilial, false);
    texto(a->edtPlaca, edtPlaca->text());
    habilita(a->edtPlaca, false);
    for (auto* w : {a->edtQt, a->kmAbs, a->edtValor, a->edtDocumento})
        texto(w, QString());
    texto(a->data, QString());
    for (auto* w : {a->cbCombustivel, a->cbFornecedor, a->cbFunc})
        texto(w, QString());
    texto(a->edtVeiculo, edtVeiculo->text());
    habilita(a->edtVeiculo, false);
    // A child window of the editor stays usable while the editor itself is modal.
    if (a->parent() != this)
        a->setParent(this, Qt::Window);
    ui::show(a);
}

// Opens the refuelling screen on the clicked line, with codoperacao 2 and numabastecimento taken
// from the row's idabs. Quantity, value and document go through retornaBrancoSeZero, so a zero
// shows as an empty input. Any pagoadiantamento other than exactly N, an empty one included,
// checks the box. The screen is shown modally.
void Tf_CadastrodeViagem::DBGrid1DblClick() {
    if (DBGrid1->currentRow() < 0 || !f_Abastecimento)
        return;
    Tf_Abastecimento* a = f_Abastecimento;
    a->codoperacao = 2;
    a->numabastecimento = DBGrid1->text(QStringLiteral("idabs"));
    if (!viagem::semFalha([a] {
            a->carregaFilial();
            a->carregaCombustivel();
            a->carregaFunc();
            a->carregaFornec();
        }))
        return;
    habilita(a->ckPago, true);
    if (a->ckPago)
        a->ckPago->setChecked(false);
    texto(a->cbFilial, edtFantasia->text());
    habilita(a->cbFilial, false);
    texto(a->edtPlaca, edtPlaca->text());
    habilita(a->edtPlaca, false);
    texto(a->edtVeiculo, edtVeiculo->text());
    habilita(a->edtVeiculo, false);
    texto(a->data, DBGrid1->text(QStringLiteral("Data")));
    texto(a->kmAbs, DBGrid1->text(QStringLiteral("Hodometro")));
    texto(a->cbCombustivel, DBGrid1->text(QStringLiteral("COMBUSTIVAL")));
    texto(a->edtQt,
          TFuncoes::retornaBrancoSeZero(brasil::plainNumber(DBGrid1->value(QStringLiteral("QTDE")))));
    texto(a->edtValor,
          TFuncoes::retornaBrancoSeZero(brasil::plainMoney(DBGrid1->value(QStringLiteral("VALORTOTAL")))));
    texto(a->cbFornecedor, DBGrid1->text(QStringLiteral("FORNECEDOR2")));
    texto(a->cbFunc, DBGrid1->text(QStringLiteral("FUNCIONARIO")));
    texto(a->edtDocumento,
          TFuncoes::retornaBrancoSeZero(brasil::plainNumber(DBGrid1->value(QStringLiteral("numdoc")))));
    if (a->ckPago)
        a->ckPago->setChecked(DBGrid1->text(QStringLiteral("pagoadiantamento")) != QLatin1String("N"));
    if (a->parent() != this)
        a->setParent(this, Qt::Window);
    ui::showModal(a);
}

// Asks before deleting the current fuel line. Whether or not the delete succeeds, the list is
// reloaded, so the grid shows what the database holds.
void Tf_CadastrodeViagem::DBGrid1KeyUp() {
    if (DBGrid1->currentRow() < 0)
        return;
    if (ui::messageBox(QStringLiteral("Deseja realmente deleta o registro de Abastecimento ?"),
                       QStringLiteral("Confimação !"), ui::MB_ICONINFORMATION | ui::MB_OKCANCEL) != ui::IDOK)
        return;
    deleteAbastecimento();
    viagem::semFalha([this] { atualizaAbastecimento(codviagem); });
}

// Deletes by IDABS in its own transaction. An unreadable key does nothing and shows nothing. A
// database failure shows the text from TFuncoes::retornaMessagemBanco. The success box appears
// only after the transaction has returned.
void Tf_CadastrodeViagem::deleteAbastecimento() {
    bool ok = false;
    const qint64 idabs = DBGrid1->value(QStringLiteral("IDABS")).toLongLong(&ok);
    if (!ok)
        return;
    try {
        db::inTransaction([&] {
            db::exec(viagemsql::deleteAbastecimento(), {{QStringLiteral("idabs"), idabs}});
        });
    } catch (const db::DbError& e) {
        mensagem(TFuncoes::retornaMessagemBanco(e.text()));
        return;
    }
    ui::messageBox(QStringLiteral("Abastecimento excluido com Sucesso !"), QStringLiteral("Confirmação"),
                   ui::MB_ICONINFORMATION);
}

// Looks up the item's key by the name in cbItem and returns it as text; insertDespesa and
// updateDespesa turn it back into a number.
QString Tf_CadastrodeViagem::retornacodItem() {
    return QString::number(f_Funcoes->retornaIdCombobox(viagemsql::codItem(), QStringLiteral("Iditem"),
                                                        {{QStringLiteral("item"), cbItem->text()}}));
}

// Finds the supplier's key the same way, by the fantasia name in cbFornecedor.
QString Tf_CadastrodeViagem::retornacodFornecedor() {
    return QString::number(
        f_Funcoes->retornaIdCombobox(viagemsql::codFornecedor(), QStringLiteral("idfornec"),
                                     {{QStringLiteral("fantasia"), cbFornecedor->text()}}));
}

// The stored flag for an expense paid from the advance. Both grids read any value other than N
// back as paid.
QString Tf_CadastrodeViagem::retornaCkAdiantamtenoDespesa() {
    return ckAdiantamentoDespesa->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

// Saves the expense inputs. It checks the four required inputs in order and stops at the first
// empty one. It then updates or inserts and reloads the list whatever the outcome. The inputs are
// cleared only when the line was stored, so a refused or failed line can be corrected and saved
// again.
void Tf_CadastrodeViagem::cxButton2Click() {
    // Whatever happens, the next "Salvar" inserts unless a line is clicked again, or unless the
    // update of a line failed: the retry then updates that line instead of adding a copy.
    struct Reinicia {
        int& modo;
        const qint64& pendente;
        ~Reinicia() { modo = pendente != 0 ? 1 : 0; }
    } reinicia{operacaoDespesa, m_despesaPendente};

    if (dataDespesa->text().isEmpty())
        return atencao(QStringLiteral("Data Campo Obrigatorio !"));
    if (cbItem->text().isEmpty())
        return atencao(QStringLiteral("Item Campo Obrigatorio !"));
    if (edtQtdeDespesas->text().isEmpty())
        return atencao(QStringLiteral("Qtde Campo Obrigatorio !"));
    if (edtValorDespesas->text().isEmpty())
        return atencao(QStringLiteral("Valor Campo Obrigatorio !"));

    // An update needs a line to update; with none listed the line is inserted.
    const bool gravou = operacaoDespesa == 1 && (m_despesaPendente != 0 || DBGrid2->currentRow() >= 0)
                            ? updateDespesa()
                            : insertDespesa();
    viagem::semFalha([this] { consultaDespesa(codviagem); });
    if (gravou)
        limpaDespesa();
}

namespace {

/// The expense line as typed; nullopt (and the message shown) when a value cannot be read.
struct LinhaDespesa {
    QDate data;
    double qtde = 0;
    double valor = 0;
};

// Reads date, quantity and value in that order. The first one that fails shows its warning and
// returns false, leaving out untouched. The numbers are read with precision 15 and scale 2, and
// the refusal message is built from the same limits.
bool leDespesa(DateEdit* data, UpperLineEdit* qtde, UpperLineEdit* valor, LinhaDespesa& out) {
    const brasil::Date d = brasil::readDate(data->text());
    if (!d.isValid()) {
        atencao(brasil::invalidDateMessage(QStringLiteral("Data")));
        return false;
    }
    // DESPESA.QTDE and DESPESA.VALOR are NUMERIC(15,2).
    const brasil::Number q = brasil::readNumber(qtde->text(), 15, 2);
    if (!q.isValid()) {
        atencao(brasil::numberLimitMessage(QStringLiteral("Qtde"), q, 15, 2));
        return false;
    }
    const brasil::Number v = brasil::readNumber(valor->text(), 15, 2);
    if (!v.isValid()) {
        atencao(brasil::numberLimitMessage(QStringLiteral("Valor Total"), v, 15, 2));
        return false;
    }
    out = {d.value, q.value, v.value};
    return true;
}

} // namespace

// Reads the values before the database is touched, then looks up the item and supplier keys.
// db::nextKey takes the new IDDESPESA inside the same transaction as the insert. Any db::DbError
// gives one generic message and false. The trip key is codviagem read by toLongLong, which gives 0
// for text that is not a number.
bool Tf_CadastrodeViagem::insertDespesa() {
    LinhaDespesa l;
    if (!leDespesa(dataDespesa, edtQtdeDespesas, edtValorDespesas, l))
        return false;
    try {
        const qint64 coditem = retornacodItem().toLongLong();
        const qint64 codfornec = retornacodFornecedor().toLongLong();
        db::inTransaction([&] {
            const qint64 id = db::nextKey(QStringLiteral("DESPESA"), QStringLiteral("IDDESPESA"));
            db::exec(viagemsql::insertDespesa(),
                     {{QStringLiteral("iddespesa"), id},
                      {QStringLiteral("idviagem"), codviagem.toLongLong()},
                      {QStringLiteral("data"), l.data},
                      {QStringLiteral("coditem"), coditem},
                      {QStringLiteral("qtde"), l.qtde},
                      {QStringLiteral("valor"), l.valor},
                      {QStringLiteral("codfornec"), codfornec},
                      {QStringLiteral("pagoadiantamento"), retornaCkAdiantamtenoDespesa()}});
        });
    } catch (const db::DbError&) {
        mensagem(QStringLiteral("Erro ao Grava Despesa"));
        return false;
    }
    return true;
}

// Targets the pending line if there is one, otherwise the current row's iddespesa. With neither
// readable it returns false without a message. The id becomes pending before the values are read,
// so a refused value or a database failure keeps this same line as the next save's target. Only a
// stored update clears it.
bool Tf_CadastrodeViagem::updateDespesa() {
    bool ok = m_despesaPendente != 0;
    const qint64 id = ok ? m_despesaPendente : DBGrid2->value(QStringLiteral("iddespesa")).toLongLong(&ok);
    if (!ok)
        return false;
    // Until it is stored, this line stays the one "Salvar" updates.
    m_despesaPendente = id;
    LinhaDespesa l;
    if (!leDespesa(dataDespesa, edtQtdeDespesas, edtValorDespesas, l))
        return false;
    try {
        const qint64 coditem = retornacodItem().toLongLong();
        const qint64 codfornec = retornacodFornecedor().toLongLong();
        db::inTransaction([&] {
            db::exec(viagemsql::updateDespesa(),
                     {{QStringLiteral("data"), l.data},
                      {QStringLiteral("coditem"), coditem},
                      {QStringLiteral("qtde"), l.qtde},
                      {QStringLiteral("valor"), l.valor},
                      {QStringLiteral("codfornec"), codfornec},
                      {QStringLiteral("pagoadiantamento"), retornaCkAdiantamtenoDespesa()},
                      {QStringLiteral("iddespesa"), id}});
        });
    } catch (const db::DbError&) {
        mensagem(QStringLiteral("Erro ao Grava Despesa"));
        return false;
    }
    m_despesaPendente = 0;
    return true;
}

// Selecting a line switches the panel to update and drops any pending id, so the next save updates
// the clicked line rather than an earlier failed one.
void Tf_CadastrodeViagem::DBGrid2CellClick() {
    if (DBGrid2->currentRow() < 0)
        return;
    operacaoDespesa = 1;
    m_despesaPendente = 0;
    dataDespesa->setText(DBGrid2->text(QStringLiteral("data")));
    cbItem->setText(DBGrid2->text(QStringLiteral("item")));
    edtQtdeDespesas->setText(DBGrid2->text(QStringLiteral("qtde")));
    edtValorDespesas->setText(DBGrid2->text(QStringLiteral("valor")));
    cbFornecedor->setText(DBGrid2->text(QStringLiteral("fantasia")));
    ckAdiantamentoDespesa->setChecked(DBGrid2->text(QStringLiteral("pagoadiantamento")) !=
                                      QLatin1String("N"));
}

void Tf_CadastrodeViagem::DBGrid2KeyUp() {
    if (DBGrid2->currentRow() < 0)
        return;
    if (ui::messageBox(QStringLiteral("Deseja realmente deleta o registro de Despesa ?"),
                       QStringLiteral("Confimação !"), ui::MB_ICONINFORMATION | ui::MB_OKCANCEL) != ui::IDOK)
        return;
    deleteDespesa();
}

// Deletes by IDDESPESA in its own transaction. An unreadable key returns before the reload.
// Otherwise the list is reloaded after success or failure, and that reload also drops
// m_despesaPendente when the deleted line was the pending one.
void Tf_CadastrodeViagem::deleteDespesa() {
    bool ok = false;
    const qint64 id = DBGrid2->value(QStringLiteral("IDDESPESA")).toLongLong(&ok);
    if (!ok)
        return;
    try {
        db::inTransaction([&] { db::exec(viagemsql::deleteDespesa(), {{QStringLiteral("iddespesa"), id}}); });
        ui::messageBox(QStringLiteral("Despesa excluido com Sucesso !"), QStringLiteral("Confirmação"),
                       ui::MB_ICONINFORMATION);
    } catch (const db::DbError& e) {
        mensagem(TFuncoes::retornaMessagemBanco(e.text()));
    }
    viagem::semFalha([this] { consultaDespesa(codviagem); });
}

// Empties the expense inputs and the paid box; the save mode is set by cxButton2Click's reset.
void Tf_CadastrodeViagem::limpaDespesa() {
    dataDespesa->clear();
    cbItem->setText(QString());
    edtQtdeDespesas->clear();
    edtValorDespesas->clear();
    cbFornecedor->setText(QString());
    ckAdiantamentoDespesa->setChecked(false);
}
