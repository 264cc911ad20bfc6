// Return mode on the sale page, driven like a cashier: bills are sold through the page (F9),
// then loaded by their receipt number and returned whole or line by line.
#include "ReturnsFixture.h"
#include "button/KasmoButton.h"
#include "platform/grid/DataGrid.h"
#include "platform/serial/CashDrawer.h"
#include "platform/ui/Clock.h"
#include "platform/ui/WindowPlacement.h"
#include "sale/LineReturnDialog.h"
#include "sale/QuantityEditDialog.h"
#include "sale/SaleControls.h"
#include "sale/SalePage.h"
#include "shell/SignedInUser.h"
#include "support/PtyPair.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include "support/ThaiText.h"
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Compared verbatim with the box shown when the quantity of a loaded bill with a discount or a
// wholesale-priced line is double-clicked; the CR-LF pairs and the padding spaces are part of the
// comparison, so any change to the page's text must be copied here exactly.
const QString kPartialRefusal
    = QStringLiteral("ไม่สามารถคืนสินค้า (เป็นบางรายการได้) เนื่องจาก\r\n\r\n"
                     " ใบเสร็จใบนี้  [มีส่วนลด]  หรือ  [ได้ราคาส่ง]  เพื่อไม่ให้ \r\n\r\n"
                     " เกิดข้อผิดพลาดทางการคำนวณ ระบบจึงแนะนำให้ท่าน\r\n\r\n"
                     " [ คืนสินค้าทั้งหมด (ยกเลิกบิล) ] และ เปิดบิลใหม่ แทน ");

// Puts the drawer's device mapper back to null when a test's scope ends, so no test leaves behind
// a mapper whose lambda captures locals (counters, the pty, the folder) that are gone.
struct MapperGuard
{
    ~MapperGuard() { CashDrawer::setDeviceMapper(nullptr); }
};

// Builds a shop with four products, shows a SalePage as the active window, and drives it only
// through keys, mouse clicks and the sale grid, as a cashier would. Grid helpers take 1-based
// rows.
class ReturnPage : public ShellFixture
{
protected:
    // The base SetUp runs first because everything below writes through db(). The page is created
    // only after the product and number rows are changed, so it starts from this data.
    void SetUp() override
    {
        ShellFixture::SetUp();
        shop.addProducts(); // AB1, CD2, EF3 at 10.00
        // WH1: wholesale 8.00 from 2 pieces.
        shop.addProduct(4, "WH1", "ไม้บรรทัด WH1", 1, 30);
        db().execute(QStringLiteral(
            "UPDATE tblProduct SET PSong = 1, PNumSong = 2, PRakaSong = 8 WHERE PK = 4"));
        // CD2 gets a price that differs from AB1's 10.00, so its line is told apart in totals
        // (35.50 for one, 71.00 for two).
        db().execute(QStringLiteral("UPDATE tblProduct SET PDsell = 35.5 WHERE PDsn = 'CD2'"));
        db().execute(QStringLiteral("UPDATE tblNumber SET numA = 0 WHERE nPK = 5")); // no asking
        // Tests that later switch the name to "manager" see that name as the last field of the
        // return's movement row.
        SignedInUser::name = QStringLiteral("seller");
        SignedInUser::position = QStringLiteral("พนักงานขาย");
        page = new SalePage;
        page->resize(1100, 720);
        page->show();
        QApplication::setActiveWindow(page);
        // Key clicks go to the focus widget, which only exists once the window is active; the
        // ASSERT stops the test if it never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    }

    void press(Qt::Key key)
    {
        // With nothing focused, the key goes to the page itself, so page-wide keys such as F5 and
        // F9 still arrive.
        QWidget *w = QApplication::focusWidget();
        QTest::keyClick(w ? w : page, key);
    }
    // Scanning the same code again raises that line's quantity rather than adding a row:
    // scan("AB1", 2) later shows one line with quantity 2. Focus is set before each code so a
    // repeat does not depend on where the previous Enter left it.
    void scan(const QString &code, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            codeBox(page)->setFocus();
            QTest::keyClicks(codeBox(page), code);
            QTest::keyClick(codeBox(page), Qt::Key_Return);
        }
    }
    // Saves the page's sale with F9 and returns its receipt number.
    QString sell(const QString &discount = QString())
    {
        // An empty discount leaves the box untouched, so the sale is stored without a discount
        // row.
        if (!discount.isEmpty()) {
            discountBox(page)->setFocus();
            QTest::keyClicks(discountBox(page), discount);
        }
        press(Qt::Key_F9);
        EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
        // The newest tblLog row (highest LPK) holds the number just stored. If F9 stored nothing,
        // this yields an earlier bill's number or an empty string, and the EXPECT above has
        // already failed.
        return db()
            .scalar(QStringLiteral("SELECT Lno FROM tblLog ORDER BY LPK DESC LIMIT 1"))
            .toString();
    }
    void click(KasmoButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }
    // F5, then the receipt number typed after the "INV-" the box offers, and Enter.
    void load(const QString &number)
    {
        press(Qt::Key_F5);
        // selectAll means the offered "INV-" is overwritten, so every caller passes the full
        // number with its prefix.
        codeBox(page)->selectAll();
        QTest::keyClicks(codeBox(page), number);
        QTest::keyClick(codeBox(page), Qt::Key_Return);
    }
    // Double-clicks a cell of the sale grid as the mouse does.
    void doubleClick(int col, int row)
    {
        DataGrid *g = saleGrid(page);
        // `row` is 1-based like the grid's getText, hence row - 1 for the model index; `col` is
        // the model column as it stands. Column 4 is the quantity.
        const QPoint p = g->visualRect(g->model()->index(row - 1, col)).center();
        // A plain click comes before the double-click, as a real mouse sends one, so the cell is
        // current before the double-click handler runs.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    }
    // Double-clicks the quantity of `row`; the return dialog gets `typed` and Enter.
    void returnLine(int row, const QString &typed)
    {
        // The handler is queued before the double-click because the dialog opens while doubleClick
        // runs. selectAll makes `typed` replace the line's quantity rather than extend it.
        dialogs.then([typed](QDialog *d) {
            auto *r = static_cast<LineReturnDialog *>(d);
            quantityBox(r)->selectAll();
            QTest::keyClicks(quantityBox(r), typed);
            QTest::keyClick(quantityBox(r), Qt::Key_Return);
        });
        doubleClick(4, row);
    }
    QString cell(int col, int row) const { return saleGrid(page)->getText(col, row); }
    // The wholesale flag a loaded bill takes: its last stored line's.
    int billWholesaleFlag(const QString &no)
    {
        // Rows come by descending LPK, so the flag is taken from one row only. A bill with no rows
        // gives an invalid value, and toInt turns that into 0.
        return db()
            .scalar(
                QStringLiteral("SELECT Lsong FROM tblLog WHERE Lno = ?1 ORDER BY LPK DESC LIMIT 1"),
                { no })
            .toInt();
    }
    int rows() const { return saleGrid(page)->maxRows(); }
    // Twips position of a control, as the page sets it.
    static QPair<int, int> leftWidth(const QWidget *w)
    {
        // Both coordinates use the horizontal scale. The round trip through whole pixels makes the
        // figures land a few twips off the page's own values.
        return { Twips::fromPixelsX(w->x()), Twips::fromPixelsX(w->width()) };
    }

    // Helper over the same database for adding products and lines and for reading stock, row
    // counts, stored lines and movement rows.
    ShopRows shop { db() };
    SalePage *page = nullptr;
};

TEST_F(ReturnPage, StatesFromSellingToBillReturnedAndBack)
{
    scan(QStringLiteral("AB1"), 2);
    const QString no = sell();
    ASSERT_EQ(no, QStringLiteral("INV-670500001"));

    // The fields map in order to: code box enabled and its max length; load-bill button shown and
    // enabled; whole-bill return button shown and enabled; leave button shown; grid rows; and
    // whether the page shows return mode.
    struct State
    {
        bool codeEnabled;
        int codeMax;
        bool c2Shown, c2Enabled, c6Shown, c6Enabled, c4Shown;
        int gridRows;
        bool returning;
    };
    // Besides the listed fields, return mode must hide the code caption, the price caption and the
    // price list, and disable the eleven selling controls; outside return mode it is the reverse.
    // The widget's objectName tags any failure.
    auto expectState = [&](const char *name, const State &s) {
        SCOPED_TRACE(name);
        EXPECT_EQ(codeBox(page)->isEnabled(), s.codeEnabled);
        EXPECT_EQ(codeBox(page)->maxLength(), s.codeMax);
        EXPECT_EQ(!loadBillButton(page)->isHidden(), s.c2Shown);
        EXPECT_EQ(loadBillButton(page)->isEnabled(), s.c2Enabled);
        EXPECT_EQ(!returnWholeBillButton(page)->isHidden(), s.c6Shown);
        EXPECT_EQ(returnWholeBillButton(page)->isEnabled(), s.c6Enabled);
        EXPECT_EQ(!leaveReturnModeButton(page)->isHidden(), s.c4Shown);
        EXPECT_EQ(rows(), s.gridRows);
        const bool returning = s.returning;
        EXPECT_EQ(showsReturnMode(page), returning);
        for (QWidget *w : { (QWidget *)codeCaption(page), (QWidget *)priceListCaption(page),
                 (QWidget *)priceList(page) })
            EXPECT_EQ(w->isHidden(), returning) << w->objectName().toStdString();
        for (QWidget *w : { (QWidget *)saveButton(page), (QWidget *)saveAndPrintButton(page),
                 (QWidget *)removeLineButton(page), (QWidget *)returnModeButton(page),
                 (QWidget *)clearButton(page), (QWidget *)searchButton(page),
                 (QWidget *)holdButton(page), (QWidget *)recallButton(page),
                 (QWidget *)cashBox(page), (QWidget *)discountBox(page),
                 (QWidget *)discountKind(page) })
            EXPECT_EQ(w->isEnabled(), !returning) << w->objectName().toStdString();
    };

    // While selling, the code box takes 20 characters and only the load button's enabled flag is
    // true, even though it is hidden.
    expectState("selling", { true, 20, false, true, false, true, false, 0, false });

    press(Qt::Key_F5);
    // The limit drops to 13: the 4 characters of "INV-" plus 9 digits, as in "INV-670500001". That
    // is why the cursor is expected after position 4.
    expectState("awaiting a number", { true, 13, true, true, false, true, true, 0, true });
    EXPECT_EQ(codeBox(page)->text(), QStringLiteral("INV-"));
    EXPECT_EQ(codeBox(page)->cursorPosition(), 4);
    EXPECT_EQ(QApplication::focusWidget(), codeBox(page));
    EXPECT_EQ(
        leftWidth(leaveReturnModeButton(page)), qMakePair(0, 9645)); // 9650 twips, whole pixels
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("โหมดคืนสินค้า"));
    EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 0 )  รายการ"));
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("0.00"));

    // The page's keys do nothing in return mode.
    press(Qt::Key_F9);
    press(Qt::Key_F5);
    EXPECT_EQ(boxes.count(), 0);

    // An unknown number: the message, and another number can be typed.
    QTest::keyClicks(codeBox(page), QStringLiteral("99"));
    QTest::keyClick(codeBox(page), Qt::Key_Return);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ไม่พบ ( เลขที่ใบเสร็จ ) ที่คุณต้องการโปรดลองใหม่อีกครั้ง"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
    EXPECT_EQ(codeBox(page)->text(), QStringLiteral("INV-99"));
    expectState("still awaiting", { true, 13, true, true, false, true, true, 0, true });

    // The number typed in lower case loads the bill through the load button.
    codeBox(page)->setText(QStringLiteral("inv-670500001"));
    click(loadBillButton(page));
    // Once a bill is loaded, the code box and the load button are disabled, the whole-bill button
    // appears enabled, and the grid holds the single AB1 line (2 × 10.00 = 20.00).
    expectState("bill loaded", { false, 13, true, false, true, true, true, 1, true });
    // The leave button moves and narrows once a bill is on the grid (left 5460, width 4185 instead
    // of 0 and 9645).
    EXPECT_EQ(leftWidth(leaveReturnModeButton(page)), qMakePair(5460, 4185));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("20.00"));
    EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 1 )  รายการ"));

    click(returnWholeBillButton(page));
    // The confirmation box is OkCancel; with no answer queued, the return goes ahead, as the state
    // below shows.
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(
        boxes.last().text, QStringLiteral("คุณแน่ใจ หรือ ไม่ว่าคุณต้องการ คืนสินค้าทั้งหมด และ ยกเลิกบิล นี้ !!"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("ยืนยันการบันทึก"));
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OkCancel);
    // After the return, the grid is empty and the whole-bill button stays shown but disabled.
    expectState("bill returned", { false, 13, true, false, true, false, true, 0, true });
    // The return is written under the stored number, not the typed one.
    EXPECT_EQ(
        shop.movements().last().section(QLatin1Char('|'), 6, 6), QStringLiteral("INV-670500001"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("คืนสินค้าทั้งหมดแล้ว"));
    EXPECT_EQ(leftWidth(leaveReturnModeButton(page)), qMakePair(5460, 4185));

    // Leaving clears the code box, resets the total and puts focus back in the code box, so
    // scanning can resume at once.
    click(leaveReturnModeButton(page));
    expectState("selling again", { true, 20, false, true, false, true, false, 0, false });
    EXPECT_EQ(codeBox(page)->text(), QString());
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(QApplication::focusWidget(), codeBox(page));
    // The next sale works as before.
    scan(QStringLiteral("CD2"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("35.50"));
}

// A clock that ran ahead into December is set back to November, then runs on into December:
// every sale gets a number of its own, and a bill returned whole takes back that bill only.
TEST_F(ReturnPage, ASetBackClockGivesNoReceiptNumberTwiceAndEachReturnTakesBackItsOwnBill)
{
    // One stored sale per entry: its clock day, the code and the number of scans, the discount
    // typed (an empty one means none), and the receipt number expected for it.
    struct Bill
    {
        QDate day;
        const char *code;
        int quantity;
        const char *discount;
        const char *number;
    };
    // The fourth bill is dated back to November after a December sale; it must take the number
    // after the second bill's rather than repeat one already given.
    const Bill bills[] = {
        { { 2026, 11, 20 }, "AB1", 2, "5", "INV-691100001" },
        { { 2026, 11, 20 }, "EF3", 1, "", "INV-691100002" },
        { { 2026, 12, 5 }, "AB1", 1, "", "INV-691200001" },
        { { 2026, 11, 20 }, "CD2", 1, "3", "INV-691100003" }, // the clock set back
        { { 2026, 12, 6 }, "EF3", 3, "", "INV-691200002" },
    };
    for (const Bill &b : bills) {
        // The clock is fixed before each sale so each bill is numbered from its own day.
        Clock::setFixed(QDateTime(b.day, QTime(10, 0)));
        scan(QString::fromLatin1(b.code), b.quantity);
        EXPECT_EQ(sell(QString::fromLatin1(b.discount)), QString::fromLatin1(b.number));
    }

    // Per bill its sale lines, discount rows and movement rows; then the stock.
    auto stored = [&] {
        QStringList s;
        for (const Bill &b : bills)
            s << QStringLiteral("%1 %2 %3 %4")
                     .arg(QString::fromLatin1(b.number))
                     .arg(shop.count("tblLog", "Lno", b.number))
                     .arg(shop.count("tblRMoney", "rNo", b.number))
                     .arg(shop.count("tblLog2", "dNo", b.number));
        for (const char *code : { "AB1", "CD2", "EF3" })
            s << QString::fromLatin1(code) + QLatin1Char(' ') + QString::number(shop.stock(code));
        return s;
    };
    // Bills with index below `returned` count as taken back: no lines, no discount row, and two
    // movement rows (the sale's and the return's). The others keep one line, a discount row only
    // if a discount was typed, and one movement. Starting from AB1 50, CD2 1 and EF3 9,
    // expected(0) gives AB1 47, CD2 0 and EF3 5. QMap iterates its keys sorted, which matches the
    // order stored() lists the codes in.
    auto expected = [&](int returned) {
        QStringList s;
        QMap<QString, int> stock { { "AB1", 50 }, { "CD2", 1 }, { "EF3", 9 } };
        for (int i = 0; i < int(std::size(bills)); ++i) {
            const Bill &b = bills[i];
            const bool back = i < returned;
            s << QStringLiteral("%1 %2 %3 %4")
                     .arg(QString::fromLatin1(b.number))
                     .arg(back ? 0 : 1)
                     .arg(!back && *b.discount ? 1 : 0)
                     .arg(back ? 2 : 1);
            if (!back)
                stock[QString::fromLatin1(b.code)] -= b.quantity;
        }
        for (auto it = stock.cbegin(); it != stock.cend(); ++it)
            s << it.key() + QLatin1Char(' ') + QString::number(it.value());
        return s;
    };
    ASSERT_EQ(stored(), expected(0));

    // Every return is compared against all bills at once, so a return that also touched a bill
    // sharing a number with it would show as a mismatch.
    for (int i = 0; i < int(std::size(bills)); ++i) {
        const Bill &b = bills[i];
        SCOPED_TRACE(b.number);
        load(QString::fromLatin1(b.number));
        EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 1 )  รายการ"));
        EXPECT_EQ(cell(1, 1), QString::fromLatin1(b.code));
        EXPECT_EQ(cell(4, 1), QString::number(b.quantity));
        click(returnWholeBillButton(page));
        EXPECT_EQ(stored(), expected(i + 1));
        click(leaveReturnModeButton(page));
    }

    // Only the movement rows still carry November's numbers: the next one is still new.
    Clock::setFixed(QDateTime(QDate(2026, 11, 21), QTime(9, 0)));
    scan(QStringLiteral("AB1"));
    EXPECT_EQ(sell(), QStringLiteral("INV-691100004"));
}

TEST_F(ReturnPage, F5DropsTheSaleOnTheGridWithoutAsking)
{
    // Three AB1 scans and one CD2 scan are left unsaved on the grid before F5.
    scan(QStringLiteral("AB1"), 3);
    scan(QStringLiteral("CD2"));
    press(Qt::Key_F5);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(boxes.count(), 0);
    // The number row nPK = 2 keeps numA at 0, no line is stored and AB1's stock stays 50: the
    // dropped sale leaves no trace.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT numA FROM tblNumber WHERE nPK = 2")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM tblLog")).toInt(), 0);
    EXPECT_EQ(shop.stock("AB1"), 50);
}

TEST_F(ReturnPage, LoadingShowsTheBillAsSold)
{
    // Special price 1 (0 in this shop: set it).
    db().execute(QStringLiteral("UPDATE tblProduct SET Praka1 = PDsell"));
    // The price list is switched before scanning so the lines are priced from Praka1.
    choose(priceList(page), 1);
    scan(QStringLiteral("CD2"), 2);
    scan(QStringLiteral("AB1"));
    const QString no = sell(QStringLiteral("5"));
    // The price list and the discount kind are reset before loading, so seeing index 1 afterwards
    // proves the load restored them from the bill.
    choose(priceList(page), 0);
    discountKind(page)->setCurrentIndex(0);

    load(no);
    ASSERT_EQ(rows(), 2);
    // Row 1 is the line entered last, as the sale stored it first.
    const QStringList row1 = { QString(), QStringLiteral("AB1"), QStringLiteral(" สบู่ AB1"),
        QStringLiteral("des AB1"), QStringLiteral("1"), QStringLiteral("ชิ้น"),
        QStringLiteral("10.00 "), QStringLiteral("10.00 ") };
    const QStringList row2 = { QString(), QStringLiteral("CD2"), QStringLiteral(" น้ำ CD2"),
        QStringLiteral("des CD2"), QStringLiteral("2"), QStringLiteral("แพ็ค"),
        QStringLiteral("35.50 "), QStringLiteral("71.00 ") };
    // Index 0 of each list is an empty placeholder, so row1[c] lines up with grid column c.
    // Amounts carry a trailing space in the grid's text.
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(cell(c, 1), row1[c]) << c;
        EXPECT_EQ(cell(c, 2), row2[c]) << c;
    }
    EXPECT_EQ(discountBox(page)->text(), QStringLiteral("5"));
    EXPECT_EQ(shownDiscount(page), QStringLiteral("5.00"));
    EXPECT_EQ(discountKind(page)->currentIndex(), 1);
    // Total 10.00 + 2 × 35.50 = 81.00; net is 81.00 − 5 = 76.00.
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("81.00"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("76.00"));
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(priceList(page)->currentIndex(), 1);
    EXPECT_EQ(chosenPriceLabel(page)->text(), QStringLiteral("ราคาพิเศษ 1"));
    ASSERT_EQ(page->sale().lines.size(), 2);
    EXPECT_EQ(page->sale().lines[0].cost, Currency::fromWhole(6));
    EXPECT_EQ(page->sale().lines[1].cost, Currency::fromWhole(6));
    EXPECT_EQ(billWholesaleFlag(no), 0) << "the bill has no wholesale line";

    // Leaving keeps the bill's price type and the baht discount type.
    click(leaveReturnModeButton(page));
    EXPECT_EQ(priceList(page)->currentIndex(), 1);
    EXPECT_EQ(discountKind(page)->currentIndex(), 1);
}

TEST_F(ReturnPage, WholeBillReturnPutsEverythingBackAndOpensTheDrawerOnce)
{
    // numMon '3' is the value the device mapper is later seen to receive. readSwitches is needed
    // because the page already exists when the row changes.
    db().execute(QStringLiteral("UPDATE tblNumber SET numA = 1, numMon = '3' WHERE nPK = 6"));
    page->readSwitches();
    MapperGuard guard;
    QList<int> drawer;
    // The mapper records each number it is asked for and returns a path that does not exist, so
    // opening the drawer fails with a warning box.
    CashDrawer::setDeviceMapper([&](int n) {
        drawer << n;
        return folder.path() + QStringLiteral("/no-port");
    });
    scan(QStringLiteral("AB1"), 3);
    scan(QStringLiteral("EF3"));
    const QString other = sell();
    scan(QStringLiteral("AB1"), 4);
    scan(QStringLiteral("CD2"));
    const QString no = sell(QStringLiteral("10"));
    ASSERT_EQ(shop.count("tblRMoney", "rNo", no.toUtf8()), 1);
    // AB1 started at 50; the first bill took 3 and this one 4, leaving 43.
    ASSERT_EQ(shop.stock("AB1"), 43);
    // The sales' drawer calls and boxes are cleared, and the user and day are changed, so what
    // follows reflects the return alone.
    drawer.clear();
    boxes.clear();
    SignedInUser::name = QStringLiteral("manager");
    Clock::setFixed(fixedNow().addDays(1));

    load(no);
    // Only the first confirmation is answered Cancel; the second click below is confirmed.
    boxes.answer(MsgResult::Cancel);
    click(returnWholeBillButton(page));
    EXPECT_EQ(shop.count("tblLog", "Lno", no.toUtf8()), 2) << "cancel changes nothing";
    EXPECT_TRUE(drawer.isEmpty());

    click(returnWholeBillButton(page));
    EXPECT_EQ(shop.count("tblLog", "Lno", no.toUtf8()), 0);
    EXPECT_EQ(shop.count("tblRMoney", "rNo", no.toUtf8()), 0);
    EXPECT_EQ(shop.count("tblLog", "Lno", other.toUtf8()), 2);
    // AB1 goes back to 43 + 4 = 47 and CD2 to 0 + 1 = 1, while the other bill's two lines stay
    // stored.
    EXPECT_EQ(shop.stock("AB1"), 47);
    EXPECT_EQ(shop.stock("CD2"), 1);
    const QStringList moves = shop.movements();
    // Four movements from the two sales' lines, then one per returned line. The "43|4|47" fields
    // read as stock before, quantity returned, stock after.
    ASSERT_EQ(moves.size(), 6);
    EXPECT_EQ(moves[4],
        QStringLiteral("5|3|CD2|น้ำ CD2|des CD2|2024-05-16 10:30:00|INV-670500002|0|1|1|manager"));
    EXPECT_EQ(moves[5],
        QStringLiteral("6|3|AB1|สบู่ AB1|des AB1|2024-05-16 10:30:00|INV-670500002|43|4|47|manager"));
    EXPECT_EQ(drawer, QList<int> { 3 });
    // The confirmations and the drawer's warning (no such port here).
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้")));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("คืนสินค้าทั้งหมดแล้ว"));
    EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 2 )  รายการ"));
}

TEST_F(ReturnPage, WholeBillWithADeletedProductChangesNothing)
{
    scan(QStringLiteral("AB1"), 2);
    scan(QStringLiteral("EF3"));
    const QString no = sell();
    // EF3 is deleted after the sale, so its stored line can no longer be matched to a product.
    db().execute(QStringLiteral("DELETE FROM tblProduct WHERE PDsn = 'EF3'"));
    const QStringList before = shop.storedLines(no.toUtf8());
    load(no);
    click(returnWholeBillButton(page));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("EF3")));
    EXPECT_EQ(shop.storedLines(no.toUtf8()), before);
    // AB1 still reads 50 − 2 = 48: its line was not returned either, so the refusal covers the
    // whole bill.
    EXPECT_EQ(shop.stock("AB1"), 48);
    EXPECT_EQ(shop.movements().size(), 2) << "only the sale's";
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(returnWholeBillButton(page)->isEnabled());
}

TEST_F(ReturnPage, BillsWithADiscountOrAWholesaleLineAreReturnedOnlyWhole)
{
    scan(QStringLiteral("AB1"), 2);
    // A three-unit discount on the first bill; the second bill mixes a wholesale-priced WH1 line
    // with a plain EF3 line.
    const QString discounted = sell(QStringLiteral("3"));
    scan(QStringLiteral("WH1"), 2); // the second scan prices it wholesale
    scan(QStringLiteral("EF3"));
    const QString wholesale = sell();
    boxes.clear();
    for (const QString &no : { discounted, wholesale }) {
        SCOPED_TRACE(no.toStdString());
        load(no);
        // A double-click on the quantity of the first row gives the refusal box, not the line
        // return dialog.
        doubleClick(4, 1);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, kPartialRefusal);
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
        EXPECT_EQ(boxes.last().buttons, MsgButtons::Ok);
        // Any other column does nothing.
        doubleClick(2, 1);
        doubleClick(7, 1);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(dialogs.opened.isEmpty());
        click(leaveReturnModeButton(page));
        boxes.clear();
    }
    // Only the sales' three lines (AB1, WH1, EF3) have movements; no return was written.
    EXPECT_EQ(shop.movements().size(), 3);
    // Whole, they go back.
    load(wholesale);
    // Stored order is the reverse of entry, so the last stored line is WH1, whose flag is 1.
    EXPECT_EQ(billWholesaleFlag(wholesale), 1) << "the bill has a wholesale line";
    click(returnWholeBillButton(page));
    EXPECT_EQ(shop.count("tblLog", "Lno", wholesale.toUtf8()), 0);
    // WH1 goes back to the 30 pieces it was given in SetUp.
    EXPECT_EQ(shop.stock("WH1"), 30);
}

TEST_F(ReturnPage, TwoOfFiveAtTenKeepsTheRestAsSold)
{
    scan(QStringLiteral("AB1"), 5);
    scan(QStringLiteral("CD2"));
    const QString no = sell();
    const QStringList sold = shop.storedLines(no.toUtf8());
    // The price list changed since the sale: the rest of the line keeps the paid price.
    db().execute(QStringLiteral("UPDATE tblProduct SET PDsell = 12 WHERE PDsn = 'AB1'"));
    SignedInUser::name = QStringLiteral("manager");
    // One hour later, so the movement row below reads 11:30:00 against the sale's 10:30.
    Clock::setFixed(fixedNow().addSecs(3600));
    boxes.clear();

    load(no);
    // Row 1 holds CD2, the line entered last, so AB1 is row 2.
    ASSERT_EQ(cell(1, 2), QStringLiteral("AB1"));
    returnLine(2, QStringLiteral("2"));
    EXPECT_EQ(dialogs.opened, QList<QString> { QStringLiteral("LineReturnDialog") });
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(
        boxes.last().text, QStringLiteral("คุณแน่ใจ หรือ ไม่ ว่าคุณต้องการ คืนสินค้าจำนวน  [ 2 ]  นี้ !!"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("ยืนยันการบันทึก"));

    // Five minus two leaves 3 at 10.00 = 30.00. The change label shows the refund, 2 × 10.00 =
    // 20.00, and the net is 30.00 + 35.50 = 65.50.
    EXPECT_EQ(cell(4, 2), QStringLiteral("3"));
    EXPECT_EQ(saleGrid(page)->displayText(6, 2), QStringLiteral("10.00"));
    EXPECT_EQ(saleGrid(page)->displayText(7, 2), QStringLiteral("30.00"));
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("20.00"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("คืนสินค้าแล้ว 2 หน่วย"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("65.50"));
    // AB1 stock goes from 45 to 47, which the movement row records as "45|2|47".
    EXPECT_EQ(shop.stock("AB1"), 47);
    const QStringList moves = shop.movements();
    ASSERT_EQ(moves.size(), 3);
    EXPECT_EQ(moves[2],
        QStringLiteral("3|3|AB1|สบู่ AB1|des AB1|2024-05-15 11:30:00|INV-670500001|45|2|47|manager"));
    // Only the AB1 line, the second stored one, changes its quantity from 5 to 3; its unit price
    // stays 10.00.
    QStringList expected = sold;
    expected[1].replace(QStringLiteral("|5|10.00|"), QStringLiteral("|3|10.00|"));
    EXPECT_EQ(shop.storedLines(no.toUtf8()), expected);
    EXPECT_DOUBLE_EQ(shop.billSum(no.toUtf8()), 65.5);

    // The rest of the bill, whole: only what is left goes back.
    click(returnWholeBillButton(page));
    EXPECT_EQ(shop.stock("AB1"), 50);
    EXPECT_EQ(shop.stock("CD2"), 1);
    EXPECT_DOUBLE_EQ(shop.billSum(no.toUtf8()), 0.0);
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("20.00"));
}

TEST_F(ReturnPage, RefundsAddUpAsTheFigureShowsThem)
{
    // A price with a fraction of a satang: each refund is added to the figure as shown, to the
    // satang, so three units come to 1,000.02 and not the exact 1,000.005 rounded once.
    shop.addLine("INV-670599998", "AB1", 3, 333.335);
    load(QStringLiteral("INV-670599998"));
    ASSERT_EQ(rows(), 1);
    const char *shown[] = { "333.34", "666.68", "1,000.02" };
    for (const char *figure : shown) {
        returnLine(1, QStringLiteral("1"));
        EXPECT_EQ(changeLabel(page)->text(), QString::fromLatin1(figure));
    }
    // The third single-unit return empties the line, which leaves the grid; stock goes from 50 to
    // 53.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(shop.stock("AB1"), 53);
}

TEST_F(ReturnPage, WholeLinesUntilTheBillIsEmpty)
{
    // Drawer switched on with port '1'; the mapper only counts calls and returns a missing path.
    db().execute(QStringLiteral("UPDATE tblNumber SET numA = 1, numMon = '1' WHERE nPK = 6"));
    page->readSwitches();
    MapperGuard guard;
    int drawer = 0;
    CashDrawer::setDeviceMapper([&](int) {
        ++drawer;
        return folder.path() + QStringLiteral("/no-port");
    });
    scan(QStringLiteral("AB1"), 5);
    scan(QStringLiteral("CD2"));
    const QString no = sell();
    drawer = 0;
    boxes.clear();

    load(no);
    // Row 1 is CD2, the line entered last; returning its single unit removes the line and opens
    // the drawer once.
    returnLine(1, QStringLiteral("1")); // CD2, its whole line
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cell(1, 1), QStringLiteral("AB1"));
    EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 1 )  รายการ"));
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("35.50"));
    // The AB1 line is all that is left on the stored bill: 5 × 10.00 = 50.00.
    EXPECT_DOUBLE_EQ(shop.billSum(no.toUtf8()), 50.0);
    EXPECT_EQ(drawer, 1);

    // "05" is read as 5, which returns the whole AB1 line and leaves the bill empty.
    returnLine(1, QStringLiteral("05")); // all five
    EXPECT_EQ(dialogs.opened.size(), 2);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("คืนสินค้าทั้งหมดแล้ว"));
    EXPECT_FALSE(returnWholeBillButton(page)->isEnabled());
    // The refunds add up: 35.50 + 50.00 = 85.50. Each line return opened the drawer, two calls in
    // all.
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("85.50"));
    EXPECT_EQ(shop.count("tblLog", "Lno", no.toUtf8()), 0);
    EXPECT_EQ(shop.stock("AB1"), 50);
    EXPECT_EQ(shop.stock("CD2"), 1);
    EXPECT_EQ(drawer, 2);
}

// The program's own exec(), not the scripted runner: the dialog deletes itself as it closes,
// and the drawer still opens after the stored return. A timer answers the dialog as a cashier
// would; the drawer's bytes are read on a pseudo-terminal.
TEST_F(ReturnPage, SingleLineReturnThroughExecOpensTheDrawer)
{
    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    // Port '2' only switches the drawer on; the mapper sends every port to the pty's slave side,
    // so the bytes written can be read back.
    db().execute(QStringLiteral("UPDATE tblNumber SET numA = 1, numMon = '2' WHERE nPK = 6"));
    page->readSwitches();
    MapperGuard guard;
    CashDrawer::setDeviceMapper([&](int) { return pty.slavePath(); });
    scan(QStringLiteral("AB1"), 3);
    const QString no = sell();
    // Reading the sale's opening signal here empties the pty, so the later read holds only the
    // return's bytes.
    EXPECT_EQ(pty.readAll(), CashDrawer::openSignal()); // the sale's own opening
    boxes.clear();
    load(no);

    // With no scripted runner installed, the dialog goes through its real exec(). Restore puts the
    // scripted runner back when the scope ends, including when an ASSERT returns early.
    DialogRunner::install(nullptr);
    struct Restore
    {
        ScriptedDialogs *scripted;
        ~Restore() { DialogRunner::install(scripted); }
    } restore { &dialogs };
    // The QPointer becomes null once the dialog is deleted, which is how deletion on close is
    // observed.
    QPointer<LineReturnDialog> shown;
    int answered = 0;
    // exec() blocks inside doubleClick until the dialog closes, so a 5 ms timer polls for the
    // active modal dialog. `shown` makes sure each dialog is answered only once.
    QTimer cashier;
    cashier.setInterval(5);
    QObject::connect(&cashier, &QTimer::timeout, [&] {
        auto *r = qobject_cast<LineReturnDialog *>(QApplication::activeModalWidget());
        if (!r || r == shown)
            return;
        shown = r;
        ++answered;
        quantityBox(r)->selectAll();
        QTest::keyClicks(quantityBox(r), QStringLiteral("2"));
        QTest::keyClick(quantityBox(r), Qt::Key_Return);
    });
    cashier.start();
    doubleClick(4, 1);
    cashier.stop();

    ASSERT_EQ(answered, 1);
    EXPECT_TRUE(shown.isNull()) << "exec() deleted the dialog";
    // 50 − 3 sold + 2 returned = 49, leaving the line at 1.
    EXPECT_EQ(shop.stock("AB1"), 49);
    EXPECT_EQ(cell(4, 1), QStringLiteral("1"));
    EXPECT_EQ(pty.readAll(), CashDrawer::openSignal());
    // Only the return's confirmation: the drawer opened without a complaint.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("ยืนยันการบันทึก"));
}

TEST_F(ReturnPage, TheDialogCorrectsTheQuantityAndStoresOnlyWhenConfirmed)
{
    scan(QStringLiteral("AB1"), 5);
    const QString no = sell();
    const QStringList sold = shop.storedLines(no.toUtf8());
    boxes.clear();
    load(no);

    struct Step
    {
        QString typed;
        QString shown; // the box afterwards
    };
    // A quantity under 1 or an empty box becomes 1; one above the line's 5 becomes 5. Enter only
    // corrects the box while the value is out of range, so the dialog stays open for the next
    // step.
    const Step steps[] = {
        { QStringLiteral("0"), QStringLiteral("1") },
        { QString(), QStringLiteral("1") },
        { QStringLiteral("9"), QStringLiteral("5") },
    };
    dialogs.then([&](QDialog *d) {
        auto *r = static_cast<LineReturnDialog *>(d);
        EXPECT_EQ(r->windowTitle(), QStringLiteral("คืนสินค้า"));
        EXPECT_EQ(lineCaption(r)->text(), QStringLiteral("คืน สบู่ AB1 des AB1 เป็นจำนวน : "));
        EXPECT_EQ(quantityBox(r)->text(), QStringLiteral("5"));
        EXPECT_EQ(quantityBox(r)->selectedText(), QStringLiteral("5"));
        for (const Step &s : steps) {
            quantityBox(r)->selectAll();
            QTest::keyClick(quantityBox(r), Qt::Key_Backspace);
            QTest::keyClicks(quantityBox(r), s.typed);
            QTest::keyClick(quantityBox(r), Qt::Key_Return);
            EXPECT_EQ(quantityBox(r)->text(), s.shown) << s.typed.toStdString();
            EXPECT_EQ(quantityBox(r)->selectedText(), s.shown);
        }
        EXPECT_EQ(boxes.count(), 0);
        // A letter is refused by the number filter; a fifth digit is not taken.
        QTest::keyClicks(quantityBox(r), QStringLiteral("x"));
        EXPECT_EQ(boxes.count(), 1);
        quantityBox(r)->selectAll();
        QTest::keyClicks(quantityBox(r), QStringLiteral("12345"));
        EXPECT_EQ(quantityBox(r)->text(), QStringLiteral("1234"));
        // Cancelled confirmation: the dialog stays.
        quantityBox(r)->setText(QStringLiteral("2"));
        // The save button's confirmation is answered Cancel; the dialog must stay open for another
        // try.
        boxes.answer(MsgResult::Cancel);
        QTest::mouseClick(saveButton(r), Qt::LeftButton);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(boxes.count(), 2);
        // Then the window is closed without a return.
    });
    doubleClick(4, 1);
    // Nothing is stored: the lines, stock, movements, grid quantity and change label are all as
    // they were after the sale.
    EXPECT_EQ(shop.storedLines(no.toUtf8()), sold);
    EXPECT_EQ(shop.stock("AB1"), 45);
    EXPECT_EQ(shop.movements().size(), 1);
    EXPECT_EQ(cell(4, 1), QStringLiteral("5"));
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("0.00"));
}

TEST_F(ReturnPage, ALineOfMoreThanFourDigitsShowsInFullAndReturnsWhole)
{
    // A stored line of 12000 units, more digits than the box lets anyone type.
    shop.addLine("INV-670599999", "AB1", 12000, 10.0);
    load(QStringLiteral("INV-670599999"));
    ASSERT_EQ(rows(), 1);
    dialogs.then([&](QDialog *d) {
        auto *r = static_cast<LineReturnDialog *>(d);
        EXPECT_EQ(quantityBox(r)->text(), QStringLiteral("12000"));
        EXPECT_EQ(quantityBox(r)->selectedText(), QStringLiteral("12000"));
        // Typing still stops at four digits.
        QTest::keyClick(quantityBox(r), Qt::Key_End);
        QTest::keyClicks(quantityBox(r), QStringLiteral("7"));
        EXPECT_EQ(quantityBox(r)->text(), QStringLiteral("12000"));
        quantityBox(r)->selectAll();
        QTest::keyClicks(quantityBox(r), QStringLiteral("12345"));
        EXPECT_EQ(quantityBox(r)->text(), QStringLiteral("1234"));
        // The line's quantity put back in the box is not cut either.
        quantityBox(r)->setText(QStringLiteral("99999"));
        QTest::keyClick(quantityBox(r), Qt::Key_Return);
        EXPECT_EQ(quantityBox(r)->text(), QStringLiteral("12000"));
        QTest::keyClick(quantityBox(r), Qt::Key_Return);
    });
    doubleClick(4, 1);
    EXPECT_EQ(rows(), 0);
    // The whole line comes back: stock 50 + 12000, refund 12000 × 10.00 = 120,000.00.
    EXPECT_EQ(shop.stock("AB1"), 50 + 12000);
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("120,000.00"));
}

TEST_F(ReturnPage, QuantityDoubleClickInTheSaleScreenHandsTheLineOver)
{
    scan(QStringLiteral("AB1"), 3);
    scan(QStringLiteral("CD2"));
    // Outside return mode, row 2 holds AB1 (entered first); column 2 is not the quantity, so
    // nothing opens.
    doubleClick(2, 2); // not the quantity: nothing opens
    EXPECT_TRUE(dialogs.opened.isEmpty());
    // The quantity dialog opens on the line (its save is its own).
    dialogs.then([](QDialog *d) {
        auto *e = static_cast<QuantityEditDialog *>(d);
        EXPECT_EQ(lineCaption(e)->text(), QStringLiteral("ปรับ สบู่ AB1 des AB1 เป็น : "));
        EXPECT_EQ(quantityBox(e)->text(), QStringLiteral("3"));
    });
    doubleClick(4, 2);
    EXPECT_EQ(dialogs.opened, QList<QString> { QStringLiteral("QuantityEditDialog") });
    // The edit dialog is closed by the scripted runner; focus goes back to the code box for the
    // next scan.
    EXPECT_EQ(QApplication::focusWidget(), codeBox(page));
}

} // namespace

// Every box the sale page and its return dialog can show a cashier speaks Thai: no Latin
// letters outside codes, table names and paths. Each case runs on a fresh page.
TEST_F(ReturnPage, EveryMessageOfTheCounterIsThai)
{
    // Any drawer port maps to a missing path, so the cases that switch the drawer on always end in
    // the drawer's warning.
    MapperGuard guard;
    CashDrawer::setDeviceMapper([&](int) { return folder.path() + QStringLiteral("/no-port"); });
    // Writes the port and switches the drawer on, then rereads the switches because the page
    // already exists.
    auto drawer = [&](const char *port) {
        db().execute(
            QStringLiteral("UPDATE tblNumber SET numA = 1, numMon = ?1 WHERE nPK = 6"), { port });
        page->readSwitches();
    };
    // One name per case of the switch below, in the same order; the name tags any failure through
    // SCOPED_TRACE.
    const char *names[] = { "unknown code", "letter in the cash box", "right button",
        "empty sale saved", "empty sale held", "no such drawer port", "drawer port missing",
        "no such bill", "part of a discounted bill", "return confirmed", "whole bill confirmed",
        "a line whose product is gone", "no receipt counter" };
    for (int c = 0; c < int(std::size(names)); ++c) {
        SCOPED_TRACE(names[c]);
        // A fresh page for every case, with the drawer switched off, so no box or mode carries
        // over from the previous case.
        delete page;
        page = new SalePage;
        page->resize(1100, 720);
        page->show();
        QApplication::setActiveWindow(page);
        ASSERT_TRUE(QTest::qWaitForWindowActive(page));
        db().execute(QStringLiteral("UPDATE tblNumber SET numA = 0 WHERE nPK = 6"));
        page->readSwitches();
        boxes.clear();
        switch (c) {
        case 0:
            scan(QStringLiteral("ZZ9"));
            break;
        case 1:
            scan(QStringLiteral("AB1"));
            cashBox(page)->setFocus();
            QTest::keyClicks(cashBox(page), QStringLiteral("x"));
            break;
        case 2:
            QTest::mouseClick(discountBox(page), Qt::RightButton);
            break;
        case 3:
            press(Qt::Key_F9);
            break;
        case 4:
            press(Qt::Key_F1);
            break;
        case 5:
        case 6:
            // Both cases sell one AB1 with the drawer on; they differ only in the port value
            // stored.
            drawer(c == 5 ? "7" : "1");
            scan(QStringLiteral("AB1"));
            press(Qt::Key_F9);
            break;
        case 7:
            load(QStringLiteral("INV-999"));
            break;
        case 8:
        case 9:
        // Each of these cases sells two AB1. Only case 8 adds a discount, so its quantity
        // double-click is refused, while case 9 returns one unit and case 10 returns the whole
        // bill.
        case 10: {
            scan(QStringLiteral("AB1"), 2);
            const QString no = sell(c == 8 ? QStringLiteral("5") : QString());
            boxes.clear();
            load(no);
            if (c == 10)
                click(returnWholeBillButton(page));
            else if (c == 9)
                returnLine(1, QStringLiteral("1"));
            else
                doubleClick(4, 1);
            break;
        }
        case 11: {
            // The page keeps no amount in a cell, so a line cannot lose its amount; a line
            // whose product is gone cannot be priced again for a new quantity.
            scan(QStringLiteral("AB1"));
            db().execute(QStringLiteral("DELETE FROM tblProduct WHERE PDsn = 'AB1'"));
            dialogs.then([](QDialog *d) {
                auto *e = static_cast<QuantityEditDialog *>(d);
                quantityBox(e)->setText(QStringLiteral("2"));
                QTest::keyClick(quantityBox(e), Qt::Key_Return);
                e->close();
            });
            doubleClick(4, 1);
            break;
        }
        case 12:
            // With the counter row nPK = 2 deleted, saving a sale must still produce a box.
            db().execute(QStringLiteral("DELETE FROM tblNumber WHERE nPK = 2"));
            scan(QStringLiteral("AB1"));
            press(Qt::Key_F9);
            break;
        }
        // Each case must show at least one box. Every box shown is checked: its text has Thai in
        // it, and neither text nor title has Latin letters outside codes.
        ASSERT_GE(boxes.count(), 1);
        for (const MessageRequest &m : boxes.shown) {
            EXPECT_TRUE(hasThai(m.text)) << m.text.toStdString();
            EXPECT_EQ(latinOutsideCodes(m.text), QString()) << m.text.toStdString();
            EXPECT_EQ(latinOutsideCodes(m.title), QString()) << m.title.toStdString();
        }
    }
}

// Assistive technology reads the return dialog's box by the label that names the line.
TEST_F(ReturnPage, TheReturnBoxIsNamedByItsLine)
{
    scan(QStringLiteral("AB1"), 2);
    const QString no = sell();
    load(no);
    // Stays empty if the box has no accessible interface, which fails the comparison below.
    QString name;
    dialogs.then([&](QDialog *d) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(
            quantityBox(static_cast<LineReturnDialog *>(d)));
        name = a ? a->text(QAccessible::Name) : QString();
    });
    doubleClick(4, 1);
    // The accessible name matches the line's caption without its trailing space. The handler
    // presses nothing, so the dialog closes without a return.
    EXPECT_EQ(name, QStringLiteral("คืน สบู่ AB1 des AB1 เป็นจำนวน :"));
    EXPECT_EQ(shop.stock("AB1"), 48) << "closed without a return";
}

// Screenshots for a person to look at: KASMO_SCREENSHOTS=<folder> writes them there.
TEST_F(ReturnPage, Screenshots)
{
    // Skipped unless a folder is set, so ordinary runs write no files.
    if (screenshotFolder().isEmpty())
        GTEST_SKIP() << "set KASMO_SCREENSHOTS to a folder";
    scan(QStringLiteral("AB1"), 5);
    scan(QStringLiteral("CD2"));
    const QString plain = sell();
    scan(QStringLiteral("WH1"), 2);
    scan(QStringLiteral("EF3"));
    const QString wholesale = sell();

    load(plain);
    // Pending events are processed before grab() so the picture shows the loaded grid, not an
    // earlier paint.
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(page->grab(), QStringLiteral("return-loaded.png")));
    // Row 2 of the plain bill is AB1, so two of its five units go back before the second picture.
    returnLine(2, QStringLiteral("2"));
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(page->grab(), QStringLiteral("return-line.png")));
    click(leaveReturnModeButton(page));

    load(wholesale);
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(page->grab(), QStringLiteral("return-wholesale.png")));
}
