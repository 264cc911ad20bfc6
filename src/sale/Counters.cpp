/*
 * Hands out the running numbers kept in tblNumber rows, and reads the sale page's switches kept in
 * the same table. Each take reads a row's numA and numMon through nextCounter, works out the next
 * value in memory and writes it back with storeCounter, all under one transaction: the caller's,
 * or its own. Document numbers are also checked against the tables that store them. On a clash the
 * count jumps past the largest number stored for the month, and failing that it scans for the
 * first free one, so storeCounter runs only once a number is settled.
 */
#include "Counters.h"
#include "platform/db/Connection.h"
#include "records/Formats.h"
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {

// One row's counter as read or about to be written: numA, and the two-digit month kept in numMon.
struct CounterValue
{
    qint64 n = 0;
    QString month;
};

// The counter step without its store: the next value of the row.
CounterValue nextCounter(Connection &conn, CounterRowId row, const QDate &today, bool monthly)
{
    // The current month padded to two digits, the form numMon is compared in; March gives "03".
    const QString mm = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    Recordset rs = conn.query(
        QStringLiteral("SELECT numA, numMon FROM tblNumber WHERE nPK = ?1"), { int(row) });
    if (rs.eof())
        throw DbError(QStringLiteral("ไม่พบข้อมูลตัวนับเลขที่เอกสาร (tblNumber แถวที่ %1)").arg(int(row)));
    CounterValue v { rs.integer(0), rs.text(1) };
    rs.close();
    // Only the month is compared. A stored "06" on a July date is reset to 0 and becomes "07", so
    // the value returned is 1; on another June date 41 becomes 42.
    if (monthly && v.month != mm) {
        v.n = 0;
        v.month = mm;
    }
    v.n = qint32(v.n + 1);
    return v;
}

void storeCounter(Connection &conn, CounterRowId row, const CounterValue &v)
{
    conn.execute(QStringLiteral("UPDATE tblNumber SET numA = ?1, numMon = ?2 WHERE nPK = ?3"),
        { v.n, v.month, int(row) });
}

// A column that stores document numbers. Every one is NOCASE and indexed, so an equality or a
// range bound on it is an index search.
struct NumberColumn
{
    QLatin1StringView table;
    QLatin1StringView column;
};
constexpr NumberColumn kReceiptColumns[] = {
    { QLatin1StringView("tblLog"), QLatin1StringView("Lno") },
    { QLatin1StringView("tblRMoney"), QLatin1StringView("rNo") },
    { QLatin1StringView("tblLog2"), QLatin1StringView("dNo") },
};
constexpr NumberColumn kStockUpdateColumns[] = {
    { QLatin1StringView("tblLog2"), QLatin1StringView("dNo") },
};

constexpr int kCounterDigits = 5;
constexpr int kNumbersPerMonth = 100000; // 00000 to 99999: the digits a counter shows

// True at the first column holding `number` exactly; once one matches, later columns are not
// queried.
bool isStored(Connection &conn, std::span<const NumberColumn> columns, const QString &number)
{
    for (const NumberColumn &c : columns) {
        const QString sql
            = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 LIMIT 1").arg(c.table, c.column);
        if (conn.scalar(sql, { number }).isValid())
            return true;
    }
    return false;
}

// The largest counter stored under `prefix` (the number without its counter digits); 0 when
// there is none. A range on the prefix reads one end of each index, whatever the table's size.
int largestStored(Connection &conn, std::span<const NumberColumn> columns, const QString &prefix)
{
    const QString low = prefix + QString(kCounterDigits, QLatin1Char('0'));
    const QString high = prefix + QString(kCounterDigits, QLatin1Char('9'));
    int largest = 0;
    for (const NumberColumn &c : columns) {
        const QString sql = QStringLiteral("SELECT max(%2) FROM %1 WHERE %2 BETWEEN ?1 AND ?2")
                                .arg(c.table, c.column);
        const QString stored = conn.scalar(sql, { low, high }).toString();
        // A column with nothing in range gives a null max, which reads as an empty string and so
        // as 0. A stored number ending in 00412 gives 412, and the largest over all columns wins.
        largest = std::max(largest, stored.mid(prefix.size(), kCounterDigits).toInt());
    }
    return largest;
}

// The first counter from `from` on whose number is not stored under `prefix`, the count going
// round the five digits once; none when every number of the month is stored.
std::optional<qint64> firstFreeFrom(
    Connection &conn, std::span<const NumberColumn> columns, const QString &prefix, qint64 from)
{
    const QString low = prefix + QString(kCounterDigits, QLatin1Char('0'));
    const QString high = prefix + QString(kCounterDigits, QLatin1Char('9'));
    // One flag for each five-digit counter, set when any column stores that number under the
    // prefix.
    std::vector<bool> stored(kNumbersPerMonth);
    for (const NumberColumn &c : columns) {
        const QString sql = QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 BETWEEN ?1 AND ?2")
                                .arg(c.table, c.column);
        for (Recordset rs = conn.query(sql, { low, high }); !rs.eof(); rs.moveNext()) {
            const QString no = rs.text(0);
            // Numbers of another length, or whose last five characters are not all digits, fall in
            // the range only by text order and are not counted.
            if (no.size() != prefix.size() + kCounterDigits)
                continue;
            const QStringView digits = QStringView(no).right(kCounterDigits);
            if (std::all_of(digits.begin(), digits.end(),
                    [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }))
                stored[digits.toInt()] = true;
        }
    }
    // The modulo makes the scan wrap round: from 100000 the first index tried is 0, then 1, and so
    // on up to 99999.
    for (qint64 n = from; n < from + kNumbersPerMonth; ++n)
        if (!stored[n % kNumbersPerMonth])
            return n;
    return std::nullopt;
}

QString takeDocumentNo(Connection &conn, CounterRowId row, const QDate &today,
    QString (*format)(const QDate &, int), std::span<const NumberColumn> columns,
    const QString &allUsed)
{
    // Opens a transaction only when none is open, so the read, the clash checks and the store
    // commit together. A DbError from the checks is thrown before storeCounter, so the row keeps
    // its old value.
    std::optional<Transaction> own;
    if (!conn.inTransaction())
        own.emplace(conn);
    CounterValue v = nextCounter(conn, row, today, /*monthly=*/true);
    QString number = format(today, int(v.n));
    if (isStored(conn, columns, number)) {
        // The prefix is the number less its last five characters, the counter digits the format
        // puts at the end. The count resumes one past the largest counter stored under it.
        const QString prefix = number.chopped(kCounterDigits);
        v.n = largestStored(conn, columns, prefix) + 1;
        number = format(today, int(v.n));
        // Past 99999 the digits start again at 00000, which may be stored too.
        if (isStored(conn, columns, number)) {
            const std::optional<qint64> free = firstFreeFrom(conn, columns, prefix, v.n);
            if (!free)
                throw DbError(allUsed);
            v.n = *free;
            number = format(today, int(v.n));
        }
    }
    // The stored counter is the one the returned number was made from, so the next take starts
    // after it.
    storeCounter(conn, row, v);
    if (own)
        own->commit();
    return number;
}

} // namespace

int takeCounter(Connection &conn, CounterRowId row, const QDate &today, bool monthly)
{
    std::optional<Transaction> own;
    if (!conn.inTransaction())
        own.emplace(conn);
    const CounterValue v = nextCounter(conn, row, today, monthly);
    storeCounter(conn, row, v);
    if (own)
        own->commit();
    return int(v.n);
}

QString takeReceiptNo(Connection &conn, const QDate &today)
{
    return takeDocumentNo(conn, CounterRowId::ReceiptCounter, today, &ReceiptNo, kReceiptColumns,
        QStringLiteral("เลขที่ใบเสร็จของเดือนนี้ถูกใช้ครบทุกเลขแล้ว"));
}

QString takeStockUpdateNo(Connection &conn, const QDate &today)
{
    return takeDocumentNo(conn, CounterRowId::StockUpdateCounter, today, &StockUpdateNo,
        kStockUpdateColumns, QStringLiteral("เลขที่เอกสารอัพเดทสต๊อกของเดือนนี้ถูกใช้ครบทุกเลขแล้ว"));
}

// A missing row gives an invalid value whose toLongLong is 0, so it reads as off.
bool readSwitch(Connection &conn, CounterRowId row)
{
    return conn.scalar(QStringLiteral("SELECT numA FROM tblNumber WHERE nPK = ?1"), { int(row) })
               .toLongLong()
        != 0;
}

void writeSaveConfirmSwitch(Connection &conn, bool on)
{
    conn.execute(QStringLiteral("UPDATE tblNumber SET numA = ?1, numMon = '00' WHERE nPK = ?2"),
        { on ? 1 : 0, int(CounterRowId::SaveConfirmSwitch) });
}

DrawerSetting readDrawerSetting(Connection &conn)
{
    DrawerSetting d;
    Recordset rs = conn.query(QStringLiteral("SELECT numA, numMon FROM tblNumber WHERE nPK = ?1"),
        { int(CounterRowId::CashDrawerSetting) });
    // Without the row the drawer stays off, with an empty port.
    if (!rs.eof()) {
        d.on = rs.integer(0) != 0;
        d.port = rs.text(1);
    }
    return d;
}
