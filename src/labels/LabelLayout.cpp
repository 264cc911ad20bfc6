/*
 * Reads and writes row 1 of tblSetBarcode through one table that pairs each text column with a
 * LabelLayout field, so loading and storing walk the same fifteen columns in the same order; the
 * two bold flags are handled apart and stored as 1 or 0. It also finds a product by its barcode
 * value, builds the two label text lines from it, and checks a set-up box's text against its
 * default and range.
 */
#include "labels/LabelLayout.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowWriter.h"
#include "records/Blanks.h"
#include "records/Currency.h"
#include "records/Val.h"

namespace {
// Columns and the fields they fill, in the order they are written.
struct Column
{
    const char *name;
    // A pointer to a QString member, so one loop can read or write any of the fifteen fields
    // through l.*c.field.
    QString LabelLayout::*field;
};
const Column Texts[] = {
    { "SpaperW", &LabelLayout::paperWidth },
    { "SpaperH", &LabelLayout::paperLength },
    { "SKpaperT", &LabelLayout::topMargin },
    { "SKpaperD", &LabelLayout::bottomMargin },
    { "SKpaperL", &LabelLayout::leftMargin },
    { "SKpaperR", &LabelLayout::rightMargin },
    { "SSpaperW", &LabelLayout::barLength },
    { "SSpaperH", &LabelLayout::barThickness },
    { "SBHcount", &LabelLayout::labelsPerRow },
    { "SBarR", &LabelLayout::spacingRight },
    { "SBarD", &LabelLayout::spacingDown },
    { "SBarcode", &LabelLayout::labelCount },
    { "SFsize", &LabelLayout::barcodeFontSize },
    { "SFsize1", &LabelLayout::line1FontSize },
    { "SFsize2", &LabelLayout::line2FontSize },
};
} // namespace

std::optional<LabelLayout> loadLabelLayout(Connection &conn)
{
    Recordset rs = conn.query(QStringLiteral("SELECT * FROM tblSetBarcode WHERE PK = 1"));
    // No row 1 gives nullopt, and the window then keeps its design texts.
    if (rs.eof())
        return std::nullopt;
    LabelLayout l;
    for (const Column &c : Texts) {
        const QString name = QString::fromLatin1(c.name);
        // A NULL column leaves the field a null QString, which the window takes as "keep the box's
        // text".
        if (!rs.isNull(name))
            l.*c.field = rs.text(name);
    }
    l.line1Bold = rs.boolean(QStringLiteral("SFbold1"));
    l.line2Bold = rs.boolean(QStringLiteral("SFbold2"));
    return l;
}

void storeLabelLayout(Connection &conn, const LabelLayout &layout)
{
    RowWriter w(conn, QStringLiteral("tblSetBarcode"));
    for (const Column &c : Texts)
        w.set(QString::fromLatin1(c.name), layout.*c.field);
    w.set(QStringLiteral("SFbold1"), layout.line1Bold ? 1 : 0);
    w.set(QStringLiteral("SFbold2"), layout.line2Bold ? 1 : 0);
    // update reports the rows it changed; since the row is never inserted here, anything but 1
    // means row 1 is missing and is thrown as an error.
    if (w.update(QStringLiteral("PK"), 1) != 1)
        throw DbError(LabelText::NoLayoutRow);
}

std::optional<LabelProduct> findLabelProduct(Connection &conn, const QString &code)
{
    // When several products share a code in different letter cases, ORDER BY PK LIMIT 1 picks the
    // one with the lowest PK.
    Recordset rs = conn.query(QStringLiteral("SELECT PDname, PDdes, PDsell FROM tblProduct "
                                             "WHERE PDsn = ?1 COLLATE NOCASE ORDER BY PK LIMIT 1"),
        { trimBlanks(code) });
    if (rs.eof())
        return std::nullopt;
    return LabelProduct { rs.text(QStringLiteral("PDname")), rs.text(QStringLiteral("PDdes")),
        rs.real(QStringLiteral("PDsell")) };
}

QString labelLine1(const LabelProduct &p)
{
    return p.name + QLatin1Char(' ') + p.description;
}

QString labelLine2(const LabelProduct &p)
{
    return QStringLiteral("ราคา ") + Currency::fromDouble(p.price).format()
        + QStringLiteral(" บาท");
}

LabelBoxVerdict checkLabelBox(const LabelBoxRule &rule, const QString &text)
{
    LabelBoxVerdict v { text, QString() };
    // The default is filled in before the range check, so a blank box never raises a message: rule
    // 21.0 in 1..100 with "  " gives "21.0" and no message.
    if (trimBlanks(v.text).isEmpty())
        v.text = rule.defaultText;
    if (rule.ranged) {
        // Val reads only the leading number: "150" in 1..100 gives the message and the default,
        // and "abc" reads as 0, below a least of 1.
        const double n = Val(v.text);
        if (n < rule.least || n > rule.most) {
            v.message = rule.message;
            v.text = rule.defaultText;
        }
    }
    return v;
}
