// The data side of returns on a temporary shop, with bills written straight into tblLog.
#include "sale/Returns.h"
#include "ReturnsFixture.h"
#include <gtest/gtest.h>

namespace {

// Every test gets a fresh temporary shop with four receipts: A has two plain lines at price type
// 1, B carries a discount, C is wholesale, and "INV-6705000" is a shorter number that the other
// three begin with. The later checks show the starting stock: AB1 at 50, CD2 at 1 and EF3 at 9.
class ReturnsData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shop.addProducts();
        // Bill A: two lines, no discount, price type 1, sold by "somchai".
        shop.addLine("INV-67050001", "AB1", 5, 10.0, { .user = "somchai", .priceType = 1 });
        shop.addLine("INV-67050001", "CD2", 2, 35.5, { .user = "somchai", .priceType = 1 });
        // Bill B: discount 15 on its first line and a discount row.
        shop.addLine("INV-67050002", "AB1", 3, 120.0, { .discount = 15 });
        shop.addLine("INV-67050002", "EF3", 1, 20.0);
        shop.addDiscount("INV-67050002", 15);
        // Bill C: wholesale.
        shop.addLine("INV-67050003", "AB1", 4, 90.0, { .wholesale = true });
        // Another receipt whose number only looks like the others.
        shop.addLine("INV-6705000", "EF3", 7, 20.0);
    }

    // Every call in the tests goes through this connection, so all reads and writes land in this
    // test's own shop.
    Connection &db() { return shop.db(); }
    // The fixed user and time come back word for word in every expected movement row, as
    // "2024-06-01 09:15:00" and "admin".
    ReturnStamp stamp() const
    {
        return { QStringLiteral("admin"), QDateTime(QDate(2024, 6, 1), QTime(9, 15, 0)) };
    }

    ReturnShop shop;
};

// Typed text is trimmed and compared without case. '%' and '_' count as plain characters, so
// "INV-%" finds nothing, and "INV-6705000" finds only its own bill and never the longer numbers
// that start with it.
TEST_F(ReturnsData, LoadMatchesTheWholeNumberInAnyCaseAndNeverAsAPattern)
{
    struct Case
    {
        const char *typed;
        const char *found; // nullptr: no bill
    };
    const Case cases[] = {
        { "INV-67050001", "INV-67050001" },
        { "  inv-67050001 ", "INV-67050001" },
        { "INV-6705000", "INV-6705000" },
        { "INV-%", nullptr },
        { "INV-6705000_", nullptr },
        { "INV-67050001' OR '1'='1", nullptr },
        { "", nullptr },
        { "INV-99999999", nullptr },
    };
    // Streaming c.typed into each check names the failing case; the ASSERT stops the test at the
    // first case that should find a bill but doesn't.
    for (const Case &c : cases) {
        const auto bill = loadBill(db(), QString::fromUtf8(c.typed));
        if (!c.found) {
            EXPECT_FALSE(bill.has_value()) << c.typed;
            continue;
        }
        ASSERT_TRUE(bill.has_value()) << c.typed;
        EXPECT_EQ(bill->number, QString::fromUtf8(c.found)) << c.typed;
    }
}

TEST_F(ReturnsData, LoadReadsLinesDiscountWholesaleAndPriceType)
{
    const auto a = loadBill(db(), QStringLiteral("INV-67050001"));
    ASSERT_TRUE(a);
    ASSERT_EQ(a->lines.size(), 2);
    EXPECT_EQ(a->lines[0].code, QStringLiteral("AB1"));
    EXPECT_EQ(a->lines[0].name, QStringLiteral(" สบู่ AB1"));
    EXPECT_EQ(a->lines[0].quantity, 5);
    EXPECT_EQ(a->lines[0].price, Currency::fromWhole(10));
    // A Currency unit is a ten-thousandth of a baht, so 35.50 is 355000 units.
    EXPECT_EQ(a->lines[1].price, Currency::fromUnits(355000));
    EXPECT_EQ(a->lines[1].unit, QStringLiteral("แพ็ค"));
    // Bill A was written with no discount and no wholesale flag but with price type 1, and these
    // three checks read exactly those options back.
    EXPECT_TRUE(a->discount.isZero());
    EXPECT_FALSE(a->wholesale);
    EXPECT_EQ(a->priceType, 1);

    const auto b = loadBill(db(), QStringLiteral("INV-67050002"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->discount, Currency::fromWhole(15));
    EXPECT_TRUE(loadBill(db(), QStringLiteral("INV-67050003"))->wholesale);
}

TEST_F(ReturnsData, WholeBillPutsEveryLineBackAndDeletesTheBillOnly)
{
    // The stock is set below zero on purpose. The return still adds the returned quantity, so -4 +
    // 3 gives the -1 checked below.
    shop.setStock("AB1", -4); // a negative stock is raised just the same
    // A movement row already exists with key 7, so the return's two rows must take 8 and 9, and
    // the list holds 3 rows in all.
    shop.addMovement(7);
    // The result is the number of lines put back. Both tblLog lines and the tblRMoney row of bill
    // B go, while bill A stays whole.
    EXPECT_EQ(returnWholeBill(db(), QStringLiteral("INV-67050002"), stamp()), 2);

    EXPECT_EQ(shop.count("tblLog", "Lno", "INV-67050002"), 0);
    EXPECT_EQ(shop.count("tblRMoney", "rNo", "INV-67050002"), 0);
    EXPECT_EQ(shop.count("tblLog", "Lno", "INV-67050001"), 2);
    EXPECT_EQ(shop.stock("AB1"), -1);
    EXPECT_EQ(shop.stock("EF3"), 10);

    const auto moves = shop.movements();
    ASSERT_EQ(moves.size(), 3);
    // The row reads: key, type 3, code, the product's two text fields, the time, the bill, stock
    // before, quantity and stock after, then the user. Here that is -4, 3 and -1; for EF3 it is 9
    // + 1 = 10.
    EXPECT_EQ(moves[1],
        QStringLiteral("8|3|AB1|สบู่ AB1|des AB1|2024-06-01 09:15:00|INV-67050002|-4|3|-1|admin"));
    EXPECT_EQ(moves[2],
        QStringLiteral("9|3|EF3|ยางลบ EF3|des EF3|2024-06-01 09:15:00|INV-67050002|9|1|10|admin"));
}

// The return is refused because EF3 no longer exists. AB1 stands before EF3 on the bill, yet its
// stock stays at 50, so no part of the bill is applied.
TEST_F(ReturnsData, WholeBillWithAGoneProductChangesNothing)
{
    db().execute(QStringLiteral("DELETE FROM tblProduct WHERE PDsn = 'EF3'"));
    try {
        returnWholeBill(db(), QStringLiteral("INV-67050002"), stamp());
        FAIL() << "no refusal";
    } catch (const MissingProduct &e) {
        EXPECT_EQ(e.code, QStringLiteral("EF3"));
    }
    EXPECT_EQ(shop.count("tblLog", "Lno", "INV-67050002"), 2);
    EXPECT_EQ(shop.count("tblRMoney", "rNo", "INV-67050002"), 1);
    EXPECT_EQ(shop.stock("AB1"), 50);
    EXPECT_TRUE(shop.movements().isEmpty());
}

// The hook throws on the second movement insert, after the first line is already done. Everything
// must roll back: the lines, the stock and the movements.
TEST_F(ReturnsData, WholeBillFailingMidwayRollsBack)
{
    int inserts = 0;
    Connection::setStatementHook([&](const QString &sql) {
        if (sql.startsWith(QStringLiteral("INSERT INTO tblLog2")) && ++inserts == 2)
            throw DbError(QStringLiteral("disk full"));
    });
    EXPECT_THROW(returnWholeBill(db(), QStringLiteral("INV-67050001"), stamp()), DbError);
    // The hook belongs to the class and not to this connection, so it is cleared here before any
    // later statement runs.
    Connection::setStatementHook({});
    EXPECT_EQ(shop.count("tblLog", "Lno", "INV-67050001"), 2);
    EXPECT_EQ(shop.stock("AB1"), 50);
    EXPECT_TRUE(shop.movements().isEmpty());
}

// Returning 2 of the 5 units gives stock 50 + 2 = 52. The first test movement gets key 1.
TEST_F(ReturnsData, PartOfALineKeepsTheRestAsSold)
{
    const auto bill = loadBill(db(), QStringLiteral("INV-67050001"));
    const QStringList before = shop.storedLines("INV-67050001");
    const LineReturn r = returnBillLine(db(), bill->number, bill->lines[0].key, 2, stamp());
    EXPECT_EQ(r.remaining, 3);
    EXPECT_EQ(r.stockBefore, 50);
    EXPECT_EQ(shop.stock("AB1"), 52);

    // Only the quantity field of the first stored line may change, from 5 to 3. All other fields
    // and the second line stay exactly as they were.
    QStringList expected = before;
    expected[0].replace(QStringLiteral("|5|10.00|"), QStringLiteral("|3|10.00|"));
    EXPECT_EQ(shop.storedLines("INV-67050001"), expected);
    ASSERT_EQ(shop.movements().size(), 1);
    EXPECT_EQ(shop.movements()[0],
        QStringLiteral("1|3|AB1|สบู่ AB1|des AB1|2024-06-01 09:15:00|INV-67050001|50|2|52|admin"));
    // What the customer finally paid: 3 x 10.00 + 2 x 35.50.
    EXPECT_EQ(shop.billSum("INV-67050001"), 101.0);
}

TEST_F(ReturnsData, WholeLinesGoUntilTheBillIsEmpty)
{
    // A zero-money row is added for bill A so the test can watch it being removed.
    db().execute(QStringLiteral("INSERT INTO tblRMoney (rMoney, rTime, rUser, rNo) "
                                "VALUES (0, '2024-05-01 10:00:00', 'admin', 'INV-67050001')"));
    const auto bill = loadBill(db(), QStringLiteral("INV-67050001"));
    // Returning all 2 units of CD2 leaves 0 on that line and removes the bill's tblRMoney row,
    // even though the AB1 line is still there at 5 x 10 = 50.
    EXPECT_EQ(returnBillLine(db(), bill->number, bill->lines[1].key, 2, stamp()).remaining, 0);
    EXPECT_EQ(shop.count("tblRMoney", "rNo", "INV-67050001"), 0);
    EXPECT_EQ(shop.billSum("INV-67050001"), 50.0);
    returnBillLine(db(), bill->number, bill->lines[0].key, 5, stamp());
    EXPECT_EQ(shop.count("tblLog", "Lno", "INV-67050001"), 0);
    // Both stocks rise by what came back: AB1 goes from 50 + 5 to 55, and CD2 from 1 + 2 to 3.
    EXPECT_EQ(shop.stock("AB1"), 55);
    EXPECT_EQ(shop.stock("CD2"), 3);
    EXPECT_EQ(shop.movements().size(), 2);
    // The line is gone: a second try is refused.
    EXPECT_THROW(returnBillLine(db(), bill->number, bill->lines[0].key, 1, stamp()), ReturnRefused);
}

// Each refusal is checked: a discounted bill, a wholesale bill, quantity 0, 6 of 5 units, and a
// key that belongs to another bill. After all of them the bill still sums to 5 x 10 + 2 x 35.50 =
// 121.
TEST_F(ReturnsData, SingleLineRefusalsChangeNothing)
{
    const auto a = loadBill(db(), QStringLiteral("INV-67050001"));
    const auto b = loadBill(db(), QStringLiteral("INV-67050002"));
    const auto c = loadBill(db(), QStringLiteral("INV-67050003"));
    struct Case
    {
        QString bill;
        qint64 key;
        qint64 qty;
    };
    const Case cases[] = {
        { b->number, b->lines[1].key, 1 }, // discount
        { c->number, c->lines[0].key, 1 }, // wholesale
        { a->number, a->lines[0].key, 0 }, { a->number, a->lines[0].key, 6 },
        { a->number, b->lines[1].key, 1 }, // a line of another bill
    };
    for (const Case &k : cases)
        EXPECT_THROW(returnBillLine(db(), k.bill, k.key, k.qty, stamp()), ReturnRefused) << k.qty;
    // CD2 is deleted only after the loop, so none of the cases above is refused because of a
    // missing product.
    db().execute(QStringLiteral("DELETE FROM tblProduct WHERE PDsn = 'CD2'"));
    EXPECT_THROW(returnBillLine(db(), a->number, a->lines[1].key, 1, stamp()), MissingProduct);
    EXPECT_EQ(shop.storedLines("INV-67050001").size(), 2);
    EXPECT_EQ(shop.billSum("INV-67050001"), 121.0);
    EXPECT_EQ(shop.stock("AB1"), 50);
    EXPECT_TRUE(shop.movements().isEmpty());
}

} // namespace

// A stored row with key 41 is given type 1, so the final query, which keeps only type 3, leaves it
// out. The return reads the highest key just once and numbers its two rows 42 and 43.
TEST_F(ReturnsData, AReturnReadsTheMovementKeyOnceAndKeysFollowOn)
{
    int maxReads = 0;
    Connection::setStatementHook([&](const QString &sql) {
        if (sql.startsWith(QLatin1String("SELECT Max(PK) FROM tblLog2")))
            ++maxReads;
    });
    db().execute(QStringLiteral("INSERT INTO tblLog2 (PK, dType, dTime) VALUES (41, 1, 'x')"));
    const int lines = returnWholeBill(db(), QStringLiteral("INV-67050001"), stamp());
    Connection::setStatementHook(nullptr);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(maxReads, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(PK, ',') FROM (SELECT PK FROM "
                                         "tblLog2 WHERE dType = 3 ORDER BY PK)")),
        QStringLiteral("42,43"));
}
