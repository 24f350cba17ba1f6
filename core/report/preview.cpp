/*
 * A print-preview dialog for a PageModel. It shows a list of page thumbnails, a scroll area whose
 * PageView paints the current page, and a toolbar to navigate, zoom, print and export a PDF. Page
 * changes from the spin box, the thumbnails and the buttons all pass through setCurrentPage, which
 * clamps the page and updates the other controls with their signals blocked. m_fit selects the
 * zoom mode: 0 is a fixed percentage in m_zoom, 1 fits the whole page and 2 fits the page width.
 * updateView recomputes a fitted zoom each time the viewport resizes. The export folder is
 * remembered in QSettings between sessions.
 */
#include "core/report/preview.h"

#include "core/report/painter.h"
#include "core/report/report.h"
#include "core/ui/messagebox.h"
#include "core/ui/screens.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {

// Screen pixels per millimetre at 100% zoom, assuming 96 dpi: about 3.78.
constexpr double kScreenPxPerMmAt100 = 96.0 / 25.4;
constexpr int kThumbWidth = 110;

QImage renderPage(const Page& page, double pxPerMm)
{
    // The image covers the page at the given scale. Its 96 dpi (3780 dots per metre) makes
    // paintPage scale fonts the same way as on a 96 dpi screen.
    QImage image(QSize(qRound(page.size.width() * pxPerMm), qRound(page.size.height() * pxPerMm)),
                 QImage::Format_ARGB32_Premultiplied);
    const int dpm = qRound(96 / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, page, pxPerMm);
    return image;
}

} // namespace

/// The current page drawn on a white sheet with a shadow.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}

    void show(const Page* page, double pxPerMm)
    {
        m_page = page;
        m_scale = pxPerMm;
        const QSizeF size = page ? page->size * pxPerMm : QSizeF();
        // A fixed size makes the scroll area show scroll bars when the sheet plus its margin does
        // not fit. A null page leaves only the margins.
        setFixedSize(QSize(qCeil(size.width()) + 2 * kMargin, qCeil(size.height()) + 2 * kMargin));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x86, 0x8c));
        if (!m_page)
            return;
        const QRectF sheet(kMargin, kMargin, m_page->size.width() * m_scale, m_page->size.height() * m_scale);
        // The shadow is the sheet offset by 3 px and drawn first.
        p.fillRect(sheet.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(sheet, Qt::white);
        // paintPage draws from the painter's origin, so the origin is moved to the sheet's corner.
        p.translate(sheet.topLeft());
        paintPage(p, *m_page, m_scale);
    }

private:
    static constexpr int kMargin = 16;
    const Page* m_page = nullptr;
    double m_scale = 1;
};

PreviewDialog::PreviewDialog(PageModel model, QWidget* parent)
    : QDialog(parent), m_model(std::move(model))
{
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(m_model.title.isEmpty() ? QStringLiteral("Visualizar impressão")
                                           : QStringLiteral("Visualizar impressão - ") + m_model.title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 760);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("barraPreview"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action gets an object name and a slot connected with the dialog as context.
    auto addAction = [&](const QString& name, const QString& text, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    addAction(QStringLiteral("actImprimir"), QStringLiteral("Imprimir"), [this] { askPrint(); });
    addAction(QStringLiteral("actExportarPdf"), QStringLiteral("Exportar PDF"), [this] { askExport(); });
    bar->addSeparator();
    addAction(QStringLiteral("actPrimeira"), QStringLiteral("|◀"), [this] { setCurrentPage(0); })
        ->setToolTip(QStringLiteral("Primeira página"));
    addAction(QStringLiteral("actAnterior"), QStringLiteral("◀"), [this] { setCurrentPage(m_page - 1); })
        ->setToolTip(QStringLiteral("Página anterior"));
    bar->addWidget(new QLabel(QStringLiteral(" Página "), bar));
    m_pageSpin = new QSpinBox(bar);
    m_pageSpin->setObjectName(QStringLiteral("spnPagina"));
    // The range keeps a minimum of 1 even for a model with no pages.
    m_pageSpin->setRange(1, qMax(1, m_model.pageCount()));
    bar->addWidget(m_pageSpin);
    m_pageCount = new QLabel(QStringLiteral(" de %1 ").arg(m_model.pageCount()), bar);
    bar->addWidget(m_pageCount);
    addAction(QStringLiteral("actProxima"), QStringLiteral("▶"), [this] { setCurrentPage(m_page + 1); })
        ->setToolTip(QStringLiteral("Próxima página"));
    addAction(QStringLiteral("actUltima"), QStringLiteral("▶|"), [this] { setCurrentPage(m_model.pageCount() - 1); })
        ->setToolTip(QStringLiteral("Última página"));
    bar->addSeparator();
    // Zoom steps are factors of 1.25 (100% → 125% → 156.25%). setZoom clamps them and leaves
    // fitting mode.
    addAction(QStringLiteral("actReduzir"), QStringLiteral("−"), [this] { setZoom(m_zoom / 1.25); })
        ->setToolTip(QStringLiteral("Reduzir"));
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cbxZoom"));
    m_zoomBox->addItems({QStringLiteral("Página inteira"), QStringLiteral("Largura da página"), QStringLiteral("50%"),
                         QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    bar->addWidget(m_zoomBox);
    addAction(QStringLiteral("actAmpliar"), QStringLiteral("+"), [this] { setZoom(m_zoom * 1.25); })
        ->setToolTip(QStringLiteral("Ampliar"));
    bar->addSeparator();
    addAction(QStringLiteral("actFechar"), QStringLiteral("Fechar"), [this] { reject(); });

    m_thumbnails = new QListWidget(this);
    m_thumbnails->setObjectName(QStringLiteral("lstMiniaturas"));
    m_thumbnails->setViewMode(QListView::IconMode);
    m_thumbnails->setFlow(QListView::TopToBottom);
    m_thumbnails->setWrapping(false);
    m_thumbnails->setMovement(QListView::Static);
    m_thumbnails->setSpacing(6);
    // The icon area is 110×165 px, a portrait shape. Each thumbnail is scaled to 110 px wide: a
    // 210 mm page renders at about 0.52 px/mm.
    m_thumbnails->setIconSize(QSize(kThumbWidth, kThumbWidth * 3 / 2));
    m_thumbnails->setFixedWidth(kThumbWidth + 40);
    for (int i = 0; i < m_model.pageCount(); ++i) {
        const Page& page = m_model.pages.at(i);
        QImage thumb = renderPage(page, kThumbWidth / page.size.width());
        QPainter frame(&thumb);
        frame.setPen(QColor(0x90, 0x90, 0x90));
        frame.drawRect(thumb.rect().adjusted(0, 0, -1, -1));
        frame.end();
        m_thumbnails->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), QString::number(i + 1)));
    }

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("areaPagina"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    // Viewport resizes are watched so that a fitting zoom can follow them; see eventFilter.
    m_scroll->viewport()->installEventFilter(this);

    auto* body = new QHBoxLayout;
    body->addWidget(m_thumbnails);
    body->addWidget(m_scroll, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addLayout(body, 1);

    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int v) { setCurrentPage(v - 1); });
    connect(m_thumbnails, &QListWidget::currentRowChanged, this, [this](int row) { setCurrentPage(row); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int i) { applyZoomChoice(i); });
    // Index 1 means fit to width. applyZoomChoice is also called directly, so the mode is set even
    // when setting the index emits nothing.
    m_zoomBox->setCurrentIndex(1);
    applyZoomChoice(1);
}

void PreviewDialog::setCurrentPage(int page)
{
    if (m_model.pages.isEmpty())
        return;
    // Out-of-range requests are clamped, so "previous" on the first page or "next" on the last one
    // is harmless.
    page = qBound(0, page, m_model.pageCount() - 1);
    m_page = page;
    // Signals are blocked while the other controls are updated, so they do not call back into
    // setCurrentPage.
    const QSignalBlocker b1(m_pageSpin);
    const QSignalBlocker b2(m_thumbnails);
    m_pageSpin->setValue(page + 1);
    m_thumbnails->setCurrentRow(page);
    updateView();
    // Each new page is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewDialog::setZoom(double percent)
{
    // Any explicit zoom ends fitting mode and is limited to 10%–800%.
    m_fit = 0;
    m_zoom = qBound(10.0, percent, 800.0);
    // The combo box's signals are blocked, so changing its text cannot re-enter applyZoomChoice.
    const QSignalBlocker block(m_zoomBox);
    m_zoomBox->setEditText(QString::number(qRound(m_zoom)) + u'%');
    updateView();
}

void PreviewDialog::applyZoomChoice(int index)
{
    // The first two entries are fitting modes: index 0 gives m_fit 1 (whole page) and index 1
    // gives m_fit 2 (page width). Other entries such as "150%" lose the '%' and become that
    // percentage.
    if (index <= 1) {
        m_fit = index + 1;
        updateView();
        return;
    }
    QString text = m_zoomBox->itemText(index);
    text.chop(1);
    setZoom(text.toDouble());
}

void PreviewDialog::updateView()
{
    const Page* page = m_model.pages.isEmpty() ? nullptr : &m_model.pages.at(m_page);
    if (page && m_fit != 0) {
        // 40 px are left for the view's margins and shadow. byWidth and byHeight are pixels per
        // millimetre. With 800 px of room and a 210 mm page, 3.81 px/mm is about a 101% zoom.
        // Fitted zoom has a floor of 10% but no ceiling.
        const QSize room = m_scroll->viewport()->size() - QSize(40, 40);
        const double byWidth = room.width() / page->size.width();
        const double byHeight = room.height() / page->size.height();
        const double s = m_fit == 1 ? qMin(byWidth, byHeight) : byWidth;
        m_zoom = qMax(10.0, s / kScreenPxPerMmAt100 * 100);
    }
    m_view->show(page, m_zoom / 100 * kScreenPxPerMmAt100);
}

void PreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_fit != 0)
        updateView();
}

void PreviewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::fitToScreen(this);
    if (m_fit != 0)
        updateView();
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport changes size when the window first shows, when it is resized and when a scroll
    // bar comes or goes; a fitting zoom is worked out again each time (once per change).
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fit != 0 && !m_fitting) {
        // updateView resizes the PageView, which can add or remove a scroll bar and resize the
        // viewport again. The flag stops that from recursing into another update.
        m_fitting = true;
        updateView();
        m_fitting = false;
    }
    return QDialog::eventFilter(watched, event);
}

QString PreviewDialog::exportFolder()
{
    // Falls back to the documents folder, then the home folder, when no folder was saved or the
    // saved folder no longer exists.
    const QString last = QSettings().value(QStringLiteral("relatorios/pastaExportacao")).toString();
    if (!last.isEmpty() && QDir(last).exists())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void PreviewDialog::rememberExportFolder(const QString& filePath)
{
    // Stores only the folder of the chosen file, not the file itself.
    QSettings().setValue(QStringLiteral("relatorios/pastaExportacao"), QFileInfo(filePath).absolutePath());
}

bool PreviewDialog::exportPdf(const QString& path)
{
    if (writePdf(m_model, path))
        return true;
    ui::messageBox(QStringLiteral("Não foi possível gravar o arquivo PDF:\n") + QDir::toNativeSeparators(path),
                   QStringLiteral("Exportar PDF"), ui::MB_ICONERROR);
    return false;
}

bool PreviewDialog::printTo(QPrinter& printer)
{
    if (print(m_model, printer))
        return true;
    ui::messageBox(QStringLiteral("Não foi possível imprimir o relatório."), QStringLiteral("Imprimir"),
                   ui::MB_ICONERROR);
    return false;
}

void PreviewDialog::askPrint()
{
    // Setting the first page's orientation before the dialog opens means the dialog shows the
    // right orientation. print then sets the full layout again.
    QPrinter printer(QPrinter::HighResolution);
    if (!m_model.pages.isEmpty()) {
        const Page& first = m_model.pages.first();
        printer.setPageOrientation(first.orientation);
    }
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer);
}

void PreviewDialog::askExport()
{
    QString name = m_model.title.isEmpty() ? QStringLiteral("relatorio") : m_model.title;
    // Characters that Windows forbids in file names are replaced, so a title such as "Vendas 1/2"
    // suggests "Vendas 1_2.pdf".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar PDF"),
                                                      QDir(exportFolder()).filePath(name + QStringLiteral(".pdf")),
                                                      QStringLiteral("Documentos PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    rememberExportFolder(path);
    // ".pdf" is added when the chosen name lacks it, in any letter case.
    exportPdf(path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf"));
}

int showPreview(const PageModel& model, QWidget* parent)
{
    // The dialog holds its own copy of the model and deletes itself when closed.
    auto* dialog = new PreviewDialog(model, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return ui::showModal(dialog);
}

int showPreview(const Report& report, QWidget* parent)
{
    // The report is laid out anew on every call.
    return showPreview(report.layout(), parent);
}

} // namespace report
