// What the finance tests share: branches, counterparts, banks and accounts, and transactions
// stored directly.
#pragma once

#include "core/db/sql.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/upperlineedit.h"
#include "tests/support/gestos.h"
#include "tests/support/testsupport.h"

#include "core/helpers/brasil.h"

#include <QDateTime>

namespace financeteste {

using namespace Qt::StringLiterals;

/// Branches 7 "MATRIZ SUL" and 150 "FILIAL CENTRO"; suppliers 3 "POSTO BOA VIAGEM" and 4
/// "OFICINA D'ÁGUA"; employee 11 "JOÃO D'ÁVILA"; banks 1 "BANCO DO BRASIL" (account 1) and
/// 2 "ITAÚ" (account 2). Operation types are the installation's: 1 "DEPÓSITO", 4 "SAQUE" (-).
inline void cadastros() {
    // Each call starts from testsupport::resetData and then inserts rows with fixed keys that the
    // tests name directly, e.g. bank 2 with account 2.
    testsupport::resetData();
    // Apostrophes inside values are doubled as SQL requires, so 'OFICINA D''ÁGUA' is stored as
    // OFICINA D'ÁGUA.
    const QStringList sql = {
        u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'MATRIZ SUL')"_s,
        u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (150, 'FILIAL CENTRO')"_s,
        u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, CNPJ, SITUACAO) VALUES (3, 'POSTO BOA VIAGEM', '12.345.678/0001-90', 'A')"_s,
        u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, CNPJ, SITUACAO) VALUES (4, 'OFICINA D''ÁGUA', '98.765.432/0001-10', 'A')"_s,
        u"INSERT INTO FUNCIONARIO (MATRICULA, NOME, CPF) VALUES (11, 'JOÃO D''ÁVILA', '123.456.789-00')"_s,
        u"INSERT INTO BANCO (IDBANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')"_s,
        u"INSERT INTO BANCO (IDBANCO, BANCO) VALUES (2, 'ITAÚ')"_s,
        u"INSERT INTO CONTA (IDCONTA, IDBANCO, AGENCIA, CONTA, DESCRICAO, TITULAR) "
        "VALUES (1, 1, '1234', '5678-9', 'AG:1234 CONTA:5678-9', 'QUELMAR')"_s,
        u"INSERT INTO CONTA (IDCONTA, IDBANCO, AGENCIA, CONTA, DESCRICAO, TITULAR) "
        "VALUES (2, 2, '99', '1-0', 'AG:99 CONTA:1-0', 'QUELMAR')"_s,
    };
    // Accounts are listed after the banks they name; the statements run in list order inside one
    // db::inTransaction call.
    db::inTransaction([&] {
        for (const QString& s : sql)
            db::exec(s);
    });
}

// The defaults describe a deposit (operation 1) of 100 at branch 7 into bank 1, account 1, to
// supplier 3; tests override single fields with designated initializers. id and data have no
// default, and every call shown sets both.
struct Transacao {
    qint64 id;
    QDateTime data;
    double valor = 100;
    qint64 filial = 7;
    qint64 banco = 1;
    qint64 conta = 1;
    qint64 operacao = 1;
    // 1 is the supplier kind; the entry tests store 2 for a customer and 3 for an employee.
    qint64 tipodestinatario = 1;
    qint64 iddestinatario = 3;
    QString descricao = u"LANÇAMENTO"_s;
};

// Binds each field by name; the date goes through db::timestamp before it is bound.
inline void insere(const Transacao& t) {
    db::exec(u"INSERT INTO TRANSACOES (IDTRANSACOES, FILIAL, BANCO, CONTA, IDDESTINATARIO, TIPODESTINATARIO, "
             u"VALOR, "
             "DATA, DESCRICAO, TIPOOPERACAO) VALUES (:id, :f, :b, :c, :d, :td, :v, :dt, :ds, :o)"_s,
             {{u"id"_s, t.id},
              {u"f"_s, t.filial},
              {u"b"_s, t.banco},
              {u"c"_s, t.conta},
              {u"d"_s, t.iddestinatario},
              {u"td"_s, t.tipodestinatario},
              {u"v"_s, t.valor},
              {u"dt"_s, db::timestamp(t.data)},
              {u"ds"_s, t.descricao},
              {u"o"_s, t.operacao}});
}

/// One row of TRANSACOES as text, "campo=valor" joined by "|", money in cents.
inline QString linha(qint64 id, bool comData = false) {
    // Columns come back in the SELECT's order, so the joined text is stable enough to compare
    // whole.
    const db::RowSet r =
        db::select(u"SELECT FILIAL, BANCO, CONTA, IDDESTINATARIO, TIPODESTINATARIO, VALOR, DATA, "
                   "DESCRICAO, TIPOOPERACAO FROM TRANSACOES WHERE IDTRANSACOES = :id"_s,
                   {{u"id"_s, id}});
    // An unknown key gives an empty string instead of a row.
    if (r.isEmpty())
        return {};
    QStringList out;
    for (int c = 0; c < r.columnCount(); ++c) {
        const QString nome = r.columns().at(c).toUpper();
        // DATA is left out by default because a save stamps the current time, which no fixed
        // string can match; dataDe reads it separately.
        if (nome == u"DATA"_s && !comData)
            continue;
        // VALOR goes out as integer cents through brasil::toCents, so 1500.00 reads "150000" and
        // -250.75 reads "-25075", with no floating-point formatting involved.
        QString v = nome == u"VALOR"_s ? QString::number(brasil::toCents(r.value(0, c)))
                                       : brasil::plainText(r.value(0, c));
        out << nome + u'=' + v;
    }
    return out.join(u'|');
}

inline QDateTime dataDe(qint64 id) {
    return brasil::toDateTime(
        db::value(u"SELECT DATA FROM TRANSACOES WHERE IDTRANSACOES = :id"_s, {{u"id"_s, id}}));
}

} // namespace financeteste
