#pragma once

#include <QSqlDatabase>
#include <QString>

/// Application users and their passwords. Passwords are kept only as salted argon2id hashes.
namespace usuarios {

/// A new hash of `senha` (libsodium's crypto_pwhash_str).
QString hashSenha(const QString& senha);
/// Whether `senha` matches the stored hash. An empty or unrecognised hash never matches.
bool confereSenha(const QString& hashGuardado, const QString& senha);

/// Creates the user `login` (upper-cased, as the login screen types it) or, when it exists, sets
/// its password (and its name when `nome` is given). The password is upper-cased too, since the
/// login screen upper-cases what is typed. Returns the user's CODIGO.
qint64 defineUsuario(const QString& login, const QString& senha, const QString& nome = QString());

/// The command-line administration: `--usuario LOGIN [--nome NOME]` reads the password from the
/// terminal without echo (or from standard input when it is not a terminal). Returns the exit code.
int comandoUsuario(const QStringList& arguments);

} // namespace usuarios
