// The receipt of a sale printed on a real CUPS: a cupsd of the test's own, the program's own
// printer (QtPrintSink, nothing standing in for CUPS), the cashier's F12 with print-at-once.
#include "PrivateCups.h"
#include "platform/report/PrintSink.h"
#include "receipt/SaleReceipt.h"
#include "sale/PageFixture.h"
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

class ReceiptOnCups : public SalePageTest, public ::testing::WithParamInterface<QueueCase>
{
protected:
    // One cupsd for the cases: each sets its queue's state afresh.
    void SetUp() override
    {
        SalePageTest::SetUp();
        m_windows = SalePage::windows();
        registerReceiptWindows();
        const QString startFailure = CupsOfTheRun::startFailure();
        ASSERT_TRUE(startFailure.isEmpty())
            << "The private cupsd could not start: " << startFailure.toStdString();
        cups = &CupsOfTheRun::cups();
        folder.db().execute(QStringLiteral("UPDATE tblSetPrint SET pauto = 1 WHERE PK = 1"));

        const auto *sink = dynamic_cast<const QtPrintSink *>(&PrintSink::instance());
        ASSERT_NE(sink, nullptr) << "a stand-in printer is installed";
        ASSERT_EQ(sink->queues, nullptr);
        ASSERT_TRUE(sink->pagesFile.isEmpty());
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), Queue)
            << "another default printer (~/.cups/lpoptions?)";
        for (const char *tool : { "cupsaccept", "cupsenable" })
            ASSERT_EQ(cups->run(QString::fromLatin1(tool), { Queue }), QString());
        QFile::remove(cups->deviceFile());
    }
    void TearDown() override
    {
        SalePage::setWindows(m_windows);
        SalePageTest::TearDown();
    }

    PrivateCups *cups = nullptr;
    SalePage::Windows m_windows;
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

} // namespace
