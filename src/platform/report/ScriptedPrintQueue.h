#pragma once
#include "platform/report/PrintQueues.h"
#include "platform/report/PrintSink.h"

#include <QList>
#include <QTemporaryDir>
#include <functional>

// A CUPS queue for tests, answering as cupsd 2.4 does. A queue that rejects jobs (cupsreject)
// says printer-is-accepting-jobs false and refuses a job sent anyway with
// server-error-not-accepting-jobs; a stopped queue (cupsdisable, or a printer that failed) says
// printer-state 5, still takes a job and holds it; a removed queue is not found. While it lives
// the program's own QtPrintSink is installed with this queue as the default printer; the pages
// of each job it takes are kept in a PDF file.
class ScriptedPrintQueue : public PrintQueues
{
public:
    explicit ScriptedPrintQueue(const QString &name = QStringLiteral("kasmo"));
    ~ScriptedPrintQueue() override;

    Queue queue(const QString &name) override;
    Answer jobAnswer(const QString &name) override;

    const QString name;
    bool acceptingJobs = true; // cupsaccept, cupsreject
    State state = State::Idle; // cupsenable, cupsdisable
    bool exists = true; // lpadmin -x
    // Runs each time the queue's state is asked: what happens to the queue before the job comes.
    std::function<void()> afterAsked;
    int timesAsked = 0;

    struct Job
    {
        QString pdf; // the pages
        bool held = false; // waiting in a stopped queue
    };
    QList<Job> jobs; // the jobs the queue took, in order

    QtPrintSink sink; // installed while the queue lives

private:
    QTemporaryDir m_dir;
    PrintSink *m_previous = nullptr;
};
