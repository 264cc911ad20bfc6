/*
 * Small helpers for input widgets: select all the text whatever kind of editor the widget is, warn
 * on a right click instead of opening a menu, switch the keyboard layout by its eight-digit name,
 * and strip characters from typed search text.
 */
#include "InputBoxes.h"
#include "Messages.h"
#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RightButtonGuard.h"
#include "records/TypedText.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

void InputBoxes::selectAllText(QWidget *box)
{
    // A combo box counts only when it is editable, that is, when it has a line edit.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
        spin->selectAll();
}

void InputBoxes::refuseRightClick(QWidget *box)
{
    RightButtonGuard::install(
        box, [] { MsgBox(Msg::NoRightClick, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle); });
}

bool InputBoxes::setKeyboardLayout(const QString &layoutName)
{
    // Eight-digit layout names ("00000409") to the XKB ones.
    QString xkb;
    // Only two names are known, compared case-insensitively, so "0000041e" also gives "th". Any
    // other name returns false without touching the layout.
    if (layoutName.compare(QLatin1String("00000409"), Qt::CaseInsensitive) == 0)
        xkb = QStringLiteral("us");
    else if (layoutName.compare(QLatin1String("0000041E"), Qt::CaseInsensitive) == 0)
        xkb = QStringLiteral("th");
    else
        return false;
    KeyboardLayout &kl = KeyboardLayout::instance();
    // An active layout returns true without switching again. After activate, the state is read
    // back, so a switch that did not take returns false.
    if (kl.isActive(xkb))
        return true;
    kl.activate(xkb);
    return kl.isActive(xkb);
}

void InputBoxes::setEnglishKeyboard()
{
    setKeyboardLayout(QStringLiteral("00000409"));
}

void InputBoxes::cleanTypedText(QLineEdit *box)
{
    box->setText(cleanTyped(box->text()));
}
