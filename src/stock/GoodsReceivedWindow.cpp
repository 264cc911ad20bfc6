/*
 * Runs the goods-received window, which keeps the received lines in a StockUpdate value (m_doc)
 * and mirrors them row by row in the line grid. The constructor builds the controls at design
 * positions in twips and calls startDocument once; resizeEvent then lets stretchToSize recompute
 * widths and positions from the outer window size. Codes entered in the code box, the product
 * search dialog and the quantity dialog all change m_doc through addLine and setQuantity. Each of
 * those calls is followed by showLine and showTotal, so the grid and the total label follow the
 * document. saveDocument confirms the save, stores the whole document through StockUpdateStore,
 * shows the number it returns, can print the document, and only then accepts the dialog.
 */
#include "stock/GoodsReceivedWindow.h"
#include "button/ButtonPresets.h"
#include "button/KasmoButton.h"
#include "platform/db/DbError.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramLook.h"
#include "platform/ui/ScanRedirect.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "records/Codes.h"
#include "records/DateText.h"
#include "sale/ProductCodeScan.h"
#include "sale/ProductLineGrid.h"
#include "sale/ProductSearchDialog.h"
#include "sale/QuantityEditDialog.h"
#include "sale/SaleRules.h"
#include "sale/SaleUi.h"
#include "shell/InputBoxes.h"
#include "shell/KeyFilters.h"
#include "shell/Messages.h"
#include "shell/PageColour.h"
#include "shell/ShopDatabase.h"
#include "shell/SignedInUser.h"
#include "stock/GoodsReceivedDocument.h"
#include "stock/StockReportViewer.h"
#include "stock/StockUpdateStore.h"
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace {

// Grid column indices, as showLine fills them: ColPK holds the line's key and ColAmount is the
// last filled column. ColCount is handed to setUpProductLineGrid together with the eight headings.
constexpr int ColPK = 0;
constexpr int ColCode = 1;
constexpr int ColName = 2;
constexpr int ColDes = 3;
constexpr int ColQty = 4;
constexpr int ColUnit = 5;
constexpr int ColCost = 6;
constexpr int ColAmount = 7;
constexpr int ColCount = 8;

// Colours are packed values from rgbValue, and colourOf turns them into QColor where a palette
// needs one. kCodeBoxBack and kCodeBoxFocus are swapped by eventFilter as the code box loses and
// gains the focus.
const unsigned kBack = PageColour;
const unsigned kHeading = rgbValue(21, 66, 139);
const unsigned kFieldBack = rgbValue(42, 152, 208);
const unsigned kDateText = rgbValue(64, 64, 64);
const unsigned kNumberText = rgbValue(224, 224, 224);
const unsigned kRemarkBack = rgbValue(240, 240, 240);
const unsigned kRemarkText = rgbValue(0, 0, 64);
const unsigned kTotalPanel = rgbValue(150, 185, 175);
const unsigned kTotalCaption = rgbValue(219, 159, 158);
const unsigned kCodeBand = rgbValue(159, 185, 200);
const unsigned kCodeBoxBack = rgbValue(224, 224, 224);
const unsigned kCodeBoxFocus = rgbValue(208, 197, 168);
const unsigned kCodeBoxText = rgbValue(128, 64, 64);

// kOptionalTip goes on the number and remark captions and boxes. kScanTip goes on the code caption
// and the code box.
const QString kOptionalTip = QStringLiteral(" ไม่จำเป็นต้องใส่ ");
const QString kScanTip = QStringLiteral(" แสกนบาร์โค๊ด แล้ว Enter ");

using Twips::setHeight;
using Twips::setLeft;
using Twips::setTop;
using Twips::setWidth;
using Twips::tx;
using Twips::ty;

// One step of the resize, which skips a failing step and goes on with the next.
constexpr SkippingStep step("GoodsReceivedWindow.stretchToSize");

// Creates a label owned by its parent, so Qt deletes it with the parent. It uses Tahoma at pt
// points, is bold unless told otherwise, and is vertically centred by default.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, double pt,
    bool bold = true, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(tahoma(pt, bold));
    l->setAlignment(align);
    return l;
}

// Creates a bold 11-point line edit whose Base and Text palette roles take the given colours.
// maxLength caps what typing can put into the box.
QLineEdit *makeBox(QWidget *parent, const QString &name, int maxLength, unsigned back,
    unsigned fore, const QString &tip)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setFont(tahoma(11, true));
    e->setToolTip(tip);
    setColour(e, QPalette::Base, colourOf(back));
    setColour(e, QPalette::Text, colourOf(fore));
    return e;
}

// The frame must fill its own background, or the Window colour set just after would not be painted
// and the parent's background would show through.
QFrame *makeFrame(QWidget *parent, const QString &name, unsigned back)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    setColour(f, QPalette::Window, colourOf(back));
    return f;
}

// Starts from the shared page-button preset and overrides only its font. The accessible name is
// the caption with every '&' removed and then trimmed, so a caption "&Save (F9)" is spoken as
// "Save (F9)".
KasmoButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    PropertyBag bag = ButtonPresets::pageButton(caption);
    bag.write(QStringLiteral("FONT"), tahoma(10, true));
    KasmoButton *b = KasmoButton::fromBag(parent, bag);
    b->setObjectName(name);
    QString spoken = caption;
    b->setAccessibleName(spoken.remove(QLatin1Char('&')).trimmed());
    return b;
}

// The window's outer size in twips, as the layout rules measure it. Without a window manager
// (no frame around the window) the frame of a dialog at the design's size is assumed.
QSizeF outerTwips(const QWidget *w)
{
    // The frame geometry matches the client size only when nothing is drawn around the window. In
    // that case the fixed pixel margin is added before the conversion, so W and H in stretchToSize
    // are still outer sizes.
    QSize s = w->frameGeometry().size();
    if (s == w->size())
        s += QSize(6, 33);
    return QSizeF(Twips::fromPixelsX(s.width()), Twips::fromPixelsY(s.height()));
}

} // namespace

// Shown in the number box by startDocument, and shown there again whenever a save fails.
const QString GoodsReceivedWindow::AutoNumberText = QStringLiteral("ระบบอัตโนมัติ");

GoodsReceivedWindow::GoodsReceivedWindow()
{
    setObjectName(QStringLiteral("GoodsReceivedWindow"));
    setWindowTitle(QStringLiteral("อัพเดทสต๊อก"));
    setWindowFlags(
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    // The controls must exist before startDocument, which writes to the date label, the number box
    // and the grid.
    buildControls();
    startDocument();
}

// disconnect(this) drops each connection from a child to this window, including the lambdas
// connected with this window as their context.
GoodsReceivedWindow::~GoodsReceivedWindow()
{
    // Boxes emit their signals while they are torn down; nothing may act on them then.
    for (QWidget *w : findChildren<QWidget *>())
        w->disconnect(this);
}

// Creates every control as a child of the window or of one of its bands, places it at its design
// size, and sets the Tab order and the connections. The key filter is installed last, so that it
// reaches every focusable control created above.
void GoodsReceivedWindow::buildControls()
{
    setFont(tahoma(8.25, false));
    setAutoFillBackground(true);
    setColour(this, QPalette::Window, colourOf(kBack));

    // Top band: heading, date-time, document number, remark, and the total on the right.
    headerBand = new QFrame(this);
    headerBand->setObjectName(QStringLiteral("headerBand"));
    headerBand->setFrameShape(QFrame::StyledPanel);
    headerBanner = new QLabel(headerBand);
    headerBanner->setObjectName(QStringLiteral("headerBanner"));
    headerBanner->setScaledContents(true);
    headerBanner->setPixmap(bannerStrip(QColor(236, 241, 240), colourOf(kBack)));
    headingLabel = makeLabel(
        headerBand, QStringLiteral("headingLabel"), QStringLiteral("รายละเอียดการรับสินค้า"), 11);
    setColour(headingLabel, QPalette::WindowText, colourOf(kHeading));
    headingRule = makeFrame(headerBand, QStringLiteral("headingRule"), kHeading);

    dateCaption = makeLabel(
        headerBand, QStringLiteral("dateCaption"), QStringLiteral("วันเวลาที่ทำรายการ"), 10);
    dateLabel
        = makeLabel(headerBand, QStringLiteral("dateLabel"), QString(), 11, true, Qt::AlignCenter);
    dateLabel->setAutoFillBackground(true);
    setColour(dateLabel, QPalette::Window, colourOf(kFieldBack));
    setColour(dateLabel, QPalette::WindowText, colourOf(kDateText));
    dateLabel->setAccessibleDescription(dateCaption->text());

    numberCaption
        = makeLabel(headerBand, QStringLiteral("numberCaption"), QStringLiteral("เลขที่"), 10);
    numberCaption->setToolTip(kOptionalTip);
    documentNumberBox = makeBox(
        headerBand, QStringLiteral("documentNumberBox"), 30, kFieldBack, kNumberText, kOptionalTip);
    // Read-only, so the number comes only from showDocumentNumber, which keeps the box and
    // m_documentNumber in step.
    documentNumberBox->setReadOnly(true);
    documentNumberBox->setAlignment(Qt::AlignCenter);
    documentNumberBox->setAccessibleName(numberCaption->text());

    remarkCaption
        = makeLabel(headerBand, QStringLiteral("remarkCaption"), QStringLiteral("หมายเหตุ"), 10);
    remarkCaption->setToolTip(kOptionalTip);
    remarkBox = makeBox(
        headerBand, QStringLiteral("remarkBox"), 50, kRemarkBack, kRemarkText, kOptionalTip);
    remarkBox->setAccessibleName(remarkCaption->text());

    // An empty filled label behind the total caption and the total label. The lower() call further
    // down keeps it beneath them.
    totalPanel = makeLabel(headerBand, QStringLiteral("totalPanel"), QString(), 10);
    totalPanel->setAutoFillBackground(true);
    setColour(totalPanel, QPalette::Window, colourOf(kTotalPanel));
    totalCaption = makeLabel(headerBand, QStringLiteral("totalCaption"),
        QStringLiteral("รวมราคาต้นทุน (บาท)"), 10, true, Qt::AlignCenter);
    totalCaption->setAutoFillBackground(true);
    setColour(totalCaption, QPalette::Window, colourOf(kTotalCaption));
    // Starts with a caption word instead of a number. The first showTotal, from addLine or
    // deleteLine, replaces it.
    totalLabel = makeLabel(headerBand, QStringLiteral("totalLabel"), QStringLiteral("ราคา"), 22,
        true, Qt::AlignRight | Qt::AlignVCenter);
    setColour(totalLabel, QPalette::WindowText, colourOf(kHeading));
    totalLabel->setAccessibleDescription(totalCaption->text());

    // Code band.
    codeBand = makeFrame(this, QStringLiteral("codeBand"), kCodeBand);
    codeBandRule = makeFrame(codeBand, QStringLiteral("codeBandRule"), rgbValue(120, 150, 170));
    codeCaption = makeLabel(
        codeBand, QStringLiteral("codeCaption"), QStringLiteral("&รหัสสินค้า (บาร์โค้ด)"), 10);
    codeCaption->setToolTip(kScanTip);
    codeBox
        = makeBox(codeBand, QStringLiteral("codeBox"), 20, kCodeBoxBack, kCodeBoxText, kScanTip);
    codeBox->setFont(tahoma(16, true));
    codeBox->setAlignment(Qt::AlignCenter);
    codeBox->setAccessibleName(QStringLiteral("รหัสสินค้า (บาร์โค้ด)"));
    // The '&' in the caption text makes Alt plus that letter move the focus to the code box
    // through the buddy.
    codeCaption->setBuddy(codeBox);
    searchButton = makeButton(codeBand, QStringLiteral("searchButton"), QStringLiteral("ค้นหาสินค้า"));

    // The received lines.
    lineGrid = new DataGrid(this);
    lineGrid->setObjectName(QStringLiteral("lineGrid"));
    lineGrid->setAccessibleName(QStringLiteral("รายการรับสินค้า"));

    // Button bar.
    buttonBar = makeFrame(this, QStringLiteral("buttonBar"), kBack);
    buttonBarEdge = makeFrame(buttonBar, QStringLiteral("buttonBarEdge"), kCodeBand);
    buttonBarRule = makeFrame(buttonBar, QStringLiteral("buttonBarRule"), kHeading);
    saveButton
        = makeButton(buttonBar, QStringLiteral("saveButton"), QStringLiteral("&บันทึกสินค้า (F9)"));
    saveAndPrintButton = makeButton(buttonBar, QStringLiteral("saveAndPrintButton"),
        QStringLiteral("&บันทึกสินค้า และ พิมพ์บิล (F12)"));
    deleteLineButton = makeButton(
        buttonBar, QStringLiteral("deleteLineButton"), QStringLiteral("&ลบสินค้า (Del)"));
    leaveButton
        = makeButton(buttonBar, QStringLiteral("leaveButton"), QStringLiteral("&ออกจากหน้านี้"));

    // Design positions in twips; the resize rule stretches from here.
    resize(tx(13605), ty(8760));
    Twips::place(headerBand, 105, 60, 13395, 2520);
    Twips::place(headerBanner, 30, 30, 13345, 480);
    Twips::place(headingLabel, 150, 90, 6000, 360);
    Twips::place(headingRule, 30, 510, 13345, 30);
    Twips::place(dateCaption, 150, 720, 2050, 420);
    Twips::place(dateLabel, 2280, 720, 7575, 420);
    Twips::place(numberCaption, 150, 1320, 2050, 420);
    Twips::place(documentNumberBox, 2280, 1320, 7575, 420);
    Twips::place(remarkCaption, 150, 1920, 2050, 420);
    Twips::place(remarkBox, 2280, 1920, 7575, 420);
    Twips::place(totalPanel, 9960, 720, 3330, 1620);
    Twips::place(totalCaption, 9960, 720, 3330, 420);
    Twips::place(totalLabel, 10020, 1140, 3210, 1200);
    Twips::place(codeBand, 180, 2670, 13245, 900);
    Twips::place(codeBandRule, 0, 0, 14595, 45);
    Twips::place(codeCaption, 150, 240, 3000, 480);
    Twips::place(codeBox, 3240, 150, 7065, 600);
    Twips::place(searchButton, 11165, 150, 1900, 600);
    Twips::place(lineGrid, 45, 3735, 13515, 3510);
    Twips::place(buttonBar, 45, 7605, 13515, 1155);
    Twips::place(buttonBarEdge, 0, 0, 13515, 30);
    Twips::place(buttonBarRule, 0, 30, 13515, 15);
    Twips::place(saveButton, 105, 255, 2900, 700);
    Twips::place(saveAndPrintButton, 3105, 255, 4300, 700);
    Twips::place(deleteLineButton, 7505, 255, 2600, 700);
    Twips::place(leaveButton, 10205, 255, 2700, 700);
    // Moves these three to the bottom of their siblings' stacking order, so that controls drawn
    // over them (the total caption and label, the heading, and anything overlapping the button
    // bar) stay visible.
    totalPanel->lower();
    headerBanner->lower();
    buttonBar->lower();

    // Tab runs from the code box to the remark, the number box and the grid, then through the
    // buttons in this order, and ends at the search button.
    setTabOrder(codeBox, remarkBox);
    setTabOrder(remarkBox, documentNumberBox);
    setTabOrder(documentNumberBox, lineGrid);
    setTabOrder(lineGrid, saveButton);
    setTabOrder(saveButton, leaveButton);
    setTabOrder(leaveButton, deleteLineButton);
    setTabOrder(deleteLineButton, saveAndPrintButton);
    setTabOrder(saveAndPrintButton, searchButton);

    connect(searchButton, &KasmoButton::Click, this, &GoodsReceivedWindow::searchProducts);
    connect(saveButton, &KasmoButton::Click, this, &GoodsReceivedWindow::save);
    connect(saveAndPrintButton, &KasmoButton::Click, this, &GoodsReceivedWindow::saveAndPrint);
    connect(deleteLineButton, &KasmoButton::Click, this, &GoodsReceivedWindow::deleteLine);
    connect(leaveButton, &KasmoButton::Click, this, &GoodsReceivedWindow::leave);
    // The signal gives the column first and the row second, which is the order setActiveCell
    // takes. editLineQuantity then acts only when that column is ColQty.
    connect(lineGrid, &DataGrid::cellDoubleClicked, this, [this](int col, int row) {
        lineGrid->setActiveCell(col, row); // the cell double-clicked, whatever went before
        editLineQuantity();
    });
    CharacterFilter::install(codeBox, CharacterFilter::anyCharacter);
    // The number box is read-only: a refused character has its message, nothing goes in.
    CharacterFilter::install(documentNumberBox, [](char32_t typed) -> CharacterFilter::Verdict {
        // A nullopt verdict refuses the character. Any other verdict lets the typed character
        // through unchanged.
        if (!KeyFilters::codeCharactersOnly(typed))
            return std::nullopt;
        return typed;
    });
    CharacterFilter::install(remarkBox, CharacterFilter::anyCharacter);
    // The Enter chain: the code box adds the product, the number box moves to the remark, and the
    // remark returns to the code box, so the focus keeps coming back there for the next scan.
    EnterKey::onEnter(codeBox, [this] { takeCode(); });
    EnterKey::onEnter(documentNumberBox, [this] { remarkBox->setFocus(Qt::OtherFocusReason); });
    EnterKey::onEnter(remarkBox, [this] { focusCodeBox(); });

    // Key preview: the window sees every key before the control that has the focus. Only
    // controls that take the focus get the filter, so a key passed on to a parent frame is
    // not seen twice.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
    // A scan typed on the grid or a button goes to the code box before the window sees it.
    ScanRedirect::install(this, codeBox);
}

bool GoodsReceivedWindow::showModal()
{
    // The window is held in a QPointer, which becomes null if the window is destroyed while the
    // modal loop runs.
    QPointer<GoodsReceivedWindow> w = WindowRegistry::instance<GoodsReceivedWindow>();
    w->focusCodeBox();
    // Only a completed save accepts the window.
    return DialogRunner::exec(w) == QDialog::Accepted;
}

void GoodsReceivedWindow::startDocument()
{
    // Records the moment the document was begun, which the date label shows and the printout later
    // receives. It then resets the number to AutoNumberText and empties the lines through
    // setUpGrid.
    WindowPlacement::place(this, VerticalPlace::Third);
    m_begun = Clock::now();
    dateLabel->setText(DateText::display(m_begun));
    showDocumentNumber(AutoNumberText);
    setUpGrid();
    focusCodeBox();
}

void GoodsReceivedWindow::setUpGrid()
{
    DataGrid *g = lineGrid;
    // m_doc is cleared here, next to the grid set-up, so the document and the grid always start
    // empty together.
    m_doc.clear();
    // Redrawing is switched off while the columns and headings are rebuilt, so the grid paints
    // once at the end.
    g->setRedraw(false);
    setUpProductLineGrid(*g, ColCount,
        { QString(), QStringLiteral("รหัสสินค้า"), QStringLiteral(" ชื่อสินค้า"),
            QStringLiteral("รายละเอียด"), QStringLiteral("จำนวน"), QStringLiteral("หน่วยนับ"),
            QStringLiteral("ราคาทุน"), QStringLiteral("รวมจำนวนเงิน") });
    g->setRedraw(true);
}

void GoodsReceivedWindow::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    stretchToSize();
}

void GoodsReceivedWindow::stretchToSize()
{
    // All values are in twips, measured from the outer window. For example, with W = 14000 the
    // grid is 13820 wide, the code box 7370, the date, number and remark boxes 7900 each, and the
    // total panel starts at 10270. Each step runs on its own, so one that fails leaves the later
    // ones to run.
    const QSizeF outer = outerTwips(this);
    const double W = outer.width();
    const double H = outer.height();
    step([&] {
        setWidth(lineGrid, W - 180);
        setHeight(lineGrid, H - 5250);
    });
    step([&] { setWidth(headerBand, W - 300); });
    step([&] { setWidth(codeBand, W - 450); });
    step([&] { setWidth(codeBandRule, W + 900); });
    step([&] { setWidth(codeBox, W - 6630); });
    // Reads codeBandRule's actual pixel width, so this step must come after the codeBandRule step.
    // W + 900 - 3430 places the button at about W - 2530.
    step([&] { setLeft(searchButton, Twips::fromPixelsX(codeBandRule->width()) - 3430); });
    step([&] { setWidth(headerBanner, W - 350); });
    step([&] {
        for (QWidget *w :
            { (QWidget *)remarkBox, (QWidget *)documentNumberBox, (QWidget *)dateLabel })
            setWidth(w, W - 6100);
    });
    step([&] {
        for (QWidget *w : { totalPanel, totalLabel, totalCaption })
            setLeft(w, W - 3730);
    });
    // The button bar keeps a fixed 1650 twips above the outer bottom edge, while the grid's height
    // grows with H.
    step([&] { setTop(buttonBar, H - 1650); });
    step([&] {
        // Each column width is W divided by its divisor; index 0 is never read, because the loop
        // starts at ColCode. With W = 13800 the code column gets 20 (13800 / 690) and the name
        // column about 30.3 (13800 / 455).
        const double divisors[] = { 0, 690, 455, 650, 1520, 1500, 1700, 1100 };
        for (int c = ColCode; c <= ColAmount; ++c)
            lineGrid->setColWidth(c, W / divisors[c]);
    });
    step([&] {
        // Decoration that follows its band.
        setWidth(headingRule, W - 350);
        setWidth(buttonBar, W - 180);
        setWidth(buttonBarEdge, W - 180);
        setWidth(buttonBarRule, W - 180);
    });
}

// ---------------------------------------------------------------------------------------------
// Keys and focus

bool GoodsReceivedWindow::runCommandKey(Qt::Key key)
{
    // Shared by eventFilter and keyPressEvent. A true result tells the filter to stop the key
    // before it reaches the control, and the Esc case is swallowed here.
    switch (key) {
    case Qt::Key_F9:
        save();
        return true;
    case Qt::Key_F12:
        saveAndPrint();
        return true;
    case Qt::Key_Delete:
        deleteLine(); // not consumed: a box with the focus deletes too
        return false;
    case Qt::Key_Escape:
        return true; // bound to nothing: the received lines never go without the question
    default:
        return false;
    }
}

// Installed on each focusable child that buildControls created, so every key press goes through
// runCommandKey before the control sees it. F9, F12 and Esc end here, while Delete and all other
// keys go on to the control. Focus entering the code box switches to the English keyboard and
// changes the box's colour; focus leaving it restores the colour.
bool GoodsReceivedWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (runCommandKey(Qt::Key(static_cast<QKeyEvent *>(event)->key())))
            return true;
        break;
    case QEvent::FocusIn:
        if (watched == codeBox) {
            InputBoxes::setEnglishKeyboard();
            setCodeBoxColour(kCodeBoxFocus);
        }
        break;
    case QEvent::FocusOut:
        if (watched == codeBox)
            setCodeBoxColour(kCodeBoxBack);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void GoodsReceivedWindow::keyPressEvent(QKeyEvent *e)
{
    // Keys that reach the window itself: with no control holding the focus they still run the
    // commands; a key a control passed on was seen by the filter already.
    if (!focusWidget() || focusWidget() == this)
        runCommandKey(Qt::Key(e->key()));
    // Esc and Enter close nothing here.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Accepting the key keeps QDialog from handling it; QDialog would otherwise reject the
        // dialog on Esc and press the default button on Enter.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void GoodsReceivedWindow::focusCodeBox()
{
    codeBox->setFocus(Qt::OtherFocusReason);
}

void GoodsReceivedWindow::setCodeBoxColour(unsigned bgr)
{
    // Only the Base role changes; the text colour stays as makeBox set it.
    setColour(codeBox, QPalette::Base, colourOf(bgr));
}

// Builds a one-shot ProductCodeScan from designated initializers and runs it at once. A found
// product goes through addLine, the same path the search dialog uses.
void GoodsReceivedWindow::takeCode()
{
    // A stored cost or the total it would make beyond money: the document stays as it was.
    ProductCodeScan {
        .codeBox = codeBox,
        .window = this,
        .add = [this](const SaleProduct &p) { addLine(p); },
        .refuseMoney =
            [this] {
                MsgBox(Msg::MoneyTooLarge, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
                    MsgResult::Ok, this);
            }
    }.run();
}

// ---------------------------------------------------------------------------------------------
// Lines

void GoodsReceivedWindow::addLine(const SaleProduct &product)
{
    // Comparing the line count before and after tells a new line apart from one more unit on an
    // existing line. With 3 lines, a new product makes the count 4, so the grid gets 4 rows and
    // one row is inserted at the top. A product already listed leaves the count at 3, and only its
    // row is redrawn.
    const int before = m_doc.lineCount();
    // The document changes only when its total stays money; otherwise this throws.
    const int row = m_doc.add(product);
    if (m_doc.lineCount() > before) {
        lineGrid->setMaxRows(m_doc.lineCount());
        lineGrid->insertRows(1, 1);
    }
    // showLine rewrites every cell of the row from m_doc, so the freshly inserted row gets its
    // values here.
    showLine(row);
    showTotal();
}

// Writes columns ColPK through ColAmount of one row from m_doc. The name gets a leading space,
// matching lineName, and money uses plain() for each line, while the total label uses format().
void GoodsReceivedWindow::showLine(int row)
{
    const ReceivedLine &l = m_doc.line(row);
    const QString cells[] = { QString::number(l.pk), l.code, QLatin1Char(' ') + l.name,
        l.description, QString::number(l.quantity), l.unit, l.cost.plain(), l.amount().plain() };
    for (int c = ColPK; c <= ColAmount; ++c)
        lineGrid->setText(c, row, cells[c]);
}

void GoodsReceivedWindow::setQuantity(int row, qint64 quantity)
{
    // Rows outside 1 to lineCount are ignored, so a row number that no longer exists changes
    // nothing.
    if (row < 1 || row > m_doc.lineCount())
        return;
    // showLine and showTotal run only when the quantity was taken, because a throw leaves this
    // method first.
    m_doc.setQuantity(row, quantity); // throws when beyond money: the line keeps its quantity
    showLine(row);
    showTotal();
}

QString GoodsReceivedWindow::lineName(int row) const
{
    // An out-of-range row gives an empty string, so m_doc is never indexed outside its lines.
    if (row < 1 || row > m_doc.lineCount())
        return QString();
    return QLatin1Char(' ') + m_doc.line(row).name; // as the grid shows it
}

QString GoodsReceivedWindow::lineDescription(int row) const
{
    if (row < 1 || row > m_doc.lineCount())
        return QString();
    return m_doc.line(row).description;
}

QString GoodsReceivedWindow::totalText() const
{
    return m_doc.isEmpty() ? QStringLiteral("0.00") : m_doc.total().format();
}

void GoodsReceivedWindow::showTotal()
{
    totalLabel->setText(totalText());
}

void GoodsReceivedWindow::showDocumentNumber(const QString &number)
{
    // printDocument reads the member rather than the box, so both must change together.
    m_documentNumber = number;
    documentNumberBox->setText(number);
}

void GoodsReceivedWindow::searchProducts()
{
    // The dialog receives this window and adds products through its addLine. The focus then
    // returns to the code box for the next scan.
    ProductSearchDialog::showModal(*this);
    focusCodeBox();
}

void GoodsReceivedWindow::editLineQuantity()
{
    DataGrid *g = lineGrid;
    // Only a double-click or request on the quantity column of an existing line opens the dialog.
    // The dialog gets the row and its current quantity, and changes it through setQuantity.
    if (g->maxRows() == 0 || g->activeCol() != ColQty)
        return;
    const int r = g->activeRow();
    if (r < 1 || r > m_doc.lineCount())
        return;
    QuantityEditDialog::showModal(*this, r, m_doc.line(r).quantity);
    focusCodeBox();
}

void GoodsReceivedWindow::deleteLine()
{
    DataGrid *g = lineGrid;
    // With no lines there is nothing to remove, and only the total is refreshed.
    if (m_doc.isEmpty()) {
        showTotal(); // "0.00", where the caption stood before any line
        return;
    }
    // The active row is removed from m_doc and from the grid together, and the row count is shrunk
    // to match. For example, with 3 lines and row 3 active, 2 lines remain and the active cell
    // moves to row 2 in the same column.
    const int r = g->activeRow();
    if (r >= 1 && r <= m_doc.lineCount()) {
        const int col = g->activeCol();
        m_doc.remove(r);
        g->deleteRows(r, 1);
        g->setMaxRows(m_doc.lineCount());
        // The active cell stays where it was (on the last line when that one went).
        if (!m_doc.isEmpty())
            g->setActiveCell(col, std::min(r, m_doc.lineCount()));
    }
    showTotal();
}

void GoodsReceivedWindow::leave()
{
    // close() runs only after Ok; the window is closed without accept(), so showModal reports no
    // completed save.
    if (MsgBox(QStringLiteral("คุณแน่ใจหรือไม่ ที่ต้องการ ออกจากหน้าต่าง นี้ !!"), MsgButtons::OkCancel,
            MsgIcon::Warning, QStringLiteral("ยืนยันการออก"), MsgResult::Ok, this)
        == MsgResult::Ok)
        close();
}

// ---------------------------------------------------------------------------------------------
// Saving

void GoodsReceivedWindow::save()
{
    saveDocument(false);
}

void GoodsReceivedWindow::saveAndPrint()
{
    saveDocument(true);
}

void GoodsReceivedWindow::saveDocument(bool print)
{
    // An empty document is refused before the confirmation is asked, and the focus goes back to
    // the code box.
    if (m_doc.isEmpty()) {
        MsgBox(QStringLiteral("กรุณาเลือกรายการสินค้าให้เรียบร้อยก่อนที่ต้องการอัพเดท ก่อน การ บันทึก."),
            MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        focusCodeBox();
        return;
    }
    if (MsgBox(QStringLiteral("คุณแน่ใจ หรือ ไม่ ว่าคุณต้องการ บันทึก การ อัพเดทสต๊อก ทั้งหมด !!"),
            MsgButtons::OkCancel, MsgIcon::Warning, QStringLiteral("ยืนยันการบันทึก"), MsgResult::Ok,
            this)
        != MsgResult::Ok)
        return;
    // The remark is cleaned with cleanProductCode, put back in the box so the user sees what is
    // stored, and kept in m_remark for the printout after the save.
    m_remark = cleanProductCode(remarkBox->text());
    remarkBox->setText(m_remark);

    // The whole document commits together or not at all; on failure the lines stay for
    // another try and no number is used up.
    try {
        StockUpdateStore store(ShopDatabase::connection());
        // The store receives the lines, the signed-in user, the time of the save and the remark,
        // and returns the new document number. The printout instead uses m_begun, the time the
        // document was begun.
        showDocumentNumber(store.save(m_doc, { SignedInUser::name, Clock::now(), m_remark }));
    } catch (const MissingProduct &e) {
        // A missing product puts AutoNumberText back in the box and names the product's code in
        // the warning.
        showDocumentNumber(AutoNumberText);
        MsgBox(Msg::productMissing(e.code) + QStringLiteral("การอัพเดทสต๊อกนี้ยังไม่ได้บันทึก"),
            MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
        return;
    } catch (const DbError &e) {
        showDocumentNumber(AutoNumberText);
        MsgBox(QStringLiteral("บันทึกการอัพเดทสต๊อกไม่สำเร็จ : ") + e.text(), MsgButtons::Ok,
            MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
        return;
    }

    // The document is stored; a printing failure does not undo it.
    if (print) {
        try {
            printDocument();
        } catch (const std::exception &e) {
            MsgBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
                MsgResult::Ok, this);
        }
    }
    // accept() comes after printing, so the report is shown while the window is still open. A
    // completed save accepts the dialog even when printing failed.
    accept();
}

void GoodsReceivedWindow::printDocument()
{
    // The printout is made from the lines together with the begin time, the number and the remark
    // that the save left in the members.
    StockReportViewer::showReport(
        GoodsReceivedDocument(m_doc, m_begun, m_documentNumber, m_remark), this);
}
