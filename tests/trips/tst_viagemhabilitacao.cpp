// The trip editor warns when the driver's licences have all expired on the trip's exit date, and
// saves the trip all the same.

#include "tests/trips/viagemteste.h"

using namespace Qt::StringLiterals;
using namespace viagemteste;

// Checks, case by case, whether saving a new trip whose exit date is sixty days in the past shows
// the expired-licence warning for its driver, and that the trip is saved either way. Each data row
// lists licence expiry dates as day offsets from that exit date. The test reseeds, inserts one
// HABILITACAO row per offset for driver 11, opens a new trip from the search, saves it and
// inspects the recorded messages.
class TestViagemHabilitacao : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_ViagemPesquisa* pesquisa = nullptr;
    Tf_CadastrodeViagem* editor = nullptr;
    // An exit date well before today: what counts is the exit date, not today.
    const QDate saida = QDate::currentDate().addDays(-60);

  private Q_SLOTS:
    void initTestCase() {
        semeia();
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        pesquisa = app->screen<Tf_ViagemPesquisa>(u"f_ViagemPesquisa"_s);
        editor = app->screen<Tf_CadastrodeViagem>(u"f_CadastrodeViagem"_s);
    }
    void cleanupTestCase() {
        app.reset();
        caixas.reset();
    }

    // The warning is expected only when every licence expired before the exit date. An expiry on
    // the exit day itself counts as valid, one valid licence suppresses the warning, and a missing
    // date or no licence at all does not warn.
    void avisoNaDataDeSaida_data() {
        QTest::addColumn<QList<int>>("vencimentos"); // days from the exit date; INT_MIN: no date
        QTest::addColumn<bool>("avisa");
        QTest::newRow("vencida na véspera") << QList<int>{-1} << true;
        QTest::newRow("todas vencidas") << QList<int>{-400, -1} << true;
        QTest::newRow("vence no dia da saída") << QList<int>{0} << false;
        QTest::newRow("vencida hoje, válida na saída") << QList<int>{20} << false;
        QTest::newRow("uma vencida, outra válida") << QList<int>{-400, 300} << false;
        QTest::newRow("sem data") << QList<int>{INT_MIN} << false;
        QTest::newRow("sem habilitação") << QList<int>{} << false;
    }
    void avisoNaDataDeSaida() {
        QFETCH(QList<int>, vencimentos);
        QFETCH(bool, avisa);
        semeia();
        // Keys count up from 501 so that each licence in a case gets its own code. INT_MIN is
        // written as a null date.
        int cod = 500;
        for (int d : vencimentos)
            db::exec(u"INSERT INTO HABILITACAO (CODHABILITACAO, CODFUNCIONARIO, HABILITACAO, CATEGORIA, "
                     "DATAVENCIMENTO) VALUES (:c, 11, 'X', 'E', :d)"_s,
                     {{u"c"_s, ++cod}, {u"d"_s, d == INT_MIN ? db::nullDate() : QVariant(saida.addDays(d))}});
        // Closing the editor first makes the search button start a fresh insert for each case.
        editor->close();
        clica(pesquisa->cxButton3);
        QVERIFY(editor->isVisible());
        preencheViagem(editor, saida);
        caixas->clear();
        clica(editor->btnSalvar);

        const QString aviso = u"A habilitação do motorista JOÃO D'ÁVILA está vencida na data de saída (%1).\n"
                              "A viagem será salva assim mesmo."_s.arg(saida.toString(u"dd/MM/yyyy"_s));
        QCOMPARE(caixas->texts().contains(aviso), avisa);
        if (avisa)
            QCOMPARE(caixas->messages.first().flags, 48);
        QVERIFY(caixas->texts().contains(u"Viagem cadastrado com Sucesso !"_s));
        // The trip is stored with the driver who owns the inserted licences.
        QCOMPARE(conta(u"SELECT COUNT(*) FROM VIAGEM WHERE CODFUNC = 11"_s), 1);
    }
};

QUELMAR_TEST_MAIN(TestViagemHabilitacao)
#include "tst_viagemhabilitacao.moc"
