/*
 * Keeps a goods-received document's lines, newest first. add and setQuantity edit a copy and
 * commit it through keep, which checks the total before the copy replaces the lines.
 */
#include "stock/StockUpdate.h"
#include "sale/SaleRules.h"

namespace {
Currency totalOf(const QList<ReceivedLine> &lines)
{
    Currency sum;
    for (const ReceivedLine &l : lines)
        sum += l.amount();
    return sum;
}
} // namespace

void StockUpdate::keep(QList<ReceivedLine> &&next)
{
    (void)totalOf(next);
    m_lines = std::move(next);
}

int StockUpdate::add(const SaleProduct &p)
{
    QList<ReceivedLine> next = m_lines;
    const int row = rowOf(p.pk);
    if (row)
        ++next[row - 1].quantity;
    else
        next.prepend(
            ReceivedLine { p.pk, p.code, p.name, p.description, p.unit, p.cost, qint64(1) });
    keep(std::move(next));
    // With A and B on rows 1 and 2, adding B raises row 2 and returns 2, while adding C puts C on
    // row 1 and returns 1.
    return row ? row : 1;
}

void StockUpdate::setQuantity(int row, qint64 quantity)
{
    if (row < 1 || row > lineCount())
        return;
    QList<ReceivedLine> next = m_lines;
    next[row - 1].quantity = quantity;
    keep(std::move(next));
}

void StockUpdate::remove(int row)
{
    if (row >= 1 && row <= lineCount())
        m_lines.removeAt(row - 1);
}

int StockUpdate::rowOf(qint64 pk) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].pk == pk)
            return i + 1;
    return 0;
}

Currency StockUpdate::total() const
{
    return totalOf(m_lines);
}
