#pragma once
#include <functional>

class QLineEdit;
class QWidget;
struct SaleProduct;

// Enter in the code box of a window that takes products by their code: the sale page and goods
// received. An empty box only takes the focus. Otherwise the code, cleaned as cleanProductCode
// cleans it, is looked up and the box emptied: the product found goes to `add`, a code no
// product has is said in Thai. A database failure is said in Thai; an amount beyond money (a
// stored price, or what `add` would make of it, in which case `add` changed nothing) empties the
// box and goes to the window's own `refuseMoney`.
struct ProductCodeScan
{
    QLineEdit *codeBox = nullptr;
    QWidget *window = nullptr; // the messages' parent
    std::function<void(const SaleProduct &)> add;
    std::function<void()> refuseMoney;
    std::function<void()> codeTaken; // may be empty: the box holds a code, before the look-up

    void run() const;
};
