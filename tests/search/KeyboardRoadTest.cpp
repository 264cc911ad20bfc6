// A counter worked with the keyboard and the scanner only: Tab reaches every button of the sale
// page and Space presses it, Tab leaves the grids, return mode is left without a mouse, and a
// scan goes to the code box wherever the focus is.
#include "SearchFixture.h"
#include "button/KasmoButton.h"
#include "support/FindControl.h"
#include "support/TabStops.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <functional>

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

} // namespace

class KeyboardRoad : public SearchFixture
{
public:
    // For the checks of a table of cases.
    using SearchFixture::page;
    using ShellFixture::boxes;
    using ShellFixture::db;
    using ShellFixture::dialogs;

protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        // A code with a blank in it, as Code 39 and Code 128 labels can carry.
        addProduct(6, "K 77", "ไม้กวาด", QVariant(), 45, 45, 45, 30);
        frame->resize(1280, 800);
        QApplication::setActiveWindow(frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        ASSERT_NE(openSale(), nullptr);
        ASSERT_EQ(focused(), codeBox(page));
    }

public:
    // Keys go where the focus is, as on the counter.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, mods);
    }
    static void type(const QString &text) { QTest::keyClicks(focused(), text); }
    // A scanner types the code and Enter into whatever has the focus.
    static void scanHere(const QString &code) { scanWhereFocused(code); }
    QString sell()
    {
        scanHere(QStringLiteral("B200"));
        scanHere(QStringLiteral("A100"));
        press(Qt::Key_F9); // the question is answered OK
        EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
        return db()
            .scalar(QStringLiteral("SELECT Lno FROM tblLog ORDER BY LPK DESC LIMIT 1"))
            .toString();
    }
    qint64 stored(const QString &no)
    {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM tblLog WHERE Lno = ?1"), { no })
            .toLongLong();
    }
    qint64 stock(const char *code)
    {
        return db()
            .scalar(QStringLiteral("SELECT PDvalue FROM tblProduct WHERE PDsn = ?1"),
                { QString::fromLatin1(code) })
            .toLongLong();
    }
    QCheckBox *askSwitch() const { return control<QCheckBox>(page, "askBeforeSaving"); }
    // The codes of the sale grid's lines, top first.
    QStringList lineCodes() const
    {
        QStringList codes;
        for (int r = 1; r <= saleGrid(page)->maxRows(); ++r)
            codes << saleCell(1, r);
        return codes;
    }
};

// Tab and Shift+Tab go round every control of the page that works, grid included, in the
// order of a sale; the order back is the order forth reversed.
TEST_F(KeyboardRoad, TabGoesRoundEveryControlOfTheSalePageAndLeavesTheGrid)
{
    scanHere(QStringLiteral("B200"));
    scanHere(QStringLiteral("A100"));
    scanHere(QStringLiteral("C300"));
    const QStringList order { "searchButton", "holdButton", "priceList", "saleGrid", "discountBox",
        "discountKind", "cashBox", "saveButton", "saveAndPrintButton", "removeLineButton",
        "returnModeButton", "clearButton", "askBeforeSaving" };
    const QList<QWidget *> forth = tabRound();
    EXPECT_EQ(objectNames(forth), order);
    QStringList reversed = order;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(objectNames(tabRound(true)), reversed);

    // A button reached by Tab shows the dotted mark where Space acts.
    KasmoButton *save = saveButton(page);
    const QImage unfocused = save->surface();
    ASSERT_GT(tabTo(save), 0);
    EXPECT_NE(save->surface(), unfocused);
    pressTab();
    EXPECT_EQ(save->surface(), unfocused);

    // Every button a cashier can press is among them.
    for (KasmoButton *b : page->findChildren<KasmoButton *>()) {
        if (b->isVisible() && b->Enabled()) {
            EXPECT_TRUE(forth.contains(b)) << b->objectName().toStdString();
        }
    }

    // From a line in the middle, Tab and Shift+Tab leave the grid (its arrows are the page's
    // moves to the boxes) and the line stays chosen.
    saleGrid(page)->setFocus(Qt::TabFocusReason);
    saleGrid(page)->setActiveCell(2, 2);
    pressTab();
    EXPECT_EQ(focused(), discountBox(page));
    saleGrid(page)->setFocus(Qt::TabFocusReason);
    pressTab(true);
    EXPECT_EQ(focused(), priceList(page));
    EXPECT_EQ(saleGrid(page)->activeRow(), 2);
}

// Each button and the switch, reached from the code box by Tab and pressed by Space, does what
// its click does.
struct SpaceCase
{
    const char *control;
    bool withALine; // a line scanned first
    std::function<void(KeyboardRoad &)> check;
};

void PrintTo(const SpaceCase &c, std::ostream *os)
{
    *os << c.control;
}

class SpaceOnButton : public KeyboardRoad, public ::testing::WithParamInterface<SpaceCase>
{
};

TEST_P(SpaceOnButton, DoesWhatItsClickDoes)
{
    const SpaceCase &c = GetParam();
    if (c.withALine)
        scanHere(QStringLiteral("B200"));
    QWidget *target = control(page, QString::fromLatin1(c.control));
    ASSERT_GT(tabTo(target), 0) << "never reached by Tab";
    press(Qt::Key_Space);
    c.check(*this);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SalePage, SpaceOnButton, ::testing::Values(
    SpaceCase { "searchButton", false, [](KeyboardRoad &t) {
        EXPECT_EQ(t.dialogs.opened, QList<QString> { "ProductSearchDialog" });
        EXPECT_EQ(focused(), codeBox(t.page));
    } },
    SpaceCase { "holdButton", true, [](KeyboardRoad &t) {
        EXPECT_EQ(totalLabel(t.page)->text(), QStringLiteral("พักการขายแล้ว"));
        EXPECT_FALSE(recallButton(t.page)->isHidden());
        EXPECT_EQ(focused(), codeBox(t.page));
    } },
    SpaceCase { "saveButton", true, [](KeyboardRoad &t) {
        ASSERT_EQ(t.boxes.count(), 1);
        EXPECT_EQ(t.boxes.last().title, QStringLiteral("ยืนยันการบันทึก"));
        EXPECT_EQ(totalLabel(t.page)->text(), QStringLiteral("บันทึกแล้ว"));
        EXPECT_EQ(t.stock("B200"), 9);
        EXPECT_EQ(focused(), codeBox(t.page));
    } },
    SpaceCase { "saveAndPrintButton", true, [](KeyboardRoad &t) {
        EXPECT_EQ(totalLabel(t.page)->text(), QStringLiteral("บันทึกแล้ว"));
        EXPECT_EQ(t.stock("B200"), 9);
    } },
    SpaceCase { "removeLineButton", true, [](KeyboardRoad &t) {
        EXPECT_EQ(saleGrid(t.page)->maxRows(), 0);
        EXPECT_EQ(focused(), codeBox(t.page));
    } },
    SpaceCase { "returnModeButton", false, [](KeyboardRoad &t) {
        EXPECT_TRUE(showsReturnMode(t.page));
        EXPECT_EQ(codeBox(t.page)->text(), QStringLiteral("INV-"));
        EXPECT_EQ(focused(), codeBox(t.page));
    } },
    SpaceCase { "clearButton", true, [](KeyboardRoad &t) {
        ASSERT_EQ(t.boxes.count(), 1);
        EXPECT_EQ(t.boxes.last().title, QStringLiteral("ยืนยันการลบ"));
        EXPECT_EQ(totalLabel(t.page)->text(), QStringLiteral("ลบสินค้าทั้งหมดแล้ว"));
    } },
    SpaceCase { "askBeforeSaving", false, [](KeyboardRoad &t) {
        EXPECT_FALSE(t.askSwitch()->isChecked());
        EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT numA FROM tblNumber WHERE nPK = 5")).toInt(), 0);
    } }));
// clang-format on

// The recall button takes the held sale's place in the order: Tab and Space bring it back.
TEST_F(KeyboardRoad, SpaceOnTheRecallButtonBringsTheHeldSaleBack)
{
    scanHere(QStringLiteral("B200"));
    press(Qt::Key_F1);
    ASSERT_FALSE(recallButton(page)->isHidden());
    ASSERT_GT(tabTo(recallButton(page)), 0);
    press(Qt::Key_Space);
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
    EXPECT_FALSE(holdButton(page)->isHidden());
    EXPECT_EQ(focused(), codeBox(page));
}

// After F5 a cashier without a mouse gets out again; with a bill loaded the whole-bill return
// and the way out are a Tab or two from the grid, and the next scan sells again.
TEST_F(KeyboardRoad, ReturnModeIsReturnedAndLeftWithTabAndSpace)
{
    const QString no = sell();
    ASSERT_EQ(stock("B200"), 9);

    // A slip of a finger: F5, then out again by keys.
    press(Qt::Key_F5);
    ASSERT_TRUE(showsReturnMode(page));
    EXPECT_GT(tabTo(leaveReturnModeButton(page), 3), 0);
    press(Qt::Key_Space);
    EXPECT_FALSE(showsReturnMode(page));
    EXPECT_EQ(focused(), codeBox(page));

    // The bill by its number, returned whole and return mode left, all by keys.
    press(Qt::Key_F5);
    codeBox(page)->selectAll();
    type(no);
    press(Qt::Key_Return);
    ASSERT_EQ(saleGrid(page)->maxRows(), 2);
    EXPECT_FALSE(codeBox(page)->isEnabled());
    EXPECT_GT(tabTo(returnWholeBillButton(page), 3), 0);
    boxes.clear();
    press(Qt::Key_Space);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("ยืนยันการบันทึก"));
    EXPECT_EQ(stored(no), 0);
    EXPECT_EQ(stock("B200"), 10);
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("คืนสินค้าทั้งหมดแล้ว"));

    // The return button went grey: the focus moved on to the way out.
    EXPECT_EQ(focused(), leaveReturnModeButton(page));
    press(Qt::Key_Space);
    EXPECT_FALSE(showsReturnMode(page));
    EXPECT_EQ(focused(), codeBox(page));
    scanHere(QStringLiteral("C300"));
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
    EXPECT_EQ(saleCell(1, 1), QStringLiteral("C300"));

    // Shift+Tab finds the way out of a loaded bill too.
    press(Qt::Key_F9);
    const QString second
        = db().scalar(QStringLiteral("SELECT Lno FROM tblLog ORDER BY LPK DESC LIMIT 1"))
              .toString();
    press(Qt::Key_F5);
    codeBox(page)->selectAll();
    type(second);
    press(Qt::Key_Return);
    ASSERT_EQ(saleGrid(page)->maxRows(), 1);
    EXPECT_EQ(focused(), saleGrid(page));
    EXPECT_GT(tabTo(leaveReturnModeButton(page), 5, true), 0);
    press(Qt::Key_Space);
    EXPECT_FALSE(showsReturnMode(page));
    EXPECT_EQ(stored(second), 1);
}

// Tab goes round the controls the page shows in the order they stand on it, in each state of
// the page: the recall button in the hold button's place, return mode's buttons before and
// after a bill loads. The order back is the order forth reversed.
struct TabRoundCase
{
    const char *state;
    std::function<void(KeyboardRoad &)> reach;
    const char *start; // where the page puts the focus
    QStringList stops;
};

void PrintTo(const TabRoundCase &c, std::ostream *os)
{
    *os << c.state;
}

class TabRound : public KeyboardRoad, public ::testing::WithParamInterface<TabRoundCase>
{
};

TEST_P(TabRound, FollowsThePageInEachState)
{
    const TabRoundCase &c = GetParam();
    c.reach(*this);
    ASSERT_EQ(objectNames({ focused() }), QStringList { c.start });
    EXPECT_EQ(objectNames(tabRound()), c.stops);
    QStringList reversed = c.stops;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(objectNames(tabRound(true)), reversed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SalePage, TabRound, ::testing::Values(
    TabRoundCase { "aHeldSale", [](KeyboardRoad &t) {
            t.scanHere(QStringLiteral("B200"));
            t.press(Qt::Key_F1);
        }, "codeBox", { "searchButton", "recallButton", "priceList", "saleGrid", "discountBox",
            "discountKind", "cashBox", "saveButton", "saveAndPrintButton", "removeLineButton",
            "returnModeButton", "clearButton", "askBeforeSaving" } },
    TabRoundCase { "returnMode", [](KeyboardRoad &t) { t.press(Qt::Key_F5); }, "codeBox",
        { "loadBillButton", "saleGrid", "leaveReturnModeButton", "askBeforeSaving" } },
    TabRoundCase { "aBillLoadedForReturn", [](KeyboardRoad &t) {
            const QString no = t.sell();
            t.press(Qt::Key_F5);
            codeBox(t.page)->selectAll();
            t.type(no);
            t.press(Qt::Key_Return);
        }, "saleGrid", { "returnWholeBillButton", "leaveReturnModeButton",
            "askBeforeSaving" } }));
// clang-format on

// A scanner types its code and Enter wherever the focus is. On each control of the page that
// takes no text, reached by Tab, the scan goes to the code box and adds its line, and nothing
// else happens: a code with a blank in it presses no button and asks nothing, a list keeps its
// choice, the grid its lines; on a list or the grid even a leading blank goes to the box.
struct ScanCase
{
    const char *control;
    QStringList codes;
};

void PrintTo(const ScanCase &c, std::ostream *os)
{
    *os << c.control;
}

class ScanOnAControl : public KeyboardRoad, public ::testing::WithParamInterface<ScanCase>
{
};

TEST_P(ScanOnAControl, AddsItsLineAndNothingElse)
{
    const ScanCase &c = GetParam();
    scanHere(QStringLiteral("B200"));
    QWidget *target = control(page, QString::fromLatin1(c.control));
    const bool asking = askSwitch()->isChecked();
    QStringList lines { "B200" };
    for (const QString &code : c.codes) {
        ASSERT_GT(tabTo(target), 0) << "never reached by Tab";
        scanHere(code);
        lines.prepend(code.trimmed());
        EXPECT_EQ(lineCodes(), lines) << '"' << code.toStdString() << '"';
        EXPECT_EQ(focused(), codeBox(page)) << '"' << code.toStdString() << '"';
        EXPECT_EQ(codeBox(page)->text(), QString());
    }
    // The next scan goes in where the focus now is.
    scanHere(QStringLiteral("E500"));
    EXPECT_EQ(saleCell(1, 1), QStringLiteral("E500"));

    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM tblLog")).toInt(), 0);
    EXPECT_EQ(stock("B200"), 10);
    EXPECT_FALSE(showsReturnMode(page));
    EXPECT_FALSE(holdButton(page)->isHidden());
    EXPECT_EQ(priceList(page)->currentIndex(), 0);
    EXPECT_EQ(discountKind(page)->currentIndex(), 1);
    EXPECT_EQ(askSwitch()->isChecked(), asking);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SalePage, ScanOnAControl, ::testing::Values(
    ScanCase { "searchButton", { "A100", "K 77" } },
    ScanCase { "holdButton", { "A100", "K 77" } },
    ScanCase { "priceList", { "A100", "K 77", " C300" } },
    ScanCase { "saleGrid", { "A100", "K 77", " C300" } },
    ScanCase { "discountKind", { "A100", "K 77", " C300" } },
    ScanCase { "saveButton", { "A100", "K 77" } },
    ScanCase { "saveAndPrintButton", { "A100", "K 77" } },
    ScanCase { "removeLineButton", { "A100", "K 77" } },
    ScanCase { "returnModeButton", { "A100", "K 77" } },
    ScanCase { "clearButton", { "A100", "K 77" } },
    ScanCase { "askBeforeSaving", { "A100", "K 77" } }));
// clang-format on

// A cashier who pressed Space on the save button and said no to the question is still on the
// button: the scan that follows adds its line and asks nothing.
TEST_F(KeyboardRoad, AScanAfterACancelledSaveAddsItsLine)
{
    scanHere(QStringLiteral("B200"));
    ASSERT_GT(tabTo(saveButton(page)), 0);
    boxes.answer(MsgResult::Cancel);
    press(Qt::Key_Space);
    ASSERT_EQ(boxes.count(), 1);
    ASSERT_EQ(focused(), saveButton(page));
    scanHere(QStringLiteral("K 77"));
    EXPECT_EQ(lineCodes(), (QStringList { "K 77", "B200" }));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(focused(), codeBox(page));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM tblLog")).toInt(), 0);
}

// Keys that type no character keep their meaning on a focused button: Enter does nothing,
// Delete removes the chosen line, F9 asks to save, the arrows take the focus to the boxes.
TEST_F(KeyboardRoad, KeysThatTypeNoCharacterKeepTheirMeaningOnAFocusedButton)
{
    scanHere(QStringLiteral("B200"));
    scanHere(QStringLiteral("A100"));
    KasmoButton *clear = clearButton(page);
    ASSERT_GT(tabTo(clear), 0);
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), clear);
    EXPECT_EQ(saleGrid(page)->maxRows(), 2);
    press(Qt::Key_Delete);
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
    EXPECT_EQ(focused(), codeBox(page));
    ASSERT_GT(tabTo(clear), 0);
    press(Qt::Key_Left);
    EXPECT_EQ(focused(), discountBox(page));
    ASSERT_GT(tabTo(clear), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), codeBox(page));
    ASSERT_GT(tabTo(clear), 0);
    boxes.answer(MsgResult::Cancel);
    press(Qt::Key_F9);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("ยืนยันการบันทึก"));
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
}

// In return mode a receipt number scanned on a button goes to the receipt-number box and loads
// the bill. With the bill loaded the box takes nothing: a scan on a control then presses, asks
// and returns nothing, and a cashier's Space still presses the button.
TEST_F(KeyboardRoad, InReturnModeAScanGoesToTheReceiptNumberBoxWhileItTakesOne)
{
    const QString no = sell();
    boxes.clear();
    press(Qt::Key_F5);
    ASSERT_TRUE(showsReturnMode(page));
    ASSERT_GT(tabTo(loadBillButton(page)), 0);
    scanHere(no.mid(4)); // after the "INV-" the box holds
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(saleGrid(page)->maxRows(), 2);
    EXPECT_FALSE(codeBox(page)->isEnabled());

    const bool asking = askSwitch()->isChecked();
    for (QWidget *target :
        { (QWidget *)returnWholeBillButton(page), (QWidget *)leaveReturnModeButton(page),
            (QWidget *)askSwitch(), (QWidget *)saleGrid(page) }) {
        ASSERT_GT(tabTo(target), 0) << describeControl(target);
        scanHere(QStringLiteral("K 77"));
        EXPECT_EQ(focused(), target) << describeControl(target);
        EXPECT_EQ(boxes.count(), 0) << describeControl(target);
    }
    EXPECT_TRUE(showsReturnMode(page));
    EXPECT_EQ(saleGrid(page)->maxRows(), 2);
    EXPECT_EQ(stored(no), 2);
    EXPECT_EQ(stock("B200"), 9);
    EXPECT_EQ(askSwitch()->isChecked(), asking);

    ASSERT_GT(tabTo(returnWholeBillButton(page)), 0);
    press(Qt::Key_Space);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("ยืนยันการบันทึก"));
    EXPECT_EQ(stored(no), 0);
}

// A cashier who pressed Space on the return-whole-bill button and said no is still on it, and
// Space was the last key the button saw. A scan there with a blank in it drops the blank's
// press, and its release presses the button no second time: nothing asks, nothing is returned.
TEST_F(KeyboardRoad, AScanAfterACancelledWholeBillReturnPressesNothing)
{
    const QString no = sell();
    boxes.clear();
    press(Qt::Key_F5);
    scanHere(no.mid(4)); // after the "INV-" the box holds
    ASSERT_EQ(saleGrid(page)->maxRows(), 2);
    ASSERT_FALSE(codeBox(page)->isEnabled());
    ASSERT_GT(tabTo(returnWholeBillButton(page)), 0);
    boxes.answer(MsgResult::Cancel);
    press(Qt::Key_Space);
    ASSERT_EQ(boxes.count(), 1);
    ASSERT_EQ(focused(), returnWholeBillButton(page));

    scanHere(QStringLiteral("K 77"));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(focused(), returnWholeBillButton(page));
    EXPECT_EQ(saleGrid(page)->maxRows(), 2);
    EXPECT_EQ(stored(no), 2);
    EXPECT_EQ(stock("B200"), 9);
}

// A click on a button is no Tab: the focus stays where the page put it, so the scan after the
// click still goes into the code box.
TEST_F(KeyboardRoad, AClickLeavesTheFocusForTheNextScan)
{
    scanHere(QStringLiteral("B200"));
    boxes.answer(MsgResult::Cancel);
    QTest::mouseClick(saveButton(page), Qt::LeftButton, {}, saveButton(page)->rect().center());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(focused(), codeBox(page));
    clickTick(askSwitch());
    EXPECT_FALSE(askSwitch()->isChecked());
    EXPECT_EQ(focused(), codeBox(page));
    scanHere(QStringLiteral("A100"));
    EXPECT_EQ(saleGrid(page)->maxRows(), 2);
}

// The search dialog's list of many results is left by Tab for its buttons and by Shift+Tab for
// its text box, from whichever result the arrows chose.
TEST_F(KeyboardRoad, TabLeavesTheSearchResults)
{
    for (int i = 0; i < 45; ++i)
        addProduct(100 + i,
            QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1().constData(), "ขนมปัง",
            QVariant(), 10, 10, 10, 5);
    QStringList stops; // names: the dialog is gone when they are compared
    dialogs.then([&](QDialog *d) {
        auto *s = static_cast<ProductSearchDialog *>(d);
        search(s, QStringLiteral("ขนมปัง"));
        ASSERT_EQ(resultGrid(s)->maxRows(), 45);
        resultGrid(s)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(resultGrid(s), Qt::Key_Down);
        const int row = resultGrid(s)->activeRow();
        EXPECT_GT(row, 10);
        pressTab();
        stops << objectNames({ focused() });
        resultGrid(s)->setFocus(Qt::TabFocusReason);
        pressTab(true);
        stops << objectNames({ focused() });
        EXPECT_EQ(resultGrid(s)->activeRow(), row);
    });
    press(Qt::Key_F4);
    EXPECT_EQ(stops, (QStringList { "searchButton", "searchBox" }));
}
