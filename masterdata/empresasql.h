#pragma once

#include <QString>

/// The statements of the branch register, written once for both engines; every value is a bound
/// parameter.
namespace empresasql {

/// Every branch in code order, with the columns of the list.
QString listaFiliais();
/// A new branch; the caller takes :codigo inside the saving transaction.
QString insertFilial();
/// Changes every column of branch :codigo.
QString updateFilial();
/// :codigo -> fantasia.
QString fantasiaFilial();

} // namespace empresasql
