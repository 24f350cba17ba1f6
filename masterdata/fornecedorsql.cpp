/*
 * Returns the fixed SQL text of the supplier register, with every value taken from named
 * parameters that the callers bind. lista feeds the search grid, insert and update write every
 * column, exclui removes by key, and usos reports in one row whether other tables refer to a key.
 */
#include "masterdata/fornecedorsql.h"

namespace fornecedorsql {

QString lista() {
    return QStringLiteral(
        "SELECT IDFORNEC, RAZAOSOCIAL, FANTASIA, CNPJ, SITUACAO, CEP, ENDERECO, CIDADE, PAIS, UF\n"
        "FROM FORNECEDOR\n"
        "ORDER BY IDFORNEC");
}

// IDFORNEC is bound like every other column, so the key comes from the caller and not from the
// statement.
QString insert() {
    return QStringLiteral("INSERT INTO FORNECEDOR (IDFORNEC, RAZAOSOCIAL, FANTASIA, CNPJ, SITUACAO, CEP, "
                          "ENDERECO, CIDADE, PAIS, UF)\n"
                          "VALUES (:idfornec, :razaosocial, :fantasia, :cnpj, :situacao, :cep, :endereco, "
                          ":cidade, :pais, :uf)");
}

// The key appears only in WHERE, so an update never changes IDFORNEC.
QString update() {
    return QStringLiteral(
        "UPDATE FORNECEDOR\n"
        "SET RAZAOSOCIAL = :razaosocial, FANTASIA = :fantasia, CNPJ = :cnpj, SITUACAO = :situacao,\n"
        "  CEP = :cep, ENDERECO = :endereco, CIDADE = :cidade, PAIS = :pais, UF = :uf\n"
        "WHERE IDFORNEC = :idfornec");
}

QString exclui() {
    return QStringLiteral("DELETE FROM FORNECEDOR WHERE IDFORNEC = :idfornec");
}

// The same :idfornec name appears in all three subqueries. The delete screen passes it once, in a
// single-entry parameter set.
QString usos() {
    // EXISTS stops at the first row: a busy supplier has thousands of refuellings.
    return QStringLiteral(
        "SELECT\n"
        "  CASE WHEN EXISTS (SELECT 1 FROM ABASTECIMENTO A WHERE A.CODFORNEC = :idfornec) THEN 1 ELSE 0 END\n"
        "    AS ABASTECIMENTOS,\n"
        "  CASE WHEN EXISTS (SELECT 1 FROM DESPESA D WHERE D.CODFORNEC = :idfornec) THEN 1 ELSE 0 END AS "
        "DESPESAS,\n"
        "  CASE WHEN EXISTS (SELECT 1 FROM TRANSACOES T\n"
        "                    WHERE T.tipodestinatario = 1 AND T.IDDESTINATARIO = :idfornec) THEN 1 ELSE 0 "
        "END\n"
        "    AS TRANSACOES");
}

} // namespace fornecedorsql
