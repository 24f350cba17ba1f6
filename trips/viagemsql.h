#pragma once

#include <QString>

/// The statements of the trip search and the trip editor, written once for both engines. Every
/// value is a bound parameter; the only variable part of a statement is which fixed filter applies.
namespace viagemsql {

// Trip search --------------------------------------------------------------------------------

/// Trips whose gate movement left between :inicio and :fim (both inclusive); with
/// `porFilial` also only those of branch :filial. One row per trip and movement; line totals come
/// from sub-selects per trip, so a trip with many lines is never counted more than once.
QString consulta(bool porFilial);
/// The same columns for the one trip :idviagem, listed also when it has no gate movement.
QString consultaPorViagem();
/// The advance of trip :idviagem with what was spent from it (lines flagged 'S') and what remains.
QString adiantamento();
/// The gate movement of trip :idviagem with the gate names.
QString movimentacao();

// Lookups ------------------------------------------------------------------------------------

QString fantasiaFilial();        ///< :codigo -> fantasia
QString veiculoPlaca();          ///< :placa -> veiculo
QString codFuncionario();        ///< :nome -> matricula
QString comissaoFuncionario();   ///< :nome -> comisao (0 when null)
QString codPortaria();           ///< :portaria -> codigoportaria
QString codItem();               ///< :item -> iditem
QString codFornecedor();         ///< :fantasia -> idfornec
QString proximaViagem();         ///< -> codigoviagem

// Combo lists --------------------------------------------------------------------------------

QString listaPortarias();
QString listaFuncionarios();
QString listaItens();
QString listaFornecedoresAtivos();

// Trip writes --------------------------------------------------------------------------------

QString insertMovimentacao();
QString insertAdiantamento();
QString insertAdiantamentoZero();
QString insertViagem();
QString updateDataAcerto();
QString updateAdiantamentoZero();
QString updateViagem();
QString updateAdiantamento();
QString updateMovimentacao();
/// The five deletes of a trip, dependent rows first, each with :idviagem.
QStringList deleteViagem();

/// Provisional keys of new trips (see VIAGEMPROVISORIA in the schema): :id, :sessao, :criado.
QString insertProvisoria();
QString deleteProvisoria();
/// Reservations made before :limite, by desktops that ended without saving their new trip.
QString provisoriasAntigas();
/// Lines under a provisional key whose reservation is gone (its owner can no longer save them).
QStringList deleteLinhasSemReserva();
/// How many fuel and expense lines hang on trip key :idviagem.
QString contaLinhas();
/// How many advance rows trip :idviagem has.
QString contaAdiantamentos();
/// Moves the lines typed under a provisional key (:provisoria) to the stored trip (:idviagem).
QString moveAbastecimentos();
QString moveDespesas();

// Lines --------------------------------------------------------------------------------------

QString abastecimentos();        ///< fuel lines of :idviagem in key order
QString despesas();              ///< expense lines of :idviagem in key order
QString deleteAbastecimento();   ///< :idabs
QString insertDespesa();
QString updateDespesa();
QString deleteDespesa();         ///< :iddespesa

} // namespace viagemsql
