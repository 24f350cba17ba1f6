#pragma once

#include "core/db/rowset.h"
#include "core/report/pagemodel.h"
#include "core/report/report.h"

#include <QString>

class QWidget;

/// The trip detail sheet `pp_print`: one trip's header, advance, gate movement, fuel and expense
/// lines, with its totals and the driver's signature line at the foot of every page.
///
/// From the trip search: `FichaViagem::imprime(idviagem, this)`, or step by step
/// `consultaPrint(idviagem)`, then `visualiza(this)` (or `pp_print()` / `paginas()` to inspect).
class FichaViagem {
public:
    /// Loads the six data sets of the trip whose key is `codviagem`, replacing what was loaded.
    /// A key that is not a whole number matches no trip. Throws db::DbError when the database
    /// rejects a statement; the data sets are then left as they were.
    void consultaPrint(const QString& codviagem);

    /// The report over the loaded data sets. A trip without a header row (unregistered plate,
    /// driver or branch, or no gate movement) still prints, with the loaded key in its title.
    report::Report pp_print() const;
    /// pp_print() laid out into pages.
    report::PageModel paginas() const;
    /// Opens the print preview of the loaded trip (through ui::showModal: does not block in tests).
    void visualiza(QWidget* parent = nullptr) const;

    /// consultaPrint and visualiza. A database failure is shown in the standard error box and no
    /// preview opens. @return whether the preview opened.
    static bool imprime(const QString& codviagem, QWidget* parent = nullptr);

    /// The key given to the last consultaPrint.
    const QString& codviagem() const { return FCodviagem; }

    // The data sets, named as the statements that load them; the report names them "_Totais",
    // "_Viagem", "_Abastecimento", "_Despesa", "_Mov" and "_adiantamento".
    db::RowSet Q_Totais;         ///< one row: freight, commission, fuel and expense totals, change, balance
    db::RowSet ado_ViagemPrint;  ///< one row when plate, driver, branch and gate movement all exist
    db::RowSet ado_Abastecimento;///< fuel lines with a known fuel and supplier; CONSUMO on every row
    db::RowSet ado_despesa;      ///< expense lines with a known item
    db::RowSet ado_Mov;          ///< the gate movement with gate names and DISTANCIA
    db::RowSet ado_Adiantamteno; ///< the advance with what was spent from it and what remains

private:
    QString FCodviagem;
};
