#pragma once

#include "core/ui/screens.h"

class DataGrid;
class DateEdit;
class QLabel;
class QPushButton;
class UpperLineEdit;

namespace db {
class DataQuery;
}

/// Refuelling search: refuellings by date and branch, and the way to a new refuelling alone.
class Tf_CAbastecimento1 : public ui::Tela {
    Q_OBJECT
public:
    explicit Tf_CAbastecimento1(QWidget* parent = nullptr);
    ~Tf_CAbastecimento1() override;

    UpperLineEdit* edtFilial = nullptr;
    UpperLineEdit* edtFantasia = nullptr;
    DateEdit* Data1 = nullptr;
    DateEdit* data2 = nullptr;
    QPushButton* cxButton1 = nullptr;
    QPushButton* cxButton2 = nullptr;
    DataGrid* cxGrid1 = nullptr;

    /// The branch of the code typed.
    db::DataQuery* Q_Filial = nullptr;

    /// Lists the refuellings of the period, of every branch or of the branch typed, by date; both
    /// ends of the period included. Throw db::DbError (the handlers show it); the list then stays.
    void consulta();
    void consultacomFilial();
    /// Shows the trade name of the typed branch code.
    void consultaFilial();

    void cxButton1Click();
    void cxButton2Click();
    void edtFilialExit();
    /// Both dates become today; the list stays as it is.
    void FormActivate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Reads the period; a message and false when a date is missing or not a date.
    bool lePeriodo(QDate& inicio, QDate& fim);
    void pesquisa(const QString& filtro, const QVariantMap& params);
};

extern Tf_CAbastecimento1* f_CAbastecimento1;
