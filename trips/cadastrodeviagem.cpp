#include "trips/cadastrodeviagem.h"

Tf_CadastrodeViagem* f_CadastrodeViagem = nullptr;

Tf_CadastrodeViagem::Tf_CadastrodeViagem(QWidget* parent)
    : ui::Tela(QStringLiteral("f_CadastrodeViagem"), QStringLiteral("Viagem"), parent)
{
}

void Tf_CadastrodeViagem::atualizaAbastecimento(const QString&) {}
