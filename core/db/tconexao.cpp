/*
 * Forwards every call to the application's single session: GetCon returns
 * db::Database::connection(), and every read and write runs on it.
 */
#include "core/db/tconexao.h"

TConexao::TConexao()
{
    ConfigurarConexao();
}

void TConexao::ConfigurarConexao()
{
}

std::unique_ptr<QSqlQuery> TConexao::CriarQuery() const
{
    auto q = std::make_unique<QSqlQuery>(GetCon());
    // Forward-only, so the query does not keep rows it has already passed.
    q->setForwardOnly(true);
    return q;
}

QSqlDatabase TConexao::GetCon() const
{
    return db::Database::connection();
}

db::RowSet TConexao::consultar(const QString& sql, const db::Params& params) const
{
    return db::select(sql, params, GetCon());
}

void TConexao::executar(const QString& sql, const db::Params& params) const
{
    db::exec(sql, params, GetCon());
}
