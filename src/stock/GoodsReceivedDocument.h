#pragma once
#include "stock/StockReportSource.h"
#include "stock/StockUpdate.h"
#include <QDateTime>
#include <QString>

// The goods-received document as it prints: the received lines with their quantities, cost
// prices and total as numbers (the stock report's layout formats them), when the document was
// begun, and the number and remark it was saved under. The stock update window hands one to
// the stock report after its save; nothing here reads a widget.
class GoodsReceivedDocument : public StockReportSource
{
public:
    GoodsReceivedDocument(
        StockUpdate lines, const QDateTime &begun, const QString &number, const QString &remark)
        : m_lines(std::move(lines))
        , m_begun(begun)
        , m_number(number)
        , m_remark(remark)
    { }

    StockDocument document() const override { return StockDocument::GoodsReceived; }
    int rowCount() const override { return m_lines.lineCount(); }
    const GoodsReceivedDocument *goodsReceived() const override { return this; }

    const StockUpdate &lines() const { return m_lines; }
    const QDateTime &begun() const { return m_begun; }
    const QString &number() const { return m_number; }
    // As the owner typed it, cleaned as it was saved (the store drops the outer blanks; the
    // document prints them).
    const QString &remark() const { return m_remark; }

private:
    StockUpdate m_lines; // shares the window's lines until either changes
    QDateTime m_begun;
    QString m_number;
    QString m_remark;
};
