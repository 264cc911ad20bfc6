#pragma once
#include <QString>

// What the print system (CUPS) says of a printer's queue before a job goes to it, and what it
// answered to the job. Qt's printer state cannot tell: its CUPS engine drops CUPS's answer, so
// QPainter::end() succeeds for a job the queue refused. The program asks CUPS; tests ask a
// stand-in that answers as CUPS does (ScriptedPrintQueue).
class PrintQueues
{
public:
    enum class State { Idle = 3, Processing = 4, Stopped = 5 }; // printer-state

    struct Queue
    {
        bool known = false; // false: CUPS could not be asked or has no such queue
        bool acceptingJobs = true; // printer-is-accepting-jobs
        State state = State::Idle;
    };

    struct Answer
    {
        int status = 0; // the IPP status (ipp_status_t)
        QString text; // CUPS's words for it
        bool failed() const;
        bool refused() const; // server-error-not-accepting-jobs
    };

    virtual ~PrintQueues() = default;
    // A queue by the name Qt gives the printer ("queue" or "queue/instance").
    virtual Queue queue(const QString &name) = 0;
    // CUPS's answer to the job that QPainter::end() has just sent to the queue from this thread.
    virtual Answer jobAnswer(const QString &name) = 0;

    // The system's CUPS, through libcups.
    static PrintQueues &cups();
};
