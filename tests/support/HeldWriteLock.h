#pragma once
#include "platform/db/Connection.h"
#include <QFile>
#include <QString>
#include <sqlite3.h>

// Another program holding the database file's write lock (a backup tool in the middle of its
// copy) from construction until release(). The program's connection `waiting` waits `waitMs`
// for it instead of its own five seconds while it is held, so a refused write costs a test
// little; release() gives the connection its own wait back.
class HeldWriteLock
{
public:
    HeldWriteLock(const QString &databasePath, Connection &waiting, int waitMs = 50)
        : m_waiting(waiting)
    {
        m_ownWait = waiting.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt();
        if (sqlite3_open(QFile::encodeName(databasePath).constData(), &m_other) == SQLITE_OK
            && sqlite3_exec(m_other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            m_held = true;
            sqlite3_busy_timeout(waiting.handle(), waitMs);
        }
    }
    ~HeldWriteLock() { release(); }
    HeldWriteLock(const HeldWriteLock &) = delete;
    HeldWriteLock &operator=(const HeldWriteLock &) = delete;

    bool held() const { return m_held; }
    void release()
    {
        if (m_held) {
            sqlite3_exec(m_other, "ROLLBACK", nullptr, nullptr, nullptr);
            if (m_waiting.handle())
                sqlite3_busy_timeout(m_waiting.handle(), m_ownWait);
            m_held = false;
        }
        sqlite3_close(m_other);
        m_other = nullptr;
    }

private:
    Connection &m_waiting;
    sqlite3 *m_other = nullptr;
    int m_ownWait = 0;
    bool m_held = false;
};
