#include "SummaryViews.h"
#include "DetailedReader.h"
#include "MoneySums.h"
#include "SummaryLines.h"
#include "platform/db/Connection.h"
#include "platform/db/TextMatch.h"
#include "platform/grid/GridGrouping.h"
#include "records/Blanks.h"
#include "records/DateText.h"
#include "records/TypedText.h"
#include "shell/PeriodControls.h"
#include <QHash>
#include <algorithm>
#include <charconv>
#include <utility>

namespace SummaryViews {

namespace {

using Kind = PeriodFilter::Kind;

// A stored amount as shown ("#,##0.00": halves away from zero), in satang.
QString satang(const QString &x)
{
    return QStringLiteral("((CAST(round(%1 * 10000) AS INTEGER) + (CASE WHEN %1 < 0 THEN -50 "
                          "ELSE 50 END)) / 100)")
        .arg(x);
}

// A unit price in ten-thousandths of a baht, rounded as the database rounds (halves away from
// zero).
const QString kPrice = QStringLiteral("CAST(round(Lsell * 10000) AS INTEGER)");

Currency fromSatang(qint64 s)
{
    if (s == INT64_MIN)
        Currency::outOfRange();
    return Currency::fromUnits(s) * 100;
}

QStringList emptyRow()
{
    QStringList row;
    row.reserve(Col::Count + 1);
    for (int c = 0; c <= Col::Count; ++c)
        row << QString();
    return row;
}

// The period's condition on a date-time column, and the search on the line's texts.
struct Filter
{
    QList<DateRange> ranges;
    bool searching = false;
    QString pattern;

    QString lines(QVariantList &params) const
    {
        QString q = QLatin1Char('(') + Periods::condition(QStringLiteral("Ldate"), ranges, params)
            + QLatin1Char(')');
        if (searching) {
            const QString like = QStringLiteral(" LIKE ?") + QLatin1String(kLikeEscape);
            q += QStringLiteral(" AND (Lsn") + like + QStringLiteral(" OR Lname") + like
                + QStringLiteral(" OR Ldes") + like + QLatin1Char(')');
            params << pattern << pattern << pattern;
        }
        return q;
    }
};

QString title(View view, const PeriodFilter &p)
{
    if (view == View::Today)
        return QString(); // named by its day, not a period
    const QString y = trimBlanks(p.year);
    const QString d = trimBlanks(p.day);
    const QString item = PeriodControls::monthItems().value(p.monthItem);
    if (view == View::BestSellers) {
        switch (p.kind()) {
        case Kind::Week:
            return QStringLiteral("สินค้าที่ขายดี ทั้งหมด ของ สัปดาห์ นี้");
        case Kind::Month:
            return QStringLiteral("สินค้าที่ขายดี  เดือน") + item + QStringLiteral(" ปี ") + y;
        case Kind::Year:
            return QStringLiteral("สินค้าที่ขายดี ปี ") + y;
        case Kind::Day:
            return QStringLiteral("สินค้าที่ขายดี วันที่ ") + d + QStringLiteral(" เดือน") + item
                + QStringLiteral(" ปี ") + y;
        default:
            return QString();
        }
    }
    switch (p.kind()) {
    case Kind::Week:
        return QStringLiteral("สินค้าที่ขายได้ ทั้งหมด ของ สัปดาห์ นี้");
    case Kind::Month:
        return QStringLiteral("สินค้าที่ขายได้  เดือน") + item + QStringLiteral(" ปี ") + y;
    case Kind::Year:
        return QStringLiteral("สินค้าที่ขายได้  ปี ") + y;
    case Kind::Day:
        return QStringLiteral("สินค้าที่ขายได้  วันที่ ") + d + QStringLiteral(" เดือน") + item
            + QStringLiteral(" ปี ") + y;
    default:
        return QString();
    }
}

// The discounts given in the period (by the discount rows' own date-time).
Currency periodDiscount(Connection &db, const Filter &f)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT sum(") + MoneySums::units(QStringLiteral("rMoney"))
        + QStringLiteral(") FROM tblRMoney WHERE ")
        + Periods::condition(QStringLiteral("rTime"), f.ranges, params);
    return Currency::fromUnits(MoneySums::wholeSum(db.scalar(sql, params)));
}

void detailedRows(Connection &db, const Filter &f, Result &r)
{
    DetailedReader reader(db, r);
    QVariantList params;
    const QString condition = f.lines(params);
    reader.read(condition, params);
    reader.order();
    r.totals = reader.totals();
}

// Today's view: the day's lines as SummaryQueries groups them, under their receipts' header rows
// as the grid layer's grouping puts them. Its figures add what the rows show, to the satang: a
// header row adds its rows' shown discounts and amounts (each amount rounded once, for the row's
// added quantity), the cost and sales totals add each row's shown cost and price times its
// quantity; the discount total is the day's discount rows added exactly.
void todayRows(Connection &db, const QDate &today, Result &r)
{
    r.title = todayTitle(today);
    const QList<DateRange> day = Periods::today(today);
    const QList<SummaryLine> lines = SummaryQueries::receiptLines(db, day);
    if (lines.isEmpty())
        return; // nothing found, all zero
    r.totals.discount = SummaryQueries::discountTotal(db, day);
    const QString blank = QStringLiteral(" ");
    for (const SummaryLine &l : lines) {
        const QString amount = l.amount().format();
        r.lines.addRow({ QString(), l.code, l.name, l.description, l.cost.format() + blank,
            l.price.format() + blank, QString::number(l.quantity), amount, QString(), l.day,
            l.receipt, l.discount.format(), amount });
        r.totals.cost += l.cost.asShown() * l.quantity;
        r.totals.sales += l.price.asShown() * l.quantity;
    }
    r.headerRows = GridGrouping::groupRows(r.lines, Col::Receipt,
        [&](const GridGrouping::Run &, const GridGrouping::RunRows &rows, GridRows &header) {
            Currency discount, total;
            for (size_t i = 0; i < rows.size(); ++i) {
                const SummaryLine &l = lines[qsizetype(rows.index(i))];
                discount += l.discount.asShown();
                total += l.amount().asShown();
            }
            // The number as the run's first row has it.
            writeReceiptHeader(header, rows[0].cell(Col::Receipt), discount, total);
        });
    r.outcome = Outcome::Shown;
}

void bestSellerRows(Connection &db, const Filter &f, Result &r)
{
    QVariantList params;
    const QString sql
        = QStringLiteral("SELECT Lsn, Lname, Ldes, Lnub, sum(Lvalue) FROM tblLog WHERE ")
        + f.lines(params)
        + QStringLiteral(" GROUP BY Lsn, Lname, Ldes, Lnub ORDER BY sum(Lvalue) DESC");
    GridRows &rows = r.lines;
    for (Recordset rs = db.query(sql, params); !rs.eof(); rs.moveNext()) {
        char count[24];
        const QByteArrayView countText(
            count, std::to_chars(count, count + sizeof count, rs.integer(4)).ptr - count);
        rows.addUtf8({});
        rows.addUtf8(rs.utf8(0));
        rows.addUtf8(rs.utf8(1));
        rows.addUtf8(rs.utf8(2));
        rows.addUtf8({});
        rows.addUtf8({});
        rows.addUtf8(countText);
        rows.addUtf8(rs.utf8(3));
        rows.endRow();
    }
}

// One row per key (a receipt number, a day or a month) with the discount, the total and the
// net that the page's grouping of the detailed rows would give it; the period's cost and sales
// come with them. A detailed row stands for the lines of a receipt that agree in every grouped
// column: its discount counts once, its amount is the price times the added quantity, rounded
// once. The grouped query sums every line by itself, in ten-thousandths; a first, small query
// finds the few groups where that differs (a discount recorded on several lines of a group, a
// price with fractions of a satang, whose rounding depends on the grouping) and what they
// change. Keys compare as the grouping compares them: receipt numbers without regard to the
// case of ASCII letters, days as ISO text. The days' sums come from the day totals the database
// keeps (`dayKey` over tblDayTotal) instead of from every line.
void condensedRows(Connection &db, const Filter &f, const QString &key, bool byDay, Result &r,
    const QString &dayKey = QString())
{
    const auto keyOf = [byDay](QByteArrayView k) {
        QByteArray folded = k.toByteArray();
        if (!byDay)
            for (char &c : folded)
                c = foldCase(c);
        return folded;
    };
    struct Correction
    {
        qint64 discount = 0, amount = 0;
    };
    QHash<QByteArray, Correction> corrections;
    {
        QVariantList params;
        const QString amount = kPrice + QStringLiteral(" * sum(Lvalue)");
        const QString sql = QStringLiteral("SELECT ") + key + QStringLiteral(", (1 - count(*)) * ")
            + satang(QStringLiteral("Lrod")) + QStringLiteral(", 100 * ((") + amount
            + QStringLiteral(" + (CASE WHEN ") + amount
            + QStringLiteral(" < 0 THEN -50 ELSE 50 END)) / 100) - ") + amount
            + QStringLiteral(" FROM tblLog WHERE ") + f.lines(params)
            + QStringLiteral(" AND (Lrod != 0 OR ") + kPrice
            + QStringLiteral(" % 100 != 0) GROUP BY Lno, Ldate2, Lsn, Lname, Ldes, Lnub, Lraka, "
                             "Lsell, Lrod HAVING count(*) > 1 OR ")
            + kPrice + QStringLiteral(" % 100 != 0");
        for (Recordset rs = db.query(sql, params); !rs.eof(); rs.moveNext()) {
            Correction &c = corrections[keyOf(rs.utf8(0))];
            MoneySums::add(c.discount, MoneySums::wholeSum(rs, 1));
            MoneySums::add(c.amount, MoneySums::wholeSum(rs, 2));
        }
    }
    QVariantList params;
    const QString keyOrder = byDay ? QString() : QStringLiteral(" COLLATE NOCASE");
    const QString sql = !dayKey.isEmpty()
        ? QStringLiteral("SELECT ") + dayKey
            + QStringLiteral(" AS k, sum(tRod), sum(tAmount), sum(tCost), sum(tSales) FROM "
                             "tblDayTotal WHERE ")
            + Periods::condition(QStringLiteral("tDay"), f.ranges, params)
            + QStringLiteral(" GROUP BY k ORDER BY k")
        : QStringLiteral("SELECT ") + key + QStringLiteral(" AS k, sum(")
            + satang(QStringLiteral("Lrod")) + QStringLiteral("), sum(") + kPrice
            + QStringLiteral(" * Lvalue), sum(") + satang(QStringLiteral("Lraka"))
            + QStringLiteral(" * Lvalue), sum(") + satang(QStringLiteral("Lsell"))
            + QStringLiteral(" * Lvalue) FROM tblLog WHERE ") + f.lines(params)
            + QStringLiteral(" GROUP BY k") + keyOrder + QStringLiteral(" ORDER BY k") + keyOrder;
    GridRows &packed = r.lines;
    qint64 cost = 0, sales = 0;
    for (Recordset rs = db.query(sql, params); !rs.eof(); rs.moveNext()) {
        const QByteArrayView k = rs.utf8(0);
        qint64 discountSatang = MoneySums::wholeSum(rs, 1), amount = MoneySums::wholeSum(rs, 2);
        if (!corrections.isEmpty()) {
            const auto c = corrections.constFind(keyOf(k));
            if (c != corrections.cend()) {
                MoneySums::add(discountSatang, c->discount);
                MoneySums::add(amount, c->amount);
            }
        }
        const Currency discount = fromSatang(discountSatang);
        const Currency total = fromSatang(amount / 100);
        MoneySums::add(cost, MoneySums::wholeSum(rs, 3));
        MoneySums::add(sales, MoneySums::wholeSum(rs, 4));
        if (!byDay) {
            // One row per receipt: many rows, packed.
            char d[32], t[32], n[32];
            const QByteArrayView blank(" ", 1);
            packed.addUtf8({});
            packed.addUtf8(k);
            packed.addUtf8({ QByteArrayView(d, discount.formatInto(d)), blank });
            packed.addUtf8({ QByteArrayView(t, total.formatInto(t)), blank });
            packed.addUtf8({ blank, QByteArrayView(n, (total - discount).formatInto(n)), blank });
            packed.endRow();
            continue;
        }
        QStringList row = emptyRow();
        const QString day = QString::fromUtf8(k);
        if (day.size() == 7) { // a month of the year: yyyy-MM
            row[1] = QStringLiteral("เดือน ") + day.mid(5, 2) + QLatin1Char('-') + day.left(4);
        } else {
            row[1] = DateText::displayDate(DateText::dateFromStorage(day));
        }
        row[Col::Receipt] = day;
        row[2] = amountCell(discount);
        row[3] = amountCell(total);
        row[4] = netCell(total - discount);
        r.rows.push_back(std::move(row));
    }
    r.totals.cost = fromSatang(cost);
    r.totals.sales = fromSatang(sales);
}

} // namespace

QString viewTitle(View view, const PeriodFilter &period)
{
    return title(view, period);
}

QString todayTitle(const QDate &today)
{
    return QStringLiteral("สินค้าที่ขายได้ วันนี้  ( ") + DateText::displayDate(today)
        + QStringLiteral(" )");
}

QString cleanSearch(const QString &text)
{
    return cleanTyped(text);
}

QString noMonthText()
{
    return QStringLiteral("กรุณาเลือก ( เดือน ) ที่คุณต้องการก่อนการประมวลผล...");
}

QString yearWithDayText()
{
    return QStringLiteral("ไม่สามารถหาข้อมูลได้ (โปรดระบุเดือน) ให้ถูกต้อง..");
}

QString notFoundText(bool week)
{
    return week
        ? QStringLiteral("ไม่พบ ข้อมูลสินค้าที่ขายได้ใน สัปดาห์นี้ ( กด F5 เพื่อ รีโหลดข้อมูล )..")
        : QStringLiteral("ไม่พบ ข้อมูล ที่คุณต้องการค้นหาใน ระบบ โปรดลองอีกครั้ง ( กด F5 เพื่อ รีโหลดข้อมูล )..");
}

QString amountCell(const Currency &amount)
{
    return amount.format() + QLatin1Char(' ');
}

QString netCell(const Currency &net)
{
    return QLatin1Char(' ') + net.format() + QLatin1Char(' ');
}

// In UTF-8 pieces: a year has a hundred thousand receipts.
void writeReceiptHeader(GridRows &rows, QByteArrayView number, Currency discount, Currency total)
{
    const QByteArrayView baht(" บาท");
    char d[32], t[32], n[32];
    rows.addUtf8({});
    rows.addUtf8(number);
    rows.addUtf8({ " ส่วนลด ", QByteArrayView(d, discount.formatInto(d)), baht });
    rows.addUtf8({ " ยอดรวม ", QByteArrayView(t, total.formatInto(t)), baht });
    rows.addUtf8({ " หักส่วนลดเหลือ ", QByteArrayView(n, (total - discount).formatInto(n)), baht });
}

namespace {

Result runView(Connection &db, View view, const Request &request)
{
    Result r;
    if (view == View::Today) {
        todayRows(db, request.today, r);
        return r;
    }
    const Kind kind = request.period.kind();
    if (kind == Kind::None) {
        r.outcome = Outcome::NoMonth;
        r.message = noMonthText();
        return r;
    }
    if (kind == Kind::DayEveryMonth) {
        r.outcome = Outcome::YearWithDay;
        r.message = yearWithDayText();
        return r;
    }
    r.title = title(view, request.period);

    Filter f;
    f.ranges = Periods::ranges(request.period, request.today);
    // The one-row views always cover every receipt of the period.
    f.searching
        = !request.search.isEmpty() && (view == View::Detailed || view == View::BestSellers);
    f.pattern = likeContains(trimBlanks(request.search));

    switch (view) {
    case View::Today: // done above
        break;
    case View::Detailed:
        detailedRows(db, f, r);
        break;
    case View::BestSellers:
        bestSellerRows(db, f, r);
        break;
    case View::Brief:
        condensedRows(db, f, QStringLiteral("Lno"), false, r);
        break;
    case View::PerDay: {
        // A day's totals count the lines whose date-time falls on that day: the period's bounds
        // are whole days (ten characters), so comparing the date-time's first ten characters
        // with them picks the same lines as comparing the whole text.
        const bool wholeDays
            = std::all_of(f.ranges.cbegin(), f.ranges.cend(), [](const DateRange &d) {
                  return d.from.size() == 10 && (d.to.isEmpty() || d.to.size() == 10);
              });
        const bool year = kind == Kind::Year;
        condensedRows(db, f,
            year ? QStringLiteral("substr(Ldate2, 1, 7)") : QStringLiteral("Ldate2"), true, r,
            !wholeDays ? QString()
                : year ? QStringLiteral("substr(tDate2, 1, 7)")
                       : QStringLiteral("tDate2"));
        break;
    }
    }
    if (r.rowCount() == 0) {
        r.outcome = Outcome::NotFound;
        r.message = notFoundText(kind == Kind::Week);
        r.totals = Totals();
        return r;
    }
    r.outcome = Outcome::Shown;
    r.chartLink = kind == Kind::Year && view != View::BestSellers;
    // A search shows the found lines' sales without any discount.
    if (view != View::BestSellers && !f.searching)
        r.totals.discount = periodDiscount(db, f);
    if (view == View::Brief)
        r.columnOneHeader
            = QLatin1Char('(') + QString::number(r.rowCount()) + QStringLiteral(") เลขที่ใบเสร็จ");
    else if (view == View::PerDay)
        r.columnOneHeader
            = QLatin1Char('(') + QString::number(r.rowCount()) + QStringLiteral(") รายการ");
    return r;
}

} // namespace

Result run(Connection &db, View view, const Request &request)
{
    Result r = MoneySums::refuseOverflow([&] { return runView(db, view, request); });
    // The page shows the sales and profit figures derived from the totals: they must hold too.
    (void)r.totals.salesText();
    (void)r.totals.profitText();
    return r;
}

} // namespace SummaryViews
