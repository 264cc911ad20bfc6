// Qt splits a big fill over its thread pool and waits for every part. With the pool's threads
// started as the program starts, a fill still ends when memory leaves no room for a new thread.
#include "platform/ProgramStart.h"
#include "support/ChildTest.h"
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const char kChild[] = "KASMO_PAINTING_THREADS_CHILD";

// The address space the process holds, which RLIMIT_AS is compared with.
rlim_t addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').constFirst().toULongLong()) << 10;
    }
    return 0;
}

// Run in a process of its own, started as the program starts, as the limit holds for the whole
// process.
void fillWithNoRoomForAThread()
{
    int argc = 1;
    char name[] = "child";
    char *argv[] = { name, nullptr };
    const auto app = ProgramStart::startApplication<QApplication>(argc, argv);
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QLinearGradient gradient(0, 0, image.width(), 0);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::blue);
    QPainter painter(&image);

    const rlim_t inUse = addressSpaceInUse();
    ASSERT_GT(inUse, rlim_t(0));
    rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    // Room for the fill's own small needs, none for a thread's stack.
    limit.rlim_cur = inUse + (rlim_t(1) << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);

    // A gradient band as wide as the windows' bands: its lines are filled in parts on the pool.
    painter.fillRect(image.rect(), gradient);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        ASSERT_EQ(image.pixel(0, y), qRgb(255, 255, 255)) << "row " << y;
}

} // namespace

TEST(PaintingThreads, AFillSplitOverThreadsEndsWhenNoThreadCanStart)
{
    if (qEnvironmentVariableIsSet(kChild)) {
        fillWithNoRoomForAThread();
        return;
    }
    // A frozen fill never ends: the child is killed after far longer than any fill takes.
    runThisTestInAChild(kChild);
}
