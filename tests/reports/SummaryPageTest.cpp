/*
 * Exercises SummaryPage, the day's sales summary, through its widgets. The fixture opens the page
 * from MainFrame's summary tab or on its own, seeds sale lines and discount rows, and reads back
 * the grid's cells, colours and spans, the four figure labels and printSource(). Tests cover
 * today's receipts grouped under header rows, how the figures round, F5 resetting the period
 * controls, the checks on the year and day boxes, printing and Excel export through
 * StockReportViewer, refused queries and the layout. Windows the page opens are caught by a
 * dialogs callback queued before the click that opens them.
 */
#include "reports/SummaryPage.h"
#include "SalesData.h"
#include "button/KasmoButton.h"
#include "platform/db/DbError.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Clock.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/YearChartWindow.h"
#include "sale/Returns.h"
#include "shell/MainFrame.h"
#include "shell/Messages.h"
#include "shell/ShopDatabase.h"
#include "stock/StockReportLayout.h"
#include "stock/StockReportSource.h"
#include "stock/StockReportViewer.h"
#include "support/FindControl.h"
#include "support/ReportFiles.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include "support/WindowDriving.h"
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The sales summary page on a shop whose clock stands at 2024-05-15 10:30:00, opened from the
// main frame's summary tab or on its own, and driven with keys and clicks.
class SummaryPageTest : public ShellFixture
{
protected:
    // The statement hook is cleared first, so a test that ended with a throwing hook cannot break
    // later queries. The pages are deleted before MainFrame's window factories are reset.
    void TearDown() override
    {
        Connection::setStatementHook({});
        deleteLoadedWindows(); // pages go with the frame
        MainFrame::setWindows({});
        ShellFixture::TearDown();
    }

    // As the cashier opens it: the main frame's summary tab.
    SummaryPage *openFromFrame()
    {
        MainFrame::Windows w;
        // The factory hands out WindowRegistry's instance, so the page the tab opens is the one
        // find() returns below.
        w.summaryPage = [] { return WindowRegistry::instance<SummaryPage>(); };
        MainFrame::setWindows(w);
        MainFrame *frame = MainFrame::showFrame();
        frame->resize(1280, 800);
        // Clicking the tab is what brings the page up.
        QTest::mouseClick(control(frame, "summaryTab"), Qt::LeftButton);
        SummaryPage *page = WindowRegistry::find<SummaryPage>();
        EXPECT_NE(page, nullptr);
        EXPECT_EQ(MainFrame::openPage(), MainFrame::Page::Summary);
        return page;
    }

    // The page on its own, at a given size.
    SummaryPage *open(QSize size = QSize(1200, 700))
    {
        // instance() gives the registered page, which the registry creates when there is none.
        SummaryPage *page = WindowRegistry::instance<SummaryPage>();
        page->resize(size);
        page->show();
        return page;
    }

    void line(const TestLine &l) { addLine(db(), l); }
    void discount(const char *when, const char *receipt, double amount)
    {
        addDiscount(db(), QString::fromUtf8(when), QString::fromUtf8(receipt), amount);
    }

    // Reads one column over rows 1 to maxRows(); the grid's rows are 1-based.
    static QStringList column(const SummaryPage *p, int col)
    {
        QStringList out;
        for (int r = 1; r <= control<DataGrid>(p, "summaryGrid")->maxRows(); ++r)
            out << control<DataGrid>(p, "summaryGrid")->getText(col, r);
        return out;
    }
    // The rows as "code|name|quantity|amount" for detail rows, "# key" for header rows.
    static QStringList rows(const SummaryPage *p)
    {
        QStringList out;
        const DataGrid *g = control<DataGrid>(p, "summaryGrid");
        for (int r = 1; r <= g->maxRows(); ++r) {
            // A header row is told apart by its empty ColDay cell, and its ColCode cell holds the
            // receipt number.
            if (g->getText(SummaryPage::ColDay, r).isEmpty())
                out << QStringLiteral("# ") + g->getText(SummaryPage::ColCode, r);
            else
                out << QStringList { g->getText(SummaryPage::ColCode, r),
                    g->getText(SummaryPage::ColName, r), g->getText(SummaryPage::ColQty, r),
                    g->getText(SummaryPage::ColAmount, r) }
                           .join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList totals(const SummaryPage *p)
    {
        return { control<QLabel>(p, "costFigure")->text(),
            control<QLabel>(p, "discountFigure")->text(), control<QLabel>(p, "salesFigure")->text(),
            control<QLabel>(p, "profitFigure")->text() };
    }
    static QColor shown(const DataGrid *g, int col, int row, int role)
    {
        // The model's rows are 0-based while the grid's are 1-based, hence row - 1; the column
        // passes through unchanged.
        return g->model()->data(g->model()->index(row - 1, col), role).value<QColor>();
    }
    // Clicks near the top-left corner instead of the widget's centre.
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    // The four figures of a day with no sales.
    const QStringList zeros { "0.00", "0.00", "0.00", "0.00" };
};

TEST_F(SummaryPageTest, OpensFromTheSummaryTabOnTodayWithTheGridLaidOut)
{
    SummaryPage *p = openFromFrame();
    ASSERT_NE(p, nullptr);
    const DataGrid *g = control<DataGrid>(p, "summaryGrid");
    EXPECT_EQ(g->maxCols(), 12);
    const QStringList headers { "รหัสสินค้า", " ชื่อสินค้า", "รายละเอียด", "ราคาทุน", "ราคาขาย", "ขายได้",
        "หน่วยนับ", "", "", "", "", "" };
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(g->getText(c, DataGrid::HeaderRow), headers[c - 1]) << c;
    // Column 0 and columns 9 to 12 are hidden with width 0; columns 1 to 8 show.
    for (int c : { 0, 9, 10, 11, 12 })
        EXPECT_EQ(g->colWidth(c), 0) << c;
    for (int c = 1; c <= 8; ++c)
        EXPECT_GT(g->colWidth(c), 0) << c;
    EXPECT_EQ(g->colWidth(SummaryPage::ColSpare), DataGrid::DefaultColWidth);
    EXPECT_EQ(g->alignment(SummaryPage::ColName, DataGrid::HeaderRow) & Qt::AlignHorizontal_Mask,
        Qt::AlignLeft);

    // Opening on today: the title shows today's date as day/month/year, the year box the current
    // year, and the whole-year chart link starts disabled.
    EXPECT_EQ(
        control<QLabel>(p, "titleLabel")->text(), QStringLiteral("สินค้าที่ขายได้ วันนี้  ( 15/05/2024 )"));
    EXPECT_EQ(control<QLineEdit>(p, "yearBox")->text(), QStringLiteral("2024"));
    EXPECT_FALSE(control<TabLabel>(p, "yearChartLink")->isEnabled());
    EXPECT_TRUE(control<TabLabel>(p, "printLink")->isEnabled());
    EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::Detailed);
    EXPECT_EQ(control<QLineEdit>(p, "searchBox")->placeholderText(),
        QStringLiteral("  ค้นหา , รหัสสินค้า , ชื่อสินค้า , รายละเอียด  "));
    EXPECT_EQ(control<QLineEdit>(p, "searchBox")->text(), QString());
    EXPECT_EQ(control<QLineEdit>(p, "dayBox")->text(), QStringLiteral("0"));
    EXPECT_FALSE(control<QLineEdit>(p, "dayBox")->isEnabled());
    // No month is chosen, and the list holds thirteen entries.
    EXPECT_EQ(control<QComboBox>(p, "monthList")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(p, "monthList")->count(), 13);
    EXPECT_FALSE(control<QCheckBox>(p, "weekCheck")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(p, "dayCheck")->isChecked());
    EXPECT_EQ(control<QGroupBox>(p, "dayFrame")->title(), QStringLiteral("     วันที่"));

    // No sale today: nothing to show and nothing said.
    EXPECT_EQ(g->maxRows(), 0);
    EXPECT_EQ(totals(p), zeros);
    EXPECT_EQ(boxes.count(), 0);
    for (QLabel *value : { control<QLabel>(p, "costFigure"), control<QLabel>(p, "discountFigure"),
             control<QLabel>(p, "salesFigure"), control<QLabel>(p, "profitFigure") })
        EXPECT_FALSE(value->accessibleDescription().isEmpty()) << value->objectName().toStdString();
    EXPECT_EQ(g->accessibleName(), QStringLiteral("สรุปยอดการขาย"));

    // The tab of the open page does nothing; after another tab the page opens afresh.
    typeOver(control<QLineEdit>(p, "yearBox"), QStringLiteral("2019"));
    MainFrame *frame = MainFrame::existing();
    QTest::mouseClick(control(frame, "summaryTab"), Qt::LeftButton);
    EXPECT_EQ(WindowRegistry::find<SummaryPage>(), p);
    EXPECT_EQ(control<QLineEdit>(p, "yearBox")->text(), QStringLiteral("2019"));
    QPointer<SummaryPage> old = p;
    QTest::mouseClick(control(frame, "stockTab"), Qt::LeftButton);
    // Leaving the tab deletes the page through a posted deletion, so posted deletions are
    // delivered before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    QTest::mouseClick(control(frame, "summaryTab"), Qt::LeftButton);
    SummaryPage *fresh = WindowRegistry::find<SummaryPage>();
    ASSERT_NE(fresh, nullptr);
    // The reopened page starts again from the current year.
    EXPECT_EQ(control<QLineEdit>(fresh, "yearBox")->text(), QStringLiteral("2024"));
}

TEST_F(SummaryPageTest, TodayGroupsEachReceiptUnderAHeaderWithItsDiscountTotalAndNet)
{
    // Fields: time, receipt, code, name, price, quantity, then cost and line discount where given.
    line({ "2024-05-15 09:00:00", "INV-670500002", "A100", " น้ำดื่ม", 100, 1, 60, 10 });
    line({ "2024-05-15 09:00:00", "INV-670500002", "B200", " ขนมปัง", 25, 2, 20 });
    discount("2024-05-15 09:00:00", "INV-670500002", 10);
    // Added last but shown first: receipts come in ascending receipt order.
    line({ "2024-05-15 08:00:00", "INV-670500001", "C300", " ไข่ไก่", 4.5, 10, 3.25 });

    SummaryPage *p = open();
    const DataGrid *g = control<DataGrid>(p, "summaryGrid");
    // Within a receipt, ขนมปัง (ข) comes before น้ำดื่ม (น) by name, whatever their codes.
    EXPECT_EQ(rows(p),
        (QStringList { "# INV-670500001", "C300| ไข่ไก่|10|45.00", "# INV-670500002",
            "B200| ขนมปัง|2|50.00", "A100| น้ำดื่ม|1|100.00" }));
    // While rows are grouped, the ColAmount heading reads as the total.
    EXPECT_EQ(g->getText(SummaryPage::ColAmount, DataGrid::HeaderRow), QStringLiteral("รวมเป็นเงิน"));

    // The header of the receipt with a discount.
    const int h = 3;
    // Row 3 is the second receipt's header: discount 10.00, total 100.00 + 50.00 = 150.00, and
    // 150.00 - 10.00 = 140.00 after the discount.
    EXPECT_EQ(g->getText(SummaryPage::ColName, h), QStringLiteral(" ส่วนลด 10.00 บาท"));
    EXPECT_EQ(g->getText(SummaryPage::ColDes, h), QStringLiteral(" ยอดรวม 150.00 บาท"));
    EXPECT_EQ(g->getText(SummaryPage::ColCost, h), QStringLiteral(" หักส่วนลดเหลือ 140.00 บาท"));
    EXPECT_EQ(g->displayText(SummaryPage::ColCost, h), g->getText(SummaryPage::ColCost, h))
        << "a text cell";
    // columnSpan takes 0-based model rows, so h - 1 is the header. Its net text spans four columns
    // from ColCost, while the detail row below spans one.
    EXPECT_EQ(g->columnSpan(h - 1, SummaryPage::ColCost), 4);
    EXPECT_EQ(g->columnSpan(h, SummaryPage::ColCost), 1);
    // A receipt without a discount still states 0.00, and its net equals its total of 45.00.
    EXPECT_EQ(g->getText(SummaryPage::ColName, 1), QStringLiteral(" ส่วนลด 0.00 บาท"));
    EXPECT_EQ(g->getText(SummaryPage::ColCost, 1), QStringLiteral(" หักส่วนลดเหลือ 45.00 บาท"));
    for (int c = 1; c <= 12; ++c) {
        EXPECT_EQ(shown(g, c, h, Qt::BackgroundRole), QColor(219, 226, 224)) << c;
        EXPECT_EQ(shown(g, c, h, Qt::ForegroundRole), QColor(21, 66, 139)) << c;
    }
    EXPECT_EQ(g->alignment(SummaryPage::ColDes, h) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    for (int c = 8; c <= 12; ++c)
        EXPECT_EQ(g->getText(c, h), QString()) << c;
    // The detail rows: one colour once grouped, money as the grid shows it, hidden columns.
    for (int r : { 2, 4, 5 }) {
        // Once grouped, every detail row shares one colour, with no alternation.
        EXPECT_EQ(shown(g, 2, r, Qt::BackgroundRole), QColor(159, 185, 199)) << r;
        EXPECT_EQ(shown(g, 2, r, Qt::ForegroundRole), QColor(26, 26, 26)) << r;
    }
    // The stored money text carries a trailing space that displayText drops.
    EXPECT_EQ(g->getText(SummaryPage::ColCost, 2), QStringLiteral("3.25 "));
    EXPECT_EQ(g->displayText(SummaryPage::ColCost, 2), QStringLiteral("3.25"));
    EXPECT_EQ(column(p, SummaryPage::ColDay),
        (QStringList { "", "2024-05-15", "", "2024-05-15", "2024-05-15" }));
    // ColLineDiscount holds each line's own discount; only A100 had one, 10.
    EXPECT_EQ(
        column(p, SummaryPage::ColLineDiscount), (QStringList { "", "0.00", "", "0.00", "10.00" }));

    // Cost 32.50 + 100.00, sales 195.00 less 10.00.
    EXPECT_EQ(totals(p), (QStringList { "132.50", "10.00", "185.00", "52.50" }));

    // The next view's layout brings the alternation back and joins nothing: best sellers of a
    // month without sales empty the grid.
    control<QComboBox>(p, "monthList")->setCurrentIndex(0);
    click(control<KasmoButton>(p, "bestSellersButton"));
    EXPECT_EQ(g->maxRows(), 0);
    // Two blank rows show the colours the new layout gives: the first row's colour, then the
    // alternate grey.
    control<DataGrid>(p, "summaryGrid")->setMaxRows(2);
    EXPECT_EQ(shown(g, 2, 1, Qt::BackgroundRole), QColor(159, 185, 199));
    EXPECT_EQ(shown(g, 2, 2, Qt::BackgroundRole), QColor(240, 240, 240));
    // The ColAmount heading is back to the unit heading.
    EXPECT_EQ(g->getText(SummaryPage::ColAmount, DataGrid::HeaderRow), QStringLiteral("หน่วยนับ"));
}

TEST_F(SummaryPageTest, TotalsTakeTheDaysDiscountsOffSalesAndProfit)
{
    // Cost 10/20, price 15/30, quantities 2/1, the receipt's discount 5.
    line({ "2024-05-15 09:00:00", "INV-670500001", "A1", " ก", 15, 2, 10, 5 });
    line({ "2024-05-15 09:00:00", "INV-670500001", "B2", " ข", 30, 1, 20 });
    discount("2024-05-15 09:00:00", "INV-670500001", 5);
    SummaryPage *p = open();
    // Cost 10 * 2 + 20 = 40, sales 15 * 2 + 30 - 5 = 55, profit 55 - 40 = 15.
    EXPECT_EQ(totals(p), (QStringList { "40.00", "5.00", "55.00", "15.00" }));

    // The discount figure is the sum of today's discount rows only; amounts above a thousand show
    // separators.
    line({ "2024-05-15 10:00:00", "INV-670500002", "C3", " ค", 1200, 1, 1000, 7.5 });
    discount("2024-05-15 10:00:00", "INV-670500002", 7.5);
    discount("2024-05-14 10:30:00", "INV-670400099", 100); // yesterday
    discount("2023-05-15 10:30:00", "INV-660500099", 100); // a year ago
    // F5 on the grid reloads today.
    QTest::keyClick(control<DataGrid>(p, "summaryGrid"), Qt::Key_F5);
    // Cost 40 + 1000. Discount 5 + 7.5, with yesterday's and last year's rows left out. Sales 60 +
    // 1200 - 12.50 = 1247.50, profit 1247.50 - 1040 = 207.50.
    EXPECT_EQ(totals(p), (QStringList { "1,040.00", "12.50", "1,247.50", "207.50" }));
}

// Today's figures add the amounts as the rows show them, to the satang: a receipt's discount and
// total add its rows' shown discounts and amounts (each row's amount rounded once, for its added
// quantity), the cost and sales totals add each row's shown cost and price times its quantity,
// the discount total is the day's discount rows added exactly. Prices and costs with three and
// four decimals round differently added exactly, as shown, or as shown prices: 30.375 + 0.125 +
// 0.125 shows 30.64 on the receipt (30.63 exactly), the sales figure counts 10.13 * 3.
TEST_F(SummaryPageTest, TodaysFiguresAddTheAmountsAsShown)
{
    // 10.125 * 3 = 30.375 shows as 30.38, the cost 6.335 as 6.34, and each line discount of 1.005
    // as 1.01.
    line({ "2024-05-15 09:00:00", "INV-670500001", "A1", " ก", 10.125, 3, 6.335, 1.005 });
    line({ "2024-05-15 09:00:00", "INV-670500001", "B2", " ข", 0.125, 1, 0.125, 1.005 });
    line({ "2024-05-15 09:00:00", "INV-670500001", "C3", " ค", 0.125, 1, 0.125 });
    discount("2024-05-15 09:00:00", "INV-670500001", 1.005);
    discount("2024-05-15 09:00:00", "INV-670500001", 1.005);
    // One product on two lines is one row of quantity 2; a line taken back counts negative.
    line({ "2024-05-15 10:00:00", "INV-670500002", "D4", " ง", 0.125, 1, 0.0625 });
    line({ "2024-05-15 10:00:00", "INV-670500002", "D4", " ง", 0.125, 1, 0.0625 });
    line({ "2024-05-15 10:00:00", "INV-670500002", "E5", " จ", 0.125, -1, 0.0625 });

    SummaryPage *p = open();
    const DataGrid *g = control<DataGrid>(p, "summaryGrid");
    EXPECT_EQ(rows(p),
        (QStringList { "# INV-670500001", "A1| ก|3|30.38", "B2| ข|1|0.13", "C3| ค|1|0.13",
            "# INV-670500002", "D4| ง|2|0.25", "E5| จ|-1|-0.13" }));
    const auto header = [g](int row) {
        return QStringList { g->getText(SummaryPage::ColName, row),
            g->getText(SummaryPage::ColDes, row), g->getText(SummaryPage::ColCost, row) }
            .join(QLatin1Char('|'));
    };
    // Discount 1.01 + 1.01 = 2.02 from the rows, total 30.38 + 0.13 + 0.13 = 30.64, net 30.64 -
    // 2.02 = 28.62.
    EXPECT_EQ(
        header(1), QStringLiteral(" ส่วนลด 2.02 บาท| ยอดรวม 30.64 บาท| หักส่วนลดเหลือ 28.62 บาท"));
    // 0.25 - 0.13 = 0.12, with no discount to take off.
    EXPECT_EQ(header(5), QStringLiteral(" ส่วนลด 0.00 บาท| ยอดรวม 0.12 บาท| หักส่วนลดเหลือ 0.12 บาท"));
    // Cost 6.34 * 3 + 0.13 + 0.13 + 0.06 * 2 - 0.06, sales 10.13 * 3 + 0.13 + 0.13 + 0.13 * 2 -
    // 0.13, the discount rows 2.01.
    EXPECT_EQ(totals(p), (QStringList { "19.34", "2.01", "28.77", "9.43" }));
    // The printout takes the same figures and title.
    using Text = StockReportSource::Text;
    const StockReportSource &printed = p->printSource();
    EXPECT_EQ((QStringList { printed.text(Text::Cost), printed.text(Text::Discount),
                  printed.text(Text::Sales), printed.text(Text::Profit) }),
        totals(p));
    EXPECT_EQ(printed.text(Text::Title), SummaryPage::todayTitle());
}

TEST_F(SummaryPageTest, TodayShowsOnlyTodaysLinesAddedPerReceiptProductAndPrice)
{
    struct Case
    {
        TestLine line;
        bool shown;
    };
    // Only the lines at the day's first and last second are today's; the day before, the day after
    // and the same date a year off are not.
    const Case cases[] = {
        { { "2024-05-15 00:00:00", "INV-670500001", "MID", " เที่ยงคืน", 1, 1 }, true },
        { { "2024-05-15 23:59:59", "INV-670500009", "LATE", " ดึก", 1, 1 }, true },
        { { "2024-05-14 10:30:00", "INV-670500000", "YDAY", " เมื่อวาน", 1, 1 }, false },
        { { "2023-05-15 10:30:00", "INV-660500001", "LASTY", " ปีก่อน", 1, 1 }, false },
        { { "2024-05-16 00:00:00", "INV-670500010", "TMRW", " พรุ่งนี้", 1, 1 }, false },
        { { "2025-05-15 10:30:00", "INV-680500001", "NEXTY", " ปีหน้า", 1, 1 }, false },
    };
    for (const Case &c : cases)
        line(c.line);
    // One receipt: the same product twice at one price is one row; at a second price another.
    line({ "2024-05-15 09:00:00", "INV-670500005", "SAME", " สบู่", 20, 1 });
    // Same receipt, product and price: quantities 1 + 2 merge into one row of 3, 60.00.
    line({ "2024-05-15 09:00:00", "INV-670500005", "SAME", " สบู่", 20, 2 });
    line({ "2024-05-15 09:00:00", "INV-670500005", "SAME", " สบู่", 18, 4 });
    // A receipt with a discount: its first line stays a row of its own.
    line({ "2024-05-15 09:30:00", "INV-670500006", "SAME", " สบู่", 20, 1, 0, 3 });
    line({ "2024-05-15 09:30:00", "INV-670500006", "SAME", " สบู่", 20, 1 });

    SummaryPage *p = open();
    QStringList codes;
    for (const QString &r : rows(p))
        if (!r.startsWith(QLatin1Char('#')))
            codes << r.section(QLatin1Char('|'), 0, 0);
    for (const Case &c : cases)
        EXPECT_EQ(codes.contains(QString::fromUtf8(c.line.code)), c.shown) << c.line.code;
    const QStringList all = rows(p);
    // Returns the detail rows after the given receipt's header, up to the next header. For a
    // missing receipt indexOf gives -1, the loop starts at 0 and fails i >= 1, so the list is
    // empty.
    const auto receipt = [&](const char *no) {
        const int h = int(all.indexOf(QStringLiteral("# ") + QString::fromUtf8(no)));
        QStringList out;
        for (int i = h + 1; i >= 1 && i < all.size() && !all[i].startsWith(QLatin1Char('#')); ++i)
            out << all[i];
        return out;
    };
    QStringList five = receipt("INV-670500005");
    // Sorted, since the order of two rows with one name is not checked.
    five.sort();
    EXPECT_EQ(five, (QStringList { "SAME| สบู่|3|60.00", "SAME| สบู่|4|72.00" }));
    QStringList six = receipt("INV-670500006");
    EXPECT_EQ(six.size(), 2);
    // The discounted first line and the plain one stay two rows of quantity 1, 20.00 each.
    EXPECT_EQ(six.filter(QStringLiteral("|1|20.00")).size(), 2);
}

TEST_F(SummaryPageTest, ReceiptsComeInAscendingOrderWithTheirLinesInThaiNameOrder)
{
    line({ "2024-05-15 11:00:00", "INV-670500012", "Z9", " ไก่ย่าง", 50, 1 });
    line({ "2024-05-15 09:00:00", "INV-670500003", "K2", " ขนม", 10, 1 });
    line({ "2024-05-15 09:00:00", "INV-670500003", "E1", " เกลือ", 8, 1 });
    line({ "2024-05-15 09:00:00", "INV-670500003", "A1", " กาแฟ", 30, 1 });
    // A lower-case receipt number sorts between 003 and 012 rather than after every upper-case
    // one, so the receipt order ignores letter case.
    line({ "2024-05-15 10:00:00", "inv-670500004", "M1", " มะม่วง", 40, 1 });

    SummaryPage *p = open();
    // Dictionary order puts เกลือ (ก) before ขนม; code points would put it last.
    EXPECT_EQ(rows(p),
        (QStringList { "# INV-670500003", "A1| กาแฟ|1|30.00", "E1| เกลือ|1|8.00", "K2| ขนม|1|10.00",
            "# inv-670500004", "M1| มะม่วง|1|40.00", "# INV-670500012", "Z9| ไก่ย่าง|1|50.00" }));
}

TEST_F(SummaryPageTest, ABillReturnedWholeIsGoneFromToday)
{
    db().execute(QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname, PDvalue) VALUES "
                                "(1, 'A1', 'กาแฟ', 5), (2, 'B2', 'ชา', 5)"));
    line({ "2024-05-15 09:00:00", "INV-670500001", "A1", " กาแฟ", 30, 2, 20, 4 });
    discount("2024-05-15 09:00:00", "INV-670500001", 4);
    line({ "2024-05-15 09:10:00", "INV-670500002", "B2", " ชา", 25, 1, 15, 1 });
    discount("2024-05-15 09:10:00", "INV-670500002", 1);
    SummaryPage *p = open();
    // Both receipts show: two header rows carry "INV-".
    EXPECT_EQ(column(p, SummaryPage::ColCode).filter(QStringLiteral("INV-")).size(), 2);

    ASSERT_EQ(returnWholeBill(ShopDatabase::connection(), QStringLiteral("INV-670500001"),
                  { QStringLiteral("admin"), Clock::now() }),
        1);
    click(control<KasmoButton>(p, "reloadButton"));
    EXPECT_EQ(rows(p), (QStringList { "# INV-670500002", "B2| ชา|1|25.00" }));
    // After the return and the reload only the tea bill is left: cost 15, its discount 1, sales 25
    // - 1 = 24, profit 24 - 15 = 9.
    EXPECT_EQ(totals(p), (QStringList { "15.00", "1.00", "24.00", "9.00" }));
}

TEST_F(SummaryPageTest, F5FromAnyControlReloadsTodayAndResetsThePeriodControls)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *(SummaryPage *)> target;
        Qt::KeyboardModifiers modifiers;
    };
    // Each case focuses a different control and holds different modifiers, to show that F5 reloads
    // today in every such case.
    const Case cases[] = {
        { "search box", [](SummaryPage *p) { return control<QLineEdit>(p, "searchBox"); },
            Qt::NoModifier },
        { "year box", [](SummaryPage *p) { return control<QLineEdit>(p, "yearBox"); },
            Qt::ShiftModifier },
        { "month list", [](SummaryPage *p) { return control<QComboBox>(p, "monthList"); },
            Qt::ControlModifier },
        { "month list dropped down",
            [](SummaryPage *p) {
                // F4 drops the list down, and the key then goes to the open list view.
                QTest::keyClick(control<QComboBox>(p, "monthList"), Qt::Key_F4);
                return control<QComboBox>(p, "monthList")->view();
            },
            Qt::NoModifier },
        { "grid", [](SummaryPage *p) { return control<DataGrid>(p, "summaryGrid"); },
            Qt::AltModifier },
        { "day box", [](SummaryPage *p) { return control<QLineEdit>(p, "dayBox"); },
            Qt::NoModifier },
        { "week box", [](SummaryPage *p) { return control<QCheckBox>(p, "weekCheck"); },
            Qt::ShiftModifier | Qt::ControlModifier },
    };
    SummaryPage *p = open();
    int sale = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Away from the opening state: a new sale, a chosen month and day, a search text.
        ++sale;
        // One new receipt per case: sale 1 gives "INV-670500001".
        const QByteArray no = QByteArrayLiteral("INV-6705%1")
                                  .replace("%1", QByteArray::number(sale).rightJustified(5, '0'));
        line({ "2024-05-15 10:00:00", no.constData(), "A1", " กาแฟ", 30, 1 });
        control<QComboBox>(p, "monthList")->setCurrentIndex(4);
        click(control<KasmoButton>(p, "briefButton")); // the month's receipts, one row each
        ASSERT_EQ(p->printSource().summaryMode(), SummaryMode::Brief);
        click(control<QCheckBox>(p, "dayCheck")); // says it and moves to the day box
        QTest::keyClicks(control<QLineEdit>(p, "dayBox"), QStringLiteral("2"));
        typeOver(control<QLineEdit>(p, "searchBox"), QStringLiteral("กาแฟ"));
        typeOver(control<QLineEdit>(p, "yearBox"), QStringLiteral("19"));
        // Enabling the link and changing the title by hand lets the reload show it resets them
        // too.
        control<TabLabel>(p, "yearChartLink")->setEnabled(true);
        control<QLabel>(p, "titleLabel")->setText(QStringLiteral("อื่น"));
        const QString day = control<QLineEdit>(p, "dayBox")->text();
        // Cleared so that only boxes raised by F5 are counted.
        boxes.clear();

        QWidget *w = c.target(p);
        ASSERT_TRUE(w->isEnabled());
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, Qt::Key_F5, c.modifiers);
        // The reload closes the dropped-down list.
        EXPECT_FALSE(control<QComboBox>(p, "monthList")->view()->isVisible());

        EXPECT_EQ(p->printSource().summaryMode(), SummaryMode::Detailed);
        EXPECT_EQ(control<QLineEdit>(p, "yearBox")->text(), QStringLiteral("2024"));
        EXPECT_EQ(control<QLabel>(p, "titleLabel")->text(),
            QStringLiteral("สินค้าที่ขายได้ วันนี้  ( 15/05/2024 )"));
        EXPECT_FALSE(control<TabLabel>(p, "yearChartLink")->isEnabled());
        EXPECT_EQ(control<QLineEdit>(p, "searchBox")->text(), QString());
        EXPECT_FALSE(control<QCheckBox>(p, "weekCheck")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(p, "dayCheck")->isChecked());
        EXPECT_EQ(control<QComboBox>(p, "monthList")->currentIndex(), -1);
        EXPECT_FALSE(control<QLineEdit>(p, "dayBox")->isEnabled());
        EXPECT_EQ(control<QLineEdit>(p, "dayBox")->text(), day) << "the day box keeps its text";
        // The reload shows every receipt added so far, one header each, back in detailed mode.
        EXPECT_EQ(column(p, SummaryPage::ColCode).filter(QStringLiteral("INV-")).size(), sale);
        EXPECT_EQ(boxes.count(), 0);
    }

    // With the week ticked the reload unlocks the month, year and one-day boxes again.
    click(control<QCheckBox>(p, "weekCheck"));
    // Ticking the week raises the message that the day, month and year are locked, and the month
    // list goes disabled.
    EXPECT_EQ(boxes.last().text, Msg::WeekLocksDayMonthYear);
    EXPECT_FALSE(control<QComboBox>(p, "monthList")->isEnabled());
    QTest::keyClick(control<QComboBox>(p, "monthList"), Qt::Key_F5);
    // The reload unticks the week.
    EXPECT_FALSE(control<QCheckBox>(p, "weekCheck")->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *> { control<QComboBox>(p, "monthList"),
             control<QLineEdit>(p, "yearBox"), control<QCheckBox>(p, "dayCheck") })
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The day box stays disabled until the day check is ticked again.
    EXPECT_FALSE(control<QLineEdit>(p, "dayBox")->isEnabled());
    // Other keys reach their box.
    typeOver(control<QLineEdit>(p, "yearBox"), QStringLiteral("2023"));
    EXPECT_EQ(control<QLineEdit>(p, "yearBox")->text(), QStringLiteral("2023"));
}

TEST_F(SummaryPageTest, YearAndDayBoxesFallBackAndEnterInTheDayMovesToTheMonth)
{
    SummaryPage *p = open();
    struct Case
    {
        QLineEdit *box;
        const char *typed;
        const char *shows;
    };
    // An empty year falls back to the current year, and shorter or older years are kept as typed.
    // An empty day, 0, or anything over 31 falls back to 1.
    const Case cases[] = {
        { control<QLineEdit>(p, "yearBox"), "", "2024" },
        { control<QLineEdit>(p, "yearBox"), "20", "20" },
        { control<QLineEdit>(p, "yearBox"), "1999", "1999" },
        { control<QLineEdit>(p, "dayBox"), "", "1" },
        { control<QLineEdit>(p, "dayBox"), "0", "1" },
        { control<QLineEdit>(p, "dayBox"), "32", "1" },
        { control<QLineEdit>(p, "dayBox"), "99", "1" },
        { control<QLineEdit>(p, "dayBox"), "31", "31" },
        { control<QLineEdit>(p, "dayBox"), "7", "7" },
    };
    // The day box opens disabled, and ticking the day check enables it.
    click(control<QCheckBox>(p, "dayCheck"));
    for (const Case &c : cases) {
        typeOver(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.shows))
            << c.box->objectName().toStdString() << " " << c.typed;
    }
    // A leading zero stays: "5", then "0" in front of it.
    typeOver(control<QLineEdit>(p, "dayBox"), QStringLiteral("5"));
    QTest::keyClick(control<QLineEdit>(p, "dayBox"), Qt::Key_Home);
    QTest::keyClicks(control<QLineEdit>(p, "dayBox"), QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>(p, "dayBox")->text(), QStringLiteral("05"));

    boxes.clear();
    // A letter raises the NumberOnly message, and the box keeps its last accepted year, 1999.
    typeOver(control<QLineEdit>(p, "yearBox"), QStringLiteral("x"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Msg::NumberOnly);
    EXPECT_EQ(control<QLineEdit>(p, "yearBox")->text(), QStringLiteral("1999"));

    for (QLineEdit *box : { control<QLineEdit>(p, "yearBox"), control<QLineEdit>(p, "dayBox") }) {
        boxes.clear();
        // A right click on either box raises the NoRightClick message under the error title.
        QTest::mouseClick(box, Qt::RightButton);
        ASSERT_EQ(boxes.count(), 1) << box->objectName().toStdString();
        EXPECT_EQ(boxes.last().text, Msg::NoRightClick);
        EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
    }

    typeOver(control<QLineEdit>(p, "dayBox"), QStringLiteral("12"));
    // Enter keeps the typed day and moves the focus to the month list.
    QTest::keyClick(control<QLineEdit>(p, "dayBox"), Qt::Key_Return);
    EXPECT_EQ(control<QLineEdit>(p, "dayBox")->text(), QStringLiteral("12"));
    EXPECT_EQ(p->focusWidget(), control<QComboBox>(p, "monthList"));
}

TEST_F(SummaryPageTest, PrintLinkRefusesAnEmptyGridAndOtherwiseHandsThePageToTheStockReport)
{
    // Collects print jobs, so the printout's page texts can be read back.
    RecordingPrintSink sink;
    SummaryPage *p = open();
    // With no rows, the print link only warns, and no viewer opens.
    click(control<TabLabel>(p, "printLink"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
        QStringLiteral("ไม่สามารถปริ้นได้ ( เนื่องจากไม่พบข้อมูลในตาราง ) โปรดลองใหม่ . . ."));
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
    EXPECT_TRUE(dialogs.opened.isEmpty());

    line({ "2024-05-15 09:00:00", "INV-670500001", "A100", " น้ำดื่ม", 100, 1, 60, 10 });
    line({ "2024-05-15 09:00:00", "INV-670500001", "B200", " ขนมปัง", 25, 2, 20 });
    discount("2024-05-15 09:00:00", "INV-670500001", 10);
    // F5 on the page itself reloads; the grid then holds one header and two detail rows.
    QTest::keyClick(p, Qt::Key_F5);
    ASSERT_EQ(control<DataGrid>(p, "summaryGrid")->maxRows(), 3);
    dialogs.then([&](QDialog *d) {
        auto *viewer = qobject_cast<StockReportViewer *>(d);
        ASSERT_NE(viewer, nullptr);
        // The viewer's report receives all three grid rows.
        EXPECT_EQ(viewer->report()->rowTotal(), 3);
        EXPECT_EQ(viewer->report()->printedDocument(), StockDocument::SalesSummary);
        // Triggering the viewer's print tool sends the one job the sink records.
        control<ReportViewer>(viewer, "reportViewer")->printTool()->trigger();
        viewer->resize(1000, 760);
        saveScreenshot(viewer->grab(), QStringLiteral("summary-print.png"));
        saveScreenshot(control<ReportViewer>(viewer, "reportViewer")->document().pageImage(0, 110),
            QStringLiteral("summary-page.png"));
    });
    click(control<TabLabel>(p, "printLink"));
    EXPECT_EQ(dialogs.opened, QList<QString>({ "StockReportViewer" }));
    ASSERT_EQ(sink.jobs.size(), 1);
    const QString page = sink.jobs[0].pageTexts(0).join(QLatin1Char('\n'));
    // The net 140.00, cost 60 + 40 = 100.00, discount 10.00, profit 140 - 100 = 40.00 and the
    // page's title all reach the first printed page.
    for (const char *expected :
        { "INV-670500001", "A100", "B200", "140.00 บาท", "[ ต้นทุนสินค้า : 100.00", "ส่วนลดรวม : 10.00",
            "กำไรหลังหักต้นทุน : 40.00", "สินค้าที่ขายได้ วันนี้  ( 15/05/2024 )" })
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(control<DataGrid>(p, "summaryGrid")->maxRows(), 3) << "the page keeps what it showed";
}

// The printed summary's sheet, from the page's own rows: each value under its heading, the
// figures as numbers, the codes (all digits too) as texts.
TEST_F(SummaryPageTest, PrintedSummaryExportsEachValueUnderItsHeading)
{
    SummaryPage *p = open();
    // A code of digits with leading zeros, a price above a thousand and a detail text.
    line({ "2024-05-15 09:00:00", "INV-670500001", "0012345", " ผงซักฟอก", 1250.50, 2, 900, 0,
        "ถุงใหญ่" });
    line({ "2024-05-15 09:00:00", "INV-670500001", "B200", " ขนมปัง", 25, 3, 20 });
    line({ "2024-05-15 09:30:00", "INV-670500002", "A100", " น้ำดื่ม", 7, 12, 5 });
    discount("2024-05-15 09:00:00", "INV-670500001", 10);
    QTest::keyClick(p, Qt::Key_F5);
    // Two headers and three detail rows.
    ASSERT_EQ(control<DataGrid>(p, "summaryGrid")->maxRows(), 5);

    QList<ExpectedRow> printed;
    int digitsOnly = -1;
    for (int r = 1; r <= control<DataGrid>(p, "summaryGrid")->maxRows(); ++r) {
        auto cell = [&](int c) { return control<DataGrid>(p, "summaryGrid")->getText(c, r); };
        auto text = [&](int c) { // an empty text leaves its cell empty
            return cell(c).trimmed().isEmpty() ? XlsCell() : xlsText(cell(c).trimmed());
        };
        // Separators are removed first, since "1,250.50" would not read as a number.
        auto money = [&](int c) { return xlsMoney(cell(c).remove(',').toDouble()); };
        if (cell(9).isEmpty()) // a receipt: its net runs over the figures' columns
            printed << ExpectedRow { { text(1), text(2), text(3), {}, {}, {}, {} },
                { cell(4).trimmed() } };
        else
            printed << ExpectedRow { { text(1), text(2), text(3), xlsCount(cell(6).toDouble()),
                money(4), money(5), money(7) } };
        // Remembered to check that the leading zeros survive as text.
        if (cell(1) == QStringLiteral("0012345"))
            digitsOnly = int(printed.size()) - 1;
    }
    ASSERT_GE(digitsOnly, 0);
    QTemporaryDir out;
    // The answer is queued before the viewer's Excel button asks for a file.
    files.answer(out.filePath(QStringLiteral("summary")));
    dialogs.then([&](QDialog *d) {
        auto *viewer = qobject_cast<StockReportViewer *>(d);
        ASSERT_NE(viewer, nullptr);
        QTest::mouseClick(
            control<QPushButton>(viewer, "excelButton"), Qt::LeftButton); // export Excel
    });
    click(control<TabLabel>(p, "printLink"));
    EXPECT_EQ(boxes.count(), 0);
    const QStringList diff = compareSheet(xlsSheet(out.filePath(QStringLiteral("summary.xls"))),
        { QStringLiteral("รหัส (บาร์โค๊ด)"), QStringLiteral("ชื่อสินค้า"), QStringLiteral("รายละเอียด"),
            QStringLiteral("ขายได้"), QStringLiteral("ราคาทุน"), QStringLiteral("ราคาขาย"),
            QStringLiteral("รวมจำนวนเงิน") },
        printed, 1);
    EXPECT_TRUE(diff.isEmpty()) << diff.join('\n').toStdString();
    // The product whose code is all digits, as the page shows it.
    EXPECT_TRUE(sameCell(printed[digitsOnly].under.value(2), xlsText(QStringLiteral("ถุงใหญ่"))));
    EXPECT_TRUE(sameCell(printed[digitsOnly].under.value(5), xlsMoney(1250.5)));
}

// The printed summary's sheet opens with every receipt number, code, name and amount whole:
// each column as wide as its widest text, the lines that run across the page (the money line,
// the title, a receipt's net) widening none.
TEST_F(SummaryPageTest, PrintedSummarySheetColumnsFitTheirTexts)
{
    SummaryPage *p = open();
    line({ "2024-05-15 09:00:00", "INV-670500001", "8850999123456", " น้ำปลาแท้ตราหอยนางรม", 1250.50,
        1000, 900, 0, "ขวดใหญ่ สูตรดั้งเดิม" });
    line({ "2024-05-15 09:00:00", "INV-670500001", "B200", " ขนมปัง", 25, 3, 20 });
    line({ "2024-05-15 09:30:00", "INV-670500002", "8851234567890", " น้ำดื่ม", 7, 12, 5 });
    discount("2024-05-15 09:00:00", "INV-670500001", 10);
    QTest::keyClick(p, Qt::Key_F5);
    ASSERT_EQ(control<DataGrid>(p, "summaryGrid")->maxRows(), 5);
    const QStringList t = totals(p);
    // The money line, the title and each receipt's net run across the page, so none of them may
    // widen a column.
    QStringList across { StockReportLayout::moneyLine(t[0], t[1], t[2], t[3]),
        control<QLabel>(p, "titleLabel")->text() };
    for (int r = 1; r <= control<DataGrid>(p, "summaryGrid")->maxRows(); ++r)
        if (control<DataGrid>(p, "summaryGrid")->getText(9, r).isEmpty()) // a receipt's net
            across << control<DataGrid>(p, "summaryGrid")->getText(4, r).trimmed();

    QTemporaryDir out;
    files.answer(out.filePath(QStringLiteral("summary")));
    dialogs.then([&](QDialog *d) {
        auto *viewer = qobject_cast<StockReportViewer *>(d);
        ASSERT_NE(viewer, nullptr);
        QTest::mouseClick(control<QPushButton>(viewer, "excelButton"), Qt::LeftButton);
    });
    click(control<TabLabel>(p, "printLink"));
    EXPECT_EQ(boxes.count(), 0);
    const QString file = out.filePath(QStringLiteral("summary.xls"));
    const QStringList diff = compareWidths(file, across);
    EXPECT_TRUE(diff.isEmpty()) << diff.join('\n').toStdString();
}

TEST_F(SummaryPageTest, ChartAndUserLinksOpenTheirWindows)
{
    SummaryPage *p = open();
    // A click on the disabled link opens nothing.
    click(control<TabLabel>(p, "yearChartLink")); // disabled at load
    EXPECT_TRUE(dialogs.opened.isEmpty());
    typeOver(control<QLineEdit>(p, "yearBox"), QStringLiteral("2023"));
    control<TabLabel>(p, "yearChartLink")->setEnabled(true); // as a whole-year view leaves it
    dialogs.then([&](QDialog *d) { EXPECT_NE(qobject_cast<YearChartWindow *>(d), nullptr); });
    click(control<TabLabel>(p, "yearChartLink"));
    click(control<TabLabel>(p, "userSalesLink"));
    // dialogs.opened lists the opened windows by class name, in order.
    EXPECT_EQ(dialogs.opened, (QList<QString> { "YearChartWindow", "UserSalesWindow" }));
}

TEST_F(SummaryPageTest, ARefusedQueryShowsAnErrorAndLeavesTheGridAsItWas)
{
    line({ "2024-05-15 09:00:00", "INV-670500001", "A1", " กาแฟ", 30, 2, 20, 4 });
    discount("2024-05-15 09:00:00", "INV-670500001", 4);
    SummaryPage *p = open();
    const QStringList before = rows(p);
    const QStringList totalsBefore = totals(p);
    // One header and one detail row.
    ASSERT_EQ(before.size(), 2);
    // Added after the first load, so a reload that went through would show it.
    line({ "2024-05-15 10:00:00", "INV-670500002", "B2", " ชา", 25, 1 });

    for (const char *table : { "FROM tblLog", "FROM tblRMoney" }) {
        SCOPED_TRACE(table);
        boxes.clear();
        // Throws a DbError for any statement whose text holds that table's FROM clause: one round
        // for the sale lines, one for the discount rows.
        Connection::setStatementHook([table](const QString &sql) {
            if (sql.contains(QLatin1String(table)))
                throw DbError(QStringLiteral("disk I/O error"), 10);
        });
        QTest::keyClick(control<DataGrid>(p, "summaryGrid"), Qt::Key_F5);
        // Cleared at once, so the next round starts without it.
        Connection::setStatementHook({});
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("disk I/O error")));
        // The grid, the figures and the grouped heading stay as they were.
        EXPECT_EQ(rows(p), before);
        EXPECT_EQ(totals(p), totalsBefore);
        EXPECT_EQ(control<DataGrid>(p, "summaryGrid")
                      ->getText(SummaryPage::ColAmount, DataGrid::HeaderRow),
            QStringLiteral("รวมเป็นเงิน"));
    }
}

TEST_F(SummaryPageTest, LayoutFollowsThePageSize)
{
    // Sizes are given in twips and turned into pixels, and the checks turn pixels back into twips.
    const int sixThousand = Twips::toPixelsY(6000), thirtyThousand = Twips::toPixelsX(30000);
    SummaryPage *p = open(QSize(thirtyThousand, sixThousand));
    const DataGrid *g = control<DataGrid>(p, "summaryGrid");
    // On a page 6000 twips high, the grid is about 2900 twips tall.
    EXPECT_NEAR(Twips::fromPixelsY(g->height()), 2900, 20);
    EXPECT_EQ(g->x(), 0);
    EXPECT_EQ(g->width(), p->width());
    const double SW = Twips::fromPixelsX(p->width());
    EXPECT_NEAR(g->colWidth(SummaryPage::ColCode), 40, 0.1);
    EXPECT_NEAR(g->colWidth(SummaryPage::ColName), 68.5, 0.1);
    // The amount column's width follows the page width in twips.
    EXPECT_DOUBLE_EQ(g->colWidth(SummaryPage::ColAmount), SW / 1416);

    // The links keep their distance from the banner's right end, the totals sit side by side
    // under the grid.
    const int banner = control<QLabel>(p, "banner")->width();
    EXPECT_NEAR(Twips::fromPixelsX(banner - control<TabLabel>(p, "printLink")->x()), 1750, 20);
    EXPECT_NEAR(Twips::fromPixelsX(banner - control<TabLabel>(p, "yearChartLink")->x()), 3970, 20);
    EXPECT_NEAR(Twips::fromPixelsX(banner - control<TabLabel>(p, "userSalesLink")->x()), 5970, 20);
    EXPECT_LT(control<QFrame>(p, "costFrame")->geometry().right(),
        control<QFrame>(p, "discountFrame")->x());
    EXPECT_LT(control<QFrame>(p, "discountFrame")->geometry().right(),
        control<QFrame>(p, "salesFrame")->x());
    EXPECT_LT(control<QFrame>(p, "salesFrame")->geometry().right(),
        control<QFrame>(p, "profitFrame")->x());
    EXPECT_GE(control<QFrame>(p, "costFrame")->mapTo(p, QPoint()).y(), g->geometry().bottom());

    // A page too small for the grid keeps going.
    p->resize(200, 100);
    // The grid keeps its 2900-twip height rather than shrinking with the page.
    EXPECT_EQ(g->height(), Twips::toPixelsY(2900));
}

TEST_F(SummaryPageTest, ScreenshotOfADaysSales)
{
    const char *names[]
        = { " น้ำดื่มตราช้าง 600 มล.", " ขนมปังโฮลวีท", " ไข่ไก่ เบอร์ 2", " กาแฟเย็น", " เกลือป่น" };
    // Six receipts with 1 + r % 3 lines each: 2, 3, 1, 2, 3 and 1, twelve in all. Only each
    // receipt's first line has a line discount, r, the same as its discount row.
    for (int r = 1; r <= 6; ++r) {
        const QByteArray no = QByteArray("INV-67050000") + QByteArray::number(r);
        for (int i = 0; i < 1 + r % 3; ++i)
            line({ "2024-05-15 09:00:00", no.constData(),
                QByteArray("88500").append(char('0' + i)).constData(), names[(r + i) % 5],
                12.5 * (i + 1), 1 + i, 8.0 * (i + 1), i == 0 ? r * 1.0 : 0, "ชิ้นละ" });
        discount("2024-05-15 09:00:00", no.constData(), r);
    }
    SummaryPage *p = openFromFrame();
    ASSERT_NE(p, nullptr);
    // Six headers plus twelve detail rows give more than six rows.
    EXPECT_GT(control<DataGrid>(p, "summaryGrid")->maxRows(), 6);
    saveScreenshot(p->window()->grab(), QStringLiteral("summary-today.png"));
}
