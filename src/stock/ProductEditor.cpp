/*
 * Runs the product editor dialog, which both adds a new product and edits an existing one by its
 * key. The constructor builds the controls and places them at fixed positions, fills the group,
 * place and unit lists from lookup tables, and for an existing product loads its values through
 * ProductStore. run discards the editor unshown when a stored price does not fit money. Typing is
 * filtered per box, the three lists complete names from their entries, and pictures are copied
 * under fresh names into the picture folder. save gathers the boxes into an Entry for
 * ProductSaveRules, shows the cleaned values, asks for confirmation, and inserts or updates
 * through ProductStore before accepting.
 */
#include "stock/ProductEditor.h"
#include "button/ButtonPresets.h"
#include "button/KasmoButton.h"
#include "platform/SystemErrors.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "records/Blanks.h"
#include "records/Codes.h"
#include "sale/PictureFiles.h"
#include "shell/InputBoxes.h"
#include "shell/KeyFilters.h"
#include "shell/Lookups.h"
#include "shell/Messages.h"
#include "shell/PageColour.h"
#include "shell/ShopDatabase.h"
#include "stock/ProductStore.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Picture paths relative to the program. kNoPicture is shown when a product has no picture, and
// kPicError when its picture file cannot be shown.
const QString kNoPicture = QStringLiteral("data/NoPicture3.jpg");
const QString kPicError = QStringLiteral("data/PicError2.jpg");
// Shown in the code box while automatic codes are switched on. entry() reads it as the code text
// together with autoCode set.
const QString kAutoCodeText = QStringLiteral("ระบบอัตโนมัติ");

const unsigned kWindowBack = PageColour;
const unsigned kTextBack = rgbValue(240, 240, 240);
const unsigned kAmountBack = PageColour;
const unsigned kSpecialBack = rgbValue(212, 215, 170);
const unsigned kListBack = rgbValue(247, 249, 227);
// Marks the wholesale boxes while their switch is off; enableWholesale swaps between this colour
// and kAmountBack.
const unsigned kWholesaleOff = rgbValue(215, 159, 158);
const unsigned kAutoCodeBack = rgbValue(42, 152, 208);

const QString kConfirmSave = QStringLiteral("คุณแน่ใจหรือไม่ ว่าต้องการ บันทึกข้อมูล สินค้า นี้!!");
const QString kConfirmTitle = QStringLiteral("ยืนยันการบันทึก");
const QString kProductGone
    = QStringLiteral("ไม่พบ สินค้า นี้ในระบบแล้ว ( อาจถูกลบไปก่อนหน้านี้ ) จึงบันทึกการแก้ไขไม่ได้..");
const QString kCopyFailed = QStringLiteral("คัดลอกไฟล์ภาพไม่ได้ : ");

// Copies the picture byte for byte under a name that must be free; on failure nothing stays
// under that name and `reason` says why, of whichever file failed. (QFile::copy names no reason
// for an unreadable picture, and for a folder it cannot write may blame its detour through the
// temporary folder.)
bool copyPicture(const QString &from, const QString &to, QString *reason)
{
    // Opening the target with NewOnly fails when the name already exists, so an existing picture
    // is never overwritten. The file is copied in 65536-byte blocks; an empty read that carries an
    // error, a short write, or a failed flush stops the copy. On any failure after the target was
    // created, that file is closed and then removed.
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *reason = SystemErrors::fileText(in);
        return false;
    }
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *reason = SystemErrors::fileText(out);
        return false;
    }
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            *reason = SystemErrors::fileText(in);
            ok = false;
        } else if (out.write(block) != block.size()) {
            *reason = SystemErrors::fileText(out);
            ok = false;
        }
    }
    if (ok && !out.flush()) {
        *reason = SystemErrors::fileText(out);
        ok = false;
    }
    out.close();
    if (!ok)
        out.remove();
    return ok;
}

QString withoutAccessKey(QString caption)
{
    // Removes each '&' that is not followed by another '&'. For example, "&Save" becomes "Save".
    // In "&&x" the first '&' is followed by '&' and stays, while the second matches and is
    // removed, leaving "&x".
    return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Money as the boxes show it: two decimals, no thousands separators.
QString fixed2(const Currency &c)
{
    // For example, a Currency that format() shows as "1,234.50" becomes "1234.50".
    return c.format().remove(QLatin1Char(','));
}

// The picture box's own picture before a product is loaded.
QPixmap ownPlaceholder(const QFont &font)
{
    // Drawn in memory at 321 by 273 pixels with a grey border, a cross and a caption below it. The
    // picture box stretches it to its own size.
    QImage img(321, 273, QImage::Format_RGB32);
    img.fill(QColor(245, 245, 245));
    QPainter p(&img);
    p.setPen(QColor(170, 170, 170));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    p.drawLine(110, 90, 210, 150);
    p.drawLine(210, 90, 110, 150);
    QFont f = font;
    f.setPointSizeF(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(120, 120, 120));
    p.drawText(QRect(0, 170, 321, 50), Qt::AlignCenter, QStringLiteral("ไม่มีรูปภาพ"));
    return QPixmap::fromImage(img);
}

} // namespace

// The name is "i", then the time as ddMMyyHHmmss read as a number with draw added to it, then
// ".jpg". A day below 10 starts the time text with 0, which the number drops. A draw of up to 99
// added to the seconds digits can carry into the minutes.
QString ProductEditor::pictureName(const QDateTime &now, int draw)
{
    const qint64 t = now.toString(QStringLiteral("ddMMyyHHmmss")).toLongLong();
    return QStringLiteral("i") + QString::number(t + draw) + QStringLiteral(".jpg");
}

// A new product gets key 0, and m_isNew records that no key was given. prepareBoxes runs last,
// because it fills the controls that buildControls made and placeDesign placed.
ProductEditor::ProductEditor(std::optional<int> productKey)
    : m_productKey(productKey.value_or(0))
    , m_isNew(!productKey)
{
    setObjectName(QStringLiteral("ProductEditor"));
    setWindowTitle(QStringLiteral("เพิ่มข้อมูลสินค้า"));
    WindowRegistry::add(this);
    buildControls();
    placeDesign();
    prepareBoxes();
}

ProductEditor::~ProductEditor()
{
    // Boxes emit their change signals while they are torn down; nothing may act on them then.
    const auto children = findChildren<QWidget *>();
    // disconnect(this) drops only the connections whose receiver is this editor.
    for (QWidget *w : children)
        w->disconnect(this);
}

bool ProductEditor::openNew()
{
    return run(std::nullopt);
}

bool ProductEditor::openEdit(int productKey)
{
    return run(productKey);
}

bool ProductEditor::run(std::optional<int> productKey)
{
    // The editor is built completely, loading included, before it is shown. m_beyondMoney is set
    // by showProduct when a loaded price does not fit money.
    QPointer<ProductEditor> w = new ProductEditor(productKey);
    if (w->m_beyondMoney) {
        // Shown, the product's prices would be wrong and a save would store them.
        delete w;
        MsgBox(Msg::MoneyTooLarge, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle);
        return false;
    }
    // Focus is set before the modal loop starts, on the first enabled and visible control in the
    // Tab order.
    w->focusFirst();
    // Only a completed save accepts the editor.
    return DialogRunner::exec(w) == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------------------
// Controls

namespace {
QLineEdit *makeBox(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // Centred text; the background colour comes later from setBoxColour in buildControls.
    e->setAlignment(Qt::AlignCenter);
    e->setAutoFillBackground(true);
    return e;
}

QComboBox *makeList(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    // Editable, yet NoInsert keeps typed names out of the entries. Completion comes from
    // completeFromList through the character filter that buildControls installs.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr); // the list's own type-ahead does the completing
    c->setMaxVisibleItems(12);
    return c;
}

QLabel *makeLabel(QWidget *parent, const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// Uses a bold copy of the parent's font over the page-button preset. The accessible name drops the
// access-key '&' marks and the surrounding blanks.
KasmoButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    QFont f = parent->font();
    f.setBold(true);
    PropertyBag bag = ButtonPresets::pageButton(caption);
    bag.write(QStringLiteral("FONT"), f);
    KasmoButton *b = KasmoButton::fromBag(parent, bag);
    b->setObjectName(name);
    b->setAccessibleName(trimBlanks(withoutAccessKey(caption)));
    return b;
}
} // namespace

void ProductEditor::buildControls()
{
    // Creates the panels, boxes and lists, then sets up each box from a table. The m_limits and
    // m_enterNext maps filled here are later read by setBoxText, by the Enter handler and by the
    // textEdited handler.
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9);
    setFont(font);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colourOf(kWindowBack));
    setPalette(pal);

    detailsPanel = new QGroupBox(QStringLiteral("รายละเอียดสินค้า"), this);
    detailsPanel->setObjectName(QStringLiteral("detailsPanel"));
    picturePanel = new QGroupBox(QStringLiteral("ข้อมูลรูปภาพ"), this);
    picturePanel->setObjectName(QStringLiteral("picturePanel"));
    for (QGroupBox *g : { detailsPanel, picturePanel }) {
        QFont bold = g->font();
        bold.setBold(true);
        g->setFont(bold);
    }

    codeBox = makeBox(detailsPanel, QStringLiteral("codeBox"));
    nameBox = makeBox(detailsPanel, QStringLiteral("nameBox"));
    descriptionBox = makeBox(detailsPanel, QStringLiteral("descriptionBox"));
    groupList = makeList(detailsPanel, QStringLiteral("groupList"));
    placeList = makeList(detailsPanel, QStringLiteral("placeList"));
    unitList = makeList(detailsPanel, QStringLiteral("unitList"));
    stockBox = makeBox(detailsPanel, QStringLiteral("stockBox"));
    priceBox = makeBox(detailsPanel, QStringLiteral("priceBox"));
    costBox = makeBox(detailsPanel, QStringLiteral("costBox"));
    lowStockLimitBox = makeBox(detailsPanel, QStringLiteral("lowStockLimitBox"));
    specialPrice1Box = makeBox(detailsPanel, QStringLiteral("specialPrice1Box"));
    specialPrice2Box = makeBox(detailsPanel, QStringLiteral("specialPrice2Box"));
    autoCodeSwitch = new QCheckBox(QStringLiteral(" สร้างรหัสสินค้าอัตโนมัติ"), detailsPanel);
    autoCodeSwitch->setObjectName(QStringLiteral("autoCodeSwitch"));

    auto *wholesale = new QGroupBox(detailsPanel);
    wholesale->setObjectName(QStringLiteral("wholesalePanel"));
    wholesale->setFont(font);
    wholesaleSwitch = new QCheckBox(QStringLiteral(" เปิด / ปิด ราคาส่ง"), wholesale);
    wholesaleSwitch->setObjectName(QStringLiteral("wholesaleSwitch"));
    wholesaleQuantityBox = makeBox(wholesale, QStringLiteral("wholesaleQuantityBox"));
    wholesalePriceBox = makeBox(wholesale, QStringLiteral("wholesalePriceBox"));

    pictureBox = new QLabel(picturePanel);
    pictureBox->setObjectName(QStringLiteral("pictureBox"));
    pictureBox->setScaledContents(true); // the picture is stretched to fill the box
    pictureBox->setFrameShape(QFrame::Box);
    pictureBox->setAccessibleName(QStringLiteral("ข้อมูลรูปภาพ"));
    addPictureButton = makeButton(
        picturePanel, QStringLiteral("addPictureButton"), QStringLiteral("[ เพิ่มรูปภาพ ]"));
    removePictureButton = makeButton(
        picturePanel, QStringLiteral("removePictureButton"), QStringLiteral("[ ลบรูปภาพ ]"));
    saveButton
        = makeButton(picturePanel, QStringLiteral("saveButton"), QStringLiteral("  &บันทึกข้อมูล"));
    requiredNote = makeLabel(picturePanel, QStringLiteral("* จำเป็นต้องกรอกข้อมูลลงไป"));
    requiredNote->setObjectName(QStringLiteral("requiredNote"));
    {
        QPalette p = requiredNote->palette();
        p.setColor(QPalette::WindowText, QColor(200, 0, 0));
        requiredNote->setPalette(p);
    }

    using ProductSaveRules::Field;
    // Pairs each ProductSaveRules field with its box. entry() reads the boxes through this list,
    // and box() finds the box that a verdict names.
    m_boxes = { { Field::Code, codeBox }, { Field::Name, nameBox },
        { Field::Description, descriptionBox }, { Field::Stock, stockBox },
        { Field::Price, priceBox }, { Field::Cost, costBox }, { Field::LowLimit, lowStockLimitBox },
        { Field::Special1, specialPrice1Box }, { Field::Special2, specialPrice2Box },
        { Field::WholesaleQuantity, wholesaleQuantityBox },
        { Field::WholesalePrice, wholesalePriceBox } };

    // Box, caption, most characters, where Enter moves (nullptr: nowhere), back colour.
    struct BoxRow
    {
        QLineEdit *box;
        QString caption;
        int limit;
        QWidget *enter;
        unsigned back;
    };
    // Enter moves from code to name, description, stock, price, cost and then the low-stock limit,
    // which goes nowhere. Special price 1 leads to special price 2 and then the limit; wholesale
    // quantity leads to wholesale price and then the limit. A limit of 7 on a price box allows,
    // for example, "9999.99".
    const BoxRow rows[] = {
        { codeBox, QStringLiteral("&รหัสสินค้า (บาร์โค้ด)"), 20, nameBox, kTextBack },
        { nameBox, QStringLiteral("ชื่อสินค้า"), 119, descriptionBox, kTextBack },
        { descriptionBox, QStringLiteral("รายละเอียดสินค้า"), 119, stockBox, kTextBack },
        { stockBox, QStringLiteral("คงเหลือเริ่มต้น"), 6, priceBox, kAmountBack },
        { priceBox, QStringLiteral("ราคาขายปกติ (บาท)"), 7, costBox, kAmountBack },
        { costBox, QStringLiteral("ราคาต้นทุน (บาท)"), 7, lowStockLimitBox, kAmountBack },
        { lowStockLimitBox, QStringLiteral("เ&ตือนเมื่อสินค้าเหลือน้อยกว่า"), 5, nullptr, kTextBack },
        { specialPrice1Box, QStringLiteral("ราคาขายพิเศษ 1 (บาท)"), 7, specialPrice2Box,
            kSpecialBack },
        { specialPrice2Box, QStringLiteral("ราคาขายพิเศษ 2 (บาท)"), 7, lowStockLimitBox,
            kSpecialBack },
        { wholesaleQuantityBox, QStringLiteral("เ&มื่อซื้อครบ (?) ได้ราคาส่ง"), 5, wholesalePriceBox,
            kWholesaleOff },
        { wholesalePriceBox, QStringLiteral("กำหนดราคาส่ง"), 7, lowStockLimitBox, kWholesaleOff },
    };
    for (const BoxRow &r : rows) {
        QLabel *label = makeLabel(r.box->parentWidget(), r.caption);
        label->setObjectName(r.box->objectName() + QStringLiteral("Caption"));
        label->setBuddy(r.box);
        r.box->setAccessibleName(withoutAccessKey(r.caption));
        m_limits.insert(r.box, r.limit);
        r.box->setMaxLength(r.limit);
        if (r.enter)
            m_enterNext.insert(r.box, r.enter);
        setBoxColour(r.box, r.back);
        QLineEdit *box = r.box;
        CharacterFilter::install(
            box, [this, box](char32_t typed) { return judgeBoxCharacter(box, typed); });
        // Enter does nothing in a box with no entry in m_enterNext, such as the low-stock limit.
        EnterKey::onEnter(box, [this, box] {
            if (QWidget *next = m_enterNext.value(box))
                next->setFocus(Qt::OtherFocusReason);
        });
        // textEdited fires only for the user's edits and not for setText, so a loaded value keeps
        // its raised limit until the user edits it. For example, a 130-character name loaded into
        // the 119-character box: deleting 5 characters leaves 125, and the limit drops to 125.
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString &t) {
            // Typing never grows a box past its limit; a longer loaded value may shrink back.
            box->setMaxLength(qMax(m_limits.value(box), int(t.size())));
        });
    }
    // Each list gets a caption buddy, an accessible name, a filter that caps its length and
    // completes names, and an event filter on both the combo and its line edit for Enter and
    // Backspace.
    const std::pair<QComboBox *, QString> lists[] = { { groupList, QStringLiteral("หมวดหมู่สินค้า") },
        { placeList, QStringLiteral("สถานที่จัดเก็บ") }, { unitList, QStringLiteral("หน่วยนับ") } };
    for (const auto &[list, caption] : lists) {
        QLabel *label = makeLabel(detailsPanel, caption);
        label->setObjectName(list->objectName() + QStringLiteral("Caption"));
        label->setBuddy(list);
        Accessibility::nameFromCaption(list, caption); // and its text part, where typing goes
        setBoxColour(list, kListBack);
        QComboBox *l = list;
        // A pasted name is typed in key by key: it stops at the list's length as typing does.
        CharacterFilter::install(
            l, [this, l](char32_t typed) { return takeListCharacter(l, typed); },
            CharacterFilter::PastedText::KeyByKey);
        l->installEventFilter(this); // Enter and Backspace
        l->lineEdit()->installEventFilter(this);
    }
    // The three values the save requires are marked.
    for (QLineEdit *required : { codeBox, nameBox, priceBox }) {
        // Each star is named after its box, which is how placeDesign finds it.
        QLabel *star = makeLabel(detailsPanel, QStringLiteral("*"));
        star->setObjectName(required->objectName() + QStringLiteral("Star"));
        QPalette p = star->palette();
        p.setColor(QPalette::WindowText, QColor(200, 0, 0));
        star->setPalette(p);
    }

    // Number boxes: the English keyboard on entry, no right button.
    for (QLineEdit *box : { stockBox, costBox, priceBox, lowStockLimitBox, wholesaleQuantityBox,
             wholesalePriceBox, specialPrice2Box, specialPrice1Box }) {
        // The filter's FocusIn branch switches these boxes to the English keyboard; the code box
        // gets the same filter below.
        box->installEventFilter(this);
        InputBoxes::refuseRightClick(box);
    }
    codeBox->installEventFilter(this);

    connect(wholesaleSwitch, &QCheckBox::toggled, this, [this] { enableWholesale(); });
    connect(autoCodeSwitch, &QCheckBox::toggled, this, [this] { toggleAutoCode(); });
    connect(addPictureButton, &KasmoButton::Click, this, &ProductEditor::addPicture);
    connect(removePictureButton, &KasmoButton::Click, this, &ProductEditor::removePicture);
    connect(saveButton, &KasmoButton::Click, this, &ProductEditor::save);

    // The panels' headings are bold; what they hold is not.
    font.setBold(false); // set, so it does not come from the panel
    // Only direct children of the two panels are reset, and the three buttons keep the bold font
    // that makeButton gave them. The wholesale group was given the plain font when it was made.
    for (QGroupBox *g : { detailsPanel, picturePanel })
        for (QWidget *w : g->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w != saveButton && w != addPictureButton && w != removePictureButton)
                w->setFont(font);

    // Also read by focusFirst. When the code box is locked for a stored automatic code, the focus
    // therefore starts on the name box.
    m_tabOrder = { codeBox, nameBox, descriptionBox, groupList, placeList, costBox,
        lowStockLimitBox, unitList, stockBox, priceBox, addPictureButton, removePictureButton,
        wholesaleSwitch, wholesaleQuantityBox, wholesalePriceBox, autoCodeSwitch, saveButton,
        specialPrice2Box, specialPrice1Box };
    for (int i = 1; i < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
}

// Design positions in twips.
void ProductEditor::placeDesign()
{
    // Rows start at 380 twips and are 460 apart: row(0) is 380, row(5) is 2680 and row(8) is 4060.
    // Captions and stars are found by the object names buildControls gave them, the box's name
    // plus "Caption" or "Star".
    const double labelX = 300, boxX = 2850, rightLabelX = 5050, rightBoxX = 7100;
    const double h = 360, boxW = 2050, wideW = 5400, numW = 1150;
    auto row = [](int i) { return 380.0 + 460.0 * i; };
    auto label = [this](QWidget *box) {
        return findChild<QLabel *>(box->objectName() + QStringLiteral("Caption"));
    };
    auto star = [this](QWidget *box) {
        return findChild<QLabel *>(box->objectName() + QStringLiteral("Star"));
    };
    Twips::place(this, 0, 0, 13660, 6460);
    // Fixed at the design size, so nothing in this editor stretches or needs re-placing.
    setFixedSize(size());
    Twips::place(detailsPanel, 120, 100, 8400, 6240);
    Twips::place(picturePanel, 8540, 100, 5000, 6240);

    Twips::place(star(codeBox), 150, row(0), 150, h);
    Twips::place(label(codeBox), labelX, row(0), 2500, h);
    Twips::place(codeBox, boxX, row(0), 1850, h);
    Twips::place(autoCodeSwitch, 5040, row(0), 3000, h);
    Twips::place(star(nameBox), 150, row(1), 150, h);
    Twips::place(label(nameBox), labelX, row(1), 2500, h);
    Twips::place(nameBox, boxX, row(1), wideW, h);
    Twips::place(label(descriptionBox), labelX, row(2), 2500, h);
    Twips::place(descriptionBox, boxX, row(2), wideW, h);

    Twips::place(label(groupList), labelX, row(3), 2500, h);
    Twips::place(groupList, boxX, row(3), boxW, h);
    Twips::place(label(placeList), labelX, row(4), 2500, h);
    Twips::place(placeList, boxX, row(4), boxW, h);
    Twips::place(label(costBox), labelX, row(5), 2500, h);
    Twips::place(costBox, boxX, row(5), numW, h);
    Twips::place(label(lowStockLimitBox), labelX, row(6), 2500, h);
    Twips::place(lowStockLimitBox, boxX, row(6), numW, h);

    Twips::place(label(unitList), rightLabelX, row(3), 2000, h);
    Twips::place(unitList, rightBoxX, row(3), numW, h);
    Twips::place(label(stockBox), rightLabelX, row(4), 2000, h);
    Twips::place(stockBox, rightBoxX, row(4), numW, h);
    Twips::place(star(priceBox), rightLabelX - 150, row(5), 150, h);
    Twips::place(label(priceBox), rightLabelX, row(5), 2000, h);
    Twips::place(priceBox, rightBoxX, row(5), numW, h);
    Twips::place(label(specialPrice1Box), rightLabelX, row(6), 2000, h);
    Twips::place(specialPrice1Box, rightBoxX, row(6), numW, h);
    Twips::place(label(specialPrice2Box), rightLabelX, row(7), 2000, h);
    Twips::place(specialPrice2Box, rightBoxX, row(7), numW, h);

    QWidget *wholesale = wholesaleSwitch->parentWidget();
    // Positions inside the wholesale group are measured from the group's own corner.
    Twips::place(wholesale, 150, row(8) + 80, 8100, 1500);
    Twips::place(wholesaleSwitch, 150, 120, 3000, h);
    Twips::place(label(wholesaleQuantityBox), labelX, 560, 2500, h);
    Twips::place(wholesaleQuantityBox, boxX - 150, 560, numW, h);
    Twips::place(label(wholesalePriceBox), labelX, 1000, 2500, h);
    Twips::place(wholesalePriceBox, boxX - 150, 1000, numW, h);

    Twips::place(pictureBox, 90, 330, 4815, 4095);
    Twips::place(addPictureButton, 90, 4560, 2350, 450);
    Twips::place(removePictureButton, 2555, 4560, 2350, 450);
    Twips::place(saveButton, 90, 5120, 4815, 560);
    Twips::place(requiredNote, 90, 5760, 4815, 330);
}

// Used for both line edits and combo boxes.
void ProductEditor::setBoxColour(QWidget *box, unsigned bgr)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colourOf(bgr)); // in every state, the disabled one included
    box->setPalette(p);
}

void ProductEditor::setBoxText(QLineEdit *box, const QString &text)
{
    // A loaded value longer than the box's limit shows whole.
    box->setMaxLength(qMax(m_limits.value(box, 32767), int(text.size())));
    // A box with no recorded limit uses 32767, QLineEdit's default maximum. For example, a
    // 130-character name loaded into the 119-character box sets the limit to 130.
    box->setText(text);
}

void ProductEditor::focusFirst()
{
    // The platform's first focus: the first enabled control of the Tab order.
    for (QWidget *w : std::as_const(m_tabOrder))
        if (w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// Opening and loading

void ProductEditor::prepareBoxes()
{
    // Defaults for a new product are lists with nothing chosen, a wholesale quantity of 5 and a
    // wholesale price of 0, the wholesale boxes disabled to match the unchecked switch, and the
    // drawn placeholder picture. showProduct then overwrites them when a product is being edited.
    WindowPlacement::place(this, VerticalPlace::Third);
    // An empty loaded code is what entry() passes on for a new product.
    m_loadedCode.clear();
    Lookups::fillList(
        groupList, QStringLiteral("tblGroup"), QStringLiteral("gPK"), QStringLiteral("gName"));
    Lookups::fillList(
        placeList, QStringLiteral("tblGeb"), QStringLiteral("gePK"), QStringLiteral("geName"));
    Lookups::fillList(
        unitList, QStringLiteral("tblNub"), QStringLiteral("nPK"), QStringLiteral("nName"));
    for (QComboBox *list : { groupList, placeList, unitList })
        list->setCurrentIndex(-1); // full lists, no text chosen
    setBoxText(wholesaleQuantityBox, QStringLiteral("5"));
    setBoxText(wholesalePriceBox, QStringLiteral("0"));
    enableWholesale();
    showOwnPlaceholder();
    removePictureButton->setEnabled(true);
    showProduct();
}

void ProductEditor::showProduct()
{
    // A new product has nothing to load. A key that finds no product is shown as a default
    // ProductValue.
    if (m_isNew)
        return;
    std::optional<ProductValue> found;
    try {
        found = ProductStore(ShopDatabase::connection()).load(m_productKey);
    } catch (const MoneyOutOfRange &) {
        // The boxes keep their defaults, and run deletes the editor before it is shown.
        m_beyondMoney = true; // a stored price beyond money: the editor is not opened
        return;
    }
    const ProductValue p = found.value_or(ProductValue {});
    // The switch's current top is read before it is placed again, so only its left edge and width
    // change.
    const double checkTop = Twips::fromPixelsY(autoCodeSwitch->y());
    // While editing, the automatic-code choice is fixed: the switch is disabled, and with a stored
    // automatic code the code box is locked as well.
    autoCodeSwitch->setEnabled(false);
    if (p.autoCode) {
        codeBox->setEnabled(false);
        autoCodeSwitch->setText(QStringLiteral(" คุณเปิดใช้รหัสอัตโนมัติแล้ว"));
        m_storedAutoCode = true;
    } else {
        autoCodeSwitch->setText(QStringLiteral(" คุณได้เลือกกำหนดรหัสเอง"));
    }
    Twips::place(autoCodeSwitch, 4800, checkTop, 3240, 360);
    setBoxText(codeBox, p.code);
    m_loadedCode = p.code;
    setBoxText(nameBox, p.name);
    setBoxText(descriptionBox, p.description);
    setBoxText(stockBox, QString::number(p.stock));
    setBoxText(costBox, fixed2(p.cost));
    setBoxText(priceBox, fixed2(p.sell));
    setBoxText(lowStockLimitBox, QString::number(p.lowLimit));
    setBoxText(specialPrice2Box, fixed2(p.special2));
    setBoxText(specialPrice1Box, fixed2(p.special1));
    wholesaleSwitch->setChecked(p.wholesale);
    // A product with no wholesale quantity gets an empty box.
    setBoxText(wholesaleQuantityBox, p.wholesaleQty ? QString::number(*p.wholesaleQty) : QString());
    setBoxText(wholesalePriceBox, fixed2(p.wholesalePrice));
    groupList->setEditText(p.group);
    placeList->setEditText(p.place);
    unitList->setEditText(p.unit);

    // A blank picture name shows kNoPicture, or the drawn placeholder when that fails, and leaves
    // nothing to remove. Otherwise the stored name is kept even when its file cannot be shown, and
    // kPicError is shown in its place.
    if (trimBlanks(p.picture).isEmpty()) {
        m_pictureFile.clear();
        if (!showPicture(kNoPicture))
            showOwnPlaceholder();
        removePictureButton->setEnabled(false);
    } else {
        m_pictureFile = p.picture;
        removePictureButton->setEnabled(true);
        if (!showPicture(QStringLiteral("data/pic/") + m_pictureFile))
            showPicture(kPicError);
    }
}

void ProductEditor::enableWholesale()
{
    // Enables the two wholesale boxes and colours them to match the switch, both on load and
    // whenever it toggles.
    const bool on = wholesaleSwitch->isChecked();
    for (QLineEdit *box : { wholesaleQuantityBox, wholesalePriceBox }) {
        box->setEnabled(on);
        setBoxColour(box, on ? kAmountBack : kWholesaleOff);
    }
}

void ProductEditor::toggleAutoCode()
{
    // When checked, the code box is locked, coloured and filled with kAutoCodeText, and the focus
    // moves on to the name. When unchecked, the box is emptied and focused for typing.
    if (autoCodeSwitch->isChecked()) {
        codeBox->setEnabled(false);
        setBoxColour(codeBox, kAutoCodeBack);
        setBoxText(codeBox, kAutoCodeText);
        nameBox->setFocus(Qt::OtherFocusReason);
    } else {
        codeBox->setEnabled(true);
        setBoxColour(codeBox, kTextBack);
        codeBox->clear();
        codeBox->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------------------------------------
// Keys, focus and mouse

CharacterFilter::Verdict ProductEditor::judgeBoxCharacter(QLineEdit *box, char32_t typed) const
{
    // Whole-number boxes accept digits only, money boxes accept decimal characters, and the code,
    // name and description boxes accept anything.
    if (box == stockBox || box == lowStockLimitBox || box == wholesaleQuantityBox)
        return KeyFilters::digitsOnly(typed);
    if (box == costBox || box == priceBox || box == wholesalePriceBox || box == specialPrice2Box
        || box == specialPrice1Box)
        return KeyFilters::decimalOnly(typed);
    return typed;
}

QComboBox *ProductEditor::listOf(const QObject *watched) const
{
    // Matches either the combo or its line edit, because the event filter is installed on both.
    for (QComboBox *list : { groupList, placeList, unitList })
        if (watched == list || watched == list->lineEdit())
            return list;
    return nullptr;
}

int ProductEditor::listLimit(const QComboBox *list) const
{
    // Unit names are capped at 19 characters, group and place names at 45.
    return list == unitList ? 19 : 45;
}

CharacterFilter::Verdict ProductEditor::takeListCharacter(QComboBox *list, char32_t typed)
{
    // The length cap runs first, turning a character that does not fit into nullopt; completion
    // then runs on whatever verdict is left.
    return completeFromList(list, KeyFilters::limitListLength(list, listLimit(list), typed));
}

// Enter and Backspace are not typed characters, yet a list's completion minds them: the rest it
// offered goes before either acts. A full list drops Enter as it drops every typed character,
// and completes what it holds.
bool ProductEditor::takeListKey(QComboBox *list, const QKeyEvent *e)
{
    const bool enter = EnterKey::matches(e);
    if (!enter && !CharacterFilter::isBackspace(e))
        return false;
    // On a full list, Enter completes from what the list holds without adding a character, and the
    // key is swallowed.
    if (enter && KeyFilters::listIsFull(list, listLimit(list))) {
        completeFromList(list, std::nullopt);
        return true;
    }
    // For Backspace, or Enter on a list with room, the offered rest is deleted and the key still
    // goes on to the line edit. For example, with "ab" typed and "cde" offered, Backspace removes
    // "cde" and then "b".
    if (list->lineEdit()->hasSelectedText())
        list->lineEdit()->del();
    return false;
}

CharacterFilter::Verdict ProductEditor::completeFromList(
    QComboBox *list, CharacterFilter::Verdict typed)
{
    // Drops the offered rest, adds the typed character and looks for the first entry that starts
    // with the text. When one is found, the whole entry is shown with the untyped part selected,
    // and the character is consumed because the entry already holds it. For example, with entries
    // "Bottle" and "Box", text "B" and a typed "o", the search "Bo" finds "Bottle", n is 2, and
    // "ttle" is selected.
    QLineEdit *e = list->lineEdit();
    if (e->hasSelectedText())
        e->del(); // the rest offered by the last completion
    const QString rest = e->text();
    QString search = rest;
    if (typed)
        search += QString::fromUcs4(&*typed, 1);
    // With nothing to search for, the verdict passes through unchanged.
    if (search.isEmpty())
        return typed;
    const int found = list->findText(search, Qt::MatchStartsWith); // any letter case
    if (found < 0)
        return typed; // the character goes on: a new name can be typed in full
    const QString entry = list->itemText(found);
    // A dropped character still counts one, as the search text held it.
    const int n = qMin(int(entry.size()), typed ? int(search.size()) : int(rest.size()) + 1);
    list->setCurrentIndex(found);
    e->setText(entry);
    // setSelection with a negative length selects backwards from the end, which leaves the caret
    // at n.
    if (n < entry.size())
        e->setSelection(int(entry.size()), n - int(entry.size())); // the caret after n
    else
        e->setCursorPosition(int(entry.size()));
    return std::nullopt;
}

bool ProductEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses on a list or its line edit go to takeListKey. A FocusIn on any other watched
    // object switches to the English keyboard.
    QComboBox *list = listOf(watched);
    if (list && event->type() == QEvent::KeyPress)
        return takeListKey(list, static_cast<QKeyEvent *>(event));
    if (!list && event->type() == QEvent::FocusIn)
        InputBoxes::setEnglishKeyboard(); // code and number boxes
    return QDialog::eventFilter(watched, event);
}

void ProductEditor::keyPressEvent(QKeyEvent *e)
{
    // Esc does not close the editor: only its close box does.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the key keeps QDialog from rejecting the dialog on Esc.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Pictures

void ProductEditor::showOwnPlaceholder()
{
    pictureBox->setPixmap(ownPlaceholder(font()));
}

bool ProductEditor::showPicture(const QString &relative)
{
    // Returns false when the file is not found or cannot be decoded, so the caller can fall back
    // to another picture.
    const QString path = PictureFiles::find(relative);
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true); // a BMP under a .jpg name still shows
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The image is scaled to the box's current size while it is read, so its aspect ratio is not
    // kept. When the reader cannot tell the size, the image is read unscaled and the label
    // stretches it.
    if (size.isValid())
        reader.setScaledSize(pictureBox->size()); // stretched to the box
    const QImage img = reader.read();
    if (img.isNull())
        return false;
    pictureBox->setPixmap(QPixmap::fromImage(img));
    return true;
}

QString ProductEditor::freePictureName(const QDateTime &now) const
{
    // Draw again while the name is taken, so a copy never replaces another picture.
    auto isFree = [](const QString &name) {
        // A name counts as free when PictureFiles::find finds nothing and no file by that name
        // exists in the program's picture folder.
        return PictureFiles::find(QStringLiteral("data/pic/") + name).isEmpty()
            && !QFile::exists(ProgramFolder::file(QStringLiteral("data/pic/") + name));
    };
    // Tries up to 1000 random draws from 1 to 99, then counts up from draw 1 until a name is free.
    // Every name uses the same time, the press of the button.
    for (int tries = 0; tries < 1000; ++tries) {
        const int draw = int(QRandomGenerator::global()->generateDouble() * 99) + 1;
        const QString name = pictureName(now, draw);
        if (isFree(name))
            return name;
    }
    for (int draw = 1;; ++draw) {
        const QString name = pictureName(now, draw);
        if (isFree(name))
            return name;
    }
}

void ProductEditor::addPicture()
{
    const QDateTime now = Clock::now(); // the name's time is the press of the button
    const QString source = FileDialogService::getOpenFileName(this,
        QStringLiteral(" เลือกไฟล์ภาพ - Graphics File Format "), QString(),
        QStringLiteral("ไฟล์ภาพ (*.jpg *.bmp)"));
    // A cancelled dialog changes nothing, and a failed copy shows its reason while keeping the
    // previous picture.
    if (source.isEmpty())
        return; // cancelled
    const QString name = freePictureName(now);
    QString reason;
    if (!copyPicture(source, ProgramFolder::file(QStringLiteral("data/pic/") + name), &reason)) {
        MsgBox(kCopyFailed + reason, MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
            MsgResult::Ok, this);
        return;
    }
    // The new name becomes the product's picture; entry() passes it on when save runs.
    m_pictureFile = name;
    if (!showPicture(QStringLiteral("data/pic/") + m_pictureFile))
        showPicture(kPicError);
    removePictureButton->setEnabled(true);
}

void ProductEditor::removePicture()
{
    // Only forgets the name; this method deletes no file from the picture folder.
    m_pictureFile.clear();
    if (!showPicture(kNoPicture))
        showOwnPlaceholder();
    removePictureButton->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// The save

void ProductEditor::refuse(const QString &text, QWidget *focus)
{
    // Shows a status warning, then moves the focus to the box that the rules named.
    MsgBox(text, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
    // The code box is locked while the code is automatic: its switch takes the focus then.
    if (focus == codeBox && !codeBox->isEnabled() && autoCodeSwitch->isEnabled())
        focus = autoCodeSwitch;
    focus->setFocus(Qt::OtherFocusReason);
}

ProductSaveRules::Entry ProductEditor::entry() const
{
    // A snapshot of everything the rules judge: the key, the code as loaded and whether it was
    // stored as automatic, the switches, each box's text by field, the three lists' typed text and
    // the picture name.
    ProductSaveRules::Entry e;
    e.pk = m_productKey;
    e.loadedCode = m_loadedCode;
    e.storedAutoCode = m_storedAutoCode;
    e.autoCode = autoCodeSwitch->isChecked();
    for (const auto &[field, box] : m_boxes)
        e.text(field) = box->text();
    e.group = groupList->currentText();
    e.place = placeList->currentText();
    e.unit = unitList->currentText();
    e.wholesale = wholesaleSwitch->isChecked();
    e.picture = m_pictureFile;
    return e;
}

QLineEdit *ProductEditor::box(ProductSaveRules::Field field) const
{
    for (const auto &[f, box] : m_boxes)
        if (f == field)
            return box;
    return nullptr; // every field has its box
}

void ProductEditor::save()
{
    using ProductSaveRules::Field;
    ProductStore store(ShopDatabase::connection());
    // The rules judge the entry against the store, which is opened here and used again for the
    // write. Defaults are shown before any refusal, so the user sees them even when the save
    // stops.
    const ProductSaveRules::Verdict verdict = ProductSaveRules::check(entry(), store);
    // The defaults and the cleaning are shown in the boxes, a refusal after the defaults too.
    for (Field f : verdict.defaulted)
        setBoxText(box(f), verdict.entry.text(f));
    // A failure met during the check is thrown on as it is; this method does not catch it.
    if (verdict.failure)
        throw *verdict.failure;
    if (verdict.cleaned)
        for (Field f : { Field::Code, Field::Name, Field::Description })
            setBoxText(box(f), verdict.entry.text(f));
    if (!verdict.refusal.isEmpty()) {
        // When the verdict clears the code, the typed code is emptied and focused instead of going
        // through refuse.
        if (verdict.clearsCode) {
            MsgBox(verdict.refusal, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle,
                MsgResult::Ok, this);
            codeBox->clear();
            codeBox->setFocus(Qt::OtherFocusReason);
        } else {
            refuse(verdict.refusal, box(verdict.focus));
        }
        return;
    }

    // The confirmation.
    if (MsgBox(kConfirmSave, MsgButtons::OkCancel, MsgIcon::Warning, kConfirmTitle, MsgResult::Ok,
            this)
        != MsgResult::Ok)
        return;

    // The write; a failure leaves everything as it was and the editor open.
    try {
        // value() turns the checked entry into a ProductValue. A DbError shows its text and leaves
        // the editor open, because accept() runs only after a successful write.
        const ProductValue product = ProductSaveRules::value(verdict.entry);
        if (m_isNew)
            insertProduct(store, product);
        else
            updateProduct(store, product);
    } catch (const DbError &e) {
        MsgBox(e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
    }
}

void ProductEditor::insertProduct(ProductStore &store, const ProductValue &product)
{
    // The key, the automatic code, the lookup entries and the row commit together.
    const ProductValue saved = store.insert(product, Clock::today());
    // The saved value gives back the new key, and for an automatic code the code the store made,
    // which is shown in the box before accept.
    m_productKey = saved.pk;
    if (saved.autoCode)
        setBoxText(codeBox, saved.code);
    accept();
}

void ProductEditor::updateProduct(ProductStore &store, const ProductValue &product)
{
    // false means no product with this key was found: the message is shown and the editor stays
    // open.
    if (!store.update(product)) {
        MsgBox(
            kProductGone, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        return;
    }
    accept();
}
