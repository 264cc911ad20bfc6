#pragma once
#include "GridRows.h"
#include <QString>
#include <functional>
#include <vector>

// Groups rows under header rows before they go into a grid: the rows are sorted by a key column,
// then a header row is put above every run of rows with the same key. It knows rows and the key
// column only; the caller writes each header row's cells from the run it is given, from values
// of its own where they are figures, and colours the header rows once they are in the grid.
namespace GridGrouping {

struct Run
{
    int headerRow = 0; // the header row above the run, as a grid row from 1
    int firstRow = 0; // the run's data rows, below the header row
    int lastRow = 0;
    QString key; // the key cell of the run's first row, as it holds it
    int rowCount() const { return lastRow - firstRow + 1; }
    bool operator==(const Run &) const = default;
};

// The data rows of one run, in the order they will stand under its header row.
class RunRows
{
public:
    RunRows(const PackedRows &rows, const quint32 *order, size_t count)
        : m_rows(rows)
        , m_order(order)
        , m_count(count)
    { }
    size_t size() const { return m_count; }
    const PackedRow &operator[](size_t i) const { return m_rows[m_order[i]]; }
    const PackedRow &last() const { return (*this)[m_count - 1]; }
    // Where row i stood among the rows given to groupRows: a caller that keeps values of its own
    // for each row finds them there.
    size_t index(size_t i) const { return m_order[i]; }

private:
    const PackedRows &m_rows;
    const quint32 *m_order;
    size_t m_count;
};

// Groups `rows` without a row insert or a string per cell, so a big list is grouped as it is
// read. The rows are sorted stably by the key column's text without regard to case (rows of
// equal keys keep their order; whole rows move), then a header row goes above every run of rows
// whose keys are equal once trimmed of blanks at both ends and raised to capitals (the first row
// always starts a run, an empty key included). writeHeader fills each header row, from column 0,
// into `header` (the row is closed after it); it gets the run, numbered as grid rows, and the
// run's data rows. Returns the header rows in order (a year has a million runs: their keys are
// in the header rows the caller wrote, not kept twice).
std::vector<int> groupRows(GridRows &rows, int keyCol,
    const std::function<void(const Run &run, const RunRows &runRows, GridRows &header)>
        &writeHeader);

} // namespace GridGrouping
