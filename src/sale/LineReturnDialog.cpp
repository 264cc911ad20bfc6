/*
 * Runs the return of part or all of one bill line. showModal opens a fresh dialog and hands it a
 * pointer to a local result. saveQuantity checks the typed quantity and asks for confirmation, and
 * storeReturn writes the return through returnBillLine, turning each known failure into a Thai
 * message. Only a stored return fills the result and accepts; any refusal keeps the dialog open
 * for another try.
 */
#include "sale/LineReturnDialog.h"
#include "platform/db/DbError.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "records/Codes.h"
#include "records/Val.h"
#include "sale/LineGridTarget.h"
#include "sale/Returns.h"
#include "sale/SaleRules.h"
#include "sale/SaleUi.h"
#include "shell/InputBoxes.h"
#include "shell/Messages.h"
#include "shell/ShopDatabase.h"
#include "shell/SignedInUser.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

QString LineReturnDialog::labelText(const QString &name, const QString &description)
{
    return lineLabel(QStringLiteral("คืน "), name, description, QStringLiteral(" เป็นจำนวน : "));
}

LineReturnDialog::LineReturnDialog(const LineGridTarget *lines, const BillLineToReturn &line)
    : QuantityDialog(QStringLiteral("LineReturnDialog"), QStringLiteral("คืนสินค้า"),
        bannerStrip(QColor(139, 30, 40), QColor(230, 150, 150)))
    , m_line(line)
{
    WindowPlacement::place(this, VerticalPlace::Third);
    // Without a grid the caption is left as QuantityDialog made it.
    if (lines)
        lineCaption->setText(
            labelText(lines->lineName(line.row), lines->lineDescription(line.row)));
    showQuantity(line.quantity);
}

std::optional<LineReturnDialog::StoredLineReturn> LineReturnDialog::showModal(
    const LineGridTarget &lines, const BillLineToReturn &line)
{
    // Only one return dialog at a time: an earlier one is unloaded first.
    if (LineReturnDialog *old = WindowRegistry::find<LineReturnDialog>())
        WindowRegistry::unload(old);
    std::optional<StoredLineReturn> stored;
    QPointer<LineReturnDialog> w = new LineReturnDialog(&lines, line);
    w->m_stored = &stored;
    WindowRegistry::add(w);
    w->quantityBox->setFocus(Qt::OtherFocusReason);
    // The dialog deletes itself when it closes: what it stored is all that is left to read.
    DialogRunner::exec(w);
    // If the window still exists, its pointer to the local `stored` is cleared, because that local
    // ends with this call.
    if (w)
        w->m_stored = nullptr;
    return stored;
}

void LineReturnDialog::saveQuantity()
{
    const QString q = trimBlanks(quantityBox->text());
    bool ok = false;
    const qint64 n = q.toLongLong(&ok);
    // A non-number, zero or a negative puts 1 in the box, selected, and stores nothing; the
    // cashier presses again.
    if (!ok || n < 1) {
        quantityBox->setText(QStringLiteral("1"));
        InputBoxes::selectAllText(quantityBox);
        return;
    }
    // More than the line holds is cut to the line's quantity. With 3 on the line, typing 5 leaves
    // 3 in the box to be confirmed on the next press.
    if (n > m_line.quantity) {
        quantityBox->setText(QString::number(m_line.quantity));
        InputBoxes::selectAllText(quantityBox);
        return;
    }
    if (MsgBox(QStringLiteral("คุณแน่ใจ หรือ ไม่ ว่าคุณต้องการ คืนสินค้าจำนวน  [ ") + q
                + QStringLiteral(" ]  นี้ !!"),
            MsgButtons::OkCancel, MsgIcon::Warning, QStringLiteral("ยืนยันการบันทึก"), MsgResult::Ok,
            this)
        != MsgResult::Ok)
        return;
    const std::optional<StoredLineReturn> done = storeReturn(n);
    if (!done)
        return;
    // m_stored is null unless showModal set it.
    if (m_stored)
        *m_stored = done;
    accept();
}

std::optional<LineReturnDialog::StoredLineReturn> LineReturnDialog::storeReturn(qint64 quantity)
{
    // Each failure type gets its own message; any other exception is not caught here and leaves
    // this call.
    QString failure;
    try {
        const LineReturn done = returnBillLine(ShopDatabase::connection(), m_line.billNo,
            m_line.storedKey, quantity, { SignedInUser::name, Clock::now() });
        return StoredLineReturn { quantity, done.remaining };
    } catch (const MissingProduct &e) {
        failure = Msg::productMissing(e.code) + QStringLiteral("การคืนสินค้านี้ยังไม่ได้บันทึก");
    } catch (const MoneyOutOfRange &) {
        failure = Msg::MoneyTooLarge;
    } catch (const ReturnRefused &) {
        failure = QStringLiteral("รายการนี้ไม่ตรงกับใบเสร็จที่บันทึกไว้ การคืนสินค้านี้ยังไม่ได้บันทึก");
    } catch (const DbError &e) {
        failure = QStringLiteral("คืนสินค้าไม่สำเร็จ : ") + e.text();
    }
    MsgBox(failure, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
    return std::nullopt;
}
