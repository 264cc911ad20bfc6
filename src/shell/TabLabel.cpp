/*
 * A clickable label for a tab of the frame's bar: its caption, with "&" marking the access letter,
 * is turned into rich text that underlines that letter, and a left-button release inside it emits
 * clicked while the label is enabled. The first construction installs an accessibility factory
 * that presents each TabLabel as a page tab named by its caption, whose press action emits the
 * same clicked signal, again only while enabled.
 */
#include "shell/TabLabel.h"
#include "platform/ui/Accessibility.h"
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace {

// A tab as assistive technology meets it: a page tab named by its caption, pressed like a
// click (not while the user lacks its right).
class TabAccessible : public QAccessibleWidget
{
public:
    explicit TabAccessible(TabLabel *tab)
        : QAccessibleWidget(tab, QAccessible::PageTab)
    { }
    TabLabel *tab() const { return static_cast<TabLabel *>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Accessibility::plainCaption(tab()->caption());
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        // A disabled tab offers no actions, so it cannot be pressed this way.
        return tab()->isEnabled() ? QStringList { pressAction() } : QStringList();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && tab()->isEnabled())
            emit tab()->clicked();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *tabFactory(const QString &className, QObject *object)
{
    // Other class names get nullptr, which leaves them to the other factories and the default
    // interfaces.
    if (className == QLatin1String("TabLabel") && object && object->isWidgetType())
        return new TabAccessible(static_cast<TabLabel *>(object));
    return nullptr;
}

} // namespace

TabLabel::TabLabel(const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    // A static initialised once per process, so the factory is installed a single time however
    // many tabs are made.
    static const bool accessible = [] {
        QAccessible::installFactory(tabFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setTextFormat(Qt::RichText);
    setCursor(Qt::PointingHandCursor);
    setCaption(caption);
}

void TabLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    // "&x" underlines x; "&&" is a plain "&".
    QString html;
    for (int i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        // Worked cases: "&File" gives "<u>F</u>ile", "A&&B" gives "A&amp;B", and a last "&" with
        // nothing after it falls to the else branch and shows as a plain "&".
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            const QChar next = caption[++i];
            if (next == QLatin1Char('&'))
                html += QStringLiteral("&amp;");
            else
                html += QStringLiteral("<u>") + QString(next).toHtmlEscaped()
                    + QStringLiteral("</u>");
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    setText(html);
    // The label resizes to the new caption.
    adjustSize();
}

void TabLabel::mouseReleaseEvent(QMouseEvent *e)
{
    // Releasing outside the label after pressing inside does not click; the base handler still
    // gets the event.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled())
        emit clicked();
    QLabel::mouseReleaseEvent(e);
}
