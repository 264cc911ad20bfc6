/*
 * Writes one sale to the database inside a single transaction. store() builds a private SaleStore
 * holding references to the connection, the sale and the stamp, then calls its steps in a fixed
 * order. The receipt number is taken first because the discount row, every movement row and every
 * sale line all write m_receiptNo. For each line, the stock is read and lowered and a movement row
 * is written before any tblLog row is inserted. Nothing is committed until every step has returned
 * without throwing.
 */
#include "sale/SaleStore.h"
#include "records/DateText.h"
#include "sale/Counters.h"

// Holds references only, so the object must not outlive the arguments passed to store().
// m_movements is built from the same connection.
SaleStore::SaleStore(Connection &conn, const Sale &sale, const SaleStamp &stamp)
    : m_conn(conn)
    , m_sale(sale)
    , m_stamp(stamp)
    , m_movements(conn)
{ }

StoredSale SaleStore::store(Connection &conn, const Sale &sale, const SaleStamp &stamp)
{
    Transaction transaction(conn); // rolled back unless committed below
    SaleStore s(conn, sale, stamp);
    // Must come first: storeDiscount, storeStock and storeLines all read m_receiptNo.
    s.takeReceiptNo();
    s.storeDiscount();
    s.m_movements.nextKey(); // the largest movement key, read before any stock changes
    s.storeStock();
    s.storeLines();
    transaction.commit();
    // The returned time and user are the stamp's values, the same ones written into every stored
    // row.
    return { sale, s.m_receiptNo, stamp.now, stamp.user };
}

void SaleStore::takeReceiptNo()
{
    // The :: prefix calls the free function of the same name rather than this member. The number
    // depends on the date part of the stamp's time.
    m_receiptNo = ::takeReceiptNo(m_conn, m_stamp.now.date());
}

void SaleStore::storeDiscount()
{
    // A zero or negative figure writes no row.
    if (m_sale.discountFigure <= Currency())
        return;
    // The stored amount is saleDiscount(m_sale). The typed figure only decides whether the row is
    // written at all.
    m_conn.execute(
        QStringLiteral("INSERT INTO tblRMoney (rMoney, rTime, rUser, rNo) VALUES (?1, ?2, ?3, ?4)"),
        { saleDiscount(m_sale).toDouble(), DateText::storage(m_stamp.now), m_stamp.user,
            m_receiptNo });
}

void SaleStore::storeStock()
{
    for (const SaleLine &l : m_sale.lines) {
        const QVariant before = m_conn.scalar(
            QStringLiteral("SELECT PDvalue FROM tblProduct WHERE PK = ?1"), { l.productKey });
        // An invalid result means no product row has this key. Throwing here ends the sale before
        // the commit.
        if (!before.isValid())
            throw MissingProduct(l.code.trimmed());
        // The stored stock is cut to a 32-bit value, then widened back to qint64 for the
        // subtraction.
        const qint64 old = qint32(before.toLongLong());
        // Nothing stops stock going below zero. For example, a stock of 3 and a quantity of 5
        // stores -2.
        m_conn.execute(QStringLiteral("UPDATE tblProduct SET PDvalue = ?1 WHERE PK = ?2"),
            { old - l.quantity, l.productKey });
        // The movement row records the stock before and after, for example 10 and 7 for a quantity
        // of 3, under this sale's receipt number.
        m_movements.write({ .type = MovementType::Sale,
            .code = l.code,
            .name = l.name,
            .description = l.description,
            .time = m_stamp.now,
            .documentNo = m_receiptNo,
            .stockBefore = old,
            .quantity = double(l.quantity),
            .stockAfter = double(old - l.quantity),
            .user = m_stamp.user });
    }
}

void SaleStore::storeLines()
{
    // Both values describe the whole sale, so they are computed once rather than per line.
    const bool wholesale = hasWholesaleLine(m_sale);
    const double discount = saleDiscount(m_sale).toDouble();
    bool first = true;
    for (const SaleLine &l : m_sale.lines) {
        // The name is stored with a leading space. Ldate holds the full date-time and Ldate2 the
        // date only.
        m_conn.execute(
            QStringLiteral(
                "INSERT INTO tblLog (Lsn, Lname, Ldes, Lvalue, Lnub, Lsell, Lraka, Ldate, "
                "LUser, LTumnang, Ldate2, Lno, Lrod, Lsong, Lraka12) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)"),
            { l.code, QLatin1Char(' ') + l.name, l.description, l.quantity, l.unit,
                l.unitPrice.toDouble(), l.cost.toDouble(), DateText::storage(m_stamp.now),
                m_stamp.user, m_stamp.position, DateText::storageDate(m_stamp.now.date()),
                m_receiptNo, first ? discount : 0.0, wholesale ? 1 : 0, int(m_sale.priceType) });
        // Only the first line's Lrod carries the discount and later lines store 0.0, so summing
        // Lrod over one receipt counts the discount once.
        first = false;
    }
}
