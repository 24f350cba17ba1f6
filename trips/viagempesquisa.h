#pragma once

#include "core/ui/screens.h"

#include <functional>
#include <memory>

class DataGrid;
class DateEdit;
class QPushButton;
class TFuncoes;
class UpperLineEdit;

namespace db {
class DataQuery;
}

/// Trip search: trips by exit date and branch, the way into the trip editor and the trip sheet.
class Tf_ViagemPesquisa : public ui::Tela {
    Q_OBJECT
public:
    explicit Tf_ViagemPesquisa(QWidget* parent = nullptr);
    ~Tf_ViagemPesquisa() override;

    UpperLineEdit* edtFilial = nullptr;
    UpperLineEdit* edtFantasia = nullptr;
    DateEdit* Data1 = nullptr;
    DateEdit* data2 = nullptr;
    QPushButton* cxButton1 = nullptr;
    DataGrid* cxGrid1 = nullptr;
    QPushButton* cxButton2 = nullptr;
    QPushButton* cxButton3 = nullptr;

    /// The trip list, the selected trip's advance and its gate movement.
    db::DataQuery* ado_Viagem = nullptr;
    db::DataQuery* ado_Adiantamteno = nullptr;
    db::DataQuery* ado_Movimenta = nullptr;

    /// Sets both dates to today; the list is not run again.
    void FormActivate() override;
    void edtFilialExit();
    void consultaFIlial();
    /// "Consultar": trips whose exit date lies between both dates (inclusive), of the typed branch
    /// or of all branches.
    void consulta();
    /// Lists only the trip with this key (called by the trip editor after a save or a delete).
    void consuotaPorcodviagem(const QString& codigo);
    void consultaAdiantamento();
    void consultaMovimentacao();
    /// Copies the selected trip into the trip editor and loads its lines.
    void editaviagem();
    /// Opens the trip detail sheet of the selected trip through `relatorioViagem`; nothing happens
    /// while no sheet is installed.
    void consultaPrint();
    /// The trip detail sheet, given the trip key; installed by the report's module.
    std::function<void(qint64 idviagem)> relatorioViagem;

    void cxButton1Click();
    void cxButton2Click();
    void cxButton3Click();
    void cxGrid1DBTableView1CellDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<TFuncoes> f_Funcoes;
};

extern Tf_ViagemPesquisa* f_ViagemPesquisa;
