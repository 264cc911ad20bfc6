/*
 * Takes quotes, percent signs, stars and, when asked, commas out of typed text.
 */
#include "TypedText.h"

QString cleanTyped(QString text, TypedCommas commas)
{
    if (commas == TypedCommas::Remove)
        text.remove(QLatin1Char(','));
    return text.remove(QLatin1Char('\'')).remove(QLatin1Char('%')).remove(QLatin1Char('*'));
}
