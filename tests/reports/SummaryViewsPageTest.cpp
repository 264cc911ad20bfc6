/*
 * GUI tests that drive the summary page's four views (detailed, best sellers, one row per receipt,
 * per day) and a reload of today's sales through keys and clicks, then read back the grid, the
 * four total labels, the title, the chart link and the mode the printout takes. The fixture seeds
 * six sale lines over four receipts in May 2020 and one receipt in June 2020. Its helpers pick the
 * period, type a search and flatten the grid into strings the tests compare. Some tests add their
 * own lines or returns before opening the page. Others swap in a statement hook that throws a
 * DbError, or fail grid allocations, to check that errors leave the page as it was. TearDown
 * clears the hook and the windows so nothing carries into the next test.
 */
#include "SalesData.h"
#include "button/KasmoButton.h"
#include "platform/db/DbError.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridModel.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Clock.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/SummaryPage.h"
#include "sale/Returns.h"
#include "shell/MainFrame.h"
#include "shell/Messages.h"
#include "stock/StockReportLayout.h"
#include "stock/StockReportSource.h"
#include "stock/StockReportViewer.h"
#include "support/FailingGridMemory.h"
#include "support/FindControl.h"
#include "support/OutOfMemoryBox.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include "support/WindowDriving.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

// The summary page's four views, driven as a person does: the period chosen with keys, a view
// button clicked; the grid, the labels and the shared view mode checked afterwards. The shop's
// sales lie in May and June 2020 (the clock stands at 2024-05-15).
class SummaryViewsPage : public ShellFixture
{
protected:
    void SetUp() override
    {
        // The base fixture must run first, since db() and the message and dialog recorders the
        // tests read come from it.
        ShellFixture::SetUp();
        Connection &d = db();
        // 5 May: three receipts, the first with a discount of 20; 10 May; 1 June.
        addLine(d, { "2020-05-05 09:00:00", "INV-630500001", "A1", " น้ำดื่ม", 15, 2, 10, 20 });
        // The worked totals below read these lines as price times quantity for sales and cost
        // times quantity for cost: A1 15 x 2 = 30 sold at cost 10 x 2 = 20, and B2 30 x 1 = 30 at
        // cost 20.
        addLine(d, { "2020-05-05 09:00:00", "INV-630500001", "B2", " โดนัท", 30, 1, 20 });
        // The first receipt's discount of 20 is also recorded through addDiscount, yet the
        // expected totals count it once: 185 = 205 - 20.
        addDiscount(d, QStringLiteral("2020-05-05 09:00:00"), QStringLiteral("INV-630500001"), 20);
        addLine(d, { "2020-05-05 10:00:00", "INV-630500002", "A1", " น้ำดื่ม", 15, 4, 10 });
        addLine(d, { "2020-05-05 11:00:00", "INV-630500003", "C3", " กาแฟ", 40, 1, 25 });
        addLine(d, { "2020-05-10 12:00:00", "INV-630500004", "A1", " น้ำดื่ม", 15, 3, 10 });
        addLine(d, { "2020-06-01 12:00:00", "INV-630600001", "C3", " กาแฟ", 40, 2, 25 });
    }

    void TearDown() override
    {
        // The hook is reset here as well as in each test, so that an assertion that returns early
        // cannot leave a throwing hook in place for later tests.
        Connection::setStatementHook({});
        // Pages come from WindowRegistry, so they are deleted between tests to keep one test's
        // period, search or view from reaching the next.
        deleteLoadedWindows();
        ShellFixture::TearDown();
    }

    SummaryPage *open()
    {
        // The page is reached through the registry, not constructed here, so open() hands back
        // whatever page the registry holds.
        SummaryPage *p = WindowRegistry::instance<SummaryPage>();
        // The fixed size keeps the screenshots and the grid layout the same from run to run.
        p->resize(1200, 700);
        p->show();
        return p;
    }

    // The period as a person sets it: the year typed, the month picked with the arrow keys.
    static void choose(SummaryPage *p, int item, const char *year = "2020")
    {
        // Focus is set before the keys are sent so that the year box, and then the month list,
        // receives them.
        control<QLineEdit>(p, "yearBox")->setFocus(Qt::OtherFocusReason);
        // Selecting all first makes the typed year replace the old text rather than extend it.
        control<QLineEdit>(p, "yearBox")->selectAll();
        QTest::keyClicks(control<QLineEdit>(p, "yearBox"), QString::fromLatin1(year));
        control<QComboBox>(p, "monthList")->setFocus(Qt::OtherFocusReason);
        // Arrow keys move one entry at a time toward item, and 14 presses cap the walk. Judging by
        // the titles, index 4 is May, 5 June, 6 July and 12 the whole year.
        for (int i = 0; i < 14 && control<QComboBox>(p, "monthList")->currentIndex() < item; ++i)
            QTest::keyClick(control<QComboBox>(p, "monthList"), Qt::Key_Down);
        for (int i = 0; i < 14 && control<QComboBox>(p, "monthList")->currentIndex() > item; ++i)
            QTest::keyClick(control<QComboBox>(p, "monthList"), Qt::Key_Up);
        // If the list cannot reach item, the helper stops the test here rather than clicking a
        // view on the wrong period.
        ASSERT_EQ(control<QComboBox>(p, "monthList")->currentIndex(), item);
    }
    static void search(SummaryPage *p, const QString &text)
    {
        control<QLineEdit>(p, "searchBox")->setFocus(Qt::OtherFocusReason);
        control<QLineEdit>(p, "searchBox")->selectAll();
        // Select-all followed by Delete empties the box the way a person would, before the new
        // text is typed.
        QTest::keyClick(control<QLineEdit>(p, "searchBox"), Qt::Key_Delete);
        typeText(control<QLineEdit>(p, "searchBox"), text);
    }
    // The click lands 5 pixels into the widget so that it falls inside even a small button or
    // label.
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    // Rows as "# key|discount|total|net" for header rows, "code|quantity|amount" for lines.
    static QStringList rows(const SummaryPage *p)
    {
        QStringList out;
        const DataGrid *g = control<DataGrid>(p, "summaryGrid");
        // Grid rows start at 1; row 0 is taken by DataGrid::HeaderRow in the calls further down.
        for (int r = 1; r <= g->maxRows(); ++r) {
            // A row with an empty ColDay cell is taken as a receipt or day header row. For
            // example, the first May receipt becomes "# INV-630500001| ส่วนลด 20.00 บาท|...",
            // while its line becomes "B2|1|30.00".
            if (g->getText(SummaryPage::ColDay, r).isEmpty())
                out << QStringLiteral("# ")
                        + QStringList { g->getText(1, r), g->getText(2, r), g->getText(3, r),
                              g->getText(4, r) }
                              .join(QLatin1Char('|'));
            else
                out << QStringList { g->getText(1, r), g->getText(6, r), g->getText(7, r) }.join(
                    QLatin1Char('|'));
        }
        return out;
    }
    static QStringList totals(const SummaryPage *p)
    {
        return { control<QLabel>(p, "costFigure")->text(),
            control<QLabel>(p, "discountFigure")->text(), control<QLabel>(p, "salesFigure")->text(),
            control<QLabel>(p, "profitFigure")->text() };
    }
    static QStringList headers(const SummaryPage *p, int last = 4)
    {
        QStringList out;
        for (int c = 1; c <= last; ++c)
            out << control<DataGrid>(p, "summaryGrid")->getText(c, DataGrid::HeaderRow);
        return out;
    }

    // These are the four label texts the page shows when nothing is summed: on a refusal, on a
    // month without sales, and in the best-sellers view, which shows no money.
    const QStringList zeros { "0.00", "0.00", "0.00", "0.00" };
};

TEST_F(SummaryViewsPage, DetailedMonthGroupsTheLinesByReceiptWithThePeriodsTotals)
{
    SummaryPage *p = open();
    // Index 4 is May 2020, which holds four receipts.
    choose(p, 4);
    // Showing the brief view first means the later check of SummaryMode::Detailed proves that the
    // detailed button changed the mode, not that it was already set.
    click(control<KasmoButton>(p, "briefButton")); // another view first
    ASSERT_EQ(p->printSource().summaryMode(), SummaryMode::Brief);
    click(control<KasmoButton>(p, "detailedButton"));
    // On failure the message prints the last box's text, so the cause of an unexpected warning
    // shows in the log.
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    EXPECT_EQ(rows(p),
        (QStringList { "# INV-630500001| ส่วนลด 20.00 บาท| ยอดรวม 60.00 บาท| หักส่วนลดเหลือ 40.00 บาท",
            "B2|1|30.00", "A1|2|30.00", // Thai name order within the receipt: โดนัท, น้ำดื่ม
            "# INV-630500002| ส่วนลด 0.00 บาท| ยอดรวม 60.00 บาท| หักส่วนลดเหลือ 60.00 บาท",
            "A1|4|60.00",
            "# INV-630500003| ส่วนลด 0.00 บาท| ยอดรวม 40.00 บาท| หักส่วนลดเหลือ 40.00 บาท",
            "C3|1|40.00",
            "# INV-630500004| ส่วนลด 0.00 บาท| ยอดรวม 45.00 บาท| หักส่วนลดเหลือ 45.00 บาท",
            "A1|3|45.00" }));
    // The amount column's header text shows which view laid the grid out.
    EXPECT_EQ(
        control<DataGrid>(p, "summaryGrid")->getText(SummaryPage::ColAmount, DataGrid::HeaderRow),
        QStringLiteral("รวมเป็นเงิน"));
    // Cost 20 + 20 + 40 + 25 + 30, sales 205, the month's discount 20.
    EXPECT_EQ(totals(p), (QStringList { "135.00", "20.00", "185.00", "50.00" }));
    EXPECT_EQ(control<QLabel>(p, "titleLabel")->text(),
        QStringLiteral("สินค้าที่ขายได้  เดือน  (05) พฤษภาคม ปี 2020"));
    // The chart link is enabled only for a whole-year period; May alone leaves it off.
    EXPECT_FALSE(control<TabLabel>(p, "yearChartLink")->isEnabled());
    EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::Detailed);

    // The whole year enables the chart link.
    choose(p, 12);
    click(control<KasmoButton>(p, "detailedButton"));
    EXPECT_EQ(control<QLabel>(p, "titleLabel")->text(), QStringLiteral("สินค้าที่ขายได้  ปี 2020"));
    EXPECT_TRUE(control<TabLabel>(p, "yearChartLink")->isEnabled());
    // The whole year has five receipts (four in May, one in June) and six lines: 5 header rows
    // plus 6 line rows give 11.
    EXPECT_EQ(control<DataGrid>(p, "summaryGrid")->maxRows(), 11);

    // A search narrows the lines and gives no discount.
    search(p, QStringLiteral("กาแ'ฟ"));
    choose(p, 4);
    click(control<KasmoButton>(p, "detailedButton"));
    EXPECT_EQ(control<QLineEdit>(p, "searchBox")->text(), QStringLiteral("กาแฟ"));
    // mid(1) skips the receipt header row, leaving only the coffee line of INV-630500003.
    EXPECT_EQ(rows(p).mid(1), QStringList { "C3|1|40.00" });
    // With a search, the discount label is 0 even though the coffee's receipt has none anyway:
    // cost 25, sales 40, profit 40 - 25 = 15.
    EXPECT_EQ(totals(p), (QStringList { "25.00", "0.00", "40.00", "15.00" }));
}

// However its receipt numbers are written (in another case, with blanks around them, beyond
// ASCII), the detailed view of a month groups the lines as today's sales group the same lines:
// one header row per run of numbers equal once trimmed and in capitals, with the run's sums.
TEST_F(SummaryViewsPage, DetailedReceiptsGroupAsTodaysSalesGroupTheSameLines)
{
    struct Case
    {
        // Each case sits in its own month of 2024, so the month's detailed view holds only the
        // lines added for that case.
        QDate day; // the only day of its month with sales
        std::vector<const char *> receipts;
        // headerRows is the number of groups expected. For example, "INV-3 ", "INV-3" and " INV-3"
        // trim to one number, which with "INV-4" makes 2. "É-5" and "E-5" stay apart, giving 3.
        int headerRows;
    };
    const std::vector<Case> cases {
        { QDate(2024, 7, 5), { "INV-1", "inv-1", "INV-2", "inv-10" }, 3 },
        { QDate(2024, 8, 5), { "INV-3 ", "INV-3", " INV-3", "INV-4" }, 2 },
        { QDate(2024, 9, 5), { "É-5", "E-5", "ใบ-6", "ใบ-6 " }, 3 },
    };
    SummaryPage *p = open();
    const DataGrid *g = control<DataGrid>(p, "summaryGrid");
    // Every cell up to ColLineAmount is read, not just the three rows() picks, so any difference
    // in the header rows' captions or sums fails the comparison.
    const auto allRows = [g] {
        QStringList out;
        for (int r = 1; r <= g->maxRows(); ++r) {
            QStringList cells;
            for (int col = 1; col <= SummaryPage::ColLineAmount; ++col)
                cells << g->getText(col, r);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    for (const Case &c : cases) {
        const QByteArray when = c.day.toString(Qt::ISODate).toLatin1() + " 09:00:00";
        int n = 0;
        // n counts the receipts, so the A1 line of the k-th receipt has quantity k and 0.5 x k as
        // its last field. This makes the sums of each group differ from each other.
        for (const char *receipt : c.receipts) {
            ++n;
            addLine(db(), { when.constData(), receipt, "A1", " น้ำดื่ม", 15, n, 10, 0.5 * n });
            // A price of 30.125 puts a third decimal in the sums, so both views must round the
            // same way.
            addLine(db(), { when.constData(), receipt, "B2", " โดนัท", 30.125, 1, 20 });
        }
        // The clock is moved to the case's day at 10:00, after the 09:00 sales, so that F5 reloads
        // exactly these lines as today's sales.
        Clock::setFixed(QDateTime(c.day, QTime(10, 0)));
        QTest::keyClick(control<DataGrid>(p, "summaryGrid"), Qt::Key_F5);
        // Today's rendering is kept as the reference the month view must match.
        const std::string today = allRows().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rows(p).filter(QRegularExpression(QStringLiteral("^# "))).size(), c.headerRows)
            << c.day.month();

        // Month m of the year sits at index m - 1 in the month list.
        choose(p, c.day.month() - 1, "2024");
        click(control<KasmoButton>(p, "detailedButton"));
        EXPECT_EQ(allRows().join(QLatin1Char('\n')).toStdString(), today) << c.day.month();
    }
}

// The search box opens showing its hint, not holding it: the first view searches nothing.
TEST_F(SummaryViewsPage, AFreshPagesFirstViewIsNoSearch)
{
    SummaryPage *p = open();
    choose(p, 4);
    click(control<KasmoButton>(p, "detailedButton"));
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    // A search narrows the period and gives a discount of 0 (see the coffee search above), so
    // seeing May's 20 here shows that the hint in the fresh box was not taken as search text.
    EXPECT_EQ(control<QLabel>(p, "discountFigure")->text(),
        QStringLiteral("20.00")); // the period's discount: no search
    // The grid must also have rows, which a hint taken as search text would have filtered out.
    EXPECT_GT(control<DataGrid>(p, "summaryGrid")->maxRows(), 0);
}

TEST_F(SummaryViewsPage, RefusalsAndNothingFoundKeepTheViewMode)
{
    struct Case
    {
        const char *name;
        const char *button;
        // Something on the page first, in a view other than the button's own.
        const char *shownFirst;
        // The per-day button leaves the mode at Brief, like the one-row-per-receipt view; that is
        // why its case expects Brief.
        SummaryMode shownMode;
    } cases[] = {
        { "detailed", "detailedButton", "perDayButton", SummaryMode::Brief },
        { "best sellers", "bestSellersButton", "detailedButton", SummaryMode::Detailed },
        { "one row per receipt", "briefButton", "detailedButton", SummaryMode::Detailed },
        { "per day", "perDayButton", "detailedButton", SummaryMode::Detailed },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SummaryPage *p = open();
        KasmoButton *button = control<KasmoButton>(p, QString::fromLatin1(c.button));
        choose(p, 4);
        click(control<KasmoButton>(p, QString::fromLatin1(c.shownFirst)));
        // Each case starts from a page whose mode differs from the mode its own button would set,
        // so a refusal that changed the mode would show.
        ASSERT_EQ(p->printSource().summaryMode(), c.shownMode);
        const QStringList before = rows(p);
        const QString title = control<QLabel>(p, "titleLabel")->text();
        boxes.clear();

        // No month chosen.
        control<QComboBox>(p, "monthList")->setCurrentIndex(-1);
        click(button);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(
            boxes.last().text, QStringLiteral("กรุณาเลือก ( เดือน ) ที่คุณต้องการก่อนการประมวลผล..."));
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
        EXPECT_EQ(control<QLabel>(p, "titleLabel")->text(), title);
        // The brief button is the one view that clears the grid on this refusal, and its cost
        // label goes to 0.00. The other three keep May's rows and cost of 135.
        const bool brief = button == control<KasmoButton>(p, "briefButton");
        EXPECT_EQ(rows(p), brief ? QStringList() : before);
        EXPECT_EQ(totals(p)[0], brief ? QStringLiteral("0.00") : QStringLiteral("135.00"));

        // The whole year with one day: the grid goes, the title stays.
        choose(p, 12);
        // The day box is ticked over a whole-year period, a combination the page refuses, and it
        // is unticked again after this step.
        click(control<QCheckBox>(p, "dayCheck"));
        boxes.clear();
        click(button);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("ไม่สามารถหาข้อมูลได้ (โปรดระบุเดือน) ให้ถูกต้อง.."));
        EXPECT_EQ(control<DataGrid>(p, "summaryGrid")->maxRows(), 0);
        EXPECT_EQ(control<QLabel>(p, "titleLabel")->text(), title);
        click(control<QCheckBox>(p, "dayCheck"));

        // A month without sales: its title, four zeros, the link off.
        choose(p, 6);
        boxes.clear();
        click(button);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text,
            QStringLiteral(
                "ไม่พบ ข้อมูล ที่คุณต้องการค้นหาใน ระบบ โปรดลองอีกครั้ง ( กด F5 เพื่อ รีโหลดข้อมูล ).."));
        EXPECT_TRUE(
            control<QLabel>(p, "titleLabel")->text().contains(QStringLiteral("(07) กรกฎาคม")));
        EXPECT_EQ(control<DataGrid>(p, "summaryGrid")->maxRows(), 0);
        EXPECT_EQ(totals(p), zeros);
        EXPECT_FALSE(control<TabLabel>(p, "yearChartLink")->isEnabled());
        // A view that finds nothing still leaves the mode the printout takes as it was before.
        EXPECT_EQ(p->printSource().summaryMode(), c.shownMode);

        // The week (the clock's week holds no sale): its own text, and no month stays chosen.
        click(control<QCheckBox>(p, "weekCheck"));
        boxes.clear();
        click(button);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text,
            QStringLiteral("ไม่พบ ข้อมูลสินค้าที่ขายได้ใน สัปดาห์นี้ ( กด F5 เพื่อ รีโหลดข้อมูล ).."));
        // Asking for the week leaves the month list with no entry chosen.
        EXPECT_EQ(control<QComboBox>(p, "monthList")->currentIndex(), -1);
        EXPECT_EQ(p->printSource().summaryMode(), c.shownMode);
        // The page is deleted with the week box still ticked; the next case reaches its page
        // through open() again.
        delete p;
        boxes.clear();
    }
}

TEST_F(SummaryViewsPage, BestSellersListProductsByQuantityWithoutMoney)
{
    SummaryPage *p = open();
    // A "%" search must not narrow the best sellers. The box is empty after the click, and all
    // three products are counted.
    search(p, QStringLiteral("%"));
    choose(p, 4);
    click(control<KasmoButton>(p, "bestSellersButton"));
    EXPECT_EQ(control<QLineEdit>(p, "searchBox")->text(), QString());
    const auto products = [p] {
        QStringList out;
        for (int r = 1; r <= control<DataGrid>(p, "summaryGrid")->maxRows(); ++r)
            out << QStringList { control<DataGrid>(p, "summaryGrid")->getText(1, r),
                control<DataGrid>(p, "summaryGrid")->getText(6, r),
                control<DataGrid>(p, "summaryGrid")->getText(7, r) }
                       .join(QLatin1Char('|'));
        return out;
    };
    QStringList found = products();
    ASSERT_EQ(found.size(), 3);
    // A1 sold 2 + 4 + 3 = 9 pieces in May, the most, so it comes first. B2 and C3 sold one each.
    EXPECT_EQ(found.first(), QStringLiteral("A1|9|ชิ้น"));
    found.sort(); // ties come in no set order
    EXPECT_EQ(found, (QStringList { "A1|9|ชิ้น", "B2|1|ชิ้น", "C3|1|ชิ้น" }));
    // The best-sellers view leaves the cost and price columns empty on its rows.
    for (int c : { SummaryPage::ColCost, SummaryPage::ColPrice })
        EXPECT_EQ(control<DataGrid>(p, "summaryGrid")->getText(c, 1), QString());
    EXPECT_EQ(
        control<DataGrid>(p, "summaryGrid")->getText(SummaryPage::ColAmount, DataGrid::HeaderRow),
        QStringLiteral("หน่วยนับ"));
    EXPECT_EQ(control<QLabel>(p, "titleLabel")->text(),
        QStringLiteral("สินค้าที่ขายดี  เดือน  (05) พฤษภาคม ปี 2020"));
    // The best-sellers view shows no money, so all four labels read 0.00.
    EXPECT_EQ(totals(p), zeros);
    EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::BestSellers);

    choose(p, 12);
    click(control<KasmoButton>(p, "bestSellersButton"));
    EXPECT_EQ(control<QLabel>(p, "titleLabel")->text(), QStringLiteral("สินค้าที่ขายดี ปี 2020"));
    // Unlike the detailed and per-day views, best sellers over the whole year keep the chart link
    // off.
    EXPECT_FALSE(control<TabLabel>(p, "yearChartLink")->isEnabled());
    // A1 still leads the year with 9. June adds only two coffees, so C3 reaches 3.
    EXPECT_EQ(products().first(), QStringLiteral("A1|9|ชิ้น"));
}

TEST_F(SummaryViewsPage, OneRowPerReceiptAndPerDayKeepTheHeaderRowsAlone)
{
    SummaryPage *p = open();
    search(p, QStringLiteral("กาแฟ"));
    choose(p, 4);
    click(control<KasmoButton>(p, "briefButton"));
    // Like best sellers, the brief view empties the search box and lists every receipt, coffee or
    // not.
    EXPECT_EQ(control<QLineEdit>(p, "searchBox")->text(), QString());
    const QString nbsp(QChar(0x00A0));
    // Amount cells end in a trailing blank, and the header captions end in a non-breaking space.
    EXPECT_EQ(rows(p),
        (QStringList { "# INV-630500001|20.00 |60.00 | 40.00 ",
            "# INV-630500002|0.00 |60.00 | 60.00 ", "# INV-630500003|0.00 |40.00 | 40.00 ",
            "# INV-630500004|0.00 |45.00 | 45.00 " }));
    EXPECT_EQ(headers(p),
        (QStringList { "(4) เลขที่ใบเสร็จ", "ส่วนลด (บาท)" + nbsp, "ยอดรวม (บาท)" + nbsp,
            "หักส่วนลดเหลือ (บาท)" + nbsp }));
    EXPECT_EQ(totals(p), (QStringList { "135.00", "20.00", "185.00", "50.00" }));
    EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::Brief);
    const DataGrid *g = control<DataGrid>(p, "summaryGrid");
    const GridModel *m = g->gridModel();
    // A header span covers ColAmount, starting at ColCost.
    ASSERT_TRUE(m->headerSpanCovering(SummaryPage::ColAmount));
    EXPECT_EQ(m->headerSpanCovering(SummaryPage::ColAmount)->col, SummaryPage::ColCost);
    for (int r = 1; r <= g->maxRows(); ++r) {
        ASSERT_TRUE(m->spanAt(SummaryPage::ColCost, r)) << r;
        // On every row a span of four columns starts at ColCost, so the header rows' figures stand
        // in one merged block.
        EXPECT_EQ(m->spanAt(SummaryPage::ColCost, r)->cols, 4);
        for (int c : { SummaryPage::ColName, SummaryPage::ColDes, SummaryPage::ColCost })
            EXPECT_EQ(g->alignment(c, r) & Qt::AlignHorizontal_Mask, Qt::AlignRight) << c;
        // The displayed text of the spanned cell equals its stored text, so the grid applies no
        // number formatting of its own on top of the page's.
        EXPECT_EQ(g->displayText(SummaryPage::ColCost, r), g->getText(SummaryPage::ColCost, r));
    }
    for (int c : { SummaryPage::ColName, SummaryPage::ColDes, SummaryPage::ColCost })
        EXPECT_EQ(g->alignment(c, DataGrid::HeaderRow) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // Per day: three receipts of 5 May in one row, 5 May before 10 May.
    search(p, QStringLiteral("กาแฟ"));
    click(control<KasmoButton>(p, "perDayButton"));
    EXPECT_EQ(control<QLineEdit>(p, "searchBox")->text(), QString());
    // 5 May gathers three receipts: discount 20, total 60 + 60 + 40 = 160, net 140. 10 May has one
    // receipt of 45.
    EXPECT_EQ(rows(p),
        (QStringList {
            "# 05/05/2020|20.00 |160.00 | 140.00 ", "# 10/05/2020|0.00 |45.00 | 45.00 " }));
    EXPECT_EQ(headers(p),
        (QStringList { "(2) รายการ", "ส่วนลด (บาท)" + nbsp, "ยอดรวม (บาท)" + nbsp,
            "หักส่วนลดเหลือ (บาท)" + nbsp }));
    EXPECT_EQ(totals(p), (QStringList { "135.00", "20.00", "185.00", "50.00" }));
    EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::Brief);
    EXPECT_FALSE(control<TabLabel>(p, "yearChartLink")->isEnabled());

    // Over the whole year: one row per month, and the chart link.
    choose(p, 12);
    click(control<KasmoButton>(p, "perDayButton"));
    EXPECT_EQ(rows(p),
        (QStringList {
            "# เดือน 05-2020|20.00 |205.00 | 185.00 ", "# เดือน 06-2020|0.00 |80.00 | 80.00 " }));
    EXPECT_EQ(headers(p, 1), QStringList { "(2) รายการ" });
    EXPECT_TRUE(control<TabLabel>(p, "yearChartLink")->isEnabled());

    // The next view lays the grid out afresh.
    click(control<KasmoButton>(p, "bestSellersButton"));
    // The best-sellers headers replace the brief captions, and the span over ColAmount is gone, so
    // a change of view must drop the previous layout.
    EXPECT_EQ(headers(p, 4), (QStringList { "รหัสสินค้า", " ชื่อสินค้า", "รายละเอียด", "ราคาทุน" }));
    EXPECT_FALSE(g->gridModel()->headerSpanCovering(SummaryPage::ColAmount));
}

TEST_F(SummaryViewsPage, AfterASingleLineReturnTheBillShowsWhatTheCustomerFinallyPaid)
{
    Connection &d = db();
    // A product row for A1 is inserted, with a value of 7, before the return runs.
    d.execute(QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname, PDvalue) VALUES "
                             "(1, 'A1', ' น้ำดื่ม', 7)"));
    const std::optional<StoredBill> bill = loadBill(d, QStringLiteral("INV-630500002"));
    ASSERT_TRUE(bill);
    // One piece of the receipt's first line is returned: A1 goes from 4 to 3, and the receipt from
    // 60 to 45.
    returnBillLine(d, bill->number, bill->lines.first().key, 1,
        ReturnStamp { QStringLiteral("admin"), QDateTime(QDate(2020, 5, 6), QTime(9, 0)) });
    SummaryPage *p = open();
    choose(p, 4);
    click(control<KasmoButton>(p, "detailedButton"));
    EXPECT_TRUE(rows(p).contains(QStringLiteral(
        "# INV-630500002| ส่วนลด 0.00 บาท| ยอดรวม 45.00 บาท| หักส่วนลดเหลือ 45.00 บาท")));
    // The line shows the quantity left after the return, 3 x 15 = 45, not the quantity first sold.
    EXPECT_TRUE(rows(p).contains(QStringLiteral("A1|3|45.00")));
}

TEST_F(SummaryViewsPage, AFailingQueryShowsAnErrorAndLeavesThePageAsItWas)
{
    SummaryPage *p = open();
    choose(p, 4);
    // The page starts in the brief view, so every failing button is checked against that view's
    // rows, totals and mode.
    click(control<KasmoButton>(p, "briefButton"));
    const QStringList before = rows(p);
    const QStringList totalsBefore = totals(p);
    for (KasmoButton *b : { control<KasmoButton>(p, "detailedButton"),
             control<KasmoButton>(p, "briefButton"), control<KasmoButton>(p, "bestSellersButton"),
             control<KasmoButton>(p, "perDayButton") }) {
        boxes.clear();
        // The hook runs before each statement, and throws for any statement that names tblRMoney
        // or sorts by "Lvalue) DESC". Since each of the four buttons is expected to produce one
        // box, each view's queries meet one of these.
        Connection::setStatementHook([](const QString &sql) {
            if (sql.contains(QLatin1String("tblRMoney"))
                || sql.contains(QLatin1String("Lvalue) DESC")))
                throw DbError(QStringLiteral("disk I/O error"), 10);
        });
        click(b);
        // The hook is cleared right after the click, so reading the page afterwards is not itself
        // made to fail.
        Connection::setStatementHook({});
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("disk I/O error")));
        // The brief rows, the totals and the Brief mode all survive each failure, including the
        // brief button's own failure.
        EXPECT_EQ(rows(p), before);
        EXPECT_EQ(totals(p), totalsBefore);
        EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::Brief);
    }
}

// A refused query is told naming what could not be shown: today's sales (the reload) or the
// period's summary (a view's button).
TEST_F(SummaryViewsPage, ARefusedQueryIsToldNamingWhatCouldNotBeShown)
{
    SummaryPage *p = open();
    const struct
    {
        // A null button means the reload by F5 on the grid, which reads today's sales.
        const char *button; // none: F5, today's sales
        QString text;
    } cases[] = {
        { nullptr, QStringLiteral("แสดงยอดขายวันนี้ไม่สำเร็จ : disk I/O error") },
        { "detailedButton", QStringLiteral("สรุปยอดการขายไม่สำเร็จ : disk I/O error") },
        { "perDayButton", QStringLiteral("สรุปยอดการขายไม่สำเร็จ : disk I/O error") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button ? c.button : "F5");
        choose(p, 4);
        boxes.clear();
        // Both today's sales and the period's summary read FROM tblLog, so one hook makes every
        // case fail.
        Connection::setStatementHook([](const QString &sql) {
            if (sql.contains(QLatin1String("FROM tblLog")))
                throw DbError(QStringLiteral("disk I/O error"), 10);
        });
        if (c.button)
            click(control<KasmoButton>(p, QString::fromLatin1(c.button)));
        else
            QTest::keyClick(control<DataGrid>(p, "summaryGrid"), Qt::Key_F5);
        Connection::setStatementHook({});
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
        // The box text is a prefix naming what failed, then " : " and the DbError's message.
        EXPECT_EQ(boxes.last().text, c.text);
    }
}

TEST_F(SummaryViewsPage, ThePrintedSummaryTakesTheDressOfTheView)
{
    // The sink is created before any print, so it records every job this test prints.
    RecordingPrintSink sink;
    SummaryPage *p = open();
    choose(p, 4);
    struct Case
    {
        const char *button;
        const char *shot;
        QStringList expected;
    } cases[] = {
        { "detailedButton", "summary-detailed",
            { "INV-630500001", "B2", "40.00 บาท", "สินค้าที่ขายได้  เดือน  (05) พฤษภาคม ปี 2020" } },
        { "bestSellersButton", "summary-best", { "สินค้าที่ขายดี  เดือน  (05) พฤษภาคม ปี 2020", "A1" } },
        { "briefButton", "summary-brief", { "(4) เลขที่ใบเสร็จ", "INV-630500004", "185.00" } },
        { "perDayButton", "summary-perday", { "(2) รายการ", "05/05/2020", "140.00" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shot);
        sink.jobs.clear();
        // Each view is shown before the print link is clicked, so the printout takes the dress of
        // the view on screen.
        click(control<KasmoButton>(p, QString::fromLatin1(c.button)));
        saveScreenshot(p->grab(), QString::fromLatin1(c.shot) + QStringLiteral(".png"));
        // The handler is queued before the click that opens the report viewer. It presses the
        // viewer's print tool so that one job reaches the sink, and saves images of the viewer and
        // of its first page.
        dialogs.then([&](QDialog *d) {
            auto *viewer = qobject_cast<StockReportViewer *>(d);
            ASSERT_NE(viewer, nullptr);
            control<ReportViewer>(viewer, "reportViewer")->printTool()->trigger();
            viewer->resize(1000, 760);
            saveScreenshot(
                viewer->grab(), QString::fromLatin1(c.shot) + QStringLiteral("-print.png"));
            saveScreenshot(
                control<ReportViewer>(viewer, "reportViewer")->document().pageImage(0, 110),
                QString::fromLatin1(c.shot) + QStringLiteral("-page.png"));
        });
        click(control<TabLabel>(p, "printLink"));
        ASSERT_EQ(sink.jobs.size(), 1u);
        // Only the first page's text is searched, since each expected string belongs to the
        // opening rows or the title.
        const QString page = sink.jobs[0].pageTexts(0).join(QLatin1Char('\n'));
        for (const QString &e : c.expected)
            EXPECT_TRUE(page.contains(e)) << e.toStdString();
    }
}

// A year of the shop (receipts with discounts over several days and months, one written in lower
// case, one returned whole, sales just outside the year): the four views tell the same figures.
TEST_F(SummaryViewsPage, TheViewsOfAYearAgreeWithEachOtherAndWithTheSales)
{
    Connection &d = db();
    addLine(d, { "2020-04-28 18:00:00", "INV-630400001", "A1", " น้ำดื่ม", 15, 10, 10, 5 });
    addLine(d, { "2020-04-28 18:00:00", "INV-630400001", "C3", " กาแฟ", 40, 1, 25 });
    addLine(d, { "2020-04-28 18:00:00", "INV-630400001", "D4", " ขนมเปี๊ยะ", 12.25, 3, 8.5 });
    addDiscount(d, QStringLiteral("2020-04-28 18:00:00"), QStringLiteral("INV-630400001"), 5);
    addLine(d, { "2020-06-01 13:00:00", "inv-630600002", "B2", " โดนัท", 30, 2, 20, 3.5 });
    addDiscount(d, QStringLiteral("2020-06-01 13:00:00"), QStringLiteral("inv-630600002"), 3.5);
    addLine(d, { "2020-06-15 09:00:00", "INV-630600003", "A1", " น้ำดื่ม", 15, 1, 10, 2 });
    addDiscount(d, QStringLiteral("2020-06-15 09:00:00"), QStringLiteral("INV-630600003"), 2);
    // The 31 Dec 23:59:59 sale and the 1 Jan 2021 00:00:00 sale test both edges: the first falls
    // inside 2020, the second outside it, like the 2019 sale.
    addLine(d, { "2020-12-31 23:59:59", "INV-631200001", "C3", " กาแฟ", 40, 1, 25, 1 });
    addDiscount(d, QStringLiteral("2020-12-31 23:59:59"), QStringLiteral("INV-631200001"), 1);
    addLine(d, { "2019-12-31 23:59:59", "INV-621200009", "C3", " กาแฟ", 40, 9, 25, 9 });
    addDiscount(d, QStringLiteral("2019-12-31 23:59:59"), QStringLiteral("INV-621200009"), 9);
    addLine(d, { "2021-01-01 00:00:00", "INV-640100001", "A1", " น้ำดื่ม", 15, 9, 10, 9 });
    addDiscount(d, QStringLiteral("2021-01-01 00:00:00"), QStringLiteral("INV-640100001"), 9);
    // A1's product value of 5 does not reach the figures: the cost below still prices A1 at 10 x
    // 19 = 190.
    d.execute(QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname, PDvalue) VALUES "
                             "(1, 'A1', ' น้ำดื่ม', 5)"));
    // The whole June 15 receipt is returned, so its one A1 and its discount of 2 leave every view.
    // The call is expected to return 1.
    ASSERT_EQ(returnWholeBill(d, QStringLiteral("INV-630600003"),
                  { QStringLiteral("admin"), QDateTime(QDate(2020, 6, 16), QTime(9, 0)) }),
        1);

    SummaryPage *p = open();
    choose(p, 12);
    // Cost 19 x 10 + 5 x 25 + 3 x 20 + 3 x 8.50; sales 19 x 15 + 5 x 40 + 3 x 30 + 3 x 12.25;
    // the year's discounts 5 + 20 + 3.50 + 1.
    const QStringList yearTotals { "400.50", "29.50", "582.25", "181.75" };
    // Each receipt: its discount, total and net.
    const QStringList receipts { "INV-630400001|5.00|226.75|221.75",
        "INV-630500001|20.00|60.00|40.00", "INV-630500002|0.00|60.00|60.00",
        "INV-630500003|0.00|40.00|40.00", "INV-630500004|0.00|45.00|45.00",
        "INV-630600001|0.00|80.00|80.00", "inv-630600002|3.50|60.00|56.50",
        "INV-631200001|1.00|40.00|39.00" };
    // A header row's amounts without their captions.
    const auto amounts = [](const QStringList &rows) {
        QStringList out;
        for (const QString &r : rows) {
            if (!r.startsWith(QLatin1String("# ")))
                continue;
            // mid(2) drops the "# " mark. Removing the longest caption first matters: removing
            // ส่วนลด first would break หักส่วนลดเหลือ into pieces.
            QStringList cells = r.mid(2).split(QLatin1Char('|'));
            for (QString &c : cells)
                c = c.remove(QStringLiteral("หักส่วนลดเหลือ"))
                        .remove(QStringLiteral("ส่วนลด"))
                        .remove(QStringLiteral("ยอดรวม"))
                        .remove(QStringLiteral("บาท"))
                        .trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };

    click(control<KasmoButton>(p, "detailedButton"));
    EXPECT_EQ(amounts(rows(p)), receipts);
    EXPECT_EQ(totals(p), yearTotals);
    EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::Detailed);
    EXPECT_TRUE(control<TabLabel>(p, "yearChartLink")->isEnabled());

    click(control<KasmoButton>(p, "briefButton"));
    // The brief view must give the same receipts and sums as the detailed view's header rows.
    EXPECT_EQ(amounts(rows(p)), receipts);
    EXPECT_EQ(headers(p, 1), QStringList { "(8) เลขที่ใบเสร็จ" });
    EXPECT_EQ(totals(p), yearTotals);
    EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::Brief);
    EXPECT_TRUE(control<TabLabel>(p, "yearChartLink")->isEnabled());

    click(control<KasmoButton>(p, "perDayButton"));
    // June is 80 + 60 = 140 with discount 3.50; the returned receipt of 15 and its discount of 2
    // are absent.
    EXPECT_EQ(amounts(rows(p)),
        (QStringList { "เดือน 04-2020|5.00|226.75|221.75", "เดือน 05-2020|20.00|205.00|185.00",
            "เดือน 06-2020|3.50|140.00|136.50", "เดือน 12-2020|1.00|40.00|39.00" }));
    EXPECT_EQ(totals(p), yearTotals);
    EXPECT_TRUE(control<TabLabel>(p, "yearChartLink")->isEnabled());

    click(control<KasmoButton>(p, "bestSellersButton"));
    EXPECT_EQ(control<DataGrid>(p, "summaryGrid")->getText(SummaryPage::ColCode, 1),
        QStringLiteral("A1"));
    EXPECT_EQ(
        control<DataGrid>(p, "summaryGrid")->getText(SummaryPage::ColQty, 1), QStringLiteral("19"));
    EXPECT_FALSE(control<TabLabel>(p, "yearChartLink")->isEnabled());

    // June alone: the returned receipt is gone with its discount.
    choose(p, 5);
    click(control<KasmoButton>(p, "perDayButton"));
    EXPECT_EQ(amounts(rows(p)), QStringList { "01/06/2020|3.50|140.00|136.50" });
    // June's cost is 2 x 25 + 2 x 20 = 90, and net sales 136.50 give 136.50 - 90 = 46.50.
    EXPECT_EQ(totals(p), (QStringList { "90.00", "3.50", "136.50", "46.50" }));
    EXPECT_FALSE(control<TabLabel>(p, "yearChartLink")->isEnabled());
    // Every view in this test, including the returned receipt's month, ran without a single box.
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
}

// A reload that cannot read today's sales leaves the view on the grid, and with it the title, the
// view mode and the chart link that name it: the print link then prints it in its own dress.
TEST_F(SummaryViewsPage, AReloadThatFailsLeavesTheViewItsTitleAndMode)
{
    RecordingPrintSink sink;
    SummaryPage *p = open();
    choose(p, 12);
    // The whole year by receipt gives five header rows, so the failed reload can be told apart
    // from today's sales.
    click(control<KasmoButton>(p, "briefButton"));
    const QStringList before = rows(p);
    ASSERT_EQ(before.size(), 5);
    boxes.clear();
    Connection::setStatementHook([](const QString &sql) {
        if (sql.contains(QLatin1String("FROM tblLog")))
            throw DbError(QStringLiteral("disk I/O error"), 10);
    });
    // F5 reloads today's sales, and the hook makes that reload fail.
    QTest::keyClick(control<DataGrid>(p, "summaryGrid"), Qt::Key_F5);
    Connection::setStatementHook({});
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_EQ(rows(p), before);
    EXPECT_EQ(control<QLabel>(p, "titleLabel")->text(), QStringLiteral("สินค้าที่ขายได้  ปี 2020"));
    EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::Brief);
    EXPECT_TRUE(control<TabLabel>(p, "yearChartLink")->isEnabled());

    dialogs.then([](QDialog *d) {
        auto *viewer = qobject_cast<StockReportViewer *>(d);
        ASSERT_NE(viewer, nullptr);
        control<ReportViewer>(viewer, "reportViewer")->printTool()->trigger();
    });
    click(control<TabLabel>(p, "printLink"));
    ASSERT_EQ(sink.jobs.size(), 1u);
    const QString page = sink.jobs[0].pageTexts(0).join(QLatin1Char('\n'));
    // The printout still counts (5) receipts and carries the year's title, so the print link
    // follows the view left on the grid.
    EXPECT_TRUE(page.contains(QStringLiteral("(5) เลขที่ใบเสร็จ"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("สินค้าที่ขายได้  ปี 2020")));
}

// Memory running out at any allocation of the grid while a view is built (the rows, their
// grouping, the header rows' styles, the view's rows): the page stays as it was (the grid, the
// title, the four totals, the chart link and the view the printout takes), one box says so in
// Thai naming what was being shown, and the click that gets through shows the view.
TEST_F(SummaryViewsPage, MemoryRunningOutWhileAViewIsBuiltLeavesThePageAsItWas)
{
    // Today's sales, for the reload.
    addLine(db(), { "2024-05-15 09:00:00", "INV-670500002", "B2", " โดนัท", 30, 1, 20 });
    // Today's receipts are INV-670500002 at 09:00 with two lines and INV-670500001 at 10:00 with
    // one: 2 header rows plus 3 lines give the 5 rows of the "today" case.
    addLine(db(), { "2024-05-15 09:00:00", "INV-670500002", "A1", " น้ำดื่ม", 15, 2, 10, 5 });
    addDiscount(db(), QStringLiteral("2024-05-15 09:00:00"), QStringLiteral("INV-670500002"), 5);
    addLine(db(), { "2024-05-15 10:00:00", "INV-670500001", "C3", " กาแฟ", 40, 1, 25 });
    SummaryPage *p = open();
    const DataGrid *g = control<DataGrid>(p, "summaryGrid");
    // Everything the failure must leave alone is gathered into one list: the grid's picture, the
    // title, the four totals, the mode as a number and the chart link's state.
    const auto page = [&] {
        QStringList out = gridPicture(*g);
        out << control<QLabel>(p, "titleLabel")->text() << totals(p)
            << QString::number(int(p->printSource().summaryMode()))
            << (control<TabLabel>(p, "yearChartLink")->isEnabled() ? "chart" : "no chart");
        return out;
    };
    const struct
    {
        const char *view;
        const char *button; // none: F5, today's sales
        QString title;
        int rows;
    } cases[] = {
        { "the year in detail", "detailedButton", QStringLiteral("สินค้าที่ขายได้  ปี 2020"), 11 },
        { "the year by receipt", "briefButton", QStringLiteral("สินค้าที่ขายได้  ปี 2020"), 5 },
        { "the year by month", "perDayButton", QStringLiteral("สินค้าที่ขายได้  ปี 2020"), 2 },
        { "the year's best sellers", "bestSellersButton", QStringLiteral("สินค้าที่ขายดี ปี 2020"), 3 },
        { "today", nullptr, SummaryPage::todayTitle(), 5 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        // The page before: May, one row per receipt.
        choose(p, 4);
        click(control<KasmoButton>(p, "briefButton"));
        const QStringList before = page();
        ASSERT_EQ(g->maxRows(), 4);
        // The whole year is chosen before the failing action, so a view that got through would
        // change the title and the rows.
        choose(p, 12);
        boxes.clear();
        // The first lambda is the action, retried with a grid allocation failing; the second
        // checks the page after a failed attempt numbered n. The returned count is the number of
        // attempts that failed.
        const int failed = failEachGridAllocation(
            [&] {
                if (c.button)
                    click(control<KasmoButton>(p, QString::fromLatin1(c.button)));
                else
                    QTest::keyClick(control<DataGrid>(p, "summaryGrid"), Qt::Key_F5);
            },
            [&](int n) {
                SCOPED_TRACE(n);
                EXPECT_EQ(page(), before);
                expectOutOfMemoryBox(boxes, c.title);
            });
        // More than five failing attempts show that the build makes several grid allocations, each
        // of which the page must survive.
        EXPECT_GT(failed, 5);
        EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
        EXPECT_EQ(control<QLabel>(p, "titleLabel")->text(), c.title);
        // After the attempts, the view stands as a plain click would give it: for the year, 11
        // detailed rows, 5 receipts, 2 months or 3 products; for today, 5 rows.
        EXPECT_EQ(g->maxRows(), c.rows);
    }
}
