#include "trips/viagempesquisa.h"

Tf_ViagemPesquisa* f_ViagemPesquisa = nullptr;

Tf_ViagemPesquisa::Tf_ViagemPesquisa(QWidget* parent)
    : ui::Tela(QStringLiteral("f_ViagemPesquisa"), QStringLiteral("Viagem"), parent)
{
}

void Tf_ViagemPesquisa::consuotaPorcodviagem(const QString&) {}
