/*
 * Finds a sale product by its code in the database and prices sale lines. It picks a product's
 * price for the chosen price list, applies the wholesale rule by quantity, and adds up the totals
 * with a baht or percent discount.
 */
#include "SaleRules.h"
#include "platform/db/Connection.h"
#include "records/RowReader.h"
#include "records/TypedText.h"

// An enum value outside the three listed falls through to the normal sell price.
Currency SaleProduct::price(PriceType type) const
{
    switch (type) {
    case PriceType::Special1:
        return special1;
    case PriceType::Special2:
        return special2;
    case PriceType::Normal:
        break;
    }
    return sell;
}

QString cleanProductCode(const QString &typed)
{
    return cleanTyped(typed);
}

namespace {
// Maps each result column, by name, to its SaleProduct field; every name here must be selected by
// the query below.
const RowReader<SaleProduct> kSaleProduct { { "PK", &SaleProduct::pk },
    { "PDsn", &SaleProduct::code }, { "PDname", &SaleProduct::name },
    { "PDdes", &SaleProduct::description }, { "PDvalue", &SaleProduct::stock },
    { "PDsell", &SaleProduct::sell }, { "Praka1", &SaleProduct::special1 },
    { "Praka2", &SaleProduct::special2 }, { "PDraka", &SaleProduct::cost },
    { "PSong", &SaleProduct::wholesale }, { "PNumSong", &SaleProduct::wholesaleQty },
    { "PRakaSong", &SaleProduct::wholesalePrice }, { "PDpic", &SaleProduct::picture },
    { "nName", &SaleProduct::unit } };
} // namespace

std::optional<SaleProduct> findProductByCode(Connection &conn, const QString &code)
{
    // PDsn is NOCASE with a unique index: this is one index probe.
    Recordset rs = conn.query(
        QStringLiteral("SELECT p.PK, p.PDsn, p.PDname, p.PDdes, p.PDvalue, p.PDsell, p.Praka1, "
                       "p.Praka2, p.PDraka, p.PSong, p.PNumSong, p.PRakaSong, p.PDpic, n.nName "
                       "FROM tblProduct p INNER JOIN tblNub n ON p.NubFK = n.nPK "
                       "WHERE p.PDsn = ?1 LIMIT 1"),
        { trimBlanks(code) });
    if (rs.eof())
        return std::nullopt;
    return kSaleProduct.read(rs);
}

// For example, with wholesaleQty 10, a quantity of 12 takes wholesalePrice, while 9, or an empty
// wholesaleQty, takes the list price with the list colour.
std::optional<RuledPrice> wholesaleRule(const SaleProduct &p, qint64 quantity, PriceType type)
{
    if (!p.wholesale)
        return std::nullopt;
    if (p.wholesaleQty && quantity >= *p.wholesaleQty)
        return RuledPrice { p.wholesalePrice, WholesaleColour };
    return RuledPrice { p.price(type), ListPriceColour };
}

// For example, amounts of 100.00 and 50.50 with a 10 percent figure give a total of 150.50, a
// discount of 15.05 and a net of 135.45; a baht figure is used unrounded.
SaleTotals computeTotals(const QList<Currency> &amounts, Currency figure, DiscountType type)
{
    SaleTotals t;
    for (const Currency &a : amounts)
        t.total += a;
    if (type == DiscountType::Baht)
        t.discount = figure;
    else
        t.discount = t.total.percent(figure.toDouble()).asShown();
    t.net = (t.total - t.discount).asShown();
    return t;
}
