// The receipt of a sale printed on a real CUPS: a cupsd of the test's own, the program's own
// printer (QtPrintSink, nothing standing in for CUPS), the cashier's F12 with print-at-once.
#include "PrintedPages.h"
#include "PrivateCups.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DialogRunner.h"
#include "receipt/ReceiptWindow.h"
#include "receipt/SaleReceipt.h"
#include "sale/PageFixture.h"
#include "sale/SaleStore.h"
#include "support/FindControl.h"
#include "support/ReportFiles.h"
#include "support/Screenshots.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace {

const QString Queue = QStringLiteral("counter");

const QString Refused = QStringLiteral("เครื่องพิมพ์ counter ไม่รับงานพิมพ์ งานนี้จึงไม่ได้พิมพ์ "
                                       "กรุณาตั้งให้เครื่องพิมพ์รับงาน แล้วสั่งพิมพ์ใหม่");
const QString Stopped
    = QStringLiteral("เครื่องพิมพ์ counter หยุดทำงานอยู่ งานนี้จึงไม่ได้ส่งไปพิมพ์ "
                     "กรุณาตรวจสอบสายและกระดาษ แล้วเปิดให้เครื่องพิมพ์ทำงานต่อ ก่อนสั่งพิมพ์ใหม่");

// The queue as F12 finds it: the CUPS tool that put it so, and the box that says the receipt
// did not print.
struct QueueCase
{
    const char *name;
    const char *tool; // nullptr: taking jobs and running
    const QString *told; // nullptr: printed without a word
};

void PrintTo(const QueueCase &c, std::ostream *os)
{
    *os << c.name;
}

// F12 with print-at-once on the run's cupsd: one cupsd for every case, each setting the state of
// its queue afresh.
class AtOnceOnCups : public SalePageTest
{
protected:
    void SetUp() override
    {
        SalePageTest::SetUp();
        m_windows = SalePage::windows();
        const QString startFailure = CupsOfTheRun::startFailure();
        ASSERT_TRUE(startFailure.isEmpty())
            << "The private cupsd could not start: " << startFailure.toStdString();
        cups = &CupsOfTheRun::cups();
        folder.db().execute(QStringLiteral("UPDATE tblSetPrint SET pauto = 1 WHERE PK = 1"));

        const auto *sink = dynamic_cast<const QtPrintSink *>(&PrintSink::instance());
        ASSERT_NE(sink, nullptr) << "a stand-in printer is installed";
        ASSERT_EQ(sink->queues, nullptr);
        ASSERT_TRUE(sink->pagesFile.isEmpty());
    }
    void TearDown() override
    {
        SalePage::setWindows(m_windows);
        SalePageTest::TearDown();
    }
    // The queue takes jobs and runs, and its device has no file yet.
    void ready(const QString &queue)
    {
        for (const char *tool : { "cupsaccept", "cupsenable" })
            ASSERT_EQ(cups->run(QString::fromLatin1(tool), { queue }), QString());
        QFile::remove(cups->deviceFile(queue));
    }

    PrivateCups *cups = nullptr;
    SalePage::Windows m_windows;
};

class ReceiptOnCups : public AtOnceOnCups, public ::testing::WithParamInterface<QueueCase>
{
protected:
    void SetUp() override
    {
        AtOnceOnCups::SetUp();
        if (HasFatalFailure())
            return;
        registerReceiptWindows();
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), Queue)
            << "another default printer (~/.cups/lpoptions?)";
        ready(Queue);
    }
};

TEST_P(ReceiptOnCups, F12PrintsTheReceiptOrTellsWhyItCannot)
{
    const QueueCase &c = GetParam();
    if (c.tool) {
        ASSERT_EQ(cups->run(QString::fromLatin1(c.tool), { Queue }), QString());
    }
    const QStringList before = cups->jobs(QStringLiteral("all"));
    open();
    scan(QStringLiteral("AB1"));
    scan(QStringLiteral("A_1"));
    press(Qt::Key_F12);

    // Stored once whatever the printer did; the page is ready for the next customer.
    const QString no = lastReceiptNo();
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(dbInt(QStringLiteral("SELECT count(*) FROM tblLog WHERE Lno = ?1"), { no }), 2);
    EXPECT_EQ(saleGrid(page)->maxRows(), 0);

    if (c.told) {
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, *c.told);
        EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
        EXPECT_EQ(cups->jobs(QStringLiteral("all")), before);
        EXPECT_FALSE(QFileInfo::exists(cups->deviceFile()));
        return;
    }

    EXPECT_EQ(msgs.count(), 0) << (msgs.count() ? msgs.last().text.toStdString() : "");
    const QStringList done = cups->waitForJobs(before);
    ASSERT_EQ(done.size(), 1) << "the job did not complete within 20 s"
                              << cups->said().toStdString();

    // The device got the receipt as the program drew it: one 7.0 x 20.0 cm page.
    const QString printed = cups->deviceFile();
    const PdfInfo info = pdfInfo(printed);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.width, 198.425, 0.6);
    EXPECT_NEAR(info.height, 566.929, 0.6);
    EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), { printed, QStringLiteral("-") }).contains(no))
        << "no " << no.toStdString() << " in what the device got";

    if (!screenshotFolder().isEmpty()) {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("printed"));
        runTool(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("203"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), printed, base });
        EXPECT_TRUE(saveScreenshot(
            QImage(base + QStringLiteral(".png")), QStringLiteral("receipt-printed-by-cups.png")));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Queue, ReceiptOnCups, ::testing::Values(
    QueueCase{"accepting", nullptr, nullptr},
    QueueCase{"rejecting", "cupsreject", &Refused},
    QueueCase{"stopped", "cupsdisable", &Stopped}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

// A receipt set-up paper printed at once: it goes on its own paper as the set-up gives it, width
// across and length down, where the printer can take it or it fits on the printer's paper;
// larger than the paper of a printer that takes no size of its own, it comes out whole on that
// paper.
struct AtOnceCase
{
    const char *name;
    const char *width; // cm, as typed in the set-up
    const char *length;
    const char *queue; // the default printer
    QSizeF paper; // points, the page the printer gets
    double scale; // the receipt's size on it
    QSizeF media; // the size the driver is asked for; empty: the printer's own paper
};

void PrintTo(const AtOnceCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReceiptPaperAtOnce : public AtOnceOnCups, public ::testing::WithParamInterface<AtOnceCase>
{
protected:
    void SetUp() override
    {
        AtOnceOnCups::SetUp();
        if (HasFatalFailure())
            return;
        // The page prints the stored sale at once; the test keeps the sale to see its preview.
        SalePage::Windows w = m_windows;
        w.printReceipt = [this](QWidget *parent, const StoredSale &sale) {
            printSaleReceipt(parent, sale);
            stored = std::make_unique<StoredSale>(sale);
        };
        SalePage::setWindows(w);
    }
    void TearDown() override
    {
        if (cups) {
            EXPECT_EQ(
                cups->run(QStringLiteral("lpadmin"), { QStringLiteral("-d"), Queue }), QString());
        }
        AtOnceOnCups::TearDown();
    }
    // The receipt of the stored sale as its preview shows it.
    ReportDocument previewed()
    {
        folder.db().execute(QStringLiteral("UPDATE tblSetPrint SET pauto = 0 WHERE PK = 1"));
        ReportDocument shown;
        ScriptedDialogs dialogs;
        dialogs.then([&](QDialog *d) {
            auto *w = qobject_cast<ReceiptWindow *>(d);
            ASSERT_NE(w, nullptr);
            shown = control<ReportViewer>(w, QStringLiteral("receiptViewer"))->document();
        });
        printSaleReceipt(nullptr, *stored);
        return shown;
    }

    std::unique_ptr<StoredSale> stored;
};

TEST_P(ReceiptPaperAtOnce, ComesOutWholeOnItsPaperOrThePrinters)
{
    const AtOnceCase &c = GetParam();
    const QString queue = QString::fromLatin1(c.queue);
    ready(queue);
    ASSERT_EQ(cups->run(QStringLiteral("lpadmin"), { QStringLiteral("-d"), queue }), QString());
    folder.db().execute(
        QStringLiteral("UPDATE tblSetPrint SET paperW = ?1, paperH = ?2 WHERE PK = 1"),
        { QString::fromLatin1(c.width), QString::fromLatin1(c.length) });
    const QStringList before = cups->jobs(QStringLiteral("all"), queue);
    open();
    scan(QStringLiteral("AB1"));
    scan(QStringLiteral("A_1"));
    press(Qt::Key_F12);
    EXPECT_EQ(msgs.count(), 0) << (msgs.count() ? msgs.last().text.toStdString() : "");
    ASSERT_NE(stored, nullptr) << "no sale stored";
    const QStringList done = cups->waitForJobs(before, queue);
    ASSERT_EQ(done.size(), 1) << "the job did not complete within 20 s"
                              << cups->said().toStdString();

    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("receipt.pdf"));
    const ReportDocument shown = previewed();
    QString error;
    ASSERT_TRUE(exportPdf(shown, exported, &error)) << error.toStdString();
    expectDrawnAt(cups->deviceFile(queue), exported, c.paper, c.scale);
    if (!c.media.isEmpty()) {
        const QString options = cups->jobOptions(queue);
        const QRegularExpression custom(QStringLiteral(R"(media=Custom\.([\d.]+)x([\d.]+))"));
        const QRegularExpressionMatch asked = custom.match(options);
        ASSERT_TRUE(asked.hasMatch()) << "the driver got: " << options.toStdString();
        EXPECT_NEAR(asked.captured(1).toDouble(), c.media.width(), 0.5);
        EXPECT_NEAR(asked.captured(2).toDouble(), c.media.height(), 0.5);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paper, ReceiptPaperAtOnce, ::testing::Values(
    AtOnceCase{"WiderThanTallOnTheOffice", "15.0", "7.6", "office", QSizeF(425.2, 215.4), 1.0,
        QSizeF(425.2, 215.4)},
    AtOnceCase{"A5OnTheRoll", "14.8", "21.0", "counter", QSizeF(227, 841), 227 / 419.5, {}}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

} // namespace
