/*
 * Reads typed decimal text into a sign, a whole part, four decimals and the digits past them, then
 * turns those into ten-thousandths rounded half to even at the fifth decimal.
 */
#include "DecimalText.h"

std::optional<DecimalText> DecimalText::read(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (QChar c : text) {
        if (c != QLatin1Char(',') && !c.isSpace())
            t += c;
    }
    DecimalText d;
    int i = 0;
    if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))) {
        d.negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    int digits = 0;
    // Past 64 bits the whole part stops growing, but its digits are still read, so a very long
    // number is still a number; units() then refuses it.
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
        if (!d.wholeTooLarge
            && (__builtin_mul_overflow(d.whole, int64_t(10), &d.whole)
                || __builtin_add_overflow(d.whole, int64_t(t[i].digitValue()), &d.whole)))
            d.wholeTooLarge = true;
    }
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        int fractionDigits = 0;
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++digits) {
            // Only four decimals are kept. The fifth is kept for rounding, and any later digit
            // counts only as zero or not: "1.23456" gives fraction 2345 and fifth decimal 6.
            if (fractionDigits < 4) {
                d.fraction = d.fraction * 10 + t[i].digitValue();
                ++fractionDigits;
            } else if (d.fifthDecimal < 0) {
                d.fifthDecimal = t[i].digitValue();
            } else if (t[i].digitValue() != 0) {
                d.nonZeroAfterFifth = true;
            }
        }
        // Pads to ten-thousandths: "1.5" gives fraction 5000.
        for (; fractionDigits < 4; ++fractionDigits)
            d.fraction *= 10;
    }
    // A trailing minus, as in "5-", is no number.
    if (i != t.size() || digits == 0)
        return std::nullopt;
    return d;
}

std::optional<int64_t> DecimalText::units() const
{
    int64_t units = 0;
    if (wholeTooLarge || __builtin_mul_overflow(whole, int64_t(10000), &units)
        || __builtin_add_overflow(units, fraction, &units))
        return std::nullopt;
    // A 5 with nothing after it rounds to even: "0.00005" stays 0 and "0.00015" goes from 1 to 2.
    // A non-zero digit after the 5 rounds up.
    if (fifthDecimal > 5 || (fifthDecimal == 5 && (nonZeroAfterFifth || units % 2 != 0))) {
        if (units == INT64_MAX)
            return std::nullopt;
        ++units;
    }
    return negative ? -units : units;
}
