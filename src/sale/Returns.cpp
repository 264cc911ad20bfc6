/*
 * Carries out sale returns against bills stored in tblLog. loadBill finds a bill by its number and
 * gathers its lines and flags. returnWholeBill and returnBillLine each open a Transaction and put
 * quantities back into tblProduct through putBack, which also writes one movement row per call.
 * They then trim or delete the tblLog lines and delete the bill's tblRMoney row before committing.
 * productStock finds a product by its trimmed code and serves both to check stock and to raise it.
 */
#include "Returns.h"
#include "platform/db/Connection.h"
#include "records/Codes.h"
#include "records/RowReader.h"
#include "sale/MovementWriter.h"
#include "sale/SaleRules.h"

namespace {

const QString kLineColumns = QStringLiteral(
    "SELECT LPK, Lsn, Lname, Ldes, Lvalue, Lnub, Lsell, Lraka, Lrod, Lsong, Lraka12 FROM tblLog ");

// Pairs each column named in kLineColumns with the BillLine field it fills.
const RowReader<BillLine> kBillLine { { "LPK", &BillLine::key }, { "Lsn", &BillLine::code },
    { "Lname", &BillLine::name }, { "Ldes", &BillLine::description },
    { "Lvalue", &BillLine::quantity }, { "Lnub", &BillLine::unit }, { "Lsell", &BillLine::price },
    { "Lraka", &BillLine::cost }, { "Lrod", &BillLine::discount },
    { "Lsong", &BillLine::wholesale }, { "Lraka12", &BillLine::priceType } };

// Lno is NOCASE: "=" is an exact match in any letter case, and the number stays a value.
QList<BillLine> storedLines(Connection &conn, const QString &billNo)
{
    Recordset rs
        = conn.query(kLineColumns + QStringLiteral("WHERE Lno = ?1 ORDER BY LPK"), { billNo });
    return kBillLine.readAll(rs);
}

// Stock is found by code; PDsn is unique in any letter case.
std::optional<qint64> productStock(Connection &conn, const QString &code, qint64 *pk)
{
    Recordset rs = conn.query(
        QStringLiteral("SELECT PK, PDvalue FROM tblProduct WHERE PDsn = ?1"), { trimBlanks(code) });
    if (rs.eof())
        return std::nullopt;
    *pk = rs.integer(0);
    return qint64(qint32(rs.integer(1)));
}

// Raises the product's stock and writes its type-3 movement row; returns the stock before.
qint64 putBack(Connection &conn, MovementWriter &movements, const QString &billNo,
    const BillLine &line, qint64 quantity, const ReturnStamp &stamp, qint64 *movementKey = nullptr)
{
    qint64 pk = 0;
    // Worked through: stock 10 and quantity 3 set PDvalue to 13 and write a movement with
    // stockBefore 10, quantity 3 and stockAfter 13; 10 is returned.
    const std::optional<qint64> old = productStock(conn, line.code, &pk);
    if (!old)
        throw MissingProduct(trimBlanks(line.code));
    conn.execute(QStringLiteral("UPDATE tblProduct SET PDvalue = ?1 WHERE PK = ?2"),
        { *old + quantity, pk });
    const qint64 key = movements.write({ .type = MovementType::SaleReturn,
        .code = line.code,
        .name = line.name,
        .description = line.description,
        .time = stamp.now,
        .documentNo = billNo,
        .stockBefore = *old,
        .quantity = double(quantity),
        .stockAfter = double(*old + quantity),
        .user = stamp.user });
    if (movementKey)
        *movementKey = key;
    return *old;
}

} // namespace

std::optional<StoredBill> loadBill(Connection &conn, const QString &typedNumber)
{
    const QString typed = typedNumber.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    // LIMIT 1 fetches only the number as stored, and that spelling, not the typed one, goes into
    // StoredBill::number.
    Recordset rs = conn.query(
        QStringLiteral("SELECT Lno FROM tblLog WHERE Lno = ?1 ORDER BY LPK LIMIT 1"), { typed });
    if (rs.eof())
        return std::nullopt;
    StoredBill bill;
    bill.number = rs.text(0);
    // The first recordset is closed before the connection runs storedLines' query.
    rs.close();
    bill.lines = storedLines(conn, bill.number);
    // Discounts add up across the lines (5.00 and 0.00 give 5.00), while wholesale and priceType
    // end as the last line's.
    for (const BillLine &l : bill.lines) {
        bill.discount += l.discount;
        bill.wholesale = l.wholesale;
        bill.priceType = l.priceType;
    }
    return bill;
}

int returnWholeBill(Connection &conn, const QString &billNo, const ReturnStamp &stamp)
{
    Transaction t(conn);
    const QList<BillLine> lines = storedLines(conn, billNo);
    // A product that is gone would leave its quantity nowhere: refuse before any change.
    for (const BillLine &l : lines) {
        qint64 pk = 0;
        if (!productStock(conn, l.code, &pk))
            throw MissingProduct(trimBlanks(l.code));
    }
    MovementWriter movements(conn);
    for (const BillLine &l : lines)
        putBack(conn, movements, billNo, l, l.quantity, stamp);
    // Deleted by bill number only after every line's stock has been raised, within the same
    // transaction.
    conn.execute(QStringLiteral("DELETE FROM tblLog WHERE Lno = ?1"), { billNo });
    conn.execute(QStringLiteral("DELETE FROM tblRMoney WHERE rNo = ?1"), { billNo });
    // commit is the last step, so an exception from any step before it leaves the transaction
    // uncommitted.
    t.commit();
    return int(lines.size());
}

LineReturn returnBillLine(Connection &conn, const QString &billNo, qint64 lineKey, qint64 quantity,
    const ReturnStamp &stamp)
{
    Transaction t(conn);
    const QList<BillLine> lines = storedLines(conn, billNo);
    Currency discount;
    bool wholesale = false;
    const BillLine *line = nullptr;
    // Discount and wholesale are gathered over every line of the bill, not just the one returned,
    // because the refusal below applies to the bill as a whole.
    for (const BillLine &l : lines) {
        discount += l.discount;
        wholesale = wholesale || l.wholesale;
        if (l.key == lineKey)
            line = &l;
    }
    if (!line)
        throw ReturnRefused("the line is not stored under this bill");
    if (!discount.isZero() || wholesale)
        throw ReturnRefused("the bill carries a discount or a wholesale price");
    // For a line of 5 units, 1 to 5 pass; 0 or 6 are refused before anything is written.
    if (quantity < 1 || quantity > line->quantity)
        throw ReturnRefused("quantity out of range");

    LineReturn r;
    r.line = *line;
    MovementWriter movements(conn);
    r.stockBefore = putBack(conn, movements, billNo, *line, quantity, stamp, &r.movementKey);
    // 5 stored and 2 returned leave 3, which is written back by UPDATE; 5 returned leave 0, and
    // the row is deleted.
    r.remaining = line->quantity - quantity;
    // The rest of the line keeps the price paid and everything else it was sold with.
    if (r.remaining > 0)
        conn.execute(QStringLiteral("UPDATE tblLog SET Lvalue = ?1 WHERE LPK = ?2"),
            { r.remaining, lineKey });
    else
        conn.execute(QStringLiteral("DELETE FROM tblLog WHERE LPK = ?1"), { lineKey });
    conn.execute(QStringLiteral("DELETE FROM tblRMoney WHERE rNo = ?1"), { billNo });
    t.commit();
    return r;
}
