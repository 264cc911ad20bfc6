#include "WindowPlacement.h"
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

const WindowPlacement::TrialScreen *trial = nullptr;

// Before any window has shown, the frame is not known: a title bar and borders as common
// desktops draw them, rather more than less, so that a window that must fit does.
constexpr QMargins EstimatedFrame(4, 32, 4, 4);

bool hasFrame(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return (type == Qt::Window || type == Qt::Dialog)
        && !(w->windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint));
}

QMargins marginsOf(const QWidget *w)
{
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom() };
}

bool resizable(const QWidget *w)
{
    return w->minimumSize() != w->maximumSize();
}

} // namespace

WindowPlacement::TrialScreen::TrialScreen(
    const QRect &screen, const QRect &available, const QMargins &frame)
    : screen(screen)
    , available(available)
    , frame(frame)
{
    trial = this;
}

WindowPlacement::TrialScreen::~TrialScreen()
{
    trial = nullptr;
}

QPoint WindowPlacement::position(const QSize &window, const QRect &screen, VerticalPlace v)
{
    const int freeW = screen.width() - window.width();
    const int freeH = screen.height() - window.height();
    const int divisor = v == VerticalPlace::Quarter ? 4 : v == VerticalPlace::Third ? 3 : 2;
    return { screen.x() + freeW / 2, screen.y() + freeH / divisor };
}

QRect WindowPlacement::keptWithin(const QRect &frame, const QRect &area)
{
    QRect r = frame;
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

QRect WindowPlacement::availableArea(const QWidget *window)
{
    if (trial)
        return trial->available;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins WindowPlacement::frameMargins(const QWidget *window)
{
    if (!hasFrame(window))
        return {};
    if (trial)
        return trial->frame;
    if (window->frameGeometry() != window->geometry())
        return marginsOf(window);
    // The window system frames its windows alike: one that shows tells.
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && hasFrame(w))
            return marginsOf(w);
    return EstimatedFrame;
}

QSize WindowPlacement::room(const QWidget *window)
{
    return availableArea(window).size().shrunkBy(frameMargins(window));
}

void WindowPlacement::place(QWidget *window, VerticalPlace v)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen && !trial)
        return;
    const QRect area = availableArea(window);
    const QMargins frame = frameMargins(window);
    const QSize fits = area.size().shrunkBy(frame);
    if (resizable(window) && (window->width() > fits.width() || window->height() > fits.height())) {
        window->setMinimumSize(window->minimumSize().boundedTo(fits));
        window->resize(window->size().boundedTo(fits));
    }
    const QSize outerSize = trial ? window->size().grownBy(frame) : window->frameGeometry().size();
    const QPoint at = position(outerSize, trial ? trial->screen : screen->geometry(), v);
    const QRect outer(at, window->size().grownBy(frame));
    window->move(keptWithin(outer, area).topLeft());
}

namespace {
double dpi(const QScreen *screen, bool x)
{
    const QScreen *s = screen ? screen : QGuiApplication::primaryScreen();
    const double d = s ? (x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    return d > 0 ? d : 96.0;
}
} // namespace

double Twips::perPixelX(const QScreen *s)
{
    return 1440.0 / dpi(s, true);
}

double Twips::perPixelY(const QScreen *s)
{
    return 1440.0 / dpi(s, false);
}

int Twips::toPixelsX(double twips, const QScreen *s)
{
    return int(std::lround(twips / perPixelX(s)));
}

int Twips::toPixelsY(double twips, const QScreen *s)
{
    return int(std::lround(twips / perPixelY(s)));
}

int Twips::fromPixelsX(int pixels, const QScreen *s)
{
    return int(std::lround(pixels * perPixelX(s)));
}

int Twips::fromPixelsY(int pixels, const QScreen *s)
{
    return int(std::lround(pixels * perPixelY(s)));
}

void Twips::place(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

void Twips::setLeft(QWidget *w, double left)
{
    w->move(toPixelsX(left), w->y());
}

void Twips::setTop(QWidget *w, double top)
{
    w->move(w->x(), toPixelsY(top));
}

void Twips::setWidth(QWidget *w, double width)
{
    if (width >= 0)
        w->resize(toPixelsX(width), w->height());
}

void Twips::setHeight(QWidget *w, double height)
{
    if (height >= 0)
        w->resize(w->width(), toPixelsY(height));
}
