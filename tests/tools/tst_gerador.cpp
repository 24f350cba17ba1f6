// The fleet generator at a small scale: consistent rows, the same fleet for the same seed.

#include "core/db/sql.h"
#include "tests/support/testsupport.h"
#include "tools/gerador/gerador.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestGerador : public QObject {
    Q_OBJECT

    static QString fingerprint()
    {
        return u"%1|%2|%3|%4|%5"_s
            .arg(db::value(u"SELECT COUNT(*) FROM VIAGEM"_s).toLongLong())
            .arg(db::value(u"SELECT ROUND(CAST(SUM(VLFRETE) AS NUMERIC), 2) FROM VIAGEM"_s).toDouble(), 0, 'f', 2)
            .arg(db::value(u"SELECT ROUND(CAST(SUM(VALORTOTAL) AS NUMERIC), 2) FROM ABASTECIMENTO"_s).toDouble(), 0,
                 'f', 2)
            .arg(db::value(u"SELECT MAX(PLACA) FROM VEICULO"_s).toString())
            .arg(db::value(u"SELECT ROUND(CAST(SUM(VALOR) AS NUMERIC), 2) FROM TRANSACOES"_s).toDouble(), 0, 'f', 2);
    }

private Q_SLOTS:
    void smallFleetIsConsistentAndRepeatable()
    {
        const QDate today(2026, 12, 13);
        testsupport::resetData();
        QStringList stages;
        const gerador::Resumo r = gerador::gerar(db::Database::connection(), gerador::Escala::pequena(), 7, today,
                                                 [&](const QString& s, double) { stages << s; });
        QVERIFY(!stages.isEmpty());
        QVERIFY(r.viagens > 500);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM VIAGEM"_s).toLongLong(), r.viagens);
        // One movement and one advance per trip.
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM MOVIMENTAPORTARIA"_s).toLongLong(), r.viagens);
        QCOMPARE(db::value(u"SELECT COUNT(DISTINCT IDVIAGEM) FROM ADIANTAMENTO"_s).toLongLong(), r.viagens);
        // Refuellings outside trips: no trip, never paid from an advance.
        const qint64 alone = db::value(u"SELECT COUNT(*) FROM ABASTECIMENTO WHERE IDVIAGEM IS NULL"_s).toLongLong();
        QVERIFY(alone > 0);
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM ABASTECIMENTO WHERE IDVIAGEM IS NULL AND PAGOADIANTAMENTO = 'S'"_s)
                     .toLongLong(),
                 qint64(0));
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM DESPESA WHERE PAGOADIANTAMENTO NOT IN ('S', 'N')"_s).toLongLong(),
                 qint64(0));
        // Open trips have no entry yet; no trip leaves after today.
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM VIAGEM V JOIN MOVIMENTAPORTARIA M ON M.IDVIAGEM = V.IDVIAGEM "
                           "WHERE V.SITUACAO = 'ABERTO' AND (M.DATAENTRADA IS NOT NULL OR M.KMENTRADA <> 0)"_s)
                     .toLongLong(),
                 qint64(0));
        QCOMPARE(db::value(u"SELECT COUNT(*) FROM MOVIMENTAPORTARIA WHERE DATASAIDA > :d"_s, {{u"d"_s, today}})
                     .toLongLong(),
                 qint64(0));
        // Names used as keys are unique.
        QCOMPARE(db::value(u"SELECT COUNT(*) - COUNT(DISTINCT NOME) FROM FUNCIONARIO"_s).toLongLong(), qint64(0));
        QCOMPARE(db::value(u"SELECT COUNT(*) - COUNT(DISTINCT FANTASIA) FROM FORNECEDOR"_s).toLongLong(), qint64(0));

        const QString first = fingerprint();
        testsupport::resetData();
        gerador::gerar(db::Database::connection(), gerador::Escala::pequena(), 7, today);
        QCOMPARE(fingerprint(), first);
        testsupport::resetData();
        gerador::gerar(db::Database::connection(), gerador::Escala::pequena(), 8, today);
        QVERIFY(fingerprint() != first);
    }
};

QUELMAR_TEST_MAIN(TestGerador)
#include "tst_gerador.moc"
