#pragma once

#include "core/report/pagemodel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace report {

class Report;
class PageView;

/// The print preview: page navigation, zoom, page thumbnails, "Imprimir" and "Exportar PDF".
/// Its objectName is "reportPreview".
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(PageModel model, QWidget* parent = nullptr);

    const PageModel& model() const { return m_model; }
    /// Zero-based.
    int currentPage() const { return m_page; }
    void setCurrentPage(int page);
    /// Device pixels per millimetre of the page view; "fit" modes are cleared by setZoom.
    double zoom() const { return m_zoom; }
    void setZoom(double percent);

    /// Writes the pages to a PDF; on failure tells the operator and returns false.
    bool exportPdf(const QString& path);
    bool printTo(QPrinter& printer);

private:
    void askPrint();
    void askExport();
    void applyZoomChoice(int index);
    void updateView();
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// The page area is laid out only when the window shows: a fitting zoom follows its size.
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    /// The folder "Exportar PDF" proposes: the last one used, else the user's documents folder.
    static QString exportFolder();
    /// Remembers the folder of an exported file for the next export.
    static void rememberExportFolder(const QString& filePath);

private:

    PageModel m_model;
    int m_page = 0;
    double m_zoom = 100;
    int m_fit = 0; // 0: none, 1: whole page, 2: page width
    bool m_fitting = false;
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QListWidget* m_thumbnails = nullptr;
    QSpinBox* m_pageSpin = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

/// Opens the preview of a laid-out report through ui::showModal (does not block in tests); the
/// window deletes itself when closed. @return the dialog's result.
int showPreview(const PageModel& model, QWidget* parent = nullptr);
/// Lays the report out and opens its preview.
int showPreview(const Report& report, QWidget* parent = nullptr);

} // namespace report
