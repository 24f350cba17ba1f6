/*
 * The main menu window. The constructor builds the menu tree through the submenu/item helpers,
 * naming every menu and action. Most actions find a screen in the ui::screens registry by instance
 * name and show it modelessly or modally. Some items have no handler, and some are hidden, with
 * some of those also disabled. closeEvent and mostrar work as a pair: closing records and hides
 * every visible registered window, and the next mostrar shows those that still exist.
 * avisaHabilitacoes creates the licence notice lazily and refreshes it at each call.
 */
#include "app/principal.h"

#include "app/copiaseguranca.h"
#include "core/db/settings.h"
#include "core/ui/screens.h"
#include "masterdata/avisohabilitacao.h"
#include "masterdata/editafuncionario.h"
#include "masterdata/empresa.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

#include <utility>

Tf_Principal* f_Principal = nullptr;

namespace {

// When no registered screen has that instance name, or it is not a widget, the click does nothing.
void showScreen(const char* instance) {
    if (auto* w = qobject_cast<QWidget*>(ui::screens::find(QString::fromLatin1(instance))))
        ui::show(w);
}

// Needs a QDialog for the modal display; any other registered object, or none, is ignored.
void showScreenModal(const char* instance) {
    if (auto* d = qobject_cast<QDialog*>(ui::screens::find(QString::fromLatin1(instance))))
        ui::showModal(d);
}

// Hiding alone leaves the action enabled; `disable` also keeps it disabled should it be made
// visible again.
void esconde(QAction* a, bool disable) {
    a->setVisible(false);
    if (disable)
        a->setEnabled(false);
}

} // namespace

Tf_Principal::Tf_Principal(QWidget* owner)
    : QMainWindow(owner, Qt::Window) {
    setObjectName(QStringLiteral("f_Principal"));
    setWindowTitle(QStringLiteral("Sistema Gerenciador de Quelmar"));
    resize(933, 631);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("areaCliente"));
    setCentralWidget(central);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);

    QMenu* cadastros = submenu(MainMenu1, QStringLiteral("Cadastros1"), QStringLiteral("Cadastros"));
    item(cadastros, QStringLiteral("Empresa1"), QStringLiteral("Empresa"), &Tf_Principal::Empresa1Click);
    item(cadastros, QStringLiteral("Funcionario1"), QStringLiteral("Funcionario"),
         &Tf_Principal::Funcionario1Click);
    QMenu* veiculo = submenu(cadastros, QStringLiteral("Veiculo1"), QStringLiteral("Veiculo"));
    item(veiculo, QStringLiteral("Veiculo2"), QStringLiteral("Veiculo"), &Tf_Principal::Veiculo2Click);
    // Hidden and disabled, while "Pneu1" below is hidden but left enabled.
    esconde(item(veiculo, QStringLiteral("Documentao1"), QStringLiteral("Documentação"),
                 &Tf_Principal::Documentao1Click),
            true);
    item(cadastros, QStringLiteral("Fornecedor1"), QStringLiteral("Fornecedor"),
         &Tf_Principal::Fornecedor1Click);
    QMenu* itens = submenu(cadastros, QStringLiteral("Itens1"), QStringLiteral("Itens"));
    item(itens, QStringLiteral("Item1"), QStringLiteral("Item"), &Tf_Principal::Item1Click);
    esconde(
        item(itens, QStringLiteral("Pneu1"), QStringLiteral("Pneu / Componentes"), &Tf_Principal::Pneu1Click),
        false);
    item(cadastros, QStringLiteral("Portaria1"), QStringLiteral("Portaria"), &Tf_Principal::Portaria1Click);
    esconde(item(cadastros, QStringLiteral("Bomba1"), QStringLiteral("Bomba Interna"),
                 &Tf_Principal::Bomba1Click),
            true);
    QMenu* financeiroCad = submenu(cadastros, QStringLiteral("Banco1"), QStringLiteral("Financeiro"));
    item(financeiroCad, QStringLiteral("Banco2"), QStringLiteral("Banco"), &Tf_Principal::Banco2Click);
    item(financeiroCad, QStringLiteral("Conta1"), QStringLiteral("Conta"), &Tf_Principal::Conta1Click);

    QMenu* financeiro = submenu(MainMenu1, QStringLiteral("Financeiro1"), QStringLiteral("Financeiro"));
    item(financeiro, QStringLiteral("ransaes1"), QStringLiteral("Transações Bancária"),
         &Tf_Principal::ransaes1Click);

    esconde(item(MainMenu1, QStringLiteral("MovimentodePortaria1"), QStringLiteral("Movimento de Portaria"),
                 &Tf_Principal::MovimentodePortaria1Click),
            true);
    item(MainMenu1, QStringLiteral("Abastecimento1"), QStringLiteral("Abastecimento"),
         &Tf_Principal::Abastecimento1Click);
    // With a null handler the entry exists only for its name and place; triggering it does
    // nothing.
    esconde(item(MainMenu1, QStringLiteral("Despesas1"), QStringLiteral("Despesas"), nullptr), true);
    esconde(item(MainMenu1, QStringLiteral("Manuteno1"), QStringLiteral("Manutenção"),
                 &Tf_Principal::Manuteno1Click),
            true);
    item(MainMenu1, QStringLiteral("Viagem1"), QStringLiteral("Viagem"), &Tf_Principal::Viagem1Click);

    QMenu* estoque =
        submenu(MainMenu1, QStringLiteral("ControledeEstoque1"), QStringLiteral("Controle de Estoque"));
    item(estoque, QStringLiteral("Pneu3"), QStringLiteral("Pneu"), nullptr);
    item(estoque, QStringLiteral("Componentes2"), QStringLiteral("Componentes"), nullptr);
    item(estoque, QStringLiteral("BombaInterna1"), QStringLiteral("Bomba Interna"), nullptr);
    item(estoque, QStringLiteral("EntradaporXML1"), QStringLiteral("Entrada por XML"), nullptr);
    // Hiding the submenu's own action hides the whole submenu with its four handler-less items.
    esconde(estoque->menuAction(), true);
    QMenu* documentacao =
        submenu(MainMenu1, QStringLiteral("Pneu2"), QStringLiteral("Controle de Documentação"));
    item(documentacao, QStringLiteral("Agendamento1"), QStringLiteral("Gerenciamento de Vencimentos"),
         nullptr);
    item(documentacao, QStringLiteral("Multas1"), QStringLiteral("Infrações"), nullptr);
    esconde(documentacao->menuAction(), true);
    esconde(item(MainMenu1, QStringLiteral("Sinistros1"), QStringLiteral("Sinistros"), nullptr), true);

    QMenu* relatorios = submenu(MainMenu1, QStringLiteral("Relatorios1"), QStringLiteral("Relatorios"));
    item(relatorios, QStringLiteral("FaturamentoPorVeiculo1"), QStringLiteral("Faturamento Por Veiculo"),
         &Tf_Principal::FaturamentoPorVeiculo1Click);
    QMenu* sistema = submenu(MainMenu1, QStringLiteral("Sistema1"), QStringLiteral("Sistema"));
    item(sistema, QStringLiteral("CopiadeSeguranca1"), QStringLiteral("Cópia de Segurança…"),
         &Tf_Principal::CopiadeSeguranca1Click);
    item(sistema, QStringLiteral("RestaurarCopia1"), QStringLiteral("Restaurar Cópia de Segurança…"),
         &Tf_Principal::RestaurarCopia1Click);
    // An action placed directly on the bar, so "Sair" acts on a single click without opening a
    // menu.
    item(MainMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"), &Tf_Principal::Sair1Click);
}

// The same name goes on the menu and on its menu action, so a lookup by name finds either object.
QMenu* Tf_Principal::submenu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

QMenu* Tf_Principal::submenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

// Without a handler the action is created but nothing is connected to it.
QAction* Tf_Principal::item(QMenu* menu, const QString& name, const QString& caption,
                            void (Tf_Principal::*handler)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (handler)
        connect(a, &QAction::triggered, this, handler);
    return a;
}

// The bar overload puts a clickable entry on the menu bar itself rather than inside a menu.
QAction* Tf_Principal::item(QMenuBar* bar, const QString& name, const QString& caption,
                            void (Tf_Principal::*handler)()) {
    QAction* a = bar->addAction(caption);
    a->setObjectName(name);
    if (handler)
        connect(a, &QAction::triggered, this, handler);
    return a;
}

void Tf_Principal::mostrar() {
    // Sets the geometry that un-maximising will restore, centred on the login window. A login
    // centred at (960,540) gives a 933×631 rectangle at (494,225). When already maximised, the
    // stored normal geometry is kept.
    if (parentWidget() && !isMaximized()) {
        // The normal-state geometry: centred on the login window.
        QRect r(QPoint(0, 0), QSize(933, 631));
        r.moveCenter(parentWidget()->geometry().center());
        setGeometry(r);
    }
    showMaximized();
    raise();
    activateWindow();
    // The screens "Sair" hid come back above the menu, as they were.
    const QList<QPointer<QWidget>> telas = std::exchange(m_telasEscondidas, {});
    for (const QPointer<QWidget>& w : telas)
        if (w)
            ui::show(w);
}

void Tf_Principal::closeEvent(QCloseEvent* event) {
    // The base class decides acceptance; if the close was ignored, nothing is hidden.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    for (QObject* o : ui::screens::all()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Skips this window, its owner (the login window), embedded widgets and hidden windows, so
        // only what the operator could see is recorded and later restored.
        if (!w || w == this || w == parentWidget() || !w->isWindow() || !w->isVisible())
            continue;
        m_telasEscondidas << w;
        w->hide();
    }
}

void Tf_Principal::avisaHabilitacoes(const QDate& hoje) {
    // Created once, as a child of this window, and reused by later logins.
    if (!avisoHabilitacao) {
        avisoHabilitacao = new Tf_AvisoHabilitacao(this);
        // The callback opens the employee editor on the given registration number; when that
        // screen does not exist, it does nothing.
        avisoHabilitacao->abreHabilitacoes = [](qint64 matricula) {
            if (!f_EditaFuncionario)
                return;
            f_EditaFuncionario->mostraFuncionario(matricula);
            showScreen("f_EditaFuncionario");
        };
    }
    // The warning period is read from the settings at each call. When nothing is due, a notice
    // left from an earlier login is hidden.
    if (avisoHabilitacao->carrega(hoje, db::Settings::load().licenceWarningDays))
        ui::show(avisoHabilitacao);
    else
        avisoHabilitacao->hide();
}

void Tf_Principal::Empresa1Click() {
    // The list shows the branches as they are now.
    if (f_Empresa)
        f_Empresa->abreFilial();
    showScreen("f_Empresa");
}
void Tf_Principal::Funcionario1Click() {
    // Always an empty search.
    if (f_EditaFuncionario)
        f_EditaFuncionario->limpaPesquisa();
    showScreen("f_EditaFuncionario");
}
void Tf_Principal::Veiculo2Click() {
    showScreen("F_ConsultaVeiculo");
}
void Tf_Principal::Documentao1Click() {
    showScreen("f_CDocumentacao");
}
void Tf_Principal::Fornecedor1Click() {
    showScreen("f_FornecedorConsulta");
}
void Tf_Principal::Item1Click() {
    showScreen("f_itemConsulta");
}
void Tf_Principal::Pneu1Click() {
    showScreen("f_CPneu");
}
void Tf_Principal::Portaria1Click() {
    showScreen("f_CPortaria");
}
void Tf_Principal::Bomba1Click() {
    showScreen("f_CBombaInterna");
}
void Tf_Principal::Banco2Click() {
    // The financial entries and the report use the modal path; the other registered screens open
    // modelessly.
    showScreenModal("f_CadastraBanco");
}
void Tf_Principal::Conta1Click() {
    showScreenModal("f_CadastraConta");
}
void Tf_Principal::ransaes1Click() {
    showScreenModal("f_TransacoesFinanceira");
}
void Tf_Principal::MovimentodePortaria1Click() {
    showScreen("f_MovimentoPortaria");
}
void Tf_Principal::Abastecimento1Click() {
    showScreen("f_CAbastecimento1");
}
void Tf_Principal::Manuteno1Click() {
    showScreen("f_Manutencao");
}
void Tf_Principal::Viagem1Click() {
    showScreen("f_ViagemPesquisa");
}
void Tf_Principal::FaturamentoPorVeiculo1Click() {
    showScreenModal("f_Relatorio");
}
void Tf_Principal::CopiadeSeguranca1Click() {
    copiaseguranca::copiaPeloMenu(this);
}
void Tf_Principal::RestaurarCopia1Click() {
    copiaseguranca::restauraPeloMenu(this);
}
void Tf_Principal::Sair1Click() {
    // Goes through closeEvent, which hides every open screen along with this window.
    close();
}
