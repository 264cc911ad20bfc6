/*
 * Builds the stock report's page design once, in the constructor. On each run it retitles, hides
 * and moves that design's elements for the document the source names, then fills the detail fields
 * row by row. prepareReport reads the document, summary view, goods-received document and row
 * count from the source, then calls goodsReceived, stockList or summary. fetchRow steps a 1-based
 * row counter up to that count, and formatDetail copies that row's texts into the detail elements.
 * Every row reuses the same elements, so a row that changes a font or a visibility must set it
 * back for the next row.
 */
#include "stock/StockReportLayout.h"
#include "platform/ui/Clock.h"
#include "records/Blanks.h"
#include "records/DateText.h"
#include "stock/GoodsReceivedDocument.h"
#include "stock/StockReportSource.h"

// The column rules of design() shifted by the 300-twip left margin: afterNameRule at 4252 stands
// at 4252 + 300 = 4552 from the paper's edge. The first and last entries sit near the band's outer
// edges, 0 and 11339.
const QList<float> StockReportLayout::SeparatorsAll
    = { 300, 2140, 4552, 7110, 7950, 8940, 10080, 11630 };
// The brief summary keeps only the edges and the rules after its first three columns, because it
// hides the rules after quantity, unit and price.
const QList<float> StockReportLayout::SeparatorsBrief = { 300, 2140, 4552, 7110, 11630 };

namespace {

constexpr int Left = Qt::AlignLeft;
constexpr int Centre = Qt::AlignHCenter;
constexpr int Right = Qt::AlignRight;
// The right end of the row and footer rules, equal to the column header band's width.
constexpr float RuleRight = 11339;
const QColor Grey(128, 128, 128);

// Adds a named text element in the report's face at 14.5 points; designed is its design-time text,
// which a run may replace.
ReportElement *text(ReportSection *s, const char *name, float left, float top, float width,
    float height, int alignment, const QString &designed = QString())
{
    ReportElement *e = s->addText(QString::fromLatin1(name), left, top, width, height, designed);
    e->font.family = QStringLiteral("Browallia New");
    e->font.size = 14.5;
    e->alignment = alignment;
    return e;
}

// The width a text takes on one line, in twips.
double textWidth(const QString &s, const ReportFont &font)
{
    // The text is laid out right-aligned in a box far wider than any line, so it never wraps and
    // its first line starts at Box minus its width: a 3000-twip text starts at x = 997000.
    constexpr double Box = 1e6;
    QVector<TextLine> lines;
    layoutText(s, font, 0, 0, Box, Right, false, &lines);
    return lines.isEmpty() ? 0 : Box - lines.first().origin.x();
}

// Browallia New is drawn through a wider substitute face: a line that the shop's font would
// hold on one line is drawn smaller rather than cut where it wraps.
void fitOnOneLine(ReportElement *e)
{
    // Shrinks in half-point steps and stops at 8 points even if the text still overflows: from
    // 14.5 that is at most 13 steps.
    while (e->font.size > 8 && textWidth(e->text, e->font) > e->width)
        e->font.size -= 0.5;
}

} // namespace

StockReportLayout::StockReportLayout(const StockReportSource &source)
    : m_source(source)
{
    // The design is built once here; each run's prepareReport then changes it in place.
    design();
}

QString StockReportLayout::moneyLine(
    const QString &cost, const QString &discount, const QString &sales, const QString &profit)
{
    // The four amounts in the order given, bracketed and divided by bars; summary() puts this on
    // the heading line of the detailed and brief views.
    return QStringLiteral("[ ต้นทุนสินค้า : ") + cost + QStringLiteral("  |  ส่วนลดรวม : ") + discount
        + QStringLiteral("  |  รวมยอดขาย (ไม่หักต้นทุน) : ") + sales
        + QStringLiteral("  |  กำไรหลังหักต้นทุน : ") + profit + QStringLiteral(" ]");
}

void StockReportLayout::design()
{
    PageSettings.paperSize = ReportPageSettings::A4;
    PageSettings.orientation = ReportPageSettings::Portrait;
    PageSettings.leftMargin = PageSettings.rightMargin = 300;
    PageSettings.topMargin = PageSettings.bottomMargin = 300;

    ReportSection *h = PageHeader();
    h->height = 1080;
    text(h, "headingLine", 0, 142, 11197, 425, Left, QStringLiteral("วันที่ทำรายการ"));
    text(h, "documentNumberLine", 1701, 142, 9638, 425, Right, QStringLiteral("เลขที่ใบส่งของ :"));
    // The grey band behind the column headers, 425 twips tall from 567, so it ends at 992, where
    // the column rules also end.
    ReportElement *band = h->addShape(
        QStringLiteral("columnHeaderBand"), 0, 567, 11339, 425, QColor(226, 226, 226));
    band->border = true;
    band->lineWeight = 0;
    text(h, "codeHeader", 0, 650, 1843, 283, Centre, QStringLiteral("รหัส (บาร์โค๊ด)"));
    text(h, "nameHeader", 1930, 650, 2126, 283, Left, QStringLiteral("ชื่อสินค้า"));
    text(h, "descriptionHeader", 4350, 650, 2267, 283, Left, QStringLiteral("รายละเอียด"));
    text(h, "quantityHeader", 6803, 650, 851, 283, Centre, QStringLiteral("จำนวน"));
    text(h, "unitHeader", 7654, 650, 992, 283, Centre, QStringLiteral("หน่วยนับ"));
    text(h, "priceHeader", 8646, 650, 1134, 283, Centre, QStringLiteral("ราคาทุน"));
    text(h, "amountHeader", 9780, 650, 1417, 283, Right, QStringLiteral("รวมจำนวนเงิน"));
    // The rules after each column's header.
    const std::pair<const char *, float> columnRules[] = { { "afterCodeRule", 1843 },
        { "afterNameRule", 4252 }, { "afterDescriptionRule", 6803 }, { "afterQuantityRule", 7654 },
        { "afterUnitRule", 8646 }, { "afterPriceRule", 9780 } };
    for (const auto &[name, x] : columnRules)
        h->addLine(QString::fromLatin1(name), x, 567, x, 992);

    ReportSection *d = Detail();
    d->height = 315;
    text(d, "codeField", 0, 0, 1800, 283, Centre);
    text(d, "nameField", 1900, 0, 2250, 283, Left);
    text(d, "descriptionField", 4300, 0, 2267, 283, Left);
    text(d, "quantityField", 6803, 0, 851, 283, Centre);
    text(d, "unitField", 7660, 0, 980, 283, Centre);
    text(d, "priceField", 8646, 0, 1134, 283, Centre);
    text(d, "amountField", 9780, 0, 1400, 283, Right);
    // A right-aligned field spanning the unit, price and amount columns (6850 to 11200), hidden
    // until a detailed summary's receipt header row shows its net text in it.
    ReportElement *net = text(d, "receiptNetField", 6850, 0, 4350, 283, Right);
    net->font.size = 13;
    net->visible = false;
    // Drawn at the fields' bottom edge, 283, which leaves 32 twips of the 315-twip row below it.
    d->addLine(QStringLiteral("rowRule"), 0, 283, RuleRight, 283)->lineColor = Grey;

    ReportSection *f = PageFooter();
    f->height = 435;
    f->addLine(QStringLiteral("footerRule"), 0, 0, RuleRight, 0)->lineColor = Grey;
    text(f, "pageCaption", 0, 142, 500, 283, Left, QStringLiteral("หน้า:"));
    text(f, "pageNumber", 500, 142, 425, 283, Right)->field = ReportElement::PageNumber;
    text(f, "pageOfCaption", 900, 142, 284, 283, Centre, QStringLiteral("/"));
    text(f, "pageCount", 1134, 142, 567, 283, Left)->field = ReportElement::PageCount;
    // The remark and the total share one line: the remark runs from 1843, the total is
    // right-aligned to 11197, and each document shows one or both.
    text(f, "remarkLine", 1843, 142, 6236, 283, Left, QStringLiteral("หมายเหตุ"));
    text(f, "totalLine", 1843, 142, 9354, 283, Right, QStringLiteral("ยอดต้นทุนทั้งหมด"));
}

ReportElement *StockReportLayout::e(const char *name) const
{
    return element(QString::fromLatin1(name));
}

void StockReportLayout::prepareReport()
{
    PageSettings.paperSize = ReportPageSettings::A4;
    PageSettings.orientation = ReportPageSettings::Portrait;
    PageSettings.leftMargin = PageSettings.rightMargin = 300;
    PageSettings.topMargin = PageSettings.bottomMargin = 300;
    e("codeField")->text.clear();

    m_printed = m_source.document();
    m_mode = m_source.summaryMode();
    m_received = m_source.goodsReceived();
    // For the goods-received document the count comes from its own lines rather than rowCount(),
    // and it is zero when the source has no document.
    m_rowTotal = m_source.rowCount();
    if (m_printed == StockDocument::GoodsReceived)
        m_rowTotal = m_received ? m_received->lines().lineCount() : 0;
    switch (m_printed) {
    case StockDocument::GoodsReceived:
        goodsReceived();
        break;
    case StockDocument::StockList:
        stockList();
        break;
    case StockDocument::SalesSummary:
        summary();
        break;
    default:
        break;
    }
}

void StockReportLayout::goodsReceived()
{
    // With no document, the date and the number print empty between the brackets.
    const QDateTime begun = m_received ? m_received->begun() : QDateTime();
    e("headingLine")->text
        = QStringLiteral("วันเวลาที่ทำรายการ    [ ") + DateText::display(begun) + QStringLiteral(" ]");
    e("documentNumberLine")->text = QStringLiteral("อัพเดทสต๊อก เลขที่    [ ")
        + (m_received ? m_received->number() : QString()) + QStringLiteral(" ]");
    e("quantityField")->value = ReportValue::Count; // quantity
    e("priceField")->value = ReportValue::Money; // cost
    e("amountField")->value = ReportValue::Money; // line total
}

void StockReportLayout::stockList()
{
    e("headingLine")->text = QStringLiteral("วันเวลาที่ทำรายการ    [ ")
        + DateText::display(Clock::now()) + QStringLiteral(" ]");
    // The stock list has no document number, remark or total, so those lines are hidden and the
    // three right-hand headers are renamed for stock, price and place.
    e("documentNumberLine")->visible = false;
    e("quantityHeader")->text = QStringLiteral(" คงเหลือ");
    e("priceHeader")->text = QStringLiteral("ราคาขาย");
    e("amountHeader")->text = QStringLiteral("สถานที่จัดเก็บ");
    e("remarkLine")->visible = false;
    e("totalLine")->visible = false;
    e("quantityField")->value = ReportValue::Count; // stock on hand
    e("priceField")->value = ReportValue::Money; // price
}

void StockReportLayout::summary()
{
    using T = StockReportSource::Text;
    e("documentNumberLine")->visible = false;
    const QString title = m_source.text(T::Title);
    const QString money = moneyLine(m_source.text(T::Cost), m_source.text(T::Discount),
        m_source.text(T::Sales), m_source.text(T::Profit));
    e("remarkLine")->visible = false;
    // Each view retitles the shared header columns to match the fields formatDetail fills for it.
    // In best sellers, for example, the sold count prints in the price column and the unit in the
    // amount column, with the quantity and unit fields hidden.
    switch (m_mode) {
    case SummaryMode::Detailed:
        e("headingLine")->text = money;
        e("quantityHeader")->text = QStringLiteral("ขายได้");
        e("unitHeader")->text = QStringLiteral("ราคาทุน");
        e("priceHeader")->text = QStringLiteral("ราคาขาย");
        e("totalLine")->text = title;
        e("quantityField")->value = ReportValue::Count; // sold
        for (const char *name : { "unitField", "priceField", "amountField" }) // cost, price, amount
            e(name)->value = ReportValue::Money;
        break;
    case SummaryMode::BestSellers:
        e("headingLine")->text = title;
        e("quantityHeader")->text = QStringLiteral("ราคาทุน");
        e("unitHeader")->text = QStringLiteral("ราคาขาย");
        e("priceHeader")->text = QStringLiteral("ขายได้");
        e("amountHeader")->text = QStringLiteral("หน่วยนับ");
        e("quantityField")->visible = false;
        e("unitField")->visible = false;
        e("totalLine")->visible = false;
        e("priceField")->value = ReportValue::Count; // sold
        break;
    case SummaryMode::Brief: {
        e("headingLine")->text = money;
        e("codeHeader")->text = m_source.columnOneHeader();
        ReportElement *discount = e("nameHeader");
        discount->text = QStringLiteral("ส่วนลด (บาท)");
        discount->alignment = Right;
        ReportElement *total = e("descriptionHeader");
        total->text = QStringLiteral("ยอดรวม (บาท)");
        total->alignment = Right;
        for (const char *name :
            { "quantityHeader", "unitHeader", "priceHeader", "afterQuantityRule", "afterUnitRule",
                "afterPriceRule", "quantityField", "priceField", "amountField" })
            e(name)->visible = false;
        ReportElement *net = e("amountHeader");
        net->text = QStringLiteral("หักส่วนลดเหลือ (บาท)");
        // The net header and the unit field move to span 6850 to 11200, the same span as
        // receiptNetField, so the net fills the space of the three hidden columns.
        net->left = 6850;
        net->width = 4350;
        e("nameField")->alignment = Right;
        e("descriptionField")->alignment = Right;
        ReportElement *unit = e("unitField");
        unit->alignment = Right;
        unit->left = 6850;
        unit->width = 4350;
        for (const char *name :
            { "nameField", "descriptionField", "unitField" }) // discount, total, net
            e(name)->value = ReportValue::Money;
        e("totalLine")->text = title;
        break;
    }
    }
    // Only the heading line is fitted, since it may carry the long money line or the title; the
    // other texts keep their sizes.
    fitOnOneLine(e("headingLine"));
}

void StockReportLayout::fetchRow(bool &eof)
{
    // Rows are 1-based: from zero, the first call reads row 1, and with a total of 3 the fourth
    // call sets eof; a total of zero ends at once.
    ++m_rowNo;
    eof = m_rowNo > m_rowTotal;
}

// A received line as the stock update window shows it: whole units, money to the satang.
void StockReportLayout::formatReceivedLine()
{
    // m_rowNo is the 1-based number fetchRow stepped to.
    const ReceivedLine &line = m_received->lines().line(m_rowNo);
    e("codeField")->text = trimBlanks(line.code);
    e("nameField")->text = trimBlanks(line.name);
    e("descriptionField")->text = trimBlanks(line.description);
    e("quantityField")->text = QString::number(line.quantity);
    e("unitField")->text = line.unit;
    e("priceField")->text = line.cost.format();
    e("amountField")->text = line.amount().format();
}

void StockReportLayout::formatDetail()
{
    if (m_printed == StockDocument::GoodsReceived) {
        formatReceivedLine();
        return;
    }
    const StockReportRow row = m_source.row(m_rowNo);
    ReportElement *code = e("codeField"), *name = e("nameField"),
                  *description = e("descriptionField");
    // In the brief view every row is a receipt or a day; in the detailed view only rows marked
    // receiptHeader are.
    const bool receiptHeader = m_printed == StockDocument::SalesSummary
        && (m_mode == SummaryMode::Brief || (m_mode == SummaryMode::Detailed && row.receiptHeader));
    // A receipt's number, discount and total stand where a product's code, name and
    // description do.
    code->text = trimBlanks(receiptHeader ? row.receipt : row.code);
    name->text = trimBlanks(receiptHeader ? row.discount : row.name);
    description->text = trimBlanks(receiptHeader ? row.total : row.description);
    switch (m_printed) {
    case StockDocument::StockList:
        // In the stock list the amount column shows the storage place.
        e("quantityField")->text = row.quantity;
        e("unitField")->text = row.unit;
        e("priceField")->text = row.price;
        e("amountField")->text = row.place;
        return;
    case StockDocument::SalesSummary:
        break;
    default:
        return;
    }
    switch (m_mode) {
    case SummaryMode::Detailed: {
        ReportElement *unit = e("unitField"), *net = e("receiptNetField");
        e("quantityField")->text = row.quantity;
        e("priceField")->text = row.price;
        e("amountField")->text = row.amount;
        if (receiptHeader) {
            // Header rows print smaller and bold; the else branch restores 14 points and plain
            // text, so the next sale line is not left bold.
            for (ReportElement *f : { code, name, description }) {
                f->font.size = 13;
                f->font.bold = true;
            }
            unit->font.size = 13;
            unit->visible = false;
            net->visible = true;
            net->text = trimBlanks(row.net);
        } else {
            // The unit field, which shows the cost here, keeps the size the last header row
            // gave it.
            for (ReportElement *f : { code, name, description }) {
                f->font.size = 14;
                f->font.bold = false;
            }
            unit->text = row.cost;
            unit->visible = true;
            net->visible = false;
        }
        break;
    }
    case SummaryMode::BestSellers:
        // Best sellers print the sold count under the price column and the unit under the amount
        // column, matching the headers summary() set.
        e("priceField")->text = row.quantity;
        e("amountField")->text = row.unit;
        break;
    case SummaryMode::Brief:
        // The net goes in the unit field, which summary() moved to span the three hidden columns.
        e("unitField")->text = trimBlanks(row.net);
        break;
    }
}

void StockReportLayout::formatPageFooter()
{
    Canvas.DrawWidth = 1;
    if (m_printed == StockDocument::GoodsReceived) {
        const QString remark = m_received ? m_received->remark() : QString();
        // With no document, the remark is empty and the total is a default Currency.
        const Currency total = m_received ? m_received->lines().total() : Currency();
        e("remarkLine")->text = QStringLiteral("หมายเหตุ [ ") + remark + QStringLiteral(" ]");
        e("totalLine")->text
            = QStringLiteral("ยอดต้นทุนทั้งหมด [ ") + total.format() + QStringLiteral(" ] บาท");
    }
    const bool brief = m_printed == StockDocument::SalesSummary && m_mode == SummaryMode::Brief;
    // The separators run between SeparatorBottom and SeparatorTop, 16090 and 1000 twips, on every
    // page whose footer is formatted.
    for (float x : brief ? SeparatorsBrief : SeparatorsAll)
        Canvas.DrawLine(x, SeparatorBottom, x, SeparatorTop);
}
