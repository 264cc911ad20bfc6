/*
 * Asks the local CUPS server over IPP whether a queue accepts jobs and what state it is in, and
 * reads libcups's last status on this thread as the answer to a job just sent. cups() hands out
 * one function-local CupsPrintQueues made on first use. Answer sorts that status: anything past
 * the success range failed, and not-accepting-jobs is a refusal.
 */
#include "platform/report/PrintQueues.h"

#include <cups/cups.h>
#include <iterator>

bool PrintQueues::Answer::failed() const
{
    // IPP success statuses run from 0 up to ok-events-complete, so any larger status is an error.
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

bool PrintQueues::Answer::refused() const
{
    return status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS;
}

namespace {

class CupsPrintQueues : public PrintQueues
{
public:
    Queue queue(const QString &name) override
    {
        // Qt names an instance "queue/instance"; the state is the queue's.
        const QByteArray queueName = name.section(QLatin1Char('/'), 0, 0).toUtf8();
        char uri[HTTP_MAX_URI];
        // A name that cannot form the URI yields a default Queue with known false, so the caller
        // still sends the job.
        if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                ippPort(), "/printers/%s", queueName.constData())
            != HTTP_URI_STATUS_OK)
            return {};
        ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char *const wanted[] = { "printer-is-accepting-jobs", "printer-state" };
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
            int(std::size(wanted)), nullptr, wanted);
        ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        Queue q;
        // Only a successful reply sets known; an attribute missing from it keeps the defaults
        // (accepting jobs, Idle).
        if (response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
            q.known = true;
            if (ipp_attribute_t *a
                = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
                q.acceptingJobs = ippGetBoolean(a, 0);
            if (ipp_attribute_t *a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
                q.state = State(ippGetInteger(a, 0));
        }
        ippDelete(response);
        return q;
    }

    Answer jobAnswer(const QString &) override
    {
        // libcups keeps the last answer per thread; Qt's engine sent the job from this one.
        return { int(cupsLastError()), QString::fromUtf8(cupsLastErrorString()) };
    }
};

} // namespace

PrintQueues &PrintQueues::cups()
{
    static CupsPrintQueues system;
    return system;
}
