/*
 * Fills one record member from a query column by the member's kind, and finds where RowReader's
 * named columns stand in a query.
 */
#include "RowReader.h"
#include "platform/db/DbError.h"
#include "records/Blanks.h"

namespace RowFields {

void read(const Recordset &rs, int i, QString &to)
{
    to = rs.text(i);
}

void read(const Recordset &rs, int i, qint64 &to)
{
    to = rs.integer(i);
}

void read(const Recordset &rs, int i, int &to)
{
    to = int(rs.integer(i));
}

void read(const Recordset &rs, int i, bool &to)
{
    to = rs.integer(i) != 0;
}

void read(const Recordset &rs, int i, Currency &to)
{
    to = Currency::fromDouble(rs.real(i));
}

void read(const Recordset &rs, int i, std::optional<qint64> &to)
{
    // Left as it was, not reset, when the field is NULL or only blanks, so the member keeps the
    // record's starting value.
    if (!rs.value(i).isNull() && !trimBlanks(rs.text(i)).isEmpty())
        to = rs.integer(i);
}

std::vector<int> indexes(const Recordset &rs, const std::vector<const char *> &columns)
{
    std::vector<int> at;
    at.reserve(columns.size());
    for (const char *column : columns) {
        const int i = rs.fieldIndex(QString::fromLatin1(column));
        // A missing column stops the whole read before any record is filled.
        if (i < 0)
            throw DbError(QStringLiteral("no field named '%1'").arg(QLatin1String(column)));
        at.push_back(i);
    }
    return at;
}

} // namespace RowFields
