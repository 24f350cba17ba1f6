/*
 * Returns the SQL text of the employee register: three employee searches sharing one column list,
 * an employee's licences, and insert and update statements for both tables. The name and CPF
 * searches match a prefix with LIKE and a backslash escape, so their :padrao is meant to come from
 * padraoPrefixo.
 */
#include "masterdata/funcionariosql.h"

namespace funcionariosql {

namespace {

// Appends a WHERE and ORDER BY clause to the shared SELECT. The column list ends with a newline,
// so the clause starts on its own line.
QString funcionarios(const QString& filtro) {
    return QStringLiteral(
               "SELECT MATRICULA, CODFILIAL, NOME, CPF, RG, OE, DTNASCIMENTO, ENDERECO, NUMERO, BAIRRO,\n"
               "  MUNICIPIO, UF, FONE, EMAIL, FUNCAO, COMISAO\n"
               "FROM FUNCIONARIO\n") +
           filtro;
}

} // namespace

// Puts a backslash before each backslash, percent and underscore, then appends %. For example,
// "A_B" becomes "A\_B%", so the underscore is matched literally and anything may follow it.
QString padraoPrefixo(const QString& prefixo) {
    QString p;
    p.reserve(prefixo.size() + 2);
    for (const QChar c : prefixo) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            p += QLatin1Char('\\');
        p += c;
    }
    return p + QLatin1Char('%');
}

QString porNome() {
    // Employees with the same name are ordered by matricula, so the order is fixed.
    return funcionarios(QStringLiteral("WHERE NOME LIKE :padrao ESCAPE '\\'\nORDER BY NOME, MATRICULA"));
}

QString porCpf() {
    return funcionarios(QStringLiteral("WHERE CPF LIKE :padrao ESCAPE '\\'\nORDER BY CPF, MATRICULA"));
}

QString porMatricula() {
    return funcionarios(QStringLiteral("WHERE MATRICULA = :matricula"));
}

// Licences with a due date come first, in date order, and undated ones come last. The CASE sets
// this explicitly rather than leaving the position of NULLs to the engine.
QString habilitacoes() {
    return QStringLiteral(
        "SELECT CODHABILITACAO, CODFUNCIONARIO, HABILITACAO, CATEGORIA, DATAVENCIMENTO, OE\n"
        "FROM HABILITACAO\n"
        "WHERE CODFUNCIONARIO = :matricula\n"
        "ORDER BY CASE WHEN DATAVENCIMENTO IS NULL THEN 1 ELSE 0 END, DATAVENCIMENTO, CODHABILITACAO");
}

// matricula is bound by the caller; the statement generates no key.
QString insertFuncionario() {
    return QStringLiteral(
        "INSERT INTO FUNCIONARIO (MATRICULA, CODFILIAL, NOME, FUNCAO, CPF, RG, OE, DTNASCIMENTO, ENDERECO, "
        "NUMERO,\n"
        "  BAIRRO, MUNICIPIO, UF, FONE, EMAIL, COMISAO)\n"
        "VALUES (:matricula, :codfilial, :nome, :funcao, :cpf, :rg, :oe, :dtnascimento, :endereco, :numero,\n"
        "  :bairro, :municipio, :uf, :fone, :email, :comisao)");
}

QString updateFuncionario() {
    return QStringLiteral("UPDATE FUNCIONARIO SET CODFILIAL = :codfilial,\n"
                          "NOME = :nome,\n"
                          "CPF = :cpf,\n"
                          "RG = :rg,\n"
                          "OE = :oe,\n"
                          "DTNASCIMENTO = :dtnascimento,\n"
                          "ENDERECO = :endereco,\n"
                          "NUMERO = :numero,\n"
                          "BAIRRO = :bairro,\n"
                          "MUNICIPIO = :municipio,\n"
                          "UF = :uf,\n"
                          "FONE = :fone,\n"
                          "EMAIL = :email,\n"
                          "COMISAO = :comisao,\n"
                          "FUNCAO = :funcao\n"
                          " WHERE MATRICULA = :matricula");
}

QString insertHabilitacao() {
    return QStringLiteral(
        "INSERT INTO HABILITACAO (CODHABILITACAO, CODFUNCIONARIO, CATEGORIA, DATAVENCIMENTO, OE, "
        "HABILITACAO)\n"
        "VALUES (:codhabilitacao, :codfuncionario, :categoria, :datavencimento, :oe, :habilitacao)");
}

// Neither the key nor CODFUNCIONARIO is updated, so a licence never moves to another employee.
QString updateHabilitacao() {
    return QStringLiteral("UPDATE HABILITACAO SET CATEGORIA = :categoria,\n"
                          "DATAVENCIMENTO = :datavencimento,\n"
                          "OE = :oe,\n"
                          "HABILITACAO = :habilitacao\n"
                          " WHERE CODHABILITACAO = :codhabilitacao");
}

} // namespace funcionariosql
