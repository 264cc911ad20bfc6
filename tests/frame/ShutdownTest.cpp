// The desktop ending the program (logout, shut-down): the real program, started in a program
// folder of its own, gets the signal and must end as its own close does.
#include "records/Codes.h"
#include "support/TempProgramFolder.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

bool waitForFile(const QString &path, QProcess &program)
{
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(path)) {
        if (deadline.hasExpired() || program.state() != QProcess::Running)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

TEST(ShutdownSignal, EndsTheProgramAsItsOwnCloseDoes)
{
    struct Case
    {
        const char *what;
        int signal;
        bool signInOn; // the sign-in window is still waiting for a user
    };
    const Case cases[] = {
        { "SIGTERM on the main frame", SIGTERM, false },
        { "SIGHUP on the main frame", SIGHUP, false },
        { "SIGTERM on the sign-in window", SIGTERM, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        folder.db().execute(QStringLiteral("UPDATE tblNumber SET numA = ?1 WHERE nPK = ?2"),
            { c.signInOn ? 1 : 0, int(CounterRowId::LoginSwitch) });
        folder.closeDb();
        // The program folder is the folder of the executable.
        const QString program = folder.path() + QStringLiteral("/kasmo");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KASMO_PROGRAM), program));

        QProcess kasmo;
        kasmo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kasmo.start(program, {});
        ASSERT_TRUE(kasmo.waitForStarted());
        const QString lock = folder.path() + QStringLiteral("/data/Ksmdata.lock");
        const QString wal = folder.databasePath() + QStringLiteral("-wal");
        ASSERT_TRUE(waitForFile(lock, kasmo));
        ASSERT_TRUE(waitForFile(wal, kasmo)); // the database is open

        ::kill(pid_t(kasmo.processId()), c.signal);
        ASSERT_TRUE(kasmo.waitForFinished(30000));
        EXPECT_EQ(kasmo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(kasmo.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(lock));
        // Closed, its log folded into the file.
        EXPECT_FALSE(QFile::exists(wal));
        EXPECT_FALSE(QFile::exists(folder.databasePath() + QStringLiteral("-shm")));
        EXPECT_EQ(folder.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
            QStringLiteral("ok"));
        folder.closeDb();
    }
}
