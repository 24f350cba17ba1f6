/*
 * Builds the SQL text that the vehicle and model screens run, one function per statement, each
 * returning a QString whose named placeholders (such as :nome, :codigo or :codveiculo) the caller
 * binds. Three private templates cover the common shapes: a name list ordered by key, a
 * name-to-code look-up and a code-to-name look-up. Table and column names are substituted with
 * arg. The branch statements share one text expression, so the text a combo lists is the same text
 * matched when its code is looked up. No function here runs a query.
 */
#include "masterdata/veiculosql.h"

namespace veiculosql {

namespace {

// A branch as the vehicle screens show it: its code, " - " and its trade name. An empty trade name
// leaves "7 - ", as the screens always showed it.
const char* const kFilialTexto = "CAST(F.CODIGO AS VARCHAR(20)) || ' - ' || COALESCE(F.FANTASIA, '')";

// One column of every row, ordered by key. For example, lista("GRUPO", "GRUPODEVEICULO",
// "CODGRUPOVEICULO") gives "SELECT A.GRUPO FROM GRUPODEVEICULO A ORDER BY A.CODGRUPOVEICULO". The
// arguments go into the text unquoted, not bound, so they must be fixed identifiers.
QString lista(const char* coluna, const char* tabela, const char* chave) {
    return QStringLiteral("SELECT A.%1 FROM %2 A ORDER BY A.%3")
        .arg(QLatin1String(coluna), QLatin1String(tabela), QLatin1String(chave));
}

// %1 is used twice, as the selected key and as the sort key. When several rows share the name, the
// lowest code comes first. The name is bound as :nome and compared exactly.
QString codigoPorNome(const char* chave, const char* tabela, const char* nome) {
    return QStringLiteral("SELECT A.%1 FROM %2 A WHERE A.%3 = :nome ORDER BY A.%1")
        .arg(QLatin1String(chave), QLatin1String(tabela), QLatin1String(nome));
}

// The reverse of codigoPorNome: binds :codigo and returns the name column.
QString nomePorCodigo(const char* nome, const char* tabela, const char* chave) {
    return QStringLiteral("SELECT A.%1 FROM %2 A WHERE A.%3 = :codigo")
        .arg(QLatin1String(nome), QLatin1String(tabela), QLatin1String(chave));
}

} // namespace

// Every join is a LEFT JOIN, so a vehicle whose reference code matches no row still comes back,
// with nulls in those columns. When porFilial is true, the caller must also bind :filial. C1 and
// C2 read the same column, so each gets its own alias.
QString consulta(bool porFilial) {
    // MODELO and MEDIDA get aliases of their own: the two tables must not be confused.
    return QStringLiteral(
               "SELECT A.*, M.MODELO, G.GRUPO, F.FANTASIA, MD.UNIDADEDEMEDIDA,\n"
               "  C1.CODCOMBUSTIVAL AS CODCOMBUSTIVAL1, C2.CODCOMBUSTIVAL AS CODCOMBUSTIVAL2,\n"
               "  P.PROPRIETARIO AS TIPOPROPRIETARIO\n"
               "FROM VEICULO A\n"
               "  LEFT JOIN MODELO M ON M.CODMODELO = A.CODMODELO\n"
               "  LEFT JOIN GRUPODEVEICULO G ON G.CODGRUPOVEICULO = A.CODGRUPO\n"
               "  LEFT JOIN FILIAL F ON F.CODIGO = A.CODFILIAL\n"
               "  LEFT JOIN MEDIDA MD ON MD.CODMEDIDA = A.CODMEDIDA\n"
               "  LEFT JOIN COMBUSTIVEL C1 ON C1.CODCOMBUSTIVAL = A.CODCOMBUSTIVEL1\n"
               "  LEFT JOIN COMBUSTIVEL C2 ON C2.CODCOMBUSTIVAL = A.CODCOMBUSTIVEL2\n"
               "  LEFT JOIN TIPOPROPRIETARIO P ON P.CODTIPOPROPRIETARIO = A.CODTIPOPROPRIETARIO\n") +
           (porFilial ? QStringLiteral("WHERE A.CODFILIAL = :filial\n") : QString()) +
           QStringLiteral("ORDER BY A.CODVEICULO");
}

QString fantasiaFilial() {
    return QStringLiteral("SELECT A.FANTASIA FROM FILIAL A WHERE A.CODIGO = :codigo");
}

// Returns one row, USOS: the trips with this plate plus the fuelings with this code. Both :placa
// and :codveiculo must be bound.
QString usosVeiculo() {
    return QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM VIAGEM V WHERE V.PLACA = :placa)\n"
        "     + (SELECT COUNT(*) FROM ABASTECIMENTO B WHERE B.CODVEICULO = :codveiculo) AS USOS");
}

QString existeVeiculo() {
    return QStringLiteral("SELECT COUNT(*) FROM VEICULO WHERE CODVEICULO = :codveiculo");
}
QString deleteVeiculo() {
    return QStringLiteral("DELETE FROM VEICULO WHERE CODVEICULO = :codveiculo");
}

// Each item reads as code, " - " and trade name, aliased FANTASIA. codFilial matches the same
// expression, so the item "7 - X" maps back to code 7.
QString listaFiliais() {
    return QStringLiteral("SELECT %1 AS FANTASIA FROM FILIAL F ORDER BY F.CODIGO")
        .arg(QLatin1String(kFilialTexto));
}
QString listaCentrosDeCusto() {
    return lista("CENTRODECUSTO", "CENTRODECUSTO", "CODCENTRODECUSTO");
}
QString listaGrupos() {
    return lista("GRUPO", "GRUPODEVEICULO", "CODGRUPOVEICULO");
}
QString listaMedidas() {
    return lista("UNIDADEDEMEDIDA", "MEDIDA", "CODMEDIDA");
}
QString listaCombustiveis() {
    return lista("COMBUSTIVAL", "COMBUSTIVEL", "CODCOMBUSTIVAL");
}
QString listaProprietarios() {
    return lista("PROPRIETARIO", "TIPOPROPRIETARIO", "CODTIPOPROPRIETARIO");
}
QString listaTiposVeiculo() {
    return lista("TIPOVEICULO", "TIPOVEICULO", "CODTIPOVEICULO");
}

QString codFilial() {
    return QStringLiteral("SELECT F.CODIGO FROM FILIAL F WHERE %1 = :nome ORDER BY F.CODIGO")
        .arg(QLatin1String(kFilialTexto));
}
QString codModelo() {
    return codigoPorNome("CODMODELO", "MODELO", "MODELO");
}
QString codGrupo() {
    return codigoPorNome("CODGRUPOVEICULO", "GRUPODEVEICULO", "GRUPO");
}
QString codCentroDeCusto() {
    return codigoPorNome("CODCENTRODECUSTO", "CENTRODECUSTO", "CENTRODECUSTO");
}
// Only the stored side is upper-cased, so the bound :nome must already be upper-case to match.
QString codMedida() {
    // The one look-up that upper-cases the stored name.
    return QStringLiteral(
        "SELECT A.CODMEDIDA FROM MEDIDA A WHERE UPPER(A.UNIDADEDEMEDIDA) = :nome ORDER BY A.CODMEDIDA");
}
QString codCombustivel() {
    return codigoPorNome("CODCOMBUSTIVAL", "COMBUSTIVEL", "COMBUSTIVAL");
}
QString codProprietario() {
    return codigoPorNome("CODTIPOPROPRIETARIO", "TIPOPROPRIETARIO", "PROPRIETARIO");
}
QString codTipoVeiculo() {
    return codigoPorNome("CODTIPOVEICULO", "TIPOVEICULO", "TIPOVEICULO");
}

// Gives, for a stored branch code, the text that listaFiliais puts in the combo, so the combo can
// be set to it.
QString nomeFilial() {
    return QStringLiteral("SELECT %1 AS FANTASIA FROM FILIAL F WHERE F.CODIGO = :codigo")
        .arg(QLatin1String(kFilialTexto));
}
QString nomeCentroDeCusto() {
    return nomePorCodigo("CENTRODECUSTO", "CENTRODECUSTO", "CODCENTRODECUSTO");
}
QString nomeCombustivel() {
    return nomePorCodigo("COMBUSTIVAL", "COMBUSTIVEL", "CODCOMBUSTIVAL");
}
QString nomeTipoVeiculo() {
    return nomePorCodigo("TIPOVEICULO", "TIPOVEICULO", "CODTIPOVEICULO");
}

// The highest key plus one, or 1 on an empty table. For example, keys 3 and 8 give 9.
QString proximoVeiculo() {
    return QStringLiteral("SELECT COALESCE(MAX(A.CODVEICULO) + 1, 1) AS CODIGO FROM VEICULO A");
}

// The update below binds the same names, except that :codveiculo appears only in its WHERE, so a
// change never rewrites the key.
QString insertVeiculo() {
    return QStringLiteral(
        "INSERT INTO VEICULO (CODVEICULO, VEICULO, CODMODELO, CODGRUPO, CODFILIAL, CODCENTRODECUSTO, "
        "SITUACAO,\n"
        "  CODMEDIDA, CODCOMBUSTIVEL1, CAPACIDADE1, CODCOMBUSTIVEL2, CAPACIDADE2, CODTIPOPROPRIETARIO,\n"
        "  NOMEPROPRIETARIO, PLACA, CIDADE, UF, RNTRCANTT, ANOFABRICADO, ANOMODELO, RENAVAM, CHASSI, "
        "CODTIPO,\n"
        "  COR, MOTORIZADO)\n"
        "VALUES (:codveiculo, :veiculo, :codmodelo, :codgrupo, :codfilial, :codcentrodecusto, :situacao,\n"
        "  :codmedida, :codcombustivel1, :capacidade1, :codcombustivel2, :capacidade2, "
        ":codtipoproprietario,\n"
        "  :nomeproprietario, :placa, :cidade, :uf, :rntrcantt, :anofabricado, :anomodelo, :renavam, "
        ":chassi,\n"
        "  :codtipo, :cor, :motorizado)");
}

QString updateVeiculo() {
    return QStringLiteral(
        "UPDATE VEICULO SET VEICULO = :veiculo, CODMODELO = :codmodelo, CODGRUPO = :codgrupo,\n"
        "  CODFILIAL = :codfilial, CODCENTRODECUSTO = :codcentrodecusto, SITUACAO = :situacao,\n"
        "  CODMEDIDA = :codmedida, CODCOMBUSTIVEL1 = :codcombustivel1, CAPACIDADE1 = :capacidade1,\n"
        "  CODCOMBUSTIVEL2 = :codcombustivel2, CAPACIDADE2 = :capacidade2,\n"
        "  CODTIPOPROPRIETARIO = :codtipoproprietario, NOMEPROPRIETARIO = :nomeproprietario, PLACA = "
        ":placa,\n"
        "  CIDADE = :cidade, UF = :uf, RNTRCANTT = :rntrcantt, ANOFABRICADO = :anofabricado,\n"
        "  ANOMODELO = :anomodelo, RENAVAM = :renavam, CHASSI = :chassi, CODTIPO = :codtipo, COR = :cor,\n"
        "  MOTORIZADO = :motorizado\n"
        "WHERE CODVEICULO = :codveiculo");
}

// An inner join, so a model whose CODLAYOUT has no LAYOUTVEICULO row is left out of the list.
QString consultaModelos() {
    return QStringLiteral("SELECT M.CODMODELO, M.MODELO, M.QUANTIDADEESTEPE, M.CODTIPOMODELO, M.CODMARCA, "
                          "M.CODLAYOUT, L.DESCRICAO\n"
                          "FROM MODELO M JOIN LAYOUTVEICULO L ON L.CODLAYOUT = M.CODLAYOUT\n"
                          "ORDER BY M.CODMODELO");
}

// The number of vehicles that point at this model.
QString usosModelo() {
    return QStringLiteral("SELECT COUNT(*) FROM VEICULO A WHERE A.CODMODELO = :codmodelo");
}
QString deleteModelo() {
    return QStringLiteral("DELETE FROM MODELO WHERE CODMODELO = :codmodelo");
}
QString listaLayouts() {
    return lista("DESCRICAO", "LAYOUTVEICULO", "CODLAYOUT");
}
QString listaMarcas() {
    return lista("MARCA", "MARCA", "CODMARCA");
}
QString listaTiposModelo() {
    return lista("TIPOMODELO", "TIPOMODELO", "CODTIPOMODELO");
}
QString codMarca() {
    return codigoPorNome("CODMARCA", "MARCA", "MARCA");
}
QString codLayout() {
    return codigoPorNome("CODLAYOUT", "LAYOUTVEICULO", "DESCRICAO");
}
QString codTipoModelo() {
    return codigoPorNome("CODTIPOMODELO", "TIPOMODELO", "TIPOMODELO");
}

// Same rule as proximoVeiculo: MAX(CODMODELO) + 1, or 1 when MODELO has no rows.
QString proximoModelo() {
    return QStringLiteral("SELECT COALESCE(MAX(A.CODMODELO) + 1, 1) AS CODIGO FROM MODELO A");
}

// Six placeholders, all of which must be bound; the key comes from proximoModelo.
QString insertModelo() {
    return QStringLiteral(
        "INSERT INTO MODELO (CODMODELO, MODELO, QUANTIDADEESTEPE, CODTIPOMODELO, CODMARCA, CODLAYOUT)\n"
        "VALUES (:codmodelo, :modelo, :quantidadeestepe, :codtipomodelo, :codmarca, :codlayout)");
}

} // namespace veiculosql
