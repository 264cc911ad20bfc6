/*
 * Builds the sales summary page: a banner with links to the per-user summary, the yearly chart and
 * printing, a period band of week, search, month, day and year controls with view buttons, a
 * read-only grid and four total boxes. At construction and on every reload showToday reads the
 * view aside, then resets and refills the grid and shows the result. fitToSize stretches the twip
 * design layout to the window on each resize. Printing goes through a Printout that reads the
 * title, totals, mode and grid rows as currently shown, and F5 reloads from any child through an
 * event filter.
 */
#include "SummaryPage.h"
#include "UserSalesWindow.h"
#include "YearChartWindow.h"
#include "button/ButtonPresets.h"
#include "button/KasmoButton.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramLook.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/WidgetParts.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/GridRefill.h"
#include "shell/MainFrame.h"
#include "shell/Messages.h"
#include "shell/PageColour.h"
#include "shell/PeriodControls.h"
#include "shell/ShopDatabase.h"
#include "stock/StockReportSource.h"
#include "stock/StockReportViewer.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

// Data rows alternate OddRows and EvenRows until styleHeaderRow sets both to OddRows.
const QColor SummaryPage::OddRows(159, 185, 199);
const QColor SummaryPage::EvenRows(240, 240, 240);
const QColor SummaryPage::HeaderBack(colourOf(PageColour));
const QColor SummaryPage::HeaderText(21, 66, 139);

namespace {

const QColor kGridText(26, 26, 26);
const QColor kBand(95, 158, 160);
const QString kPrintRefused
    = QStringLiteral("ไม่สามารถปริ้นได้ ( เนื่องจากไม่พบข้อมูลในตาราง ) โปรดลองใหม่ . . .");
const QString kLoadFailed = QStringLiteral("แสดงยอดขายวันนี้ไม่สำเร็จ : ");
const QString kSearchDesign = QStringLiteral("  ค้นหา , รหัสสินค้า , ชื่อสินค้า , รายละเอียด  ");
// Each total shows this before any view fills it.
const QString kZero = QStringLiteral("0.00");
// The band of the four totals under the grid, in twips; the grid leaves 3100 twips of the
// page's height to the bands above it and to this one.
constexpr double kTotalsHeight = 950;
// The 2150 twips above the grid plus kTotalsHeight below it are the 3100 twips fitToSize takes off
// the page's height for the grid.
constexpr double kGridTop = 2150;

// A layout step: a size that came out negative (a very small window) is skipped, and so is a
// step that fails.
constexpr SkippingStep step("SummaryPage.fitToSize");

// Sets only the active and inactive WindowText colours; the disabled colour stays as the palette
// had it.
void textColour(QWidget *w, const QColor &fore)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, fore);
    p.setColor(QPalette::Inactive, QPalette::WindowText, fore);
    w->setPalette(p);
}

using Twips::setLeft;
using Twips::setWidth;
using Twips::tx;

} // namespace

// The printed summary reads the page as it stands while the report runs: the title, totals and
// mode it keeps, the rows its grid holds.
class SummaryPage::Printout : public StockReportSource
{
public:
    explicit Printout(const SummaryPage &page)
        : m_page(page)
    { }
    StockDocument document() const override { return StockDocument::SalesSummary; }
    // Mode, header and texts are read from m_shown at print time, not copied when the printout is
    // made.
    SummaryMode summaryMode() const override { return m_page.m_shown.mode; }
    // An empty grid never reaches the printout: printSummary refuses it first.
    int rowCount() const override { return m_page.summaryGrid->maxRows(); }
    StockReportRow row(int row) const override;
    QString columnOneHeader() const override { return m_page.m_shown.columnOneHeader; }
    // Totals come from the totals shown, so the printed figures match the screen; any other Text
    // gives an empty string.
    QString text(Text which) const override
    {
        const Shown &shown = m_page.m_shown;
        switch (which) {
        case Text::Title:
            return shown.title;
        case Text::Cost:
            return shown.totals.costText();
        case Text::Discount:
            return shown.totals.discountText();
        case Text::Sales:
            return shown.totals.salesText();
        case Text::Profit:
            return shown.totals.profitText();
        default:
            return QString();
        }
    }

private:
    const SummaryPage &m_page;
};

// The views' rows live only in the grid (SummaryViews hands them over packed; a year of sale
// lines is not kept twice): a printed row is read from its grid row here, by the page's column
// names, as the view shown uses them.
StockReportRow SummaryPage::Printout::row(int row) const
{
    // Reads one grid cell of the printed row, as plain text.
    auto text = [&](int col) { return m_page.summaryGrid->getText(col, row); };
    StockReportRow r;
    // In Brief mode every row is a receipt header; in Detailed mode only a row whose hidden day
    // column is empty, for example a receipt's top row, whose discount, total and net then come
    // from the name, description and cost columns.
    if (m_page.m_shown.mode == SummaryMode::Brief
        || (m_page.m_shown.mode == SummaryMode::Detailed && text(ColDay).isEmpty())) {
        r.receiptHeader = true; // a receipt (or a day) with its discount, total and net
        r.receipt = text(ColCode);
        r.discount = text(ColName);
        r.total = text(ColDes);
        r.net = text(ColCost);
    } else {
        r.code = text(ColCode);
        r.name = text(ColName);
        r.description = text(ColDes);
    }
    // Quantity comes from ColQty in every mode.
    r.quantity = text(ColQty);
    if (m_page.m_shown.mode == SummaryMode::BestSellers) {
        r.unit = text(ColAmount); // the best sellers show the unit there
    } else {
        // A header row's cost column already gave its net above, so its cost is left empty.
        r.cost = r.receiptHeader ? QString() : text(ColCost);
        r.price = text(ColPrice);
        r.amount = text(ColAmount);
    }
    return r;
}

QString SummaryPage::todayTitle()
{
    // Taken from the clock each time, so every reload names the current day.
    return SummaryViews::todayTitle(Clock::today());
}

// m_print keeps a reference to this page and is owned by it, so it never outlives the page.
SummaryPage::SummaryPage()
    : m_print(std::make_unique<Printout>(*this))
{
    setObjectName(QStringLiteral("SummaryPage"));
    setWindowTitle(QStringLiteral("สรุปยอดการขาย"));
    fillBackground(this, HeaderBack);
    setFont(tahoma(10, false));

    // The top banner with the three links at its right.
    banner = new QLabel(QStringLiteral("  สรุปยอดการขาย"), this);
    banner->setFont(tahoma(14, true));
    banner->setStyleSheet(QStringLiteral(
        "QLabel { color: rgb(21,66,139); background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 rgb(255,255,255), stop:1 rgb(219,226,224)); }"));
    // Makes one banner link and its icon label: the link is returned, the icon comes back through
    // image, and the caption's & is dropped from the accessible name.
    const auto link = [this](const QString &caption, QStyle::StandardPixmap icon, QLabel *&image) {
        auto *l = new TabLabel(caption, this);
        l->setFont(tahoma(10, true));
        textColour(l, HeaderText);
        l->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        image = new QLabel(this);
        image->setPixmap(style()->standardIcon(icon).pixmap(16, 16));
        image->setAlignment(Qt::AlignCenter);
        return l;
    };
    userSalesLink = link(QStringLiteral("&สรุปแยกตามผู้ใช้"), QStyle::SP_DirHomeIcon, userSalesIcon);
    yearChartLink
        = link(QStringLiteral("&กราฟสรุปยอดรายปี"), QStyle::SP_FileDialogContentsView, yearChartIcon);
    printLink = link(QStringLiteral("&พิมพ์รายงานสรุป"), QStyle::SP_FileIcon, printIcon);

    // The period band: week, search text, month, day, year, the views and the reload.
    periodBand = new QFrame(this);
    fillBackground(periodBand, kBand);
    weekCheck = new QCheckBox(QStringLiteral(" แสดงสินค้าที่ขายได้สัปดาห์นี้"), periodBand);
    textColour(weekCheck, Qt::white);
    searchBox = new QLineEdit(periodBand);
    // The search text is capped at 99 characters.
    searchBox->setMaxLength(99);
    CharacterFilter::install(searchBox, CharacterFilter::anyCharacter); // free text, one line
    // The design text is a hint: kept as the box's text, the first view would search for it and
    // find nothing.
    searchBox->setPlaceholderText(kSearchDesign);
    searchBox->setAccessibleName(QStringLiteral("ค้นหา"));
    searchBox->setAccessibleDescription(kSearchDesign.trimmed());
    monthFrame = new QGroupBox(QStringLiteral("เดือน"), periodBand);
    monthList = new QComboBox(monthFrame);
    monthList->setAccessibleName(QStringLiteral("เดือน"));
    dayFrame = new QGroupBox(QStringLiteral("     วันที่"), periodBand);
    dayBox = new QLineEdit(dayFrame);
    dayBox->setAccessibleName(QStringLiteral("วันที่"));
    dayCheck = new QCheckBox(periodBand);
    dayCheck->setAccessibleName(QStringLiteral("วันที่"));
    yearFrame = new QGroupBox(QStringLiteral("ปี (ค.ศ.)"), periodBand);
    // The year box starts with a fixed year; openOnToday then calls fillCurrentYear before the
    // first view.
    yearBox = new QLineEdit(QStringLiteral("2013"), yearFrame);
    yearBox->setAccessibleName(QStringLiteral("ปี (ค.ศ.)"));
    // Frame captions are white on the band's colour.
    for (QGroupBox *f : { dayFrame, monthFrame, yearFrame })
        textColour(f, Qt::white);
    for (QLineEdit *box : { dayBox, yearBox })
        box->setAlignment(Qt::AlignCenter);
    // Each view button comes from the page button preset, with its caption as its accessible name.
    const auto button = [this](const QString &caption) {
        KasmoButton *b = KasmoButton::fromBag(periodBand, ButtonPresets::pageButton(caption));
        b->setAccessibleName(caption);
        return b;
    };
    detailedButton = button(QStringLiteral("สรุปแยกบิลแบบระเอียด"));
    briefButton = button(QStringLiteral("สรุปแยกบิลแบบย่อ"));
    bestSellersButton = button(QStringLiteral("สรุปยอดสินค้าขายดี"));
    perDayButton = button(QStringLiteral("สรุปรวมทุกบิลแยกวัน"));
    reloadButton = button(QStringLiteral("รีโหลดข้อมูล (F5)"));

    // The title band and the grid.
    titleBand = new QLabel(this);
    fillBackground(titleBand, HeaderText);
    titleLabel = new QLabel(QStringLiteral("สินค้าที่ขายได้วันนี้"), this);
    titleLabel->setFont(tahoma(11, true));
    textColour(titleLabel, Qt::white);
    // Read aloud as the period it names; a name would hide it.
    Accessibility::describeFigure(titleLabel, QStringLiteral("หัวข้อรายงาน"));
    summaryGrid = new DataGrid(this);
    summaryGrid->setReadOnly(true);
    summaryGrid->setAccessibleName(QStringLiteral("สรุปยอดการขาย"));

    // The four totals, each a caption over its figure in a framed box.
    m_totals = new QWidget(this);
    // Builds one total: a white boxed frame, a bold caption and a right-aligned figure that starts
    // at 0.00, the figure's colour given per total and the caption reused as the figure's
    // accessible description.
    const auto total = [this](const QString &caption, const QColor &figure, QFrame *&shape,
                           QLabel *&captionLabel, QLabel *&valueLabel) {
        shape = new QFrame(m_totals);
        shape->setFrameShape(QFrame::Box);
        fillBackground(shape, Qt::white);
        captionLabel = new QLabel(caption, m_totals);
        captionLabel->setFont(tahoma(9, true));
        textColour(captionLabel, HeaderText);
        valueLabel = new QLabel(kZero, m_totals);
        valueLabel->setFont(tahoma(15, true));
        valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        textColour(valueLabel, figure);
        valueLabel->setAccessibleDescription(caption);
    };
    total(QStringLiteral("ต้นทุนสินค้า"), QColor(64, 64, 64), costFrame, costCaption, costFigure);
    total(QStringLiteral("ส่วนลดที่ให้ลูกค้ารวม"), QColor(128, 0, 0), discountFrame, discountCaption,
        discountFigure);
    total(QStringLiteral("รวมยอดขาย (ไม่หักต้นทุน หักส่วนลด)"), QColor(0, 96, 0), salesFrame,
        salesCaption, salesFigure);
    total(QStringLiteral("กำไรหลังหักต้นทุน (หักส่วนลด)"), HeaderText, profitFrame, profitCaption,
        profitFigure);

    // Object names for every part, set in one pass below.
    const std::pair<QObject *, const char *> names[] = { { banner, "banner" },
        { userSalesLink, "userSalesLink" }, { yearChartLink, "yearChartLink" },
        { printLink, "printLink" }, { userSalesIcon, "userSalesIcon" }, { printIcon, "printIcon" },
        { yearChartIcon, "yearChartIcon" }, { periodBand, "periodBand" },
        { weekCheck, "weekCheck" }, { searchBox, "searchBox" }, { monthFrame, "monthFrame" },
        { monthList, "monthList" }, { dayFrame, "dayFrame" }, { dayBox, "dayBox" },
        { dayCheck, "dayCheck" }, { yearFrame, "yearFrame" }, { yearBox, "yearBox" },
        { detailedButton, "detailedButton" }, { briefButton, "briefButton" },
        { bestSellersButton, "bestSellersButton" }, { perDayButton, "perDayButton" },
        { reloadButton, "reloadButton" }, { titleBand, "titleBand" }, { titleLabel, "titleLabel" },
        { summaryGrid, "summaryGrid" }, { costFrame, "costFrame" },
        { discountFrame, "discountFrame" }, { salesFrame, "salesFrame" },
        { profitFrame, "profitFrame" }, { costCaption, "costCaption" },
        { costFigure, "costFigure" }, { discountCaption, "discountCaption" },
        { discountFigure, "discountFigure" }, { salesCaption, "salesCaption" },
        { salesFigure, "salesFigure" }, { profitCaption, "profitCaption" },
        { profitFigure, "profitFigure" } };
    for (const auto &[o, name] : names)
        o->setObjectName(QLatin1String(name));

    // Design places in twips; the layout stretches the bands, the grid and the totals.
    Twips::place(banner, 0, 0, 15360, 570);
    Twips::place(userSalesLink, 9390, 150, 1640, 300);
    Twips::place(userSalesIcon, 9060, 150, 300, 300);
    Twips::place(yearChartLink, 11390, 150, 1850, 300);
    Twips::place(yearChartIcon, 11030, 150, 300, 300);
    Twips::place(printLink, 13610, 150, 1700, 300);
    Twips::place(printIcon, 13240, 150, 300, 300);
    Twips::place(periodBand, 0, 570, 15370, 1080);
    Twips::place(weekCheck, 120, 90, 2900, 330);
    Twips::place(searchBox, 120, 510, 2900, 420);
    Twips::place(monthFrame, 3150, 30, 2520, 960);
    Twips::place(monthList, 90, 420, 2340, 420);
    Twips::place(dayFrame, 5760, 30, 1020, 960);
    Twips::place(dayBox, 90, 420, 840, 420);
    Twips::place(dayCheck, 5850, 40, 240, 300);
    Twips::place(yearFrame, 6870, 30, 1140, 960);
    Twips::place(yearBox, 90, 420, 960, 420);
    Twips::place(detailedButton, 8130, 90, 2280, 420);
    Twips::place(briefButton, 8130, 570, 2280, 420);
    Twips::place(bestSellersButton, 10500, 90, 2280, 420);
    Twips::place(perDayButton, 10500, 570, 2280, 420);
    Twips::place(reloadButton, 12870, 90, 2340, 900);
    Twips::place(titleBand, 0, 1650, 15360, 500);
    Twips::place(titleLabel, 120, 1710, 12000, 380);
    // The grid's design top kGridTop plus its height of 6000 puts the totals band at 8150 twips.
    Twips::place(summaryGrid, 0, kGridTop, 15360, 6000);
    Twips::place(m_totals, 0, kGridTop + 6000, 15360, kTotalsHeight);
    Twips::place(costFrame, 120, 60, 3620, 830);
    Twips::place(costCaption, 240, 120, 3400, 300);
    Twips::place(costFigure, 240, 420, 3380, 420);
    Twips::place(discountFrame, 4140, 60, 3600, 830);
    Twips::place(discountCaption, 4270, 120, 3400, 300);
    Twips::place(discountFigure, 4260, 420, 3360, 420);
    Twips::place(salesFrame, 8240, 60, 3720, 830);
    Twips::place(salesCaption, 8360, 120, 3420, 300);
    Twips::place(salesFigure, 8360, 420, 3480, 420);
    Twips::place(profitFrame, 12560, 60, 3660, 830);
    Twips::place(profitCaption, 12690, 120, 3420, 300);
    Twips::place(profitFigure, 12690, 420, 3420, 420);
    dayCheck->raise(); // over the day frame's caption
    titleLabel->raise();
    // Raised so each link and icon stays above the banner it sits on.
    for (QLabel *l : std::initializer_list<QLabel *> {
             userSalesLink, yearChartLink, printLink, userSalesIcon, printIcon, yearChartIcon })
        l->raise();
    // Raised over the total frames, which share m_totals as parent.
    for (QLabel *l : { costCaption, costFigure, discountCaption, discountFigure, salesCaption,
             salesFigure, profitCaption, profitFigure })
        l->raise();

    // Tab order runs through the period band left to right, then into the grid.
    setTabOrder(weekCheck, searchBox);
    setTabOrder(searchBox, monthList);
    setTabOrder(monthList, dayCheck);
    setTabOrder(dayCheck, dayBox);
    setTabOrder(dayBox, yearBox);
    setTabOrder(yearBox, summaryGrid);

    // The five period controls are handed over together, with the DayMonthYear week rule.
    m_period = new PeriodControls({ weekCheck, monthList, yearBox, dayCheck, dayBox },
        PeriodControls::WeekRule::DayMonthYear, this);
    connect(reloadButton, &KasmoButton::Click, this, &SummaryPage::reload);
    connect(printLink, &TabLabel::clicked, this, &SummaryPage::printSummary);
    connect(yearChartLink, &TabLabel::clicked, this, &SummaryPage::openYearChart);
    connect(userSalesLink, &TabLabel::clicked, this, &SummaryPage::openUserSales);
    connect(detailedButton, &KasmoButton::Click, this, &SummaryPage::showDetailed);
    connect(briefButton, &KasmoButton::Click, this, &SummaryPage::showBrief);
    connect(bestSellersButton, &KasmoButton::Click, this, &SummaryPage::showBestSellers);
    connect(perDayButton, &KasmoButton::Click, this, &SummaryPage::showPerDay);
    yearChartLink->setEnabled(false);

    // Key preview: the page sees every key before its controls do, the month list's drop-down
    // list included (made now, so that it is among the children).
    monthList->view();
    // Only children that exist now are filtered; a child added later would not have F5 caught
    // before it.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // Reset before the first view, so the columns, headers and cell kinds exist even when today's
    // sales cannot be read.
    resetGrid();
    openOnToday();
}

SummaryPage::~SummaryPage() = default;

void SummaryPage::openOnToday()
{
    showTitle(todayTitle()); // also when today's sales cannot be read
    m_period->fillCurrentYear();
    showToday();
    fitToSize();
}

bool SummaryPage::reloadOnF5(const QKeyEvent *event)
{
    // Any key but F5 passes on untouched.
    if (event->key() != Qt::Key_F5)
        return false;
    monthList->hidePopup(); // the reload takes the month choice away
    reload();
    return true;
}

bool SummaryPage::eventFilter(QObject *watched, QEvent *event)
{
    // F5 in any filtered child reloads and is consumed; every other event goes on to its target.
    if (event->type() == QEvent::KeyPress && reloadOnF5(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void SummaryPage::keyPressEvent(QKeyEvent *event)
{
    // The page's own key presses, which no child filter sees.
    if (!reloadOnF5(event))
        QWidget::keyPressEvent(event);
}

void SummaryPage::reload()
{
    // The period controls start again; the view, with its title, mode and chart link, changes
    // only once today's sales are shown.
    yearBox->setText(PeriodControls::currentYear());
    searchBox->clear();
    weekCheck->setChecked(false); // a change runs its handler
    // Index -1 leaves no month chosen.
    monthList->setCurrentIndex(-1);
    dayCheck->setChecked(false);
    // The controls are reset before showToday, so a failed reload still leaves them at their
    // defaults while the grid and title stay as they were.
    showToday();
}

void SummaryPage::printSummary()
{
    // An empty grid is refused with a warning instead of printing an empty report.
    if (summaryGrid->maxRows() == 0) {
        MsgBox(
            kPrintRefused, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        return;
    }
    // The printout reads the page live, so the report shows exactly what the page shows now.
    StockReportViewer::showReport(*m_print, this);
}

void SummaryPage::openYearChart()
{
    // The chart gets the year box's text as it stands.
    YearChartWindow::showModal(yearBox->text());
}

void SummaryPage::openUserSales()
{
    UserSalesWindow::showModal();
}

void SummaryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToSize();
}

void SummaryPage::fitToSize()
{
    // The main frame's outer width (a page shown alone: its window's), the page's own size.
    const MainFrame *frame = MainFrame::existing();
    // Sizes are worked in twips and turned back into pixels for each geometry.
    const double frameWidth = Twips::fromPixelsX(
        frame ? frame->frameGeometry().width() : window()->frameGeometry().width());
    const double pageWidth = Twips::fromPixelsX(width());
    const double pageHeight = Twips::fromPixelsY(height());

    // The first value of each step is the size checked: a negative one skips that step.
    step(frameWidth, [&] { setWidth(titleBand, frameWidth); });
    step(frameWidth + 10, [&] { setWidth(periodBand, frameWidth + 10); });
    step(frameWidth, [&] { setWidth(banner, frameWidth); });
    // Read after the banner is widened, so the links follow its new width; a 15360-twip banner
    // puts the print link at 13610, the year chart link at 11390 and the user sales link at 9390,
    // their design places.
    const double bannerWidth = Twips::fromPixelsX(banner->width());
    // The grid keeps its top and takes the page's height less 3100 twips; a 9100-twip page gives
    // it its design height of 6000.
    step(pageHeight - 3100, [&] {
        summaryGrid->setGeometry(
            0, summaryGrid->y(), tx(pageWidth), Twips::toPixelsY(pageHeight - 3100));
    });
    // The totals' band stays at the page's bottom, under the grid.
    step(pageHeight - kTotalsHeight, [&] {
        // For a 9100-twip page the totals start at 8150, just under the grid.
        m_totals->setGeometry(0, Twips::toPixelsY(pageHeight - kTotalsHeight), tx(pageWidth),
            Twips::toPixelsY(kTotalsHeight));
    });
    const double printLinkLeft = bannerWidth - 1750;
    step(printLinkLeft, [&] { setLeft(printLink, printLinkLeft); });
    // Each icon sits a fixed distance left of its link, e.g. 13610 - 370 = 13240 for the print
    // icon.
    step(printLinkLeft - 370, [&] { setLeft(printIcon, printLinkLeft - 370); });
    const double yearChartLinkLeft = bannerWidth - 3970;
    step(yearChartLinkLeft, [&] { setLeft(yearChartLink, yearChartLinkLeft); });
    step(yearChartLinkLeft - 360, [&] { setLeft(yearChartIcon, yearChartLinkLeft - 360); });
    step(bannerWidth - 5970, [&] { setLeft(userSalesLink, bannerWidth - 5970); });
    // Placed from the year chart link rather than the banner: 11390 - 2330 = 9060 with a
    // 15360-twip banner.
    step(yearChartLinkLeft - 2330, [&] { setLeft(userSalesIcon, yearChartLinkLeft - 2330); });

    // Each total's box and labels follow the widths of the boxes to their left.
    const double costFrameWidth = frameWidth / 4 - 220, discountFrameWidth = frameWidth / 4 - 240,
                 salesFrameWidth = costFrameWidth + 100;
    // With a 15360-twip frame the cost box is 3620 wide, the discount box 3600 at 3920, the sales
    // box 3720 at 7620 and the profit box 3760 at 11440; each left adds the widths before it and a
    // fixed gap.
    step(frameWidth / 4 - 460, [&] { setWidth(costFigure, frameWidth / 4 - 460); });
    step(costFrameWidth, [&] { setWidth(costFrame, costFrameWidth); });
    step(frameWidth / 4 - 480, [&] {
        setLeft(discountFigure, costFrameWidth + 420);
        setWidth(discountFigure, frameWidth / 4 - 480);
    });
    step(frameWidth / 4, [&] {
        setLeft(discountCaption, costFrameWidth + 430);
        setWidth(discountCaption, frameWidth / 4);
    });
    step(discountFrameWidth, [&] {
        setLeft(discountFrame, costFrameWidth + 300);
        setWidth(discountFrame, discountFrameWidth);
    });
    step(costFrameWidth - 140, [&] {
        setLeft(salesFigure, costFrameWidth + discountFrameWidth + 520);
        setWidth(salesFigure, costFrameWidth - 140);
    });
    step(costFrameWidth - 200, [&] {
        setLeft(salesCaption, costFrameWidth + discountFrameWidth + 520);
        setWidth(salesCaption, costFrameWidth - 200);
    });
    step(salesFrameWidth, [&] {
        setLeft(salesFrame, costFrameWidth + discountFrameWidth + 400);
        setWidth(salesFrame, salesFrameWidth);
    });
    step(salesFrameWidth - 200, [&] {
        // Profit's figure and caption share one left and one width.
        for (QLabel *l : { profitFigure, profitCaption }) {
            setLeft(l, salesFrameWidth + costFrameWidth + discountFrameWidth + 630);
            setWidth(l, salesFrameWidth - 200);
        }
    });
    step(salesFrameWidth + 40, [&] {
        setLeft(profitFrame, salesFrameWidth + costFrameWidth + discountFrameWidth + 500);
        setWidth(profitFrame, salesFrameWidth + 40);
    });

    DataGrid *g = summaryGrid;
    // Shown column widths are fractions of the page width, recomputed on every fit; the hidden
    // columns keep the zero width resetGrid gave them.
    g->setColWidth(ColCode, pageWidth / 750);
    g->setColWidth(ColName, pageWidth / 438);
    g->setColWidth(ColDes, pageWidth / 500);
    g->setColWidth(ColCost, pageWidth / 1650);
    g->setColWidth(ColPrice, pageWidth / 1600);
    g->setColWidth(ColQty, pageWidth / 1695);
    g->setColWidth(ColAmount, pageWidth / 1416);
}

void SummaryPage::resetGrid()
{
    DataGrid *g = summaryGrid;
    // Dropping every row first clears the previous view before the columns are set up again.
    g->setMaxRows(0);
    g->setMaxCols(ColCount);
    g->setOddEvenRowColors(OddRows, QColor(), EvenRows, QColor());
    g->removeSpan(ColCost, DataGrid::HeaderRow);
    // Column 0, ColDay, ColReceipt, ColLineDiscount and ColLineAmount are hidden with zero width;
    // Printout still reads ColDay to tell header rows apart.
    for (int c : { 0, int(ColDay), int(ColReceipt), int(ColLineDiscount), int(ColLineAmount) })
        g->setColWidth(c, 0);
    const QString headers[] = { QStringLiteral("รหัสสินค้า"), QStringLiteral(" ชื่อสินค้า"),
        QStringLiteral("รายละเอียด"), QStringLiteral("ราคาทุน"), QStringLiteral("ราคาขาย"),
        QStringLiteral("ขายได้"), QStringLiteral("หน่วยนับ") };
    // headers[c - 1] needs ColCode to be column 1 and the seven columns up to ColAmount to be
    // consecutive, one per header.
    for (int c = ColCode; c <= ColAmount; ++c) {
        g->setText(c, DataGrid::HeaderRow, headers[c - 1]);
        // Headers from the description column on are centred; the name header is then set left.
        if (c >= ColDes)
            g->setHAlign(c, DataGrid::HeaderRow, Qt::AlignHCenter);
    }
    g->setHAlign(ColName, DataGrid::HeaderRow, Qt::AlignLeft);
    g->setForeColor(DataGrid::All, DataGrid::All, kGridText);
    g->setVAlign(DataGrid::All, DataGrid::All, Qt::AlignVCenter);
    const struct
    {
        int col;
        CellKind kind;
        Qt::Alignment align;
    } columns[] = {
        { ColCode, CellKind::Text, Qt::AlignHCenter },
        { ColName, CellKind::Text, Qt::AlignLeft },
        { ColDes, CellKind::Text, Qt::AlignHCenter },
        { ColCost, CellKind::Money, Qt::AlignHCenter },
        { ColPrice, CellKind::Money, Qt::AlignHCenter },
        { ColQty, CellKind::Number, Qt::AlignHCenter },
        { ColAmount, CellKind::Text, Qt::AlignHCenter },
    };
    // Cost and price become Money cells, quantity a Number and the rest Text, each with its
    // alignment for all rows.
    for (const auto &c : columns) {
        g->setCellKind(c.col, DataGrid::All, c.kind, 0);
        g->setHAlign(c.col, DataGrid::All, c.align);
    }
    // Columns from ColSpare to ColLineAmount hold plain text.
    for (int c = ColSpare; c <= ColLineAmount; ++c)
        g->setCellKind(c, DataGrid::All, CellKind::Text);
    g->setRowHeight(DataGrid::All, 25);
}

void SummaryPage::showToday()
{
    // The view is read and built aside before the page changes, so a refused query or memory
    // running out leaves the page as it was.
    const QString title = todayTitle();
    // An empty result means the view failed, and the page is left untouched.
    std::optional<SummaryViews::Result> r = runView(SummaryViews::View::Today,
        SummaryViews::Request { PeriodFilter(), QString(), Clock::today() }, kLoadFailed, title);
    if (!r)
        return;
    // Inside refillGrid the grid is reset first and only a Shown outcome adds lines, so any other
    // outcome leaves the reset, empty grid.
    const bool shown = refillGrid(*summaryGrid, title, this, [&] {
        resetGrid();
        if (r->outcome == SummaryViews::Outcome::Shown)
            fillReceiptLines(*r);
    });
    // Whatever the outcome, a successful refill shows the result as the Detailed view.
    if (shown)
        showFound(*r, SummaryMode::Detailed);
}

void SummaryPage::fillReceiptLines(SummaryViews::Result &r)
{
    // The lines come grouped under their receipts' header rows: a year of lines takes no row
    // inserts and no string per cell.
    DataGrid *g = summaryGrid;
    // r.lines is moved into the grid, so r no longer holds the lines when showFound reads it
    // afterwards.
    g->setRows(std::move(r.lines));
    // The amount column's header is replaced for this view.
    g->setText(ColAmount, DataGrid::HeaderRow, QStringLiteral("รวมเป็นเงิน"));
    // Header rows are styled after the rows are in place, since styling addresses row indexes.
    for (const int headerRow : r.headerRows)
        styleHeaderRow(headerRow);
    g->setActiveCell(ColCode, 1);
}

void SummaryPage::styleHeaderRow(int row)
{
    DataGrid *g = summaryGrid;
    // A header row takes the page's header colours across all columns.
    g->setBackColor(DataGrid::All, row, HeaderBack);
    g->setForeColor(DataGrid::All, row, HeaderText);
    g->setHAlign(ColDes, row, Qt::AlignLeft);
    // This sets both alternating colours to OddRows for the whole grid, so once any header row is
    // styled the data rows no longer alternate.
    g->setOddEvenRowColors(OddRows, QColor(), OddRows, QColor());
    // The cost cell spans four columns on this row; Printout reads the header's net from ColCost.
    g->addSpan(ColCost, row, 4, 1);
    // The spanned cell is made Text, replacing the column's Money kind.
    g->setCellKind(ColCost, row, CellKind::Text);
}
