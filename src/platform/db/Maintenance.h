#pragma once
#include <QStringList>

class Connection;

// Upkeep of the open database file. Both run outside any transaction and throw DbError.
namespace DbMaintenance {

// Copies the open database into `target` through SQLite's online backup: the copy is made under
// a temporary name beside the target and renamed over it only when complete, so a failure never
// leaves a partial file under the chosen name. The connection stays open and usable. A target
// that is, by any path, the live file, one of the engine's files beside it (-journal, -wal, -shm)
// or one of `alsoInUse` is refused and nothing is written.
void backup(Connection &conn, const QString &target, const QStringList &alsoInUse = {});

// Rebuilds the file without its free pages (full-text indexes merged, VACUUM, then the write-ahead
// log is folded back so the file itself shrinks) and returns the result of PRAGMA integrity_check
// ("ok" when sound).
QString compact(Connection &conn);

} // namespace DbMaintenance
