/*
 * Builds the modal user sales window: a user list, the week, month and year boxes, a process
 * button, the net and discount totals, a bar chart, and three buttons that open the all-user
 * ranking. showUserSales first checks that a user is chosen and reads that user's chart through
 * userSales before changing any widget. Only then does it reset the totals, show the user's name
 * and position, and hand the result to drawChart. shownPeriod turns the week box and month list
 * into a week, a month or a year, and PeriodControls receives those boxes. Each ranking button
 * writes a kind marker into the chart title and restores the old title if the ranking does not
 * open.
 */
#include "UserSalesWindow.h"
#include "RankingWindow.h"
#include "UserSales.h"
#include "button/ButtonPresets.h"
#include "platform/chart/BarChart.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WidgetParts.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "records/Blanks.h"
#include "records/Currency.h"
#include "shell/Lookups.h"
#include "shell/Messages.h"
#include "shell/PeriodControls.h"
#include "shell/ShopDatabase.h"
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <optional>

namespace {
// kBack is the window background, kBlue the caption bars and kGrey the field behind each total.
const QColor kBack(95, 158, 160), kBlue(32, 103, 200), kGrey(224, 224, 224);

// Makes a read-only, frameless display field that never takes focus, so tabbing and typing skip
// it.
QLineEdit *line(QWidget *parent, const QString &text, const QColor &back, const QColor &fore)
{
    auto *e = new QLineEdit(text, parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, fore);
    e->setPalette(p);
    e->setFrame(false);
    return e;
}

// A caption in white text over the window's own background.
QLabel *caption(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

// A status message with a single OK button.
void showStatus(const QString &text, MsgIcon icon, QWidget *parent)
{
    MsgBox(text, MsgButtons::Ok, icon, Msg::StatusTitle, MsgResult::Ok, parent);
}
} // namespace

UserSalesWindow::UserSalesWindow()
{
    setObjectName(QStringLiteral("UserSalesWindow"));
    setWindowTitle(QStringLiteral("สรุปยอดการขายของผู้ใช้"));
    fillBackground(this, kBack);
    QFont base(QStringLiteral("Tahoma"));
    base.setPointSizeF(10);
    setFont(base);

    QLabel *userCaption = caption(this, QStringLiteral("ผู้ใช้"));
    userList = new QComboBox(this);
    userList->setEditable(false);
    userList->setAccessibleName(QStringLiteral("ผู้ใช้"));
    weekCheck = new QCheckBox(QStringLiteral(" แสดงยอดขายของสัปดาห์นี้"), this);
    // The check box borrows a caption's palette so its text is white like the captions around it.
    weekCheck->setPalette(userCaption->palette());
    QLabel *monthCaption = caption(this, QStringLiteral("เดือน"));
    monthList = new QComboBox(this);
    monthList->setAccessibleName(QStringLiteral("เดือน"));
    QLabel *yearCaption = caption(this, QStringLiteral("ปี (ค.ศ.)"));
    yearBox = new QLineEdit(this);
    yearBox->setAlignment(Qt::AlignCenter);
    yearBox->setAccessibleName(QStringLiteral("ปี (ค.ศ.)"));
    showSalesButton
        = KasmoButton::fromBag(this, ButtonPresets::pageButton(QStringLiteral("ประมวลผล")));

    // The "?" placeholders stay until showUserSales finds the chosen user's row.
    userLine = line(this, QStringLiteral("  ข้อมูลการขายของผู้ใช่ : ?"), kBlue, Qt::white);
    positionLine = line(this, QStringLiteral(" ตำแหน่ง(ชือ) : ?"), kBlue, Qt::white);
    netCaption = line(this, QStringLiteral("   ยอดขายรวม (หักส่วนลด)"), kBlue, Qt::white);
    netTotal = line(this, QStringLiteral("0"), kGrey, QColor(0, 64, 0));
    netTotal->setToolTip(QStringLiteral(" ยอดขายทั้งหมดของผู้ใช้รายนี้หักหลังจากหักส่วนลดแล้ว "));
    discountCaption = line(this, QStringLiteral("             ยอดส่วนลด"), kBlue, Qt::white);
    discountTotal = line(this, QStringLiteral("0"), kGrey, QColor(128, 0, 0));
    discountTotal->setToolTip(QStringLiteral(" ส่วนลดที่ผู้ใช้รายนี้ให้ลูกค้า "));
    // Both totals are centred and set in bold 12-point type so they stand out from their captions.
    for (QLineEdit *total : { netTotal, discountTotal }) {
        total->setAlignment(Qt::AlignCenter);
        QFont f = total->font();
        f.setBold(true);
        f.setPointSize(12);
        total->setFont(f);
    }
    netTotal->setAccessibleName(QStringLiteral("ยอดขายรวม (หักส่วนลด)"));
    discountTotal->setAccessibleName(QStringLiteral("ยอดส่วนลด"));
    chartTitle = line(this, QStringLiteral("  ?"), kBlue, Qt::white);

    // The large hint fills the chart area until a chart is drawn.
    hintLabel = caption(this, QStringLiteral("กดประมวลผลเพื่อแสดงยอดสรุป"));
    QFont hint(QStringLiteral("Tahoma"));
    hint.setPointSize(36);
    hint.setBold(true);
    hintLabel->setFont(hint);
    hintLabel->setAlignment(Qt::AlignCenter);
    // The chart starts hidden so the hint shows; showUserSales shows it.
    salesChart = new BarChart(this);
    salesChart->hide();

    rankingCaption = new QLabel(QStringLiteral("รายงานสรุปยอดการขายของผู้ใช้ทุกคน"), this);
    rankingCaption->setAutoFillBackground(true);
    QPalette band = rankingCaption->palette();
    band.setColor(QPalette::Window, kBlue);
    band.setColor(QPalette::WindowText, Qt::white);
    rankingCaption->setPalette(band);
    rankingCaption->setAlignment(Qt::AlignCenter);
    weekRankingButton
        = KasmoButton::fromBag(this, ButtonPresets::pageButton(QStringLiteral("(1) รายสัปดาห์")));
    monthRankingButton
        = KasmoButton::fromBag(this, ButtonPresets::pageButton(QStringLiteral("(2) รายเดือน")));
    yearRankingButton
        = KasmoButton::fromBag(this, ButtonPresets::pageButton(QStringLiteral("(3) รายปี")));

    // Design places in twips; the chart sits 2500 twips from the top.
    Twips::place(userCaption, 120, 60, 2400, 300);
    Twips::place(userList, 120, 360, 2400, 375);
    Twips::place(weekCheck, 2700, 380, 3000, 330);
    Twips::place(monthCaption, 5760, 60, 2700, 300);
    Twips::place(monthList, 5760, 360, 2700, 375);
    Twips::place(yearCaption, 8580, 60, 1200, 300);
    Twips::place(yearBox, 8580, 360, 1200, 375);
    Twips::place(showSalesButton, 9900, 180, 1200, 555);
    Twips::place(rankingCaption, 11160, 60, 3600, 300);
    Twips::place(weekRankingButton, 11160, 420, 3600, 420);
    Twips::place(monthRankingButton, 11160, 900, 3600, 420);
    Twips::place(yearRankingButton, 11160, 1380, 3600, 420);
    Twips::place(userLine, 120, 960, 4980, 345);
    Twips::place(positionLine, 120, 1380, 4980, 345);
    Twips::place(netCaption, 5220, 960, 2880, 345);
    Twips::place(netTotal, 5220, 1380, 2880, 465);
    Twips::place(discountCaption, 8220, 960, 2820, 345);
    Twips::place(discountTotal, 8220, 1380, 2820, 465);
    Twips::place(chartTitle, 120, 1980, 14640, 375);
    Twips::place(hintLabel, 0, 2500, 14880, 7500);
    // The chart is moved in pixels only. Its size is set by setChartSize in drawChart.
    salesChart->move(0, Twips::toPixelsY(2500));
    // The window's size is given in twips and converted, matching the placement of the widgets
    // above.
    resize(Twips::toPixelsX(14880), Twips::toPixelsY(10395));

    const std::pair<QObject *, const char *> names[] = { { userList, "userList" },
        { weekCheck, "weekCheck" }, { monthList, "monthList" }, { yearBox, "yearBox" },
        { showSalesButton, "showSalesButton" }, { userLine, "userLine" },
        { positionLine, "positionLine" }, { netCaption, "netCaption" }, { netTotal, "netTotal" },
        { discountCaption, "discountCaption" }, { discountTotal, "discountTotal" },
        { chartTitle, "chartTitle" }, { salesChart, "salesChart" }, { hintLabel, "hintLabel" },
        { rankingCaption, "rankingCaption" }, { weekRankingButton, "weekRankingButton" },
        { monthRankingButton, "monthRankingButton" }, { yearRankingButton, "yearRankingButton" } };
    // Each widget gets its member name as its object name.
    for (const auto &[o, name] : names)
        o->setObjectName(QLatin1String(name));

    // PeriodControls must exist before loadUsers, because loadUsers calls fillCurrentYear on it.
    m_period = new PeriodControls({ weekCheck, monthList, yearBox, nullptr, nullptr },
        PeriodControls::WeekRule::MonthYear, this);
    connect(showSalesButton, &KasmoButton::Click, this, &UserSalesWindow::showUserSales);
    connect(weekRankingButton, &KasmoButton::Click, this, &UserSalesWindow::showWeekRanking);
    connect(monthRankingButton, &KasmoButton::Click, this, &UserSalesWindow::showMonthRanking);
    connect(yearRankingButton, &KasmoButton::Click, this, &UserSalesWindow::showYearRanking);
    loadUsers();
}

void UserSalesWindow::showModal()
{
    // The window is held in a QPointer, which becomes null if the window is deleted while the
    // dialog runs.
    QPointer<UserSalesWindow> w = WindowRegistry::instance<UserSalesWindow>();
    DialogRunner::exec(w);
}

void UserSalesWindow::loadUsers()
{
    // The window is placed before the user list is filled, which may raise an error box over it.
    WindowPlacement::place(this, VerticalPlace::Third);
    try {
        Lookups::fillListWithPositiveKeys(
            userList, QStringLiteral("tblUser"), QStringLiteral("PK"), QStringLiteral("UID"));
    } catch (const DbError &e) {
        // An empty list would pass for a shop without users.
        MsgBox(e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
    }
    // No user is preselected, so showUserSales refuses until one is picked.
    userList->setCurrentIndex(-1);
    // The year box starts at the current year.
    m_period->fillCurrentYear();
}

void UserSalesWindow::keyPressEvent(QKeyEvent *event)
{
    // The window closes by its close button; Esc is no command here.
    if (event->key() == Qt::Key_Escape)
        return;
    // Every key other than Esc keeps the default dialog handling.
    QDialog::keyPressEvent(event);
}

void UserSalesWindow::showUserSales()
{
    // An index of -1 means no user is chosen. The window stays unchanged apart from the warning.
    if (userList->currentIndex() < 0) {
        showStatus(
            QStringLiteral("กรุณาเลือก ( ผู้ใช้ ) ที่คุณต้องการก่อนการประมวลผล..."), MsgIcon::Warning, this);
        return;
    }
    // The sales are read before anything changes: sums money cannot hold refuse the showing
    // and leave the window as it was. A failed read shows no chart (below).
    std::optional<UserSalesChart> sales;
    // The chart is read only when the week box is checked or a month item is chosen. Otherwise
    // sales stays empty.
    if (weekCheck->isChecked() || monthList->currentIndex() >= 0) {
        try {
            // Month items 0 to 11 become months 1 to 12; for example, index 2 is March. The user
            // name is trimmed before matching.
            sales = userSales(ShopDatabase::connection(), trimBlanks(userList->currentText()),
                shownPeriod(), monthList->currentIndex() + 1, yearBox->text(), Clock::now().date());
        } catch (const DbError &e) {
            // A failed read is only logged. sales stays empty and drawChart hides the chart.
            qWarning("user sales chart: %s", qPrintable(e.text()));
        } catch (const MoneyOutOfRange &) {
            // This return comes before any widget has changed, so the window keeps its previous
            // figures.
            MsgBox(Msg::MoneyTooLarge, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
                MsgResult::Ok, this);
            return;
        }
    }
    // The totals are reset before drawing, and drawChart overwrites them only when it has a result
    // to show.
    netTotal->setText(QStringLiteral("0"));
    discountTotal->setText(QStringLiteral("0"));
    try {
        // Looks up the chosen user's UID and position. If no row comes back, both lines keep their
        // previous text.
        Recordset rs = ShopDatabase::connection().query(
            QStringLiteral("SELECT UID, UTumnang FROM tblUser WHERE UID = ?"),
            { trimBlanks(userList->currentText()) });
        if (!rs.eof()) {
            userLine->setText(QStringLiteral("  ข้อมูลการขายของผู้ใช่ : ") + rs.text(0));
            positionLine->setText(QStringLiteral("  ตำแหน่ง(ชื่อ) : ") + rs.text(1));
        }
    } catch (const DbError &e) {
        MsgBox(e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
        return;
    }
    // This check comes after the name and position are shown, so a refusal still leaves them
    // updated but draws nothing.
    if (m_period->refuseMissingMonth())
        return;
    // The chart is shown first because drawChart may hide it again for a failed read or a period
    // with no sales.
    salesChart->show();
    drawChart(sales);
}

UserPeriod UserSalesWindow::shownPeriod() const
{
    // A checked week box wins over the month list. The whole-year item gives Year, and any other
    // index, -1 included, gives Month.
    return weekCheck->isChecked()                                  ? UserPeriod::Week
        : monthList->currentIndex() == PeriodFilter::WholeYearItem ? UserPeriod::Year
                                                                   : UserPeriod::Month;
}

void UserSalesWindow::drawChart(const std::optional<UserSalesChart> &sales)
{
    const QColor back(95, 158, 160), text(255, 248, 220);
    // The chart is reset and every property set again on each draw, so nothing carries over from
    // the previous user or period.
    salesChart->reset();
    salesChart->move(0, Twips::toPixelsY(2500));
    salesChart->setBackColor(back);
    salesChart->setChartSize(989, 500);
    salesChart->setRegionMargins(5, 20, 5, 5);
    salesChart->setCaption(QString(), back, QColor(255, 250, 240), 15, true);
    salesChart->setGridColor(QColor(250, 240, 230));
    salesChart->setValueAxis(
        11, 10, text, Qt::black, 0, QStringLiteral("฿"), QStringLiteral("ยอดขายสินค้า"));
    salesChart->setLabelAxis(12, text, Qt::black);

    const UserPeriod period = shownPeriod();
    switch (period) {
    case UserPeriod::Week:
        chartTitle->setText(QStringLiteral("  สรุปยอดขายของสัปดาห์นี้ (ย้อนหลัง 7 วัน)"));
        break;
    case UserPeriod::Month:
        chartTitle->setText(QStringLiteral("  สรุปยอดขายของ เดือน") + monthList->currentText()
            + QStringLiteral(" ปี ") + yearBox->text());
        break;
    case UserPeriod::Year:
        chartTitle->setText(QStringLiteral("  สรุปยอดขายของ  ปี ") + yearBox->text());
        break;
    }

    // The title is already set for the chosen period even when nothing was read.
    if (!sales) {
        // The chart shows nothing it could not read; the totals keep "0".
        salesChart->hide();
        return;
    }
    const UserSalesChart &result = *sales;
    // A year result never sets found, so a year always draws its twelve bars, zeros included.
    if (period != UserPeriod::Year && !result.found) {
        salesChart->hide();
        // The hint label takes the no-sales text and shows through while the chart is hidden.
        hintLabel->setText(QStringLiteral("ผู้ใช้รายนี้ไม่พบข้อมูลการขาย.."));
        return;
    }
    // Labels and values are joined with '*' for BarChart's text setters, one item per bar, in the
    // same order.
    salesChart->setLabelCount(int(result.labels.size()));
    salesChart->setLabelText(result.labels.join(QLatin1Char('*')));
    salesChart->setBarSeries(QColor(240, 128, 128), true, true);
    salesChart->setDataText(result.values.join(QLatin1Char('*')));
    // The discount is whole baht and is formatted as Currency so it looks like the net.
    discountTotal->setText(Currency::fromWhole(result.discount).format());
    netTotal->setText(result.net.format());
    salesChart->draw();
    // The chart is raised above the hint label, which covers the same area.
    salesChart->raise();
}

void UserSalesWindow::showWeekRanking()
{
    // A week ranking takes no month: 1 and an empty month name fill those slots.
    showRanking(QStringLiteral("1"), { RankingRequest::Kind::Week, 1, QString(), yearBox->text() });
}

void UserSalesWindow::showMonthRanking()
{
    const int item = monthList->currentIndex();
    // A month ranking needs a real month item; neither no choice nor the whole-year item counts.
    if (item < 0 || item == PeriodFilter::WholeYearItem) {
        showStatus(Msg::ChooseMonth, MsgIcon::Warning, this);
        weekCheck->setChecked(false);
        return;
    }
    // "1", "2" and "3" mark the week, month and year ranking in the chart title.
    showRanking(QStringLiteral("2"),
        { RankingRequest::Kind::Month, item + 1, monthList->currentText(), yearBox->text() });
}

void UserSalesWindow::showYearRanking()
{
    showRanking(QStringLiteral("3"), { RankingRequest::Kind::Year, 1, QString(), yearBox->text() });
}

void UserSalesWindow::showRanking(const QString &kind, const RankingRequest &request)
{
    // The current title is kept so it can be put back if the ranking does not open.
    const QString title = chartTitle->text();
    chartTitle->setText(kind);
    if (!RankingWindow::showModal(request, this))
        chartTitle->setText(title); // refused: the window stays as it was
}
