#include "masterdata/portariasql.h"

namespace portariasql {

namespace {
// A branch as the lists show it. The cast keeps the concatenation textual on both engines.
QString filialMostrada() {
    return QStringLiteral("CAST(A.CODIGO AS VARCHAR(20)) || ' - ' || A.FANTASIA");
}
} // namespace

QString listaFiliais() {
    return QStringLiteral("SELECT ") + filialMostrada() +
           QStringLiteral(" AS FANTASIA FROM FILIAL A ORDER BY A.CODIGO");
}

QString codFilial() {
    return QStringLiteral("SELECT A.CODIGO FROM FILIAL A WHERE ") + filialMostrada() +
           QStringLiteral(" = :fantasia ORDER BY A.CODIGO");
}

QString insert() {
    return QStringLiteral("INSERT INTO PORTARIA (CODIGOPORTARIA, CODFILIAL, PORTARIA)\n"
                          "VALUES (:codigoportaria, :codfilial, :portaria)");
}

} // namespace portariasql
