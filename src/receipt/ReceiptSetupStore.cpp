/*
 * Maps row 1 of tblSetPrint onto a ReceiptSetup and back. read() walks a fixed column-to-Field
 * table, then reads the four ticks by column name. write() sets every column through one RowWriter
 * and updates the row whose PK is 1. Both report trouble as DbError.
 */
#include "receipt/ReceiptSetupStore.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowWriter.h"
#include "records/Blanks.h"

#include <QTextDocument>

const QString ReceiptSetupStore::WriteFailed = QStringLiteral("บันทึกการตั้งค่าการพิมพ์ไม่สำเร็จ : ");

namespace {

using Field = ReceiptSetup::Field;

// Row 1's text columns in the order they are read.
const std::pair<const char *, Field> TextColumns[] = {
    { "text1", Field::HeaderLine1 },
    { "tsize1", Field::HeaderLine1Size },
    { "text2", Field::HeaderLine2 },
    { "tsize2", Field::HeaderLine2Size },
    { "paperW", Field::PaperWidth },
    { "paperH", Field::PaperLength },
    { "text3", Field::Footer },
    { "paperT", Field::TopMargin },
    { "paperD", Field::BottomMargin },
    { "paperL", Field::LeftMargin },
    { "paperR", Field::RightMargin },
    { "fsize1", Field::ItemSize },
    { "fsize2", Field::TotalsSize },
    { "fsize3", Field::FooterSize },
};

// The text a plain-text edit box holds after it was given `text`.
QString asEdited(const QString &text)
{
    // A throwaway QTextDocument performs the plain-text round trip; nothing keeps it after the
    // call.
    QTextDocument document;
    document.setPlainText(text);
    return document.toPlainText();
}

} // namespace

void ReceiptSetupStore::read(ReceiptSetup &setup) const
{
    Recordset rs = m_db.query(QStringLiteral("SELECT * FROM tblSetPrint WHERE PK = 1"));
    if (rs.eof())
        throw DbError(QStringLiteral("tblSetPrint: no row 1"));
    // Columns are read in table order, so the footer (text3) comes seventh, between the paper
    // length and the top margin; a throw leaves every later field untouched.
    for (const auto &[column, field] : TextColumns) {
        const QString name = QString::fromLatin1(column);
        // A NULL column is refused before its text is asked for, instead of being read as an empty
        // text.
        if (rs.isNull(name))
            throw DbError(QStringLiteral("tblSetPrint.%1 holds no value").arg(name));
        const QString value = rs.text(name);
        setup.text(field) = field == Field::Footer ? asEdited(value) : value;
    }
    // The ticks are read only after every text column has succeeded.
    setup.showUnitPrice = rs.boolean(QStringLiteral("sraka"));
    setup.headerLine1Bold = rs.boolean(QStringLiteral("text1B"));
    setup.headerLine2Bold = rs.boolean(QStringLiteral("text2B"));
    setup.printAtOnce = rs.boolean(QStringLiteral("pauto"));
}

void ReceiptSetupStore::write(const ReceiptSetup &setup) const
{
    // Ticks are stored as 1 or 0.
    auto flag = [](bool on) { return on ? 1 : 0; };
    RowWriter w(m_db, QStringLiteral("tblSetPrint"));
    // Every column from TextColumns and all four ticks are set, so the whole row is rewritten in
    // one update.
    w.set(QStringLiteral("text1"), setup.headerLine1.trimmed())
        .set(QStringLiteral("tsize1"), setup.headerLine1Size.trimmed())
        .set(QStringLiteral("text1B"), flag(setup.headerLine1Bold))
        .set(QStringLiteral("text2"), setup.headerLine2.trimmed())
        .set(QStringLiteral("tsize2"), setup.headerLine2Size.trimmed())
        .set(QStringLiteral("text2B"), flag(setup.headerLine2Bold))
        .set(QStringLiteral("sraka"), flag(setup.showUnitPrice))
        .set(QStringLiteral("pauto"), flag(setup.printAtOnce))
        .set(QStringLiteral("paperW"), setup.paperWidth.trimmed())
        .set(QStringLiteral("paperH"), setup.paperLength.trimmed())
        .set(QStringLiteral("text3"), trimBlanks(setup.footer))
        .set(QStringLiteral("paperT"), setup.topMargin.trimmed())
        .set(QStringLiteral("paperD"), setup.bottomMargin.trimmed())
        .set(QStringLiteral("paperL"), setup.leftMargin.trimmed())
        .set(QStringLiteral("paperR"), setup.rightMargin.trimmed())
        .set(QStringLiteral("fsize1"), setup.itemSize.trimmed())
        .set(QStringLiteral("fsize2"), setup.totalsSize.trimmed())
        .set(QStringLiteral("fsize3"), setup.footerSize.trimmed());
    // Any affected-row count other than exactly one, including zero when row 1 is missing, is
    // reported as a DbError.
    if (w.update(QStringLiteral("PK"), 1) != 1)
        throw DbError(QStringLiteral("ไม่พบข้อมูลการตั้งค่าการพิมพ์ (tblSetPrint แถวที่ 1)"));
}
