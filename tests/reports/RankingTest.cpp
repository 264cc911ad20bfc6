/*
 * Checks the sellers' ranking from query to report and window. rankSellers reads sale lines and
 * discount rows for a year, month or week request, and returns one row per seller and position.
 * RankingLayout turns those rows and the request into a titled, paged A4 document.
 * RankingWindow::showModal runs both and offers PDF and Excel export. Tests seed rows with
 * addSaleLine and addDiscount on the fixture's db(), and window tests queue their checks with
 * dialogs.then before calling showModal, then read the exported files after it returns.
 */
#include "reports/Ranking.h"
#include "SalesData.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/ReportViewer.h"
#include "reports/RankingLayout.h"
#include "reports/RankingWindow.h"
#include "shell/ShopDatabase.h"
#include "support/FindControl.h"
#include "support/RecordingPaintDevice.h"
#include "support/ReportFiles.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {
// A yearly request with the year as text. The default is the year the seeded sales use, and tests
// pass other texts to see how the year is read, as " 2024" in a title or "20x4", which ranks
// nobody.
RankingRequest year(const char *y = "2024")
{
    return { RankingRequest::Kind::Year, 1, QString(), QString::fromLatin1(y) };
}

// Flattens each row to "user|position|discount|net" so a whole ranking compares as one ordered
// list. The discount goes through QString::number, so a whole number shows without decimals, and
// the net through plain(), as "988.75".
QStringList ranked(const QList<RankingRow> &rows)
{
    QStringList out;
    for (const RankingRow &r : rows)
        out << r.user + QLatin1Char('|') + r.position + QLatin1Char('|')
                + QString::number(r.discount) + QLatin1Char('|') + r.net.plain();
    return out;
}

// The texts of one page's detail rows: rank, name, position, discount, net.
QList<QStringList> detailRows(const ReportPage &page)
{
    // Keyed by each text's top edge, so texts drawn at one height join one row and the map's
    // ordering gives rows top to bottom. Texts whose top lies outside 1600 to 15800 (the heading
    // band and the footer) are left out.
    QMap<double, QStringList> byTop;
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Text && op.rect.top() > 1600 && op.rect.top() < 15800)
            byTop[op.rect.top()] << op.text;
    return byTop.values();
}
} // namespace

// An empty fixture; ShellFixture supplies db(), the dialogs queue, the recorded message boxes and
// the file dialog answers used below.
class Ranking : public ShellFixture
{
};

TEST_F(Ranking, SellersRankBySalesBeforeDiscountWithTheirWholeBahtDiscount)
{
    Connection &d = db();
    addSaleLine(d, "2024-03-01 09:00:00", "INV-670300001", "A1", 5000, 1, "somchai");
    addDiscount(d, "2024-03-01 09:00:00", "INV-670300001", 1000, "somchai");
    addSaleLine(d, "2024-03-02 09:00:00", "INV-670300002", "A1", 4500, 1, "malee");
    addSaleLine(d, "2024-04-02 09:00:00", "INV-670400001", "A1", 1000.75, 1, "admin");
    addDiscount(d, "2024-04-02 09:00:00", "INV-670400001", 12.50, "admin");
    // A discount giver without a sale line is not listed; another year does not count.
    addDiscount(d, "2024-04-03 09:00:00", "INV-670400002", 40, "nobody");
    // A 99999 sale on the last second of 2023 would lead the list if the year bound let it in.
    addSaleLine(d, "2023-12-31 23:59:59", "INV-661200001", "A1", 99999, 1, "malee");

    // The order follows sales before discount: 5000, 4500 and 1000.75, although somchai's net of
    // 4000 is below malee's 4500. Admin's net is 1000.75 - 12.50 = 988.75, and the 12.50 discount
    // lists as 12.
    EXPECT_EQ(ranked(rankSellers(ShopDatabase::connection(), year())),
        (QStringList {
            "somchai|พนักงาน|1000|4000", "malee|พนักงาน|0|4500", "admin|พนักงาน|12|988.75" }));
    // 13.50 counts as 14; an unreadable year ranks nobody.
    addDiscount(d, "2024-04-04 09:00:00", "INV-670400003", 1, "admin");
    // 12.50 listed as 12 while 13.50 lists as 14, so a half baht goes to the even whole number.
    EXPECT_EQ(rankSellers(ShopDatabase::connection(), year()).last().discount, 14);
    EXPECT_TRUE(rankSellers(ShopDatabase::connection(), year("20x4")).isEmpty());
}

TEST_F(Ranking, SellersAreWholeNamesInAnyCaseAndTwoPositionsPayTheDiscountOnce)
{
    Connection &d = db();
    // AB_1 and ABX1 stay two sellers: a name is matched whole, so the underscore matches only
    // itself.
    addSaleLine(d, "2024-05-01 09:00:00", "INV-670500001", "A1", 100, 1, "AB_1");
    addSaleLine(d, "2024-05-01 10:00:00", "INV-670500002", "A1", 50, 1, "ABX1");
    // The discount given under "abx1" counts for ABX1 despite the case, so its net is 50 - 10 =
    // 40.
    addDiscount(d, "2024-05-01 10:00:00", "INV-670500002", 10, "abx1");
    // One seller under two positions, in two letter cases.
    d.execute("INSERT INTO tblLog (Lsn, Lname, Lvalue, Lsell, Ldate, LUser, LTumnang, Ldate2, Lno) "
              "VALUES ('A1', ' x', 1, 300, '2024-05-02 09:00:00', 'Mana', 'แคชเชียร์', "
              "'2024-05-02', 'INV-670500003'), ('A1', ' x', 1, 200, '2024-05-03 09:00:00', "
              "'MANA', 'หัวหน้า', '2024-05-03', 'INV-670500004')");
    // The "mana" discount lands once, on Mana's cashier row (300 - 50 = 250); MANA's second
    // position keeps 0 and its full 200.
    addDiscount(d, "2024-05-02 09:00:00", "INV-670500003", 50, "mana");

    const QStringList rows = ranked(rankSellers(ShopDatabase::connection(),
        { RankingRequest::Kind::Month, 5, QStringLiteral("  (05) พฤษภาคม"),
            QStringLiteral("2024") }));
    // Ranked by sales before discount: 300, 200, 100, 50.
    EXPECT_EQ(rows,
        (QStringList {
            "Mana|แคชเชียร์|50|250", "MANA|หัวหน้า|0|200", "AB_1|พนักงาน|0|100", "ABX1|พนักงาน|10|40" }));
}

TEST_F(Ranking, TheWeekIsTodayAndTheSevenDaysBeforeItAndLaterRows)
{
    Connection &d = db(); // today is 2024-05-15
    // The week starts at midnight on 2024-05-08, seven days before today, so this line is in, and
    // b's line one second earlier is out.
    addSaleLine(d, "2024-05-08 00:00:00", "INV-670500001", "A1", 10, 1, "a");
    addSaleLine(d, "2024-05-07 23:59:59", "INV-670500002", "A1", 20, 1, "b");
    // A sale dated after today still counts, and leads with 30.
    addSaleLine(d, "2024-05-20 09:00:00", "INV-670500003", "A1", 30, 1, "c");
    addDiscount(d, "2024-05-07 23:00:00", "INV-670500002", 5, "a"); // before the week
    const QStringList rows = ranked(
        rankSellers(ShopDatabase::connection(), { RankingRequest::Kind::Week, 1, {}, {} }));
    // a's discount of 5 lies before the week, so its net stays 10.
    EXPECT_EQ(rows, (QStringList { "c|พนักงาน|0|30", "a|พนักงาน|0|10" }));
}

TEST_F(Ranking, ReportTitlesRowFormatsRanksAcrossPagesAndRulesOnEveryPage)
{
    // The year text goes into the title as given, so " 2024" leaves two spaces after ในปี.
    EXPECT_EQ(RankingLayout::title(year(" 2024")), QStringLiteral("ยอดขายของผู้ใช้ทุกคน ในปี  2024"));
    EXPECT_EQ(RankingLayout::title({ RankingRequest::Kind::Month, 3, QStringLiteral("  (03) มีนาคม"),
                  QStringLiteral("2024") }),
        QStringLiteral("ยอดขายของผู้ใช้ทุกคน เดือน  (03) มีนาคม ปี 2024"));
    EXPECT_EQ(RankingLayout::title({ RankingRequest::Kind::Week, 1, {}, {} }),
        QStringLiteral("ยอดขายของผู้ใช้ทุกคน ของสัปดาห์นี้ (ย้อนหลัง 7 วัน)"));

    QList<RankingRow> sellers;
    // Seventy sellers fill more than one page. Only the first has a discount and a net above a
    // million, to check the separators.
    for (int r = 1; r <= 70; ++r)
        sellers << RankingRow { QStringLiteral(" ผู้ขาย%1 ").arg(r), QStringLiteral("พนักงาน"),
            r == 1 ? 12 : 0, *Currency::parse(r == 1 ? "1234567.5" : "988.75") };
    const RankingRequest request = year();
    RankingLayout report(sellers, request);
    const ReportDocument &doc = report.run();
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_NEAR(doc.paperSize.width(), 11906, 1); // A4 portrait
    EXPECT_NEAR(doc.paperSize.height(), 16838, 1);

    QList<QStringList> rows;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Every page repeats the title, built here from year()'s plain "2024".
        EXPECT_TRUE(doc.pages[p].texts().contains(QStringLiteral("ยอดขายของผู้ใช้ทุกคน ในปี 2024")));
        rows += detailRows(doc.pages[p]);
        // Six rules from the heading band to the footer, on every page, the last one included.
        RecordingDevice device;
        QPainter painter(&device);
        doc.renderPage(painter, p, QRectF(QPointF(0, 0), doc.paperSize));
        painter.end();
        QList<double> xs;
        for (const QLineF &l : device.engine.lines)
            if (qAbs(l.dx()) < 0.01 && qAbs(l.dy()) > 15000) {
                EXPECT_NEAR(qMin(l.y1(), l.y2()), RankingLayout::RuleTop, 0.01);
                EXPECT_NEAR(qMax(l.y1(), l.y2()), RankingLayout::RuleBottom, 0.01);
                xs << l.x1();
            }
        // Sorted, since the order the lines are drawn in is not checked.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, (QList<double> { 300, 1150, 3710, 7380, 9510, 11630 })) << "page " << p;
    }
    ASSERT_EQ(rows.size(), sellers.size());
    // The name prints trimmed, and the discount and net print as money with two decimals,
    // separators and a trailing space.
    EXPECT_EQ(rows[0], (QStringList { "1", "ผู้ขาย1", "พนักงาน", "12.00 ", "1,234,567.50 " }));
    EXPECT_EQ(rows[1].last(), QStringLiteral("988.75 "));
    // Ranks keep counting across page breaks.
    for (int i = 0; i < sellers.size(); ++i)
        EXPECT_EQ(rows[i].first(), QString::number(i + 1));
}

TEST_F(Ranking, WindowWithoutSalesSaysSoAndExportsTheEmptyReport)
{
    QTemporaryDir dir;
    // Runs once showModal has opened the dialog, so the checks and the click happen while it is
    // modal.
    dialogs.then([&](QDialog *d) {
        auto *w = qobject_cast<RankingWindow *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("รายงานสรุปยอดขาย"));
        EXPECT_TRUE(w->rows().isEmpty());
        EXPECT_EQ(w->findChild<DataGrid *>(), nullptr); // no hidden working grid
        EXPECT_EQ(control<ReportViewer>(w, "rankingViewer")->printTool()->text(),
            QStringLiteral("พิมพ์.."));
        EXPECT_EQ(control<ReportViewer>(w, "rankingViewer")->document().pageCount(), 1);
        // The file dialog gets a path without extension, and the PDF is then found as "empty.pdf".
        files.answer(dir.filePath(QStringLiteral("empty")));
        QTest::mouseClick(control<QPushButton>(w, "pdfButton"), Qt::LeftButton);
    });
    RankingWindow::showModal(year());
    // Checked after showModal returns: exactly one warning box saying there is no sales data.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ไม่มีข้อมูลยอดขายที่คุณต้องการ"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
    // Even with no rows, the export writes a one-page PDF, like the viewer's single page.
    EXPECT_EQ(pdfInfo(dir.filePath(QStringLiteral("empty.pdf"))).pages, 1);
}

TEST_F(Ranking, WindowRanksTheMonthAndExportsReadBack)
{
    Connection &d = db();
    addSaleLine(d, "2024-03-05 09:00:00", "INV-670300001", "A1", 1000.75, 1, "admin");
    addDiscount(d, "2024-03-05 09:00:00", "INV-670300001", 12.50, "admin");
    // 2500 times 2 gives somchai 5000 before discount, ahead of admin's 1000.75.
    addSaleLine(d, "2024-03-06 09:00:00", "INV-670300002", "A1", 2500, 2, "somchai");
    QTemporaryDir dir;
    // Filled inside the dialog callback from the window's own rows. It is compared with the sheet
    // after the dialog closes.
    QList<ExpectedRow> printed; // the report's rows: rank, name, position, discount, net
    dialogs.then([&](QDialog *d) {
        auto *w = static_cast<RankingWindow *>(d);
        ASSERT_EQ(w->rows().size(), 2);
        for (int r = 1; r <= w->rows().size(); ++r) {
            const RankingRow &row = w->rows()[r - 1];
            printed << ExpectedRow { { xlsCount(r), xlsText(row.user), xlsText(row.position),
                xlsMoney(double(row.discount)), xlsMoney(row.net.toDouble()) } };
        }
        EXPECT_EQ(w->rows()[0].user, QStringLiteral("somchai"));
        EXPECT_EQ(w->rows()[1].net.plain(), QStringLiteral("988.75"));
        EXPECT_EQ(w->rows()[1].discount, 12);
        // Each export asks for a file, and the same base name gives rank.xls and rank.pdf.
        files.answer(dir.filePath(QStringLiteral("rank")));
        QTest::mouseClick(control<QPushButton>(w, "excelButton"), Qt::LeftButton);
        files.answer(dir.filePath(QStringLiteral("rank")));
        QTest::mouseClick(control<QPushButton>(w, "pdfButton"), Qt::LeftButton);
        saveScreenshot(w->grab(), QStringLiteral("ranking-window.png"));
    });
    const RankingRequest march = { RankingRequest::Kind::Month, 3, QStringLiteral("  (03) มีนาคม"),
        QStringLiteral("2024") };
    RankingWindow::showModal(march);
    EXPECT_EQ(boxes.count(), 0);
    // pdftotext reads the exported PDF back as text; "-" sends it to standard output.
    const QString text
        = runTool(QStringLiteral("pdftotext"), { dir.filePath(QStringLiteral("rank.pdf")), "-" });
    EXPECT_TRUE(text.contains(QStringLiteral("5,000.00"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("988.75")));
    EXPECT_TRUE(text.contains(QStringLiteral("somchai")));
    // The sheet: each value under its heading, the rank a count, the amounts money.
    const QString nbsp(QChar(0x00A0));
    const QStringList diff = compareSheet(xlsSheet(dir.filePath(QStringLiteral("rank.xls"))),
        { QStringLiteral("ลำดับ"), QStringLiteral("ชื่อผู้ใช้"), QStringLiteral("ตำแหน่ง(ชื่อ)"),
            QStringLiteral("ส่วนลดที่ให้ลูกค้า") + nbsp, QStringLiteral("ยอดขายหลังหักส่วนลด") + nbsp },
        printed, 1);
    EXPECT_TRUE(diff.isEmpty()) << diff.join('\n').toStdString();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(sameCell(printed[1].under[1], xlsText(QStringLiteral("admin"))));
    EXPECT_TRUE(sameCell(printed[1].under[4], xlsMoney(988.75)));
    // Each column as wide as its widest text; the title runs across the page.
    const QStringList widths
        = compareWidths(dir.filePath(QStringLiteral("rank.xls")), { RankingLayout::title(march) });
    EXPECT_TRUE(widths.isEmpty()) << widths.join('\n').toStdString();
    const QString shots = screenshotFolder();
    if (!shots.isEmpty())
        QFile::copy(
            dir.filePath(QStringLiteral("rank.pdf")), shots + QStringLiteral("/ranking.pdf"));
}
