/*
 * Builds and runs the desktop program. executar answers --help, opens the database and upgrades
 * its schema, then hands terminal commands off to their own code. Otherwise it discards abandoned
 * trips, asks for a first user when none exists, creates every screen through criarTelas and shows
 * the login window. criarTelas walks the fixed table from entradas, where each factory stores its
 * new screen in a global pointer and may wire it to screens made by earlier rows, so the table's
 * order is also its dependency order. destruirTelas deletes the registered screens in reverse and
 * resets the globals to null.
 */
#include "app/aplicacao.h"

#include "app/copiaseguranca.h"
#include "app/login.h"
#include "app/placeholders.h"
#include "app/primeirousuario.h"
#include "app/principal.h"
#include "app/usuarios.h"
#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/ui/ambiente.h"
#include "core/ui/busyindicator.h"
#include "core/ui/messagebox.h"
#include "core/ui/screens.h"
#include "finance/cadastrabanco.h"
#include "finance/cadastraconta.h"
#include "finance/datamodule.h"
#include "finance/lancartransacao.h"
#include "finance/transacoesfinanceira.h"
#include "fuel/abastecimento.h"
#include "fuel/cabastecimento1.h"
#include "masterdata/cfornecedor.h"
#include "masterdata/consultaveiculo.h"
#include "masterdata/cportaria.h"
#include "masterdata/editaempresa.h"
#include "masterdata/editafuncionario.h"
#include "masterdata/empresa.h"
#include "masterdata/fornecedorconsulta.h"
#include "masterdata/funcionario.h"
#include "masterdata/item.h"
#include "masterdata/itemconsulta.h"
#include "masterdata/modelo.h"
#include "masterdata/tipodetransporte.h"
#include "masterdata/veiculo.h"
#include "reports/relatorio.h"
#include "reports/telagraficos.h"
#include "schema/schema.h"
#include "trips/cadastrodeviagem.h"
#include "trips/fichaviagem.h"
#include "trips/viagempesquisa.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTextStream>

#include <functional>

namespace aplicacao {

namespace {

// One row of the screen table: classe and instancia name the screen's type and instance, titulo is
// its caption, semBorda goes to criaTelaVazia only when the row has no factory, and cria builds
// the real screen.
struct Entrada {
    const char* classe;
    const char* instancia;
    const char* titulo;
    bool semBorda;
    std::function<QObject*()> cria; // empty: an empty window with its caption
};

// The screens in their creation order. The first one is the application's main window.
QList<Entrada> entradas() {
    // Factories run in list order and read globals set by rows above them: f_Principal needs
    // f_Login, f_EditaFuncionario needs f_Funcionario, f_Modelo needs f_TipoDeTransporte,
    // f_Veiculo needs f_Modelo, f_CadastrodeViagem needs f_Abastecimento, F_ConsultaVeiculo needs
    // f_Veiculo, and the last two rows need f_TransacoesFinanceira and DataModule1. Moving a row
    // above one it reads would pass that global on before its screen exists.
    return {
        {"Tf_Login", "f_Login", "Sistema Gerenciador de Quelmar", false,
         [] { return f_Login = new Tf_Login; }},
        {"Tf_Principal", "f_Principal", "Sistema Gerenciador de Quelmar", false,
         [] { return f_Principal = new Tf_Principal(f_Login); }},
        {"Tf_CadastraConta", "f_CadastraConta", "Cadastro de Conta / Banco", false,
         [] { return f_CadastraConta = new Tf_CadastraConta; }},
        {"Tf_CadastraBanco", "f_CadastraBanco", "Cadastro de Banco", false,
         [] { return f_CadastraBanco = new Tf_CadastraBanco; }},
        {"Tf_TransacoesFinanceira", "f_TransacoesFinanceira", "f_TransacoesFinanceira", true,
         [] { return f_TransacoesFinanceira = new Tf_TransacoesFinanceira; }},
        {"Tf_Relatorio", "f_Relatorio", "Relatório", true, [] { return f_Relatorio = new Tf_Relatorio; }},
        {"Tf_Graficos", "f_Graficos", "Gráficos de Faturamento Por Veiculo", false,
         [] { return f_Graficos = new Tf_Graficos; }},
        {"Tf_ViagemPesquisa", "f_ViagemPesquisa", "Viagem", false,
         [] {
             f_ViagemPesquisa = new Tf_ViagemPesquisa;
             // The print callback reads the global f_ViagemPesquisa when it runs, not when it is
             // set, and uses it as the report's parent; the id goes to FichaViagem::imprime as
             // text, so 42 becomes "42".
             f_ViagemPesquisa->relatorioViagem = [](qint64 idviagem) {
                 FichaViagem::imprime(QString::number(idviagem), f_ViagemPesquisa);
             };
             return f_ViagemPesquisa;
         }},
        {"Tf_Empresa", "f_Empresa", "Cadastro de Empresa", false, [] { return f_Empresa = new Tf_Empresa; }},
        {"Tf_EditaEmpresa", "f_EditaEmpresa", "Editar Empresa", false,
         [] { return f_EditaEmpresa = new Tf_EditaEmpresa; }},
        {"Tf_Funcionario", "f_Funcionario", "Cadastro de Funcionario", false,
         [] { return f_Funcionario = new Tf_Funcionario; }},
        {"Tf_CDocumentacao", "f_CDocumentacao", "Cadastro de Documentação", false, {}},
        {"Tf_CPneu", "f_CPneu", "Cadastro de Pneu / Componentes", false, {}},
        {"Tf_Componentes", "f_Componentes", "Cadastro de Componentes", false, {}},
        {"Tf_CFornecedor", "f_CFornecedor", "Cadastro de Fornecedor", false,
         [] { return f_CFornecedor = new Tf_CFornecedor; }},
        {"Tf_CPortaria", "f_CPortaria", "Cadastro de Portaria", false,
         [] { return f_CPortaria = new Tf_CPortaria; }},
        {"Tf_CBombaInterna", "f_CBombaInterna", "Cadastro de Bomba Interna", false, {}},
        {"Tf_Abastecimento", "f_Abastecimento", "Abastecimento", false,
         [] { return f_Abastecimento = new Tf_Abastecimento; }},
        {"Tf_Manutencao", "f_Manutencao", "Manutenção", false, {}},
        {"Tf_MovimentoPortaria", "f_MovimentoPortaria", "Movimento de Portaria", false, {}},
        {"Tf_EditaFuncionario", "f_EditaFuncionario", "Funcionario", false,
         [] { return f_EditaFuncionario = new Tf_EditaFuncionario(f_Funcionario); }},
        {"Tf_TipoDeTransporte", "f_TipoDeTransporte", "Cadastro de Modelo", false,
         [] { return f_TipoDeTransporte = new Tf_TipoDeTransporte; }},
        {"Tf_Modelo", "f_Modelo", "Modelo", false,
         [] {
             f_Modelo = new Tf_Modelo;
             // f_TipoDeTransporte was created by the row above, so it already exists here.
             f_Modelo->entregaCadastro(f_TipoDeTransporte);
             return f_Modelo;
         }},
        {"Tf_Veiculo", "f_Veiculo", "Cadastro de Veiculo", false,
         [] {
             f_Veiculo = new Tf_Veiculo;
             f_Veiculo->entregaModelos(f_Modelo);
             return f_Veiculo;
         }},
        {"Tf_CadastrodeViagem", "f_CadastrodeViagem", "Viagem", false,
         [] {
             f_CadastrodeViagem = new Tf_CadastrodeViagem;
             f_CadastrodeViagem->entregaViagem(f_Abastecimento);
             return f_CadastrodeViagem;
         }},
        {"TF_ConsultaVeiculo", "F_ConsultaVeiculo", "Veiculo", false,
         [] {
             F_ConsultaVeiculo = new TF_ConsultaVeiculo;
             F_ConsultaVeiculo->entregaCadastro(f_Veiculo);
             return F_ConsultaVeiculo;
         }},
        {"Tf_FornecedorConsulta", "f_FornecedorConsulta", "Fornecedor", false,
         [] { return f_FornecedorConsulta = new Tf_FornecedorConsulta; }},
        {"Tf_CAbastecimento1", "f_CAbastecimento1", "Abastecimento", false,
         [] { return f_CAbastecimento1 = new Tf_CAbastecimento1; }},
        {"Tf_Item", "f_Item", "Cadastro De Item", false, [] { return f_Item = new Tf_Item; }},
        {"Tf_itemConsulta", "f_itemConsulta", "Item", false,
         [] { return f_itemConsulta = new Tf_itemConsulta; }},
        {"Tf_CadastroConta", "f_CadastroConta", "Cadastro De Conta", false, {}},
        {"Tf_relacionaTransacao", "f_relacionaTransacao", "Relacionar Transação", true, {}},
        {"Tf_ConsultaForTrans", "f_ConsultaForTrans", "Consulta", true, {}},
        {"TDataModule1", "DataModule1", "", false,
         [] {
             DataModule1 = new TDataModule1;
             // The data module is created after f_TransacoesFinanceira, so that screen is linked
             // to it here rather than in its own factory.
             f_TransacoesFinanceira->ligaDados(DataModule1);
             return DataModule1;
         }},
        {"Tf_LancarTransacao", "f_LancarTransacao", "f_LancarTransacao", true,
         [] {
             // Takes DataModule1 from the previous row, then is handed to f_TransacoesFinanceira.
             f_LancarTransacao = new Tf_LancarTransacao(DataModule1);
             f_TransacoesFinanceira->entregaLancamento(f_LancarTransacao);
             return f_LancarTransacao;
         }},
    };
}

// The commands that run in the terminal and end: they report there, not in message boxes.
bool comandoDeTerminal(const QStringList& arguments) {
    // Consulted only when opening the database fails, to decide whether a message box joins the
    // stderr report; e.g. "--restaurar" among the arguments returns true, while "--nome" alone
    // returns false.
    for (const char* opcao : {"--usuario", "--copia-seguranca", "--restaurar"})
        if (arguments.contains(QLatin1String(opcao)))
            return true;
    return false;
}

// Moves the widget so its frame rectangle is centred in the primary screen's available area; with
// no primary screen the widget stays where it is.
void centra(QWidget* w) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r = w->frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        w->move(r.topLeft());
    }
}

} // namespace

// Each row's factory runs or, when the row has none, criaTelaVazia gets its names, caption and
// semBorda; every result is registered with ui::screens in table order, the order destruirTelas
// later reverses.
void criarTelas() {
    // Lists that take long to read show that they are loading and can be cancelled.
    ui::BusyIndicator::install();
    for (const Entrada& e : entradas()) {
        QObject* screen =
            e.cria ? e.cria() : criaTelaVazia(e.classe, e.instancia, QString::fromUtf8(e.titulo), e.semBorda);
        ui::screens::add(screen);
    }
}

void destruirTelas() {
    // A screen may own another for a while (a child window beside a modal one), and f_Principal is
    // owned by f_Login: guarded pointers let each go exactly once, with whichever owner goes first.
    QList<QPointer<QObject>> all;
    // The registry is copied into guarded pointers and cleared before anything is deleted, so it
    // never holds a screen that is being deleted.
    for (QObject* o : ui::screens::all())
        all << o;
    ui::screens::clear();
    ui::BusyIndicator::uninstall();
    // Reverse creation order: later screens, which were given pointers to earlier ones, go first.
    // A screen already deleted by its owner leaves a null QPointer, and deleting null does
    // nothing.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        delete it->data();
    // The globals are plain pointers, so they are reset by hand; a later criarTelas then starts
    // from null.
    f_Login = nullptr;
    f_Principal = nullptr;
    DataModule1 = nullptr;
    f_CadastraConta = nullptr;
    f_CadastraBanco = nullptr;
    f_TransacoesFinanceira = nullptr;
    f_LancarTransacao = nullptr;
    f_ViagemPesquisa = nullptr;
    f_CadastrodeViagem = nullptr;
    f_Abastecimento = nullptr;
    f_CAbastecimento1 = nullptr;
    f_Empresa = nullptr;
    f_EditaEmpresa = nullptr;
    f_Funcionario = nullptr;
    f_EditaFuncionario = nullptr;
    f_TipoDeTransporte = nullptr;
    f_Modelo = nullptr;
    f_Veiculo = nullptr;
    F_ConsultaVeiculo = nullptr;
    f_Relatorio = nullptr;
    f_FornecedorConsulta = nullptr;
    f_CFornecedor = nullptr;
    f_itemConsulta = nullptr;
    f_Item = nullptr;
    f_CPortaria = nullptr;
    f_Graficos = nullptr;
}

int executar(const QStringList& arguments, bool runLoop) {
    QTextStream err(stderr);
    // --help or -h anywhere in the arguments prints the usage to stdout and returns 0 before the
    // database is touched.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout)
            << "Uso: quelmar                         inicia o sistema\n"
               "     quelmar --usuario LOGIN [--nome NOME]   cadastra um usuário ou troca sua senha\n"
               "     quelmar --copia-seguranca ARQUIVO     grava uma cópia de segurança do banco SQLite\n"
               "     quelmar --restaurar ARQUIVO           restaura uma cópia de segurança (os dados atuais\n"
               "                                           ficam guardados ao lado do banco)\n"
               "A senha é lida do terminal (ou da entrada padrão), nunca da linha de comando.\n";
        return 0;
    }
    try {
        // Settings, connection and schema upgrade come first; the terminal commands below also run
        // on the upgraded schema.
        db::Database::open(db::Settings::load());
        schema::upgrade(db::Database::connection());
    } catch (const db::DbError& e) {
        err << e.text() << "\n";
        err.flush();
        // A message box joins stderr unless this is a terminal command run without the loop:
        // runLoop false with --usuario only prints, while runLoop true shows the box even for
        // --usuario.
        if (runLoop || !comandoDeTerminal(arguments))
            ui::messageBox(e.text(), ui::tituloAplicacao(), ui::MB_OK | ui::MB_ICONERROR);
        return 1;
    }
    // --usuario is checked before the backup options, so a run naming both only manages the user;
    // each command returns its own exit code without building any screen.
    if (arguments.contains(QStringLiteral("--usuario")))
        return usuarios::comandoUsuario(arguments);
    if (arguments.contains(QStringLiteral("--copia-seguranca")) || arguments.contains(QStringLiteral("--restaurar")))
        return copiaseguranca::comando(arguments);

    // New trips left unsaved by a desktop that ended (a crash, a power cut) are discarded once
    // old; a failure here only leaves them for the next start.
    try {
        Tf_CadastrodeViagem::descartaViagensAbandonadas(QDateTime::currentDateTime());
    } catch (const db::DbError& e) {
        err << e.text() << "\n";
        err.flush();
    }

    // The first-user dialog runs only with the loop and only while no user exists; cancelling it
    // ends the program with 0 before any screen is built.
    if (runLoop && !schema::hasUsers(db::Database::connection())) {
        Tf_PrimeiroUsuario primeiro;
        centra(&primeiro);
        if (primeiro.exec() != QDialog::Accepted)
            return 0;
    }

    criarTelas();
    centra(f_Login);
    f_Login->show();
    // Without the loop this returns 0 with the screens built, the login shown and the database
    // open; nothing here tears them down.
    if (!runLoop)
        return 0;
    const int code = QApplication::exec();
    // Screens go before the database closes, since screens such as the login and the data module
    // hold queries on the connection.
    destruirTelas();
    db::Database::close();
    return code;
}

} // namespace aplicacao
