#pragma once
#include "records/Codes.h"
#include <QDate>
#include <QString>

class Connection;

// The counter step on a row of tblNumber: a monthly counter restarts when its stored month
// ("mm") differs from the current one (the year is not compared). Returns the new number.
// Runs inside the caller's transaction when there is one, else commits on its own.
int takeCounter(Connection &conn, CounterRowId row, const QDate &today, bool monthly);

// Take the next receipt counter (row 2) or stock-update counter (row 1) and return the
// document number. Where the counter gives a number already stored (the clock was set back),
// the count goes on after the largest number stored under that year and month, so no number is
// given twice while a row still carries it; past 99999 the count goes round to the first number
// not stored. When every number of the month (00000 to 99999) is stored it throws DbError and
// takes nothing. Runs inside the caller's transaction when there is one, else commits on its own.
QString takeReceiptNo(Connection &conn, const QDate &today);
QString takeStockUpdateNo(Connection &conn, const QDate &today);

// Switches of the sale page.
bool readSwitch(Connection &conn, CounterRowId row);
void writeSaveConfirmSwitch(Connection &conn, bool on);
struct DrawerSetting
{
    bool on = false;
    QString port; // numMon as stored, "1" to "4"
};
DrawerSetting readDrawerSetting(Connection &conn);
