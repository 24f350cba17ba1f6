#pragma once

#include "core/ui/screens.h"

class DateEdit;
class QCheckBox;
class QPushButton;
class UpperComboBox;
class UpperLineEdit;

/// Refuelling entry: one refuelling alone (mode 0), on the trip open in the trip editor (mode 1),
/// or a change of an existing one (mode 2).
class Tf_Abastecimento : public ui::Tela {
    Q_OBJECT
public:
    explicit Tf_Abastecimento(QWidget* parent = nullptr);

    /// 0 alone, 1 on the trip editor's trip, 2 change; set by the opener.
    int codoperacao = 0;
    /// The key of the refuelling (set by the opener in mode 2, taken at save in modes 0 and 1).
    QString numabastecimento;

    UpperComboBox* cbFilial = nullptr;
    UpperLineEdit* edtPlaca = nullptr;
    UpperLineEdit* edtVeiculo = nullptr;
    DateEdit* data = nullptr;
    UpperLineEdit* kmAbs = nullptr;
    UpperComboBox* cbCombustivel = nullptr;
    UpperLineEdit* edtQt = nullptr;
    UpperLineEdit* edtValor = nullptr;
    UpperComboBox* cbFornecedor = nullptr;
    UpperComboBox* cbFunc = nullptr;
    UpperLineEdit* edtDocumento = nullptr;
    QCheckBox* ckPago = nullptr;
    QPushButton* cxButton1 = nullptr;

    void carregaFilial();
    void carregaCombustivel();
    void carregaFornec();
    void carregaFunc();
    void limpacampos();
    void Geranumabastecimento();
    void edtPlacaExit();
    void cxButton1Click();
};

extern Tf_Abastecimento* f_Abastecimento;
