/*
 * Reads and edits the three lookup tables through one set of functions. Each function is driven by
 * a LookupList that names a table, its key column, its name column and the tblProduct column that
 * refers to it. Each list is a function-local static, built on first use and returned by
 * reference, so callers may keep the pointer.
 */
#include "settings/LookupLists.h"
#include "platform/db/Connection.h"
#include "records/TypedText.h"

const LookupList &LookupLists::units()
{
    static const LookupList l { QStringLiteral("tblNub"), QStringLiteral("nPK"),
        QStringLiteral("nName"), QStringLiteral("NubFK") };
    return l;
}

const LookupList &LookupLists::groups()
{
    static const LookupList l { QStringLiteral("tblGroup"), QStringLiteral("gPK"),
        QStringLiteral("gName"), QStringLiteral("GroupFK") };
    return l;
}

const LookupList &LookupLists::places()
{
    static const LookupList l { QStringLiteral("tblGeb"), QStringLiteral("gePK"),
        QStringLiteral("geName"), QStringLiteral("GebFK") };
    return l;
}

// Table and column names below come only from the three lists above; values are bound.

QList<QPair<int, QString>> LookupLists::entries(Connection &conn, const LookupList &l)
{
    // Keys of zero or less are skipped, and rows come back in key order as key and name pairs.
    QList<QPair<int, QString>> out;
    for (Recordset rs = conn.query(QStringLiteral("SELECT %2, %3 FROM %1 WHERE %2 > 0 ORDER BY %2")
                                       .arg(l.table, l.key, l.name));
         !rs.eof(); rs.moveNext())
        out.append({ int(rs.integer(0)), rs.text(1) });
    return out;
}

// When no row has the key, the invalid scalar converts to an empty string.
QString LookupLists::name(Connection &conn, const LookupList &l, int key)
{
    return conn
        .scalar(
            QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ?1").arg(l.table, l.key, l.name), { key })
        .toString();
}

// The check does not leave out any key. A name therefore matches its own row, and renaming an
// entry to its current name counts as existing.
bool LookupLists::nameExists(Connection &conn, const LookupList &l, const QString &name)
{
    return conn
        .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 COLLATE NOCASE LIMIT 1")
                    .arg(l.table, l.name),
            { name })
        .isValid();
}

void LookupLists::rename(Connection &conn, const LookupList &l, int key, const QString &name)
{
    // Keys of zero or less are ignored, matching entries(), which never lists them.
    if (key <= 0)
        return;
    conn.execute(QStringLiteral("UPDATE %1 SET %3 = ?1 WHERE %2 = ?2").arg(l.table, l.key, l.name),
        { name, key });
}

// True while any product row still refers to key through the list's product column.
bool LookupLists::inUse(Connection &conn, const LookupList &l, int key)
{
    return conn
        .scalar(
            QStringLiteral("SELECT 1 FROM tblProduct WHERE %1 = ?1 LIMIT 1").arg(l.productColumn),
            { key })
        .isValid();
}

void LookupLists::remove(Connection &conn, const LookupList &l, int key)
{
    // Same guard as rename: keys of zero or less are never deleted.
    if (key <= 0)
        return;
    conn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(l.table, l.key), { key });
}

QString LookupLists::cleanName(QString text)
{
    // Commas are removed from the typed name, so the result may be empty.
    return cleanTyped(std::move(text), TypedCommas::Remove);
}
