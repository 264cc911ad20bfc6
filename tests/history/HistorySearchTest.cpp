/*
 * Checks the history window's search: which movements each period, type option and search text
 * find, and the caption and description line it writes. It also covers the cleaning of the search
 * text, row contents and colours, and behaviour on refusal, database error and memory running out.
 * Most period cases rest on a fixed table of dated movements around the ends of weeks, months and
 * years. setPeriod sets the boxes in a person's order, so each later step sees the state the
 * earlier ones leave. Database failures are injected through Connection's statement hook on
 * queries naming tblLog2, and allocation failures through failEachGridAllocation.
 */
#include "HistoryFixture.h"
#include "platform/db/DbError.h"
#include "support/FailingGridMemory.h"
#include "support/OutOfMemoryBox.h"
#include <QApplication>
#include <optional>

namespace {

// Type-cell back colours for a sale and a return; a stock update has no colour of its own and
// shows the grouped rows' colour.
const QColor kSaleCell(150, 185, 175);
const QColor kReturnCell(215, 159, 158);

// Movements around the ends of weeks, months and years; the clock reads 2024-05-15 10:30:00.
// Each is a document of its own.
const TestMovement kDated[] = {
    { 1, 2, "2023-12-31 23:59:59", "INV-661200001" },
    { 2, 2, "2024-01-01 00:00:00", "INV-670100001" },
    { 3, 2, "2024-01-31 12:00:00", "INV-670100002" },
    { 4, 1, "2024-03-31 08:00:00", "SA-670300001" },
    { 5, 2, "2024-04-30 23:59:59", "INV-670400001" },
    { 6, 2, "2024-05-01 00:00:00", "INV-670500001" },
    { 7, 3, "2024-05-07 23:59:59", "INV-670500002" },
    { 8, 2, "2024-05-08 00:00:00", "INV-670500003" },
    { 9, 1, "2024-05-15 10:00:00", "SA-670500001" },
    { 10, 2, "2024-05-16 09:00:00", "INV-670500004" }, // dated after today
    { 11, 2, "2024-05-31 23:59:59", "INV-670500005" },
    { 12, 2, "2024-06-01 00:00:00", "INV-670600001" },
    { 13, 3, "2024-12-31 23:59:59", "INV-671200001" },
    { 14, 2, "2025-01-01 00:00:00", "INV-680100001" },
    { 15, 2, "2024-02-29 10:00:00", "INV-670200001" },
};

// Adds the dated table on demand and sets the period boxes through the window's own controls, by
// clicks and key presses.
class HistorySearch : public HistoryFixture
{
protected:
    // Adds all fifteen movements of kDated, keys 1 to 15.
    void addDated()
    {
        for (const TestMovement &m : kDated)
            addMovement(m);
    }

    // The period boxes as a person sets them: week, a month item, a year typed over, a day.
    struct Period
    {
        // A field left at its default skips its control, so {true} only ticks the week box and
        // {false, 4} only picks the fifth month item.
        bool week = false;
        // Index into the month list as the cases use it: 0 is January, 11 is December and 12 is
        // the whole year.
        int item = -1;
        const char *year = nullptr;
        const char *day = nullptr;
    };

    // The steps always run in the order week, month, year, day, so a day is typed only after its
    // month or year is set.
    void setPeriod(HistoryWindow *w, const Period &p)
    {
        if (p.week)
            click(control<QCheckBox>(w, "weekCheck"));
        if (p.item >= 0)
            chooseMonth(w, p.item);
        if (p.year)
            typeOver(control<QLineEdit>(w, "yearBox"), QString::fromLatin1(p.year));
        if (p.day) {
            click(control<QCheckBox>(
                w, "dayCheck")); // the day box takes the focus, its text selected
            const QString day = QString::fromLatin1(p.day);
            // For "07" the box gets "7", then Home, then "0" in front of it.
            if (day.startsWith(QLatin1Char('0'))) {
                // A lone "0" turns into "1": the leading zero goes in last, at the start.
                QTest::keyClicks(control<QLineEdit>(w, "dayBox"), day.mid(1));
                QTest::keyClick(control<QLineEdit>(w, "dayBox"), Qt::Key_Home);
                QTest::keyClicks(control<QLineEdit>(w, "dayBox"), day.left(1));
            } else {
                QTest::keyClicks(control<QLineEdit>(w, "dayBox"), day);
            }
            // The typed day must read back exactly, so a box that reshaped the input fails here
            // rather than in a search result.
            ASSERT_EQ(control<QLineEdit>(w, "dayBox")->text(), day);
        }
    }
};

} // namespace

// Each case gets a fresh window, so no period box keeps an earlier case's setting.
TEST_F(HistorySearch, EachPeriodFindsItsDays)
{
    addDated();
    // The whole year 2024 takes keys 2 to 13 and 15, leaving out key 1 of 2023 and key 14 of 2025.
    // Day 31 across that year hits January, March, May and December, which are keys 3, 4, 11 and
    // 13.
    struct Case
    {
        const char *name;
        Period period;
        QList<int> keys;
    } cases[] = {
        // Today, the seven days before it from their first second, and every later row.
        { "week", { true }, { 8, 9, 10, 11, 12, 13, 14 } },
        { "May", { false, 4 }, { 6, 7, 8, 9, 10, 11 } },
        { "January", { false, 0 }, { 2, 3 } },
        { "December", { false, 11 }, { 13 } },
        { "whole year", { false, 12 }, { 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15 } },
        { "another year", { false, 12, "2023" }, { 1 } },
        { "one day", { false, 4, nullptr, "31" }, { 11 } },
        { "one day with a leading zero", { false, 4, nullptr, "07" }, { 7 } },
        { "29 February", { false, 1, nullptr, "29" }, { 15 } },
        { "day 31 of every month", { false, 12, nullptr, "31" }, { 3, 4, 11, 13 } },
        { "day 31 of every month of 2023", { false, 12, "2023", "31" }, { 1 } },
        // Days that do not exist find nothing, without a database error.
        { "31 April", { false, 3, nullptr, "31" }, {} },
        { "two-digit year", { false, 12, "24" }, {} },
        { "Buddhist-era year", { false, 4, "2567" }, {} },
    };
    // With today 2024-05-15, the week starts at 2024-05-08 00:00:00. Key 8, at that very second,
    // is in; key 7, one second earlier, is out; key 10, dated the next day, is in.
    for (const Case &c : cases) {
        withWindow([&](HistoryWindow *w) {
            setPeriod(w, c.period);
            // The message list is emptied after the period is set, so a case fails if the search
            // itself raises any box, whether it finds rows or not.
            boxes.clear();
            pressEnter(control<QLineEdit>(w, "searchBox"));
            EXPECT_EQ(foundKeys(w), c.keys) << c.name;
            // An empty result gives the not-found caption, and any other result the found caption
            // with the number of keys.
            EXPECT_EQ(w->windowTitle(),
                c.keys.isEmpty() ? HistoryWindow::NotFoundCaption
                                 : HistoryWindow::foundCaption(c.keys.size()))
                << c.name;
            EXPECT_EQ(boxes.count(), 0) << c.name;
        });
    }
}

// Ticking the day box without typing leaves it at 0. Day 0 exists in no month, so May finds
// nothing and the grid has no rows at all, not even a header.
TEST_F(HistorySearch, OneDayNeverEditedIsDayZeroAndFindsNothing)
{
    addDated();
    withWindow([&](HistoryWindow *w) {
        chooseMonth(w, 4);
        click(control<QCheckBox>(w, "dayCheck"));
        click(control<QPushButton>(w, "searchButton"));
        EXPECT_EQ(control<QLineEdit>(w, "dayBox")->text(), QStringLiteral("0"));
        EXPECT_EQ(w->windowTitle(), HistoryWindow::NotFoundCaption);
        EXPECT_EQ(control<DataGrid>(w, "historyGrid")->maxRows(), 0);
    });
}

// Each description names the type option, the period and the text as typed, then ends with the
// caption. The May sales are keys 6, 8, 10 and 11, the four the second line reports, so A100
// matches each of them. 2023 holds only key 1, a sale, so no stock update is found. Returns on day
// 31 of 2024 leave only key 13.
TEST_F(HistorySearch, CaptionAndDescriptionLinePerPeriod)
{
    addDated();
    struct Case
    {
        Period period;
        const char *option;
        const char *text;
        const char *description;
    } cases[] = {
        { { true }, "allTypesOption", "",
            "รายละเอียดการค้นหา = ประเภทข้อมูล : [ ทั้งหมด ] ของ : [ สัปดาห์นี้ ] รายละเอียด : [  ] "
            "พบข้อมูลย้อนหลัง :  7  รายการ" },
        { { false, 4 }, "salesOption", "A100",
            "รายละเอียดการค้นหา = ประเภทข้อมูล : [ จ่ายออกปกติ ] ของ : [  (05) พฤษภาคม ปี 2024  ] "
            "รายละเอียด : [ A100 ] พบข้อมูลย้อนหลัง :  4  รายการ" },
        { { false, 12, "2023" }, "stockUpdatesOption", "",
            "รายละเอียดการค้นหา = ประเภทข้อมูล : [ อัพเดทสต๊อก ] ของ : [  สรุปยอดรายปี ปี 2023  ] "
            "รายละเอียด : [  ] ไม่พบข้อมูลย้อนหลังที่คุณต้องการ" },
        { { false, 12, nullptr, "31" }, "returnsOption", " น้ำ ",
            "รายละเอียดการค้นหา = ประเภทข้อมูล : [ คืนสินค้า ] วันที่ : [ 31 เดือน  สรุปยอดรายปี ปี "
            "2024  ] รายละเอียด : [  น้ำ  ] พบข้อมูลย้อนหลัง :  1  รายการ" },
    };
    for (const Case &c : cases) {
        withWindow([&](HistoryWindow *w) {
            // Before any search the line shows its placeholder.
            EXPECT_EQ(control<QLabel>(w, "descriptionLabel")->text(),
                QStringLiteral("รายละเอียดข้อมูล : ?"));
            click(control<QRadioButton>(w, QString::fromLatin1(c.option)));
            setPeriod(w, c.period);
            typeOver(control<QLineEdit>(w, "searchBox"), QString::fromUtf8(c.text));
            click(control<QPushButton>(w, "searchButton"));
            EXPECT_EQ(
                control<QLabel>(w, "descriptionLabel")->text(), QString::fromUtf8(c.description));
            // The line always ends with the caption of the same search.
            EXPECT_TRUE(control<QLabel>(w, "descriptionLabel")->text().endsWith(w->windowTitle()));
        });
    }
}

// 1234 movements of one document fill 1235 rows, one header plus one row per movement, and the
// caption writes the count with a thousands separator. All are dated 2024-05-10, inside the week.
TEST_F(HistorySearch, ThousandsInTheCaption)
{
    for (int i = 1; i <= 1234; ++i)
        addMovement({ i, 2, "2024-05-10 08:00:00", "INV-670500001" });
    withWindow([&](HistoryWindow *w) {
        click(control<QCheckBox>(w, "weekCheck"));
        pressEnter(control<QLineEdit>(w, "searchBox"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("พบข้อมูลย้อนหลัง :  1,234  รายการ"));
        EXPECT_EQ(control<DataGrid>(w, "historyGrid")->maxRows(), 1235);
    });
}

// Each period gets one window for all cases, so each case sets both the type option and the text
// anew over the previous search's.
TEST_F(HistorySearch, TypeAndTextNarrowEveryPeriod)
{
    // Three documents in May: a stock update, a sale and a return on it, each with its own code,
    // name, description and user, so each of the five searched columns can be hit alone.
    const TestMovement rows[] = {
        { 1, 1, "2024-05-10 07:30:00", "SA-670500001", "P-1", "นมสด", "กล่อง", "STOCK", "รับเข้า", 5,
            20, 25 },
        { 2, 2, "2024-05-12 09:00:00", "INV-670500007", "A_1", "ขนมปัง", "แผ่น", "CASHIER" },
        { 3, 2, "2024-05-12 09:00:00", "INV-670500007", "AB1", "เนย", "ก้อน 50%", "CASHIER" },
        { 4, 3, "2024-05-13 15:00:00", "INV-670500007", "A_1", "ขนมปัง", "แผ่น", "ADMIN" },
    };
    for (const TestMovement &m : rows)
        addMovement(m);
    const char *kAll = "allTypesOption";
    const char *kStock = "stockUpdatesOption";
    const char *kSales = "salesOption";
    const char *kReturns = "returnsOption";
    struct Case
    {
        const char *option;
        const char *text;
        QList<int> keys;
    } cases[] = {
        { kAll, "", { 1, 2, 3, 4 } },
        { kStock, "", { 1 } },
        { kSales, "", { 2, 3 } },
        { kReturns, "", { 4 } },
        { kAll, "p-1", { 1 } }, // code, without regard to case
        { kAll, "นมสด", { 1 } }, // name
        { kAll, "ก้อน", { 3 } }, // description
        { kAll, "cashier", { 2, 3 } }, // user
        { kAll, "0500007", { 2, 3, 4 } }, // document number
        { kSales, "ขนมปัง", { 2 } },
        { kReturns, "ขนมปัง", { 4 } },
        { kStock, "ขนมปัง", {} },
        { kAll, "A_1", { 2, 4 } }, // "_" is a character of its own, never any character
        { kAll, "  A_1  ", { 2, 4 } }, // blanks at the ends do not count
        { kAll, "50%", { 1, 2, 3, 4 } }, // "%" leaves the box: "50" is searched
        { kAll, "'*%", { 1, 2, 3, 4 } }, // nothing left: every movement
        { kAll, "zzz", {} },
    };
    // Each case under each period that holds all four movements.
    const Period periods[] = { { true }, { false, 4 }, { false, 12 } };
    // The week from 2024-05-08, May and the whole year each hold all four movements, so every case
    // must find the same keys under all three.
    for (const Period &p : periods) {
        withWindow([&](HistoryWindow *w) {
            setPeriod(w, p);
            for (const Case &c : cases) {
                click(control<QRadioButton>(w, QString::fromLatin1(c.option)));
                typeOver(control<QLineEdit>(w, "searchBox"), QString::fromUtf8(c.text));
                pressEnter(control<QLineEdit>(w, "searchBox"));
                EXPECT_EQ(foundKeys(w), c.keys) << c.text << " week " << p.week << " " << p.item;
            }
            // The cleaning shows in the box.
            typeOver(control<QLineEdit>(w, "searchBox"), QStringLiteral("A'1*%_"));
            pressEnter(control<QLineEdit>(w, "searchBox"));
            // Quote, star and percent are dropped and the underscore is kept, so A'1*%_ becomes
            // A1_. In the same way 50% is searched as 50, found in every document number such as
            // INV-670500007, and '*% leaves nothing, which matches all four.
            EXPECT_EQ(control<QLineEdit>(w, "searchBox")->text(), QStringLiteral("A1_"));
        });
    }
}

// Three documents of one movement each put headers at rows 1, 3 and 5 and data at rows 2, 4 and 6;
// receipts come first, so the stock update lands last. The sale's quantity 3 shows as -3, from 25
// down to 22, while the return shows 1 and the stock update 20, both without a sign.
TEST_F(HistorySearch, RowsShowTheirTypeColourAndSalesGoOutWithAMinus)
{
    const TestMovement rows[] = {
        { 1, 1, "2024-05-10 07:30:00", "SA-670500001", "P-1", "นมสด", "กล่อง", "STOCK", "รับเข้า", 5,
            20, 25 },
        { 2, 2, "2024-05-11 09:00:00", "INV-670500001", "B-2", "เนย", "", "CASHIER", "", 25, 3,
            22 },
        { 3, 3, "2024-05-12 15:00:00", "INV-670500002", "C-3", "ไข่", "แผง", "ADMIN", "", 22, 1,
            23 },
    };
    for (const TestMovement &m : rows)
        addMovement(m);
    withWindow([&](HistoryWindow *w) {
        chooseMonth(w, 4);
        // Enter on the month list runs the search without a click on the button.
        pressEnter(control<QComboBox>(w, "monthList"));
        DataGrid *g = control<DataGrid>(w, "historyGrid");
        ASSERT_EQ(g->maxRows(), 6); // three documents of one movement each
        struct Expect
        {
            int row;
            const char *cells[10];
            QColor typeBack;
        } expected[] = {
            { 2,
                { "2", "จ่ายออกปกติ", " B-2 , เนย ", "2024-05-11 09:00:00", "INV-670500001", "25",
                    "-3", "22", "CASHIER", "" },
                kSaleCell },
            { 4,
                { "3", "คืนสินค้า", " C-3 , ไข่ แผง", "2024-05-12 15:00:00", "INV-670500002", "22", "1",
                    "23", "ADMIN", "" },
                kReturnCell },
            { 6,
                { "1", "อัพเดทสต๊อก", " P-1 , นมสด กล่อง", "2024-05-10 07:30:00", "SA-670500001", "5",
                    "20", "25", "STOCK", "รับเข้า" },
                QColor(159, 185, 199) }, // no colour of its own: the grouped rows' colour
        };
        for (const Expect &e : expected) {
            for (int c = 0; c < 10; ++c)
                EXPECT_EQ(g->getText(c, e.row), QString::fromUtf8(e.cells[c]))
                    << e.row << " col " << c;
            EXPECT_EQ(shownBack(g, HistoryWindow::ColType, e.row), e.typeBack) << e.row;
            EXPECT_EQ(g->foreColor(HistoryWindow::ColProduct, e.row), QColor(26, 26, 26)) << e.row;
        }
        // The displayed text of the sale's quantity cell carries the minus too, not only its
        // stored text.
        EXPECT_EQ(g->displayText(HistoryWindow::ColQty, 2), QStringLiteral("-3"));
        // Hidden: key, time, document, user, remark.
        for (int c : { 0, 3, 4, 8, 9 })
            EXPECT_EQ(g->colWidth(c), 0) << c;
        for (int c : { 1, 2, 5, 6, 7 })
            EXPECT_GT(g->colWidth(c), 0) << c;
        const char *headers[] = { "", "ประเภทข้อมูล", " รายละเอียดสินค้า", "", "", "คงเหลือเดิม", "จำนวน",
            "คงเหลือใหม่", "", "" };
        // The header row leaves the five hidden columns without a title.
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(g->getText(c, DataGrid::HeaderRow), QString::fromUtf8(headers[c])) << c;
    });
}

// With the week unticked and no month chosen, a search is refused with a warning box, but only
// after the grid is emptied and A'1 is cleaned to A1. The caption and the description line keep
// the previous search's text.
TEST_F(HistorySearch, NoMonthIsRefusedAfterTheGridIsEmptiedAndTheBoxCleaned)
{
    addDated();
    withWindow([&](HistoryWindow *w) {
        click(control<QCheckBox>(w, "weekCheck"));
        pressEnter(control<QLineEdit>(w, "searchBox"));
        ASSERT_GT(control<DataGrid>(w, "historyGrid")->maxRows(), 0);
        const QString caption = w->windowTitle();
        const QString line = control<QLabel>(w, "descriptionLabel")->text();
        click(control<QCheckBox>(w, "weekCheck")); // the week off, no month chosen
        boxes.clear();
        typeOver(control<QLineEdit>(w, "searchBox"), QStringLiteral("A'1"));
        pressEnter(control<QLineEdit>(w, "searchBox"));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(
            boxes.last().text, QStringLiteral("กรุณาเลือก ( เดือน ) ที่คุณต้องการก่อนการประมวลผล..."));
        EXPECT_EQ(boxes.last().title, Msg::StatusTitle);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
        EXPECT_EQ(control<DataGrid>(w, "historyGrid")->maxRows(), 0);
        EXPECT_EQ(control<QLineEdit>(w, "searchBox")->text(), QStringLiteral("A1"));
        EXPECT_EQ(w->windowTitle(), caption);
        EXPECT_EQ(control<QLabel>(w, "descriptionLabel")->text(), line);
    });
}

// The hook throws on the search's query, the one naming tblLog2. The window must then show an
// error box carrying the database's message and keep the caption and line of the last good search,
// six movements in May.
TEST_F(HistorySearch, RefusedQueryIsAnErrorNotANotFound)
{
    addDated();
    withWindow([&](HistoryWindow *w) {
        chooseMonth(w, 4);
        click(control<QPushButton>(w, "searchButton"));
        const QString caption = w->windowTitle();
        const QString line = control<QLabel>(w, "descriptionLabel")->text();
        ASSERT_EQ(caption, HistoryWindow::foundCaption(6));
        Connection::setStatementHook([](const QString &sql) {
            if (sql.contains(QLatin1String("tblLog2")))
                throw DbError(QStringLiteral("database is locked"));
        });
        boxes.clear();
        click(control<QPushButton>(w, "searchButton"));
        // The hook is cleared before the first ASSERT, so a failing assertion cannot end the test
        // with the hook still set.
        Connection::setStatementHook({});
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("ค้นหาข้อมูลย้อนหลังไม่สำเร็จ")));
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("database is locked")));
        EXPECT_EQ(w->windowTitle(), caption);
        EXPECT_EQ(control<QLabel>(w, "descriptionLabel")->text(), line);
    });
}

// A search shows the hourglass while it reads, and takes it away afterwards, found, not found
// or refused by the database.
TEST_F(HistorySearch, HourglassShowsWhileTheSearchReadsAndGoesAfterIt)
{
    // Four searches run in one window: May and January, each once answered and once refused.
    addDated();
    withWindow([&](HistoryWindow *w) {
        for (const bool refused : { false, true }) {
            for (const int month : { 4, 0 }) { // May holds movements, January none
                chooseMonth(w, month);
                std::optional<Qt::CursorShape> duringQuery;
                Connection::setStatementHook([&](const QString &sql) {
                    if (!sql.contains(QLatin1String("tblLog2")))
                        return;
                    // A missing override cursor reads as the arrow, so a search that never set one
                    // fails the WaitCursor check.
                    const QCursor *c = QApplication::overrideCursor();
                    duringQuery = c ? c->shape() : Qt::ArrowCursor;
                    if (refused)
                        throw DbError(QStringLiteral("database is locked"));
                });
                boxes.clear();
                click(control<QPushButton>(w, "searchButton"));
                Connection::setStatementHook({});
                EXPECT_EQ(duringQuery, Qt::WaitCursor) << refused << " " << month;
                // nullptr means every override cursor the search set was taken off again, on the
                // error path too.
                EXPECT_EQ(QApplication::overrideCursor(), nullptr) << refused << " " << month;
                // Only a refused search shows a box; a search that finds rows and one that finds
                // none show no box.
                EXPECT_EQ(boxes.count(), refused ? 1 : 0);
            }
        }
    });
}

// In the day box, Enter searches May 31, which finds key 11, and moves the focus to the month
// list. In any other control, Enter searches the whole of May, six movements, and leaves the focus
// where it was.
TEST_F(HistorySearch, EnterAnywhereSearchesAndInTheDayBoxMovesOnToTheMonthList)
{
    addDated();
    withWindow([&](HistoryWindow *w) {
        chooseMonth(w, 4);
        click(control<QCheckBox>(w, "dayCheck"));
        QTest::keyClicks(control<QLineEdit>(w, "dayBox"), QStringLiteral("31"));
        boxes.clear();
        pressEnter(control<QLineEdit>(w, "dayBox"));
        EXPECT_EQ(w->windowTitle(), HistoryWindow::foundCaption(1));
        EXPECT_TRUE(control<QComboBox>(w, "monthList")->hasFocus());
        EXPECT_EQ(control<QLineEdit>(w, "dayBox")->text(), QStringLiteral("31"));
        EXPECT_EQ(boxes.count(), 0);
        click(control<QCheckBox>(w, "dayCheck")); // back to the whole month
        const QList<QWidget *> controls { control<QRadioButton>(w, "salesOption"),
            control<QCheckBox>(w, "weekCheck"), control<QComboBox>(w, "monthList"),
            control<QLineEdit>(w, "searchBox"), control<QLineEdit>(w, "yearBox"),
            control<QPushButton>(w, "searchButton"), control<DataGrid>(w, "historyGrid") };
        for (QWidget *c : controls) {
            // Clearing the caption first proves that this Enter wrote it again, not an earlier
            // search.
            w->setWindowTitle(QString());
            c->setFocus(Qt::OtherFocusReason);
            pressEnter(c);
            EXPECT_EQ(w->windowTitle(), HistoryWindow::foundCaption(6))
                << c->objectName().toStdString();
            EXPECT_TRUE(c->hasFocus())
                << c->objectName().toStdString(); // the search moves no focus
        }
        QTest::keyClick(control<QLineEdit>(w, "searchBox"), Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible()); // Esc is no command of this window
    });
}

// Memory running out at any allocation of the grid while the movements found are shown (their
// rows, the grouping under documents, the header rows' styles, the view's rows): the window stays
// as it was (the grid, its caption and the description line), one box says so in Thai, and the
// search that gets through shows the year.
TEST_F(HistorySearch, MemoryRunningOutWhileTheMovementsAreShownLeavesTheWindowAsItWas)
{
    // Each failed run n is checked against the picture of the May search taken before it, and must
    // leave exactly one out-of-memory box for that run; failEachGridAllocation returns how many
    // runs failed.
    addDated();
    withWindow([&](HistoryWindow *w) {
        const DataGrid *g = control<DataGrid>(w, "historyGrid");
        // The picture joins the grid's contents with the caption and the description line, so a
        // partial update of any of them shows.
        const auto window = [&] {
            return gridPicture(*g)
                << w->windowTitle() << control<QLabel>(w, "descriptionLabel")->text();
        };
        chooseMonth(w, 4);
        click(control<QPushButton>(w, "searchButton"));
        ASSERT_EQ(w->windowTitle(), HistoryWindow::foundCaption(6));
        const QStringList before = window();
        // The whole year is chosen so that a search that gets through differs from the May
        // picture: 13 movements against 6.
        chooseMonth(w, PeriodFilter::WholeYearItem);
        boxes.clear();
        const int failed
            = failEachGridAllocation([&] { click(control<QPushButton>(w, "searchButton")); },
                [&](int n) {
                    SCOPED_TRACE(n);
                    EXPECT_EQ(window(), before);
                    expectOutOfMemoryBox(boxes, QStringLiteral("ข้อมูลย้อนหลัง"));
                });
        // More than five failing points are expected across the rows, the grouping, the header
        // styles and the view's rows.
        EXPECT_GT(failed, 5);
        // No box is left over: each failing run's box has been checked off, and the run that got
        // through raised none.
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(w->windowTitle(), HistoryWindow::foundCaption(13));
        // ColPK holds the keys of the thirteen movements of 2024, keys 2 to 13 and 15.
        EXPECT_EQ(dataColumn(w, HistoryWindow::ColPK).size(), 13);
    });
}
