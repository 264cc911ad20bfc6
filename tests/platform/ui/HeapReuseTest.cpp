// Every heap glibc makes for a thread reserves 64 MB of address space: the program's many
// threads must share few, or a memory limit leaves no room to start.
#include "platform/ProgramStart.h"
#include "support/ChildTest.h"
#include <QApplication>
#include <barrier>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#ifdef __GLIBC__
#include <cstdio>
#include <malloc.h>
#endif

namespace {

const char kChild[] = "KASMO_HEAP_REUSE_CHILD";

#ifdef __GLIBC__
int heapsInUse()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    if (!out)
        return -1;
    malloc_info(0, out);
    fclose(out);
    const std::string info(text, size);
    free(text);
    int heaps = 0;
    for (size_t at = info.find("<heap nr="); at != std::string::npos;
         at = info.find("<heap nr=", at + 1))
        ++heaps;
    return heaps;
}

// Run in a process of its own, started as the program starts: glibc fixes its count of heaps
// once the first few are made.
void manyThreadsAllocating()
{
    int argc = 1;
    char name[] = "child";
    char *argv[] = { name, nullptr };
    const auto app = ProgramStart::startApplication<QApplication>(argc, argv);
    constexpr int kThreads = 12;
    // All allocate while all are alive, so none can take over a heap another let go.
    std::barrier allAllocated(kThreads + 1);
    std::barrier counted(kThreads + 1);
    std::vector<void *> blocks(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            blocks[i] = malloc(1000);
            allAllocated.arrive_and_wait();
            counted.arrive_and_wait();
        });
    }
    allAllocated.arrive_and_wait();
    const int heaps = heapsInUse();
    counted.arrive_and_wait();
    for (std::thread &t : threads)
        t.join();
    for (void *block : blocks)
        free(block);
    EXPECT_GE(heaps, 1);
    EXPECT_LE(heaps, 2);
}
#endif

} // namespace

TEST(HeapReuse, TheMainThreadAndAllOthersUseTwoHeaps)
{
#ifndef __GLIBC__
    GTEST_SKIP() << "glibc's heaps only";
#else
    if (qEnvironmentVariableIsSet(kChild)) {
        manyThreadsAllocating();
        return;
    }
    // The program's own setting is what is tested, not one from outside.
    runThisTestInAChild(
        kChild, { QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("GLIBC_TUNABLES") });
#endif
}
