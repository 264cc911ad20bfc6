/*
 * Sets the shared layout of a product-line grid: read-only and empty, with column 0 hidden and
 * columns 1 to 7 headed, aligned and given their cell kinds.
 */
#include "sale/ProductLineGrid.h"
#include "platform/grid/DataGrid.h"
#include "records/Codes.h"

namespace {
// Code starts at 1, so column 0 stays the hidden key.
enum { Code = 1, Name, Description, Quantity, Unit, Price, Amount };
const unsigned kGridText = rgbValue(26, 26, 26);
} // namespace

void setUpProductLineGrid(DataGrid &g, int columns, const QStringList &headers)
{
    g.setMaxRows(0);
    g.setMaxCols(columns);
    g.setReadOnly(true);
    g.setColWidth(0, 0);
    for (int c = Code; c <= Amount; ++c)
        g.setText(c, DataGrid::HeaderRow, headers.value(c));
    g.setHAlign(Name, DataGrid::HeaderRow, Qt::AlignLeft);
    for (int c = Description; c <= Price; ++c)
        g.setHAlign(c, DataGrid::HeaderRow, Qt::AlignHCenter);
    g.setHAlign(Amount, DataGrid::HeaderRow, Qt::AlignRight);
    g.setForeColor(DataGrid::All, DataGrid::All, colourOf(kGridText));
    g.setVAlign(DataGrid::All, DataGrid::All, Qt::AlignVCenter);
    // Indexed by column number. Item 0 would be the key column, which the loop starting at Code
    // skips.
    const Qt::Alignment align[] = { Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft,
        Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight };
    for (int c = Code; c <= Amount; ++c)
        g.setHAlign(c, DataGrid::All, align[c]);
    // Quantity cells are set as numbers, and price and amount cells as money.
    g.setCellKind(Quantity, DataGrid::All, CellKind::Number, 0);
    g.setCellKind(Price, DataGrid::All, CellKind::Money);
    g.setCellKind(Amount, DataGrid::All, CellKind::Money);
    g.setRowHeight(DataGrid::All, 25);
}
