/*
 * Exercises Currency, an amount held as a whole count of ten-thousandths (its units), and the Val
 * and toWholeNumber readers of numbers in text. fromDouble and parse round to the fourth decimal
 * half-even, while format and formatWhole round what they show with halves away from zero and
 * group thousands with commas. Sums, products and readings that would leave ±INT64_MAX units throw
 * MoneyOutOfRange instead of wrapping. The money cases are checked against roundHalfEven of a long
 * double product, and toWholeNumber against reading the same text as money and rounding that.
 */
#include "records/Currency.h"
#include "records/Val.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

TEST(Currency, SaleArithmeticAsTheCounterShowsIt)
{
    // 120.00 + 35.50 is 155.50, and ten percent of it is exactly 15.55. So the net 139.95 and 200
    // less the net, 60.05, carry no rounding at all.
    const Currency total = Currency::fromText("120.00") + Currency::fromText("35.50");
    EXPECT_EQ(total.format(), "155.50");
    const Currency discount = total.percent(10.0);
    EXPECT_EQ(discount.format(), "15.55");
    const Currency net = total - discount;
    EXPECT_EQ(net.format(), "139.95");
    EXPECT_EQ((Currency::fromWhole(200) - net).format(), "60.05");
}

// One table row: an amount, and the texts it must show as with two decimals and in whole baht.
struct FormatCase
{
    double value;
    const char *twoDecimals;
    const char *whole;
};

class CurrencyFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(CurrencyFormat, Shows)
{
    // The table shows halves going away from zero when shown: 2.345 and -2.345 show as 2.35 and
    // -2.35, and 0.5 shows whole as 1. An amount that shows as zero carries no minus sign and
    // gives no whole text.
    const auto c = Currency::fromDouble(GetParam().value);
    EXPECT_EQ(c.format(), QString::fromUtf8(GetParam().twoDecimals));
    EXPECT_EQ(c.formatWhole(), QString::fromUtf8(GetParam().whole));
    // The amount shown is the one its text reads back as.
    EXPECT_EQ(c.asShown().units(), Currency::fromText(c.format()).units());
}

// 999.999 carries into a new comma group as 1,000.00, and 1234567.891 shows whole as 1,234,568.
INSTANTIATE_TEST_SUITE_P(Table, CurrencyFormat,
    ::testing::Values(FormatCase { -5, "-5.00", "-5" }, FormatCase { 2.345, "2.35", "2" },
        FormatCase { 2.355, "2.36", "2" }, FormatCase { -2.345, "-2.35", "-2" },
        FormatCase { 0, "0.00", "" }, FormatCase { 1250, "1,250.00", "1,250" },
        FormatCase { 1234567.891, "1,234,567.89", "1,234,568" }, FormatCase { 0.5, "0.50", "1" },
        FormatCase { -0.004, "0.00", "" }, FormatCase { 999.999, "1,000.00", "1,000" },
        FormatCase { -100000, "-100,000.00", "-100,000" }));

TEST(Currency, FromDoubleRoundsHalfEvenAtTheFourthDecimal)
{
    // 1.00005 gives about 10000.5 units and keeps the even 10000. 1.00015 gives about 10001.5 and
    // rises to the even 10002, and the negative amount mirrors it.
    EXPECT_EQ(Currency::fromDouble(1.00005).units(), 10000);
    EXPECT_EQ(Currency::fromDouble(1.00015).units(), 10002);
    EXPECT_EQ(Currency::fromDouble(-1.00015).units(), -10002);
}

// Every stored amount rounds as the long product rounds it: around halves and whole numbers
// of ten-thousandths, on both sides of zero, near the largest amounts and beyond them.
TEST(Currency, FromDoubleAgreesWithTheLongProductEverywhere)
{
    // The seeds are the limits of a 32-bit count of units, both zeros, and ±1e12, which is 1e16
    // units and well inside int64.
    std::vector<double> values { 0.0, -0.0, 2147483647.0 / 10000, 2147483648.0 / 10000,
        -2147483648.0 / 10000, 1e12, -1e12 };
    // n walks from -3,000,000 to 3,000,000 in steps of 7919, about 758 values. Each gets seven
    // fractions of a unit at, just below and just above a half or a whole, which makes 21 values
    // per n.
    for (long long n = -3000000; n <= 3000000; n += 7919)
        for (const double part :
            { 0.0, 0.5, 0.4999999, 0.5000001, 0.499999, 0.500001, 0.9999999 }) {
            const double units = double(n) + part;
            values.push_back(units / 10000);
            // The neighbouring doubles on either side catch a product that lands a hair off a tie.
            values.push_back(std::nextafter(units / 10000, 1e300));
            values.push_back(std::nextafter(units / 10000, -1e300));
        }
    // The fixed seed makes every run draw the same 200,000 amounts.
    std::mt19937_64 random(36);
    std::uniform_real_distribution<double> money(-250000.0, 250000.0);
    for (int i = 0; i < 200000; ++i)
        values.push_back(std::round(money(random) * 100000) / 100000);
    for (const double v : values)
        ASSERT_EQ(Currency::fromDouble(v).units(), roundHalfEven((long double)v * 10000.0L)) << v;
}

TEST(Currency, ParsesShownText)
{
    // Spaces around the text and grouping commas are accepted, while letters, an empty text or a
    // lone sign give no value. Past four decimals the text rounds half-even: 1.23455 ties and goes
    // to the even 12346, 1.23445 ties and stays at 12344, and 1.234451 lies past the tie and rises
    // to 12345.
    struct
    {
        const char *text;
        bool ok;
        int64_t units;
    } cases[] = {
        { "1,250.00 ", true, 12500000 },
        { " 35.5", true, 355000 },
        { "-5.00", true, -50000 },
        { "0", true, 0 },
        { "", false, 0 },
        { "abc", false, 0 },
        { "12abc", false, 0 },
        { "1.23455", true, 12346 },
        { "1.23445", true, 12344 },
        { "1.234451", true, 12345 },
        { ".5", true, 5000 },
        { "-", false, 0 },
    };
    for (const auto &c : cases) {
        const auto p = Currency::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(p.has_value(), c.ok) << c.text;
        if (p) {
            EXPECT_EQ(p->units(), c.units) << c.text;
        }
    }
    // plain drops the grouping and the trailing zeros, so 12,500,000 units show as 1250. fromText
    // gives 0 for text that parse refuses.
    EXPECT_EQ(Currency::fromText("1,250.00 ").plain(), "1250");
    EXPECT_EQ(Currency::fromText("x").units(), 0);
}

TEST(Currency, ProductOfAmountsIsExact)
{
    // 19.99 × 3 and 0.1 × 3 are worked on units, so 59.97 and 0.3 come out with no binary-fraction
    // error.
    EXPECT_EQ((Currency::fromText("19.99") * Currency::fromWhole(3)).format(), "59.97");
    EXPECT_EQ((Currency::fromText("0.1") * int64_t(3)).plain(), "0.3");
}

TEST(Val, ReadsTheLeadingNumber)
{
    struct
    {
        // Val reads as far as a number goes and skips spaces inside it, so " 1 2 " is 12. It stops
        // at a comma (1,250 is 1) and accepts a sign, a leading point and an exponent; "4e", with
        // no exponent digits, reads 4.
        const char *text;
        double value;
    } cases[] = { { "12abc", 12 }, { "", 0 }, { "abc", 0 }, { " 1 2 ", 12 }, { "-3.5x", -3.5 },
        { "1,250", 1 }, { "2e3", 2000 }, { ".25", 0.25 }, { "+7", 7 }, { "4e", 4 } };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Val, WholeNumbersOfGridQuantities)
{
    bool ok = false;
    EXPECT_EQ(toWholeNumber("3", &ok), 3);
    EXPECT_TRUE(ok);
    // Halves round to even, so 2.5 gives 2 and 3.5 gives 4. Grouping commas are read, and an empty
    // text gives 0 with ok false.
    EXPECT_EQ(toWholeNumber("2.5"), 2);
    EXPECT_EQ(toWholeNumber("3.5"), 4);
    EXPECT_EQ(toWholeNumber("1,000"), 1000);
    EXPECT_EQ(toWholeNumber("", &ok), 0);
    EXPECT_FALSE(ok);
}

// The whole-number reading of its own gives what reading the text as money and rounding that
// gave, for every text: the same number and the same verdict.
TEST(Val, WholeNumbersReadAsTheyWereReadThroughMoney)
{
    // This is the reference reading. Text that parse refuses, or that is out of range, counts as
    // no number; otherwise the units are divided by 10000 and rounded half-even. So "3.49995" is
    // 34999.5 units, stored as the even 35000, and 3.5 then rounds to 4, although the text read
    // directly would round to 3.
    const auto throughMoney = [](const QString &text, bool *ok) -> int64_t {
        std::optional<Currency> c;
        try {
            c = Currency::parse(text);
        } catch (const MoneyOutOfRange &) { }
        *ok = c.has_value();
        return c ? roundHalfEven((long double)c->units() / 10000.0L) : 0;
    };
    std::vector<QString> texts;
    for (const char *text :
        { "", " ", "\t", "\n", "0", "-0", "+0", "007", "3", "-3", "+3", " 3 ", "1,000", "1,2,3",
            ",5", ",", "1 000", "- 5", "5-", "--5", "+-5", "+", "-", ".", "..", "1..2", "1.2.3",
            ".5", "-.5", "5.", "-5.", "0.5", "1.5", "2.5", "3.5", "-0.5", "-1.5", "-2.5", "-3.5",
            "2.4999", "2.49995", "3.49995", "2.49994", "2.499950001", "2.4999500000000000000000001",
            "0.00005", "0.00015", "0.000050", "1.23455", "2.5000000000000000001", "2.50001", "1e5",
            "1E5", "1d5", "0x10", "abc", "12abc", "abc12", "1/2", "½", "²", "١٢٣", "１２", "1.5e0",
            "922337203685477", "922337203685477.4999", "922337203685477.5", "922337203685477.5807",
            "922337203685477.58065", "922337203685477.58075", "922337203685477.5808",
            "922,337,203,685,477.5807", "922337203685478", "-922337203685477.5807",
            "-922337203685477.5808", "922337203685476.99995", "922337203685476.99996",
            "9223372036854775807", "9223372036854775808", "99999999999999999999",
            "-99999999999999999999", "999999999999999999999999999999.5" })
        texts.push_back(QString::fromUtf8(text));
    // Thai digits: a whole number, one with a point, a signed one, a grouped one and one past the
    // range.
    for (const char *text : { "๑๒๓", "๑.๕", "๒.๕", "-๓.๕", "๑,๐๐๐", "๙๒๒๓๓๗๒๐๓๖๘๕๔๗๘" })
        texts.push_back(QString::fromUtf8(text));
    // Around "12" go a no-break space, an em space, an ideographic space and a zero-width space.
    for (const char16_t blank : { u'\u00a0', u'\u2003', u'\u3000', u'\u200b' })
        texts.push_back(QString(QChar(blank)) + QStringLiteral("12") + QChar(blank));
    // Halves, ties at the fourth decimal and the edge of the range, with either sign.
    for (const char *whole :
        { "", "0", "1", "2", "9", "922337203685476", "922337203685477", "922337203685478" })
        for (const char *fraction : { "", ".", ".0", ".4999", ".49995", ".499950", ".499951",
                 ".49985", ".5", ".5000", ".50005", ".500051", ".50005000001", ".5001", ".5807",
                 ".58065", ".58070001", ".58075", ".5808", ".9999", ".99994", ".99995", ".99996" })
            for (const char *sign : { "", "-", "+" })
                texts.push_back(QString::fromUtf8(sign) + QString::fromUtf8(whole)
                    + QString::fromUtf8(fraction));
    // Many more made of the characters that matter, in every order.
    const QString alphabet = QStringLiteral("0123456789.,+- 5๕e\u00a0x");
    // The seed is fixed. Each text is 0 to 24 characters drawn from an alphabet that mixes ASCII
    // digits, a Thai five, signs, commas, spaces, 'e' and 'x'.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    for (int n = 0; n < 200000; ++n) {
        QString text;
        for (int k = length(random); k > 0; --k)
            text += alphabet[pick(random)];
        texts.push_back(text);
    }
    int numbers = 0;
    for (const QString &text : texts) {
        bool wasOk = false;
        const int64_t was = throughMoney(text, &wasOk);
        // Starting ok at the opposite of the expected verdict makes the check fail if
        // toWholeNumber leaves ok untouched.
        bool ok = !wasOk; // the reading must set it either way
        ASSERT_EQ(toWholeNumber(text, &ok), was) << text.toStdString();
        ASSERT_EQ(ok, wasOk) << text.toStdString();
        numbers += ok;
    }
    EXPECT_GT(numbers, 10000); // the made texts are numbers often enough to compare
}

// The edges of the range: ±922,337,203,685,477.5807 baht. Every operation that would leave it
// throws instead of wrapping round to the other sign, and one that stays inside is exact.
TEST(Currency, LeavingTheRangeThrowsInsteadOfWrapping)
{
    // max is INT64_MAX units, and min is its negation, one unit above the int64 minimum. The range
    // is therefore symmetric, and min - 0.0001 is refused even though int64 could hold it.
    const Currency max = Currency::fromUnits(INT64_MAX);
    const Currency min = -max;
    const Currency unit = Currency::fromUnits(1);
    // half is 5e18 units, so two of them make 1e19, past INT64_MAX (about 9.22e18).
    const Currency half = Currency::fromWhole(500000000000000);
    struct Case
    {
        const char *what;
        std::function<Currency()> compute;
        std::optional<int64_t> units; // nullopt: out of range
    };
    // -922337203685477 whole baht is -9,223,372,036,854,770,000 units. The text .58075 ties and
    // rounds to the even .5808, one unit past max. Ninety-nine percent of 10,000,000,000,000 baht
    // is expected as 9.9e16 units, even though its 1e17 units times 99 would exceed INT64_MAX.
    const Case cases[] = {
        { "max + 0.0001", [&] { return max + unit; }, std::nullopt },
        { "min - 0.0001 (the int64 minimum)", [&] { return min - unit; }, std::nullopt },
        { "max - 0.0001", [&] { return max - unit; }, INT64_MAX - 1 },
        { "min + max", [&] { return min + max; }, 0 },
        { "-min", [&] { return -min; }, INT64_MAX },
        { "two at 500,000,000,000,000", [&] { return half * int64_t(2); }, std::nullopt },
        { "one at 500,000,000,000,000", [&] { return half * int64_t(1); }, 5000000000000000000 },
        { "-1 x max", [&] { return max * int64_t(-1); }, -INT64_MAX },
        { "-1 x min", [&] { return min * int64_t(-1); }, INT64_MAX },
        { "half + half", [&] { return half + half; }, std::nullopt },
        { "sum with +=",
            [&] {
                Currency sum = half;
                sum += half;
                return sum;
            },
            std::nullopt },
        { "sum with -=",
            [&] {
                Currency sum = -half;
                sum -= half;
                return sum;
            },
            std::nullopt },
        { "whole baht beyond", [&] { return Currency::fromWhole(922337203685478); }, std::nullopt },
        { "whole baht inside", [&] { return Currency::fromWhole(-922337203685477); },
            -9223372036854770000 },
        { "double beyond", [&] { return Currency::fromDouble(922337203685477.5808); },
            std::nullopt },
        { "double below", [&] { return Currency::fromDouble(-922337203685477.5808); },
            std::nullopt },
        { "double far beyond", [&] { return Currency::fromDouble(1e300); }, std::nullopt },
        { "infinity", [&] { return Currency::fromDouble(HUGE_VAL); }, std::nullopt },
        { "not a number", [&] { return Currency::fromDouble(std::nan("")); }, std::nullopt },
        { "double inside", [&] { return Currency::fromDouble(900000000000000.0); },
            9000000000000000000 },
        { "text beyond", [&] { return Currency::fromText("922,337,203,685,477.5808"); },
            std::nullopt },
        { "text rounding beyond", [&] { return Currency::fromText("922337203685477.58075"); },
            std::nullopt },
        { "text far beyond", [&] { return Currency::fromText("99999999999999999999999"); },
            std::nullopt },
        { "text at the top", [&] { return Currency::fromText("922,337,203,685,477.5807"); },
            INT64_MAX },
        { "text at the bottom", [&] { return Currency::fromText("-922337203685477.5807"); },
            -INT64_MAX },
        { "text as shown, above 900,000,000,000,000",
            [&] { return Currency::fromText(Currency::fromWhole(910000000000000).format()); },
            9100000000000000000 },
        { "percent of a large amount in one step",
            [&] { return Currency::fromWhole(10000000000000).percent(99.0); }, 99000000000000000 },
        { "amount times amount beyond", [&] { return half * Currency::fromWhole(2); },
            std::nullopt },
    };
    // A case with no units must throw MoneyOutOfRange, and a case with units must give exactly
    // those units.
    for (const Case &c : cases) {
        if (c.units) {
            EXPECT_EQ(c.compute().units(), *c.units) << c.what;
        } else {
            EXPECT_THROW(c.compute(), MoneyOutOfRange) << c.what;
        }
    }
}

TEST(Currency, AnAmountKeepsItsValueWhenASumWouldLeaveTheRange)
{
    const Currency max = Currency::fromUnits(INT64_MAX);
    Currency sum = Currency::fromWhole(5);
    // A += or -= that throws leaves the amount as it was.
    EXPECT_THROW(sum += max, MoneyOutOfRange);
    EXPECT_EQ(sum.format(), "5.00");
    sum = -Currency::fromWhole(5);
    EXPECT_THROW(sum -= max, MoneyOutOfRange);
    EXPECT_EQ(sum.format(), "-5.00");
}

TEST(Currency, TheLargestAmountsShowWithTheirSign)
{
    const Currency max = Currency::fromUnits(INT64_MAX);
    // format rounds .5807 to .58 with either sign, plain keeps all four decimals, and the shown
    // text reads back to the same shown text.
    EXPECT_EQ(max.format(), "922,337,203,685,477.58");
    EXPECT_EQ((-max).format(), "-922,337,203,685,477.58");
    EXPECT_EQ(max.plain(), "922337203685477.5807");
    EXPECT_EQ(Currency::fromText(max.format()).format(), max.format());
}

TEST(Val, ACountTooLargeForMoneyIsNoNumber)
{
    bool ok = true;
    // A count past money's range gives 0 and ok false rather than a clamped number.
    EXPECT_EQ(toWholeNumber("99999999999999999999", &ok), 0);
    EXPECT_FALSE(ok);
}
