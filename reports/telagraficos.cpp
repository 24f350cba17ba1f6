/*
 * Turns the revenue report's rows into two bar charts, one of net revenue and one of distance per
 * unit of fuel per vehicle, and shows one vehicle's monthly chart on demand. mostra stores both
 * bar lists, the period text and the end date, then desenhaFrota builds both fleet charts from the
 * stored lists. Changing the quantity combo redraws the fleet charts from those lists without
 * reading the database again. A click on a bar calls mostraMensal, which fills the third tab.
 * Every redraw puts the new QChart in its view and then deletes the old one.
 */
#include "reports/telagraficos.h"

#include "core/db/dberror.h"
#include "core/helpers/brasil.h"
#include "core/ui/messagebox.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

Tf_Graficos* f_Graficos = nullptr;

namespace {

const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);

/// One colour per branch, told apart in print too.
const QList<QColor> kCores = {QColor(0x1F, 0x5F, 0xA8), QColor(0xD9, 0x6A, 0x1E), QColor(0x2E, 0x8B, 0x57),
                              QColor(0x8E, 0x3B, 0x9E), QColor(0xB5, 0x2A, 0x2A), QColor(0x4A, 0x4A, 0x4A),
                              QColor(0xC9, 0xA2, 0x27), QColor(0x2A, 0x9D, 0xB5)};

/// "12 - SCANIA R450 / ABC1D23 / BRANCA" without its colour, so the axis stays
/// narrow.
QString semCor(const QString& veiculo) {
    // Only cuts when the text has at least two " / " separators, so the part after the last one is
    // taken as the colour; "A / B" stays whole because its first and last separators are the same
    // one.
    const qsizetype i = veiculo.lastIndexOf(QStringLiteral(" / "));
    return i > 0 && veiculo.indexOf(QStringLiteral(" / ")) < i ? veiculo.left(i) : veiculo;
}

QChartView* novaVista(QWidget* parent, const char* nome) {
    auto* v = new QChartView(parent);
    v->setObjectName(QString::fromLatin1(nome));
    v->setRenderHint(QPainter::Antialiasing);
    return v;
}

// Resizable, so the chart widens with the tab; the minimum height set in graficoDeBarras makes the
// area scroll vertically when there are many bars.
QScrollArea* rolagem(QWidget* conteudo) {
    auto* s = new QScrollArea;
    s->setWidget(conteudo);
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    return s;
}

void localiza(QChart* c) {
    c->setLocalizeNumbers(true);
    c->setLocale(kBrasil);
}

/// Rounds the axis out to a readable step, so its labels are whole figures.
void arredonda(QValueAxis* eixo, double minimo, double maximo) {
    // Zero is always in range, so bars grow from the origin; if every value is zero the range
    // becomes 0 to 1, which keeps the log10 below finite.
    minimo = std::min(0.0, minimo);
    maximo = std::max(0.0, maximo);
    if (maximo - minimo <= 0)
        maximo = minimo + 1;
    // Aims at about six intervals, rounding the raw step up to 1, 2, 2.5, 5 or 10 times its power
    // of ten: 0 to 1234 gives raw 205.7, power 100, step 250, range 0 to 1250 and 6 ticks.
    const double bruto = (maximo - minimo) / 6;
    const double p = std::pow(10.0, std::floor(std::log10(bruto)));
    double passo = p;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (p * m >= bruto) {
            passo = p * m;
            break;
        }
    // Both ends are moved out to multiples of the step, so the tick count is whole; lround absorbs
    // floating error in the division.
    eixo->setRange(std::floor(minimo / passo) * passo, std::ceil(maximo / passo) * passo);
    eixo->setTickCount(int(std::lround((eixo->max() - eixo->min()) / passo)) + 1);
}

} // namespace

Tf_Graficos::Tf_Graficos(QWidget* parent)
    : ui::Tela(QStringLiteral("f_Graficos"), QStringLiteral("Gráficos de Faturamento Por Veiculo"), parent) {
    pgGraficos = new QTabWidget(this);
    pgGraficos->setObjectName(QStringLiteral("pgGraficos"));
    grFaturamento = novaVista(this, "grFaturamento");
    grMediaKm = novaVista(this, "grMediaKm");
    grMensal = novaVista(this, "grMensal");
    // atual() and the index 2 calls rely on this tab order. The two fleet charts sit in scroll
    // areas because their height grows with the number of bars.
    pgGraficos->addTab(rolagem(grFaturamento), QStringLiteral("Faturamento Líquido"));
    pgGraficos->addTab(rolagem(grMediaKm), QStringLiteral("Média Km por Veículo"));
    pgGraficos->addTab(grMensal, QStringLiteral("Média Km Mensal"));
    // The monthly tab stays disabled until mostraMensal has drawn a chart for it.
    pgGraficos->setTabEnabled(2, false);

    cbQuantidade = new QComboBox(this);
    cbQuantidade->setObjectName(QStringLiteral("cbQuantidade"));
    // graficoDeBarras reads the item data as the bar limit; 0 means no limit.
    cbQuantidade->addItem(QStringLiteral("Os 20 maiores"), 20);
    cbQuantidade->addItem(QStringLiteral("Os 50 maiores"), 50);
    cbQuantidade->addItem(QStringLiteral("Todos os veículos"), 0);
    btnSalvarPng = new QPushButton(QStringLiteral("Salvar PNG…"), this);
    btnSalvarPng->setObjectName(QStringLiteral("btnSalvarPng"));
    btnImprimir = new QPushButton(QStringLiteral("Imprimir…"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(pgGraficos, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("Mostrar:"), this));
    botoes->addWidget(cbQuantidade);
    botoes->addWidget(
        new QLabel(QStringLiteral("Clique na barra de um veículo para ver sua média mensal."), this));
    botoes->addStretch(1);
    botoes->addWidget(btnSalvarPng);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    connect(cbQuantidade, &QComboBox::currentIndexChanged, this, [this] { desenhaFrota(); });
    connect(btnSalvarPng, &QPushButton::clicked, this, &Tf_Graficos::btnSalvarPngClick);
    connect(btnImprimir, &QPushButton::clicked, this, &Tf_Graficos::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(1000, 700);
}

// m_fim is kept because every monthly chart ends at the period's last month, whichever bar is
// clicked.
void Tf_Graficos::mostra(const db::RowSet& figuras, const QDate& inicio, const QDate& fim) {
    m_faturamento = graficos::faturamentoLiquido(figuras);
    m_mediaKm = graficos::mediaKm(figuras);
    m_periodo = QStringLiteral("%1 a %2").arg(brasil::formatDate(inicio), brasil::formatDate(fim));
    m_fim = fim;
    desenhaFrota();
}

void Tf_Graficos::desenhaFrota() {
    // QChartView::setChart gives up the previous chart without deleting it, so the old chart is
    // deleted here after the swap, never before.
    QChart* antigo = grFaturamento->chart();
    grFaturamento->setChart(
        graficoDeBarras(m_faturamento, QStringLiteral("Faturamento líquido por veículo"), true));
    delete antigo;
    antigo = grMediaKm->chart();
    grMediaKm->setChart(
        graficoDeBarras(m_mediaKm, QStringLiteral("Média de km por unidade de combustível"), false));
    delete antigo;
}

QChart* Tf_Graficos::graficoDeBarras(const QList<graficos::Barra>& todas, const QString& titulo, bool moeda) {
    const int limite = cbQuantidade->currentData().toInt();
    // mid keeps the first limite entries, for example 20 of 73; a list shorter than the limit is
    // kept whole.
    const QList<graficos::Barra> barras = limite > 0 ? todas.mid(0, limite) : todas;

    auto* chart = new QChart;
    localiza(chart);
    QString t = QStringLiteral("%1 — %2").arg(titulo, m_periodo);
    // The note appears only when the limit actually removed bars, for example "(os 20 maiores de
    // 73 veículos)".
    if (barras.size() < todas.size())
        t += QStringLiteral(" (os %1 maiores de %2 veículos)").arg(barras.size()).arg(todas.size());
    chart->setTitle(t);
    QFont ft = chart->titleFont();
    ft.setBold(true);
    ft.setPointSizeF(ft.pointSizeF() * 1.15);
    chart->setTitleFont(ft);

    // One set per branch, stacked: each vehicle has a value only in its branch's
    // set, so the bars take the branch's colour and the legend names the
    // branches. The largest bar goes on top.
    const QStringList filiais = graficos::filiais(barras);
    // kCores has eight colours, so the ninth branch reuses the first one.
    QList<QBarSet*> sets;
    for (int f = 0; f < filiais.size(); ++f) {
        auto* s = new QBarSet(filiais.at(f));
        s->setColor(kCores.at(f % kCores.size()));
        s->setBorderColor(s->color());
        sets.append(s);
    }
    QStringList categorias;
    double minimo = 0, maximo = 0;
    // The loop runs backwards because a horizontal bar axis draws its first category at the
    // bottom, which puts barras[0] at the top. Every set gets one value per vehicle, zero outside
    // that vehicle's branch, so all the sets stay as long as the category list.
    for (qsizetype i = barras.size() - 1; i >= 0; --i) {
        const graficos::Barra& b = barras.at(i);
        const int f = int(filiais.indexOf(b.filial));
        for (int k = 0; k < sets.size(); ++k)
            sets[k]->append(k == f ? b.valor : 0.0);
        const QString valor = moeda ? brasil::formatMoney(b.valor) : brasil::formatNumber(b.valor, 2);
        categorias.append(QStringLiteral("%1   %2").arg(semCor(b.veiculo), valor));
        minimo = std::min(minimo, b.valor);
        maximo = std::max(maximo, b.valor);
    }
    auto* series = new QHorizontalStackedBarSeries;
    series->setBarWidth(0.75);
    for (QBarSet* s : sets) {
        series->append(s);
        // The click index counts from the bottom, so it is mapped back: with 20 bars, index 0 is
        // barras[19]. barras is captured by value, so the lambda still uses the list this chart
        // was drawn from after the stored lists change.
        connect(s, &QBarSet::clicked, this, [this, barras](int indice) {
            const qsizetype i = barras.size() - 1 - indice;
            if (i >= 0 && i < barras.size())
                mostraMensal(barras.at(i).veiculo, m_fim);
        });
    }
    chart->addSeries(series);

    auto* eixoY = new QBarCategoryAxis;
    eixoY->append(categorias);
    QFont fy = eixoY->labelsFont();
    fy.setPointSizeF(std::max(7.0, fy.pointSizeF() * 0.9));
    eixoY->setLabelsFont(fy);
    chart->addAxis(eixoY, Qt::AlignLeft);
    series->attachAxis(eixoY);
    auto* eixoX = new QValueAxis;
    eixoX->setLabelFormat(moeda ? QStringLiteral("%.0f") : QStringLiteral("%.1f"));
    eixoX->setTitleText(moeda ? QStringLiteral("R$") : QStringLiteral("km por unidade de combustível"));
    arredonda(eixoX, minimo, maximo);
    chart->addAxis(eixoX, Qt::AlignBottom);
    series->attachAxis(eixoX);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setVisible(!filiais.isEmpty());
    if (barras.isEmpty())
        eixoX->setTitleText(QStringLiteral("Nenhum veículo com valores no período."));

    // Tall enough for every bar to keep a readable line; the tab scrolls beyond
    // the screen.
    QChartView* vista = moeda ? grFaturamento : grMediaKm;
    // About 19 pixels per bar over 150, never under 420: 20 bars give 530 and 73 give 1537. Only
    // the view chosen by moeda is resized, so revenue must be drawn with moeda true.
    vista->setMinimumHeight(std::max(420, 150 + int(barras.size()) * 19));
    return chart;
}

bool Tf_Graficos::mostraMensal(const QString& veiculo, const QDate& ate) {
    // On a database error nothing is redrawn, and m_meses keeps the previous months because the
    // assignment never happens.
    try {
        m_meses = graficos::mediaMensal(veiculo, ate);
    } catch (const db::DbError& e) {
        ui::showError(e.text());
        return false;
    }
    auto* chart = new QChart;
    localiza(chart);
    chart->setTitle(
        QStringLiteral("Média de km por unidade de combustível, mês a mês — %1").arg(semCor(veiculo)));
    QFont ft = chart->titleFont();
    ft.setBold(true);
    chart->setTitleFont(ft);

    // Twelve slots are centred on 0 to 11, one per month, each labelled at its own value; fewer
    // months leave the slots on the right empty.
    auto* eixoX = new QCategoryAxis;
    eixoX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    eixoX->setRange(-0.5, 11.5);
    for (int i = 0; i < m_meses.size(); ++i)
        eixoX->append(graficos::rotuloMes(m_meses.at(i).inicio), i);
    auto* eixoY = new QValueAxis;
    eixoY->setLabelFormat(QStringLiteral("%.1f"));
    eixoY->setTitleText(QStringLiteral("km por unidade de combustível"));
    chart->addAxis(eixoX, Qt::AlignBottom);
    chart->addAxis(eixoY, Qt::AlignLeft);

    // Months without a figure are gaps, not zeros: each run of months with
    // figures is one line.
    const QColor cor = kCores.first();
    auto* pontos = new QScatterSeries;
    pontos->setName(QStringLiteral("Média do mês"));
    pontos->setColor(cor);
    pontos->setBorderColor(cor);
    pontos->setMarkerSize(9);
    pontos->setPointLabelsVisible(true);
    pontos->setPointLabelsFormat(QStringLiteral("@yPoint"));
    pontos->setPointLabelsClipping(false);
    double maximo = 0;
    QLineSeries* linha = nullptr;
    int semDados = 0;
    for (int i = 0; i < m_meses.size(); ++i) {
        bool ok = false;
        const double v = brasil::toNumber(m_meses.at(i).media, &ok);
        // A month whose average does not parse ends the current line, and the next parsed month
        // starts a new QLineSeries. With month 4 empty, two lines are drawn, while the scatter
        // series holds eleven points.
        if (!ok) {
            linha = nullptr;
            ++semDados;
            continue;
        }
        if (!linha) {
            linha = new QLineSeries;
            linha->setColor(cor);
            chart->addSeries(linha);
            linha->attachAxis(eixoX);
            linha->attachAxis(eixoY);
        }
        linha->append(i, v);
        pontos->append(i, v);
        maximo = std::max(maximo, v);
    }
    chart->addSeries(pontos);
    pontos->attachAxis(eixoX);
    pontos->attachAxis(eixoY);
    // 10% headroom keeps the top point label inside the axis; when no month parses, maximo stays 0
    // and arredonda gives a range of 0 to 1.
    arredonda(eixoY, 0, maximo * 1.1);
    chart->legend()->setVisible(false);
    if (semDados > 0)
        eixoX->setTitleText(
            QStringLiteral("Meses sem média (sem abastecimentos com hodômetro) ficam sem ponto"));

    QChart* antigo = grMensal->chart();
    grMensal->setChart(chart);
    delete antigo;
    pgGraficos->setTabEnabled(2, true);
    pgGraficos->setCurrentIndex(2);
    return true;
}

QChartView* Tf_Graficos::atual() const {
    switch (pgGraficos->currentIndex()) {
    case 0:
        return grFaturamento;
    case 1:
        return grMediaKm;
    default:
        return grMensal;
    }
}

bool Tf_Graficos::salvaPng(const QString& arquivo) {
    // grab renders the view at its size on screen; the result is false when the pixmap cannot be
    // written.
    return atual()->grab().save(arquivo, "PNG");
}

void Tf_Graficos::btnSalvarPngClick() {
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar gráfico"),
                                                         pasta + QStringLiteral("/grafico.png"),
                                                         QStringLiteral("Imagem PNG (*.png)"));
    if (arquivo.isEmpty())
        return;
    if (!salvaPng(arquivo))
        ui::messageBox(QStringLiteral("Não foi possível salvar o gráfico em %1.").arg(arquivo),
                       QStringLiteral("Atenção !"), ui::MB_OK | ui::MB_ICONWARNING);
}

void Tf_Graficos::btnImprimirClick() {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogo(&impressora, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    QChartView* v = atual();
    QPainter p(&impressora);
    // The view is drawn at the page's top left, scaled to fit with its aspect kept: a 1000×700
    // view on a 9000×6000 viewport becomes 8571×6000. setWindow maps the view's own coordinates
    // onto that rectangle, so render needs no scaling of its own.
    const QRect pagina = p.viewport();
    QSize tamanho = v->size();
    tamanho.scale(pagina.size(), Qt::KeepAspectRatio);
    p.setViewport(pagina.x(), pagina.y(), tamanho.width(), tamanho.height());
    p.setWindow(v->rect());
    v->render(&p);
}
