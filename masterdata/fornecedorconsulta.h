#pragma once

#include "core/db/tconexao.h"
#include "core/ui/screens.h"

class DataGrid;
class QPushButton;

namespace db {
class DataQuery;
}

/// Supplier search: every supplier in a grid, "Novo", a double click (or Enter) to change the
/// row, and "Excluir" for a supplier nothing refers to.
class Tf_FornecedorConsulta : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_FornecedorConsulta(QWidget* parent = nullptr);
    ~Tf_FornecedorConsulta() override;

    DataGrid* cxGrid1 = nullptr;
    QPushButton* btnNovo = nullptr;
    QPushButton* btnExcluir = nullptr;
    /// Every supplier, shown by the grid.
    db::DataQuery* Q_Fornecedor = nullptr;
    TConexao FConexao;

    /// Re-reads the list and disables "Excluir".
    void FormActivate() override;
    /// Enables "Excluir" when the current row has a key.
    void cxGrid1DBTableView1CellClick();
    /// Opens the current row in the entry for a change; nothing on an empty list.
    void cxGrid1DBTableView1CellDblClick();
    void btnNovoClick();
    /// Deletes the current supplier, without asking, unless refuellings, expense lines or
    /// transactions name it: then a message says so and nothing is deleted.
    void btnExcluirClick();
    /// Closes and re-opens the list. Throws db::DbError.
    void reabreLista();
};

extern Tf_FornecedorConsulta* f_FornecedorConsulta;
