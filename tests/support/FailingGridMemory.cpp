/*
 * Supports tests of running out of memory in the data grid. The first function fails one grid
 * allocation at a time, runs the given action each time, and reports how many allocations the
 * action makes once it completes without a failed one. The second writes a grid, as its view's
 * model shows it, as lines of text that a test can compare before and after a failure.
 */
#include "FailingGridMemory.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridAllocation.h"
#include <QFont>
#include <gtest/gtest.h>
#include <new>

// The loop fails allocation n, for n counting up from 1. If the act made fewer than n allocations,
// no failure happened and n - 1 is returned, so an act with 3 allocations returns 3 at n = 4.
// Failing is turned off again before afterFailure runs, so its checks can allocate. The loop stops
// early after a fatal failure.
int failEachGridAllocation(
    const std::function<void()> &act, const std::function<void(int n)> &afterFailure)
{
    constexpr int kMost = 100000;
    for (int n = 1; n <= kMost; ++n) {
        GridAllocation::failAt(n);
        try {
            act();
        } catch (const std::bad_alloc &) {
            // A bad_alloc that reaches this point escaped the code under test, which is expected
            // to handle it.
            ADD_FAILURE() << "allocation " << n << ": memory running out left the handler";
        }
        const bool failed = GridAllocation::failed();
        GridAllocation::failAt(0);
        if (!failed)
            return n - 1;
        afterFailure(n);
        if (::testing::Test::HasFatalFailure())
            return n;
    }
    ADD_FAILURE() << "the fill did not get through " << kMost << " allocations";
    return kMost;
}

namespace {

// Writes an invalid value as "-" so it differs from an empty string. Fonts are written in their
// string form and colours in ARGB hex.
QString describe(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("-");
    if (v.typeId() == QMetaType::QFont)
        return v.value<QFont>().toString();
    if (v.typeId() == QMetaType::QColor)
        return v.value<QColor>().name(QColor::HexArgb);
    return v.toString();
}

} // namespace

// One line per header column, labelled "0,c"; then one per cell, labelled with its row + 1 and
// column; then a summary line. Each line joins the roles' values and the span with '|'. The width
// list runs from column 0 up to maxCols inclusive, marking hidden columns with "h".
QStringList gridPicture(const DataGrid &grid)
{
    const QAbstractItemModel *m = grid.model(); // as the view shows it
    const int roles[] = { Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole,
        Qt::TextAlignmentRole };
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c) {
        QStringList cell { QStringLiteral("0,%1").arg(c) };
        for (int role : roles)
            cell << describe(m->headerData(c, Qt::Horizontal, role));
        const auto span = grid.gridModel()->headerSpanCovering(c);
        cell << (span ? QStringLiteral("span %1+%2").arg(span->col).arg(span->cols) : QString());
        out << cell.join(QLatin1Char('|'));
    }
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            QStringList cell { QStringLiteral("%1,%2").arg(r + 1).arg(c) };
            for (int role : roles)
                cell << describe(m->data(i, role));
            cell << QStringLiteral("span %1x%2").arg(grid.rowSpan(r, c)).arg(grid.columnSpan(r, c));
            out << cell.join(QLatin1Char('|'));
        }
    QStringList widths;
    for (int c = 0; c <= grid.maxCols(); ++c)
        widths << QString::number(grid.colWidth(c)) + (grid.isColumnHidden(c) ? "h" : "");
    out << QStringLiteral("rows %1 cols %2 widths %3 height %4 active %5,%6")
               .arg(grid.maxRows())
               .arg(grid.maxCols())
               .arg(widths.join(QLatin1Char(' ')))
               .arg(grid.rowHeight(1))
               .arg(grid.activeCol())
               .arg(grid.activeRow());
    return out;
}
