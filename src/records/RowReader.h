#pragma once
#include "platform/db/Recordset.h"
#include "records/Currency.h"
#include <QList>
#include <initializer_list>
#include <optional>
#include <variant>
#include <vector>

// How a RowReader reads one field, by the kind of the member it fills: a text (NULL is ""), a
// whole number (NULL is 0), a flag (non-zero is true), money from its REAL, or a whole number
// that is absent when the field is NULL or blank.
namespace RowFields {
void read(const Recordset &rs, int i, QString &to);
void read(const Recordset &rs, int i, qint64 &to);
void read(const Recordset &rs, int i, int &to);
void read(const Recordset &rs, int i, bool &to);
void read(const Recordset &rs, int i, Currency &to);
void read(const Recordset &rs, int i, std::optional<qint64> &to);
// Where each named column stands in the query. Throws DbError naming a column it lacks.
std::vector<int> indexes(const Recordset &rs, const std::vector<const char *> &columns);
} // namespace RowFields

// Reads a query's rows into records, each member from the column of its name, so a reader does
// not hang on the order of its query's SELECT list. Members are read in the order listed.
template <class Record> class RowReader
{
public:
    using Member = std::variant<QString Record::*, qint64 Record::*, int Record::*, bool Record::*,
        Currency Record::*, std::optional<qint64> Record::*>;
    struct Field
    {
        const char *column;
        Member member;
    };

    RowReader(std::initializer_list<Field> fields)
        : m_fields(fields)
    {
        for (const Field &f : m_fields)
            m_columns.push_back(f.column);
    }

    // The record on the current row. Throws DbError.
    Record read(const Recordset &rs) const { return readAt(rs, RowFields::indexes(rs, m_columns)); }

    // The records of the current row and every one after it; the columns are found once.
    QList<Record> readAll(Recordset &rs) const
    {
        QList<Record> out;
        if (rs.eof())
            return out;
        const std::vector<int> at = RowFields::indexes(rs, m_columns);
        for (; !rs.eof(); rs.moveNext())
            out.append(readAt(rs, at));
        return out;
    }

private:
    Record readAt(const Recordset &rs, const std::vector<int> &at) const
    {
        Record r;
        for (std::size_t k = 0; k < m_fields.size(); ++k)
            std::visit(
                [&](auto member) { RowFields::read(rs, at[k], r.*member); }, m_fields[k].member);
        return r;
    }

    std::vector<Field> m_fields;
    std::vector<const char *> m_columns;
};
