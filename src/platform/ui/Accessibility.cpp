/*
 * Turns captions into what assistive technology reads, then sets that as a control's accessible
 * name or a figure label's description. plainCaption is the step every setter goes through;
 * setName names the control and an editable combo box's line edit.
 */
#include "Accessibility.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QString Accessibility::plainCaption(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        // "A&&B" adds "&" here, steps onto the second "&" and skips it, giving "A&B". "&File"
        // steps past the "&" to keep "F". A lone trailing "&" is dropped.
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                out += QLatin1Char('&');
            if (i + 1 < caption.size())
                ++i;
            else
                continue;
            if (caption[i] == QLatin1Char('&'))
                continue;
        }
        out += caption[i];
    }
    return out.simplified();
}

namespace {

void setName(QWidget *control, const QString &name)
{
    control->setAccessibleName(name);
    if (auto *list = qobject_cast<QComboBox *>(control); list && list->lineEdit())
        list->lineEdit()->setAccessibleName(name);
}

} // namespace

void Accessibility::nameFromCaption(QWidget *control, const QString &caption)
{
    setName(control, plainCaption(caption));
}

void Accessibility::nameFromCaptions(QWidget *control, const QStringList &captions)
{
    QStringList parts;
    for (const QString &caption : captions) {
        QString part = plainCaption(caption);
        // The mark is taken off after plainCaption, so "Top:" reads "Top". A caption left empty
        // adds no part, and so no doubled blank.
        if (part.endsWith(QLatin1Char(':')) || part.endsWith(QLatin1Char('>')))
            part = part.chopped(1).trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    setName(control, parts.join(QLatin1Char(' ')));
}

void Accessibility::describeFigure(QLabel *figure, const QString &caption)
{
    figure->setAccessibleDescription(plainCaption(caption));
}
