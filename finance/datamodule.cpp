#include "finance/datamodule.h"

#include "finance/financeirosql.h"

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(QObject* parent)
    : QObject(parent) {
    setObjectName(QStringLiteral("DataModule1"));
    Q_Destino = new db::DataQuery(
        QStringLiteral("Q_Destino"), this,
        QStringLiteral("SELECT A.MATRICULA AS ID, A.NOME AS NOME, A.CPF AS CGC FROM FUNCIONARIO A"));
    Q_Banco = new db::DataQuery(QStringLiteral("Q_Banco"), this, QStringLiteral("SELECT * FROM BANCO"));
    Q_Conta = new db::DataQuery(QStringLiteral("Q_Conta"), this, QStringLiteral("SELECT A.* FROM CONTA A"));
    // Not run at start-up: the ledger opens it the first time it is shown, so a large ledger
    // does not slow every start.
    Q_Lancamento = new db::DataQuery(QStringLiteral("Q_Lancamento"), this, sqlLancamento());
    Q_Insert = new db::DataQuery(QStringLiteral("Q_Insert"), this);
    Q_Filial = new db::DataQuery(
        QStringLiteral("Q_Filial"), this,
        QStringLiteral(
            "SELECT CAST(F.CODIGO AS VARCHAR(20)) || ' - ' || F.FANTASIA AS EMPRESA, F.* FROM FILIAL F"));
}

QString TDataModule1::sqlLancamento() {
    return financeirosql::lancamentos();
}
