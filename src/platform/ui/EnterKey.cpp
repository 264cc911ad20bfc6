/*
 * Runs a given action on Enter, the keypad's Enter or Ctrl+M in a box, and swallows that key so
 * the box never gets it. onEnter adds an EnterAction filter owned by the box, plus one on an
 * editable combo box's line edit. A second call adds another filter rather than replacing the
 * first.
 */
#include "EnterKey.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class EnterAction : public QObject
{
public:
    EnterAction(QObject *parent, std::function<void()> a)
        : QObject(parent)
        , action(std::move(a))
    { }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress
            || !EnterKey::matches(static_cast<QKeyEvent *>(event)))
            return false;
        // A copy: the action may close the window, and this filter with it.
        const std::function<void()> run = action;
        run();
        return true;
    }

private:
    std::function<void()> action;
};

} // namespace

void EnterKey::onEnter(QWidget *box, std::function<void()> action)
{
    box->installEventFilter(new EnterAction(box, action));
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(new EnterAction(combo->lineEdit(), action));
}

bool EnterKey::matches(const QKeyEvent *e)
{
    // Modifiers are not checked here, so Shift+Enter matches too. Ctrl+Alt+M does not.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return true;
    // Ctrl+M types the carriage return that Enter types.
    const Qt::KeyboardModifiers mods = e->modifiers();
    return e->key() == Qt::Key_M && (mods & Qt::ControlModifier)
        && !(mods & (Qt::AltModifier | Qt::MetaModifier));
}
