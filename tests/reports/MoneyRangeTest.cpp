/*
 * Drives SummaryPage and UserSalesWindow as a person would, over stored lines whose prices, costs
 * or discounts add up past money's range. For each shop the test removes this year's rows, stores
 * that shop's lines, and before each summary view puts the page back to the old year. A refused
 * view can then be compared with the picture taken before it. The yearly chart link and the user
 * window's month, year, week and ranking views follow, and shop.sales decides whether they must
 * refuse. The refused helper expects one warning box with the fixture's message and no dialog.
 */
#include "SalesData.h"
#include "button/KasmoButton.h"
#include "platform/chart/BarChart.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/WindowRegistry.h"
#include "reports/SummaryPage.h"
#include "reports/UserSalesWindow.h"
#include "shell/Messages.h"
#include "shell/TabLabel.h"
#include "stock/StockReportSource.h"
#include "support/FailingGridMemory.h"
#include "support/FindControl.h"
#include "support/ShellFixture.h"
#include "support/WindowDriving.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

// Sale lines stored by another program with amounts money cannot hold, on the clock's day: every
// sales report refuses them in Thai and keeps what it showed, never a wrapped, clamped or
// engine-worded figure. The best sellers show no money and show the lines.
class ReportMoneyRange : public ShellFixture
{
protected:
    // Clicks five pixels in from the widget's top-left corner, with the left button and no
    // modifiers.
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    // The period as a person sets it: the year typed, the month picked with the arrow keys.
    static void choose(QWidget *w, int item, const char *year)
    {
        typeOver(control<QLineEdit>(w, "yearBox"), QString::fromLatin1(year));
        chooseWithArrows(control<QComboBox>(w, "monthList"), item);
    }

    // The windows the test loaded are deleted before the fixture's own teardown runs.
    void TearDown() override
    {
        deleteLoadedWindows();
        ShellFixture::TearDown();
    }
};

TEST_F(ReportMoneyRange, SalesReportsRefuseAmountsBeyondMoneyAndKeepWhatTheyShowed)
{
    const QString today = QStringLiteral("2024-05-15 09:00:00");
    const struct
    {
        const char *name;
        std::function<void(Connection &)> store;
        // Only the cost-only shop sets this false, because its sales stay inside money for windows
        // that show no costs.
        bool sales = true; // the sales or discounts leave money's range, not only the costs
    } shops[] = {
        { "a price of 5e14 sold twice",
            [&](Connection &d) { addSaleLine(d, today, "INV-670500001", "A1", 5e14, 2); } },
        { "two lines of 6e14",
            [&](Connection &d) {
                // Each 6e14 line fits on its own, but together they make 1.2e15 baht, past the
                // roughly 9.22e14 that money holds. 5e14 sold twice passes the limit the same way.
                addSaleLine(d, today, "INV-670500001", "A1", 6e14, 1);
                addSaleLine(d, today, "INV-670500002", "B2", 6e14, 1);
            } },
        { "a stored price beyond money",
            [&](Connection &d) { addSaleLine(d, today, "INV-670500001", "A1", 1e15, 1); } },
        { "two costs of 6e14",
            [&](Connection &d) {
                // The prices stay at 10, and only the two costs of 6e14 add up beyond money.
                addSaleLine(d, today, "INV-670500001", "A1", 10, 1, "admin", 6e14);
                addSaleLine(d, today, "INV-670500002", "B2", 10, 1, "admin", 6e14);
            },
            false },
        { "a discount beyond money",
            [&](Connection &d) {
                addSaleLine(d, today, "INV-670500001", "A1", 10, 1);
                // The 1e15 discount is past money on its own, although the line it applies to is
                // only 10.
                addDiscount(d, today, "INV-670500001", 1e15);
            } },
    };
    // What a person does to see the clock's day in each view; true where the view shows it.
    SummaryPage *p = nullptr;
    // view returns an action that picks the month-list item and the year 2024, optionally ticks
    // the week box or the day box with day 15, and presses the named button. Item 12 gives the
    // year-by-month view.
    const auto view = [&](int month, const char *button, bool week = false, bool day = false) {
        return [this, &p, month, button, week, day] {
            choose(p, month, "2024");
            if (week)
                click(control<QCheckBox>(p, "weekCheck"));
            if (day) {
                click(control<QCheckBox>(p, "dayCheck"));
                typeOver(control<QLineEdit>(p, "dayBox"), QStringLiteral("15"));
            }
            boxes.clear(); // the week switch tells what it leaves out
            click(control<KasmoButton>(p, QString::fromLatin1(button)));
        };
    };
    // Every view must refuse except the best sellers, which show lines and no money. "today" is
    // asked for with F5 in the grid.
    const struct
    {
        const char *name;
        std::function<void()> act;
        bool shown;
    } views[] = {
        { "today", [&] { QTest::keyClick(control<DataGrid>(p, "summaryGrid"), Qt::Key_F5); },
            false },
        { "the month in detail", view(4, "detailedButton"), false },
        { "the month by receipt", view(4, "briefButton"), false },
        { "the month by day", view(4, "perDayButton"), false },
        { "the year by month", view(12, "perDayButton"), false },
        { "the week by receipt", view(4, "briefButton", true), false },
        { "one day in detail", view(4, "detailedButton", false, true), false },
        { "the month's best sellers", view(4, "bestSellersButton"), true },
    };
    Connection &d = db();
    // A single 2020 line gives the page shown before each view exactly one row.
    addSaleLine(d, QStringLiteral("2020-05-05 09:00:00"), "INV-630500001", "A1", 15, 2);
    p = WindowRegistry::instance<SummaryPage>();
    p->resize(1200, 700);
    p->show();
    const DataGrid *grid = control<DataGrid>(p, "summaryGrid");
    // This is the page as the test compares it: the grid's picture, the title, the four money
    // figures, the print source's summary mode and whether the chart link is enabled.
    const auto page = [&] {
        QStringList out = gridPicture(*grid);
        out << control<QLabel>(p, "titleLabel")->text();
        for (const char *figure : { "costFigure", "discountFigure", "salesFigure", "profitFigure" })
            out << control<QLabel>(p, QString::fromLatin1(figure))->text();
        out << QString::number(int(p->printSource().summaryMode()))
            << (control<TabLabel>(p, "yearChartLink")->isEnabled() ? "chart" : "no chart");
        return out;
    };
    auto *users = new UserSalesWindow;
    users->show();
    // This is the user window as compared: its five boxes, the chart's values to two decimals, the
    // labels, whether the chart is visible, and the hint.
    const auto usersWindow = [&] {
        QStringList out;
        for (const char *box :
            { "userLine", "positionLine", "netTotal", "discountTotal", "chartTitle" })
            out << control<QLineEdit>(users, box)->text();
        const BarChart *chart = control<BarChart>(users, "salesChart");
        for (const double value : chart->values())
            out << QString::number(value, 'f', 2);
        out << chart->labels() << (chart->isVisible() ? "chart" : "no chart")
            << control<QLabel>(users, "hintLabel")->text();
        return out;
    };
    bool sales = true;
    // Without sales beyond money no box may appear, and any dialog the window opened is forgotten.
    // Otherwise exactly one warning box with the fixed message and title is required, and no
    // dialog.
    const auto refused = [&](const char *what) {
        SCOPED_TRACE(what);
        if (!sales) { // the windows without costs show the day
            EXPECT_EQ(boxes.count(), 0);
            dialogs.opened.clear();
            return;
        }
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, Msg::MoneyTooLarge);
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
        EXPECT_TRUE(dialogs.opened.isEmpty());
    };

    for (const auto &shop : shops) {
        SCOPED_TRACE(shop.name);
        // Removes sale lines and money rows whose date text sorts at or after '2024', so the
        // shop's own lines are the only ones besides the old one.
        d.execute("DELETE FROM tblLog WHERE Ldate >= '2024'");
        d.execute("DELETE FROM tblRMoney WHERE rTime >= '2024'");
        shop.store(d);
        // The summary page shows costs, so every shop, the cost-only one included, must be refused
        // there.
        sales = true;
        for (const auto &v : views) {
            SCOPED_TRACE(v.name);
            // The page before: a whole year of the old sales, by month (the chart link on).
            control<QCheckBox>(p, "weekCheck")->setChecked(false);
            control<QCheckBox>(p, "dayCheck")->setChecked(false);
            choose(p, 12, "2020");
            click(control<KasmoButton>(p, "perDayButton"));
            const QStringList before = page();
            ASSERT_EQ(grid->maxRows(), 1);
            boxes.clear();
            v.act();
            // Best sellers pass without a box and fill the grid.
            if (v.shown) {
                EXPECT_EQ(boxes.count(), 0);
                EXPECT_GT(grid->maxRows(), 0);
                continue;
            }
            refused("the view");
            // A refused view must leave the grid, title, figures, mode and link exactly as they
            // were.
            EXPECT_EQ(page(), before);
        }

        // The yearly chart of 2024, from the link the year view leaves on.
        sales = shop.sales;
        choose(p, 12, "2020");
        click(control<KasmoButton>(p, "perDayButton"));
        // The year is typed over without pressing a view button, so the link that is still enabled
        // charts 2024 rather than 2020.
        typeOver(control<QLineEdit>(p, "yearBox"), QStringLiteral("2024"));
        boxes.clear();
        click(control<TabLabel>(p, "yearChartLink"));
        refused("the yearly chart");

        // One user's sales and the ranking: the window shows 2020's May first.
        chooseWithArrows(control<QComboBox>(users, "userList"), 0);
        control<QCheckBox>(users, "weekCheck")->setChecked(false);
        choose(users, 4, "2020");
        click(control<KasmoButton>(users, "showSalesButton"));
        const QStringList usersBefore = usersWindow();
        ASSERT_TRUE(control<BarChart>(users, "salesChart")->isVisible());
        const struct
        {
            const char *name;
            std::function<void()> act;
        } userViews[] = {
            { "the user's month",
                [&] {
                    choose(users, 4, "2024");
                    click(control<KasmoButton>(users, "showSalesButton"));
                } },
            { "the user's year",
                [&] {
                    choose(users, 12, "2024");
                    click(control<KasmoButton>(users, "showSalesButton"));
                } },
            { "the user's week",
                [&] {
                    // Ticking the week box shows a message of its own, so boxes is cleared before
                    // the show button is pressed. The box is then unticked so that the later views
                    // read by month and year.
                    click(control<QCheckBox>(users, "weekCheck"));
                    boxes.clear();
                    click(control<KasmoButton>(users, "showSalesButton"));
                    control<QCheckBox>(users, "weekCheck")->setChecked(false);
                } },
            { "the week's ranking",
                [&] { click(control<KasmoButton>(users, "weekRankingButton")); } },
            { "the month's ranking",
                [&] {
                    choose(users, 4, "2024");
                    click(control<KasmoButton>(users, "monthRankingButton"));
                } },
            { "the year's ranking",
                [&] {
                    typeOver(control<QLineEdit>(users, "yearBox"), QStringLiteral("2024"));
                    click(control<KasmoButton>(users, "yearRankingButton"));
                } },
        };
        for (const auto &u : userViews) {
            boxes.clear();
            u.act();
            refused(u.name);
            // Only a refusal keeps the window as it was; the cost-only shop's window shows the day
            // instead.
            if (sales) {
                EXPECT_EQ(usersWindow(), usersBefore) << u.name;
            }
        }
    }
}
