#pragma once

// Columns of the sale grid `saleGrid`, one sale line per row (row 1 on top). Column 0 is the
// hidden key column every DataGrid has: the product's key, in return mode the stored line's.
// The grid only shows the sale; the line's cost and picture stay in the `Sale`.
namespace SaleGrid {
enum Col {
    ColPK = 0, // key, hidden
    ColCode = 1,
    ColName = 2, // a blank and the name
    ColDes = 3,
    ColQty = 4,
    ColUnit = 5,
    ColPrice = 6,
    ColAmount = 7,
};
} // namespace SaleGrid
