/*
 * Seeds a new database's lookup tables with their starting rows. fill numbers each list's entries
 * 1, 2, 3… in list order, so a row's code is its position in the list, and reordering a list
 * changes which code each entry gets. TIPOPESSOA and TIPOOPERACAOBANCO are filled by their own
 * statements, TIPOOPERACAOBANCO with a third column. createAll calls this right after creating
 * every table, inside step 1 of the migrations.
 */
#include "schema/schema.h"

#include "core/db/sql.h"

namespace schema {

namespace {

void fill(QSqlDatabase db, const QString& table, const QString& key, const QString& name, const QStringList& values)
{
    // Table and column names are pasted into the SQL text and only the code and the name are
    // bound. The counter starts again at 0 on every call, so codes are counted per table.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:k, :n)").arg(table, key, name);
    qint64 k = 0;
    for (const QString& v : values)
        db::exec(sql, {{QStringLiteral("k"), ++k}, {QStringLiteral("n"), v}}, db);
}

} // namespace

void insertInstallationData(QSqlDatabase db)
{
    // One multi-row insert with fixed IDs 1 to 3.
    db::exec(QStringLiteral("INSERT INTO TIPOPESSOA (ID, DESCRICAO) VALUES (1, 'FORNECEDOR'), (2, 'CLIENTE'), "
                            "(3, 'FUNCIONARIO')"),
             {}, db);
    fill(db, QStringLiteral("COMBUSTIVEL"), QStringLiteral("CODCOMBUSTIVAL"), QStringLiteral("COMBUSTIVAL"),
         {QStringLiteral("DIESEL S10"), QStringLiteral("DIESEL S500"), QStringLiteral("GASOLINA"),
          QStringLiteral("ETANOL"), QStringLiteral("ARLA 32")});
    fill(db, QStringLiteral("MEDIDA"), QStringLiteral("CODMEDIDA"), QStringLiteral("UNIDADEDEMEDIDA"),
         {QStringLiteral("QUILÔMETRO"), QStringLiteral("HORA"), QStringLiteral("LITRO")});
    fill(db, QStringLiteral("GRUPODEVEICULO"), QStringLiteral("CODGRUPOVEICULO"), QStringLiteral("GRUPO"),
         {QStringLiteral("CAVALO MECÂNICO"), QStringLiteral("CAMINHÃO"), QStringLiteral("SEMIRREBOQUE"),
          QStringLiteral("UTILITÁRIO"), QStringLiteral("VEÍCULO DE APOIO")});
    fill(db, QStringLiteral("CENTRODECUSTO"), QStringLiteral("CODCENTRODECUSTO"), QStringLiteral("CENTRODECUSTO"),
         {QStringLiteral("OPERAÇÃO"), QStringLiteral("ADMINISTRATIVO"), QStringLiteral("MANUTENÇÃO"),
          QStringLiteral("COMERCIAL")});
    fill(db, QStringLiteral("TIPOPROPRIETARIO"), QStringLiteral("CODTIPOPROPRIETARIO"), QStringLiteral("PROPRIETARIO"),
         {QStringLiteral("PRÓPRIO"), QStringLiteral("AGREGADO"), QStringLiteral("TERCEIRO"),
          QStringLiteral("ARRENDADO")});
    fill(db, QStringLiteral("TIPOVEICULO"), QStringLiteral("CODTIPOVEICULO"), QStringLiteral("TIPOVEICULO"),
         {QStringLiteral("CAVALO MECÂNICO"), QStringLiteral("CARRETA"), QStringLiteral("TRUCK"),
          QStringLiteral("TOCO"), QStringLiteral("BITRUCK"), QStringLiteral("VAN"), QStringLiteral("PICAPE")});
    fill(db, QStringLiteral("MARCA"), QStringLiteral("CODMARCA"), QStringLiteral("MARCA"),
         {QStringLiteral("SCANIA"), QStringLiteral("VOLVO"), QStringLiteral("MERCEDES-BENZ"),
          QStringLiteral("VOLKSWAGEN"), QStringLiteral("IVECO"), QStringLiteral("DAF"), QStringLiteral("FORD"),
          QStringLiteral("RANDON"), QStringLiteral("FACCHINI"), QStringLiteral("LIBRELATO")});
    fill(db, QStringLiteral("TIPOMODELO"), QStringLiteral("CODTIPOMODELO"), QStringLiteral("TIPOMODELO"),
         {QStringLiteral("CAVALO MECÂNICO"), QStringLiteral("CAMINHÃO RÍGIDO"), QStringLiteral("SEMIRREBOQUE"),
          QStringLiteral("REBOQUE"), QStringLiteral("UTILITÁRIO")});
    // The description is also the picture's file name: no path separators.
    fill(db, QStringLiteral("LAYOUTVEICULO"), QStringLiteral("CODLAYOUT"), QStringLiteral("DESCRICAO"),
         {QStringLiteral("4X2"), QStringLiteral("6X2"), QStringLiteral("6X4"), QStringLiteral("8X2"),
          QStringLiteral("SEMIRREBOQUE 2 EIXOS"), QStringLiteral("SEMIRREBOQUE 3 EIXOS"),
          QStringLiteral("BITREM 7 EIXOS"), QStringLiteral("RODOTREM 9 EIXOS")});
    // IDs 1 to 8 follow the list order. OP is "-" for the last five entries and a null QString for
    // the first three.
    const QString op = QStringLiteral("INSERT INTO TIPOOPERACAOBANCO (ID, DESCRICAO, OP) VALUES (:k, :d, :op)");
    const QList<QPair<QString, QString>> ops = {
        {QStringLiteral("DEPÓSITO"), QString()},
        {QStringLiteral("RECEBIMENTO DE FRETE"), QString()},
        {QStringLiteral("TRANSFERÊNCIA RECEBIDA"), QString()},
        {QStringLiteral("SAQUE"), QStringLiteral("-")},
        {QStringLiteral("PAGAMENTO A FORNECEDOR"), QStringLiteral("-")},
        {QStringLiteral("PAGAMENTO DE SALÁRIO"), QStringLiteral("-")},
        {QStringLiteral("TARIFA BANCÁRIA"), QStringLiteral("-")},
        {QStringLiteral("TRANSFERÊNCIA ENVIADA"), QStringLiteral("-")},
    };
    qint64 k = 0;
    // As in fill, k is incremented before each insert, so the first ID is 1.
    for (const auto& [desc, sign] : ops)
        db::exec(op, {{QStringLiteral("k"), ++k}, {QStringLiteral("d"), desc}, {QStringLiteral("op"), sign}}, db);
}

} // namespace schema
