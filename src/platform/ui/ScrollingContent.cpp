#include "ScrollingContent.h"
#include "WindowPlacement.h"
#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

ScrollingContent::ScrollingContent(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_area(new QScrollArea(window))
    , m_content(new QWidget)
{
    m_area->setObjectName(QStringLiteral("contentScroll"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setFocusPolicy(Qt::NoFocus); // the window's first control takes the focus, as before
    m_area->setWidgetResizable(false);
    m_area->setWidget(m_content);
    m_window->installEventFilter(this);
    // Whatever moves the focus (Tab, Enter, a check that points at a box), the whole control
    // with it comes into view, not only its text cursor.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || !m_content->isAncestorOf(now))
            return;
        const QRect r(now->mapTo(m_content, QPoint(0, 0)), now->size());
        m_area->ensureVisible(
            r.center().x(), r.center().y(), (r.width() + 1) / 2 + 2, (r.height() + 1) / 2 + 2);
    });
}

int ScrollingContent::scrollBarExtent() const
{
    return m_area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_area);
}

QSize ScrollingContent::windowSize(
    const QSize &least, const QSize &wanted, const QSize &room, int bar)
{
    QSize s = wanted.boundedTo(room);
    // Twice: a bar one way takes room the other way may then need a bar for.
    for (int pass = 0; pass < 2; ++pass) {
        const bool across = least.width() > s.width();
        const bool down = least.height() + (across ? bar : 0) > s.height();
        if (down)
            s.setWidth(qMin(room.width(), qMax(s.width(), least.width() + bar)));
        if (least.width() + (down ? bar : 0) > s.width())
            s.setHeight(qMin(room.height(), qMax(s.height(), least.height() + bar)));
    }
    return s;
}

void ScrollingContent::setSizes(const QSize &least, const QSize &wanted, Sizing sizing)
{
    m_least = least;
    m_wanted = wanted;
    m_sizing = sizing;
    takeRoom(WindowPlacement::room(m_window));
}

void ScrollingContent::takeRoom(const QSize &room)
{
    const QSize size = windowSize(m_least, m_wanted, room, scrollBarExtent());
    if (m_sizing == Sizing::Fixed) {
        m_window->setFixedSize(size);
    } else {
        m_window->setMinimumSize(m_least.boundedTo(room));
        m_window->resize(size);
    }
    fitContent();
}

void ScrollingContent::fitContent()
{
    const QSize window = m_window->size();
    m_area->setGeometry(0, 0, window.width(), window.height());
    const int bar = scrollBarExtent();
    QSize view = window;
    const bool down = m_least.height() > view.height();
    if (down)
        view.rwidth() -= bar;
    const bool across = m_least.width() > view.width();
    if (across)
        view.rheight() -= bar;
    if (!down && m_least.height() > view.height())
        view.rwidth() -= bar;
    m_content->resize(view.expandedTo(m_least));
}

bool ScrollingContent::eventFilter(QObject *watched, QEvent *event)
{
    // Before the window's own resize handling, which lays the content out.
    if (watched == m_window && event->type() == QEvent::Resize)
        fitContent();
    return QObject::eventFilter(watched, event);
}
