/*
 * Drives the sale page end to end against a real shop database and checks the rows each save
 * writes or leaves alone: tblNumber row 2's receipt counter, the tblLog sale lines, the tblLog2
 * stock movements, the tblRMoney bill discounts and tblProduct's stock. The SaveSale fixture adds
 * small queries over that database, and dump turns every row of those tables into text so a failed
 * save can be compared with the state before it. Tests install a statement hook or a drawer device
 * mapper, and the two guards clear them on scope exit. The crash test starts this same binary
 * again as a child, filtered to CrashChild, and kills it while it saves.
 */
#include "PageFixture.h"
#include "platform/serial/CashDrawer.h"
#include "platform/ui/ProgramFolder.h"
#include "sale/SaleStore.h"
#include "shell/ShopDatabase.h"
#include "support/HeldWriteLock.h"
#include "support/PtyPair.h"
#include "support/WindowDriving.h"
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {
// Every row of the tables a sale touches, as text, to compare before and after.
QStringList dump(Connection &db)
{
    QStringList out;
    // Each table is read in the order of its key, so two dumps of unchanged tables compare equal
    // list for list.
    for (const char *sql : { "SELECT * FROM tblNumber ORDER BY nPK",
             "SELECT * FROM tblProduct ORDER BY PK", "SELECT * FROM tblLog ORDER BY LPK",
             "SELECT * FROM tblLog2 ORDER BY PK", "SELECT * FROM tblRMoney ORDER BY PK" }) {
        // Every field is read as text and a row becomes one string joined with '|', which makes a
        // changed value in any column show up as an unequal line.
        for (Recordset rs = db.query(QString::fromLatin1(sql)); !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.text(i);
            out << row.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Clears the statement hook when the scope ends, including when an ASSERT returns early, so a hook
// that counts or throws cannot reach later tests.
struct HookGuard
{
    ~HookGuard() { Connection::setStatementHook(nullptr); }
};
struct MapperGuard
{
    // Clears the drawer device mapper on scope exit, so the pseudo-terminal or missing path set by
    // a test is not used by the next one.
    ~MapperGuard() { CashDrawer::setDeviceMapper(nullptr); }
};
} // namespace

class SaveSale : public SalePageTest
{
protected:
    // Row 2 of tblNumber holds the receipt counter in numA; after the first sale of May it reads
    // 1, with numMon "05".
    qint64 receiptCounter()
    {
        return dbInt(QStringLiteral("SELECT numA FROM tblNumber WHERE nPK = 2"));
    }
    qint64 rows(const char *table)
    {
        // The table name is spliced into the SQL, so only literal table names are passed.
        return dbInt(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table));
    }
    qint64 stock(int pk)
    {
        // Stock of one product by its key, bound as ?1.
        return dbInt(QStringLiteral("SELECT PDvalue FROM tblProduct WHERE PK = ?1"), { pk });
    }
    // The state the fixture starts from: counter 0, the three written tables empty, product 1 at
    // 50 and product 2 at 1 in stock. A refused or cancelled save must leave all of it.
    bool nothingStored()
    {
        return receiptCounter() == 0 && rows("tblLog") == 0 && rows("tblLog2") == 0
            && rows("tblRMoney") == 0 && stock(1) == 50 && stock(2) == 1;
    }
};

TEST_F(SaveSale, TwoLinesWithTenPercentDiscount)
{
    open();
    // AB1 is scanned first and A_1 after it; a new product goes on top, so A_1 ends up as the
    // first line and is stored first.
    scan(QStringLiteral("AB1")); // 120.00
    for (int i = 0; i < 4; ++i)
        scan(QStringLiteral("A_1")); // 4 x 20.00, the top line
    ASSERT_EQ(totalLabel(page)->text(), QStringLiteral("200.00"));
    // With kind 0, a figure of 10 on a total of 200 gives change 20.00 from 200, so the net is 180
    // and kind 0 is the percent kind; a 10 baht discount would leave change 10.00.
    choose(discountKind(page), 0);
    QTest::keyClicks(discountBox(page), QStringLiteral("10"));
    typeInto(cashBox(page), QStringLiteral("200"));
    ASSERT_EQ(changeLabel(page)->text(), QStringLiteral("20.00"));
    press(Qt::Key_F9);
    EXPECT_EQ(msgs.count(), 0);

    Connection &db = folder.db();
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT numA || '/' || numMon FROM tblNumber WHERE nPK = 2")),
        QStringLiteral("1/05"));
    // The receipt number is INV-6305 followed by the counter padded to five digits, here 00001.
    const QString no = QStringLiteral("INV-630500001");
    {
        Recordset rs = db.query(QStringLiteral("SELECT rMoney, rNo, rUser, rTime FROM tblRMoney"));
        ASSERT_FALSE(rs.eof());
        // The only tblRMoney row is the bill discount of 20.00, tagged with the receipt number,
        // the user and the time the page's clock gives.
        EXPECT_DOUBLE_EQ(rs.real(0), 20.0);
        EXPECT_EQ(rs.text(1), no);
        EXPECT_EQ(rs.text(2), QStringLiteral("Admin"));
        EXPECT_EQ(rs.text(3), QStringLiteral("2020-05-14 10:30:00"));
        rs.moveNext();
        EXPECT_TRUE(rs.eof());
    }
    {
        Recordset rs = db.query(QStringLiteral(
            "SELECT PK, dType, dSN, dName, dNo, dValueold, dValue, dValuenew, dUser FROM tblLog2 "
            "ORDER BY PK"));
        // Movement rows in key order: A_1 goes 9 to 5 by 4 and AB1 goes 50 to 49 by 1, each with
        // dType 2 and the receipt number.
        const QStringList expected[] = {
            { "1", "2", "A_1", "ปากกา", "INV-630500001", "9", "4", "5", "Admin" },
            { "2", "2", "AB1", "สบู่เหลว", "INV-630500001", "50", "1", "49", "Admin" },
        };
        for (const QStringList &e : expected) {
            ASSERT_FALSE(rs.eof());
            for (int i = 0; i < e.size(); ++i)
                EXPECT_EQ(rs.text(i), e[i]) << i;
            rs.moveNext();
        }
        EXPECT_TRUE(rs.eof());
    }
    {
        Recordset rs = db.query(QStringLiteral(
            "SELECT Lsn, Lname, Lvalue, Lnub, Lsell, Lraka, Lno, Lrod, Lsong, Lraka12, LUser, "
            "LTumnang, Ldate, Ldate2 FROM tblLog ORDER BY LPK"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.text(0), QStringLiteral("A_1"));
        // The name is stored with a leading space.
        EXPECT_EQ(rs.text(1), QStringLiteral(" ปากกา"));
        EXPECT_EQ(rs.integer(2), 4);
        EXPECT_DOUBLE_EQ(rs.real(4), 20.0);
        EXPECT_DOUBLE_EQ(rs.real(5), 12.0);
        EXPECT_EQ(rs.text(6), no);
        // Lrod carries the whole bill discount, 20.00, on the first line; the second line's Lrod
        // is checked below to be 0.
        EXPECT_DOUBLE_EQ(rs.real(7), 20.0);
        // Lsong is 0 on these lines; the wholesale test counts rows where it is 1.
        EXPECT_EQ(rs.integer(8), 0);
        EXPECT_EQ(rs.integer(9), 0);
        EXPECT_EQ(rs.text(10), QStringLiteral("Admin"));
        EXPECT_EQ(rs.text(11), QStringLiteral("ผู้ดูแลระบบ"));
        EXPECT_EQ(rs.text(12), QStringLiteral("2020-05-14 10:30:00"));
        EXPECT_EQ(rs.text(13), QStringLiteral("2020-05-14"));
        rs.moveNext();
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.text(0), QStringLiteral("AB1"));
        EXPECT_EQ(rs.text(6), no);
        EXPECT_DOUBLE_EQ(rs.real(7), 0.0);
        rs.moveNext();
        EXPECT_TRUE(rs.eof());
    }
    // AB1 goes from 50 to 49 and A_1 from 9 to 5, matching the movement rows above.
    EXPECT_EQ(stock(1), 49);
    EXPECT_EQ(stock(3), 5);

    // The page is empty for the next customer and still shows the saved sale's figures.
    EXPECT_EQ(saleGrid(page)->maxRows(), 0);
    // After a save the total label shows the saved text while the net and change labels keep the
    // saved sale's figures.
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("180.00"));
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("20.00"));
    // printf reads the stored real back with two decimals, the same figure the change label shows.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT printf('%.2f', rMoney) FROM tblRMoney")),
        QStringLiteral("20.00"));
    EXPECT_EQ(lastReceiptNo(), no);
    EXPECT_EQ(discountBox(page)->text(), QString());
    EXPECT_EQ(cashBox(page)->text(), QString());
    EXPECT_EQ(discountKind(page)->currentIndex(), 0);
    EXPECT_EQ(lineCountLabel(page)->text(), QStringLiteral("สินค้าทั้งหมด  ( 0 )  รายการ"));
    // Focus goes back to the code box so the next scan starts a new sale.
    EXPECT_EQ(QApplication::focusWidget(), codeBox(page));

    // The next sale takes the next number; entering a product recomputes the figures.
    scan(QStringLiteral("CD2"));
    // Entering a product recomputes the figures from the new line and the now empty cash box, so
    // the saved sale's change of 20.00 is gone.
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("35.50"));
    EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("0.00"));
    press(Qt::Key_F9);
    // The second save takes counter 2, so its lines carry INV-630500002.
    EXPECT_EQ(dbInt(QStringLiteral("SELECT count(*) FROM tblLog WHERE Lno = 'INV-630500002'")), 1);
    // A sale without a discount writes no tblRMoney row, so the count stays at the first sale's
    // one row.
    EXPECT_EQ(rows("tblRMoney"), 1) << "no discount, no discount row";
}

TEST_F(SaveSale, WholesaleFlagAndNegativeStock)
{
    open();
    for (int i = 0; i < 3; ++i)
        scan(QStringLiteral("CD2")); // stock 1, quantity 3
    for (int i = 0; i < 3; ++i)
        scan(QStringLiteral("AB1")); // wholesale line
    priceList(page)->setCurrentIndex(0);
    press(Qt::Key_F9);
    // Stock may go negative: 1 - 3 = -2, and the movement row records old 1, quantity 3, new -2.
    EXPECT_EQ(stock(2), -2);
    EXPECT_EQ(folder.db().scalar(QStringLiteral("SELECT dValueold || ',' || dValue || ',' || "
                                                "dValuenew FROM tblLog2 WHERE dSN = 'CD2'")),
        QStringLiteral("1,3,-2"));
    // Two rows of this sale are counted with Lsong = 1.
    EXPECT_EQ(dbInt(QStringLiteral("SELECT count(*) FROM tblLog WHERE Lsong = 1")), 2);
}

TEST_F(SaveSale, RefusedAndCancelledSavesStoreNothing)
{
    open();
    // F9 on an empty page only shows a status message and writes nothing.
    press(Qt::Key_F9);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_TRUE(nothingStored());

    // With ask-before-saving ticked, F9 first shows a confirmation with OK and Cancel and OK as
    // the default.
    askBeforeSaving(page)->setChecked(true);
    scan(QStringLiteral("AB1"));
    msgs.clear();
    msgs.answer(MsgResult::Cancel);
    // Cancel stores nothing and the line stays on the page.
    press(Qt::Key_F9);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(
        msgs.last().text, QStringLiteral("คุณแน่ใจ หรือ ไม่ ว่าคุณต้องการ บันทึก การขายสินค้า ทั้งหมด !!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("ยืนยันการบันทึก"));
    EXPECT_EQ(msgs.last().buttons, MsgButtons::OkCancel);
    EXPECT_EQ(msgs.last().defaultButton, MsgResult::Ok);
    EXPECT_TRUE(nothingStored());
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);

    // OK saves: the counter moves to 1 and the page empties.
    msgs.answer(MsgResult::Ok);
    press(Qt::Key_F9);
    EXPECT_EQ(receiptCounter(), 1);
    EXPECT_EQ(saleGrid(page)->maxRows(), 0);
}

TEST_F(SaveSale, ProductDeletedBeforeTheSaveKeepsTheSale)
{
    open();
    scan(QStringLiteral("AB1"));
    scan(QStringLiteral("CD2"));
    typeInto(discountBox(page), QStringLiteral("5"));
    // The product is deleted from the database after it was scanned, so the page still holds a
    // line for it.
    folder.db().execute(QStringLiteral("DELETE FROM tblProduct WHERE PK = 1"));
    press(Qt::Key_F9);
    ASSERT_EQ(msgs.count(), 1);
    // The save is refused with an error naming AB1; nothing is stored, not even CD2's stock
    // change, and the page keeps its lines, total, discount text and no last receipt.
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("AB1")));
    EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_EQ(receiptCounter(), 0);
    EXPECT_EQ(rows("tblLog"), 0);
    EXPECT_EQ(rows("tblLog2"), 0);
    EXPECT_EQ(rows("tblRMoney"), 0);
    EXPECT_EQ(stock(2), 1);
    EXPECT_EQ(saleGrid(page)->maxRows(), 2);
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("155.50"));
    EXPECT_EQ(discountBox(page)->text(), QStringLiteral("5"));
    EXPECT_EQ(lastReceiptNo(), QString());
}

TEST_F(SaveSale, FailureAfterTheFirstStockChangeLeavesTheDatabaseAsItWas)
{
    open();
    scan(QStringLiteral("AB1"));
    scan(QStringLiteral("CD2"));
    typeInto(discountBox(page), QStringLiteral("5"));
    // Snapshot taken after the sale is on the page, so only the save itself can make the tables
    // differ.
    const QStringList before = dump(folder.db());
    HookGuard guard;
    int stockUpdates = 0;
    // The hook throws on the second stock update, after one product's stock has already changed
    // inside the save; an equal dump afterwards shows the whole save undone.
    Connection::setStatementHook([&](const QString &sql) {
        if (sql.startsWith(QLatin1String("UPDATE tblProduct")) && ++stockUpdates == 2)
            throw DbError(QStringLiteral("disk I/O error"));
    });
    press(Qt::Key_F9);
    // Cleared here rather than by the guard so the retry below runs without the fault.
    Connection::setStatementHook(nullptr);
    EXPECT_EQ(stockUpdates, 2);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("disk I/O error")));
    EXPECT_EQ(dump(folder.db()), before);
    EXPECT_EQ(saleGrid(page)->maxRows(), 2);
    EXPECT_NE(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));

    // The same sale saves once the fault is gone, under the first number.
    msgs.clear();
    // The retry gets INV-630500001, so the failed attempt's counter increase was undone as well.
    press(Qt::Key_F9);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(folder.db().scalar(QStringLiteral("SELECT DISTINCT Lno FROM tblLog")),
        QStringLiteral("INV-630500001"));
}

TEST_F(SaveSale, EnterInTheCashBoxSavesAndPrintsAfterTheCommit)
{
    int printed = 0;
    SalePage::Windows w;
    w.printReceipt = [&](QWidget *parent, const StoredSale &s) {
        ++printed;
        // The sale is stored and the page still holds it.
        EXPECT_EQ(parent, page);
        EXPECT_EQ(rows("tblLog"), 2);
        EXPECT_EQ(saleGrid(page)->maxRows(), 2);
        EXPECT_EQ(s.sale.lines.size(), 2);
        EXPECT_EQ(s.receiptNo, QStringLiteral("INV-630500001"));
        EXPECT_EQ(s.sale.cash, Currency::fromWhole(500));
        EXPECT_EQ(saleChange(s.sale)->format(), QStringLiteral("344.50"));
        EXPECT_EQ(changeLabel(page)->text(), QStringLiteral("344.50"));
        // Throwing here shows what a printing failure does after the commit.
        throw std::runtime_error("printer out of paper");
    };
    SalePage::setWindows(w);
    open();
    scan(QStringLiteral("AB1"));
    scan(QStringLiteral("CD2"));
    typeInto(cashBox(page), QStringLiteral("500"));
    // Enter in the cash box saves and then prints.
    QTest::keyClick(cashBox(page), Qt::Key_Return);
    // The receipt window is reset so later saves in this test do not print.
    SalePage::setWindows({});
    EXPECT_EQ(printed, 1);
    // A printing failure does not undo the sale.
    EXPECT_EQ(rows("tblLog"), 2);
    EXPECT_EQ(saleGrid(page)->maxRows(), 0);
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
    // The printing failure ends as exactly one message while the sale stays stored.
    ASSERT_EQ(msgs.count(), 1);

    // Without a receipt window F12 saves as F9 does.
    scan(QStringLiteral("CD2"));
    // With no receipt window set, F12 saves as F9 does, taking counter 2.
    press(Qt::Key_F12);
    EXPECT_EQ(receiptCounter(), 2);
}

TEST_F(SaveSale, DrawerOpensOncePerSaleAfterTheConfirmation)
{
    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    MapperGuard guard;
    QList<int> ports;
    // The mapper records each port number asked for and points the drawer at the pseudo-terminal,
    // so the bytes sent to the drawer can be read back.
    CashDrawer::setDeviceMapper([&](int n) {
        ports << n;
        return pty.slavePath();
    });
    // The switches here ask before saving, open the drawer and use port 2, as the confirmations
    // and the port recorded below show.
    setSwitches(true, true, "2");
    open();
    scan(QStringLiteral("AB1"));
    msgs.answer(MsgResult::Cancel);
    press(Qt::Key_F9);
    // Cancelling the confirmation must not ask for a port or write to the drawer.
    EXPECT_TRUE(ports.isEmpty()) << "a cancelled save leaves the drawer shut";
    EXPECT_EQ(pty.readAll(100), QByteArray());
    press(Qt::Key_F9);
    // The confirmed save asks for port 2 once and writes the drawer bytes once.
    EXPECT_EQ(ports, QList<int> { 2 });
    EXPECT_EQ(pty.readAll(), QByteArray("AAAAAAAAAA"));
    EXPECT_EQ(receiptCounter(), 1);
    scan(QStringLiteral("AB1"));
    press(Qt::Key_F9);
    EXPECT_EQ(pty.readAll(), QByteArray("AAAAAAAAAA"));
    // Three messages in all: the cancelled confirmation and the two accepted ones, with no drawer
    // warning.
    EXPECT_EQ(msgs.count(), 3) << "two confirmations and the first cancel, no warning";
}

TEST_F(SaveSale, MissingDrawerPortWarnsAfterTheSale)
{
    MapperGuard guard;
    const QString missing = folder.path() + QStringLiteral("/no-such-port");
    // Every port number maps to a path that does not exist, so opening the drawer fails.
    CashDrawer::setDeviceMapper([&](int) { return missing; });
    setSwitches(false, true, "1");
    open();
    scan(QStringLiteral("AB1"));
    press(Qt::Key_F9);
    // The sale is stored before the drawer is tried, and the failure only adds a status warning.
    EXPECT_EQ(receiptCounter(), 1);
    EXPECT_EQ(rows("tblLog"), 1);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้")));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
}

// The child of the crash test: saves sales on the given program folder until it is killed.
TEST_F(SaveSale, CrashChild)
{
    // The parent sets this variable to its program folder; in a normal run it is empty and the
    // test is skipped.
    const QString target = qEnvironmentVariable("KASMO_SALE_CRASH_CHILD");
    if (target.isEmpty())
        GTEST_SKIP() << "run by SaveSale.KilledInTheMiddleOfSavesLeavesWholeReceipts";
    // The child closes the database its own fixture opened and opens the parent's folder instead.
    ShopDatabase::close();
    ProgramFolder::setForTests(target);
    ASSERT_TRUE(ShopDatabase::open());
    open();
    // Runs until killed; each receipt has three lines and a discount of 3, so it writes three
    // tblLog rows, three tblLog2 rows and one tblRMoney row.
    for (;;) {
        scan(QStringLiteral("AB1"));
        scan(QStringLiteral("CD2"));
        scan(QStringLiteral("A_1"));
        typeInto(discountBox(page), QStringLiteral("3"));
        press(Qt::Key_F9);
    }
}

TEST_F(SaveSale, KilledInTheMiddleOfSavesLeavesWholeReceipts)
{
    // Inside the child this test is skipped, or it would start children of its own.
    if (!qEnvironmentVariableIsEmpty("KASMO_SALE_CRASH_CHILD"))
        GTEST_SKIP();
    ShopDatabase::close();
    // A killed child cannot remove the program folder its fixture made: it makes it in here.
    QTemporaryDir childTemp;
    ASSERT_TRUE(childTemp.isValid());
    // Each round waits for 15, 22 and then 29 more receipts, then 0, 3 and 6 ms more, so the kill
    // lands at different points of a save; 60 seconds bound each wait.
    for (int round = 0; round < 3; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KASMO_SALE_CRASH_CHILD"), folder.path());
        env.insert(QStringLiteral("TMPDIR"), childTemp.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=SaveSale.CrashChild") });
        ASSERT_TRUE(child.waitForStarted());
        // Let it store some receipts, then kill it at an arbitrary moment.
        QElapsedTimer t;
        t.start();
        const qint64 start = receiptCounter();
        while (receiptCounter() < start + 15 + round * 7 && t.elapsed() < 60000)
            QThread::msleep(5);
        QThread::msleep(round * 3);
        child.kill(); // SIGKILL
        child.waitForFinished();
        // Reaching the time limit means the child did not store enough sales.
        ASSERT_LT(t.elapsed(), 60000) << "the child stored too few sales";
    }

    Connection &db = folder.db();
    const qint64 receipts = dbInt(QStringLiteral("SELECT count(DISTINCT Lno) FROM tblLog"));
    EXPECT_GT(receipts, 30);
    // A counter value without its receipt's rows, or rows without a counter step, would make these
    // differ.
    EXPECT_EQ(receiptCounter(), receipts) << "a number taken is a receipt stored";
    // Every receipt has exactly three lines and exactly three movement rows, so no save was stored
    // in part.
    EXPECT_EQ(dbInt(QStringLiteral("SELECT count(*) FROM (SELECT Lno FROM tblLog GROUP BY Lno "
                                   "HAVING count(*) <> 3)")),
        0);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT count(*) FROM (SELECT dNo FROM tblLog2 GROUP BY dNo "
                                   "HAVING count(*) <> 3)")),
        0);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT count(DISTINCT dNo) FROM tblLog2")), receipts);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT count(*) FROM tblRMoney")), receipts);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT count(DISTINCT rNo) FROM tblRMoney")), receipts);
    // Each stored line has the movement row of its receipt and product.
    EXPECT_EQ(
        dbInt(QStringLiteral("SELECT count(*) FROM tblLog l WHERE NOT EXISTS "
                             "(SELECT 1 FROM tblLog2 m WHERE m.dNo = l.Lno AND m.dSN = l.Lsn)")),
        0);
    // Each receipt sells one unit of each product, so stock drops by the receipt count from 50, 1
    // and 9.
    EXPECT_EQ(stock(1), 50 - receipts);
    EXPECT_EQ(stock(2), 1 - receipts);
    EXPECT_EQ(stock(3), 9 - receipts);
    // The movement rows chain each product's stock from one sale to the next.
    EXPECT_EQ(dbInt(QStringLiteral(
                  "SELECT count(*) FROM tblLog2 a JOIN tblLog2 b ON b.dSN = a.dSN AND b.PK = "
                  "(SELECT min(PK) FROM tblLog2 c WHERE c.dSN = a.dSN AND c.PK > a.PK) "
                  "WHERE b.dValueold <> a.dValuenew")),
        0);
    (void)db;
}

TEST_F(SaveSale, OneSaveReadsTheMovementKeyOnceAndASecondSavePreparesNothingNew)
{
    open();
    HookGuard guard;
    QStringList statements;
    // The hook records every statement the connection runs during the save.
    Connection::setStatementHook([&](const QString &sql) { statements << sql; });
    const auto count = [&](const char *start) {
        int n = 0;
        for (const QString &s : statements)
            n += s.startsWith(QLatin1String(start)) ? 1 : 0;
        return n;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        scan(QStringLiteral("AB1"));
        scan(QStringLiteral("CD2"));
        scan(QStringLiteral("A_1"));
        // The prepared-statement count is read before the save so the second round can show it did
        // not grow.
        const int prepared = ShopDatabase::connection().statementsPrepared();
        statements.clear();
        press(Qt::Key_F9);
        ASSERT_EQ(msgs.count(), 0);
        // The movement key is read with one Max(PK) per save even though three movement rows are
        // inserted.
        EXPECT_EQ(count("SELECT Max(PK) FROM tblLog2"), 1);
        EXPECT_EQ(count("INSERT INTO tblLog2"), 3);
        EXPECT_EQ(count("INSERT INTO tblLog "), 3);
        if (round == 1) {
            // In the second round no statement is prepared anew; those of the first save are
            // reused.
            EXPECT_EQ(ShopDatabase::connection().statementsPrepared(), prepared)
                << "every statement of a save is kept from the first one";
        }
    }
    // Keys go on from one save to the next.
    EXPECT_EQ(folder.db().scalar(QStringLiteral("SELECT group_concat(PK, ',') FROM "
                                                "(SELECT PK FROM tblLog2 ORDER BY PK)")),
        QStringLiteral("1,2,3,4,5,6"));
}

TEST_F(SaveSale, DrawerStaysShutWhenTheSaleFails)
{
    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    MapperGuard guard;
    int opened = 0;
    CashDrawer::setDeviceMapper([&](int) {
        ++opened;
        return pty.slavePath();
    });
    setSwitches(false, true, "1");
    open();
    scan(QStringLiteral("AB1"));
    // Deleting the scanned product makes the save fail before anything is stored.
    folder.db().execute(QStringLiteral("DELETE FROM tblProduct WHERE PK = 1"));
    press(Qt::Key_F9);
    EXPECT_EQ(receiptCounter(), 0);
    // The mapper is never asked for a port, so a failed sale does not open the drawer.
    EXPECT_EQ(opened, 0) << "nothing stored, no drawer";
    EXPECT_EQ(pty.readAll(100), QByteArray());
}

// Another program (a backup tool) holds the file's write lock across F9: the refusal is told in
// Thai, the sale stays on the page and nothing is stored; once the lock goes, F9 saves it once.
TEST_F(SaveSale, AWriteLockHeldElsewhereRefusesTheSaleInThaiUntilItGoes)
{
    open();
    scan(QStringLiteral("AB1"));
    scan(QStringLiteral("CD2"));
    // The write lock on the database file is held by a second party while this connection stays
    // open.
    HeldWriteLock lock(folder.databasePath(), ShopDatabase::connection());
    ASSERT_TRUE(lock.held());
    press(Qt::Key_F9);
    ASSERT_EQ(msgs.count(), 1);
    // The refusal text is compared in full, and the page keeps both lines and the total 155.50.
    EXPECT_EQ(msgs.last().text,
        QStringLiteral("บันทึกการขายไม่สำเร็จ : ฐานข้อมูลกำลังถูกใช้งานอยู่ กรุณาลองใหม่อีกครั้ง"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_EQ(saleGrid(page)->maxRows(), 2);
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("155.50"));
    EXPECT_TRUE(nothingStored());

    // Once the lock is released, F9 saves once: counter 1, two lines, two movements and AB1 down
    // to 49.
    lock.release();
    msgs.clear();
    press(Qt::Key_F9);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
    EXPECT_EQ(receiptCounter(), 1);
    EXPECT_EQ(rows("tblLog"), 2);
    EXPECT_EQ(rows("tblLog2"), 2);
    EXPECT_EQ(stock(1), 49);
}

// Another program holds the write lock while the cashier clicks the ask-before-saving switch:
// the refusal is told once in Thai, the switch shows what row 5 still holds, nothing is written
// again, and once the lock goes F9 asks, or saves without asking, as row 5 says.
TEST_F(SaveSale, ARefusedAskSwitchShowsTheStoredOneAndF9FollowsIt)
{
    // Runs once with row 5 asking before saving and once with it not asking; the page is rebuilt
    // after the switches are written so the box shows row 5.
    for (const bool ask : { true, false }) {
        SCOPED_TRACE(ask ? "row 5 asks" : "row 5 does not ask");
        delete page;
        setSwitches(ask, false, "0");
        open();
        QCheckBox *box = askBeforeSaving(page);
        ASSERT_EQ(box->isChecked(), ask);
        int writes = 0;
        HookGuard guard;
        // Counts the attempts to write tblNumber, where the ask switch is kept.
        Connection::setStatementHook([&](const QString &sql) {
            if (sql.startsWith(QLatin1String("UPDATE tblNumber")))
                ++writes;
        });
        HeldWriteLock lock(folder.databasePath(), ShopDatabase::connection());
        ASSERT_TRUE(lock.held());
        msgs.clear();
        // Clicking the box tries one write to row 5; the lock refuses it with one message and the
        // box goes back to what row 5 still holds.
        clickTick(box);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("ฐานข้อมูลกำลังถูกใช้งานอยู่ กรุณาลองใหม่อีกครั้ง"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_EQ(box->isChecked(), ask);
        EXPECT_EQ(writes, 1);
        // Row 5's numA is 1 when it asks and 0 when it does not, and stays so.
        EXPECT_EQ(dbInt(QStringLiteral("SELECT numA FROM tblNumber WHERE nPK = 5")), ask ? 1 : 0);
        lock.release();
        Connection::setStatementHook(nullptr);

        scan(QStringLiteral("AB1"));
        msgs.clear();
        // F9 now follows row 5: when it asks, Cancel stores nothing; when it does not, the sale is
        // saved at once.
        if (ask)
            msgs.answer(MsgResult::Cancel);
        press(Qt::Key_F9);
        if (ask) {
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().title, QStringLiteral("ยืนยันการบันทึก"));
            EXPECT_TRUE(nothingStored());
        } else {
            EXPECT_EQ(msgs.count(), 0);
            EXPECT_EQ(receiptCounter(), 1);
        }
    }
}

// The database file renamed, or the whole data folder removed, while the page is open: a save
// would go into a file nobody finds again, so it is refused in Thai and the sale stays on the
// page. The file put back under its name takes the sale.
TEST_F(SaveSale, AFileMovedAwayUnderThePageRefusesTheSaleInThai)
{
    const QString refusal = QStringLiteral("บันทึกการขายไม่สำเร็จ : แฟ้มฐานข้อมูลถูกย้ายหรือลบไประหว่างที่"
                                           "โปรแกรมทำงาน บันทึกข้อมูลไม่ได้ โปรดปิดโปรแกรมแล้วเปิดใหม่");
    const QString path = folder.databasePath();
    open();

    scan(QStringLiteral("AB1"));
    // The file is renamed under the open page, so the save would write into a file no longer under
    // its name.
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".old")));
    press(Qt::Key_F9);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, refusal);
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
    // These counts go through the open connection, which still reads the renamed file.
    EXPECT_TRUE(nothingStored()); // read from the file itself, wherever it is now
    // With the file back under its name the same sale saves on the next F9.
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".old"), path));
    msgs.clear();
    press(Qt::Key_F9);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(receiptCounter(), 1);
    EXPECT_EQ(rows("tblLog"), 1);

    scan(QStringLiteral("CD2"));
    // Removing the whole data folder refuses the next sale in the same way, and the counter and
    // rows stay at the first sale's.
    ASSERT_TRUE(QDir(folder.path() + QStringLiteral("/data")).removeRecursively());
    press(Qt::Key_F9);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, refusal);
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
    EXPECT_NE(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
    EXPECT_EQ(receiptCounter(), 1);
    EXPECT_EQ(rows("tblLog"), 1);
}

// The month's receipt numbers run from 00000 to 99999 (after 99999 the counter shows 00000).
// Where every one of them is stored, F9 is refused in Thai, nothing is stored and the sale stays
// on the page; where one is still free it is given once, and the sale after it is refused. The
// numbers are stored in one of the places the counter looks (sale lines, bill discounts).
TEST_F(SaveSale, ASaleIsRefusedInThaiOnceEveryNumberOfTheMonthIsStored)
{
    struct Case
    {
        const char *what;
        const char *table;
        qint64 counter; // row 2's numA, month "05"
        int free; // the one number of May 2020 not stored; -1: none
        const char *given;
    };
    // A counter past 99999, such as 100037, has gone round; a free number may lie ahead of, behind
    // or at 00000 relative to the counter.
    const Case cases[] = {
        { "all stored, the counter at 99999", "tblRMoney", 99999, -1, nullptr },
        { "all stored, the counter gone round", "tblLog", 100037, -1, nullptr },
        { "only 00000 free, the counter at 99999", "tblLog", 99999, 0, "INV-630500000" },
        { "one free, the counter gone round", "tblRMoney", 100002, 54321, "INV-630554321" },
        { "one free behind the counter", "tblRMoney", 99990, 99995, "INV-630599995" },
    };
    Connection &db = folder.db();
    // One string with the counter, the row counts and the stock of every product, so a refused
    // save can be compared with the state before it.
    const auto state = [&] {
        return db
            .scalar(QStringLiteral(
                "SELECT (SELECT numA || '/' || numMon FROM tblNumber WHERE nPK = 2) || ' ' || "
                "(SELECT count(*) FROM tblLog) || ' ' || (SELECT count(*) FROM tblLog2) || ' ' || "
                "(SELECT count(*) FROM tblRMoney) || ' ' || "
                "(SELECT group_concat(PDvalue) FROM tblProduct)"))
            .toString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty written tables and the fixture's stock.
        for (const char *table : { "tblLog", "tblLog2", "tblRMoney" })
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        db.execute(QStringLiteral("UPDATE tblProduct SET PDvalue = 50 WHERE PK = 1"));
        db.execute(QStringLiteral("UPDATE tblProduct SET PDvalue = 1 WHERE PK = 2"));
        db.execute(QStringLiteral("UPDATE tblNumber SET numA = ?1, numMon = '05' WHERE nPK = 2"),
            { c.counter });
        // The recursive query makes the numbers 0 to 99999 as INV-6305 plus five digits and skips
        // the one bound to ?1; with -1 none is skipped and 100000 numbers are made.
        const QString month = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999), "
            "month(no) AS (SELECT 'INV-6305' || substr('0000' || i, -5) FROM n WHERE i <> ?1) ");
        if (QLatin1String(c.table) == QLatin1String("tblLog"))
            db.execute(month
                    + QStringLiteral(
                        "INSERT INTO tblLog (Lsn, Lname, Lvalue, Lsell, Ldate, Ldate2, "
                        "Lno) SELECT 'ZZ9', ' x', 1, 1, '2020-05-01 09:00:00', "
                        "'2020-05-01', no FROM month"),
                { c.free });
        else
            db.execute(month
                    + QStringLiteral("INSERT INTO tblRMoney (rMoney, rTime, rUser, rNo) "
                                     "SELECT 1, '2020-05-01 09:00:00', 'admin', no FROM month"),
                { c.free });
        // All 100000 numbers stored when none is free, otherwise 99999.
        ASSERT_EQ(rows(c.table), c.free < 0 ? 100000 : 99999);

        // The page is rebuilt so it starts from the counter and rows this case wrote.
        delete page;
        open();
        msgs.clear();
        // Where one number is free the first sale gets it, for example INV-630599995 with the
        // counter at 99990; that movement row is stored once.
        if (c.given) {
            scan(QStringLiteral("AB1"));
            press(Qt::Key_F9);
            EXPECT_EQ(msgs.count(), 0);
            EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("บันทึกแล้ว"));
            EXPECT_EQ(lastReceiptNo(), QString::fromLatin1(c.given));
            EXPECT_EQ(dbInt(QStringLiteral("SELECT count(*) FROM tblLog2 WHERE dNo = ?1"),
                          { QString::fromLatin1(c.given) }),
                1);
        }

        // With every number of the month now stored, this sale is refused and the state string
        // must not change.
        scan(QStringLiteral("AB1"));
        scan(QStringLiteral("CD2"));
        const QString before = state();
        press(Qt::Key_F9);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text,
            QStringLiteral("บันทึกการขายไม่สำเร็จ : เลขที่ใบเสร็จของเดือนนี้ถูกใช้ครบทุกเลขแล้ว"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_EQ(state(), before);
        EXPECT_EQ(saleGrid(page)->maxRows(), 2);
        EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("155.50"));
    }
}
