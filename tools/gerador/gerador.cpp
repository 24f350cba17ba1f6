/*
 * Fills a database with a synthetic transport business inside one transaction, table group by
 * table group: branches, employees, suppliers and items, vehicles, trips with their lines, then
 * banks and bank transactions. Every random choice comes from one Sorteio seeded by the caller, so
 * the same seed, scale and date give the same rows, and adding or removing a draw shifts every
 * value after it. Rows go through Lote buffers that send multi-row prepared INSERTs; each must be
 * flushed with descarrega before the commit. Each vehicle's odometer, fuel and open-trip state
 * lives in a Veiculo record that the trip loop and the abastece lambda update in turn.
 */
#include "tools/gerador/gerador.h"

#include "core/db/database.h"
#include "core/db/sql.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <iterator>

namespace gerador {

namespace {

/// A small deterministic generator (splitmix64), the same sequence on every platform.
class Sorteio {
public:
    explicit Sorteio(quint64 semente) : m_estado(semente) {}
    // Advances the state by a fixed odd step, then mixes its bits with two xor-shift-multiply
    // rounds and a final xor-shift; every helper below draws through here, one step per call, so
    // the order of calls fixes every later value.
    quint64 proximo()
    {
        quint64 z = (m_estado += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    /// A whole number in [a, b].
    int entre(int a, int b) { return a + int(proximo() % quint64(b - a + 1)); }
    /// A number in [a, b) with two decimals.
    double valor(double a, double b) { return std::round((a + (b - a) * fracao()) * 100.0) / 100.0; }
    // The top 53 bits over 2^53 give a double in [0, 1) whose values are all exactly
    // representable; valor and chance build on it.
    double fracao() { return double(proximo() >> 11) / double(1ULL << 53); }
    // True when the fraction falls below p, e.g. chance(0.6) six times in ten; it consumes one
    // draw whatever p is.
    bool chance(double p) { return fracao() < p; }
    // Picks an element by a uniform index; callers guard lists that may be empty (postos,
    // outrosFornecedores, motoristas) before calling it.
    template <typename T> const T& um(const QList<T>& lista) { return lista.at(entre(0, int(lista.size()) - 1)); }

private:
    // The only state, so a copy of a Sorteio would repeat its sequence.
    quint64 m_estado;
};

/// Multi-row inserts with bound values, a few hundred rows per statement.
class Lote {
public:
    // Rows per statement are 30000 divided by the column count, kept between 1 and 400, so bound
    // values per statement stay at most 30000; every table here has 25 columns or fewer and gets
    // 400 rows, while 100 columns would give 300.
    Lote(QSqlDatabase db, const QString& tabela, const QStringList& colunas)
        : m_db(db), m_tabela(tabela), m_colunas(colunas), m_porComando(qMax(1, qMin(400, 30000 / int(colunas.size()))))
    {
    }
    /// Sends what is left; call it before the transaction commits.

    void adiciona(QVariantList linha)
    {
        // Each row must hold one value per column, in column order; release builds skip this
        // check.
        Q_ASSERT(linha.size() == m_colunas.size());
        m_pendentes << std::move(linha);
        // Flushing exactly when the buffer is full gives every full statement the same row count,
        // so they all reuse one prepared query.
        if (m_pendentes.size() == m_porComando)
            descarrega();
    }

    // Binds all pending values in row order to match the placeholder groups, e.g. two PORTARIA
    // rows bind six values; on failure it throws DbError with the table name and the rows stay
    // pending. Lote has no destructor that flushes, so rows after the last full batch are only
    // sent by calling this.
    void descarrega()
    {
        if (m_pendentes.isEmpty())
            return;
        const int n = int(m_pendentes.size());
        // The final partial batch has its own row count and so its own statement.
        QSqlQuery& q = comando(n);
        for (const QVariantList& linha : std::as_const(m_pendentes))
            for (const QVariant& v : linha)
                q.addBindValue(v);
        if (!q.exec())
            throw db::DbError(QStringLiteral("%1: %2").arg(m_tabela, q.lastError().text()));
        m_pendentes.clear();
    }

private:
    // Caches prepared statements by row count; each Lote here is flushed explicitly once, so it
    // holds at most two: the full size and the remainder.
    QSqlQuery& comando(int linhas)
    {
        auto it = m_comandos.find(linhas);
        if (it != m_comandos.end())
            return *it;
        // One placeholder group per row, e.g. three columns give (?,?,?) and two rows give INSERT
        // INTO PORTARIA (CODIGOPORTARIA,CODFILIAL,PORTARIA) VALUES (?,?,?),(?,?,?); table and
        // column names go into the SQL text, only values are bound.
        const QString um = QLatin1Char('(') + QStringList(m_colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                           QLatin1Char(')');
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(m_tabela, m_colunas.join(QLatin1Char(',')),
                                     QStringList(linhas, um).join(QLatin1Char(',')));
        QSqlQuery q(m_db);
        if (!q.prepare(sql))
            throw db::DbError(QStringLiteral("%1: %2").arg(m_tabela, q.lastError().text()));
        // Stores the prepared query and returns the stored one, so later flushes of the same size
        // bind into it.
        return *m_comandos.insert(linhas, q);
    }

    QSqlDatabase m_db;
    QString m_tabela;
    QStringList m_colunas;
    int m_porComando;
    // Rows waiting for the next statement; cleared only after a successful exec.
    QList<QVariantList> m_pendentes;
    QHash<int, QSqlQuery> m_comandos;
};

// Null for nullable numeric columns, taken from db::nullNumber.
QVariant nulo() { return db::nullNumber(); }

// 32 first names and 28 surnames give 32 × 28 × 28 = 25088 distinct full names, so funcionarios
// must stay below that for the retry loop in gerar to find a fresh one.
const QStringList kNomes = {
    QStringLiteral("JOÃO"),    QStringLiteral("JOSÉ"),    QStringLiteral("ANTÔNIO"), QStringLiteral("FRANCISCO"),
    QStringLiteral("CARLOS"),  QStringLiteral("PAULO"),   QStringLiteral("PEDRO"),   QStringLiteral("LUCAS"),
    QStringLiteral("MARCOS"),  QStringLiteral("LUIZ"),    QStringLiteral("GABRIEL"), QStringLiteral("RAFAEL"),
    QStringLiteral("DANIEL"),  QStringLiteral("MARCELO"), QStringLiteral("BRUNO"),   QStringLiteral("EDUARDO"),
    QStringLiteral("FELIPE"),  QStringLiteral("RODRIGO"), QStringLiteral("MARIA"),   QStringLiteral("ANA"),
    QStringLiteral("FRANCISCA"), QStringLiteral("ADRIANA"), QStringLiteral("JULIANA"), QStringLiteral("MÁRCIA"),
    QStringLiteral("FERNANDA"), QStringLiteral("PATRÍCIA"), QStringLiteral("ALINE"),  QStringLiteral("SEBASTIÃO"),
    QStringLiteral("RAIMUNDO"), QStringLiteral("VALDIR"),  QStringLiteral("GERALDO"), QStringLiteral("CLÁUDIO")};
const QStringList kSobrenomes = {
    QStringLiteral("SILVA"),    QStringLiteral("SANTOS"),  QStringLiteral("OLIVEIRA"), QStringLiteral("SOUZA"),
    QStringLiteral("RODRIGUES"), QStringLiteral("FERREIRA"), QStringLiteral("ALVES"),  QStringLiteral("PEREIRA"),
    QStringLiteral("LIMA"),     QStringLiteral("GOMES"),   QStringLiteral("COSTA"),    QStringLiteral("RIBEIRO"),
    QStringLiteral("MARTINS"),  QStringLiteral("CARVALHO"), QStringLiteral("ALMEIDA"), QStringLiteral("LOPES"),
    QStringLiteral("SOARES"),   QStringLiteral("FERNANDES"), QStringLiteral("VIEIRA"), QStringLiteral("BARBOSA"),
    QStringLiteral("ROCHA"),    QStringLiteral("DIAS"),    QStringLiteral("NASCIMENTO"), QStringLiteral("D'ÁVILA"),
    QStringLiteral("MOREIRA"),  QStringLiteral("NUNES"),   QStringLiteral("MENDES"),   QStringLiteral("ARAÚJO")};

// nome is UTF-8 text read with fromUtf8; uf is plain ASCII read with fromLatin1.
struct Cidade {
    const char* nome;
    const char* uf;
};
// Sixteen cities; branch f takes city (f - 1) % 16, so branch 17 repeats branch 1's city and trade
// name.
const QList<Cidade> kCidades = {
    {"SÃO PAULO", "SP"},   {"CAMPINAS", "SP"},      {"CURITIBA", "PR"},     {"BELO HORIZONTE", "MG"},
    {"GOIÂNIA", "GO"},     {"RIO DE JANEIRO", "RJ"}, {"PORTO ALEGRE", "RS"}, {"SALVADOR", "BA"},
    {"RECIFE", "PE"},      {"CUIABÁ", "MT"},        {"UBERLÂNDIA", "MG"},   {"JOINVILLE", "SC"},
    {"RIBEIRÃO PRETO", "SP"}, {"LONDRINA", "PR"},   {"VITÓRIA", "ES"},      {"CAMPO GRANDE", "MS"}};

QString cidade(const Cidade& c) { return QString::fromUtf8(c.nome); }

// Fuels of the installation data.
constexpr int kDieselS10 = 1;
constexpr int kDieselS500 = 2;
constexpr int kArla = 5;
/// Chance of some local driving and a refuelling of its own after a trip.
constexpr double kChanceAvulso = 0.67;

// CODMODELO is the entry's index plus one, which is what TipoFrota::modelos lists: 1, 2, 3, 5 and
// 6 are the tipoModelo 1 entries used by kCavalo, 4 and 7 the tipoModelo 2 ones, 8 the ATEGO, 9
// and 10 the tipoModelo 5 ones.
struct Modelo {
    const char* nome;
    int tipoModelo; // TIPOMODELO: 1 tractor, 2 rigid truck, 5 utility
    int marca;
    int layout;
};
const QList<Modelo> kModelos = {{"SCANIA R 450", 1, 1, 3},
                                {"VOLVO FH 540", 1, 2, 3},
                                {"MERCEDES-BENZ ACTROS 2651", 1, 3, 3},
                                {"VOLKSWAGEN CONSTELLATION 24.280", 2, 4, 2},
                                {"IVECO S-WAY 480", 1, 5, 2},
                                {"DAF XF 530", 1, 6, 3},
                                {"FORD CARGO 2429", 2, 7, 2},
                                {"MERCEDES-BENZ ATEGO 1719", 2, 3, 1},
                                {"IVECO DAILY 35-150", 5, 5, 1},
                                {"FORD RANGER XLS 3.2", 5, 7, 1}};

/// A kind of vehicle in the fleet: what it burns, carries and how far it goes.
struct TipoFrota {
    int codTipo; // TIPOVEICULO
    int grupo;   // GRUPODEVEICULO
    QList<int> modelos;
    double consumoMin, consumoMax; // km per litre of diesel
    int tanqueMin, tanqueMax;      // litres
    bool arla;
    int distanciaMin, distanciaMax; // km per trip
    int localMin, localMax;         // km of local driving between trips
    // Multiplies every expense value on the vehicle's trips, from 1.0 for tractors down to 0.4 for
    // pickups.
    double escalaDespesas;
};
// A tractor, for instance, does 2.0 to 2.8 km per litre on a 600 to 1000 litre tank, takes ARLA 32
// and goes 150 to 1400 km per trip.
const TipoFrota kCavalo{1, 1, {1, 2, 3, 5, 6}, 2.0, 2.8, 600, 1000, true, 150, 1400, 20, 150, 1.0};
const TipoFrota kBitruck{5, 2, {4, 7}, 2.6, 3.2, 300, 600, true, 150, 1200, 20, 150, 0.9};
const TipoFrota kTruck{3, 2, {4, 7}, 2.9, 3.5, 275, 450, true, 120, 1000, 20, 120, 0.85};
const TipoFrota kToco{4, 2, {8}, 3.5, 4.5, 150, 300, true, 100, 800, 20, 120, 0.75};
const TipoFrota kVan{6, 4, {9}, 7.5, 9.5, 70, 100, false, 80, 500, 10, 80, 0.45};
const TipoFrota kPicape{7, 4, {10}, 8.5, 11.0, 70, 80, false, 80, 500, 10, 80, 0.4};

/// Seven in ten vehicles are tractors; the rest rigid trucks and a light vehicle in ten.
const TipoFrota& sorteiaTipo(int veiculo, Sorteio& s) {
    // Vehicle numbers ending in 0 to 6 are tractors without a draw; endings 7, 8 and 9 spend one
    // draw choosing between two types, e.g. vehicle 17 is a bitruck or a truck.
    switch (veiculo % 10) {
    case 7:
        return s.chance(0.5) ? kBitruck : kTruck;
    case 8:
        return s.chance(0.5) ? kTruck : kToco;
    case 9:
        return s.chance(0.5) ? kVan : kPicape;
    default:
        return kCavalo;
    }
}

/// Pump prices per litre as they drifted in Brazil (yearly averages, roughly), from 2012.
double precoLitro(int combustivel, const QDate& data) {
    static const double diesel[] = {2.05, 2.30, 2.55, 2.85, 3.10, 3.35, 3.60, 3.70,
                                    3.45, 4.60, 6.70, 5.95, 6.05, 6.15, 6.20};
    static const double arla[] = {1.50, 1.60, 1.70, 1.80, 1.90, 2.00, 2.30, 2.40,
                                  2.60, 3.20, 4.60, 3.60, 3.10, 3.20, 3.30};
    constexpr int primeiroAno = 2012;
    constexpr int anos = int(std::size(diesel));
    // ARLA 32 has its own table; both diesel grades share the diesel one.
    const double* tabela = combustivel == kArla ? arla : diesel;
    // Each yearly figure stands at mid-year; in between, a straight line; outside, 4 % a year.
    const double t = data.year() + (data.dayOfYear() - 0.5) / data.daysInYear() - 0.5 - primeiroAno;
    double preco;
    // t counts years since mid-2012: 1 January 2021 gives t ≈ 8.5, halfway between the 2020 and
    // 2021 entries, so diesel costs 3.45 + (4.60 − 3.45) × 0.5 ≈ 4.03; before mid-2012 the first
    // entry falls 4 % a year, and from t = 14 (mid-2026) the last entry grows 4 % a year.
    if (t <= 0)
        preco = tabela[0] * std::pow(1.04, t);
    else if (t >= anos - 1)
        preco = tabela[anos - 1] * std::pow(1.04, t - (anos - 1));
    else {
        const int i = int(t);
        preco = tabela[i] + (tabela[i + 1] - tabela[i]) * (t - i);
    }
    // DIESEL S500 is priced 10 cents below S10.
    return combustivel == kDieselS500 ? preco - 0.10 : preco;
}

/// Price level against mid-2026, about 5 % a year: expenses and freight follow it.
double inflacao(const QDate& data) {
    // 1.0 on 1 July 2026, about 0.952 a year earlier and 1.05 a year later.
    return std::pow(1.05, QDate(2026, 7, 1).daysTo(data) / 365.25);
}

} // namespace

// Writes the whole data set on db in one transaction and returns the counts it keeps of trips,
// refuellings, expenses and transactions; hoje bounds the trip and transaction dates, and
// progresso, when set, receives a stage name and a fraction.
Resumo gerar(QSqlDatabase db, const Escala& e, quint64 semente, const QDate& hoje, const Progresso& progresso)
{
    Sorteio s(semente);
    Resumo r;
    // Reports only when a callback was given.
    auto avisa = [&](const QString& etapa, double f) {
        if (progresso)
            progresso(etapa, f);
    };

    // Nothing is committed until t.commit() near the end, so a DbError thrown by any Lote leaves
    // the commit unreached.
    db::Transaction t(db);

    // Branches and their gates.
    QList<QString> fantasias;
    {
        Lote filial(db, QStringLiteral("FILIAL"),
                    {QStringLiteral("CODIGO"), QStringLiteral("RAZAOSOCIAL"), QStringLiteral("FANTASIA"),
                     QStringLiteral("CNPJ"), QStringLiteral("CEP"), QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"),
                     QStringLiteral("BAIRRO"), QStringLiteral("UF"), QStringLiteral("MUNICIPIO"), QStringLiteral("PAIS"),
                     QStringLiteral("EMAIL"), QStringLiteral("FONE")});
        Lote portaria(db, QStringLiteral("PORTARIA"),
                      {QStringLiteral("CODIGOPORTARIA"), QStringLiteral("CODFILIAL"), QStringLiteral("PORTARIA")});
        // Branch f gets gates 2f − 1 and 2f, e.g. branch 3 has gates 5 and 6; trips later leave
        // and return through 2f − 1.
        for (int f = 1; f <= e.filiais; ++f) {
            const Cidade& c = kCidades.at((f - 1) % kCidades.size());
            const QString fantasia = QStringLiteral("QUELMAR %1").arg(cidade(c));
            fantasias << fantasia;
            // The branch number is padded to four digits in the CNPJ, e.g. branch 7 gives
            // 12.345.678/0007- followed by two random digits.
            filial.adiciona({f, QStringLiteral("QUELMAR TRANSPORTES LTDA - FILIAL %1").arg(f), fantasia,
                             QStringLiteral("12.345.678/%1-%2").arg(f, 4, 10, QLatin1Char('0')).arg(s.entre(10, 99)),
                             QStringLiteral("%1-%2").arg(s.entre(10000, 99999)).arg(s.entre(100, 999)),
                             QStringLiteral("RODOVIA BR-%1, KM %2").arg(s.entre(101, 499)).arg(s.entre(1, 900)),
                             s.entre(1, 3000), QStringLiteral("DISTRITO INDUSTRIAL"), QString::fromLatin1(c.uf),
                             cidade(c), QStringLiteral("BRASIL"), QStringLiteral("filial%1@quelmar.com.br").arg(f),
                             QStringLiteral("(%1)-3%2").arg(s.entre(11, 99)).arg(s.entre(1000000, 9999999))});
            portaria.adiciona({2 * f - 1, f, QStringLiteral("PORTARIA PRINCIPAL %1").arg(cidade(c))});
            portaria.adiciona({2 * f, f, QStringLiteral("PORTARIA DE SERVIÇO %1").arg(cidade(c))});
        }
        // Each block ends by flushing its Lotes, since their last rows are not sent otherwise.
        filial.descarrega();
        portaria.descarrega();
    }
    avisa(QStringLiteral("filiais"), 1);

    // Employees, drivers among them, with their licences.
    struct Motorista {
        int matricula;
        double comissao;
    };
    // Indexed by branch number minus one; a branch with no drivers keeps an empty list, which the
    // trip loop handles.
    QList<QList<Motorista>> motoristasPorFilial(e.filiais);
    {
        Lote func(db, QStringLiteral("FUNCIONARIO"),
                  {QStringLiteral("MATRICULA"), QStringLiteral("CODFILIAL"), QStringLiteral("NOME"), QStringLiteral("CPF"),
                   QStringLiteral("RG"), QStringLiteral("OE"), QStringLiteral("DTNASCIMENTO"), QStringLiteral("ENDERECO"),
                   QStringLiteral("NUMERO"), QStringLiteral("BAIRRO"), QStringLiteral("MUNICIPIO"), QStringLiteral("UF"),
                   QStringLiteral("FONE"), QStringLiteral("EMAIL"), QStringLiteral("FUNCAO"), QStringLiteral("COMISAO")});
        Lote hab(db, QStringLiteral("HABILITACAO"),
                 {QStringLiteral("CODHABILITACAO"), QStringLiteral("CODFUNCIONARIO"), QStringLiteral("CATEGORIA"),
                  QStringLiteral("DATAVENCIMENTO"), QStringLiteral("OE"), QStringLiteral("HABILITACAO")});
        QSet<QString> usados;
        int codHab = 0;
        const QStringList outras = {QStringLiteral("MECÂNICO"), QStringLiteral("AUXILIAR ADMINISTRATIVO"),
                                    QStringLiteral("CONFERENTE"), QStringLiteral("GERENTE DE TRÁFEGO"),
                                    QStringLiteral("ALMOXARIFE")};
        for (int m = 1; m <= e.funcionarios; ++m) {
            QString nome;
            // Retries until the name is new; every try consumes three draws.
            do {
                nome = s.um(kNomes) + QLatin1Char(' ') + s.um(kSobrenomes) + QLatin1Char(' ') + s.um(kSobrenomes);
            } while (usados.contains(nome));
            usados.insert(nome);
            // Employees go round-robin over the branches: with 3 branches, employees 1, 2, 3, 4 go
            // to branches 1, 2, 3, 1.
            const int filial = 1 + (m - 1) % e.filiais;
            // Employees whose number ends in 0 to 6 are drivers, e.g. 10 is one and 7, 8, 9 are
            // not.
            const bool motorista = m % 10 < 7;
            // entre(10, 24) / 2 gives 5.0 to 12.0 in steps of 0.5; non-drivers draw nothing here
            // and get a null COMISAO.
            const double comissao = motorista ? s.entre(10, 24) / 2.0 : 0.0; // 5 % to 12 %, in halves
            const Cidade& c = kCidades.at((filial - 1) % kCidades.size());
            func.adiciona({m, filial, nome,
                           QStringLiteral("%1.%2.%3-%4").arg(s.entre(100, 999)).arg(s.entre(100, 999))
                               .arg(s.entre(100, 999)).arg(s.entre(10, 99)),
                           QStringLiteral("%1").arg(s.entre(1000000, 99999999)), QStringLiteral("SSP"),
                           QDate(s.entre(1960, 2000), s.entre(1, 12), s.entre(1, 28)),
                           QStringLiteral("RUA %1").arg(s.um(kSobrenomes)), s.entre(1, 2500),
                           QStringLiteral("CENTRO"), cidade(c), QString::fromLatin1(c.uf),
                           QStringLiteral("(%1)-9%2").arg(s.entre(11, 99)).arg(s.entre(10000000, 99999999)),
                           QStringLiteral("func%1@quelmar.com.br").arg(m),
                           motorista ? QStringLiteral("MOTORISTA") : s.um(outras),
                           motorista ? QVariant(comissao) : nulo()});
            if (motorista) {
                motoristasPorFilial[filial - 1] << Motorista{m, comissao};
                // Category E seven times in ten, D otherwise; expiry runs from 400 days before
                // hoje to 1800 after, so some licences are already expired.
                hab.adiciona({++codHab, m, s.chance(0.7) ? QStringLiteral("E") : QStringLiteral("D"),
                              hoje.addDays(s.entre(-400, 1800)), QStringLiteral("DT-%1").arg(QString::fromLatin1(kCidades.at((filial - 1) % kCidades.size()).uf)),
                              QStringLiteral("%1").arg(s.entre(100000000, 999999999))});
            }
        }
        func.descarrega();
        hab.descarrega();
    }
    avisa(QStringLiteral("funcionários"), 1);

    // Suppliers and expense items.
    QList<int> postos;
    QList<int> outrosFornecedores;
    {
        Lote forn(db, QStringLiteral("FORNECEDOR"),
                  {QStringLiteral("IDFORNEC"), QStringLiteral("RAZAOSOCIAL"), QStringLiteral("FANTASIA"),
                   QStringLiteral("CNPJ"), QStringLiteral("SITUACAO"), QStringLiteral("CEP"), QStringLiteral("ENDERECO"),
                   QStringLiteral("CIDADE"), QStringLiteral("PAIS"), QStringLiteral("UF")});
        const QStringList tipos = {QStringLiteral("AUTO POSTO"), QStringLiteral("POSTO"), QStringLiteral("BORRACHARIA"),
                                   QStringLiteral("RESTAURANTE"), QStringLiteral("OFICINA"), QStringLiteral("HOTEL")};
        // At least 12 suppliers, else one per three vehicles, e.g. 90 vehicles give 30.
        const int n = qMax(12, e.veiculos / 3);
        for (int k = 1; k <= n; ++k) {
            // The type cycles with k % 6, so k % 6 of 0 (AUTO POSTO) or 1 (POSTO) makes a fuel
            // station: with 12 suppliers the stations are 1, 6, 7 and 12; numbers divisible by 17
            // are inactive.
            const QString tipo = tipos.at(k % tipos.size());
            const Cidade& c = kCidades.at(k % kCidades.size());
            const QString fantasia = QStringLiteral("%1 %2 %3").arg(tipo, s.um(kSobrenomes)).arg(k);
            (tipo.contains(QLatin1String("POSTO")) ? postos : outrosFornecedores) << k;
            forn.adiciona({k, QString(fantasia + QStringLiteral(" LTDA")), fantasia,
                           QStringLiteral("%1.%2.%3/0001-%4").arg(s.entre(10, 99)).arg(s.entre(100, 999))
                               .arg(s.entre(100, 999)).arg(s.entre(10, 99)),
                           k % 17 == 0 ? QStringLiteral("I") : QStringLiteral("A"),
                           QStringLiteral("%1-%2").arg(s.entre(10000, 99999)).arg(s.entre(100, 999)),
                           QStringLiteral("AV. %1, %2").arg(s.um(kSobrenomes)).arg(s.entre(1, 5000)), cidade(c),
                           QStringLiteral("BRASIL"), QString::fromLatin1(c.uf)});
        }
        forn.descarrega();
    }
    // Each item with its unit price range; ITEM ids are the index plus one, so PEDÁGIO at index 0
    // is item 1 and the only one bought in quantities.
    const QList<std::pair<QString, std::pair<double, double>>> itens = {
        {QStringLiteral("PEDÁGIO"), {12, 180}},       {QStringLiteral("ALIMENTAÇÃO"), {25, 90}},
        {QStringLiteral("PERNOITE"), {60, 180}},      {QStringLiteral("BORRACHARIA"), {40, 350}},
        {QStringLiteral("LAVAGEM"), {80, 250}},       {QStringLiteral("ESTACIONAMENTO"), {20, 80}},
        {QStringLiteral("CHAPA (DESCARGA)"), {100, 400}}, {QStringLiteral("ÓLEO LUBRIFICANTE"), {150, 600}},
        {QStringLiteral("LONA E CORDAS"), {50, 300}}, {QStringLiteral("BALANÇA"), {15, 60}}};
    {
        Lote item(db, QStringLiteral("ITEM"), {QStringLiteral("IDITEM"), QStringLiteral("ITEM")});
        for (int k = 0; k < itens.size(); ++k)
            item.adiciona({k + 1, itens.at(k).first});
        item.descarrega();
    }
    avisa(QStringLiteral("fornecedores e itens"), 1);

    // Models and vehicles: mostly heavy trucks, a few light vehicles, each with its own consumption.
    struct Veiculo {
        int codigo;
        QString placa;
        int filial;
        const TipoFrota* tipo;
        double km;             // the odometer, which only grows
        double consumo;        // km per litre of diesel
        double capacidade;     // diesel tank, litres
        double capacidadeArla; // 0 when the vehicle takes no ARLA 32
        int combustivel;       // DIESEL S10 or S500
        double margem;         // how well this vehicle's freight pays
        // Odometer at the last refuelling; abastece fills for the distance driven since.
        double kmUltimoAbs = 0;
        // Diesel litres since the last ARLA 32 refill.
        double dieselDesdeArla = 0;
        // Set when a trip is left open; nothing resets it, so the vehicle gets no further trips in
        // any later month.
        bool viagemAberta = false;
    };
    QList<Veiculo> veiculos;
    {
        Lote modelo(db, QStringLiteral("MODELO"),
                    {QStringLiteral("CODMODELO"), QStringLiteral("MODELO"), QStringLiteral("quantidadeestepe"),
                     QStringLiteral("codtipomodelo"), QStringLiteral("CODMARCA"), QStringLiteral("CODLAYOUT")});
        for (int k = 0; k < kModelos.size(); ++k)
            modelo.adiciona({k + 1, QString::fromUtf8(kModelos.at(k).nome), s.entre(1, 2),
                             kModelos.at(k).tipoModelo, kModelos.at(k).marca, kModelos.at(k).layout});
        Lote veic(db, QStringLiteral("VEICULO"),
                  {QStringLiteral("CODVEICULO"),
                   QStringLiteral("VEICULO"),
                   QStringLiteral("CODMODELO"),
                   QStringLiteral("CODGRUPO"),
                   QStringLiteral("CODFILIAL"),
                   QStringLiteral("CODCENTRODECUSTO"),
                   QStringLiteral("SITUACAO"),
                   QStringLiteral("CODMEDIDA"),
                   QStringLiteral("CODCOMBUSTIVEL1"),
                   QStringLiteral("CAPACIDADE1"),
                   QStringLiteral("CODCOMBUSTIVEL2"),
                   QStringLiteral("CAPACIDADE2"),
                   QStringLiteral("CODTIPOPROPRIETARIO"),
                   QStringLiteral("NOMEPROPRIETARIO"),
                   QStringLiteral("PLACA"),
                   QStringLiteral("CIDADE"),
                   QStringLiteral("UF"),
                   QStringLiteral("RNTRCANTT"),
                   QStringLiteral("ANOFABRICADO"),
                   QStringLiteral("ANOMODELO"),
                   QStringLiteral("RENAVAM"),
                   QStringLiteral("CHASSI"),
                   QStringLiteral("CODTIPO"),
                   QStringLiteral("COR"),
                   QStringLiteral("MOTORIZADO")});
        QSet<QString> placas;
        const QStringList cores = {QStringLiteral("BRANCO"), QStringLiteral("PRATA"), QStringLiteral("VERMELHO"),
                                   QStringLiteral("AZUL"), QStringLiteral("PRETO")};
        for (int v = 1; v <= e.veiculos; ++v) {
            QString placa;
            do {
                // Three letters, a digit, a letter from A to J and two digits, as in ABC1D23;
                // redrawn until unused.
                placa = QStringLiteral("%1%2%3%4%5%6%7")
                            .arg(QChar(u'A' + s.entre(0, 25))).arg(QChar(u'A' + s.entre(0, 25)))
                            .arg(QChar(u'A' + s.entre(0, 25))).arg(s.entre(0, 9)).arg(QChar(u'A' + s.entre(0, 9)))
                            .arg(s.entre(0, 9)).arg(s.entre(0, 9));
            } while (placas.contains(placa));
            placas.insert(placa);
            const TipoFrota& tipo = sorteiaTipo(v, s);
            const int m = tipo.modelos.at(s.entre(0, int(tipo.modelos.size()) - 1));
            const int filial = 1 + (v - 1) % e.filiais;
            const int ano = s.entre(2008, 2024);
            const Cidade& c = kCidades.at((filial - 1) % kCidades.size());
            // A multiple of 10 within the type's range, e.g. 600 to 1000 litres for tractors.
            const double capacidade = s.entre(tipo.tanqueMin / 10, tipo.tanqueMax / 10) * 10.0;
            // ARLA 32 tank of 60, 70 or 80 litres; 0 for vans and pickups, whose second fuel and
            // capacity are written as null.
            const double arla = tipo.arla ? s.entre(6, 8) * 10.0 : 0.0;
            // Only vehicles built before 2012 may burn S500, six in ten of them; the chance is
            // drawn only for those, so the draw count depends on the year.
            const int combustivel = ano < 2012 && s.chance(0.6) ? kDieselS500 : kDieselS10;
            veic.adiciona(
                {v,
                 QString::fromUtf8(kModelos.at(m - 1).nome),
                 m,
                 tipo.grupo,
                 filial,
                 1,
                 QStringLiteral("ATIVO"),
                 1,
                 combustivel,
                 capacidade,
                 arla > 0 ? QVariant(kArla) : nulo(),
                 arla > 0 ? QVariant(arla) : nulo(),
                 1,
                 QStringLiteral("QUELMAR TRANSPORTES LTDA"),
                 placa,
                 cidade(c),
                 QString::fromLatin1(c.uf),
                 QStringLiteral("%1").arg(s.entre(10000000, 99999999)),
                 QDate(ano, 1, 1),
                 QDate(ano + 1, 1, 1),
                 QStringLiteral("%1%2").arg(s.entre(10000, 99999)).arg(s.entre(100000, 999999)),
                 QStringLiteral("9BW%1%2").arg(v, 6, 10, QLatin1Char('0')).arg(s.entre(10000000, 99999999)),
                 tipo.codTipo,
                 s.um(cores),
                 1});
            // Odometer starts between 20000 and 600000 km, consumption is uniform within the
            // type's range, and margin is 1.25 to 1.70.
            Veiculo novo{v,
                         placa,
                         filial,
                         &tipo,
                         double(s.entre(20000, 600000)),
                         tipo.consumoMin + (tipo.consumoMax - tipo.consumoMin) * s.fracao(),
                         capacidade,
                         arla,
                         combustivel,
                         1.25 + 0.45 * s.fracao()};
            // Without this the first refuelling would be sized from an odometer of 0 and so capped
            // at a full tank.
            novo.kmUltimoAbs = novo.km;
            veiculos << novo;
        }
        modelo.descarrega();
        veic.descarrega();
    }
    avisa(QStringLiteral("veículos"), 1);

    // Trips, month by month, each with its movement, advance, fuel and expense lines; between
    // trips a vehicle drives locally now and then and refuels on its own. One odometer per vehicle
    // runs through all of it.
    {
        Lote viagem(db, QStringLiteral("VIAGEM"),
                    {QStringLiteral("IDVIAGEM"), QStringLiteral("CODFILIAL"), QStringLiteral("PLACA"),
                     QStringLiteral("CODFUNC"), QStringLiteral("ROTA"), QStringLiteral("SITUACAO"), QStringLiteral("OBS"),
                     QStringLiteral("VLFRETE"), QStringLiteral("COMISSAO")});
        Lote mov(db, QStringLiteral("MOVIMENTAPORTARIA"),
                 {QStringLiteral("IDMOVIMENTACAO"), QStringLiteral("IDPOTARIASAIDA"), QStringLiteral("KMSAIDA"),
                  QStringLiteral("DATASAIDA"), QStringLiteral("IDPORTARIAENTRADA"), QStringLiteral("KMENTRADA"),
                  QStringLiteral("DATAENTRADA"), QStringLiteral("IDVIAGEM")});
        Lote adi(db, QStringLiteral("ADIANTAMENTO"),
                 {QStringLiteral("idadiantamento"), QStringLiteral("IDVIAGEM"), QStringLiteral("VALORADIANTAMENTO"),
                  QStringLiteral("OBS"), QStringLiteral("DATAADIANTAMENTO"), QStringLiteral("DATAACERTO"),
                  QStringLiteral("VALORGASTO")});
        const QStringList absCols = {QStringLiteral("IDABS"), QStringLiteral("IDVIAGEM"), QStringLiteral("CODFILIAL"),
                                     QStringLiteral("CODVEICULO"), QStringLiteral("DATA"), QStringLiteral("HODOMETRO"),
                                     QStringLiteral("COMBUSTIVEL"), QStringLiteral("QTDE"), QStringLiteral("CODFORNEC"),
                                     QStringLiteral("CODFUNC"), QStringLiteral("NUMDOC"),
                                     QStringLiteral("PAGOADIANTAMENTO"), QStringLiteral("VALORTOTAL")};
        Lote abs(db, QStringLiteral("ABASTECIMENTO"), absCols);
        Lote desp(db, QStringLiteral("DESPESA"),
                  {QStringLiteral("IDDESPESA"), QStringLiteral("IDVIAGEM"), QStringLiteral("DATA"), QStringLiteral("CODITEM"),
                   QStringLiteral("QTDE"), QStringLiteral("VALOR"), QStringLiteral("CODFORNEC"),
                   QStringLiteral("PAGOADIANTAMENTO")});

        // meses includes the current month: with anos = 2 and hoje in March 2026, 25 months from
        // March 2024 to March 2026.
        const QDate inicio = QDate(hoje.year() - e.anos, hoje.month(), 1);
        const int meses = e.anos * 12 + 1;
        qint64 idViagem = 0, idAbs = 0, idDesp = 0;
        // NUMDOC is raised before each fuel line, so the first is 100001.
        qint64 numdoc = 100000;

        // Fills the tank with what the distance since the last refuelling used, and now and then
        // the ARLA 32 tank with what that diesel used (about 5 % of its volume).
        auto abastece = [&](Veiculo& v, const QVariant& idViagemAbs, const QDate& data, int func,
                            bool pagoPossivel, double* gastoS) {
            // Litres replace what the distance since the last refuelling used, scaled by 0.94 to
            // 1.06, at least 1 and at most the tank: 600 km at 2.5 km/l with a factor of 1.0 gives
            // 240 l.
            const double litros = std::round(qMin(v.capacidade, qMax(1.0, (v.km - v.kmUltimoAbs) / v.consumo *
                                                                              (0.94 + 0.12 * s.fracao()))) *
                                             100) /
                                  100;
            v.kmUltimoAbs = v.km;
            // Litres times the pump price on that date, scaled by 0.97 to 1.03 and rounded to
            // cents.
            const double total =
                std::round(litros * precoLitro(v.combustivel, data) * (0.97 + 0.06 * s.fracao()) * 100) / 100;
            // Only trip refuellings (pagoPossivel true) can be paid from the advance, six in ten;
            // paid totals are added to *gastoS.
            const bool pago = pagoPossivel && s.chance(0.6);
            if (pago)
                *gastoS += total;
            // Station 0 when there are none; the same station also sells the ARLA 32 below.
            const int posto = postos.isEmpty() ? 0 : s.um(postos);
            abs.adiciona({++idAbs, idViagemAbs, v.filial, v.codigo, data, v.km, v.combustivel, litros, posto,
                          func, ++numdoc, pago ? QStringLiteral("S") : QStringLiteral("N"), total});
            ++r.abastecimentos;
            v.dieselDesdeArla += litros;
            // ARLA 32 is refilled once 5 % of the diesel since the last refill reaches 70 % of the
            // ARLA tank, e.g. a 70 l tank after 980 l of diesel; the refill is 4.5 % to 5.5 % of
            // that diesel, capped at the tank, on the same date and odometer.
            if (v.capacidadeArla > 0 && v.dieselDesdeArla * 0.05 >= v.capacidadeArla * 0.7) {
                const double arla =
                    std::round(qMin(v.capacidadeArla, v.dieselDesdeArla * (0.045 + 0.01 * s.fracao())) *
                               100) /
                    100;
                const double totalArla =
                    std::round(arla * precoLitro(kArla, data) * (0.95 + 0.1 * s.fracao()) * 100) / 100;
                const bool pagoArla = pagoPossivel && s.chance(0.6);
                if (pagoArla)
                    *gastoS += totalArla;
                abs.adiciona({++idAbs, idViagemAbs, v.filial, v.codigo, data, v.km, kArla, arla, posto, func,
                              ++numdoc, pagoArla ? QStringLiteral("S") : QStringLiteral("N"), totalArla});
                ++r.abastecimentos;
                v.dieselDesdeArla = 0;
            }
        };

        // Reused buffers, cleared before each use.
        QList<int> dias;
        QList<std::pair<int, double>> despesasDaViagem;
        for (int mes = 0; mes < meses; ++mes) {
            const QDate primeiro = inicio.addMonths(mes);
            const int diasNoMes = primeiro.daysInMonth();
            for (Veiculo& v : veiculos) {
                const QList<Motorista>& motoristas = motoristasPorFilial.at(v.filial - 1);
                // The per-vehicle count is truncated to int and varies by up to two each way, at
                // least 1: a base of 4 gives 2 to 6 trips, a base of 1 gives 1 to 3.
                const int base = int(e.viagensPorVeiculoMes);
                const int n = qMax(1, s.entre(base - 2, base + 2));
                // A month that pays badly (empty returns, low rates) now and then.
                const double margemMes = s.chance(0.06) ? 0.7 + 0.25 * s.fracao() : v.margem;
                dias.clear();
                for (int k = 0; k < n; ++k)
                    dias << qMin(diasNoMes - 1, k * diasNoMes / n + s.entre(0, 1));
                for (int k = 0; k < n && !v.viagemAberta; ++k) {
                    const QDate saida = primeiro.addDays(dias.at(k));
                    // Offsets rise with k, so the first departure after hoje ends this vehicle's
                    // month.
                    if (saida > hoje)
                        break;
                    const qint64 id = ++idViagem;
                    // A branch without drivers uses employee 1 with no commission.
                    const Motorista& m = motoristas.isEmpty() ? Motorista{1, 0} : s.um(motoristas);
                    // Back before the next trip leaves; about 600 km a day at most.
                    const int folga = (k + 1 < n ? dias.at(k + 1) : diasNoMes) - dias.at(k);
                    const int duracao = qMin(s.entre(0, 3), qMax(0, folga));
                    // Distance is capped at 600 km per day away: a tractor back the same day does
                    // 150 to 600 km, one away three days 150 to 1400.
                    const double distancia =
                        s.entre(v.tipo->distanciaMin,
                                qMax(v.tipo->distanciaMin, qMin(v.tipo->distanciaMax, (duracao + 1) * 600)));
                    const QDate entrada = saida.addDays(duracao);
                    // A trip returning within the last three days or later stays open: ABERTO, no
                    // return gate, km or date, and no settlement on its advance.
                    const bool aberta = entrada >= hoje.addDays(-3);
                    const Cidade& origem = kCidades.at((v.filial - 1) % kCidades.size());
                    const Cidade& destino = s.um(kCidades);
                    const double kmSaida = v.km;

                    // Expense lines first: the freight is quoted on the trip's expected costs.
                    despesasDaViagem.clear();
                    const int nDesp = s.entre(3, 5);
                    const double corrige = inflacao(saida) * v.tipo->escalaDespesas;
                    double despesas = 0;
                    for (int d = 0; d < nDesp; ++d) {
                        const int it = s.entre(0, int(itens.size()) - 1);
                        // Only PEDÁGIO (index 0) is bought 1 to 6 at a time.
                        const double qtde = it == 0 ? s.entre(1, 6) : 1;
                        const double valor =
                            std::round(s.valor(itens.at(it).second.first, itens.at(it).second.second) * qtde *
                                       corrige * 100) /
                            100;
                        despesasDaViagem << std::pair{it, valor};
                        despesas += valor;
                    }
                    const double combustivelPrevisto =
                        distancia / v.consumo * precoLitro(v.combustivel, saida);
                    // Freight covers expected fuel and expenses times the margin and a 0.9 to 1.1
                    // factor, grossed up for the driver's commission: 1000 of fuel and 300 of
                    // expenses at margin 1.5, factor 1.0 and 10 % commission give 1300 × 1.5 / 0.9
                    // = 2166.67.
                    const double frete = std::round((combustivelPrevisto + despesas) * margemMes *
                                                    (0.9 + 0.2 * s.fracao()) / (1 - m.comissao / 100) * 100) /
                                         100;
                    viagem.adiciona(
                        {id, v.filial, v.placa, m.matricula,
                         QStringLiteral("%1 - %2").arg(cidade(origem), cidade(destino)),
                         aberta ? QStringLiteral("ABERTO") : QStringLiteral("FECHADO"),
                         s.chance(0.1) ? QVariant(QStringLiteral("CARGA FRÁGIL")) : QVariant(QString()),
                         frete, m.comissao});
                    // Departure and return both use the branch's first gate; an open trip gets
                    // gate 0, 0 km and a null return date.
                    const int portSaida = 2 * v.filial - 1;
                    mov.adiciona({id, portSaida, kmSaida, saida, aberta ? 0 : portSaida,
                                  aberta ? 0.0 : kmSaida + distancia,
                                  aberta ? db::nullDate() : QVariant(entrada), id});
                    double gastoS = 0;
                    // 2 to 5 refuellings, one per 250 km plus a random fraction: 600 km gives 2 or
                    // 3, 1400 km gives 5.
                    const int nAbs = qBound(2, int(distancia / 250.0 + s.fracao()), 5);
                    for (int a = 0; a < nAbs; ++a) {
                        // Dates spread over the trip's days: a three-day trip with 2 stops refuels
                        // 1 and 3 days after departure, a same-day trip on the departure day;
                        // stops after hoje are skipped.
                        const QDate data = saida.addDays((a + 1) * duracao / nAbs);
                        if (data > hoje)
                            break;
                        // The odometer advances in equal parts of the distance, e.g. 600 km in 3
                        // stops reads +200, +400 and +600.
                        v.km = kmSaida + std::round(distancia * (a + 1) / nAbs);
                        abastece(v, id, data, m.matricula, true, &gastoS);
                    }
                    // Seven expense lines in ten are paid from the advance; line d is dated d days
                    // after departure but no later than the return, item codes are the index plus
                    // one, and supplier 0 is used one time in five or always when there are no
                    // other suppliers.
                    for (int d = 0; d < nDesp; ++d) {
                        const bool pago = s.chance(0.7);
                        if (pago)
                            gastoS += despesasDaViagem.at(d).second;
                        desp.adiciona(
                            {++idDesp, id, saida.addDays(qMin(d, duracao)), despesasDaViagem.at(d).first + 1,
                             despesasDaViagem.at(d).first == 0 ? 1.0 * s.entre(1, 6) : 1.0,
                             despesasDaViagem.at(d).second,
                             outrosFornecedores.isEmpty() || s.chance(0.2) ? 0 : s.um(outrosFornecedores),
                             pago ? QStringLiteral("S") : QStringLiteral("N")});
                        ++r.despesas;
                    }
                    // The advance covers what the driver is to pay from it, with up to a quarter to spare,
                    // in notes of 50.
                    const bool temAdiantamento = s.chance(0.9);
                    const double folgaAdiantamento = 1 + (temAdiantamento ? s.entre(0, 25) : 0) / 100.0;
                    const double adiantamento = qMax(300.0, std::ceil(gastoS * folgaAdiantamento / 50) * 50);
                    adi.adiciona({id, id, temAdiantamento ? QVariant(adiantamento) : db::nullNumber(),
                                  QString(), temAdiantamento ? QVariant(saida) : db::nullDate(),
                                  aberta ? db::nullDate() : QVariant(entrada),
                                  aberta ? db::nullNumber() : QVariant(std::round(gastoS * 100) / 100)});
                    ++r.viagens;
                    // An open trip ends the vehicle's trips here, before its odometer is moved to
                    // the trip's end.
                    if (aberta) {
                        v.viagemAberta = true;
                        break;
                    }
                    // Back at departure km plus the whole distance, where the next trip or local
                    // driving starts.
                    v.km = kmSaida + distancia;
                    // Between trips: some local driving and a refuelling of its own.
                    if (s.chance(kChanceAvulso)) {
                        const QDate proxima = primeiro.addDays(k + 1 < n ? dias.at(k + 1) : diasNoMes);
                        const QDate data =
                            entrada.addDays(s.entre(0, qMax(0, int(entrada.daysTo(proxima)) - 1)));
                        if (data <= hoje) {
                            v.km += s.entre(v.tipo->localMin, v.tipo->localMax);
                            abastece(v, db::nullNumber(), data,
                                     motoristas.isEmpty() ? 1 : s.um(motoristas).matricula, false, &gastoS);
                        }
                    }
                }
            }
            // Fraction of months done, e.g. 13 of 25 gives 0.52.
            avisa(QStringLiteral("viagens"), double(mes + 1) / meses);
        }
        // Flushes the remainders of all five trip tables in one go.
        for (Lote* l : {&viagem, &mov, &adi, &abs, &desp})
            l->descarrega();
    }
    // Banks, accounts and transactions.
    {
        Lote banco(db, QStringLiteral("BANCO"), {QStringLiteral("IDBANCO"), QStringLiteral("BANCO")});
        const QStringList bancos = {QStringLiteral("BANCO DO BRASIL"), QStringLiteral("ITAÚ UNIBANCO"),
                                    QStringLiteral("BRADESCO"), QStringLiteral("CAIXA ECONÔMICA FEDERAL")};
        for (int b = 0; b < bancos.size(); ++b)
            banco.adiciona({b + 1, bancos.at(b)});
        Lote conta(db, QStringLiteral("CONTA"),
                   {QStringLiteral("IDCONTA"), QStringLiteral("IDBANCO"), QStringLiteral("AGENCIA"), QStringLiteral("CONTA"),
                    QStringLiteral("DESCRICAO"), QStringLiteral("TITULAR")});
        // Six accounts over four banks: account c belongs to bank 1 + (c − 1) % 4, so accounts 5
        // and 6 are at banks 1 and 2.
        for (int c = 1; c <= 6; ++c) {
            const QString ag = QString::number(s.entre(1000, 9999));
            const QString nr = QStringLiteral("%1-%2").arg(s.entre(10000, 99999)).arg(s.entre(0, 9));
            conta.adiciona({c, 1 + (c - 1) % int(bancos.size()), ag, nr,
                            QStringLiteral("AG:%1 CONTA:%2").arg(ag, nr), QStringLiteral("QUELMAR TRANSPORTES LTDA")});
        }
        banco.descarrega();
        conta.descarrega();
    }
    {
        Lote tr(db, QStringLiteral("TRANSACOES"),
                {QStringLiteral("IDTRANSACOES"), QStringLiteral("FILIAL"), QStringLiteral("BANCO"), QStringLiteral("CONTA"),
                 QStringLiteral("IDDESTINATARIO"), QStringLiteral("tipodestinatario"), QStringLiteral("VALOR"),
                 QStringLiteral("DATA"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPOOPERACAO")});
        // Times are drawn first and sorted, so transaction ids rise with time between 08:00 on the
        // first day of the period and 18:00 on hoje.
        const QDateTime inicio(QDate(hoje.year() - e.anos, hoje.month(), 1), QTime(8, 0));
        const qint64 segundos = inicio.secsTo(QDateTime(hoje, QTime(18, 0)));
        QList<qint64> momentos;
        for (int k = 0; k < e.transacoes; ++k)
            momentos << qint64(s.fracao() * double(segundos));
        std::sort(momentos.begin(), momentos.end());
        for (int k = 0; k < e.transacoes; ++k) {
            // Types 4 to 8 are payments (five in eight) with negated values up to 8000; type 6
            // pays an employee and other payments a recipient from 1 to 12; receipts reach 30000
            // and draw kind 1 or 2, kind 2 having recipient 0.
            const int tipo = s.entre(1, 8);
            const bool saida = tipo >= 4;
            const int kind = saida ? (tipo == 6 ? 3 : 1) : s.entre(1, 2);
            const double valor = s.valor(50, saida ? 8000 : 30000);
            const int conta = s.entre(1, 6);
            // BANCO follows from the account by the same formula as the CONTA rows, so each pair
            // matches a written account.
            tr.adiciona({k + 1, s.entre(1, e.filiais), 1 + (conta - 1) % 4, conta,
                         kind == 3 ? s.entre(1, e.funcionarios) : kind == 1 ? s.entre(1, 12) : 0, kind,
                         saida ? -valor : valor,
                         db::timestamp(inicio.addSecs(momentos.at(k))),
                         saida ? QStringLiteral("PAGAMENTO %1").arg(k + 1) : QStringLiteral("RECEBIMENTO %1").arg(k + 1),
                         tipo});
            // Reports every 10000 rows, starting at row 0.
            if (k % 10000 == 0)
                avisa(QStringLiteral("transações"), double(k) / e.transacoes);
        }
        tr.descarrega();
        r.transacoes = e.transacoes;
    }
    avisa(QStringLiteral("gravando"), 1);
    // Every Lote has been flushed by now; the statistics refresh that follows runs after the
    // commit on the same connection.
    t.commit();
    // Fresh statistics, so the planners know the tables are large.
    db::exec(QStringLiteral("ANALYZE"), {}, db);
    return r;
}

} // namespace gerador
