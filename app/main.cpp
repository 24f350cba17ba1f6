#include "core/startup/aplicacao.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    aplicacao::configuraAmbiente();
    return aplicacao::executar(QApplication::arguments());
}
