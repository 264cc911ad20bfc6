#pragma once
#include <QObject>
#include <QSize>

class QScrollArea;
class QWidget;

// A window whose controls lie at fixed places builds them on content(), which sits in a
// frameless scroll area filling the window. Where the screen's available area holds the window
// at its size, the content fills the window and no scroll bar shows; on a smaller screen the
// window takes the room there is and the content scrolls, every control reachable.
class ScrollingContent : public QObject
{
    Q_OBJECT
public:
    explicit ScrollingContent(QWidget *window);

    QWidget *content() const { return m_content; }
    QScrollArea *scrollArea() const { return m_area; }

    // The content is never smaller than `least`. A fixed window keeps the size it opens at;
    // it opens at `wanted`, or at as much of it as the screen holds.
    enum class Sizing { Fixed, Resizable };
    void setSizes(const QSize &least, const QSize &wanted, Sizing sizing);
    // Sizes the window for an inside of at most `room` (see WindowPlacement::room): its least
    // size too, so that the window with its frame never needs more than the screen has.
    void takeRoom(const QSize &room);

    // The window's size for content of at least `least`: `wanted` within `room`, widened or
    // heightened by a scroll bar where the other way scrolls and the room allows.
    static QSize windowSize(const QSize &least, const QSize &wanted, const QSize &room, int bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitContent();
    int scrollBarExtent() const;

    QWidget *m_window;
    QScrollArea *m_area;
    QWidget *m_content;
    QSize m_least;
    QSize m_wanted;
    Sizing m_sizing = Sizing::Fixed;
};
