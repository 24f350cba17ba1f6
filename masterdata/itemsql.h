#pragma once

#include <QString>

/// The statements of the expense-item register, written once for both engines; every value bound.
namespace itemsql {

/// Every item in key order.
QString lista();
/// New item :iditem named :item.
QString insert();
/// Renames the item :iditem to :item.
QString update();
/// How many items other than :iditem are named :item (expense lines find items by name).
QString outrosComONome();

} // namespace itemsql
