#pragma once
#include "receipt/ReceiptSetup.h"

#include <QString>

class Connection;

// Row 1 of tblSetPrint, the receipt's set-up as stored. The row is never made here.
class ReceiptSetupStore
{
public:
    explicit ReceiptSetupStore(Connection &db)
        : m_db(db)
    { }

    // Reads row 1 over `setup`, column by column. No row 1, or a column without a value,
    // throws DbError: the columns before it are read, the rest and the ticks keep what `setup`
    // held. The footer reads as an edit box holds it: each line break (CR LF, CR, the Unicode
    // separators) one "\n", a no-break space a space.
    void read(ReceiptSetup &setup) const;

    // Rewrites row 1: the texts without the white space at their ends, the footer without the
    // blanks at its ends. Throws DbError, also when there is no row 1.
    void write(const ReceiptSetup &setup) const;

    // The start of the message that tells a failed write.
    static const QString WriteFailed;

private:
    Connection &m_db;
};
