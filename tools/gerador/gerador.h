#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>

/// Fills a database with a realistic fleet, deterministic from a seed.
namespace gerador {

struct Escala {
    int anos = 10;
    int veiculos = 200;
    int filiais = 5;
    int funcionarios = 300;
    double viagensPorVeiculoMes = 8;
    int transacoes = 50000;

    /// "10 years, 200 vehicles": the scale every benchmark uses.
    static Escala referencia() { return {}; }
    /// A small fleet for smoke runs and tests.
    static Escala pequena() { return {1, 10, 2, 20, 8, 500}; }
};

struct Resumo {
    qint64 viagens = 0;
    qint64 abastecimentos = 0;
    qint64 despesas = 0;
    qint64 transacoes = 0;
};

/// Progress: a stage name and its completed fraction (0..1).
using Progresso = std::function<void(const QString& etapa, double fracao)>;

/// Generates the fleet into `db`, which must hold the schema and no fleet yet (branches,
/// employees, vehicles, trips, ... are inserted with keys from 1). The trips end today
/// (`hoje`), the most recent still open. Throws db::DbError.
Resumo gerar(QSqlDatabase db, const Escala& escala, quint64 semente, const QDate& hoje,
             const Progresso& progresso = {});

} // namespace gerador
