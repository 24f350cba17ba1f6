/*
 * Builds the SQL text of the trip search and the trip editor as plain strings, with every value
 * left as a named parameter for the caller to bind. The two search statements share one column
 * list through listaViagens and differ only in join order and filter. Fuel and expense lines of an
 * unsaved trip sit under a negative trip key, the negated IDPROVISORIO of a VIAGEMPROVISORIA row.
 * moveAbastecimentos and moveDespesas later move them to the stored trip, and
 * deleteLinhasSemReserva removes any whose reservation is gone.
 */
#include "trips/viagemsql.h"

#include <QStringList>

namespace viagemsql {

namespace {

// The list columns read from the database: the trip, its movement, its advance and its two sums.
// The names of branch, driver and vehicle, the repeated settlement date and the sum of the two
// totals are completed in memory by the search screen.
QString listaViagens(const QString& origem, const QString& filtro)
{
    // `origem` must define aliases M and V, and `filtro` is appended after the advance join, so it
    // has to start with WHERE. Advances are LEFT JOINed, so a trip without one still lists, with
    // null advance columns. The two SUM sub-selects give NULL, not 0, for a trip with no lines.
    // The trailing NULL columns only reserve positions for the values the screen fills in memory.
    return QStringLiteral(
               "SELECT V.IDVIAGEM, V.CODFILIAL, V.PLACA, V.CODFUNC, V.SITUACAO,\n"
               "  M.DATASAIDA, M.KMSAIDA, M.DATAENTRADA, M.KMENTRADA,\n"
               "  A.DATAADIANTAMENTO, A.VALORADIANTAMENTO, A.VALORGASTO, A.DATAACERTO,\n"
               "  (SELECT SUM(AB.VALORTOTAL) FROM ABASTECIMENTO AB WHERE AB.IDVIAGEM = V.IDVIAGEM) AS TOTALABASTECIMENTO,\n"
               "  (SELECT SUM(D.VALOR) FROM DESPESA D WHERE D.IDVIAGEM = V.IDVIAGEM) AS TOTALDESPESA,\n"
               "  V.ROTA, V.OBS, COALESCE(V.VLFRETE, 0) AS VLFRETE,\n"
               "  NULL AS FANTASIA, NULL AS VEICULO, NULL AS NOME, NULL AS DATAACERTO_1, NULL AS TOTALGASTOVIAGEM\n")
        + origem
        + QStringLiteral(
               "  LEFT JOIN ADIANTAMENTO A ON A.IDVIAGEM = V.IDVIAGEM\n")
        + filtro;
}

} // namespace

// The movement is joined with an inner JOIN, so a trip without a gate movement never appears in
// this list, whatever its dates.
QString consulta(bool porFilial)
{
    // The movement's exit date is the filter: start from it, so the date index narrows the rows.
    QString filtro = QStringLiteral("WHERE M.DATASAIDA >= :inicio AND M.DATASAIDA <= :fim\n");
    // With `porFilial` false no branch filter is added and :filial must not be bound; only :inicio
    // and :fim remain.
    if (porFilial)
        filtro += QStringLiteral("  AND V.CODFILIAL = :filial\n");
    return listaViagens(QStringLiteral("FROM MOVIMENTAPORTARIA M\n  JOIN VIAGEM V ON V.IDVIAGEM = M.IDVIAGEM\n"), filtro);
}

QString consultaPorViagem()
{
    // Starting from VIAGEM with a LEFT JOIN keeps the trip even when it has no movement; its
    // movement columns are then null.
    return listaViagens(QStringLiteral("FROM VIAGEM V\n  LEFT JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = V.IDVIAGEM\n"),
                        QStringLiteral("WHERE V.IDVIAGEM = :idviagem\n"));
}

QString adiantamento()
{
    // The inner JOIN on ADIANTAMENTO returns no row at all for a trip without an advance. The
    // derived table computes the two sums once, and the outer select derives total and remainder
    // from them. Example: advance 500, flagged fuel 300, flagged expenses 50 gives VLTOTALGASTO
    // 350 and VLRESTANTE 150. Lines not flagged 'S' are ignored. A null advance value makes
    // VLRESTANTE null.
    return QStringLiteral(
        "SELECT X.IDVIAGEM, X.VALORADIANTAMENTO, X.DATAADIANTAMENTO, X.OBS, X.DATAACERTO,\n"
        "  X.VLABASTECIMENTO, X.VLDESPESA, X.VLABASTECIMENTO + X.VLDESPESA AS VLTOTALGASTO,\n"
        "  X.VALORADIANTAMENTO - (X.VLABASTECIMENTO + X.VLDESPESA) AS VLRESTANTE\n"
        "FROM (SELECT V.IDVIAGEM, D.VALORADIANTAMENTO, D.DATAADIANTAMENTO, D.OBS, D.DATAACERTO,\n"
        "  (SELECT COALESCE(SUM(B.VALORTOTAL), 0) FROM ABASTECIMENTO B\n"
        "    WHERE B.IDVIAGEM = V.IDVIAGEM AND B.PAGOADIANTAMENTO = 'S') AS VLABASTECIMENTO,\n"
        "  (SELECT COALESCE(SUM(E.VALOR), 0) FROM DESPESA E\n"
        "    WHERE E.IDVIAGEM = V.IDVIAGEM AND E.PAGOADIANTAMENTO = 'S') AS VLDESPESA\n"
        "  FROM VIAGEM V JOIN ADIANTAMENTO D ON D.IDVIAGEM = V.IDVIAGEM\n"
        "  WHERE V.IDVIAGEM = :idviagem) X");
}

QString movimentacao()
{
    // KMRODADO is 0 while there is no entry km, meaning the vehicle has not come back. Otherwise
    // it is entry minus exit, with a null exit counted as 0. Example: exit 1200 and entry 1450
    // give 250. The gate joins are LEFT, so an unknown gate code only blanks its name.
    return QStringLiteral(
        "SELECT A.*, P1.PORTARIA AS PORTARIASAIDA, P2.PORTARIA AS PORTARIAENTRADA,\n"
        "  CASE WHEN A.KMENTRADA IS NULL THEN 0 ELSE COALESCE(A.KMENTRADA, 0) - COALESCE(A.KMSAIDA, 0) END AS KMRODADO\n"
        "FROM MOVIMENTAPORTARIA A\n"
        "  LEFT JOIN PORTARIA P1 ON P1.CODIGOPORTARIA = A.IDPOTARIASAIDA\n"
        "  LEFT JOIN PORTARIA P2 ON P2.CODIGOPORTARIA = A.IDPORTARIAENTRADA\n"
        "WHERE A.IDVIAGEM = :idviagem");
}

QString fantasiaFilial() { return QStringLiteral("SELECT A.FANTASIA FROM FILIAL A WHERE A.CODIGO = :codigo"); }
QString veiculoPlaca() { return QStringLiteral("SELECT A.VEICULO FROM VEICULO A WHERE A.PLACA = :placa"); }
QString codFuncionario() { return QStringLiteral("SELECT MATRICULA FROM FUNCIONARIO WHERE NOME = :nome"); }
QString comissaoFuncionario()
{
    return QStringLiteral("SELECT COALESCE(A.COMISAO, 0) AS COMISAO FROM FUNCIONARIO A WHERE A.NOME = :nome");
}
QString codPortaria()
{
    // Several gates may share a name; with this ordering the first row carries the lowest code.
    return QStringLiteral("SELECT A.CODIGOPORTARIA FROM PORTARIA A WHERE A.PORTARIA = :portaria ORDER BY A.CODIGOPORTARIA");
}
QString codItem() { return QStringLiteral("SELECT A.IDITEM FROM ITEM A WHERE A.ITEM = :item ORDER BY A.IDITEM"); }
QString codFornecedor()
{
    return QStringLiteral("SELECT A.IDFORNEC FROM FORNECEDOR A WHERE A.FANTASIA = :fantasia ORDER BY A.IDFORNEC");
}
// Gives the highest trip key plus one, or 1 on an empty table. Example: highest key 41 gives 42.
QString proximaViagem() { return QStringLiteral("SELECT COALESCE(MAX(A.IDVIAGEM) + 1, 1) AS CODIGOVIAGEM FROM VIAGEM A"); }

QString listaPortarias() { return QStringLiteral("SELECT PORTARIA FROM PORTARIA ORDER BY CODFILIAL, PORTARIA"); }
QString listaFuncionarios() { return QStringLiteral("SELECT NOME FROM FUNCIONARIO"); }
QString listaItens() { return QStringLiteral("SELECT A.ITEM FROM ITEM A"); }
QString listaFornecedoresAtivos() { return QStringLiteral("SELECT FANTASIA FROM FORNECEDOR WHERE SITUACAO = 'A'"); }

QString insertMovimentacao()
{
    return QStringLiteral(
        "INSERT INTO MOVIMENTAPORTARIA (IDMOVIMENTACAO, IDVIAGEM, KMSAIDA, DATASAIDA, IDPOTARIASAIDA, DATAENTRADA,\n"
        "  KMENTRADA, IDPORTARIAENTRADA)\n"
        "VALUES (:idmovimentacao, :idviagem, :kmsaida, :datasaida, :idpotariasaida, :dataentrada, :kmentrada,\n"
        "  :idportariaentrada)");
}

QString insertAdiantamento()
{
    return QStringLiteral(
        "INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM, VALORADIANTAMENTO, OBS, DATAADIANTAMENTO, DATAACERTO)\n"
        "VALUES (:idadiantamento, :idviagem, :valoradiantamento, :obs, :dataadiantamento, :dataacerto)");
}

QString insertAdiantamentoZero()
{
    // Only the key and the trip are set; every other column is left to the table's defaults.
    return QStringLiteral("INSERT INTO ADIANTAMENTO (IDADIANTAMENTO, IDVIAGEM) VALUES (:idadiantamento, :idviagem)");
}

QString insertViagem()
{
    return QStringLiteral(
        "INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, CODFUNC, ROTA, SITUACAO, OBS, VLFRETE, COMISSAO)\n"
        "VALUES (:idviagem, :codfilial, :placa, :codfunc, :rota, :situacao, :obs, :vlfrete, :comissao)");
}

QString updateDataAcerto()
{
    // Filters on the trip rather than the advance key, so every advance row of the trip gets the
    // same settlement date.
    return QStringLiteral("UPDATE ADIANTAMENTO SET DATAACERTO = :dataacerto\n WHERE IDVIAGEM = :idviagem");
}

QString updateAdiantamentoZero()
{
    return QStringLiteral("UPDATE ADIANTAMENTO SET VALORADIANTAMENTO = 0 WHERE IDVIAGEM = :idviagem");
}

QString updateViagem()
{
    return QStringLiteral(
        "UPDATE VIAGEM SET CODFILIAL = :codfilial,\n"
        "PLACA = :placa,\n"
        "CODFUNC = :codfunc,\n"
        "ROTA = :rota,\n"
        "SITUACAO = :situacao,\n"
        "OBS = :obs,\n"
        "COMISSAO = :comissao,\n"
        "VLFRETE = :vlfrete\n"
        " WHERE IDVIAGEM = :idviagem");
}

QString updateAdiantamento()
{
    return QStringLiteral(
        "UPDATE ADIANTAMENTO SET VALORADIANTAMENTO = :valoradiantamento,\n"
        "VALORGASTO = :valorgasto,\n"
        "OBS = :obs,\n"
        "DATAADIANTAMENTO = :dataadiantamento\n"
        " WHERE IDVIAGEM = :idviagem");
}

QString updateMovimentacao()
{
    return QStringLiteral(
        "UPDATE MOVIMENTAPORTARIA SET IDPOTARIASAIDA = :idpotariasaida,\n"
        "KMSAIDA = :kmsaida,\n"
        "DATASAIDA = :datasaida,\n"
        "IDPORTARIAENTRADA = :idportariaentrada,\n"
        "KMENTRADA = :kmentrada,\n"
        "DATAENTRADA = :dataentrada\n"
        " WHERE IDVIAGEM = :idviagem");
}

QStringList deleteViagem()
{
    // Running the list in order removes expenses, fuel, advance and movement before the VIAGEM row
    // itself, so no dependent row is left pointing at a deleted trip.
    return {
        QStringLiteral("DELETE FROM DESPESA WHERE IDVIAGEM = :idviagem"),
        QStringLiteral("DELETE FROM ABASTECIMENTO WHERE IDVIAGEM = :idviagem"),
        QStringLiteral("DELETE FROM ADIANTAMENTO WHERE IDVIAGEM = :idviagem"),
        QStringLiteral("DELETE FROM MOVIMENTAPORTARIA WHERE IDVIAGEM = :idviagem"),
        QStringLiteral("DELETE FROM VIAGEM WHERE IDVIAGEM = :idviagem"),
    };
}

QString insertProvisoria()
{
    return QStringLiteral("INSERT INTO VIAGEMPROVISORIA (IDPROVISORIO, SESSAO, CRIADO) VALUES (:id, :sessao, :criado)");
}
QString deleteProvisoria() { return QStringLiteral("DELETE FROM VIAGEMPROVISORIA WHERE IDPROVISORIO = :id"); }
QString provisoriasAntigas()
{
    // Rows with no creation time are treated as expired too.
    return QStringLiteral("DELETE FROM VIAGEMPROVISORIA WHERE CRIADO IS NULL OR CRIADO < :limite");
}
QStringList deleteLinhasSemReserva()
{
    // Each line matches its reservation through the negated key: a line under trip -7 survives
    // only while IDPROVISORIO 7 exists.
    return {
        QStringLiteral("DELETE FROM ABASTECIMENTO WHERE IDVIAGEM < 0 AND NOT EXISTS\n"
                       "  (SELECT 1 FROM VIAGEMPROVISORIA P WHERE P.IDPROVISORIO = -ABASTECIMENTO.IDVIAGEM)"),
        QStringLiteral("DELETE FROM DESPESA WHERE IDVIAGEM < 0 AND NOT EXISTS\n"
                       "  (SELECT 1 FROM VIAGEMPROVISORIA P WHERE P.IDPROVISORIO = -DESPESA.IDVIAGEM)"),
    };
}
QString contaLinhas()
{
    // UNION ALL keeps every row from both tables, so the count is their sum. Example: 2 fuel lines
    // and 3 expenses give 5.
    return QStringLiteral("SELECT COUNT(*) FROM (SELECT IDVIAGEM FROM ABASTECIMENTO\n"
                          "  UNION ALL SELECT IDVIAGEM FROM DESPESA) L WHERE L.IDVIAGEM = :idviagem");
}
QString contaAdiantamentos() { return QStringLiteral("SELECT COUNT(*) FROM ADIANTAMENTO WHERE IDVIAGEM = :idviagem"); }
QString moveAbastecimentos()
{
    // Moves every fuel line under :provisoria in one statement. The reservation row itself is
    // removed separately, by deleteProvisoria.
    return QStringLiteral("UPDATE ABASTECIMENTO SET IDVIAGEM = :idviagem WHERE IDVIAGEM = :provisoria");
}
QString moveDespesas() { return QStringLiteral("UPDATE DESPESA SET IDVIAGEM = :idviagem WHERE IDVIAGEM = :provisoria"); }

QString abastecimentos()
{
    // FORNECEDOR joins the supplier key and name as one label, while FORNECEDOR2 carries the name
    // alone. The joins are LEFT, so a line with an unknown supplier, branch or fuel still lists.
    // The driver name comes from a sub-select on the line's CODFUNC.
    return QStringLiteral(
        "SELECT A.IDABS, A.CODFILIAL, FL.FANTASIA, A.HODOMETRO, A.DATA, C.COMBUSTIVAL, A.QTDE, A.NUMDOC, A.VALORTOTAL,\n"
        "  CAST(F.IDFORNEC AS VARCHAR(20)) || ' - ' || F.FANTASIA AS FORNECEDOR, F.FANTASIA AS FORNECEDOR2,\n"
        "  (SELECT FU.NOME FROM FUNCIONARIO FU WHERE FU.MATRICULA = A.CODFUNC) AS FUNCIONARIO, A.PAGOADIANTAMENTO\n"
        "FROM ABASTECIMENTO A\n"
        "  LEFT JOIN FORNECEDOR F ON F.IDFORNEC = A.CODFORNEC\n"
        "  LEFT JOIN FILIAL FL ON FL.CODIGO = A.CODFILIAL\n"
        "  LEFT JOIN COMBUSTIVEL C ON C.CODCOMBUSTIVAL = A.COMBUSTIVEL\n"
        "WHERE A.IDVIAGEM = :idviagem\n"
        "ORDER BY A.IDABS");
}

QString despesas()
{
    // Item and supplier are LEFT JOINed, so an expense whose codes match nothing still lists, with
    // null names.
    return QStringLiteral(
        "SELECT D.IDDESPESA, D.IDVIAGEM, D.DATA, I.ITEM, D.QTDE, D.VALOR, F.FANTASIA, D.PAGOADIANTAMENTO\n"
        "FROM DESPESA D\n"
        "  LEFT JOIN ITEM I ON I.IDITEM = D.CODITEM\n"
        "  LEFT JOIN FORNECEDOR F ON F.IDFORNEC = D.CODFORNEC\n"
        "WHERE D.IDVIAGEM = :idviagem\n"
        "ORDER BY D.IDDESPESA");
}

// Removes one fuel line by its own key, not every line of a trip.
QString deleteAbastecimento() { return QStringLiteral("DELETE FROM ABASTECIMENTO WHERE IDABS = :idabs"); }

QString insertDespesa()
{
    return QStringLiteral(
        "INSERT INTO DESPESA (IDDESPESA, IDVIAGEM, DATA, CODITEM, QTDE, VALOR, CODFORNEC, PAGOADIANTAMENTO)\n"
        "VALUES (:iddespesa, :idviagem, :data, :coditem, :qtde, :valor, :codfornec, :pagoadiantamento)");
}

QString updateDespesa()
{
    // IDVIAGEM is never changed here; lines change trip only through moveDespesas.
    return QStringLiteral(
        "UPDATE DESPESA SET DATA = :data, CODITEM = :coditem, QTDE = :qtde, VALOR = :valor,\n"
        "  CODFORNEC = :codfornec, PAGOADIANTAMENTO = :pagoadiantamento\n"
        " WHERE IDDESPESA = :iddespesa");
}

QString deleteDespesa() { return QStringLiteral("DELETE FROM DESPESA WHERE IDDESPESA = :iddespesa"); }

} // namespace viagemsql
