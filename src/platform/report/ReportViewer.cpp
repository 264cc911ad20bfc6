/*
 * Shows a ReportDocument one page at a time as an image in a scroll area, with a toolbar for the
 * page list, printing, paging and zoom. setDocument takes a copy of the pages and goes back to the
 * first page. setCurrentPage and setZoom clamp their input, and all three redraw through
 * updatePage, which renders the current page at the screen's resolution times the zoom and keeps
 * the page label and list in step. PrepareViewerToolbar finds its tools by their position in the
 * toolbar.
 */
#include "platform/report/ReportViewer.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportLayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent)
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *contents = m_toolBar->addAction(QStringLiteral("Pages"));
    contents->setCheckable(true);
    m_toolBar->addSeparator();
    QAction *print = m_toolBar->addAction(QStringLiteral("Print..."));
    m_toolBar->addSeparator();
    QAction *first = m_toolBar->addAction(QStringLiteral("|<"));
    QAction *previous = m_toolBar->addAction(QStringLiteral("<"));
    QAction *next = m_toolBar->addAction(QStringLiteral(">"));
    QAction *last = m_toolBar->addAction(QStringLiteral(">|"));
    m_toolBar->addSeparator();
    QAction *zoomOut = m_toolBar->addAction(QStringLiteral("-"));
    QAction *zoomIn = m_toolBar->addAction(QStringLiteral("+"));
    // The label goes in as a widget action after zoom in, so tool(11) is this label.
    m_pageNumber = new QLabel(this);
    m_toolBar->addWidget(m_pageNumber);

    m_pageList = new QListWidget(this);
    m_pageList->setVisible(false);
    m_pageList->setMaximumWidth(120);
    m_pageImage = new QLabel;
    m_pageImage->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_pageImage);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_pageList);
    body->addWidget(m_scroll, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addLayout(body, 1);

    connect(contents, &QAction::toggled, m_pageList, &QWidget::setVisible);
    // clear() raises currentRowChanged with -1, and that must not move the page.
    connect(m_pageList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            setCurrentPage(row);
    });
    connect(print, &QAction::triggered, this, [this] { printPages(); });
    connect(first, &QAction::triggered, this, [this] { setCurrentPage(0); });
    connect(previous, &QAction::triggered, this, [this] { setCurrentPage(m_page - 1); });
    connect(next, &QAction::triggered, this, [this] { setCurrentPage(m_page + 1); });
    connect(
        last, &QAction::triggered, this, [this] { setCurrentPage(m_document.pageCount() - 1); });
    connect(zoomOut, &QAction::triggered, this, [this] { setZoom(m_zoom / 1.25); });
    connect(zoomIn, &QAction::triggered, this, [this] { setZoom(m_zoom * 1.25); });
    // Shows the empty state: no page number and no image.
    updatePage();
}

void ReportViewer::setPagesName(const QString &name)
{
    setAccessibleName(name);
    m_scroll->setAccessibleName(name);
}

QAction *ReportViewer::tool(int index) const
{
    const QList<QAction *> actions = m_toolBar->actions();
    return index >= 0 && index < actions.size() ? actions[index] : nullptr;
}

void ReportViewer::setReport(ReportLayout *report)
{
    // A null report leaves the shown pages as they are.
    if (report)
        setDocument(report->run());
}

void ReportViewer::setDocument(const ReportDocument &document)
{
    m_document = document;
    // The page is reset directly, so pageChanged is not raised here.
    m_page = 0;
    m_pageList->clear();
    for (int i = 0; i < m_document.pageCount(); ++i)
        m_pageList->addItem(QString::number(i + 1));
    updatePage();
    m_scroll->verticalScrollBar()->setValue(0);
    m_scroll->horizontalScrollBar()->setValue(0);
}

void ReportViewer::setCurrentPage(int page)
{
    // Clamped to the pages there are, and with no pages qMax keeps the range at 0..0. With 3
    // pages, next from page 2 bounds 3 to 2 and returns without a signal.
    page = qBound(0, page, qMax(0, m_document.pageCount() - 1));
    if (page == m_page)
        return;
    m_page = page;
    updatePage();
    m_scroll->verticalScrollBar()->setValue(0);
    emit pageChanged(m_page);
}

void ReportViewer::setZoom(double zoom)
{
    // Each tool press scales by 1.25, so from 1.0 nine presses of zoom in reach about 7.45 and the
    // tenth stops at 8.
    m_zoom = qBound(0.1, zoom, 8.0);
    updatePage();
}

bool ReportViewer::printPages()
{
    // No dialog opens when there is nothing to print.
    if (m_document.isEmpty())
        return false;
    return printReport(m_document, true, this);
}

void ReportViewer::updatePage()
{
    const int count = m_document.pageCount();
    m_pageNumber->setText(
        count ? QStringLiteral(" %1 / %2 ").arg(m_page + 1).arg(count) : QString());
    if (!count) {
        m_pageImage->setPixmap(QPixmap());
        m_pageImage->adjustSize();
        return;
    }
    const QScreen *screen = this->screen();
    // The page is rendered in device pixels and marked with the pixel ratio, so it keeps its
    // logical size but stays sharp. At 96 dpi, zoom 1.25 and ratio 2, it is drawn at 240 dpi and
    // laid out at 120.
    const double dpi = (screen ? screen->logicalDotsPerInch() : 96.0) * m_zoom;
    const qreal ratio = devicePixelRatioF();
    QImage img = m_document.pageImage(m_page, dpi * ratio);
    img.setDevicePixelRatio(ratio);
    m_pageImage->setPixmap(QPixmap::fromImage(img));
    m_pageImage->adjustSize();
    // Keeps the list's selection in step without its currentRowChanged calling back into
    // setCurrentPage.
    QSignalBlocker block(m_pageList);
    m_pageList->setCurrentRow(m_page);
}

void PrepareViewerToolbar(ReportViewer *viewer)
{
    if (!viewer)
        return;
    // Unchecking tool 0 raises toggled(false), which hides the page list before the tool is
    // disabled and hidden, so the list cannot be left open with no tool to close it.
    if (QAction *first = viewer->tool(0)) {
        first->setChecked(false);
        first->setEnabled(false);
        first->setVisible(false);
    }
    // Gives the print tool its Thai caption.
    if (QAction *print = viewer->printTool())
        print->setText(QStringLiteral("พิมพ์.."));
}
