/*
 * Tests printing a sale's receipt: from a stored sale with no page, by F12 or Enter in the cash
 * box, through the preview when printing at once is off, under stored set-up checks, with printer
 * failures and refusing queues, and on each paper roll. The SaleReceiptPrint fixture registers
 * receipt windows for the sale page and restores the page's earlier windows on tear-down. Most
 * tests set the print-at-once flag in tblSetPrint, build a sale by scanning codes and press a key.
 * They then read the recording print sink, the scripted dialogs, the recorded messages and the
 * tblLog rows.
 */
#include "receipt/SaleReceipt.h"
#include "ReceiptFixture.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/ScriptedPrintQueue.h"
#include "platform/ui/DialogRunner.h"
#include "receipt/ReceiptLayout.h"
#include "receipt/ReceiptSetupStore.h"
#include "receipt/ReceiptWindow.h"
#include "sale/PageFixture.h"
#include "sale/SaleStore.h"
#include "support/ReportFiles.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QtMath>

namespace {

std::string joined(const QStringList &texts)
{
    // Joining with '|' turns each list into one string, so a mismatch shows both whole receipts in
    // a single failure message.
    return texts.join(QLatin1Char('|')).toStdString();
}

// A recording printer that also counts the receipt windows that exist while it prints.
class WindowCountingSink : public RecordingPrintSink
{
public:
    // Counts every live ReceiptWindow at the moment printing starts, then records the job as the
    // base sink does.
    bool print(const ReportDocument &document, bool showDialog, QWidget *parent) override
    {
        // Reset on each call so the count reflects only the latest print.
        windowsWhilePrinting = 0;
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<ReceiptWindow *>(w))
                ++windowsWhilePrinting;
        return RecordingPrintSink::print(document, showDialog, parent);
    }
    // Stays -1 when print was never called, which a test can tell apart from 0.
    int windowsWhilePrinting = -1;
};

// F12 on the sale page: the sale is stored, then its receipt prints.
class SaleReceiptPrint : public SalePageTest
{
protected:
    void SetUp() override
    {
        SalePageTest::SetUp();
        // Saved before registerReceiptWindows replaces them, so TearDown can hand the page's
        // earlier windows back to later tests.
        m_windows = SalePage::windows();
        registerReceiptWindows();
    }
    void TearDown() override
    {
        SalePage::setWindows(m_windows);
        SalePageTest::TearDown();
    }
    void printAtOnce(bool on)
    {
        // Sets the pauto flag on set-up row 1. When it is on, F12 prints with no dialog. When it
        // is off, a modal receipt preview opens first.
        folder.db().execute(
            QStringLiteral("UPDATE tblSetPrint SET pauto = ?1 WHERE PK = 1"), { on ? 1 : 0 });
    }
    // Three lines, a discount of 5 baht, the cash box left empty.
    void threeLineSale()
    {
        open();
        scan(QStringLiteral("AB1"));
        scan(QStringLiteral("CD2"));
        scan(QStringLiteral("A_1"));
        // A_1 scanned twice merges into one row of quantity 2, so four scans give the three grid
        // rows asserted below.
        scan(QStringLiteral("A_1"));
        choose(discountKind(page), 1);
        typeInto(discountBox(page), QStringLiteral("5"));
        // An empty cash box makes the receipt show 0.00 received.
        cashBox(page)->clear();
        ASSERT_EQ(saleGrid(page)->maxRows(), 3);
        // Net and change are read from the page's own labels, so expectedTexts compares against
        // whatever the page computed.
        net = netLabel(page)->text();
        change = changeLabel(page)->text();
    }
    // One tblLog row is stored per sale line, so the three-line sale stores 3.
    qint64 storedLines() { return dbInt(QStringLiteral("SELECT count(*) FROM tblLog")); }

    // The receipt's texts in print order: header lines, then for each grid row its quantity, name
    // and amount, then discount, totals, time and footer.
    QStringList expectedTexts(const QString &receiptNo) const
    {
        return {
            QStringLiteral("ร้านค้าตัวอย่าง"),
            QStringLiteral("ใบเสร็จรับชำระเงิน / อย่างย่อ"),
            QStringLiteral("ใบเสร็จเลขที่ ") + receiptNo,
            QStringLiteral("รายการสินค้า"),
            QStringLiteral("จำนวนเงิน"),
            // The top grid row, the line entered last, first.
            QStringLiteral("2"),
            QStringLiteral("ปากกา des A_1"),
            QStringLiteral("40.00"),
            QStringLiteral("1"),
            QStringLiteral("น้ำดื่ม des CD2"),
            QStringLiteral("35.50"),
            QStringLiteral("1"),
            QStringLiteral("สบู่เหลว des AB1"),
            QStringLiteral("120.00"),
            QStringLiteral("ส่วนลด 5.00 บาท"),
            QStringLiteral("รวมเป็นเงิน ") + net + QStringLiteral(" บาท"),
            QStringLiteral("รับเงินมา 0.00 บาท"),
            QStringLiteral("เงินทอน ") + change + QStringLiteral(" บาท"),
            QStringLiteral("14/05/2020 10:30:00"),
            QStringLiteral("โปรดเก็บไว้เป็นหลักฐาน ขอบคุณที่ใช้บริการ"),
        };
    }

    WindowCountingSink sink;
    ScriptedDialogs dialogs;
    QString net, change;
    SalePage::Windows m_windows;
};

TEST_F(SaleReceiptPrint, AStoredSaleRendersWithoutAnyPage)
{
    // The three-line sale built by the sale's rules alone, as the page would have stored it.
    StoredSale stored;
    // Built with the same four scans as threeLineSale, A_1 twice, so the expected texts show one
    // row of quantity 2.
    for (const char *code : { "AB1", "CD2", "A_1", "A_1" })
        addProduct(stored.sale, *findProductByCode(folder.db(), QString::fromLatin1(code)));
    stored.sale.discountFigure = Currency::fromWhole(5);
    stored.receiptNo = QStringLiteral("INV-630500001");
    stored.time = Clock::now();
    // No page exists to read labels from, so net and change are given by hand: 120.00 + 35.50 +
    // 40.00 less the 5 discount is 190.50.
    net = QStringLiteral("190.50");
    change = QStringLiteral("0.00");
    ASSERT_EQ(page, nullptr);

    // Starts from the designed defaults, and read then overwrites them with stored row values.
    ReceiptSetup setUp = ReceiptSetup::designed();
    ReceiptSetupStore(folder.db()).read(setUp);
    ReceiptLayout receipt(setUp, &stored, ReceiptSource::Sale);
    receipt.initialize();
    EXPECT_EQ(joined(receipt.run().texts()), joined(expectedTexts(stored.receiptNo)));
}

TEST_F(SaleReceiptPrint, PrintAtOnceGoesStraightToThePrinter)
{
    printAtOnce(true);
    threeLineSale();
    press(Qt::Key_F12);
    // The first sale stored in the test folder gets this receipt number.
    const QString no = QStringLiteral("INV-630500001");

    ASSERT_EQ(sink.jobs.size(), 1);
    EXPECT_FALSE(sink.jobs[0].showDialog);
    EXPECT_EQ(sink.jobs[0].pageCount(), 1);
    EXPECT_EQ(joined(sink.jobs[0].document.texts()), joined(expectedTexts(no)));
    EXPECT_TRUE(dialogs.opened.isEmpty()); // no window shown
    // A count of 0 while printing shows no receipt window was even constructed, not merely left
    // hidden.
    EXPECT_EQ(sink.windowsWhilePrinting, 0); // nor built
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<ReceiptWindow *>(w) && w->isVisible());
    EXPECT_EQ(msgs.count(), 0);

    EXPECT_EQ(storedLines(), 3);
    // Every stored line carries the receipt number in Lno.
    EXPECT_EQ(dbInt(QStringLiteral("SELECT count(*) FROM tblLog WHERE Lno = ?1"), { no }), 3);
    EXPECT_EQ(saleGrid(page)->maxRows(), 0); // emptied after the receipt
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
}

TEST_F(SaleReceiptPrint, EnterInTheCashBoxPrintsToo)
{
    printAtOnce(true);
    threeLineSale();
    // With 1000 received, the receipt shows it with a thousands separator, as 1,000.00.
    typeInto(cashBox(page), QStringLiteral("1000"));
    QTest::keyClick(cashBox(page), Qt::Key_Return);
    ASSERT_EQ(sink.jobs.size(), 1);
    EXPECT_TRUE(sink.jobs[0].document.texts().contains(QStringLiteral("รับเงินมา 1,000.00 บาท")));
    EXPECT_EQ(storedLines(), 3);
}

TEST_F(SaleReceiptPrint, WithoutPrintAtOnceThePreviewOpensOnTheStoredSale)
{
    printAtOnce(false);
    threeLineSale();
    qint64 linesWhileOpen = -1;
    QStringList previewTexts;
    // Runs while the modal preview is open, before press returns, so the stored-lines count shows
    // the sale is stored before the preview appears.
    dialogs.then([&](QDialog *d) {
        auto *w = qobject_cast<ReceiptWindow *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isModal());
        linesWhileOpen = storedLines();
        previewTexts = viewer(w, "receiptViewer")->document().texts();
        // The viewer's print tool asks for the printer first.
        viewer(w, "receiptViewer")->printTool()->trigger();
    });
    press(Qt::Key_F12);
    ASSERT_EQ(dialogs.opened.size(), 1);
    EXPECT_EQ(linesWhileOpen, 3);
    EXPECT_EQ(joined(previewTexts), joined(expectedTexts(QStringLiteral("INV-630500001"))));
    ASSERT_EQ(sink.jobs.size(), 1);
    // A print from the preview's tool asks for a printer, unlike printing at once.
    EXPECT_TRUE(sink.jobs[0].showDialog);
    EXPECT_EQ(saleGrid(page)->maxRows(), 0);
}

// Printing at once checks the stored set-up as the window's save-or-preview does: its messages
// show, a replacement is stored when the check goes on, and the receipt prints what it fixed.
struct StoredSetUpCase
{
    const char *name;
    const char *update; // run on row 1 before F12
    const char *message; // nullptr: none
    const char *column;
    const char *storedAfter;
    // Twips are 1/1440 inch, so a width of w cm is w / 2.54 × 1440 twips: 8.0 cm gives 4535.433
    // and 6.0 cm gives 3401.575.
    double paperWidth; // twips
    const char *printed; // a text on the receipt, or nullptr
};

class PrintAtOnceChecks : public SaleReceiptPrint,
                          public ::testing::WithParamInterface<StoredSetUpCase>
{
};

// Cases: width 150 warns and stores 8.0. An empty totals size with a padded width stays unchanged.
// A blank first line warns. A padded width alone is stored trimmed. CR/LF and lone CR become
// newlines, a no-break space becomes a space, and outer spaces are trimmed.
TEST_P(PrintAtOnceChecks, StoredSetUp)
{
    const StoredSetUpCase &c = GetParam();
    printAtOnce(true);
    // The case's update runs before the sale, so F12 reads the altered set-up.
    folder.db().execute(QString::fromUtf8(c.update));
    threeLineSale();
    press(Qt::Key_F12);
    ASSERT_EQ(sink.jobs.size(), 1);
    EXPECT_FALSE(sink.jobs[0].showDialog);
    EXPECT_TRUE(dialogs.opened.isEmpty());
    // The printed width is the checked width, not necessarily the stored one; the footer case
    // prints at 3968.504, which is 7.0 cm.
    EXPECT_NEAR(sink.jobs[0].document.paperSize.width(), c.paperWidth, 0.01);
    if (c.printed) {
        EXPECT_TRUE(sink.jobs[0].document.texts().contains(QString::fromUtf8(c.printed)));
    }
    if (c.message) {
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานสถานะ"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    } else {
        EXPECT_EQ(msgs.count(), 0);
    }
    // Reads back the one column the case names, to see whether a replacement was stored.
    const QVariant stored
        = folder.db().scalar(QStringLiteral("SELECT %1 FROM tblSetPrint WHERE PK = 1")
                                 .arg(QString::fromLatin1(c.column)));
    EXPECT_EQ(stored.toString(), QString::fromUtf8(c.storedAfter));
    EXPECT_EQ(storedLines(), 3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SaleReceipt, PrintAtOnceChecks, ::testing::Values(
    StoredSetUpCase{"widthTooWide", "UPDATE tblSetPrint SET paperW = '150'",
        "ขนาดกระดาษ ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 1 และ มากสุด = 100", "paperW", "8.0",
        4535.433, nullptr},
    StoredSetUpCase{"totalsSizeEmpty", "UPDATE tblSetPrint SET fsize2 = '', paperW = ' 6.0 '",
        nullptr, "paperW", " 6.0 ", 3401.575, nullptr},
    StoredSetUpCase{"firstLineBlank", "UPDATE tblSetPrint SET text1 = '  ', paperW = ' 6.0 '",
        "กรุณาระบุ ( ข้อความบรรทัด 1 ) ที่ต้องการ  ก่อนเริ่มแสดงตัวอย่าง...", "text1", "  ",
        3401.575, nullptr},
    StoredSetUpCase{"paddedWidth", "UPDATE tblSetPrint SET paperW = ' 6.0 '", nullptr, "paperW",
        "6.0", 3401.575, nullptr},
    StoredSetUpCase{"footerOfTheOldProgram",
        "UPDATE tblSetPrint SET text3 = ' ขอบคุณ' || char(13) || char(10) || 'ครับ' || "
        "char(160) || char(13) || 'x '", nullptr, "text3", "ขอบคุณ\nครับ \nx", 3968.504,
        "ขอบคุณ\nครับ \nx"}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SaleReceiptPrint, F9PrintsNothing)
{
    printAtOnce(true);
    threeLineSale();
    // F9 stores the sale but prints nothing and opens no window.
    press(Qt::Key_F9);
    EXPECT_TRUE(sink.jobs.isEmpty());
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_EQ(storedLines(), 3);
}

TEST_F(SaleReceiptPrint, AFailedPrintIsToldAndTheSaleStaysStored)
{
    printAtOnce(true);
    threeLineSale();
    QtPrintSink noPrinter;
    // An empty default printer name makes the real Qt sink fail to print.
    noPrinter.defaultPrinter = [] { return QString(); };
    PrintSink::install(&noPrinter);
    press(Qt::Key_F12);
    // The recording sink is reinstalled before the assertions, since a failing ASSERT would return
    // early and leave the failing sink installed.
    PrintSink::install(&sink);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_EQ(storedLines(), 3);
    EXPECT_EQ(saleGrid(page)->maxRows(), 0);
}

// A receipt the printer's queue will not print now is told, naming the printer; the sale is
// stored once all the same and the page is ready for the next customer.
TEST_F(SaleReceiptPrint, AQueueThatRefusesOrHasStoppedIsToldAndThePageServesTheNextCustomer)
{
    printAtOnce(true);
    ScriptedPrintQueue cups;
    open();
    struct Turn
    {
        const char *queue;
        bool accepting;
        PrintQueues::State state;
        QString told; // empty: printed without a word
    };
    // Three sales on the same page: the queue first refuses jobs, then is stopped, then accepts
    // again. Only the last one prints.
    const Turn turns[] = {
        { "rejecting jobs", false, PrintQueues::State::Idle,
            QStringLiteral("เครื่องพิมพ์ kasmo ไม่รับงานพิมพ์ งานนี้จึงไม่ได้พิมพ์ "
                           "กรุณาตั้งให้เครื่องพิมพ์รับงาน แล้วสั่งพิมพ์ใหม่") },
        { "stopped", true, PrintQueues::State::Stopped,
            QStringLiteral("เครื่องพิมพ์ kasmo หยุดทำงานอยู่ งานนี้จึงไม่ได้ส่งไปพิมพ์ "
                           "กรุณาตรวจสอบสายและกระดาษ แล้วเปิดให้เครื่องพิมพ์ทำงานต่อ "
                           "ก่อนสั่งพิมพ์ใหม่") },
        { "started again", true, PrintQueues::State::Idle, QString() },
    };
    int receipts = 0;
    for (const Turn &t : turns) {
        SCOPED_TRACE(t.queue);
        cups.acceptingJobs = t.accepting;
        cups.state = t.state;
        msgs.clear();
        // Two lines per sale, so each receipt number should own exactly 2 tblLog rows.
        scan(QStringLiteral("AB1"));
        scan(QStringLiteral("A_1"));
        press(Qt::Key_F12);
        ++receipts;

        if (t.told.isEmpty()) {
            EXPECT_EQ(msgs.count(), 0);
            ASSERT_EQ(cups.jobs.size(), 1);
            // pdftotext extracts the job PDF's text to standard output, which must contain the
            // latest receipt number.
            EXPECT_TRUE(
                runTool(QStringLiteral("pdftotext"), { cups.jobs[0].pdf, QStringLiteral("-") })
                    .contains(lastReceiptNo()));
        } else {
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, t.told);
            EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
            EXPECT_TRUE(cups.jobs.isEmpty());
        }
        // Distinct receipt numbers grow by one each turn, so an unprinted sale is still stored
        // exactly once.
        EXPECT_EQ(dbInt(QStringLiteral("SELECT count(DISTINCT Lno) FROM tblLog")), receipts);
        EXPECT_EQ(dbInt(QStringLiteral("SELECT count(*) FROM tblLog WHERE Lno = ?1"),
                      { lastReceiptNo() }),
            2);
        EXPECT_EQ(saleGrid(page)->maxRows(), 0);
        EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
        // Focus returns to the code box, ready for the next customer's scan.
        EXPECT_EQ(QApplication::focusWidget(), codeBox(page));
    }
    // The queue is consulted once per F12, three times in all.
    EXPECT_EQ(cups.timesAsked, 3);
}

TEST_F(SaleReceiptPrint, TheSetUpOpensWithTheSamples)
{
    open();
    QStringList texts;
    dialogs.then([&](QDialog *d) {
        EXPECT_TRUE(d->isVisible());
        texts = viewer(d, "receiptViewer")->document().texts();
        EXPECT_TRUE(saveScreenshot(d->grab(), QStringLiteral("receipt-setup.png")));
    });
    openReceiptSetUp(page);
    // The set-up preview shows a sample receipt with this receipt number.
    EXPECT_TRUE(texts.contains(QStringLiteral("ใบเสร็จเลขที่ INV-888888888")));
}

// The page the printer gets on each roll the set-up offers: the roll's size, and every mark on
// it inside the side margins, so nothing is cut off, a long name wrapped on the narrow roll too.
TEST_F(SaleReceiptPrint, TheReceiptFitsEachRoll)
{
    struct Roll
    {
        const char *name;
        const char *width; // cm, as the set-up's paper buttons store it
        double paperWidth; // twips
    };
    const Roll rolls[] = { { "80mm", "7.0", 3968.504 }, { "58mm", "5.0", 2834.646 } };
    // A long name forces wrapping, which matters most on the 5 cm roll.
    addTestProduct(folder.db(),
        { .pk = 4,
            .code = "EF3",
            .name = "น้ำยาล้างจานกลิ่นมะนาวสูตรเข้มข้นขวดใหญ่พิเศษ",
            .sell = 1250.75,
            .stock = 20 });
    printAtOnce(true);
    open();
    for (const Roll &r : rolls) {
        SCOPED_TRACE(r.name);
        // Each roll sets the width in cm and a 20 cm height on row 1 before its own sale.
        folder.db().execute(
            QStringLiteral("UPDATE tblSetPrint SET paperW = ?1, paperH = '20.0' WHERE PK = 1"),
            { QString::fromLatin1(r.width) });
        // The grid is emptied after each F12, so each roll's receipt holds these four lines only.
        for (const char *code : { "AB1", "CD2", "EF3", "A_1" })
            scan(QString::fromLatin1(code));
        press(Qt::Key_F12);
        ASSERT_FALSE(sink.jobs.isEmpty());
        const ReportDocument &printed = sink.jobs.last().document;
        ASSERT_EQ(printed.pageCount(), 1);
        EXPECT_NEAR(printed.paperSize.width(), r.paperWidth, 0.01);
        EXPECT_TRUE(printed.texts().contains(QStringLiteral("ใบเสร็จเลขที่ ") + lastReceiptNo()));

        // A thermal head's 203 dots an inch; the side margins are 0.3 cm.
        const QImage image = printed.pageImage(0, 203);
        // At 203 dpi a 0.3 cm margin is 0.3 / 2.54 × 203 ≈ 23.98 pixels. Floor gives 23, and the
        // minus 1 allows one pixel of rounding, so 22.
        const int margin = qFloor(0.3 / 2.54 * 203) - 1;
        // Both bounds start beyond any pixel, so the first dark pixel sets both.
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        EXPECT_GE(left, margin);
        EXPECT_LT(right, image.width() - margin);
        EXPECT_TRUE(saveScreenshot(image, QStringLiteral("receipt-%1.png").arg(r.name)));
    }
    // No warning or error was shown for either roll.
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
