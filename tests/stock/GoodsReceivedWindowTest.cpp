/*
 * Drives the goods-received window through StockUpdateFixture. Tests open it, scan codes into grid
 * lines and delete lines, and check where keys and the focus go. They also cover saving with a
 * confirmation, monthly document numbers, rollback on failure, printing, and the search and
 * quantity dialogs. Results are read through the fixture's helpers: codes() and cell() for the
 * grid, the messages recorded in boxes, dialogs.opened, counterRow() and stockOf() for the
 * database. storedState() is compared before and after to prove that nothing was written. A reply
 * is queued with boxes.answer before the action that asks. dialogs.then supplies the code to run
 * once the next dialog is open, which is how showModal and the report viewer are driven.
 * FailingStatement makes a chosen statement throw through the connection's statement hook.
 */
#include "StockUpdateFixture.h"
#include "button/KasmoButton.h"
#include "platform/db/DbError.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Clock.h"
#include "sale/ProductSearchDialog.h"
#include "sale/QuantityEditDialog.h"
#include "sale/SaleControls.h"
#include "shell/Messages.h"
#include "stock/StockReportLayout.h"
#include "stock/StockReportViewer.h"
#include "support/RecordingLayout.h"
#include "support/Screenshots.h"
#include "support/TabStops.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <functional>

namespace {

// Compared word for word with the window's messages, so any change to its wording must be copied
// here.
const QString kNoLines = QStringLiteral("กรุณาเลือกรายการสินค้าให้เรียบร้อยก่อนที่ต้องการอัพเดท ก่อน การ บันทึก.");
const QString kConfirmSave = QStringLiteral("คุณแน่ใจ หรือ ไม่ ว่าคุณต้องการ บันทึก การ อัพเดทสต๊อก ทั้งหมด !!");
const QString kConfirmLeave = QStringLiteral("คุณแน่ใจหรือไม่ ที่ต้องการ ออกจากหน้าต่าง นี้ !!");

// The code goes in exactly as typed, so a leading blank stays after "[ ", e.g. for " zz9".
QString notFound(const QString &code)
{
    return QStringLiteral("ไม่พบ ( รหัสสินค้า = [ ") + code
        + QStringLiteral(" ) โปรดทำการ  ( เพิ่มข้อมูลสินค้า )  ชิ้นนี้ !!!");
}

// The background colour of an input, used to see the code box's colour change when it takes the
// focus.
QColor base(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

// Fails the n-th statement that starts with `prefix` (counted from 1), until it goes.
class FailingStatement
{
public:
    // seen lives inside the mutable lambda, so each hook counts only its own statements. Because
    // of &&, a statement counts only if it starts with prefix: with "UPDATE tblProduct" and n = 2,
    // the first such update passes, the second throws and any later ones pass.
    FailingStatement(const QString &prefix, int n)
    {
        Connection::setStatementHook([prefix, n, seen = 0](const QString &sql) mutable {
            if (sql.startsWith(prefix) && ++seen == n)
                throw DbError(QStringLiteral("disk I/O error"));
        });
    }
    // Clears the hook so later statements run normally; scope an instance in a block around the
    // one action that must fail.
    ~FailingStatement() { Connection::setStatementHook({}); }
};

} // namespace

// Adds nothing to StockUpdateFixture; it gives the tests below their suite name.
class StockUpdateWindow : public StockUpdateFixture
{
};

TEST_F(StockUpdateWindow, OpensEmptyWithItsDateNumberBoxAndTheEightColumns)
{
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("อัพเดทสต๊อก"));
    // The fixed moment also appears as dTime on every stored movement in the save test.
    EXPECT_EQ(dateLabel()->text(), QStringLiteral("15/05/2024 10:30:00"));
    EXPECT_EQ(numberBox()->text(), QStringLiteral("ระบบอัตโนมัติ"));
    EXPECT_TRUE(numberBox()->isReadOnly());
    EXPECT_EQ(numberBox()->maxLength(), 30);
    EXPECT_EQ(remarkBox()->maxLength(), 50);
    EXPECT_EQ(codeBox()->maxLength(), 20);
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("ราคา"));
    EXPECT_EQ(button("searchButton")->Caption(), QStringLiteral("ค้นหาสินค้า"));
    EXPECT_EQ(w->focusWidget(), codeBox());

    DataGrid *g = grid();
    EXPECT_EQ(g->maxRows(), 0);
    EXPECT_EQ(g->maxCols(), 8);
    // Column 0 has width 0: it holds each line's product key, e.g. "2" for A100.
    EXPECT_EQ(g->colWidth(0), 0);
    const char *headers[]
        = { "", "รหัสสินค้า", " ชื่อสินค้า", "รายละเอียด", "จำนวน", "หน่วยนับ", "ราคาทุน", "รวมจำนวนเงิน", "" };
    for (int c = 0; c <= 8; ++c)
        EXPECT_EQ(g->getText(c, DataGrid::HeaderRow), QString::fromUtf8(headers[c])) << c;
    EXPECT_EQ(g->alignment(7, DataGrid::HeaderRow) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(StockUpdateWindow, ScansMakeOneLinePerProductAtItsCostWithTheNewestOnTop)
{
    open();
    scan(QStringLiteral("A100"), 3);
    ASSERT_EQ(grid()->maxRows(), 1);
    // Cells keep the raw numbers ("12.5", "37.5" = 3 × 12.5), while displayText formats the total
    // with two decimals.
    const char *line[] = { "2", "A100", " น้ำดื่ม", "ขวดเล็ก", "3", "แพ็ค", "12.5", "37.5" };
    for (int c = 0; c <= 7; ++c)
        EXPECT_EQ(cell(c, 1), QString::fromUtf8(line[c])) << c;
    EXPECT_EQ(grid()->displayText(7, 1), QStringLiteral("37.50"));
    const Qt::Alignment align[] = { Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignHCenter,
        Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight };
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(grid()->alignment(c, 1) & Qt::AlignHorizontal_Mask, align[c - 1]) << c;
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("37.50"));

    // A new product goes on top; the line below keeps its quantity.
    scan(QStringLiteral("c300"));
    EXPECT_EQ(codes(), QStringList({ "C300", "A100" }));
    EXPECT_EQ(cell(3, 1), QString()); // no description
    EXPECT_EQ(grid()->displayText(6, 1), QStringLiteral("1,200.00"));
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("1,237.50"));

    // A rescan counts on the line where it stands, at the cost it was made with.
    db().execute(QStringLiteral("UPDATE tblProduct SET PDraka = 99 WHERE PK = 2"));
    scan(QStringLiteral("A100"));
    EXPECT_EQ(codes(), QStringList({ "C300", "A100" }));
    EXPECT_EQ(cell(4, 2), QStringLiteral("4"));
    EXPECT_EQ(cell(7, 2), QStringLiteral("50"));
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("1,250.00"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(StockUpdateWindow, CodeEntryFindsTheWholeCodeInAnyCaseWithoutQuotesPercentsOrStars)
{
    struct Case
    {
        const char *typed;
        const char *found; // code of the line on top afterwards, or nothing
        const char *message; // the code the not-found message shows, or nullptr
    };
    // "B'2%0*0" loses its quote, percent and star and becomes B200. "%*" leaves nothing to find,
    // yet the not-found message is still shown, with nothing in its brackets. Only blanks give no
    // message at all.
    const Case cases[] = {
        { "b200", "B200", nullptr }, { "B'2%0*0", "B200", nullptr },
        { "D'400", "D400", nullptr }, // the quote goes, the code stays
        { "B2", "", "B2" }, // the whole code, not its start
        { "B20_", "", "B20_" }, // no pattern
        { " zz9", "", " zz9" }, // the blank stays between "[ " and the code
        { "%*", "", "" }, { "   ", "", nullptr }, // blanks only: nothing at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        boxes.clear();
        scan(QString::fromUtf8(c.typed));
        EXPECT_EQ(codes().join(QString()), QString::fromUtf8(c.found));
        if (c.message) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, notFound(QString::fromUtf8(c.message)));
            EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
            EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
            // After a not-found message the code box is emptied for the next scan.
            EXPECT_EQ(codeBox()->text(), QString());
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
        EXPECT_EQ(w->focusWidget(), codeBox());
        // Each case opens a new window; deleting it lets the next open() start afresh.
        delete w;
    }
}

TEST_F(StockUpdateWindow, DeleteRemovesTheActiveLineFromAnyControlAndStillDeletesInTheBox)
{
    open();
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("ราคา"));
    // Delete on an empty grid removes nothing, but the total is still recomputed, so the label
    // changes from its placeholder text to "0.00".
    QTest::keyClick(codeBox(), Qt::Key_Delete); // empty grid
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("0.00"));

    scan(QStringLiteral("A100"));
    scan(QStringLiteral("B200"));
    scan(QStringLiteral("C300"));
    click(grid(), 2, 2); // B200
    scan(QStringLiteral("D400")); // goes on top; the clicked line stays the active one
    EXPECT_EQ(codes(), QStringList({ "D400", "C300", "B200", "A100" }));
    codeBox()->setFocus();
    codeBox()->setText(QStringLiteral("XY"));
    codeBox()->setCursorPosition(0);
    // One Delete in the code box does two things: the active line (B200) goes, and the character
    // after the cursor goes, so "XY" becomes "Y".
    QTest::keyClick(codeBox(), Qt::Key_Delete);
    EXPECT_EQ(codes(), QStringList({ "D400", "C300", "A100" }));
    EXPECT_EQ(codeBox()->text(), QStringLiteral("Y"));
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("1,218.50"));
    EXPECT_EQ(w->focusWidget(), codeBox());

    // From the grid and from the button: the active cell stays in its place.
    click(grid(), 1, 3);
    // Row 3 (A100) goes; the active row stays at 2, now C300, which the button then deletes,
    // leaving D400.
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(codes(), QStringList({ "D400", "C300" }));
    EXPECT_EQ(grid()->activeRow(), 2);
    QTest::mouseClick(button("deleteLineButton"), Qt::LeftButton);
    EXPECT_EQ(codes(), QStringList({ "D400" }));
    QTest::mouseClick(button("deleteLineButton"), Qt::LeftButton);
    EXPECT_EQ(grid()->maxRows(), 0);
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(StockUpdateWindow, EscDoesNothingAndLeavingAsksThenWritesNothing)
{
    // Everything runs inside dialogs.then, because showModal does not return until the window
    // closes.
    const QString before = storedState();
    dialogs.then([&](QDialog *d) {
        w = qobject_cast<GoodsReceivedWindow *>(d);
        ASSERT_NE(w, nullptr);
        scan(QStringLiteral("B200"), 2);
        for (QWidget *target : { (QWidget *)codeBox(), (QWidget *)remarkBox(),
                 (QWidget *)numberBox(), (QWidget *)grid(), (QWidget *)w }) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
            EXPECT_TRUE(w->isVisible());
        }
        EXPECT_EQ(cell(4, 1), QStringLiteral("2"));

        // The first leave request is answered Cancel, so the window stays open with its line.
        boxes.answer(MsgResult::Cancel);
        QTest::mouseClick(button("leaveButton"), Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 1);
        const MessageRequest &ask = boxes.last();
        EXPECT_EQ(ask.text, kConfirmLeave);
        EXPECT_EQ(ask.title, QStringLiteral("ยืนยันการออก"));
        EXPECT_EQ(ask.icon, MsgIcon::Warning);
        EXPECT_EQ(ask.buttons, MsgButtons::OkCancel);
        EXPECT_EQ(ask.defaultButton, MsgResult::Ok);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(grid()->maxRows(), 1);

        QTest::mouseClick(button("leaveButton"), Qt::LeftButton); // OK, the default
        EXPECT_FALSE(w->isVisible());
    });
    const bool saved = GoodsReceivedWindow::showModal();
    EXPECT_EQ(dialogs.opened, QList<QString>({ "GoodsReceivedWindow" }));
    // Both leave clicks asked, so there are two confirmations; no save was offered.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_FALSE(saved);
    EXPECT_EQ(storedState(), before);
    // The closed window is no longer registered, so the next showModal builds a new one.
    EXPECT_EQ(
        WindowRegistry::find<GoodsReceivedWindow>(), nullptr); // the next opening starts afresh
}

TEST_F(StockUpdateWindow, F9AndF12SaveFromEveryControlWhateverTheModifiers)
{
    open();
    scan(QStringLiteral("B200"));
    struct Case
    {
        QWidget *target;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const Case cases[] = {
        { codeBox(), Qt::Key_F9, Qt::NoModifier },
        { remarkBox(), Qt::Key_F9, Qt::ShiftModifier },
        { numberBox(), Qt::Key_F12, Qt::ControlModifier },
        { grid(), Qt::Key_F12, Qt::AltModifier },
        { grid(), Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier },
    };
    for (const Case &c : cases) {
        boxes.clear();
        // Every confirmation is cancelled, so the loop shows each key reaching the save and leaves
        // the database untouched.
        boxes.answer(MsgResult::Cancel);
        c.target->setFocus();
        QTest::keyClick(c.target, c.key, c.mods);
        ASSERT_EQ(boxes.count(), 1) << c.target->objectName().toStdString();
        EXPECT_EQ(boxes.last().text, kConfirmSave);
        EXPECT_EQ(boxes.last().title, QStringLiteral("ยืนยันการบันทึก"));
        EXPECT_EQ(boxes.last().defaultButton, MsgResult::Ok);
    }
    EXPECT_TRUE(dialogs.opened.isEmpty()); // Cancel prints nothing
    // "0/00" is the counter row as it starts: no number was taken by a cancelled save.
    EXPECT_EQ(counterRow(), QStringLiteral("0/00"));
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(numberBox()->text(), QStringLiteral("ระบบอัตโนมัติ"));
}

TEST_F(StockUpdateWindow, EnterLeadsFromTheNumberToTheRemarkToTheCodeBox)
{
    // Records layout switches; entering the code box must switch to "us".
    RecordingLayout keyboard;
    open();
    numberBox()->setFocus();
    QTest::keyClick(numberBox(), Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), remarkBox());
    // The code box's colour is checked before and after the focus reaches it, and the two values
    // differ.
    EXPECT_EQ(base(codeBox()), QColor(224, 224, 224));
    QTest::keyClick(remarkBox(), Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), codeBox());
    EXPECT_EQ(base(codeBox()), QColor(208, 197, 168));
    EXPECT_EQ(keyboard.current, QStringLiteral("us"));
    EXPECT_EQ(boxes.count(), 0);

    // The number box is read-only: a letter changes nothing, a Thai letter is refused.
    numberBox()->setFocus();
    // The box is read-only, so "A" changes nothing and raises no message, while the Thai letter is
    // still met by the filter and refused.
    QTest::keyClick(numberBox(), Qt::Key_A);
    EXPECT_EQ(boxes.count(), 0);
    typeText(numberBox(), QStringLiteral("ก"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ช่องนี้ กรอกได้แค่ (ภาษาอังกฤษ และ ตัวเลข) เท่านั้น !!"));
    EXPECT_EQ(numberBox()->text(), QStringLiteral("ระบบอัตโนมัติ"));
}

TEST_F(StockUpdateWindow, TabPassesThroughTheGridToTheButtonsInTheWindowsOrder)
{
    open();
    scan(QStringLiteral("A100"));
    scan(QStringLiteral("B200"));
    const QStringList expected
        = { "codeBox", "remarkBox", "documentNumberBox", "lineGrid", "saveButton", "leaveButton",
              "deleteLineButton", "saveAndPrintButton", "searchButton", "codeBox" };
    codeBox()->setFocus();
    QStringList order;
    for (int i = 0; i < expected.size(); ++i) {
        QWidget *f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        order << f->objectName();
        QTest::keyClick(f, Qt::Key_Tab);
    }
    EXPECT_EQ(order.join(u' ').toStdString(), expected.join(u' ').toStdString());
    // Tabbing through the grid added or removed no lines.
    EXPECT_EQ(grid()->maxRows(), 2);
}

// A scanner types its code and Enter wherever the focus is. On the grid and on each button,
// reached by Tab, the scan goes to the code box and adds one unit to its line, and nothing else
// happens: a code with a blank in it presses no button, so nothing asks, saves, deletes, searches
// or closes; on the grid even a leading blank goes to the box. Space still presses a button.
TEST_F(StockUpdateWindow, AScanOnTheGridOrAButtonGoesToTheCodeBox)
{
    // A product whose code has a blank in it, to show that such a code presses no button.
    addProduct(5, "K 77", "ไม้กวาด", QVariant(), 30, 4);
    const QString before = storedState();
    open();
    scan(QStringLiteral("B200"));
    auto quantityOf = [this](const QString &code) {
        // indexOf gives -1 for a code not in the grid, so row is 0 and the quantity reads 0.
        const int row = int(codes().indexOf(code)) + 1;
        return row > 0 ? cell(4, row).toInt() : 0;
    };
    for (const char *name : { "lineGrid", "saveButton", "leaveButton", "deleteLineButton",
             "saveAndPrintButton", "searchButton" }) {
        QWidget *target = control(w, QString::fromLatin1(name));
        for (const QString &code : { QStringLiteral("A100"), QStringLiteral("K 77") }) {
            const int had = quantityOf(code);
            // tabTo must have reached the target with at least one Tab, or the scan would be typed
            // elsewhere.
            ASSERT_GT(tabTo(target), 0) << name << " never reached by Tab";
            scanWhereFocused(code);
            EXPECT_EQ(quantityOf(code), had + 1) << name << " \"" << code.toStdString() << '"';
            EXPECT_EQ(QApplication::focusWidget(), codeBox()) << name;
            EXPECT_EQ(codeBox()->text(), QString()) << name;
        }
    }
    ASSERT_GT(tabTo(grid()), 0);
    // On the grid even a code that starts with a blank goes to the box, and C300 is added on top.
    scanWhereFocused(QStringLiteral(" C300"));
    EXPECT_EQ(codes(), QStringList({ "C300", "K 77", "A100", "B200" }));
    EXPECT_EQ(quantityOf(QStringLiteral("B200")), 1);

    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(saved);
    EXPECT_EQ(numberBox()->text(), GoodsReceivedWindow::AutoNumberText);
    // Six targets and two codes scanned, and still nothing is stored and no number is taken.
    EXPECT_EQ(storedState(), before);

    ASSERT_GT(tabTo(button("deleteLineButton")), 0);
    // Space still presses the focused button: one of the four lines is deleted.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(grid()->maxRows(), 3);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(StockUpdateWindow, SaveRaisesTheStockAndWritesOneMovementPerLineInGridOrder)
{
    dialogs.then([&](QDialog *d) {
        w = qobject_cast<GoodsReceivedWindow *>(d);
        scan(QStringLiteral("B200"), 3);
        scan(QStringLiteral("A100"), 5);
        scan(QStringLiteral("C300"));
        // The stock is read when the document is saved, not when the line was made.
        db().execute(QStringLiteral("UPDATE tblProduct SET PDvalue = 5 WHERE PK = 3"));
        remarkBox()->setFocus();
        // The remark has a quote, a percent, a star and blanks at its ends; the stored dMemo has
        // none of them.
        typeText(remarkBox(), QStringLiteral(" ร้าน'ส่ง%ของ* "));
        QTest::keyClick(remarkBox(), Qt::Key_F9);
        EXPECT_FALSE(w->isVisible());
    });
    const bool saved = GoodsReceivedWindow::showModal();
    EXPECT_TRUE(saved);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, kConfirmSave);
    EXPECT_EQ(dialogs.opened, QList<QString>({ "GoodsReceivedWindow" })); // F9 prints nothing

    // "1/05": the first number of May is taken, so the document is SA-670500001.
    EXPECT_EQ(counterRow(), QStringLiteral("1/05"));
    EXPECT_EQ(stockOf(1), 8);
    EXPECT_EQ(stockOf(2), 3); // -2 + 5
    EXPECT_EQ(stockOf(3), 6);
    const QStringList expected = {
        "1|1|C300|ตู้เย็น||2024-05-15 10:30:00|SA-670500001|5|1|6|Admin|ร้านส่งของ",
        "2|1|A100|น้ำดื่ม|ขวดเล็ก|2024-05-15 10:30:00|SA-670500001|-2|5|3|Admin|ร้านส่งของ",
        "3|1|B200|สบู่เหลว|กลิ่นมะลิ|2024-05-15 10:30:00|SA-670500001|5|3|8|Admin|ร้านส่งของ",
    };
    QStringList rows;
    // Movements are listed in PK order, which is the grid's order from the top: C300, then A100,
    // then B200.
    for (Recordset rs = db().query(QStringLiteral(
             "SELECT PK, dType, dSN, dName, dDes, dTime, dNo, dValueold, dValue, dValuenew, dUser, "
             "dMemo FROM tblLog2 ORDER BY PK"));
         !rs.eof(); rs.moveNext()) {
        QStringList f;
        // Twelve columns in the SELECT's order: PK, type, code, name, description, time, number,
        // old stock, quantity, new stock, user, remark.
        for (int i = 0; i < 12; ++i)
            f << rs.text(i);
        rows << f.join(QLatin1Char('|'));
    }
    EXPECT_EQ(rows, expected);
}

TEST_F(StockUpdateWindow, TheRemarkShowsItsCleaningAndBlanksOnlyAreStoredEmpty)
{
    open();
    scan(QStringLiteral("B200"));
    remarkBox()->setText(QStringLiteral("   "));
    boxes.answer(MsgResult::Ok);
    QTest::mouseClick(button("saveButton"), Qt::LeftButton);
    // A remark of blanks only is stored as an empty dMemo.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT dMemo FROM tblLog2")).toString(), QString());

    open();
    scan(QStringLiteral("B200"));
    remarkBox()->setText(QStringLiteral("50% 'ลด'*"));
    boxes.answer(MsgResult::Cancel);
    QTest::mouseClick(button("saveButton"), Qt::LeftButton);
    // The cleaning only shows in the box after a confirmed save.
    EXPECT_EQ(remarkBox()->text(), QStringLiteral("50% 'ลด'*")); // Cancel changes nothing
    boxes.answer(MsgResult::Ok);
    QTest::mouseClick(button("saveButton"), Qt::LeftButton);
    EXPECT_EQ(remarkBox()->text(), QStringLiteral("50 ลด"));
    // The second save of May takes the next number, 00002.
    EXPECT_EQ(numberBox()->text(), QStringLiteral("SA-670500002"));
}

TEST_F(StockUpdateWindow, AnEmptyGridOrCancelTakesNoNumber)
{
    open();
    QTest::keyClick(codeBox(), Qt::Key_F9);
    ASSERT_EQ(boxes.count(), 1);
    // F9 on an empty grid explains what is missing and asks nothing; no number is taken.
    EXPECT_EQ(boxes.last().text, kNoLines);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_EQ(boxes.last().buttons, MsgButtons::Ok);
    EXPECT_EQ(w->focusWidget(), codeBox());

    scan(QStringLiteral("B200"));
    boxes.answer(MsgResult::Cancel);
    QTest::keyClick(codeBox(), Qt::Key_F12);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_EQ(counterRow(), QStringLiteral("0/00"));
    EXPECT_EQ(movements(), 0);
    EXPECT_FALSE(saved);
}

// A cashier sets back a clock that ran a month ahead, then it runs on into December.
TEST_F(StockUpdateWindow, NoDocumentNumberIsGivenTwiceWhenTheClockIsSetBack)
{
    struct Save
    {
        QDate day;
        const char *number;
    };
    // November takes 00001 and 00002, and December starts at 00001. Going back to November
    // continues at 00003 rather than reusing a number, and December then continues at 00002.
    const Save saves[] = {
        { { 2026, 11, 20 }, "SA-691100001" },
        { { 2026, 11, 20 }, "SA-691100002" },
        { { 2026, 12, 5 }, "SA-691200001" },
        { { 2026, 11, 20 }, "SA-691100003" },
        { { 2026, 12, 6 }, "SA-691200002" },
    };
    for (const Save &s : saves) {
        SCOPED_TRACE(s.number);
        Clock::setFixed(QDateTime(s.day, QTime(9, 0)));
        open();
        scan(QStringLiteral("B200"));
        QTest::keyClick(codeBox(), Qt::Key_F9);
        EXPECT_TRUE(saved);
        EXPECT_EQ(numberBox()->text(), QString::fromLatin1(s.number));
        // Each number is stored on exactly one movement, so no earlier document shares it.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM tblLog2 WHERE dNo = ?1"),
                          { numberBox()->text() })
                      .toLongLong(),
            1);
    }
    // The counter row holds the last month saved, December, at 2; B200 (product 1) went from 5 to
    // 10 over the five saves.
    EXPECT_EQ(counterRow(), QStringLiteral("2/12"));
    EXPECT_EQ(stockOf(1), 10);
}

// The month's document numbers run from 00000 to 99999 (after 99999 the counter shows 00000).
// Where every one of them is stored the save is refused in Thai, nothing is stored and the
// document stays in its window; where one is still free it is given once, and the document after
// it is refused.
TEST_F(StockUpdateWindow, TheSaveIsRefusedInThaiOnceEveryNumberOfTheMonthIsStored)
{
    struct Case
    {
        const char *what;
        qint64 counter; // row 1's numA, month "05"
        int free; // the one number of May 2024 not stored; -1: none
        const char *given;
    };
    const Case cases[] = {
        { "all stored, the counter at 99999", 99999, -1, nullptr },
        { "all stored, the counter gone round", 100012, -1, nullptr },
        { "only 00000 free, the counter at 99999", 99999, 0, "SA-670500000" },
        { "one free, the counter gone round", 100001, 777, "SA-670500777" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The table is emptied for each case, so only the numbers inserted below are in use.
        db().execute(QStringLiteral("DELETE FROM tblLog2"));
        db().execute(QStringLiteral("UPDATE tblNumber SET numA = ?1, numMon = '05' WHERE nPK = 1"),
            { c.counter });
        // The recursive query stores SA-6705 followed by every five-digit number from 00000 to
        // 99999, except the free one; substr('0000' || 777, -5) gives "00777". When free is -1,
        // all 100000 are stored.
        db().execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                "INSERT INTO tblLog2 (dType, dTime, dNo) SELECT 1, '2024-05-01 08:00:00', "
                "'SA-6705' || substr('0000' || i, -5) FROM n WHERE i <> ?1"),
            { c.free });
        ASSERT_EQ(movements(), c.free < 0 ? 100000 : 99999);

        if (c.given) {
            open();
            scan(QStringLiteral("B200"));
            QTest::keyClick(codeBox(), Qt::Key_F9);
            // The one free number is given, and it is stored once.
            EXPECT_TRUE(saved);
            EXPECT_EQ(numberBox()->text(), QString::fromLatin1(c.given));
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM tblLog2 WHERE dNo = ?1"),
                              { numberBox()->text() })
                          .toLongLong(),
                1);
        }

        open();
        scan(QStringLiteral("B200"));
        scan(QStringLiteral("A100"));
        const QString before = storedState();
        boxes.clear();
        QTest::keyClick(codeBox(), Qt::Key_F9);
        // Two messages: the save confirmation, then the error.
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().text,
            QStringLiteral("บันทึกการอัพเดทสต๊อกไม่สำเร็จ : "
                           "เลขที่เอกสารอัพเดทสต๊อกของเดือนนี้ถูกใช้ครบทุกเลขแล้ว"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_EQ(storedState(), before);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(saved);
        // The lines stay as they were, A100 on top, ready for another try.
        EXPECT_EQ(codes(), QStringList({ "A100", "B200" }));
        EXPECT_EQ(numberBox()->text(), QStringLiteral("ระบบอัตโนมัติ"));
        delete w;
    }
}

TEST_F(StockUpdateWindow, AFailedSaveChangesNothingKeepsTheLinesAndCanBeTriedAgain)
{
    open();
    scan(QStringLiteral("A100"), 2);
    scan(QStringLiteral("B200"));
    const QString before = storedState();
    {
        // Lines are stored from the top, B200 first, so the second product update is A100's, and
        // it throws.
        FailingStatement fail(QStringLiteral("UPDATE tblProduct"), 2); // the second line
        QTest::keyClick(codeBox(), Qt::Key_F9);
    }
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("disk I/O error")));
    // storedState() is unchanged, so the first line's update was taken back along with the rest.
    EXPECT_EQ(storedState(), before);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(codes(), QStringList({ "B200", "A100" }));
    EXPECT_EQ(numberBox()->text(), QStringLiteral("ระบบอัตโนมัติ"));
    EXPECT_FALSE(saved);

    // A product gone since its line was made: the same, with its code named.
    db().execute(QStringLiteral("DELETE FROM tblProduct WHERE PK = 2"));
    const QString withoutIt = storedState();
    QTest::keyClick(codeBox(), Qt::Key_F9);
    // The second failed save adds one more confirmation and one more error: four messages in all.
    ASSERT_EQ(boxes.count(), 4);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("A100")));
    EXPECT_EQ(storedState(), withoutIt);

    // Once the line is taken out, the save goes through with the month's first number.
    click(grid(), 1, 2);
    QTest::keyClick(grid(), Qt::Key_Delete);
    QTest::keyClick(codeBox(), Qt::Key_F9);
    // "1/05": the failed saves took no number, so this one gets May's first.
    EXPECT_EQ(counterRow(), QStringLiteral("1/05"));
    // B200 went from 5 to 6.
    EXPECT_EQ(stockOf(1), 6);
    EXPECT_TRUE(saved);
}

TEST_F(StockUpdateWindow, F12PrintsTheDocumentAfterItIsStored)
{
    RecordingPrintSink sink;
    open();
    scan(QStringLiteral("A100"), 3);
    scan(QStringLiteral("C300"));
    remarkBox()->setText(QStringLiteral("รับของจากร้านส่ง"));
    int storedWhenShown = -1;
    dialogs.then([&](QDialog *d) {
        auto *viewer = qobject_cast<StockReportViewer *>(d);
        ASSERT_NE(viewer, nullptr);
        // Read while the viewer is open: both movements are already stored before anything prints.
        storedWhenShown = int(movements());
        EXPECT_TRUE(w->isVisible()); // the window stays under the viewer
        EXPECT_EQ(viewer->report()->printedDocument(), StockDocument::GoodsReceived);
        // Triggering the viewer's print tool sends one job to the RecordingPrintSink.
        control<ReportViewer>(viewer, "reportViewer")->printTool()->trigger();
        saveScreenshot(control<ReportViewer>(viewer, "reportViewer")->document().pageImage(0, 110),
            QStringLiteral("stock-update-print.png"));
    });
    QTest::keyClick(codeBox(), Qt::Key_F12);
    EXPECT_EQ(storedWhenShown, 2);
    EXPECT_EQ(dialogs.opened, QList<QString>({ "StockReportViewer" }));
    ASSERT_EQ(sink.jobs.size(), 1);
    const QStringList texts = sink.jobs[0].pageTexts(0);
    for (const char *t :
        { "อัพเดทสต๊อก เลขที่    [ SA-670500001 ]", "วันเวลาที่ทำรายการ    [ 15/05/2024 10:30:00 ]",
            "C300", "ตู้เย็น", "1,200.00", "A100", "น้ำดื่ม", "ขวดเล็ก", "3", "แพ็ค", "12.50", "37.50",
            "หมายเหตุ [ รับของจากร้านส่ง ]", "ยอดต้นทุนทั้งหมด [ 1,237.50 ] บาท" })
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(saved);
    // After the viewer closes, the saved window closes as well.
    EXPECT_FALSE(w->isVisible());
}

// The document prints the received lines, not the grid that shows them: a grid whose columns
// were moved (here every cell one column to the right, the first left empty) prints the same.
TEST_F(StockUpdateWindow, TheDocumentPrintsTheLinesWhateverTheGridsColumns)
{
    RecordingPrintSink sink;
    open();
    scan(QStringLiteral("A100"), 3);
    scan(QStringLiteral("C300"));
    DataGrid *g = grid();
    // Every cell moves one column to the right and column 0 is left empty, so reading the grid by
    // its columns would now print the wrong fields.
    g->setMaxCols(g->maxCols() + 1);
    for (int r = 1; r <= g->maxRows(); ++r) {
        for (int c = g->maxCols(); c >= 1; --c)
            g->setText(c, r, g->getText(c - 1, r));
        g->setText(0, r, QString());
    }
    dialogs.then(
        [&](QDialog *d) { control<ReportViewer>(d, "reportViewer")->printTool()->trigger(); });
    QTest::keyClick(codeBox(), Qt::Key_F12);
    ASSERT_EQ(sink.jobs.size(), 1);
    const QStringList texts = sink.jobs[0].pageTexts(0);
    const qsizetype first = texts.indexOf(QStringLiteral("C300"));
    ASSERT_GE(first, 0);
    // Thirteen texts in line order: C300's six fields (quantity 1 and its unit included), then
    // A100's seven.
    EXPECT_EQ(texts.mid(first, 13),
        (QStringList { "C300", "ตู้เย็น", "1", "ชิ้น", "1,200.00", "1,200.00", "A100", "น้ำดื่ม", "ขวดเล็ก",
            "3", "แพ็ค", "12.50", "37.50" }));
}

TEST_F(StockUpdateWindow, TheSearchAndQuantityDialogsChangeTheLinesTheSaveStores)
{
    open();
    scan(QStringLiteral("B200"));
    dialogs.then([&](QDialog *d) {
        auto *s = qobject_cast<ProductSearchDialog *>(d);
        ASSERT_NE(s, nullptr);
        searchBox(s)->setText(QStringLiteral("B200"));
        QTest::keyClick(searchBox(s), Qt::Key_Return);
        // Double-clicking B200 in the results adds a unit to its existing line, which becomes 2.
        doubleClick(resultGrid(s), 2, 1); // the line the code box made
        searchBox(s)->setText(QStringLiteral("D400"));
        QTest::keyClick(searchBox(s), Qt::Key_Return);
        doubleClick(resultGrid(s), 2, 1);
    });
    button("searchButton")->setFocus();
    QTest::mouseClick(button("searchButton"), Qt::LeftButton);
    EXPECT_EQ(codes(), QStringList({ "D400", "B200" }));
    EXPECT_EQ(cell(4, 2), QStringLiteral("2"));
    EXPECT_EQ(w->focusWidget(), codeBox());

    dialogs.then([&](QDialog *d) {
        auto *e = qobject_cast<QuantityEditDialog *>(d);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(lineCaption(e)->text(), QStringLiteral("ปรับ สบู่เหลว กลิ่นมะลิ เป็น : "));
        EXPECT_EQ(quantityBox(e)->text(), QStringLiteral("2"));
        quantityBox(e)->selectAll();
        QTest::keyClicks(quantityBox(e), QStringLiteral("12"));
        QTest::keyClick(quantityBox(e), Qt::Key_Return);
    });
    // Only the quantity column opens the quantity dialog; the name column opens nothing.
    doubleClick(grid(), 2, 2); // the name: nothing opens
    doubleClick(grid(), 4, 2);
    EXPECT_EQ(dialogs.opened, QList<QString>({ "ProductSearchDialog", "QuantityEditDialog" }));
    // 12 × 80 = 960; with D400's line the total is 966.00.
    EXPECT_EQ(cell(7, 2), QStringLiteral("960"));
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("966.00"));
    EXPECT_EQ(w->focusWidget(), codeBox());

    QTest::mouseClick(button("saveButton"), Qt::LeftButton);
    // B200 goes from 5 to 17 (+12), and D400 (product 4) ends at 11.
    EXPECT_EQ(stockOf(1), 17);
    EXPECT_EQ(stockOf(4), 11);
}

// A scan or a pasted code caught by the quantity dialog is no quantity: the save says the box
// takes four digits, the line keeps its quantity and the dialog stays open; what is typed then
// is what the document stores.
TEST_F(StockUpdateWindow, AScanIntoTheQuantityDialogIsRefusedAndTheSaveStoresWhatWasTyped)
{
    const QString code = QStringLiteral("8850002000016");
    const QString fourDigitsAtMost = QStringLiteral("ช่องนี้ กรอกได้ไม่เกิน 4 หลัก !!");
    open();
    scan(QStringLiteral("B200"));
    dialogs.then([&](QDialog *d) {
        auto *e = qobject_cast<QuantityEditDialog *>(d);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), quantityBox(e));
        // Two ways a long code reaches the box: a scan typed with Enter, and a Shift+Insert paste
        // followed by Enter.
        const std::function<void()> fills[] = {
            [&] { scanWhereFocused(code); },
            [&] {
                pasteText(quantityBox(e), code, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            },
        };
        for (const auto &fillAndSave : fills) {
            boxes.clear();
            fillAndSave();
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, fourDigitsAtMost);
            EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
            EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(cell(4, 1), QStringLiteral("1"));
            EXPECT_EQ(totalLabel()->text(), QStringLiteral("80.00"));
            // After the refusal the old quantity "1" is selected again, so what is typed next
            // replaces it.
            EXPECT_EQ(quantityBox(e)->selectedText(), QStringLiteral("1"));
            EXPECT_EQ(QApplication::focusWidget(), quantityBox(e));
        }
        // "3" replaces the selected "1": 3 × 80 = 240.
        typeText(QApplication::focusWidget(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    doubleClick(grid(), 4, 1);
    EXPECT_EQ(dialogs.opened, QList<QString>({ "QuantityEditDialog" }));
    EXPECT_EQ(cell(4, 1), QStringLiteral("3"));
    EXPECT_EQ(cell(7, 1), QStringLiteral("240"));
    EXPECT_EQ(totalLabel()->text(), QStringLiteral("240.00"));
    EXPECT_EQ(w->focusWidget(), codeBox());

    boxes.clear();
    QTest::mouseClick(button("saveButton"), Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, kConfirmSave);
    // B200 goes from 5 to 8, the quantity typed and not the scanned code.
    EXPECT_EQ(stockOf(1), 8);
}

TEST_F(StockUpdateWindow, ControlsAreNamedForAccessibilityAndTheLayoutFollowsTheWindow)
{
    open();
    scan(QStringLiteral("C300"));
    scan(QStringLiteral("A100"), 3);
    scan(QStringLiteral("B200"), 2);
    remarkBox()->setText(QStringLiteral("รับของจากร้านส่ง"));
    for (QWidget *c : w->findChildren<QWidget *>()) {
        const bool inGrid = grid()->isAncestorOf(c);
        // Only controls that can take the focus, that are visible and that lie outside the grid
        // need an accessible name.
        if (c->focusPolicy() != Qt::NoFocus && c->isVisibleTo(w) && !inGrid) {
            EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
        }
    }
    EXPECT_EQ(totalLabel()->accessibleDescription(), QStringLiteral("รวมราคาต้นทุน (บาท)"));
    EXPECT_EQ(dateLabel()->accessibleDescription(), QStringLiteral("วันเวลาที่ทำรายการ"));

    saveScreenshot(w->grab(), "stock-update-design-size.png");
    // processEvents lets the layout follow the new size before the geometries are read.
    w->resize(1100, 700);
    QApplication::processEvents();
    // Every control stays whole inside its band, and the bands inside the window.
    for (QWidget *c : { (QWidget *)dateLabel(), (QWidget *)numberBox(), (QWidget *)remarkBox(),
             (QWidget *)totalLabel(), (QWidget *)codeBox(), (QWidget *)button("searchButton"),
             (QWidget *)button("leaveButton"), (QWidget *)control<QFrame>(w, "headerBand"),
             (QWidget *)control<QFrame>(w, "codeBand"), (QWidget *)control<QFrame>(w, "buttonBar"),
             (QWidget *)grid() })
        EXPECT_TRUE(c->parentWidget()->rect().contains(c->geometry()))
            << c->objectName().toStdString();
    // Left-to-right order holds at the new size: the code box before the search button, the remark
    // before the total panel.
    EXPECT_LT(codeBox()->geometry().right(), button("searchButton")->x());
    EXPECT_LT(remarkBox()->geometry().right(), control<QLabel>(w, "totalPanel")->x());
    EXPECT_LE(control<QFrame>(w, "codeBand")->geometry().bottom(), grid()->y());
    saveScreenshot(w->grab(), "stock-update.png");
}

// A cost that money cannot hold twice over: the second unit is refused in Thai, the document
// keeps its line and total, and its save stores one unit.
TEST_F(StockUpdateWindow, AScanWhoseTotalIsBeyondMoneyIsRefused)
{
    // One unit of BIG fits, but two would go beyond what money can hold.
    addProduct(20, "BIG", "ทองคำแท่ง", QVariant(), 500000000000000.0, 0);
    addProduct(21, "OVER", "ราคาผิด", QVariant(), 922337203685477.5808, 0);
    open();
    scan(QStringLiteral("BIG"));
    ASSERT_EQ(totalLabel()->text(), QStringLiteral("500,000,000,000,000.00"));
    for (const char *code : { "BIG", "OVER" }) {
        // The BIG rescan and the OVER scan are each refused, and the single BIG line and its total
        // are left as they were.
        scan(QString::fromLatin1(code));
        ASSERT_EQ(boxes.count(), 1) << code;
        EXPECT_EQ(boxes.last().text, Msg::MoneyTooLarge) << code;
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด")) << code;
        boxes.clear();
        EXPECT_EQ(codes(), QStringList({ "BIG" })) << code;
        EXPECT_EQ(cell(4, 1), QStringLiteral("1")) << code;
        EXPECT_EQ(totalLabel()->text(), QStringLiteral("500,000,000,000,000.00")) << code;
    }
}
