#pragma once
#include "platform/ui/WindowRegistry.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMimeData>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Types text key by key, as a person does; keys without a key code of their own (Thai) go as text.
inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClicks(w, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A barcode scanner: the code's characters and then Enter, each key going where the focus is
// as it arrives. With the focus nowhere the case fails and the scan ends: QTest would send the
// key to the bare window, or with none abort the whole test program.
inline void scanWhereFocused(const QString &code)
{
    const auto focus = [&code] {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            ADD_FAILURE() << "nothing has the focus for the scan of \"" << code.toStdString()
                          << '"';
        return w;
    };
    for (const QChar ch : code) {
        QWidget *w = focus();
        if (!w)
            return;
        typeText(w, QString(ch));
    }
    if (QWidget *w = focus())
        QTest::keyClick(w, Qt::Key_Return);
}

// Drops text in the middle of a box, as a mouse drag from another program ends.
inline void dropText(QWidget *box, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = box->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(box, &drop);
}

// Pastes text into a box as a person does: the text on the clipboard, then the paste keys.
inline void pasteText(QWidget *box, const QString &text,
    const QKeySequence &keys = QKeySequence(Qt::CTRL | Qt::Key_V))
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(box, keys);
}

// Pastes text through the box's own right-button menu, its entry "วาง" (Paste) as the program's
// Thai texts name it. False when the box opens no menu or the menu has no such entry.
inline bool pasteFromMenu(QLineEdit *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    const QPoint at = box->rect().center();
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QCoreApplication::sendEvent(box, &ask);
    QWidget *menu = QApplication::activePopupWidget();
    if (!menu)
        return false;
    QAction *paste = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == QStringLiteral("&วาง"))
            paste = a;
    if (paste)
        paste->trigger();
    menu->close();
    return paste != nullptr;
}

// Picks a list position with the arrow keys, as a person does in a closed list.
inline void chooseWithArrows(QComboBox *list, int item)
{
    list->setFocus(Qt::OtherFocusReason);
    if (list->currentIndex() < 0)
        QTest::keyClick(list, Qt::Key_Down);
    for (int i = 0; i < 20 && list->currentIndex() < item; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    for (int i = 0; i < 20 && list->currentIndex() > item; ++i)
        QTest::keyClick(list, Qt::Key_Up);
}

// Clicks a check box on its box, as a person does, wherever its text ends.
inline void clickTick(QCheckBox *tick)
{
    QStyleOptionButton opt;
    opt.initFrom(tick);
    const QRect box = tick->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, tick);
    QTest::mouseClick(tick, Qt::LeftButton, {}, box.center());
}

// Types over the whole text of a box key by key; with nothing to type, deletes it.
inline void typeOver(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    typeText(box, text);
}

// Deletes every loaded window without its close handling (no question, no end). A window that
// already went with another one (a page with its frame) is passed over.
inline void deleteLoadedWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : WindowRegistry::loaded())
        windows.append(w);
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}
