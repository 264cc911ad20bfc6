/*
 * Tests that printing a report asks the scripted print queue about itself once, prints only if the
 * queue accepts jobs and is not stopped, and otherwise shows one warning box with a fixed text and
 * sends no job. The parameterised suite drives PrintReport through queue states, including changes
 * made between the question and the job through afterAsked. The viewer test takes the same path
 * through the print tool and printPages, with each print dialog accepted by script. The scripted
 * boxes, dialogs and queue are set up before any print is started.
 */
#include "ReportTestSupport.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/ScriptedPrintQueue.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"
#include "support/ReportFiles.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Expected whenever the queue does not accept jobs, even if it is also stopped, so refusal is
// reported first.
const QString Refused = QStringLiteral("เครื่องพิมพ์ kasmo ไม่รับงานพิมพ์ งานนี้จึงไม่ได้พิมพ์ "
                                       "กรุณาตั้งให้เครื่องพิมพ์รับงาน แล้วสั่งพิมพ์ใหม่");
// Expected when the queue accepts jobs but is stopped.
const QString Stopped
    = QStringLiteral("เครื่องพิมพ์ kasmo หยุดทำงานอยู่ งานนี้จึงไม่ได้ส่งไปพิมพ์ "
                     "กรุณาตรวจสอบสายและกระดาษ แล้วเปิดให้เครื่องพิมพ์ทำงานต่อ ก่อนสั่งพิมพ์ใหม่");
// Expected when the queue is unknown or is removed after the question.
const QString Failed = QStringLiteral("พิมพ์ไม่สำเร็จ กรุณาตรวจสอบเครื่องพิมพ์ kasmo");

using State = PrintQueues::State;

// The queue as the print finds it, what happens to it between the question and the job, and
// what the print comes to.
struct QueueCase
{
    const char *name;
    bool accepting;
    State state;
    bool exists;
    // Runs once the queue has been asked, so the job meets a changed queue; empty when nothing
    // changes.
    std::function<void(ScriptedPrintQueue &)> beforeTheJob;
    bool printed;
    const QString *told; // the box's text; nullptr: no box
    // Whether the queue ends up holding exactly one job.
    bool jobTaken;
};

void PrintTo(const QueueCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrintToQueue : public ::testing::TestWithParam<QueueCase>
{
};

TEST_P(PrintToQueue, PrintsOnlyWhatTheQueueWillPrintAndTellsTheRest)
{
    const QueueCase &c = GetParam();
    ScriptedMessageBoxes boxes;
    ScriptedPrintQueue cups;
    cups.acceptingJobs = c.accepting;
    cups.state = c.state;
    cups.exists = c.exists;
    // The hook captures c and cups by reference; both outlive the print call.
    if (c.beforeTheJob)
        cups.afterAsked = [&] { c.beforeTheJob(cups); };
    CountingReport report(40);

    EXPECT_EQ(report.PrintReport(false), c.printed);

    // Asked exactly once, even in cases where the job itself then fails.
    EXPECT_EQ(cups.timesAsked, 1);
    if (c.told) {
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, *c.told);
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
    } else {
        EXPECT_EQ(boxes.count(), 0);
    }
    // ASSERT stops the test here, so jobs[0] below is only read when a job exists.
    ASSERT_EQ(cups.jobs.size(), c.jobTaken ? 1 : 0);
    if (c.jobTaken) {
        // A taken job is sent to print at once, not held.
        EXPECT_FALSE(cups.jobs[0].held);
        // The PDF sent holds every page of the report's document.
        EXPECT_EQ(pdfInfo(cups.jobs[0].pdf).pages, report.document().pageCount());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(QueueStates, PrintToQueue, ::testing::Values(
    QueueCase{"idle", true, State::Idle, true, nullptr, true, nullptr, true},
    QueueCase{"busyWithAnotherJob", true, State::Processing, true, nullptr, true, nullptr, true},
    QueueCase{"rejectingJobs", false, State::Idle, true, nullptr, false, &Refused, false},
    QueueCase{"stopped", true, State::Stopped, true, nullptr, false, &Stopped, false},
    QueueCase{"rejectingAndStopped", false, State::Stopped, true, nullptr, false, &Refused, false},
    // The job's own answer tells what the question could not.
    QueueCase{"rejectsOnceAsked", true, State::Idle, true,
        [](ScriptedPrintQueue &q) { q.acceptingJobs = false; }, false, &Refused, false},
    QueueCase{"removedOnceAsked", true, State::Idle, true,
        [](ScriptedPrintQueue &q) { q.exists = false; }, false, &Failed, false},
    QueueCase{"unknownToCups", true, State::Idle, false, nullptr, false, &Failed, false}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

// The viewer's print tool asks the queue of the printer left chosen in the print dialog.
TEST(ViewerPrintToQueue, ThePrintToolTellsAQueueThatRefusesAndAStoppedOne)
{
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    ScriptedPrintQueue cups;
    ReportViewer viewer;
    CountingReport report(40);
    viewer.setReport(&report);
    PrepareViewerToolbar(&viewer);

    cups.acceptingJobs = false;
    // Each print opens its own dialog, so each needs its own scripted accept; the last check
    // counts three.
    dialogs.then([](QDialog *d) { d->accept(); });
    viewer.printTool()->trigger();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Refused);

    cups.acceptingJobs = true;
    cups.state = State::Stopped;
    dialogs.then([](QDialog *d) { d->accept(); });
    // A stopped queue makes printPages return false and queue nothing.
    EXPECT_FALSE(viewer.printPages());
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, Stopped);
    EXPECT_TRUE(cups.jobs.isEmpty());

    cups.state = State::Idle;
    dialogs.then([](QDialog *d) { d->accept(); });
    EXPECT_TRUE(viewer.printPages());
    // Success adds no box to the two already shown.
    EXPECT_EQ(boxes.count(), 2);
    ASSERT_EQ(cups.jobs.size(), 1);
    EXPECT_EQ(pdfInfo(cups.jobs[0].pdf).pages, report.document().pageCount());
    EXPECT_EQ(dialogs.opened, QList<QString>({ "QPrintDialog", "QPrintDialog", "QPrintDialog" }));
}

} // namespace
