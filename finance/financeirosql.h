#pragma once

#include <QString>

/// The statements of the bank, account, transaction entry and ledger screens, written once for
/// both engines. Every value is a bound parameter; the only variable part of a statement is which
/// fixed filter applies.
namespace financeirosql {

// Banks and accounts -------------------------------------------------------------------------

QString listaBancos();       ///< IDBANCO, BANCO in key order
QString insertBanco();       ///< :idbanco, :banco
QString deleteBanco();       ///< :idbanco
QString contasDoBanco();     ///< :idbanco -> number of its accounts
QString transacoesDoBanco(); ///< :idbanco -> number of transactions naming it
/// The bank list of the account screen: IDBANCO, BANCO and DESCRICAO ("1 - BANCO DO BRASIL").
QString listaBancosDescricao();
/// Accounts whose bank exists, with the bank's name and "key - name" as DESCRICAOBANCO.
QString listaContas();
QString insertConta();       ///< :idconta, :idbanco, :agencia, :conta, :descricao, :titular
QString deleteConta();       ///< :idconta
QString transacoesDaConta(); ///< :idconta -> number of transactions on it

// Transaction entry --------------------------------------------------------------------------

QString listaTiposPessoa();   ///< DESCRICAO of each counterpart kind, in key order
QString listaFiliais();       ///< FANTASIA: "code-name" of each branch
QString listaNomesBancos();   ///< BANCO of each bank
QString listaContasDoBanco(); ///< :banco (name) -> DESCRICAO of its accounts
QString listaOperacoes();     ///< DESCRICAO of each operation type

QString codFilial();  ///< :texto ("code-name", any case) -> CODIGO (0 when none)
QString codBanco();   ///< :banco (any case) -> CODIGO (0 when none)
QString codConta();   ///< :idbanco, :descricao (any case) -> CODIGO (0 when none)
QString operacao();   ///< :descricao -> ID, OP
QString tipoPessoa(); ///< :descricao -> ID

/// Suppliers (kind 0) or employees (kind 2) whose name, or document, contains :padrao
/// (upper-cased, with its wildcards): ID, NOME, CGC.
QString buscaFornecedorPorNome();
QString buscaFornecedorPorDocumento();
QString buscaFuncionarioPorNome();
QString buscaFuncionarioPorDocumento();
QString fornecedor();  ///< :id -> ID, NOME, CGC
QString funcionario(); ///< :id -> ID, NOME, CGC

/// One stored transaction with the texts the entry screen shows for it: :idtransacoes.
QString transacao();
QString insertTransacao();
QString updateTransacao();
QString deleteTransacao(); ///< :idtransacoes

// Ledger -------------------------------------------------------------------------------------

/// Every transaction, newest key first (the list before any filter).
QString lancamentos();
/// Transactions saved from :inicio (inclusive) to before :fim; with `porOperacao` only those of
/// the operation type named :operacao.
QString lancamentosPorPeriodo(bool porOperacao);
/// The transaction :idtransacoes, whatever its date.
QString lancamentosPorChave();
/// The transactions of branch :filial, whatever their date.
QString lancamentosPorFilial();

} // namespace financeirosql
