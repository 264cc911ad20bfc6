#pragma once
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

// A text box's judge of typed characters. The judge is asked about each character a key types:
// a printable character, or the control character Esc or a Ctrl+letter key types (U+001B,
// U+0001-U+001A; so a box that takes digits only refuses Ctrl+V as it refuses a letter). It
// returns its verdict: the character that goes in (the one typed, or another in its place), or
// none to drop it. Enter (Return, the keypad's Enter, Ctrl+M), Backspace (and Ctrl+H), Tab,
// Delete, arrows and function keys never reach it: they go to the box, or to whoever handles
// them (EnterKey, the window's key event). Pasted (Ctrl+V, Shift+Insert, the box's menu),
// dropped and input-method text goes through the judge character by character: one dropped
// character refuses the whole text.
//
//     CharacterFilter::install(priceBox, KeyFilters::decimalOnly);
class CharacterFilter
{
public:
    // The character that goes in, or none: the typed one is dropped.
    using Verdict = std::optional<char32_t>;
    using Judge = std::function<Verdict(char32_t typed)>;

    // For a QLineEdit, an editable QComboBox (its line edit included) or any widget that takes
    // typed text. A second install on the same box replaces the first judge.
    static void install(QWidget *box, Judge judge);
    static void remove(QWidget *box);

    // Every character goes in: for a box that judges nothing but takes pasted text the way the
    // judged boxes do.
    static Verdict anyCharacter(char32_t typed) { return typed; }

    // The character a key press puts before the judge; none for a key the judge never sees.
    static std::optional<char32_t> typedCharacter(const QKeyEvent *event);
    // Backspace, or Ctrl+H, which types the same character: never judged, the box always gets
    // it.
    static bool isBackspace(const QKeyEvent *event);
};
