/*
 * Runs every statement through the helper's own FConexao and turns the result into combo items or
 * a single text with brasil::plainText, so numbers and dates read as an operator types them.
 * Column names are resolved by columnOrThrow, which raises db::DbError for an unknown name, but
 * only once a row exists: an empty result never checks the name. Each statement runs before the
 * combo box is touched, so one that throws leaves the box as it was. The static text rules and
 * ZebrarGrid use no database.
 */
#include "core/helpers/funcoes.h"

#include "core/helpers/brasil.h"

#include <QComboBox>

namespace {

/// The text of a column of a row, as a list or an edit shows it.
QString textOf(const db::RowSet& rows, int row, int column)
{
    return brasil::plainText(rows.value(row, column));
}

int columnOrThrow(const db::RowSet& rows, const QString& name)
{
    const int c = rows.columnIndex(name);
    if (c < 0)
        throw db::DbError(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return c;
}

void appendRows(QComboBox* combo, const db::RowSet& rows, const QString& campo)
{
    if (rows.isEmpty())
        return;
    const int c = columnOrThrow(rows, campo);
    QStringList items;
    items.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        items << textOf(rows, r, c);
    combo->addItems(items);
}

// Index -1 alone keeps the typed text of an editable box, so that text is cleared as well.
void selectNothing(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->clearEditText();
}

} // namespace

void TFuncoes::CarregaCombo(QComboBox* pCombo, const QString& pSQL, const QString& pCampo, const db::Params& params)
{
    const db::RowSet rows = FConexao.consultar(pSQL, params);
    pCombo->clear();
    if (pCombo->isEditable())
        pCombo->clearEditText();
    appendRows(pCombo, rows, pCampo);
    // Adding items to an empty combo box makes the first one current, so the selection is dropped
    // again after appending.
    selectNothing(pCombo);
}

void TFuncoes::CarregaComboDev(QComboBox* pCombo, const QString& pSQL, const QString& pCampo, const db::Params& params)
{
    const db::RowSet rows = FConexao.consultar(pSQL, params);
    // Clearing first removes the current text while the items already listed stay.
    selectNothing(pCombo);
    appendRows(pCombo, rows, pCampo);
    selectNothing(pCombo);
}

QString TFuncoes::retornaCampos(const QString& vSQL, const QString& vCampo, const db::Params& params)
{
    const db::RowSet rows = FConexao.consultar(vSQL, params);
    if (rows.isEmpty())
        return {};
    return textOf(rows, 0, columnOrThrow(rows, vCampo));
}

qint64 TFuncoes::retornaIdCombobox(const QString& vSQL, const QString& pCampo, const db::Params& params)
{
    const db::RowSet rows = FConexao.consultar(vSQL, params);
    if (rows.isEmpty())
        return 0;
    const QVariant v = rows.value(0, columnOrThrow(rows, pCampo));
    bool ok = false;
    const double n = brasil::toNumber(v, &ok);
    // The cast truncates toward zero: 12.9 gives 12. A value that is not a number gives 0, like an
    // empty result.
    return ok ? qint64(n) : 0;
}

QString TFuncoes::retornaMessagemBanco(const QString& mensagem)
{
    // Positions count from 1, 0 when absent, as the rule was written.
    const int fecha = int(mensagem.indexOf(QLatin1Char(')'))) + 1;
    const int ponto = int(mensagem.indexOf(QLatin1Char('.'))) + 1;
    const int inicio = ponto + 1;
    const int tamanho = fecha - ponto - 1;
    // Example "(X.PK_A)": fecha is 8, ponto 3, tamanho 4, and mid(3, 4) takes "PK_A", the text
    // strictly between the point and the bracket. A bracket before the point, or neither present,
    // gives tamanho ≤ 0 and an empty name, so the message comes back unchanged.
    const QString nome = tamanho > 0 ? mensagem.mid(inicio - 1, tamanho).trimmed().toUpper() : QString();
    if (nome == QLatin1String("PK_VEICULOPLACA"))
        return QStringLiteral("A PLACA INFORMADO JA ESTA CADASTRADA !");
    if (nome == QLatin1String("PK_VEICULOCHASSI"))
        return QStringLiteral("0 CHASSI INFORMADO JA ESTA CADASTRADA !");
    if (nome == QLatin1String("PK_VEICULORENAVAM"))
        return QStringLiteral("0 RENAVAM INFORMADO JA ESTA CADASTRADA !");
    return mensagem;
}

QString TFuncoes::retornaZeroSeNullo(const QString& vValor)
{
    return vValor.isEmpty() ? QStringLiteral("0") : vValor;
}

QString TFuncoes::retornaBrancoSeZero(const QString& vValor)
{
    // Only these two exact texts count: "0,0" or " 0" are returned as they are.
    if (vValor == QLatin1String("0") || vValor == QLatin1String("0,00"))
        return {};
    return vValor;
}

QString TFuncoes::retornaDataOuNull(const QString& data)
{
    if (data.trimmed().isEmpty())
        return QStringLiteral("null");
    return QStringLiteral(" to_date('") + data + QStringLiteral("','dd/mm/yyyy') ");
}

QString TFuncoes::trocavirgPPto(const QString& valor)
{
    QString s = valor;
    return s.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString TFuncoes::FormataNumeros(double vValor)
{
    return brasil::formatNumber(vValor, 2);
}

TFuncoes::CoresCelula TFuncoes::ZebrarGrid(int registro, bool selecionado)
{
    if (selecionado)
        return {QColor(0x57, 0x57, 0x57), QColor(0xF5, 0xF5, 0xF5)};
    // A negative odd registro gives -1 here, which is not 0, so it takes the odd-row colour.
    const QColor faixa = (registro % 2 != 0) ? QColor(0xF3, 0xF3, 0xF3) : QColor(0xCA, 0xCA, 0xCA);
    return {faixa, QColor(0x21, 0x21, 0x21)};
}
