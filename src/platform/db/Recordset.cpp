/*
 * Wraps one prepared SQLite statement as a forward-only cursor. The constructor records the column
 * names and steps to the first row, moveNext() advances until SQLITE_DONE sets eof, and close()
 * either gives the statement back to the StatementCache under its SQL text or finalizes it. Column
 * readers check that a statement is held and a row is current before touching a column, and throw
 * DbError otherwise. Moves hand the statement over and leave the source closed, so only one object
 * ever releases it.
 */
#include "Recordset.h"
#include "DbError.h"
#include "StatementCache.h"
#include <sqlite3.h>

Recordset::Recordset(
    sqlite3 *db, sqlite3_stmt *stmt, std::shared_ptr<StatementCache> cache, QByteArray sql)
    : m_db(db)
    , m_stmt(stmt)
    , m_cache(std::move(cache))
    , m_sql(std::move(sql))
{
    // Names are read once up front, so fieldIndex() and fieldName() keep working after close(),
    // when the statement is gone.
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i)
        m_names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    // m_eof must be false before moveNext(), which returns at once otherwise. An empty result
    // leaves eof() true straight away, and an engine error closes the statement and throws out of
    // the constructor.
    m_eof = false;
    moveNext();
}

Recordset::Recordset(Recordset &&o) noexcept
    : m_db(o.m_db)
    , m_stmt(o.m_stmt)
    , m_eof(o.m_eof)
    , m_names(std::move(o.m_names))
    , m_cache(std::move(o.m_cache))
    , m_sql(std::move(o.m_sql))
{
    // Nulling the source's statement keeps its destructor from releasing the same statement a
    // second time.
    o.m_stmt = nullptr;
    o.m_eof = true;
}

Recordset &Recordset::operator=(Recordset &&o) noexcept
{
    if (this != &o) {
        // The statement held so far is released first, or it would be lost when m_stmt is
        // overwritten.
        close();
        m_db = o.m_db;
        m_stmt = o.m_stmt;
        m_eof = o.m_eof;
        m_names = std::move(o.m_names);
        m_cache = std::move(o.m_cache);
        m_sql = std::move(o.m_sql);
        o.m_stmt = nullptr;
        o.m_eof = true;
    }
    return *this;
}

Recordset::~Recordset()
{
    close();
}

void Recordset::close()
{
    // Null after a move, a default construction or an earlier close(), so a second close() only
    // sets eof again.
    if (m_stmt) {
        if (m_cache)
            m_cache->give(m_sql, m_stmt);
        else
            sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    m_eof = true;
}

void Recordset::moveNext()
{
    // Once eof is set, the statement is never stepped again.
    if (!m_stmt || m_eof)
        return;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return;
    if (rc == SQLITE_DONE) {
        m_eof = true;
        return;
    }
    // The error is captured while the statement is still held. close() then releases the statement
    // before the throw, so it does not leak, and eof() reads true afterwards.
    const DbError refused = DbError::fromEngine(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    close();
    throw refused;
}

int Recordset::fieldCount() const
{
    return int(m_names.size());
}

QString Recordset::fieldName(int i) const
{
    // An out-of-range index gives an empty string rather than failing.
    return m_names.value(i);
}

int Recordset::fieldIndex(const QString &name) const
{
    // A linear search where the first match wins, so duplicate column names resolve to the
    // leftmost.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::requireIndex(const QString &name) const
{
    const int i = fieldIndex(name);
    // Named readers throw here rather than read column -1.
    if (i < 0)
        throw DbError(QStringLiteral("no field named '%1'").arg(name));
    return i;
}

QVariant Recordset::value(int i) const
{
    if (!m_stmt || m_eof)
        throw DbError(QStringLiteral("no current record"));
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        // A null QVariant that still carries the QString type; text() turns it into an empty
        // QString.
        return QVariant(QMetaType(QMetaType::QString));
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, i)),
            sqlite3_column_bytes(m_stmt, i)));
    // Reached for SQLITE_TEXT.
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i)),
                sqlite3_column_bytes(m_stmt, i)));
    }
}

QVariant Recordset::value(const QString &name) const
{
    return value(requireIndex(name));
}

bool Recordset::isNull(const QString &name) const
{
    return isNull(requireIndex(name));
}

bool Recordset::isNull(int i) const
{
    if (!m_stmt || m_eof)
        throw DbError(QStringLiteral("no current record"));
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

QString Recordset::text(int i) const
{
    const QVariant v = value(i);
    if (v.isNull())
        return QString();
    // Uses 15 significant digits, so a stored 0.30000000000000004 reads as "0.3".
    if (v.typeId() == QMetaType::Double) {
        // Plain number text, as a bound field shows it: no exponent, no trailing zeros.
        return QString::number(v.toDouble(), 'g', 15);
    }
    return v.toString();
}

QString Recordset::text(const QString &name) const
{
    return text(requireIndex(name));
}

qint64 Recordset::integer(int i) const
{
    // The fast path skips the QVariant for INTEGER, FLOAT and NULL. TEXT and BLOB fall through to
    // value(), which also throws when there is no current row.
    if (m_stmt && !m_eof) {
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(m_stmt, i);
        case SQLITE_FLOAT:
            // qRound64 rounds half away from zero: 2.5 gives 3, -2.5 gives -3.
            return qint64(qRound64(sqlite3_column_double(m_stmt, i)));
        case SQLITE_NULL:
            return 0;
        }
    }
    const QVariant v = value(i);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(qRound64(v.toDouble()));
    // Text goes through QString::toLongLong: "42" gives 42, while "4.2" or "abc" give 0.
    return v.toLongLong();
}

qint64 Recordset::integer(const QString &name) const
{
    return integer(requireIndex(name));
}

double Recordset::real(int i) const
{
    if (m_stmt && !m_eof) { // numbers without a QVariant: big views read several per line
        switch (sqlite3_column_type(m_stmt, i)) {
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt, i);
        case SQLITE_INTEGER:
            return double(sqlite3_column_int64(m_stmt, i));
        case SQLITE_NULL:
            return 0.0;
        }
    }
    const QVariant v = value(i);
    // Text "3.5" gives 3.5; non-numeric text gives 0.
    return v.isNull() ? 0.0 : v.toDouble();
}

double Recordset::real(const QString &name) const
{
    return real(requireIndex(name));
}

bool Recordset::boolean(const QString &name) const
{
    // Goes through integer(), so REAL 0.4 rounds to 0 and reads false, while 0.5 reads true.
    return integer(name) != 0;
}

QByteArrayView Recordset::utf8(int i) const
{
    if (!m_stmt || m_eof)
        throw DbError(QStringLiteral("no current record"));
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    // sqlite3_column_text returns null for NULL, which gives an empty view. The view points into
    // the statement's own buffer.
    return t ? QByteArrayView(t, sqlite3_column_bytes(m_stmt, i)) : QByteArrayView();
}

qint64 Recordset::int64(int i) const
{
    if (!m_stmt || m_eof)
        throw DbError(QStringLiteral("no current record"));
    // The engine converts whatever type the column holds; no type is checked here.
    return sqlite3_column_int64(m_stmt, i);
}

bool Recordset::isReal(int i) const
{
    // Returns false without throwing when there is no current row.
    return m_stmt && !m_eof && sqlite3_column_type(m_stmt, i) == SQLITE_FLOAT;
}
