/*
 * Implements the sale rules over the plain Sale struct. A change that can push figures out of
 * range copies the sale, edits the copy and hands it to commit, which works out the totals and the
 * change before moving the copy in; a throw therefore leaves the caller's sale as it was.
 * setDiscountType, startAgain and followReturn edit the sale directly. Totals come from
 * computeTotals over each line's price times quantity.
 */
#include "sale/Sale.h"
#include "records/Blanks.h"
#include "records/Val.h"
#include "shell/Messages.h"

namespace {

// The wholesale rule on one line; a product without the switch leaves the line as it is.
void applyWholesaleRule(SaleLine &line, const SaleProduct &p, PriceType type)
{
    // wholesaleRule gives nothing for a product without the switch; otherwise the colour it
    // returns chooses the line's mark.
    if (const auto ruled = wholesaleRule(p, line.quantity, type)) {
        line.unitPrice = ruled->unitPrice;
        line.mark = ruled->colour == WholesaleColour ? PriceMark::Wholesale : PriceMark::ListPrice;
    }
}

} // namespace

int lineOfProduct(const Sale &sale, qint64 productKey)
{
    for (int i = 0; i < sale.lines.size(); ++i)
        if (sale.lines[i].productKey == productKey)
            return i;
    return -1;
}

namespace {

SaleTotals totalsOf(const Sale &sale)
{
    QList<Currency> amounts;
    amounts.reserve(sale.lines.size());
    for (const SaleLine &l : sale.lines)
        amounts.append(l.amount());
    return computeTotals(amounts, sale.discountFigure, sale.discountType);
}

// Every change reaches a sale through here: `next`, the sale with the change made, takes its
// place only when all its figures are money; otherwise this throws and the sale stays.
void commit(Sale &sale, Sale &&next)
{
    // The net and the change are worked out only so that a figure beyond money throws here, before
    // the assignment.
    const Currency net = totalsOf(next).net;
    if (next.cash)
        (void)(*next.cash - net);
    sale = std::move(next);
}

} // namespace

int addProduct(Sale &sale, const SaleProduct &p)
{
    Sale next = sale;
    next.cash.reset();
    // Looked up before any prepend, so i is the index of the existing line.
    int i = lineOfProduct(next, p.pk);
    if (i >= 0) {
        SaleLine &line = next.lines[i];
        ++line.quantity;
        applyWholesaleRule(line, p, next.priceType);
    } else {
        SaleLine line;
        line.productKey = p.pk;
        line.code = p.code;
        line.name = p.name;
        line.description = p.description;
        line.unit = p.unit;
        line.quantity = 1;
        line.unitPrice = p.price(next.priceType);
        line.cost = p.cost;
        line.picture = p.picture;
        // New lines go on top and shift every other line's index by one; the wholesale rule is not
        // applied to a single unit.
        next.lines.prepend(line);
        i = 0;
    }
    commit(sale, std::move(next));
    return i;
}

void changeQuantity(
    Sale &sale, int index, qint64 quantity, const std::optional<SaleProduct> &product)
{
    // Refused before any copy is made. `index` is expected to hold a line; SalePage::setQuantity
    // checks its row before calling.
    if (!product)
        throw SaleRuleError(Msg::productMissing(trimBlanks(sale.lines[index].code))
            + QStringLiteral("ระบบจึงไม่สามารถ คำนวณราคาสินค้ารายการนี้ใหม่ได้"));
    Sale next = sale;
    next.cash.reset();
    SaleLine &line = next.lines[index];
    line.quantity = quantity;
    applyWholesaleRule(line, *product, next.priceType);
    commit(sale, std::move(next));
}

void removeLine(Sale &sale, int index)
{
    if (index < 0 || index >= sale.lines.size())
        return;
    Sale next = sale;
    next.lines.removeAt(index);
    next.discountFigure = Currency();
    next.cash.reset();
    commit(sale, std::move(next));
}

void restoreLines(Sale &sale, const QList<SaleLine> &lines)
{
    Sale next = sale;
    next.lines = lines;
    next.discountFigure = Currency();
    next.cash.reset();
    commit(sale, std::move(next));
}

void setDiscount(Sale &sale, Currency figure)
{
    Sale next = sale;
    next.discountFigure = figure;
    next.cash.reset();
    commit(sale, std::move(next));
}

void setDiscountType(Sale &sale, DiscountType type)
{
    // Changed in place without commit: clearing the figure leaves net equal to total, a figure
    // that was already checked when the lines were committed.
    sale.discountType = type;
    if (!sale.discountFigure.isZero()) {
        sale.discountFigure = Currency();
        sale.cash.reset();
    }
}

void setCash(Sale &sale, std::optional<Currency> cash)
{
    Sale next = sale;
    next.cash = cash;
    commit(sale, std::move(next));
}

void startAgain(Sale &sale)
{
    sale.lines.clear();
    sale.discountFigure = Currency();
    sale.cash.reset();
}

// Edits the sale in place with no commit, so figures beyond money show up only when saleTotal and
// the others are read.
void followReturn(Sale &sale, int index, qint64 remaining)
{
    if (index < 0 || index >= sale.lines.size())
        return;
    if (remaining == 0)
        sale.lines.removeAt(index);
    else
        sale.lines[index].quantity = remaining;
}

Currency saleTotal(const Sale &sale)
{
    return totalsOf(sale).total;
}

Currency saleDiscount(const Sale &sale)
{
    return totalsOf(sale).discount;
}

Currency saleNet(const Sale &sale)
{
    return totalsOf(sale).net;
}

std::optional<Currency> saleChange(const Sale &sale)
{
    if (!sale.cash)
        return std::nullopt;
    // Cash 100.00 against a net of 72.50 gives 27.50; a net above the cash gives a negative
    // change.
    return *sale.cash - saleNet(sale);
}

bool hasWholesaleLine(const Sale &sale)
{
    for (const SaleLine &l : sale.lines)
        if (l.soldWholesale())
            return true;
    return false;
}

Currency discountFigureFromText(const QString &typed)
{
    // An empty or blank box is no discount; otherwise Val reads the typed text and the result
    // becomes Currency.
    return trimBlanks(typed).isEmpty() ? Currency() : Currency::fromDouble(Val(typed));
}

std::optional<Currency> cashFromText(const QString &typed)
{
    if (trimBlanks(typed).isEmpty())
        return std::nullopt;
    return Currency::parse(typed);
}
