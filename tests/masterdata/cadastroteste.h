// What the supplier, item and gate tests share: the operator's gestures of the trip tests, the
// lists of the screens that offer these registers, and a look at a screen as shown.
#pragma once

#include "fuel/abastecimento.h"
#include "fuel/cabastecimento1.h"
#include "tests/trips/viagemteste.h"

#include <QDir>

namespace cadastroteste {

using namespace Qt::StringLiterals;

/// The texts a combo box offers, in order.
inline QStringList itens(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

/// The trip editor as "Nova Viagem" opens it, with its lists read again; closed at once after.
inline Tf_CadastrodeViagem* novaViagem() {
    f_CadastrodeViagem->close();
    viagemteste::clica(f_ViagemPesquisa->cxButton3);
    f_CadastrodeViagem->close();
    return f_CadastrodeViagem;
}

/// The refuelling entry as "Novo Abastecimento" of the refuelling search opens it; closed after.
inline Tf_Abastecimento* novoAbastecimento() {
    f_Abastecimento->close();
    viagemteste::clica(f_CAbastecimento1->cxButton2);
    f_Abastecimento->close();
    return f_Abastecimento;
}

/// The screen fits a 1024x768 display and nothing on it is cut.
inline void inteira(QWidget* tela) {
    QVERIFY2(tela->frameGeometry().width() <= 1024 && tela->frameGeometry().height() <= 768,
             qPrintable(tela->objectName()));
    QVERIFY2(tela->minimumSizeHint().width() <= tela->width() &&
                 tela->minimumSizeHint().height() <= tela->height(),
             qPrintable(tela->objectName()));
    testsupport::checkNothingCut(tela);
}

/// Saves a picture of the screen into $QUELMAR_CAPTURAS, when set.
inline void grava(QWidget* tela) {
    const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    QVERIFY(tela->grab().save(QDir(pasta).filePath(tela->objectName() + u".png"_s)));
}

} // namespace cadastroteste
