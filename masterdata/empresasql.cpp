/*
 * Returns the fixed SQL texts for the branch table FILIAL: the list read by the register screen,
 * the insert and the update it saves with, and a lookup of one branch's trade name. Values reach
 * the statements only through named parameters. :codigo is the key in every statement except the
 * list, and the other names match those that Entrada::params binds.
 */
#include "masterdata/empresasql.h"

namespace empresasql {

// Ordered by CODIGO, so the list shows branches in key order. mostraFilial finds a key by scanning
// these rows.
QString listaFiliais() {
    return QStringLiteral(
        "SELECT CODIGO, RAZAOSOCIAL, FANTASIA, CNPJ, CEP, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO,\n"
        "  UF, MUNICIPIO, PAIS, EMAIL, FONE\n"
        "FROM FILIAL\n"
        "ORDER BY CODIGO");
}

QString insertFilial() {
    return QStringLiteral("INSERT INTO FILIAL (CODIGO, RAZAOSOCIAL, FANTASIA, CNPJ, CEP, ENDERECO, NUMERO, "
                          "COMPLEMENTO, BAIRRO, UF,\n"
                          "  MUNICIPIO, PAIS, EMAIL, FONE)\n"
                          "VALUES (:codigo, :razaosocial, :fantasia, :cnpj, :cep, :endereco, :numero, "
                          ":complemento, :bairro, :uf,\n"
                          "  :municipio, :pais, :email, :fone)");
}

// Sets every column except CODIGO, which only selects the row. A code that matches no branch
// updates nothing.
QString updateFilial() {
    return QStringLiteral("UPDATE FILIAL\n"
                          "   SET RAZAOSOCIAL = :razaosocial,\n"
                          "       FANTASIA = :fantasia,\n"
                          "       CNPJ = :cnpj,\n"
                          "       CEP = :cep,\n"
                          "       ENDERECO = :endereco,\n"
                          "       NUMERO = :numero,\n"
                          "       COMPLEMENTO = :complemento,\n"
                          "       BAIRRO = :bairro,\n"
                          "       UF = :uf,\n"
                          "       MUNICIPIO = :municipio,\n"
                          "       PAIS = :pais,\n"
                          "       EMAIL = :email,\n"
                          "       FONE = :fone\n"
                          " WHERE CODIGO = :codigo");
}

QString fantasiaFilial() {
    return QStringLiteral("SELECT A.FANTASIA FROM FILIAL A WHERE A.CODIGO = :codigo");
}

} // namespace empresasql
