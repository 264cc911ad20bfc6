/*
 * A dialog that searches the stock-movement history by type, free text and period, and lists the
 * movements it finds grouped by document. The constructor builds the controls, places them in
 * twips and hands the week, month, year and day controls to PeriodControls. It also installs this
 * window as the key filter of every child, so that Enter anywhere runs searchHistory.
 * searchHistory reads the controls into a MovementSearch and fills the grid through refillGrid; it
 * then sets the window title from the count, and describeSearch copies the controls and that title
 * into the band. resizeEvent calls fitToSize to stretch the button, grid and band and to recompute
 * the column widths.
 */
#include "history/HistoryWindow.h"
#include "history/MovementSearch.h"
#include "platform/db/DbError.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridGrouping.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramLook.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/WidgetParts.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "records/Blanks.h"
#include "records/Codes.h"
#include "records/Currency.h"
#include "records/DateText.h"
#include "shell/GridRefill.h"
#include "shell/InputBoxes.h"
#include "shell/Messages.h"
#include "shell/PageColour.h"
#include "shell/PeriodControls.h"
#include "shell/ShopDatabase.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace {

const QColor kBack(colourOf(PageColour));
const QColor kGridText(26, 26, 26);
const QColor kSaleCell(150, 185, 175);
const QColor kReturnCell(215, 159, 158);
const QColor kHeaderBack(colourOf(PageColour));
const QColor kHeaderText(21, 66, 139);
const QColor kGroupedRows(159, 185, 199);
const QColor kBand(21, 66, 139);

const QString kAll = QStringLiteral("ทั้งหมด");
// These strings serve twice: as the radio captions, and as the cell texts that showGrouped matches
// to colour the type column.
const QString kStockUpdate = MovementSearch::typeText(int(MovementType::StockUpdate));
const QString kSale = MovementSearch::typeText(int(MovementType::Sale));
const QString kReturn = MovementSearch::typeText(int(MovementType::SaleReturn));
const QString kSearchFailed = QStringLiteral("ค้นหาข้อมูลย้อนหลังไม่สำเร็จ : ");
const QString kHistory = QStringLiteral("ข้อมูลย้อนหลัง"); // the window, and what it shows

// Runs one step of a handler that skips failing steps.
constexpr SkippingStep step("HistoryWindow");

using Twips::tx;
using Twips::ty;

} // namespace

// Becomes the window title after a search that returns no rows.
const QString HistoryWindow::NotFoundCaption = QStringLiteral("ไม่พบข้อมูลย้อนหลังที่คุณต้องการ");
// The band's text until the first successful search replaces it in describeSearch.
const QString HistoryWindow::DesignDescription = QStringLiteral("รายละเอียดข้อมูล : ?");

// Becomes the window title after a search that returns rows; the count is formatted by
// Currency::formatWhole.
QString HistoryWindow::foundCaption(qint64 count)
{
    return QStringLiteral("พบข้อมูลย้อนหลัง :  ") + Currency::fromWhole(count).formatWhole()
        + QStringLiteral("  รายการ");
}

HistoryWindow::HistoryWindow()
{
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(kHistory);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::WindowMaximizeButtonHint);
    fillBackground(this, kBack);

    typeFrame = new QGroupBox(QStringLiteral("เลือกประเภทข้อมูล"), this);
    typeFrame->setObjectName(QStringLiteral("typeFrame"));
    allTypesOption = new QRadioButton(kAll, typeFrame);
    stockUpdatesOption = new QRadioButton(kStockUpdate, typeFrame);
    salesOption = new QRadioButton(kSale, typeFrame);
    returnsOption = new QRadioButton(kReturn, typeFrame);
    allTypesOption->setChecked(true);
    weekCheck = new QCheckBox(QStringLiteral(" สัปดาห์นี้"), this);
    monthList = new QComboBox(this);
    searchBox = new QLineEdit(this);
    searchBox->setMaxLength(99);
    CharacterFilter::install(searchBox, CharacterFilter::anyCharacter); // free text, one line
    searchBox->setToolTip(QStringLiteral("  ค้นหา , รหัสสินค้า , ชื่อสินค้า , รายละเอียด , เลขที่ , โดย "));
    dayFrame = new QGroupBox(QStringLiteral("     วันที่"), this);
    dayBox = new QLineEdit(dayFrame);
    dayCheck = new QCheckBox(this);
    yearFrame = new QGroupBox(QStringLiteral("ปี (ค.ศ.)"), this);
    yearBox = new QLineEdit(yearFrame);
    searchButton = new QPushButton(QStringLiteral("ประมวลผล (Enter)"), this);
    // No button becomes the dialog's default on focus, so Enter does not press the button on top
    // of the search that eventFilter already starts.
    searchButton->setAutoDefault(false);
    searchButton->setFont(tahoma(12, true));
    descriptionBand = new QFrame(this);
    fillBackground(descriptionBand, kBand);
    descriptionLabel = new QLabel(DesignDescription, this);
    descriptionLabel->setFont(tahoma(9, true));
    {
        QPalette p = descriptionLabel->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        descriptionLabel->setPalette(p);
    }
    historyGrid = new DataGrid(this);
    historyGrid->setMaxCols(ColCount); // the design's ten columns, so the layout's widths hold
    historyGrid->setReadOnly(true);

    // Each object name equals its member name and is set here in one loop.
    const std::pair<QWidget *, const char *> names[] = { { typeFrame, "typeFrame" },
        { allTypesOption, "allTypesOption" }, { stockUpdatesOption, "stockUpdatesOption" },
        { salesOption, "salesOption" }, { returnsOption, "returnsOption" },
        { weekCheck, "weekCheck" }, { monthList, "monthList" }, { searchBox, "searchBox" },
        { dayFrame, "dayFrame" }, { dayBox, "dayBox" }, { dayCheck, "dayCheck" },
        { yearFrame, "yearFrame" }, { yearBox, "yearBox" }, { searchButton, "searchButton" },
        { descriptionBand, "descriptionBand" }, { descriptionLabel, "descriptionLabel" },
        { historyGrid, "historyGrid" } };
    for (const auto &[w, name] : names)
        w->setObjectName(QLatin1String(name));
    // The group boxes are filled with the page colour so they do not show a different background
    // inside the window.
    for (QGroupBox *f : { typeFrame, dayFrame, yearFrame })
        fillBackground(f, kBack);

    // What assistive technology reads for each control.
    monthList->setAccessibleName(QStringLiteral("เดือน"));
    searchBox->setAccessibleName(QStringLiteral("ค้นหา"));
    searchBox->setAccessibleDescription(searchBox->toolTip().trimmed());
    dayCheck->setAccessibleName(QStringLiteral("วันที่"));
    dayBox->setAccessibleName(QStringLiteral("วันที่"));
    yearBox->setAccessibleName(QStringLiteral("ปี (ค.ศ.)"));
    Accessibility::describeFigure(
        descriptionLabel, QStringLiteral("รายละเอียดข้อมูล")); // reads the search
    historyGrid->setAccessibleName(QStringLiteral("ข้อมูลย้อนหลัง"));

    // Design layout in twips; the layout rule stretches the grid, band and button.
    Twips::place(typeFrame, 45, 120, 5270, 900);
    // The option, day-box and year-box coordinates are relative to their group box; every other
    // control is placed relative to the window.
    Twips::place(allTypesOption, 150, 420, 1100, 330);
    Twips::place(salesOption, 1300, 420, 1300, 330);
    Twips::place(returnsOption, 2650, 420, 1150, 330);
    Twips::place(stockUpdatesOption, 3850, 420, 1380, 330);
    Twips::place(weekCheck, 5445, 240, 1200, 300);
    Twips::place(monthList, 6705, 120, 2790, 405);
    Twips::place(searchBox, 5400, 600, 4080, 405);
    Twips::place(dayFrame, 9600, 240, 1260, 770);
    Twips::place(dayBox, 90, 280, 1080, 405);
    Twips::place(dayCheck, 9720, 240, 240, 240);
    Twips::place(yearFrame, 10830, 240, 1260, 770);
    Twips::place(yearBox, 90, 280, 1080, 405);
    Twips::place(searchButton, 12200, 120, 2895, 880);
    Twips::place(descriptionBand, 0, 1080, 15380, 495);
    Twips::place(descriptionLabel, 120, 1200, 14640, 300);
    Twips::place(historyGrid, 0, 1650, 14890, 8745);
    // Must run after dayFrame and dayCheck have been placed, because it reads both of their x
    // positions.
    placeDayBox();
    dayCheck->raise(); // over the day frame's caption
    descriptionLabel->raise();
    for (QLineEdit *box : { dayBox, yearBox })
        box->setAlignment(Qt::AlignCenter);
    resize(tx(14880), ty(10395));

    // The tab order follows the options' left-to-right placement (x = 150, 1300, 2650, 3850
    // twips), not the order in which they were created.
    setTabOrder(allTypesOption, salesOption);
    setTabOrder(salesOption, returnsOption);
    setTabOrder(returnsOption, stockUpdatesOption);
    setTabOrder(stockUpdatesOption, weekCheck);
    setTabOrder(weekCheck, monthList);
    setTabOrder(monthList, searchBox);
    setTabOrder(searchBox, dayCheck);
    setTabOrder(dayCheck, dayBox);
    setTabOrder(dayBox, yearBox);
    setTabOrder(yearBox, searchButton);
    setTabOrder(searchButton, historyGrid);

    // m_period takes over the five period controls. searchHistory asks it for the filter and
    // whether to refuse a missing month, and load has it fill in the current year.
    m_period = new PeriodControls({ weekCheck, monthList, yearBox, dayCheck, dayBox },
        PeriodControls::WeekRule::DayMonthYear, this);
    connect(searchButton, &QPushButton::clicked, this, &HistoryWindow::searchHistory);

    // Key preview: the window sees every key before its controls do.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // findChildren above covered only the widgets that existed at that moment; load then centres
    // the window and fills the year.
    load();
}

void HistoryWindow::placeDayBox()
{
    // The one-day box lies in the blanks before its frame's caption. This font's blanks are
    // narrower than the box, so the caption is centred and the box goes just before its word.
    dayFrame->setAlignment(Qt::AlignHCenter);
    // The style is asked where the caption label would fall, using the frame's own title,
    // alignment and font.
    QStyleOptionGroupBox caption;
    caption.initFrom(dayFrame);
    caption.text = dayFrame->title();
    caption.textAlignment = dayFrame->alignment();
    caption.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    caption.lineWidth = 1;
    const QRect label = dayFrame->style()->subControlRect(
        QStyle::CC_GroupBox, &caption, QStyle::SC_GroupBoxLabel, dayFrame);
    const QString title = dayFrame->title();
    // The caption's leading blanks are the characters that trimming removes; for this title that
    // is its five leading spaces.
    const QString blanks = title.left(title.size() - title.trimmed().size());
    const int wordLeft
        = dayFrame->x() + label.left() + dayFrame->fontMetrics().horizontalAdvance(blanks);

    QStyleOptionButton box;
    box.initFrom(dayCheck);
    const QRect indicator
        = dayCheck->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, dayCheck);
    // The indicator's right edge is placed 2 px before the word. For example, with wordLeft = 700
    // and indicator.right() = 12, x = 700 - 2 - 13 = 685. The position is never left of the
    // frame's own x.
    dayCheck->move(std::max(dayFrame->x(), wordLeft - 2 - indicator.right() - 1), dayCheck->y());
}

void HistoryWindow::showModal()
{
    QPointer<HistoryWindow> w = WindowRegistry::instance<HistoryWindow>();
    DialogRunner::exec(w);
}

void HistoryWindow::load()
{
    WindowPlacement::place(this, VerticalPlace::Centre);
    m_period->fillCurrentYear();
}

bool HistoryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter from any filtered child run the search. For every child except dayBox
        // the key is then consumed, so no control acts on it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            searchHistory();
            // The day box still gets its Enter, which moves on to the month list.
            return watched != dayBox;
        }
    }
    // All other events go on to QDialog's normal filtering.
    return QDialog::eventFilter(watched, event);
}

void HistoryWindow::keyPressEvent(QKeyEvent *event)
{
    // The window closes by its close button only; Esc is no command here.
    if (event->key() == Qt::Key_Escape)
        return;
    // Every other key keeps QDialog's handling; only Escape stops here, which would otherwise
    // close the dialog.
    QDialog::keyPressEvent(event);
}

void HistoryWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitToSize();
}

void HistoryWindow::fitToSize()
{
    // SW and SH are the window's size in twips, the same units as the design layout.
    const double SW = Twips::fromPixelsX(width());
    const double SH = Twips::fromPixelsY(height());
    // The search button keeps its left edge and ends inside the window, as far from its right
    // edge as it is from the top.
    const double buttonW = SW - 12200 - 120;
    step(buttonW, [&] { searchButton->resize(tx(buttonW), searchButton->height()); });
    // The grid starts at y = 1650 twips and runs to the bottom of the window. Its width is 10
    // twips more than the window's.
    step(SH - 1650,
        [&] { historyGrid->setGeometry(0, historyGrid->y(), tx(SW + 10), ty(SH - 1650)); });
    step([&] { descriptionBand->resize(tx(SW + 500), descriptionBand->height()); });
    step([&] {
        // The widths scale with the window. At SW = 14880 the type column gets about 16.5, the
        // product column about 70.9, the two balance columns 12.4 each and the quantity column
        // about 9.6.
        historyGrid->setColWidth(ColType, SW / 900);
        historyGrid->setColWidth(ColProduct, SW / 210);
        historyGrid->setColWidth(ColBefore, SW / 1200);
        historyGrid->setColWidth(ColQty, SW / 1550);
        historyGrid->setColWidth(ColAfter, SW / 1200);
    });
}

// When "all types" is checked, none of the three tests match and the result is nullopt, which
// means no type filter.
std::optional<MovementType> HistoryWindow::chosenType() const
{
    if (stockUpdatesOption->isChecked())
        return MovementType::StockUpdate;
    if (salesOption->isChecked())
        return MovementType::Sale;
    if (returnsOption->isChecked())
        return MovementType::SaleReturn;
    return std::nullopt; // every type
}

// Returns the checked option's caption for the description, or an empty string if no option is
// checked.
QString HistoryWindow::typeWord() const
{
    for (QRadioButton *o : { allTypesOption, stockUpdatesOption, salesOption, returnsOption })
        if (o->isChecked())
            return o->text();
    return QString();
}

void HistoryWindow::searchHistory()
{
    // Without a month the search is refused on an emptied grid. Otherwise the grid is built
    // aside and the window changes only once it shows what was found: a refused query or memory
    // running out leaves the window as it was.
    const bool noMonth = m_period->filter().kind() == PeriodFilter::Kind::None;
    // The reset happens before the missing-month check below, so a refused search leaves an empty
    // grid with its headers.
    if (noMonth)
        step([&] { resetGrid(); });

    // The quote, "%" and "*" leave the box; what stays is searched literally.
    InputBoxes::cleanTypedText(searchBox);
    MovementSearch search;
    search.text = trimBlanks(searchBox->text());
    search.type = chosenType();
    // The type and text have already been read at this point; the period is read only when a month
    // is set.
    if (m_period->refuseMissingMonth())
        return;
    search.period = m_period->filter();

    // The busy cursor lasts until searchHistory returns, including when a DbError is caught.
    BusyCursor busy;
    qint64 count = 0;
    bool shown = false;
    try {
        // The lambda runs inside refillGrid. count is captured by reference and is set there, and
        // the grid is reset only once rows have actually arrived.
        shown = refillGrid(*historyGrid, kHistory, this, [&] {
            GridRows rows = search.rows(ShopDatabase::connection(), Clock::today());
            count = qint64(rows.size());
            resetGrid();
            // With zero rows the grid keeps only its headers from resetGrid.
            if (count > 0)
                showGrouped(std::move(rows), ColDocument);
        });
    } catch (const DbError &e) {
        // A refused query is not "nothing found": the caption and description stay.
        MsgBox(kSearchFailed + e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
            MsgResult::Ok, this);
        return;
    }
    // A false result from refillGrid leaves the title and description as they were.
    if (!shown)
        return;
    // The title is set before describeSearch runs, because describeSearch copies windowTitle()
    // into the band.
    setWindowTitle(count > 0 ? foundCaption(count) : NotFoundCaption);
    step([&] { describeSearch(); });
}

void HistoryWindow::resetGrid()
{
    // Restores the empty grid's headers, alignments and hidden columns; it is called both before a
    // refused search and before every fill.
    DataGrid *g = historyGrid;
    g->setMaxRows(0);
    g->setMaxCols(ColCount);
    g->setReadOnly(true);
    // These columns get zero width: their values are used only for header rows and grouping, not
    // shown as columns.
    for (int c : { ColPK, ColTime, ColDocument, ColUser, ColRemark })
        g->setColWidth(c, 0);
    g->setText(ColType, DataGrid::HeaderRow, QStringLiteral("ประเภทข้อมูล"));
    g->setText(ColProduct, DataGrid::HeaderRow, QStringLiteral(" รายละเอียดสินค้า"));
    g->setText(ColBefore, DataGrid::HeaderRow, QStringLiteral("คงเหลือเดิม"));
    g->setText(ColQty, DataGrid::HeaderRow, QStringLiteral("จำนวน"));
    g->setText(ColAfter, DataGrid::HeaderRow, QStringLiteral("คงเหลือใหม่"));
    g->setHAlign(ColProduct, DataGrid::HeaderRow, Qt::AlignLeft);
    for (int c : { ColBefore, ColQty, ColAfter })
        g->setHAlign(c, DataGrid::HeaderRow, Qt::AlignHCenter);
    g->setForeColor(DataGrid::All, DataGrid::All, kGridText);
    g->setVAlign(DataGrid::All, DataGrid::All, Qt::AlignVCenter);
    // Type, time, document, user and remark cells are centred; product cells are left-aligned on
    // the next line.
    for (int c : { ColType, ColTime, ColDocument, ColUser, ColRemark })
        g->setHAlign(c, DataGrid::All, Qt::AlignHCenter);
    g->setHAlign(ColProduct, DataGrid::All, Qt::AlignLeft);
    for (int c : { ColBefore, ColQty, ColAfter }) {
        g->setCellKind(c, DataGrid::All, CellKind::Number, 0);
        g->setHAlign(c, DataGrid::All, Qt::AlignHCenter);
        g->setVAlign(c, DataGrid::All, Qt::AlignVCenter);
    }
    g->setRowHeight(DataGrid::All, 25);
}

void HistoryWindow::describeSearch()
{
    // Read from the controls as they stand; the month item keeps its two leading blanks.
    const QString head
        = QStringLiteral("รายละเอียดการค้นหา = ประเภทข้อมูล : [ ") + typeWord() + QStringLiteral(" ]");
    const QString tail = QStringLiteral(" รายละเอียด : [ ") + searchBox->text()
        + QStringLiteral(" ] ") + windowTitle();
    QString text;
    // The week choice takes precedence over the one-day choice, and either takes precedence over
    // the plain month and year.
    if (weekCheck->isChecked())
        text = head + QStringLiteral(" ของ : [ สัปดาห์นี้ ]") + tail;
    else if (dayCheck->isChecked())
        text = head + QStringLiteral(" วันที่ : [ ") + dayBox->text() + QStringLiteral(" เดือน")
            + monthList->currentText() + QStringLiteral(" ปี ") + yearBox->text()
            + QStringLiteral("  ]") + tail;
    else
        text = head + QStringLiteral(" ของ : [") + monthList->currentText() + QStringLiteral(" ปี ")
            + yearBox->text() + QStringLiteral("  ]") + tail;
    descriptionLabel->setText(text);
}

// groupRows puts a header row before each run of rows that share the keyCol value and returns the
// indices of those header rows.
void HistoryWindow::showGrouped(GridRows &&rows, int keyCol)
{
    // The rows are grouped before they go into the grid, in one step: a year of movements
    // takes no row inserts and no string per cell.
    const std::vector<int> headerRows = GridGrouping::groupRows(rows, keyCol,
        [keyCol](const GridGrouping::Run &, const GridGrouping::RunRows &group, GridRows &header) {
            // When, by whom and why: from the group's last row. The query's newest-first
            // order stays inside a document, so that is its first movement.
            // In UTF-8 pieces, no string between: a year has a hundred thousand documents.
            const PackedRow &firstMovement = group.last();
            // The header row's cells are filled in column order: an empty first cell, then the
            // group's key, then a single text of the form "[ date ][ user ][ remark ]".
            header.addUtf8({});
            header.addUtf8(group[0].cell(keyCol));
            header.addUtf8({ "[ เมื่อ ", DateText::storageToDisplayUtf8(firstMovement.cell(ColTime)),
                " ][ โดย ", firstMovement.cell(ColUser), " ][ หมายเหตุ ",
                firstMovement.cell(ColRemark), " ]" });
        });
    DataGrid *g = historyGrid;
    // The rows are moved into the grid, so the caller's vector is consumed.
    g->setRows(std::move(rows));
    // Only cells whose type text equals the sale or return caption get those colours; stock
    // updates keep the grouped-rows colour.
    g->setBackColorForText(ColType, kSale, kSaleCell);
    g->setBackColorForText(ColType, kReturn, kReturnCell);
    for (const int headerRow : headerRows)
        styleHeaderRow(headerRow);
    // Odd and even rows get the same colour, so the grid shows no alternating stripes.
    g->setOddEvenRowColors(kGroupedRows, QColor(), kGroupedRows, QColor());
    g->setActiveCell(1, 1);
}

void HistoryWindow::styleHeaderRow(int headerRow)
{
    DataGrid *g = historyGrid;
    g->setBackColor(DataGrid::All, headerRow, kHeaderBack);
    g->setForeColor(DataGrid::All, headerRow, kHeaderText);
    // On the header row, seven columns starting at ColProduct are merged into one cell, one row
    // high.
    g->addSpan(ColProduct, headerRow, 7, 1);
}
