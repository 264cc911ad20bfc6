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
    // False when a living copy holds the lock, or when a lock left by a copy that died cannot
    // be taken over (refusal() says which); true when this object holds it afterwards, or when
    // no lock can be made there at all.
    bool tryLock();
    enum class Refusal { None, HeldByLivingCopy, FolderNotWritable };
    // Why the last tryLock() returned false; for FolderNotWritable, systemError() is the errno
    // a write in the lock's folder meets.
    Refusal refusal() const { return m_refusal; }
    int systemError() const { return m_systemError; }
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
    Refusal m_refusal = Refusal::None;
    int m_systemError = 0;
};
