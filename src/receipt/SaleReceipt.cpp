/*
 * Prints a stored sale's receipt from the set-up read out of the database. When the set-up is read
 * whole and asks for print-at-once, it is checked, stored and sent straight to the default
 * printer. Otherwise the receipt window is loaded with that set-up and shown modally.
 * registerReceiptWindows hands this path to the sale page, and openReceiptSetUp opens the same
 * window on the set-up's sample lines.
 */
#include "receipt/SaleReceipt.h"
#include "platform/db/DbError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SkipOnFailure.h"
#include "receipt/ReceiptLayout.h"
#include "receipt/ReceiptSetupStore.h"
#include "receipt/ReceiptWindow.h"
#include "sale/SalePage.h"
#include "sale/SaleStore.h"
#include "shell/Messages.h"
#include "shell/ShopDatabase.h"

namespace {

// The set-up is checked and stored as the window's save-or-preview does when print-at-once
// is ticked, its messages shown over the sale page; then the receipt goes to the default
// printer, which tells a failure itself.
void printAtOnce(QWidget *parent, ReceiptSetup setup, const StoredSale &sale)
{
    // Stays false when the check throws and skipOnFailure skips the rest, so nothing is stored
    // then; the receipt is still printed below.
    bool goesOn = false;
    skipOnFailure("ReceiptWindow", [&] {
        const ReceiptSetup::Check check = setup.check();
        for (const ReceiptSetup::Finding &f : check.findings)
            if (!f.message.isEmpty())
                MsgBox(f.message, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok,
                    parent);
        goesOn = check.goesOn;
    });
    // A refused write is told but does not stop the print: the receipt is made from the set-up in
    // hand, stored or not.
    if (goesOn) {
        try {
            ReceiptSetupStore(ShopDatabase::connection()).write(setup);
        } catch (const DbError &e) {
            MsgBox(ReceiptSetupStore::WriteFailed + e.text(), MsgButtons::Ok, MsgIcon::Warning,
                Msg::ErrorTitle, MsgResult::Ok, parent);
        }
    }
    skipOnFailure("ReceiptWindow", [&] {
        ReceiptLayout receipt(setup, &sale, ReceiptSource::Sale);
        receipt.initialize();
        receipt.PrintReport(false, parent);
    });
}

} // namespace

void printSaleReceipt(QWidget *parent, const StoredSale &sale)
{
    // The read fills this designed set-up. If it fails part way, whole is false and the window
    // opens instead of printing, showing whatever the set-up then holds.
    ReceiptSetup setup = ReceiptSetup::designed();
    const bool whole = skipOnFailure(
        "ReceiptWindow", [&setup] { ReceiptSetupStore(ShopDatabase::connection()).read(setup); });
    if (whole && setup.printAtOnce) {
        printAtOnce(parent, setup, sale);
        return;
    }
    ReceiptWindow window(ReceiptSource::Sale, &sale, parent);
    window.load(setup);
    DialogRunner::exec(&window);
}

void openReceiptSetUp(QWidget *parent)
{
    ReceiptWindow::open(ReceiptSource::SetUp, parent);
}

void registerReceiptWindows()
{
    SalePage::Windows w = SalePage::windows();
    w.printReceipt
        = [](QWidget *parent, const StoredSale &sale) { printSaleReceipt(parent, sale); };
    SalePage::setWindows(w);
}
