#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Where a window opens on its screen: centred horizontally, and vertically centred or a
// quarter or a third of the free height (screen height - window height) from the top.
enum class VerticalPlace { Centre, Quarter, Third };

namespace WindowPlacement {
// Left and top by integer division, as the windows computed them.
QPoint position(const QSize &window, const QRect &screen, VerticalPlace v = VerticalPlace::Centre);
// The frame moved as little as needed to lie within the area; a frame larger than the area
// keeps its top-left corner, where the title bar and the close button are, on it.
QRect keptWithin(const QRect &frame, const QRect &area);

// The part of the window's screen (or else the primary one) that windows may take: the
// screen less the panels of the desktop.
QRect availableArea(const QWidget *window);
// The title bar and borders the window system puts around the window: its own once it has
// shown, else those of a shown window, else an estimate.
QMargins frameMargins(const QWidget *window);
// The largest inside a window may have so that its frame fits the available area.
QSize room(const QWidget *window);

// Moves the window (its frame) there, on the window's screen or else the primary one, and
// keeps the frame on the screen's available area; a resizable window larger than the area is
// made smaller first. A window with a fixed size larger than the area keeps its size (such a
// window scrolls its content, see ScrollingContent.h).
void place(QWidget *window, VerticalPlace v = VerticalPlace::Centre);
inline void centre(QWidget *window)
{
    place(window, VerticalPlace::Centre);
}

// A screen for trying the placement on: while one lives, it stands for every window's screen,
// and every window has its frame.
class TrialScreen
{
public:
    TrialScreen(const QRect &screen, const QRect &available, const QMargins &frame);
    ~TrialScreen();
    TrialScreen(const TrialScreen &) = delete;
    TrialScreen &operator=(const TrialScreen &) = delete;

    const QRect screen;
    const QRect available;
    const QMargins frame;
};
} // namespace WindowPlacement

// Twips on screen: 1440 twips per inch at the screen's logical DPI (15 per pixel at 96 DPI).
// Without a screen the conversion assumes 96 DPI.
namespace Twips {
double perPixelX(const QScreen *screen = nullptr);
double perPixelY(const QScreen *screen = nullptr);
int toPixelsX(double twips, const QScreen *screen = nullptr);
int toPixelsY(double twips, const QScreen *screen = nullptr);
int fromPixelsX(int pixels, const QScreen *screen = nullptr);
int fromPixelsY(int pixels, const QScreen *screen = nullptr);
// Puts a control at its design position and size, given in twips.
void place(QWidget *w, double left, double top, double width, double height);
// Moves or sizes a control along one side, in twips; a negative width or height leaves it be.
void setLeft(QWidget *w, double left);
void setTop(QWidget *w, double top);
void setWidth(QWidget *w, double width);
void setHeight(QWidget *w, double height);
// Short forms of toPixelsX/toPixelsY on the primary screen, for designs written in twips.
inline int tx(double twips)
{
    return toPixelsX(twips);
}
inline int ty(double twips)
{
    return toPixelsY(twips);
}
} // namespace Twips
