/*
 * Tests the per-user sales summary at two levels: the userSales query behind UserSalesChart,
 * checked for its labels, bar values, discount and net, and UserSalesWindow, driven through its
 * named controls. Sales and discounts are seeded with addSaleLine and addDiscount, and users with
 * addUser. Message boxes and opened dialogs are read back from boxes and dialogs. The window tests
 * check each refusal message, the texts of the title and total lines, and that a year's net agrees
 * with the ranking window's net.
 */
#include "reports/UserSales.h"
#include "SalesData.h"
#include "button/KasmoButton.h"
#include "platform/chart/BarChart.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Clock.h"
#include "reports/RankingLayout.h"
#include "reports/RankingWindow.h"
#include "reports/UserSalesWindow.h"
#include "shell/ShopDatabase.h"
#include "support/FindControl.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include "support/WindowDriving.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace {
// Inserts a user with the fixed password 'x'. The position goes into UTumnang, which the window
// later shows on its position line.
void addUser(Connection &db, int pk, const char *uid, const char *position)
{
    db.execute(
        QStringLiteral("INSERT INTO tblUser (PK, UID, UPASS, UTumnang) VALUES (?, ?, 'x', ?)"),
        { pk, QString::fromUtf8(uid), QString::fromUtf8(position) });
}

void click(KasmoButton *b)
{
    // Clicks at (5, 5), a point inside the button, with no modifier keys.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
}

// Picks a list position with the arrow keys and checks the list took it.
void choose(QComboBox *list, int item)
{
    chooseWithArrows(list, item);
    // A failed ASSERT ends only this helper, so the calling test goes on after the failure is
    // recorded.
    ASSERT_EQ(list->currentIndex(), item);
}
} // namespace

class UserSales : public ShellFixture
{
protected:
    UserSalesChart chart(
        const char *user, UserPeriod period, int month = 5, const char *year = "2024")
    {
        // Today comes from Clock, so a fixed clock fixes the week window. Month and year default
        // to May 2024.
        return userSales(ShopDatabase::connection(), QString::fromUtf8(user), period, month,
            QString::fromLatin1(year), Clock::now().date());
    }
};

TEST_F(UserSales, DaysRunInCalendarOrderWithTheWholeBahtDiscountOffTheNet)
{
    Connection &d = db();
    // With today fixed at 3 May 2024, 25 April falls outside the week while 30 April and 2 May
    // stay inside it.
    Clock::setFixed(QDateTime(QDate(2024, 5, 3), QTime(12, 0)));
    addSaleLine(d, "2024-05-02 09:00:00", "INV-670500001", "A1", 100, 2, "somchai");
    // The upper-case name still counts for somchai, so the 2 May bar is 100 × 2 + 0.25 × 1 =
    // 200.25.
    addSaleLine(d, "2024-05-02 11:00:00", "INV-670500002", "B2", 0.25, 1, "SOMCHAI");
    addSaleLine(d, "2024-04-30 09:00:00", "INV-670400009", "A1", 50, 1, "somchai");
    addSaleLine(d, "2024-04-25 09:00:00", "INV-670400001", "A1", 999, 1, "somchai"); // before
    // Another user's sale, which must never reach somchai's chart.
    addSaleLine(d, "2024-05-02 09:00:00", "INV-670500003", "A1", 777, 1, "somchai_x");
    addDiscount(d, "2024-05-02 09:00:00", "INV-670500001", 12.50, "somchai");

    const UserSalesChart week = chart("somchai", UserPeriod::Week);
    EXPECT_TRUE(week.found);
    EXPECT_EQ(week.labels, (QStringList { "30/04/2024", "02/05/2024" }));
    EXPECT_EQ(week.values, (QList<QString> { "50", "200.25" }));
    // The 12.50 discount shows as 12. The next test shows 13.50 as 14, so in both expectations
    // halves go to the even baht.
    EXPECT_EQ(week.discount, 12);
    // 50 + 200.25 − 12 = 238.25.
    EXPECT_EQ(week.net.format(), QStringLiteral("238.25"));

    // April holds the 25 April sale but no discount, since the only discount is dated May.
    const UserSalesChart april = chart("Somchai", UserPeriod::Month, 4);
    EXPECT_EQ(april.labels, (QStringList { "25/04/2024", "30/04/2024" }));
    EXPECT_EQ(april.discount, 0);
    EXPECT_FALSE(chart("somchai", UserPeriod::Month, 6).found);
    EXPECT_FALSE(chart("somchai_", UserPeriod::Month, 5).found) << "names are whole, not patterns";
}

TEST_F(UserSales, AYearHasTwelveBarsRoundedOnceWithoutTheirDiscount)
{
    Connection &d = db();
    addSaleLine(d, "2024-01-05 09:00:00", "INV-670100001", "A1", 100.50, 1, "mali");
    addSaleLine(d, "2024-01-20 09:00:00", "INV-670100002", "B2", 200.25, 1, "mali");
    addDiscount(d, "2024-01-20 09:00:00", "INV-670100002", 13.50, "mali");
    addDiscount(d, "2024-03-01 09:00:00", "INV-670300001", 40, "mali"); // no sales in March

    // March has a discount but no sales.
    const UserSalesChart year = chart("mali", UserPeriod::Year);
    EXPECT_EQ(year.labels.size(), 12);
    // 100.50 + 200.25 = 300.75 is summed before rounding, so January's single bar is 301.
    EXPECT_EQ(year.values,
        (QList<QString> { "301", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0" }));
    EXPECT_EQ(year.discount, 54); // 14 + 40: every month's discount is counted
    // The net keeps the satang of the sales; only January's discount is taken off.
    EXPECT_EQ(year.net.format(), QStringLiteral("286.75"));
    EXPECT_EQ(chart("nobody", UserPeriod::Year).values, QList<QString>(12, QStringLiteral("0")));
}

TEST_F(UserSales, WindowListsUsersSearchesAndRefusesAsItSays)
{
    addUser(db(), 3, "mali", "แคชเชียร์");
    addUser(db(), 2, "somchai", "หัวหน้า");
    // With PK 0 and an empty position, ghost is expected to stay out of the list. The expected
    // order puts somchai (PK 2) before mali (PK 3).
    addUser(db(), 0, "ghost", "");
    addSaleLine(db(), "2024-05-14 09:00:00", "INV-670500001", "A1", 1250, 2, "somchai");
    addDiscount(db(), "2024-05-14 09:00:00", "INV-670500001", 20, "somchai");

    auto *w = new UserSalesWindow;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("สรุปยอดการขายของผู้ใช้"));
    QStringList users;
    for (int i = 0; i < control<QComboBox>(w, "userList")->count(); ++i)
        users << control<QComboBox>(w, "userList")->itemText(i);
    EXPECT_EQ(users, (QStringList { "admin", "somchai", "mali" }));
    EXPECT_EQ(control<QLineEdit>(w, "yearBox")->text(), QStringLiteral("2024"));
    EXPECT_FALSE(control<BarChart>(w, "salesChart")->isVisible());
    saveScreenshot(w->grab(), QStringLiteral("user-sales-open.png"));

    // No user has been chosen yet, so the first refusal names the user.
    click(control<KasmoButton>(w, "showSalesButton"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("กรุณาเลือก ( ผู้ใช้ ) ที่คุณต้องการก่อนการประมวลผล..."));

    control<QComboBox>(w, "userList")->setCurrentIndex(1);
    click(control<KasmoButton>(
        w, "showSalesButton")); // no month yet: refused after the name lines are filled
    EXPECT_EQ(boxes.last().text, QStringLiteral("กรุณาเลือก ( เดือน ) ที่คุณต้องการก่อนการประมวลผล..."));
    EXPECT_EQ(
        control<QLineEdit>(w, "userLine")->text(), QStringLiteral("  ข้อมูลการขายของผู้ใช่ : somchai"));
    EXPECT_EQ(
        control<QLineEdit>(w, "positionLine")->text(), QStringLiteral("  ตำแหน่ง(ชื่อ) : หัวหน้า"));
    EXPECT_FALSE(control<BarChart>(w, "salesChart")->isVisible());

    // Month positions start at 0, so 4 is May and 12 is the whole-year entry.
    control<QComboBox>(w, "monthList")->setCurrentIndex(4);
    click(control<KasmoButton>(w, "showSalesButton"));
    EXPECT_TRUE(control<BarChart>(w, "salesChart")->isVisible());
    EXPECT_EQ(control<QLineEdit>(w, "chartTitle")->text(),
        QStringLiteral("  สรุปยอดขายของ เดือน  (05) พฤษภาคม ปี 2024"));
    EXPECT_EQ(control<QLineEdit>(w, "discountTotal")->text(), QStringLiteral("20.00"));
    // 1,250 × 2 − 20 = 2,480, shown with separators and two decimals.
    EXPECT_EQ(control<QLineEdit>(w, "netTotal")->text(), QStringLiteral("2,480.00"));
    EXPECT_EQ(control<BarChart>(w, "salesChart")->labels(), (QStringList { "14/05/2024" }));
    saveScreenshot(w->grab(), QStringLiteral("user-sales-month.png"));

    control<QComboBox>(w, "monthList")->setCurrentIndex(5); // June: nothing sold
    click(control<KasmoButton>(w, "showSalesButton"));
    EXPECT_FALSE(control<BarChart>(w, "salesChart")->isVisible());
    EXPECT_EQ(control<QLabel>(w, "hintLabel")->text(), QStringLiteral("ผู้ใช้รายนี้ไม่พบข้อมูลการขาย.."));
    // With no sales the net shows a bare 0 rather than 0.00.
    EXPECT_EQ(control<QLineEdit>(w, "netTotal")->text(), QStringLiteral("0"));
    saveScreenshot(w->grab(), QStringLiteral("user-sales-none.png"));

    control<QComboBox>(w, "monthList")
        ->setCurrentIndex(12); // the whole year: twelve bars, no message
    click(control<KasmoButton>(w, "showSalesButton"));
    EXPECT_TRUE(control<BarChart>(w, "salesChart")->isVisible());
    EXPECT_EQ(control<BarChart>(w, "salesChart")->values().size(), 12);
    EXPECT_EQ(
        control<QLineEdit>(w, "chartTitle")->text(), QStringLiteral("  สรุปยอดขายของ  ปี 2024"));
    saveScreenshot(w->grab(), QStringLiteral("user-sales-year.png"));

    // The week switch clears and locks the month and the year, with its own message.
    control<QCheckBox>(w, "weekCheck")->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("เมื่อเปิดการค้นหาแบบ สัปดาห์ จะไม่สามารถเลือก เดือน ปี ได้"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_EQ(control<QComboBox>(w, "monthList")->currentIndex(), -1);
    EXPECT_FALSE(control<QComboBox>(w, "monthList")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(w, "yearBox")->isEnabled());
    // Sales can still be shown with the month cleared, because the week period needs no month or
    // year.
    click(control<KasmoButton>(w, "showSalesButton"));
    EXPECT_EQ(control<QLineEdit>(w, "chartTitle")->text(),
        QStringLiteral("  สรุปยอดขายของสัปดาห์นี้ (ย้อนหลัง 7 วัน)"));
    EXPECT_TRUE(control<BarChart>(w, "salesChart")->isVisible());
    w->close();
}

TEST_F(UserSales, RankingButtonsHandTheirPeriodToTheRankingWindow)
{
    auto *w = new UserSalesWindow;
    w->show();
    // A monthly ranking needs a month: the whole year is refused and the week switch unticked.
    control<QCheckBox>(w, "weekCheck")->click();
    click(control<KasmoButton>(w, "monthRankingButton"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("กรุณาเลือก ( เดือน ) ที่คุณต้องการก่อนการประมวลผล..."));
    EXPECT_FALSE(control<QCheckBox>(w, "weekCheck")->isChecked());
    EXPECT_TRUE(control<QComboBox>(w, "monthList")->isEnabled());
    control<QComboBox>(w, "monthList")->setCurrentIndex(12);
    click(control<KasmoButton>(w, "monthRankingButton"));
    // The whole-year entry counts as no month for a monthly ranking, so no dialog opens.
    EXPECT_TRUE(dialogs.opened.isEmpty());

    QStringList titles;
    // Runs on each opened ranking window and keeps the first viewer text that contains the ranking
    // heading. An empty string is recorded if none matches.
    const auto readTitle = [&](QDialog *d) {
        auto *r = qobject_cast<RankingWindow *>(d);
        ASSERT_NE(r, nullptr);
        // The printed ranking's title, as the viewer shows it.
        const QStringList texts = control<ReportViewer>(r, "rankingViewer")->document().texts();
        titles << texts.filter(QStringLiteral("ยอดขายของผู้ใช้ทุกคน")).value(0);
    };
    control<QComboBox>(w, "monthList")->setCurrentIndex(2);
    // readTitle is handed to dialogs again before each ranking click, so each of the three windows
    // adds one title.
    dialogs.then(readTitle);
    click(control<KasmoButton>(w, "monthRankingButton"));
    // After each ranking the chart-title line holds 2, 1 or 3 for the month, week and year
    // ranking.
    EXPECT_EQ(control<QLineEdit>(w, "chartTitle")->text(), QStringLiteral("2"));
    dialogs.then(readTitle);
    click(control<KasmoButton>(w, "weekRankingButton"));
    EXPECT_EQ(control<QLineEdit>(w, "chartTitle")->text(), QStringLiteral("1"));
    dialogs.then(readTitle);
    click(control<KasmoButton>(w, "yearRankingButton"));
    EXPECT_EQ(control<QLineEdit>(w, "chartTitle")->text(), QStringLiteral("3"));
    EXPECT_EQ(titles,
        (QStringList { "ยอดขายของผู้ใช้ทุกคน เดือน  (03) มีนาคม ปี 2024",
            "ยอดขายของผู้ใช้ทุกคน ของสัปดาห์นี้ (ย้อนหลัง 7 วัน)", "ยอดขายของผู้ใช้ทุกคน ในปี 2024" }));
    w->close();
}

TEST_F(UserSales, AYearsNetKeepsItsSatangAsTheRankingDoes)
{
    addUser(db(), 2, "somchai", "หัวหน้า");
    addUser(db(), 3, "mali", "แคชเชียร์");
    // Month sums with satang: rounding each month to the baht before adding loses them.
    addSaleLine(db(), "2024-01-05 09:00:00", "INV-670100001", "A1", 100.50, 1, "somchai");
    addSaleLine(db(), "2024-03-05 09:00:00", "INV-670300001", "A1", 50.25, 1, "somchai");
    addDiscount(db(), "2024-01-05 09:00:00", "INV-670100001", 10, "somchai");
    addSaleLine(db(), "2024-02-05 09:00:00", "INV-670200001", "B2", 99.60, 1, "mali");
    addSaleLine(db(), "2024-05-05 09:00:00", "INV-670500001", "B2", 0.60, 1, "mali");

    const struct
    {
        int item;
        const char *user;
        const char *net;
        const char *discount;
    } cases[] = {
        { 1, "somchai", "140.75", "10.00" },
        { 2, "mali", "100.20", "0.00" },
    };
    auto *w = new UserSalesWindow;
    w->show();
    // Filled once by the year ranking opened below. The loop then compares each user's shown net
    // against it.
    QMap<QString, QString> ranked; // user -> net as the yearly ranking shows it
    dialogs.then([&](QDialog *d) {
        auto *r = qobject_cast<RankingWindow *>(d);
        ASSERT_NE(r, nullptr);
        for (const RankingRow &row : r->rows())
            ranked[row.user] = row.net.format();
    });
    // The year ranking needs no month, so it opens before any user or month is chosen.
    click(control<KasmoButton>(w, "yearRankingButton"));
    choose(control<QComboBox>(w, "monthList"), 12); // the whole year
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        choose(control<QComboBox>(w, "userList"), c.item);
        click(control<KasmoButton>(w, "showSalesButton"));
        // For somchai the net is 100.50 + 50.25 − 10 = 140.75. For mali it is 99.60 + 0.60 =
        // 100.20, where rounding each month first would give 100 + 1 = 101.
        EXPECT_EQ(control<QLineEdit>(w, "netTotal")->text(), QString::fromUtf8(c.net));
        EXPECT_EQ(control<QLineEdit>(w, "discountTotal")->text(), QString::fromUtf8(c.discount));
        EXPECT_EQ(
            ranked.value(QString::fromUtf8(c.user)), control<QLineEdit>(w, "netTotal")->text());
    }
    // The bars stay whole baht.
    EXPECT_EQ(control<BarChart>(w, "salesChart")->values().mid(0, 6),
        (QList<double> { 0, 100, 0, 0, 1, 0 }));
    w->close();
}

TEST_F(UserSales, AnUnreadableUserListIsReportedWithTheEnginesText)
{
    // Hiding the table makes the user list fail to load while the window is being built.
    db().execute(QStringLiteral("ALTER TABLE tblUser RENAME TO tblUserGone"));
    auto *w = new UserSalesWindow;
    w->show();
    // The name is restored right after construction so the rest of the test and the fixture find
    // tblUser again.
    db().execute(QStringLiteral("ALTER TABLE tblUserGone RENAME TO tblUser"));
    // The failure must raise exactly one box, and its text must come from the database error,
    // which names tblUser.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("tblUser")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
    // After the failed load the list stays empty rather than partly filled.
    EXPECT_EQ(control<QComboBox>(w, "userList")->count(), 0);
    w->close();
}
