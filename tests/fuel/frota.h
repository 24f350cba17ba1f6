#pragma once

// A small fleet for the refuelling tests: two branches, two vehicles, two suppliers, two
// employees and two trips, with an apostrophe in one name of each kind.

#include "core/db/sql.h"
#include "core/helpers/brasil.h"

#include <QDate>
#include <QVariantMap>

namespace frota {

inline void insere()
{
    const auto exec = [](const char* sql) { db::exec(QString::fromUtf8(sql)); };
    exec("INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (1, 'MATRIZ'), (2, 'FILIAL D''OESTE')");
    exec("INSERT INTO VEICULO (CODVEICULO, VEICULO, PLACA) VALUES (10, 'SCANIA R450', 'ABC1D23'), "
         "(11, 'VOLVO FH D''OURO', 'XYZ''9')");
    exec("INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA) VALUES (5, 'POSTO SÃO JOSÉ'), (6, 'POSTO D''ÁGUA')");
    exec("INSERT INTO FUNCIONARIO (MATRICULA, NOME) VALUES (7, 'JOÃO DA SILVA'), (8, 'MARIA D''ÁVILA')");
    exec("INSERT INTO VIAGEM (IDVIAGEM, CODFILIAL, PLACA, SITUACAO) VALUES (50, 1, 'ABC1D23', 'ABERTO'), "
         "(51, 2, 'XYZ''9', 'ABERTO')");
}

/// A stored refuelling, with dates and numbers read the same on both engines.
inline QVariantMap linha(qint64 idabs)
{
    const db::RowSet r = db::select(QStringLiteral("SELECT * FROM ABASTECIMENTO WHERE IDABS = :k"),
                                    {{QStringLiteral("k"), idabs}});
    QVariantMap m;
    if (r.isEmpty())
        return m;
    for (const QString& c : r.columns()) {
        const QVariant v = r.value(0, c);
        const QString nome = c.toUpper();
        if (v.isNull())
            m.insert(nome, QVariant());
        else if (nome == QLatin1String("DATA"))
            m.insert(nome, brasil::toDate(v));
        else if (nome == QLatin1String("PAGOADIANTAMENTO"))
            m.insert(nome, v.toString());
        else
            m.insert(nome, brasil::toNumber(v));
    }
    return m;
}

inline int quantas()
{
    return db::value(QStringLiteral("SELECT COUNT(*) FROM ABASTECIMENTO")).toInt();
}

} // namespace frota
