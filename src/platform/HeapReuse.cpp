#include "HeapReuse.h"
#include <cstdlib> // defines __GLIBC__ where it is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace HeapReuse {

void keepFreedMemory()
{
#ifdef __GLIBC__
    // Setting either turns off glibc's own adjustment of both: both are set.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    // Each thread would get a heap of its own (up to eight per core), each reserving 64 MB of
    // address space: with Qt's painting threads started for good, a program under a memory
    // limit then had no room left to start its D-Bus thread or to paint. The main thread keeps
    // its heap; the other threads share one.
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace HeapReuse
