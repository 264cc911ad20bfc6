#include "SaleRules.h"
#include "platform/db/Connection.h"
#include "records/TypedText.h"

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
    SaleProduct p;
    p.pk = rs.integer(0);
    p.code = rs.text(1);
    p.name = rs.text(2);
    p.description = rs.text(3);
    p.stock = rs.integer(4);
    p.sell = Currency::fromDouble(rs.real(5));
    p.special1 = Currency::fromDouble(rs.real(6));
    p.special2 = Currency::fromDouble(rs.real(7));
    p.cost = Currency::fromDouble(rs.real(8));
    p.wholesale = rs.integer(9) != 0;
    if (!rs.value(10).isNull() && !trimBlanks(rs.text(10)).isEmpty())
        p.wholesaleQty = rs.integer(10);
    p.wholesalePrice = Currency::fromDouble(rs.real(11));
    p.picture = rs.text(12);
    p.unit = rs.text(13);
    return p;
}

std::optional<RuledPrice> wholesaleRule(const SaleProduct &p, qint64 quantity, PriceType type)
{
    if (!p.wholesale)
        return std::nullopt;
    if (p.wholesaleQty && quantity >= *p.wholesaleQty)
        return RuledPrice { p.wholesalePrice, WholesaleColour };
    return RuledPrice { p.price(type), ListPriceColour };
}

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
