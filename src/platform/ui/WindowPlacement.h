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
// The title bar and borders the window system puts around the window: its own once the window
// system has framed it, else those of a framed window, else an estimate.
QMargins frameMargins(const QWidget *window);
// The largest inside a window may have so that its frame fits the available area.
QSize room(const QWidget *window);

// Moves the window (its frame) there, on the window's screen or else the primary one, and
// keeps the frame on the screen's available area. A window whose content scrolls (see
// ScrollingContent.h) takes the room there is; another resizable window larger than the area is
// made smaller, least size included; another fixed window keeps its size.
// Before the window system has framed the window its frame is assumed; where the frame it then
// gets at its first show differs, the window is placed once more by the real one. Never after:
// a window the cashier has moved stays where it is.
void place(QWidget *window, VerticalPlace v = VerticalPlace::Centre);
inline void centre(QWidget *window)
{
    place(window, VerticalPlace::Centre);
}

// A screen for trying the placement on: while one lives, it stands for every window's screen,
// and the window system it stands for gives every window `frame` as the window shows, not
// before, as a real one does: the program's own placement runs on it as it runs at a counter.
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
