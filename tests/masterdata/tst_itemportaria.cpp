// The item search and entry and the gate register, driven by control name as an operator would:
// keys, renames, names another item has, required inputs, branches that exist and not, the
// branch list over many activations, failures, and what the trip editor then offers.

#include "tests/masterdata/cadastroteste.h"

#include "app/principal.h"
#include "core/db/database.h"
#include "masterdata/cportaria.h"
#include "masterdata/item.h"
#include "masterdata/itemconsulta.h"

#include <QAction>

using namespace Qt::StringLiterals;
using namespace viagemteste;
using namespace cadastroteste;

class TestItemPortaria : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFixture> app;
    std::unique_ptr<testsupport::MessageRecorder> caixas;
    Tf_itemConsulta* itens_ = nullptr;
    Tf_Item* item = nullptr;
    Tf_CPortaria* portaria = nullptr;

    static QString nomeDoItem(qint64 id) {
        const QVariant v = db::value(u"SELECT ITEM FROM ITEM WHERE IDITEM = :id"_s, {{u"id"_s, id}});
        return v.isValid() ? (v.isNull() ? u"<null>"_s : v.toString()) : u"<nenhum>"_s;
    }

    int linhaDoItem(qint64 id) const {
        for (int i = 0; i < itens_->cxGrid1->rowCount(); ++i)
            if (itens_->cxGrid1->value(itens_->cxGrid1->rowAt(i), u"IDITEM"_s).toLongLong() == id)
                return i;
        return -1;
    }

    void novoItem(const QString& nome) {
        clica(itens_->cxButton1);
        QVERIFY(item->isVisible());
        QCOMPARE(item->operacao, 0);
        QVERIFY(item->edtItem->text().isEmpty());
        digita(item->edtItem, nome);
        clica(item->cxButton1);
    }

    void abreItem(qint64 id) {
        duploClique(itens_->cxGrid1, linhaDoItem(id));
        QVERIFY(item->isVisible());
        QCOMPARE(item->operacao, 1);
    }

    void gate(const QString& filial, const QString& nome) {
        digita(portaria->cbFilial, filial);
        digita(portaria->edtPortaria, nome);
        clica(portaria->btnSalva);
    }

  private Q_SLOTS:
    void initTestCase() {
        testsupport::resetData();
        // Branches, a vehicle, drivers, suppliers, and the gates and items below cleared.
        semeia();
        db::exec(u"DELETE FROM ITEM"_s);
        db::exec(u"DELETE FROM PORTARIA"_s);
        caixas = std::make_unique<testsupport::MessageRecorder>();
        app = std::make_unique<testsupport::AppFixture>();
        itens_ = app->screen<Tf_itemConsulta>(u"f_itemConsulta"_s);
        item = app->screen<Tf_Item>(u"f_Item"_s);
        portaria = app->screen<Tf_CPortaria>(u"f_CPortaria"_s);
        QVERIFY(itens_ && item && portaria);
    }

    void cleanupTestCase() {
        app.reset();
        caixas.reset();
    }

    void cleanup() {
        db::testing::failStatementsMatching(QString());
        item->close();
        caixas->clear();
    }

    // Every control is found by its name, as the operator's gestures below reach them.
    void controlesPorNome_data() {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("classe");
        const char* linhas[][3] = {
            {"f_itemConsulta", "cxGrid1", "DataGrid"},        {"f_itemConsulta", "cxButton1", "QPushButton"},
            {"f_itemConsulta", "ADOQuery1", "db::DataQuery"}, {"f_Item", "edtItem", "UpperLineEdit"},
            {"f_Item", "cxButton1", "QPushButton"},           {"f_CPortaria", "cbFilial", "UpperComboBox"},
            {"f_CPortaria", "edtPortaria", "UpperLineEdit"},  {"f_CPortaria", "btnSalva", "QPushButton"}};
        for (const auto& l : linhas)
            QTest::newRow(qPrintable(QString::fromLatin1(l[0]) + u'.' + QString::fromLatin1(l[1])))
                << QString::fromLatin1(l[0]) << QString::fromLatin1(l[1]) << QString::fromLatin1(l[2]);
    }
    void controlesPorNome() {
        QFETCH(QString, tela);
        QFETCH(QString, controle);
        QFETCH(QString, classe);
        QObject* c = testsupport::control(app->screen<QObject>(tela), controle);
        QVERIFY2(c->inherits(classe.toLatin1().constData()), c->metaObject()->className());
        QCOMPARE(itens_->windowTitle(), u"Item"_s);
        QCOMPARE(item->windowTitle(), u"Cadastro De Item"_s);
        QCOMPARE(portaria->windowTitle(), u"Cadastro de Portaria"_s);
        QCOMPARE(portaria->cxPageControl1->tabText(0), u"Filial / Portaria"_s);
    }

    // The main menu's "Fornecedor", "Itens" > "Item" and "Portaria" show these screens.
    void menu_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("tela");
        QTest::newRow("Fornecedor") << u"Fornecedor1"_s << u"f_FornecedorConsulta"_s;
        QTest::newRow("Item") << u"Item1"_s << u"f_itemConsulta"_s;
        QTest::newRow("Portaria") << u"Portaria1"_s << u"f_CPortaria"_s;
    }
    void menu() {
        QFETCH(QString, acao);
        QFETCH(QString, tela);
        auto* w = app->screen<QWidget>(tela);
        w->hide();
        testsupport::control<QAction>(f_Principal, acao)->trigger();
        QVERIFY(w->isVisible());
        w->hide();
    }

    // The first item gets key 1, the next 2; the list is re-read after each save, the entry
    // closes, and the trip editor's item list offers the new items.
    void insereItens() {
        itens_->show();
        QCOMPARE(itens_->cxGrid1->rowCount(), 0);
        novoItem(u"pedágio d'oeste"_s);
        QCOMPARE(caixas->texts(), QStringList{u"Item Cadastrado com Sucesso !"_s});
        QCOMPARE(caixas->messages.at(0).title, u"Confirmação !"_s);
        QCOMPARE(caixas->messages.at(0).flags, 64);
        QCOMPARE(nomeDoItem(1), u"PEDÁGIO D'OESTE"_s);
        QVERIFY(!item->isVisible());
        novoItem(u"ALIMENTAÇÃO"_s);
        QCOMPARE(nomeDoItem(2), u"ALIMENTAÇÃO"_s);
        QCOMPARE(itens_->cxGrid1->rowCount(), 2);
        QCOMPARE(itens_->cxGrid1->text(u"ITEM"_s), u"ALIMENTAÇÃO"_s);
        const QStringList naViagem = itens(novaViagem()->cbItem);
        QCOMPARE(naViagem.size(), 2);
        QVERIFY(naViagem.contains(u"PEDÁGIO D'OESTE"_s) && naViagem.contains(u"ALIMENTAÇÃO"_s));
    }

    // A rename changes the row that filled the edit, even when another row has been selected
    // since; "Novo Item" then opens empty in insert mode.
    void renomeia() {
        abreItem(1);
        QCOMPARE(item->edtItem->text(), u"PEDÁGIO D'OESTE"_s);
        cliqueLinha(itens_->cxGrid1, linhaDoItem(2));
        digita(item->edtItem, u"PEDÁGIO"_s);
        clica(item->cxButton1);
        QCOMPARE(caixas->texts(), QStringList{u"Item Alterado com Sucesso !"_s});
        QCOMPARE(caixas->messages.at(0).title, u"Confirmação !"_s);
        QCOMPARE(nomeDoItem(1), u"PEDÁGIO"_s);
        QCOMPARE(nomeDoItem(2), u"ALIMENTAÇÃO"_s);
        QVERIFY(!item->isVisible());
        QCOMPARE(itens_->cxGrid1->text(u"ITEM"_s), u"PEDÁGIO"_s);
        QVERIFY(itens(novaViagem()->cbItem).contains(u"PEDÁGIO"_s));

        clica(itens_->cxButton1);
        QCOMPARE(item->operacao, 0);
        QVERIFY(item->edtItem->text().isEmpty());

        // Saved under its own name unchanged: still a rename, not a clash with itself.
        abreItem(2);
        clica(item->cxButton1);
        QCOMPARE(caixas->lastText(), u"Item Alterado com Sucesso !"_s);
    }

    // A name another item has is refused, on insert and on rename: nothing written, the entry
    // stays open with the name typed.
    void nomeRepetido_data() {
        QTest::addColumn<int>("operacao");
        QTest::newRow("novo") << 0;
        QTest::newRow("renomeia") << 1;
    }
    void nomeRepetido() {
        QFETCH(int, operacao);
        const int antes = conta(u"SELECT COUNT(*) FROM ITEM"_s);
        if (operacao == 0)
            clica(itens_->cxButton1);
        else
            abreItem(2);
        digita(item->edtItem, u"PEDÁGIO"_s);
        clica(item->cxButton1);
        QCOMPARE(caixas->texts(), QStringList{u"Já existe um item com o nome PEDÁGIO !"_s});
        QCOMPARE(caixas->messages.at(0).title, u"Atenção !"_s);
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ITEM"_s), antes);
        QCOMPARE(nomeDoItem(2), u"ALIMENTAÇÃO"_s);
        QVERIFY(item->isVisible());
        QCOMPARE(item->edtItem->text(), u"PEDÁGIO"_s);
    }

    // Enter in the edit saves; a failed save shows the database's message and keeps the entry
    // open with its text; the item is 100 characters at most.
    void enterFalhaELargura() {
        abreItem(2);
        digita(item->edtItem, u"REFEIÇÃO"_s);
        db::testing::failStatementsMatching(u"UPDATE ITEM"_s);
        QTest::keyClick(item->edtItem, Qt::Key_Return);
        QCOMPARE(caixas->messages.size(), 1);
        QCOMPARE(caixas->messages.at(0).flags, ui::MB_ICONERROR);
        QVERIFY(item->isVisible());
        QCOMPARE(item->edtItem->text(), u"REFEIÇÃO"_s);
        QCOMPARE(nomeDoItem(2), u"ALIMENTAÇÃO"_s);

        db::testing::failStatementsMatching(QString());
        caixas->clear();
        QTest::keyClick(item->edtItem, Qt::Key_Return);
        QCOMPARE(caixas->texts(), QStringList{u"Item Alterado com Sucesso !"_s});
        QCOMPARE(nomeDoItem(2), u"REFEIÇÃO"_s);

        digita(item->edtItem, QString(130, u'a'));
        QCOMPARE(item->edtItem->text(), QString(100, u'A'));
    }

    // A name another desktop gave an item while this entry was open is refused at save.
    void nomeDadoPorOutroDesktop() {
        clica(itens_->cxButton1);
        digita(item->edtItem, u"BALSA"_s);
        QSqlDatabase outro = db::Database::openExtra(u"outroDesktop"_s);
        db::exec(u"INSERT INTO ITEM (IDITEM, ITEM) VALUES (90, 'BALSA')"_s, {}, outro);
        outro = QSqlDatabase();
        db::Database::closeExtra(u"outroDesktop"_s);
        clica(item->cxButton1);
        QCOMPARE(caixas->texts(), QStringList{u"Já existe um item com o nome BALSA !"_s});
        QCOMPARE(conta(u"SELECT COUNT(*) FROM ITEM WHERE ITEM = 'BALSA'"_s), 1);
        db::exec(u"DELETE FROM ITEM WHERE IDITEM = 90"_s);
    }

    // The branch list holds one "code - trade name" per branch however often the screen is
    // activated, and the branch chosen stays.
    void listaDeFiliais() {
        portaria->show();
        for (int i = 0; i < 3; ++i)
            portaria->FormActivate();
        QCOMPARE(itens(portaria->cbFilial), (QStringList{u"7 - MATRIZ SUL"_s, u"8 - FILIAL NORTE"_s}));
        digita(portaria->cbFilial, u"8 - FILIAL NORTE"_s);
        portaria->FormActivate();
        QCOMPARE(portaria->cbFilial->text(), u"8 - FILIAL NORTE"_s);
        QCOMPARE(portaria->cbFilial->count(), 2);
    }

    // The first gate gets key 1 and the branch of the text chosen; the inputs are emptied; the
    // trip editor's gate lists offer it.
    void insereGate() {
        gate(u"8 - FILIAL NORTE"_s, u"portão d'oeste"_s);
        QCOMPARE(caixas->texts(), QStringList{u"Portaria cadastrado com sucesso !"_s});
        QCOMPARE(caixas->messages.at(0).title, u"Confirmação"_s);
        QCOMPARE(caixas->messages.at(0).flags, 64);
        const db::RowSet r = db::select(u"SELECT CODIGOPORTARIA, CODFILIAL, PORTARIA FROM PORTARIA"_s);
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, 0).toLongLong(), 1);
        QCOMPARE(r.value(0, 1).toLongLong(), 8);
        QCOMPARE(r.value(0, 2).toString(), u"PORTÃO D'OESTE"_s);
        QVERIFY(portaria->cbFilial->text().isEmpty());
        QVERIFY(portaria->edtPortaria->text().isEmpty());
        caixas->clear();
        gate(u"7 - MATRIZ SUL"_s, u"PORTÃO NORTE"_s);
        QCOMPARE(conta(u"SELECT CODFILIAL FROM PORTARIA WHERE CODIGOPORTARIA = 2"_s), 7);
        Tf_CadastrodeViagem* v = novaViagem();
        QCOMPARE(itens(v->cbPortariaSaida), (QStringList{u"PORTÃO NORTE"_s, u"PORTÃO D'OESTE"_s}));
        QCOMPARE(itens(v->cbPortariaEntrada), itens(v->cbPortariaSaida));
    }

    // A missing input, a branch text that names no branch and a failed insert are refused with
    // a message; nothing is stored and what was typed stays.
    void gateRecusado_data() {
        QTest::addColumn<QString>("filial");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("mensagem");
        const QString informe = u"Informe a filial e a Descrição da Portaria"_s;
        QTest::newRow("sem portaria") << u"7 - MATRIZ SUL"_s << QString() << QString() << informe;
        QTest::newRow("sem filial") << QString() << u"PORTÃO LESTE"_s << QString() << informe;
        QTest::newRow("portaria em branco") << u"7 - MATRIZ SUL"_s << u"  "_s << QString() << informe;
        QTest::newRow("filial desconhecida") << u"9 - FILIAL SUL"_s << u"PORTÃO LESTE"_s << QString()
                                             << u"Filial não cadastrada: escolha uma filial da lista !"_s;
        QTest::newRow("só o nome da filial") << u"MATRIZ SUL"_s << u"PORTÃO LESTE"_s << QString()
                                             << u"Filial não cadastrada: escolha uma filial da lista !"_s;
        QTest::newRow("falha do banco")
            << u"7 - MATRIZ SUL"_s << u"PORTÃO LESTE"_s << u"INSERT INTO PORTARIA"_s << u"Erro na Inclusão"_s;
    }
    void gateRecusado() {
        QFETCH(QString, filial);
        QFETCH(QString, nome);
        QFETCH(QString, falha);
        QFETCH(QString, mensagem);
        const int antes = conta(u"SELECT COUNT(*) FROM PORTARIA"_s);
        db::testing::failStatementsMatching(falha);
        gate(filial, nome);
        QCOMPARE(caixas->texts(), QStringList{mensagem});
        QCOMPARE(conta(u"SELECT COUNT(*) FROM PORTARIA"_s), antes);
        QCOMPARE(portaria->cbFilial->text(), filial);
        QCOMPARE(portaria->edtPortaria->text(), nome);
    }

    // Enter moves from the gate name to the branch and on to "Salvar", and presses it there.
    void enterNaPortaria() {
        // Completion lists left open by the typing above go, as they do when focus moves on.
        while (QWidget* lista = QApplication::activePopupWidget())
            lista->close();
        portaria->show();
        portaria->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(portaria));
        portaria->limpa();
        portaria->edtPortaria->setFocus();
        teclas(portaria->edtPortaria, u"PORTÃO OESTE"_s);
        QTest::keyClick(portaria->edtPortaria, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), portaria->cbFilial);
        teclas(portaria->cbFilial, u"7 - MATRIZ SUL"_s);
        QTest::keyClick(portaria->cbFilial, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), portaria->btnSalva);
        QTest::keyClick(portaria->btnSalva, Qt::Key_Return);
        QCOMPARE(caixas->texts(), QStringList{u"Portaria cadastrado com sucesso !"_s});
        QCOMPARE(conta(u"SELECT COUNT(*) FROM PORTARIA WHERE PORTARIA = 'PORTÃO OESTE' AND CODFILIAL = 7"_s),
                 1);
    }

    // The three screens with data, whole on a 1024x768 display (pictures with QUELMAR_CAPTURAS).
    void telas() {
        for (const char* nome : {"COMBUSTÍVEL ARLA 32", "DIÁRIA MOTORISTA", "ESTACIONAMENTO", "BORRACHARIA",
                                 "LAVAGEM", "CHAPA / DESCARGA", "BALANÇA", "HOSPEDAGEM"})
            db::exec(u"INSERT INTO ITEM (IDITEM, ITEM) VALUES ((SELECT MAX(IDITEM) + 1 FROM ITEM), :n)"_s,
                     {{u"n"_s, QString::fromUtf8(nome)}});
        itens_->reabreLista();
        itens_->show();
        QVERIFY(QTest::qWaitForWindowExposed(itens_));
        cliqueLinha(itens_->cxGrid1, 3);
        QApplication::processEvents();
        inteira(itens_);
        gestos::legendasInteiras(itens_->cxGrid1);
        grava(itens_);
        abreItem(3);
        QApplication::processEvents();
        inteira(item);
        grava(item);
        item->close();
        portaria->show();
        portaria->FormActivate();
        digita(portaria->cbFilial, u"7 - MATRIZ SUL"_s);
        digita(portaria->edtPortaria, u"PORTÃO DE CARGA"_s);
        QApplication::processEvents();
        inteira(portaria);
        grava(portaria);
    }
};

QUELMAR_TEST_MAIN(TestItemPortaria)
#include "tst_itemportaria.moc"
