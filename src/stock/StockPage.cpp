/*
 * Builds the stock page: a header bar of command buttons and a product count, a search band with
 * text or below-quantity search, group and place lists and a print button, and a read-only product
 * grid. Each search, filter or command sets m_filter and calls loadShowingFailure, which reads
 * rows through StockList::read into the grid, updates the count, the lists and the main frame's
 * low-stock alert. Dialogs go through the shared Windows hooks when set, otherwise the program's
 * own windows, and a dialog that reports a save reloads the whole list. Most interface steps run
 * through step, which logs and skips a step that fails.
 */
#include "StockPage.h"
#include "button/ButtonPresets.h"
#include "button/KasmoButton.h"
#include "history/HistoryWindow.h"
#include "platform/db/DbError.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramLook.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "records/Blanks.h"
#include "records/Currency.h"
#include "records/Val.h"
#include "shell/GridRefill.h"
#include "shell/InputBoxes.h"
#include "shell/KeyFilters.h"
#include "shell/Lookups.h"
#include "shell/MainFrame.h"
#include "shell/Messages.h"
#include "shell/PageColour.h"
#include "shell/ShopDatabase.h"
#include "shell/SignedInUser.h"
#include "stock/GoodsReceivedWindow.h"
#include "stock/ProductEditor.h"
#include "stock/StockList.h"
#include "stock/StockReportViewer.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace StockList;

const QColor kPageBack(colourOf(PageColour));
const QColor kHeaderBar(0, 60, 140);
const QColor kCountBand(32, 103, 200);
const QColor kCountText(240, 240, 240);
const QColor kSearchBand(159, 185, 200);
const QColor kGridText(26, 26, 26);
// Back colour of the stock cell on each row StockList reports as below its warning level.
const QColor kLowStock(215, 159, 158);

// Shown after a filtered load finds no rows; the search band is then disabled, so the reload is
// the way back to the full list.
const QString kNotFound = QStringLiteral("ไม่พบ ข้อมูล ที่คุณต้องการค้นหาใน ระบบ โปรดลองอีกครั้ง ( กด F5 "
                                         "เพื่อ รีโหลดข้อมูล )..");
// Shown each time the below-quantity switch is turned on.
const QString kBelowQuantityOn = QStringLiteral("เมื่อเปิด โหมดค้นหาสินค้า ตามจำนวนคงเหลือ ช่องค้นหา "
                                                "จะใส่ได้แค่ตัวเลขเท่านั้น !!");
const QString kConfirmDeleteTitle = QStringLiteral("ยืนยันการลบ");
const QString kProductList = QStringLiteral("รายการสินค้า"); // what the grid shows

// A function-local static, so the hooks are shared by every StockPage and exist before any page is
// built; setWindows replaces them all at once.
StockPage::Windows &windowsStore()
{
    static StockPage::Windows w;
    return w;
}

// Runs one step of a handler that skips failing steps (logged).
constexpr SkippingStep step("StockPage");

void showError(const QString &text, QWidget *parent)
{
    // Database failures are shown with the error title and a single OK button.
    MsgBox(text, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, parent);
}

using Twips::setLeft;
using Twips::setWidth;
using Twips::tx;

// An invalid colour leaves its roles untouched, so callers pass QColor() to change only the text
// or only the back; a back colour turns on autoFillBackground, without which the widget does not
// paint its Window colour.
void setColours(QWidget *w, const QColor &back, const QColor &text = QColor())
{
    QPalette p = w->palette();
    if (back.isValid()) {
        w->setAutoFillBackground(true);
        p.setColor(QPalette::Window, back);
    }
    if (text.isValid()) {
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Text, text);
    }
    w->setPalette(p);
}

// The preset bag is copied before the font is set, so the caller's design is not changed; the
// button's accessible name is its trimmed caption.
KasmoButton *makeButton(QWidget *parent, const QString &name, const PropertyBag &design)
{
    PropertyBag bag = design;
    bag.write(QStringLiteral("FONT"), tahoma(9, true));
    KasmoButton *b = KasmoButton::fromBag(parent, bag);
    b->setObjectName(name);
    b->setAccessibleName(trimBlanks(b->Caption()));
    ButtonPresets::makeTabStop(b);
    return b;
}

// Not editable, so only listed names can be chosen; the tip doubles as the accessible name.
QComboBox *makeList(QWidget *parent, const QString &name, const QString &tip)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    c->setToolTip(tip);
    c->setAccessibleName(trimBlanks(tip));
    return c;
}

} // namespace

void StockPage::setWindows(const Windows &w)
{
    windowsStore() = w;
}

const StockPage::Windows &StockPage::windows()
{
    return windowsStore();
}

// The count goes through Currency's whole-number formatting, so it reads like the program's other
// figures.
QString StockPage::countText(int rows)
{
    return QStringLiteral("ข้อมูลทั้งหมด :  ") + Currency::fromWhole(rows).formatWhole()
        + QStringLiteral("  รายการ");
}

// The order matters: the controls must exist before placeDesign positions them and before the
// first load fills the grid and lists. The first load ignores m_filter and lists every product.
StockPage::StockPage()
{
    setObjectName(QStringLiteral("StockPage"));
    setWindowTitle(QStringLiteral("คลังสินค้า"));
    WindowRegistry::add(this);
    buildControls();
    placeDesign();
    // A first load that fails is shown; the page opens with an empty list.
    loadShowingFailure(false);
    // The history button is disabled only when signInOn is 1 and the signed-in user lacks
    // mayViewHistory; otherwise it stays enabled.
    if (SignedInUser::signInOn == 1 && !SignedInUser::mayViewHistory)
        historyButton->setEnabled(false);
}

StockDocument StockPage::document() const
{
    return StockDocument::StockList;
}

int StockPage::rowCount() const
{
    // The grid's row count is the list's size; no copy of the rows is kept on the page.
    return productGrid->maxRows();
}

// The list's rows live only in the grid (StockList hands them over packed, and a hundred
// thousand products are not kept twice): a printed product is read from its row here, by the
// list's own column names.
StockReportRow StockPage::row(int row) const
{
    auto shown = [&](int col) { return productGrid->displayText(col, row); };
    return { .code = shown(ColCode),
        .name = shown(ColName),
        .description = shown(ColDes),
        .quantity = shown(ColStock),
        .unit = shown(ColUnit),
        .price = shown(ColSell),
        .place = shown(ColPlace) };
}

// The grid shows code and name after one blank of its own.
StockPage::ListedProduct StockPage::listedProduct(int row) const
{
    // The key comes from the ColPK column, which setUpGrid keeps at width 0 so it never shows.
    return { .key = toWholeNumber(productGrid->getText(ColPK, row)),
        .code = productGrid->getText(ColCode, row).mid(1),
        .name = productGrid->getText(ColName, row).mid(1) };
}

QString StockPage::text(Text) const
{
    return QString(); // the stock list prints no caption of the page
}

// ---------------------------------------------------------------------------------------------
// Controls

void StockPage::buildControls()
{
    // Every control gets the page or searchBand as parent, so Qt deletes it with the page. The
    // group and place lists start empty and are filled by loadProducts after a load that returns
    // rows.
    QFont pageFont(QStringLiteral("Tahoma"));
    pageFont.setPointSizeF(8.25);
    setFont(pageFont);
    setColours(this, kPageBack);

    headerBar = new QLabel(this);
    headerBar->setObjectName(QStringLiteral("headerBar"));
    setColours(headerBar, kHeaderBar);

    addProductButton = makeButton(this, QStringLiteral("addProductButton"),
        ButtonPresets::pageButton(QStringLiteral("เพิ่มข้อมูลสินค้า (F12)")));
    deleteProductButton = makeButton(this, QStringLiteral("deleteProductButton"),
        ButtonPresets::pageButton(QStringLiteral("ลบสินค้า (Del)")));
    stockUpdateButton = makeButton(this, QStringLiteral("stockUpdateButton"),
        ButtonPresets::pageButton(QStringLiteral("อัพเดทสต๊อก (F9)")));
    reloadButton = makeButton(this, QStringLiteral("reloadButton"),
        ButtonPresets::pageButton(QStringLiteral("รีโหลดข้อมูล (F5)")));
    historyButton = makeButton(this, QStringLiteral("historyButton"),
        ButtonPresets::pageButton(QStringLiteral("ข้อมูลย้อนหลัง")));

    countBand = new QLabel(this);
    countBand->setObjectName(QStringLiteral("countBand"));
    setColours(countBand, kCountBand);
    // The placeholder stays until a load returns rows; an empty first load leaves it showing.
    countLabel = new QLabel(QStringLiteral("???"), this);
    countLabel->setObjectName(QStringLiteral("countLabel"));
    countLabel->setAlignment(Qt::AlignCenter);
    {
        QFont f = countLabel->font();
        f.setPointSizeF(11);
        f.setBold(true);
        countLabel->setFont(f);
    }
    setColours(countLabel, QColor(), kCountText);
    // What is read is the figure; the caption is its description.
    countLabel->setAccessibleDescription(QStringLiteral("ข้อมูลทั้งหมด"));

    searchBand = new QFrame(this);
    searchBand->setObjectName(QStringLiteral("searchBand"));
    setColours(searchBand, kSearchBand);
    belowQuantitySwitch
        = new QCheckBox(QStringLiteral(" เปิด / ปิด แสดงสินค้าที่คงเหลือน้อยกว่า"), searchBand);
    belowQuantitySwitch->setObjectName(QStringLiteral("belowQuantitySwitch"));
    belowQuantitySwitch->setToolTip(
        QStringLiteral(" เมื่อเปิด ช่องค้นหาจะเปลี่ยนเป็น ค้นหาสินค้า ตามจำนวน คงเหลือ ที่ต้องการ "));
    belowQuantitySwitch->setAccessibleName(trimBlanks(belowQuantitySwitch->text()));
    searchBox = new QLineEdit(searchBand);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    // A search of more than 99 characters cannot be typed.
    searchBox->setMaxLength(99);
    searchBox->setToolTip(QStringLiteral("  ค้นหา , รหัสสินค้า , ชื่อสินค้า , รายละเอียด  "));
    searchBox->setAccessibleName(trimBlanks(searchBox->toolTip()));
    {
        QFont f = searchBox->font();
        f.setPointSizeF(10);
        searchBox->setFont(f);
    }
    searchButton = makeButton(searchBand, QStringLiteral("searchButton"),
        ButtonPresets::searchButton(QStringLiteral("   ค้นหาข้อมูล")));
    groupFilter = makeList(
        searchBand, QStringLiteral("groupFilter"), QStringLiteral(" แสดงข้อมูลตาม หมวดหมู่ "));
    placeFilter = makeList(
        searchBand, QStringLiteral("placeFilter"), QStringLiteral(" แสดงข้อมูลตาม สถานที่เก็บ "));
    printButton = makeButton(searchBand, QStringLiteral("printButton"),
        ButtonPresets::pageButton(QStringLiteral(" พิมพ์รายงาน")));

    productGrid = new DataGrid(this);
    productGrid->setObjectName(QStringLiteral("productGrid"));
    productGrid->setAccessibleName(windowTitle());

    connect(addProductButton, &KasmoButton::Click, this, &StockPage::addProduct);
    connect(deleteProductButton, &KasmoButton::Click, this, &StockPage::deleteProduct);
    connect(stockUpdateButton, &KasmoButton::Click, this, &StockPage::openStockUpdate);
    connect(reloadButton, &KasmoButton::Click, this, &StockPage::reloadProducts);
    connect(historyButton, &KasmoButton::Click, this, &StockPage::openHistory);
    connect(searchButton, &KasmoButton::Click, this, &StockPage::searchProducts);
    connect(printButton, &KasmoButton::Click, this, &StockPage::printList);
    // toggled fires on each change, on or off, so both directions clear the box and move the
    // focus.
    connect(belowQuantitySwitch, &QCheckBox::toggled, this, [this] { toggleBelowQuantity(); });
    // activated fires only on the user's choice and not on setCurrentIndex, so loadProducts
    // resetting the lists to -1 does not start another load.
    connect(placeFilter, &QComboBox::activated, this, [this] { filterByPlace(); });
    connect(groupFilter, &QComboBox::activated, this, [this] { filterByGroup(); });
    // Each typed character is judged by judgeSearch, which admits only digits while the
    // below-quantity switch is on.
    CharacterFilter::install(searchBox, [this](char32_t typed) { return judgeSearch(typed); });
    EnterKey::onEnter(searchBox, [this] { searchProducts(); });
    // The active cell is set first because editActiveProduct takes its product from the active
    // row.
    connect(productGrid, &DataGrid::cellDoubleClicked, this, [this](int col, int row) {
        productGrid->setActiveCell(col, row);
        editActiveProduct();
    });
    // The handler returns whether it used the key; the grid handles every other key itself.
    productGrid->setKeyHandler(
        [this](Qt::Key key, Qt::KeyboardModifiers) { return runGridCommand(key); });
}

// Design positions in twips; the layout rule stretches from here.
void StockPage::placeDesign()
{
    // Design coordinates in twips; the controls inside searchBand are placed relative to the band,
    // not the page.
    Twips::place(headerBar, 0, 0, 13160, 800);
    Twips::place(addProductButton, 30, 40, 2250, 735);
    Twips::place(deleteProductButton, 2300, 40, 1800, 735);
    Twips::place(stockUpdateButton, 4120, 40, 2050, 735);
    Twips::place(reloadButton, 6190, 40, 2050, 735);
    Twips::place(historyButton, 8260, 40, 1900, 735);
    Twips::place(countBand, 10680, 100, 4500, 620);
    Twips::place(countLabel, 10810, 160, 4240, 500);
    Twips::place(searchBand, 0, 840, 15370, 800);
    Twips::place(belowQuantitySwitch, 150, 40, 5300, 320);
    Twips::place(searchBox, 150, 370, 5300, 380);
    Twips::place(searchButton, 5520, 330, 1750, 450);
    Twips::place(groupFilter, 7380, 370, 2500, 380);
    Twips::place(placeFilter, 9960, 370, 2500, 380);
    Twips::place(printButton, 13160, 330, 2000, 450);
    Twips::place(productGrid, 0, 1680, 15360, 6000);
    // headerBar sits behind the buttons and the count band it overlaps, and countLabel above the
    // band it sits in.
    headerBar->lower();
    countLabel->raise();
    // Twips are converted with their own axis: tx for the width, toPixelsY for the height.
    resize(tx(15360), Twips::toPixelsY(9000));
}

// ---------------------------------------------------------------------------------------------
// The page

void StockPage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    step([&] { focusGrid(); });
}

void StockPage::focusGrid()
{
    productGrid->setFocus(Qt::OtherFocusReason);
}

void StockPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Every resize stretches the bands, the grid and its columns again.
    stretchToWidth();
}

void StockPage::stretchToWidth()
{
    // W is the main frame's outer width; a page shown alone uses its own width.
    const QWidget *frame = window();
    const double W = Twips::fromPixelsX(frame == this ? width() : frame->frameGeometry().width());
    const double SW = Twips::fromPixelsX(width());
    const double SH = Twips::fromPixelsY(height());
    // With W of 15360 twips these give the search band 15370, the header bar 13160, the count band
    // 10680, the label 10810 and the print button 13160, the design positions of placeDesign.
    step([&] { setWidth(searchBand, W + 10); });
    step([&] { setWidth(headerBar, W - 2200); });
    step([&] { setLeft(countBand, W - 4680); });
    step([&] { setLeft(countLabel, W - 4550); });
    step([&] { setLeft(printButton, W - 2200); });
    step([&] {
        productGrid->move(0, productGrid->y());
        // The grid fills the page below its design top of 1680 twips; std::max keeps the height at
        // 0 on a page shorter than that.
        productGrid->resize(width(), std::max(0, Twips::toPixelsY(SH - 1680)));
    });
    step([&] {
        // Each column gets the page width divided by its divisor, indexed by column number as the
        // header texts are: a page of 15360 twips gives the code column 15360 / 748, about 20.5.
        const double divisors[] = { 0, 748, 490, 748, 1865, 1650, 1650, 1290, 1140 };
        for (int c = ColCode; c <= ColPlace; ++c)
            productGrid->setColWidth(c, SW / divisors[c]);
    });
}

// Called inside the grid refill before the new rows are set: maxRows 0 drops any old rows, and
// ColPK at width 0 keeps the product key hidden but readable.
void StockPage::setUpGrid()
{
    DataGrid *g = productGrid;
    g->setMaxRows(0);
    g->setMaxCols(DataColumns);
    g->setRowSelect(true);
    g->setReadOnly(true);
    g->setColWidth(ColPK, 0);
    const QString headers[] = { QString(), QStringLiteral("รหัสสินค้า"), QStringLiteral(" ชื่อสินค้า"),
        QStringLiteral("รายละเอียด"), QStringLiteral("คงเหลือ"), QStringLiteral("หน่วยนับ"),
        QStringLiteral("ราคาขาย"), QStringLiteral("หมวดหมู่"), QStringLiteral("สถานที่จัดเก็บ") };
    for (int c = ColCode; c <= ColPlace; ++c)
        g->setText(c, DataGrid::HeaderRow, headers[c]);
    g->setHAlign(ColName, DataGrid::HeaderRow, Qt::AlignLeft);
    for (int c = ColDes; c <= ColPlace; ++c)
        g->setHAlign(c, DataGrid::HeaderRow, Qt::AlignHCenter);
    g->setForeColor(DataGrid::All, DataGrid::All, kGridText);
    g->setVAlign(DataGrid::All, DataGrid::All, Qt::AlignVCenter);
    for (int c = ColCode; c <= ColPlace; ++c)
        g->setHAlign(c, DataGrid::All, c == ColName ? Qt::AlignLeft : Qt::AlignHCenter);
    g->setCellKind(ColStock, DataGrid::All, CellKind::Number, 0);
    g->setCellKind(ColSell, DataGrid::All, CellKind::Money);
    g->setRowHeight(DataGrid::All, 25);
}

// Runs on each load before the list is read, so the alert is updated even when the list then
// fails; the main frame may not exist, as when the page is shown alone.
void StockPage::updateLowStockAlert()
{
    MainFrame *frame = MainFrame::existing();
    int count = 0;
    try {
        count = countLowStock(ShopDatabase::connection());
    } catch (const std::exception &e) {
        logSkipped("StockPage.updateLowStockAlert", e);
        count = 0; // a failed count hides the alert
    }
    if (frame)
        frame->showLowStockAlert(count);
}

// With applyFilter false, m_filter is ignored and every product is listed, but m_filter keeps its
// value for the next filtered load.
void StockPage::loadProducts(bool applyFilter)
{
    Filter filter;
    switch (applyFilter ? m_filter : ProductFilter::None) {
    case ProductFilter::TextOrQuantity:
        if (belowQuantitySwitch->isChecked()) {
            // wholeNumber accepts an optional sign and digits, so "-3" lists products with stock
            // below -3; an empty box or any other character stops the load before any query.
            const std::optional<qint64> below = wholeNumber(trimBlanks(searchBox->text()));
            if (!below) {
                // Refused like a typed letter: the text never reaches the database.
                MsgBox(Msg::NumberOnly, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
                    MsgResult::Ok, this);
                searchBox->setFocus(Qt::OtherFocusReason);
                return;
            }
            // The text stays empty and the quantity carries the limit for the below-quantity
            // query.
            filter = { Filter::BelowQuantity, QString(), *below };
        } else {
            filter = { Filter::Text, trimBlanks(searchBox->text()) };
        }
        break;
    case ProductFilter::LowStock:
        filter.kind = Filter::LowStock;
        break;
    case ProductFilter::Group:
        filter = { Filter::Group, trimBlanks(groupFilter->currentText()) };
        break;
    case ProductFilter::Place:
        filter = { Filter::Place, trimBlanks(placeFilter->currentText()) };
        break;
    case ProductFilter::None:
        break;
    }

    // Updated even when the refill below is refused or fails.
    updateLowStockAlert();
    // The list is read and the grid built aside: a refused query or memory running out leaves
    // the grid, the count and the search band as they were.
    int count = 0;
    DataGrid *g = productGrid;
    // count and the grid are used only after refillGrid reports that the new rows are shown.
    const bool shown = refillGrid(*g, kProductList, this, [&] {
        Rows rows = read(ShopDatabase::connection(), filter);
        count = int(rows.cells.size());
        setUpGrid();
        g->setRows(std::move(rows.cells));
        // lowRows are the rows' positions after StockList's sort, counted from 1 as the grid's
        // data rows are.
        for (int r : rows.lowRows)
            g->setBackColor(ColStock, r, kLowStock);
        // Row 1 is the first data row, so the first product is active after each load.
        g->setActiveCell(ColCode, 1);
    });
    if (!shown)
        return;

    // The group and place lists are refilled only after a load with rows, and their selection is
    // cleared so neither shows a filter as chosen.
    if (count > 0) {
        countLabel->setText(countText(count));
        enableSearchBand(true);
        Lookups::fillList(placeFilter, QStringLiteral("tblGeb"), QStringLiteral("geName"),
            QStringLiteral("geName"));
        placeFilter->setCurrentIndex(-1);
        Lookups::fillList(groupFilter, QStringLiteral("tblGroup"), QStringLiteral("gName"),
            QStringLiteral("gName"));
        groupFilter->setCurrentIndex(-1);
    } else {
        // Only a filtered load reports no match; an empty unfiltered list just disables the search
        // band.
        if (applyFilter)
            MsgBox(
                kNotFound, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        enableSearchBand(false);
    }
}

// Only DbError is shown here; any other exception from the load goes on to the caller.
void StockPage::loadShowingFailure(bool applyFilter)
{
    try {
        loadProducts(applyFilter);
    } catch (const DbError &e) {
        showError(e.text(), this);
    }
}

void StockPage::enableSearchBand(bool on)
{
    // The casts give the braced list one element type, QWidget *, so the four controls share one
    // loop.
    for (QWidget *w : { static_cast<QWidget *>(searchBox), static_cast<QWidget *>(placeFilter),
             static_cast<QWidget *>(groupFilter), static_cast<QWidget *>(belowQuantitySwitch) })
        w->setEnabled(on);
    searchButton->setEnabled(on);
    printButton->setEnabled(on);
}

// Sets the low-stock filter and loads with it; the search box and lists are not changed.
void StockPage::showLowStock()
{
    m_filter = ProductFilter::LowStock;
    loadShowingFailure(true);
}

// ---------------------------------------------------------------------------------------------
// Search band

void StockPage::searchProducts()
{
    // An empty search does not load; it only puts the focus in the search box.
    if (trimBlanks(searchBox->text()).isEmpty()) {
        step([&] { searchBox->setFocus(Qt::OtherFocusReason); });
        return;
    }
    // What the user sees is what is searched: the removed characters leave the box too.
    InputBoxes::cleanTypedText(searchBox);
    m_filter = ProductFilter::TextOrQuantity;
    step([&] { focusGrid(); });
    loadShowingFailure(true);
}

CharacterFilter::Verdict StockPage::judgeSearch(char32_t typed) const
{
    // While the switch is off, every character is let through unchanged.
    if (belowQuantitySwitch->isChecked())
        return KeyFilters::digitsOnly(typed);
    return typed;
}

void StockPage::toggleBelowQuantity()
{
    // The box is cleared on both turns of the switch, so text typed for one kind of search never
    // reaches the other; no load is started here.
    step([&] { searchBox->clear(); });
    step([&] { InputBoxes::setEnglishKeyboard(); });
    if (belowQuantitySwitch->isChecked())
        MsgBox(kBelowQuantityOn, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok,
            this);
    step([&] { searchBox->setFocus(Qt::OtherFocusReason); });
}

void StockPage::filterByGroup()
{
    m_filter = ProductFilter::Group;
    step([&] { focusGrid(); });
    loadShowingFailure(true);
}

void StockPage::filterByPlace()
{
    m_filter = ProductFilter::Place;
    step([&] { focusGrid(); });
    loadShowingFailure(true);
}

// ---------------------------------------------------------------------------------------------
// Commands

void StockPage::runSavingDialog(const std::function<bool()> &open)
{
    // The list reloads unfiltered only when the dialog's function returns true; false leaves the
    // grid as it was.
    if (open())
        loadShowingFailure(false);
}

namespace {
bool openProductEditor(std::optional<int> productKey)
{
    // A set productEditor hook replaces the editor for both a new and a changed product.
    if (StockPage::windows().productEditor)
        return StockPage::windows().productEditor(productKey);
    // No key opens the editor for a new product; a key opens that product for editing.
    return productKey ? ProductEditor::openEdit(*productKey) : ProductEditor::openNew();
}
} // namespace

void StockPage::addProduct()
{
    runSavingDialog([] { return openProductEditor(std::nullopt); });
    step([&] { focusGrid(); });
}

void StockPage::editActiveProduct()
{
    DataGrid *g = productGrid;
    // With no rows there is no product to open.
    if (g->maxRows() < 1)
        return;
    const int productKey = int(listedProduct(g->activeRow()).key);
    runSavingDialog([productKey] { return openProductEditor(productKey); });
}

void StockPage::deleteProduct()
{
    DataGrid *g = productGrid;
    const int r = g->activeRow();
    // Any row outside 1..maxRows, or an empty list, only returns the focus to the grid.
    if (g->maxRows() < 1 || r < 1 || r > g->maxRows()) {
        step([&] { focusGrid(); });
        return;
    }
    const ListedProduct product = listedProduct(r);
    // Cancel is the default answer, so Enter on the confirmation does not delete.
    const MsgResult answer = MsgBox(QStringLiteral("คุณแน่ใจหรือไม่ ว่าต้องการ ลบสินค้า [") + product.code
            + QLatin1Char(' ') + product.name + QStringLiteral("] นี้ !!"),
        MsgButtons::OkCancel, MsgIcon::Warning, kConfirmDeleteTitle, MsgResult::Cancel, this);
    if (answer == MsgResult::Ok) {
        // The list is reloaded only when the delete did not throw; a failure is shown and the list
        // stays as it was.
        bool deleted = true;
        try {
            StockList::deleteProduct(ShopDatabase::connection(), product.key);
        } catch (const DbError &e) {
            deleted = false;
            showError(e.text(), this);
        }
        if (deleted)
            loadShowingFailure(false);
    }
    step([&] { focusGrid(); });
}

void StockPage::openStockUpdate()
{
    // The lambda converts to the hook's std::function type, so both sides of the conditional share
    // one type.
    runSavingDialog(windows().stockUpdate ? windows().stockUpdate
                                          : [] { return GoodsReceivedWindow::showModal(); });
    step([&] { focusGrid(); });
}

void StockPage::reloadProducts()
{
    // Clears the search box and lists every product, as F5 does.
    step([&] { searchBox->clear(); });
    step([&] { focusGrid(); });
    loadShowingFailure(false);
}

void StockPage::openHistory()
{
    // A set history hook replaces the program's history window.
    if (windows().history)
        windows().history();
    else
        HistoryWindow::showModal();
    step([&] { focusGrid(); });
}

void StockPage::printList()
{
    // The page itself is the report's source: the report reads its rows through rowCount and row.
    if (windows().stockReport)
        windows().stockReport(*this);
    else
        StockReportViewer::showReport(*this, this);
    step([&] { focusGrid(); });
}

// Returns true for F5, Delete, F9 and F12, each running its button's command; false lets the grid
// handle any other key.
bool StockPage::runGridCommand(Qt::Key key)
{
    // Shift, Ctrl and Alt are not looked at.
    switch (key) {
    case Qt::Key_F5:
        reloadProducts();
        return true;
    case Qt::Key_Delete:
        deleteProduct();
        return true;
    case Qt::Key_F9:
        openStockUpdate();
        return true;
    case Qt::Key_F12:
        addProduct();
        return true;
    default:
        return false;
    }
}
