/*
 * Drives a window's period choice, kept in a Boxes record the window passes in: a week box, a
 * month list, a year box and an optional one-day box with its day box. The constructor first
 * resets the boxes, then wires their change handlers, digit-only key filters and focus filter.
 * From then on the handlers keep the choices consistent, disabling month and year while week is on
 * and keeping year and day filled. Views read the result through filter() and can call
 * refuseMissingMonth first. The WeekRule given at construction decides whether week also locks the
 * one-day choice.
 */
#include "PeriodControls.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/MessageBox.h"
#include "records/Blanks.h"
#include "records/DateText.h"
#include "records/Val.h"
#include "shell/InputBoxes.h"
#include "shell/KeyFilters.h"
#include "shell/Messages.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

// Parented to the window, so the controls live as long as it does. oneDayBox and dayBox may be
// null; the other three boxes are used without a check.
PeriodControls::PeriodControls(const Boxes &boxes, WeekRule rule, QWidget *window)
    : QObject(window)
    , m_boxes(boxes)
    , m_rule(rule)
    , m_window(window)
{
    Boxes &b = m_boxes;
    b.weekBox->setChecked(false);
    b.monthList->setEditable(false);
    b.monthList->clear();
    b.monthList->addItems(monthItems());
    // Index -1 means no month is chosen, which refuseMissingMonth reports.
    b.monthList->setCurrentIndex(-1);
    // 13 rows show all twelve months and the whole-year item without scrolling.
    b.monthList->setMaxVisibleItems(13);
    b.yearBox->setMaxLength(4);
    // Design texts are set before the change handlers listen, so the day box keeps its "0".
    if (b.oneDayBox)
        b.oneDayBox->setChecked(false);
    if (b.dayBox) {
        b.dayBox->setMaxLength(2);
        b.dayBox->setText(QStringLiteral("0"));
        b.dayBox->setEnabled(false);
    }

    connect(b.weekBox, &QCheckBox::toggled, this, [this] { applyWeekChoice(); });
    // Runs on every change, typed or set by code, so clearing the year refills it at once.
    connect(b.yearBox, &QLineEdit::textChanged, this, [this] { keepYearFilled(); });
    KeyFilters::acceptDigits(b.yearBox);
    InputBoxes::refuseRightClick(b.yearBox);
    // Filtered for focus-in (see eventFilter), as is the day box below.
    b.yearBox->installEventFilter(this);
    if (b.oneDayBox)
        connect(b.oneDayBox, &QCheckBox::toggled, this, [this] { applyOneDayChoice(); });
    if (b.dayBox) {
        connect(b.dayBox, &QLineEdit::textChanged, this, [this] { keepDayInRange(); });
        KeyFilters::acceptDigits(b.dayBox);
        // Enter in the day box moves the focus on to the month list.
        EnterKey::onEnter(b.dayBox, [this] { m_boxes.monthList->setFocus(Qt::OtherFocusReason); });
        InputBoxes::refuseRightClick(b.dayBox);
        b.dayBox->installEventFilter(this);
    }
}

const QStringList &PeriodControls::monthItems()
{
    // The item at index i below 12 is month i + 1, and index 12 is the whole-year summary;
    // filter() passes the index on unchanged.
    static const QStringList items {
        QStringLiteral("  (01) มกราคม"),
        QStringLiteral("  (02) กุมภาพันธ์"),
        QStringLiteral("  (03) มีนาคม"),
        QStringLiteral("  (04) เมษายน"),
        QStringLiteral("  (05) พฤษภาคม"),
        QStringLiteral("  (06) มิถุนายน"),
        QStringLiteral("  (07) กรกฎาคม"),
        QStringLiteral("  (08) สิงหาคม"),
        QStringLiteral("  (09) กันยายน"),
        QStringLiteral("  (10) ตุลาคม"),
        QStringLiteral("  (11) พฤศจิกายน"),
        QStringLiteral("  (12) ธันวาคม"),
        QStringLiteral("  สรุปยอดรายปี"),
    };
    return items;
}

QString PeriodControls::currentYear()
{
    return QString::number(CurrentGregorianYear());
}

void PeriodControls::fillCurrentYear()
{
    m_boxes.yearBox->setText(currentYear());
}

void PeriodControls::applyWeekChoice()
{
    const Boxes &b = m_boxes;
    const bool week = b.weekBox->isChecked();
    // Under MonthYear the week box locks only month and year, and the one-day box is left alone.
    if (m_rule == WeekRule::MonthYear) {
        // The chosen month is dropped when week turns on; turning week off does not bring it back.
        if (week)
            b.monthList->setCurrentIndex(-1);
        b.monthList->setEnabled(!week);
        b.yearBox->setEnabled(!week);
        if (week)
            MsgBox(Msg::WeekLocksMonthYear, MsgButtons::Ok, MsgIcon::Information, Msg::StatusTitle,
                MsgResult::Ok, m_window);
        return;
    }
    b.monthList->setEnabled(!week);
    b.yearBox->setEnabled(!week);
    if (week) {
        if (b.oneDayBox) {
            b.oneDayBox->setEnabled(false);
            b.oneDayBox->setChecked(false); // its own handler disables the day box
        }
        MsgBox(Msg::WeekLocksDayMonthYear, MsgButtons::Ok, MsgIcon::Information, Msg::StatusTitle,
            MsgResult::Ok, m_window);
        return;
    }
    // Turning week off re-enables the one-day box unchecked, so the day box stays disabled until
    // that box is checked again.
    if (b.oneDayBox) {
        b.oneDayBox->setChecked(false);
        b.oneDayBox->setEnabled(true);
    }
}

void PeriodControls::applyOneDayChoice()
{
    const Boxes &b = m_boxes;
    if (!b.oneDayBox || !b.dayBox)
        return;
    // Unchecking only disables the day box; its text stays for the next time.
    if (!b.oneDayBox->isChecked()) {
        b.dayBox->setEnabled(false);
        return;
    }
    b.dayBox->setEnabled(true);
    MsgBox(Msg::OneDayChosen, MsgButtons::Ok, MsgIcon::Information, Msg::StatusTitle, MsgResult::Ok,
        m_window);
    // Focus and select-all come after the message, so a typed day replaces the current one.
    b.dayBox->setFocus(Qt::OtherFocusReason);
    InputBoxes::selectAllText(b.dayBox);
}

void PeriodControls::keepYearFilled()
{
    // Never empty when a view reads it; any other text stays as typed.
    if (trimBlanks(m_boxes.yearBox->text()).isEmpty())
        m_boxes.yearBox->setText(currentYear());
}

void PeriodControls::keepDayInRange()
{
    // Writing "1" runs this once more, which then leaves it alone.
    const QString t = m_boxes.dayBox->text();
    // A blank text, a value of 0 or a value above 31 becomes "1". E.g. 45 is replaced and 15
    // stays.
    const double v = Val(t);
    if (trimBlanks(t).isEmpty() || v == 0 || v > 31)
        m_boxes.dayBox->setText(QStringLiteral("1"));
}

PeriodFilter PeriodControls::filter() const
{
    const Boxes &b = m_boxes;
    PeriodFilter f;
    f.week = b.weekBox->isChecked();
    // -1 when no month is chosen, 12 for the whole year.
    f.monthItem = b.monthList->currentIndex();
    f.year = b.yearBox->text();
    // A missing one-day box reads as unchecked, and a missing day box as an empty day.
    f.oneDay = b.oneDayBox && b.oneDayBox->isChecked();
    f.day = b.dayBox ? b.dayBox->text() : QString();
    return f;
}

bool PeriodControls::refuseMissingMonth() const
{
    // With week on, no month is needed. Otherwise a missing month shows a warning and returns
    // true, so the caller stops.
    if (m_boxes.weekBox->isChecked() || m_boxes.monthList->currentIndex() >= 0)
        return false;
    MsgBox(Msg::ChooseMonth, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok,
        m_window);
    return true;
}

bool PeriodControls::eventFilter(QObject *watched, QEvent *event)
{
    // Each time the year or day box gains focus, the keyboard switches to English; the event still
    // goes on to the box.
    if (event->type() == QEvent::FocusIn
        && (watched == m_boxes.yearBox || (m_boxes.dayBox && watched == m_boxes.dayBox)))
        InputBoxes::setEnglishKeyboard();
    return QObject::eventFilter(watched, event);
}
