#pragma once
#include <QString>
#include <stdexcept>

// A sale, a return or a goods-received document touches a product that is no longer stored: the
// write stops and nothing is changed. Its catcher tells the cashier in Thai, naming `code`.
struct MissingProduct : std::runtime_error
{
    explicit MissingProduct(const QString &c)
        : std::runtime_error("missing product")
        , code(c)
    { }
    QString code; // the line's code, outer blanks off
};
