#pragma once
#include <QStringList>
#include <functional>

class DataGrid;

// Memory running out while a grid is filled, made to happen at each allocation of the grid layer
// in turn (GridAllocation), and what a grid shows, to compare the page before and after.

// Runs `act` with the first allocation of the grid layer failing, then with the second, and so
// on, until a run gets through without reaching the one that was to fail; after each run that
// failed, afterFailure(n) checks what it left. Returns the number of runs that failed. A failure
// that leaves `act` (no handler took it) fails the test.
int failEachGridAllocation(
    const std::function<void()> &act, const std::function<void(int n)> &afterFailure);

// What a grid shows, a line per cell of the header row and of every row: the text as shown, its
// colours, font, alignment and joined cells; then the row and column counts, the columns' widths,
// the row height and the active cell. Equal pictures: the same grid to the eye.
QStringList gridPicture(const DataGrid &grid);
