/*
 * Backs up and restores the session's SQLite database, from the terminal through comando and from
 * the menu through copiaPeloMenu and restauraPeloMenu. Each entry refuses a PostgreSQL session and
 * explains the server tools instead. A backup is one call to db::sqlitefile::backup with an
 * optional progress callback. A restore copies the chosen file beside the database, checks its
 * integrity, opens the copy on a separate connection to check and upgrade its schema, saves the
 * current data aside, and only then loads the copy, loading the saved data back if the result has
 * the wrong schema version. Refusals travel as db::DbError, whose text each caller reports.
 */
#include "app/copiaseguranca.h"

#include "core/db/database.h"
#include "core/db/dberror.h"
#include "core/ui/ambiente.h"
#include "core/ui/messagebox.h"
#include "core/ui/screens.h"
#include "schema/schema.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QUuid>

#include <memory>

namespace copiaseguranca {

namespace {

// QSettings key for the folder of the last chosen file, so the dialogs open there next time.
const QString kPastaKey = QStringLiteral("copiaseguranca/pasta");
// Name of the extra connection preparaCopia opens on the restore copy, apart from the session's
// own connection.
const QString kConexaoRestauracao = QStringLiteral("quelmar-restauracao");

// A function-local static, so the test hook starts empty and lives as long as the program.
EscolheArquivo& escolha() {
    static EscolheArquivo e;
    return e;
}

QString nativo(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Every refusal becomes a db::DbError, which comando and the menu entries catch and report.
[[noreturn]] void recusa(const QString& texto) {
    throw db::DbError(texto);
}

// Guards grava and restaura themselves, since they can be called directly and not only through the
// entries that check the engine first.
void exigeSqlite() {
    if (db::Database::engine() != db::Engine::SQLite)
        recusa(explicacaoPostgres());
}

QString caminhoDoBanco() {
    return db::sqlitefile::pathOf(db::Database::connection());
}

// Compares resolved paths, so a link or relative path to the live database counts as the same
// file; a missing file never matches, because its canonical path is empty.
bool mesmoArquivo(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// Removes the file and the journal, WAL and shared-memory files SQLite may keep beside it; a file
// that is not there is simply skipped by the failed remove.
void removeComCompanheiros(const QString& path) {
    for (const char* sufixo : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(sufixo));
}

// Opens a copy as a database of its own, checks that it belongs to this system and that this
// version can read it, and brings an older schema up to date.
void preparaCopia(const QString& copia, const QString& origem) {
    // The session's settings pointed at the copy, so only the engine and the path change.
    db::Settings s = db::Database::settings();
    s.engine = db::Engine::SQLite;
    s.sqlitePath = copia;
    // Errors are collected in erro rather than thrown at once, so the extra connection is always
    // closed before any refusal.
    QString erro;
    {
        // The handle lives only in this block, so it is destroyed before closeExtra removes the
        // connection, which Qt expects of a connection being removed.
        QSqlDatabase banco = db::Database::openExtra(kConexaoRestauracao, s);
        try {
            // A file counts as this system's only if it has both the schema-version table and the
            // user table; otherwise versao stays 0 and it is refused. With current version 5, a
            // copy at 3 is upgraded in place and one at 7 is refused as newer.
            const bool doSistema =
                banco.tables().contains(QStringLiteral("VERSAOESQUEMA"), Qt::CaseInsensitive) &&
                banco.tables().contains(QStringLiteral("USUARIO"), Qt::CaseInsensitive);
            const int versao = doSistema ? schema::installedVersion(banco) : 0;
            if (versao <= 0)
                erro = QStringLiteral("O arquivo %1 não é uma cópia de segurança deste sistema.")
                           .arg(nativo(origem));
            else if (versao > schema::currentVersion())
                erro =
                    QStringLiteral("A cópia %1 é de uma versão mais nova do sistema (esquema %2; esta versão "
                                   "usa o esquema %3). Atualize o sistema antes de restaurá-la.")
                        .arg(nativo(origem))
                        .arg(versao)
                        .arg(schema::currentVersion());
            else if (versao < schema::currentVersion())
                schema::upgrade(banco);
        } catch (const db::DbError& e) {
            erro = QStringLiteral("Não foi possível ler a cópia %1: %2").arg(nativo(origem), e.text());
        }
    }
    db::Database::closeExtra(kConexaoRestauracao);
    if (!erro.isEmpty())
        recusa(erro);
}

// The remembered folder if it still exists, else Documents, else the home folder.
QString pastaInicial() {
    const QString salva = QSettings().value(kPastaKey).toString();
    if (!salva.isEmpty() && QFileInfo(salva).isDir())
        return salva;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documentos.isEmpty() ? QDir::homePath() : documentos;
}

QString perguntaArquivo(QWidget* janela, bool gravar) {
    const QString filtro = QStringLiteral("Cópia de segurança (*.db *.sqlite *.bak);;Todos os arquivos (*)");
    // Saving suggests a file named with today's date in ISO form inside that folder; opening just
    // starts in the folder.
    const QString sugerido =
        gravar
            ? QDir(pastaInicial())
                  .filePath(
                      QStringLiteral("quelmar-copia-%1.db").arg(QDate::currentDate().toString(Qt::ISODate)))
            : pastaInicial();
    QString arquivo;
    // The test hook, when set, answers in place of both dialogs; its empty answer acts as a
    // cancel.
    if (escolha())
        arquivo = escolha()(gravar, sugerido);
    else if (gravar)
        arquivo =
            QFileDialog::getSaveFileName(janela, QStringLiteral("Cópia de Segurança"), sugerido, filtro);
    else
        arquivo = QFileDialog::getOpenFileName(janela, QStringLiteral("Restaurar Cópia de Segurança"),
                                               sugerido, filtro);
    // Only a chosen file updates the remembered folder; a cancel keeps the old one.
    if (!arquivo.isEmpty())
        QSettings().setValue(kPastaKey, QFileInfo(arquivo).absolutePath());
    return arquivo;
}

void informa(const QString& texto) {
    ui::messageBox(texto, ui::tituloAplicacao(), ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Screens other than the login and the main menu that are open: their lists would show data
// that a restore replaces.
bool haTelasAbertas(QWidget* janela) {
    // Skips non-widgets, hidden screens, the calling window and the login; the first other visible
    // screen is enough to answer true.
    for (QObject* o : ui::screens::all()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isVisible() || w == janela || w->objectName() == QLatin1String("f_Login"))
            continue;
        return true;
    }
    return false;
}

} // namespace

// The name is fixed, with no date or counter, so every restore uses the same path.
QString caminhoDadosAnteriores() {
    return caminhoDoBanco() + QStringLiteral(".antes-da-restauracao");
}

QString explicacaoPostgres() {
    const db::Settings& s = db::Database::settings();
    return QStringLiteral(
               "O banco de dados está num servidor PostgreSQL (%1). A cópia de segurança e a restauração "
               "são feitas com as ferramentas do próprio servidor, pelo administrador do banco:\n\n"
               "Cópia:\n  pg_dump -h %2 -p %3 -U %4 -Fc -f quelmar.dump %5\n\n"
               "Restauração (com o sistema fechado em todos os computadores):\n"
               "  pg_restore -h %2 -p %3 -U %4 -d %5 --clean --if-exists quelmar.dump")
        .arg(s.describe(), s.host, QString::number(s.port), s.user, s.database);
}

// When a progress callback is given it is passed through; copiaPeloMenu's returns false after
// Cancel and then treats the resulting error as no error.
void grava(const QString& arquivo, const db::sqlitefile::Progress& progresso) {
    exigeSqlite();
    db::sqlitefile::backup(caminhoDoBanco(), arquivo, progresso);
}

QString restaura(const QString& arquivo) {
    exigeSqlite();
    const QString banco = caminhoDoBanco();
    // Cheap checks come first: a missing file, the live database itself, and a file that does not
    // look like SQLite are refused before anything is copied.
    if (!QFileInfo::exists(arquivo))
        recusa(QStringLiteral("O arquivo %1 não existe.").arg(nativo(arquivo)));
    if (mesmoArquivo(arquivo, banco))
        recusa(QStringLiteral("O arquivo %1 é o próprio banco de dados em uso.").arg(nativo(arquivo)));
    if (!db::sqlitefile::looksLikeDatabase(arquivo))
        recusa(
            QStringLiteral("O arquivo %1 não é uma cópia de segurança deste sistema.").arg(nativo(arquivo)));

    // Everything is checked and upgraded on a copy of the file, beside the database; the data in
    // use is only touched once the copy has opened as a sound database of this system.
    const QString copia = QFileInfo(banco).absoluteDir().filePath(
        QStringLiteral(".restauracao-%1.db").arg(QUuid::createUuid().toString(QUuid::Id128).left(8)));
    // Removes the temporary copy and its companion files however restaura leaves, by return or by
    // exception.
    struct Limpa {
        QString path;
        ~Limpa() { removeComCompanheiros(path); }
    } limpa{copia};
    if (!QFile::copy(arquivo, copia))
        recusa(QStringLiteral("Não foi possível ler o arquivo %1.").arg(nativo(arquivo)));
    // A WAL file beside the backup may hold committed pages not yet in the main file, so it
    // travels with the copy under the matching name.
    if (QFileInfo::exists(arquivo + QStringLiteral("-wal")))
        QFile::copy(arquivo + QStringLiteral("-wal"), copia + QStringLiteral("-wal"));
    const QString problema = db::sqlitefile::integrityProblem(copia);
    if (!problema.isEmpty())
        recusa(QStringLiteral("A cópia %1 não passou na verificação de integridade: %2. Nada foi alterado.")
                   .arg(nativo(arquivo), problema));
    preparaCopia(copia, arquivo);

    // Reached only after the copy passed every check: the current data is saved aside, then the
    // copy is loaded into the live connection.
    const QString anteriores = caminhoDadosAnteriores();
    db::sqlitefile::backup(banco, anteriores);
    db::sqlitefile::load(db::Database::connection(), copia);
    // A load that leaves any version other than the current one is undone by loading the saved
    // data back before refusing.
    if (schema::installedVersion(db::Database::connection()) != schema::currentVersion()) {
        db::sqlitefile::load(db::Database::connection(), anteriores);
        recusa(QStringLiteral("A cópia %1 não pôde ser restaurada; os dados atuais foram mantidos.")
                   .arg(nativo(arquivo)));
    }
    return anteriores;
}

// Exit codes: 2 for usage errors or a PostgreSQL session, 1 for a refused or failed operation, 0
// on success. --copia-seguranca wins when both options appear; e.g. "--restaurar" as the last
// argument has no file after it and returns 2.
int comando(const QStringList& argumentos) {
    QTextStream err(stderr);
    const bool gravar = argumentos.contains(QStringLiteral("--copia-seguranca"));
    const QString opcao = gravar ? QStringLiteral("--copia-seguranca") : QStringLiteral("--restaurar");
    const int at = int(argumentos.indexOf(opcao));
    if (at < 0 || at + 1 >= argumentos.size() || argumentos.at(at + 1).trimmed().isEmpty()) {
        err << "Uso: quelmar --copia-seguranca ARQUIVO | quelmar --restaurar ARQUIVO\n";
        return 2;
    }
    const QString arquivo = argumentos.at(at + 1);
    if (db::Database::engine() != db::Engine::SQLite) {
        err << explicacaoPostgres() << "\n";
        return 2;
    }
    try {
        if (gravar) {
            grava(arquivo);
            err << "Cópia de segurança gravada em " << nativo(arquivo) << " (" << QFileInfo(arquivo).size()
                << " bytes).\n";
        } else {
            const QString anteriores = restaura(arquivo);
            err << "Cópia de segurança " << nativo(arquivo)
                << " restaurada. Os dados anteriores foram guardados em " << nativo(anteriores) << ".\n";
        }
        return 0;
    } catch (const db::DbError& e) {
        err << e.text() << "\n";
        return 1;
    }
}

void copiaPeloMenu(QWidget* janela) {
    if (db::Database::engine() != db::Engine::SQLite) {
        informa(explicacaoPostgres());
        return;
    }
    const QString arquivo = perguntaArquivo(janela, true);
    if (arquivo.isEmpty())
        return;
    QProgressDialog progresso(QStringLiteral("Gravando a cópia de segurança…"), QStringLiteral("Cancelar"), 0,
                              100, janela);
    progresso.setObjectName(QStringLiteral("progressoCopia"));
    progresso.setWindowTitle(QStringLiteral("Cópia de Segurança"));
    progresso.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the copy runs longer than 400 ms.
    progresso.setMinimumDuration(400);
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        grava(arquivo, [&progresso](int feito, int total) {
            // total may be 0, so the maximum is at least 1, and feito is capped at total: 120 of
            // 100 shows 100. Returning false asks the copy to stop.
            progresso.setMaximum(std::max(total, 1));
            progresso.setValue(std::min(feito, total));
            return !progresso.wasCanceled();
        });
        QApplication::restoreOverrideCursor();
        // Hides the progress dialog before the outcome box appears.
        progresso.reset();
        informa(QStringLiteral("Cópia de segurança gravada em %1 (%2).")
                    .arg(nativo(arquivo), QLocale().formattedDataSize(QFileInfo(arquivo).size())));
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        const bool cancelada = progresso.wasCanceled(); // the operator stopped it: nothing to report
        progresso.reset();
        if (!cancelada)
            ui::showError(e.text());
    }
}

void restauraPeloMenu(QWidget* janela) {
    if (db::Database::engine() != db::Engine::SQLite) {
        informa(explicacaoPostgres());
        return;
    }
    // Refused while other screens are open, before any file is asked for.
    if (haTelasAbertas(janela)) {
        ui::messageBox(
            QStringLiteral("Feche as outras telas do sistema antes de restaurar uma cópia de segurança."),
            QStringLiteral("Atenção !"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    const QString arquivo = perguntaArquivo(janela, false);
    if (arquivo.isEmpty())
        return;
    const QString pergunta =
        QStringLiteral(
            "Restaurar a cópia de segurança %1?\n\nTodos os dados atuais serão substituídos pelos da "
            "cópia. Os dados atuais ficam guardados em %2.")
            .arg(nativo(arquivo), nativo(caminhoDadosAnteriores()));
    // Nothing changes unless the operator answers Yes.
    if (ui::messageBox(pergunta, QStringLiteral("Restaurar Cópia de Segurança"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    try {
        // The wait cursor is restored on both paths before any message is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString anteriores = restaura(arquivo);
        QApplication::restoreOverrideCursor();
        informa(QStringLiteral("Cópia de segurança restaurada.\nOs dados anteriores foram guardados em %1.")
                    .arg(nativo(anteriores)));
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        ui::showError(e.text());
    }
}

// An empty function brings the dialogs back, since escolha() is tested for emptiness before use.
void defineEscolhaDeArquivo(EscolheArquivo escolhe) {
    escolha() = std::move(escolhe);
}

} // namespace copiaseguranca
