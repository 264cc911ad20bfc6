#pragma once
#include "records/Codes.h"

#include <QString>

class GoodsReceivedDocument;

// The three documents the stock report prints.
enum class StockDocument { GoodsReceived = 0, StockList = 1, SalesSummary = 2 };

// One printed row of the stock list or the sales summary, its fields named by what they hold,
// each text as the opener shows it (the layout takes the blanks off the ends of the code, name
// and description and of a receipt's texts). A document prints the fields it has; the others
// stay empty. (The goods-received document prints its lines from its GoodsReceivedDocument.)
//   stock list:       code, name, description, quantity in stock, unit, price, place
//   detailed summary: a sale line's code, name, description, cost, price, quantity sold and
//                     amount; a receipt's header row (receiptHeader) its number, discount,
//                     total and net texts
//   best sellers:     code, name, description, quantity sold, unit
//   one row per receipt or per day (the summary's brief view): receipt (the receipt's number,
//                     or the day), discount, total, net
struct StockReportRow
{
    QString code;
    QString name;
    QString description;
    QString quantity;
    QString unit;
    QString cost; // cost price
    QString price; // sale price
    QString amount; // the line's amount
    QString place; // storage place
    bool receiptHeader = false;
    QString receipt;
    QString discount;
    QString total;
    QString net;
};

// What the stock report prints, handed over by the window that opens it (the stock page, the
// stock update window or the sales summary page) while that window stays open under the viewer.
class StockReportSource
{
public:
    // The captions the summary prints.
    enum class Text {
        Title, // summary: what the page shows
        Cost, // summary: cost of goods
        Discount, // summary: discount given
        Sales, // summary: sales less discount
        Profit, // summary: profit less discount
    };

    virtual ~StockReportSource() = default;

    virtual StockDocument document() const = 0;
    // The summary page's view; read only for the summary.
    virtual SummaryMode summaryMode() const { return SummaryMode::Detailed; }

    virtual int rowCount() const = 0;
    // Row 1 to rowCount() of the stock list or the summary, read as the report fetches it.
    virtual StockReportRow row(int row) const { return {}; }
    // The title of the first column in the summary's brief view (the receipt or the day).
    virtual QString columnOneHeader() const { return QString(); }
    virtual QString text(Text which) const { return QString(); }
    // The goods-received document's lines and header; only its own source has one.
    virtual const GoodsReceivedDocument *goodsReceived() const { return nullptr; }
};
