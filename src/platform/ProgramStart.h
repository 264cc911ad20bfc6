#pragma once
#include "HeapReuse.h"
#include "PaintingThreads.h"
#include <memory>

// How a process of the program starts: the program itself, its test programs and its
// benchmarks alike, so what is tested and measured runs as the program runs. The order is the
// point: the heap's rule holds only when it is set before any other thread runs, and the
// painting threads are started once the application object exists, before anything paints.
namespace ProgramStart {

// The application object (QApplication, or a program's own kind of it), made between the two.
template <typename Application>
std::unique_ptr<Application> startApplication(int &argc, char **argv)
{
    HeapReuse::keepFreedMemory();
    auto app = std::make_unique<Application>(argc, argv);
    // A fill waiting on a thread that memory no longer lets start would freeze the program.
    PaintingThreads::startForGood();
    return app;
}

} // namespace ProgramStart
