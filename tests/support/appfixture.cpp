#include "app/aplicacao.h"
#include "core/ui/screens.h"
#include "tests/support/testsupport.h"

// Kept apart from the rest of the test support so that tests of core and schema link no screen.
namespace testsupport {

AppFixture::AppFixture() {
    ui::setNonBlockingModal(true);
    aplicacao::criarTelas();
}

AppFixture::~AppFixture() {
    aplicacao::destruirTelas();
    ui::setNonBlockingModal(false);
}

} // namespace testsupport
