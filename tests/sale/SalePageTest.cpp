/*
 * Drives the sale page through its widgets as a cashier would: each test opens the page from the
 * fixture, scans codes into the code box, types, pastes or drops into the discount and cash boxes,
 * presses keys, and then reads back grid cells, labels, focus and the recorded message boxes. The
 * expected figures follow from the fixture products as these tests use them: AB1 at 120, dropping
 * to 90 from three pieces; CD2 at 35.50; A_1 at 20. The msgs list collects the messages the page
 * raises, so most tests end by checking that none or exactly one appeared.
 */
#include "PageFixture.h"
#include "button/KasmoButton.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/ProgramFolder.h"
#include "support/Screenshots.h"
#include "support/WindowDriving.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <functional>

namespace {
// These are the expected price-cell colours, taken from the page's own mapping of the two rule
// constants so they compare directly with what priceColour reports.
const QColor wholesale = SalePage::colour(WholesaleColour);
const QColor listPrice = SalePage::colour(ListPriceColour);
} // namespace

TEST_F(SalePageTest, AfterLoad)
{
    open();
    EXPECT_EQ(priceList(page)->currentText(), QStringLiteral(" ราคาปกติ"));
    EXPECT_EQ(chosenPriceLabel(page)->text(), QStringLiteral("ราคาปกติ"));
    EXPECT_EQ(discountKind(page)->currentText(), QStringLiteral("บาท"));
    // Baht is the starting discount type and its box takes up to 7 characters; choosing percent
    // cuts the limit to 2.
    EXPECT_EQ(discountBox(page)->maxLength(), 7);
    EXPECT_FALSE(showsReturnMode(page));
    DataGrid *g = saleGrid(page);
    // There are no lines yet, but the layout is already set: seven columns, column 0 at zero width
    // and columns 1 to 7 visible.
    EXPECT_EQ(g->maxRows(), 0);
    EXPECT_EQ(g->maxCols(), 7);
    EXPECT_EQ(g->colWidth(0), 0);
    for (int c = 1; c <= 7; ++c)
        EXPECT_GT(g->colWidth(c), 0) << c;
    // Index 0 is the hidden column's empty header, so the loop checks only 1 to 7.
    const char *headers[]
        = { "", "รหัสสินค้า", " ชื่อสินค้า", "รายละเอียด", "จำนวน", "หน่วย", "ราคาขาย", "รวมเป็นเงิน" };
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(g->getText(c, 0), QString::fromUtf8(headers[c])) << c;
    // These checks run on row 1 before any line exists: column 6, the selling price, is money and
    // column 4, the quantity, is locked.
    EXPECT_EQ(g->cellKind(6, 1), CellKind::Money);
    EXPECT_TRUE(g->isLocked(4, 1));
    EXPECT_EQ(QApplication::focusWidget(), codeBox(page));
    EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 0 )  รายการ"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(askBeforeSaving(page)->isChecked());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SalePageTest, WholesaleRuleAcrossScansAndNewLinesOnTop)
{
    open();
    struct Step
    {
        const char *qty, *price, *amount;
        QColor colour;
    } steps[] = {
        { "1", "120", "120", QColor() },
        { "2", "120", "240", listPrice },
        { "3", "90", "270", wholesale },
        { "4", "90", "360", wholesale },
    };
    // Each scan of the same code adds one to the existing line instead of adding a row, and the
    // price follows the wholesale rule on the new quantity. At 1 the price is 120 with no colour,
    // at 2 it is 120 with the list colour, and from 3 it drops to 90, so 3 × 90 = 270 and 4 × 90 =
    // 360.
    for (const Step &s : steps) {
        scan(QStringLiteral("AB1"));
        ASSERT_EQ(saleGrid(page)->maxRows(), 1);
        EXPECT_EQ(cell(4, 1), QString::fromLatin1(s.qty));
        EXPECT_EQ(cell(6, 1), QString::fromLatin1(s.price)) << s.qty;
        EXPECT_EQ(cell(7, 1), QString::fromLatin1(s.amount)) << s.qty;
        EXPECT_EQ(priceColour(1), s.colour) << s.qty;
        // Each scan here leaves the code box empty for the next code.
        EXPECT_EQ(codeBox(page)->text(), QString());
    }
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("360.00"));
    scan(QStringLiteral("cd2")); // lower case finds CD2
    // CD2 becomes row 1 and pushes AB1 down, because new lines go on top of the grid.
    ASSERT_EQ(saleGrid(page)->maxRows(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("CD2"));
    EXPECT_EQ(cell(2, 1), QStringLiteral(" น้ำดื่ม"));
    EXPECT_EQ(cell(5, 1), QStringLiteral("แพ็ค"));
    EXPECT_EQ(page->sale().lines[0].cost, Currency::fromWhole(20));
    EXPECT_EQ(page->sale().lines[1].productKey, 1);
    // displayText gives the money format, so the price reads 35.50 rather than the raw cell text.
    EXPECT_EQ(saleGrid(page)->displayText(6, 1), QStringLiteral("35.50"));
    EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 2 )  รายการ"));
    // 360.00 + 35.50 = 395.50, and with no discount the net equals the total.
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("395.50"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("395.50"));
    // A product without the wholesale switch keeps its entry price.
    folder.db().execute(QStringLiteral("UPDATE tblProduct SET PDsell = 99 WHERE PK = 2"));
    scan(QStringLiteral("CD2"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("2"));
    EXPECT_EQ(cell(7, 1), QStringLiteral("71"));
    // An invalid QColor means the price cell carries no rule colour.
    EXPECT_FALSE(priceColour(1).isValid());
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SalePageTest, SpecialPriceListsPriceNewLines)
{
    open();
    // Index 2 of the price list is the second special price, on which AB1 costs 100.
    choose(priceList(page), 2);
    EXPECT_EQ(chosenPriceLabel(page)->text(), QStringLiteral("ราคาพิเศษ 2"));
    scan(QStringLiteral("AB1"));
    scan(QStringLiteral("AB1"));
    EXPECT_EQ(cell(6, 1), QStringLiteral("100"));
    // Two pieces stay below the wholesale quantity, so the line keeps the list's own price and
    // shows the list colour.
    EXPECT_EQ(priceColour(1), listPrice);
    // Changing the price list clears the sale without asking.
    choose(priceList(page), 0);
    EXPECT_EQ(saleGrid(page)->maxRows(), 0);
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 0 )  รายการ"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SalePageTest, UnknownAndCleanedCodes)
{
    open();
    // The quote, percent and star are stripped before the lookup, so the message names abc. The
    // box is emptied and no line is added.
    scan(QStringLiteral("a'b%c*"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
        QStringLiteral("ไม่พบ ( รหัสสินค้า = [ abc ) โปรดทำการ  ( เพิ่มข้อมูลสินค้า )  ชิ้นนี้ !!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    EXPECT_EQ(codeBox(page)->text(), QString());
    EXPECT_EQ(saleGrid(page)->maxRows(), 0);

    // Exact match: "A_1" finds its own product, "A%1" is cleaned to "A1", "[" is just a character.
    scan(QStringLiteral("A_1"));
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
    EXPECT_EQ(cell(1, 1), QStringLiteral("A_1"));
    // Each of these finds nothing and raises its one message: A%1 becomes A1 after cleaning, A_
    // and [ are taken literally, and ab is only part of a code. The grid keeps its single A_1 row.
    for (const char *code : { "A%1", "A_", "[", "ab" }) {
        msgs.clear();
        scan(QString::fromLatin1(code));
        EXPECT_EQ(msgs.count(), 1) << code;
        EXPECT_EQ(saleGrid(page)->maxRows(), 1) << code;
    }
    // "'AB1'" loses its quotes and finds AB1.
    msgs.clear();
    scan(QStringLiteral("'AB1'"));
    EXPECT_EQ(msgs.count(), 0);
    // Row 1 now holds AB1, because the newest line goes on top.
    EXPECT_EQ(cell(1, 1), QStringLiteral("AB1"));

    // Enter on blanks does nothing, not even resetting the change.
    typeInto(cashBox(page), QStringLiteral("145")); // for 140.00
    // The lines total 120 + 20 = 140.00, so 145 in cash leaves 5.00 change.
    ASSERT_EQ(changeLabel(page)->text(), QStringLiteral("5.00"));
    scan(QStringLiteral("   "));
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("5.00"));
    // Both lines, AB1 and A_1, remain.
    EXPECT_EQ(saleGrid(page)->maxRows(), 2);
}

TEST_F(SalePageTest, TotalsDiscountCashAndChange)
{
    open();
    // Lines of 120.00 and 35.50.
    scan(QStringLiteral("AB1"));
    scan(QStringLiteral("CD2"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("155.50"));
    EXPECT_EQ(shownDiscount(page), QStringLiteral("0.00"));

    // Index 0 of the discount type list is percent. Choosing it limits the box to 2 characters and
    // moves focus there.
    choose(discountKind(page), 0);
    EXPECT_EQ(discountBox(page)->maxLength(), 2);
    EXPECT_EQ(QApplication::focusWidget(), discountBox(page));
    QTest::keyClicks(discountBox(page), QStringLiteral("10"));
    // 10 % of 155.50 is 15.55, so the net is 155.50 - 15.55 = 139.95.
    EXPECT_EQ(shownDiscount(page), QStringLiteral("15.55"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("139.95"));
    QTest::keyClick(discountBox(page), Qt::Key_Return); // Enter moves to the cash box
    EXPECT_EQ(QApplication::focusWidget(), cashBox(page));
    QTest::keyClicks(cashBox(page), QStringLiteral("200"));
    // 200 - 139.95 = 60.05.
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("60.05"));

    // Baht: switching the type empties the discount.
    choose(discountKind(page), 1);
    EXPECT_EQ(discountBox(page)->text(), QString());
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("155.50"));
    EXPECT_EQ(cashBox(page)->text(), QString()) << "every recomputation asks for the cash again";
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("0.00"));
    // A baht discount is taken as typed: 155.50 - 20 = 135.50.
    QTest::keyClicks(discountBox(page), QStringLiteral("20"));
    EXPECT_EQ(shownDiscount(page), QStringLiteral("20.00"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("135.50"));

    // Cash below the net: a negative change.
    typeInto(cashBox(page), QStringLiteral("100"));
    // 100 - 135.50 = -35.50, since the change is not clamped at zero.
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("-35.50"));

    // Number filters: a letter in the discount box and a second "." in the cash box.
    msgs.clear();
    typeInto(discountBox(page), QStringLiteral("x"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("ช่องนี้ กรอกได้แค่ ( ตัวเลข ) เท่านั้น !!"));
    // The refused letter leaves the earlier 20 in place.
    EXPECT_EQ(discountBox(page)->text(), QStringLiteral("20"));
}

// A tab, a line break or a NUL in a pasted or dropped discount is refused with the box's
// message: the discount is never read from part of the text, the net stays right.
TEST_F(SalePageTest, PastedDiscountWithAControlCharacterLeavesTheNetAsItWas)
{
    // EF4 at 25.50 is the only line, so the net before and after each refused attempt is 25.50.
    addTestProduct(
        folder.db(), { .pk = 4, .code = "EF4", .name = "เทียน", .sell = 25.5, .stock = 9 });
    open();
    scan(QStringLiteral("EF4"));
    ASSERT_EQ(discountKind(page)->currentText(), QStringLiteral("บาท"));
    ASSERT_EQ(netLabel(page)->text(), QStringLiteral("25.50"));
    discountBox(page)->setFocus();
    // The NUL texts are built from two adjacent literals with an explicit byte count. Written as
    // one literal, \0 followed by 3 or 5 would be read as a single octal escape. Without the
    // count, fromUtf8 would stop at the NUL.
    for (const QString &text : { QStringLiteral("12\t34"), QStringLiteral("12\r\n34"),
             QString::fromUtf8("12\0"
                               "34",
                 5),
             QString::fromUtf8("\0"
                               "5",
                 2) }) {
        // Each text is tried both as a paste and as a drop. Each attempt must raise exactly one
        // message, leave the box empty and keep the discount at 0.00.
        for (const bool dropped : { false, true }) {
            SCOPED_TRACE(testing::Message() << text.size() << (dropped ? " dropped" : " pasted"));
            msgs.clear();
            // Shift+Insert: Ctrl+V is a key the box refuses itself.
            const QKeySequence shiftInsert(Qt::SHIFT | Qt::Key_Insert);
            dropped ? dropText(discountBox(page), text)
                    : pasteText(discountBox(page), text, shiftInsert);
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, QStringLiteral("ช่องนี้ กรอกได้แค่ ( ตัวเลข ) เท่านั้น !!"));
            EXPECT_EQ(discountBox(page)->text(), QString());
            EXPECT_EQ(shownDiscount(page), QStringLiteral("0.00"));
            EXPECT_EQ(netLabel(page)->text(), QStringLiteral("25.50"));
        }
    }
    // Digits alone still go in whole.
    msgs.clear();
    // A paste of plain digits goes in whole with no message: 25.50 - 12 = 13.50.
    pasteText(discountBox(page), QStringLiteral("12"), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("13.50"));
}

TEST_F(SalePageTest, NothingCanBeTypedIntoAnEmptySale)
{
    open();
    // With no lines, the discount and cash boxes take no input, raise no message, and the change
    // stays at 0.00.
    typeInto(discountBox(page), QStringLiteral("5"));
    EXPECT_EQ(discountBox(page)->text(), QString());
    typeInto(cashBox(page), QStringLiteral("100"));
    EXPECT_EQ(cashBox(page)->text(), QString());
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SalePageTest, DeleteRemovesTheActiveLineAndAlsoDeletesInTheBox)
{
    open();
    scan(QStringLiteral("AB1"));
    scan(QStringLiteral("CD2"));
    scan(QStringLiteral("A_1"));
    typeInto(discountBox(page), QStringLiteral("5"));
    // Three lines total 120 + 35.50 + 20 = 175.50, and less 5 baht that gives 170.50.
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("170.50"));
    // Rows run newest first (A_1, CD2, AB1), so row 2 is CD2.
    saleGrid(page)->setActiveCell(1, 2); // CD2
    codeBox(page)->setFocus();
    QTest::keyClicks(codeBox(page), QStringLiteral("XY"));
    codeBox(page)->setCursorPosition(0);
    // One Delete press does two things: the box deletes the X at the cursor, and the page removes
    // the active CD2 line.
    QTest::keyClick(codeBox(page), Qt::Key_Delete);
    EXPECT_EQ(codeBox(page)->text(), QStringLiteral("Y"));
    ASSERT_EQ(saleGrid(page)->maxRows(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("A_1"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("AB1"));
    // Removing a line empties the discount, so the net equals the new total of 120 + 20 = 140.00.
    EXPECT_EQ(discountBox(page)->text(), QString());
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("140.00"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("140.00"));
    EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 2 )  รายการ"));
    // The picture caption returns to its default text.
    EXPECT_EQ(pictureCaption(page)->text(), QStringLiteral("ภาพสินค้า"));

    // Empty grid: figures to 0.00, boxes emptied.
    saleGrid(page)->setActiveCell(1, 1);
    click(removeLineButton(page));
    saleGrid(page)->setActiveCell(1, 1);
    click(removeLineButton(page));
    EXPECT_EQ(saleGrid(page)->maxRows(), 0);
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("0.00"));
    // On an empty grid, the button still empties the code box and leaves the change at 0.00.
    codeBox(page)->setText(QStringLiteral("abc"));
    click(removeLineButton(page));
    EXPECT_EQ(codeBox(page)->text(), QString());
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("0.00"));
}

// The next customer's one-line sale after a saved or held one: Delete and "ลบสินค้า (Del)"
// remove the line the page highlights, whatever the sale before held; the line is gone from the
// next save.
TEST_F(SalePageTest, TheNextCustomersLineGoesWithDeleteAfterASavedSale)
{
    // Road is a named action, so the loops below can pair each ending with each removal and label
    // every run in the trace.
    struct Road
    {
        const char *name;
        std::function<void()> act;
    };
    const Road endings[] = {
        { "saved with F9", [&] { press(Qt::Key_F9); } },
        { "held with F1", [&] { press(Qt::Key_F1); } },
    };
    const Road removals[] = {
        { "Delete", [&] { press(Qt::Key_Delete); } },
        { "the button", [&] { click(removeLineButton(page)); } },
    };
    // Two endings times two removals gives four runs. Each run deletes the previous page and opens
    // a fresh one.
    for (const Road &ending : endings)
        for (const Road &removal : removals) {
            SCOPED_TRACE(std::string(ending.name) + " / " + removal.name);
            delete page;
            open();
            scan(QStringLiteral("AB1"));
            scan(QStringLiteral("CD2"));
            scan(QStringLiteral("A_1"));
            ASSERT_EQ(saleGrid(page)->maxRows(), 3);
            ending.act();
            ASSERT_EQ(saleGrid(page)->maxRows(), 0);

            // A_1 alone totals 20.00.
            scan(QStringLiteral("A_1"));
            ASSERT_EQ(saleGrid(page)->maxRows(), 1);
            ASSERT_EQ(totalLabel(page)->text(), QStringLiteral("20.00"));
            // Model row 0, column 1 is the code cell of the only line; this highlighted line is
            // the one the removal must take.
            EXPECT_EQ(saleGrid(page)->currentIndex(), saleGrid(page)->model()->index(0, 1))
                << "its code cell highlighted";
            removal.act();
            EXPECT_EQ(saleGrid(page)->maxRows(), 0);
            EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("0.00"));
            EXPECT_EQ(netLabel(page)->text(), QStringLiteral("0.00"));
            EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 0 )  รายการ"));
            EXPECT_EQ(QApplication::focusWidget(), codeBox(page));

            // The next save must hold only AB1: group_concat over the receipt's log rows yields
            // AB1 and nothing of the removed A_1.
            scan(QStringLiteral("AB1"));
            press(Qt::Key_F9);
            EXPECT_EQ(
                folder.db()
                    .scalar(QStringLiteral("SELECT group_concat(Lsn) FROM tblLog WHERE Lno = ?1"),
                        { lastReceiptNo() })
                    .toString(),
                QStringLiteral("AB1"));
        }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SalePageTest, ArrowKeysMoveBetweenBoxesAndReturnModeIgnoresKeys)
{
    open();
    scan(QStringLiteral("AB1"));
    // Right moves focus to the cash box, Left back to the discount box, and Up to the code box.
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), cashBox(page));
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), discountBox(page));
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), codeBox(page));
    // Focus colours: entered boxes turn sand, left ones go back to their own colour.
    const auto base = [](QLineEdit *b) { return b->palette().color(QPalette::Base); };
    EXPECT_EQ(base(codeBox(page)), QColor(208, 197, 168));
    EXPECT_EQ(base(cashBox(page)), QColor(255, 255, 235));
    press(Qt::Key_Right);
    EXPECT_EQ(base(cashBox(page)), QColor(208, 197, 168));
    EXPECT_EQ(base(codeBox(page)), QColor(224, 224, 224));
    press(Qt::Key_Up);
    // The right button is refused in the payment boxes.
    QTest::mousePress(cashBox(page), Qt::RightButton);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("ห้ามคลิกขวาในช่องนี้ !!"));
    msgs.clear();
    // In the grid Down goes to the cash box; Enter recomputes the current line and the
    // totals, which asks for the cash again.
    typeInto(cashBox(page), QStringLiteral("500"));
    // 500 - 120 = 380.00.
    ASSERT_EQ(changeLabel(page)->text(), QStringLiteral("380.00"));
    saleGrid(page)->setFocus();
    saleGrid(page)->setRow(1);
    // Enter on row 1 recomputes 1 × 120 and the total, which clears the cash box and the change.
    QTest::keyClick(saleGrid(page), Qt::Key_Return);
    EXPECT_EQ(cell(7, 1), QStringLiteral("120"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("120.00"));
    EXPECT_EQ(cashBox(page)->text(), QString());
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("0.00"));
    QTest::keyClick(saleGrid(page), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), cashBox(page));

    // Return mode: the page's keys do nothing, before and after a bill is loaded.
    press(Qt::Key_F9);
    const QString bill = lastReceiptNo();
    ASSERT_FALSE(bill.isEmpty());
    press(Qt::Key_F5);
    ASSERT_TRUE(showsReturnMode(page));
    // In return mode Right, F9 and Delete change nothing, first with an empty grid: focus stays in
    // the code box and no message appears.
    codeBox(page)->setFocus();
    press(Qt::Key_Right);
    press(Qt::Key_F9);
    press(Qt::Key_Delete);
    EXPECT_EQ(QApplication::focusWidget(), codeBox(page));
    EXPECT_EQ(msgs.count(), 0);
    codeBox(page)->setText(bill);
    // Enter in the code box loads the saved bill's single line. After that, the same keys leave
    // the grid's focus and its one row untouched.
    QTest::keyClick(codeBox(page), Qt::Key_Return);
    ASSERT_EQ(saleGrid(page)->maxRows(), 1);
    saleGrid(page)->setFocus();
    press(Qt::Key_Right);
    press(Qt::Key_F9);
    press(Qt::Key_Delete);
    EXPECT_EQ(QApplication::focusWidget(), saleGrid(page));
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(SalePageTest, FunctionKeysRunThePageButtons)
{
    // F1 (hold and recall) is driven in the hold tests.
    ScriptedDialogs dialogs;
    open();
    press(Qt::Key_F4);
    EXPECT_EQ(dialogs.opened, QList<QString> { QStringLiteral("ProductSearchDialog") });
    EXPECT_EQ(QApplication::focusWidget(), codeBox(page));
    press(Qt::Key_F5);
    EXPECT_TRUE(showsReturnMode(page));
    // F5 switches to return mode and prefills the code box with INV-.
    EXPECT_EQ(codeBox(page)->text(), QStringLiteral("INV-"));
    // In return mode Enter in the code box loads the bill, it does not enter return mode again.
    codeBox(page)->setText(QStringLiteral("INV-630500099"));
    QTest::keyClick(codeBox(page), Qt::Key_Return);
    // The box keeps the typed number, so Enter did not rerun the switch that prefills INV-.
    EXPECT_EQ(codeBox(page)->text(), QStringLiteral("INV-630500099"));
    click(leaveReturnModeButton(page)); // back to selling
    EXPECT_FALSE(showsReturnMode(page));
    // By the time the page is back in selling mode, the unknown bill has left exactly one message.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("ไม่พบ ( เลขที่ใบเสร็จ ) ที่คุณต้องการโปรดลองใหม่อีกครั้ง"));
    msgs.clear();
    press(Qt::Key_F9); // empty grid: the save refuses
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("กรุณาเลือกรายการสินค้าให้เรียบร้อยก่อนการ บันทึก. . ."));
}

TEST_F(SalePageTest, ShortcutHelp)
{
    open();
    QTest::mouseClick(shortcutsLink(page), Qt::LeftButton);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("คีย์ลัดเพิ่มเติม"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    // Paragraphs are separated by blank CRLF lines. Six are expected, and the first and last are
    // checked.
    const QStringList lines = msgs.last().text.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("คีย์ลัด เพิ่มเติมเมื่อกด คีย์บอร์ด"));
    EXPECT_EQ(lines[5], QStringLiteral("จะเป็นการ ( บันทึกการขายแบบพิมพ์บิล )"));
}

TEST_F(SalePageTest, SwitchesAreReadAtLoadAndTheAskBoxWritesRow5)
{
    // The page opens with the ask-before-saving switch on and the drawer on at port 2, as the
    // checks below read back.
    setSwitches(true, true, "2");
    open();
    EXPECT_TRUE(askBeforeSaving(page)->isChecked());
    EXPECT_TRUE(page->drawer().on);
    EXPECT_EQ(page->drawer().port, QStringLiteral("2"));
    // Each click toggles the box and writes numA of row 5: 0 when cleared, 1 when set again.
    askBeforeSaving(page)->click();
    EXPECT_EQ(dbInt(QStringLiteral("SELECT numA FROM tblNumber WHERE nPK = 5")), 0);
    askBeforeSaving(page)->click();
    EXPECT_EQ(dbInt(QStringLiteral("SELECT numA FROM tblNumber WHERE nPK = 5")), 1);
    // Drawer off again: off, the port kept.
    setSwitches(true, false, "0");
    // Rereading with the drawer off turns it off but keeps port 2, not the 0 now stored.
    page->readSwitches();
    EXPECT_FALSE(page->drawer().on);
    EXPECT_EQ(page->drawer().port, QStringLiteral("2"));

    // A write that fails is reported; the click does not end the program.
    struct HookGuard
    {
        ~HookGuard() { Connection::setStatementHook(nullptr); }
    } guard;
    // The hook throws on any UPDATE of tblNumber, so the click's write fails.
    Connection::setStatementHook([](const QString &sql) {
        if (sql.startsWith(QLatin1String("UPDATE tblNumber")))
            throw DbError(QStringLiteral("attempt to write a readonly database"));
    });
    msgs.clear();
    EXPECT_NO_THROW(askBeforeSaving(page)->click());
    Connection::setStatementHook(nullptr);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("readonly")));
    // The failed write leaves the stored 1 in place.
    EXPECT_EQ(dbInt(QStringLiteral("SELECT numA FROM tblNumber WHERE nPK = 5")), 1);
}

TEST_F(SalePageTest, PicturesMatchNamesWithoutCaseAndFallBack)
{
    // Only a lower-case pic3.jpg is put on disk, so showing a picture for A_1 proves the name
    // match ignores case.
    QFile::copy(sourceDataFile(QStringLiteral("NoPicture3.jpg")),
        folder.path() + QStringLiteral("/data/pic/pic3.jpg"));
    addTestProduct(folder.db(),
        { .pk = 4, .code = "GN4", .name = "ยางลบ", .sell = 5, .stock = 5, .picture = "gone.jpg" });
    addTestProduct(folder.db(),
        { .pk = 5, .code = "BL5", .name = "ไม้บรรทัด", .sell = 9, .stock = 5, .picture = "  " });
    open();
    // Before any scan the picture box holds the placeholder, which is kept for later comparison.
    const QImage placeholder = productPicture(page)->pixmap().toImage();
    scan(QStringLiteral("A_1"));
    const QImage shown = productPicture(page)->pixmap().toImage();
    EXPECT_FALSE(shown.isNull());
    EXPECT_NE(shown, placeholder) << "Pic3.JPG is found as pic3.jpg";
    // A missing file shows the error picture, a blank name the placeholder.
    scan(QStringLiteral("GN4"));
    const QImage error = productPicture(page)->pixmap().toImage();
    EXPECT_FALSE(error.isNull());
    EXPECT_NE(error, shown);
    EXPECT_NE(error, placeholder);
    scan(QStringLiteral("BL5"));
    EXPECT_EQ(productPicture(page)->pixmap().toImage(), placeholder);
    // A click on a line shows its name and picture.
    ASSERT_EQ(cell(1, 3), QStringLiteral("A_1"));
    DataGrid *g = saleGrid(page);
    QTest::mouseClick(
        g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 2)).center());
    EXPECT_EQ(pictureCaption(page)->text(), QStringLiteral(" ปากกา"));
    EXPECT_EQ(productPicture(page)->pixmap().toImage(), shown);
}

TEST_F(SalePageTest, ANewQuantityRepricesTheLine)
{
    open();
    for (int i = 0; i < 3; ++i)
        scan(QStringLiteral("AB1"));
    EXPECT_EQ(priceColour(1), wholesale);
    // A new quantity re-prices the line and the totals follow.
    page->setQuantity(1, 2);
    EXPECT_EQ(cell(6, 1), QStringLiteral("120"));
    EXPECT_EQ(priceColour(1), listPrice);
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("240.00"));
}

// Screenshots for a person to look at: KASMO_SCREENSHOTS=<folder> writes them there.
TEST_F(SalePageTest, Screenshots)
{
    if (screenshotFolder().isEmpty())
        GTEST_SKIP() << "set KASMO_SCREENSHOTS to a folder";
    // The page is rebuilt for each window size and filled with the same sale. Pending events are
    // processed before the grab so the layout is drawn.
    for (QSize size : { QSize(1024, 768), QSize(1920, 1080) }) {
        open(size);
        scan(QStringLiteral("AB1"));
        scan(QStringLiteral("AB1"));
        scan(QStringLiteral("CD2"));
        scan(QStringLiteral("A_1"));
        typeInto(discountBox(page), QStringLiteral("20"));
        typeInto(cashBox(page), QStringLiteral("500"));
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(
            page->grab(), QStringLiteral("sale-%1x%2.png").arg(size.width()).arg(size.height())));
        // page is set to null after deleting, so nothing is left pointing at the freed page before
        // the next size opens its own.
        delete page;
        page = nullptr;
    }
}
