#include "shell/InstanceLock.h"
#include "platform/ui/ProgramFolder.h"
#include <QLockFile>

namespace {

QString &programLockPathSetting()
{
    static QString p;
    return p;
}

} // namespace

InstanceLock::InstanceLock(const QString &path)
    : m_path(path)
{ }

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryLock()
{
    if (isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(m_path);
    // Only a living holder counts; a lock left by a crashed copy is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    const bool held = m_lock->error() == QLockFile::LockFailedError;
    m_lock.reset();
    // A folder the lock cannot be made in is no second copy: the database open that follows
    // says what is wrong with it.
    return !held;
}

void InstanceLock::unlock()
{
    m_lock.reset();
}

bool InstanceLock::isLocked() const
{
    return m_lock && m_lock->isLocked();
}

QString InstanceLock::programLockPath()
{
    if (!programLockPathSetting().isEmpty())
        return programLockPathSetting();
    return ProgramFolder::file(QStringLiteral("data/Ksmdata.lock"));
}

void InstanceLock::setProgramLockPath(const QString &path)
{
    if (path == programLockPathSetting())
        return;
    program().unlock();
    programLockPathSetting() = path;
}

InstanceLock &InstanceLock::program()
{
    static InstanceLock lock(QString {});
    if (lock.m_path != programLockPath()) {
        lock.unlock();
        lock.m_path = programLockPath();
    }
    return lock;
}
