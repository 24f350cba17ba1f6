// What the trip tests share: a small fleet, and the gestures of an operator on the trip screens.
#pragma once

#include "core/db/sql.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"
#include "core/widgets/uppercombobox.h"
#include "core/widgets/upperlineedit.h"
#include "tests/support/gestos.h"
#include "tests/support/testsupport.h"
#include "trips/cadastrodeviagem.h"
#include "trips/viagempesquisa.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace viagemteste {

using namespace Qt::StringLiterals;
using namespace gestos;

/// Branch 7 "MATRIZ SUL", plate "ABC1D23" ("SCANIA R450"), drivers "JOÃO D'ÁVILA" (2,75 %) and
/// "PEDRO" (no commission), gates 1 "PORTÃO NORTE" and 2 "PORTÃO SUL", items "PEDÁGIO" and
/// "ALIMENTAÇÃO", active supplier "POSTO BOA VIAGEM" (3) and inactive "POSTO FECHADO" (4).
inline void semeia()
{
    testsupport::resetData();
    const QStringList sql = {
        u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'MATRIZ SUL')"_s,
        u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (8, 'FILIAL NORTE')"_s,
        u"INSERT INTO VEICULO (CODVEICULO, VEICULO, PLACA) VALUES (1, 'SCANIA R450', 'ABC1D23')"_s,
        u"INSERT INTO FUNCIONARIO (MATRICULA, NOME, COMISAO) VALUES (11, 'JOÃO D''ÁVILA', 2.75)"_s,
        u"INSERT INTO FUNCIONARIO (MATRICULA, NOME, COMISAO) VALUES (12, 'PEDRO', NULL)"_s,
        u"INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA) VALUES (1, 7, 'PORTÃO NORTE')"_s,
        u"INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA) VALUES (2, 7, 'PORTÃO SUL')"_s,
        u"INSERT INTO ITEM (IDITEM, ITEM) VALUES (21, 'PEDÁGIO')"_s,
        u"INSERT INTO ITEM (IDITEM, ITEM) VALUES (22, 'ALIMENTAÇÃO')"_s,
        u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (3, 'POSTO BOA VIAGEM', 'A')"_s,
        u"INSERT INTO FORNECEDOR (IDFORNEC, FANTASIA, SITUACAO) VALUES (4, 'POSTO FECHADO', 'I')"_s,
    };
    db::inTransaction([&] {
        for (const QString& s : sql)
            db::exec(s);
    });
}

/// Fills the editor's required inputs of a new trip, as an operator types them.
inline void preencheViagem(Tf_CadastrodeViagem* v, const QDate& saida)
{
    digita(v->edtFilial, u"7"_s);
    sai(v->edtFilial);
    digita(v->edtPlaca, u"abc1d23"_s);
    sai(v->edtPlaca);
    digita(v->cbMotorista, u"JOÃO D'ÁVILA"_s);
    digita(v->edtValorFrete, u"1.500,50"_s);
    digita(v->edtRota, u"curitiba - são paulo"_s);
    digita(v->edtObserveViagem, u"carga d'água"_s);
    digita(v->dataSaida, saida.toString(u"dd/MM/yyyy"_s));
    digita(v->edtKmSaida, u"120500,5"_s);
    digita(v->cbPortariaSaida, u"PORTÃO NORTE"_s);
}

} // namespace viagemteste
