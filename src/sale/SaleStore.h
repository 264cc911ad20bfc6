#pragma once
#include "platform/db/Connection.h"
#include "sale/MissingProduct.h"
#include "sale/MovementWriter.h"
#include "sale/Sale.h"
#include <QDateTime>

// Who sells and when.
struct SaleStamp
{
    QString user; // LUser, rUser, dUser
    QString position; // LTumnang
    QDateTime now; // every row's date-time; the receipt number's month and year
};

// A sale as it was stored: what its receipt prints.
struct StoredSale
{
    Sale sale;
    QString receiptNo;
    QDateTime time;
    QString user;
};

// Stores sales. One sale goes in one transaction, in this order: the next receipt number, the
// discount row, the largest movement key (read once), every line's stock and movement row, the
// sale lines. Nothing stays stored unless all of it was written.
class SaleStore
{
public:
    // Stores `sale` under a new receipt number and returns what was stored. Throws DbError or
    // MissingProduct; the database is then as it was.
    static StoredSale store(Connection &conn, const Sale &sale, const SaleStamp &stamp);

private:
    SaleStore(Connection &conn, const Sale &sale, const SaleStamp &stamp);

    void takeReceiptNo();
    // One tblRMoney row when a discount was typed.
    void storeDiscount();
    // Lowers every line's stock and writes its type-2 movement row.
    void storeStock();
    // One tblLog row per line, top line first; the first carries the discount.
    void storeLines();

    Connection &m_conn;
    const Sale &m_sale;
    const SaleStamp &m_stamp;
    MovementWriter m_movements;
    QString m_receiptNo; // the number being taken
};
