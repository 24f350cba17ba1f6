#pragma once

#include <QString>

/// The statements of the gate register, written once for both engines; every value bound.
namespace portariasql {

/// Every branch as "code - trade name", column FANTASIA, in code order.
QString listaFiliais();
/// The code of the branch shown as :fantasia ("code - trade name"), column CODIGO.
QString codFilial();
/// New gate :codigoportaria named :portaria of branch :codfilial.
QString insert();

} // namespace portariasql
