/*
 * Writes a goods-received document in one transaction. It takes a document number, then for each
 * line reads the product's stock, raises it by the line's quantity and logs a movement row through
 * a MovementWriter made fresh for this save.
 */
#include "stock/StockUpdateStore.h"
#include "platform/db/Connection.h"
#include "records/Blanks.h"
#include "records/Codes.h"
#include "sale/Counters.h"
#include "sale/MovementWriter.h"
#include "stock/StockUpdate.h"

QString StockUpdateStore::takeDocumentNumber(const QDate &today)
{
    return takeStockUpdateNo(m_conn, today);
}

qint64 StockUpdateStore::SetupNewData()
{
    // Valid only during save, after m_writer has been emplaced.
    return m_writer->nextKey();
}

QString StockUpdateStore::save(const StockUpdate &doc, const StockUpdateStamp &stamp)
{
    Transaction t(m_conn);
    m_writer.emplace(m_conn);
    const QString number = takeDocumentNumber(stamp.now.date());
    const QString memo = trimBlanks(stamp.memo);
    for (const ReceivedLine &line : doc.lines()) {
        const QVariant before = m_conn.scalar(
            QStringLiteral("SELECT PDvalue FROM tblProduct WHERE PK = ?1"), { line.pk });
        if (!before.isValid())
            throw MissingProduct(trimBlanks(line.code));
        // With stock 5 and quantity 3, the product stores 8 and the movement row records 5, 3 and
        // 8.
        const qint64 old = qint32(before.toLongLong());
        m_conn.execute(QStringLiteral("UPDATE tblProduct SET PDvalue = ?1 WHERE PK = ?2"),
            { old + line.quantity, line.pk });
        m_writer->write(StockMovement { MovementType::StockUpdate, line.code, line.name,
            line.description, stamp.now, number, old, double(line.quantity),
            double(old + line.quantity), stamp.user, memo });
    }
    t.commit();
    return number;
}
