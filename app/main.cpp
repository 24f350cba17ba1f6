#include "app/aplicacao.h"
#include "core/ui/ambiente.h"
#include "core/ui/aplicacaoprotegida.h"

int main(int argc, char* argv[]) {
    // A database failure no handler caught is shown, and the program goes on.
    ui::AplicacaoProtegida app(argc, argv);
    ui::configuraAmbiente();
    return aplicacao::executar(QApplication::arguments());
}
