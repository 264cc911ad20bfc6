/*
 * Checks ProductSaveRules::check, which inspects an Entry against a temporary database seeded with
 * two products, and ProductSaveRules::value, which turns a checked Entry into a ProductValue.
 * check decides several things: whether the entry may be stored, which single refusal it gives and
 * which Field gets the focus, whether the code is cleared, which empty boxes take defaults, and
 * whether cleaning ran. Every test builds its Entry with newProduct, passes it through the
 * fixture's check, and then reads the returned Verdict. One test installs a statement hook that
 * throws, and TearDown removes it.
 */
#include "stock/ProductSaveRules.h"
#include "platform/db/Connection.h"
#include "shell/Messages.h"
#include "support/TempProgramFolder.h"
#include <gtest/gtest.h>

namespace {

using ProductSaveRules::Entry;
using ProductSaveRules::Field;
using ProductSaveRules::Verdict;

// Refusal texts are compared verbatim with Verdict::refusal, so the doubled blanks before the last
// words must stay exactly as written.
const QString kCodeEmpty = QStringLiteral("กรุณาระบุ ( รหัสสินค้า (บาร์โค้ด) ) ที่ต้องการ  ก่อนเริ่มบันทึก");
// The prefix refusal is the only one that sets clearsCode, and it is the only case where the code
// comes back empty.
const QString kPrefix
    = QStringLiteral("ในการระบุ รหัสเอง ไม่สามารถ มีคำว่า ( PD- ) ได้ โปรดตั้งเป็นอย่างอื่น  ....");
const QString kNameEmpty = QStringLiteral("กรุณาระบุ ( ชื่อสินค้า ) ที่ต้องการ  ก่อนเริ่มบันทึก");
const QString kPriceEmpty = QStringLiteral("กรุณาระบุ ( ราคาขายปกติ ) ที่ต้องการ  ก่อนเริ่มบันทึก");
// Builds the refusal for a box holding a bad number by putting the box's caption, as
// ProductSaveRules::caption gives it, into a fixed frame.
QString notANumber(const char *caption)
{
    return QStringLiteral("ช่อง ( ") + QString::fromUtf8(caption)
        + QStringLiteral(" ) ต้องเป็นตัวเลขที่ถูกต้อง กรุณาแก้ไข  ก่อนเริ่มบันทึก");
}
// The code is framed by two blanks on each side, and it appears as it will be stored: " A'B1 " is
// reported as AB1.
QString inUse(const char *code)
{
    return QStringLiteral("มี รหัสสินค้า [  ") + QString::fromUtf8(code)
        + QStringLiteral("  ] อยู่ในระบบแล้ว กรุณาแก้ไขใหม่..");
}

// A new product as the owner fills in the required boxes; every other box as the editor opens
// (the wholesale quantity 5, its price 0).
Entry newProduct(const char *code, const char *name, const char *price)
{
    // Fields not set here keep their defaults, so pk stays 0 and value() later carries that 0
    // through.
    Entry e;
    e.code = QString::fromUtf8(code);
    e.name = QString::fromUtf8(name);
    e.price = QString::fromUtf8(price);
    // The wholesale quantity and price match what the editor shows when it opens, so the rules see
    // the same input a fresh save would give them.
    e.wholesaleQuantity = QStringLiteral("5");
    e.wholesalePrice = QStringLiteral("0");
    return e;
}

// Products 1 "AB1" (a typed code) and 2 "PD-670000005" (an automatic one).
class ProductSaveRulesTest : public ::testing::Test
{
protected:
    // Product 1 holds a typed code that the duplicate cases collide with; product 2 holds a PD-
    // code stored with PAuto 1.
    void SetUp() override
    {
        folder.db().execute(
            QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname, PDsell, PAuto) VALUES "
                           "(1, 'AB1', 'สบู่เหลว', 120, 0), (2, 'PD-670000005', 'ยาสีฟัน', 12.5, 1)"));
    }
    // Clearing the hook here stops a throwing hook set by one test from failing the statements of
    // later tests.
    void TearDown() override { Connection::setStatementHook(nullptr); }

    // A fresh ProductStore is made on each call, so the duplicate lookup sees the rows as they are
    // at that moment.
    Verdict check(const Entry &e)
    {
        ProductStore store(folder.db());
        return ProductSaveRules::check(e, store);
    }

    TempProgramFolder folder;
};

TEST_F(ProductSaveRulesTest, RefusalsInOrderWithTheirMessagesAndBoxes)
{
    struct Case
    {
        const char *name;
        Entry entry;
        QString refusal;
        Field focus;
        // This field is compared with v.entry.code, which shows whether a refusal left the code as
        // typed, cleaned it or cleared it.
        const char *codeAfter; // the code box after the refusal
    };
    // Takes e by value, writes one box through the reference that e.text(f) returns, and gives
    // back the copy; nesting two calls sets two boxes.
    auto with = [](Entry e, Field f, const char *text) {
        e.text(f) = QString::fromUtf8(text);
        return e;
    };
    // The automatic switch is on and the code box holds its placeholder text, so the prefix test
    // is skipped and the empty name is refused next.
    Entry automatic = newProduct("ระบบอัตโนมัติ", "", "5");
    automatic.autoCode = true;
    // Editing product 2 with its own stored automatic code unchanged: the PD- code passes both the
    // prefix test and the duplicate test.
    Entry storedAutomatic = newProduct("PD-670000005", "", "5");
    storedAutomatic.pk = 2;
    storedAutomatic.loadedCode = storedAutomatic.code;
    storedAutomatic.storedAutoCode = true;
    // Editing product 2 but typing ab1, which matches product 1 without regard to letter case, so
    // the duplicate refusal names ab1.
    Entry changed = newProduct("ab1", "น้ำ", "5");
    changed.pk = 2;
    changed.loadedCode = QStringLiteral("PD-670000005");
    // The cases follow check's order, and only the first refusal is reported: "typed PD-" also has
    // an empty name and price, yet only the prefix is named. Bad numbers are reported in box
    // order, and the duplicate code comes last.
    const Case cases[] = {
        { "nothing typed", newProduct("", "", ""), kCodeEmpty, Field::Code, "" },
        { "blank code", newProduct("   ", "น้ำ", "5"), kCodeEmpty, Field::Code, "   " },
        { "code of nothing but ' % *", newProduct("'%*", "น้ำ", "5"), kCodeEmpty, Field::Code,
            "'%*" },
        { "typed PD-", newProduct("XPD-1", "", ""), kPrefix, Field::Code, "" },
        { "typed pd-", newProduct("1pd-", "น้ำ", "5"), kPrefix, Field::Code, "" },
        { "PD- once cleaned", newProduct("P'D-9", "น้ำ", "5"), kPrefix, Field::Code, "" },
        { "other letter cases pass", newProduct("Pd-1", "", "5"), kNameEmpty, Field::Name, "Pd-1" },
        { "an automatic code skips the prefix", automatic, kNameEmpty, Field::Name, "ระบบอัตโนมัติ" },
        { "a stored automatic code too", storedAutomatic, kNameEmpty, Field::Name, "PD-670000005" },
        { "name of nothing but ' % *", newProduct("N1", " %* ", "5"), kNameEmpty, Field::Name,
            "N1" },
        { "no price", newProduct("N1", "น้ำ", ""), kPriceEmpty, Field::Price, "N1" },
        { "a point for a price", newProduct("N1", "น้ำ", " . "), kPriceEmpty, Field::Price, "N1" },
        { "bad price", newProduct("N1", "น้ำ", "1.2.3"), notANumber("ราคาขายปกติ (บาท)"),
            Field::Price, "N1" },
        { "bad stock", with(newProduct("N1", "น้ำ", "5"), Field::Stock, "1.5"),
            notANumber("คงเหลือเริ่มต้น"), Field::Stock, "N1" },
        { "bad low-stock limit", with(newProduct("N1", "น้ำ", "5"), Field::LowLimit, "1-2"),
            notANumber("เตือนเมื่อสินค้าเหลือน้อยกว่า"), Field::LowLimit, "N1" },
        { "bad special price 1", with(newProduct("N1", "น้ำ", "5"), Field::Special1, "1e3"),
            notANumber("ราคาขายพิเศษ 1 (บาท)"), Field::Special1, "N1" },
        { "special price 2 too long",
            with(newProduct("N1", "น้ำ", "5"), Field::Special2, "1234567890123456"),
            notANumber("ราคาขายพิเศษ 2 (บาท)"), Field::Special2, "N1" },
        { "a price beyond money", newProduct("N1", "น้ำ", "999999999999999"), Msg::MoneyTooLarge,
            Field::Price, "N1" },
        { "a wholesale price beyond money",
            with(newProduct("N1", "น้ำ", "5"), Field::WholesalePrice, "922337203685478"),
            Msg::MoneyTooLarge, Field::WholesalePrice, "N1" },
        { "bad wholesale quantity",
            with(newProduct("N1", "น้ำ", "5"), Field::WholesaleQuantity, "2.5"),
            notANumber("เมื่อซื้อครบ (?) ได้ราคาส่ง"), Field::WholesaleQuantity, "N1" },
        { "bad wholesale price", with(newProduct("N1", "น้ำ", "5"), Field::WholesalePrice, "1-"),
            notANumber("กำหนดราคาส่ง"), Field::WholesalePrice, "N1" },
        { "the first bad number is named",
            with(with(newProduct("N1", "น้ำ", "5"), Field::WholesalePrice, "2x"), Field::Stock, "y"),
            notANumber("คงเหลือเริ่มต้น"), Field::Stock, "N1" },
        { "another product's code", newProduct("ab1", "น้ำ", "5"), inUse("ab1"), Field::Code,
            "ab1" },
        { "named as it will be stored", newProduct(" A'B1 ", "น้ำ", "5"), inUse("AB1"), Field::Code,
            " A'B1 " },
        { "a changed product taking another's code", changed, inUse("ab1"), Field::Code, "ab1" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Verdict v = check(c.entry);
        EXPECT_FALSE(v.mayBeStored());
        EXPECT_EQ(v.refusal, c.refusal);
        EXPECT_EQ(v.focus, c.focus);
        // The code is cleared only for the prefix refusal, which is why those cases expect an
        // empty codeAfter.
        EXPECT_EQ(v.clearsCode, c.refusal == kPrefix);
        EXPECT_EQ(v.entry.code, QString::fromUtf8(c.codeAfter));
        // A refusal returns the entry uncleaned, so "'%*" and " A'B1 " come back exactly as typed.
        EXPECT_FALSE(v.cleaned);
        EXPECT_FALSE(v.failure.has_value());
        // Only the duplicate code comes after the defaults.
        if (c.refusal.startsWith(QStringLiteral("มี รหัสสินค้า")))
            EXPECT_FALSE(v.defaulted.isEmpty());
        else
            EXPECT_TRUE(v.defaulted.isEmpty());
    }
}

TEST_F(ProductSaveRulesTest, ItsOwnCodeInAnyCaseIsNoDuplicate)
{
    struct Case
    {
        const char *name;
        int pk;
        const char *loaded, *typed;
    };
    // The first two cases compare the typed code with loadedCode without regard to letter case, so
    // ab1 against AB1 counts as the product's own code.
    const Case cases[] = {
        { "unchanged", 1, "AB1", "AB1" }, { "another letter case", 1, "AB1", "ab1" },
        { "unchanged, not counted", 3, "AB1", "AB1" }, // as loaded: never looked up
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Entry e = newProduct(c.typed, "สบู่", "120");
        e.pk = c.pk;
        e.loadedCode = QString::fromUtf8(c.loaded);
        EXPECT_TRUE(check(e).mayBeStored());
    }
}

// The defaults take the boxes the owner left empty or at nothing, in their order, whatever the
// wholesale switch: the stock, the cost and the limit 0, the wholesale quantity 5, the wholesale
// and special prices the normal price as typed.
TEST_F(ProductSaveRulesTest, DefaultsForTheBoxesLeftEmpty)
{
    struct Case
    {
        const char *price, *stock, *cost, *limit, *qty, *wholesalePrice, *special2, *special1;
        const char *after[8]; // the same boxes after the defaults
        QList<Field> defaulted;
    };
    // Trace of the second case: cost "0.00" becomes "0", quantity "0" becomes "5", and wholesale
    // price "0", special 2 "." and special 1 "0.00" each become "0.", the price exactly as typed.
    // The third case keeps quantity "00" but replaces special 1 "0".
    const Case cases[] = {
        { "25", "", "", "", "", "", "", "", { "25", "0", "0", "0", "5", "25", "25", "25" },
            { Field::Stock, Field::Cost, Field::LowLimit, Field::WholesaleQuantity,
                Field::WholesalePrice, Field::Special2, Field::Special1 } },
        { "0.", "7", "0.00", "3", "0", "0", ".", "0.00",
            { "0.", "7", "0", "3", "5", "0.", "0.", "0." },
            { Field::Cost, Field::WholesaleQuantity, Field::WholesalePrice, Field::Special2,
                Field::Special1 } },
        { "30", "", "", "", "00", "0.0", "12", "0", { "30", "0", "0", "0", "00", "30", "12", "30" },
            { Field::Stock, Field::Cost, Field::LowLimit, Field::WholesalePrice,
                Field::Special1 } },
        { "19.5", "4", ".", "1", "8", "17", "18", "00",
            { "19.5", "4", "0", "1", "8", "17", "18", "19.5" }, { Field::Cost, Field::Special1 } },
        // A cost that reads as no number at all is nothing: it becomes 0, not a refusal.
        { " 12 ", " 3 ", "abc", " 2 ", " 6 ", " 11 ", " 10 ", " 9 ",
            { " 12 ", " 3 ", "0", " 2 ", " 6 ", " 11 ", " 10 ", " 9 " }, { Field::Cost } },
    };
    // This is the order in which the defaults are applied and reported in defaulted. Price is
    // listed only so that its text is written and checked.
    const Field order[] = { Field::Price, Field::Stock, Field::Cost, Field::LowLimit,
        Field::WholesaleQuantity, Field::WholesalePrice, Field::Special2, Field::Special1 };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n++);
        Entry e = newProduct("DEF1", "ทดสอบ", c.price);
        const char *typed[] = { c.price, c.stock, c.cost, c.limit, c.qty, c.wholesalePrice,
            c.special2, c.special1 };
        // Every box is written by Field, which overwrites the quantity and wholesale price that
        // newProduct set.
        for (int i = 0; i < 8; ++i)
            e.text(order[i]) = QString::fromUtf8(typed[i]);
        const Verdict v = check(e);
        // If the entry is refused, the refusal text is printed so a failing case shows why.
        EXPECT_TRUE(v.mayBeStored()) << v.refusal.toStdString();
        EXPECT_EQ(v.defaulted, c.defaulted);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(v.entry.text(order[i]), QString::fromUtf8(c.after[i])) << i;
    }
}

TEST_F(ProductSaveRulesTest, TheCodeNameAndDescriptionAreCleanedAndStoredTrimmed)
{
    // Cleaning drops the quote, percent and asterisk characters: the code becomes "  XY9  " in the
    // entry, and value() then trims it to XY9.
    Entry e = newProduct("  X'Y%9*  ", "  น้ำ  'ดื่ม*  ", "12.5");
    e.description = QStringLiteral(" ขวด % เล็ก ");
    e.group = QStringLiteral("-");
    e.place = QStringLiteral("ตู้เย็น ");
    e.unit = QStringLiteral("แพ็ค ");
    e.stock = QStringLiteral("24");
    e.cost = QStringLiteral("9.75");
    e.lowLimit = QStringLiteral("6");
    e.wholesale = true;
    e.wholesaleQuantity = QStringLiteral("12");
    e.wholesalePrice = QStringLiteral("11");
    e.special1 = QStringLiteral("12");
    // The leading blank does not stop the text from parsing: value() reads it as 115000 units.
    e.special2 = QStringLiteral(" 11.5");
    e.picture = QStringLiteral("i1.jpg");
    const Verdict v = check(e);
    ASSERT_TRUE(v.mayBeStored());
    EXPECT_TRUE(v.cleaned);
    EXPECT_TRUE(v.defaulted.isEmpty());
    // The boxes show the cleaning; blanks stay until the store.
    EXPECT_EQ(v.entry.code, QStringLiteral("  XY9  "));
    EXPECT_EQ(v.entry.name, QStringLiteral("  น้ำ  ดื่ม  "));
    EXPECT_EQ(v.entry.description, QStringLiteral(" ขวด  เล็ก "));

    // Money is counted in ten-thousandths. Cost "9.75" gives 9.75 × 10000 = 97500 units, and price
    // "12.5" gives 125000.
    const ProductValue p = ProductSaveRules::value(v.entry);
    EXPECT_EQ(p.pk, 0);
    EXPECT_FALSE(p.autoCode);
    EXPECT_EQ(p.code, QStringLiteral("XY9"));
    EXPECT_EQ(p.name, QStringLiteral("น้ำ  ดื่ม"));
    EXPECT_EQ(p.description, QStringLiteral("ขวด  เล็ก"));
    EXPECT_EQ(p.group, QStringLiteral("-"));
    EXPECT_EQ(p.place, QStringLiteral("ตู้เย็น ")); // lookup names as typed
    EXPECT_EQ(p.unit, QStringLiteral("แพ็ค "));
    EXPECT_EQ(p.stock, 24);
    EXPECT_EQ(p.cost, Currency::fromUnits(97500));
    EXPECT_EQ(p.sell, Currency::fromUnits(125000));
    EXPECT_EQ(p.lowLimit, 6);
    EXPECT_EQ(p.special1, Currency::fromWhole(12));
    EXPECT_EQ(p.special2, Currency::fromUnits(115000));
    EXPECT_TRUE(p.wholesale);
    EXPECT_EQ(p.wholesaleQty, std::optional<qint64>(12));
    EXPECT_EQ(p.wholesalePrice, Currency::fromWhole(11));
    EXPECT_EQ(p.picture, QStringLiteral("i1.jpg"));

    // A wholesale quantity that is no number is stored as none.
    e.wholesaleQuantity = QStringLiteral("x");
    EXPECT_EQ(ProductSaveRules::value(e).wholesaleQty, std::nullopt);
}

// A duplicate count the database refuses stops the save after the defaults; nothing is cleaned.
TEST_F(ProductSaveRulesTest, AFailedDuplicateCountStopsAfterTheDefaults)
{
    // The hook throws only for the duplicate count query, so every earlier step of check completes
    // before the failure.
    Connection::setStatementHook([](const QString &sql) {
        if (sql.contains(QStringLiteral("count(*) FROM tblProduct")))
            throw DbError(QStringLiteral("disk I/O error"));
    });
    // The failure comes before cleaning, so "N'1" stays as typed. The six defaulted boxes are
    // stock, cost, limit, wholesale price and both special prices; quantity 5 is already set and
    // is not among them.
    const Verdict v = check(newProduct("N'1", "น้ำ", "5"));
    ASSERT_TRUE(v.failure.has_value());
    EXPECT_EQ(v.failure->text(), QStringLiteral("disk I/O error"));
    EXPECT_FALSE(v.mayBeStored());
    EXPECT_TRUE(v.refusal.isEmpty());
    EXPECT_EQ(v.defaulted.size(), 6);
    EXPECT_EQ(v.entry.stock, QStringLiteral("0"));
    EXPECT_FALSE(v.cleaned);
    EXPECT_EQ(v.entry.code, QStringLiteral("N'1"));
}

TEST_F(ProductSaveRulesTest, EveryNumberBoxIsNamedByItsCaption)
{
    // The price and cost captions are listed too. A cost that is not a number is never refused,
    // because it becomes 0.
    const std::pair<Field, const char *> captions[] = {
        { Field::Stock, "คงเหลือเริ่มต้น" },
        { Field::Price, "ราคาขายปกติ (บาท)" },
        { Field::Cost, "ราคาต้นทุน (บาท)" },
        { Field::LowLimit, "เตือนเมื่อสินค้าเหลือน้อยกว่า" },
        { Field::Special1, "ราคาขายพิเศษ 1 (บาท)" },
        { Field::Special2, "ราคาขายพิเศษ 2 (บาท)" },
        { Field::WholesaleQuantity, "เมื่อซื้อครบ (?) ได้ราคาส่ง" },
        { Field::WholesalePrice, "กำหนดราคาส่ง" },
    };
    for (const auto &[field, caption] : captions)
        EXPECT_EQ(ProductSaveRules::caption(field), QString::fromUtf8(caption)) << caption;
}

} // namespace
