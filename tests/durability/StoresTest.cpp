/*
 * Checks that each store writes its document all or nothing when the power is cut or the disk
 * fills at any write or sync call. The StoreUnderPowerCut fixture installs PowerCutVfs and fixes
 * the clock, and startRun gives each run a freshly stocked shop with the program's connection
 * open. cutAtEveryPoint first runs prepare and then the document once, to count the document's
 * calls. It then reruns both from a fresh shop once per call, with the cut armed at that call,
 * reopens the file through powerCutAndRestart and hands it to a check that accepts only the whole
 * document or none of it. The two full-disk tests arm a write failure instead and expect a refusal
 * box, the document still on screen, nothing stored, and a retry that stores it.
 */
#include "platform/grid/DataGrid.h"
#include "platform/ui/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowRegistry.h"
#include "sale/Returns.h"
#include "sale/SaleControls.h"
#include "sale/SaleFixture.h"
#include "sale/SalePage.h"
#include "sale/SaleRules.h"
#include "settings/DataMaintenance.h"
#include "shell/ShopDatabase.h"
#include "shell/SignedInUser.h"
#include "stock/GoodsReceivedWindow.h"
#include "stock/ProductStore.h"
#include "stock/StockUpdate.h"
#include "stock/StockUpdateStore.h"
#include "support/FindControl.h"
#include "support/PowerCutVfs.h"
#include "support/ThaiText.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Reads the first column of the first row as a 64-bit integer; a NULL result, such as a sum over
// no rows, reads as 0 through QVariant::toLongLong.
qint64 number(Connection &db, const char *sql, const QVariantList &params = {})
{
    return db.scalar(QString::fromLatin1(sql), params).toLongLong();
}

// A shop of three products for the documents below.
void stockShop(Connection &db)
{
    addTestUnits(db);
    // These stock levels (50, 40, 30) are the baselines the checks subtract from. For example, two
    // sales of one each leave product 1 at 48 and product 3 at 28.
    addTestProduct(
        db, { .pk = 1, .code = "AB1", .name = "สบู่เหลว", .sell = 120, .cost = 80, .stock = 50 });
    addTestProduct(db,
        { .pk = 2,
            .code = "CD2",
            .name = "น้ำดื่ม",
            .sell = 35.5,
            .cost = 20,
            .stock = 40,
            .unit = 2 });
    addTestProduct(
        db, { .pk = 3, .code = "EF3", .name = "ปากกา", .sell = 20, .cost = 12, .stock = 30 });
}

// Receipts as stored: each has three lines and three movements, and the stock and the
// counter agree with the number of receipts.
void checkSales(Connection &db, qint64 before)
{
    // The document under test is one more receipt, so after a cut the count is either unchanged or
    // one higher, never anything else.
    const qint64 receipts = number(db, "SELECT count(DISTINCT Lno) FROM tblLog");
    EXPECT_TRUE(receipts == before || receipts == before + 1) << receipts;
    // Each receipt sells AB1, CD2 and EF3, so any receipt without exactly three lines is a torn
    // write.
    EXPECT_EQ(
        number(
            db, "SELECT count(*) FROM (SELECT Lno FROM tblLog GROUP BY Lno HAVING count(*) <> 3)"),
        0);
    // The dType 2 movements of each sale document must likewise come in threes.
    EXPECT_EQ(number(db,
                  "SELECT count(*) FROM (SELECT dNo FROM tblLog2 WHERE dType = 2 GROUP BY dNo "
                  "HAVING count(*) <> 3)"),
        0);
    // One movement document and one discount row per receipt, and no receipt number repeated among
    // the discount rows.
    EXPECT_EQ(number(db, "SELECT count(DISTINCT dNo) FROM tblLog2 WHERE dType = 2"), receipts);
    EXPECT_EQ(number(db, "SELECT count(*) FROM tblRMoney"), receipts);
    EXPECT_EQ(number(db, "SELECT count(DISTINCT rNo) FROM tblRMoney"), receipts);
    // Each stored receipt takes one unit from products 1 and 3: with three receipts these read 47
    // and 27.
    EXPECT_EQ(number(db, "SELECT PDvalue FROM tblProduct WHERE PK = 1"), 50 - receipts);
    EXPECT_EQ(number(db, "SELECT PDvalue FROM tblProduct WHERE PK = 3"), 30 - receipts);
    // The counter is never behind the highest stored number, so no number is given twice.
    EXPECT_GE(number(db, "SELECT numA FROM tblNumber WHERE nPK = 2"),
        number(db, "SELECT coalesce(max(CAST(substr(Lno, 9) AS INTEGER)), 0) FROM tblLog"));
}

// Each test gets the power-cut file layer and a fixed clock, so every rerun writes the same dates
// and numbers as the run that counted the calls.
class StoreUnderPowerCut : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before startRun opens any connection, so every file the shop opens goes
        // through it.
        PowerCutVfs::install();
        Clock::setFixed(QDateTime(QDate(2024, 5, 15), QTime(10, 30, 0)));
    }
    void TearDown() override
    {
        // The run ends before the file layer is uninstalled, so the page, connection and folder
        // close while it is still in place.
        endRun();
        Clock::clearFixed();
        PowerCutVfs::uninstall();
    }

    // A fresh shop with the program's connection open.
    void startRun()
    {
        // startRun is called again for every cut point, so the previous run's page, connection and
        // folder are removed first.
        endRun();
        folder = std::make_unique<TempProgramFolder>();
        // The shop is stocked through the folder's own connection, which is closed before the
        // program's connection opens, so only one connection writes during the document.
        stockShop(folder->db());
        folder->closeDb();
        // The signed-in user is reset and set on every run, so no state carries over from an
        // earlier run.
        SignedInUser::reset();
        SignedInUser::name = QStringLiteral("Admin");
        SignedInUser::position = QStringLiteral("ผู้ดูแลระบบ");
        // An ASSERT inside a void helper only leaves startRun; the calling test goes on
        // regardless.
        ASSERT_TRUE(ShopDatabase::open());
    }
    void endRun()
    {
        delete page;
        page = nullptr;
        ShopDatabase::close();
        folder.reset();
    }

    // The program goes down with the power: its windows and connection are gone, the disk keeps
    // what the cut leaves, and the next start opens the file again.
    Connection &powerCutAndRestart(std::uint32_t seed, int outcomes[3])
    {
        // The page, the program's connection and the folder's connection all close before the cut,
        // as they would when the process dies with the power.
        delete page;
        page = nullptr;
        ShopDatabase::close();
        folder->closeDb();
        // cutPower returns an index into three counters, printed at the end as dropped, kept and
        // torn. The seed decides which of these the disk ends up with.
        ++outcomes[int(PowerCutVfs::cutPower(seed))];
        Connection &db = folder->db();
        // SQLite returns the single row "ok" only when the reopened file passes its integrity
        // check.
        EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
        return db;
    }

    // Runs `prepare` then `document` on a fresh shop, once to count the document's write and
    // sync calls and then once per call with the power cut there; `check` reads the reopened file.
    void cutAtEveryPoint(const char *store, const std::function<void()> &prepare,
        const std::function<void()> &document, const std::function<void(Connection &)> &check)
    {
        // Counting run: same shop and same prepare, with no cut armed.
        startRun();
        prepare();
        // Reset after prepare, so calls() counts only the document's write and sync calls.
        PowerCutVfs::reset();
        document();
        const int points = PowerCutVfs::calls();
        // At least two calls are needed for the loop to have more than one cut point.
        ASSERT_GT(points, 1);
        int outcomes[3] = {};
        for (int point = 1; point <= points; ++point) {
            SCOPED_TRACE(testing::Message() << store << " cut at call " << point);
            startRun();
            prepare();
            // Armed after prepare, so the cut always falls inside the document.
            PowerCutVfs::armCut(point);
            document();
            // The rerun makes the same calls as the counting run, so the armed point is always
            // reached.
            EXPECT_TRUE(PowerCutVfs::cutHappened());
            // The seed differs per point but is fixed: point 3 gives 23757. A failing point can
            // therefore be repeated with the same outcome.
            check(powerCutAndRestart(std::uint32_t(point * 7919), outcomes));
        }
        std::printf("%s: power cut at %d points: %d dropped, %d kept, %d torn\n", store, points,
            outcomes[0], outcomes[1], outcomes[2]);
    }

    // The page is sized, shown and made active so that key clicks reach the focused boxes.
    void openPage()
    {
        page = new SalePage;
        page->resize(1024, 700);
        page->show();
        QApplication::setActiveWindow(page);
    }
    void sellThreeLinesWithDiscount()
    {
        // Each code is typed and entered with Return to add one line. The discount 3 is then typed
        // and F9 saves the receipt.
        for (const char *code : { "AB1", "CD2", "EF3" }) {
            codeBox(page)->setFocus();
            QTest::keyClicks(codeBox(page), QString::fromLatin1(code));
            QTest::keyClick(codeBox(page), Qt::Key_Return);
        }
        discountBox(page)->setFocus();
        QTest::keyClicks(discountBox(page), QStringLiteral("3"));
        QTest::keyClick(discountBox(page), Qt::Key_F9);
    }

    std::unique_ptr<TempProgramFolder> folder;
    ScriptedMessageBoxes boxes;
    SalePage *page = nullptr;
};
} // namespace

// Two receipts are sold in prepare and the third is the document, so checkSales(db, 2) allows two
// or three receipts.
TEST_F(StoreUnderPowerCut, SaleOfThreeLinesWithADiscount)
{
    cutAtEveryPoint(
        "sale",
        [&] {
            openPage();
            sellThreeLinesWithDiscount();
            sellThreeLinesWithDiscount();
        },
        [&] { sellThreeLinesWithDiscount(); }, [&](Connection &db) { checkSales(db, 2); });
}

TEST_F(StoreUnderPowerCut, WholeBillReturn)
{
    // Captured by reference: prepare sets it on every run and the document and check lambdas read
    // it.
    QString bill;
    cutAtEveryPoint(
        "whole-bill return",
        [&] {
            openPage();
            sellThreeLinesWithDiscount();
            sellThreeLinesWithDiscount();
            // The highest Lno is taken as the second receipt, the one returned.
            bill = ShopDatabase::connection()
                       .scalar(QStringLiteral("SELECT max(Lno) FROM tblLog"))
                       .toString();
        },
        [&] {
            // The cut makes the store's writes throw; the exception is swallowed so that the check
            // alone judges the file.
            try {
                returnWholeBill(
                    ShopDatabase::connection(), bill, { QStringLiteral("Admin"), Clock::now() });
            } catch (const DbError &) { }
        },
        [&](Connection &db) {
            const qint64 lines = number(db, "SELECT count(*) FROM tblLog WHERE Lno = ?", { bill });
            const qint64 returns
                = number(db, "SELECT count(*) FROM tblLog2 WHERE dType = 3 AND dNo = ?", { bill });
            const qint64 discount
                = number(db, "SELECT count(*) FROM tblRMoney WHERE rNo = ?", { bill });
            // Stored means all three lines gone, three return movements and no discount row.
            // Absent means the receipt is as it was sold.
            const bool stored = lines == 0 && returns == 3 && discount == 0;
            const bool absent = lines == 3 && returns == 0 && discount == 1;
            EXPECT_TRUE(stored || absent) << lines << " " << returns << " " << discount;
            // Two sales leave product 1 at 48; a stored return gives back one unit, making 49.
            EXPECT_EQ(number(db, "SELECT PDvalue FROM tblProduct WHERE PK = 1"), stored ? 49 : 48);
        });
}

TEST_F(StoreUnderPowerCut, SingleLineReturn)
{
    QString bill;
    qint64 line = 0;
    cutAtEveryPoint(
        "single-line return",
        [&] {
            openPage();
            // Three scans of the same code make one line of quantity 3, as the sum of 3 and the
            // single LPK read below show.
            for (int i = 0; i < 3; ++i) {
                codeBox(page)->setFocus();
                QTest::keyClicks(codeBox(page), QStringLiteral("AB1"));
                QTest::keyClick(codeBox(page), Qt::Key_Return);
            }
            // F9 on the code box saves the receipt without a discount.
            QTest::keyClick(codeBox(page), Qt::Key_F9);
            bill = ShopDatabase::connection()
                       .scalar(QStringLiteral("SELECT max(Lno) FROM tblLog"))
                       .toString();
            // A scalar query gives the first row's LPK, which is the bill's only line.
            line = ShopDatabase::connection()
                       .scalar(QStringLiteral("SELECT LPK FROM tblLog WHERE Lno = ?"), { bill })
                       .toLongLong();
        },
        [&] {
            try {
                // Returns 2 of the line's 3 units.
                returnBillLine(ShopDatabase::connection(), bill, line, 2,
                    { QStringLiteral("Admin"), Clock::now() });
            } catch (const DbError &) { }
        },
        [&](Connection &db) {
            const qint64 left
                = number(db, "SELECT sum(Lvalue) FROM tblLog WHERE Lno = ?", { bill });
            const qint64 returns
                = number(db, "SELECT count(*) FROM tblLog2 WHERE dType = 3 AND dNo = ?", { bill });
            const qint64 stock = number(db, "SELECT PDvalue FROM tblProduct WHERE PK = 1");
            // Returning 2 of 3 leaves 1 on the bill and moves stock from 47 (50 − 3) to 49.
            const bool stored = left == 1 && returns == 1 && stock == 49;
            const bool absent = left == 3 && returns == 0 && stock == 47;
            EXPECT_TRUE(stored || absent) << left << " " << returns << " " << stock;
        });
}

TEST_F(StoreUnderPowerCut, ClearingTheSales)
{
    cutAtEveryPoint(
        "clearing the sales",
        [&] {
            openPage();
            sellThreeLinesWithDiscount();
            sellThreeLinesWithDiscount();
        },
        [&] {
            try {
                // Clearing must remove every sale row and reset the counter in one go, or leave
                // everything as it was.
                DataMaintenance::clearSales(ShopDatabase::connection());
            } catch (const DbError &) { }
        },
        [&](Connection &db) {
            const qint64 lines = number(db, "SELECT count(*) FROM tblLog");
            const qint64 discounts = number(db, "SELECT count(*) FROM tblRMoney");
            const qint64 counter = number(db, "SELECT numA FROM tblNumber WHERE nPK = 2");
            const qint64 dayLines = number(db, "SELECT coalesce(sum(tLines), 0) FROM tblDayTotal");
            const bool cleared = lines == 0 && discounts == 0 && counter == 0 && dayLines == 0;
            // Kept means the two receipts as sold: 6 lines, 2 discount rows, counter at 2 and 6
            // lines in the day totals.
            const bool kept = lines == 6 && discounts == 2 && counter == 2 && dayLines == 6;
            EXPECT_TRUE(cleared || kept)
                << lines << " " << discounts << " " << counter << " " << dayLines;
            // Either way the totals go on counting the lines down.
            EXPECT_EQ(number(db,
                          "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name = "
                          "'trDayTotalDelete'"),
                1);
        });
}

TEST_F(StoreUnderPowerCut, NewProductWithNewLookupNames)
{
    // autoCode makes the store hand out the code. Each n uses new group, place and unit names, so
    // every insert also adds three lookup rows.
    const auto product = [](int n) {
        ProductValue p;
        p.autoCode = true;
        p.name = QStringLiteral("สินค้าใหม่ %1").arg(n);
        p.group = QStringLiteral("กลุ่มที่ %1").arg(n);
        p.place = QStringLiteral("ชั้นที่ %1").arg(n);
        p.unit = QStringLiteral("ขวด %1").arg(n);
        p.sell = Currency::fromWhole(10 + n);
        p.stock = n;
        return p;
    };
    cutAtEveryPoint(
        "new product",
        [&] {
            ProductStore store(ShopDatabase::connection());
            store.insert(product(1), Clock::now().date());
            store.insert(product(2), Clock::now().date());
        },
        [&] {
            try {
                ProductStore(ShopDatabase::connection()).insert(product(3), Clock::now().date());
            } catch (const DbError &) { }
        },
        [&](Connection &db) {
            // Only auto-coded products are counted; the three stocked products are not among them.
            const qint64 products = number(db, "SELECT count(*) FROM tblProduct WHERE PAuto <> 0");
            const qint64 counter = number(db, "SELECT numA FROM tblNumber WHERE nPK = 3");
            const qint64 groups = number(db, "SELECT count(*) FROM tblGroup WHERE gPK > 0");
            const qint64 places = number(db, "SELECT count(*) FROM tblGeb WHERE gePK > 0");
            const qint64 units = number(db, "SELECT count(*) FROM tblNub WHERE nPK > 2");
            const bool stored = products == 3 && groups == 3 && places == 3 && units == 3;
            const bool absent = products == 2 && groups == 2 && places == 2 && units == 2;
            EXPECT_TRUE(stored || absent)
                << products << " " << groups << " " << places << " " << units;
            // The code counter is never behind the codes handed out.
            EXPECT_GE(counter, products);
            // A counter that fell behind after a cut would hand out a PDsn already in use, which
            // would show up here as a repeat.
            EXPECT_EQ(number(db,
                          "SELECT count(*) FROM (SELECT PDsn FROM tblProduct "
                          "GROUP BY PDsn HAVING count(*) > 1)"),
                0);
            // The third product's group link is checked only when it was stored.
            if (stored) {
                EXPECT_EQ(number(db,
                              "SELECT count(*) FROM tblProduct p JOIN tblGroup g ON "
                              "g.gPK = p.GroupFK WHERE g.gName = ?",
                              { QStringLiteral("กลุ่มที่ 3") }),
                    1);
            }
        });
}

TEST_F(StoreUnderPowerCut, GoodsReceivedDocument)
{
    // AB1 appears twice, yet the checks expect three movements per document and +2 for product 1,
    // so the two AB1 lines are stored as one movement of 2.
    const auto receive = [] {
        StockUpdate doc;
        for (const char *code : { "AB1", "CD2", "EF3", "AB1" })
            doc.add(*findProductByCode(ShopDatabase::connection(), QString::fromLatin1(code)));
        return StockUpdateStore(ShopDatabase::connection())
            .save(doc, { QStringLiteral("Admin"), Clock::now(), QStringLiteral("ส่งของ") });
    };
    cutAtEveryPoint(
        "goods received",
        [&] {
            receive();
            receive();
        },
        [&] {
            try {
                receive();
            } catch (const DbError &) { }
        },
        [&](Connection &db) {
            const qint64 documents
                = number(db, "SELECT count(DISTINCT dNo) FROM tblLog2 WHERE dType = 1");
            EXPECT_TRUE(documents == 2 || documents == 3) << documents;
            EXPECT_EQ(number(db,
                          "SELECT count(*) FROM (SELECT dNo FROM tblLog2 WHERE dType = 1 "
                          "GROUP BY dNo HAVING count(*) <> 3)"),
                0);
            // Each document adds 2 to product 1 and 1 to product 3; three documents give 56 and
            // 33.
            EXPECT_EQ(
                number(db, "SELECT PDvalue FROM tblProduct WHERE PK = 1"), 50 + 2 * documents);
            EXPECT_EQ(number(db, "SELECT PDvalue FROM tblProduct WHERE PK = 3"), 30 + documents);
            // The counter must reach the highest number in the numeric tail of dNo, from its
            // eighth character on.
            EXPECT_GE(number(db, "SELECT numA FROM tblNumber WHERE nPK = 1"),
                number(db,
                    "SELECT coalesce(max(CAST(substr(dNo, 8) AS INTEGER)), 0) FROM tblLog2 "
                    "WHERE dType = 1"));
        });
}

TEST_F(StoreUnderPowerCut, FullDiskDuringGoodsReceivedKeepsTheLinesAndStoresNothing)
{
    // Opens the goods-received window with three lines entered, ready for F9.
    const auto openWindow = [&] {
        GoodsReceivedWindow *w = WindowRegistry::instance<GoodsReceivedWindow>();
        w->show();
        QApplication::setActiveWindow(w);
        for (const char *code : { "AB1", "CD2", "EF3" }) {
            control<QLineEdit>(w, "codeBox")->setFocus();
            QTest::keyClicks(control<QLineEdit>(w, "codeBox"), QString::fromLatin1(code));
            QTest::keyClick(control<QLineEdit>(w, "codeBox"), Qt::Key_Return);
        }
        return w;
    };
    startRun();
    GoodsReceivedWindow *w = openWindow();
    // One clean save counts the write and sync calls that F9 makes.
    PowerCutVfs::reset();
    QTest::keyClick(control<QLineEdit>(w, "codeBox"), Qt::Key_F9);
    const int writes = PowerCutVfs::calls();
    // The clean save stored its three movements, which is the state each refusal is compared
    // against.
    ASSERT_EQ(number(ShopDatabase::connection(), "SELECT count(*) FROM tblLog2"), 3);
    int refused = 0;
    for (int point = 1; point <= writes; ++point) {
        SCOPED_TRACE(point);
        startRun();
        w = openWindow();
        boxes.clear();
        // At this call the write fails as on a full disk, and every call after it keeps failing
        // until the reset below.
        PowerCutVfs::armDiskFull(point);
        QTest::keyClick(control<QLineEdit>(w, "codeBox"), Qt::Key_F9);
        // Reset before any checks, so the reads and the retry run normally.
        PowerCutVfs::reset();
        // Three movements mean the failure came after the commit had landed; there is no refusal
        // to check, so the window is dropped.
        if (number(ShopDatabase::connection(), "SELECT count(*) FROM tblLog2") == 3) {
            delete w;
            continue; // the commit was durable before the disk filled
        }
        ++refused;
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("บันทึกการอัพเดทสต๊อกไม่สำเร็จ")))
            << qPrintable(boxes.last().text);
        EXPECT_EQ(latinOutsideCodes(boxes.last().text), QString()) << "the refusal in Thai";
        // After a refusal, the lines, the automatic document number, the counter at 0 and stock at
        // 50 are all unchanged.
        EXPECT_EQ(control<DataGrid>(w, "lineGrid")->maxRows(), 3) << "the lines stay on the screen";
        EXPECT_EQ(control<QLineEdit>(w, "documentNumberBox")->text(), QStringLiteral("ระบบอัตโนมัติ"));
        EXPECT_EQ(
            number(ShopDatabase::connection(), "SELECT numA FROM tblNumber WHERE nPK = 1"), 0);
        EXPECT_EQ(
            number(ShopDatabase::connection(), "SELECT PDvalue FROM tblProduct WHERE PK = 1"), 50);
        // The retry from the same window stores the document: product 1 goes from 50 to 51.
        QTest::keyClick(control<QLineEdit>(w, "codeBox"), Qt::Key_F9);
        EXPECT_EQ(number(ShopDatabase::connection(), "SELECT count(*) FROM tblLog2"), 3);
        EXPECT_EQ(
            number(ShopDatabase::connection(), "SELECT PDvalue FROM tblProduct WHERE PK = 1"), 51);
        delete w;
    }
    // More than half the points must end in a refusal: with 20 calls, at least 11.
    EXPECT_GT(refused, writes / 2);
    std::printf("goods received on a full disk: %d write and sync calls, %d saves refused and "
                "retried\n",
        writes, refused);
}

TEST_F(StoreUnderPowerCut, FullDiskDuringASaleKeepsTheSaleOnTheScreenAndStoresNothing)
{
    startRun();
    openPage();
    // The first sale comes before the reset, so the count covers only the second sale.
    sellThreeLinesWithDiscount();
    PowerCutVfs::reset();
    sellThreeLinesWithDiscount();
    const int writes = PowerCutVfs::calls();
    int refused = 0;
    for (int point = 1; point <= writes; ++point) {
        SCOPED_TRACE(point);
        startRun();
        openPage();
        sellThreeLinesWithDiscount();
        boxes.clear();
        PowerCutVfs::armDiskFull(point);
        sellThreeLinesWithDiscount();
        // Two receipts mean the second one was committed before the failing write.
        if (number(ShopDatabase::connection(), "SELECT count(DISTINCT Lno) FROM tblLog") == 2)
            continue; // the commit was durable before the disk filled (a later write failed)
        ++refused;
        // ASSERT ends the whole test if no box was shown.
        ASSERT_GT(boxes.count(), 0);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("บันทึกการขายไม่สำเร็จ")));
        EXPECT_EQ(latinOutsideCodes(boxes.last().text), QString()) << qPrintable(boxes.last().text);
        EXPECT_EQ(saleGrid(page)->maxRows(), 3) << "the sale stays on the screen";
        PowerCutVfs::reset();
        // After a refusal, the file holds exactly the first receipt, whole.
        checkSales(ShopDatabase::connection(), 1);
        // F9 retries the sale still on the screen, and the second receipt is then stored whole.
        QTest::keyClick(discountBox(page), Qt::Key_F9);
        EXPECT_EQ(number(ShopDatabase::connection(), "SELECT count(DISTINCT Lno) FROM tblLog"), 2);
        checkSales(ShopDatabase::connection(), 2);
    }
    EXPECT_GT(refused, writes / 2);
    std::printf("sale on a full disk: %d write and sync calls, %d saves refused and retried\n",
        writes, refused);
}
