#include "PaintingThreads.h"
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <memory>

namespace PaintingThreads {

void startForGood()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (!pool)
        return;
    // A thread that has waited for work is otherwise let go after 30 s and started again later.
    pool->setExpiryTimeout(-1);
    // Their parts need a few hundred kB of stack at most (Qt's threads get 1 MB on Windows);
    // the system's 8 MB each would be address space taken from the program for good.
    pool->setStackSize(1 << 20);
    const int count = std::max(1, pool->maxThreadCount());
    // Each part holds its thread until all are handed out, so the pool starts one per part.
    // The program does not wait for them: a thread that failed to start would never answer.
    auto allHandedOut = std::make_shared<QSemaphore>();
    for (int i = 0; i < count; ++i)
        pool->start([allHandedOut] { allHandedOut->acquire(); });
    allHandedOut->release(count);
}

} // namespace PaintingThreads
