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
// them (EnterKey, the window's key event). Pasted (Ctrl+V, Shift+Insert, the box's menu, the
// middle button) and dropped text first loses the blanks (U+0020, the no-break space U+00A0),
// tabs and line breaks at its two ends, as a copied spreadsheet cell ends in a line break; a text
// of nothing else puts nothing in. Then it goes through the judge character by character, as
// input-method text does (which is typed, and keeps its blanks), control characters (a tab, a
// line break, a NUL) too: a box that takes digits refuses "12<tab>34" as it refuses a letter, and
// takes "1300<line break>". A control character the judge lets through is left out: a one-line
// box never holds one. By default one dropped character refuses the whole text
// (PastedText::Whole).
//
//     CharacterFilter::install(priceBox, KeyFilters::decimalOnly);
class CharacterFilter
{
public:
    // The character that goes in, or none: the typed one is dropped.
    using Verdict = std::optional<char32_t>;
    using Judge = std::function<Verdict(char32_t typed)>;

    // How a pasted or dropped text meets the judge.
    enum class PastedText {
        // Judged before any of it goes in: one dropped character refuses it all (the judge's
        // message shows once) and the box stays as it was. For judges that refuse with a
        // message. What then finds no room in the box's length goes before the judge after
        // the rest went in, as its keys would: a judge that keeps a length sees it refused.
        Whole,
        // Typed: each character in turn, after the ones before it went in, as its key would
        // be; a dropped one is left out alone. For judges that drop without a word and look at
        // the box's text: a length limit, a list's completion.
        KeyByKey,
    };

    // For a QLineEdit, an editable QComboBox (its line edit included) or any widget that takes
    // typed text. A second install on the same box replaces the first judge.
    static void install(QWidget *box, Judge judge, PastedText pasted = PastedText::Whole);
    static void remove(QWidget *box);

    // Every character a key types goes in: for a box of free text, which still leaves out the
    // control characters of a pasted or dropped text.
    static Verdict anyCharacter(char32_t typed) { return typed; }

    // A character no one-line box holds: U+0000-U+001F and U+007F.
    static bool isControlCharacter(char32_t c) { return c < U' ' || c == U'\x7f'; }

    // The character a key press puts before the judge; none for a key the judge never sees.
    static std::optional<char32_t> typedCharacter(const QKeyEvent *event);
    // Backspace, or Ctrl+H, which types the same character: never judged, the box always gets
    // it.
    static bool isBackspace(const QKeyEvent *event);
};
