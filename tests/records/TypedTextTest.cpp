/*
 * cleanTyped strips single quotes, percent signs and stars from typed text, and commas too when
 * TypedCommas::Remove is asked for; spaces and every other character stay.
 */
#include "records/TypedText.h"
#include <gtest/gtest.h>

TEST(TypedText, CleaningTakesOutQuotePercentStarAndOnRequestTheComma)
{
    struct Case
    {
        QString typed;
        TypedCommas commas;
        QString cleaned;
    };
    // Underscores, brackets, backslashes and Thai letters pass through, and a text left with
    // nothing becomes an empty QString.
    const Case cases[] = {
        { QStringLiteral(" a'b%c*d "), TypedCommas::Keep, QStringLiteral(" abcd ") },
        { QStringLiteral("'%*"), TypedCommas::Keep, QString() },
        { QStringLiteral("a,b'"), TypedCommas::Keep, QStringLiteral("a,b") },
        { QStringLiteral(" a,b'%*c "), TypedCommas::Remove, QStringLiteral(" abc ") },
        { QStringLiteral(",,"), TypedCommas::Remove, QString() },
        { QStringLiteral("12_[3]\\ก"), TypedCommas::Remove, QStringLiteral("12_[3]\\ก") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(cleanTyped(c.typed, c.commas), c.cleaned) << c.typed.toStdString();
}
