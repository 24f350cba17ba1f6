/*
 * Fills combo boxes and reads single values from statements run by db::select on the application's
 * session, turning each value into plain text with brasil::plainText. The statement runs before
 * the box is cleared, so one that throws leaves it untouched. An unknown column raises db::DbError
 * only when rows came back.
 */
#include "core/helpers/funcoescomcomponente.h"

#include "core/helpers/brasil.h"

#include <QComboBox>

namespace {

int columnOrThrow(const db::RowSet& rows, const QString& name)
{
    const int c = rows.columnIndex(name);
    if (c < 0)
        throw db::DbError(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return c;
}

} // namespace

void TFuncoesComComponente::PreencheCombobox(const QString& pSQL, const QString& pFilde, QComboBox* pCombobox,
                                             const db::Params& params)
{
    const db::RowSet rows = db::select(pSQL, params);
    pCombobox->clear();
    if (pCombobox->isEditable())
        pCombobox->clearEditText();
    if (rows.isEmpty()) {
        pCombobox->setCurrentIndex(-1);
        return;
    }
    const int c = columnOrThrow(rows, pFilde);
    QStringList items;
    items.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        items << brasil::plainText(rows.value(r, c));
    pCombobox->addItems(items);
    // The first item is selected explicitly, whatever the box chose on insertion.
    pCombobox->setCurrentIndex(0);
}

QString TFuncoesComComponente::RetornaCompoSql(const QString& pSql, const QString& pFilde, const db::Params& params)
{
    const db::RowSet rows = db::select(pSql, params);
    if (rows.isEmpty())
        return {};
    return brasil::plainText(rows.value(0, columnOrThrow(rows, pFilde)));
}
