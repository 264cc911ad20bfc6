/*
 * Ranks the period's sellers. The database sums the sale lines' amounts for each seller and
 * position, largest first. Each seller's discounts for the same days are summed once and taken off
 * that seller's first row. All reading runs inside refuseOverflow, so a sum the engine cannot hold
 * comes out as money beyond range.
 */
#include "Ranking.h"
#include "MoneySums.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "records/PeriodFilter.h"
#include <QDate>
#include <QSet>

namespace {
// The period's days; none when the year is no usable number or the month is out of range.
QList<DateRange> periodRanges(const RankingRequest &r)
{
    if (r.kind == RankingRequest::Kind::Week)
        return Periods::week(Clock::now().date());
    bool ok = false;
    // A year box that is empty or not a whole number after trimming gives no days, so the ranking
    // comes back empty without a query.
    const int year = r.yearText.trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (r.kind == RankingRequest::Kind::Month)
        return r.month >= 1 && r.month <= 12 ? Periods::month(year, r.month) : QList<DateRange>();
    return Periods::year(year);
}

QList<RankingRow> readRanking(Connection &conn, const RankingRequest &request)
{
    QList<RankingRow> rows;
    const QList<DateRange> ranges = periodRanges(request);
    if (ranges.isEmpty())
        return rows;
    // Sales summed exactly in ten-thousandths of a baht; LUser compares without letter case.
    QVariantList params;
    const QString salesWhere = Periods::condition(QStringLiteral("Ldate"), ranges, params);
    Recordset rs = conn.query(QStringLiteral("SELECT LUser, LTumnang, sum(")
            + MoneySums::units(QStringLiteral("Lsell"))
            + QStringLiteral(" * Lvalue) AS total FROM tblLog WHERE ") + salesWhere
            + QStringLiteral(" GROUP BY LUser, LTumnang ORDER BY total DESC"),
        params);
    QVariantList range;
    // The discount query binds its own list, because rUser's placeholder comes before the range's,
    // so the seller's name is bound ahead of these values below.
    const QString discountWhere = Periods::condition(QStringLiteral("rTime"), ranges, range);
    const QString discountSql = QStringLiteral("SELECT sum(")
        + MoneySums::units(QStringLiteral("rMoney"))
        + QStringLiteral(") FROM tblRMoney WHERE rUser = ? AND (") + discountWhere
        + QLatin1Char(')');
    QSet<QString> charged;
    for (; !rs.eof(); rs.moveNext()) {
        RankingRow row;
        row.user = rs.text(0);
        row.position = rs.text(1);
        // A REAL total means a line was beyond money's range, and wholeSum throws rather than
        // return it.
        const Currency sales = Currency::fromUnits(MoneySums::wholeSum(rs, 2));
        // A seller under two positions gives the period's discount once, on the first row.
        if (!charged.contains(row.user.trimmed().toCaseFolded())) {
            charged.insert(row.user.trimmed().toCaseFolded());
            const qint64 units = MoneySums::wholeSum(
                conn.scalar(discountSql, QVariantList { row.user.trimmed() } + range));
            // Ten-thousandths to whole baht: 123456 units is 12.3456 baht, which rounds to 12.
            row.discount = roundHalfEven((long double)units / 10000.0L);
        }
        row.net = sales - Currency::fromWhole(row.discount);
        rows << row;
    }
    return rows;
}
} // namespace

QList<RankingRow> rankSellers(Connection &conn, const RankingRequest &request)
{
    return MoneySums::refuseOverflow([&] { return readRanking(conn, request); });
}
