/*
 * Reads one seller's sales and discounts for a week, a month or a year and shapes them into chart
 * labels, bar values, a whole-baht discount and a net total. Money is summed inside the database
 * in ten-thousandths of a baht and only converted to Currency here. For a week or a month,
 * daySales gives one bar per day with sales and discountOf gives one discount for the whole
 * period. For a year, monthSums runs once on the sale lines and once on the discounts, giving
 * twelve bars and a discount rounded month by month. userSales runs the whole read inside
 * MoneySums::refuseOverflow.
 */
#include "UserSales.h"
#include "MoneySums.h"
#include "platform/db/Connection.h"
#include "records/DateText.h"

namespace {
// Sums in ten-thousandths of a baht: prices are stored as plain numbers.
const QString kLineAmount = QStringLiteral("sum(") + MoneySums::units(QStringLiteral("Lsell"))
    + QStringLiteral(" * Lvalue)");
// Discounts are summed in the same units as the sale lines, so both become Currency through the
// same fromUnits call and can be subtracted directly.
const QString kDiscountAmount
    = QStringLiteral("sum(") + MoneySums::units(QStringLiteral("rMoney")) + QLatin1Char(')');

// Sums the seller's discounts over every given range in a single query. The user is the first
// bound value, matching "rUser = ?", and Periods::condition receives params after it, so the
// placeholders for the range bounds follow.
Currency discountOf(Connection &conn, const QString &user, const QList<DateRange> &ranges)
{
    QVariantList params { user };
    const QString sql = QStringLiteral("SELECT ") + kDiscountAmount
        + QStringLiteral(" FROM tblRMoney WHERE rUser = ? AND (")
        + Periods::condition(QStringLiteral("rTime"), ranges, params) + QLatin1Char(')');
    return Currency::fromUnits(MoneySums::wholeSum(conn.scalar(sql, params)));
}

// The seller's sale lines per day (ISO day, amount), days in calendar order.
QList<std::pair<QString, Currency>> daySales(
    Connection &conn, const QString &user, const QList<DateRange> &ranges)
{
    // The user has to stay first here, because "LUser = ?" is the first placeholder in the
    // statement.
    QVariantList params { user };
    // Rows are grouped on Ldate2 while the period filter works on Ldate, so a day without a sale
    // line in range produces no row and no bar.
    const QString sql = QStringLiteral("SELECT Ldate2, ") + kLineAmount
        + QStringLiteral(" FROM tblLog WHERE LUser = ? AND (")
        + Periods::condition(QStringLiteral("Ldate"), ranges, params)
        + QStringLiteral(") GROUP BY Ldate2 ORDER BY Ldate2");
    QList<std::pair<QString, Currency>> out;
    // Column 0 holds the day text and column 1 the day's summed units.
    for (Recordset rs = conn.query(sql, params); !rs.eof(); rs.moveNext())
        out.append({ rs.text(0), Currency::fromUnits(MoneySums::wholeSum(rs, 1)) });
    return out;
}

// One seller's sums per month (1 to 12) of a year, added up in the database.
struct MonthSums
{
    // Index 0 is never used, so month numbers index the arrays directly. found separates a month
    // with no rows from a month whose sum is zero.
    bool found[13] = {};
    Currency amount[13];
};

// Takes the table and column names as arguments so the same month-grouped query serves both the
// sale lines and the discounts.
MonthSums monthSums(Connection &conn, const QString &user, const QString &amount,
    const QString &table, const QString &userColumn, const QString &timeColumn,
    const QList<DateRange> &ranges)
{
    QVariantList params { user };
    // Characters 6 and 7 of an ISO date-time are the month; for example, "2024-03-15" gives "03".
    const QString month = QStringLiteral("substr(") + timeColumn + QStringLiteral(", 6, 2)");
    const QString sql = QStringLiteral("SELECT ") + month + QStringLiteral(", ") + amount
        + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + userColumn
        + QStringLiteral(" = ? AND (") + Periods::condition(timeColumn, ranges, params)
        + QStringLiteral(") GROUP BY ") + month;
    MonthSums out;
    for (Recordset rs = conn.query(sql, params); !rs.eof(); rs.moveNext()) {
        // "03" gives 3. Text that is not a month gives 0 or a value outside 1 to 12, and that row
        // is skipped.
        const int m = rs.text(0).toInt();
        if (m < 1 || m > 12)
            continue;
        out.found[m] = true;
        out.amount[m] = Currency::fromUnits(MoneySums::wholeSum(rs, 1));
    }
    return out;
}
} // namespace

namespace {
UserSalesChart readUserSales(Connection &conn, const QString &user, UserPeriod period, int month,
    const QString &yearText, const QDate &today)
{
    UserSalesChart chart;
    bool ok = false;
    // When the year text does not parse, ok stays false and the ranges stay empty. The header says
    // such a year gives twelve bars of 0.
    const int year = yearText.trimmed().toInt(&ok);
    if (period == UserPeriod::Year) {
        chart.labels
            = QStringList { QStringLiteral("ม.ค."), QStringLiteral("ก.พ"), QStringLiteral("มี.ค."),
                  QStringLiteral("เม.ย."), QStringLiteral("พ.ค."), QStringLiteral("มิ.ย."),
                  QStringLiteral("ก.ค."), QStringLiteral("ส.ค."), QStringLiteral("ก.ย."),
                  QStringLiteral("ต.ค."), QStringLiteral("พ.ย."), QStringLiteral("ธ.ค.") };
        const QList<DateRange> ranges = ok ? Periods::year(year) : QList<DateRange>();
        const MonthSums sales = monthSums(conn, user, kLineAmount, QStringLiteral("tblLog"),
            QStringLiteral("LUser"), QStringLiteral("Ldate"), ranges);
        const MonthSums discounts = monthSums(conn, user, kDiscountAmount,
            QStringLiteral("tblRMoney"), QStringLiteral("rUser"), QStringLiteral("rTime"), ranges);
        // All twelve months are visited so that values line up by index with the twelve labels.
        for (int m = 1; m <= 12; ++m) {
            // Each month's discount counts in whole baht, as it is shown.
            const qint64 discount = discounts.found[m] ? wholeBahtOfShown(discounts.amount[m]) : 0;
            // The discount total counts every month. The net, below, subtracts a month's discount
            // only when that month has sales.
            chart.discount += discount;
            if (!sales.found[m]) {
                chart.values << QStringLiteral("0");
                continue;
            }
            // The bar is the month in whole baht; the net keeps its satang.
            const qint64 bar = roundHalfEven((long double)sales.amount[m].units() / 10000.0L);
            chart.net += sales.amount[m] - Currency::fromWhole(discount);
            chart.values << QString::number(bar);
        }
        return chart;
    }
    // A week ignores the year text and the month and starts from today. A month needs a parsed
    // year.
    const QList<DateRange> ranges = period == UserPeriod::Week ? Periods::week(today)
        : ok                                                   ? Periods::month(year, month)
                                                               : QList<DateRange>();
    const auto days = daySales(conn, user, ranges);
    // With no day rows, found stays false, the discount and net stay 0, and the discount query is
    // never run.
    if (days.isEmpty())
        return chart;
    chart.found = true;
    // Here the whole period's discount is rounded to whole baht once, not month by month as in the
    // year view.
    chart.discount = wholeBahtOfShown(discountOf(conn, user, ranges));
    Currency sales;
    for (const auto &d : days) {
        chart.labels << DateText::displayDate(DateText::dateFromStorage(d.first));
        // Each day's bar is the day's full amount as plain text, including satang.
        chart.values << d.second.plain();
        sales += d.second;
    }
    // The net keeps the satang of the sales and takes away the discount in whole baht.
    chart.net = sales - Currency::fromWhole(chart.discount);
    return chart;
}
} // namespace

UserSalesChart userSales(Connection &conn, const QString &user, UserPeriod period, int month,
    const QString &yearText, const QDate &today)
{
    // Every query of the read runs inside this wrapper, so any of them can raise MoneyOutOfRange
    // to the caller.
    return MoneySums::refuseOverflow(
        [&] { return readUserSales(conn, user, period, month, yearText, today); });
}
