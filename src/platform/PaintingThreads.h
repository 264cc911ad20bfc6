#pragma once

// Qt's raster painting and image conversions split a big fill or scaling into parts on the
// global QThreadPool and wait for every part. A pool thread that cannot be started (memory
// nearly gone) never runs its part, and the program waits for it forever. Set once as the
// program starts (ProgramStart), while memory is plenty: the pool's threads start then and never
// expire, so the pool never has to start one again.
namespace PaintingThreads {

// Starts every thread the global pool may use, each with a 1 MB stack, and keeps them waiting
// for work.
void startForGood();

} // namespace PaintingThreads
