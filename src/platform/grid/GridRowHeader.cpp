#include "GridRowHeader.h"
#include "GridAllocation.h"
#include <cstdlib>
#include <new>

GridRowHeader::GridRowHeader(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{ }

void GridRowHeader::prepareSections(int rows)
{
    const int have = count();
    if (rows <= have)
        return;
    GridAllocation::check();
    // Qt keeps eight bytes a section and grows its array to a power of two: room for twice that
    // is asked for and given back, and the heap hands it out again at once.
    const size_t room = size_t(qNextPowerOfTwo(quint64(rows) * 16));
    void *volatile probe = std::malloc(room); // volatile: the compiler keeps the pair
    if (!probe)
        throw std::bad_alloc();
    std::free(probe);
    initializeSections(have, rows - 1);
}
