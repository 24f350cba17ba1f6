#pragma once

#include "core/db/sql.h"

#include <memory>

/// The connection wrapper the screens hold. Every wrapper works on the application's one session
/// (db::Database); making one opens nothing.
class TConexao {
public:
    TConexao();
    static std::unique_ptr<TConexao> Create() { return std::make_unique<TConexao>(); }

    /// Kept for the screens' vocabulary: the settings come from db::Settings at start-up.
    void ConfigurarConexao();
    /// A new query on the session; the caller owns it.
    std::unique_ptr<QSqlQuery> CriarQuery() const;
    QSqlDatabase GetCon() const;

    /// Reads all rows of a statement ("read rows into a grid").
    db::RowSet consultar(const QString& sql, const db::Params& params = {}) const;
    /// Executes one statement.
    void executar(const QString& sql, const db::Params& params = {}) const;
};
