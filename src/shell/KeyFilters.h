#pragma once
#include "platform/ui/CharacterFilter.h"

class QComboBox;
class QWidget;

// The judges of the program's boxes, on one typed character (see CharacterFilter). Each returns
// its verdict and changes nothing: the character that goes in, or none. A refused character
// shows one message (title "รายงานความผิดพลาด", warning icon). Enter and Backspace are not typed
// characters: they never come here and always pass.
namespace KeyFilters {

using Verdict = CharacterFilter::Verdict;

Verdict digitsOnly(char32_t typed); // digits
Verdict decimalOnly(char32_t typed); // digits and "."
Verdict codeCharactersOnly(char32_t typed); // A-Z, digits, "_", "-", "/"; a-z go in upper case

// The same judges installed on a box whose typed keys need nothing else.
void acceptDigits(QWidget *box);
void acceptDecimal(QWidget *box);
void acceptCodeCharacters(QWidget *box);

// The list's text is limit characters long: no more typed characters go in.
bool listIsFull(const QComboBox *list, int limit);
// Drops every typed character once the list is full (see listIsFull). No message. Installed with
// CharacterFilter::PastedText::KeyByKey, a pasted or dropped text stops at the limit as well.
Verdict limitListLength(const QComboBox *list, int limit, char32_t typed);

} // namespace KeyFilters
