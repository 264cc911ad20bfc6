#include "platform/report/PrintSink.h"
#include "platform/report/PrintQueues.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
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

// Sets the document's own paper and orientation, as its layout set them. The size and the
// orientation, not a layout: Qt's CUPS printer drops a layout in a size its driver does not
// list when the driver has no custom sizes (a receipt roll).
void putOwnPaper(QPrinter &printer, const ReportDocument &document)
{
    printer.setPageOrientation(document.orientation);
    printer.setPageSize(document.paper);
}

bool fitsOn(const QSizeF &page, const QSizeF &paper)
{
    // Half a point: sizes are read off the driver in whole points.
    return page.width() <= paper.width() + 0.5 && page.height() <= paper.height() + 0.5;
}

// Whether a printer takes the paper: a paper its driver lists (Qt matches them by their size in
// whole points), or a size of its own within the largest it takes. A file, or a printer whose
// driver lists no paper, takes any.
bool takesPaper(const QPrinterInfo &printer, const QPageSize &paper)
{
    if (printer.isNull())
        return true;
    const QList<QPageSize> listed = printer.supportedPageSizes();
    if (listed.isEmpty())
        return true;
    if (std::any_of(listed.cbegin(), listed.cend(),
            [&](const QPageSize &p) { return p.sizePoints() == paper.sizePoints(); }))
        return true;
    if (!printer.supportsCustomPageSizes())
        return false;
    const QSizeF largest = printer.maximumPhysicalPageSize().size(QPageSize::Point);
    return largest.isEmpty() || fitsOn(paper.size(QPageSize::Point), largest);
}

// The paper of a job that nobody chose in the print dialog: the document's own, unless the
// printer can take it neither as a listed paper nor as a size of its own and the page does not
// fit on the printer's default paper: a driver would cut it to that paper. Then the job goes
// on that paper, upright, and the page is drawn on it whole.
void putJobPaper(QPrinter &printer, const ReportDocument &document, const QPrinterInfo &info)
{
    const QPageSize printersOwn = info.isNull() ? QPageSize() : info.defaultPageSize();
    if (!takesPaper(info, document.paper) && printersOwn.isValid()
        && !fitsOn(document.paperSize / TwipsPerPoint, printersOwn.size(QPageSize::Point))) {
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageSize(printersOwn);
        return;
    }
    putOwnPaper(printer, document);
}

// The paper the print dialog's printer properties show, as a text to compare.
QString paperShownIn(const QDialog *properties)
{
    QStringList shown;
    if (const auto *sizes = properties->findChild<QComboBox *>(QStringLiteral("pageSizeCombo")))
        shown << sizes->currentText();
    for (const char *name : { "portrait", "landscape" })
        if (const auto *b = properties->findChild<QAbstractButton *>(QLatin1String(name)))
            shown << QString::number(b->isChecked());
    for (const char *name : { "pageWidth", "pageHeight" })
        if (const auto *v = properties->findChild<QDoubleSpinBox *>(QLatin1String(name)))
            shown << QString::number(v->value());
    return shown.join(QLatin1Char('|'));
}

// Keeps what the print dialog's printer properties propose when they open: the printer's
// default paper, which nobody chose. The properties are the print dialog's own child dialog,
// made when the person opens them, and made anew after another printer is picked.
class ProposedPaperWatch : public QObject
{
public:
    explicit ProposedPaperWatch(QDialog *printDialog)
        : m_printDialog(printDialog)
    {
        printDialog->installEventFilter(this);
    }

    // Whether the person left the properties with another paper or orientation than they
    // proposed. Never opened, the print dialog sets the printer's default paper, which nobody
    // chose.
    bool paperChanged() const { return m_properties && paperShownIn(m_properties) != m_proposed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A child is still being made when it is added: it is looked at when it shows.
        if (watched == m_printDialog && event->type() == QEvent::ChildAdded) {
            if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
        } else if (watched != m_printDialog && event->type() == QEvent::Show) {
            auto *inner = qobject_cast<QDialog *>(watched);
            if (inner && inner != m_properties
                && inner->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"))) {
                m_properties = inner;
                m_proposed = paperShownIn(inner);
            }
        }
        return false;
    }

private:
    QDialog *const m_printDialog;
    QPointer<QDialog> m_properties; // as they last opened
    QString m_proposed; // what they showed then
};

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
    printer.setFullPage(true);
    bool paperChosen = false;
    if (showDialog) {
        // The dialog and its properties start from the document's own paper and orientation.
        putOwnPaper(printer, document);
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, document.pageCount());
        const ProposedPaperWatch proposed(&dialog);
        if (DialogRunner::exec(&dialog) != QDialog::Accepted)
            return false;
        paperChosen = proposed.paperChanged();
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
    // The dialog puts the printer's default paper on the job unless the person chose one.
    if (!paperChosen) {
        QPrinterInfo jobPrinter; // none for a file
        if (pagesFile.isEmpty() && !queue.isEmpty())
            jobPrinter = queue == name ? info : QPrinterInfo::printerInfo(queue);
        putJobPaper(printer, document, jobPrinter);
    }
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
