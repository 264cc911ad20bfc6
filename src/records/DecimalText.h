#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// A decimal number as people type and the program shows it: thousands separators and blanks
// anywhere are left out, any decimal digit counts (Thai ones too), a sign may lead. Money and
// whole numbers read it alike.
struct DecimalText
{
    bool negative = false;
    int64_t whole = 0; // meaningless when wholeTooLarge
    bool wholeTooLarge = false;
    int64_t fraction = 0; // the first four decimals, in ten-thousandths
    int fifthDecimal = -1; // -1 when there is none
    bool nonZeroAfterFifth = false;

    // The whole text in signed ten-thousandths, the fifth decimal on rounded half to even; none
    // when it lies beyond 64 bits.
    std::optional<int64_t> units() const;

    // None when the text is not a number as a whole ("", "5-", "1.2.3").
    static std::optional<DecimalText> read(const QString &text);
};
