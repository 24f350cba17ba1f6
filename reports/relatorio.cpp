/*
 * A frameless dialog that asks for a start and an end date, then either previews the revenue
 * report or opens the chart window over the same figures. Both buttons check the period, load
 * faturamento::consulta into Q_Veiculo and show any db::DbError through showError before doing
 * anything else. The report path lays out pages into m_paginas and previews them. The chart path
 * passes the rowset and period to f_Graficos and shows it modally. The "X" label closes the dialog
 * through the event filter, and showEvent centres the window each time it opens.
 */
#include "reports/relatorio.h"

#include "core/db/dberror.h"
#include "core/report/preview.h"
#include "core/ui/messagebox.h"
#include "reports/faturamento.h"
#include "reports/telagraficos.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Tf_Relatorio* f_Relatorio = nullptr;

namespace {

// Both pickers share this setup: day/month/year display, a calendar popup and a minimum size that
// fits the 16-pixel Tahoma font set later.
QDateEdit* seletorDeData(const QString& nome, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumWidth(190);
    d->setMinimumHeight(30);
    return d;
}

} // namespace

Tf_Relatorio::Tf_Relatorio(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Relatorio"), QStringLiteral("Relatório"), parent) {
    // A frameless window has no system close button, so Label2 with eventFilter provides one. The
    // fixed size keeps the layout below from stretching.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFixedSize(609, 288);
    setStyleSheet(QStringLiteral("Tf_Relatorio { background: #f4f4f4; }"
                                 "QFrame#cabecalho, QFrame#corpo { background: white; }"
                                 "QFrame#regua { background: #dcdcdc; }"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(16);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("cabecalho"));
    cabecalho->setFixedHeight(44);
    auto* linhaCabecalho = new QHBoxLayout(cabecalho);
    linhaCabecalho->setContentsMargins(14, 0, 14, 0);
    Label1 = new QLabel(QStringLiteral("Relaório de Faturamento Por Veiculo"), cabecalho);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titulo = tahoma;
    titulo.setPixelSize(17);
    Label1->setFont(titulo);
    Label2 = new QLabel(QStringLiteral("X"), cabecalho);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont fecha = tahoma;
    fecha.setBold(true);
    Label2->setFont(fecha);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setToolTip(QStringLiteral("Fechar"));
    // Without this filter a QLabel ignores clicks. The filter routes them to eventFilter, which
    // calls Label2Click.
    Label2->installEventFilter(this);
    linhaCabecalho->addWidget(Label1);
    linhaCabecalho->addStretch();
    linhaCabecalho->addWidget(Label2);
    raiz->addWidget(cabecalho);

    auto* regua = new QFrame(this);
    regua->setObjectName(QStringLiteral("regua"));
    regua->setFixedHeight(1);
    raiz->addWidget(regua);

    auto* corpo = new QFrame(this);
    corpo->setObjectName(QStringLiteral("corpo"));
    auto* linhaDatas = new QHBoxLayout(corpo);
    linhaDatas->setContentsMargins(24, 18, 24, 18);
    // Builds one column: stretch, label, picker, stretch, which centres the pair vertically in the
    // body. setBuddy ties the label to its picker.
    auto coluna = [&](const QString& rotulo, QDateEdit* data) {
        auto* c = new QVBoxLayout;
        auto* l = new QLabel(rotulo, corpo);
        l->setFont(tahoma);
        l->setBuddy(data);
        data->setFont(tahoma);
        c->addStretch();
        c->addWidget(l);
        c->addWidget(data);
        c->addStretch();
        return c;
    };
    DateTimePicker1 = seletorDeData(QStringLiteral("DateTimePicker1"), corpo);
    DateTimePicker2 = seletorDeData(QStringLiteral("DateTimePicker2"), corpo);
    linhaDatas->addLayout(coluna(QStringLiteral("Data Inicial:"), DateTimePicker1));
    linhaDatas->addStretch();
    linhaDatas->addLayout(coluna(QStringLiteral("Data Final:"), DateTimePicker2));
    raiz->addWidget(corpo, 1);

    SpeedButton1 = new QPushButton(QStringLiteral("Gerar Relatório"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    QFont negrito = tahoma;
    negrito.setBold(true);
    SpeedButton1->setFont(negrito);
    SpeedButton1->setMinimumHeight(48);
    SpeedButton1->setDefault(true); // Enter in a date generates the report
    btnGraficos = new QPushButton(QStringLiteral("Gráficos"), this);
    btnGraficos->setObjectName(QStringLiteral("btnGraficos"));
    btnGraficos->setFont(negrito);
    btnGraficos->setMinimumHeight(48);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(0);
    botoes->addWidget(SpeedButton1, 3);
    botoes->addWidget(btnGraficos, 1);
    raiz->addLayout(botoes);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_Relatorio::SpeedButton1Click);
    connect(btnGraficos, &QPushButton::clicked, this, &Tf_Relatorio::btnGraficosClick);

    // Fills in the default period, from the first of the current month to today, before the dialog
    // is first shown.
    FormActivate();
}

void Tf_Relatorio::FormActivate() {
    const QDate hoje = QDate::currentDate();
    DateTimePicker1->setDate(QDate(hoje.year(), hoje.month(), 1));
    DateTimePicker2->setDate(hoje);
}

void Tf_Relatorio::Label2Click() {
    close();
}

void Tf_Relatorio::SpeedButton1Click() {
    const QDate inicio = DateTimePicker1->date();
    const QDate fim = DateTimePicker2->date();
    // Equal dates pass this check and give a one-day period. Only an end before the start is
    // refused, and focus then goes to the end date.
    if (fim < inicio) {
        ui::messageBox(QStringLiteral("A Data Final é anterior à Data Inicial: corrija o período."),
                       QStringLiteral("Atenção !"), ui::MB_OK | ui::MB_ICONWARNING);
        DateTimePicker2->setFocus();
        return;
    }
    try {
        // If the query throws, Q_Veiculo keeps its previous rows and no preview opens.
        Q_Veiculo = faturamento::consulta(inicio, fim);
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    // The laid-out pages are kept in the member m_paginas, and the preview is shown from them with
    // this dialog as parent.
    m_paginas = faturamento::relatorio(Q_Veiculo).layout();
    report::showPreview(m_paginas, this);
}

void Tf_Relatorio::btnGraficosClick() {
    const QDate inicio = DateTimePicker1->date();
    const QDate fim = DateTimePicker2->date();
    if (fim < inicio) {
        ui::messageBox(QStringLiteral("A Data Final é anterior à Data Inicial: corrija o período."),
                       QStringLiteral("Atenção !"), ui::MB_OK | ui::MB_ICONWARNING);
        DateTimePicker2->setFocus();
        return;
    }
    // With no chart window the button returns here, after the date check and before any query.
    if (!f_Graficos)
        return;
    try {
        Q_Veiculo = faturamento::consulta(inicio, fim);
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return;
    }
    // The chart window receives the figures and the period before it is shown modally, so it opens
    // already filled.
    f_Graficos->mostra(Q_Veiculo, inicio, fim);
    ui::showModal(f_Graficos);
}

bool Tf_Relatorio::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on Label2 closes the dialog, and returning true consumes that
    // event. Every other event goes on to the base class filter.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label2Click();
        return true;
    }
    return ui::Tela::eventFilter(watched, event);
}

void Tf_Relatorio::showEvent(QShowEvent* event) {
    // Centred on the window it was opened from (the main menu), else on the screen.
    QWidget* sobre = QApplication::activeWindow();
    // At show time the active window is the opener. When there is none, or it is this dialog, the
    // screen's free area is used. If neither area is valid, the position is left as it is.
    QRect area = sobre && sobre != this ? sobre->frameGeometry()
                                        : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid()) {
        QRect r = frameGeometry();
        r.moveCenter(area.center());
        move(r.topLeft());
    }
    // The base class showEvent runs after the move.
    ui::Tela::showEvent(event);
}
