#include "shell/InstanceLock.h"
#include "platform/ui/ProgramFolder.h"
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {

QString &programLockPathSetting()
{
    static QString p;
    return p;
}

// Whether the process that wrote a lock still runs: the same test QLockFile makes (a pid taken
// over by another program does not count).
bool processRuns(qint64 pid, const QString &appName)
{
    if (pid <= 0 || (::kill(pid_t(pid), 0) == -1 && errno == ESRCH))
        return false;
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return exe.isEmpty() || QFileInfo(exe).fileName() == QFileInfo(appName).fileName();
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
    m_refusal = Refusal::None;
    m_systemError = 0;
    m_lock = std::make_unique<QLockFile>(m_path);
    // Only a living holder counts; a lock left by a crashed copy is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    const bool held = m_lock->error() == QLockFile::LockFailedError;
    qint64 pid = 0;
    QString host, appName;
    const bool deadHolder = held && m_lock->getLockInfo(&pid, &host, &appName)
        && host == QSysInfo::machineHostName() && !processRuns(pid, appName);
    m_lock.reset();
    // A folder the lock cannot be made in is no second copy: the database open that follows
    // says what is wrong with it.
    if (!held)
        return true;
    m_refusal = Refusal::HeldByLivingCopy;
    // QLockFile reports a dead copy's lock that it could not remove as held: no copy runs, the
    // folder cannot be written.
    if (deadHolder) {
        const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
        if (::access(folder.constData(), W_OK) != 0) {
            m_refusal = Refusal::FolderNotWritable;
            m_systemError = errno;
        }
    }
    return false;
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
