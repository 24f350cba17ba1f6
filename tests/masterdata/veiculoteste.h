// What the vehicle and model tests share: a small fleet and the screens by their instance names.
#pragma once

#include "masterdata/consultaveiculo.h"
#include "masterdata/modelo.h"
#include "masterdata/tipodetransporte.h"
#include "masterdata/veiculo.h"
#include "tests/trips/viagemteste.h"

#include <QCheckBox>
#include <QLabel>

namespace veiculoteste {

using namespace Qt::StringLiterals;
using viagemteste::clica;
using viagemteste::cliqueLinha;
using viagemteste::conta;
using viagemteste::digita;
using viagemteste::duploClique;
using viagemteste::sai;

/// Branches 7 "MATRIZ SUL" and 8 "FILIAL NORTE"; models 1 "R450" (layout 6X4), 2 "FH 540"
/// (layout 6X2) and 3 "SEM LAYOUT" (layout 99, which does not exist); vehicles 1 "SCANIA R450"
/// ABC1D23 of branch 7 (chassis CH1, RENAVAM RN1), 2 "CARRETA LS" CAR0001 of branch 8 (not
/// motorised) and 3 "SEM CODIGOS" VAZ0001 with nothing but its name and plate.
inline void semeia() {
    testsupport::resetData();
    const QStringList sql = {
        u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (7, 'MATRIZ SUL')"_s,
        u"INSERT INTO FILIAL (CODIGO, FANTASIA) VALUES (8, 'FILIAL NORTE')"_s,
        u"INSERT INTO MODELO (CODMODELO, MODELO, QUANTIDADEESTEPE, CODTIPOMODELO, CODMARCA, CODLAYOUT) VALUES (1, 'R450', 2, 1, 1, 3)"_s,
        u"INSERT INTO MODELO (CODMODELO, MODELO, QUANTIDADEESTEPE, CODTIPOMODELO, CODMARCA, CODLAYOUT) VALUES (2, 'FH 540', 1, 1, 2, 2)"_s,
        u"INSERT INTO MODELO (CODMODELO, MODELO, CODLAYOUT) VALUES (3, 'SEM LAYOUT', 99)"_s,
        u"INSERT INTO VEICULO (CODVEICULO, VEICULO, CODMODELO, CODGRUPO, CODFILIAL, CODCENTRODECUSTO, "
        u"SITUACAO, "
        "CODMEDIDA, CODCOMBUSTIVEL1, CAPACIDADE1, CODCOMBUSTIVEL2, CAPACIDADE2, CODTIPOPROPRIETARIO, "
        "NOMEPROPRIETARIO, "
        "PLACA, CIDADE, UF, RNTRCANTT, ANOFABRICADO, ANOMODELO, RENAVAM, CHASSI, CODTIPO, COR, MOTORIZADO) "
        "VALUES "
        "(1, 'SCANIA R450', 1, 1, 7, 1, 'ATIVO', 1, 1, 600, 0, 0, 1, 'QUELMAR', 'ABC1D23', 'CURITIBA', 'PR', "
        "'555', "
        "'2019-05-01', '2020-01-01', 'RN1', 'CH1', 1, 'BRANCO', 1)"_s,
        u"INSERT INTO VEICULO (CODVEICULO, VEICULO, CODFILIAL, PLACA, MOTORIZADO, CHASSI, RENAVAM) "
        "VALUES (2, 'CARRETA LS', 8, 'CAR0001', 0, 'CH2', 'RN2')"_s,
        u"INSERT INTO VEICULO (CODVEICULO, VEICULO, PLACA) VALUES (3, 'SEM CODIGOS', 'VAZ0001')"_s,
    };
    db::inTransaction([&] {
        for (const QString& s : sql)
            db::exec(s);
    });
}

/// The display row of a vehicle in the search list; -1 when it is not listed.
inline int linhaDoVeiculo(DataGrid* g, const QString& placa) {
    for (int i = 0; i < g->rowCount(); ++i)
        if (g->text(g->rowAt(i), u"PLACA"_s) == placa)
            return i;
    return -1;
}

/// Every input of a new vehicle, as an operator fills the entry (the model through the model list).
inline void preencheVeiculo(Tf_Veiculo* v, const QString& placa) {
    digita(v->edtVeiculo, u"scania r450 novo"_s);
    digita(v->cbEmpresa, u"7 - MATRIZ SUL"_s);
    clica(v->cxButton2);
    QVERIFY(f_Modelo->isVisible());
    duploClique(f_Modelo->DBGrid1, 1);
    QVERIFY(!f_Modelo->isVisible());
    digita(v->cbCentrodecusto, u"OPERAÇÃO"_s);
    digita(v->cbGrupoVeiculo, u"cavalo mecânico"_s);
    digita(v->cbSituacao, u"ativo"_s);
    digita(v->cbMedida, u"quilômetro"_s);
    digita(v->cbCombustivel1, u"DIESEL S10"_s);
    digita(v->edtCapacidade1, u"1.200,50"_s);
    digita(v->cbCombustivel2, u"ARLA 32"_s);
    digita(v->edtCapacidade2, u"80"_s);
    digita(v->cbTipo, u"CAVALO MECÂNICO"_s);
    digita(v->edtProprietario, u"joão d'ávila"_s);
    digita(v->edtPlaca, placa);
    digita(v->edtCidade, u"curitiba"_s);
    digita(v->edtUF, u"pr"_s);
    digita(v->edtANTT, u"0123456"_s);
    digita(v->dtFabricacao, u"15/03/2020"_s);
    digita(v->dtModelo, u"01/01/2021"_s);
    digita(v->edtRenavam, u"98765"_s);
    digita(v->edtChassi, u"9bwzzz"_s);
    digita(v->cbTipoProprietario, u"AGREGADO"_s);
    digita(v->edtCor, u"branco"_s);
}

} // namespace veiculoteste
