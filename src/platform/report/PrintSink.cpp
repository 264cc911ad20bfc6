#include "platform/report/PrintSink.h"
#include "platform/report/PrintQueues.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
PrintSink *g_installed = nullptr;

const QString ErrorTitle = QStringLiteral("รายงานความผิดพลาด");

void tell(const QString &text, QWidget *parent)
{
    MsgBox(text, MsgButtons::Ok, MsgIcon::Warning, ErrorTitle, MsgResult::Ok, parent);
}

QString refusedText(const QString &printer)
{
    return QStringLiteral("เครื่องพิมพ์ %1 ไม่รับงานพิมพ์ งานนี้จึงไม่ได้พิมพ์ "
                          "กรุณาตั้งให้เครื่องพิมพ์รับงาน แล้วสั่งพิมพ์ใหม่")
        .arg(printer);
}

QString stoppedText(const QString &printer)
{
    return QStringLiteral("เครื่องพิมพ์ %1 หยุดทำงานอยู่ งานนี้จึงไม่ได้ส่งไปพิมพ์ "
                          "กรุณาตรวจสอบสายและกระดาษ แล้วเปิดให้เครื่องพิมพ์ทำงานต่อ ก่อนสั่งพิมพ์ใหม่")
        .arg(printer);
}

QString failedText(const QString &printer)
{
    return QStringLiteral("พิมพ์ไม่สำเร็จ กรุณาตรวจสอบเครื่องพิมพ์ %1").arg(printer);
}

// The document's paper upright, by the standard name a printer lists it under where it is one
// (an A4 sheet in twips is 210.0 x 297.0 mm to the tenth), else its own size.
QPageSize uprightPaper(const QSizeF &twips)
{
    const QSizeF tenthsOfMm(std::round(twips.width() * 254.0 / TwipsPerInch),
        std::round(twips.height() * 254.0 / TwipsPerInch));
    const QPageSize::PageSizeId id
        = QPageSize::id(tenthsOfMm / 10.0, QPageSize::Millimeter, QPageSize::ExactMatch);
    if (id != QPageSize::Custom)
        return QPageSize(id);
    return QPageSize(twips / 20.0, QPageSize::Point, QString(), QPageSize::ExactMatch);
}

// Sets the document's own paper: its size and, for a page wider than tall, that paper turned.
// The size alone, not a layout: Qt's CUPS printer drops a layout in a size its driver does not
// list when the driver has no custom sizes (a receipt roll).
void putDocumentPaper(QPrinter &printer, const QSizeF &twips)
{
    const bool landscape = twips.width() > twips.height();
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageSize(uprightPaper(landscape ? twips.transposed() : twips));
}

// Whether the person accepted the dialog's printer properties, where the paper is chosen. The
// properties dialog is the print dialog's own child; it reads as accepted only when the person
// pressed its OK: left unopened or cancelled, the print dialog puts the printer's default
// paper on the job, which nobody chose.
bool paperChosenIn(const QPrintDialog &dialog)
{
    const QList<QDialog *> inner = dialog.findChildren<QDialog *>();
    return std::any_of(inner.cbegin(), inner.cend(),
        [](const QDialog *d) { return d->result() == QDialog::Accepted; });
}

// Where the page goes on the paper the printer has: all of it at one scale across and down,
// from the top left corner, its own size where the paper is large enough, shrunk to fit where
// it is not, never cut.
QRectF pageOnPaper(const QSizeF &documentTwips, const QSizeF &paper, int dpi)
{
    const QSizeF own = documentTwips * dpi / TwipsPerInch;
    const double scale
        = std::min({ 1.0, paper.width() / own.width(), paper.height() / own.height() });
    return QRectF(QPointF(0, 0), own * scale);
}
} // namespace

PrintSink &PrintSink::instance()
{
    static QtPrintSink qtSink;
    return g_installed ? *g_installed : qtSink;
}

PrintSink *PrintSink::install(PrintSink *sink)
{
    return std::exchange(g_installed, sink);
}

bool printReport(const ReportDocument &document, bool showDialog, QWidget *parent)
{
    return PrintSink::instance().print(document, showDialog, parent);
}

bool QtPrintSink::print(const ReportDocument &document, bool showDialog, QWidget *parent)
{
    if (document.isEmpty())
        return false;
    const QString name = defaultPrinter ? defaultPrinter() : QString();
    const QPrinterInfo info
        = pagesFile.isEmpty() ? QPrinterInfo::printerInfo(name) : QPrinterInfo();
    if (name.isEmpty() || (pagesFile.isEmpty() && info.isNull())) {
        tell(QStringLiteral("ไม่พบเครื่องพิมพ์ กรุณาติดตั้งเครื่องพิมพ์ก่อนพิมพ์"), parent);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (!pagesFile.isEmpty())
        printer.setOutputFileName(pagesFile);
    putDocumentPaper(printer, document.paperSize);
    printer.setFullPage(true);
    if (showDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, document.pageCount());
        if (DialogRunner::exec(&dialog) != QDialog::Accepted)
            return false;
        // The dialog puts the printer's default paper on the job unless the person chose one.
        if (!paperChosenIn(dialog))
            putDocumentPaper(printer, document.paperSize);
    }
    // Again: a printer chosen in the dialog never takes a test's pages.
    if (!pagesFile.isEmpty())
        printer.setOutputFileName(pagesFile);

    // The queue the job goes to: the printer chosen, none when the user printed to a file.
    QString queue = name;
    if (pagesFile.isEmpty())
        queue
            = printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty()
            ? printer.printerName()
            : QString();
    PrintQueues &system = queues ? *queues : PrintQueues::cups();
    if (!queue.isEmpty()) {
        // A queue CUPS cannot tell of still gets the job; its answer tells what came of it.
        const PrintQueues::Queue q = system.queue(queue);
        if (q.known && !q.acceptingJobs) {
            tell(refusedText(queue), parent);
            return false;
        }
        if (q.known && q.state == PrintQueues::State::Stopped) {
            tell(stoppedText(queue), parent);
            return false;
        }
    }

    int from = 0, to = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = qMin(to, printer.toPage() - 1);
    }
    QPainter painter;
    bool ok = painter.begin(&printer);
    for (int i = from; ok && i <= to; ++i) {
        if (i > from)
            ok = printer.newPage();
        if (ok)
            document.renderPage(painter, i,
                pageOnPaper(document.paperSize, printer.paperRect(QPrinter::DevicePixel).size(),
                    printer.resolution()));
    }
    const bool sent = painter.isActive();
    if (sent)
        ok = painter.end() && ok;
    // Read at once: the answer is the last CUPS call's on this thread.
    const PrintQueues::Answer answer
        = sent && !queue.isEmpty() ? system.jobAnswer(queue) : PrintQueues::Answer();
    if (answer.refused()) {
        tell(refusedText(queue), parent);
        return false;
    }
    if (!ok || answer.failed() || printer.printerState() == QPrinter::Error) {
        tell(failedText(queue.isEmpty() ? name : queue), parent);
        return false;
    }
    return true;
}

RecordingPrintSink::RecordingPrintSink()
    : m_previous(g_installed)
{
    PrintSink::install(this);
}

RecordingPrintSink::~RecordingPrintSink()
{
    PrintSink::install(m_previous);
}

bool RecordingPrintSink::print(const ReportDocument &document, bool showDialog, QWidget *)
{
    if (showDialog && !dialogAccepts)
        return false;
    jobs.append({ document, showDialog });
    return true;
}
