#include "WindowPlacement.h"
#include "ScrollingContent.h"
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

const WindowPlacement::TrialScreen *trial = nullptr;

// Before the window system has framed any window, the frame is not known: a title bar and
// borders as common desktops draw them, rather more than less; the window is placed again by its
// real frame once it has one.
constexpr QMargins EstimatedFrame(4, 32, 4, 4);

bool hasFrame(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return (type == Qt::Window || type == Qt::Dialog)
        && !(w->windowFlags() & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint));
}

// Whether the window system has put its frame around the window: only once it shows, and on
// X11 only once the window manager has taken the window in, some time after.
bool framed(const QWidget *w)
{
    if (!w->isVisible() || !hasFrame(w))
        return false;
    return trial || w->frameGeometry() != w->geometry();
}

QMargins marginsOf(const QWidget *w)
{
    if (trial)
        return trial->frame;
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom() };
}

// The frame as the placement counts it. At a fractional scale (150 %) the window system's
// margins reach the program rounded to whole pixels, up to half a pixel short on a side, and so
// do positions: a pixel more on each side keeps the real frame on the screen.
QMargins counted(const QWidget *w, const QMargins &frame)
{
    const qreal ratio = w->devicePixelRatioF();
    return ratio == std::floor(ratio) ? frame : frame + QMargins(1, 1, 1, 1);
}

bool resizable(const QWidget *w)
{
    return w->minimumSize() != w->maximumSize();
}

// The size and least size a resizable window had before the placement made it smaller.
struct Wanted
{
    QSize size;
    QSize least;
};

void placeBy(QWidget *window, VerticalPlace v, const Wanted &wanted);

// Places the window once more when the window system frames it at its first show, if the frame
// is not the one it was placed by; then it goes. A window made smaller for the assumed frame
// gets back what the real frame leaves (the window manager may already have trimmed it a pixel
// to its size steps, so its size then tells nothing).
class PlaceWhenFramed : public QObject
{
    Q_OBJECT
public:
    PlaceWhenFramed(QWidget *window, VerticalPlace v, const QMargins &assumed, const Wanted &wanted)
        : QObject(window)
        , m_window(window)
        , m_place(v)
        , m_assumed(assumed)
        , m_wanted(wanted)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        if (watched != m_window || !framed(m_window))
            return false;
        m_window->removeEventFilter(this);
        setParent(nullptr);
        deleteLater();
        if (marginsOf(m_window) != m_assumed)
            placeBy(m_window, m_place, m_wanted);
        return false;
    }

private:
    QWidget *m_window;
    VerticalPlace m_place;
    QMargins m_assumed;
    Wanted m_wanted;
};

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
    if (framed(window))
        return marginsOf(window);
    // The window system frames its windows alike: one it has framed tells.
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != window && framed(w))
            return marginsOf(w);
    return EstimatedFrame;
}

QSize WindowPlacement::room(const QWidget *window)
{
    return availableArea(window).size().shrunkBy(counted(window, frameMargins(window)));
}

void WindowPlacement::place(QWidget *window, VerticalPlace v)
{
    placeBy(window, v, { window->size(), window->minimumSize() });
}

namespace {
void placeBy(QWidget *window, VerticalPlace v, const Wanted &wanted)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen && !trial)
        return;
    const QRect area = WindowPlacement::availableArea(window);
    const QMargins frame = WindowPlacement::frameMargins(window);
    const QSize fits = area.size().shrunkBy(counted(window, frame));
    if (auto *scrolling
        = window->findChild<ScrollingContent *>(QString(), Qt::FindDirectChildrenOnly)) {
        scrolling->takeRoom(fits);
    } else if (resizable(window)) {
        // Least size too: the window with its frame never needs more than the area has.
        if (window->minimumSize() != wanted.least.boundedTo(fits))
            window->setMinimumSize(wanted.least.boundedTo(fits));
        window->resize(wanted.size.boundedTo(fits));
    }
    const QSize outer = window->size().grownBy(frame);
    const QPoint at
        = WindowPlacement::position(outer, trial ? trial->screen : screen->geometry(), v);
    const QRect within = area.marginsRemoved(counted(window, frame) - frame);
    window->move(WindowPlacement::keptWithin(QRect(at, outer), within).topLeft());
    if (!hasFrame(window) || framed(window))
        return;
    delete window->findChild<PlaceWhenFramed *>(QString(), Qt::FindDirectChildrenOnly);
    new PlaceWhenFramed(window, v, frame, wanted);
}
} // namespace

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

#include "WindowPlacement.moc"
