#pragma once
#include <QStringList>

class DataGrid;

// The product-line grid of the sale page and the goods-received window: no rows, `columns`
// columns with column 0 the hidden key; columns 1 to 7 are the code, name, description,
// quantity, unit, a unit price and the amount, headed by `headers` (its items 1 to 7). The
// caller holds the drawing while it sets its own columns' extras.
void setUpProductLineGrid(DataGrid &grid, int columns, const QStringList &headers);
