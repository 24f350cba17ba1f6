/*
 * Describes every table as data and turns that description into DDL for SQLite and PostgreSQL,
 * into column checks and into the rules handed to db::setColumnRules. buildTables is read through
 * tables() by createStatements, addTable, addColumn, checkColumns and registerColumnRules, so a
 * column declared there reaches both new and upgraded databases. upgrade runs each migration above
 * the installed version in its own transaction, looks at the version again under a lock, and
 * writes the step's number in that same transaction. Step 1 already creates the latest form, so on
 * a fresh database the later steps must find their work done and change nothing.
 */
#include "schema/schema.h"

#include "core/db/columnrules.h"
#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/sql.h"
#include "core/helpers/brasil.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace schema {

namespace {

// Column builders. K is used for every table's key column; T and F give a width, and N gives
// precision and scale.
Column I(const QString& n) { return {n, Kind::Integer}; }
Column K(const QString& n) { return {n, Kind::Integer, 0, 0, true}; }
Column T(const QString& n, int size) { return {n, Kind::Text, size}; }
Column D(const QString& n) { return {n, Kind::Date}; }
Column TS(const QString& n) { return {n, Kind::Timestamp}; }
Column N(const QString& n, int p, int s) { return {n, Kind::Decimal, p, s}; }
Column F(const QString& n) { return {n, Kind::Flag, 1}; }

QList<Table> buildTables()
{
    QList<Table> t;
    // Each Table lists its name, its columns, its primary key, its named unique constraints and
    // its indexes, each index given as a list of columns.
    t << Table{QStringLiteral("USUARIO"),
               {K(QStringLiteral("CODIGO")), T(QStringLiteral("NOME"), 200),
                // Wide enough for an argon2id hash string.
                T(QStringLiteral("SENHA"), 255), T(QStringLiteral("USUARIO"), 100)},
               QStringLiteral("CODIGO"), {}, {{QStringLiteral("USUARIO")}}};
    t << Table{QStringLiteral("FILIAL"),
               {K(QStringLiteral("CODIGO")), T(QStringLiteral("RAZAOSOCIAL"), 100), T(QStringLiteral("FANTASIA"), 100),
                T(QStringLiteral("CNPJ"), 30), T(QStringLiteral("CEP"), 10), T(QStringLiteral("ENDERECO"), 100),
                I(QStringLiteral("NUMERO")), T(QStringLiteral("COMPLEMENTO"), 100), T(QStringLiteral("BAIRRO"), 100),
                T(QStringLiteral("UF"), 2), T(QStringLiteral("MUNICIPIO"), 100), T(QStringLiteral("PAIS"), 100),
                T(QStringLiteral("EMAIL"), 100), T(QStringLiteral("FONE"), 20)},
               QStringLiteral("CODIGO"), {}, {}};
    t << Table{QStringLiteral("FUNCIONARIO"),
               {K(QStringLiteral("MATRICULA")), I(QStringLiteral("CODFILIAL")), T(QStringLiteral("NOME"), 100),
                T(QStringLiteral("CPF"), 30), T(QStringLiteral("RG"), 30), T(QStringLiteral("OE"), 5),
                D(QStringLiteral("DTNASCIMENTO")), T(QStringLiteral("ENDERECO"), 100), I(QStringLiteral("NUMERO")),
                T(QStringLiteral("BAIRRO"), 100), T(QStringLiteral("MUNICIPIO"), 100), T(QStringLiteral("UF"), 2),
                T(QStringLiteral("FONE"), 20), T(QStringLiteral("EMAIL"), 100), T(QStringLiteral("FUNCAO"), 80),
                N(QStringLiteral("COMISAO"), 10, 2)},
               QStringLiteral("MATRICULA"), {}, {{QStringLiteral("NOME")}}};
    t << Table{QStringLiteral("HABILITACAO"),
               {K(QStringLiteral("CODHABILITACAO")), I(QStringLiteral("CODFUNCIONARIO")),
                T(QStringLiteral("CATEGORIA"), 5), D(QStringLiteral("DATAVENCIMENTO")), T(QStringLiteral("OE"), 5),
                T(QStringLiteral("HABILITACAO"), 30)},
               QStringLiteral("CODHABILITACAO"), {}, {{QStringLiteral("CODFUNCIONARIO")}}};
    t << Table{QStringLiteral("VEICULO"),
               {K(QStringLiteral("CODVEICULO")), T(QStringLiteral("VEICULO"), 100), I(QStringLiteral("CODMODELO")),
                I(QStringLiteral("CODGRUPO")), I(QStringLiteral("CODFILIAL")), I(QStringLiteral("CODCENTRODECUSTO")),
                T(QStringLiteral("SITUACAO"), 30), I(QStringLiteral("CODMEDIDA")), I(QStringLiteral("CODCOMBUSTIVEL1")),
                N(QStringLiteral("CAPACIDADE1"), 10, 2), I(QStringLiteral("CODCOMBUSTIVEL2")),
                N(QStringLiteral("CAPACIDADE2"), 10, 2), I(QStringLiteral("CODTIPOPROPRIETARIO")),
                T(QStringLiteral("NOMEPROPRIETARIO"), 100), T(QStringLiteral("PLACA"), 20),
                T(QStringLiteral("CIDADE"), 100), T(QStringLiteral("UF"), 3), T(QStringLiteral("RNTRCANTT"), 100),
                D(QStringLiteral("ANOFABRICADO")), D(QStringLiteral("ANOMODELO")), T(QStringLiteral("RENAVAM"), 100),
                T(QStringLiteral("CHASSI"), 100), I(QStringLiteral("CODTIPO")), T(QStringLiteral("COR"), 100),
                I(QStringLiteral("MOTORIZADO"))},
               QStringLiteral("CODVEICULO"),
               {{QStringLiteral("PK_VEICULOPLACA"), {QStringLiteral("PLACA")}},
                {QStringLiteral("PK_VEICULOCHASSI"), {QStringLiteral("CHASSI")}},
                {QStringLiteral("PK_VEICULORENAVAM"), {QStringLiteral("RENAVAM")}}},
               {}};
    t << Table{QStringLiteral("MODELO"),
               {K(QStringLiteral("CODMODELO")), T(QStringLiteral("MODELO"), 100), I(QStringLiteral("quantidadeestepe")),
                I(QStringLiteral("codtipomodelo")), I(QStringLiteral("CODMARCA")), I(QStringLiteral("CODLAYOUT"))},
               QStringLiteral("CODMODELO"), {}, {}};
    // Code-and-name tables: a K key plus one text column of the given width.
    auto lookup = [&t](const char* table, const char* key, const char* name, int width) {
        t << Table{QString::fromLatin1(table),
                   {K(QString::fromLatin1(key)), T(QString::fromLatin1(name), width)},
                   QString::fromLatin1(key), {}, {}};
    };
    lookup("LAYOUTVEICULO", "CODLAYOUT", "DESCRICAO", 100);
    lookup("MARCA", "CODMARCA", "MARCA", 100);
    lookup("TIPOMODELO", "CODTIPOMODELO", "TIPOMODELO", 100);
    lookup("GRUPODEVEICULO", "CODGRUPOVEICULO", "GRUPO", 100);
    lookup("CENTRODECUSTO", "CODCENTRODECUSTO", "CENTRODECUSTO", 100);
    lookup("COMBUSTIVEL", "CODCOMBUSTIVAL", "COMBUSTIVAL", 100);
    lookup("MEDIDA", "CODMEDIDA", "UNIDADEDEMEDIDA", 50);
    lookup("TIPOPROPRIETARIO", "CODTIPOPROPRIETARIO", "PROPRIETARIO", 100);
    lookup("TIPOVEICULO", "CODTIPOVEICULO", "TIPOVEICULO", 100);
    t << Table{QStringLiteral("FORNECEDOR"),
               {K(QStringLiteral("IDFORNEC")), T(QStringLiteral("RAZAOSOCIAL"), 100), T(QStringLiteral("FANTASIA"), 100),
                T(QStringLiteral("CNPJ"), 20), T(QStringLiteral("SITUACAO"), 1), T(QStringLiteral("CEP"), 20),
                T(QStringLiteral("ENDERECO"), 100), T(QStringLiteral("CIDADE"), 100), T(QStringLiteral("PAIS"), 100),
                T(QStringLiteral("UF"), 2)},
               QStringLiteral("IDFORNEC"), {}, {{QStringLiteral("FANTASIA")}}};
    t << Table{QStringLiteral("ITEM"),
               {K(QStringLiteral("IDITEM")), T(QStringLiteral("ITEM"), 100), I(QStringLiteral("CODFORNEC")),
                N(QStringLiteral("VALOR"), 10, 2)},
               QStringLiteral("IDITEM"), {}, {{QStringLiteral("ITEM")}}};
    t << Table{QStringLiteral("PORTARIA"),
               {K(QStringLiteral("CODIGOPORTARIA")), I(QStringLiteral("CODFILIAL")), T(QStringLiteral("PORTARIA"), 100)},
               QStringLiteral("CODIGOPORTARIA"), {}, {{QStringLiteral("PORTARIA")}}};
    t << Table{QStringLiteral("VIAGEM"),
               {K(QStringLiteral("IDVIAGEM")), I(QStringLiteral("CODFILIAL")), T(QStringLiteral("PLACA"), 10),
                I(QStringLiteral("CODFUNC")), T(QStringLiteral("ROTA"), 100), T(QStringLiteral("SITUACAO"), 20),
                T(QStringLiteral("OBS"), 100), N(QStringLiteral("VLFRETE"), 15, 2), N(QStringLiteral("COMISSAO"), 10, 2)},
               QStringLiteral("IDVIAGEM"), {}, {{QStringLiteral("PLACA")}, {QStringLiteral("CODFILIAL")}}};
    t << Table{QStringLiteral("MOVIMENTAPORTARIA"),
               {K(QStringLiteral("IDMOVIMENTACAO")), I(QStringLiteral("IDPOTARIASAIDA")), N(QStringLiteral("KMSAIDA"), 20, 2),
                D(QStringLiteral("DATASAIDA")), I(QStringLiteral("IDPORTARIAENTRADA")),
                N(QStringLiteral("KMENTRADA"), 20, 2), D(QStringLiteral("DATAENTRADA")), I(QStringLiteral("IDVIAGEM"))},
               QStringLiteral("IDMOVIMENTACAO"), {}, {{QStringLiteral("IDVIAGEM")}, {QStringLiteral("DATASAIDA")}}};
    t << Table{QStringLiteral("ADIANTAMENTO"),
               {K(QStringLiteral("idadiantamento")), I(QStringLiteral("IDVIAGEM")),
                N(QStringLiteral("VALORADIANTAMENTO"), 10, 2), T(QStringLiteral("OBS"), 200),
                D(QStringLiteral("DATAADIANTAMENTO")), D(QStringLiteral("DATAACERTO")), N(QStringLiteral("VALORGASTO"), 10, 2)},
               QStringLiteral("idadiantamento"), {}, {{QStringLiteral("IDVIAGEM")}}};
    t << Table{QStringLiteral("ABASTECIMENTO"),
               {K(QStringLiteral("IDABS")), I(QStringLiteral("IDVIAGEM")), I(QStringLiteral("CODFILIAL")),
                I(QStringLiteral("CODVEICULO")), D(QStringLiteral("DATA")), N(QStringLiteral("HODOMETRO"), 20, 2),
                I(QStringLiteral("COMBUSTIVEL")), N(QStringLiteral("QTDE"), 20, 4), I(QStringLiteral("CODFORNEC")),
                I(QStringLiteral("CODFUNC")), I(QStringLiteral("NUMDOC")), F(QStringLiteral("PAGOADIANTAMENTO")),
                N(QStringLiteral("VALORTOTAL"), 10, 4)},
               QStringLiteral("IDABS"), {},
               // Carrying the value and the advance flag, the trip index answers the per-trip sums alone.
               {{QStringLiteral("IDVIAGEM"), QStringLiteral("VALORTOTAL"), QStringLiteral("PAGOADIANTAMENTO")},
                {QStringLiteral("CODVEICULO"), QStringLiteral("DATA")}, {QStringLiteral("DATA")}}};
    t << Table{QStringLiteral("DESPESA"),
               {K(QStringLiteral("IDDESPESA")), I(QStringLiteral("IDVIAGEM")), D(QStringLiteral("DATA")),
                I(QStringLiteral("CODITEM")), N(QStringLiteral("QTDE"), 15, 2), N(QStringLiteral("VALOR"), 15, 2),
                I(QStringLiteral("CODFORNEC")), F(QStringLiteral("PAGOADIANTAMENTO"))},
               QStringLiteral("IDDESPESA"), {},
               {{QStringLiteral("IDVIAGEM"), QStringLiteral("VALOR"), QStringLiteral("PAGOADIANTAMENTO")}}};
    t << Table{QStringLiteral("BANCO"), {K(QStringLiteral("IDBANCO")), T(QStringLiteral("BANCO"), 100)},
               QStringLiteral("IDBANCO"), {}, {}};
    t << Table{QStringLiteral("CONTA"),
               {K(QStringLiteral("IDCONTA")), I(QStringLiteral("IDBANCO")), T(QStringLiteral("AGENCIA"), 6),
                T(QStringLiteral("CONTA"), 30), T(QStringLiteral("DESCRICAO"), 100), T(QStringLiteral("TITULAR"), 100)},
               QStringLiteral("IDCONTA"), {}, {}};
    t << Table{QStringLiteral("TRANSACOES"),
               {K(QStringLiteral("IDTRANSACOES")), I(QStringLiteral("FILIAL")), I(QStringLiteral("BANCO")),
                I(QStringLiteral("CONTA")), I(QStringLiteral("IDDESTINATARIO")), I(QStringLiteral("tipodestinatario")),
                N(QStringLiteral("VALOR"), 10, 2), TS(QStringLiteral("DATA")), T(QStringLiteral("DESCRICAO"), 200),
                I(QStringLiteral("TIPOOPERACAO"))},
               QStringLiteral("IDTRANSACOES"), {}, {{QStringLiteral("DATA")}}};
    t << Table{QStringLiteral("TIPOOPERACAOBANCO"),
               {K(QStringLiteral("ID")), T(QStringLiteral("DESCRICAO"), 100), T(QStringLiteral("OP"), 5)},
               QStringLiteral("ID"), {}, {}};
    t << Table{QStringLiteral("TIPOPESSOA"), {K(QStringLiteral("ID")), T(QStringLiteral("DESCRICAO"), 100)},
               QStringLiteral("ID"), {}, {}};
    // Keys of new trips still being entered: the lines typed before the trip's first save carry
    // the negative of one of these, so two desktops entering trips at once never share lines.
    // SESSAO and CRIADO tell whose entry it is and since when: what a desktop that ended without
    // saving left behind is removed at start-up only once it is old.
    t << Table{QStringLiteral("VIAGEMPROVISORIA"),
               {K(QStringLiteral("IDPROVISORIO")), T(QStringLiteral("SESSAO"), 40), TS(QStringLiteral("CRIADO"))},
               QStringLiteral("IDPROVISORIO"), {}, {}};
    // Values an upgrade found beyond what their column holds, kept as text (see correctionTable()).
    t << Table{QStringLiteral("CORRECAOESQUEMA"),
               {K(QStringLiteral("IDCORRECAO")), I(QStringLiteral("VERSAO")), T(QStringLiteral("TABELA"), 40),
                I(QStringLiteral("CHAVE")), T(QStringLiteral("COLUNA"), 40), T(QStringLiteral("VALOR"), 1000)},
               QStringLiteral("IDCORRECAO"), {}, {}};
    return t;
}

// Dates must lie between these two inclusive bounds. Timestamps use the exclusive end kEndDate, so
// any time on the last day still passes. The quotes are part of the strings so they can be pasted
// straight into SQL.
const QString kFirstDate = QStringLiteral("'1900-01-01'");
const QString kLastDate = QStringLiteral("'2999-12-31'");
const QString kEndDate = QStringLiteral("'3000-01-01'");

// What a column must hold beyond its type, as a condition that NULL passes. SQLite's checks mirror
// what PostgreSQL's types refuse (precision, width, NUL); both get the range of dates and flags.
QString columnCheck(const Column& c, db::Engine engine)
{
    const bool pg = engine == db::Engine::PostgreSQL;
    switch (c.kind) {
    case Kind::Integer:
        return {}; // STRICT INTEGER refuses fractions on SQLite; the binder refuses them on both
    // N("VALOR", 10, 2) gives "VALOR > -1e8 AND VALOR < 1e8", the same range that NUMERIC(10,2)
    // enforces on PostgreSQL.
    case Kind::Decimal:
        if (pg)
            return {};
        // Infinity fails the comparison; SQLite stores NaN as NULL.
        return QStringLiteral("%1 > -1e%2 AND %1 < 1e%2").arg(c.name).arg(c.size - c.scale);
    // T("UF", 2) makes SQLite refuse "SPX"; on PostgreSQL, VARCHAR(2) refuses it by itself.
    case Kind::Text:
        if (pg)
            return {};
        // length() stops at a NUL; the bytes do not.
        return QStringLiteral("length(%1) <= %2 AND instr(CAST(%1 AS BLOB), x'00') = 0").arg(c.name).arg(c.size);
    // Used on both engines, because VARCHAR(1) alone would accept any single character.
    case Kind::Flag:
        return QStringLiteral("%1 IN ('S', 'N')").arg(c.name);
    case Kind::Date:
        if (pg)
            return QStringLiteral("%1 BETWEEN DATE %2 AND DATE %3").arg(c.name, kFirstDate, kLastDate);
        // Text that date() cannot parse gives NULL, and text it rewrites, such as a day past the
        // month's end, differs from the stored value; either way the IS comparison fails, so only
        // text already in canonical form passes.
        return QStringLiteral("date(%1, '+0 days') IS %1 AND %1 BETWEEN %2 AND %3").arg(c.name, kFirstDate, kLastDate);
    case Kind::Timestamp:
        if (pg)
            return QStringLiteral("%1 >= TIMESTAMP %2 AND %1 < TIMESTAMP %3").arg(c.name, kFirstDate, kEndDate);
        return QStringLiteral("datetime(%1, '+0 days') IS %1 AND %1 >= %2 AND %1 < %3").arg(c.name, kFirstDate, kEndDate);
    }
    return {};
}

QString checkName(const QString& table, const Column& c)
{
    // Upper-cased, for example "CK_ABASTECIMENTO_PAGOADIANTAMENTO". PostgreSQL stores an unquoted
    // name in lower case, which is why checkColumns searches for it with toLower.
    return QStringLiteral("CK_%1_%2").arg(table, c.name).toUpper();
}

QString columnDdl(const QString& table, const Column& c, db::Engine engine, bool primaryKey)
{
    QString type;
    const bool pg = engine == db::Engine::PostgreSQL;
    switch (c.kind) {
    // SQLite gets the STRICT types INTEGER, REAL and TEXT; dates and timestamps are text there,
    // and columnCheck keeps them in form.
    case Kind::Integer: type = pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER"); break;
    case Kind::Decimal:
        type = pg ? QStringLiteral("NUMERIC(%1,%2)").arg(c.size).arg(c.scale) : QStringLiteral("REAL");
        break;
    case Kind::Text:
    case Kind::Flag: type = pg ? QStringLiteral("VARCHAR(%1)").arg(c.size) : QStringLiteral("TEXT"); break;
    case Kind::Date: type = pg ? QStringLiteral("DATE") : QStringLiteral("TEXT"); break;
    case Kind::Timestamp: type = pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("TEXT"); break;
    }
    QString ddl = c.name + QLatin1Char(' ') + type;
    // A key column gets PRIMARY KEY, which already implies not null, so NOT NULL goes only on the
    // other columns.
    if (primaryKey)
        ddl += QStringLiteral(" PRIMARY KEY");
    else if (c.notNull)
        ddl += QStringLiteral(" NOT NULL");
    const QString check = columnCheck(c, engine);
    if (!check.isEmpty())
        ddl += QStringLiteral(" CONSTRAINT %1 CHECK (%2 IS NULL OR (%3))").arg(checkName(table, c), c.name, check);
    return ddl;
}


// installedVersion and upgrade write the name VERSAOESQUEMA literally, so it must change in all
// three places together.
QString kVersionTable() { return QStringLiteral("VERSAOESQUEMA"); }

// Step 1 creates every table in its current form, creates the version table at 0, then adds the
// seed rows.
void createAll(QSqlDatabase db)
{
    for (const QString& sql : createStatements(db::Database::engineOf(db)))
        db::exec(sql, {}, db);
    insertInstallationData(db);
}

} // namespace

const QList<Table>& tables()
{
    // Built once, on first use; table() returns pointers into this list, and they stay valid for
    // the rest of the program.
    static const QList<Table> t = buildTables();
    return t;
}

const Table* table(const QString& name)
{
    // The match ignores case; the result is nullptr when the name is not declared.
    for (const Table& t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

namespace {

QString indexName(const QString& table, const QStringList& columns)
{
    // For example IX_ABASTECIMENTO_IDVIAGEM_VALORTOTAL_PAGOADIANTAMENTO. replaceIndex uses this
    // same rule, so its names match the ones a fresh database has.
    return QStringLiteral("IX_%1_%2").arg(table, columns.join(QLatin1Char('_')));
}

QStringList tableStatements(const Table& t, db::Engine engine)
{
    QStringList out;
    QStringList parts;
    for (const Column& c : t.columns)
        parts << columnDdl(t.name, c, engine, c.name == t.primaryKey);
    for (const Unique& u : t.uniques)
        parts << QStringLiteral("CONSTRAINT %1 UNIQUE (%2)").arg(u.name, u.columns.join(QStringLiteral(", ")));
    // The CREATE TABLE is always the first statement; checkColumns compares it with the stored
    // text and runs the remaining statements again after a rebuild.
    QString sql = QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(t.name, parts.join(QStringLiteral(",\n  ")));
    if (engine == db::Engine::SQLite)
        sql += QStringLiteral(" STRICT");
    out << sql;
    // SQLite names a UNIQUE constraint's index sqlite_autoindex_*: give each a named unique
    // index instead, so a violation can be reported with the constraint's name.
    if (engine == db::Engine::SQLite && !t.uniques.isEmpty()) {
        // The unique parts were appended after the columns, so cutting parts to the column count
        // drops only those. VEICULO then gets PK_VEICULOPLACA, PK_VEICULOCHASSI and
        // PK_VEICULORENAVAM as unique indexes.
        out.removeLast();
        parts.resize(t.columns.size());
        out << QStringLiteral("CREATE TABLE %1 (\n  %2\n) STRICT").arg(t.name, parts.join(QStringLiteral(",\n  ")));
        for (const Unique& u : t.uniques)
            out << QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                       .arg(u.name, t.name, u.columns.join(QStringLiteral(", ")));
    }
    for (const QStringList& index : t.indexes)
        out << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                   .arg(indexName(t.name, index), t.name, index.join(QStringLiteral(", ")));
    return out;
}

// A table added after the first version: created when an older database lacks it.
void addTable(QSqlDatabase db, const QString& name)
{
    // Returning when the table exists lets the step run harmlessly on a database that step 1 has
    // just created whole.
    if (db.tables().contains(name, Qt::CaseInsensitive))
        return;
    // name must be declared in buildTables; the table is created with its current columns, checks
    // and indexes.
    for (const QString& sql : tableStatements(*table(name), db::Database::engineOf(db)))
        db::exec(sql, {}, db);
}

// A column added to a table of an older version, declared as in the table's current form.
void addColumn(QSqlDatabase db, const QString& tableName, const QString& column)
{
    // A database created whole by this version has it already.
    if (db::exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tableName), {}, db).record().indexOf(column) >= 0)
        return;
    // The column is added without PRIMARY KEY, with its current type and check; a name the table
    // does not declare adds nothing.
    const Table* t = table(tableName);
    for (const Column& c : t->columns)
        if (c.name == column)
            db::exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                         .arg(tableName, columnDdl(tableName, c, db::Database::engineOf(db), false)),
                     {}, db);
}

// An index that replaces a narrower one of an older version.
void replaceIndex(QSqlDatabase db, const QString& table, const QStringList& columns, const QStringList& old)
{
    // The wider index is created before the narrow one is dropped. IF NOT EXISTS covers a database
    // created with the wider index already, and IF EXISTS one that never had the narrow one.
    db::exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                 .arg(indexName(table, columns), table, columns.join(QStringLiteral(", "))),
             {}, db);
    db::exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(indexName(table, old)), {}, db);
}

// The text kept for a value a column can no longer hold.
QString keptValue(const Column& c, db::Engine engine)
{
    // Text containing a NUL byte is kept as 'hex:' plus its bytes in hexadecimal, so nothing after
    // the NUL is lost. Other text is cut to 990 characters, under VALOR's width of 1000.
    if (engine == db::Engine::SQLite && c.kind == Kind::Text)
        return QStringLiteral("CASE WHEN instr(CAST(%1 AS BLOB), x'00') > 0 THEN 'hex:' || hex(%1) "
                              "ELSE substr(%1, 1, 990) END")
            .arg(c.name);
    // Values of other kinds are kept as their text form.
    return engine == db::Engine::SQLite ? QStringLiteral("CAST(%1 AS TEXT)").arg(c.name)
                                        : QStringLiteral("CAST(%1 AS VARCHAR(990))").arg(c.name);
}

// What stays in a column whose value it cannot hold: a text keeps what comes before a NUL, cut to
// its width; anything else is emptied.
QString keptInColumn(const Column& c)
{
    // With T("UF", 2), "SP" followed by a NUL and more text becomes "SP", and "SPX" also becomes
    // "SP".
    if (c.kind != Kind::Text)
        return QStringLiteral("NULL");
    return QStringLiteral("substr(CASE WHEN instr(CAST(%1 AS BLOB), x'00') > 0 THEN "
                          "CAST(substr(CAST(%1 AS BLOB), 1, instr(CAST(%1 AS BLOB), x'00') - 1) AS TEXT) "
                          "ELSE %1 END, 1, %2)")
        .arg(c.name)
        .arg(c.size);
}

// Version 5: every value a column cannot hold goes to the correction table and leaves the column;
// then the columns get their checks (SQLite: the tables are rebuilt with them).
void checkColumns(QSqlDatabase db)
{
    // The correction table must exist before any value is moved into it. The loop skips that table
    // itself, and also declared tables the database does not have yet.
    const db::Engine engine = db::Database::engineOf(db);
    addTable(db, correctionTable());
    for (const Table& t : tables()) {
        if (t.name == correctionTable() || !db.tables().contains(t.name, Qt::CaseInsensitive))
            continue;
        for (const Column& c : t.columns) {
            const QString check = columnCheck(c, engine);
            if (check.isEmpty())
                continue;
            // Empty flags become NULL first, so they pass the check instead of being recorded as
            // corrections.
            if (c.kind == Kind::Flag) // an empty flag is no flag: NULL, not a correction
                db::exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ''").arg(t.name, c.name), {}, db);
            const QString bad = QStringLiteral("NOT (%1 IS NULL OR (%2))").arg(c.name, check);
            // New IDs follow the table's current largest one, one per bad row in key order: with 3
            // corrections already stored, two bad rows get 4 and 5. CHAVE holds the row's primary
            // key.
            db::exec(QStringLiteral("INSERT INTO %1 (IDCORRECAO, VERSAO, TABELA, CHAVE, COLUNA, VALOR) "
                                    "SELECT (SELECT COALESCE(MAX(IDCORRECAO), 0) FROM %1) + ROW_NUMBER() OVER (ORDER BY %2), "
                                    "5, '%3', %2, '%4', %5 FROM %3 WHERE %6")
                         .arg(correctionTable(), t.primaryKey, t.name, c.name, keptValue(c, engine), bad),
                     {}, db);
            // This must run before the SQLite rebuild below, whose copy into the checked table
            // would otherwise fail on these rows.
            db::exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(t.name, c.name, keptInColumn(c), bad), {},
                     db);
            // The constraint is added only when absent, because a database created by step 1
            // during this same upgrade already has it.
            if (engine == db::Engine::PostgreSQL) {
                const QVariant present = db::value(
                    QStringLiteral("SELECT 1 FROM pg_constraint WHERE conname = :n"), {{QStringLiteral("n"), checkName(t.name, c).toLower()}}, db);
                if (!present.isValid())
                    db::exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (%3 IS NULL OR (%4))")
                                 .arg(t.name, checkName(t.name, c), c.name, check),
                             {}, db);
            }
        }
        if (engine != db::Engine::SQLite)
            continue;
        // SQLite adds no check to a table: the table is made again with them, unless it has them.
        const QStringList statements = tableStatements(t, engine);
        // sqlite_master keeps the CREATE TABLE text exactly as it was run, so a table created by
        // this version matches statements.first() and is left as it is.
        const QString stored = db::value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :n"),
                                         {{QStringLiteral("n"), t.name}}, db)
                                   .toString();
        if (stored != statements.first()) {
            // SQLite cannot add a check to an existing table, so a copy is created under the new
            // definition, filled column by column by name, and then takes the old table's place.
            // The indexes were dropped with the old table, so every statement after the first runs
            // again.
            const QString temp = t.name + QStringLiteral("_V4");
            QString create = statements.first();
            create.replace(QStringLiteral("CREATE TABLE %1 (").arg(t.name), QStringLiteral("CREATE TABLE %1 (").arg(temp));
            db::exec(create, {}, db);
            QStringList names;
            for (const Column& c : t.columns)
                names << c.name;
            db::exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(temp, names.join(QStringLiteral(", ")), t.name), {}, db);
            db::exec(QStringLiteral("DROP TABLE %1").arg(t.name), {}, db);
            db::exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(temp, t.name), {}, db);
            for (const QString& sql : statements.mid(1))
                db::exec(sql, {}, db);
        }
    }
}

} // namespace

QString correctionTable()
{
    return QStringLiteral("CORRECAOESQUEMA");
}

void registerColumnRules()
{
    // Keys look like "ABASTECIMENTO.QTDE" and here map to Decimal with size 20 and scale 4. A key
    // column counts as not null whatever its own flag says.
    QHash<QString, db::ColumnRule> rules;
    for (const Table& t : tables()) {
        for (const Column& c : t.columns) {
            db::ColumnRule r;
            switch (c.kind) {
            case Kind::Integer: r.kind = db::ColumnRule::Kind::Integer; break;
            case Kind::Decimal: r.kind = db::ColumnRule::Kind::Decimal; break;
            case Kind::Text: r.kind = db::ColumnRule::Kind::Text; break;
            case Kind::Date: r.kind = db::ColumnRule::Kind::Date; break;
            case Kind::Timestamp: r.kind = db::ColumnRule::Kind::Timestamp; break;
            case Kind::Flag: r.kind = db::ColumnRule::Kind::Flag; break;
            }
            r.size = c.size;
            r.scale = c.scale;
            r.notNull = c.notNull || c.name == t.primaryKey;
            rules.insert(t.name + QLatin1Char('.') + c.name, r);
        }
    }
    db::setColumnRules(rules);
}

QStringList createStatements(db::Engine engine)
{
    QStringList out;
    for (const Table& t : tables())
        out << tableStatements(t, engine);
    // The version row starts at 0; upgrade sets it to 1 in the same transaction that runs step 1.
    out << QStringLiteral("CREATE TABLE %1 (VERSAO INTEGER NOT NULL)").arg(kVersionTable());
    out << QStringLiteral("INSERT INTO %1 (VERSAO) VALUES (0)").arg(kVersionTable());
    return out;
}

const QList<Migration>& migrations()
{
    // Versions must ascend, and currentVersion takes the last one. Steps 2 to 5 bring older
    // databases up to date and change nothing on a database that step 1 created.
    static const QList<Migration> steps = {
        {1, createAll},
        {2, [](QSqlDatabase db) { addTable(db, QStringLiteral("VIAGEMPROVISORIA")); }},
        {3,
         [](QSqlDatabase db) {
             replaceIndex(db, QStringLiteral("ABASTECIMENTO"),
                          {QStringLiteral("IDVIAGEM"), QStringLiteral("VALORTOTAL"), QStringLiteral("PAGOADIANTAMENTO")},
                          {QStringLiteral("IDVIAGEM")});
             replaceIndex(db, QStringLiteral("DESPESA"),
                          {QStringLiteral("IDVIAGEM"), QStringLiteral("VALOR"), QStringLiteral("PAGOADIANTAMENTO")},
                          {QStringLiteral("IDVIAGEM")});
         }},
        {4,
         [](QSqlDatabase db) {
             // Rows from before this step get both columns empty; the update below stamps every
             // row with the time of the upgrade.
             addColumn(db, QStringLiteral("VIAGEMPROVISORIA"), QStringLiteral("SESSAO"));
             addColumn(db, QStringLiteral("VIAGEMPROVISORIA"), QStringLiteral("CRIADO"));
             // Entries of an older version count from the upgrade.
             db::exec(QStringLiteral("UPDATE VIAGEMPROVISORIA SET CRIADO = :agora"),
                      {{QStringLiteral("agora"), db::timestamp(QDateTime::currentDateTime())}}, db);
         }},
        {5, checkColumns},
    };
    return steps;
}

int currentVersion()
{
    return migrations().last().version;
}

int installedVersion(QSqlDatabase db)
{
    // A database without the version table counts as version 0, so upgrade starts with step 1.
    if (!db.tables().contains(kVersionTable(), Qt::CaseInsensitive))
        return 0;
    return db::value(QStringLiteral("SELECT MAX(VERSAO) FROM VERSAOESQUEMA"), {}, db).toInt();
}

int upgrade(QSqlDatabase db, const QList<Migration>& steps)
{
    // The rules are registered before any step runs its queries.
    registerColumnRules();
    const db::Engine engine = db::Database::engineOf(db);
    // Another desktop's upgrade may take longer than an ordinary lock wait.
    struct LongWait {
        QSqlDatabase db;
        db::Engine engine;
        // Raised to 15 minutes on SQLite only; the destructor restores the configured wait when
        // upgrade returns or throws.
        LongWait(QSqlDatabase d, db::Engine e) : db(std::move(d)), engine(e) { set(15 * 60 * 1000); }
        ~LongWait() { set(db::Database::settings().lockTimeoutMs); }
        void set(int ms)
        {
            if (engine != db::Engine::SQLite)
                return;
            for (const QString& sql : db::dialect::sessionSetup(engine, ms))
                QSqlQuery(db).exec(sql);
        }
    } longWait(db, engine);
    int version = installedVersion(db);
    for (const Migration& step : steps) {
        if (step.version <= version)
            continue;
        db::inTransaction(
            [&] {
                // lock_timeout 0 removes the wait limit for this transaction only. The advisory
                // transaction lock lets one desktop upgrade at a time and is released when the
                // transaction ends.
                if (engine == db::Engine::PostgreSQL) {
                    db::exec(QStringLiteral("SET LOCAL lock_timeout = 0"), {}, db);
                    db::exec(QStringLiteral("SELECT pg_advisory_xact_lock(7461, 1)"), {}, db);
                }
                // Another desktop may have upgraded meanwhile: look again under the lock.
                if (installedVersion(db) >= step.version)
                    return;
                step.apply(db);
                // Written in the step's own transaction, so the step's changes and its version
                // number are committed together.
                db::exec(QStringLiteral("UPDATE VERSAOESQUEMA SET VERSAO = :v"), {{QStringLiteral("v"), step.version}}, db);
            },
            db);
        // Advanced even when another desktop applied the step, so the value returned is the
        // version reached.
        version = step.version;
    }
    return version;
}

bool hasUsers(QSqlDatabase db)
{
    // True once any user row exists.
    return db::value(QStringLiteral("SELECT COUNT(*) FROM USUARIO"), {}, db).toInt() > 0;
}

} // namespace schema
