#pragma once
#include "platform/LargePages.h"
#include <QtGlobal>
#include <cstddef>
#include <vector>

// The allocations of the grid layer while a view is filled: the row arrays of a list and of the
// model, the rows' own blocks and slabs, the grouping's tables, the rows' styles, the staged
// model and the view's row header. Tests make the n-th of them fail as memory running out does
// (std::bad_alloc), to check that a view that cannot be built leaves the page as it was. Unarmed,
// each costs the test of one flag.
namespace GridAllocation {

namespace detail {
extern bool g_armed;
void count(); // throws std::bad_alloc at the armed allocation
} // namespace detail

// Called before each allocation of the grid layer.
inline void check()
{
    if (Q_UNLIKELY(detail::g_armed))
        detail::count();
}

// Before a push_back that may make a vector grow.
template <typename T, typename A> void checkGrowth(const std::vector<T, A> &v)
{
    if (v.size() == v.capacity())
        check();
}

// Tests: the n-th allocation from now on, on this thread, fails (n >= 1); 0 takes it back.
void failAt(int n);
// Whether the failure asked for has happened since failAt().
bool failed();

// The row arrays' allocator: large pages (LargePages) behind the seam.
template <typename T> struct Allocator
{
    using value_type = T;
    Allocator() = default;
    template <typename U> Allocator(const Allocator<U> &) { }
    T *allocate(size_t n)
    {
        check();
        return LargePages::Allocator<T>().allocate(n);
    }
    void deallocate(T *p, size_t n) { LargePages::Allocator<T>().deallocate(p, n); }
    template <typename U> bool operator==(const Allocator<U> &) const { return true; }
    template <typename U> bool operator!=(const Allocator<U> &) const { return false; }
};

} // namespace GridAllocation
