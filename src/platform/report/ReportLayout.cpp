/*
 * Builds a ReportDocument from the layout's five sections. Each visible element becomes a compact
 * step whose text, style, picture or bars live in a ReportStore that every page shares, and the
 * steps are placed on pages. run() opens the first page with its page header, places the group
 * header, fetches rows and places the detail in columns until end of data, then places the group
 * footer; each page is closed with its footer at footerTop(). Page-count texts get a mark and are
 * filled in once the total is known. The layout then lets go of the store, leaving the pages as
 * its only holders.
 */
#include "platform/report/ReportLayout.h"
#include "platform/barcode/Barcode.h"
#include "platform/report/PrintSink.h"

#include "platform/report/ReportStore.h"

namespace {
// A pen or bar "pixel" of the report layouts: 1/96 inch.
constexpr double TwipsPerPixel = 15.0;
// Stands for the page count until the run is over.
const QString PageCountMark = QStringLiteral("\x01pages");
} // namespace

void ReportElement::setLine(float ax1, float ay1, float ax2, float ay2)
{
    x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
    // The box spans both ends whatever their order: (100,50)-(20,80) gives left 20, top 50, width
    // 80, height 30, while x1..y2 keep the direction.
    left = qMin(ax1, ax2), top = qMin(ay1, ay2);
    width = qAbs(ax2 - ax1), height = qAbs(ay2 - ay1);
}

ReportElement *ReportSection::add(std::unique_ptr<ReportElement> e)
{
    // The section owns the element; the returned pointer stays valid while the section lives,
    // because it points at the heap object and not into the vector.
    m_elements.push_back(std::move(e));
    return m_elements.back().get();
}

ReportElement *ReportSection::addText(
    const QString &name, float left, float top, float width, float height, const QString &text)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Text, name);
    e->left = left, e->top = top, e->width = width, e->height = height;
    e->text = text;
    return add(std::move(e));
}

ReportElement *ReportSection::addLine(const QString &name, float x1, float y1, float x2, float y2)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Line, name);
    e->setLine(x1, y1, x2, y2);
    return add(std::move(e));
}

ReportElement *ReportSection::addShape(
    const QString &name, float left, float top, float width, float height, const QColor &fill)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Shape, name);
    e->left = left, e->top = top, e->width = width, e->height = height;
    e->backColor = fill;
    // Shapes added here are plain fills without an outline.
    e->border = false;
    return add(std::move(e));
}

ReportElement *ReportSection::addPicture(
    const QString &name, float left, float top, float width, float height, const QImage &picture)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Picture, name);
    e->left = left, e->top = top, e->width = width, e->height = height;
    e->picture = picture;
    return add(std::move(e));
}

ReportElement *ReportSection::addBarcode(
    const QString &name, float left, float top, float width, float height, int style)
{
    auto e = std::make_unique<ReportElement>(ReportElement::Barcode, name);
    e->left = left, e->top = top, e->width = width, e->height = height;
    e->style = style;
    return add(std::move(e));
}

ReportElement *ReportSection::element(const QString &name) const
{
    // The first element with the name wins; a later one with the same name is never found here.
    for (const auto &e : m_elements)
        if (e->name == name)
            return e.get();
    return nullptr;
}

QSizeF ReportPageSettings::paper() const
{
    QSizeF s;
    switch (paperSize) {
    case A4:
        s = QSizeF(210.0 / 25.4 * TwipsPerInch, 297.0 / 25.4 * TwipsPerInch);
        break;
    case Custom:
        s = QSizeF(paperWidth, paperHeight);
        break;
    default:
        // Any other paper is 12240 x 15840 twips, matching the Letter that pageSize() returns for
        // it.
        s = QSizeF(12240, 15840);
        break;
    }
    // paper() applies the orientation, but pageSize() does not; run() stores both so a printer is
    // asked for the unturned paper plus its orientation.
    if (orientation == Landscape)
        s.transpose();
    return s;
}

QPageSize ReportPageSettings::pageSize() const
{
    switch (paperSize) {
    case A4:
        return QPageSize(QPageSize::A4);
    case Custom:
        // ExactMatch keeps a custom size as given instead of letting Qt snap it to a nearby
        // standard paper.
        return QPageSize(QSizeF(paperWidth, paperHeight) / TwipsPerPoint, QPageSize::Point,
            QString(), QPageSize::ExactMatch);
    default:
        return QPageSize(QPageSize::Letter);
    }
}

double ReportPageSettings::columnWidth(int columns, double spacing) const
{
    // Fewer than one column counts as one, and a negative width becomes 0. Example: printable
    // width 10000, 3 columns, spacing 200 gives (10000 - 400) / 3 = 3200.
    columns = qMax(1, columns);
    return qMax(0.0, (printableWidth() - (columns - 1) * spacing) / columns);
}

void ReportLayout::PageCanvas::DrawLine(float ax1, float ay1, float ax2, float ay2)
{
    // With no page open, as before run() starts or after it ends, the line is dropped.
    if (!page)
        return;
    // DrawWidth is in layout pixels of 1/96 inch (15 twips each); a negative width becomes 0, the
    // thinnest line the device draws.
    page->ops.addLine(
        QLineF(ax1, ay1, ax2, ay2), ForeColor, qMax(0.0, double(DrawWidth)) * TwipsPerPixel);
}

ReportLayout::ReportLayout()
{
    // The five sections are created in the order they stand on a page.
    m_sections[0] = std::make_unique<ReportSection>(ReportSection::PageHeader, "PageHeader", 0);
    m_sections[1] = std::make_unique<ReportSection>(ReportSection::GroupHeader, "GroupHeader1", 0);
    m_sections[2] = std::make_unique<ReportSection>(ReportSection::Detail, "Detail", 0);
    m_sections[3] = std::make_unique<ReportSection>(ReportSection::GroupFooter, "GroupFooter1", 0);
    m_sections[4] = std::make_unique<ReportSection>(ReportSection::PageFooter, "PageFooter", 0);
}

ReportLayout::~ReportLayout() = default;

ReportElement *ReportLayout::element(const QString &name) const
{
    for (const auto &s : m_sections)
        if (ReportElement *e = s->element(name))
            return e;
    return nullptr;
}

void ReportLayout::initialize()
{
    // prepareReport() runs once, however often initialize() or run() is called.
    if (m_initialized)
        return;
    m_initialized = true;
    prepareReport();
}

// Lays the section out with its top left corner at (0, 0): its steps, and its height.
double ReportLayout::layoutSection(ReportSection *s, QVector<PlacedStep> &steps)
{
    ReportStore &store = *m_store;
    // The buffer is reused across sections, so the previous section's steps must go first.
    steps.clear();
    double h = s->height;
    for (const auto &ep : s->elements()) {
        const ReportElement &e = *ep;
        // A hidden element leaves no step at all.
        if (!e.visible)
            continue;
        PlacedStep placed;
        PageSteps::Step &step = placed.step;
        step.x = double(e.left);
        step.y = double(e.top);
        StepStyle st;
        st.width = e.width;
        st.height = e.height;
        switch (e.kind) {
        case ReportElement::Text: {
            st.kind = DrawOp::Text;
            QString text = e.text;
            // The page number is read while the section is laid out, so a header or footer shows
            // the page being built.
            if (e.field == ReportElement::PageNumber)
                text = QString::number(pageNumber());
            else if (e.field == ReportElement::PageCount) {
                text = PageCountMark; // filled in when the run is over
                placed.pageCount = true;
            }
            st.font = store.font(e.font);
            st.alignment = e.alignment;
            st.color = e.foreColor;
            st.fill = e.backColor;
            // canGrow both wraps and lets the text show whole; wordWrap alone wraps inside the
            // fixed box and cuts what does not fit.
            st.wrap = e.canGrow || e.wordWrap;
            st.cut = !e.canGrow;
            // Page number and page count fields export as counts.
            st.value = e.field == ReportElement::NoField ? e.value : ReportValue::Count;
            st.detail = s->kind == ReportSection::Detail;
            step.payload = store.text(text);
            // Example: an element at top 100, height 300, whose text needs 700 gets a box 700
            // high, and its section becomes at least 800 high.
            if (e.canGrow) {
                // The box grows to the lines the text needs, and its section with it.
                StepStyle measure = st;
                const ReportStore::Shaped &shaped = store.shape(step.payload, store.style(measure));
                st.height = qMax(double(e.height), shaped.height);
                h = qMax(h, double(e.top) + st.height);
            }
            break;
        }
        case ReportElement::Line:
            st.kind = DrawOp::Line;
            // A line step keeps its first end and signed deltas, so the line's direction survives
            // placement.
            step.x = double(e.x1);
            step.y = double(e.y1);
            st.width = double(e.x2) - double(e.x1);
            st.height = double(e.y2) - double(e.y1);
            st.color = e.lineColor;
            st.penWidth = qMax(0.0f, e.lineWeight) * TwipsPerPixel;
            st.hasBox = true;
            break;
        case ReportElement::Shape:
            st.kind = DrawOp::Rect;
            st.fill = e.backColor;
            st.border = e.border;
            st.color = e.lineColor;
            st.penWidth = qMax(0.0f, e.lineWeight) * TwipsPerPixel;
            break;
        case ReportElement::Picture:
            st.kind = DrawOp::Image;
            step.payload = store.image(e.picture);
            break;
        case ReportElement::Barcode: {
            const BarcodeSymbol sym = Barcode::encode(e.style, e.text);
            // continue skips appending the step, so nothing is drawn for that element.
            if (!sym.isValid())
                continue; // a value the style cannot encode leaves the box empty
            st.kind = DrawOp::Barcode;
            step.payload
                = store.bars({ e.text, sym.modules, e.showCaption ? sym.text : QString() });
            // Bars are at least one pixel (15 twips) per module.
            st.moduleWidth = qMax(1, e.barWidth) * TwipsPerPixel;
            st.font = store.font(e.font);
            st.color = e.foreColor;
            break;
        }
        }
        // The step keeps only the index of its style in the shared table.
        step.style = store.style(st);
        steps.append(placed);
    }
    return h;
}

// Puts steps laid out at (0, 0) onto the page with their origin at (x, y).
void ReportLayout::placeSteps(const QVector<PlacedStep> &steps, double x, double y)
{
    // Steps always go on the last page; page-count steps are remembered by page and step index so
    // that run() can patch them later.
    const int pageIndex = int(m_document.pages.size()) - 1;
    QVector<PageSteps::Step> &page = m_document.pages.last().ops.m_steps;
    for (const PlacedStep &p : steps) {
        if (p.pageCount)
            m_pageCountSteps.append({ pageIndex, int(page.size()) });
        PageSteps::Step step = p.step;
        step.x += x;
        step.y += y;
        page.append(step);
    }
    m_store->stepCount += steps.size();
}

double ReportLayout::footerTop() const
{
    // Example: paper height 15840, bottom margin 720 and a visible 500-high footer put the footer
    // top at 14620.
    const double footer = PageFooter()->visible ? PageFooter()->height : 0;
    return PageSettings.paper().height() - PageSettings.bottomMargin - footer;
}

void ReportLayout::newPage()
{
    // The previous page gets its footer before a new one is appended; Canvas.page is set
    // afterwards so it points at the page just added.
    if (!m_document.pages.isEmpty())
        finishPage();
    m_document.pages.append(ReportPage());
    // Every page of the run shares the one store.
    m_document.pages.last().ops.m_store = m_store;
    Canvas.page = &m_document.pages.last();
    m_y = PageSettings.topMargin;
    if (PageHeader()->visible) {
        const double h = layoutSection(PageHeader(), m_pageSection);
        placeSteps(m_pageSection, PageSettings.leftMargin + PageSettings.gutter, m_y);
        m_y += h;
    }
}

void ReportLayout::finishPage()
{
    ReportPage &page = m_document.pages.last();
    Canvas.page = &page;
    // formatPageFooter() runs with the canvas aimed at this page, so its drawing and values land
    // on it before the footer's steps are laid out.
    formatPageFooter();
    if (PageFooter()->visible) {
        layoutSection(PageFooter(), m_pageSection);
        placeSteps(m_pageSection, PageSettings.leftMargin + PageSettings.gutter, footerTop());
    }
    // Drops spare capacity, since a long report holds many pages of steps.
    m_document.pages.last().ops.m_steps.squeeze();
}

const ReportDocument &ReportLayout::run()
{
    // A second call returns the same document without fetching rows again.
    if (m_ran)
        return m_document;
    initialize();
    m_ran = true;
    m_document = ReportDocument();
    m_store = std::make_shared<ReportStore>();
    m_pageCountSteps.clear();
    m_document.paperSize = PageSettings.paper();
    m_document.paper = PageSettings.pageSize();
    m_document.orientation = PageSettings.orientation == ReportPageSettings::Landscape
        ? QPageLayout::Landscape
        : QPageLayout::Portrait;
    const double x0 = PageSettings.leftMargin + PageSettings.gutter;
    newPage();
    // Counts the page header's steps, so "the page holds nothing else" means no body steps yet.
    int bodyOps = int(m_document.pages.last().ops.size());
    auto placeFlowing = [&](ReportSection *s, double x, bool startRow) -> double {
        const double h = layoutSection(s, m_section);
        // A section that no longer fits goes to a new page, unless the page holds nothing
        // else: a section taller than the page would otherwise never be placed.
        if (startRow && m_y + h > footerTop() + 0.01
            && int(m_document.pages.last().ops.size()) > bodyOps) {
            newPage();
            bodyOps = int(m_document.pages.last().ops.size());
        }
        placeSteps(m_section, x, m_y);
        return h;
    };
    // Sections of no height and no element take no room and never break a page.
    auto empty = [](const ReportSection *s) { return s->height <= 0 && s->elements().empty(); };

    if (GroupHeader()->visible && !empty(GroupHeader()))
        m_y += placeFlowing(GroupHeader(), x0, true);

    ReportSection *detail = Detail();
    int column = 0;
    double rowHeight = 0;
    for (;;) {
        bool eof = false;
        fetchRow(eof);
        if (eof)
            break;
        formatDetail();
        if (!detail->visible)
            continue;
        const int columns = qMax(1, detail->columnCount);
        const double spacing = detail->columnSpacing;
        const double columnWidth = PageSettings.columnWidth(columns, spacing);
        // Only the first column of a row may break the page, so the columns of one row stay on one
        // page.
        const double h = placeFlowing(detail, x0 + column * (columnWidth + spacing), column == 0);
        rowHeight = qMax(rowHeight, h);
        // After the last column the row advances by its tallest cell: heights 300, 500 and 400
        // move m_y by 500.
        if (++column >= columns) {
            m_y += rowHeight;
            column = 0;
            rowHeight = 0;
        }
    }
    // A last row that does not fill every column still takes its height.
    if (column > 0)
        m_y += rowHeight;

    if (GroupFooter()->visible && !empty(GroupFooter()))
        m_y += placeFlowing(GroupFooter(), x0, true);

    finishPage();
    Canvas.page = nullptr;

    // The number of pages is known only now; it stands on one line whatever its box.
    const quint32 total = m_store->text(QString::number(m_document.pageCount()));
    for (const auto &[pageIndex, stepIndex] : m_pageCountSteps) {
        PageSteps::Step &step = m_document.pages[pageIndex].ops.m_steps[stepIndex];
        // The style is copied and changed, not edited in place, since other steps may share it;
        // the patched step gets the new style's index.
        StepStyle st = m_store->styles[step.style];
        st.wrap = false;
        st.cut = false;
        step.payload = total;
        step.style = m_store->style(st);
    }
    m_pageCountSteps.clear();
    m_section.clear();
    m_pageSection.clear();
    m_store->finishBuilding();
    // The pages keep the store alive through their shared pointers; the layout no longer holds it.
    m_store.reset();
    finishReport();
    return m_document;
}

bool ReportLayout::PrintReport(bool promptUser, QWidget *parent)
{
    // Lays the report out first if it has not been run yet, then hands the document to the
    // installed print sink.
    return printReport(run(), promptUser, parent);
}
