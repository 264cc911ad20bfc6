/*
 * Drives the stock report viewer the way a user would and checks what comes out. Each test builds
 * a report source from fixed rows or a goods-received document, loads it into a viewer, and checks
 * the shown pages, the window's layout and placement, printing, and the PDF and Excel exports. The
 * fixture pins the clock, so the printed transaction time and the proposed file name are the same
 * on every run. It also swaps in scripted message boxes, modal dialogs, file dialogs and a
 * recording print sink, so no test needs a person. A save dialog takes its answers from a queue
 * filled before each button click. Every written file is read back with outside readers, and the
 * tests check the result against the source's rows.
 */
#include "stock/StockReportViewer.h"
#include "FixedRows.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacement.h"
#include "stock/StockReportLayout.h"
#include "support/FindControl.h"
#include "support/ReportFiles.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Finds the viewer's page view by its object name. The tests read the page count, the toolbar
// tools and the geometry through it.
ReportViewer *shownPages(const StockReportViewer *w)
{
    return control<ReportViewer>(w, "reportViewer");
}
// The export buttons are also found by name. Clicking them with QTest runs the whole save path,
// file dialog included.
QPushButton *excelButton(const StockReportViewer *w)
{
    return control<QPushButton>(w, "excelButton");
}
QPushButton *pdfButton(const StockReportViewer *w)
{
    return control<QPushButton>(w, "pdfButton");
}

// Every test shares one temporary folder, a fixed clock and the scripted UI pieces, so exports and
// dialogs need no person and leave nothing behind.
class StockReportViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed time shows up in printed headings, in PDF text and in the proposed file name,
        // and the expectations below match it exactly.
        Clock::setFixed(QDateTime(QDate(2026, 12, 8), QTime(23, 5, 9)));
        // Every export writes into this folder. A folder that could not be made would send every
        // path elsewhere, so the test stops here.
        ASSERT_TRUE(dir.isValid());
    }
    // Clears the fixed clock so that later tests in the same process see the real time.
    void TearDown() override { Clock::clearFixed(); }
    // Joins a bare file name onto the temporary folder. The save dialog is answered with paths
    // made this way.
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Removed, with every exported file in it, when the fixture is destroyed.
    QTemporaryDir dir;
    // Records each message box that would be shown. The tests check its count, and the title and
    // text of the last one.
    ScriptedMessageBoxes boxes;
    // Queued scripts run against each modal dialog as it opens, and `opened` lists the class names
    // of the dialogs shown.
    ScriptedDialogs dialogs;
    // Answers save dialogs from a queue and records each request's title, proposed name and save
    // flag. A click with no answer queued is left unanswered and writes nothing.
    ScriptedFileDialogs files;
    // Keeps each print job, with its page count, page texts and whether a print dialog was asked
    // for.
    RecordingPrintSink sink;
};

// The static entry point must build a new viewer and report each time, from the opener's rows as
// they stand at that moment.
TEST_F(StockReportViewerTest, OpensModallyWithAFreshReportOfTheOpenersRows)
{
    FixedRows source = stockList(1);
    int pages = 0;
    // The dialog exists only while it is open, so the checks run inside the queued script. The
    // page count is copied out so it can be checked after showReport returns.
    dialogs.then([&](QDialog *d) {
        auto *w = qobject_cast<StockReportViewer *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("เอกสารรายการสินค้า"));
        EXPECT_EQ(w->report()->printedDocument(), StockDocument::StockList);
        // The page view's first tool must not be usable: either disabled or hidden passes.
        EXPECT_FALSE(shownPages(w)->tool(0)->isEnabled() && shownPages(w)->tool(0)->isVisible());
        EXPECT_EQ(shownPages(w)->printTool()->text(), QStringLiteral("พิมพ์.."));
        EXPECT_EQ(excelButton(w)->text(), QStringLiteral("ส่งออก Excel"));
        EXPECT_EQ(pdfButton(w)->text(), QStringLiteral("ส่งออก PDF"));
        // The page view covers the whole client area from the first showing.
        EXPECT_EQ(shownPages(w)->geometry(), w->rect());
        pages = shownPages(w)->document().pageCount();
        saveScreenshot(w->grab(), "stock-report-viewer.png");
    });
    StockReportViewer::showReport(source);
    EXPECT_EQ(dialogs.opened, QList<QString>({ "StockReportViewer" }));
    // One row fits on one page.
    EXPECT_EQ(pages, 1);

    // The opener's grid grew: the next opening shows it.
    for (int i = 0; i < 60; ++i)
        source.add({ .code = "X" });
    // The source now holds 1 + 60 = 61 rows. The second opening must report all 61 over two pages,
    // which shows that it reads the source again rather than reusing the first report.
    dialogs.then([&](QDialog *d) {
        auto *w = static_cast<StockReportViewer *>(d);
        pages = shownPages(w)->document().pageCount();
        EXPECT_EQ(w->report()->rowTotal(), 61);
    });
    StockReportViewer::showReport(source);
    EXPECT_EQ(pages, 2);
    // Each of the two openings used up exactly one queued script.
    EXPECT_TRUE(dialogs.scripts.isEmpty());
}

// Sizes and positions are given in twips and converted to pixels with the same Twips helpers the
// layout uses, so the test holds at any screen resolution.
TEST_F(StockReportViewerTest, TheButtonsKeepTheirPlaceAndTheViewerFillsTheWindow)
{
    const FixedRows source = stockList(3);
    StockReportViewer w(source);
    w.loadReport();
    w.show();
    // Taken once while the window is at its first size. Later checks compare against these to show
    // that the buttons never move.
    const QRect excel = excelButton(&w)->geometry(), pdf = pdfButton(&w)->geometry();
    // The Excel button sits 11160 twips from the left and 50 from the top, and measures 1335 by
    // 360 twips.
    EXPECT_EQ(excel,
        QRect(Twips::toPixelsX(11160), Twips::toPixelsY(50), Twips::toPixelsX(1335),
            Twips::toPixelsY(360)));
    EXPECT_EQ(pdf.left(), Twips::toPixelsX(9600));
    EXPECT_LT(pdf.right(), excel.left()); // PDF to the left of Excel
    // The first window size is 12945 by 9810 twips.
    EXPECT_EQ(w.size(), QSize(Twips::toPixelsX(12945), Twips::toPixelsY(9810)));
    // Both buttons stand over the viewer's toolbar row.
    EXPECT_EQ(w.childAt(excel.center()), excelButton(&w));
    EXPECT_EQ(w.childAt(pdf.center()), pdfButton(&w));

    w.resize(700, 500);
    EXPECT_EQ(shownPages(&w)->geometry(), QRect(0, 0, 700, 500));
    // Resizing while minimized must not refit the page view, which keeps 700 by 500.
    w.setWindowState(Qt::WindowMinimized);
    w.resize(300, 200);
    EXPECT_EQ(shownPages(&w)->geometry(), QRect(0, 0, 700, 500)); // left alone while minimized
    // Restoring the window refits the page view to whatever size the window has then.
    w.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(shownPages(&w)->geometry(), QRect(QPoint(0, 0), w.size()));
    // The buttons keep their first rectangles at every size, so they are not anchored to the right
    // edge.
    EXPECT_EQ(excelButton(&w)->geometry(), excel);
    EXPECT_EQ(pdfButton(&w)->geometry(), pdf);
}

// The size set before loading is kept, and only the position is chosen when the window shows.
TEST_F(StockReportViewerTest, PlacedAThirdOfTheFreeHeightFromTheTop)
{
    const FixedRows source = stockList(1);
    StockReportViewer w(source);
    w.resize(400, 300);
    w.loadReport();
    w.show(); // placed by the frame the window system gives it as it shows
    // Lets the window system apply the frame and the placement before frameGeometry is read.
    QCoreApplication::processEvents();
    const QRect screen = w.screen()->geometry();
    const QSize size = w.frameGeometry().size();
    // The frame is centred across and put a third of the free height down. For a 1920 by 1080
    // screen and a 420 by 340 frame: left = (1920 - 420) / 2 = 750 and top = (1080 - 340) / 3 =
    // 246, with integer division dropping the remainder.
    EXPECT_EQ(w.frameGeometry().topLeft(),
        QPoint(screen.left() + (screen.width() - size.width()) / 2,
            screen.top() + (screen.height() - size.height()) / 3));
    EXPECT_EQ(w.size(), QSize(400, 300)); // the size stays
}

// Printing goes through the page view's own print tool, and the recording sink takes the job.
TEST_F(StockReportViewerTest, PrintToolPrintsTheShownPagesAfterTheDialog)
{
    const GoodsReceivedDocument source = goodsReceived(50);
    StockReportViewer w(source);
    w.loadReport();
    shownPages(&w)->printTool()->trigger();
    ASSERT_EQ(sink.jobs.size(), 1);
    // The print must ask for the print dialog first rather than go straight to a printer.
    EXPECT_TRUE(sink.jobs[0].showDialog);
    // Fifty goods lines fill two pages.
    EXPECT_EQ(sink.jobs[0].pageCount(), 2);
    // The cost total belongs to the footer, so it must be on the second page (index 1), not the
    // first.
    EXPECT_TRUE(
        sink.jobs[0].pageTexts(1).contains(QStringLiteral("ยอดต้นทุนทั้งหมด [ 3,300.00 ] บาท")));
}

// Each printout exported both ways and read back with the real readers.
struct ExportCase
{
    // Used as the trace label and as the base file name, without extension, for both exports.
    const char *name;
    // Shared through the base type, so goods documents and fixed rows sit in one table and the
    // array can be copied.
    std::shared_ptr<const StockReportSource> source;
    // Expected both in the viewer and in the PDF, and as the count of page-label rows in the
    // sheet.
    int pages;
    QStringList pdfWords; // digits and Latin text that pdftotext keeps
    QStringList xlsRow; // one printed row as the sheet holds it
};

// Each of the five printouts is exported both ways, and the files are read back with pdfinfo-style
// page data, pdftotext and an .xls reader.
TEST_F(StockReportViewerTest, ExportsReadBack)
{
    // A detailed summary of 20 receipts with 3 item rows each fills two pages.
    FixedRows summary = detailedSummary(20, 3);
    FixedRows best;
    summaryTexts(best);
    best.mode = SummaryMode::BestSellers;
    FixedRows brief;
    summaryTexts(brief);
    brief.mode = SummaryMode::Brief;
    // In Brief mode this header becomes the first column's heading.
    brief.header = QStringLiteral("(50) เลขที่ใบเสร็จ");
    // For i = 7 the brief receipt is "INV-6912" followed by 7 padded to five digits, which gives
    // "INV-691200007". The best seller's code is "88500" + "7" and its quantity is 100 - 7 = 93.
    for (int i = 1; i <= 50; ++i) {
        best.add(bestSeller(QStringLiteral("88500%1").arg(i), QStringLiteral("ขนม %1").arg(i), "ถุง",
            QString::number(100 - i), "ถุง"));
        // The money texts carry stray spaces. The sheet row below expects them trimmed.
        brief.add(receiptRow(QStringLiteral("INV-6912%1").arg(i, 5, 10, QLatin1Char('0')), "10.00 ",
            "740.00 ", " 730.00 "));
    }
    // The best-seller words "885001" and "99" come from i = 1, and "8850050" from i = 50. The
    // goods row's 66.00 is 12 at 5.50.
    const ExportCase cases[] = {
        { "goods", shared(goodsReceived(50)), 2,
            { "SA-691200007", "3,300.00", "885000050", "66.00" },
            { "885000001", "น้ำดื่ม ตราช้าง 1", "ขวด 600 มล.", "12", "ขวด", "5.50", "66.00" } },
        { "list", shared(stockList(100)), 3, { "PD-690000100", "08/12/2026 23:05:09", "12.00" },
            { "PD-690000001", "กาแฟ 1", "ซอง", "101", "ซอง", "12.00", "ชั้น A" } },
        { "summary", shared(summary), 2, { "INV-691200020", "1,480.00", "480.00", "74.00" },
            { "INV-691200001", "ส่วนลด 10.00 บาท", "ยอดรวม 740.00 บาท", "หักส่วนลดเหลือ 730.00 บาท" } },
        { "best", shared(best), 2, { "8850050", "885001", "99" },
            { "885001", "ขนม 1", "ถุง", "99", "ถุง" } },
        { "brief", shared(brief), 2, { "INV-691200050", "1,480.00", "730.00" },
            { "INV-691200001", "10.00", "740.00", "730.00" } },
    };
    for (const ExportCase &c : cases) {
        SCOPED_TRACE(c.name);
        StockReportViewer w(*c.source);
        w.loadReport();
        ASSERT_EQ(shownPages(&w)->document().pageCount(), c.pages);
        const QString base = dir.filePath(QString::fromLatin1(c.name));
        // Two answers are queued because each click takes one: the PDF click takes the first and
        // the Excel click the second. Both are given without an extension, and the export adds
        // .pdf or .xls.
        files.answer(base);
        files.answer(base);
        QTest::mouseClick(pdfButton(&w), Qt::LeftButton);
        QTest::mouseClick(excelButton(&w), Qt::LeftButton);

        const PdfInfo info = pdfInfo(base + ".pdf");
        EXPECT_EQ(info.pages, c.pages);
        // A4 in PDF points, allowing half a point either way.
        EXPECT_NEAR(info.width, 595.28, 0.5);
        EXPECT_NEAR(info.height, 841.89, 0.5);
        // -layout keeps the columns apart, so numbers such as 3,300.00 come out as one word.
        const QString text = runTool("pdftotext", { "-layout", base + ".pdf", "-" });
        for (const QString &word : c.pdfWords)
            EXPECT_TRUE(text.contains(word)) << word.toStdString();

        const QList<QStringList> rows = xlsRows(base + ".xls");
        EXPECT_TRUE(rows.contains(c.xlsRow));
        // The sheet repeats each printed page's footer. Counting the rows that begin with the page
        // label must give the page count.
        int pageLines = 0;
        for (const QStringList &r : rows)
            pageLines += r.value(0) == QStringLiteral("หน้า:");
        EXPECT_EQ(pageLines, c.pages);
    }
    // None of the ten exports may show an error box.
    EXPECT_EQ(boxes.count(), 0);
}

// The sheet holds each printout as printed: every value under its own heading, money and counts
// as number cells, codes (all digits too) and names as text cells.
struct SheetCase
{
    // Used as the trace label and as the file base name.
    const char *name;
    std::shared_ptr<const StockReportSource> source;
    // The first row of the sheet, one heading per column, in printed order.
    QStringList headings;
    // One entry per source row. Each expected cell says whether the sheet must hold text or a
    // number there.
    QList<ExpectedRow> rows; // from the source's rows
};

// Maps every source row through `row` in source order, so the expectation follows any edit made to
// the rows.
QList<ExpectedRow> expectedRows(
    const FixedRows &source, const std::function<ExpectedRow(const StockReportRow &)> &row)
{
    QList<ExpectedRow> rows;
    for (const StockReportRow &r : source.rows)
        rows << row(r);
    return rows;
}

// Each printout's sheet is compared cell by cell against its source, including the cell type, over
// a report of more than one page.
TEST_F(StockReportViewerTest, ExcelColumnsStandUnderTheirHeadings)
{
    const QString code = QStringLiteral("รหัส (บาร์โค๊ด)"), name = QStringLiteral("ชื่อสินค้า"),
                  description = QStringLiteral("รายละเอียด"), unit = QStringLiteral("หน่วยนับ");
    // t trims and expects a text cell, so a digits-only code such as "00123" keeps its leading
    // zeros. money drops thousands commas, so "1,250.50" must be the number 1250.5. count trims
    // and expects a number, so "-3" must be -3.
    auto t = [](const QString &s) { return xlsText(s.trimmed()); };
    auto money = [](const QString &s) { return xlsMoney(QString(s).remove(',').toDouble()); };
    auto count = [](const QString &s) { return xlsCount(s.trimmed().toDouble()); };

    FixedRows list = stockList(70);
    // One row is swapped for the hard cases together: an all-digit code with leading zeros, a
    // negative quantity and a price with a comma.
    list.rows[3] = { .code = QStringLiteral("00123"),
        .name = QStringLiteral("ผงซักฟอก"),
        .description = QStringLiteral("ถุงใหญ่ 5 กก."),
        .quantity = QStringLiteral("-3"),
        .unit = QStringLiteral("ถุง"),
        .price = QStringLiteral("1,250.50"),
        .place = QStringLiteral("ชั้น B") };
    FixedRows best;
    summaryTexts(best);
    best.mode = SummaryMode::BestSellers;
    FixedRows brief;
    summaryTexts(brief);
    brief.mode = SummaryMode::Brief;
    brief.header = QStringLiteral("(60) เลขที่ใบเสร็จ");
    for (int i = 1; i <= 60; ++i) {
        // For i = 5 the code is "0088005": all digits with leading zeros, so it must stay text.
        // Quantities run up to 1000 × 60 = 60000.
        best.add(bestSeller(QStringLiteral("0088%1").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("ขนม %1").arg(i), QStringLiteral("ถุงเล็ก"), QString::number(1000 * i),
            QStringLiteral("ถุง")));
        brief.add(receiptRow(QStringLiteral("INV-6912%1").arg(i, 5, 10, QLatin1Char('0')),
            QStringLiteral("10.00 "), QStringLiteral("1,740.00 "), QStringLiteral(" 1,730.00 ")));
    }

    const GoodsReceivedDocument goods = goodsReceived(50);
    QList<ExpectedRow> received;
    // Goods lines already hold numbers, so only the texts go through t. The amount is each line's
    // own cost times quantity.
    for (const ReceivedLine &l : goods.lines().lines())
        received << ExpectedRow { { t(l.code), t(l.name), t(l.description), xlsCount(l.quantity),
            t(l.unit), xlsMoney(l.cost.toDouble()), xlsMoney(l.amount().toDouble()) } };
    const FixedRows detailed = detailedSummary(20, 3);

    const SheetCase cases[] = {
        { "stock list", shared(list),
            { code, name, description, QStringLiteral(" คงเหลือ"), unit, QStringLiteral("ราคาขาย"),
                QStringLiteral("สถานที่จัดเก็บ") },
            expectedRows(list,
                [&](const StockReportRow &r) {
                    return ExpectedRow { { t(r.code), t(r.name), t(r.description),
                        count(r.quantity), t(r.unit), money(r.price), t(r.place) } };
                }) },
        { "goods received", shared(goods),
            { code, name, description, QStringLiteral("จำนวน"), unit, QStringLiteral("ราคาทุน"),
                QStringLiteral("รวมจำนวนเงิน") },
            received },
        { "detailed summary", shared(detailed),
            { code, name, description, QStringLiteral("ขายได้"), QStringLiteral("ราคาทุน"),
                QStringLiteral("ราคาขาย"), QStringLiteral("รวมจำนวนเงิน") },
            expectedRows(detailed,
                [&](const StockReportRow &r) {
                    // A receipt's header row fills the first three columns and leaves four empty.
                    // Its trimmed net is expected as a second, separate entry.
                    if (r.receiptHeader) // a receipt's row: its net runs over the figures' columns
                        return ExpectedRow { { t(r.receipt), t(r.discount), t(r.total), {}, {}, {},
                                                 {} },
                            { r.net.trimmed() } };
                    return ExpectedRow { { t(r.code), t(r.name), t(r.description),
                        count(r.quantity), money(r.cost), money(r.price), money(r.amount) } };
                }) },
        // The cost and price headings stay over empty columns, as on paper.
        { "best sellers", shared(best),
            { code, name, description, QStringLiteral("ราคาทุน"), QStringLiteral("ราคาขาย"),
                QStringLiteral("ขายได้"), unit },
            expectedRows(best,
                [&](const StockReportRow &r) {
                    // The two columns under the cost and price headings must stay empty, not zero.
                    return ExpectedRow { { t(r.code), t(r.name), t(r.description), {}, {},
                        count(r.quantity), t(r.unit) } };
                }) },
        { "brief summary", shared(brief),
            { brief.header, QStringLiteral("ส่วนลด (บาท)"), QStringLiteral("ยอดรวม (บาท)"),
                QStringLiteral("หักส่วนลดเหลือ (บาท)") },
            expectedRows(brief,
                [&](const StockReportRow &r) {
                    return ExpectedRow { { t(r.receipt), money(r.discount), money(r.total),
                        money(r.net) } };
                }) },
    };
    for (const SheetCase &c : cases) {
        SCOPED_TRACE(c.name);
        StockReportViewer w(*c.source);
        w.loadReport();
        const int pages = shownPages(&w)->document().pageCount();
        // More than one page is needed, so that compareSheet also checks the headings repeated on
        // each page.
        ASSERT_GT(pages, 1);
        const QString base = dir.filePath(QString::fromUtf8(c.name));
        files.answer(base);
        QTest::mouseClick(excelButton(&w), Qt::LeftButton);
        const QStringList diff = compareSheet(xlsSheet(base + ".xls"), c.headings, c.rows, pages);
        EXPECT_TRUE(diff.isEmpty()) << diff.join('\n').toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Each column of a printout's sheet is as wide as the widest text it shows, as shown: numbers in
// their format, Thai by its shaped width; the texts that run across the page (the heading lines,
// a receipt's net, the footer's totals) widen no column.
struct WidthCase
{
    // The trace label and the file base name.
    const char *name;
    std::shared_ptr<const StockReportSource> source;
    // Texts that run across the page, and that must not count toward any column's width.
    QStringList across;
};

TEST_F(StockReportViewerTest, ExcelColumnsAreAsWideAsTheirWidestTexts)
{
    // A long Thai name. Its shaped width, not its character count, must set the name column's
    // width.
    const QString longName = QStringLiteral("น้ำปลาแท้ตราหอยนางรม สูตรดั้งเดิม");
    FixedRows list = stockList(70);
    // Each field in this row is wider than the generated ones, so each of the seven columns gets
    // its widest value from here.
    list.rows[4] = { .code = QStringLiteral("8850999123456"),
        .name = longName,
        .description = QStringLiteral("ขวดใหญ่ 700 มล."),
        .quantity = QStringLiteral("-1,234"),
        .unit = QStringLiteral("ขวด"),
        .price = QStringLiteral("123,456.75"),
        .place = QStringLiteral("ชั้นวางหน้าร้าน") };
    // One goods line gets a 13-digit code and the long name.
    std::vector<SaleProduct> received = receivedProducts(50);
    received[7].code = QStringLiteral("8851234567890");
    received[7].name = longName;
    FixedRows summary = detailedSummary(30, 2);
    summary.rows[2].code = QStringLiteral("8850999123456");
    summary.rows[2].name = longName;
    // A seven-digit amount must widen the amount column in its number format, commas included.
    summary.rows[2].amount = QStringLiteral("1,234,567.50");
    using T = StockReportSource::Text;
    FixedRows best;
    summaryTexts(best);
    best.mode = SummaryMode::BestSellers;
    FixedRows brief;
    summaryTexts(brief);
    brief.mode = SummaryMode::Brief;
    brief.header = QStringLiteral("(60) เลขที่ใบเสร็จ");
    for (int i = 1; i <= 60; ++i) {
        // Codes are "885" followed by i padded to ten digits, so i = 1 gives "8850000000001": 13
        // digits kept as text.
        best.add(bestSeller(QStringLiteral("885%1").arg(i, 10, 10, QLatin1Char('0')),
            i == 3 ? longName : QStringLiteral("ขนม %1").arg(i), QStringLiteral("ถุงเล็ก"),
            QString::number(1000 * i), QStringLiteral("ถุง")));
        // The total "12,345.00" is the widest figure in its column.
        brief.add(receiptRow(QStringLiteral("INV-6912%1").arg(i, 5, 10, QLatin1Char('0')),
            QStringLiteral("10.00 "), QStringLiteral("12,345.00 "), QStringLiteral(" 1,730.00 ")));
    }
    // The footer's totals line, built the way the layout builds it, so it can be named as a text
    // running across the page.
    const QString money = StockReportLayout::moneyLine(summary.texts[T::Cost],
        summary.texts[T::Discount], summary.texts[T::Sales], summary.texts[T::Profit]);
    const QString title = summary.texts[T::Title];
    // Only receipt header rows carry a net. Each one is trimmed the way the sheet shows it.
    QStringList nets; // a receipt's net, across the figures' columns
    for (const StockReportRow &row : summary.rows)
        if (row.receiptHeader)
            nets << row.net.trimmed();

    const WidthCase cases[] = {
        { "stock list", shared(list),
            { QStringLiteral("วันเวลาที่ทำรายการ    [ 08/12/2026 23:05:09 ]") } },
        { "goods received", shared(goodsReceived(received)),
            { QStringLiteral("วันเวลาที่ทำรายการ    [ 08/12/2026 23:05:09 ]"),
                QStringLiteral("อัพเดทสต๊อก เลขที่    [ SA-691200007 ]"),
                QStringLiteral("หมายเหตุ [ รับของจากร้านส่ง ]"),
                QStringLiteral("ยอดต้นทุนทั้งหมด [ 3,300.00 ] บาท") } },
        { "detailed summary", shared(summary), QStringList { money, title } + nets },
        { "best sellers", shared(best), { title } },
        { "brief summary", shared(brief), { money, title } },
    };
    for (const WidthCase &c : cases) {
        SCOPED_TRACE(c.name);
        StockReportViewer w(*c.source);
        w.loadReport();
        ASSERT_GT(shownPages(&w)->document().pageCount(), 1);
        const QString base = dir.filePath(QString::fromUtf8(c.name));
        files.answer(base);
        QTest::mouseClick(excelButton(&w), Qt::LeftButton);
        // compareWidths returns one line for each column whose width differs from its widest
        // non-spanning text.
        const QStringList diff = compareWidths(base + ".xls", c.across);
        EXPECT_TRUE(diff.isEmpty()) << diff.join('\n').toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}

// A list longer than one sheet holds is refused in Thai; no file is written.
TEST_F(StockReportViewerTest, ExcelRefusesMoreRowsThanASheetHoldsInThai)
{
    // 66000 rows is more than the 65,536 rows an .xls sheet can hold.
    const FixedRows source = stockList(66000);
    StockReportViewer w(source);
    w.loadReport();
    // Given without extension. The error text names the file with .xls added.
    files.answer(path("long"));
    QTest::mouseClick(excelButton(&w), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_EQ(boxes.last().text,
        QStringLiteral("บันทึกไฟล์ไม่สำเร็จ\n") + path("long.xls")
            + QStringLiteral("\nรายงานนี้มีข้อมูลเกินกว่าที่ไฟล์ Excel (.xls) หนึ่งแผ่นงานจะเก็บได้ "
                             "(ไม่เกิน 65,536 แถว และ 256 คอลัมน์) กรุณาส่งออกเป็น PDF แทน"));
    // A refused export must leave no file behind, not even a partial one.
    EXPECT_FALSE(QFile::exists(path("long.xls")));
}

// The save dialogs' titles and proposed names, the appending of extensions, accepting the proposed
// name, and cancelling.
TEST_F(StockReportViewerTest, SaveDialogNamesAndCancel)
{
    const FixedRows source = stockList(2);
    StockReportViewer w(source);
    w.loadReport();
    // Answers that already end in an extension, in either case. The export still appends its own.
    files.answer(path("typed.xls"));
    files.answer(path("typed.PDF"));
    QTest::mouseClick(excelButton(&w), Qt::LeftButton);
    QTest::mouseClick(pdfButton(&w), Qt::LeftButton);
    ASSERT_EQ(files.requests.size(), 2);
    EXPECT_EQ(files.requests[0].title, QStringLiteral("เลือกตำแหน่งบันทึก Excel"));
    EXPECT_EQ(files.requests[1].title, QStringLiteral("เลือกตำแหน่งบันทึก PDF"));
    for (const FileDialogRequest &r : files.requests) {
        EXPECT_TRUE(r.save);
        // The proposed name is the fixed clock's time written as
        // day-month-two-digit-year-hour-minute-second, joined by dashes.
        EXPECT_EQ(r.proposed, QStringLiteral("08-12-26-23-05-09"));
    }
    // "typed.xls" became "typed.xls.xls", so the extension is added even when the typed name
    // already ends in it.
    EXPECT_TRUE(QFile::exists(path("typed.xls.xls")));
    EXPECT_TRUE(QFile::exists(path("typed.PDF.pdf")));

    // Accepting the proposed name in a folder.
    files.acceptProposedIn(dir.path());
    QTest::mouseClick(excelButton(&w), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(path("08-12-26-23-05-09.xls")));
    // With this cleared and no answer queued, the next dialogs are cancelled.
    files.acceptFolder.clear();

    // Cancel: nothing written, nothing said, the viewer unchanged.
    const int before = int(QDir(dir.path()).entryList(QDir::Files).size());
    // Both buttons are tried on cancel. The folder's file count must not change.
    QTest::mouseClick(pdfButton(&w), Qt::LeftButton);
    QTest::mouseClick(excelButton(&w), Qt::LeftButton);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), before);
    EXPECT_EQ(boxes.count(), 0);
    // Cancelling does not reload or clear the report that is shown.
    EXPECT_EQ(shownPages(&w)->document().pageCount(), 1);
}

// Pages for a person to look at (written only with KASMO_SCREENSHOTS set).
TEST_F(StockReportViewerTest, PagesToLookAt)
{
    std::vector<SaleProduct> received = receivedProducts(12);
    // A very long name, to show how a wrapped or clipped name looks on the page.
    received[2].name = QStringLiteral("ผงซักฟอก สูตรเข้มข้นพิเศษ ถุงใหญ่ขนาดครอบครัว");
    const GoodsReceivedDocument longNames = goodsReceived(received);
    FixedRows bigSummary = detailedSummary(20, 3);
    using T = StockReportSource::Text;
    // Seven-digit totals widen the footer's money line.
    bigSummary.texts[T::Cost] = QStringLiteral("1,234,567.25");
    bigSummary.texts[T::Sales] = QStringLiteral("2,345,678.50");
    bigSummary.texts[T::Profit] = QStringLiteral("1,111,111.25");
    bigSummary.texts[T::Discount] = QStringLiteral("12,345.00");
    // Copies keep the big totals but clear the detailed rows, so the best-seller and brief pages
    // show only their own rows.
    FixedRows best = bigSummary;
    best.mode = SummaryMode::BestSellers;
    best.rows.clear();
    FixedRows brief = bigSummary;
    brief.mode = SummaryMode::Brief;
    brief.header = QStringLiteral("(2) เลขที่ใบเสร็จ");
    brief.rows.clear();
    for (int i = 1; i <= 20; ++i) {
        best.add(bestSeller(QStringLiteral("885%1").arg(i, 4, 10, QLatin1Char('0')),
            QStringLiteral("ขนม %1").arg(i), QStringLiteral("ถุงเล็ก"), QString::number(100 - i),
            QStringLiteral("ถุง")));
        brief.add(receiptRow(QStringLiteral("INV-6912%1").arg(i, 5, 10, QLatin1Char('0')),
            QStringLiteral("10.00 "), QStringLiteral("1,740.00 "), QStringLiteral(" 1,730.00 ")));
    }
    const FixedRows list = stockList(30);
    const std::pair<const char *, const StockReportSource *> sources[] = {
        { "goods-received", &longNames },
        { "stock-list", &list },
        { "summary-detailed", &bigSummary },
        { "summary-best-sellers", &best },
        { "summary-brief", &brief },
    };
    for (const auto &[name, source] : sources) {
        StockReportViewer w(*source);
        w.loadReport();
        const ReportDocument &doc = shownPages(&w)->document();
        ASSERT_GE(doc.pageCount(), 1);
        // The first page is saved as an image for each printout.
        saveScreenshot(doc.pageImage(0, 110), QStringLiteral("stock-report-%1.png").arg(name));
        // And the PDF and the sheet a shop owner files, for pdftoppm and a spreadsheet.
        const QString shots = screenshotFolder();
        // Empty when screenshots are off. The exports are then skipped, so the test writes
        // nothing.
        if (!shots.isEmpty()) {
            files.answer(shots + QStringLiteral("/stock-report-%1").arg(name));
            QTest::mouseClick(pdfButton(&w), Qt::LeftButton);
            files.answer(shots + QStringLiteral("/stock-report-%1").arg(name));
            QTest::mouseClick(excelButton(&w), Qt::LeftButton);
        }
    }
}

} // namespace
