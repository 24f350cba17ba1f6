/*
 * Hashes and verifies passwords with libsodium and creates or updates USUARIO rows. It also
 * provides the command-line path, which reads the password twice and calls defineUsuario.
 * initSodium runs before every libsodium call. defineUsuario normalises the login and upper-cases
 * the password before hashing it, then looks up and writes the row inside one transaction.
 */
#include "app/usuarios.h"

#include "core/db/sql.h"

#include <QTextStream>

#include <sodium.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace usuarios {

namespace {

void initSodium() {
    // The static local runs sodium_init once and caches the result; after a failure, every later
    // call throws again.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}

// Reads one line without echoing it when standard input is a terminal.
QString readSecret(const char* prompt) {
#ifdef Q_OS_UNIX
    // Only an interactive terminal gets the prompt and has echo turned off; piped input is read
    // silently as it is.
    const bool tty = isatty(STDIN_FILENO);
    termios old{};
    if (tty) {
        std::fputs(prompt, stderr);
        tcgetattr(STDIN_FILENO, &old);
        termios silent = old;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
#else
    std::fputs(prompt, stderr);
#endif
    std::string line;
    // At end of input the line stays empty, which the callers treat as a missing password.
    std::getline(std::cin, line);
#ifdef Q_OS_UNIX
    if (tty) {
        // Echo is restored, and a newline is printed because the typed Enter was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fputs("\n", stderr);
    }
#endif
    QString s = QString::fromStdString(line);
    // Drops the carriage return left by input with CRLF line endings.
    if (s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}

} // namespace

QString hashSenha(const QString& senha) {
    initSodium();
    const QByteArray pw = senha.toUtf8();
    // crypto_pwhash_STRBYTES holds the encoded string with its terminating NUL.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    // The encoded hash is ASCII, so the Latin-1 conversion is exact and confereSenha's toLatin1
    // returns the same bytes.
    return QString::fromLatin1(out);
}

bool confereSenha(const QString& hashGuardado, const QString& senha) {
    // An empty stored hash fails at once, without calling libsodium.
    if (hashGuardado.isEmpty())
        return false;
    initSodium();
    const QByteArray hash = hashGuardado.toLatin1();
    const QByteArray pw = senha.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pw.constData(), quint64(pw.size())) == 0;
}

qint64 defineUsuario(const QString& login, const QString& senha, const QString& nome) {
    // " ana " becomes "ANA", so logins differing only in case or surrounding spaces are one user.
    const QString usuario = login.trimmed().toUpper();
    // Because of the upper-casing, "abc" and "ABC" store the same password. The hash is computed
    // before the transaction opens.
    const QString hash = hashSenha(senha.toUpper());
    qint64 codigo = 0;
    db::inTransaction([&] {
        // MIN returns one row: NULL when no user matches, and the lowest CODIGO when duplicates
        // exist.
        const QVariant existing =
            db::value(QStringLiteral("SELECT MIN(CODIGO) FROM USUARIO WHERE USUARIO = :u"),
                      {{QStringLiteral("u"), usuario}});
        if (!existing.isNull()) {
            codigo = existing.toLongLong();
            // With an empty name the bound NULL makes COALESCE keep the stored NOME.
            db::exec(
                QStringLiteral("UPDATE USUARIO SET SENHA = :s, NOME = COALESCE(:n, NOME) WHERE CODIGO = :c"),
                {{QStringLiteral("s"), hash},
                 {QStringLiteral("n"), nome.isEmpty() ? db::nullText() : QVariant(nome)},
                 {QStringLiteral("c"), codigo}});
            return;
        }
        // The key is taken inside the same transaction as the insert that uses it.
        codigo = db::nextKey(QStringLiteral("USUARIO"), QStringLiteral("CODIGO"));
        db::exec(QStringLiteral("INSERT INTO USUARIO (CODIGO, NOME, SENHA, USUARIO) VALUES (:c, :n, :s, :u)"),
                 {{QStringLiteral("c"), codigo},
                  {QStringLiteral("n"), nome.isEmpty() ? usuario : nome},
                  {QStringLiteral("s"), hash},
                  {QStringLiteral("u"), usuario}});
    });
    return codigo;
}

int comandoUsuario(const QStringList& args) {
    QTextStream err(stderr);
    const int at = int(args.indexOf(QStringLiteral("--usuario")));
    // Exit code 2 for usage and input errors, 1 for a database error, 0 on success.
    if (at < 0 || at + 1 >= args.size() || args.at(at + 1).trimmed().isEmpty()) {
        err << "Uso: quelmar --usuario LOGIN [--nome \"NOME COMPLETO\"]\n";
        return 2;
    }
    const QString login = args.at(at + 1);
    const int n = int(args.indexOf(QStringLiteral("--nome")));
    // `--nome` without a following value gives an empty name.
    const QString nome = (n >= 0 && n + 1 < args.size()) ? args.at(n + 1) : QString();
    const QString senha = readSecret("Senha: ");
    if (senha.isEmpty()) {
        err << "A senha não pode ser vazia.\n";
        return 2;
    }
    const QString again = readSecret("Repita a senha: ");
    // An empty or missing confirmation line confirms nothing.
    if (again != senha) {
        err << "As senhas não conferem.\n";
        return 2;
    }
    try {
        const qint64 codigo = defineUsuario(login, senha, nome);
        // Prints the login as it was stored, trimmed and upper-cased.
        err << "Usuário " << login.trimmed().toUpper() << " gravado (código " << codigo << ").\n";
        return 0;
    } catch (const db::DbError& e) {
        err << "Erro ao gravar o usuário: " << e.text() << "\n";
        return 1;
    }
}

} // namespace usuarios
