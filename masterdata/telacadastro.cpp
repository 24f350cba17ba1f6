/*
 * Helpers for the register screens' layouts. Each creates one widget, or a small group, and sets
 * its object name. colunas widens grid columns to fit their captions before handing them to the
 * grid. Widgets created with a parent belong to it, while rotulado returns an unparented container
 * that the caller must place in a layout.
 */
#include "masterdata/telacadastro.h"

#include "core/widgets/datagrid.h"
#include "core/widgets/upperlineedit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace telacadastro {

UpperLineEdit* campo(QWidget* parent, const char* nome, int largura) {
    auto* e = new UpperLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    // The maximum length keeps typed text within the width of the column it is stored in.
    e->setMaxLength(largura);
    return e;
}

QWidget* rotulado(const QString& rotulo, QWidget* input) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto* r = new QLabel(rotulo, w);
    // The buddy link sends a mnemonic in the caption, if it has one, to the input.
    r->setBuddy(input);
    l->addWidget(r);
    l->addWidget(input);
    return w;
}

QWidget* linhaFone(QWidget* parent, UpperLineEdit* ddd, UpperLineEdit* numero) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(ddd);
    auto* traco = new QLabel(QStringLiteral("-"), w);
    // The dash is linked to the number input, not to the area code.
    traco->setBuddy(numero);
    l->addWidget(traco);
    l->addWidget(numero, 1);
    return w;
}

QPushButton* botao(QWidget* parent, const char* nome, const QString& caption, QStyle::StandardPixmap figura) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(nome));
    // The icon comes from the button's current style, so it follows the platform's look.
    b->setIcon(b->style()->standardIcon(figura));
    // The picture stands right of the caption.
    b->setLayoutDirection(Qt::RightToLeft);
    // With autoDefault off, the button never becomes the dialog's default, so Enter pressed in
    // another control does not press it.
    b->setAutoDefault(false);
    b->setMinimumWidth(100);
    return b;
}

QTabWidget* painel(QWidget* parent, const char* nome, const QString& aba, QWidget* conteudo) {
    auto* t = new QTabWidget(parent);
    t->setObjectName(QString::fromLatin1(nome));
    t->addTab(conteudo, aba);
    return t;
}

void colunas(DataGrid* grade, QList<GridColumn> colunas) {
    const QFontMetrics fm = grade->view()->horizontalHeader()->fontMetrics();
    // Room for the header's margins and its sort arrow.
    constexpr int folga = 24;
    for (GridColumn& c : colunas)
        c.width = std::max(c.width, fm.horizontalAdvance(c.headerText()) + folga);
    grade->setColumns(std::move(colunas));
}

} // namespace telacadastro
