/*
 * Runs the checkout page. The Sale in m_sale holds the figures, and the DataGrid, the totals
 * labels and the payment boxes are redrawn from it. Scans go through takeCode to ProductCodeScan
 * and addLine, and quantity edits arrive through setQuantity. The discount and cash boxes feed
 * applyDiscount and applyCash on each text change. Changes that can overflow run inside
 * changeSale, which on MoneyOutOfRange puts the boxes back through showPayment. m_returning
 * switches the page to return mode, where page and grid keys are ignored and rows carry stored
 * keys. m_loading holds back focus moves while startSelling runs.
 */
#include "SalePage.h"
#include "button/ButtonPresets.h"
#include "button/KasmoButton.h"
#include "platform/grid/DataGrid.h"
#include "platform/serial/CashDrawer.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScanRedirect.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/StoredSwitch.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "sale/Counters.h"
#include "sale/PictureFiles.h"
#include "sale/ProductCodeScan.h"
#include "sale/ProductLineGrid.h"
#include "sale/ProductSearchDialog.h"
#include "sale/SaleGrid.h"
#include "sale/SaleStore.h"
#include "shell/InputBoxes.h"
#include "shell/KeyFilters.h"
#include "shell/Messages.h"
#include "shell/PageColour.h"
#include "shell/ShopDatabase.h"
#include "shell/SignedInUser.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

using namespace SaleGrid;

// Shown for a product with no picture file name, and after a line is removed, a sale is saved or
// the price list changes.
const QString kNoPicture = QStringLiteral("data/NoPicture1.jpg");
// Fallback that showPicture loads when the requested file gives a null pixmap.
const QString kPicError = QStringLiteral("data/PicError2.jpg");

const unsigned kPageBack = PageColour;
// Base colour of the code, discount and cash boxes while they hold the focus; FocusOut puts
// kCodeBoxBack or kPayBoxBack back.
const unsigned kFocusBack = rgbValue(208, 197, 168);
const unsigned kCodeBoxBack = rgbValue(224, 224, 224);
const unsigned kPayBoxBack = rgbValue(255, 255, 235);
const unsigned kHeaderBar = rgbValue(0, 60, 140);
const unsigned kPanelBack = rgbValue(32, 44, 56);
const unsigned kFigure = rgbValue(120, 255, 160);

// A function-local static, so every SalePage shares one Windows value, which setWindows replaces
// as a whole.
SalePage::Windows &windowsStore()
{
    static SalePage::Windows w;
    return w;
}

using Twips::setLeft;
using Twips::setWidth;
using Twips::tx;
using Twips::ty;
// Converts a widget's pixel width into twips for the twips arithmetic in arrangeControls.
double widthOf(const QWidget *w)
{
    return Twips::fromPixelsX(w->width());
}

// The shortcut help, six lines, each pair separated by an empty line.
const QString kShortcutHelp = QStringList{
    QStringLiteral("คีย์ลัด เพิ่มเติมเมื่อกด คีย์บอร์ด"),
    QStringLiteral("กดปุ่ม [ ลูกศรขึ้น ] เมาส์จะมาอยู่ที่ช่อง (รหัสบาร์โค๊ด) อัตโนมัติ"),
    QStringLiteral("กดปุ่ม [ ลูกศรซ้าย ] เมาส์จะมาอยู่ที่ช่อง (ส่วนลดพิเศษ) อัตโนมัติ"),
    QStringLiteral("กดปุ่ม [ ลูกศรขวา ] เมาส์จะมาอยู่ที่ช่อง (รับเงินมา) อัตโนมัติ"),
    QStringLiteral("จากนั้น ระบุจำนวนเงินที่ลูกค้าให้มา แล้วกดปุ่ม [ Enter ]"),
    QStringLiteral("จะเป็นการ ( บันทึกการขายแบบพิมพ์บิล )"),
}.join(QStringLiteral("\r\n\r\n"));

} // namespace

// Used by QuantityDialog as well, for the packed colour values that rgbValue builds.
QColor SalePage::colour(unsigned bgr)
{
    return colourOf(bgr);
}

// lineCountText(0) is what an empty grid shows.
QString SalePage::lineCountText(int rows)
{
    return QStringLiteral("สินค้าทั้งหมด  ( ") + QString::number(rows) + QStringLiteral(" )  รายการ");
}

void SalePage::setWindows(const Windows &w)
{
    windowsStore() = w;
}

const SalePage::Windows &SalePage::windows()
{
    return windowsStore();
}

// The controls must exist before placeDesign positions them, and startSelling comes last because
// it reads the switches and resets the grid through them.
SalePage::SalePage(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("หน้าร้าน"));
    WindowRegistry::add(this);
    buildControls();
    placeDesign();
    startSelling();
}

SalePage::~SalePage()
{
    // Boxes emit their change signals while they are torn down; nothing may act on them then.
    const auto children = findChildren<QWidget *>();
    for (QWidget *w : children)
        w->disconnect(this);
}

// ---------------------------------------------------------------------------------------------
// Controls

namespace {
// Builds a KasmoButton from the page-button preset with a bold 10-point copy of the parent's font,
// names it for lookup and makes it a tab stop.
KasmoButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
    const QString &tip = QString(), int32_t face = ButtonPresets::FaceGrey,
    int32_t fore = ButtonPresets::TextDark)
{
    QFont f = parent->font();
    f.setBold(true);
    f.setPointSizeF(10);
    PropertyBag bag = ButtonPresets::pageButton(caption, face, fore);
    bag.write(QStringLiteral("FONT"), f);
    KasmoButton *b = KasmoButton::fromBag(parent, bag);
    b->setObjectName(name);
    b->setToolTip(tip);
    ButtonPresets::makeTabStop(b);
    return b;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, double pt = 8.25,
    bool bold = false, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSizeF(pt);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(align);
    return l;
}

QFrame *makeShape(QWidget *parent, const QString &name, unsigned bgr)
{
    auto *s = new QFrame(parent);
    s->setObjectName(name);
    s->setAutoFillBackground(true);
    QPalette p = s->palette();
    p.setColor(QPalette::Window, SalePage::colour(bgr));
    s->setPalette(p);
    return s;
}

// Sets both roles, so one helper colours plain labels, the check box and text-drawing controls
// alike.
void setTextColour(QWidget *w, unsigned bgr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, SalePage::colour(bgr));
    p.setColor(QPalette::Text, SalePage::colour(bgr));
    w->setPalette(p);
}

// Centred bold text with a length cap; the entry field's colour comes later from setBoxColour.
QLineEdit *makeBox(QWidget *parent, const QString &name, int maxLength, double pt)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setAlignment(Qt::AlignCenter);
    QFont f = e->font();
    f.setPointSizeF(pt);
    f.setBold(true);
    e->setFont(f);
    e->setAutoFillBackground(true);
    return e;
}
} // namespace

// Tab visits the controls in the order they are made here, which is the road of a sale: code,
// the grid, discount and cash, then the page's buttons, and round to the switch of the header
// bar. With a bill loaded for return the buttons of a sale are greyed, and the return is the next
// stop from the grid.
void SalePage::buildControls()
{
    // Tahoma 8.25 for the page; the label and button helpers copy this font before changing its
    // size and weight.
    QFont pageFont(QStringLiteral("Tahoma"));
    pageFont.setPointSizeF(8.25);
    setFont(pageFont);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour(kPageBack));
    setPalette(pal);

    // Header bar.
    headerBack = makeShape(this, QStringLiteral("headerBack"), rgbValue(40, 96, 170));
    headerBar = new QLabel(this);
    headerBar->setObjectName(QStringLiteral("headerBar"));
    headerBar->setAutoFillBackground(true);
    {
        QPalette p = headerBar->palette();
        p.setColor(QPalette::Window, colour(kHeaderBar));
        headerBar->setPalette(p);
    }
    titleLabel = makeLabel(this, QStringLiteral("titleLabel"), QStringLiteral("คิดเงิน"), 14, true);
    setTextColour(titleLabel, rgbValue(255, 255, 255));
    // TabFocus only: a click toggles the switch without taking the focus away from the code box.
    askBeforeSaving = new QCheckBox(QStringLiteral(" เปิด/ปิด แจ้งเตือนการบันทึก"), this);
    askBeforeSaving->setObjectName(QStringLiteral("askBeforeSaving"));
    askBeforeSaving->setFocusPolicy(Qt::TabFocus);
    setTextColour(askBeforeSaving, rgbValue(255, 255, 255));
    separatorLabel = makeLabel(
        this, QStringLiteral("separatorLabel"), QStringLiteral("|"), 12, true, Qt::AlignCenter);
    setTextColour(separatorLabel, rgbValue(180, 200, 230));
    keyboardIcon = makeLabel(
        this, QStringLiteral("keyboardIcon"), QStringLiteral("⌨"), 12, false, Qt::AlignCenter);
    setTextColour(keyboardIcon, rgbValue(255, 255, 255));
    shortcutsLink
        = makeLabel(this, QStringLiteral("shortcutsLink"), QStringLiteral("&คีย์ลัด"), 9, true);
    // Shown as plain text; it acts as a link, since a left-button release on it opens the shortcut
    // help through eventFilter.
    shortcutsLink->setTextFormat(Qt::PlainText);
    shortcutsLink->setText(QStringLiteral("คีย์ลัด"));
    shortcutsLink->setCursor(Qt::PointingHandCursor);
    setTextColour(shortcutsLink, rgbValue(255, 230, 120));

    // Code row.
    codeCaption = makeLabel(
        this, QStringLiteral("codeCaption"), QStringLiteral("&รหัสสินค้า [บาร์โค้ด]"), 10, true);
    // Hidden at start; it takes the code caption's place and buddy, so either caption names the
    // same box.
    billNumberCaption = makeLabel(
        this, QStringLiteral("billNumberCaption"), QStringLiteral("&ระบุ  [เลขที่ใบเสร็จ]"), 10, true);
    billNumberCaption->hide();
    // Up to 20 characters in 16-point bold; scans go here, and in return mode a receipt number
    // does too.
    codeBox = makeBox(this, QStringLiteral("codeBox"), 20, 16);
    codeBox->setToolTip(QStringLiteral(" แสกนบาร์โค๊ด แล้ว Enter "));
    codeCaption->setBuddy(codeBox);
    billNumberCaption->setBuddy(codeBox);
    searchButton
        = makeButton(this, QStringLiteral("searchButton"), QStringLiteral("ค้นหาสินค้า (F4)"));
    // Hidden at start, in the search button's place.
    loadBillButton
        = makeButton(this, QStringLiteral("loadBillButton"), QStringLiteral("ประมวลผล (Enter)"));
    loadBillButton->hide();
    holdButton = makeButton(this, QStringLiteral("holdButton"), QStringLiteral(" พักการขาย (F1)"));
    // Sits in the hold button's place; runPageKey's F1 chooses between the two by m_held.
    recallButton
        = makeButton(this, QStringLiteral("recallButton"), QStringLiteral(" เรียกคืนสินค้า (F1)"));
    recallButton->hide();

    // Price-list row.
    priceListBar = new QLabel(this);
    priceListBar->setObjectName(QStringLiteral("priceListBar"));
    priceListBar->setAutoFillBackground(true);
    {
        QPalette p = priceListBar->palette();
        p.setColor(QPalette::Window, colour(rgbValue(200, 212, 210)));
        priceListBar->setPalette(p);
    }
    priceListCaption = makeLabel(
        this, QStringLiteral("priceListCaption"), QStringLiteral("&ประเภทราคา :"), 9, true);
    priceList = new QComboBox(this);
    priceList->setObjectName(QStringLiteral("priceList"));
    // The rows follow PriceType's order: the activated handler below casts the row, clamped to
    // 0..2, and changePriceList sets the row from int(type).
    priceList->addItems({ QStringLiteral(" ราคาปกติ"), QStringLiteral(" ราคาพิเศษ 1"),
        QStringLiteral(" ราคาพิเศษ 2") });
    priceListCaption->setBuddy(priceList);
    chosenPriceCaption
        = makeLabel(this, QStringLiteral("chosenPriceCaption"), QStringLiteral("ประเภทราคา"), 9);
    chosenPriceLabel
        = makeLabel(this, QStringLiteral("chosenPriceLabel"), QStringLiteral("0.00"), 9, true);
    setTextColour(chosenPriceLabel, rgbValue(0, 60, 140));
    // Right-aligned count, rewritten by showSale and addLine.
    lineCountLabel = makeLabel(this, QStringLiteral("lineCountLabel"), lineCountText(0), 10, true,
        Qt::AlignRight | Qt::AlignVCenter);
    gridRule = makeShape(this, QStringLiteral("gridRule"), rgbValue(0, 60, 140));

    saleGrid = new DataGrid(this);
    saleGrid->setObjectName(QStringLiteral("saleGrid"));

    // Bottom block: picture, totals and payment, buttons.
    bottomPanel = makeShape(this, QStringLiteral("bottomPanel"), kPageBack);
    // White square for the product picture, filled by showPicture.
    productPicture = new QLabel(bottomPanel);
    productPicture->setObjectName(QStringLiteral("productPicture"));
    productPicture->setAlignment(Qt::AlignCenter);
    productPicture->setFrameShape(QFrame::StyledPanel);
    productPicture->setAutoFillBackground(true);
    {
        QPalette p = productPicture->palette();
        p.setColor(QPalette::Window, Qt::white);
        productPicture->setPalette(p);
    }
    pictureCaption = makeLabel(bottomPanel, QStringLiteral("pictureCaption"),
        QStringLiteral("ภาพสินค้า"), 9, true, Qt::AlignCenter);
    // Holds the totals, the discount and the cash; arrangeControls lays out its contents from
    // figuresBack's width.
    figuresPanel = new QFrame(bottomPanel);
    figuresPanel->setObjectName(QStringLiteral("figuresPanel"));
    figuresBack = makeShape(figuresPanel, QStringLiteral("figuresBack"), kPanelBack);
    totalBack = makeShape(figuresPanel, QStringLiteral("totalBack"), rgbValue(24, 34, 44));
    netBack = makeShape(figuresPanel, QStringLiteral("netBack"), rgbValue(24, 34, 44));
    changeBack = makeShape(figuresPanel, QStringLiteral("changeBack"), rgbValue(24, 34, 44));
    // Large right-aligned figure labels in kFigure, starting at 0.00.
    auto figure = [&](const QString &name) {
        QLabel *l = makeLabel(figuresPanel, name, QStringLiteral("0.00"), 24, true,
            Qt::AlignRight | Qt::AlignVCenter);
        setTextColour(l, kFigure);
        return l;
    };
    auto caption = [&](const QString &name, const QString &text) {
        QLabel *l = makeLabel(figuresPanel, name, text, 9, true, Qt::AlignRight | Qt::AlignVCenter);
        setTextColour(l, rgbValue(230, 230, 230));
        return l;
    };
    totalCaption = caption(QStringLiteral("totalCaption"), QStringLiteral("รวมเป็นเงิน  (บาท)"));
    totalLabel = figure(QStringLiteral("totalLabel"));
    netCaption = caption(QStringLiteral("netCaption"), QStringLiteral("สรุปยอดเงินทั้งหมด  (บาท)"));
    netLabel = figure(QStringLiteral("netLabel"));
    changeCaption = caption(QStringLiteral("changeCaption"), QStringLiteral("จำนวนเงินทอน  (บาท)"));
    changeLabel = figure(QStringLiteral("changeLabel"));
    // The change figure takes its own colour in place of the one figure() gave it.
    setTextColour(changeLabel, rgbValue(255, 220, 90));

    discountBack = makeShape(figuresPanel, QStringLiteral("discountBack"), rgbValue(236, 240, 238));
    cashBack = makeShape(figuresPanel, QStringLiteral("cashBack"), rgbValue(236, 240, 238));
    discountUnderline
        = makeShape(figuresPanel, QStringLiteral("discountUnderline"), rgbValue(0, 60, 140));
    cashUnderline = makeShape(figuresPanel, QStringLiteral("cashUnderline"), rgbValue(0, 60, 140));
    discountCaption = makeLabel(
        figuresPanel, QStringLiteral("discountCaption"), QStringLiteral("ส่วนลดพิเศษ"), 10, true);
    // Starts with a 7-character limit and the text 0; changeDiscountKind sets the limit again, to
    // 2 or 7, and empties the box.
    discountBox = makeBox(figuresPanel, QStringLiteral("discountBox"), 7, 16);
    discountBox->setText(QStringLiteral("0"));
    discountKind = new QComboBox(figuresPanel);
    discountKind->setObjectName(QStringLiteral("discountKind"));
    // Index 0 is percent and index 1 is baht; changeDiscountKind reads the index, and startSelling
    // chooses 1.
    discountKind->addItems({ QStringLiteral("เปอร์เซ็น"), QStringLiteral("บาท") });
    bahtSign = makeLabel(
        figuresPanel, QStringLiteral("bahtSign"), QStringLiteral("฿"), 14, true, Qt::AlignCenter);
    setTextColour(bahtSign, rgbValue(0, 120, 60));
    cashCaption = makeLabel(
        figuresPanel, QStringLiteral("cashCaption"), QStringLiteral("รับเงินมา (บาท)"), 10, true);
    // Up to 8 characters, filtered further down to a decimal number.
    cashBox = makeBox(figuresPanel, QStringLiteral("cashBox"), 8, 16);
    cashBox->setToolTip(QStringLiteral(" ระบุ จำนวน เงิน ที่ลูกค้าจ่าย "));

    // The page's buttons live in bottomPanel, so they move with it when arrangeControls pins it to
    // the bottom.
    saveButton
        = makeButton(bottomPanel, QStringLiteral("saveButton"), QStringLiteral("บันทึกการขาย (F9)"));
    saveAndPrintButton = makeButton(bottomPanel, QStringLiteral("saveAndPrintButton"),
        QStringLiteral("บันทึกการขาย และ พิมพ์บิล (F12)"));
    removeLineButton = makeButton(bottomPanel, QStringLiteral("removeLineButton"),
        QStringLiteral("ลบสินค้า (Del)  "), QStringLiteral(" ลบสินค้าที่เลือกทีละรายการ "));
    returnModeButton = makeButton(
        bottomPanel, QStringLiteral("returnModeButton"), QStringLiteral("คืนสินค้า (F5)"));
    clearButton = makeButton(bottomPanel, QStringLiteral("clearButton"),
        QStringLiteral("ลบสินค้าทั้งหมด"), QStringLiteral(" ล้างหน้าจอทั้งหมด "));
    // The two return buttons start hidden, overlapping the buttons of a sale.
    returnWholeBillButton = makeButton(bottomPanel, QStringLiteral("returnWholeBillButton"),
        QStringLiteral("คืนสินค้าทั้งหมด (ยกเลิกบิล)"));
    leaveReturnModeButton = makeButton(bottomPanel, QStringLiteral("leaveReturnModeButton"),
        QStringLiteral("(ออก) จากโหมดคืนสินค้า"));
    returnWholeBillButton->hide();
    leaveReturnModeButton->hide();

    // What assistive technology reads: boxes, lists and the grid by their captions; the
    // figures by their figure, with the caption as description.
    using namespace Accessibility;
    nameFromCaption(codeBox, codeCaption->text());
    nameFromCaption(priceList, priceListCaption->text());
    nameFromCaption(saleGrid, QStringLiteral("รายการสินค้าที่ขาย"));
    nameFromCaption(discountBox, discountCaption->text());
    nameFromCaption(discountKind, discountCaption->text() + QStringLiteral(" เป็น"));
    nameFromCaption(cashBox, cashCaption->text());
    describeFigure(totalLabel, totalCaption->text());
    describeFigure(netLabel, netCaption->text());
    describeFigure(changeLabel, changeCaption->text());
    describeFigure(lineCountLabel, QStringLiteral("จำนวนรายการ"));

    // Events.
    connect(searchButton, &KasmoButton::Click, this, &SalePage::openProductSearch);
    // The save button saves without printing; saveAndPrint passes true.
    connect(saveButton, &KasmoButton::Click, this, [this] { saveSale(false); });
    connect(saveAndPrintButton, &KasmoButton::Click, this, &SalePage::saveAndPrint);
    connect(removeLineButton, &KasmoButton::Click, this, &SalePage::removeLine);
    connect(returnModeButton, &KasmoButton::Click, this, &SalePage::enterReturnMode);
    connect(loadBillButton, &KasmoButton::Click, this, &SalePage::loadBill);
    connect(returnWholeBillButton, &KasmoButton::Click, this, &SalePage::returnWholeBill);
    connect(leaveReturnModeButton, &KasmoButton::Click, this, &SalePage::leaveReturnMode);
    connect(clearButton, &KasmoButton::Click, this, &SalePage::clearSale);
    connect(holdButton, &KasmoButton::Click, this, &SalePage::holdSale);
    connect(recallButton, &KasmoButton::Click, this, &SalePage::recallSale);
    // The list's rows are the price types in order.
    connect(priceList, &QComboBox::activated, this,
        [this](int i) { changePriceList(PriceType(qBound(0, i, 2))); });
    // Choosing a kind from the list drops the typed figure; see changeDiscountKind.
    connect(discountKind, &QComboBox::activated, this, [this] { changeDiscountKind(); });
    // The first callback writes the switch and reports success; the second reads the
    // SaveConfirmSwitch row back from the shop database.
    StoredSwitch::install(
        askBeforeSaving, [this](bool on) { return saveAskSwitch(on); },
        [] { return readSwitch(ShopDatabase::connection(), CounterRowId::SaveConfirmSwitch); });
    // textChanged fires for programmatic changes too, which is why showPayment blocks these
    // signals while it rewrites the boxes.
    connect(discountBox, &QLineEdit::textChanged, this, [this] { applyDiscount(); });
    connect(cashBox, &QLineEdit::textChanged, this, [this] { applyCash(); });
    // A click shows the product of the clicked row; the column is ignored.
    connect(saleGrid, &DataGrid::cellClicked, this, [this](int, int row) { showLineProduct(row); });
    connect(saleGrid, &DataGrid::cellDoubleClicked, this, [this](int col, int row) {
        saleGrid->setActiveCell(col, row); // the cell double-clicked, whatever went before
        changeOrReturnLine();
    });
    // gridKey decides whether the grid handles a key itself: Enter on a line redraws it, and the
    // up and down arrows send the focus to the payment boxes.
    saleGrid->setKeyHandler([this](Qt::Key key, Qt::KeyboardModifiers) { return gridKey(key); });
    // Any character may be typed into the code box; the discount box takes digits and the cash box
    // a decimal number.
    CharacterFilter::install(codeBox, CharacterFilter::anyCharacter);
    CharacterFilter::install(discountBox, KeyFilters::digitsOnly);
    CharacterFilter::install(cashBox, KeyFilters::decimalOnly);
    // Enter follows the road of a sale: the code box scans, the discount box moves on to cash, and
    // the cash box saves and prints unless a bill is being returned.
    EnterKey::onEnter(codeBox, [this] { takeCode(); });
    EnterKey::onEnter(discountBox, [this] { cashBox->setFocus(Qt::OtherFocusReason); });
    EnterKey::onEnter(cashBox, [this] {
        if (!m_returning)
            saveAndPrint();
    });
    InputBoxes::refuseRightClick(cashBox);
    InputBoxes::refuseRightClick(discountBox);
    // Needed because a label has no focus policy, so the loop below passes it by.
    shortcutsLink->installEventFilter(this);

    // The page sees every key before the control that has the focus, and the boxes' focus.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
    // A scan typed on a button, the switch, a list or the grid goes to the code box (in return
    // mode the receipt-number box) before the page or the control sees it.
    ScanRedirect::install(this, codeBox);
    // Starting colours; eventFilter swaps them as focus comes and goes.
    setBoxColour(codeBox, kCodeBoxBack);
    setBoxColour(discountBox, kPayBoxBack);
    setBoxColour(cashBox, kPayBoxBack);
}

// Design positions in twips; the layout rule moves and stretches from here.
void SalePage::placeDesign()
{
    // Positions in twips at the design size; arrangeControls then stretches several of them to the
    // page's width.
    Twips::place(headerBack, 0, 0, 16000, 560);
    Twips::place(headerBar, 0, 0, 13000, 560);
    Twips::place(titleLabel, 150, 60, 2000, 440);
    Twips::place(askBeforeSaving, 7900, 130, 2700, 300);
    Twips::place(separatorLabel, 10160, 100, 200, 360);
    Twips::place(keyboardIcon, 10380, 100, 300, 360);
    Twips::place(shortcutsLink, 10710, 100, 1000, 360);

    Twips::place(codeCaption, 150, 700, 2400, 440);
    // Paired controls share a place: the two captions, search and load, hold and recall; one of
    // each pair is hidden.
    Twips::place(billNumberCaption, 150, 700, 2400, 440);
    Twips::place(codeBox, 2600, 640, 6860, 560);
    Twips::place(searchButton, 9470, 640, 1900, 560);
    Twips::place(loadBillButton, 9470, 640, 1900, 560);
    Twips::place(holdButton, 11380, 640, 1900, 560);
    Twips::place(recallButton, 11380, 640, 1900, 560);

    Twips::place(priceListBar, 0, 1290, 11360, 440);
    Twips::place(priceListCaption, 150, 1330, 1500, 360);
    Twips::place(priceList, 1700, 1310, 2000, 400);
    Twips::place(chosenPriceCaption, 3900, 1330, 1300, 360);
    Twips::place(chosenPriceLabel, 5200, 1330, 2000, 360);
    Twips::place(lineCountLabel, 10200, 1330, 3000, 360);
    Twips::place(gridRule, 0, 1780, 15370, 50);

    Twips::place(saleGrid, 0, 1860, 15360, 3000);

    // bottomPanel keeps to the bottom of the page (see arrangeControls).
    Twips::place(bottomPanel, 0, 6000, 15370, 3800);
    // From here on, coordinates are relative to bottomPanel, and from figuresBack on to
    // figuresPanel, since those are the widgets' parents.
    Twips::place(productPicture, 150, 80, 2300, 2300);
    Twips::place(pictureCaption, 150, 2420, 2300, 320);
    Twips::place(figuresPanel, 2600, 80, 12000, 2800);
    Twips::place(figuresBack, 0, 0, 6760, 2800);
    Twips::place(totalBack, 20, 40, 6720, 880);
    Twips::place(netBack, 20, 960, 6720, 880);
    Twips::place(changeBack, 20, 1880, 6720, 880);
    Twips::place(totalCaption, 5100, 60, 1600, 260);
    Twips::place(totalLabel, 100, 320, 6560, 600);
    Twips::place(netCaption, 4380, 980, 2300, 260);
    Twips::place(netLabel, 165, 1240, 6430, 600);
    Twips::place(changeCaption, 4780, 1900, 1900, 260);
    Twips::place(changeLabel, 165, 2160, 6430, 600);

    Twips::place(discountBack, 6960, 0, 4700, 1360);
    Twips::place(cashBack, 6960, 1440, 4700, 1360);
    Twips::place(discountCaption, 10140, 120, 1400, 360);
    Twips::place(discountBox, 7010, 520, 2700, 600);
    Twips::place(discountKind, 9760, 560, 1800, 440);
    Twips::place(discountUnderline, 7020, 1180, 2640, 40);
    Twips::place(bahtSign, 7130, 1520, 400, 400);
    Twips::place(cashCaption, 9410, 1560, 2200, 360);
    Twips::place(cashBox, 7010, 1980, 2700, 600);
    Twips::place(cashUnderline, 7020, 2640, 2640, 40);

    Twips::place(saveButton, 150, 3000, 2600, 650);
    Twips::place(saveAndPrintButton, 2850, 3000, 4000, 650);
    Twips::place(removeLineButton, 6950, 3000, 2200, 650);
    Twips::place(returnModeButton, 9250, 3000, 2200, 650);
    Twips::place(clearButton, 11550, 3000, 2400, 650);
    // The leave button takes 5460 to 9645 beside the whole-bill button.
    Twips::place(returnWholeBillButton, 0, 3000, 5460, 650);
    Twips::place(leaveReturnModeButton, 6950, 3000, 4500, 650);

    // lower() sends each backing shape beneath its siblings, so the captions, figures and boxes
    // placed over it stay visible.
    headerBack->lower();
    headerBar->stackUnder(titleLabel);
    priceListBar->lower();
    headerBack->lower();
    figuresBack->lower();
    for (QFrame *s : { totalBack, netBack, changeBack })
        s->lower();
    discountBack->lower();
    cashBack->lower();
    figuresBack->lower();
    // The design size, 15360 by 9900 twips, converted by tx and ty.
    resize(tx(15360), ty(9900));
}

// ---------------------------------------------------------------------------------------------
// The page

void SalePage::startSelling()
{
    // m_loading is set around the calls below so that changeDiscountKind and changePriceList do
    // not move the focus while the page is set up.
    m_loading = true;
    readSwitches();
    m_returning = false;
    // With m_returning already false, this also empties the sale and the payment boxes.
    changePriceList(PriceType::Normal);
    // setCurrentIndex does not emit activated, so the discount kind is applied by the explicit
    // call that follows.
    discountKind->setCurrentIndex(1);
    changeDiscountKind();
    resetGrid();
    m_loading = false;
}

void SalePage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Each time the page is shown, the cursor goes to the code box, ready for a scan.
    focusCodeBox();
}

void SalePage::focusCodeBox()
{
    codeBox->setFocus(Qt::OtherFocusReason);
}

void SalePage::resetGrid()
{
    // Empties the sale and sets up the grid's columns afresh.
    DataGrid *g = saleGrid;
    // Redraw stays off while the columns are set up, so the grid repaints once at the end.
    g->setRedraw(false);
    startAgain(m_sale);
    setUpProductLineGrid(*g, ColAmount,
        { QString(), QStringLiteral("รหัสสินค้า"), QStringLiteral(" ชื่อสินค้า"),
            QStringLiteral("รายละเอียด"), QStringLiteral("จำนวน"), QStringLiteral("หน่วย"),
            QStringLiteral("ราคาขาย"), QStringLiteral("รวมเป็นเงิน") });
    // Every data column is locked for all rows; the hidden key column 0 keeps its setup.
    for (int c = ColCode; c <= ColAmount; ++c)
        g->setLocked(c, DataGrid::All, true);
    // The text columns take Text cells; quantity, price and amount keep the kind
    // setUpProductLineGrid gave them.
    for (int c : { ColCode, ColName, ColDes, ColUnit })
        g->setCellKind(c, DataGrid::All, CellKind::Text);
    g->setRedraw(true);
}

// Returns true only when the key is consumed. In return mode nothing here runs. Delete and the
// function keys act and still pass the key on; the three arrows move the focus and are consumed.
bool SalePage::runPageKey(Qt::Key key)
{
    if (m_returning)
        return false;
    switch (key) {
    case Qt::Key_Delete:
        removeLine(); // not consumed: a box with the focus deletes too
        break;
    case Qt::Key_F1:
        // The held sale decides, as it decides which of the two buttons shows.
        if (!m_held)
            holdSale();
        else
            recallSale();
        break;
    case Qt::Key_F4:
        openProductSearch();
        break;
    case Qt::Key_F5:
        enterReturnMode();
        break;
    case Qt::Key_F9:
        saveSale(false);
        break;
    case Qt::Key_F12:
        saveAndPrint();
        break;
    case Qt::Key_Up:
        focusCodeBox();
        return true;
    case Qt::Key_Left:
        discountBox->setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Right:
        cashBox->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        break;
    }
    return false;
}

bool SalePage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // The filter returns runPageKey's result, so a consumed key does not reach the watched
        // control.
        return runPageKey(Qt::Key(static_cast<QKeyEvent *>(event)->key()));
    case QEvent::FocusIn:
        // Only the three entry boxes switch the keyboard to English and change colour.
        if (watched == codeBox || watched == cashBox || watched == discountBox) {
            InputBoxes::setEnglishKeyboard();
            setBoxColour(static_cast<QLineEdit *>(watched), kFocusBack);
        }
        break;
    case QEvent::FocusOut:
        // On leaving, the code box and the payment boxes take back their resting colours.
        if (watched == codeBox)
            setBoxColour(codeBox, kCodeBoxBack);
        else if (watched == cashBox || watched == discountBox)
            setBoxColour(static_cast<QLineEdit *>(watched), kPayBoxBack);
        break;
    case QEvent::MouseButtonRelease:
        // A QLabel has no click signal, so a left-button release on the shortcuts label opens the
        // help.
        if (watched == shortcutsLink
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            showShortcuts();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Base is the role of a line edit's entry field, so only the field changes colour.
void SalePage::setBoxColour(QLineEdit *box, unsigned bgr)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour(bgr));
    box->setPalette(p);
}

void SalePage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrangeControls();
}

void SalePage::arrangeControls()
{
    // W is the main frame's outer width; a page shown alone uses its own window.
    const QWidget *frame = window();
    // A frame 15360 twips wide gives W = 15360, at which the formulas below reproduce most design
    // sizes; the code box, for one, gets 15360 - 8500 = 6860.
    const double W = Twips::fromPixelsX(frame == this ? width() : frame->frameGeometry().width());
    const double innerW = Twips::fromPixelsX(width());
    const double innerH = Twips::fromPixelsY(height());

    // Each group runs through its own skipOnFailure call under the same label.
    skipOnFailure("SalePage.arrangeControls", [&] {
        // The rule and the bottom panel run 10 twips past W, and the header backing 1000 past it.
        setWidth(gridRule, W + 10);
        setWidth(bottomPanel, W + 10);
        setWidth(headerBack, W + 1000);
    });
    skipOnFailure("SalePage.arrangeControls", [&] {
        setWidth(codeBox, W - 8500);
        // The buttons follow the code box's right edge: search and load 10 twips after it, hold
        // and recall a search-button width plus 20 after it.
        const double right = Twips::fromPixelsX(codeBox->geometry().right() + 1);
        setLeft(searchButton, right + 10);
        setLeft(loadBillButton, right + 10);
        setLeft(holdButton, right + widthOf(searchButton) + 20);
        setLeft(recallButton, right + widthOf(searchButton) + 20);
    });
    skipOnFailure("SalePage.arrangeControls", [&] {
        // Header items keep their distance from the right edge: at W 15360 the switch lands at
        // 7910 and the shortcuts link at 10710, as designed.
        setLeft(askBeforeSaving, W - 7450);
        setLeft(keyboardIcon, W - 4980);
        setLeft(shortcutsLink, W - 4650);
        setLeft(separatorLabel, W - 5200);
        setLeft(lineCountLabel, W - 5160);
        setWidth(priceListBar, W - 4000);
        setWidth(headerBar, W - 2200);
    });
    skipOnFailure("SalePage.arrangeControls", [&] {
        // s1 is figuresBack's width once set: at W 15360 it is 6760, which puts the discount box
        // at 6760 + 250 = 7010 and the total caption at 6760 - 1660 = 5100.
        setWidth(figuresBack, W - 8600);
        for (QFrame *s : { totalBack, netBack, changeBack })
            setWidth(s, W - 8640);
        const double s1 = widthOf(figuresBack);
        setWidth(totalLabel, s1 - 200);
        setWidth(netLabel, s1 - 330);
        setWidth(changeLabel, s1 - 330);
        setLeft(totalCaption, s1 - 1660);
        setLeft(changeCaption, s1 - 1980);
        setLeft(netCaption, s1 - 2380);
        for (QWidget *w : { (QWidget *)discountBox, (QWidget *)cashBox })
            setLeft(w, s1 + 250);
        for (QWidget *w : { (QWidget *)discountBack, (QWidget *)cashBack })
            setLeft(w, s1 + 200);
        for (QWidget *w : { (QWidget *)discountUnderline, (QWidget *)cashUnderline })
            setLeft(w, s1 + 260);
        setLeft(bahtSign, s1 + 370);
        setLeft(cashCaption, s1 + 2650);
        setLeft(discountKind, s1 + 3000);
        setLeft(discountCaption, s1 + 3380);
        // The panel's width follows s1 as well: 6760 + 5000 = 11760 at W 15360.
        setWidth(figuresPanel, s1 + 5000);
    });
    skipOnFailure("SalePage.arrangeControls", [&] {
        // The bottom block keeps to the page's bottom edge.
        bottomPanel->move(bottomPanel->x(), height() - bottomPanel->height());
        // The grid's x is pinned to 0; only its height and column widths follow the page.
        saleGrid->move(0, saleGrid->y());
        // The grid takes what is left above 5730 twips: a page 9900 high gives it 4170, and a page
        // shorter than 5730 keeps the grid's current height.
        if (innerH - 5730 >= 0)
            saleGrid->resize(width(), ty(innerH - 5730));
        else
            saleGrid->resize(width(), saleGrid->height());
        // Column c gets innerW divided by its entry, e.g. innerW 15360 gives the code column 15360
        // / 743, about 20.7; entry 0 is unused because the hidden key column is skipped.
        const double divisors[] = { 0, 743, 493, 645, 1860, 1630, 1100, 870 };
        for (int c = ColCode; c <= ColAmount; ++c)
            saleGrid->setColWidth(c, innerW / divisors[c]);
    });
}

void SalePage::showShortcuts()
{
    MsgBox(kShortcutHelp, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("คีย์ลัดเพิ่มเติม"),
        MsgResult::Ok, this);
}

// ---------------------------------------------------------------------------------------------
// Lines

namespace {
// Money as a stored bill's lines show it in return mode: "#,##0.00" and one blank.
QString billMoney(Currency c)
{
    return c.format() + QLatin1Char(' ');
}
} // namespace

// The cells of one grid row in column order. In return mode the key is the stored line's and money
// is written with billMoney; otherwise the key is the product's and figures use plain().
QStringList SalePage::lineCells(const SaleLine &l) const
{
    if (m_returning) // a stored line, keyed by its own key
        return { QString::number(l.storedKey), l.code, QLatin1Char(' ') + l.name, l.description,
            QString::number(l.quantity), l.unit, billMoney(l.unitPrice), billMoney(l.amount()) };
    return { QString::number(l.productKey), l.code, QLatin1Char(' ') + l.name, l.description,
        QString::number(l.quantity), l.unit, l.unitPrice.plain(), l.amount().plain() };
}

void SalePage::showMark(int index)
{
    const PriceMark mark = m_sale.lines[index].mark;
    // Grid rows are 1-based, so line i paints row i + 1; a None mark leaves the cell's colour as
    // it is.
    if (mark != PriceMark::None)
        saleGrid->setBackColor(ColPrice, index + 1,
            colour(mark == PriceMark::Wholesale ? WholesaleColour : ListPriceColour));
}

void SalePage::showSale()
{
    DataGrid *g = saleGrid;
    // The whole grid, marks included, is rebuilt from m_sale, so it matches the sale after any
    // change.
    std::vector<QStringList> rows;
    rows.reserve(size_t(m_sale.lines.size()));
    for (const SaleLine &l : m_sale.lines)
        rows.push_back(lineCells(l));
    g->setRows(std::move(rows));
    for (int i = 0; i < m_sale.lines.size(); ++i)
        showMark(i);
    lineCountLabel->setText(lineCountText(int(m_sale.lines.size())));
}

void SalePage::takeCode()
{
    // In return mode the code box holds a receipt number, and Enter loads that bill.
    if (m_returning) {
        loadBill();
        return;
    }
    // ProductCodeScan reads the box and hands a found product to addLine; codeTaken sets the
    // change shown to zero.
    ProductCodeScan {
        .codeBox = codeBox,
        .window = this,
        .add = [this](const SaleProduct &p) { addLine(p); },
        .refuseMoney = [this] { refuseMoney(); },
        .codeTaken = [this] { showChange(Currency()); }
    }.run();
}

// Only MoneyOutOfRange is caught here, and it is reported through refuseMoney; any other exception
// passes to the caller. Returns whether the change went in.
bool SalePage::changeSale(const std::function<void()> &change)
{
    try {
        change();
    } catch (const MoneyOutOfRange &) {
        refuseMoney();
        return false;
    }
    return true;
}

void SalePage::refuseMoney()
{
    // The boxes are put back to the sale's figures before the message appears.
    showPayment();
    MsgBox(
        Msg::MoneyTooLarge, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
}

namespace {
// True when the box's text reads as `figure`; a text beyond money reads as no figure.
template <typename Figure, typename Read>
bool boxReads(const QLineEdit *box, const Figure &figure, Read read)
{
    try {
        // Compares what the box's text reads as with the sale's figure, e.g. a discount box
        // reading 10 against a figure of 10 gives true.
        return read(box->text()) == figure;
    } catch (const MoneyOutOfRange &) {
        return false;
    }
}
} // namespace

void SalePage::showPayment()
{
    // Signals are blocked so that the rewrite does not feed applyDiscount and applyCash again. A
    // box is rewritten only when its text reads as something else, so the cashier's own text stays
    // when it already matches; a zero discount or no cash shows as an empty box.
    const QSignalBlocker quietDiscount(discountBox), quietCash(cashBox);
    if (!boxReads(discountBox, m_sale.discountFigure, discountFigureFromText))
        discountBox->setText(
            m_sale.discountFigure.isZero() ? QString() : m_sale.discountFigure.plain());
    if (!boxReads(cashBox, m_sale.cash, cashFromText))
        cashBox->setText(m_sale.cash ? m_sale.cash->plain() : QString());
}

void SalePage::addLine(const SaleProduct &product)
{
    DataGrid *g = saleGrid;
    const int before = int(m_sale.lines.size());
    // Throws when a figure would be beyond money: the sale stays as it was.
    const int i = addProduct(m_sale, product);
    // A grid whose row count differs from the line count before the change is redrawn whole;
    // otherwise only the changed row is written.
    if (g->maxRows() != before) {
        showSale();
    } else {
        // Only the line that changed is shown again; a new one goes in on top.
        if (m_sale.lines.size() > before) {
            // A new line is inserted at grid row 1, matching addProduct's prepend at index 0.
            g->setMaxRows(before + 1);
            g->insertRows(1, 1);
            lineCountLabel->setText(lineCountText(int(m_sale.lines.size())));
        }
        // lineCells gives all eight columns, written one by one into row i + 1.
        const QStringList cells = lineCells(m_sale.lines[i]);
        for (int c = ColPK; c <= ColAmount; ++c)
            g->setText(c, i + 1, cells[c]);
        showMark(i);
    }
    // The changed line is selected and its picture shown; showTotals then redoes the figures and
    // empties the cash box.
    g->setRow(i + 1);
    showProductPicture(product.picture);
    showTotals();
}

QString SalePage::lineName(int row) const
{
    // row is 1-based like the grid; anything outside the lines gives an empty string.
    if (row < 1 || row > m_sale.lines.size())
        return QString();
    // The leading blank matches the name column, which lineCells writes as a blank followed by the
    // name.
    return QLatin1Char(' ') + m_sale.lines[row - 1].name; // as the grid shows it
}

QString SalePage::lineDescription(int row) const
{
    if (row < 1 || row > m_sale.lines.size())
        return QString();
    return m_sale.lines[row - 1].description;
}

void SalePage::setQuantity(int row, qint64 quantity)
{
    // Rows outside the lines change nothing. Exceptions from changeQuantity are not caught here;
    // they reach the caller with the sale unchanged.
    if (row < 1 || row > m_sale.lines.size())
        return;
    // A product that is gone or a figure beyond money throws, and the line keeps its quantity
    // and price.
    const int i = row - 1;
    // The product is looked up again by code, so the wholesale rule prices the line from the
    // product as it is stored now.
    changeQuantity(
        m_sale, i, quantity, findProductByCode(ShopDatabase::connection(), m_sale.lines[i].code));
    // The whole grid is redrawn, since the wholesale rule may change the price and the mark as
    // well as the quantity.
    showSale();
    showTotals();
}

void SalePage::showLineReturned(int row, qint64 returned, qint64 remaining)
{
    // row is 1-based; rows outside the lines change nothing.
    if (row < 1 || row > m_sale.lines.size())
        return;
    const int i = row - 1;
    // The refund is the price the customer paid; the rest of the line keeps that price.
    const Currency price = m_sale.lines[i].unitPrice;
    Currency refund;
    try {
        // Refunds add up in the change label: a change of 20.00, a price of 15.00 and 2 units
        // returned give 50.00.
        refund = m_change + price * returned;
    } catch (const MoneyOutOfRange &) {
        refuseMoney(); // the return is stored; only the refund so far cannot be added up
        refund = m_change;
    }
    showChange(refund);
    // followReturn cannot be refused, so the sale and the grid follow the database even when the
    // refund could not be added.
    followReturn(m_sale, i, remaining);
    showSale();
    skipOnFailure("SalePage.showLineReturned", [&] { showTotals(); });
    // Written after showTotals, so the total label shows the units returned in place of the total.
    totalLabel->setText(
        QStringLiteral("คืนสินค้าแล้ว ") + QString::number(returned) + QStringLiteral(" หน่วย"));
    // With the last line gone, the whole-bill return button is disabled.
    if (m_sale.isEmpty()) {
        returnWholeBillButton->setEnabled(false);
        totalLabel->setText(QStringLiteral("คืนสินค้าทั้งหมดแล้ว"));
    }
}

void SalePage::showProductPicture(const QString &PDpic)
{
    // A blank name means no picture; other names are looked up under data/pic/.
    if (trimBlanks(PDpic).isEmpty()) {
        showPicture(kNoPicture);
        return;
    }
    showPicture(QStringLiteral("data/pic/") + PDpic);
}

void SalePage::showPicture(const QString &file)
{
    // Loaded at the label's size; a file that gives a null pixmap is replaced by kPicError.
    QPixmap pm = PictureFiles::load(file, productPicture->size());
    if (pm.isNull())
        pm = PictureFiles::load(kPicError, productPicture->size());
    productPicture->setPixmap(pm);
}

void SalePage::showLineProduct(int row)
{
    // Ignored in return mode and for rows outside the sale.
    if (m_returning || m_sale.isEmpty() || row < 1 || row > m_sale.lines.size())
        return;
    saleGrid->setRow(row);
    const SaleLine &line = m_sale.lines[row - 1];
    // The caption shows the line's name with the same leading blank as the grid.
    pictureCaption->setText(QLatin1Char(' ') + line.name);
    showPicture(line.picture.isEmpty() ? kNoPicture : QStringLiteral("data/pic/") + line.picture);
}

bool SalePage::gridKey(Qt::Key key)
{
    // Returns true when the grid should not handle the key itself; in return mode the grid keeps
    // every key.
    if (m_returning)
        return false;
    // Down and Up move the focus to cash and discount but still return false.
    if (key == Qt::Key_Down) {
        cashBox->setFocus(Qt::OtherFocusReason);
    } else if (key == Qt::Key_Up) {
        discountBox->setFocus(Qt::OtherFocusReason);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter on a line redraws the grid and totals and is consumed; Enter on no line is
        // consumed with nothing done.
        const int r = saleGrid->row();
        if (r < 1 || r > m_sale.lines.size())
            return true;
        // The line's amount is always its price times its quantity: show it again.
        showSale();
        showTotals();
        return true;
    }
    return false;
}

void SalePage::removeLine()
{
    // On an empty sale, Delete only clears the figures, the picture and the three boxes and
    // returns the focus to the code box.
    if (m_sale.isEmpty()) {
        skipOnFailure("SalePage.removeLine", [&] { emptyTotals(); });
        skipOnFailure("SalePage.removeLine", [&] { showPicture(kNoPicture); });
        skipOnFailure("SalePage.removeLine", [&] {
            cashBox->clear();
            discountBox->clear();
            codeBox->clear();
        });
        skipOnFailure("SalePage.removeLine", [&] { focusCodeBox(); });
        return;
    }
    // Without the line the other lines could add up beyond money (a negative price): it stays.
    if (!changeSale([&] { ::removeLine(m_sale, saleGrid->activeRow() - 1); }))
        return;
    // After the removal (active row 3 removes index 2), the grid, boxes, change, picture and
    // totals are reset in separate steps, each through skipOnFailure.
    skipOnFailure("SalePage.removeLine", [&] { showSale(); });
    skipOnFailure("SalePage.removeLine", [&] { cashBox->clear(); });
    skipOnFailure("SalePage.removeLine", [&] { discountBox->clear(); });
    skipOnFailure("SalePage.removeLine", [&] { showChange(Currency()); });
    skipOnFailure("SalePage.removeLine", [&] { showPicture(kNoPicture); });
    skipOnFailure(
        "SalePage.removeLine", [&] { pictureCaption->setText(QStringLiteral("ภาพสินค้า")); });
    skipOnFailure("SalePage.removeLine", [&] { focusCodeBox(); });
    skipOnFailure("SalePage.removeLine", [&] { showTotals(); });
}

// Zeroes the total, net and change labels without touching m_sale.
void SalePage::emptyTotals()
{
    totalLabel->setText(QStringLiteral("0.00"));
    netLabel->setText(QStringLiteral("0.00"));
    showChange(Currency());
}

// ---------------------------------------------------------------------------------------------
// Totals

void SalePage::showTotals()
{
    // An empty sale shows zeros and leaves the cash box and the change as they are.
    if (m_sale.isEmpty()) {
        totalLabel->setText(QStringLiteral("0.00"));
        netLabel->setText(QStringLiteral("0.00"));
        return;
    }
    saleGrid->setRow(saleGrid->maxRows());
    // Total and net come from the sale's rules and throw when beyond money, which is why
    // showLineReturned wraps its call to this method.
    totalLabel->setText(saleTotal(m_sale).format());
    netLabel->setText(saleNet(m_sale).format());
    // The cash is asked again, and so its change is none. An already empty box signals no
    // change, so the change of a sale saved before would stay over these lines. In return
    // mode the figure is the refund, which stays.
    cashBox->clear();
    if (!m_returning)
        showChange(Currency());
}

void SalePage::showChange(Currency change)
{
    // The value as shown is kept in m_change, which showLineReturned adds refunds to.
    m_change = change.asShown();
    changeLabel->setText(m_change.format());
}

void SalePage::changeDiscountKind()
{
    // The kind goes to the sale first, which drops any figure typed for the other kind.
    setDiscountType(
        m_sale, discountKind->currentIndex() == 0 ? DiscountType::Percent : DiscountType::Baht);
    // Percent allows 2 characters (up to 99), baht 7.
    skipOnFailure("SalePage.changeDiscountKind",
        [&] { discountBox->setMaxLength(discountKind->currentIndex() == 0 ? 2 : 7); });
    // When the box held text, clearing it fires textChanged, and applyDiscount runs on the empty
    // text.
    skipOnFailure("SalePage.changeDiscountKind", [&] { discountBox->clear(); });
    skipOnFailure("SalePage.changeDiscountKind", [&] {
        if (!m_loading)
            discountBox->setFocus(Qt::OtherFocusReason);
    });
}

void SalePage::changePriceList(PriceType type)
{
    // The sale's price type and the list's row are set together, so they stay in step when this is
    // called from code.
    m_sale.priceType = type;
    priceList->setCurrentIndex(int(type));
    skipOnFailure("SalePage.changePriceList",
        [&] { chosenPriceLabel->setText(priceList->currentText().trimmed()); });
    // In return mode only the type and its label change; the loaded bill stays.
    if (m_returning)
        return;
    // The price list is the whole sale's: a change starts the sale again.
    skipOnFailure("SalePage.changePriceList", [&] {
        // Lines priced under the old list are dropped: startAgain empties the sale and the grid is
        // redrawn empty.
        startAgain(m_sale);
        showSale();
    });
    // The change, picture, payment boxes, figures and code box are reset one step at a time; the
    // focus moves only outside startSelling.
    skipOnFailure("SalePage.changePriceList", [&] { showChange(Currency()); });
    skipOnFailure("SalePage.changePriceList", [&] { showPicture(kNoPicture); });
    skipOnFailure("SalePage.changePriceList", [&] {
        cashBox->clear();
        discountBox->clear();
    });
    skipOnFailure(
        "SalePage.changePriceList", [&] { pictureCaption->setText(QStringLiteral("ภาพสินค้า")); });
    skipOnFailure("SalePage.changePriceList", [&] {
        totalLabel->setText(QStringLiteral("0.00"));
        netLabel->setText(QStringLiteral("0.00"));
    });
    skipOnFailure("SalePage.changePriceList", [&] { codeBox->clear(); });
    skipOnFailure("SalePage.changePriceList", [&] {
        if (!m_loading)
            focusCodeBox();
    });
}

void SalePage::applyDiscount()
{
    // Without lines no discount is kept: the box is emptied and the figure zeroed outside
    // changeSale.
    if (m_sale.isEmpty()) {
        skipOnFailure("SalePage.applyDiscount", [&] { discountBox->clear(); });
        setDiscount(m_sale, Currency());
        return;
    }
    // A discount that takes the net beyond money is refused: the box shows the one before.
    if (changeSale([&] { setDiscount(m_sale, discountFigureFromText(discountBox->text())); }))
        skipOnFailure("SalePage.applyDiscount", [&] { showTotals(); });
}

// Accepted cash shows the change that saleChange gives, or 0.00 while the box reads as no cash.
void SalePage::applyCash()
{
    // As for the discount, without lines the box empties and the sale holds no cash.
    if (m_sale.isEmpty()) {
        skipOnFailure("SalePage.applyCash", [&] { cashBox->clear(); });
        setCash(m_sale, std::nullopt);
        return;
    }
    // Cash whose change is beyond money is refused: the box shows what it held before.
    if (changeSale([&] { setCash(m_sale, cashFromText(cashBox->text())); }))
        skipOnFailure(
            "SalePage.applyCash", [&] { showChange(saleChange(m_sale).value_or(Currency())); });
}

// ---------------------------------------------------------------------------------------------
// Switches and the receipt number

void SalePage::readSwitches()
{
    // Read from the shop database each time startSelling runs.
    Connection &c = ShopDatabase::connection();
    const bool ask = readSwitch(c, CounterRowId::SaveConfirmSwitch);
    askBeforeSaving->setChecked(ask); // a change writes row 5 through saveAskSwitch
    const DrawerSetting d = readDrawerSetting(c);
    // Switched off, the drawer keeps the port it had.
    m_drawer.on = d.on;
    if (d.on)
        m_drawer.port = d.port;
}

// Returns false when the write fails, and StoredSwitch receives that result.
bool SalePage::saveAskSwitch(bool on)
{
    // Runs inside the check box's signal: a failed write is shown, never thrown into Qt.
    try {
        writeSaveConfirmSwitch(ShopDatabase::connection(), on);
    } catch (const DbError &e) {
        MsgBox(e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Buttons of the later steps

void SalePage::openProductSearch()
{
    // The search dialog runs modally over the page; the code box takes the focus back when it
    // closes.
    ProductSearchDialog::showModal(*this);
    focusCodeBox();
}

// Clear, hold and recall are in SalePageHold.cpp.

// ---------------------------------------------------------------------------------------------
// Saving

void SalePage::saveAndPrint()
{
    saveSale(true);
}

bool SalePage::openDrawer(QString *error)
{
    // Opens the drawer on the port that readSwitches last stored; error is passed for
    // CashDrawer::open to fill.
    return CashDrawer::open(m_drawer.port, error);
}

void SalePage::saveSale(bool print)
{
    // An empty sale is not saved: a message is shown and the code box takes the focus.
    if (m_sale.isEmpty()) {
        MsgBox(QStringLiteral("กรุณาเลือกรายการสินค้าให้เรียบร้อยก่อนการ บันทึก. . ."), MsgButtons::Ok,
            MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        focusCodeBox();
        return;
    }
    // Asked only while the switch is on; any answer but OK leaves the sale on the page.
    if (askBeforeSaving->isChecked()
        && MsgBox(QStringLiteral("คุณแน่ใจ หรือ ไม่ ว่าคุณต้องการ บันทึก การขายสินค้า ทั้งหมด !!"),
               MsgButtons::OkCancel, MsgIcon::Warning, QStringLiteral("ยืนยันการบันทึก"), MsgResult::Ok,
               this)
            != MsgResult::Ok)
        return;

    // Everything of one sale commits together or not at all; on failure the sale stays on the
    // page so the cashier can try again.
    std::optional<StoredSale> stored;
    try {
        // The stamp carries the signed-in user's name and position and the current time.
        stored = SaleStore::store(ShopDatabase::connection(), m_sale,
            { SignedInUser::name, SignedInUser::position, Clock::now() });
    } catch (const MoneyOutOfRange &) {
        // A figure beyond money stops the save, and the boxes return to the sale's figures.
        refuseMoney();
        return;
    } catch (const MissingProduct &e) {
        // A product missing from stock leaves the sale unsaved on the page, with the product's
        // code in the message.
        MsgBox(Msg::productMissing(e.code) + QStringLiteral("การขายนี้ยังไม่ได้บันทึก"), MsgButtons::Ok,
            MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
        return;
    } catch (const DbError &e) {
        // A database error is shown with its own text after a fixed prefix.
        MsgBox(QStringLiteral("บันทึกการขายไม่สำเร็จ : ") + e.text(), MsgButtons::Ok, MsgIcon::Warning,
            Msg::ErrorTitle, MsgResult::Ok, this);
        return;
    }

    // The drawer opens only for a sale that is stored.
    QString drawerError;
    // Decided right after storing, but its message waits until the page has been reset.
    const bool drawerFailed = m_drawer.on && !openDrawer(&drawerError);

    // A printing failure does not undo the stored sale.
    if (print && windows().printReceipt) {
        try {
            // Runs only when printing was asked for and setWindows supplied a printReceipt
            // callback, which receives the stored sale.
            windows().printReceipt(this, *stored);
        } catch (const std::exception &e) {
            // Any std::exception from printing becomes a warning with its text; the page is still
            // cleared below.
            MsgBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
                MsgResult::Ok, this);
        }
    }

    // resetGrid also empties m_sale through startAgain; the steps that follow clear the picture,
    // boxes, labels and code box one at a time, and the total label gets a fixed text.
    skipOnFailure("SalePage.saveSale", [&] { resetGrid(); });
    skipOnFailure("SalePage.saveSale", [&] { showPicture(kNoPicture); });
    skipOnFailure("SalePage.saveSale", [&] {
        cashBox->clear();
        discountBox->clear();
    });
    skipOnFailure("SalePage.saveSale", [&] { lineCountLabel->setText(lineCountText(0)); });
    skipOnFailure("SalePage.saveSale", [&] { pictureCaption->setText(QStringLiteral("ภาพสินค้า")); });
    skipOnFailure("SalePage.saveSale", [&] { totalLabel->setText(QStringLiteral("บันทึกแล้ว")); });
    skipOnFailure("SalePage.saveSale", [&] { codeBox->clear(); });
    skipOnFailure("SalePage.saveSale", [&] { focusCodeBox(); });

    // A drawer failure is reported last, after the sale is stored and the page cleared.
    if (drawerFailed)
        MsgBox(QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้ : ") + drawerError, MsgButtons::Ok,
            MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
}
