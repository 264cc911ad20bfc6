#pragma once
#include "platform/db/DbError.h"
#include "stock/ProductStore.h"

#include <QList>
#include <QString>
#include <optional>

// The product editor's save rules, without a window: what the save requires of the typed
// values, the defaults it writes into the empty boxes, the duplicate code and the cleaning of
// the code, name and description, each in the editor's order with its message.
namespace ProductSaveRules {

// The editor's boxes that the rules read, write or name.
enum class Field {
    Code,
    Name,
    Description,
    Stock,
    Price,
    Cost,
    LowLimit,
    Special1,
    Special2,
    WholesaleQuantity,
    WholesalePrice,
};

// What the editor holds when the owner saves: the boxes' texts as typed, the lists' texts, the
// switches, and what it knows of the product it shows.
struct Entry
{
    int pk = 0; // the product changed; 0 for a new one
    QString loadedCode; // the code as loaded; empty for a new product
    bool storedAutoCode = false; // the product changed has a code the program made
    bool autoCode = false; // the automatic-code switch (a new product)
    QString code, name, description;
    QString group, place, unit;
    QString stock, price, cost, lowLimit, special1, special2, wholesaleQuantity, wholesalePrice;
    bool wholesale = false;
    QString picture; // file name in data/pic, empty for none

    QString &text(Field field);
    const QString &text(Field field) const;
};

// What the rules make of an entry, in the order the editor shows it: the defaults written into
// the boxes, then a refusal, or the cleaning and the entry ready to be confirmed and stored.
struct Verdict
{
    QString refusal; // the message of the check that refused, empty when none did
    Field focus = Field::Code; // the box the refusal sends the owner to
    bool clearsCode = false; // the refusal empties the code box (a typed code with "PD-")
    QList<Field> defaulted; // the boxes given their default, in the order they were written
    bool cleaned = false; // the code, name and description lost their ' % and *
    Entry entry; // the entry with the defaults and the cleaning
    // The duplicate code could not be counted: the defaults were written, the save goes no
    // further and the failure goes on to its caller.
    std::optional<DbError> failure;

    bool mayBeStored() const { return refusal.isEmpty() && !failure; }
};

// The box's caption, as a refusal names the box.
QString caption(Field field);

// Runs the checks in order on the entry; the duplicate code is counted in the store.
Verdict check(const Entry &entry, ProductStore &store);

// The entry as stored: the code, name and description without blanks at their ends, the
// numbers read from their texts (a wholesale quantity that is no number is stored as none).
ProductValue value(const Entry &entry);

} // namespace ProductSaveRules
