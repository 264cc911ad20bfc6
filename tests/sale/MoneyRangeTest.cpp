// Amounts beyond what money holds never reach the screen or the database: the step is refused
// in Thai and the page keeps what it showed.
#include "PageFixture.h"
#include "shell/Messages.h"

namespace {

class MoneyRangeTest : public SalePageTest
{
protected:
    void SetUp() override
    {
        SalePageTest::SetUp();
        Connection &db = folder.db();
        addTestProduct(db,
            { .pk = 10,
                .code = "BIG",
                .name = "ทองคำแท่ง",
                .sell = 500000000000000.0,
                .cost = 1,
                .stock = 20 });
        // One ten-thousandth of a baht beyond the largest amount, as another program may store.
        addTestProduct(db,
            { .pk = 11,
                .code = "OVER",
                .name = "ราคาผิด",
                .sell = 922337203685477.5808,
                .stock = 5 });
        addTestProduct(
            db, { .pk = 12, .code = "TEN", .name = "ที่ดิน", .sell = 10000000000000.0, .stock = 5 });
    }

    void expectOneMoneyRefusal()
    {
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, Msg::MoneyTooLarge);
        EXPECT_EQ(msgs.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
        msgs.clear();
    }
};

TEST_F(MoneyRangeTest, ASecondUnitBeyondMoneyIsRefusedAndTheSaleSavedAsShown)
{
    open();
    scan(QStringLiteral("BIG"));
    ASSERT_EQ(msgs.count(), 0);
    ASSERT_EQ(totalLabel(page)->text(), QStringLiteral("500,000,000,000,000.00"));

    scan(QStringLiteral("BIG")); // two would be 1,000,000,000,000,000.00
    expectOneMoneyRefusal();
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
    EXPECT_EQ(cell(4, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(7, 1), QStringLiteral("500000000000000"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("500,000,000,000,000.00"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("500,000,000,000,000.00"));
    EXPECT_EQ(codeBox(page)->text(), QString());

    // The sale on the page is the one stored: one unit at its price.
    press(Qt::Key_F9);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT COUNT(*) FROM tblLog")), 1);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT Lvalue FROM tblLog")), 1);
    EXPECT_EQ(folder.db().scalar(QStringLiteral("SELECT Lsell FROM tblLog")).toDouble(),
        500000000000000.0);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT COUNT(*) FROM tblLog2")), 1);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT dValue FROM tblLog2")), 1);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT PDvalue FROM tblProduct WHERE PK = 10")), 19);
}

TEST_F(MoneyRangeTest, AStoredPriceBeyondMoneyIsRefusedNotShownNegative)
{
    open();
    scan(QStringLiteral("AB1"));
    ASSERT_EQ(totalLabel(page)->text(), QStringLiteral("120.00"));
    scan(QStringLiteral("OVER"));
    expectOneMoneyRefusal();
    EXPECT_EQ(saleGrid(page)->maxRows(), 1);
    EXPECT_EQ(cell(1, 1), QStringLiteral("AB1"));
    EXPECT_EQ(totalLabel(page)->text(), QStringLiteral("120.00"));
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("120.00"));
    EXPECT_EQ(lineCountLabel(page)->text(), SalePage::lineCountText(1));

    press(Qt::Key_F9);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT COUNT(*) FROM tblLog")), 1);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT COUNT(*) FROM tblLog WHERE Lsn = 'OVER'")), 0);
    EXPECT_EQ(dbInt(QStringLiteral("SELECT PDvalue FROM tblProduct WHERE PK = 11")), 5);
}

// A large total's percentage is taken in one step: 99 % of 10,000,000,000,000.00 is no amount
// beyond money, though the total times 99 would be.
TEST_F(MoneyRangeTest, APercentDiscountOfALargeTotal)
{
    open();
    scan(QStringLiteral("TEN"));
    choose(discountKind(page), 0);
    QTest::keyClicks(discountBox(page), QStringLiteral("99"));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(netLabel(page)->text(), QStringLiteral("100,000,000,000.00"));
    EXPECT_EQ(shownDiscount(page), QStringLiteral("9,900,000,000,000.00"));
}

} // namespace
