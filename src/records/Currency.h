#pragma once
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// An amount of money that Currency cannot hold: a computation or a stored or typed value went
// beyond ±922,337,203,685,477.5807 baht. Nothing may be shown or stored from it. Its text is
// for the user (Msg::MoneyTooLarge).
class MoneyOutOfRange : public std::overflow_error
{
public:
    MoneyOutOfRange()
        : std::overflow_error(text().toStdString())
    { }
    static QString text()
    {
        return QStringLiteral("จำนวนเงินเกินกว่าที่โปรแกรมรับได้ ระบบจึงไม่สามารถทำรายการนี้ได้ !!");
    }
};

// Exact money: a whole number of ten-thousandths of a baht. Every operation that would leave
// the range throws MoneyOutOfRange instead of wrapping.
class Currency
{
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(int64_t tenThousandths)
    {
        Currency c;
        c.m_units = tenThousandths;
        return c;
    }
    static constexpr Currency fromWhole(int64_t baht)
    {
        int64_t units = 0;
        if (__builtin_mul_overflow(baht, int64_t(10000), &units) || units == kOutside)
            outOfRange();
        return fromUnits(units);
    }
    // Half-even at the fourth decimal, as a currency conversion does. Not a number is out of
    // range too.
    static Currency fromDouble(double v);
    // Shown text back to money: thousands separators and blanks are ignored. nullopt when the
    // text is no number; MoneyOutOfRange when it is a number too large for money.
    static std::optional<Currency> parse(const QString &text);
    // As parse(), 0 for text that is no number.
    static Currency fromText(const QString &text) { return parse(text).value_or(Currency()); }

    int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / 10000.0; }
    bool isZero() const { return m_units == 0; }

    // "#,##0.00": halves away from zero.
    QString format() const;
    // The same text as format(), written into `out` without a heap string (for filling big
    // grids); returns its length.
    int formatInto(char (&out)[32]) const;
    // The amount format() shows: to the satang, halves away from zero.
    Currency asShown() const;
    // "#,##": whole baht with separators, nothing at all for zero.
    QString formatWhole() const;
    // Plain number text for storage or a grid cell that is read back ("1250.5").
    QString plain() const;

    // Checked: a carry out of 64 bits throws (one flag test on the fast path).
    Currency operator+(Currency o) const
    {
        Currency c = *this;
        return c += o;
    }
    Currency operator-(Currency o) const
    {
        Currency c = *this;
        return c -= o;
    }
    Currency operator-() const { return Currency() - *this; }
    // An amount that would leave the range keeps its value.
    Currency &operator+=(Currency o)
    {
        int64_t units = 0;
        if (__builtin_add_overflow(m_units, o.m_units, &units) || units == kOutside)
            outOfRange();
        m_units = units;
        return *this;
    }
    Currency &operator-=(Currency o)
    {
        int64_t units = 0;
        if (__builtin_sub_overflow(m_units, o.m_units, &units) || units == kOutside)
            outOfRange();
        m_units = units;
        return *this;
    }
    Currency operator*(int64_t n) const
    {
        int64_t units = 0;
        if (__builtin_mul_overflow(m_units, n, &units) || units == kOutside)
            outOfRange();
        return fromUnits(units);
    }
    // Product of two amounts, half-even at the fourth decimal.
    Currency operator*(Currency o) const;
    // `rate` percent of the amount, rounded once (half-even at the fourth decimal): large
    // amounts give their percentage without passing through amount x rate.
    Currency percent(double rate) const;
    auto operator<=>(const Currency &) const = default;

    // Throws MoneyOutOfRange.
    [[noreturn]] static void outOfRange();

private:
    // The one int64 value without a negative: kept out of range so that negation, the money
    // format and the range are symmetric.
    static constexpr int64_t kOutside = INT64_MIN;

    int64_t m_units = 0;
};

// Rounds a scaled value half to even. Values beyond int64 throw MoneyOutOfRange.
int64_t roundHalfEven(long double v);

// An amount as whole baht the way the sales charts and the ranking count discounts: first
// shown to the satang ("#,##0.00"), then rounded to the baht with halves to even (12.50 gives
// 12, 13.50 gives 14).
int64_t wholeBahtOfShown(Currency amount);
