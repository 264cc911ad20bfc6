#pragma once
#include "platform/ui/Accessibility.h"
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

// What a screen reader reads of a control as its name.
inline QString accessibleNameOf(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// On this platform a list reads its chosen item as its name; what says which list it is, is its
// own accessible name or the caption tied to it as its label.
inline QString listCaptionOf(QComboBox *list)
{
    if (!list->accessibleName().isEmpty())
        return list->accessibleName();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(list);
    if (!a)
        return QString();
    QStringList labels;
    for (const auto &relation : a->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name).simplified();
    return labels.join(QLatin1Char(' '));
}

// What tells a Tab stop from the others to a person: its name; for a list, its caption.
inline QString tabStopName(QWidget *w)
{
    if (auto *list = qobject_cast<QComboBox *>(w))
        return listCaptionOf(list);
    return accessibleNameOf(w);
}

// A control as a failure names it: its object name, else the nearest named one it lies in.
inline std::string describeControl(const QWidget *w)
{
    if (!w)
        return "nothing";
    const QString type = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        return (w->objectName() + QStringLiteral(" (") + type + QLatin1Char(')')).toStdString();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return (type + QStringLiteral(" in ") + p->objectName()).toStdString();
    return type.toStdString();
}

// The window in front with the keyboard, as after a click on its title.
inline void activateForKeys(QWidget *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << describeControl(window);
}

// Tab, or Shift+Tab when `back`, pressed where the focus is, as on the counter.
inline void pressTab(bool back = false)
{
    QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
        back ? Qt::ShiftModifier : Qt::NoModifier);
}

// Tab (or Shift+Tab) until the focus is on `target`: the presses it took, -1 when it was not
// there within `most`.
inline int tabTo(const QWidget *target, int most = 30, bool back = false)
{
    for (int i = 1; i <= most; ++i) {
        pressTab(back);
        if (QApplication::focusWidget() == target)
            return i;
    }
    return -1;
}

// The controls Tab (or Shift+Tab) stops at from the focus round to it again, the focus itself
// left out; a walk that does not come back within `limit` presses fails the test.
inline QList<QWidget *> tabRound(bool back = false, int limit = 60)
{
    QWidget *start = QApplication::focusWidget();
    QList<QWidget *> stops;
    for (int i = 0; i < limit; ++i) {
        pressTab(back);
        QWidget *at = QApplication::focusWidget();
        if (at == start)
            return stops;
        stops << at;
    }
    ADD_FAILURE() << "Tab never came back to " << describeControl(start);
    return stops;
}

// Controls by their object names, as a failure lists them.
inline QStringList objectNames(const QList<QWidget *> &controls)
{
    QStringList names;
    for (const QWidget *w : controls)
        names << (w ? w->objectName() : QStringLiteral("(nothing)"));
    return names;
}

inline bool takesTab(const QWidget *w, const QWidget *window)
{
    return w->window() == window && w->isVisible() && w->isEnabled()
        && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// The controls the Tab key reaches in the window, in order: Tab pressed from the focused control
// (the first one in the window's Tab order when nothing there has the focus) round to where it
// started, at most `limit` times. A control that keeps the focus through a Tab while others
// could take it fails the test; the walk then goes on from the next control of the focus chain,
// so that one trap hides none of the controls behind it.
inline QList<QWidget *> tabStops(QWidget *window, int limit = 120)
{
    activateForKeys(window);
    QWidget *start = QApplication::focusWidget();
    if (!start || start->window() != window) {
        QTest::keyClick(window, Qt::Key_Tab);
        start = QApplication::focusWidget();
    }
    QList<QWidget *> stops;
    if (!start || start->window() != window) {
        ADD_FAILURE() << "no control of " << describeControl(window) << " takes the focus";
        return stops;
    }
    for (QWidget *at = start; stops.size() < limit;) {
        stops.append(at);
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        if (next == at) {
            next = at->nextInFocusChain();
            while (next != at && !takesTab(next, window))
                next = next->nextInFocusChain();
            if (next == at)
                return stops; // the window's only Tab stop
            ADD_FAILURE() << "Tab stays in " << describeControl(at);
            next->setFocus(Qt::TabFocusReason);
        }
        if (!next || next == start)
            return stops;
        if (stops.contains(next)) {
            ADD_FAILURE() << "Tab goes round " << describeControl(next)
                          << " without coming back to " << describeControl(start);
            return stops;
        }
        at = next;
    }
    ADD_FAILURE() << "Tab did not come back to " << describeControl(start) << " in " << limit
                  << " presses";
    return stops;
}

// The words of a caption a control's name carries: without the access key and the marks
// around them ("[ รหัสบาร์โค๊ด :" gives "รหัสบาร์โค๊ด").
inline QStringList captionWords(const QString &caption)
{
    static const QString marks = QStringLiteral("[]():>");
    QStringList words;
    for (QString word : Accessibility::plainCaption(caption).split(QLatin1Char(' '))) {
        while (!word.isEmpty() && marks.contains(word.front()))
            word.remove(0, 1);
        while (!word.isEmpty() && marks.contains(word.back()))
            word.chop(1);
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

// The shown caption labels tied to a control.
inline QList<QLabel *> captionsOf(QWidget *control)
{
    QList<QLabel *> captions;
    for (QLabel *label : control->window()->findChildren<QLabel *>())
        if (label->buddy() == control && label->isVisible())
            captions << label;
    return captions;
}

// Every control the Tab key reaches in the window reads a name, taken from the caption shown
// beside it where it has one; an editable list's text part, which assistive technology reads
// as a control of its own, reads the list's. No two controls read the same name, so a person
// can tell them apart; `alike` lists, by object name, controls that are one thing to a person
// and may read one name (a tick that switches a box on, under the box's caption, as a
// checkable frame reads).
inline void expectEveryTabStopNamed(QWidget *window, const QList<QStringList> &alike = {})
{
    const QList<QWidget *> stops = tabStops(window);
    EXPECT_FALSE(stops.isEmpty());
    auto oneThing = [&alike](const QWidget *a, const QWidget *b) {
        for (const QStringList &group : alike)
            if (group.contains(a->objectName()) && group.contains(b->objectName()))
                return true;
        return false;
    };
    auto quoted = [](const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
    auto described = [](const QWidget *w) { return QString::fromStdString(describeControl(w)); };
    QStringList faults;
    QString walk;
    QHash<QString, QWidget *> seen;
    for (QWidget *stop : stops) {
        const QString name = tabStopName(stop);
        walk += QStringLiteral("\n  ") + described(stop) + QStringLiteral(": ") + quoted(name);
        QWidget *before = seen.value(name);
        if (name.trimmed().isEmpty() || accessibleNameOf(stop).trimmed().isEmpty())
            faults << described(stop) + QStringLiteral(" reads no name");
        else if (before && !oneThing(before, stop))
            faults << described(before) + QStringLiteral(" and ") + described(stop)
                    + QStringLiteral(" both read ") + quoted(name);
        else
            seen.insert(name, stop);
        for (QLabel *caption : captionsOf(stop)) {
            const QStringList words = captionWords(caption->text());
            if (!std::all_of(words.begin(), words.end(),
                    [&name](const QString &word) { return name.contains(word); }))
                faults << described(stop) + QStringLiteral(" reads ") + quoted(name)
                        + QStringLiteral(" beside its caption ") + quoted(caption->text());
        }
        auto *list = qobject_cast<QComboBox *>(stop);
        if (list && list->lineEdit()) {
            const QString typing = accessibleNameOf(list->lineEdit());
            walk += QStringLiteral("\n    its text part: ") + quoted(typing);
            if (typing != name || typing.trimmed().isEmpty())
                faults << QStringLiteral("the text part of ") + described(stop)
                        + QStringLiteral(" reads ") + quoted(typing);
        }
    }
    if (!faults.isEmpty())
        ADD_FAILURE() << faults.join(QLatin1Char('\n')).toStdString() << "\nTab stops of "
                      << describeControl(window) << " as they read:" << walk.toStdString();
}
