#pragma once
#include <QString>

// Whether cleanTyped takes the comma out too: a lookup list's new name does, as its entries are
// listed comma-separated.
enum class TypedCommas { Keep, Remove };

// The typed text without any "'", "%" or "*" (and "," where asked), as the shop's boxes clean
// what is typed before it is searched or stored. Blanks stay.
QString cleanTyped(QString text, TypedCommas commas = TypedCommas::Keep);
