#include "SchemaUpgrade.h"
#include "Connection.h"
#include <QFile>
#include <sqlite3.h>

int schemaVersion(Connection &conn)
{
    return int(conn.scalar(QStringLiteral("PRAGMA user_version")).toLongLong());
}

namespace {

void backUp(Connection &conn, const QString &to)
{
    // An older copy under the same name is removed, so the backup starts from a fresh file.
    QFile::remove(to);
    sqlite3 *dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(to).constData(), &dest,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *b = sqlite3_backup_init(dest, "main", conn.handle(), "main");
        if (b) {
            // A step of -1 copies every page at once; the outcome is read back from dest's error
            // code after finish.
            sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
        }
        rc = sqlite3_errcode(dest);
    }
    // When the open gave no handle, only the code's generic text is available.
    const QString text = QString::fromUtf8(dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    sqlite3_close(dest);
    if (rc != SQLITE_OK)
        throw DbError(QStringLiteral("backup to '%1' failed: %2").arg(to, text), rc);
}

} // namespace

int upgradeDatabase(
    const QString &path, const QString &scriptDir, int target, bool backup, QString *backupPath)
{
    Connection conn;
    conn.open(path, 0, target); // a newer file or an empty one is refused untouched
    const int found = schemaVersion(conn);
    if (found == target)
        return found;
    QStringList scripts;
    // With found 3 and target 5, this reads 4.sql and 5.sql; a missing one throws before any
    // backup or transaction.
    for (int n = found + 1; n <= target; ++n) {
        QFile f(scriptDir + QStringLiteral("/%1.sql").arg(n));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("cannot read '%1'").arg(f.fileName()));
        scripts << QString::fromUtf8(f.readAll());
    }
    if (backup) {
        const QString to = path + QStringLiteral(".v%1.bak").arg(found);
        backUp(conn, to);
        if (backupPath)
            *backupPath = to;
    }
    Transaction t(conn);
    for (int n = found + 1; n <= target; ++n) {
        // Maps version n to its script slot: with found 3, version 4 uses scripts[0].
        conn.executeScript(scripts[n - found - 1]);
        conn.executeScript(QStringLiteral("PRAGMA user_version = %1;").arg(n));
    }
    t.commit();
    return found;
}
