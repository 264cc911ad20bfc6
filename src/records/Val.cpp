#include "Val.h"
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
    if (!digits)
        return 0.0;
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
    if (ok)
        *ok = false;
    // Read as a shown amount is read: separators and blanks anywhere are left out, any decimal
    // digit counts (Thai ones too), a sign may lead.
    QString t;
    t.reserve(text.size());
    for (QChar c : text) {
        if (c != QLatin1Char(',') && !c.isSpace())
            t += c;
    }
    int i = 0;
    const bool negative = !t.isEmpty() && t[0] == QLatin1Char('-');
    if (!t.isEmpty() && (negative || t[0] == QLatin1Char('+')))
        i = 1;
    int64_t whole = 0;
    bool tooLarge = false;
    int digits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
        if (!tooLarge
            && (__builtin_mul_overflow(whole, int64_t(10), &whole)
                || __builtin_add_overflow(whole, int64_t(t[i].digitValue()), &whole)))
            tooLarge = true;
    }
    // The fraction is taken to four decimals first (half to even, a later non-zero digit breaks
    // a tie), then the number to a whole one: counts have always been read so.
    int fraction = 0;
    int fractionDigits = 0;
    int nextDigit = -1;
    bool beyondNextDigit = false;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++digits) {
            if (fractionDigits < 4) {
                fraction = fraction * 10 + t[i].digitValue();
                ++fractionDigits;
            } else if (nextDigit < 0) {
                nextDigit = t[i].digitValue();
            } else if (t[i].digitValue() != 0) {
                beyondNextDigit = true;
            }
        }
    }
    if (i != t.size() || digits == 0)
        return 0;
    // A count beyond what money holds (922,337,203,685,477.5807) is no count the program keeps.
    constexpr int64_t kLargestWhole = INT64_MAX / 10000;
    constexpr int kLargestFraction = int(INT64_MAX % 10000);
    if (tooLarge || whole > kLargestWhole)
        return 0;
    for (; fractionDigits < 4; ++fractionDigits)
        fraction *= 10;
    if (nextDigit > 5 || (nextDigit == 5 && (beyondNextDigit || fraction % 2 != 0)))
        ++fraction;
    if (fraction == 10000) {
        fraction = 0;
        ++whole;
    }
    if (whole > kLargestWhole || (whole == kLargestWhole && fraction > kLargestFraction))
        return 0;
    if (fraction > 5000 || (fraction == 5000 && whole % 2 != 0))
        ++whole;
    if (ok)
        *ok = true;
    return negative ? -whole : whole;
}
