#include "fuel/cabastecimento1.h"

Tf_CAbastecimento1* f_CAbastecimento1 = nullptr;

Tf_CAbastecimento1::Tf_CAbastecimento1(QWidget* parent)
    : ui::Tela(QStringLiteral("f_CAbastecimento1"), QStringLiteral("Abastecimento"), parent)
{
}
