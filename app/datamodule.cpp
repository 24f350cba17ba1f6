/*
 * Builds the shared data module, a QObject that owns named queries on the bank, account, branch
 * and ledger tables, each created with its statement and none run here. The global DataModule1
 * starts null until the screen table creates the module.
 */
#include "app/datamodule.h"

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("DataModule1"));
    Q_Destino =
        new db::DataQuery(QStringLiteral("Q_Destino"), this,
                          QStringLiteral("SELECT A.MATRICULA ID, A.NOME NOME, A.CPF CGC FROM FUNCIONARIO A"));
    Q_Banco = new db::DataQuery(QStringLiteral("Q_Banco"), this, QStringLiteral("SELECT * FROM BANCO"));
    Q_Conta = new db::DataQuery(QStringLiteral("Q_Conta"), this, QStringLiteral("SELECT A.* FROM CONTA A"));
    // Not run here: every screen that reads the ledger sets its own statement first.
    Q_Lancamento = new db::DataQuery(QStringLiteral("Q_Lancamento"), this, sqlLancamento());
    Q_Insert = new db::DataQuery(QStringLiteral("Q_Insert"), this);
    Q_Filial = new db::DataQuery(
        QStringLiteral("Q_Filial"), this,
        QStringLiteral("SELECT F.CODIGO || ' - ' || F.FANTASIA AS EMPRESA, F.* FROM FILIAL F"));
}

// Lists every transaction with branch, bank, account and operation names through LEFT JOINs, so a
// row with a missing reference still appears with nulls. The recipient comes from FORNECEDOR for
// TIPODESTINATARIO 1, is fixed text for 2, from FUNCIONARIO for 3, and null otherwise. VALOR
// splits by sign: 150 gives CREDITO 150 and DEBITO 0, -80 gives 0 and -80, zero gives 0 in both.
QString TDataModule1::sqlLancamento() {
    return QStringLiteral(
        "SELECT T.IDTRANSACOES, T.DESCRICAO, T.DATA, T.FILIAL, F.FANTASIA, B.IDBANCO, B.BANCO, C.IDCONTA, "
        "C.DESCRICAO AS CONTA, T.IDDESTINATARIO, "
        "CASE WHEN T.TIPODESTINATARIO = 1 THEN (SELECT F1.FANTASIA FROM FORNECEDOR F1 WHERE F1.IDFORNEC = "
        "T.IDDESTINATARIO) "
        "WHEN T.TIPODESTINATARIO = 2 THEN 'Não Existe' "
        "WHEN T.TIPODESTINATARIO = 3 THEN (SELECT F2.NOME FROM FUNCIONARIO F2 WHERE F2.MATRICULA = "
        "T.IDDESTINATARIO) "
        "END AS DESTINATARIO, O.DESCRICAO AS TIPOOPERACAO, "
        "CASE WHEN T.VALOR >= 0 THEN T.VALOR ELSE 0 END AS CREDITO, "
        "CASE WHEN T.VALOR <= 0 THEN T.VALOR ELSE 0 END AS DEBITO, T.VALOR "
        "FROM TRANSACOES T "
        "LEFT JOIN FILIAL F ON F.CODIGO = T.FILIAL "
        "LEFT JOIN BANCO B ON B.IDBANCO = T.BANCO "
        "LEFT JOIN CONTA C ON C.IDCONTA = T.CONTA "
        "LEFT JOIN TIPOOPERACAOBANCO O ON O.ID = T.TIPOOPERACAO "
        "ORDER BY T.IDTRANSACOES DESC, T.DATA");
}
