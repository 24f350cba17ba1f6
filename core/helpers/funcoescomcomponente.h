#pragma once

#include "core/db/sql.h"

#include <QString>

class QComboBox;

/// Combo and value helpers of the finance screens, on the application's session. Never
/// instantiated. Statement errors (db::DbError) reach the caller.
class TFuncoesComComponente {
public:
    TFuncoesComComponente() = delete;

    /// Empties the combo box, adds column `pFilde` of every row and selects the first item; with
    /// no rows nothing is selected and the box shows no text.
    static void PreencheCombobox(const QString& pSQL, const QString& pFilde, QComboBox* pCombobox,
                                 const db::Params& params = {});
    /// Column `pFilde` of the first row as plain text; "" when there is no row.
    static QString RetornaCompoSql(const QString& pSql, const QString& pFilde, const db::Params& params = {});
};
