/*
 * Builds and runs the product search window. The constructor lays out its widgets in twips and
 * wires the controls: Enter and the search button run searchProducts, a double-click on a result
 * runs addChosenProduct, and Esc from any child closes the window. searchProducts fills the grid
 * with rows keyed by product PK. addChosenProduct reads the active row's key back, re-reads the
 * product through the code look-up and hands it to the opener's LineGridTarget, which the dialog
 * points to for its whole life but does not own.
 */
#include "sale/ProductSearchDialog.h"
#include "platform/db/DbError.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramLook.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "records/Codes.h"
#include "sale/LineGridTarget.h"
#include "sale/ProductSearch.h"
#include "sale/SalePage.h"
#include "sale/SaleRules.h"
#include "sale/SaleUi.h"
#include "shell/Messages.h"
#include "shell/PageColour.h"
#include "shell/ShopDatabase.h"
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

const unsigned kBack = PageColour;
const unsigned kInstruction = rgbValue(21, 66, 139);
const unsigned kSearchText = rgbValue(48, 48, 48);
const unsigned kGridText = rgbValue(26, 26, 26);

// Followed by the DbError's text when the database refuses a search.
const QString kSearchFailed = QStringLiteral("ค้นหาสินค้าไม่สำเร็จ : ");

// The result rows as ProductSearch::dialogRows makes them; the key's column is never shown.
enum ResultColumn { ColKey = 0, ColCode, ColName, ColUnit };

// The decorative strip behind the top of the dialog.
QPixmap banner()
{
    return bannerStrip(QColor(236, 241, 240), SalePage::colour(kBack), Qt::Vertical);
}

// The product of the chosen result row, read back through the code look-up so that the sale's
// pricing reads it exactly as code entry does.
std::optional<SaleProduct> productByKey(qint64 pk)
{
    Connection &c = ShopDatabase::connection();
    const QVariant code
        = c.scalar(QStringLiteral("SELECT PDsn FROM tblProduct WHERE PK = ?1"), { pk });
    // A key no longer in tblProduct, or one whose code is null, adds nothing.
    if (!code.isValid() || code.isNull())
        return std::nullopt;
    std::optional<SaleProduct> p = findProductByCode(c, code.toString());
    // The code look-up may land on another product or on none; then nothing is added rather than
    // the wrong product.
    if (!p || p->pk != pk)
        return std::nullopt;
    return p;
}

} // namespace

const QString ProductSearchDialog::NotFoundCaption
    = QStringLiteral("ค้นหาสินค้า [ ไม่พบข้อมูลที่คุณต้องการ !! ]");

QString ProductSearchDialog::foundCaption(int count)
{
    return QStringLiteral("ค้นหาสินค้า [ ข้อมูลทั้งหมด :  ") + QString::number(count)
        + QStringLiteral("  รายการ ]");
}

ProductSearchDialog::ProductSearchDialog(LineGridTarget *target)
    : m_target(target)
{
    setObjectName(QStringLiteral("ProductSearchDialog"));
    setWindowTitle(QStringLiteral("ค้นหาสินค้า"));
    // Fixed size, with only a title and a close button, so the twips layout below is never
    // stretched.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint
        | Qt::WindowTitleHint);
    setFont(tahoma(8.25, false));
    setAutoFillBackground(true);
    setColour(this, QPalette::Window, SalePage::colour(kBack));

    searchPanel = new QFrame(this);
    searchPanel->setObjectName(QStringLiteral("searchPanel"));
    searchPanel->setAutoFillBackground(true);
    setColour(searchPanel, QPalette::Window, SalePage::colour(kBack));
    bannerImage = new QLabel(searchPanel);
    bannerImage->setObjectName(QStringLiteral("bannerImage"));
    bannerImage->setScaledContents(true);
    bannerImage->setPixmap(banner());
    instructionLabel = new QLabel(
        QStringLiteral("กรอก รหัส , ชื่อสินค้า หรือ รายละเอียดสินค้า ที่ต้องการค้นหา (กรอกเพียงบางส่วนก็ได้)"),
        searchPanel);
    instructionLabel->setObjectName(QStringLiteral("instructionLabel"));
    instructionLabel->setFont(tahoma(9.75, true));
    setColour(instructionLabel, QPalette::WindowText, SalePage::colour(kInstruction));
    searchBox = new QLineEdit(searchPanel);
    searchBox->setObjectName(QStringLiteral("searchBox"));
    searchBox->setFont(tahoma(20.25, true));
    searchBox->setAlignment(Qt::AlignCenter);
    searchBox->setMaxLength(50);
    setColour(searchBox, QPalette::Text, SalePage::colour(kSearchText));
    searchButton = new QPushButton(QStringLiteral("   ค้นหา (Enter)"), searchPanel);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->setFont(tahoma(12.75, true));
    resultGrid = new DataGrid(this);
    resultGrid->setObjectName(QStringLiteral("resultGrid"));
    exitButton = new QPushButton(QStringLiteral("ออกจากหน้านี้ (ESC)"), this);
    exitButton->setObjectName(QStringLiteral("exitButton"));
    exitButton->setFont(tahoma(12.75, true));
    // Neither button is default or auto-default, so Enter never presses one; Enter in the search
    // box goes through EnterKey instead.
    for (QPushButton *b : { searchButton, exitButton }) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Positions and sizes are in twips, which Twips turns into pixels. The window's height below
    // is the exit button's bottom edge: 5145 + 480 = 5625.
    Twips::place(searchPanel, 0, 0, 12915, 1320);
    Twips::place(bannerImage, 0, 0, 12915, 1320);
    Twips::place(instructionLabel, 120, 80, 12680, 330);
    Twips::place(searchBox, 120, 450, 9880, 760);
    Twips::place(searchButton, 10080, 450, 2715, 760);
    Twips::place(resultGrid, 0, 1340, 12900, 3795);
    Twips::place(exitButton, 0, 5145, 12915, 480);
    setFixedSize(Twips::toPixelsX(12915), Twips::toPixelsY(5625));
    Accessibility::nameFromCaption(
        searchBox, QStringLiteral("รหัส ชื่อสินค้า หรือ รายละเอียดสินค้า ที่ต้องการค้นหา"));
    Accessibility::nameFromCaption(resultGrid, QStringLiteral("สินค้าที่ค้นพบ"));
    setTabOrder(searchBox, resultGrid);
    setTabOrder(resultGrid, searchButton);
    setTabOrder(searchButton, exitButton);

    CharacterFilter::install(searchBox, CharacterFilter::anyCharacter);
    // Enter in the box and the search button run the same search.
    EnterKey::onEnter(searchBox, [this] { searchProducts(); });
    connect(searchButton, &QPushButton::clicked, this, &ProductSearchDialog::searchProducts);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::close);
    connect(resultGrid, &DataGrid::cellDoubleClicked, this, [this](int, int) {
        // An add traps nothing of its own; a failure is reported and the dialog goes on.
        try {
            addChosenProduct();
        } catch (const std::exception &e) {
            MsgBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
                MsgResult::Ok, this);
        }
    });
    // Key preview: the window sees every key before its controls.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    WindowPlacement::place(this, VerticalPlace::Quarter);
    // The grid is set up empty before the first search.
    formatResultGrid();
}

void ProductSearchDialog::showModal(LineGridTarget &target)
{
    // Only one search dialog at a time: an earlier instance is unloaded before a new one is made.
    if (ProductSearchDialog *old = WindowRegistry::find<ProductSearchDialog>())
        WindowRegistry::unload(old);
    QPointer<ProductSearchDialog> w = new ProductSearchDialog(&target);
    WindowRegistry::add(w);
    w->searchBox->setFocus(Qt::OtherFocusReason);
    DialogRunner::exec(w);
}

void ProductSearchDialog::formatResultGrid()
{
    DataGrid *g = resultGrid;
    // Drawing is held off while the columns are set and turned back on at the end.
    g->setRedraw(false);
    g->setMaxRows(0);
    g->setMaxCols(3);
    g->setReadOnly(true);
    g->setRowSelect(true);
    // The key column has width 0: it carries the product PK that addChosenProduct reads, but is
    // never seen.
    g->setColWidth(ColKey, 0);
    g->setColWidth(ColCode, 20);
    g->setColWidth(ColName, 68);
    g->setColWidth(ColUnit, 18);
    g->setText(ColCode, DataGrid::HeaderRow, QStringLiteral("รหัสสินค้า"));
    g->setText(ColName, DataGrid::HeaderRow, QStringLiteral(" ชื่อสินค้า"));
    g->setText(ColUnit, DataGrid::HeaderRow, QStringLiteral("หน่วยนับ"));
    g->setHAlign(ColName, DataGrid::HeaderRow, Qt::AlignLeft);
    g->setHAlign(ColUnit, DataGrid::HeaderRow, Qt::AlignHCenter);
    g->setHAlign(ColCode, DataGrid::All, Qt::AlignHCenter);
    g->setHAlign(ColName, DataGrid::All, Qt::AlignLeft);
    g->setHAlign(ColUnit, DataGrid::All, Qt::AlignHCenter);
    g->setForeColor(DataGrid::All, DataGrid::All, SalePage::colour(kGridText));
    g->setVAlign(DataGrid::All, DataGrid::All, Qt::AlignVCenter);
    g->setRowHeight(DataGrid::All, 25);
    g->setRedraw(true);
}

void ProductSearchDialog::searchProducts()
{
    const QString t = trimBlanks(searchBox->text());
    // An empty or all-blank text searches nothing and leaves the grid and caption as they are.
    if (t.isEmpty()) {
        searchBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    const auto tellOutOfMemory = [this] {
        MsgBox(Msg::outOfMemory(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle, MsgResult::Ok,
            this);
    };
    // The text is found literally: % and _ are plain characters, a quote is an ordinary one.
    std::optional<GridRows> rows;
    try {
        rows = ProductSearch::dialogRows(ShopDatabase::connection(), t);
    } catch (const DbError &e) {
        // A refused query is not "nothing found": the caption and the list stay.
        MsgBox(kSearchFailed + e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle,
            MsgResult::Ok, this);
        return;
    } catch (const std::bad_alloc &) {
        tellOutOfMemory();
        return;
    } catch (const std::exception &e) {
        logSkipped("ProductSearchDialog.searchProducts", e);
    }
    if (!rows || rows->empty()) {
        // A truly empty result clears the grid; if setMaxRows(0) fails, the failure is logged and
        // skipped.
        if (rows)
            skipOnFailure("ProductSearchDialog.searchProducts", [&] { resultGrid->setMaxRows(0); });
        setWindowTitle(NotFoundCaption);
        return;
    }
    // Memory running out while the list is shown is a failed search too, not "nothing found":
    // the grid keeps its list, and the caption its count.
    const int n = int(rows->size());
    try {
        resultGrid->setRows(std::move(*rows));
    } catch (const std::bad_alloc &) {
        tellOutOfMemory();
        return;
    }
    // With 5 rows the caption shows 5. Then column 1 of row 1, the first result under the header
    // row, becomes the active cell.
    setWindowTitle(foundCaption(n));
    skipOnFailure("ProductSearchDialog.searchProducts", [&] { resultGrid->setActiveCell(1, 1); });
}

void ProductSearchDialog::addChosenProduct()
{
    // Nothing happens on an empty grid, on the header row (0) or a row past the list, on a key
    // that does not parse, or without a target.
    if (resultGrid->maxRows() == 0)
        return;
    const int r = resultGrid->activeRow();
    if (r < 1 || r > resultGrid->maxRows())
        return;
    bool ok = false;
    const qint64 pk = trimBlanks(resultGrid->getText(ColKey, r)).toLongLong(&ok);
    if (!ok)
        return;
    if (!m_target)
        return;
    // Each call adds one product through addLine; how it is priced is left to the target.
    if (const std::optional<SaleProduct> p = productByKey(pk))
        m_target->addLine(*p);
}

bool ProductSearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Every key press reaching a child is seen here first. Esc closes the dialog and is consumed;
    // every other event passes through.
    if (event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ProductSearchDialog::keyPressEvent(QKeyEvent *e)
{
    // Esc that reaches the dialog itself, rather than through a child's filter, also closes it.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter belongs to the search box; the dialog has no default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}
