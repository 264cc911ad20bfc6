#include "Counters.h"
#include "platform/db/Connection.h"
#include "records/Formats.h"
#include <algorithm>
#include <optional>
#include <span>

namespace {

struct CounterValue
{
    qint64 n = 0;
    QString month;
};

// The counter step without its store: the next value of the row.
CounterValue nextCounter(Connection &conn, CounterRowId row, const QDate &today, bool monthly)
{
    const QString mm = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    Recordset rs = conn.query(
        QStringLiteral("SELECT numA, numMon FROM tblNumber WHERE nPK = ?1"), { int(row) });
    if (rs.eof())
        throw DbError(QStringLiteral("ไม่พบข้อมูลตัวนับเลขที่เอกสาร (tblNumber แถวที่ %1)").arg(int(row)));
    CounterValue v { rs.integer(0), rs.text(1) };
    rs.close();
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
        largest = std::max(largest, stored.mid(prefix.size(), kCounterDigits).toInt());
    }
    return largest;
}

QString takeDocumentNo(Connection &conn, CounterRowId row, const QDate &today,
    QString (*format)(const QDate &, int), std::span<const NumberColumn> columns)
{
    std::optional<Transaction> own;
    if (!conn.inTransaction())
        own.emplace(conn);
    CounterValue v = nextCounter(conn, row, today, /*monthly=*/true);
    QString number = format(today, int(v.n));
    if (isStored(conn, columns, number)) {
        v.n = largestStored(conn, columns, number.chopped(kCounterDigits)) + 1;
        number = format(today, int(v.n));
    }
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
    return takeDocumentNo(conn, CounterRowId::ReceiptCounter, today, &ReceiptNo, kReceiptColumns);
}

QString takeStockUpdateNo(Connection &conn, const QDate &today)
{
    return takeDocumentNo(
        conn, CounterRowId::StockUpdateCounter, today, &StockUpdateNo, kStockUpdateColumns);
}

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
    if (!rs.eof()) {
        d.on = rs.integer(0) != 0;
        d.port = rs.text(1);
    }
    return d;
}
