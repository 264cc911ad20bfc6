#pragma once
#include <QString>
#include <cstdint>

// The number at the start of a text, blanks ignored: "12abc" is 12, "" is 0.
double Val(const QString &text);

// A count or key from a box or grid text as a whole number: read as a shown amount is read
// (separators and blanks ignored), the fraction taken to four decimals, then rounded half to
// even. 0 and ok=false when the text holds no number at all, or one beyond what money holds.
int64_t toWholeNumber(const QString &text, bool *ok = nullptr);
