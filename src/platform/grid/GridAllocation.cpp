/*
 * Counts armed allocations on the thread that last called failAt(); when the count reaches zero,
 * it disarms, records the failure for failed() and throws std::bad_alloc from that allocation.
 */
#include "GridAllocation.h"
#include <new>
#include <thread>

namespace GridAllocation {

namespace {
int g_left = 0; // allocations until the failure, counted on g_thread
bool g_failed = false;
std::thread::id g_thread;
} // namespace

bool detail::g_armed = false;

void detail::count()
{
    if (std::this_thread::get_id() != g_thread || --g_left > 0)
        return;
    g_armed = false;
    g_failed = true;
    throw std::bad_alloc();
}

void failAt(int n)
{
    g_left = n;
    g_failed = false;
    g_thread = std::this_thread::get_id();
    detail::g_armed = n > 0;
}

bool failed()
{
    return g_failed;
}

} // namespace GridAllocation
