/*
 * Carries out the Enter step ProductCodeScan describes, catching database and money failures so
 * that they end in a message rather than leaving run().
 */
#include "sale/ProductCodeScan.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "records/Blanks.h"
#include "sale/SaleRules.h"
#include "shell/Messages.h"
#include "shell/ShopDatabase.h"
#include <QLineEdit>

void ProductCodeScan::run() const
{
    try {
        if (trimBlanks(codeBox->text()).isEmpty()) {
            codeBox->setFocus(Qt::OtherFocusReason);
            return;
        }
        const QString cleaned = cleanProductCode(codeBox->text());
        codeBox->setText(cleaned);
        // codeTaken sees the cleaned code in the box and runs whether or not a product is then
        // found.
        if (codeTaken)
            codeTaken();
        const std::optional<SaleProduct> p = findProductByCode(ShopDatabase::connection(), cleaned);
        if (!p) {
            MsgBox(Msg::productCodeNotFound(cleaned), MsgButtons::Ok, MsgIcon::Warning,
                Msg::StatusTitle, MsgResult::Ok, window);
            codeBox->clear();
            return;
        }
        // The box is emptied before `add`, so a money refusal from `add` finds it already clear.
        codeBox->clear();
        add(*p);
    } catch (const DbError &e) {
        MsgBox(e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, window);
    } catch (const MoneyOutOfRange &) {
        codeBox->clear();
        refuseMoney();
    }
}
