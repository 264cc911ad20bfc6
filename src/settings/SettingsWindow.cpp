/*
 * Builds and runs the settings dialog. It holds buttons that open the receipt, label and login
 * windows, the cash drawer switch and port, whole-database maintenance actions, and the unit,
 * group and place lookup lists. buildWindow lays out every control once, in twips, and wires the
 * signals. showModal takes the instance from WindowRegistry, calls load() to read the drawer
 * switch and refill the lists, then runs it. Each lookup list is driven by a ListSide that ties a
 * LookupList to its tree view, name box and messages, and maps tree items to keys. When the dialog
 * finishes, the sale page is told to reread its settings.
 */
#include "SettingsWindow.h"
#include "button/ButtonPresets.h"
#include "labels/LabelWindow.h"
#include "platform/db/Maintenance.h"
#include "platform/serial/CashDrawer.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/WidgetParts.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "receipt/SaleReceipt.h"
#include "records/Blanks.h"
#include "settings/DataMaintenance.h"
#include "settings/UserAccountsWindow.h"
#include "shell/InstanceLock.h"
#include "shell/MainFrame.h"
#include "shell/Messages.h"
#include "shell/ProgramEnd.h"
#include "shell/ShopDatabase.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Titles and messages shared by several actions below.
const QString ConfirmDeleteTitle = QStringLiteral("ยืนยันการลบข้อมูล");
const QString ConfirmAdjustTitle = QStringLiteral("ยืนยันการปรับ");
const QString AllDeleted = QStringLiteral("ลบข้อมูลทั้งหมดเสร็จสิ้นแล้ว...... ");
// Both texts end inside an open bracket; saveDrawerSetting appends the port number and the closing
// bracket.
const QString DrawerOnText = QStringLiteral("[ สถานะ = เปิด ][ ComPort ที่เลือกคือ = ");
const QString DrawerOffText = QStringLiteral("[ สถานะ = ปิด ][ ComPort ที่เลือกคือ = ");

// Every bar in the window uses this band, stretched to its label's size by setScaledContents.
QPixmap bar(const QColor &from, const QColor &to)
{
    return gradientBand(48, from, to);
}

// Bold white text on a transparent background, so the gradient bar placed beneath it shows
// through.
QLabel *barLabel(QWidget *parent, const QString &text, int pointSize)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    return l;
}

// The tooltip is set only when a tip is given.
QPushButton *pushButton(QWidget *parent, const QString &caption, const QString &tip = QString())
{
    QPushButton *b = plainButton(parent, caption);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// The accessible name is the caption with mnemonic ampersands removed and runs of spaces
// collapsed. For example, " &Back  up " becomes "Back up".
KasmoButton *pageButton(QWidget *parent, const QString &caption, const QString &tip = QString())
{
    KasmoButton *b = KasmoButton::fromBag(parent, ButtonPresets::pageButton(caption));
    QString name = caption.trimmed();
    name.remove(QLatin1Char('&'));
    b->setAccessibleName(name.simplified());
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// Shows the action's own text, then " : ", then the database error's text.
void showError(QWidget *parent, const QString &what, const DbError &e)
{
    MsgBox(what + QStringLiteral(" : ") + e.text(), MsgButtons::Ok, MsgIcon::Warning,
        Msg::ErrorTitle, MsgResult::Ok, parent);
}

void showStatus(QWidget *parent, const QString &text, MsgIcon icon = MsgIcon::Information)
{
    MsgBox(text, MsgButtons::Ok, icon, Msg::StatusTitle, MsgResult::Ok, parent);
}

// A step of the port probe and the test that fails is skipped without a word.
template <class F> void quietly(F &&step)
{
    // Only std::exception is caught and logged. Anything else still propagates to the caller.
    try {
        step();
    } catch (const std::exception &e) {
        logSkipped("SettingsWindow", e);
    }
}

} // namespace

// finished fires on every close, accepted or rejected, so the sale page rereads its switches
// however the dialog is left.
SettingsWindow::SettingsWindow()
{
    setObjectName(QStringLiteral("SettingsWindow"));
    setWindowTitle(QStringLiteral("ตั้งค่าโปรแกรม"));
    buildWindow();
    connect(this, &QDialog::finished, this, [this] { letSalePageRereadSwitches(); });
}

void SettingsWindow::buildWindow()
{
    // Client area 12960 x 9135 twips; positions below are in twips.
    setFixedSize(Twips::toPixelsX(12960), Twips::toPixelsY(9135));

    // Each bar is created before the label placed over it. Later siblings stack above earlier
    // ones, which keeps the text visible.
    headerBar = new QLabel(this);
    headerBar->setPixmap(bar(QColor(0, 60, 140), QColor(150, 190, 230)));
    headerBar->setScaledContents(true);
    Twips::place(headerBar, 0, 0, 12960, 720);
    headerLabel = barLabel(this, QStringLiteral("รายละเอียดการตั้งค่า"), 14);
    Twips::place(headerLabel, 240, 60, 6000, 600);

    receiptSetUpButton = pageButton(this, QStringLiteral("&ตั้งค่าการพิมพ์"));
    labelsButton = pageButton(this, QStringLiteral("&สร้างบาร์โค๊ด"));
    userAccountsButton = pageButton(this, QStringLiteral("&ระบบล็อคอิน"));
    Twips::place(receiptSetUpButton, 240, 840, 2400, 600);
    Twips::place(labelsButton, 2760, 840, 2400, 600);
    Twips::place(userAccountsButton, 5280, 840, 2400, 600);
    // Receipt set-up gets this dialog as its parent; the label window opens through its own static
    // call.
    connect(receiptSetUpButton, &KasmoButton::Click, this, [this] { openReceiptSetUp(this); });
    connect(labelsButton, &KasmoButton::Click, this, [] { LabelWindow::showModal(); });
    // openUserAccounts is a replaceable static hook. If it is empty, the button does nothing.
    connect(userAccountsButton, &KasmoButton::Click, this, [] {
        if (openUserAccounts)
            openUserAccounts();
    });

    // The second bar: the database heading at its left, the drawer row on its right.
    databaseBar = new QLabel(this);
    databaseBar->setPixmap(bar(QColor(95, 158, 160), QColor(40, 90, 110)));
    databaseBar->setScaledContents(true);
    Twips::place(databaseBar, 0, 1560, 12960, 480);
    databaseLabel = barLabel(this, QStringLiteral("ฐานข้อมูล"), 10);
    Twips::place(databaseLabel, 240, 1590, 1800, 420);
    drawerLabel = barLabel(this, QStringLiteral("ลิ้นชัก"), 10);
    Twips::place(drawerLabel, 4920, 1590, 720, 420);
    // Its text sits on the bar and is hard to read without the white palette set below.
    drawerCheck = new QCheckBox(QStringLiteral(" เปิดลิ้นชักเมื่อบันทึก"), this);
    drawerCheck->setToolTip(QStringLiteral(" เปิดลิ้นชักอัตโนมัติเมื่อบันทึก "));
    {
        // White text on the bar; the box itself keeps its own colours.
        QPalette pal = drawerCheck->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        drawerCheck->setPalette(pal);
    }
    Twips::place(drawerCheck, 5640, 1620, 2280, 360);
    drawerPortList = new QComboBox(this);
    drawerPortList->setEditable(false);
    drawerPortList->setAccessibleName(QStringLiteral("ลิ้นชัก ComPort"));
    Twips::place(drawerPortList, 7980, 1620, 1260, 360);
    testDrawerButton
        = pushButton(this, QStringLiteral("ทดสอบเปิด"), QStringLiteral(" ทดสอบเปิดลิ้นชัก "));
    Twips::place(testDrawerButton, 9300, 1605, 1320, 390);
    saveDrawerButton = pushButton(this, QStringLiteral("บันทึกการตั้งค่าลิ้นชัก"));
    Twips::place(saveDrawerButton, 10680, 1605, 2160, 390);
    // Closed until the switch is ticked.
    drawerPortList->setEnabled(false);
    testDrawerButton->setEnabled(false);
    // Every toggle goes through switchDrawer. Ticking the box again clears the ports and probes
    // them anew.
    connect(drawerCheck, &QCheckBox::toggled, this, [this] { switchDrawer(); });
    connect(testDrawerButton, &QPushButton::clicked, this, &SettingsWindow::testDrawer);
    connect(saveDrawerButton, &QPushButton::clicked, this, &SettingsWindow::saveDrawerSetting);

    // The database buttons, left to right.
    compactButton = pageButton(
        this, QStringLiteral("&ซ่อมแซมกระชับข้อมูล"), QStringLiteral(" ควรทำอย่างน้อยเดือนละครั้ง "));
    backupButton = pageButton(this, QStringLiteral("&สำรองข้อมูล"));
    zeroNegativeStockButton
        = pageButton(this, QStringLiteral("        &ปรับสินค้าคงเหลือ          ติดลบทั้งหมดให้ = 0"));
    clearSalesButton = pageButton(this, QStringLiteral("&ล้างข้อมูล สรุปยอดการขาย"));
    clearHistoryButton = pageButton(this, QStringLiteral("&ล้างข้อมูล ข้อมูลย้อนหลัง    "));
    deleteAllButton = pageButton(this, QStringLiteral("&ลบข้อมูลออกทั้งหมด"));
    Twips::place(compactButton, 240, 2160, 2160, 1020);
    Twips::place(backupButton, 2520, 2160, 2160, 1020);
    Twips::place(zeroNegativeStockButton, 4800, 2160, 2400, 1020);
    Twips::place(clearSalesButton, 7320, 2160, 2880, 480);
    Twips::place(clearHistoryButton, 7320, 2700, 2880, 480);
    Twips::place(deleteAllButton, 10320, 2160, 2400, 1020);
    connect(compactButton, &KasmoButton::Click, this, &SettingsWindow::compactDatabase);
    connect(backupButton, &KasmoButton::Click, this, &SettingsWindow::backUpDatabase);
    connect(zeroNegativeStockButton, &KasmoButton::Click, this, &SettingsWindow::zeroNegativeStock);
    connect(clearSalesButton, &KasmoButton::Click, this, &SettingsWindow::clearSales);
    connect(clearHistoryButton, &KasmoButton::Click, this, &SettingsWindow::clearHistory);
    connect(deleteAllButton, &KasmoButton::Click, this, &SettingsWindow::deleteAllData);

    // The three lists side by side, each with its name box, rename and delete buttons.
    struct Column
    {
        // These are references to the window's own pointer fields, so the loop's assignments to
        // c.view, c.box, c.rename and c.remove fill unitList, unitBox and the rest.
        QTreeWidget *&view;
        QLineEdit *&box;
        QPushButton *&rename;
        QPushButton *&remove;
        QString header;
        int maxLength;
        QString deleteCaption;
    };
    Column columns[] = {
        { unitList, unitBox, renameUnitButton, deleteUnitButton, QStringLiteral("หน่วยนับ"), 19,
            QStringLiteral("ลบ (หน่วยนับ) ที่เลือก") },
        { groupList, groupBox, renameGroupButton, deleteGroupButton, QStringLiteral("หมวดหมู่"), 48,
            QStringLiteral("ลบ (หมวดหมู่) ที่เลือก") },
        { placeList, placeBox, renamePlaceButton, deletePlaceButton, QStringLiteral("สถานที่จัดเก็บ"),
            49, QStringLiteral("ลบ (สถานที่จัดเก็บ) ที่เลือก") },
    };
    // Each column starts 4200 twips right of the one before: 240, 4440 and 8640. With 4080-wide
    // lists, that leaves 120 twips between them.
    double left = 240;
    for (Column &c : columns) {
        c.view = new QTreeWidget(this);
        c.view->setRootIsDecorated(false);
        c.view->setUniformRowHeights(true);
        c.view->setSelectionMode(QAbstractItemView::SingleSelection);
        c.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        c.view->setAccessibleName(c.header);
        Twips::place(c.view, left, 3360, 4080, 4260);
        c.box = new QLineEdit(this);
        c.box->setMaxLength(c.maxLength);
        CharacterFilter::install(c.box, CharacterFilter::anyCharacter); // a name: one line
        // The box holds the entry picked in the list, as the delete button's caption says.
        c.box->setAccessibleName(c.header + QStringLiteral(" ที่เลือก"));
        Twips::place(c.box, left, 7740, 3120, 360);
        c.rename = pushButton(this, QStringLiteral("แก้ไข"));
        c.rename->setAccessibleName(QStringLiteral("แก้ไข ") + c.header);
        Twips::place(c.rename, left + 3180, 7725, 900, 390);
        c.remove = pushButton(this, c.deleteCaption);
        Twips::place(c.remove, left, 8220, 4080, 480);
        left += 4200;
    }
    // Built after the loop, which creates the views and boxes these ListSides refer to.
    m_units = { &LookupLists::units(), unitList, unitBox,
        QStringLiteral("กรุณาเลือก ( หน่วยนับ ) ที่คุณต้องการแก้ไข ..."),
        QStringLiteral("โปรดทำการ ยืนยัน คุณต้องการแก้ไข หน่วยนับ นี้หรือไม่ แน่ใจ?") };
    m_groups = { &LookupLists::groups(), groupList, groupBox,
        QStringLiteral("กรุณาเลือก ( หมวดหมู่ ) ที่คุณต้องการแก้ไข ..."),
        QStringLiteral("โปรดทำการ ยืนยัน คุณต้องการแก้ไข หมวดหมู่ นี้หรือไม่ แน่ใจ?") };
    m_places = { &LookupLists::places(), placeList, placeBox,
        QStringLiteral("กรุณาเลือก ( สถานที่จัดเก็บ ) ที่คุณต้องการแก้ไข ..."),
        QStringLiteral("โปรดทำการ ยืนยัน คุณต้องการแก้ไข สถานที่จัดเก็บ นี้หรือไม่ แน่ใจ?") };
    // Each lambda captures a pointer to a member ListSide, which lives as long as the window does.
    for (ListSide *side : { &m_units, &m_groups, &m_places }) {
        connect(
            side->view, &QTreeWidget::itemClicked, this, [this, side] { showPickedEntry(*side); });
    }
    connect(renameUnitButton, &QPushButton::clicked, this, [this] { renameFromBox(m_units); });
    connect(renameGroupButton, &QPushButton::clicked, this, [this] { renameFromBox(m_groups); });
    connect(renamePlaceButton, &QPushButton::clicked, this, [this] { renameFromBox(m_places); });
    connect(deleteUnitButton, &QPushButton::clicked, this, [this] { deleteEntry(m_units); });
    connect(deleteGroupButton, &QPushButton::clicked, this, [this] { deleteEntry(m_groups); });
    connect(deletePlaceButton, &QPushButton::clicked, this, [this] { deleteEntry(m_places); });

    // Gives every widget an object name equal to its field name, so each can be found by that
    // name.
    const std::pair<QWidget *, const char *> names[] = { { headerBar, "headerBar" },
        { headerLabel, "headerLabel" }, { receiptSetUpButton, "receiptSetUpButton" },
        { labelsButton, "labelsButton" }, { userAccountsButton, "userAccountsButton" },
        { databaseBar, "databaseBar" }, { databaseLabel, "databaseLabel" },
        { drawerLabel, "drawerLabel" }, { drawerCheck, "drawerCheck" },
        { drawerPortList, "drawerPortList" }, { testDrawerButton, "testDrawerButton" },
        { saveDrawerButton, "saveDrawerButton" }, { compactButton, "compactButton" },
        { backupButton, "backupButton" }, { zeroNegativeStockButton, "zeroNegativeStockButton" },
        { clearSalesButton, "clearSalesButton" }, { clearHistoryButton, "clearHistoryButton" },
        { deleteAllButton, "deleteAllButton" }, { unitList, "unitList" },
        { groupList, "groupList" }, { placeList, "placeList" }, { unitBox, "unitBox" },
        { groupBox, "groupBox" }, { placeBox, "placeBox" },
        { renameUnitButton, "renameUnitButton" }, { renameGroupButton, "renameGroupButton" },
        { renamePlaceButton, "renamePlaceButton" }, { deleteUnitButton, "deleteUnitButton" },
        { deleteGroupButton, "deleteGroupButton" }, { deletePlaceButton, "deletePlaceButton" } };
    for (const auto &[w, name] : names)
        w->setObjectName(QLatin1String(name));
}

void SettingsWindow::showModal()
{
    // load() runs on every opening, so the switch and the lists show the database as it is at that
    // moment.
    QPointer<SettingsWindow> w = WindowRegistry::instance<SettingsWindow>();
    w->load();
    WindowPlacement::place(w, VerticalPlace::Third);
    DialogRunner::exec(w);
}

void SettingsWindow::load()
{
    // setChecked emits toggled only when the state changes. switchDrawer, and with it the port
    // probe, therefore runs here only if the stored switch differs from the box.
    drawerCheck->setChecked(DataMaintenance::drawerSwitchOn(ShopDatabase::connection()));
    // Columns: the key, hidden, then the name 4050 twips wide.
    for (ListSide *side : { &m_units, &m_groups, &m_places }) {
        // The header set-up repeats on every load. The name column's header is the accessible name
        // given in buildWindow.
        side->view->setColumnCount(2);
        side->view->setHeaderLabels({ QStringLiteral("PK"), side->view->accessibleName() });
        side->view->setColumnHidden(0, true);
        side->view->setColumnWidth(1, Twips::toPixelsX(4050));
    }
    for (ListSide *side : { &m_units, &m_groups, &m_places })
        fillList(*side);
}

void SettingsWindow::letSalePageRereadSwitches()
{
    // Acts only when the sale page is the open page and its reread hook is set.
    if (MainFrame::openPage() == MainFrame::Page::Sale && MainFrame::windows().rereadSaleSettings)
        MainFrame::windows().rereadSaleSettings();
}

// ---------------------------------------------------------------------------------------------
// Links

std::function<void()> SettingsWindow::openUserAccounts = [] { UserAccountsWindow::showModal(); };

// ---------------------------------------------------------------------------------------------
// Data maintenance

bool SettingsWindow::confirmed(const QStringList &questions, const QString &title)
{
    // Asks each question in turn and returns false at the first answer other than OK. An empty
    // list returns true without asking.
    for (const QString &q : questions)
        if (MsgBox(q, MsgButtons::OkCancel, MsgIcon::Warning, title, MsgResult::Cancel, this)
            != MsgResult::Ok)
            return false;
    return true;
}

void SettingsWindow::compactDatabase()
{
    QString result;
    {
        // The cursor is restored on both the error path and the normal path before any message is
        // shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            result = DbMaintenance::compact(ShopDatabase::connection());
        } catch (const DbError &e) {
            QApplication::restoreOverrideCursor();
            showError(this, QStringLiteral("ซ่อมแซมกระชับข้อมูลไม่สำเร็จ"), e);
            return;
        }
        QApplication::restoreOverrideCursor();
    }
    // Only the exact text "ok" counts as a clean result. Any other result is shown in full in a
    // warning.
    if (result == QLatin1String("ok"))
        showStatus(this,
            QStringLiteral(
                "ซ่อมแซมกระชับข้อมูลเรียบร้อยแล้ว\n\nผลการตรวจสอบฐานข้อมูล : ไม่พบความเสียหาย (ok)"));
    else
        MsgBox(QStringLiteral("ซ่อมแซมกระชับข้อมูลแล้ว แต่ผลการตรวจสอบพบความเสียหาย :\n\n") + result,
            MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
}

void SettingsWindow::backUpDatabase()
{
    // The proposed name carries the current time to the second, in yyyy-MM-dd-HHmmss form.
    const QString proposed = QStringLiteral("Ksmdata-")
        + Clock::now().toString(QStringLiteral("yyyy-MM-dd-HHmmss")) + QStringLiteral(".db");
    QString target = FileDialogService::getSaveFileName(
        this, QStringLiteral("เลือกตำแหน่งที่ต้องการบันทึก"), proposed, QStringLiteral("ฐานข้อมูล (*.db)"));
    // An empty path means the save dialog was cancelled.
    if (target.isEmpty())
        return;
    // Only a name with no suffix at all gets ".db". For example, "copy" becomes "copy.db", while
    // "copy.bak" is kept as typed.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".db");
    // The wait cursor is set only after the file dialog closes, and is restored before either
    // message.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        DbMaintenance::backup(
            ShopDatabase::connection(), target, { InstanceLock::programLockPath() });
    } catch (const DbError &e) {
        QApplication::restoreOverrideCursor();
        showError(this, QStringLiteral("สำรองข้อมูลไม่สำเร็จ"), e);
        return;
    }
    QApplication::restoreOverrideCursor();
    showStatus(this, QStringLiteral("สำรองข้อมูลเรียบร้อยแล้ว\n\n") + target);
}

void SettingsWindow::zeroNegativeStock()
{
    // One confirmation only, against two for each of the deleting actions below.
    if (!confirmed({ QStringLiteral("คุณแน่ใจว่าต้องการปรับ ( สินค้าคงเหลือติดลบทั้งหมด ) ให้ = 0?") },
            ConfirmAdjustTitle))
        return;
    try {
        DataMaintenance::zeroNegativeStock(ShopDatabase::connection());
    } catch (const DbError &e) {
        showError(this, QStringLiteral("ปรับข้อมูลไม่สำเร็จ"), e);
        return;
    }
    showStatus(
        this, QStringLiteral("ปรับข้อมูลทั้งหมดเสร็จสิ้นแล้ว โปรดทำการ (รีโหลดข้อมูลคลังสินค้า) ใหม่อีกครั้ง.."));
}

void SettingsWindow::clearSales()
{
    if (!confirmed({ QStringLiteral("คุณแน่ใจว่าต้องการลบข้อมูล ( สรุปยอดการขาย !! ) ออกทั้งหมด แน่ใจ?"),
                       QStringLiteral("โปรดกดปุ่ม OK อีกครั้งเพื่อยืนยันว่าคุณต้องการ ลบข้อมูล ( "
                                      "สรุปยอดการขาย !!!!!! )") },
            ConfirmDeleteTitle))
        return;
    try {
        BusyCursor busy; // sale lines go one by one: seconds on a busy shop
        DataMaintenance::clearSales(ShopDatabase::connection());
    } catch (const DbError &e) {
        showError(this, QStringLiteral("ลบข้อมูลไม่สำเร็จ"), e);
        return;
    }
    // clearSales and clearHistory end with the same message.
    showStatus(this, AllDeleted);
}

void SettingsWindow::clearHistory()
{
    if (!confirmed({ QStringLiteral("คุณแน่ใจว่าต้องการลบ ( ข้อมูลย้อนหลัง !! ) ออกทั้งหมด แน่ใจ?"),
                       QStringLiteral("โปรดกดปุ่ม OK อีกครั้งเพื่อยืนยันว่าคุณต้องการ ลบ( "
                                      "ข้อมูลย้อนหลัง !!!!!! )") },
            ConfirmDeleteTitle))
        return;
    try {
        // Unlike clearSales and deleteAllData, this runs without a busy cursor.
        DataMaintenance::clearHistory(ShopDatabase::connection());
    } catch (const DbError &e) {
        showError(this, QStringLiteral("ลบข้อมูลไม่สำเร็จ"), e);
        return;
    }
    showStatus(this, AllDeleted);
}

void SettingsWindow::deleteAllData()
{
    if (!confirmed({ QStringLiteral("คุณแน่ใจว่าต้องการลบ  ( ข้อมูลในฐานข้อมูลจะถูกลบทั้งหมด !! ) "
                                    "แน่ใจ?"),
                       QStringLiteral("โปรดกดปุ่ม OK อีกครั้งเพื่อยืนยันว่าคุณต้องการ ( "
                                      "ลบข้อมูลทั้งหมด !!!!!!!!! )") },
            ConfirmDeleteTitle))
        return;
    try {
        BusyCursor busy; // sale lines go one by one: seconds on a busy shop
        DataMaintenance::deleteAll(ShopDatabase::connection());
    } catch (const DbError &e) {
        showError(this, QStringLiteral("ลบข้อมูลไม่สำเร็จ"), e);
        return;
    }
    showStatus(this, QStringLiteral("ลบข้อมูลทั้งหมดเสร็จสิ้นแล้ว...... โปรดทำการเปิดโปรแกรมใหม่อีกครั้ง."));
    // The program ends at once: no window closes, nothing else is cleaned up.
    ShopDatabase::close();
    // The message box returns before the connection is closed and the program ends.
    endProgram();
}

// ---------------------------------------------------------------------------------------------
// Cash drawer

void SettingsWindow::switchDrawer()
{
    // The combo box and m_drawerPorts are cleared together before probing, which keeps their
    // indexes in step.
    if (drawerCheck->isChecked()) {
        drawerPortList->clear();
        m_drawerPorts.clear();
        drawerPortList->setEnabled(true);
        testDrawerButton->setEnabled(true);
        findDrawerPorts();
    } else {
        // Unticking keeps the listed ports and the current choice and only disables the controls.
        // The save button stays enabled either way.
        drawerPortList->setEnabled(false);
        testDrawerButton->setEnabled(false);
    }
}

void SettingsWindow::findDrawerPorts()
{
    // Probes COM1 to COM4. Each port found adds a combo entry and appends its number to
    // m_drawerPorts at the same index. A probe that throws skips only that port.
    for (int n = 1; n <= 4; ++n)
        quietly([&] {
            if (CashDrawer::portPresent(n)) {
                drawerPortList->addItem(QStringLiteral("COM%1").arg(n));
                m_drawerPorts.append(n);
            }
        });
    // The first port found is preselected. If none is found, the list stays empty.
    if (drawerPortList->count() > 0)
        drawerPortList->setCurrentIndex(0);
}

int SettingsWindow::chosenPort() const
{
    // Gives 0 when nothing is selected, which makes the index -1, or when the index has no port.
    // An empty list therefore gives 0.
    return m_drawerPorts.value(drawerPortList->currentIndex(), 0);
}

void SettingsWindow::testDrawer()
{
    // No message of its own: a missing or busy port sends nothing.
    quietly([&] { CashDrawer::open(QString::number(chosenPort())); });
}

void SettingsWindow::saveDrawerSetting()
{
    const bool on = drawerCheck->isChecked();
    // The box may never have been ticked in this session, leaving the list empty. In that case
    // port is 0 whatever the switch says.
    const int port = chosenPort();
    try {
        DataMaintenance::writeDrawerSetting(ShopDatabase::connection(), on, port);
    } catch (const DbError &e) {
        showError(this, QStringLiteral("บันทึกการตั้งค่าลิ้นชักไม่สำเร็จ"), e);
        return;
    }
    // The chosen port is named even when the drawer is off and "0" was stored.
    showStatus(this,
        QStringLiteral("บันทึกการตั้งค่าลิ้นชักเรียบร้อยแล้ว") + QStringLiteral("\n\n")
            + (on ? DrawerOnText : DrawerOffText) + QString::number(port) + QStringLiteral(" ]"));
}

// ---------------------------------------------------------------------------------------------
// Lookup lists

void SettingsWindow::fillList(ListSide &side)
{
    // Rows are read before the view is cleared, so a failed query throws before any item is
    // removed.
    const QList<QPair<int, QString>> rows
        = LookupLists::entries(ShopDatabase::connection(), *side.data);
    // The view and the item-to-key map are cleared together. Clearing the view deletes the old
    // items, whose pointers must not remain in keys.
    side.view->clear();
    side.keys.clear();
    for (const auto &[key, name] : rows) {
        // Column 0 holds the key as hidden text. Lookups use side.keys, not this text.
        auto *item = new QTreeWidgetItem({ QString::number(key), name });
        side.keys.insert(item, key);
        side.view->addTopLevelItem(item);
    }
}

int SettingsWindow::selectedKey(const ListSide &side)
{
    const QList<QTreeWidgetItem *> rows = side.view->selectedItems();
    // 0 means no selection or an item missing from the map. Listed keys are always positive,
    // because entries() skips the rest.
    return rows.isEmpty() ? 0 : side.keys.value(rows.first(), 0);
}

void SettingsWindow::showPickedEntry(ListSide &side)
{
    // Clicking an empty list does nothing.
    if (side.view->topLevelItemCount() == 0)
        return;
    const int key = selectedKey(side);
    // The box gets the name read fresh from the database rather than the row's text.
    if (key > 0)
        side.box->setText(LookupLists::name(ShopDatabase::connection(), *side.data, key));
}

void SettingsWindow::renameFromBox(ListSide &side)
{
    if (selectedKey(side) <= 0)
        return;
    // A box holding only blanks is refused before any confirmation is asked.
    if (trimBlanks(side.box->text()).isEmpty()) {
        showStatus(this, side.emptyBox, MsgIcon::Warning);
        return;
    }
    // renameEntry checks the selection again and confirms with the user before changing anything.
    renameEntry(side);
}

void SettingsWindow::renameEntry(ListSide &side)
{
    const int key = selectedKey(side);
    if (key <= 0)
        return;
    if (MsgBox(side.confirmRename, MsgButtons::OkCancel, MsgIcon::Warning, Msg::StatusTitle,
            MsgResult::Cancel, this)
        != MsgResult::Ok)
        return;
    // The cleaned text is written back into the box before trimming, so the user sees what will be
    // stored. Cleaning can empty the name, for example a box of commas only, which the next check
    // catches.
    side.box->setText(LookupLists::cleanName(side.box->text()));
    const QString name = trimBlanks(side.box->text());
    if (name.isEmpty()) {
        showStatus(this, side.emptyBox, MsgIcon::Warning);
        return;
    }
    try {
        Connection &c = ShopDatabase::connection();
        // The selected entry is not left out of this check. Saving its name unchanged, or changed
        // only in letter case, is refused as a duplicate.
        if (LookupLists::nameExists(c, *side.data, name)) {
            showStatus(
                this, QStringLiteral("ไม่สามารถแก้ไขได้ เนื่องจากมี ชื่อนี้อยู่แล้ว ...."), MsgIcon::Warning);
            return;
        }
        LookupLists::rename(c, *side.data, key, name);
    } catch (const DbError &e) {
        showError(this, QStringLiteral("แก้ไขข้อมูลไม่สำเร็จ"), e);
        return;
    }
    showStatus(this, QStringLiteral("บันทึก การเปลี่ยนแปลงเข้าสู่ระบบงานฐานข้อมูลเรียบร้อย."));
    // The box is cleared and the list reloaded only after success. Every failure above leaves the
    // typed name in place.
    side.box->clear();
    fillList(side);
}

void SettingsWindow::deleteEntry(ListSide &side)
{
    if (side.view->topLevelItemCount() == 0)
        return;
    const int key = selectedKey(side);
    if (key <= 0)
        return;
    try {
        Connection &c = ShopDatabase::connection();
        // Deletion is refused while any product still refers to the key, before the user is asked
        // anything.
        if (LookupLists::inUse(c, *side.data, key)) {
            MsgBox(QStringLiteral("ไม่สามารถทำการลบข้อมูลรายการนี้ได้ "
                                  "เนื่องจากยังมีข้อมูลการใช้งานอยู่."),
                MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok, this);
            return;
        }
        // The name in the question is read from the database for the selected key, not from the
        // box.
        const QString name = LookupLists::name(c, *side.data, key);
        if (MsgBox(QStringLiteral("คุณแน่ใจว่าต้องการลบข้อมูล ( ") + name + QStringLiteral(" ) นี้?"),
                MsgButtons::OkCancel, MsgIcon::Question, ConfirmDeleteTitle, MsgResult::Cancel,
                this)
            != MsgResult::Ok)
            return;
        LookupLists::remove(c, *side.data, key);
    } catch (const DbError &e) {
        showError(this, QStringLiteral("ลบข้อมูลไม่สำเร็จ"), e);
        return;
    }
    showStatus(this, QStringLiteral("ลบข้อมูลออกจากระบบเรียบร้อยแล้ว."), MsgIcon::Warning);
    // As after a rename, the box is cleared and the list reloaded from the database, dropping the
    // deleted row.
    side.box->clear();
    fillList(side);
}
