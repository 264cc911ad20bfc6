/*
 * Checks a product entry before it is stored, in the editor's order: a code, a name and a normal
 * price are required, a hand-typed code may not hold "PD-", untouched number boxes get defaults,
 * every other number box must read as a number, the code must not be another product's, and
 * finally the code, name and description are cleaned. check works on a copy of the entry held in
 * its Verdict and stops at the first refusal, so defaults written before a later refusal stay in
 * Verdict::entry. value then reads the accepted texts into a ProductValue with the same parsers
 * the checks used.
 */
#include "stock/ProductSaveRules.h"
#include "records/Blanks.h"
#include "records/TypedText.h"
#include "records/Val.h"
#include "shell/Messages.h"

#include <QRegularExpression>

namespace ProductSaveRules {

namespace {

// Refusals of the save (the editor shows them with the title "รายงานสถานะ").
const QString kCodeEmpty = QStringLiteral("กรุณาระบุ ( รหัสสินค้า (บาร์โค้ด) ) ที่ต้องการ  ก่อนเริ่มบันทึก");
// Shown when a hand-typed code holds "PD-" or "pd-"; check also empties the code box before
// returning this refusal.
const QString kCodePrefix
    = QStringLiteral("ในการระบุ รหัสเอง ไม่สามารถ มีคำว่า ( PD- ) ได้ โปรดตั้งเป็นอย่างอื่น  ....");
const QString kNameEmpty = QStringLiteral("กรุณาระบุ ( ชื่อสินค้า ) ที่ต้องการ  ก่อนเริ่มบันทึก");
const QString kPriceEmpty = QStringLiteral("กรุณาระบุ ( ราคาขายปกติ ) ที่ต้องการ  ก่อนเริ่มบันทึก");
// The code named here is the one check passes in: trimmed and cleaned, as it would be stored.
QString codeInUse(const QString &code)
{
    return QStringLiteral("มี รหัสสินค้า [  ") + code + QStringLiteral("  ] อยู่ในระบบแล้ว กรุณาแก้ไขใหม่..");
}
// The caption comes from caption(), so the refusal names the box as the editor labels it.
QString notANumber(const QString &caption)
{
    return QStringLiteral("ช่อง ( ") + caption
        + QStringLiteral(" ) ต้องเป็นตัวเลขที่ถูกต้อง กรุณาแก้ไข  ก่อนเริ่มบันทึก");
}

// The code, name and description lose every ' % and *, as the shop's searches do.
QString cleaned(QString s)
{
    return cleanTyped(std::move(s));
}

bool parseWhole(const QString &text, qint64 *out)
{
    // Only an optional minus and digits pass, after trimming: " 12 " gives 12, while "+3", "1 2"
    // and "12.0" give false. A digit run too long for qint64 passes the pattern but fails
    // toLongLong, so it returns false and out is left as it was.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    const QString t = trimBlanks(text);
    if (!whole.match(t).hasMatch())
        return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // out may be null when only the answer is wanted, as check does for the whole-number boxes.
    if (ok && out)
        *out = v;
    return ok;
}

// How a price box's text reads: money, no number a price column takes, or a number beyond
// what money holds.
enum class PriceText { Money, NoNumber, BeyondMoney };
PriceText readMoney(const QString &text, Currency *out)
{
    // Digits with an optional point and decimals, or a point followed by digits: "12", "12.",
    // "12.50" and ".5" pass, while "." alone and "1,000" do not. A text longer than 15 characters
    // reads as no number before Currency::parse is tried.
    static const QRegularExpression money(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString t = trimBlanks(text);
    if (!money.match(t).hasMatch() || t.size() > 15)
        return PriceText::NoNumber;
    std::optional<Currency> c;
    try {
        c = Currency::parse(t);
    } catch (const MoneyOutOfRange &) {
        return PriceText::BeyondMoney;
    }
    // parse may still turn the text down by returning no value, which reads as no number.
    if (!c)
        return PriceText::NoNumber;
    if (out)
        *out = *c;
    return PriceText::Money;
}

// Used by value: a box that does not read as money leaves its ProductValue field as it was
// constructed.
bool parseMoney(const QString &text, Currency *out)
{
    return readMoney(text, out) == PriceText::Money;
}

// These three boxes are read with parseWhole; every other number box is read as money.
bool isWhole(Field field)
{
    return field == Field::Stock || field == Field::LowLimit || field == Field::WholesaleQuantity;
}

// The number boxes in the order the checks name them.
const Field kNumbers[] = { Field::Stock, Field::Price, Field::Cost, Field::LowLimit,
    Field::Special1, Field::Special2, Field::WholesaleQuantity, Field::WholesalePrice };

// Takes the verdict by value, so whatever the caller already wrote into v.entry (defaults, a
// cleared code) goes back with the message and the box to focus.
Verdict refused(Verdict v, const QString &message, Field focus)
{
    v.refusal = message;
    v.focus = focus;
    return v;
}

} // namespace

QString &Entry::text(Field field)
{
    return const_cast<QString &>(std::as_const(*this).text(field));
}

const QString &Entry::text(Field field) const
{
    switch (field) {
    case Field::Code:
        return code;
    case Field::Name:
        return name;
    case Field::Description:
        return description;
    case Field::Stock:
        return stock;
    case Field::Price:
        return price;
    case Field::Cost:
        return cost;
    case Field::LowLimit:
        return lowLimit;
    case Field::Special1:
        return special1;
    case Field::Special2:
        return special2;
    case Field::WholesaleQuantity:
        return wholesaleQuantity;
    case Field::WholesalePrice:
        return wholesalePrice;
    }
    return code; // every field is named above
}

QString caption(Field field)
{
    switch (field) {
    case Field::Code:
        return QStringLiteral("รหัสสินค้า (บาร์โค้ด)");
    case Field::Name:
        return QStringLiteral("ชื่อสินค้า");
    case Field::Description:
        return QStringLiteral("รายละเอียดสินค้า");
    case Field::Stock:
        return QStringLiteral("คงเหลือเริ่มต้น");
    case Field::Price:
        return QStringLiteral("ราคาขายปกติ (บาท)");
    case Field::Cost:
        return QStringLiteral("ราคาต้นทุน (บาท)");
    case Field::LowLimit:
        return QStringLiteral("เตือนเมื่อสินค้าเหลือน้อยกว่า");
    case Field::Special1:
        return QStringLiteral("ราคาขายพิเศษ 1 (บาท)");
    case Field::Special2:
        return QStringLiteral("ราคาขายพิเศษ 2 (บาท)");
    case Field::WholesaleQuantity:
        return QStringLiteral("เมื่อซื้อครบ (?) ได้ราคาส่ง");
    case Field::WholesalePrice:
        return QStringLiteral("กำหนดราคาส่ง");
    }
    return QString(); // every field is named above
}

// v.entry is the copy the checks change and e refers to it, so the defaults, the cleared code and
// the cleaning land in the returned verdict and never in the caller's entry.
Verdict check(const Entry &entry, ProductStore &store)
{
    Verdict v;
    v.entry = entry;
    Entry &e = v.entry;

    // 1. to 4.: what the save requires. A code or name of nothing but ' % * is empty.
    if (trimBlanks(cleaned(e.code)).isEmpty())
        return refused(v, kCodeEmpty, Field::Code);
    // Only a hand-typed code is checked for the prefix; a stored program-made code, or a new
    // product with the automatic-code switch on, is left as it is. The test runs on the cleaned
    // code, so "P%D-" counts as "PD-".
    if (!e.storedAutoCode && !e.autoCode) {
        const QString code = cleaned(e.code);
        if (code.contains(QLatin1String("pd-")) || code.contains(QLatin1String("PD-"))) {
            v.clearsCode = true;
            e.code.clear();
            return refused(v, kCodePrefix, Field::Code);
        }
    }
    if (trimBlanks(cleaned(e.name)).isEmpty())
        return refused(v, kNameEmpty, Field::Name);
    // The price is only required here; whether it reads as money is checked with the other number
    // boxes. A lone point is treated as no price.
    const QString price = trimBlanks(e.price);
    if (price.isEmpty() || price == QLatin1String("."))
        return refused(v, kPriceEmpty, Field::Price);

    // 5. Defaults, in this order. What the owner typed is checked first: a bad normal price
    // must not be copied into boxes the owner never touched.
    auto empty = [&](Field f) { return trimBlanks(e.text(f)).isEmpty(); };
    // zero matches only the exact text "0", while zeroNumber goes by Val's reading; cost and the
    // special and wholesale prices accept either test, the wholesale quantity only the exact "0".
    auto zero = [&](Field f) { return trimBlanks(e.text(f)) == QLatin1String("0"); };
    auto zeroNumber = [&](Field f) { return Val(trimBlanks(e.text(f))) == 0; };
    // Built in the order Stock, Cost, LowLimit, WholesaleQuantity, WholesalePrice, Special2,
    // Special1; the defaults are written and reported in that same order.
    QList<Field> defaulted;
    if (empty(Field::Stock))
        defaulted << Field::Stock;
    if (empty(Field::Cost) || zeroNumber(Field::Cost))
        defaulted << Field::Cost;
    if (empty(Field::LowLimit))
        defaulted << Field::LowLimit;
    if (empty(Field::WholesaleQuantity) || zero(Field::WholesaleQuantity))
        defaulted << Field::WholesaleQuantity;
    for (Field f : { Field::WholesalePrice, Field::Special2, Field::Special1 })
        if (empty(f) || zero(f) || zeroNumber(f))
            defaulted << f;
    // A text no column could hold is named before the confirmation.
    for (Field f : kNumbers) {
        // A box about to get its default is not read, so an empty or zero box never refuses the
        // save.
        if (defaulted.contains(f))
            continue;
        // A whole-number box has no "beyond money" outcome: a count too large for qint64 reads as
        // no number.
        const PriceText read = isWhole(f)
            ? (parseWhole(e.text(f), nullptr) ? PriceText::Money : PriceText::NoNumber)
            : readMoney(e.text(f), nullptr);
        if (read == PriceText::BeyondMoney)
            return refused(v, Msg::MoneyTooLarge, f);
        if (read != PriceText::Money)
            return refused(v, notANumber(caption(f)), f);
    }
    // Written only after every typed number has passed. The wholesale quantity becomes "5", the
    // wholesale and special prices copy the normal price text untrimmed, and stock, cost and low
    // limit become "0"; a price typed as " 25 " with Special1 left empty writes " 25 " into
    // Special1.
    for (Field f : std::as_const(defaulted))
        e.text(f) = f == Field::WholesaleQuantity ? QStringLiteral("5")
            : f == Field::WholesalePrice || f == Field::Special2 || f == Field::Special1
            ? e.price
            : QStringLiteral("0");
    v.defaulted = defaulted;

    // 6. The code another product already has, on the code as it will be stored; a changed
    // product is no duplicate of itself.
    if (e.code != e.loadedCode) {
        // The comparison is on the raw texts: for a new product loadedCode is empty, so any code
        // is counted, and a loaded code changed even by one blank is counted again.
        int others = 0;
        try {
            // The count uses the code as step 7 will store it, and the product's own pk goes along
            // so it is not counted as its own duplicate.
            others = store.countCode(trimBlanks(cleaned(e.code)), e.pk);
        } catch (const DbError &failure) {
            // A failed count is not a refusal: refusal stays empty, failure carries the error, and
            // mayBeStored returns false.
            v.failure = failure;
            return v;
        }
        if (others > 0)
            return refused(v, codeInUse(trimBlanks(cleaned(e.code))), Field::Code);
    }

    // 7. Cleaning.
    for (Field f : { Field::Code, Field::Name, Field::Description })
        e.text(f) = cleaned(e.text(f));
    v.cleaned = true;
    return v;
}

// Reads the texts again instead of carrying numbers from check, so it expects an entry check has
// accepted; a box that fails its parser leaves its field unchanged.
ProductValue value(const Entry &e)
{
    ProductValue p;
    p.pk = e.pk;
    p.autoCode = e.autoCode;
    p.code = trimBlanks(e.code);
    p.name = trimBlanks(e.name);
    p.description = trimBlanks(e.description);
    p.group = e.group;
    p.place = e.place;
    p.unit = e.unit;
    qint64 n = 0;
    parseWhole(e.stock, &p.stock);
    parseMoney(e.cost, &p.cost);
    parseMoney(e.price, &p.sell);
    parseWhole(e.lowLimit, &p.lowLimit);
    parseMoney(e.special1, &p.special1);
    parseMoney(e.special2, &p.special2);
    p.wholesale = e.wholesale;
    // Only the wholesale quantity goes through n, so a text that is no whole number leaves
    // p.wholesaleQty as constructed.
    if (parseWhole(e.wholesaleQuantity, &n))
        p.wholesaleQty = n;
    parseMoney(e.wholesalePrice, &p.wholesalePrice);
    p.picture = e.picture;
    return p;
}

} // namespace ProductSaveRules
