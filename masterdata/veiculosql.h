#pragma once

#include <QString>

/// The statements of the vehicle and model registers, written once for both engines. Every value
/// is a bound parameter; the only variable part of a statement is which fixed filter applies.
namespace veiculosql {

// Vehicle search -----------------------------------------------------------------------------

/// Every vehicle with the names of its model, group, branch, unit, owner type and fuel codes, in
/// key order; with `porFilial` only those of branch :filial. All joins are outer joins, so a
/// vehicle whose codes match nothing is still listed, once.
QString consulta(bool porFilial);
QString fantasiaFilial(); ///< :codigo -> FANTASIA

/// A vehicle with trips (by plate) or refuellings (by key): :codveiculo, :placa -> count.
QString usosVeiculo();
QString existeVeiculo(); ///< :codveiculo -> count
QString deleteVeiculo(); ///< :codveiculo

// Vehicle entry: combo lists (name column aliased as the loaders read it) ---------------------

QString listaFiliais();        ///< "7 - MATRIZ SUL" as FANTASIA
QString listaCentrosDeCusto(); ///< CENTRODECUSTO
QString listaGrupos();         ///< GRUPO
QString listaMedidas();        ///< UNIDADEDEMEDIDA
QString listaCombustiveis();   ///< COMBUSTIVAL
QString listaProprietarios();  ///< PROPRIETARIO
QString listaTiposVeiculo();   ///< TIPOVEICULO

// Vehicle entry: name-to-code look-ups, each with :nome ---------------------------------------

QString codFilial();        ///< the whole "code - trade name" text -> CODIGO
QString codModelo();        ///< -> CODMODELO
QString codGrupo();         ///< -> CODGRUPOVEICULO
QString codCentroDeCusto(); ///< -> CODCENTRODECUSTO
QString codMedida();        ///< upper-cased stored name -> CODMEDIDA
QString codCombustivel();   ///< -> CODCOMBUSTIVAL
QString codProprietario();  ///< -> CODTIPOPROPRIETARIO
QString codTipoVeiculo();   ///< -> CODTIPOVEICULO

// Vehicle entry: code-to-name look-ups, each with :codigo -------------------------------------

QString nomeFilial();        ///< -> FANTASIA as "code - trade name"
QString nomeCentroDeCusto(); ///< -> CENTRODECUSTO
QString nomeCombustivel();   ///< -> COMBUSTIVAL
QString nomeTipoVeiculo();   ///< -> TIPOVEICULO

QString proximoVeiculo(); ///< -> CODIGO, the next key as it stands now
QString insertVeiculo();
QString updateVeiculo();

// Models ---------------------------------------------------------------------------------------

/// Every model whose layout exists, with the layout description, in model key order.
QString consultaModelos();
QString usosModelo();       ///< :codmodelo -> number of vehicles using it
QString deleteModelo();     ///< :codmodelo
QString listaLayouts();     ///< DESCRICAO
QString listaMarcas();      ///< MARCA
QString listaTiposModelo(); ///< TIPOMODELO
QString codMarca();         ///< :nome -> CODMARCA
QString codLayout();        ///< :nome -> CODLAYOUT
QString codTipoModelo();    ///< :nome -> CODTIPOMODELO
QString proximoModelo();    ///< -> CODIGO, the next key as it stands now
QString insertModelo();

} // namespace veiculosql
