/*
 * Reads the sales summary's detail lines and discount total for a set of day ranges. Each query
 * builds its date condition with Periods::condition, which appends the bound values to params, and
 * runs it on the given connection. kSummaryLine maps result columns onto SummaryLine fields.
 */
#include "SummaryLines.h"
#include "platform/db/Connection.h"
#include "records/RowReader.h"

namespace {
// Each entry ties one selected column name to the SummaryLine field it fills; iTotal is the summed
// alias from the query.
const RowReader<SummaryLine> kSummaryLine { { "Lrod", &SummaryLine::discount },
    { "Lno", &SummaryLine::receipt }, { "Ldate2", &SummaryLine::day },
    { "Lsn", &SummaryLine::code }, { "Lname", &SummaryLine::name },
    { "Ldes", &SummaryLine::description }, { "Lnub", &SummaryLine::unit },
    { "Lraka", &SummaryLine::cost }, { "Lsell", &SummaryLine::price },
    { "iTotal", &SummaryLine::quantity } };
} // namespace

namespace SummaryQueries {

QList<SummaryLine> receiptLines(Connection &db, const QList<DateRange> &ranges)
{
    QVariantList params;
    // Every selected column other than the sum is in the GROUP BY, so identical lines of one
    // receipt add their Lvalue into one row.
    const QString sql
        = QStringLiteral("SELECT Lrod, Lno, Ldate2, Lsn, Lname, Ldes, Lnub, Lraka, Lsell, "
                         "SUM(Lvalue) AS iTotal FROM tblLog WHERE ")
        + Periods::condition(QStringLiteral("Ldate"), ranges, params)
        + QStringLiteral(" GROUP BY Lsn, Lname, Ldes, Lnub, Lraka, Lsell, Lrod, Lno, Ldate2"
                         " ORDER BY Lname COLLATE THAI, Ldes COLLATE THAI");
    Recordset rs = db.query(sql, params);
    return kSummaryLine.readAll(rs);
}

Currency discountTotal(Connection &db, const QList<DateRange> &ranges)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT SUM(rMoney) FROM tblRMoney WHERE ")
        + Periods::condition(QStringLiteral("rTime"), ranges, params);
    const QVariant sum = db.scalar(sql, params);
    // SUM over no rows yields NULL, which gives a default Currency instead of a converted double.
    return sum.isNull() || !sum.isValid() ? Currency() : Currency::fromDouble(sum.toDouble());
}

} // namespace SummaryQueries
