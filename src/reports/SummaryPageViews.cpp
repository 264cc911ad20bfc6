// The summary page's views of a chosen period: the data side (SummaryViews) finds the rows, the
// totals and the title; the page shows them in its grid and labels.
#include "SummaryPage.h"
#include "platform/db/DbError.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SkipOnFailure.h"
#include "shell/GridRefill.h"
#include "shell/InputBoxes.h"
#include "shell/Messages.h"
#include "shell/PeriodControls.h"
#include "shell/ShopDatabase.h"
#include "shell/TabLabel.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace SummaryViews;

namespace {
const QString kSummaryFailed = QStringLiteral("สรุปยอดการขายไม่สำเร็จ : ");
const QChar kNoBreakSpace(0x00A0);
} // namespace

void SummaryPage::showTitle(const QString &title)
{
    m_shown.title = title;
    titleLabel->setText(title);
}

void SummaryPage::showTotals(const Totals &totals)
{
    m_shown.totals = totals;
    costFigure->setText(totals.costText());
    discountFigure->setText(totals.discountText());
    salesFigure->setText(totals.salesText());
    profitFigure->setText(totals.profitText());
}

void SummaryPage::zeroTotals()
{
    showTotals(Totals()); // "0.00" in each
}

void SummaryPage::cleanSearchBox()
{
    // The quote, "%" and "*" leave the box; what stays is searched literally.
    InputBoxes::cleanTypedText(searchBox);
}

std::optional<Result> SummaryPage::runView(
    View view, const Request &request, const QString &failed, const QString &title)
{
    try {
        return run(ShopDatabase::connection(), view, request);
    } catch (const DbError &e) {
        // A refused query is not "nothing found": the page keeps what it showed.
        MsgBox(failed + e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok,
            this);
        return std::nullopt;
    } catch (const MoneyOutOfRange &) {
        // Figures money cannot hold are never shown: the page keeps what it showed.
        MsgBox(Msg::MoneyTooLarge, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok,
            this);
        return std::nullopt;
    } catch (const std::bad_alloc &) {
        // Told below, once what was read is let go of.
    }
    MsgBox(Msg::outOfMemory(title), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
        MsgResult::Ok, this);
    return std::nullopt;
}

// Runs a view's queries for the period the controls hold. The refusals and nothing found are
// told and shown here (their outcome comes back); a database that refuses a query, or memory
// running out, is told and changes nothing on the page (no result at all). The caller shows what
// was found.
std::optional<Result> SummaryPage::findSummary(View view)
{
    const PeriodFilter filter = m_period->filter();
    Result r;
    if (m_period->refuseMissingMonth()) {
        r.outcome = Outcome::NoMonth;
        return r;
    }
    if (filter.week)
        monthList->setCurrentIndex(-1); // the next run without the week box asks for a month
    if (filter.kind() == PeriodFilter::Kind::DayEveryMonth) {
        skipOnFailure("SummaryPage.resetGrid", [&] { resetGrid(); });
        MsgBox(yearWithDayText(), MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok,
            this);
        r.outcome = Outcome::YearWithDay;
        return r;
    }
    std::optional<Result> found
        = runView(view, Request { filter, searchBox->text(), Clock::today() }, kSummaryFailed,
            viewTitle(view, filter));
    if (found && found->outcome != Outcome::Shown) {
        showTitle(found->title);
        skipOnFailure("SummaryPage.resetGrid", [&] { resetGrid(); });
        yearChartLink->setEnabled(false);
        zeroTotals();
        MsgBox(found->message, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok,
            this);
    }
    return found;
}

void SummaryPage::showFound(const Result &r, SummaryMode mode)
{
    showTitle(r.title);
    showTotals(r.totals);
    yearChartLink->setEnabled(r.chartLink);
    m_shown.mode = mode;
    m_shown.columnOneHeader = r.columnOneHeader;
}

// Each view builds its grid aside: the page changes only once the grid shows the view.
void SummaryPage::showDetailed()
{
    cleanSearchBox();
    BusyCursor busy; // a year of a busy shop takes a moment
    std::optional<Result> r = findSummary(View::Detailed);
    if (!r || r->outcome != Outcome::Shown)
        return;
    const bool shown = refillGrid(*summaryGrid, r->title, this, [&] {
        resetGrid();
        fillReceiptLines(*r);
    });
    if (shown)
        showFound(*r, SummaryMode::Detailed);
}

void SummaryPage::showBestSellers()
{
    cleanSearchBox();
    std::optional<Result> r = findSummary(View::BestSellers);
    if (!r || r->outcome != Outcome::Shown)
        return;
    const bool shown = refillGrid(*summaryGrid, r->title, this, [&] {
        resetGrid();
        summaryGrid->setRows(std::move(r->lines));
    });
    if (shown)
        showFound(*r, SummaryMode::BestSellers); // no totals and no chart: the run gives none
}

void SummaryPage::showBrief()
{
    searchBox->clear();
    std::optional<Result> r = findSummary(View::Brief);
    if (!r)
        return;
    if (r->outcome != Outcome::Shown) {
        // The view starts from an empty grid: a refusal or nothing found leaves no rows.
        skipOnFailure("SummaryPage.resetGrid", [&] { resetGrid(); });
        zeroTotals();
        return;
    }
    showCondensed(*r);
}

void SummaryPage::showPerDay()
{
    searchBox->clear();
    std::optional<Result> r = findSummary(View::PerDay);
    if (!r || r->outcome != Outcome::Shown)
        return;
    showCondensed(*r);
}

// One row per receipt or per day, each as the grouping leaves a header row, under column
// headers that name the amounts.
void SummaryPage::showCondensed(Result &r)
{
    DataGrid *g = summaryGrid;
    const bool shown = refillGrid(*g, r.title, this, [&] {
        resetGrid();
        if (r.lines.empty())
            g->setRows(std::move(r.rows));
        else
            g->setRows(std::move(r.lines));
        // Every row is a header row and holds its key already: it takes the header rows' colours
        // and joined amount cells here, their alignment and kind of cell for whole columns
        // below, which is what a header row's own settings would give (and a year of receipts
        // keeps no style per cell).
        if (g->maxRows() > 0)
            g->setOddEvenRowColors(OddRows, QColor(), OddRows, QColor());
        for (int row = 1; row <= g->maxRows(); ++row) {
            g->setBackColor(DataGrid::All, row, HeaderBack);
            g->setForeColor(DataGrid::All, row, HeaderText);
            g->addSpan(ColCost, row, 4, 1);
        }
        g->setText(ColCode, DataGrid::HeaderRow, r.columnOneHeader);
        g->setText(ColName, DataGrid::HeaderRow, QStringLiteral("ส่วนลด (บาท)") + kNoBreakSpace);
        g->setText(ColDes, DataGrid::HeaderRow, QStringLiteral("ยอดรวม (บาท)") + kNoBreakSpace);
        g->setText(
            ColCost, DataGrid::HeaderRow, QStringLiteral("หักส่วนลดเหลือ (บาท)") + kNoBreakSpace);
        g->setText(ColAmount, DataGrid::HeaderRow, QStringLiteral("รวมเป็นเงิน"));
        for (int c : { ColName, ColDes, ColCost }) {
            g->setHAlign(c, DataGrid::HeaderRow, Qt::AlignRight);
            g->setHAlign(c, DataGrid::All, Qt::AlignRight);
        }
        g->setCellKind(ColCost, DataGrid::All, CellKind::Edit);
        g->addSpan(ColCost, DataGrid::HeaderRow, 4, 1);
        g->setActiveCell(ColCode, 1);
    });
    if (shown)
        showFound(r, SummaryMode::Brief);
}
