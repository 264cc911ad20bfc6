#pragma once
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "records/Currency.h"
#include <QString>
#include <QVariant>

// Money summed by the database for the reports. A stored amount beyond what money holds, or a
// sum beyond it, is MoneyOutOfRange: never a clamped, wrapped or engine-worded figure.
namespace MoneySums {

// A stored amount in ten-thousandths of a baht, halves away from zero as the database rounds.
// Beyond money's range it stays a REAL, which wholeSum() refuses (a cast would clamp it).
inline QString units(const QString &column)
{
    return QStringLiteral("(CASE WHEN %1 BETWEEN -922337203685477 AND 922337203685477 THEN "
                          "CAST(round(%1 * 10000) AS INTEGER) ELSE %1 * 10000.0 END)")
        .arg(column);
}

// A sum of whole numbers: a REAL means a line or a product was beyond them.
inline qint64 wholeSum(const Recordset &rs, int i)
{
    const qint64 v = rs.int64(i);
    if (rs.isReal(i) || v == INT64_MIN)
        Currency::outOfRange();
    return v;
}

inline qint64 wholeSum(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.toLongLong() == INT64_MIN)
        Currency::outOfRange();
    return v.toLongLong();
}

// Adds to a running sum, refusing a carry out of 64 bits.
inline void add(qint64 &to, qint64 v)
{
    if (__builtin_add_overflow(to, v, &to))
        Currency::outOfRange();
}

// Runs a report's reading: a sum the database could not hold is money beyond range too.
template <typename F> auto refuseOverflow(F &&read)
{
    try {
        return read();
    } catch (const DbError &e) {
        if (e.sumOverflowed())
            Currency::outOfRange();
        throw;
    }
}

} // namespace MoneySums
