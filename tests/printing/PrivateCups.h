#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// A cupsd of the test's own, as Debian's cups-daemon installs it: its configuration, spool,
// logs and socket in one folder, nothing on the network, and one queue, the default, whose
// device is a file in that folder. The queue's driver hands the pages to the device as they
// come, so the file holds the PDF the program sent.
class PrivateCups
{
public:
    // Points libcups in this process, and the CUPS tools it runs, at the private cupsd's
    // socket. libcups reads where its server is once per thread: call this before anything in
    // the process asks CUPS or Qt for a printer.
    static void pointThisProcessAtIt();

    explicit PrivateCups(const QString &queue);
    ~PrivateCups(); // stops cupsd and removes its folder

    // Starts cupsd and adds the queue. Returns why it could not, with the end of cupsd's error
    // log; empty when the queue is ready.
    QString start();
    void stop();

    const QString queue;
    QString deviceFile() const; // what the queue's device wrote for the last job

    // Runs a CUPS tool (lpadmin, cupsreject, lpstat...) against the private cupsd: empty when it
    // succeeded, else what it said. Its standard output goes to `output` when asked.
    QString run(const QString &tool, const QStringList &args, QString *output = nullptr);
    // The queue's jobs as lpstat shows them: "not-completed", "completed" or "all". A list
    // lpstat could not give fails the test.
    QStringList jobs(const QString &which);
    // cupsd's own words: what it wrote to its console and the end of its error log.
    QString said();

private:
    QString writeConfiguration();
    QString path(const QString &name) const;

    QString m_dir;
    QProcess m_cupsd;
    QByteArray m_console;
};
