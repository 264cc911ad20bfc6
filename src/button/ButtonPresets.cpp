/*
 * Builds the property bags for the program's stored button designs. storedButton fills in every
 * property the designs share. pageButton, signInButton and searchButton call it with their own
 * style and colour scheme, and pageButton then writes its picture and picture position over the
 * result. makeTabStop works on a button that has already been built rather than on a bag.
 */
#include "button/ButtonPresets.h"

namespace ButtonPresets {

PropertyBag storedButton(ButtonStyle buttonType, ButtonColourScheme colorScheme,
    const QString &caption, int32_t backColor, int32_t foreColor)
{
    // BCOLO and FCOLO repeat backColor and foreColor, so each stored button's over colours equal
    // its normal ones.
    return PropertyBag { { "BTYPE", int32_t(buttonType) }, { "TX", caption }, { "ENAB", true },
        { "COLTYPE", int32_t(colorScheme) }, { "FOCUSR", false }, { "BCOL", backColor },
        { "BCOLO", backColor }, { "FCOL", foreColor }, { "FCOLO", foreColor }, { "MCOL", MaskGrey },
        { "MPTR", 1 }, { "UMCOL", true }, { "SOFT", false },
        { "PICPOS", int32_t(PicturePlace::Left) }, { "NGREY", false },
        { "FX", int32_t(ButtonRelief::None) }, { "HAND", false }, { "CHECK", false },
        { "VALUE", false } };
}

PropertyBag pageButton(const QString &caption, int32_t backColor, int32_t foreColor,
    const QImage &picture, PicturePlace picturePosition)
{
    PropertyBag bag = storedButton(
        ButtonStyle::ThinFrame, ButtonColourScheme::OwnColours, caption, backColor, foreColor);
    // A null picture writes no PICN key, so the bag carries no picture.
    if (!picture.isNull())
        bag.write("PICN", picture);
    // PICPOS is written whether or not there is a picture, replacing the Left value that
    // storedButton set.
    bag.write("PICPOS", int32_t(picturePosition));
    return bag;
}

PropertyBag signInButton(const QString &caption)
{
    return storedButton(ButtonStyle::FlatThinBorder, ButtonColourScheme::Container, caption,
        kasmoRGB(0, 60, 140), TextWhite);
}

PropertyBag searchButton(const QString &caption, int32_t backColor, int32_t foreColor)
{
    return storedButton(ButtonStyle::RoundedGradient, ButtonColourScheme::OwnColours, caption,
        backColor, foreColor);
}

void makeTabStop(KasmoButton *button)
{
    // With Qt::TabFocus only the Tab key moves focus onto the button; a mouse click does not take
    // focus.
    button->setFocusPolicy(Qt::TabFocus);
    button->setShowFocusRect(true);
}

} // namespace ButtonPresets
