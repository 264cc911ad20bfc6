#pragma once
#include "Messages.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageBox.h"
#include <new>

// Builds a view's grid aside (DataGrid::Refill) and shows it: `build` fills the grid and works out
// what the page shows beside it, touching nothing else on the screen. When memory runs out before
// the view is shown, the grid stays exactly as it was, the refusal naming `what` (what was being
// shown) is told (title "รายงานความผิดพลาด", warning icon) and false comes back: the caller then
// leaves its captions, totals and counts as they are. Any other failure (a refused query) leaves
// the grid as it was too and goes on to the caller.
template <typename Build>
bool refillGrid(DataGrid &grid, const QString &what, QWidget *parent, Build &&build)
{
    try {
        DataGrid::Refill refill(grid);
        build();
        refill.commit();
        return true;
    } catch (const std::bad_alloc &) {
        // Told below, once what was built is let go of.
    }
    MsgBox(Msg::outOfMemory(what), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok,
        parent);
    return false;
}
