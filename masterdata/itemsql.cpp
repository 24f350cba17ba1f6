/*
 * Fixed SQL of the item register; keys bind to :iditem and names to :item, and outrosComONome
 * skips :iditem so an item may keep its own name.
 */
#include "masterdata/itemsql.h"

namespace itemsql {

QString lista() {
    return QStringLiteral("SELECT IDITEM, ITEM, CODFORNEC, VALOR FROM ITEM ORDER BY IDITEM");
}

QString insert() {
    return QStringLiteral("INSERT INTO ITEM (IDITEM, ITEM) VALUES (:iditem, :item)");
}

QString update() {
    return QStringLiteral("UPDATE ITEM SET ITEM = :item WHERE IDITEM = :iditem");
}

QString outrosComONome() {
    return QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE ITEM = :item AND IDITEM <> :iditem");
}

} // namespace itemsql
