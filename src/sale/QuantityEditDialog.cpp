/*
 * Runs the quantity window over one line of a LineGridTarget. showModal unloads any registered
 * instance, runs a fresh one modally and returns what saveQuantity wrote through m_saved.
 * saveQuantity turns away cut-off input and numbers that are unreadable or below 1, then asks the
 * target to set the quantity, and stays open if that throws.
 */
#include "sale/QuantityEditDialog.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "records/Blanks.h"
#include "sale/LineGridTarget.h"
#include "sale/SaleUi.h"
#include "shell/InputBoxes.h"
#include "shell/Messages.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
const QString kFourDigitsAtMost = QStringLiteral("ช่องนี้ กรอกได้ไม่เกิน 4 หลัก !!");
} // namespace

QString QuantityEditDialog::labelText(const QString &name, const QString &description)
{
    return lineLabel(QStringLiteral("ปรับ "), name, description, QStringLiteral(" เป็น : "));
}

QuantityEditDialog::QuantityEditDialog(LineGridTarget *target, int row, qint64 quantity)
    : QuantityDialog(QStringLiteral("QuantityEditDialog"), QStringLiteral("แก้ไขจำนวนสินค้า"),
        bannerStrip(QColor(21, 66, 139), QColor(120, 160, 210)))
    , m_target(target)
    , m_row(row)
    , m_quantity(quantity)
{
    WindowPlacement::place(this, VerticalPlace::Third);
    if (m_target)
        lineCaption->setText(labelText(m_target->lineName(row), m_target->lineDescription(row)));
    showQuantity(quantity);
}

std::optional<qint64> QuantityEditDialog::showModal(
    LineGridTarget &target, int row, qint64 quantity)
{
    // A registered instance is unloaded before a fresh one is made.
    if (QuantityEditDialog *old = WindowRegistry::find<QuantityEditDialog>())
        WindowRegistry::unload(old);
    std::optional<qint64> saved;
    // The QPointer turns null if the dialog is deleted during exec, and the check after exec
    // relies on that.
    QPointer<QuantityEditDialog> w = new QuantityEditDialog(&target, row, quantity);
    w->m_saved = &saved;
    WindowRegistry::add(w);
    w->quantityBox->setFocus(Qt::OtherFocusReason);
    DialogRunner::exec(w);
    // m_saved is detached from the local `saved` before it goes out of scope, so a dialog that
    // outlives this call writes nowhere.
    if (w)
        w->m_saved = nullptr;
    return saved;
}

void QuantityEditDialog::saveQuantity()
{
    if (digitsCut) {
        // Four digits of a scanned code are no quantity: the line keeps its own.
        digitsCut = false;
        MsgBox(kFourDigitsAtMost, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok,
            this);
        // showQuantity restores the quantity handed in, e.g. 12 after the four digits 1234 were
        // cut from a longer scan.
        showQuantity(m_quantity);
        quantityBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool ok = false;
    const qint64 qty = trimBlanks(quantityBox->text()).toLongLong(&ok);
    // Unreadable text, 0 or a negative number puts 1 in the box, selected, and the window stays
    // open for another try.
    if (!ok || qty < 1) {
        quantityBox->setText(QStringLiteral("1"));
        InputBoxes::selectAllText(quantityBox);
        quantityBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_target) {
        try {
            m_target->setQuantity(m_row, qty);
        } catch (const std::exception &e) {
            // The line could not be priced again (its product is gone): it keeps its quantity.
            MsgBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
                MsgResult::Ok, this);
            return;
        }
    }
    // Set only after the target has accepted the quantity; a window closed without a save leaves
    // `saved` empty.
    if (m_saved)
        *m_saved = qty;
    close();
}
