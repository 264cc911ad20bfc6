#pragma once

class QLineEdit;
class QWidget;

// A barcode scanner types its code and Enter into whatever has the focus. On a window that
// takes codes in a code box, a character typed on a control that takes no text (a button, a
// switch, a list, a grid) goes to the code box instead: the box takes the focus and the
// character, through its own key filters, and the rest of the scan follows it there. So a scan
// never presses a button, picks from a list or searches a grid, and is never lost.
//
// Space typed on the focused button or switch stays its press: a cashier's Space. No code
// starts with a blank (codes are stored trimmed), and a blank inside a code comes after a
// character that has already moved the focus. On a list or a grid Space goes to the box like
// any character. Keys that type no character (Enter, Tab, Esc, Backspace, Delete, the arrows,
// the function keys, Ctrl and Alt with a key) stay with the control.
//
// While the code box takes no input (disabled or hidden) a typed character is dropped, and so
// is a Space that follows it before any other key: a scan there still presses nothing.
//
//     ScanRedirect::install(this, codeBox);
namespace ScanRedirect {

// On every control of `window` that takes the focus and no text, as the window holds them now.
void install(QWidget *window, QLineEdit *codeBox);

} // namespace ScanRedirect
