/*
 * Holds the receipt's set-up texts and ticks, reaches each text by its Field through one switch,
 * and checks the texts before a preview or store. check() walks the required texts, then the font
 * sizes, then the paper and margin lengths. It writes each replacement straight into this set-up
 * and records each finding in the order met. The first finding that stops the check ends the walk,
 * so nothing after it is examined.
 */
#include "receipt/ReceiptSetup.h"
#include "records/Blanks.h"
#include "records/Val.h"

#include <utility>

namespace {

const QString PaperMessage
    = QStringLiteral("ขนาดกระดาษ ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 1 และ มากสุด = 100");
// Builds the margin message with its upper bound appended as Latin-1, so each margin row names its
// own maximum while the lower bound 0.1 stays fixed in the text.
QString marginMessage(const char *most)
{
    return QStringLiteral("ขอบกระดาษ ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 0.1 และ มากสุด = ")
        + QString::fromLatin1(most);
}

} // namespace

ReceiptSetup ReceiptSetup::designed()
{
    ReceiptSetup s;
    s.headerLine1 = QStringLiteral("บริษัท Vantrel");
    s.headerLine1Size = QStringLiteral("13");
    s.headerLine1Bold = true;
    s.headerLine2 = QStringLiteral("ใบเสร็จรับชำระเงิน / อย่างย่อ");
    s.headerLine2Size = QStringLiteral("14");
    s.headerLine2Bold = false;
    s.paperWidth = QStringLiteral("7.0");
    s.paperLength = QStringLiteral("20.0");
    s.topMargin = QStringLiteral("0.3");
    s.bottomMargin = QStringLiteral("0.1");
    s.leftMargin = QStringLiteral("0.3");
    s.rightMargin = QStringLiteral("0.3");
    s.itemSize = QStringLiteral("13");
    s.totalsSize = QStringLiteral("15");
    s.footerSize = QStringLiteral("13");
    s.footer = QStringLiteral("โปรดเก็บไว้เป็นหลักฐาน ขอบคุณที่ใช้บริการ");
    s.showUnitPrice = false;
    s.printAtOnce = false;
    return s;
}

// Each Field maps to its member; Footer breaks out of the switch to the final return, so any value
// outside the listed cases also yields footer.
const QString &ReceiptSetup::text(Field field) const
{
    switch (field) {
    case Field::HeaderLine1:
        return headerLine1;
    case Field::HeaderLine1Size:
        return headerLine1Size;
    case Field::HeaderLine2:
        return headerLine2;
    case Field::HeaderLine2Size:
        return headerLine2Size;
    case Field::PaperWidth:
        return paperWidth;
    case Field::PaperLength:
        return paperLength;
    case Field::TopMargin:
        return topMargin;
    case Field::BottomMargin:
        return bottomMargin;
    case Field::LeftMargin:
        return leftMargin;
    case Field::RightMargin:
        return rightMargin;
    case Field::ItemSize:
        return itemSize;
    case Field::TotalsSize:
        return totalsSize;
    case Field::FooterSize:
        return footerSize;
    case Field::Footer:
        break;
    }
    return footer;
}

// Reuses the const switch and casts the constness away, which is valid because the object is
// non-const in this overload.
QString &ReceiptSetup::text(Field field)
{
    return const_cast<QString &>(std::as_const(*this).text(field));
}

ReceiptSetup::Check ReceiptSetup::check()
{
    Check result;
    // Records the finding, marks the check stopped and returns a copy of all found so far, so
    // earlier out-of-range findings stay ahead of the stopping one.
    auto stop = [&result](Finding finding) {
        result.findings.append(std::move(finding));
        result.goesOn = false;
        return result;
    };
    struct Required
    {
        Field field;
        const char *what;
    };
    const Required required[] = {
        { Field::HeaderLine1, "ข้อความบรรทัด 1" },
        { Field::HeaderLine2, "ข้อความบรรทัด 2" },
        { Field::Footer, "ข้อความล่าง" },
    };
    for (const Required &r : required) {
        // Emptiness here goes by trimBlanks, while sizes and lengths use trimmed(); a blank
        // required text gets no replacement, and its box takes the focus.
        if (trimBlanks(text(r.field)).isEmpty())
            return stop({ r.field,
                QStringLiteral("กรุณาระบุ ( %1 ) ที่ต้องการ  ก่อนเริ่มแสดงตัวอย่าง...")
                    .arg(QString::fromUtf8(r.what)),
                std::nullopt, true });
    }
    // An empty font size, or 0, gets its default and stops the check.
    const std::pair<Field, const char *> sizes[]
        = { { Field::HeaderLine1Size, "13" }, { Field::HeaderLine2Size, "14" },
              { Field::ItemSize, "13" }, { Field::TotalsSize, "15" }, { Field::FooterSize, "13" } };
    for (const auto &[field, def] : sizes) {
        QString &t = text(field);
        // Example: HeaderLine2Size typed as "0" reads as 0, becomes "14", and the check stops with
        // a finding that has no message and replacement "14".
        if (t.trimmed().isEmpty() || Val(t) == 0) {
            t = QString::fromLatin1(def);
            return stop({ field, QString(), t });
        }
    }
    // An empty length gets its default and stops; one out of range is told, replaced and
    // the check goes on with the replacement.
    struct Length
    {
        Field field;
        const char *def;
        double least, most;
        QString message;
    };
    const Length lengths[] = {
        { Field::PaperWidth, "8.0", 1, 100, PaperMessage },
        { Field::PaperLength, "12.0", 1, 100, PaperMessage },
        { Field::TopMargin, "0.3", 0.1, 20, marginMessage("20") },
        { Field::BottomMargin, "0.1", 0.1, 20, marginMessage("20") },
        { Field::LeftMargin, "0.3", 0.1, 50, marginMessage("50") },
        { Field::RightMargin, "0.3", 0.1, 3.9, marginMessage("3.9") },
    };
    for (const Length &l : lengths) {
        QString &t = text(l.field);
        if (t.trimmed().isEmpty()) {
            t = QString::fromLatin1(l.def);
            return stop({ l.field, QString(), t });
        }
        // Example: a paper width of "150" exceeds 100, so it becomes "8.0", the paper message is
        // recorded and the next length is checked; a value exactly at a bound stays.
        const double v = Val(t);
        if (v < l.least || v > l.most) {
            t = QString::fromLatin1(l.def);
            result.findings.append({ l.field, l.message, t });
        }
    }
    return result;
}
