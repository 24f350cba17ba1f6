/*
 * Collects the differences between SQLite and PostgreSQL as statement texts the callers run, plus
 * the translation of driver errors. translate() checks PostgreSQL SQLSTATE codes, or SQLite
 * extended result codes and their low byte, in a fixed order where the first match wins. It
 * returns a DbError with Portuguese operator text, a Kind callers act on, and the engine's own
 * text kept in detail(). For SQLite uniqueness failures it queries the index catalog to name the
 * violated index.
 */
#include "core/db/dialect.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace db::dialect {

QString beginWrite(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString lockForKeys(Engine engine, const QString& table)
{
    if (engine == Engine::SQLite)
        return {};
    // SHARE ROW EXCLUSIVE conflicts with itself, so a second key taker waits until the first
    // transaction ends, while plain reads go on. The table name is inserted as given.
    return QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table);
}

QStringList sessionSetup(Engine engine, int lockTimeoutMs)
{
    // Example: -5 becomes 0. On PostgreSQL lock_timeout 0 means no limit; on SQLite busy_timeout 0
    // means no waiting.
    const int ms = qMax(0, lockTimeoutMs);
    if (engine == Engine::SQLite)
        return {QStringLiteral("PRAGMA busy_timeout = %1").arg(ms)};
    // Without a bound a row or table lock held by another desktop freezes the screen for good.
    return {QStringLiteral("SET lock_timeout = %1").arg(ms)};
}

namespace {

QString uniqueText(const QString& owner, const QString& constraint)
{
    // Example: owner "main" and constraint "veiculo_placa" give "(MAIN.VEICULO_PLACA)".
    return QStringLiteral("Registro duplicado: restrição única (%1.%2) violada")
        .arg(owner.toUpper(), constraint.toUpper());
}

// SQLite names the columns, not the constraint ("UNIQUE constraint failed: VEICULO.PLACA"):
// find the unique index over exactly those columns.
QString sqliteConstraintName(const QString& message, QSqlDatabase db)
{
    static const QRegularExpression re(QStringLiteral("constraint failed: (.*)$"));
    const auto m = re.match(message);
    if (!m.hasMatch())
        return {};
    QString table;
    QStringList columns;
    // Example: "VEICULO.PLACA, VEICULO.ANO" gives table VEICULO and columns [PLACA, ANO]; the
    // table is taken from the last part.
    const QStringList parts = m.captured(1).split(QLatin1Char(','));
    for (const QString& part : parts) {
        const QString p = part.trimmed();
        const int dot = p.indexOf(QLatin1Char('.'));
        // A part without "TABLE." is not the expected format, so no name is returned.
        if (dot < 0)
            return {};
        table = p.left(dot);
        columns << p.mid(dot + 1).toUpper();
    }
    QSqlQuery list(db);
    if (!list.exec(QStringLiteral("SELECT name FROM pragma_index_list('%1') WHERE \"unique\" = 1").arg(table)))
        return {};
    QStringList indexes;
    while (list.next())
        indexes << list.value(0).toString();
    for (const QString& index : std::as_const(indexes)) {
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(index)))
            continue;
        QStringList cols;
        while (info.next())
            cols << info.value(0).toString().toUpper();
        // Columns must match in order, compared in upper case. An automatic index has no chosen
        // name, so it is reported as TABLE_PKEY.
        if (cols == columns)
            return index.startsWith(QLatin1String("sqlite_autoindex_")) ? table + QStringLiteral("_PKEY") : index;
    }
    // No unique index matched; the key name is assumed.
    return table + QStringLiteral("_PKEY");
}

} // namespace

namespace {

// What an operator reads for the engines' own texts; the engine's text stays in detail().
const QString kOcupado = QStringLiteral(
    "O banco de dados está ocupado por outro usuário e a operação não pôde ser concluída. "
    "Aguarde um instante e tente novamente.");
const QString kSomenteLeitura = QStringLiteral(
    "O banco de dados está somente para leitura; nada foi gravado. Verifique as permissões do banco de dados.");
const QString kDiscoCheio =
    QStringLiteral("Não há espaço em disco para o banco de dados; nada foi gravado. Libere espaço e tente novamente.");
const QString kValorGrande = QStringLiteral("Um valor informado é grande demais para o campo; nada foi gravado.");
const QString kTextoLongo = QStringLiteral("Um texto informado é longo demais para o campo; nada foi gravado.");
const QString kCaractere = QStringLiteral("Um texto informado contém um caractere inválido; nada foi gravado.");
const QString kValorInvalido =
    QStringLiteral("Um valor informado não é aceito pelo banco de dados (fora do intervalo permitido); nada foi gravado.");
const QString kObrigatorio = QStringLiteral("Um campo obrigatório ficou sem valor; nada foi gravado.");
const QString kFalhaArquivo =
    QStringLiteral("Falha de leitura ou gravação no arquivo do banco de dados; a operação não foi concluída.");

// The fallback for unlisted codes: kind Other, with the engine's text both in the message and in
// detail().
DbError other(const QString& text, const QString& code)
{
    return DbError(QStringLiteral("O banco de dados recusou a operação: %1").arg(text), DbError::Kind::Other, code,
                   text);
}

} // namespace

DbError connectionLost(const QString& detail, bool reopened, bool inWrite)
{
    QString text;
    if (!reopened)
        text = QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser restabelecida. "
                              "Verifique a rede e o servidor e tente novamente; nada do que foi digitado se perdeu.");
    else if (inWrite)
        text = QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação; nada foi gravado. "
                              "A conexão já foi restabelecida: tente novamente.");
    else
        text = QStringLiteral("A conexão com o banco de dados foi perdida. A conexão já foi restabelecida: "
                              "tente novamente.");
    return DbError(text, DbError::Kind::Connection, QString(), detail);
}

DbError translate(const QSqlError& error, QSqlDatabase db)
{
    const QString code = error.nativeErrorCode();
    // The engine's text is preferred; the generic driver text is used when that text is blank.
    const QString text = error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText().trimmed();
    if (db.driverName() == QLatin1String("QPSQL")) {
        if (code == QLatin1String("23505")) {
            static const QRegularExpression re(QStringLiteral("constraint \"([^\"]+)\""));
            const auto m = re.match(text);
            // The constraint name is taken from the quoted name in the server's message.
            const QString name = m.hasMatch() ? m.captured(1) : QStringLiteral("desconhecida");
            // The owner is "public" here and "main" for SQLite, so both engines produce the same
            // "(OWNER.CONSTRAINT)" form.
            return DbError(uniqueText(QStringLiteral("public"), name), DbError::Kind::Unique, code, text);
        }
        if (code == QLatin1String("40001") || code == QLatin1String("40P01"))
            return DbError(text, DbError::Kind::Retryable, code, text);
        if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
            || code == QLatin1String("57P03"))
            return DbError(connectionLost(text, false, false).text(), DbError::Kind::Connection, code, text);
        if (code == QLatin1String("55P03") || code == QLatin1String("57014"))
            return DbError(kOcupado, DbError::Kind::Busy, code, text);
        if (code == QLatin1String("25006"))
            return DbError(kSomenteLeitura, DbError::Kind::Other, code, text);
        if (code.startsWith(QLatin1String("53")))
            return DbError(kDiscoCheio, DbError::Kind::Other, code, text);
        if (code == QLatin1String("22003"))
            return DbError(kValorGrande, DbError::Kind::Value, code, text);
        if (code == QLatin1String("22001"))
            return DbError(kTextoLongo, DbError::Kind::Value, code, text);
        if (code == QLatin1String("22021") || code == QLatin1String("22P05"))
            return DbError(kCaractere, DbError::Kind::Value, code, text);
        if (code == QLatin1String("23514") || code == QLatin1String("22008") || code == QLatin1String("22007")
            || code == QLatin1String("22P02"))
            return DbError(kValorInvalido, DbError::Kind::Value, code, text);
        if (code == QLatin1String("23502"))
            return DbError(kObrigatorio, DbError::Kind::Value, code, text);
        return other(text, code);
    }
    // SQLite extended result codes; the low byte is the primary code.
    bool numeric = false;
    // A non-numeric code gives ext 0 and primary -1, so none of the checks below match and other()
    // is returned.
    const int ext = code.toInt(&numeric);
    const int primary = numeric ? (ext & 0xff) : -1;
    // These come before the primary-code checks: 2067 & 0xff is 19, so tested later it would fall
    // into "any other constraint".
    if (ext == 2067 || ext == 1555)
        return DbError(uniqueText(QStringLiteral("main"), sqliteConstraintName(text, db)), DbError::Kind::Unique,
                       code, text);
    // It must come before the BUSY test: 517 & 0xff is 5, which would otherwise be treated as Busy
    // rather than Retryable.
    if (ext == 517) // BUSY_SNAPSHOT: a stale read snapshot; a new attempt starts afresh
        return DbError(text, DbError::Kind::Retryable, code, text);
    if (primary == 5 || primary == 6) // BUSY, LOCKED: the busy timeout already waited
        return DbError(kOcupado, DbError::Kind::Busy, code, text);
    if (primary == 8)
        return DbError(kSomenteLeitura, DbError::Kind::Other, code, text);
    if (primary == 13)
        return DbError(kDiscoCheio, DbError::Kind::Other, code, text);
    if (primary == 10 || primary == 11 || primary == 26 || primary == 14)
        return DbError(kFalhaArquivo, DbError::Kind::Other, code, text);
    if (ext == 275 || primary == 20) // CONSTRAINT_CHECK, MISMATCH (a fraction into an integer column)
        return DbError(kValorInvalido, DbError::Kind::Value, code, text);
    if (ext == 3091) // CONSTRAINT_DATATYPE
        return DbError(kValorInvalido, DbError::Kind::Value, code, text);
    if (ext == 1299 || ext == 1811) // NOT NULL; a trigger's refusal (the NULL key of a table)
        return DbError(kObrigatorio, DbError::Kind::Value, code, text);
    // Each constraint extended code checked above also has low byte 19; this catch-all only gets
    // the rest.
    if (primary == 19) // any other constraint
        return DbError(kValorInvalido, DbError::Kind::Value, code, text);
    if (primary == 18)
        return DbError(kTextoLongo, DbError::Kind::Value, code, text);
    // Anything unmatched is reported as a generic refusal, with the engine's text as detail.
    return other(text, code);
}

} // namespace db::dialect
