// A person who works the program with the keyboard and a screen reader hears a name at every
// control the Tab key reaches, in every window, and no two controls of a window sound alike.
// The windows are opened as a person opens them, from the sign-in to the frame, its pages and
// the windows they lead to.
#include "FrameFixture.h"
#include "button/KasmoButton.h"
#include "platform/grid/DataGrid.h"
#include "platform/serial/CashDrawer.h"
#include "platform/ui/Clock.h"
#include "reports/YearChartWindow.h"
#include "sale/SaleControls.h"
#include "shell/MainFrame.h"
#include "support/TabStops.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class TabStopNames : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 30)));
        // The settings window looks for the drawer's ports: none here, and no real device.
        const QString missing = folder.path() + QStringLiteral("/no-such-port");
        CashDrawer::setDeviceMapper([missing](int) { return missing; });
        Connection &db = folder.db();
        db.execute(QStringLiteral("INSERT INTO tblNub (nPK, nName) VALUES (1, 'ชิ้น')"));
        db.execute(QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname, PDdes, PDvalue, "
                                  "PDsell, PDraka, NubFK) VALUES (1, 'B200', 'สบู่เหลว', "
                                  "'กลิ่นมะลิ', 50, 120, 80, 1)"));
        addProduct(2, 1, 5); // low: the frame shows its alert over the stock page
        // A sold bill to take a line back from.
        db.execute(QStringLiteral(
            "INSERT INTO tblLog (Lsn, Lname, Ldes, Lvalue, Lnub, Lsell, Lraka, Ldate, LUser, "
            "LTumnang, Ldate2, Lno, Lrod, Lsong, Lraka12) VALUES ('B200', ' สบู่เหลว', "
            "'กลิ่นมะลิ', 2, 'ชิ้น', 120, 80, '2024-05-01 10:00:00', 'admin', 'ผู้ดูแลระบบ', "
            "'2024-05-01', 'INV-670500001', 0, 0, 0)"));
    }
    void TearDown() override
    {
        CashDrawer::setDeviceMapper(nullptr);
        FrameFixture::TearDown();
        Clock::clearFixed();
    }

    MainFrame *startFrame()
    {
        EXPECT_EQ(SignInWindow::start(), nullptr);
        settle();
        MainFrame *f = MainFrame::existing();
        EXPECT_NE(f, nullptr);
        if (f)
            f->resize(1280, 800);
        return f;
    }

    QWidget *openPage(MainFrame *frame, const char *tab)
    {
        click(control(frame, QString::fromLatin1(tab)));
        settle();
        return frame->activePage();
    }

    // Checks the next modal window that `open` runs, as it opens and then in each state that
    // `states` puts it in (a step may also open the windows it leads to).
    using Step = std::function<void(QDialog *)>;
    void expectModalNamed(const char *what, const std::function<void()> &open,
        const QList<Step> &states = {}, const QList<QStringList> &alike = {})
    {
        SCOPED_TRACE(what);
        bool ran = false;
        dialogs.then([&](QDialog *d) {
            ran = true;
            expectEveryTabStopNamed(d, alike);
            for (const Step &state : states) {
                state(d);
                expectEveryTabStopNamed(d, alike);
            }
        });
        open();
        settle();
        EXPECT_TRUE(ran) << what << " did not open";
    }

    static Step press(const char *button)
    {
        return [button](QDialog *d) { click(control(d, QString::fromLatin1(button))); };
    }
    static Step tick(const char *box)
    {
        return [box](QDialog *d) { clickTick(control<QCheckBox>(d, QString::fromLatin1(box))); };
    }
};

// The one-day tick sits on the day frame's caption and switches the day box on: both read
// "วันที่", as a checkable frame and what it holds do.
const QList<QStringList> OneDay = { { QStringLiteral("dayCheck"), QStringLiteral("dayBox") } };

} // namespace

TEST_F(TabStopNames, SignInWindow)
{
    setSignIn(1);
    SignInWindow *w = SignInWindow::start();
    ASSERT_NE(w, nullptr);
    expectEveryTabStopNamed(w);
}

TEST_F(TabStopNames, TheFrameWithEachPage)
{
    MainFrame *frame = startFrame();
    ASSERT_NE(frame, nullptr);
    {
        SCOPED_TRACE("start page");
        expectEveryTabStopNamed(frame);
    }
    for (const char *tab : { "saleTab", "stockTab", "summaryTab" }) {
        SCOPED_TRACE(tab);
        ASSERT_NE(openPage(frame, tab), nullptr);
        expectEveryTabStopNamed(frame, OneDay);
    }
    {
        SCOPED_TRACE("summary of one day");
        clickTick(control<QCheckBox>(frame->activePage(), "dayCheck"));
        expectEveryTabStopNamed(frame, OneDay);
    }

    // The sale page's return mode: waiting for a receipt number, then with the bill loaded.
    auto *sale = qobject_cast<SalePage *>(openPage(frame, "saleTab"));
    ASSERT_NE(sale, nullptr);
    codeBox(sale)->setFocus();
    QTest::keyClick(codeBox(sale), Qt::Key_F5);
    {
        SCOPED_TRACE("sale page waiting for a receipt number");
        expectEveryTabStopNamed(frame);
    }
    codeBox(sale)->setFocus();
    QTest::keyClick(codeBox(sale), Qt::Key_End); // after the "INV-" the box offers
    QTest::keyClicks(codeBox(sale), QStringLiteral("670500001"));
    QTest::keyClick(codeBox(sale), Qt::Key_Return);
    ASSERT_EQ(saleGrid(sale)->maxRows(), 1);
    SCOPED_TRACE("sale page returning a bill");
    expectEveryTabStopNamed(frame);
}

TEST_F(TabStopNames, TheSalePagesDialogs)
{
    MainFrame *frame = startFrame();
    ASSERT_NE(frame, nullptr);
    auto *sale = qobject_cast<SalePage *>(openPage(frame, "saleTab"));
    ASSERT_NE(sale, nullptr);
    auto doubleClickQuantity = [sale] {
        DataGrid *g = saleGrid(sale);
        const QPoint at = g->visualRect(g->model()->index(0, 4)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    };
    expectModalNamed("product search", [sale] {
        codeBox(sale)->setFocus();
        QTest::keyClick(codeBox(sale), Qt::Key_F4);
    });
    codeBox(sale)->setFocus();
    QTest::keyClicks(codeBox(sale), QStringLiteral("B200"));
    QTest::keyClick(codeBox(sale), Qt::Key_Return);
    ASSERT_EQ(saleGrid(sale)->maxRows(), 1);
    expectModalNamed("quantity", doubleClickQuantity);

    // A line of a sold bill taken back.
    click(clearButton(sale));
    codeBox(sale)->setFocus();
    QTest::keyClick(codeBox(sale), Qt::Key_F5);
    QTest::keyClicks(codeBox(sale), QStringLiteral("670500001"));
    QTest::keyClick(codeBox(sale), Qt::Key_Return);
    ASSERT_EQ(saleGrid(sale)->maxRows(), 1);
    expectModalNamed("line return", doubleClickQuantity);
}

TEST_F(TabStopNames, TheStockPagesWindows)
{
    MainFrame *frame = startFrame();
    ASSERT_NE(frame, nullptr);
    QWidget *stock = openPage(frame, "stockTab");
    ASSERT_NE(stock, nullptr);
    auto pressOnPage = [stock](const char *button) {
        return [stock, button] { click(control<KasmoButton>(stock, QString::fromLatin1(button))); };
    };
    expectModalNamed(
        "product editor", pressOnPage("addProductButton"), { tick("wholesaleSwitch") });
    expectModalNamed("goods received", pressOnPage("stockUpdateButton"));
    expectModalNamed("history", pressOnPage("historyButton"), { tick("dayCheck") }, OneDay);
    expectModalNamed("stock report", pressOnPage("printButton"));
}

TEST_F(TabStopNames, TheSummaryPagesWindows)
{
    MainFrame *frame = startFrame();
    ASSERT_NE(frame, nullptr);
    QWidget *summary = openPage(frame, "summaryTab");
    ASSERT_NE(summary, nullptr);
    const Step showSales = [](QDialog *d) {
        chooseWithArrows(control<QComboBox>(d, "userList"), 1);
        chooseWithArrows(control<QComboBox>(d, "monthList"), 4);
        click(control(d, "showSalesButton"));
        EXPECT_TRUE(control(d, "salesChart")->isVisible());
    };
    const Step openRanking = [this](QDialog *d) {
        expectModalNamed("ranking", [d] { click(control(d, "yearRankingButton")); });
    };
    expectModalNamed("user sales", [summary] { click(control(summary, "userSalesLink")); },
        { showSales, openRanking });
    // The page's chart link, on once a whole year's view is shown, opens it the same way.
    expectModalNamed("year chart", [] { YearChartWindow::showModal(QStringLiteral("2024")); });
}

TEST_F(TabStopNames, TheSettingsAndTheWindowsTheyOpen)
{
    MainFrame *frame = startFrame();
    ASSERT_NE(frame, nullptr);
    const Step pickFirstUnit = [](QDialog *d) {
        auto *units = control<QTreeWidget>(d, "unitList");
        ASSERT_GT(units->topLevelItemCount(), 0);
        QTest::mouseClick(units->viewport(), Qt::LeftButton, {},
            units->visualItemRect(units->topLevelItem(0)).center());
    };
    const Step openOthers = [this](QDialog *settings) {
        auto pressIn = [settings](const char *button) {
            return [settings, button] { press(button)(settings); };
        };
        expectModalNamed(
            "receipt set-up", pressIn("receiptSetUpButton"), { press("customPaperButton") });
        expectModalNamed("labels", pressIn("labelsButton"), { press("customPaperButton") });
        expectModalNamed("user accounts", pressIn("userAccountsButton"), { press("createButton") });
    };
    expectModalNamed("settings", [frame] { click(control(frame, "settingsTab")); },
        { tick("drawerCheck"), pickFirstUnit, openOthers });
}
