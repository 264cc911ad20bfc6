// The sale page's clear, hold and recall commands. One sale can be held, as a Sale the page
// keeps, only while the page is open; nothing of it goes to the database.
#include "button/KasmoButton.h"
#include "platform/ui/MessageBox.h"
#include "sale/SalePage.h"
#include "shell/Messages.h"
#include <QLabel>
#include <QLineEdit>

void SalePage::emptyPage(const QString &status)
{
    resetGrid();
    showChange(Currency());
    showProductPicture(QString()); // data/NoPicture1.jpg
    cashBox->clear();
    discountBox->clear();
    lineCountLabel->setText(lineCountText(0));
    pictureCaption->setText(QStringLiteral("ภาพสินค้า"));
    totalLabel->setText(status);
    netLabel->setText(QStringLiteral("0.00"));
    codeBox->clear();
    focusCodeBox();
}

void SalePage::clearSale()
{
    if (m_sale.isEmpty()) {
        MsgBox(QStringLiteral("ไม่พบสินค้าในตาราง ระบบจึงไม่สามารถ ลบสินค้าทั้งหมด.."), MsgButtons::Ok,
            MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        focusCodeBox();
        return;
    }
    if (MsgBox(QStringLiteral("คุณแน่ใจหรือไม่ว่าต้องการ ( ลบสินค้าทั้งหมด ) ในหน้านี้ ?"), MsgButtons::OkCancel,
            MsgIcon::Warning, QStringLiteral("ยืนยันการลบ"), MsgResult::Ok, this)
        != MsgResult::Ok)
        return;
    emptyPage(QStringLiteral("ลบสินค้าทั้งหมดแล้ว"));
}

void SalePage::holdSale()
{
    if (m_sale.isEmpty()) {
        MsgBox(QStringLiteral("ไม่พบสินค้าในตาราง ระบบจึงไม่สามารถ พักการขายได้.."), MsgButtons::Ok,
            MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        focusCodeBox();
        return;
    }
    m_held = m_sale;
    holdButton->hide();
    recallButton->show();
    emptyPage(QStringLiteral("พักการขายแล้ว"));
}

void SalePage::recallSale()
{
    // A recalled sale would land in the bill loaded for return.
    if (m_returning)
        return;
    if (!m_sale.isEmpty()) {
        MsgBox(QStringLiteral("ไม่สามารถ ( เรียกคืนสินค้า ) เนื่องจากมี สินค้า อยู่ในตาราง\n\n"
                              "โปรดทำการ บันทึก หรือ ลบสินค้าทั้งหมด ออกจากตาราง"),
            MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        return;
    }
    if (m_held && m_held->priceType != m_sale.priceType)
        changePriceList(m_held->priceType); // on the still empty page
    holdButton->show();
    recallButton->hide();
    // The lines come back with how they were priced; discount and cash are asked again. They
    // added up within money when they were held.
    if (m_held)
        restoreLines(m_sale, m_held->lines);
    m_held.reset();
    showSale();
    // Each change recomputes the totals: the recalled sale without discount or cash.
    discountBox->setText(QStringLiteral("1"));
    discountBox->setText(QStringLiteral("0"));
    focusCodeBox();
}
