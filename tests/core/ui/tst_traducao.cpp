// Qt's own texts in Brazilian Portuguese: real message boxes keep the button set their flags name,
// in Portuguese; standard buttons, file dialogs and edit menus come translated from Qt's packaged
// translation. With QUELMAR_CAPTURAS=<folder> a message box and a file dialog are saved as PNG.

#include "tests/support/testsupport.h"

#include "core/ui/ambiente.h"
#include "core/ui/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Drops every '&' so mnemonic markers do not affect comparisons: a translated "&Sim" and a plain
// "Sim" both compare as "Sim".
QString semAtalho(QString text) {
    return text.remove(u'&');
}

// Writes a PNG only when QUELMAR_CAPTURAS names a folder, creating it and any missing parents
// first; with the variable unset or empty nothing is written.
void captura(QWidget* w, const QString& nome) {
    const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS");
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        w->grab().save(QDir(pasta).filePath(nome));
    }
}

} // namespace

class TestTraducao : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs slots in declaration order, so this runs first; the later tests expect Qt's
    // texts in Portuguese.
    void qtTranslationIsLoaded() {
        QVERIFY(ui::carregaTraducaoQt());
        QCOMPARE(semAtalho(QCoreApplication::translate("QPlatformTheme", "Cancel")), u"Cancelar"_s);
        QCOMPARE(semAtalho(QCoreApplication::translate("QPlatformTheme", "&Yes")), u"Sim"_s);
    }

    // Each row gives the flags passed to ui::messageBox, the button texts expected, the one to
    // click and the code that click must return; e.g. row 36 shows Sim and Não, and clicking Não
    // returns ui::IDNO.
    void messageBoxButtons_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("35 question yes/no/cancel")
            << 35 << QStringList{u"Sim"_s, u"Não"_s, u"Cancelar"_s} << u"Cancelar"_s << int(ui::IDCANCEL);
        QTest::newRow("36 question yes/no")
            << 36 << QStringList{u"Sim"_s, u"Não"_s} << u"Não"_s << int(ui::IDNO);
        QTest::newRow("65 information ok/cancel")
            << 65 << QStringList{u"OK"_s, u"Cancelar"_s} << u"OK"_s << int(ui::IDOK);
        QTest::newRow("48 warning ok") << 48 << QStringList{u"OK"_s} << u"OK"_s << int(ui::IDOK);
        QTest::newRow("2 abort/retry/ignore")
            << 2 << QStringList{u"Anular"_s, u"Repetir"_s, u"Ignorar"_s} << u"Ignorar"_s << int(ui::IDIGNORE);
    }

    void messageBoxButtons() {
        QFETCH(int, flags);
        QFETCH(QStringList, buttons);
        QFETCH(QString, press);
        QFETCH(int, result);
        QStringList seen;
        bool found = false;
        // ui::messageBox blocks in the box's own event loop, so this zero-delay timer fires inside
        // that loop while the box is the active modal widget, and ends it by clicking a button.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            found = true;
            // Only the count and the set of texts are checked below, so the sort that follows
            // fixes the order of collection and nothing else.
            QList<QAbstractButton*> list = box->findChild<QDialogButtonBox*>()->buttons();
            // In the order shown, left to right.
            std::sort(list.begin(), list.end(),
                      [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
            for (QAbstractButton* b : list)
                seen << semAtalho(b->text());
            // Only the yes/no/cancel case is captured: one picture with three translated buttons.
            if (flags == 35)
                captura(box, u"caixa-de-mensagem-35.png"_s);
            // The click closes the box, so ui::messageBox returns the code for the pressed button.
            for (QAbstractButton* b : list)
                if (semAtalho(b->text()) == press)
                    b->click();
        });
        const int answer =
            ui::messageBox(u"Deseja gravar as alterações da viagem?"_s, u"Confirmação"_s, flags);
        QVERIFY(found);
        // The size check catches a duplicated button that the set comparison would hide.
        QCOMPARE(seen.size(), buttons.size());
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()), QSet<QString>(buttons.begin(), buttons.end()));
        QCOMPARE(answer, result);
    }

    // The box is never shown: its standard buttons carry translated text from construction.
    void standardButtonsAndFileDialogInPortuguese() {
        QMessageBox box(QMessageBox::Question, u"Título"_s, u"Texto"_s, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(semAtalho(box.button(QMessageBox::Yes)->text()), u"Sim"_s);
        QCOMPARE(semAtalho(box.button(QMessageBox::No)->text()), u"Não"_s);

        QFileDialog dialog(nullptr, u"Exportar para Excel"_s, QDir::tempPath(),
                           u"Pasta de trabalho do Excel (*.xlsx)"_s);
        // Forces Qt's widget dialog, whose labels and buttons are Qt widgets that findChildren can
        // reach and that Qt's translation fills.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.resize(760, 480);
        dialog.show();
        QStringList labels;
        for (QLabel* l : dialog.findChildren<QLabel*>())
            labels << semAtalho(l->text());
        QStringList buttons;
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            buttons << semAtalho(b->text());
        QVERIFY2(buttons.contains(u"Salvar"_s), qPrintable(buttons.join(u", "_s)));
        QVERIFY2(buttons.contains(u"Cancelar"_s), qPrintable(buttons.join(u", "_s)));
        // filter matches substrings, so "Nome do arquivo:" passes; the Brazilian and the European
        // Portuguese wording are both accepted.
        QVERIFY2(!labels.filter(u"Nome do arquivo"_s).isEmpty() ||
                     !labels.filter(u"Nome do ficheiro"_s).isEmpty(),
                 qPrintable(labels.join(u", "_s)));
        captura(&dialog, u"dialogo-de-arquivo.png"_s);
        dialog.hide();
    }
};

// The moc include below is needed because TestTraducao is declared with Q_OBJECT inside this .cpp.
QUELMAR_TEST_MAIN(TestTraducao)
#include "tst_traducao.moc"
