/*
 * Plays a CUPS queue for tests: the constructor installs its QtPrintSink, spooling to job.pdf in a
 * temporary directory, and the destructor puts the earlier sink back. jobAnswer() keeps the
 * spooled file as a numbered job or removes it with the IPP status the scripted state calls for.
 */
#include "platform/report/ScriptedPrintQueue.h"

#include <QFile>
#include <cups/ipp.h>

ScriptedPrintQueue::ScriptedPrintQueue(const QString &queueName)
    : name(queueName)
{
    sink.defaultPrinter = [this] { return name; };
    sink.queues = this;
    sink.pagesFile = m_dir.filePath(QStringLiteral("job.pdf"));
    m_previous = PrintSink::install(&sink);
}

ScriptedPrintQueue::~ScriptedPrintQueue()
{
    PrintSink::install(m_previous);
}

PrintQueues::Queue ScriptedPrintQueue::queue(const QString &queueName)
{
    ++timesAsked;
    Queue q;
    // Only the part before '/' is compared, so a name with an instance matches its queue.
    if (exists && queueName.section(QLatin1Char('/'), 0, 0) == name)
        q = { true, acceptingJobs, state };
    // Runs after the answer is built, so its changes show on the next ask or in jobAnswer.
    if (afterAsked)
        afterAsked();
    return q;
}

PrintQueues::Answer ScriptedPrintQueue::jobAnswer(const QString &queueName)
{
    QFile pages(sink.pagesFile); // what QPainter spooled
    if (!pages.exists())
        return { IPP_STATUS_ERROR_NOT_FOUND, QStringLiteral("No such file or directory") };
    if (!exists || queueName.section(QLatin1Char('/'), 0, 0) != name) {
        pages.remove();
        return { IPP_STATUS_ERROR_NOT_FOUND,
            QStringLiteral("The printer or class does not exist.") };
    }
    if (!acceptingJobs) {
        pages.remove();
        return { IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
            QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(name) };
    }
    // Renamed so that the next spool to job.pdf cannot overwrite it; jobs are numbered from 1.
    const QString kept = m_dir.filePath(QStringLiteral("job-%1.pdf").arg(jobs.size() + 1));
    pages.rename(kept);
    jobs.append({ kept, state == State::Stopped });
    return { IPP_STATUS_OK, QStringLiteral("successful-ok") };
}
