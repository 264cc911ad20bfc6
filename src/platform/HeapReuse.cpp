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
#endif
}

} // namespace HeapReuse
