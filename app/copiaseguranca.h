#pragma once

#include "core/db/sqlitefile.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

/// Backup and restore of the embedded SQLite database: the "Sistema" menu entries and the
/// program's --copia-seguranca / --restaurar commands. On PostgreSQL the server's own tools do
/// this; the entries explain how.
namespace copiaseguranca {

/// Writes a consistent, checked copy of the session's database to `arquivo`. Throws db::DbError.
void grava(const QString& arquivo, const db::sqlitefile::Progress& progresso = {});

/// Replaces the session's data with the backup `arquivo`, which must be a sound database of this
/// system of the current schema version or an older one (upgraded on the way). The current data
/// is first copied aside; the path of that copy is returned. A refused or failed restore leaves
/// the current data as it was. Throws db::DbError with the reason.
QString restaura(const QString& arquivo);

/// Where restaura keeps the data it replaces: beside the database, "<banco>.antes-da-restauracao".
QString caminhoDadosAnteriores();

/// How to back up and restore a PostgreSQL database with pg_dump / pg_restore, for the session's
/// server (never its password).
QString explicacaoPostgres();

/// `quelmar --copia-seguranca ARQUIVO` and `quelmar --restaurar ARQUIVO` on the open session;
/// returns the exit code. Messages go to the standard error.
int comando(const QStringList& argumentos);

/// The menu entries: ask for the file, ask before replacing the data, show progress and outcome.
void copiaPeloMenu(QWidget* janela);
void restauraPeloMenu(QWidget* janela);

/// Answers the file dialogs instead of showing them (tests); "" cancels. Empty: dialogs again.
using EscolheArquivo = std::function<QString(bool gravar, const QString& sugerido)>;
void defineEscolhaDeArquivo(EscolheArquivo escolhe);

} // namespace copiaseguranca
