#include "platform/ui/ScrollingContent.h"
#include "platform/ui/WindowPlacement.h"
#include "support/SmallScreens.h"
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

TEST(PlacementTest, PositionsOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize window(401, 300); // free width 623, free height 468
    EXPECT_EQ(WindowPlacement::position(window, screen), QPoint(311, 234));
    EXPECT_EQ(WindowPlacement::position(window, screen, VerticalPlace::Quarter), QPoint(311, 117));
    EXPECT_EQ(WindowPlacement::position(window, screen, VerticalPlace::Third), QPoint(311, 156));
    // A second screen to the right: offsets follow it.
    EXPECT_EQ(WindowPlacement::position(window, QRect(1024, 0, 1024, 768)), QPoint(1335, 234));
}

// On the test platform's screen, whose window system frames a window only as it shows: the
// window is centred by that frame, not by the one assumed before.
TEST(PlacementTest, PlacesAWidgetByTheFrameItGets)
{
    QWidget w;
    w.resize(200, 100);
    WindowPlacement::centre(&w);
    w.show();
    QCoreApplication::processEvents();
    ASSERT_NE(w.frameGeometry(), w.geometry());
    EXPECT_EQ(w.frameGeometry().topLeft(),
        WindowPlacement::position(
            w.frameGeometry().size(), QGuiApplication::primaryScreen()->geometry()));
}

TEST(PlacementTest, TwipsFollowTheLogicalDpi)
{
    const QScreen *s = QGuiApplication::primaryScreen();
    EXPECT_DOUBLE_EQ(Twips::perPixelX() * s->logicalDotsPerInchX(), 1440.0);
    EXPECT_DOUBLE_EQ(Twips::perPixelY() * s->logicalDotsPerInchY(), 1440.0);
    const int inch = int(s->logicalDotsPerInchX() + 0.5);
    EXPECT_EQ(Twips::toPixelsX(1440), inch);
    EXPECT_EQ(Twips::fromPixelsX(inch), int(inch * Twips::perPixelX() + 0.5));
    EXPECT_EQ(Twips::toPixelsY(Twips::fromPixelsY(250)), 250);
}

TEST(PlacementTest, KeepsTheFrameWithinTheArea)
{
    const QRect area(0, 30, 1280, 690);
    const struct
    {
        QRect frame;
        QRect kept;
    } cases[] = {
        { QRect(100, 100, 400, 300), QRect(100, 100, 400, 300) }, // inside: stays
        { QRect(-10, 0, 400, 300), QRect(0, 30, 400, 300) }, // over the top-left edges
        { QRect(1000, 500, 400, 300), QRect(880, 420, 400, 300) }, // past the bottom-right
        { QRect(-50, -50, 1400, 800), QRect(0, 30, 1400, 800) }, // larger: its corner on it
        { QRect(200, 0, 1400, 100), QRect(0, 30, 1400, 100) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowPlacement::keptWithin(c.frame, area), c.kept) << c.frame.x();
}

class PlacementOnSmallScreens : public ::testing::TestWithParam<SmallScreen>
{
};

// Title bar and borders included, a window lies on the available area once it shows, placed by
// the frame it then gets; one that fits is placed as it always was, one too large for the area
// is made as much smaller as that frame needs, least size included.
TEST_P(PlacementOnSmallScreens, TheFrameLiesOnTheAvailableArea)
{
    const SmallScreen s = GetParam();
    const WindowPlacement::TrialScreen trial(s.screen, s.available, s.frame);
    for (const VerticalPlace v : { VerticalPlace::Centre, VerticalPlace::Quarter }) {
        QWidget small;
        small.resize(400, 300);
        WindowPlacement::place(&small, v);
        small.show();
        EXPECT_EQ(small.size(), QSize(400, 300));
        EXPECT_EQ(small.frameGeometry().topLeft(),
            WindowPlacement::position(QSize(400, 300).grownBy(s.frame), s.screen, v));

        QWidget large; // as the main frame at 1024 x 720, or a window larger still
        large.resize(1100, 720);
        large.setMinimumSize(1050, 700);
        WindowPlacement::place(&large, v);
        large.show();
        const QRect frame = frameOnTrial(&large, s.frame);
        EXPECT_TRUE(s.available.contains(frame)) << frame.y();
        EXPECT_EQ(frame.size(), QSize(1100, 720).grownBy(s.frame).boundedTo(s.available.size()));
        EXPECT_EQ(large.minimumSize().grownBy(s.frame),
            QSize(1050, 700).grownBy(s.frame).boundedTo(s.available.size()));
    }
}

// Placed once more when the window system frames the window, and never after: a window the
// cashier has moved stays where it was put.
TEST_P(PlacementOnSmallScreens, AMovedWindowStaysWhereItWasPut)
{
    const SmallScreen s = GetParam();
    const WindowPlacement::TrialScreen trial(s.screen, s.available, s.frame);
    QWidget w;
    w.resize(400, 300);
    WindowPlacement::place(&w, VerticalPlace::Third);
    w.show();
    QCoreApplication::processEvents();
    const QPoint placed = WindowPlacement::position(
        QSize(400, 300).grownBy(s.frame), s.screen, VerticalPlace::Third);
    EXPECT_EQ(w.frameGeometry().topLeft(), placed);
    w.move(10, 20);
    w.resize(420, 320);
    QCoreApplication::processEvents();
    w.hide();
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(w.size(), QSize(420, 320));
}

INSTANTIATE_TEST_SUITE_P(Counters, PlacementOnSmallScreens, ::testing::ValuesIn(SmallScreens));

TEST(ScrollingContentTest, WindowSizeTakesTheRoomThereIsAndMakesWayForTheBars)
{
    const QSize layout(1000, 720);
    const int bar = 15;
    const struct
    {
        QSize least, wanted, room, window;
    } cases[] = {
        { layout, layout, QSize(1912, 1046), layout }, // fits: as designed
        { layout, layout, QSize(1274, 689), QSize(1015, 689) }, // too low: a bar down the side
        { layout, layout, QSize(1010, 700), QSize(1010, 700) }, // too low, then too narrow
        { layout, layout, QSize(900, 1000), QSize(900, 735) }, // too narrow: a bar across
        { layout, layout, QSize(900, 600), QSize(900, 600) }, // both ways
        { QSize(930, 720), QSize(1100, 720), QSize(1274, 689), QSize(1100, 689) }, // wider
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScrollingContent::windowSize(c.least, c.wanted, c.room, bar), c.window)
            << c.room.width() << "x" << c.room.height();
}

// A fixed layout with controls at its edges: where the screen is too small the window takes
// the room there is and every control comes into view by scrolling.
TEST_P(PlacementOnSmallScreens, AFixedLayoutScrollsWhereTheScreenIsTooSmall)
{
    const SmallScreen s = GetParam();
    const WindowPlacement::TrialScreen trial(s.screen, s.available, s.frame);
    QWidget window;
    ScrollingContent scrolling(&window);
    const QSize layout(1000, 740);
    const QPoint corners[] = { { 0, 0 }, { 900, 0 }, { 0, 710 }, { 900, 710 }, { 450, 360 } };
    int n = 0;
    for (const QPoint at : corners) {
        auto *b = new QPushButton(QStringLiteral("ปุ่ม"), scrolling.content());
        b->setObjectName(QStringLiteral("button%1").arg(++n));
        b->setGeometry(QRect(at, QSize(100, 30)));
    }
    scrolling.setSizes(layout, layout, ScrollingContent::Sizing::Fixed);
    WindowPlacement::place(&window, VerticalPlace::Third);
    window.show();
    QCoreApplication::processEvents(); // the bars show or hide on a queued call
    EXPECT_TRUE(s.available.contains(frameOnTrial(&window, s.frame)));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()); // still a fixed window
    int checked = 0;
    for (QPushButton *b : window.findChildren<QPushButton *>()) {
        for (const QPoint corner : { b->rect().topLeft(), b->rect().bottomRight() }) {
            const QPoint inContent = b->mapTo(scrolling.content(), corner);
            scrolling.scrollArea()->ensureVisible(inContent.x(), inContent.y(), 1, 1);
            const QRect view(scrolling.scrollArea()->viewport()->mapTo(&window, QPoint(0, 0)),
                scrolling.scrollArea()->viewport()->size());
            EXPECT_TRUE(view.contains(b->mapTo(&window, corner))) << b->objectName().toStdString();
        }
        ++checked;
    }
    EXPECT_EQ(checked, n);
}

TEST(ScrollingContentTest, WhereTheLayoutFitsTheWindowIsTheLayoutWithoutBars)
{
    QWidget window;
    ScrollingContent scrolling(&window);
    scrolling.setSizes(QSize(1000, 720), QSize(1000, 720), ScrollingContent::Sizing::Fixed);
    WindowPlacement::place(&window, VerticalPlace::Third);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(1000, 720));
    EXPECT_EQ(scrolling.content()->geometry(), QRect(0, 0, 1000, 720));
    EXPECT_EQ(scrolling.scrollArea()->viewport()->geometry(), QRect(0, 0, 1000, 720));
    EXPECT_FALSE(scrolling.scrollArea()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scrolling.scrollArea()->verticalScrollBar()->isVisible());
}
