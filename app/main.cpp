#include "app/aplicacao.h"
#include "core/ui/ambiente.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ui::configuraAmbiente();
    return aplicacao::executar(QApplication::arguments());
}
