#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// A cupsd of the test's own, as Debian's cups-daemon installs it: its configuration, spool,
// logs and socket in one folder, nothing on the network, and its queues, each with a file in
// that folder as its device: the receipt roll `queue`, the default, and an office laser
// `officeQueue` and a label printer `labelQueue` when named. The drivers hand the pages to the
// device as they come, so the file holds the PDF the program sent, and keep the options of
// the job.
class PrivateCups
{
public:
    // Points libcups in this process, and the CUPS tools it runs, at the private cupsd's
    // socket. libcups reads where its server is once per thread: call this before anything in
    // the process asks CUPS or Qt for a printer.
    static void pointThisProcessAtIt();

    explicit PrivateCups(
        const QString &queue, const QString &officeQueue = {}, const QString &labelQueue = {});
    ~PrivateCups(); // stops cupsd and removes its folder

    // Starts cupsd and adds the queue. Returns why it could not, with the end of cupsd's error
    // log; empty when the queue is ready.
    QString start();
    void stop();

    // A receipt printer whose driver knows one paper, the 80 mm roll, and no custom sizes.
    const QString queue;
    // An office laser whose driver knows A4 (its default), A5 and Letter, and no custom sizes.
    const QString officeQueue;
    // A label printer whose driver knows 100 x 50 mm labels, wider than tall (its default), and
    // 100 x 150 mm, and takes sizes of its own up to 4 inches across.
    const QString labelQueue;
    // What a queue's device wrote for its last job; the default queue's with no name.
    QString deviceFile(const QString &queueName = {}) const;
    // The options the queue's driver got with its last job, as CUPS hands them to a driver
    // ("media=w283h142 ..."); empty when it got none.
    QString jobOptions(const QString &queueName = {}) const;

    // Runs a CUPS tool (lpadmin, cupsreject, lpstat...) against the private cupsd: empty when it
    // succeeded, else what it said. Its standard output goes to `output` when asked.
    QString run(const QString &tool, const QStringList &args, QString *output = nullptr);
    // A queue's jobs as lpstat shows them: "not-completed", "completed" or "all"; the default
    // queue's with no name. A list lpstat could not give fails the test.
    QStringList jobs(const QString &which, const QString &queueName = {});
    // Waits up to 20 s until a queue has no job left to do; returns the jobs it completed that
    // are not in `before` (its "all" list before the print).
    QStringList waitForJobs(const QStringList &before, const QString &queueName = {});
    // cupsd's own words: what it wrote to its console and the end of its error log.
    QString said();

private:
    QString writeConfiguration();
    QString addQueue(const QString &name, const QString &ppd);
    QString path(const QString &name) const;

    QString m_dir;
    QProcess m_cupsd;
    QByteArray m_console;
};

// The private cupsd of the whole test run, with the receipt roll "counter" as the default, the
// office laser "office" and the label printer "labels": started before the first test, stopped
// after the last. The process's libcups is pointed at it before main().
namespace CupsOfTheRun {
PrivateCups &cups();
// Why it could not start; empty when it runs.
QString startFailure();
} // namespace CupsOfTheRun
