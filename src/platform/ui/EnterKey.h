#pragma once
#include <functional>

class QKeyEvent;
class QWidget;

// Enter in a box that has an action for it: Return, the keypad's Enter, or Ctrl+M, which types
// the same carriage return. The action runs and the key goes no further: not into the box, not
// on to the window (a dialog's default button, a list's own Enter). A box without an action gets
// Enter as any other key.
//
//     EnterKey::onEnter(searchBox, [this] { searchProducts(); });
namespace EnterKey {

// For a QLineEdit, an editable QComboBox (its line edit included) or any widget that takes keys.
void onEnter(QWidget *box, std::function<void()> action);

bool matches(const QKeyEvent *event);

} // namespace EnterKey
