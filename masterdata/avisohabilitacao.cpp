/*
 * Shows the employees whose licences are due, as read by vencimentos::pendentes, in a grid tinted
 * by each row's situation, with counts in the label above. carrega stores the date and period,
 * reads the list into m_pendentes and builds the grid rows in the same order. A grid row index is
 * therefore also an index into m_pendentes, and both the tint and the open button rely on that.
 * Opening an employee goes through the abreHabilitacoes callback set by the opener.
 */
#include "masterdata/avisohabilitacao.h"

#include "core/db/dberror.h"
#include "core/ui/messagebox.h"
#include "core/widgets/datagrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QList<GridColumn> colunas() {
    using C = GridColumn;
    return {
        C{.field = QStringLiteral("MATRICULA"), .kind = C::Integer, .hidden = true},
        C{.field = QStringLiteral("NOME"), .caption = QStringLiteral("Funcionário"), .width = 250},
        C{.field = QStringLiteral("HABILITACAO"), .caption = QStringLiteral("Habilitação"), .width = 130},
        C{.field = QStringLiteral("CATEGORIA"), .caption = QStringLiteral("Categoria"), .width = 70},
        C{.field = QStringLiteral("DATAVENCIMENTO"),
          .caption = QStringLiteral("Vencimento"),
          .width = 90,
          .kind = C::Date},
        C{.field = QStringLiteral("SITUACAO"), .caption = QStringLiteral("Situação"), .width = 140},
    };
}

} // namespace

Tf_AvisoHabilitacao::Tf_AvisoHabilitacao(QWidget* parent)
    : ui::Tela(QStringLiteral("f_AvisoHabilitacao"), QStringLiteral("Habilitações a Vencer"), parent) {
    setModal(false);
    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    grdHabilitacoes = new DataGrid(this);
    grdHabilitacoes->setObjectName(QStringLiteral("grdHabilitacoes"));
    grdHabilitacoes->setColumns(colunas());
    // The tint uses the m_hoje and m_dias stored by carrega. A row outside the list gets an empty
    // QColor.
    grdHabilitacoes->setRowTint([this](int row) {
        if (row < 0 || row >= m_pendentes.size())
            return QColor();
        return vencimentos::corDaSituacao(
            vencimentos::situacao(m_pendentes.at(row).vencimento, m_hoje, m_dias));
    });
    btnVerHabilitacoes = new QPushButton(QStringLiteral("Ver Habilitações"), this);
    btnVerHabilitacoes->setObjectName(QStringLiteral("btnVerHabilitacoes"));
    btnVerHabilitacoes->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnVerHabilitacoes->setDefault(true);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(lblAviso);
    raiz->addWidget(grdHabilitacoes, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnVerHabilitacoes);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    connect(btnVerHabilitacoes, &QPushButton::clicked, this, &Tf_AvisoHabilitacao::btnVerHabilitacoesClick);
    connect(grdHabilitacoes, &DataGrid::rowDoubleClicked, this,
            &Tf_AvisoHabilitacao::btnVerHabilitacoesClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(760, 360);
}

bool Tf_AvisoHabilitacao::carrega(const QDate& hoje, int dias) {
    m_hoje = hoje;
    m_dias = dias;
    try {
        // On failure the list is emptied, so the grid and counts show zero and carrega returns
        // false.
        m_pendentes = vencimentos::pendentes(hoje, dias);
    } catch (const db::DbError& e) {
        m_pendentes.clear();
        ui::showError(e.text());
    }
    db::RowSet rows({QStringLiteral("MATRICULA"), QStringLiteral("NOME"), QStringLiteral("HABILITACAO"),
                     QStringLiteral("CATEGORIA"), QStringLiteral("DATAVENCIMENTO"),
                     QStringLiteral("SITUACAO")});
    for (const vencimentos::Pendente& p : std::as_const(m_pendentes))
        rows.appendRow({p.matricula, p.nome, p.habilitacao, p.categoria, p.vencimento,
                        vencimentos::textoSituacao(p.vencimento, hoje)});
    // Only dates strictly before `hoje` count as expired; one due today counts among those still
    // to expire. For example, 5 pending with 2 before today shows 2 and 3.
    qsizetype vencidas = 0;
    for (const vencimentos::Pendente& p : std::as_const(m_pendentes))
        vencidas += p.vencimento < hoje ? 1 : 0;
    lblAviso->setText(QStringLiteral("Habilitações vencidas: %1     Vencem nos próximos %2 dias: %3")
                          .arg(vencidas)
                          .arg(dias)
                          .arg(m_pendentes.size() - vencidas));
    grdHabilitacoes->setRows(std::move(rows));
    return !m_pendentes.isEmpty();
}

void Tf_AvisoHabilitacao::btnVerHabilitacoesClick() {
    const int row = grdHabilitacoes->currentRow();
    // Nothing happens with no selection, or when no callback was set.
    if (row < 0 || row >= m_pendentes.size() || !abreHabilitacoes)
        return;
    abreHabilitacoes(m_pendentes.at(row).matricula);
}
