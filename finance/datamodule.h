#pragma once

#include "core/db/dataquery.h"

#include <QObject>

/// The shared data module of the finance screens: their queries on the application's session.
/// `Q_Lancamento` is the ledger's list; the ledger replaces its statement for each filter and the
/// statement report prints its rows.
class TDataModule1 : public QObject {
    Q_OBJECT
  public:
    explicit TDataModule1(QObject* parent = nullptr);

    /// The ledger's statement before any filter: every transaction with its branch, bank, account,
    /// counterpart and kind of operation, newest key first.
    static QString sqlLancamento();

    db::DataQuery* Q_Destino;
    db::DataQuery* Q_Banco;
    db::DataQuery* Q_Conta;
    db::DataQuery* Q_Lancamento;
    db::DataQuery* Q_Insert;
    db::DataQuery* Q_Filial;
};

extern TDataModule1* DataModule1;
