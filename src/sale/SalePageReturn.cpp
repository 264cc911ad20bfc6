// Return mode of the sale page: a bill is loaded by its receipt number and returned whole or
// one line at a time.
#include "button/KasmoButton.h"
#include "platform/db/DbError.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacement.h"
#include "sale/LineReturnDialog.h"
#include "sale/QuantityEditDialog.h"
#include "sale/Returns.h"
#include "sale/SaleGrid.h"
#include "sale/SalePage.h"
#include "shell/Messages.h"
#include "shell/ShopDatabase.h"
#include "shell/SignedInUser.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace SaleGrid;
// Sets a widget's left edge and width from twip figures, converted to pixels, and keeps its
// current top and height.
void setLeftWidth(QWidget *w, double left, double width)
{
    w->setGeometry(Twips::toPixelsX(left), w->y(), Twips::toPixelsX(width), w->height());
}

// The refusal shown when one line of a bill is to be returned but the bill has a discount or a
// wholesale line; its four parts are joined with a blank line between each.
const QString kPartialRefusal = QStringList {
    QStringLiteral("ไม่สามารถคืนสินค้า (เป็นบางรายการได้) เนื่องจาก"),
    QStringLiteral(" ใบเสร็จใบนี้  [มีส่วนลด]  หรือ  [ได้ราคาส่ง]  เพื่อไม่ให้ "),
    QStringLiteral(" เกิดข้อผิดพลาดทางการคำนวณ ระบบจึงแนะนำให้ท่าน"),
    QStringLiteral(" [ คืนสินค้าทั้งหมด (ยกเลิกบิล) ] และ เปิดบิลใหม่ แทน "),
}.join(QStringLiteral("\r\n\r\n"));

} // namespace

// Turns the code box into a receipt-number box: the selling, payment, hold and search controls are
// disabled, the price list is hidden, and the figures read zero until a bill is loaded.
void SalePage::enterReturnMode()
{
    resetGrid();
    m_returning = true;
    codeBox->setMaxLength(13);
    codeBox->setText(QStringLiteral("INV-"));
    // The caret goes after the four-character prefix, so the cashier types only the number, within
    // the 13 characters the box now allows.
    codeBox->setCursorPosition(4);
    codeBox->setFocus(Qt::OtherFocusReason);
    for (QWidget *w : std::initializer_list<QWidget *> { saveButton, saveAndPrintButton,
             removeLineButton, returnModeButton, clearButton, searchButton, holdButton,
             recallButton, cashBox, discountBox, discountKind })
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *> { priceListCaption, codeCaption, priceList })
        w->hide();
    billNumberCaption->show();
    // The box reads as the caption shown beside it: it now takes a receipt number.
    Accessibility::nameFromCaption(codeBox, billNumberCaption->text());
    loadBillButton->show();
    // Only enabled here; loadBill shows the button once a bill is found, and leaveReturnMode hides
    // it again.
    returnWholeBillButton->setEnabled(true);
    // Before a bill is loaded this button spans the full row; loadBill narrows it to 5460 and 4185
    // twips so it sits beside the whole-bill button.
    setLeftWidth(leaveReturnModeButton, 0, 9650);
    leaveReturnModeButton->show();
    showPicture(QStringLiteral("data/NoPicture1.jpg"));
    cashBox->clear();
    discountBox->clear();
    lineCountLabel->setText(lineCountText(0));
    pictureCaption->setText(QStringLiteral("ภาพสินค้า"));
    totalLabel->setText(QStringLiteral("โหมดคืนสินค้า"));
    showChange(Currency());
    netLabel->setText(QStringLiteral("0.00"));
}

namespace {
// A stored bill as a sale: its lines at the prices paid, its discount in baht. Throws
// MoneyOutOfRange when a figure of it is beyond money.
Sale billAsSale(const StoredBill &bill)
{
    QList<SaleLine> lines;
    for (const BillLine &l : bill.lines) {
        SaleLine line;
        line.storedKey = l.key;
        line.code = l.code;
        // Stored names carry the blank the page puts before a name.
        line.name = l.name.startsWith(QLatin1Char(' ')) ? l.name.mid(1) : l.name;
        line.description = l.description;
        line.unit = l.unit;
        line.quantity = l.quantity;
        line.unitPrice = l.price;
        line.cost = l.cost;
        lines.append(line);
    }
    // The discount is set in baht after the lines are in place, because the bill stores its
    // discount as an amount, not as a percent.
    Sale sale;
    sale.discountType = DiscountType::Baht;
    restoreLines(sale, lines);
    setDiscount(sale, bill.discount);
    return sale;
}
} // namespace

void SalePage::loadBill()
{
    // The typed number is trimmed before lookup. If the read or billAsSale throws, the message is
    // shown and the grid and sale are left untouched.
    m_returnBillNo = codeBox->text().trimmed();
    std::optional<StoredBill> bill;
    Sale loaded;
    try {
        bill = ::loadBill(ShopDatabase::connection(), m_returnBillNo);
        if (bill)
            loaded = billAsSale(*bill);
    } catch (const DbError &e) {
        MsgBox(e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
        return;
    } catch (const MoneyOutOfRange &) {
        // A stored amount, or the bill's figures, beyond money: the bill is not shown.
        refuseMoney();
        return;
    }
    // With no bill, n is 0, so the grid holds no rows and the count reads zero before the
    // not-found message.
    const int n = bill ? int(bill->lines.size()) : 0;
    saleGrid->setMaxRows(n);
    lineCountLabel->setText(lineCountText(n));
    if (!bill) {
        MsgBox(QStringLiteral("ไม่พบ ( เลขที่ใบเสร็จ ) ที่คุณต้องการโปรดลองใหม่อีกครั้ง"), MsgButtons::Ok,
            MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        codeBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // From here on the stored number is the one every write uses.
    m_returnBillNo = bill->number;

    // Index 1 is the baht kind, to match the bill's stored discount; index 0 takes a two-character
    // percent, as leaveReturnMode shows.
    discountKind->setCurrentIndex(1);
    changeDiscountKind();
    setLeftWidth(leaveReturnModeButton, 5460, 4185);
    returnWholeBillButton->show();
    // Locking the code box and the load button keeps a second bill from being loaded over this
    // one; leaveReturnMode unlocks both.
    codeBox->setEnabled(false);
    loadBillButton->setEnabled(false);

    // The bill becomes the page's sale: its stored lines at the prices paid, which added up
    // within money when the bill was read.
    m_billHasWholesaleLine = bill->wholesale;
    // Only the lines are copied into the page's sale. The discount reaches it through the discount
    // box, as for a typed discount.
    restoreLines(m_sale, loaded.lines);
    showSale();

    // A discount with cents may be longer than the box takes when typed.
    const QString discount = bill->discount.plain();
    // For example, a stored discount of "12345.50" is 8 characters against the box's usual 7, so
    // the box is widened to 8 before the text is set.
    if (discount.size() > discountBox->maxLength())
        discountBox->setMaxLength(int(discount.size()));
    discountBox->setText(discount); // its change handler computes the bill's totals

    // A stored price type outside 0..2 is clamped to the nearest of the three lists; for example,
    // 5 becomes 2. In return mode this change does not start the sale again.
    changePriceList(PriceType(qBound(0, bill->priceType, 2)));
}

void SalePage::returnWholeBill()
{
    if (MsgBox(QStringLiteral("คุณแน่ใจ หรือ ไม่ว่าคุณต้องการ คืนสินค้าทั้งหมด และ ยกเลิกบิล นี้ !!"),
            MsgButtons::OkCancel, MsgIcon::Warning, QStringLiteral("ยืนยันการบันทึก"), MsgResult::Ok,
            this)
        != MsgResult::Ok)
        return;
    // Stores the return of the whole bill under the stored number, with the signed-in user and the
    // current time. On any of the three failures the page stays as it was, and the cashier can try
    // again.
    try {
        ::returnWholeBill(
            ShopDatabase::connection(), m_returnBillNo, { SignedInUser::name, Clock::now() });
    } catch (const MoneyOutOfRange &) {
        refuseMoney();
        return;
    } catch (const MissingProduct &e) {
        MsgBox(Msg::productMissing(e.code) + QStringLiteral("การคืนสินค้าทั้งบิลนี้ยังไม่ได้บันทึก"),
            MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
        return;
    } catch (const DbError &e) {
        MsgBox(QStringLiteral("คืนสินค้าไม่สำเร็จ : ") + e.text(), MsgButtons::Ok, MsgIcon::Warning,
            Msg::ErrorTitle, MsgResult::Ok, this);
        return;
    }
    // Once the return is stored the whole-bill button is disabled, so the same bill is not
    // returned twice from this page.
    openDrawerAfterReturn();
    resetGrid();
    totalLabel->setText(QStringLiteral("คืนสินค้าทั้งหมดแล้ว"));
    returnWholeBillButton->setEnabled(false);
}

void SalePage::leaveReturnMode()
{
    resetGrid();
    m_returning = false;
    // The code box goes back to its 20-character limit for product codes.
    codeBox->setMaxLength(20);
    totalLabel->setText(QStringLiteral("0.00"));
    netLabel->setText(QStringLiteral("0.00"));
    showChange(Currency());
    for (QWidget *w : std::initializer_list<QWidget *> {
             loadBillButton, leaveReturnModeButton, returnWholeBillButton, billNumberCaption })
        w->hide();
    for (QWidget *w : std::initializer_list<QWidget *> { priceListCaption, codeCaption, priceList })
        w->show();
    Accessibility::nameFromCaption(codeBox, codeCaption->text());
    // loadBillButton is hidden above but enabled here, so it works the next time return mode is
    // entered.
    for (QWidget *w :
        std::initializer_list<QWidget *> { loadBillButton, saveButton, saveAndPrintButton,
            removeLineButton, returnModeButton, clearButton, holdButton, recallButton, searchButton,
            discountBox, discountKind, returnWholeBillButton, codeBox, cashBox })
        w->setEnabled(true);
    codeBox->clear();
    discountBox->clear();
    // This also undoes any widening loadBill made for a long discount: 2 characters for a percent
    // and 7 for baht.
    discountBox->setMaxLength(discountKind->currentIndex() == 0 ? 2 : 7);
    codeBox->setFocus(Qt::OtherFocusReason);
}

void SalePage::changeOrReturnLine()
{
    DataGrid *g = saleGrid;
    if (m_sale.isEmpty())
        return;
    const int col = g->activeCol();
    const int row = g->activeRow();
    // Only the quantity column acts. Grid rows count from 1, so row 1 is lines[0], and a row
    // outside the sale's lines is ignored.
    if (col != ColQty || row < 1 || row > m_sale.lines.size())
        return;
    if (!m_returning) {
        g->setRow(row);
        // Outside return mode the quantity dialog changes the sale through setQuantity.
        QuantityEditDialog::showModal(*this, row, m_sale.lines[row - 1].quantity);
        codeBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A partial return is refused when the bill has a non-zero discount or any wholesale line;
    // only the whole-bill return is offered.
    if (!m_sale.discountFigure.isZero() || m_billHasWholesaleLine) {
        MsgBox(kPartialRefusal, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok,
            this);
        return;
    }
    const SaleLine &line = m_sale.lines[row - 1];
    // The dialog gets the bill number, the grid row, the line's stored key and the quantity it now
    // shows. An empty result means nothing was stored, so the page stays as it is.
    const std::optional<LineReturnDialog::StoredLineReturn> done = LineReturnDialog::showModal(
        *this, { m_returnBillNo, row, line.storedKey, line.quantity });
    if (!done)
        return;
    showLineReturned(row, done->returned, done->remaining);
    openDrawerAfterReturn();
}

void SalePage::openDrawerAfterReturn()
{
    // With the drawer switch off, nothing is signalled. A failed signal is only reported; the
    // stored return stands.
    if (!m_drawer.on)
        return;
    QString error;
    if (!openDrawer(&error))
        MsgBox(QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้ : ") + error, MsgButtons::Ok, MsgIcon::Warning,
            Msg::StatusTitle, MsgResult::Ok, this);
}
