#pragma once
#include <QString>
#include <memory>

class QLockFile;

// One lock file beside the database: a second copy of the program on this computer finds it
// held, whoever started it.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &path);
    ~InstanceLock();
    // False only when a living copy holds the lock; true when this object holds it afterwards,
    // or when no lock can be made there at all.
    bool tryLock();
    void unlock();
    bool isLocked() const;
    QString path() const { return m_path; }

    // The program's lock: data/Ksmdata.lock in the program folder, beside the database. Tests
    // point it elsewhere; a change of path lets go of the lock held so far.
    static QString programLockPath();
    static void setProgramLockPath(const QString &path);
    static InstanceLock &program();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
