// An operator's gestures on the screens: typing, leaving a control, clicking, double-clicking a row.
#pragma once

#include "core/db/sql.h"
#include "core/widgets/datagrid.h"
#include "core/widgets/dateedit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace gestos {

/// Focus leaves a control, as when the operator tabs away.
inline void sai(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

/// Key presses carrying each character, accented ones included (QTest::keyClicks takes Latin-1 only).
inline void teclas(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

/// Empties a control and types into it; a date takes its digits only (the slashes are there).
inline void digita(QWidget* w, const QString& text) {
    if (auto* d = qobject_cast<DateEdit*>(w)) {
        d->lineEdit()->clear();
        d->lineEdit()->setCursorPosition(0);
        teclas(d->lineEdit(), QString(text).remove(QLatin1Char('/')));
        return;
    }
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w))
        edit = c->lineEdit();
    edit->clear();
    teclas(edit, text);
}

inline void clica(QPushButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
}

inline QPoint centroDaLinha(DataGrid* g, int linhaMostrada) {
    QTableView* v = g->view();
    int coluna = 0;
    while (v->isColumnHidden(coluna))
        ++coluna;
    return v->visualRect(v->model()->index(linhaMostrada, coluna)).center();
}

inline void duploClique(DataGrid* g, int linhaMostrada = 0) {
    const QPoint p = centroDaLinha(g, linhaMostrada);
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, p);
}

inline void cliqueLinha(DataGrid* g, int linhaMostrada) {
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, centroDaLinha(g, linhaMostrada));
}

inline void teclaDelete(DataGrid* g) {
    QTest::keyClick(g->view(), Qt::Key_Delete);
}

inline int conta(const QString& sql, const db::Params& p = {}) {
    return db::value(sql, p).toInt();
}

/// The controls named in `nomes`, in the order Tab visits them from `primeiro` round to it again.
inline QStringList ordemDeTab(QWidget* primeiro, const QStringList& nomes) {
    QStringList vistos{primeiro->objectName()};
    for (QWidget* w = primeiro->nextInFocusChain(); w != primeiro; w = w->nextInFocusChain())
        if (nomes.contains(w->objectName()) && !vistos.contains(w->objectName()))
            vistos << w->objectName();
    return vistos;
}

/// Fails when a shown column of the list is narrower than its caption.
inline void legendasInteiras(DataGrid* grade) {
    const QFontMetrics fm = grade->view()->horizontalHeader()->fontMetrics();
    for (const GridColumn& c : grade->columns())
        if (!c.hidden)
            QVERIFY2(grade->columnWidth(c.field) >= fm.horizontalAdvance(c.headerText()),
                     qPrintable(c.headerText()));
}

/// With QUELMAR_CAPTURAS=<folder>, saves the window there as a PNG named `nome`.
inline void gravaCaptura(QWidget* tela, const QString& nome) {
    const QString pasta = qEnvironmentVariable("QUELMAR_CAPTURAS");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    QVERIFY(tela->grab().save(QDir(pasta).filePath(nome)));
}

} // namespace gestos
