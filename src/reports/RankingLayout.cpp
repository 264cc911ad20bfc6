/*
 * Builds the ranking's printed layout in the constructor: a header with the title and a dark
 * heading band, one detail row per seller, and a footer with the page number and count.
 * prepareReport sets the paper, the margins, the row count and the title. fetchRow's end test
 * relies on that count, so prepareReport must run before it. formatDetail fills the row that
 * fetchRow stepped to.
 */
#include "RankingLayout.h"
#include "records/Blanks.h"
#include "records/Currency.h"

// Each x becomes one vertical line in formatPageFooter, so the order of the values does not
// matter.
const QList<float> RankingLayout::RuleXs = { 300, 1150, 3710, 9510, 7380, 11630 };

namespace {
// Right-aligned headings end with a no-break space, so their text stays off the column edge, as
// the trailing blank does for the money cells.
const QString kNbsp = QString(QChar(0x00A0));

ReportElement *heading(
    ReportSection *s, const char *name, float left, float width, const QString &text, int alignment)
{
    // Every heading sits at 800, inside the band that starts at 709, in white so it shows against
    // the band's dark grey.
    ReportElement *e = s->addLabel(QString::fromLatin1(name), left, 800, width, 350, text);
    e->alignment = alignment;
    e->foreColor = Qt::white;
    return e;
}

ReportElement *field(ReportSection *s, const char *name, float left, float width, int alignment)
{
    // Fields start at the section's top and are 283 high, the height at which the row's rule is
    // drawn under them.
    ReportElement *e = s->addText(QString::fromLatin1(name), left, 0, width, 283);
    e->alignment = alignment;
    return e;
}
} // namespace

RankingLayout::RankingLayout(const QList<RankingRow> &rows, const RankingRequest &request)
    : m_rows(rows)
    , m_request(request)
{
    ReportSection *h = PageHeader();
    h->height = 1320;
    ReportElement *titleText = h->addLabel(
        QStringLiteral("title"), 0, 0, 11339, 567, QString()); // set when the run starts
    titleText->font.size = 22;
    titleText->alignment = Qt::AlignHCenter;
    ReportElement *band
        = h->addShape(QStringLiteral("headingBand"), 0, 709, 11339, 510, QColor(64, 64, 64));
    band->border = false;
    heading(h, "rankHeading", 0, 850, QStringLiteral("ลำดับ"), Qt::AlignHCenter);
    heading(h, "userHeading", 850, 2552, QStringLiteral("ชื่อผู้ใช้"), Qt::AlignHCenter);
    heading(h, "positionHeading", 3402, 3685, QStringLiteral("ตำแหน่ง(ชื่อ)"), Qt::AlignHCenter);
    heading(
        h, "discountHeading", 7087, 2126, QStringLiteral("ส่วนลดที่ให้ลูกค้า") + kNbsp, Qt::AlignRight);
    heading(
        h, "salesHeading", 9213, 2126, QStringLiteral("ยอดขายหลังหักส่วนลด") + kNbsp, Qt::AlignRight);
    int n = 1;
    // Rules at the four inner column edges, named headingRule1 to headingRule4, run down through
    // the band from 709 to 1200.
    for (float x : { 850.f, 3402.f, 7087.f, 9213.f })
        h->addLine(QStringLiteral("headingRule%1").arg(n++), x, 709, x, 1200);

    ReportSection *d = Detail();
    d->height = 330;
    field(d, "rank", 0, 850, Qt::AlignHCenter)->value = ReportValue::Count;
    field(d, "user", 850, 2552, Qt::AlignHCenter);
    field(d, "position", 3402, 3685, Qt::AlignHCenter);
    field(d, "discount", 7087, 2126, Qt::AlignRight)->value = ReportValue::Money;
    field(d, "sales", 9213, 2126, Qt::AlignRight)->value = ReportValue::Money;
    d->addLine(QStringLiteral("rowRule"), 0, 283, 11339, 283)->lineColor = QColor(128, 128, 128);

    ReportSection *f = PageFooter();
    f->height = 420;
    f->addLine(QStringLiteral("footerRule"), 0, 0, 11340, 0);
    f->addLabel(QStringLiteral("pageCaption"), 0, 100, 500, 283, QStringLiteral("หน้า:"));
    ReportElement *page = f->addText(QStringLiteral("pageNumber"), 500, 100, 425, 283);
    page->field = ReportElement::PageNumber;
    page->alignment = Qt::AlignRight;
    f->addLabel(QStringLiteral("pageOf"), 900, 100, 284, 283, QStringLiteral("/"))->alignment
        = Qt::AlignHCenter;
    f->addText(QStringLiteral("pageCount"), 1134, 100, 567, 283)->field = ReportElement::PageCount;
}

QString RankingLayout::title(const RankingRequest &r)
{
    switch (r.kind) {
    case RankingRequest::Kind::Year:
        return QStringLiteral("ยอดขายของผู้ใช้ทุกคน ในปี ") + r.yearText;
    case RankingRequest::Kind::Month:
        return QStringLiteral("ยอดขายของผู้ใช้ทุกคน เดือน") + r.monthItem + QStringLiteral(" ปี ")
            + r.yearText;
    case RankingRequest::Kind::Week:
        return QStringLiteral("ยอดขายของผู้ใช้ทุกคน ของสัปดาห์นี้ (ย้อนหลัง 7 วัน)");
    }
    return QString(); // every kind is named above
}

void RankingLayout::prepareReport()
{
    PageSettings.paperSize = ReportPageSettings::A4;
    PageSettings.orientation = ReportPageSettings::Portrait;
    PageSettings.topMargin = PageSettings.bottomMargin = 300;
    PageSettings.leftMargin = PageSettings.rightMargin = 300;
    m_rowTotal = int(m_rows.size());
    element(QStringLiteral("title"))->text = title(m_request);
}

void RankingLayout::fetchRow(bool &eof)
{
    ++m_row;
    // With 3 rows, the fourth call makes m_row 4, which is more than 3, and ends the run. So
    // formatDetail only sees m_row from 1 to 3 and reads index m_row - 1.
    eof = m_row > m_rowTotal;
}

void RankingLayout::formatDetail()
{
    const RankingRow &row = m_rows[m_row - 1];
    // The rank is the row's place in the list, which comes highest sales first, so equal totals
    // still get consecutive ranks.
    element(QStringLiteral("rank"))->text = QString::number(m_row);
    element(QStringLiteral("user"))->text = trimBlanks(row.user);
    element(QStringLiteral("position"))->text = trimBlanks(row.position);
    // The discount is whole baht, made a Currency only so it formats like the net amount.
    element(QStringLiteral("discount"))->text
        = Currency::fromWhole(row.discount).format() + QLatin1Char(' ');
    element(QStringLiteral("sales"))->text = row.net.format() + QLatin1Char(' ');
}

void RankingLayout::formatPageFooter()
{
    Canvas.DrawWidth = 1;
    // The canvas draws the column rules for the full height from RuleBottom up to RuleTop on every
    // page, however many rows the page holds.
    for (float x : RuleXs)
        Canvas.DrawLine(x, RuleBottom, x, RuleTop);
}
