#pragma once

#include <QString>

/// The statements of the supplier register, written once for both engines; every value bound.
namespace fornecedorsql {

/// Every supplier in key order, with the columns the search grid shows.
QString lista();
/// New supplier: :idfornec, :razaosocial, :fantasia, :cnpj, :situacao, :cep, :endereco, :cidade,
/// :pais, :uf.
QString insert();
/// The same values for the supplier :idfornec.
QString update();
/// The supplier :idfornec.
QString exclui();
/// One row telling (1 or 0) whether refuellings, expense lines and transactions made out to a
/// supplier (counterpart kind 1) name the supplier :idfornec.
QString usos();

} // namespace fornecedorsql
