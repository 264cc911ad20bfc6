#pragma once
#include "records/Codes.h"
#include "records/Currency.h"
#include "sale/SaleRules.h"
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

// How the wholesale rule last priced a line: the mark the grid shows on its unit price.
enum class PriceMark { None, Wholesale, ListPrice };

// One line of a sale.
struct SaleLine
{
    qint64 productKey = 0; // tblProduct.PK
    qint64 storedKey = 0; // tblLog.LPK of a stored bill's line loaded for a return; 0 otherwise
    QString code;
    QString name; // the product name, without the blank the grid and the stored line put before it
    QString description;
    QString unit;
    qint64 quantity = 0;
    Currency unitPrice;
    Currency cost;
    QString picture; // picture file name in data/pic
    PriceMark mark = PriceMark::None;

    bool soldWholesale() const { return mark == PriceMark::Wholesale; }
    Currency amount() const { return unitPrice * quantity; }
    bool operator==(const SaleLine &) const = default;
};

// One customer's sale: lines (index 0 is the top line, the one entered last), the price list,
// the discount and the cash received. Plain data; its rules are the functions below, and the
// counter changes a sale's lines, discount and cash only through them.
struct Sale
{
    QList<SaleLine> lines;
    PriceType priceType = PriceType::Normal; // the price of lines still to come
    DiscountType discountType = DiscountType::Baht;
    Currency discountFigure; // percent or baht as typed; zero: no discount
    std::optional<Currency> cash; // nullopt: nothing (or no number) typed

    bool isEmpty() const { return lines.isEmpty(); }
    bool operator==(const Sale &) const = default;
};

// A rule that cannot be applied; its text is for the cashier.
class SaleRuleError : public std::runtime_error
{
public:
    explicit SaleRuleError(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The line index (0 on top) holding the product, or -1.
int lineOfProduct(const Sale &sale, qint64 productKey);

// The changes of a sale. Each one completes with every figure of the sale (each line's amount,
// the total, the discount, the net and the change) within the range of money, or else throws
// MoneyOutOfRange and leaves the sale as it was; followReturn alone is never refused. A change
// of the lines or of the discount takes the cash back: it was given for the net before.

// One more unit of a product: a line already on the sale gets one more and the wholesale rule
// prices it; a new line goes on top at the price list's price (the rule waits for the second
// unit). Returns the index of the line.
int addProduct(Sale &sale, const SaleProduct &product);

// A new quantity for line `index`, priced again by the wholesale rule from the product as
// stored now. A line whose product has no wholesale switch keeps its price. Throws
// SaleRuleError when the product is gone (nothing changes then).
void changeQuantity(
    Sale &sale, int index, qint64 quantity, const std::optional<SaleProduct> &product);

// Line `index` goes; the lines below move up, and the discount goes with it. An index that
// holds no line changes nothing.
void removeLine(Sale &sale, int index);

// The lines of a held sale or a stored bill, as they were priced, in place of the sale's; the
// discount and the cash are given again.
void restoreLines(Sale &sale, const QList<SaleLine> &lines);

// The discount as typed, in the sale's discount kind.
void setDiscount(Sale &sale, Currency figure);

// The discount's kind; a figure typed for the other kind goes, and the cash with it. Never
// throws: without a discount the net is the total.
void setDiscountType(Sale &sale, DiscountType type);

// The cash received; nullopt: none.
void setCash(Sale &sale, std::optional<Currency> cash);

// No lines, no discount, no cash; the price list and the discount's kind stay. Never throws.
void startAgain(Sale &sale);

// A return of line `index` that is stored already: the line keeps `remaining` units at its
// price, none takes it off. It is never refused, since the database holds it; figures beyond
// money it leaves throw when they are read.
void followReturn(Sale &sale, int index, qint64 remaining);

// The figures of the totals panel.
Currency saleTotal(const Sale &sale);
// The discount in baht: a percent discount is rounded to the satang once.
Currency saleDiscount(const Sale &sale);
// Total less the discount, as the money format shows it.
Currency saleNet(const Sale &sale);
// Cash less the net; nullopt while no cash is typed.
std::optional<Currency> saleChange(const Sale &sale);
// True when a line is priced at the wholesale price (tblLog.Lsong).
bool hasWholesaleLine(const Sale &sale);

// Reads the discount box: the number it starts with; empty or no number is no discount.
Currency discountFigureFromText(const QString &typed);
// Reads the cash box.
std::optional<Currency> cashFromText(const QString &typed);
