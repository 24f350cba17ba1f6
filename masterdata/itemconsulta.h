#pragma once

#include "core/ui/screens.h"

class DataGrid;
class QPushButton;

namespace db {
class DataQuery;
}

/// Item search: every expense item in a grid, "Novo Item", and a double click (or Enter) to rename
/// the row. The list is re-read when the item entry saves, not on activation.
class Tf_itemConsulta : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_itemConsulta(QWidget* parent = nullptr);
    ~Tf_itemConsulta() override;

    DataGrid* cxGrid1 = nullptr;
    QPushButton* cxButton1 = nullptr;
    /// Every item, shown by the grid.
    db::DataQuery* ADOQuery1 = nullptr;

    /// "Novo Item": the item entry, empty, in insert mode (modeless).
    void cxButton1Click();
    /// The item entry on the current row, in rename mode (modeless); nothing on an empty list.
    void cxGrid1DBTableView1CellDblClick();
    /// Re-reads the list and makes the item `iditem` current when it is listed. Throws db::DbError.
    void reabreLista(qint64 iditem = 0);
};

extern Tf_itemConsulta* f_itemConsulta;
