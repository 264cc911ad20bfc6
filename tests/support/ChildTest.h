#pragma once
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

// Set in a child's environment: the test main then starts nothing, no application object, no
// heap rule, no painting threads (ProgramStart), and the child's part starts what it tries
// itself. What the child shows is then its own start-up's doing.
constexpr char kChildStartsItself[] = "KASMO_CHILD_STARTS_ITSELF";

// Runs the current test again, by itself, in a child process with `marker` set in its
// environment (the test does its part there when it sees it), and checks that the child ends
// well. What must hold for a whole process (a memory limit, the heap's settings) is tried there;
// the child starts bare (kChildStartsItself).
// A child that has not ended after `waitMs` is killed and fails the test: a freeze shows as that.
inline void runThisTestInAChild(
    const char *marker, const QStringList &unset = {}, int waitMs = 120000)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(kChildStartsItself), QStringLiteral("1"));
    for (const QString &name : unset)
        environment.remove(name);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=%1.%2")
                .arg(QString::fromLatin1(test->test_suite_name()),
                    QString::fromLatin1(test->name())) });
    ASSERT_TRUE(child.waitForStarted());
    const bool ended = child.waitForFinished(waitMs);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    const std::string output = child.readAll().toStdString();
    ASSERT_TRUE(ended) << "the child froze\n" << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
}
