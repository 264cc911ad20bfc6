#pragma once
#include "platform/report/ReportDocument.h"

#include <QList>
#include <QPrinterInfo>
#include <QStringList>
#include <functional>

class PrintQueues;
class QWidget;

// Where printed reports go. The program's sink drives the system's printers; tests install a
// recording sink.
class PrintSink
{
public:
    virtual ~PrintSink() = default;
    // Prints every page; with showDialog the user chooses the printer first. Returns true when
    // the pages were printed, false when the user cancelled or printing failed (the user has
    // been told of a failure).
    virtual bool print(const ReportDocument &document, bool showDialog, QWidget *parent) = 0;

    static PrintSink &instance();
    // Not owned; nullptr: the system's printers. Returns the sink installed before.
    static PrintSink *install(PrintSink *sink);
};

// Prints a finished report through the installed sink: at once on the default printer, or
// after the print dialog.
bool printReport(
    const ReportDocument &document, bool showDialog = false, QWidget *parent = nullptr);

// Prints on the system's printers, on the document's own paper and orientation as its layout
// set them (a paper wider than tall is never turned by its shape). The print dialog's printer
// properties propose the printer's default paper: only a paper or orientation the person changes
// there replaces the document's, and the page is then drawn on it to scale; left as shown, the
// document's own is set again. A printer that neither lists the document's paper nor takes a
// size of its own that large, and whose default paper the page does not fit, would cut the page:
// the job goes on that default paper with the page drawn whole on it.
//
// Before a job goes to a printer's queue it asks CUPS whether the queue takes jobs and is
// running, and after the job what CUPS answered: a queue that refuses jobs, a stopped queue (a
// printer that failed, unplugged or jammed) and a refused job are told in a "รายงานความผิดพลาด"
// box naming the printer. Nothing is sent to a stopped queue: it would hold the job until
// someone starts the queue again, long after the customer has gone.
class QtPrintSink : public PrintSink
{
public:
    // The default printer's name, empty with none; tests replace it to act as a machine
    // without printers.
    std::function<QString()> defaultPrinter = [] { return QPrinterInfo::defaultPrinterName(); };
    // What CUPS says of the queues; nullptr: the system's CUPS.
    PrintQueues *queues = nullptr;
    // Tests: the pages of a job for the default printer's queue go into this PDF file, where a
    // stand-in for CUPS takes them. The queue is asked and answers as for a real job.
    QString pagesFile;

    bool print(const ReportDocument &document, bool showDialog, QWidget *parent) override;
};

// Keeps every job instead of printing it. Installs itself while it lives.
class RecordingPrintSink : public PrintSink
{
public:
    struct Job
    {
        ReportDocument document;
        bool showDialog = false;
        int pageCount() const { return document.pageCount(); }
        QStringList pageTexts(int page) const { return document.pages.value(page).texts(); }
    };

    RecordingPrintSink();
    ~RecordingPrintSink() override;
    bool print(const ReportDocument &document, bool showDialog, QWidget *parent) override;

    QList<Job> jobs;
    bool dialogAccepts = true; // the answer of the print dialog when a job asks for it

private:
    PrintSink *m_previous;
};
