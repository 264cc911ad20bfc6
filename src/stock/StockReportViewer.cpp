/*
 * Shows a stock-list report in a modal dialog whose whole client area is one ReportViewer, with
 * Excel and PDF export buttons. showReport builds the dialog on its own stack, loadReport places
 * it and hands the viewer a StockReportLayout built from the source, and then DialogRunner runs
 * it. The resize and window-state handlers keep the viewer sized to the dialog.
 */
#include "stock/StockReportViewer.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/WidgetParts.h"
#include "platform/ui/WindowPlacement.h"
#include "stock/StockReportLayout.h"
#include "stock/StockReportSource.h"

#include <QEvent>
#include <QPushButton>

StockReportViewer::StockReportViewer(const StockReportSource &source, QWidget *parent)
    : QDialog(parent)
    , m_source(source)
{
    setWindowTitle(QStringLiteral("เอกสารรายการสินค้า"));
    // The dialog lives on showReport's stack, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    reportViewer = new ReportViewer(this);
    reportViewer->setObjectName(QStringLiteral("reportViewer"));
    reportViewer->setPagesName(QStringLiteral("เอกสารรายการสินค้า"));
    const ExportButtons exports = exportButtons(this);
    excelButton = exports.excel;
    pdfButton = exports.pdf;
    excelButton->setObjectName(QStringLiteral("excelButton"));
    pdfButton->setObjectName(QStringLiteral("pdfButton"));
    connect(excelButton, &QPushButton::clicked, this, &StockReportViewer::exportExcel);
    connect(pdfButton, &QPushButton::clicked, this, &StockReportViewer::exportPdf);
    // The starting size is given in twips and converted to pixels per axis; fitViewer then
    // stretches the viewer over it.
    resize(Twips::toPixelsX(12945), Twips::toPixelsY(9810));
    fitViewer();
}

StockReportViewer::~StockReportViewer() = default;

void StockReportViewer::showReport(const StockReportSource &source, QWidget *parent)
{
    StockReportViewer window(source, parent);
    window.loadReport();
    DialogRunner::exec(&window);
}

void StockReportViewer::loadReport()
{
    WindowPlacement::place(this, VerticalPlace::Third);
    PrepareViewerToolbar(reportViewer);
    // The layout is kept in m_report because the viewer receives only a raw pointer to it.
    m_report = std::make_unique<StockReportLayout>(m_source);
    reportViewer->setReport(m_report.get());
}

void StockReportViewer::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    fitViewer();
}

void StockReportViewer::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        fitViewer();
}

void StockReportViewer::fitViewer()
{
    // A minimized window is skipped; the WindowStateChange sent on restore refits the viewer.
    if (isMinimized())
        return;
    reportViewer->setGeometry(0, 0, width(), height());
}

void StockReportViewer::exportExcel()
{
    // Both exports pass the viewer's pages to ExportViewerPages, differing only in ExportKind,
    // wrapped in skipOnFailure under the class name.
    skipOnFailure(
        "StockReportViewer", [this] { ExportViewerPages(reportViewer, ExportKind::Excel); });
}

void StockReportViewer::exportPdf()
{
    skipOnFailure(
        "StockReportViewer", [this] { ExportViewerPages(reportViewer, ExportKind::Pdf); });
}
