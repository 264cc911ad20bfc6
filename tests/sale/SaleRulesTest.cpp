/*
 * Tests the sale rules below the page without any widgets: code cleaning, product lookup in a
 * temporary program folder's database, the wholesale price rule, totals with a discount, money
 * rounding, and the receipt and other counters and switches kept in tblNumber. Each fixture owns a
 * TempProgramFolder, so every test gets its own database. ProductLookup adds three products, and
 * ReceiptCounter writes and reads counter row 2 directly. The plain TEST cases call the rule
 * functions with values built inside the test.
 */
#include "sale/SaleRules.h"
#include "SaleFixture.h"
#include "platform/ui/Clock.h"
#include "sale/Counters.h"
#include "sale/Sale.h"
#include <gtest/gtest.h>

namespace {
// Reads a decimal text as Currency, so cases can be written as literals such as "9.5".
Currency money(const char *t)
{
    return Currency::fromText(QString::fromLatin1(t));
}

class ProductLookup : public ::testing::Test
{
protected:
    // AB1 carries every price and the wholesale rule (from 3 pieces at 9). A_1 shows that _ is an
    // ordinary character. X9 points at unit 77.
    void SetUp() override
    {
        addTestUnits(folder.db());
        addTestProduct(folder.db(),
            { .pk = 1,
                .code = "AB1",
                .name = "Alpha",
                .sell = 10,
                .special1 = 11,
                .special2 = 12,
                .cost = 7,
                .wholesale = true,
                .wholesaleQty = 3,
                .wholesalePrice = 9,
                .stock = 5 });
        addTestProduct(folder.db(), { .pk = 2, .code = "A_1", .name = "Under", .sell = 20 });
        addTestProduct(
            folder.db(), { .pk = 3, .code = "X9", .name = "NoUnit", .sell = 30, .unit = 77 });
    }
    TempProgramFolder folder;
};
} // namespace

TEST(SaleRules, CleaningTakesOutQuotePercentAndStar)
{
    EXPECT_EQ(cleanProductCode(QStringLiteral("a'b%c*")), QStringLiteral("abc"));
    // Only the quote, percent and star are removed; blanks, underscores and brackets stay, and
    // cleaning does not trim.
    EXPECT_EQ(cleanProductCode(QStringLiteral(" 12_[3] ")), QStringLiteral(" 12_[3] "));
    EXPECT_EQ(trimBlanks(QStringLiteral("  ab c  ")), QStringLiteral("ab c"));
}

TEST_F(ProductLookup, MatchesExactlyIgnoringCaseAndBlanks)
{
    // Surrounding blanks and lower case still find AB1, and the unit key comes back resolved to
    // its name.
    const auto p = findProductByCode(folder.db(), QStringLiteral("  ab1 "));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pk, 1);
    EXPECT_EQ(p->code, QStringLiteral("AB1"));
    EXPECT_EQ(p->unit, QStringLiteral("ชิ้น"));
    EXPECT_EQ(p->wholesaleQty, 3);
    EXPECT_EQ(p->price(PriceType::Special2), money("12"));
}

TEST_F(ProductLookup, WildcardsAndBracketsAreOrdinaryCharacters)
{
    // "A_1" names its own product and never the pattern that would also match "AB1".
    auto p = findProductByCode(folder.db(), QStringLiteral("A_1"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pk, 2);
    // None of these is a whole code. A_ and _B1 would reach other codes only if _ were a wildcard,
    // A% and AB are prefixes, [ is a lone bracket, and x9 finds nothing even though an X9 product
    // is set up with unit 77.
    for (const char *code : { "A_", "_B1", "[", "A%", "AB", "x9" })
        EXPECT_FALSE(findProductByCode(folder.db(), QString::fromLatin1(code))) << code;
}

TEST(SaleRules, WholesaleRule)
{
    SaleProduct p;
    p.sell = money("10");
    p.special1 = money("9.5");
    p.wholesalePrice = money("8");
    EXPECT_FALSE(wholesaleRule(p, 5, PriceType::Normal)) << "switch off: the rule does nothing";
    p.wholesale = true;
    EXPECT_EQ(wholesaleRule(p, 99, PriceType::Normal)->colour, ListPriceColour)
        << "an empty wholesale quantity is never reached";
    // Below 3 pieces the price comes from the chosen price type with the list colour. From 3
    // pieces it is the wholesale 8 whatever the type, with the wholesale colour.
    p.wholesaleQty = 3;
    struct Case
    {
        qint64 qty;
        PriceType type;
        const char *price;
        unsigned colour;
    } cases[] = {
        { 2, PriceType::Normal, "10", ListPriceColour },
        { 2, PriceType::Special1, "9.5", ListPriceColour },
        { 3, PriceType::Normal, "8", WholesaleColour },
        { 4, PriceType::Special1, "8", WholesaleColour },
    };
    for (const Case &c : cases) {
        const auto r = wholesaleRule(p, c.qty, c.type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->unitPrice, money(c.price)) << c.qty;
        EXPECT_EQ(r->colour, c.colour) << c.qty;
    }
    // The two colour constants are pinned to their stored values.
    EXPECT_EQ(WholesaleColour, 10395607u);
    EXPECT_EQ(ListPriceColour, 10211533u);
}

TEST(SaleRules, TotalsAndDiscount)
{
    // In every case the lines of 120 and 35.50 total 155.50.
    const QList<Currency> lines { money("120"), money("35.50") };
    struct Case
    {
        const char *discount;
        DiscountType type;
        const char *total, *text8, *net;
    } cases[] = {
        { "", DiscountType::Baht, "155.50", "0.00", "155.50" },
        { "10", DiscountType::Percent, "155.50", "15.55", "139.95" },
        { "20", DiscountType::Baht, "155.50", "20.00", "135.50" },
        { "200", DiscountType::Baht, "155.50", "200.00", "-44.50" },
        { "0", DiscountType::Baht, "155.50", "0.00", "155.50" },
        // The discount is rounded to the satang once; the net is the total less that.
        { "33", DiscountType::Percent, "155.50", "51.32", "104.18" },
    };
    // A 200 baht discount gives a net of -44.50, since the net is not clamped. For 33 %, 155.50 ×
    // 0.33 = 51.315, which rounds to 51.32, and 155.50 - 51.32 = 104.18.
    for (const Case &c : cases) {
        const SaleTotals t
            = computeTotals(lines, discountFigureFromText(QString::fromLatin1(c.discount)), c.type);
        EXPECT_EQ(t.total.format(), QString::fromLatin1(c.total)) << c.discount;
        EXPECT_EQ(t.discount.format(), QString::fromLatin1(c.text8)) << c.discount;
        EXPECT_EQ(t.net.format(), QString::fromLatin1(c.net)) << c.discount;
    }
}

// The totals round as shown with Currency::asShown; reading the money format's text back gives
// the very same amounts: halves away from zero, on both sides of zero, small and large.
TEST(SaleRules, RoundingAsShownIsTheMoneyFormatReadBack)
{
    struct Case
    {
        // Units are ten-thousandths of a baht, as the case comments show: 1250 is 0.125.
        qint64 units, shown;
    } cases[] = {
        { 0, 0 },
        { 1250, 1300 }, // 0.125 -> 0.13
        { -1250, -1300 },
        { 1249, 1200 },
        { -1249, -1200 },
        { 1251, 1300 },
        { 50, 100 }, // 0.005 -> 0.01
        { -50, -100 },
        { 49, 0 },
        { -49, 0 },
        { 513150, 513200 }, // 33 % of 155.50
        { -445000, -445000 },
        { 9999950, 10000000 },
        { 12345678901250, 12345678901300 },
        { -12345678901250, -12345678901300 },
    };
    for (const Case &c : cases) {
        const Currency v = Currency::fromUnits(c.units);
        EXPECT_EQ(v.asShown().units(), c.shown) << c.units;
        EXPECT_EQ(Currency::fromText(v.format()), v.asShown()) << c.units;
    }
    // Every unit from -30.0000 to 30.0000 is checked one by one.
    for (qint64 u = -300000; u <= 300000; ++u) {
        const Currency v = Currency::fromUnits(u);
        ASSERT_EQ(Currency::fromText(v.format()), v.asShown()) << u;
    }
    // Over most of the qint64 range, in large strides, the values within about 50 units of each
    // stride point test the half-way boundary of 0.005.
    for (qint64 u = -9000000000000000; u <= 9000000000000000; u += 7777777777777)
        for (const qint64 d : { -50, -49, 0, 49, 50, 51 }) {
            const Currency v = Currency::fromUnits(u + d);
            ASSERT_EQ(Currency::fromText(v.format()), v.asShown()) << u + d;
        }
}

TEST(SaleRules, NetIsRoundedAsTheMoneyFormatShowsIt)
{
    // 0.125 shows as 0.13 (halves away from zero): the net is that shown figure.
    const SaleTotals t
        = computeTotals({ Currency::fromUnits(1250) }, Currency(), DiscountType::Baht);
    EXPECT_EQ(t.net, money("0.13"));
}

namespace {
class ReceiptCounter : public ::testing::Test
{
protected:
    // Writes the receipt counter row nPK 2: numA is the last count given, and numMon is the month
    // it belongs to.
    void setRow(qint64 numA, const char *numMon)
    {
        folder.db().execute(
            QStringLiteral("UPDATE tblNumber SET numA = ?1, numMon = ?2 WHERE nPK = 2"),
            { numA, QString::fromLatin1(numMon) });
    }
    std::pair<qint64, QString> row()
    {
        Recordset rs
            = folder.db().query(QStringLiteral("SELECT numA, numMon FROM tblNumber WHERE nPK = 2"));
        return { rs.integer(0), rs.text(1) };
    }
    TempProgramFolder folder;
};
} // namespace

TEST_F(ReceiptCounter, Steps)
{
    struct Case
    {
        qint64 numA;
        const char *numMon;
        QDate today;
        const char *receipt;
        qint64 storedA;
        const char *storedMon;
    } cases[] = {
        { 57, "04", { 2020, 5, 14 }, "INV-630500001", 1, "05" },
        { 57, "05", { 2021, 5, 3 }, "INV-640500058", 58, "05" }, // May of last year continues
        { 0, "00", { 2020, 12, 1 }, "INV-631200001", 1, "12" }, // after a reset
        { 99998, "05", { 2020, 5, 1 }, "INV-630599999", 99999, "05" },
        { 99999, "05", { 2020, 5, 1 }, "INV-630500000", 100000, "05" },
        { 3, "01", { 2057, 1, 9 }, "INV-000100004", 4, "01" },
    };
    // In the same month the count continues from numA + 1, while a different stored month, or 00,
    // restarts it at 1. The number is INV- plus two year digits, two month digits and the last
    // five digits of the count, 13 characters in all, so 99999 + 1 is written 00000 while numA
    // keeps 100000. The year digits run 63 for 2020, 64 for 2021 and 00 for 2057.
    for (const Case &c : cases) {
        setRow(c.numA, c.numMon);
        const QString no = takeReceiptNo(folder.db(), c.today);
        EXPECT_EQ(no, QString::fromLatin1(c.receipt));
        EXPECT_EQ(no.size(), 13);
        EXPECT_EQ(row().first, c.storedA) << c.receipt;
        EXPECT_EQ(row().second, QString::fromLatin1(c.storedMon)) << c.receipt;
    }
}

// 20/11/2026 is year "69", month "11". Every case starts from empty sale, discount and
// movement tables, with its numbers stored in the column it names.
TEST_F(ReceiptCounter, ANumberStillStoredIsNeverGivenAgain)
{
    struct Case
    {
        const char *what;
        qint64 numA;
        const char *numMon;
        const char *table;
        const char *column;
        QStringList stored;
        const char *receipt;
        qint64 storedA;
    } cases[] = {
        { "back from December", 1, "12", "tblLog", "Lno", { "INV-691100001", "INV-691100002" },
            "INV-691100003", 3 },
        { "only its discount row is left", 0, "00", "tblRMoney", "rNo", { "INV-691100001" },
            "INV-691100002", 2 },
        { "returned whole: only its movements are left", 1, "12", "tblLog2", "dNo",
            { "INV-691100007", "INV-691100001" }, "INV-691100008", 8 },
        { "stored in small letters", 1, "10", "tblLog", "Lno", { "inv-691100001", "inv-691100004" },
            "INV-691100005", 5 },
        { "a free number keeps the count", 2, "11", "tblLog", "Lno",
            { "INV-691100001", "INV-691100002", "INV-691100009" }, "INV-691100003", 3 },
        { "other months and years do not count", 0, "10", "tblLog", "Lno",
            { "INV-691100001", "INV-691200009", "INV-701100009", "INV-681100009" }, "INV-691100002",
            2 },
        { "goods-received numbers do not count", 0, "10", "tblLog2", "dNo", { "SA-691100001" },
            "INV-691100001", 1 },
    };
    Connection &db = folder.db();
    // A free next number is given as it is (numA 2 gives 3 even though 9 is stored). A next number
    // already stored in any of the three tables, in either letter case, makes the count jump past
    // the highest stored number of that year and month, so 7 and 1 give 8. Other months, other
    // years and other prefixes are ignored.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : { "tblLog", "tblRMoney", "tblLog2" })
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // tblLog2 rows need their own PK, which is counted up here.
        int key = 0;
        for (const QString &no : c.stored) {
            const QString table = QLatin1String(c.table);
            if (table == QLatin1String("tblLog"))
                db.execute(QStringLiteral("INSERT INTO tblLog (Lsn, Lname, Lvalue, Lsell, Ldate, "
                                          "Ldate2, Lno) VALUES ('AB1', ' x', 1, 1, "
                                          "'2026-11-01 09:00:00', '2026-11-01', ?1)"),
                    { no });
            else if (table == QLatin1String("tblRMoney"))
                db.execute(QStringLiteral("INSERT INTO tblRMoney (rMoney, rTime, rUser, rNo) "
                                          "VALUES (1, '2026-11-01 09:00:00', 'admin', ?1)"),
                    { no });
            else
                db.execute(QStringLiteral("INSERT INTO tblLog2 (PK, dType, dTime, dNo) "
                                          "VALUES (?1, 3, '2026-11-01 09:00:00', ?2)"),
                    { ++key, no });
        }
        setRow(c.numA, c.numMon);
        EXPECT_EQ(takeReceiptNo(db, { 2026, 11, 20 }), QString::fromLatin1(c.receipt));
        // The row ends at the given count, with the month 11.
        EXPECT_EQ(row(), std::make_pair(c.storedA, QStringLiteral("11")));
    }
}

TEST_F(ReceiptCounter, OtherCountersKeepCountingAcrossMonths)
{
    folder.db().execute(
        QStringLiteral("UPDATE tblNumber SET numA = 41, numMon = '00' WHERE nPK = 3"));
    // Row 3, whose month is 00, still continues from 41 to 42 and keeps its 00 when the last
    // argument is false.
    EXPECT_EQ(
        takeCounter(folder.db(), CounterRowId::ProductCodeCounter, { 2020, 5, 1 }, false), 42);
    EXPECT_EQ(folder.db().scalar(QStringLiteral("SELECT numMon FROM tblNumber WHERE nPK = 3")),
        QStringLiteral("00"));
}

TEST_F(ReceiptCounter, SwitchRows)
{
    writeSaveConfirmSwitch(folder.db(), false);
    EXPECT_FALSE(readSwitch(folder.db(), CounterRowId::SaveConfirmSwitch));
    writeSaveConfirmSwitch(folder.db(), true);
    EXPECT_TRUE(readSwitch(folder.db(), CounterRowId::SaveConfirmSwitch));
    // A numA of 7 still reads as on, and the port is taken from numMon.
    folder.db().execute(
        QStringLiteral("UPDATE tblNumber SET numA = 7, numMon = '3' WHERE nPK = 6"));
    const DrawerSetting d = readDrawerSetting(folder.db());
    EXPECT_TRUE(d.on);
    EXPECT_EQ(d.port, QStringLiteral("3"));
}
