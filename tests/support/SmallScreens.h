#pragma once
#include "platform/ui/WindowPlacement.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QRect>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

// Title bar and borders as a desktop draws them, a little less than the program assumes before
// a window shows; and a taller title bar than it assumes, as some window managers draw.
inline constexpr QMargins DesktopFrame(3, 28, 3, 3);
inline constexpr QMargins TallTitleFrame(4, 40, 4, 4);

// The counters' small screens in logical pixels, each with the frame its window manager gives a
// window when it shows: 1024 x 768, 1366 x 768 with a panel along the bottom, and 1920 x 1080
// at 150 %.
struct SmallScreen
{
    const char *name;
    QRect screen;
    QRect available;
    QMargins frame = DesktopFrame;
};

inline const SmallScreen SmallScreens[] = {
    { "1024x768", QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768) },
    { "1366x768 with a panel", QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 728) },
    { "1920x1080 at 150%", QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720) },
    { "1024x768 with a tall title bar", QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768),
        TallTitleFrame },
    { "1920x1080 at 150% with a tall title bar", QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720),
        TallTitleFrame },
};

inline std::string PrintToString(const SmallScreen &s)
{
    return s.name;
}

// The window with its frame as the trial screen draws it: the frame's corner is where the
// window was moved to.
inline QRect frameOnTrial(const QWidget *window, const QMargins &frame = DesktopFrame)
{
    return QRect(window->frameGeometry().topLeft(), window->size().grownBy(frame));
}

// The scroll area a control of the window lies in, if any; a control inside another control's
// own scrolled view (a page of a viewer) gives nullptr and `inner`.
inline QAbstractScrollArea *windowScrollOf(const QWidget *c, const QWidget *window, bool &inner)
{
    QAbstractScrollArea *found = nullptr;
    inner = false;
    for (QWidget *p = c->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (auto *a = qobject_cast<QAbstractScrollArea *>(p)) {
            if (found
                || a != p->window()->findChild<QScrollArea *>(QStringLiteral("contentScroll")))
                inner = true;
            found = a;
        }
    }
    return inner ? nullptr : found;
}

inline QRect viewIn(QWidget *window, QAbstractScrollArea *area)
{
    return area ? QRect(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size())
                : window->rect();
}

// Each corner of each named control the window shows can be brought into the window's view by
// its scroll bars, as a person scrolls to it.
inline void expectEveryControlReachable(QWidget *window)
{
    int checked = 0;
    for (QWidget *c : window->findChildren<QWidget *>()) {
        bool inner = false;
        auto *area = qobject_cast<QScrollArea *>(windowScrollOf(c, window, inner));
        if (inner || c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))
            || !c->isVisibleTo(window) || c == window->findChild<QScrollArea *>())
            continue;
        ++checked;
        const QRect r = c->rect();
        for (const QPoint corner : { r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight() }) {
            if (area) {
                const QPoint inContent = c->mapTo(area->widget(), corner);
                area->ensureVisible(inContent.x(), inContent.y(), 1, 1);
            }
            const QPoint inWindow = c->mapTo(window, corner);
            EXPECT_TRUE(viewIn(window, area).contains(inWindow))
                << c->objectName().toStdString() << " corner " << corner.x() << "," << corner.y()
                << " at " << inWindow.x() << "," << inWindow.y();
        }
    }
    EXPECT_GT(checked, 10);
}

// Tab from control to control: each one that takes the focus comes into view, as much of it as
// the view holds.
inline void expectTabShowsEveryControl(QWidget *window, int tabs)
{
    for (int i = 0; i < tabs; ++i) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (!focused || focused == window)
            continue;
        bool inner = false;
        QAbstractScrollArea *area = windowScrollOf(focused, window, inner);
        if (inner)
            continue;
        const QRect view = viewIn(window, area);
        const QRect at(focused->mapTo(window, QPoint(0, 0)), focused->size());
        const QRect seen = view.intersected(at);
        EXPECT_GE(seen.width(), qMin(at.width(), view.width()))
            << focused->objectName().toStdString() << " out of view";
        EXPECT_GE(seen.height(), qMin(at.height(), view.height()))
            << focused->objectName().toStdString() << " out of view";
    }
}
