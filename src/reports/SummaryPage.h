#pragma once
#include "SummaryViews.h"
#include "records/Codes.h"
#include <QWidget>
#include <memory>
#include <optional>

class DataGrid;
class PeriodControls;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QKeyEvent;
class QLineEdit;
class StockReportSource;
class TabLabel;
class KasmoButton;

// The sales summary page ("สรุปยอดการขาย"), the main frame's third page: the sale lines of a
// period in one grid with the cost, discount, sales and profit totals under it, the period
// controls, the views' buttons, the reload (F5) and the links to the user sales, the printed
// summary and the yearly chart. It opens on today's sales, grouped by receipt.
class SummaryPage : public QWidget
{
    Q_OBJECT
public:
    SummaryPage(); // loads
    ~SummaryPage() override;

    // Grid columns (column 0 is the hidden row-header column). 9 to 12 are hidden: the day,
    // the receipt number, the discount recorded on the line and the line's amount.
    enum Col {
        ColCode = 1,
        ColName = 2,
        ColDes = 3,
        ColCost = 4,
        ColPrice = 5,
        ColQty = 6,
        ColAmount = 7, // "หน่วยนับ" until a view shows amounts there
        ColSpare = 8, // shown, no header, always empty
        ColDay = 9, // empty only in group header rows
        ColReceipt = 10,
        ColLineDiscount = 11,
        ColLineAmount = 12,
        ColCount = 12,
    };

    // Colours that carry meaning on the page.
    static const QColor OddRows; // RGB(159,185,199); every row once grouped
    static const QColor EvenRows; // RGB(240,240,240)
    static const QColor HeaderBack; // RGB(219,226,224): a group header row, and the page
    static const QColor HeaderText; // RGB(21,66,139): header rows' text and the links

    // "สินค้าที่ขายได้ วันนี้  ( dd/MM/yyyy )" for the clock's today.
    static QString todayTitle();

    // What the stock report's summary layout prints: this page's grid, totals and view.
    const StockReportSource &printSource() const { return *m_print; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Printout;

    void openOnToday();
    bool reloadOnF5(const QKeyEvent *event);
    void fitToSize();
    void reload();
    void printSummary();
    void openYearChart();
    void openUserSales();

    // The views of the chosen period (their data side is SummaryViews).
    void showDetailed(); // every sale line, grouped by receipt
    void showBrief(); // one row per receipt
    void showBestSellers();
    void showPerDay(); // one row per day, or per month over a whole year

    // Empties the grid and lays it out for the next view.
    void resetGrid();
    // Today's sales, one header row per receipt (SummaryViews' today view), with their title,
    // totals and mode. A query the database refuses, or memory running out while the view is
    // built, shows an error and leaves the page as it was.
    void showToday();
    // Puts a view's sale lines under their receipts' header rows into the emptied grid (today's
    // view and the detailed one), while the grid is refilled.
    void fillReceiptLines(SummaryViews::Result &r);
    // Colours a receipt's header row at `row`; its number stands in column 1.
    void styleHeaderRow(int row);
    void showTitle(const QString &title);
    void showTotals(const SummaryViews::Totals &totals);
    void zeroTotals();
    void cleanSearchBox();
    // Runs a view's queries. A query the database refuses (told after `failed`), figures money
    // cannot hold, or memory running out (told naming `title`, what was being shown) is told in
    // Thai and gives no result: the page keeps what it showed.
    std::optional<SummaryViews::Result> runView(SummaryViews::View view,
        const SummaryViews::Request &request, const QString &failed, const QString &title);
    std::optional<SummaryViews::Result> findSummary(SummaryViews::View view);
    void showCondensed(SummaryViews::Result &result);
    // Shows a view's title, totals, chart link and mode once its grid is shown.
    void showFound(const SummaryViews::Result &result, SummaryMode mode);

    QLabel *banner = nullptr; // holds the links
    TabLabel *userSalesLink = nullptr;
    TabLabel *printLink = nullptr;
    TabLabel *yearChartLink = nullptr;
    QLabel *userSalesIcon = nullptr, *printIcon = nullptr, *yearChartIcon = nullptr;
    QFrame *periodBand = nullptr;
    QCheckBox *weekCheck = nullptr;
    QLineEdit *searchBox = nullptr; // the search text the views apply
    QGroupBox *monthFrame = nullptr;
    QComboBox *monthList = nullptr; // the month, or the whole year
    QGroupBox *dayFrame = nullptr;
    QCheckBox *dayCheck = nullptr;
    QLineEdit *dayBox = nullptr;
    QGroupBox *yearFrame = nullptr;
    QLineEdit *yearBox = nullptr;
    KasmoButton *detailedButton = nullptr;
    KasmoButton *briefButton = nullptr;
    KasmoButton *bestSellersButton = nullptr;
    KasmoButton *perDayButton = nullptr;
    KasmoButton *reloadButton = nullptr;
    QLabel *titleBand = nullptr; // holds the title
    QLabel *titleLabel = nullptr; // names the view shown
    DataGrid *summaryGrid = nullptr;
    QWidget *m_totals = nullptr; // the band of the four totals, kept at the page's bottom
    QFrame *costFrame = nullptr, *discountFrame = nullptr, *salesFrame = nullptr,
           *profitFrame = nullptr;
    QLabel *costCaption = nullptr, *costFigure = nullptr;
    QLabel *discountCaption = nullptr, *discountFigure = nullptr;
    QLabel *salesCaption = nullptr, *salesFigure = nullptr; // sales less discount
    QLabel *profitCaption = nullptr, *profitFigure = nullptr; // profit less discount
    PeriodControls *m_period = nullptr;

    // What the page shows around its grid, kept as values: the labels show them, the printout
    // prints them with the grid's rows.
    struct Shown
    {
        QString title; // names the view
        SummaryViews::Totals totals;
        SummaryMode mode = SummaryMode::Detailed; // how the grid's rows are printed
        QString columnOneHeader; // the brief views' count of receipts or days
    };
    Shown m_shown;
    std::unique_ptr<StockReportSource> m_print;
};
