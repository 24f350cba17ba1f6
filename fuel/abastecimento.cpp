#include "fuel/abastecimento.h"

Tf_Abastecimento* f_Abastecimento = nullptr;

Tf_Abastecimento::Tf_Abastecimento(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Abastecimento"), QStringLiteral("Abastecimento"), parent)
{
}

void Tf_Abastecimento::carregaFilial() {}
void Tf_Abastecimento::carregaCombustivel() {}
void Tf_Abastecimento::carregaFornec() {}
void Tf_Abastecimento::carregaFunc() {}
void Tf_Abastecimento::limpacampos() {}
void Tf_Abastecimento::Geranumabastecimento() {}
void Tf_Abastecimento::edtPlacaExit() {}
void Tf_Abastecimento::cxButton1Click() {}
