#pragma once

#include "core/ui/screens.h"

class DataGrid;

/// A branch editing window that exists only as a layout: one tab "Empresa:" with an empty list.
/// Made at start-up; nothing opens it.
class Tf_EditaEmpresa : public ui::Tela {
    Q_OBJECT
  public:
    explicit Tf_EditaEmpresa(QWidget* parent = nullptr);

    DataGrid* cxGrid1 = nullptr;
};

extern Tf_EditaEmpresa* f_EditaEmpresa;
