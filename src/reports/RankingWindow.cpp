/*
 * Shows the seller ranking for a RankingRequest in a dialog. showModal builds the window on the
 * stack and calls loadRanking, which places it, computes the rows with rankSellers and gives them
 * with the request to a RankingLayout for the viewer; only then does the dialog run modally.
 * m_layout owns the layout the viewer is given. The Excel and PDF buttons export the viewer's
 * pages, and each resize refits the viewer to the whole window with both buttons kept above it.
 */
#include "RankingWindow.h"
#include "RankingLayout.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WidgetParts.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/Messages.h"
#include "shell/ShopDatabase.h"
#include <QPushButton>
#include <QResizeEvent>

RankingWindow::RankingWindow(const RankingRequest &request, QWidget *parent)
    : QDialog(parent)
    , m_request(request)
{
    setObjectName(QStringLiteral("RankingWindow"));
    setWindowTitle(QStringLiteral("รายงานสรุปยอดขาย"));
    // The window lives on showModal's stack, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    rankingViewer = new ReportViewer(this);
    rankingViewer->setPagesName(QStringLiteral("รายงานสรุปยอดขาย"));
    const ExportButtons exports = exportButtons(this);
    excelButton = exports.excel;
    pdfButton = exports.pdf;
    connect(excelButton, &QPushButton::clicked, this, &RankingWindow::exportExcel);
    connect(pdfButton, &QPushButton::clicked, this, &RankingWindow::exportPdf);
    const std::pair<QObject *, const char *> names[] = { { rankingViewer, "rankingViewer" },
        { excelButton, "excelButton" }, { pdfButton, "pdfButton" } };
    for (const auto &[o, name] : names)
        o->setObjectName(QLatin1String(name));
    resize(Twips::toPixelsX(12945), Twips::toPixelsY(9810));
}

RankingWindow::~RankingWindow() = default;

bool RankingWindow::showModal(const RankingRequest &request, QWidget *parent)
{
    RankingWindow window(request, parent);
    // When loading fails the window never runs and is destroyed on return.
    if (!window.loadRanking())
        return false;
    DialogRunner::exec(&window);
    return true;
}

bool RankingWindow::loadRanking()
{
    WindowPlacement::place(this, VerticalPlace::Third);
    if (!computeRanking())
        return false;
    PrepareViewerToolbar(rankingViewer);
    // Built only once the rows are final; the viewer gets just the raw pointer, and m_layout keeps
    // ownership.
    m_layout = std::make_unique<RankingLayout>(m_rows, m_request);
    rankingViewer->setReport(m_layout.get());
    fitViewer();
    return true;
}

bool RankingWindow::computeRanking()
{
    // Cleared first so that a database error, which skips the assignment, leaves the ranking empty
    // rather than stale.
    m_rows.clear();
    try {
        m_rows = rankSellers(ShopDatabase::connection(), m_request);
    } catch (const DbError &e) {
        // The window still opens, with what could be computed.
        qWarning("user ranking: %s", qPrintable(e.text()));
        // Returning here also skips the no-data warning below, so a read failure opens an empty
        // report silently.
        return true;
    } catch (const MoneyOutOfRange &) {
        MsgBox(Msg::MoneyTooLarge, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok,
            parentWidget());
        return false;
    }
    // An empty ranking still opens, after the warning, with an empty report.
    if (m_rows.isEmpty())
        MsgBox(QStringLiteral("ไม่มีข้อมูลยอดขายที่คุณต้องการ"), MsgButtons::Ok, MsgIcon::Warning,
            QStringLiteral("รายงานสถานะ"), MsgResult::Ok, this);
    return true;
}

void RankingWindow::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    fitViewer();
}

void RankingWindow::fitViewer()
{
    if (isMinimized())
        return;
    rankingViewer->setGeometry(0, 0, width(), height());
    // The buttons lie inside the viewer's area, so they are raised after each geometry change to
    // stay visible.
    excelButton->raise();
    pdfButton->raise();
}

void RankingWindow::exportExcel()
{
    ExportViewerPages(rankingViewer, ExportKind::Excel);
}

void RankingWindow::exportPdf()
{
    ExportViewerPages(rankingViewer, ExportKind::Pdf);
}
