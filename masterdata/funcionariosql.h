#pragma once

#include <QString>

/// The statements of the employee search and entry, written once for both engines. Every value is
/// a bound parameter; a typed search text is bound as a LIKE pattern whose "%", "_" and "\" match
/// themselves (see padraoPrefixo).
namespace funcionariosql {

/// The LIKE pattern of the employees whose text starts with `prefixo`, wildcards escaped with "\".
QString padraoPrefixo(const QString& prefixo);

/// Employees whose name starts with :padrao, by name.
QString porNome();
/// Employees whose CPF starts with :padrao, by CPF.
QString porCpf();
/// The employee :matricula.
QString porMatricula();
/// The licences of employee :matricula, by expiry date (licences without one last).
QString habilitacoes();

QString insertFuncionario();
/// Changes every column of employee :matricula but the key.
QString updateFuncionario();
QString insertHabilitacao();
/// Changes category, expiry date, issuing body and number of licence :codhabilitacao.
QString updateHabilitacao();

} // namespace funcionariosql
