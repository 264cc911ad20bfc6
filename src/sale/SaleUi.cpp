/*
 * Two look helpers: one paints a fixed 135 by 28 pixel gradient strip, and the other changes one
 * palette role of a widget.
 */
#include "sale/SaleUi.h"
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

QPixmap bannerStrip(const QColor &from, const QColor &to, Qt::Orientation direction)
{
    QPixmap pm(135, 28);
    QPainter p(&pm);
    // Horizontal runs the gradient across all 135 pixels of width; otherwise it runs down the 28
    // pixels of height.
    QLinearGradient g(
        0, 0, direction == Qt::Horizontal ? 135 : 0, direction == Qt::Horizontal ? 0 : 28);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(pm.rect(), g);
    return pm;
}

void setColour(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    // The palette is copied, changed and set back, so the other roles keep their values.
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}
