/*
 * Tests for StockReportLayout, which turns a report source (the FixedRows stock list or sales
 * summary, or a GoodsReceivedDocument) into a ReportDocument whose pages hold text and line
 * DrawOps. Each test builds a source, calls run(), and reads back the pages: their count, their
 * texts in reading order, the fonts and rectangles of single texts, and the lines that reach a
 * paint engine through renderPage. The fixture fixes the Clock before every test so the date texts
 * in page headers can be compared as plain strings.
 */
#include "stock/StockReportLayout.h"
#include "FixedRows.h"
#include "platform/ui/Clock.h"
#include "support/RecordingPaintDevice.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Detail rows on a full page; the paging tests derive page counts from it, so 47 rows means two
// pages.
constexpr int RowsPerPage = 46;

// Returns the first text op whose text matches exactly, so leading or trailing spaces count;
// nullptr is how the tests prove that a text is not printed at all.
const DrawOp *findText(const ReportPage &page, const QString &text)
{
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Text && op.text == text)
            return &op;
    return nullptr;
}

// The lines that reach the paint engine when the page is drawn one device unit per twip.
QList<QLineF> drawnLines(const ReportDocument &doc, int page)
{
    RecordingDevice device;
    QPainter p(&device);
    // The target rectangle starts at the origin and has the paper's own size, so the recorded
    // coordinates can be compared directly with the layout's twip constants.
    doc.renderPage(p, page, QRectF(QPointF(0, 0), doc.paperSize));
    p.end();
    return device.engine.lines;
}

// The vertical lines that run down the page body, by their x.
QList<double> separators(const ReportDocument &doc, int page)
{
    QList<double> xs;
    for (const QLineF &l : drawnLines(doc, page))
        if (qAbs(l.dx()) < 0.01 && qAbs(l.dy()) > 10000) {
            EXPECT_NEAR(qMin(l.y1(), l.y2()), StockReportLayout::SeparatorTop, 0.01);
            EXPECT_NEAR(qMax(l.y1(), l.y2()), StockReportLayout::SeparatorBottom, 0.01);
            xs << l.x1();
        }
    // Sorted so the result does not depend on the order the separators were drawn.
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The layout's separator lists are float while separators() returns double; converting lets the
// two lists be compared with plain equality, and whole twip values such as 2140 are exact in both
// types.
QList<double> asDoubles(const QList<float> &xs)
{
    QList<double> out;
    for (float x : xs)
        out << x;
    return out;
}

// The fixed time makes every header read 08/12/2026 23:05:09; TearDown clears it so later tests
// see the real clock again.
class StockReport : public ::testing::Test
{
protected:
    void SetUp() override { Clock::setFixed(QDateTime(QDate(2026, 12, 8), QTime(23, 5, 9))); }
    void TearDown() override { Clock::clearFixed(); }
};

// The money line the summary fixtures are expected to print; the last test checks that moneyLine
// builds exactly this from 1,000.00, 20.00, 1,480.00 and 480.00.
const QString Money = QStringLiteral("[ ต้นทุนสินค้า : 1,000.00  |  ส่วนลดรวม : 20.00  |  "
                                     "รวมยอดขาย (ไม่หักต้นทุน) : 1,480.00  |  "
                                     "กำไรหลังหักต้นทุน : 480.00 ]");

TEST_F(StockReport, OneRecordPerRowAndPagesFollowTheRowsPerPage)
{
    // Row counts at the page boundaries: no rows still gives one page, 46 rows fill one page, 47
    // need a second, and 93 need a third.
    const std::pair<int, int> cases[] = { { 0, 1 }, { 1, 1 }, { RowsPerPage, 1 },
        { RowsPerPage + 1, 2 }, { 2 * RowsPerPage, 2 }, { 2 * RowsPerPage + 1, 3 } };
    for (const auto &[rows, pages] : cases) {
        SCOPED_TRACE(rows);
        const FixedRows source = stockList(rows);
        StockReportLayout report(source);
        const ReportDocument &doc = report.run();
        EXPECT_EQ(report.rowTotal(), rows);
        ASSERT_EQ(doc.pageCount(), pages);
        QStringList codes;
        // Detail rows are picked out by the stockList fixture's code prefix; the check below also
        // proves source order, row i printing as PD-69 plus i + 1 padded to seven digits, e.g.
        // PD-690000001.
        for (const QString &t : doc.texts())
            if (t.startsWith(QStringLiteral("PD-69")))
                codes << t;
        ASSERT_EQ(codes.size(), rows);
        for (int i = 0; i < rows; ++i)
            EXPECT_EQ(codes[i], QStringLiteral("PD-69%1").arg(i + 1, 7, 10, QLatin1Char('0')));
        // Every page but the last is full; each ends with its page number and the count.
        for (int p = 0; p < pages; ++p) {
            const QStringList texts = doc.pages[p].texts();
            ASSERT_GE(texts.size(), 4);
            EXPECT_EQ(texts.mid(texts.size() - 4),
                QStringList({ "หน้า:", QString::number(p + 1), "/", QString::number(pages) }));
            int onPage = 0;
            for (const QString &t : texts)
                onPage += t.startsWith(QStringLiteral("PD-69"));
            // A full page holds 46 rows and the last page holds what remains, e.g. 93 rows leave
            // 93 - 2 × 46 = 1 row on page 3.
            EXPECT_EQ(onPage, p + 1 < pages ? RowsPerPage : rows - p * RowsPerPage);
        }
    }
}

TEST_F(StockReport, MoreRowsThanASixteenBitCounterHoldsAllPrint)
{
    // 33000 is above 32767, the largest signed 16-bit value, so a narrow counter would wrap before
    // the last row.
    const int rows = 33000;
    const FixedRows source = stockList(rows);
    StockReportLayout report(source);
    const ReportDocument &doc = report.run();
    // Ceiling division: 33000 rows / 46 = 717 full pages with 18 rows left, so 718 pages.
    EXPECT_EQ(doc.pageCount(), (rows + RowsPerPage - 1) / RowsPerPage);
    const QStringList last = doc.pages.last().texts();
    EXPECT_TRUE(last.contains(QStringLiteral("PD-69%1").arg(rows, 7, 10, QLatin1Char('0'))));
    // rowNo ends one past the last row printed, here 33001.
    EXPECT_EQ(report.rowNo(), rows + 1);
}

// The whole first page of each printout from one or two rows, in reading order.
struct PageCase
{
    const char *name;
    // Held through the base type so one list can mix FixedRows and GoodsReceivedDocument sources.
    std::shared_ptr<const StockReportSource> source;
    QStringList texts;
};

std::vector<PageCase> pageCases()
{
    std::vector<PageCase> cases;
    // The three caption texts every printout but the brief summary shows after its header, in this
    // order.
    const QStringList designed = { "รหัส (บาร์โค๊ด)", "ชื่อสินค้า", "รายละเอียด" };

    // A received document prints its date and document number first, then the captions and the
    // line, then the page number, and last the remark and the cost total.
    cases.push_back({ "goodsReceived", shared(goodsReceived(1)),
        QStringList {
            "วันเวลาที่ทำรายการ    [ 08/12/2026 23:05:09 ]", "อัพเดทสต๊อก เลขที่    [ SA-691200007 ]" }
            + designed
            + QStringList { "จำนวน", "หน่วยนับ", "ราคาทุน", "รวมจำนวนเงิน", "885000001",
                "น้ำดื่ม ตราช้าง 1", "ขวด 600 มล.", "12", "ขวด", "5.50", "66.00", "หน้า:", "1", "/", "1",
                "หมายเหตุ [ รับของจากร้านส่ง ]", "ยอดต้นทุนทั้งหมด [ 66.00 ] บาท" } });

    // Copies the case above and replaces only the remark, the second text from the end; an empty
    // remark still prints its brackets with two spaces between them.
    QStringList noRemarkTexts = cases.back().texts;
    noRemarkTexts[noRemarkTexts.size() - 2] = QStringLiteral("หมายเหตุ [  ]");
    cases.push_back({ "goodsReceivedWithoutRemark",
        shared(goodsReceived(receivedProducts(1), QString())), noRemarkTexts });

    FixedRows list;
    // Padded fields show which texts are trimmed: code, name and description print without their
    // spaces, while the quantity keeps " 7 " as given.
    list.add({ .code = " PD-690000001 ",
        .name = " กาแฟ ",
        .description = " ซอง ",
        .quantity = " 7 ",
        .unit = "ซอง",
        .price = "12.00",
        .place = "ชั้น A" });
    cases.push_back({ "stockList", shared(list),
        QStringList { "วันเวลาที่ทำรายการ    [ 08/12/2026 23:05:09 ]" } + designed
            + QStringList { " คงเหลือ", "หน่วยนับ", "ราคาขาย", "สถานที่จัดเก็บ", "PD-690000001", "กาแฟ",
                "ซอง", " 7 ", "ซอง", "12.00", "ชั้น A", "หน้า:", "1", "/", "1" } });

    // The detailed summary starts with the money line, prints the receipt's header texts before
    // its sale line, and ends with the month title after the page number.
    FixedRows detailed = detailedSummary(1, 1);
    cases.push_back({ "summaryDetailed", shared(detailed),
        QStringList { Money } + designed
            + QStringList { "ขายได้", "ราคาทุน", "ราคาขาย", "รวมจำนวนเงิน", "INV-691200001",
                "ส่วนลด 10.00 บาท", "ยอดรวม 740.00 บาท", "หักส่วนลดเหลือ 730.00 บาท", "8850001",
                "ขนม 1", "ถุงเล็ก", "1", "50.00", "74.00", "74.00", "หน้า:", "1", "/", "1",
                "สรุปยอดขาย เดือน ธันวาคม 2026" } });

    // Best sellers start with the month title instead of the money line and order their captions
    // differently.
    FixedRows best;
    summaryTexts(best);
    best.mode = SummaryMode::BestSellers;
    best.add(bestSeller("8850001", "ขนม 1", "ถุงเล็ก", "15", "ถุง"));
    cases.push_back({ "summaryBestSellers", shared(best),
        QStringList { "สรุปยอดขาย เดือน ธันวาคม 2026" } + designed
            + QStringList { "ราคาทุน", "ราคาขาย", "ขายได้", "หน่วยนับ", "8850001", "ขนม 1", "ถุงเล็ก",
                "15", "ถุง", "หน้า:", "1", "/", "1" } });

    // The brief summary replaces the designed captions with the source's header text, and the
    // receipt amounts lose their trailing and leading spaces, so "10.00 " prints as "10.00".
    FixedRows brief;
    summaryTexts(brief);
    brief.mode = SummaryMode::Brief;
    brief.header = QStringLiteral("(2) เลขที่ใบเสร็จ");
    brief.add(receiptRow("INV-691200001", "10.00 ", "740.00 ", " 730.00 "));
    brief.add(receiptRow("INV-691200002", "0.00 ", "55.00 ", " 55.00 "));
    cases.push_back({ "summaryBrief", shared(brief),
        QStringList { Money, "(2) เลขที่ใบเสร็จ", "ส่วนลด (บาท)", "ยอดรวม (บาท)", "หักส่วนลดเหลือ (บาท)",
            "INV-691200001", "10.00", "740.00", "730.00", "INV-691200002", "0.00", "55.00", "55.00",
            "หน้า:", "1", "/", "1", "สรุปยอดขาย เดือน ธันวาคม 2026" } });
    return cases;
}

TEST_F(StockReport, EachPrintoutsFirstPage)
{
    for (const PageCase &c : pageCases()) {
        SCOPED_TRACE(c.name);
        StockReportLayout report(*c.source);
        const ReportDocument &doc = report.run();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.pages[0].texts(), c.texts);
        // 210 mm × 1440 / 25.4 ≈ 11905.512 twips and 297 mm gives ≈ 16837.795 twips.
        EXPECT_NEAR(doc.paperSize.width(), 11905.512, 0.01); // A4 portrait
        EXPECT_NEAR(doc.paperSize.height(), 16837.795, 0.01);
    }
}

TEST_F(StockReport, TheStockListIsDatedWhenItRuns)
{
    const FixedRows source = stockList(1);
    StockReportLayout report(source);
    // The clock changes after the layout is built but before run(), and the header shows the new
    // time, so the date is read when the report runs.
    Clock::setFixed(QDateTime(QDate(2026, 12, 9), QTime(8, 1, 2)));
    const QStringList texts = report.run().pages[0].texts();
    EXPECT_EQ(texts.value(0), QStringLiteral("วันเวลาที่ทำรายการ    [ 09/12/2026 08:01:02 ]"));
}

TEST_F(StockReport, HeaderAndFooterOnEveryPageOfAGoodsReceivedDocument)
{
    // 2 × 46 + 5 = 97 lines need three pages; the cost total on each page is the whole document's
    // 6,402.00, not a per-page sum.
    const GoodsReceivedDocument source = goodsReceived(2 * RowsPerPage + 5);
    StockReportLayout report(source);
    const ReportDocument &doc = report.run();
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = doc.pages[p].texts();
        EXPECT_EQ(texts.mid(0, 2),
            QStringList({ "วันเวลาที่ทำรายการ    [ 08/12/2026 23:05:09 ]",
                "อัพเดทสต๊อก เลขที่    [ SA-691200007 ]" }));
        EXPECT_EQ(texts.mid(texts.size() - 6),
            QStringList({ "หน้า:", QString::number(p + 1), "/", "3", "หมายเหตุ [ รับของจากร้านส่ง ]",
                "ยอดต้นทุนทั้งหมด [ 6,402.00 ] บาท" }));
    }
}

TEST_F(StockReport, SeparatorsOnEveryPage)
{
    struct Case
    {
        const char *name;
        std::shared_ptr<const StockReportSource> source;
        // A reference to the layout's static lists, which outlive the cases array.
        const QList<float> &xs;
    };
    // Sixty rows give a full first page and a partial second one, so separators are checked on
    // both kinds; the empty source still gets one page with its separators.
    FixedRows best = stockList(60);
    summaryTexts(best);
    best.mode = SummaryMode::BestSellers;
    FixedRows brief = stockList(60);
    summaryTexts(brief);
    brief.mode = SummaryMode::Brief;
    const Case cases[] = {
        { "goodsReceived", shared(goodsReceived(60)), StockReportLayout::SeparatorsAll },
        { "stockList", shared(stockList(60)), StockReportLayout::SeparatorsAll },
        { "summaryDetailed", shared(detailedSummary(12, 4)), StockReportLayout::SeparatorsAll },
        { "summaryBestSellers", shared(best), StockReportLayout::SeparatorsAll },
        { "summaryBrief", shared(brief), StockReportLayout::SeparatorsBrief },
        { "empty", shared(stockList(0)), StockReportLayout::SeparatorsAll },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StockReportLayout report(*c.source);
        const ReportDocument &doc = report.run();
        EXPECT_EQ(doc.pageCount(), c.source->rowCount() ? 2 : 1);
        for (int p = 0; p < doc.pageCount(); ++p)
            EXPECT_EQ(separators(doc, p), asDoubles(c.xs)) << "page " << p + 1;
    }
    // Pins the exported lists to known twip values; the brief list drops 7950, 8940 and 10080, the
    // three columns the brief summary leaves out.
    EXPECT_EQ(StockReportLayout::SeparatorsAll,
        QList<float>({ 300, 2140, 4552, 7110, 7950, 8940, 10080, 11630 }));
    EXPECT_EQ(StockReportLayout::SeparatorsBrief, QList<float>({ 300, 2140, 4552, 7110, 11630 }));
}

TEST_F(StockReport, RulesAndColumnLines)
{
    const FixedRows source = stockList(3);
    StockReportLayout report(source);
    const ReportDocument &doc = report.run();
    QList<double> columnLines;
    int greyRules = 0;
    for (const DrawOp &op : doc.pages[0].ops) {
        if (op.kind != DrawOp::Line)
            continue;
        // Grey lines are the horizontal rules, running from the 300-twip margin across 11339
        // twips; every other short line is a column line of the caption band, from 867 to 1292.
        if (op.color == QColor(128, 128, 128)) {
            ++greyRules;
            EXPECT_NEAR(op.line.x1(), 300, 0.01);
            EXPECT_NEAR(op.line.x2(), 300 + 11339, 0.01);
            EXPECT_NEAR(op.line.dy(), 0, 0.01);
        } else if (qAbs(op.line.dy()) < 1000) {
            columnLines << op.line.x1();
            EXPECT_NEAR(op.line.y1(), 300 + 567, 0.01);
            EXPECT_NEAR(op.line.y2(), 300 + 992, 0.01);
        }
    }
    EXPECT_EQ(greyRules, 3 + 1); // one under every row, one over the footer
    // The caption column lines sit a few twips away from the separators, e.g. 2143 against 2140
    // and 7103 against 7110.
    EXPECT_EQ(columnLines, QList<double>({ 2143, 4552, 7103, 7954, 8946, 10080 }));
}

TEST_F(StockReport, DetailedSummaryHeaderRowsAndLineRows)
{
    FixedRows source;
    summaryTexts(source);
    source.mode = SummaryMode::Detailed;
    // A line row before any header row, a header row, a line row, and a header row whose net
    // has blanks at its ends.
    auto line = [](const char *code, const char *name, const char *description, const char *cost,
                    const char *price, const char *quantity, const char *amount) {
        return StockReportRow { .code = code,
            .name = name,
            .description = description,
            .quantity = quantity,
            .cost = cost,
            .price = price,
            .amount = amount };
    };
    source.add(line("A1", "ชาเขียว", "ขวด", "10.00", "15.00", "2", "30.00"));
    source.add(receiptRow(
        "INV-691200001", " ส่วนลด 0.00 บาท", " ยอดรวม 30.00 บาท", " หักส่วนลดเหลือ 30.00 บาท"));
    source.add(line("B2", "ขนมปัง", "ห่อ", "20.00", "25.00", "1", "25.00"));
    source.add(receiptRow("C3", "นม", "กล่อง", " 12.00 "));
    StockReportLayout report(source);
    const ReportPage &page = report.run().pages[0];

    struct Expect
    {
        const char *text;
        double size;
        bool bold;
    };
    // Line rows print at 14 pt regular and header rows at 13 pt bold; the unit field keeps
    // whatever size it last had, so its size depends on whether a header row came before.
    const Expect fonts[] = {
        { "A1", 14, false },
        { "ชาเขียว", 14, false },
        { "ขวด", 14, false },
        { "10.00", 14.5,
            false }, // the cost, in the unit field, keeps its design size before any header row
        { "INV-691200001", 13, true },
        { "ส่วนลด 0.00 บาท", 13, true },
        { "ยอดรวม 30.00 บาท", 13, true },
        { "B2", 14, false },
        { "ขนมปัง", 14, false },
        { "20.00", 13, false }, // the unit field keeps the 13 pt of the last header row
        { "C3", 13, true },
        { "นม", 13, true },
    };
    for (const Expect &f : fonts) {
        SCOPED_TRACE(f.text);
        const DrawOp *op = findText(page, QString::fromUtf8(f.text));
        ASSERT_NE(op, nullptr);
        EXPECT_DOUBLE_EQ(op->font.size, f.size);
        EXPECT_EQ(op->font.bold, f.bold);
    }
    // Header rows show their net trimmed across the number columns, not in the unit field.
    for (const char *net : { "หักส่วนลดเหลือ 30.00 บาท", "12.00" }) {
        const DrawOp *op = findText(page, QString::fromUtf8(net));
        ASSERT_NE(op, nullptr) << net;
        // The net spans 7150 to 11500 twips, right-aligned, in the header font size.
        EXPECT_NEAR(op->rect.left(), 300 + 6850, 0.01);
        EXPECT_NEAR(op->rect.width(), 4350, 0.01);
        EXPECT_EQ(op->alignment, int(Qt::AlignRight));
        EXPECT_DOUBLE_EQ(op->font.size, 13);
    }
    // The untrimmed forms never appear, so the blanks are dropped rather than printed inside the
    // box.
    EXPECT_EQ(findText(page, QStringLiteral(" หักส่วนลดเหลือ 30.00 บาท")), nullptr);
    EXPECT_EQ(findText(page, QStringLiteral(" 12.00 ")), nullptr);
}

TEST_F(StockReport, BriefSummaryMovesTheNetAcrossAndDropsThreeColumns)
{
    FixedRows source;
    summaryTexts(source);
    source.mode = SummaryMode::Brief;
    source.header = QStringLiteral("(1) เลขที่ใบเสร็จ");
    StockReportRow row = receiptRow("INV-691200001", "10.00 ", "740.00 ", " 730.00 ");
    // Marker texts in the three fields the brief summary drops, so the hidden check below shows
    // none of them reaches the page.
    row.price = QStringLiteral("x5");
    row.quantity = QStringLiteral("x6");
    row.amount = QStringLiteral("x7");
    source.add(row);
    StockReportLayout report(source);
    const ReportDocument &doc = report.run();
    const ReportPage &page = doc.pages[0];
    struct Place
    {
        const char *text;
        double left, width;
        int alignment;
    };
    // Lefts are offsets from the 300-twip margin; the captions and the values below them use
    // slightly different boxes, e.g. 1930 against 1900 for the discount.
    const Place places[] = {
        { "หักส่วนลดเหลือ (บาท)", 6850, 4350, Qt::AlignRight },
        { "730.00", 6850, 4350, Qt::AlignRight },
        { "ส่วนลด (บาท)", 1930, 2126, Qt::AlignRight },
        { "ยอดรวม (บาท)", 4350, 2267, Qt::AlignRight },
        { "10.00", 1900, 2250, Qt::AlignRight },
        { "740.00", 4300, 2267, Qt::AlignRight },
        { "(1) เลขที่ใบเสร็จ", 0, 1843, Qt::AlignHCenter },
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.text);
        const DrawOp *op = findText(page, QString::fromUtf8(p.text));
        ASSERT_NE(op, nullptr);
        EXPECT_NEAR(op->rect.left(), 300 + p.left, 0.01);
        EXPECT_NEAR(op->rect.width(), p.width, 0.01);
        EXPECT_EQ(op->alignment, p.alignment);
    }
    for (const char *hidden : { "x5", "x6", "x7" })
        EXPECT_EQ(findText(page, QString::fromLatin1(hidden)), nullptr) << hidden;
    // Only the first three column lines of the caption band stay.
    QList<double> columnLines;
    // Heights between 100 and 1000 twips select the caption-band column lines, leaving out the
    // zero-height rules and the separators taller than 10000.
    for (const QLineF &l : drawnLines(doc, 0))
        if (qAbs(l.dx()) < 0.01 && qAbs(l.dy()) > 100 && qAbs(l.dy()) < 1000)
            columnLines << l.x1();
    std::sort(columnLines.begin(), columnLines.end());
    EXPECT_EQ(columnLines, QList<double>({ 2143, 4552, 7103 }));
}

TEST_F(StockReport, TheMoneyLineStaysOnOneLineWithinItsBox)
{
    using T = StockReportSource::Text;
    // 480.00 fits at the design size of 14.5 pt; for the longer amounts the size is 0, meaning
    // only that the line fits on one line and stays at 8 pt or more is checked.
    const std::pair<const char *, double> cases[]
        = { { "480.00", 14.5 }, { "9,999,999.99", 0 }, { "-12,345,678.00", 0 } };
    for (const auto &[amount, size] : cases) {
        SCOPED_TRACE(amount);
        FixedRows source = detailedSummary(1, 1);
        // All four amounts get the same text, so the expected line is moneyLine with that text
        // four times.
        for (T t : { T::Cost, T::Discount, T::Sales, T::Profit })
            source.texts[t] = QString::fromLatin1(amount);
        StockReportLayout report(source);
        const ReportPage &page = report.run().pages[0];
        const QString line = StockReportLayout::moneyLine(amount, amount, amount, amount);
        const DrawOp *op = findText(page, line);
        ASSERT_NE(op, nullptr);
        ASSERT_EQ(op->lines.size(), 1);
        EXPECT_EQ(op->lines[0].text, line);
        QVector<TextLine> measured;
        // Lays the line out again, right-aligned, in a box 11197 wide; a negative x for its first
        // line would mean the text starts left of the box.
        layoutText(line, op->font, 0, 0, 11197, Qt::AlignRight, false, &measured);
        EXPECT_GE(measured[0].origin.x(), 0) << "wider than its box at " << op->font.size;
        EXPECT_GE(op->font.size, 8);
        if (size > 0) {
            EXPECT_DOUBLE_EQ(op->font.size, size); // drawn at its own size while it fits
        }
    }
}

// The detail row's texts on the first page, left to right.
QStringList detailTexts(const StockReportSource &source)
{
    // Collects texts whose top lies from 1380 up to but not including 1695, the band of the first
    // detail row. The map keyed by left edge orders them left to right; two texts with the same
    // left would keep only the last one inserted.
    StockReportLayout report(source);
    const ReportPage &page = report.run().pages[0];
    QMap<double, QString> byLeft;
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Text && op.rect.top() >= 300 + 1080
            && op.rect.top() < 300 + 1080 + 315)
            byLeft.insert(op.rect.left(), op.text);
    return byLeft.values();
}

// Every field of a row has its own text: each document prints the fields it names, in its own
// columns (left to right), and none of the others. A received line's numbers are formatted as
// the stock update window shows them.
TEST_F(StockReport, EachDocumentPrintsItsOwnFieldsOfARow)
{
    // Each field carries its own name as its text, so the printed list shows which fields a
    // document uses and in which column order.
    StockReportRow all { .code = "code",
        .name = "name",
        .description = "description",
        .quantity = "quantity",
        .unit = "unit",
        .cost = "cost",
        .price = "price",
        .amount = "amount",
        .place = "place",
        .receipt = "receipt",
        .discount = "discount",
        .total = "total",
        .net = "net" };
    StockReportRow header = all;
    header.receiptHeader = true;
    struct Case
    {
        const char *name;
        StockDocument document;
        SummaryMode mode;
        StockReportRow row;
        QStringList printed;
    };
    // A receipt header row prints receipt, discount and total where a line row prints code, name
    // and description, and puts net between the quantity and the price.
    const Case cases[] = {
        { "stock list", StockDocument::StockList, SummaryMode::Detailed, all,
            { "code", "name", "description", "quantity", "unit", "price", "place" } },
        { "sale line", StockDocument::SalesSummary, SummaryMode::Detailed, all,
            { "code", "name", "description", "quantity", "cost", "price", "amount" } },
        { "receipt header", StockDocument::SalesSummary, SummaryMode::Detailed, header,
            { "receipt", "discount", "total", "quantity", "net", "price", "amount" } },
        { "best seller", StockDocument::SalesSummary, SummaryMode::BestSellers, all,
            { "code", "name", "description", "quantity", "unit" } },
        { "brief", StockDocument::SalesSummary, SummaryMode::Brief, all,
            { "receipt", "discount", "total", "net" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FixedRows source;
        summaryTexts(source);
        source.doc = c.document;
        source.mode = c.mode;
        source.add(c.row);
        EXPECT_EQ(detailTexts(source), c.printed);
    }

    SaleProduct received;
    received.code = QStringLiteral("code");
    received.name = QStringLiteral("name");
    received.description = QStringLiteral("description");
    received.unit = QStringLiteral("unit");
    // Cost 1250.5 with quantity 3 prints as 1,250.50 and an amount of 3 × 1,250.50 = 3,751.50,
    // with thousands separators and two decimals.
    received.cost = Currency::fromText(QStringLiteral("1250.5"));
    StockUpdate lines;
    lines.add(received);
    lines.setQuantity(1, 3);
    // Empty date, number and remark are enough, since only the detail row is read.
    EXPECT_EQ(detailTexts(GoodsReceivedDocument(lines, QDateTime(), QString(), QString())),
        QStringList({ "code", "name", "description", "3", "unit", "1,250.50", "3,751.50" }));
}

TEST_F(StockReport, MoneyLineJoinsTheFourAmounts)
{
    // Ties the Money constant used by the other tests to what moneyLine actually builds.
    EXPECT_EQ(StockReportLayout::moneyLine("1,000.00", "20.00", "1,480.00", "480.00"), Money);
}

} // namespace
