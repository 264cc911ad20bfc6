/*
 * Every event the application delivers goes through guard. An exception thrown by a handler
 * becomes a logged warning and a warning message box instead of leaving the event loop.
 */
#include "KasmoApplication.h"
#include "Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SkipOnFailure.h"
#include <exception>
#include <new>

bool KasmoApplication::notify(QObject *receiver, QEvent *event)
{
    return guard([&] { return QApplication::notify(receiver, event); });
}

bool KasmoApplication::guard(const std::function<bool()> &deliver)
{
    // An exception must not cross Qt's event loop: it would end the program.
    QString text;
    try {
        return deliver();
    } catch (const DbError &e) {
        text = e.text();
    } catch (const MoneyOutOfRange &) {
        text = Msg::MoneyTooLarge;
    } catch (const std::bad_alloc &) {
        text = Msg::outOfMemory(); // "std::bad_alloc" tells a shop nothing
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    }
    qCWarning(lcEvents).noquote() << "an event handler failed:" << text;
    MsgBox(text, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle);
    // After any caught failure the event counts as not handled. Without a failure, deliver's own
    // result is returned.
    return false;
}
