/*
 * Reads numbers from text in two ways. Val takes the leading number of ASCII digits, with sign,
 * point and exponent, as a double. toWholeNumber reads the whole text as DecimalText does and
 * rounds it to a whole number.
 */
#include "Val.h"
#include "Currency.h"
#include "DecimalText.h"
#include <cmath>

double Val(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            t += c;
    int i = 0;
    QString n;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        n += t[i++];
    bool digits = false;
    // Only ASCII digits count here, unlike DecimalText: a Thai digit ends the number.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        n += t[i++];
        digits = true;
    }
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        n += t[i++];
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            n += t[i++];
            digits = true;
        }
    }
    // A sign or point with no digit, as in "-" or ".", reads 0.
    if (!digits)
        return 0.0;
    // A "d" or "D" marks the exponent as "e" does. An exponent with no digits is left off, so
    // "12e" reads 12.
    if (i < t.size()
        && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E') || t[i] == QLatin1Char('d')
            || t[i] == QLatin1Char('D'))) {
        int j = i + 1;
        QString e = QStringLiteral("e");
        if (j < t.size() && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+')))
            e += t[j++];
        bool expDigits = false;
        while (j < t.size() && t[j].isDigit() && t[j].unicode() < 128) {
            e += t[j++];
            expDigits = true;
        }
        if (expDigits)
            n += e;
    }
    return n.toDouble();
}

int64_t toWholeNumber(const QString &text, bool *ok)
{
    // Read as a shown amount is read, to four decimals (half to even), then to a whole number:
    // counts have always been read so. Beyond 64 bits of ten-thousandths is no count we keep.
    const std::optional<DecimalText> number = DecimalText::read(text);
    const std::optional<int64_t> units = number ? number->units() : std::nullopt;
    if (ok)
        *ok = units.has_value();
    // The rounding is half to even: "2.5" gives 2 and "3.5" gives 4.
    return units ? roundHalfEven((long double)*units / 10000.0L) : 0;
}
