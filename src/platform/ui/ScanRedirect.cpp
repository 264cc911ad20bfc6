#include "ScanRedirect.h"
#include "CharacterFilter.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <memory>
#include <optional>

namespace {

bool takesText(const QWidget *w)
{
    if (auto *list = qobject_cast<const QComboBox *>(w))
        return list->isEditable();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// A list opens and a grid selects on Space; neither is a press a cashier means.
bool pressedBySpace(const QWidget *w)
{
    return !qobject_cast<const QComboBox *>(w) && !qobject_cast<const QAbstractItemView *>(w);
}

// The printable character a key press types; none for the keys that type none or a control
// character (Enter, Tab, Esc, Backspace, Delete, Ctrl and Alt with a key).
std::optional<char32_t> printableCharacter(const QKeyEvent *e)
{
    const std::optional<char32_t> c = CharacterFilter::typedCharacter(e);
    if (!c || CharacterFilter::isControlCharacter(*c))
        return std::nullopt;
    return c;
}

class ScanToCodeBox : public QObject
{
public:
    explicit ScanToCodeBox(QLineEdit *box)
        : QObject(box)
        , codeBox(box)
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease:
            return keyRelease(watched, static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
            scanDropped = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool keyPress(QWidget *control, QKeyEvent *e)
    {
        const std::optional<char32_t> c = printableCharacter(e);
        if (!c) {
            scanDropped = false;
            // Space with Ctrl or Alt stays the control's key, its release too.
            spaceHeldOn = e->key() == Qt::Key_Space ? control : nullptr;
            return false;
        }
        if (*c == U' ' && !scanDropped && QApplication::focusWidget() == control
            && pressedBySpace(control)) {
            spaceHeldOn = control;
            return false;
        }
        spaceHeldOn = nullptr;
        e->accept();
        if (!codeBox->isEnabled() || !codeBox->isVisible()) {
            scanDropped = true;
            return true;
        }
        scanDropped = false;
        if (QApplication::focusWidget() != codeBox)
            codeBox->setFocus(Qt::OtherFocusReason);
        // The box's own filters judge the character as if it had been typed there.
        const std::unique_ptr<QKeyEvent> typed(e->clone());
        QCoreApplication::sendEvent(codeBox, typed.get());
        return true;
    }

    // A Space released on a control that did not take its press goes nowhere: a button whose
    // last key was a cashier's Space would click again when a scan's dropped blank is released.
    bool keyRelease(QObject *control, QKeyEvent *e)
    {
        if (e->key() == Qt::Key_Space && spaceHeldOn == control) {
            if (!e->isAutoRepeat())
                spaceHeldOn = nullptr;
            return false;
        }
        return e->key() == Qt::Key_Space;
    }

    QLineEdit *const codeBox;
    bool scanDropped = false; // a character dropped, no other key since
    QPointer<QObject> spaceHeldOn; // the control a cashier's Space is pressing
};

} // namespace

void ScanRedirect::install(QWidget *window, QLineEdit *codeBox)
{
    auto *redirect = new ScanToCodeBox(codeBox);
    const QWidget *top = window->window();
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w != codeBox && w->focusPolicy() != Qt::NoFocus && w->window() == top && !takesText(w))
            w->installEventFilter(redirect);
}
