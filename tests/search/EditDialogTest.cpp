/*
 * Tests the quantity edit dialog that opens over a line of the sale page or the stock update page.
 * Each test queues a handler with dialogs.then and then makes the call that opens the dialog. The
 * handler types, clicks and checks while the dialog is open. Once the opening call returns, the
 * test checks the grid cells, the totals and the message boxes recorded in boxes. The dialog is
 * opened three ways: showModal with a row and a quantity, a double click on a sale grid's quantity
 * column, or a double click on the stock update page's line grid.
 */
#include "SearchFixture.h"
#include "sale/QuantityEditDialog.h"
#include "support/Screenshots.h"
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {
// EXPECT_NE records a failure without ending the test, so a dialog of another class comes back as
// null.
QuantityEditDialog *asEdit(QDialog *d)
{
    auto *e = qobject_cast<QuantityEditDialog *>(d);
    EXPECT_NE(e, nullptr);
    return e;
}
} // namespace

// Sale-page tests of the dialog. openOnSaleLine passes the line's own quantity, as the page does.
class EditDialog : public SearchFixture
{
protected:
    // The sale page's opening: the dialog over the line's row and quantity. The quantity
    // saved, if one was.
    std::optional<qint64> openOnSaleLine(int row)
    {
        // Column 4 of the sale grid holds the line's quantity, read here as a number. The call
        // returns once the dialog has closed, so every handler must be queued before it.
        return QuantityEditDialog::showModal(*page, row, saleCell(4, row).toLongLong());
    }
};

TEST_F(EditDialog, LabelQuantitySelectedAndKeys)
{
    openSale();
    // Both B200 scans merge into one line of quantity 2, which row 1 shows below.
    scan(QStringLiteral("C300")); // no description
    scan(QStringLiteral("B200"));
    scan(QStringLiteral("B200"));
    // The handler runs once, when the next dialog opens, while openOnSaleLine is still waiting.
    dialogs.then([&](QDialog *d) {
        QuantityEditDialog *e = asEdit(d);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("แก้ไขจำนวนสินค้า"));
        EXPECT_EQ(lineCaption(e)->text(), QStringLiteral("ปรับ สบู่เหลว กลิ่นมะลิ เป็น : "));
        EXPECT_EQ(saveButton(e)->text(), QStringLiteral("บันทึกข้อมูล (Enter)"));
        EXPECT_EQ(e->focusWidget(), quantityBox(e));
        EXPECT_EQ(quantityBox(e)->text(), QStringLiteral("2"));
        // The whole quantity starts selected, so the first digit typed replaces it rather than
        // appending.
        EXPECT_EQ(quantityBox(e)->selectedText(), QStringLiteral("2"));
        saveScreenshot(e->grab(), "search-QuantityEditDialog.png");
        // A letter is refused with its message; the box keeps its text.
        QTest::keyClick(quantityBox(e), Qt::Key_A);
        EXPECT_EQ(quantityBox(e)->text(), QStringLiteral("2"));
        // boxes records each message box shown, so exactly one means the letter raised one
        // message.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("ช่องนี้ กรอกได้แค่ ( ตัวเลข ) เท่านั้น !!"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
        // Esc means nothing; a fifth digit is not taken.
        QTest::keyClick(quantityBox(e), Qt::Key_Escape);
        EXPECT_TRUE(e->isVisible());
        // Selecting all lets the typed digits replace "2". The four-digit limit then stops "12345"
        // at "1234".
        quantityBox(e)->selectAll();
        QTest::keyClicks(quantityBox(e), QStringLiteral("12345"));
        EXPECT_EQ(quantityBox(e)->text(), QStringLiteral("1234"));
        // Rejecting closes the dialog without saving, so the call below returns nullopt.
        e->reject(); // the close box
    });
    EXPECT_EQ(openOnSaleLine(1), std::nullopt);
    EXPECT_EQ(saleCell(4, 1), QStringLiteral("2")); // closing without a save changes nothing

    dialogs.then([&](QDialog *d) {
        EXPECT_EQ(lineCaption(asEdit(d))->text(), QStringLiteral("ปรับ สบู่ก้อน เป็น : "));
    });
    // Only the caption of row 2 is checked, so the result is ignored.
    openOnSaleLine(2);

    // A longer quantity handed in shows in full; typing still takes four digits at most.
    dialogs.then([&](QDialog *d) {
        QuantityEditDialog *e = asEdit(d);
        EXPECT_EQ(quantityBox(e)->text(), QStringLiteral("12345"));
        QTest::keyClick(quantityBox(e), Qt::Key_End);
        QTest::keyClick(quantityBox(e), Qt::Key_6);
        // With the cursor at the end of a five-digit box, the typed 6 is refused and the text
        // stays "12345".
        EXPECT_EQ(quantityBox(e)->text(), QStringLiteral("12345"));
    });
    // The quantity is passed in directly, so the box can start longer than typing allows.
    QuantityEditDialog::showModal(*page, 1, 12345);
}

TEST_F(EditDialog, EnterSavesAndTheLineAndTotalsFollow)
{
    openSale();
    scan(QStringLiteral("A100"));
    scan(QStringLiteral("B200"));
    bool closed = false;
    dialogs.then([&](QDialog *d) {
        QuantityEditDialog *e = asEdit(d);
        QTest::keyClick(quantityBox(e), Qt::Key_3); // replaces the selected quantity
        // QPointer turns null if the dialog is deleted on closing, so the check below covers a
        // deleted dialog as well as a hidden one.
        QPointer<QDialog> alive(d);
        QTest::keyClick(quantityBox(e), Qt::Key_Return);
        closed = !alive || !alive->isVisible();
    });
    // The saved quantity comes back as the call's result.
    EXPECT_EQ(openOnSaleLine(1), 3);
    EXPECT_TRUE(closed);
    // Three units reach the wholesale quantity: the line is re-priced by the sale's rule.
    EXPECT_EQ(saleCell(4, 1), QStringLiteral("3"));
    EXPECT_EQ(saleCell(6, 1), QStringLiteral("90"));
    EXPECT_EQ(saleCell(7, 1), QStringLiteral("270"));
    EXPECT_EQ(saleGrid(page)->backColor(6, 1), SalePage::colour(WholesaleColour));
    // Row 1's 3 × 90 = 270 plus the other line's 7 gives 277.
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("277.00"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("277.00"));

    // The button saves as Enter does.
    dialogs.then([&](QDialog *d) {
        QuantityEditDialog *e = asEdit(d);
        // Row 2 holds A100 at quantity 1, selected, so "12" replaces it: 12 × 7 = 84, and the
        // total becomes 270 + 84 = 354.
        QTest::keyClicks(quantityBox(e), QStringLiteral("12"));
        QTest::mouseClick(saveButton(e), Qt::LeftButton);
    });
    openOnSaleLine(2);
    EXPECT_EQ(saleCell(7, 2), QStringLiteral("84"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("354.00"));
}

TEST_F(EditDialog, ZeroOrEmptyGivesOneAndStaysOpen)
{
    openSale();
    scan(QStringLiteral("A100"));
    scan(QStringLiteral("A100"));
    dialogs.then([&](QDialog *d) {
        QuantityEditDialog *e = asEdit(d);
        // Both a zero and an empty box are refused. The empty box comes from Backspace over the
        // selection, because typing an empty string sends no key.
        for (const char *typed : { "0", "" }) {
            quantityBox(e)->selectAll();
            if (*typed)
                QTest::keyClicks(quantityBox(e), QString::fromLatin1(typed));
            else
                QTest::keyClick(quantityBox(e), Qt::Key_Backspace);
            QTest::keyClick(quantityBox(e), Qt::Key_Return);
            EXPECT_TRUE(e->isVisible()) << typed;
            // A refused entry puts "1" back in the box, selected, and leaves the line at 2.
            EXPECT_EQ(quantityBox(e)->text(), QStringLiteral("1")) << typed;
            EXPECT_EQ(quantityBox(e)->selectedText(), QStringLiteral("1")) << typed;
            EXPECT_EQ(saleCell(4, 1), QStringLiteral("2")) << typed;
        }
        // A second Enter saves the 1 left in the box.
        QTest::keyClick(quantityBox(e), Qt::Key_Return); // "1" is a quantity
        EXPECT_FALSE(e->isVisible());
    });
    openOnSaleLine(1);
    EXPECT_EQ(saleCell(4, 1), QStringLiteral("1"));
    // One unit of A100 at 7 makes a total of 7.00.
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("7.00"));
}

TEST_F(EditDialog, StockUpdateLineFromItsDoubleClick)
{
    // The first handler fills the stock update page with one A100 line through the search dialog,
    // which searchButton opens.
    openStockUpdate();
    dialogs.then(
        [&](QDialog *d) { add(qobject_cast<ProductSearchDialog *>(d), QStringLiteral("A100")); });
    QTest::mouseClick(control<KasmoButton>(update, "searchButton"), Qt::LeftButton);
    dialogs.then([&](QDialog *d) {
        QuantityEditDialog *e = asEdit(d);
        EXPECT_EQ(lineCaption(e)->text(), QStringLiteral("ปรับ น้ำดื่ม ขวดเล็ก เป็น : "));
        EXPECT_EQ(quantityBox(e)->selectedText(), QStringLiteral("1"));
        QTest::keyClick(quantityBox(e), Qt::Key_4);
        QTest::keyClick(quantityBox(e), Qt::Key_Return);
    });
    doubleClick(control<DataGrid>(update, "lineGrid"), 3, 1); // not the quantity: nothing opens
    // dialogs.opened lists the class names of the dialogs opened so far.
    EXPECT_TRUE(dialogs.opened.count(QStringLiteral("QuantityEditDialog")) == 0);
    doubleClick(control<DataGrid>(update, "lineGrid"), 4, 1);
    EXPECT_EQ(dialogs.opened.count(QStringLiteral("QuantityEditDialog")), 1);
    EXPECT_EQ(control<DataGrid>(update, "lineGrid")->getText(4, 1), QStringLiteral("4"));
    // 4 units give a line total of 20 in column 7.
    EXPECT_EQ(control<DataGrid>(update, "lineGrid")->getText(7, 1), QStringLiteral("20"));
    EXPECT_EQ(control<QLabel>(update, "totalLabel")->text(), QStringLiteral("20.00"));
    // After saving, the focus returns to the code box, ready for the next scan.
    EXPECT_EQ(update->focusWidget(), control<QLineEdit>(update, "codeBox"));
}

TEST_F(EditDialog, SaleLineFromTheGridsDoubleClick)
{
    openSale();
    scan(QStringLiteral("A100"));
    scan(QStringLiteral("A100"));
    dialogs.then([&](QDialog *d) {
        QuantityEditDialog *e = asEdit(d);
        EXPECT_EQ(quantityBox(e)->selectedText(), QStringLiteral("2"));
        QTest::keyClick(quantityBox(e), Qt::Key_5);
        QTest::keyClick(quantityBox(e), Qt::Key_Return);
    });
    // The double click opens the dialog, and the queued handler runs inside it.
    doubleClick(saleGrid(page), 4, 1);
    EXPECT_EQ(dialogs.opened, QList<QString> { QStringLiteral("QuantityEditDialog") });
    EXPECT_EQ(saleCell(4, 1), QStringLiteral("5"));
    // 5 × 7 = 35.
    EXPECT_EQ(saleCell(7, 1), QStringLiteral("35"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("35.00"));
    EXPECT_EQ(page->focusWidget(), codeBox(page));
}

namespace {
// A thirteen-digit code, far longer than the box's four digits.
const QString kScannedCode = QStringLiteral("8850002000016");
const QString kFourDigitsAtMost = QStringLiteral("ช่องนี้ กรอกได้ไม่เกิน 4 หลัก !!");
// The box takes digits only, so Ctrl+V is refused as a letter is: Shift+Insert pastes.
const QKeySequence kPaste(Qt::SHIFT | Qt::Key_Insert);

// The widget that receives keys, as a cashier's keystrokes would.
QWidget *focused()
{
    return QApplication::focusWidget();
}
} // namespace

// More digits than the box holds (a scanner's code typed, pasted or dropped, a digit after a
// full box) are no quantity: the save says the box takes four digits, the line keeps its
// quantity and the dialog stays open with that quantity selected, ready for the right one. A
// box of four digits or fewer, or a digit erased and typed again, saves what it shows.
TEST_F(EditDialog, MoreDigitsThanTheBoxHoldsAreRefusedOnSave)
{
    // One entry per way of filling and saving the box. Each case gives the quantity the line holds
    // before the dialog opens.
    struct Case
    {
        const char *what;
        qint64 handedIn;
        std::function<void(QuantityEditDialog *)> fillAndSave;
        std::optional<qint64> saved; // none: refused
    };
    // Sends Return to whatever has the focus, which is the quantity box while the dialog is open.
    const auto enter = [] { QTest::keyClick(focused(), Qt::Key_Return); };
    const Case cases[] = {
        { "a scan and its Enter", 2, [](QuantityEditDialog *) { scanWhereFocused(kScannedCode); },
            std::nullopt },
        { "a pasted code and Enter", 2,
            [&](QuantityEditDialog *e) {
                pasteText(quantityBox(e), kScannedCode, kPaste);
                enter();
            },
            std::nullopt },
        { "a dropped code and the save button", 2,
            [](QuantityEditDialog *e) {
                dropText(quantityBox(e), kScannedCode);
                QTest::mouseClick(saveButton(e), Qt::LeftButton);
            },
            std::nullopt },
        { "a digit pasted into a full box", 2,
            [&](QuantityEditDialog *e) {
                // Typing fills the box to four digits. The paste then adds a fifth that typing
                // would refuse.
                typeText(focused(), QStringLiteral("1234"));
                pasteText(quantityBox(e), QStringLiteral("5"), kPaste);
                enter();
            },
            std::nullopt },
        { "a digit typed after a longer quantity handed in", 12345,
            [&](QuantityEditDialog *) {
                QTest::keyClick(focused(), Qt::Key_End);
                typeText(focused(), QStringLiteral("6"));
                enter();
            },
            std::nullopt },
        { "four digits typed", 2,
            [&](QuantityEditDialog *) {
                typeText(focused(), QStringLiteral("1234"));
                enter();
            },
            1234 },
        { "four digits pasted", 2,
            [&](QuantityEditDialog *e) {
                pasteText(quantityBox(e), QStringLiteral("1234"), kPaste);
                enter();
            },
            1234 },
        { "a fifth digit typed, erased and another typed", 2,
            [&](QuantityEditDialog *) {
                // The fifth typed digit is dropped, leaving 1234. Backspace leaves 123, and the 5
                // makes 1235.
                typeText(focused(), QStringLiteral("12345"));
                QTest::keyClick(focused(), Qt::Key_Backspace);
                typeText(focused(), QStringLiteral("5"));
                enter();
            },
            1235 },
        { "a longer quantity handed in, saved as it is", 12345,
            [&](QuantityEditDialog *) { enter(); }, 12345 },
    };
    openSale();
    scan(QStringLiteral("A100"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Row 1's quantity is reset before each case, so the dialog opens with that case's
        // quantity.
        page->setQuantity(1, c.handedIn);
        const QString handedIn = QString::number(c.handedIn);
        // Cleared for each case, so the counts below cover only this case's messages.
        boxes.clear();
        bool stayedOpen = false;
        dialogs.then([&](QDialog *d) {
            QuantityEditDialog *e = asEdit(d);
            // Inside the lambda, ASSERT_EQ returns only from the handler, not from the test.
            ASSERT_EQ(focused(), quantityBox(e));
            QPointer<QDialog> alive(d);
            c.fillAndSave(e);
            stayedOpen = alive && alive->isVisible();
            if (!stayedOpen)
                return;
            EXPECT_EQ(saleCell(4, 1), handedIn);
            EXPECT_EQ(quantityBox(e)->text(), handedIn);
            EXPECT_EQ(quantityBox(e)->selectedText(), handedIn);
            EXPECT_EQ(focused(), quantityBox(e));
            // The right quantity is taken at once.
            typeText(focused(), QStringLiteral("3"));
            enter();
            EXPECT_TRUE(!alive || !alive->isVisible());
        });
        doubleClick(saleGrid(page), 4, 1);
        // A saved case closes with no message and leaves the saved value in the grid.
        if (c.saved) {
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_EQ(saleCell(4, 1), QString::number(*c.saved));
            continue;
        }
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(boxes.count(), 1);
        for (const MessageRequest &m : boxes.shown) {
            EXPECT_EQ(m.text, kFourDigitsAtMost);
            EXPECT_EQ(m.title, QStringLiteral("รายงานความผิดพลาด"));
            EXPECT_EQ(m.icon, MsgIcon::Warning);
        }
        // Every refused case ends with the 3 typed afterwards: 3 × 7 = 21.
        EXPECT_EQ(saleCell(4, 1), QStringLiteral("3"));
        EXPECT_EQ(saleCell(7, 1), QStringLiteral("21"));
    }
    // Exactly one dialog is opened per case.
    EXPECT_EQ(
        dialogs.opened.count(QStringLiteral("QuantityEditDialog")), qsizetype(std::size(cases)));
}

// The scan the cashier meant for the code box, caught by the quantity dialog, never reaches the
// stock: the sale takes what was typed after the message.
TEST_F(EditDialog, AScanIntoTheQuantityLeavesTheStockToTheSavedQuantity)
{
    // Stock of A100 is set to 20, so saving 3 units should leave 17.
    db().execute(QStringLiteral("UPDATE tblProduct SET PDvalue = 20 WHERE PDsn = 'A100'"));
    openSale();
    scan(QStringLiteral("A100"));
    dialogs.then([&](QDialog *d) {
        // The scanner's digits and Enter land in the quantity box. The save is refused with the
        // four-digit message.
        scanWhereFocused(kScannedCode);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, kFourDigitsAtMost);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(saleCell(4, 1), QStringLiteral("1"));
        typeText(focused(), QStringLiteral("3"));
        QTest::keyClick(focused(), Qt::Key_Return);
    });
    doubleClick(saleGrid(page), 4, 1);
    EXPECT_EQ(saleCell(4, 1), QStringLiteral("3"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("21.00"));
    QTest::keyClick(codeBox(page), Qt::Key_F9); // the question answered OK
    ASSERT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PDvalue FROM tblProduct WHERE PDsn = 'A100'"))
                  .toLongLong(),
        17);
    // The log holds the 3 units saved, not the scanned number.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sum(Lvalue) FROM tblLog")).toLongLong(), 3);
}
