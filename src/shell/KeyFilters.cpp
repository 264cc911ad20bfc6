/*
 * Judges single typed characters for input boxes and installs those judges through
 * CharacterFilter. Each judge returns either the character to let in, possibly changed, or no
 * character after a warning message.
 */
#include "KeyFilters.h"
#include "Messages.h"
#include "platform/ui/MessageBox.h"
#include <QComboBox>

namespace {

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

KeyFilters::Verdict refuse(const QString &text)
{
    MsgBox(text, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle);
    return std::nullopt;
}

} // namespace

KeyFilters::Verdict KeyFilters::digitsOnly(char32_t typed)
{
    if (isDigit(typed))
        return typed;
    return refuse(Msg::NumberOnly);
}

KeyFilters::Verdict KeyFilters::decimalOnly(char32_t typed)
{
    if (isDigit(typed) || typed == U'.')
        return typed;
    return refuse(Msg::DecimalOnly);
}

KeyFilters::Verdict KeyFilters::codeCharactersOnly(char32_t typed)
{
    if ((typed >= U'A' && typed <= U'Z') || isDigit(typed) || typed == U'_' || typed == U'-'
        || typed == U'/')
        return typed;
    // A lower-case letter goes in as its upper-case form by its offset from 'a', e.g. 'b' is 1
    // past 'a' and comes out as 'B'.
    if (typed >= U'a' && typed <= U'z')
        return char32_t(typed - U'a' + U'A');
    return refuse(Msg::CodeCharOnly);
}

void KeyFilters::acceptDigits(QWidget *box)
{
    CharacterFilter::install(box, digitsOnly);
}

void KeyFilters::acceptDecimal(QWidget *box)
{
    CharacterFilter::install(box, decimalOnly);
}

void KeyFilters::acceptCodeCharacters(QWidget *box)
{
    CharacterFilter::install(box, codeCharactersOnly);
}

bool KeyFilters::listIsFull(const QComboBox *list, int limit)
{
    // Counts the characters of the current text: with limit 10, a text of 10 characters is full
    // and the eleventh typed character is dropped.
    return list->currentText().size() >= limit;
}

KeyFilters::Verdict KeyFilters::limitListLength(const QComboBox *list, int limit, char32_t typed)
{
    // Refuses silently, unlike the other judges, which show a message.
    if (listIsFull(list, limit))
        return std::nullopt;
    return typed;
}
