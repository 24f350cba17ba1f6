/*
 * Holds the SQL of the finance screens as functions returning fixed text with named parameters.
 * The ledger variants share one SELECT and differ only in the WHERE and ORDER BY appended to it.
 * codFilial, codBanco and codConta turn the texts that the list statements produce back into keys.
 * They do this by building the same "code-name" or name text and comparing it case-insensitively.
 */
#include "finance/financeirosql.h"

namespace financeirosql {

namespace {

// The ledger's columns: the transaction, its branch, bank, account, counterpart and operation
// type, and its value split into credit and debit. Every relation is optional: a transaction whose
// branch, bank, account or type is missing (key 0) is listed with those columns empty. The
// counterpart's name comes from the supplier or the employee table by its kind (keys are unique).
QString listaLancamentos(const QString& filtro) {
    // A VALOR of 0 appears as 0 in both CREDITO and DEBITO. A VALOR of -50 gives CREDITO 0 and
    // DEBITO -50, so debits stay negative and CREDITO + DEBITO equals VALOR. A TIPODESTINATARIO
    // other than 1, 2 or 3 leaves DESTINATARIO null. filtro is appended right after the last join,
    // so it must begin with WHERE or ORDER BY.
    return QStringLiteral(
               "SELECT T.IDTRANSACOES, T.DESCRICAO, T.DATA, T.FILIAL, F.FANTASIA, B.IDBANCO, B.BANCO,\n"
               "  C.IDCONTA, C.DESCRICAO AS CONTA, T.IDDESTINATARIO,\n"
               "  CASE WHEN T.TIPODESTINATARIO = 1 THEN F1.FANTASIA\n"
               "    WHEN T.TIPODESTINATARIO = 2 THEN 'Não Existe'\n"
               "    WHEN T.TIPODESTINATARIO = 3 THEN F2.NOME\n"
               "  END AS DESTINATARIO,\n"
               "  O.DESCRICAO AS TIPOOPERACAO,\n"
               "  CASE WHEN T.VALOR >= 0 THEN T.VALOR ELSE 0 END AS CREDITO,\n"
               "  CASE WHEN T.VALOR <= 0 THEN T.VALOR ELSE 0 END AS DEBITO,\n"
               "  T.VALOR\n"
               "FROM TRANSACOES T\n"
               "  LEFT JOIN FILIAL F ON F.CODIGO = T.FILIAL\n"
               "  LEFT JOIN BANCO B ON B.IDBANCO = T.BANCO\n"
               "  LEFT JOIN CONTA C ON C.IDCONTA = T.CONTA\n"
               "  LEFT JOIN TIPOOPERACAOBANCO O ON O.ID = T.TIPOOPERACAO\n"
               "  LEFT JOIN FORNECEDOR F1 ON T.TIPODESTINATARIO = 1 AND F1.IDFORNEC = T.IDDESTINATARIO\n"
               "  LEFT JOIN FUNCIONARIO F2 ON T.TIPODESTINATARIO = 3 AND F2.MATRICULA = T.IDDESTINATARIO\n") +
           filtro;
}

} // namespace

QString listaBancos() {
    return QStringLiteral("SELECT IDBANCO, BANCO FROM BANCO ORDER BY IDBANCO");
}
QString insertBanco() {
    return QStringLiteral("INSERT INTO BANCO (IDBANCO, BANCO) VALUES (:idbanco, :banco)");
}
QString deleteBanco() {
    return QStringLiteral("DELETE FROM BANCO WHERE IDBANCO = :idbanco");
}
QString contasDoBanco() {
    // COUNT always returns exactly one row, with 0 when the bank has no accounts.
    return QStringLiteral("SELECT COUNT(*) FROM CONTA WHERE IDBANCO = :idbanco");
}
QString transacoesDoBanco() {
    return QStringLiteral("SELECT COUNT(*) FROM TRANSACOES WHERE BANCO = :idbanco");
}

QString listaBancosDescricao() {
    return QStringLiteral(
        "SELECT A.IDBANCO, A.BANCO, CAST(A.IDBANCO AS VARCHAR(20)) || ' - ' || A.BANCO AS DESCRICAO\n"
        "FROM BANCO A ORDER BY A.IDBANCO");
}

QString listaContas() {
    return QStringLiteral(
        "SELECT C.IDCONTA, C.IDBANCO, C.AGENCIA, C.CONTA, C.DESCRICAO, C.TITULAR, B.BANCO,\n"
        "  CAST(B.IDBANCO AS VARCHAR(20)) || ' - ' || B.BANCO AS DESCRICAOBANCO\n"
        "FROM CONTA C JOIN BANCO B ON B.IDBANCO = C.IDBANCO\n"
        "ORDER BY C.IDCONTA");
}

QString insertConta() {
    return QStringLiteral("INSERT INTO CONTA (IDCONTA, IDBANCO, AGENCIA, CONTA, DESCRICAO, TITULAR)\n"
                          "VALUES (:idconta, :idbanco, :agencia, :conta, :descricao, :titular)");
}

QString deleteConta() {
    return QStringLiteral("DELETE FROM CONTA WHERE IDCONTA = :idconta");
}
QString transacoesDaConta() {
    return QStringLiteral("SELECT COUNT(*) FROM TRANSACOES WHERE CONTA = :idconta");
}

QString listaTiposPessoa() {
    return QStringLiteral("SELECT UPPER(DESCRICAO) AS DESCRICAO FROM TIPOPESSOA ORDER BY ID");
}

QString listaFiliais() {
    // Builds the same code-name text, joined by '-' with no spaces, that codFilial compares
    // against, so a chosen entry maps back to its code.
    return QStringLiteral("SELECT CAST(F.CODIGO AS VARCHAR(20)) || '-' || F.FANTASIA AS FANTASIA FROM FILIAL "
                          "F ORDER BY F.CODIGO");
}

QString listaNomesBancos() {
    return QStringLiteral("SELECT A.BANCO FROM BANCO A ORDER BY A.IDBANCO");
}

QString listaContasDoBanco() {
    return QStringLiteral("SELECT C.DESCRICAO FROM CONTA C JOIN BANCO B ON B.IDBANCO = C.IDBANCO\n"
                          "WHERE B.BANCO = :banco ORDER BY C.IDCONTA");
}

QString listaOperacoes() {
    return QStringLiteral("SELECT P.DESCRICAO FROM TIPOOPERACAOBANCO P ORDER BY P.ID");
}

QString codFilial() {
    // MAX makes the query return exactly one row even when nothing matches, and COALESCE turns
    // that case into 0. If two branches match, the larger code wins.
    return QStringLiteral("SELECT COALESCE(MAX(A.CODIGO), 0) AS CODIGO FROM FILIAL A\n"
                          "WHERE UPPER(CAST(A.CODIGO AS VARCHAR(20)) || '-' || A.FANTASIA) = UPPER(:texto)");
}

QString codBanco() {
    // Matches by name rather than by key: an unknown name gives 0, and the larger key wins if
    // names repeat.
    return QStringLiteral(
        "SELECT COALESCE(MAX(IDBANCO), 0) AS CODIGO FROM BANCO WHERE UPPER(BANCO) = UPPER(:banco)");
}

QString codConta() {
    // The description is matched only within :idbanco, so the same description may exist under
    // different banks.
    return QStringLiteral("SELECT COALESCE(MAX(IDCONTA), 0) AS CODIGO FROM CONTA\n"
                          "WHERE IDBANCO = :idbanco AND UPPER(DESCRICAO) = UPPER(:descricao)");
}

QString operacao() {
    return QStringLiteral(
        "SELECT P.ID, P.OP FROM TIPOOPERACAOBANCO P WHERE P.DESCRICAO = :descricao ORDER BY P.ID");
}

QString tipoPessoa() {
    return QStringLiteral("SELECT ID FROM TIPOPESSOA WHERE DESCRICAO = :descricao ORDER BY ID");
}

QString buscaFornecedorPorNome() {
    // The pattern is used as given, so any LIKE wildcards must already be in :padrao. The column
    // is upper-cased, so an upper-cased pattern matches whatever the stored case.
    return QStringLiteral("SELECT A.IDFORNEC AS ID, A.FANTASIA AS NOME, A.CNPJ AS CGC FROM FORNECEDOR A\n"
                          "WHERE UPPER(A.FANTASIA) LIKE :padrao ORDER BY A.IDFORNEC");
}

QString buscaFornecedorPorDocumento() {
    return QStringLiteral("SELECT A.IDFORNEC AS ID, A.FANTASIA AS NOME, A.CNPJ AS CGC FROM FORNECEDOR A\n"
                          "WHERE UPPER(A.CNPJ) LIKE :padrao ORDER BY A.IDFORNEC");
}

QString buscaFuncionarioPorNome() {
    return QStringLiteral("SELECT A.MATRICULA AS ID, A.NOME AS NOME, A.CPF AS CGC FROM FUNCIONARIO A\n"
                          "WHERE UPPER(A.NOME) LIKE :padrao ORDER BY A.MATRICULA");
}

QString buscaFuncionarioPorDocumento() {
    return QStringLiteral("SELECT A.MATRICULA AS ID, A.NOME AS NOME, A.CPF AS CGC FROM FUNCIONARIO A\n"
                          "WHERE UPPER(A.CPF) LIKE :padrao ORDER BY A.MATRICULA");
}

QString fornecedor() {
    // Returns the same three columns and aliases as the search statements, so one result layout
    // serves all of them.
    return QStringLiteral("SELECT A.IDFORNEC AS ID, A.FANTASIA AS NOME, A.CNPJ AS CGC FROM FORNECEDOR A "
                          "WHERE A.IDFORNEC = :id");
}

QString funcionario() {
    return QStringLiteral(
        "SELECT A.MATRICULA AS ID, A.NOME AS NOME, A.CPF AS CGC FROM FUNCIONARIO A WHERE A.MATRICULA = :id");
}

QString transacao() {
    // Left joins keep the transaction even when a referenced row is missing; the *TEXTO columns
    // and OP are then null. FILIALTEXTO is built like listaFiliais, so it matches that list's
    // entries.
    return QStringLiteral(
        "SELECT T.IDTRANSACOES, T.FILIAL, T.BANCO, T.CONTA, T.IDDESTINATARIO, T.TIPODESTINATARIO, T.VALOR,\n"
        "  T.DATA, T.DESCRICAO, T.TIPOOPERACAO,\n"
        "  CAST(F.CODIGO AS VARCHAR(20)) || '-' || F.FANTASIA AS FILIALTEXTO, B.BANCO AS BANCOTEXTO,\n"
        "  C.DESCRICAO AS CONTATEXTO, O.DESCRICAO AS OPERACAOTEXTO, O.OP, P.DESCRICAO AS TIPOPESSOATEXTO\n"
        "FROM TRANSACOES T\n"
        "  LEFT JOIN FILIAL F ON F.CODIGO = T.FILIAL\n"
        "  LEFT JOIN BANCO B ON B.IDBANCO = T.BANCO\n"
        "  LEFT JOIN CONTA C ON C.IDCONTA = T.CONTA\n"
        "  LEFT JOIN TIPOOPERACAOBANCO O ON O.ID = T.TIPOOPERACAO\n"
        "  LEFT JOIN TIPOPESSOA P ON P.ID = T.TIPODESTINATARIO\n"
        "WHERE T.IDTRANSACOES = :idtransacoes");
}

QString insertTransacao() {
    return QStringLiteral(
        "INSERT INTO TRANSACOES (IDTRANSACOES, FILIAL, BANCO, CONTA, IDDESTINATARIO, TIPODESTINATARIO, "
        "VALOR, DATA,\n"
        "  DESCRICAO, TIPOOPERACAO)\n"
        "VALUES (:idtransacoes, :filial, :banco, :conta, :iddestinatario, :tipodestinatario, :valor, :data,\n"
        "  :descricao, :tipooperacao)");
}

QString updateTransacao() {
    // Overwrites every stored column except the key, so all parameters must be bound.
    return QStringLiteral("UPDATE TRANSACOES SET FILIAL = :filial,\n"
                          "  BANCO = :banco,\n"
                          "  CONTA = :conta,\n"
                          "  IDDESTINATARIO = :iddestinatario,\n"
                          "  TIPODESTINATARIO = :tipodestinatario,\n"
                          "  VALOR = :valor,\n"
                          "  DATA = :data,\n"
                          "  DESCRICAO = :descricao,\n"
                          "  TIPOOPERACAO = :tipooperacao\n"
                          "WHERE IDTRANSACOES = :idtransacoes");
}

QString deleteTransacao() {
    return QStringLiteral("DELETE FROM TRANSACOES WHERE IDTRANSACOES = :idtransacoes");
}

QString lancamentos() {
    // The secondary DATA order only matters for rows that share a key.
    return listaLancamentos(QStringLiteral("ORDER BY T.IDTRANSACOES DESC, T.DATA"));
}

QString lancamentosPorPeriodo(bool porOperacao) {
    // Half-open range: a row at :fim is excluded, so consecutive periods neither overlap nor leave
    // gaps.
    QString filtro = QStringLiteral("WHERE T.DATA >= :inicio AND T.DATA < :fim\n");
    if (porOperacao)
        filtro += QStringLiteral("  AND O.DESCRICAO = :operacao\n");
    return listaLancamentos(filtro + QStringLiteral("ORDER BY T.IDTRANSACOES DESC"));
}

QString lancamentosPorChave() {
    return listaLancamentos(
        QStringLiteral("WHERE T.IDTRANSACOES = :idtransacoes ORDER BY T.IDTRANSACOES DESC"));
}

QString lancamentosPorFilial() {
    // Filtering on F.CODIGO rather than T.FILIAL leaves out transactions whose branch row does not
    // exist.
    return listaLancamentos(QStringLiteral("WHERE F.CODIGO = :filial ORDER BY T.IDTRANSACOES DESC"));
}

} // namespace financeirosql
