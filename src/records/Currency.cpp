#include "Currency.h"
#include "DecimalText.h"
#include <QLocale>
#include <cmath>

void Currency::outOfRange()
{
    throw MoneyOutOfRange();
}

int64_t roundHalfEven(long double v)
{
    const long double fl = std::floor(v);
    // 2^63 is exact in every floating type; not a number fails the test too.
    constexpr long double limit = 9223372036854775808.0L;
    if (!(fl > -limit && fl < limit))
        Currency::outOfRange();
    const long double diff = v - fl;
    const int64_t r = int64_t(fl);
    // Values within a hair of the half are halves: doubles cannot hold most decimal halves exactly.
    constexpr long double eps = 1e-9L;
    const bool up = diff > 0.5L + eps || (diff >= 0.5L - eps && r % 2 != 0);
    if (!up)
        return r;
    if (r == INT64_MAX)
        Currency::outOfRange();
    return r + 1;
}

Currency Currency::fromDouble(double v)
{
    // Most stored amounts are read here, a year of sale lines several times each: in doubles
    // first. Below 2^31 units the double product is within 2^-23 of the long one, so where it
    // lies more than 1e-6 from a half it rounds to the same whole number; nearer a half, and
    // for anything larger or not a number, the long product decides.
    const double units = v * 10000.0;
    if (units > -2147483648.0 && units < 2147483648.0) {
        const int64_t t = int64_t(units);
        const int64_t whole = t - (units < double(t) ? 1 : 0);
        const double fraction = units - double(whole);
        if (fraction < 0.5 - 1e-6)
            return fromUnits(whole);
        if (fraction > 0.5 + 1e-6)
            return fromUnits(whole + 1);
    }
    return fromUnits(roundHalfEven((long double)v * 10000.0L));
}

std::optional<Currency> Currency::parse(const QString &text)
{
    const std::optional<DecimalText> number = DecimalText::read(text);
    if (!number)
        return std::nullopt;
    // A number too large for money is told apart from no number.
    const std::optional<int64_t> units = number->units();
    if (!units)
        outOfRange();
    return fromUnits(*units);
}

namespace {
QString groupThousands(uint64_t v)
{
    QString s = QString::number(v);
    for (int pos = int(s.size()) - 3; pos > 0; pos -= 3)
        s.insert(pos, QLatin1Char(','));
    return s;
}
} // namespace

Currency Currency::asShown() const
{
    const bool neg = m_units < 0;
    const uint64_t a = neg ? uint64_t(-m_units) : uint64_t(m_units);
    const int64_t units = int64_t((a + 50) / 100 * 100);
    return fromUnits(neg ? -units : units);
}

int Currency::formatInto(char (&out)[32]) const
{
    const int64_t shown = asShown().m_units;
    const bool minus = shown < 0;
    const uint64_t cents = (minus ? uint64_t(-shown) : uint64_t(shown)) / 100;
    uint64_t whole = cents / 100;
    int digits = 1;
    for (uint64_t w = whole; w >= 10; w /= 10)
        ++digits;
    // Written in place from the end (a big list formats millions of these): two decimals, the
    // point, then digits in groups of three.
    const int n = int(minus) + digits + (digits - 1) / 3 + 3;
    char *p = out + n;
    *--p = char('0' + cents % 10);
    *--p = char('0' + cents / 10 % 10);
    *--p = '.';
    for (int d = 0; d < digits; ++d) {
        if (d != 0 && d % 3 == 0)
            *--p = ',';
        *--p = char('0' + whole % 10);
        whole /= 10;
    }
    if (minus)
        *--p = '-';
    return n;
}

QString Currency::format() const
{
    char text[32];
    const int n = formatInto(text);
    return QString::fromLatin1(text, n);
}

QString Currency::formatWhole() const
{
    const bool neg = m_units < 0;
    const uint64_t a = neg ? uint64_t(-m_units) : uint64_t(m_units);
    const uint64_t whole = (a + 5000) / 10000;
    if (whole == 0)
        return QString();
    const QString s = groupThousands(whole);
    return neg ? QLatin1Char('-') + s : s;
}

QString Currency::plain() const
{
    const bool neg = m_units < 0;
    const uint64_t a = neg ? uint64_t(-m_units) : uint64_t(m_units);
    QString s = QString::number(a / 10000);
    uint64_t frac = a % 10000;
    if (frac) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return neg ? QLatin1Char('-') + s : s;
}

Currency Currency::operator*(Currency o) const
{
    return fromUnits(roundHalfEven((long double)m_units * (long double)o.m_units / 10000.0L));
}

Currency Currency::percent(double rate) const
{
    return fromUnits(roundHalfEven((long double)m_units * (long double)rate / 100.0L));
}

int64_t wholeBahtOfShown(Currency amount)
{
    const Currency shown = Currency::fromText(amount.format());
    return roundHalfEven((long double)shown.units() / 10000.0L);
}
