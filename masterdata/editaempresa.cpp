/*
 * Builds a window holding one tabbed panel, captioned "Empresa:", around a grid. No query, signal
 * or handler is attached, so the grid stays empty.
 */
#include "masterdata/editaempresa.h"

#include "core/widgets/datagrid.h"
#include "masterdata/telacadastro.h"

#include <QTabWidget>
#include <QVBoxLayout>

Tf_EditaEmpresa* f_EditaEmpresa = nullptr;

Tf_EditaEmpresa::Tf_EditaEmpresa(QWidget* parent)
    : ui::Tela(QStringLiteral("f_EditaEmpresa"), QStringLiteral("Editar Empresa"), parent) {
    cxGrid1 = new DataGrid;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(telacadastro::painel(this, "cxPageControl1", QStringLiteral("Empresa:"), cxGrid1));
    resize(940, 609);
}
