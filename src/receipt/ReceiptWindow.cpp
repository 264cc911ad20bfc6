/*
 * A modal dialog for editing the receipt's set-up beside a live preview of the receipt.
 * buildWindow() creates every box with the designed values and wires the buttons and keys; load()
 * then reads row 1 over those values, fills the boxes and builds the first preview. The save
 * button, Enter in a one-line box, a paper button and the auto-print tick all lead to
 * saveOrPreview(). There receiptSetup() gathers the boxes and ReceiptSetup::check() reports and
 * replaces bad texts; only if the check goes on is the preview rebuilt and row 1 rewritten.
 * placeControls() lays the fixed parts out in twips on every resize.
 */
#include "receipt/ReceiptWindow.h"
#include "button/ButtonPresets.h"
#include "button/KasmoButton.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScrollingContent.h"
#include "platform/ui/SkipOnFailure.h"
#include "platform/ui/StoredSwitch.h"
#include "platform/ui/WidgetParts.h"
#include "platform/ui/WindowPlacement.h"
#include "receipt/ReceiptLayout.h"
#include "receipt/ReceiptSetupStore.h"
#include "shell/InputBoxes.h"
#include "shell/KeyFilters.h"
#include "shell/Messages.h"
#include "shell/ShopDatabase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <exception>
#include <functional>

namespace {

// Turns a twip distance into horizontal pixels; the layout is written in twips and converts at
// each use.
int tw(double twips)
{
    return Twips::toPixelsX(twips);
}

// maxLength caps what can be typed or set; showSetup() may widen it for a longer stored text.
QLineEdit *box(QWidget *parent, const QString &text, int maxLength)
{
    auto *e = new QLineEdit(text, parent);
    e->setMaxLength(maxLength);
    return e;
}

// Every on/off tick carries the same caption, so each is told apart by the captions of its frame
// or row.
QCheckBox *onOff(QWidget *parent, bool ticked)
{
    auto *c = new QCheckBox(QStringLiteral(" เปิด / ปิด"), parent);
    c->setChecked(ticked);
    return c;
}

QPixmap bannerPicture()
{
    return gradientBand(64, QColor(0, 60, 140), QColor(150, 190, 230));
}

} // namespace

// Only the source and the sale pointer are kept; the sale is not read here but handed on to each
// ReceiptLayout in showPreview().
ReceiptWindow::ReceiptWindow(ReceiptSource source, const StoredSale *sale, QWidget *parent)
    : QDialog(parent)
    , m_source(source)
    , m_sale(sale)
{
    setWindowTitle(QStringLiteral("ตั้งค่าการพิมพ์"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    // open() makes the window a local variable, so deletion on close must stay off or the object
    // would be deleted twice.
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildWindow();
}

ReceiptWindow::~ReceiptWindow()
{
    // The viewer shows copies of the pages; the report goes with the window.
}

void ReceiptWindow::buildWindow()
{
    m_scrolling = new ScrollingContent(this);
    QWidget *content = m_scrolling->content();
    content->setObjectName(QStringLiteral("receiptContent"));
    banner = new QLabel(content);
    banner->setPixmap(bannerPicture());
    banner->setScaledContents(true);

    // Header lines along the top, over the banner.
    auto *top = new QWidget(content);
    top->setObjectName(QStringLiteral("headerLines"));
    auto *tg = new QGridLayout(top);
    tg->setContentsMargins(6, 4, 6, 4);
    tg->setVerticalSpacing(4);
    auto white = [](QLabel *l) {
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold"));
        return l;
    };
    // The boxes start with the designed set-up; load() replaces these values with row 1's as far
    // as the read succeeds.
    const ReceiptSetup designed = ReceiptSetup::designed();
    headerLine1Box = box(top, designed.headerLine1, 50);
    headerLine1SizeBox = box(top, designed.headerLine1Size, 2);
    headerLine1BoldCheck = onOff(top, designed.headerLine1Bold);
    headerLine2Box = box(top, designed.headerLine2, 50);
    headerLine2SizeBox = box(top, designed.headerLine2Size, 2);
    headerLine2BoldCheck = onOff(top, designed.headerLine2Bold);
    // Only the caption turns white on the dark band: a style sheet's colour would paint the tick
    // as well, and a ticked box looked pale grey, as if switched off.
    for (QCheckBox *c : { headerLine1BoldCheck, headerLine2BoldCheck }) {
        QPalette onBand = c->palette();
        onBand.setColor(QPalette::WindowText, Qt::white);
        c->setPalette(onBand);
    }
    const struct
    {
        QString caption;
        QLineEdit *line, *size;
        QCheckBox *bold;
    } headerLines[] = {
        { QStringLiteral("ข้อความบรรทัด 1 :"), headerLine1Box, headerLine1SizeBox,
            headerLine1BoldCheck },
        { QStringLiteral("ข้อความบรรทัด 2 :"), headerLine2Box, headerLine2SizeBox,
            headerLine2BoldCheck },
    };
    const QString sizeCaption = QStringLiteral("ขนาดตัวอักษร :");
    const QString boldCaption = QStringLiteral("ตัวหนา :");
    // Each header line fills one grid row of six cells: caption, text, size caption, size, bold
    // caption, tick.
    for (int row = 0; row < 2; ++row) {
        const auto &h = headerLines[row];
        tg->addWidget(white(new QLabel(h.caption, top)), row, 0);
        tg->addWidget(h.line, row, 1);
        tg->addWidget(white(new QLabel(sizeCaption, top)), row, 2);
        tg->addWidget(h.size, row, 3);
        tg->addWidget(white(new QLabel(boldCaption, top)), row, 4);
        tg->addWidget(h.bold, row, 5);
        // Both lines have the same size and bold captions: each reads its line's with them.
        Accessibility::nameFromCaptions(h.line, { h.caption });
        Accessibility::nameFromCaptions(h.size, { sizeCaption, h.caption });
        Accessibility::nameFromCaptions(h.bold, { boldCaption, h.caption });
    }
    headerLine1Box->setMinimumWidth(300);
    headerLine2Box->setMinimumWidth(300);
    headerLine1SizeBox->setFixedWidth(36);
    headerLine2SizeBox->setFixedWidth(36);
    // The header strip covers the top 950 twips, the same band the banner and the save button
    // occupy in placeControls().
    top->setGeometry(0, 0, tw(11400), tw(950));

    // The set-up column on the left.
    m_leftColumn = new QWidget(content);
    auto *col = new QVBoxLayout(m_leftColumn);
    col->setContentsMargins(4, 2, 4, 2);
    col->setSpacing(2);
    // Each frame is stacked in the left column in call order and hands back its grid for the rows
    // added to it.
    auto rowsFrame = [&](const QString &title) {
        auto *g = new QGroupBox(title, m_leftColumn);
        auto *grid = new QGridLayout(g);
        grid->setContentsMargins(6, 2, 6, 2);
        grid->setVerticalSpacing(2);
        col->addWidget(g);
        return std::pair(g, grid);
    };
    // A box reads its frame's caption with its own: several frames' rows look alike.
    auto addRow = [](QGroupBox *g, QGridLayout *grid, const QString &label, QLineEdit *e) {
        // Each call appends a row under the existing ones, with the label in column 0 and a
        // 56-pixel box in column 1; the box is re-parented into the frame.
        const int r = grid->rowCount();
        grid->addWidget(new QLabel(label, g), r, 0);
        e->setParent(g);
        e->setFixedWidth(56);
        grid->addWidget(e, r, 1);
        Accessibility::nameFromCaptions(e, { g->title(), label });
    };

    auto [fonts, fontsGrid] = rowsFrame(QStringLiteral("ขนาดตัวอักษร"));
    itemSizeBox = box(fonts, designed.itemSize, 2);
    totalsSizeBox = box(fonts, designed.totalsSize, 2);
    footerSizeBox = box(fonts, designed.footerSize, 2);
    addRow(fonts, fontsGrid, QStringLiteral("รายการสินค้า :"), itemSizeBox);
    addRow(fonts, fontsGrid, QStringLiteral("รวมเป็นเงิน :"), totalsSizeBox);
    addRow(fonts, fontsGrid, QStringLiteral("ข้อความล่าง :"), footerSizeBox);

    auto [paper, paperGrid] = rowsFrame(QStringLiteral("ขนาดกระดาษ  (ซม.)"));
    paperWidthBox = box(paper, designed.paperWidth, 4);
    paperLengthBox = box(paper, designed.paperLength, 4);
    addRow(paper, paperGrid, QStringLiteral("กว้าง :"), paperWidthBox);
    addRow(paper, paperGrid, QStringLiteral("ยาว :"), paperLengthBox);
    a4Button = plainButton(paper, QStringLiteral("ขนาด             A4"));
    a5Button = plainButton(paper, QStringLiteral("ขนาด             A5"));
    paper80mmButton = plainButton(paper, QStringLiteral("ขนาด        80 mm"));
    paper58mmButton = plainButton(paper, QStringLiteral("ขนาด        58 mm"));
    customPaperButton = plainButton(paper, QStringLiteral("กำหนดขนาดเอง"));
    // Preset buttons sit below the width and length rows, each spanning both columns of its own
    // new row.
    for (QPushButton *b :
        { a4Button, a5Button, paper80mmButton, paper58mmButton, customPaperButton }) {
        b->setFixedHeight(22);
        paperGrid->addWidget(b, paperGrid->rowCount(), 0, 1, 2);
    }

    auto [margins, marginGrid] = rowsFrame(QStringLiteral("ขอบกระดาษ (ซม.)"));
    topMarginBox = box(margins, designed.topMargin, 4);
    bottomMarginBox = box(margins, designed.bottomMargin, 4);
    leftMarginBox = box(margins, designed.leftMargin, 4);
    rightMarginBox = box(margins, designed.rightMargin, 4);
    addRow(margins, marginGrid, QStringLiteral("ขอบบน :"), topMarginBox);
    addRow(margins, marginGrid, QStringLiteral("ขอบล่าง :"), bottomMarginBox);
    addRow(margins, marginGrid, QStringLiteral("ขอบซ้าย :"), leftMarginBox);
    addRow(margins, marginGrid, QStringLiteral("ขอบขวา :"), rightMarginBox);

    auto [price, priceGrid] = rowsFrame(QStringLiteral("แสดงราคาต่อหน่วย"));
    unitPriceCheck = onOff(price, designed.showUnitPrice);
    priceGrid->addWidget(unitPriceCheck, 0, 0);
    auto [atOnce, atOnceGrid] = rowsFrame(QStringLiteral("พิมพ์ อัตโนมัติ เมื่อขาย"));
    printAtOnceCheck = onOff(atOnce, designed.printAtOnce);
    atOnceGrid->addWidget(printAtOnceCheck, 0, 0);
    const std::pair<QGroupBox *, QCheckBox *> switches[]
        = { { price, unitPriceCheck }, { atOnce, printAtOnceCheck } };
    for (const auto &[frame, check] : switches)
        Accessibility::nameFromCaptions(check, { frame->title(), check->text() });

    exportPdfButton = plainButton(m_leftColumn, QStringLiteral("ส่งออก PDF"));
    exportExcelButton = plainButton(m_leftColumn, QStringLiteral("ส่งออก Excel"));
    col->addWidget(exportPdfButton);
    col->addWidget(exportExcelButton);
    col->addStretch(1);
    // Its label closes the column, beside the footer box.
    m_footerLabel = new QLabel(QStringLiteral("รายละเอียดข้อความล่าง >"), m_leftColumn);
    m_footerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    col->addWidget(m_footerLabel);

    // The viewer and the footer box belong to the content, not the left column, and only
    // placeControls() positions them.
    receiptViewer = new ReportViewer(content);
    receiptViewer->setPagesName(QStringLiteral("ตัวอย่าง")); // what "ดูตัวอย่าง" shows
    footerBox = new QPlainTextEdit(designed.footer, content);
    footerBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of being typed into the footer.
    footerBox->setTabChangesFocus(true);
    Accessibility::nameFromCaptions(footerBox, { m_footerLabel->text() });

    saveButton = KasmoButton::fromBag(
        content, ButtonPresets::pageButton(QStringLiteral("&บันทึก  หรือ  ดูตัวอย่าง")));

    // Handlers.
    connect(saveButton, &KasmoButton::Click, this, &ReceiptWindow::saveOrPreview);
    // The auto-print tick gets saveOrPreview()'s result as its action, and a reader that loads row
    // 1 into a fresh set-up and returns the stored tick; that read can throw DbError.
    StoredSwitch::install(
        printAtOnceCheck, [this](bool) { return saveOrPreview(); },
        [] {
            ReceiptSetup stored;
            ReceiptSetupStore(ShopDatabase::connection()).read(stored);
            return stored.printAtOnce;
        });
    // Each preset writes fixed centimetre values, e.g. A4 as 21.0 by 29.7, disables both boxes and
    // then saves or previews; only the custom button leaves them editable.
    connect(a4Button, &QPushButton::clicked, this,
        [this] { choosePaper(QStringLiteral("21.0"), QStringLiteral("29.7"), false); });
    connect(a5Button, &QPushButton::clicked, this,
        [this] { choosePaper(QStringLiteral("14.8"), QStringLiteral("21.0"), false); });
    connect(paper80mmButton, &QPushButton::clicked, this,
        [this] { choosePaper(QStringLiteral("7.0"), QStringLiteral("20.0"), false); });
    connect(paper58mmButton, &QPushButton::clicked, this,
        [this] { choosePaper(QStringLiteral("5.0"), QStringLiteral("20.0"), false); });
    connect(customPaperButton, &QPushButton::clicked, this,
        [this] { choosePaper(QStringLiteral("7.0"), QStringLiteral("20.0"), true); });
    // Both exports work from the viewer, not from the boxes.
    connect(exportPdfButton, &QPushButton::clicked, this,
        [this] { ExportViewerPages(receiptViewer, ExportKind::Pdf); });
    connect(exportExcelButton, &QPushButton::clicked, this,
        [this] { ExportViewerPages(receiptViewer, ExportKind::Excel); });

    // Enter in any one-line box saves or previews; the number boxes filter the other keys.
    // Typing stops at the box's limit even when a longer stored text has widened it.
    auto enterThen = [this](QLineEdit *e, CharacterFilter::Verdict (*filter)(char32_t)) {
        const int limit = e->maxLength();
        CharacterFilter::install(e, [e, filter, limit](char32_t typed) -> CharacterFilter::Verdict {
            // With no filter, each key is kept as typed; a kept character below a space is never
            // refused for length.
            const CharacterFilter::Verdict kept = filter ? filter(typed) : typed;
            const bool printable = kept && *kept >= U' ';
            // Typing replaces the selection, so its length is subtracted: with limit 2 and "13" in
            // the box, '5' is refused, but with "3" selected 2 − 1 = 1 and it goes in.
            if (printable && e->text().size() - e->selectedText().size() >= limit)
                return std::nullopt;
            return kept;
        });
        // Enter in the box runs saveOrPreview(), the same path as the save button.
        EnterKey::onEnter(e, [this] { saveOrPreview(); });
    };
    enterThen(headerLine1Box, nullptr);
    enterThen(headerLine2Box, nullptr);
    // The five font-size boxes accept digits only, the six length boxes a decimal number.
    for (QLineEdit *e :
        { headerLine1SizeBox, headerLine2SizeBox, itemSizeBox, totalsSizeBox, footerSizeBox })
        enterThen(e, &KeyFilters::digitsOnly);
    for (QLineEdit *e : { paperWidthBox, paperLengthBox, topMarginBox, bottomMarginBox,
             leftMarginBox, rightMarginBox })
        enterThen(e, &KeyFilters::decimalOnly);
    for (QLineEdit *e : { headerLine1SizeBox, headerLine2SizeBox, paperWidthBox, paperLengthBox,
             topMarginBox, bottomMarginBox, leftMarginBox, rightMarginBox, itemSizeBox,
             totalsSizeBox, footerSizeBox })
        InputBoxes::refuseRightClick(e);

    // Every box, tick, button, the banner and the viewer get an object name equal to their
    // member's name.
    const std::pair<QWidget *, const char *> names[] = { { headerLine1Box, "headerLine1Box" },
        { headerLine1SizeBox, "headerLine1SizeBox" }, { headerLine2Box, "headerLine2Box" },
        { headerLine2SizeBox, "headerLine2SizeBox" }, { paperWidthBox, "paperWidthBox" },
        { paperLengthBox, "paperLengthBox" }, { topMarginBox, "topMarginBox" },
        { bottomMarginBox, "bottomMarginBox" }, { leftMarginBox, "leftMarginBox" },
        { rightMarginBox, "rightMarginBox" }, { itemSizeBox, "itemSizeBox" },
        { totalsSizeBox, "totalsSizeBox" }, { footerSizeBox, "footerSizeBox" },
        { footerBox, "footerBox" }, { headerLine1BoldCheck, "headerLine1BoldCheck" },
        { headerLine2BoldCheck, "headerLine2BoldCheck" }, { unitPriceCheck, "unitPriceCheck" },
        { printAtOnceCheck, "printAtOnceCheck" }, { saveButton, "saveButton" },
        { a4Button, "a4Button" }, { a5Button, "a5Button" }, { paper80mmButton, "paper80mmButton" },
        { paper58mmButton, "paper58mmButton" }, { customPaperButton, "customPaperButton" },
        { exportPdfButton, "exportPdfButton" }, { exportExcelButton, "exportExcelButton" },
        { banner, "banner" }, { receiptViewer, "receiptViewer" } };
    for (const auto &[w, name] : names)
        w->setObjectName(QLatin1String(name));

    // The banner goes to the bottom of the stacking order, so the header strip and the save button
    // drawn over it stay visible.
    banner->lower();
    // The fixed parts keep the content from getting smaller than they are; a screen too small
    // for them scrolls it.
    const QSize least(
        tw(11550) + 160, qMax(tw(2210) + 160, tw(950) + m_leftColumn->sizeHint().height()));
    // The second size is the least size grown to at least 1100 by 700 pixels.
    m_scrolling->setSizes(
        least, least.expandedTo(QSize(1100, 700)), ScrollingContent::Sizing::Resizable);
    // Places the controls once before any resize event has arrived.
    placeControls();
}

QString ReceiptWindow::footerText() const
{
    return footerBox->toPlainText();
}

// Every text comes from its one-line box, except Footer, which has none and is read from the
// footer box.
ReceiptSetup ReceiptWindow::receiptSetup() const
{
    ReceiptSetup s;
    for (const ReceiptSetup::Field field : ReceiptSetup::Fields) {
        const QLineEdit *e = lineBoxOf(field);
        s.text(field) = e ? e->text() : footerText();
    }
    s.headerLine1Bold = headerLine1BoldCheck->isChecked();
    s.headerLine2Bold = headerLine2BoldCheck->isChecked();
    s.showUnitPrice = unitPriceCheck->isChecked();
    s.printAtOnce = printAtOnceCheck->isChecked();
    return s;
}

// Returns nullptr only for Footer, the one text without a one-line box; receiptSetup() and
// showSetup() rely on that to reach the footer box.
QLineEdit *ReceiptWindow::lineBoxOf(ReceiptSetup::Field field) const
{
    using Field = ReceiptSetup::Field;
    switch (field) {
    case Field::HeaderLine1:
        return headerLine1Box;
    case Field::HeaderLine1Size:
        return headerLine1SizeBox;
    case Field::HeaderLine2:
        return headerLine2Box;
    case Field::HeaderLine2Size:
        return headerLine2SizeBox;
    case Field::PaperWidth:
        return paperWidthBox;
    case Field::PaperLength:
        return paperLengthBox;
    case Field::TopMargin:
        return topMarginBox;
    case Field::BottomMargin:
        return bottomMarginBox;
    case Field::LeftMargin:
        return leftMarginBox;
    case Field::RightMargin:
        return rightMarginBox;
    case Field::ItemSize:
        return itemSizeBox;
    case Field::TotalsSize:
        return totalsSizeBox;
    case Field::FooterSize:
        return footerSizeBox;
    case Field::Footer:
        break;
    }
    return nullptr;
}

// Gives the widget that shows a field, falling back to the footer box.
QWidget *ReceiptWindow::boxOf(ReceiptSetup::Field field) const
{
    if (QLineEdit *e = lineBoxOf(field))
        return e;
    return footerBox;
}

void ReceiptWindow::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    placeControls();
}

void ReceiptWindow::placeControls()
{
    // Nothing is placed while minimized; the next resize places everything again.
    if (isMinimized())
        return;
    const QWidget *content = m_scrolling->content();
    const double W = Twips::fromPixelsX(content->width());
    const double H = Twips::fromPixelsY(content->height());
    // The viewer gets the height left after the 950-twip band, the 1150-twip footer box and 110
    // spare twips; e.g. content 8000 twips high gives 5790, and the footer box then starts at
    // 6740.
    const int viewerHeight = tw(qMax(0.0, H - 2210));
    receiptViewer->setGeometry(tw(2900), tw(950), tw(qMax(0.0, W - 2900)), viewerHeight);
    footerBox->setGeometry(tw(2900), viewerHeight + tw(950), tw(qMax(0.0, W - 2900)), tw(1150));
    banner->setGeometry(0, 0, content->width(), tw(950) - 4);
    // The save button fills the band right of 11520 twips, inset 120 twips top and bottom; e.g.
    // 12000 twips of width leaves it 450 wide, and qMax keeps the width from going negative.
    saveButton->setGeometry(tw(11520), tw(120), tw(qMax(0.0, W - 11550)), tw(950) - tw(240));
    // The left column takes the 2900-twip strip under the band, down to the content's bottom.
    m_leftColumn->setGeometry(0, tw(950), tw(2900), qMax(0, content->height() - tw(950)));
}

// Loading runs before the dialog is shown modally; the window is destroyed when exec returns.
void ReceiptWindow::open(ReceiptSource source, QWidget *parent, const StoredSale *sale)
{
    ReceiptWindow window(source, sale, parent);
    window.load();
    DialogRunner::exec(&window);
}

void ReceiptWindow::load()
{
    // Starting from the boxes' designed values means a failed read leaves the fields it never
    // reached as designed, not empty.
    ReceiptSetup setup = receiptSetup();
    skipOnFailure(
        "ReceiptWindow", [&setup] { ReceiptSetupStore(ShopDatabase::connection()).read(setup); });
    load(setup);
}

void ReceiptWindow::load(const ReceiptSetup &setup)
{
    // Each step gets its own skipOnFailure call, in this order: centring, the viewer toolbar, the
    // boxes, then a first preview built from the boxes just filled.
    skipOnFailure("ReceiptWindow", [this] { WindowPlacement::centre(this); });
    skipOnFailure("ReceiptWindow", [this] { PrepareViewerToolbar(receiptViewer); });
    skipOnFailure("ReceiptWindow", [this, &setup] { showSetup(setup); });
    skipOnFailure("ReceiptWindow", [this] { showPreview(); });
}

void ReceiptWindow::showSetup(const ReceiptSetup &setup)
{
    for (const ReceiptSetup::Field field : ReceiptSetup::Fields) {
        const QString &value = setup.text(field);
        QLineEdit *target = lineBoxOf(field);
        if (!target) {
            // Only Footer has no line box, so its text goes to the plain-text box.
            footerBox->setPlainText(value);
            continue;
        }
        // A stored text longer than the box lets anyone type shows whole, so that the next
        // store writes it back unchanged.
        if (value.size() > target->maxLength())
            target->setMaxLength(int(value.size()));
        target->setText(value);
    }
    // printAtOnceCheck last: ticking it runs the whole save-or-preview.
    unitPriceCheck->setChecked(setup.showUnitPrice);
    headerLine1BoldCheck->setChecked(setup.headerLine1Bold);
    headerLine2BoldCheck->setChecked(setup.headerLine2Bold);
    printAtOnceCheck->setChecked(setup.printAtOnce);
}

bool ReceiptWindow::checkBoxes()
{
    // check() works on a set-up taken from the boxes; its replacements reach the boxes only
    // through the findings applied below.
    ReceiptSetup setup = receiptSetup();
    const ReceiptSetup::Check check = setup.check();
    // Findings are applied in order: the message, then the replacement, then the focus; check()
    // never gives Footer a replacement, so lineBoxOf() is non-null wherever one exists.
    for (const ReceiptSetup::Finding &f : check.findings) {
        if (!f.message.isEmpty())
            MsgBox(
                f.message, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle, MsgResult::Ok, this);
        if (f.replacement)
            lineBoxOf(f.field)->setText(*f.replacement);
        if (f.takesFocus)
            boxOf(f.field)->setFocus();
    }
    return check.goesOn;
}

bool ReceiptWindow::saveOrPreview()
{
    // go is set only when checkBoxes() returns; otherwise it stays false and nothing is previewed
    // or stored.
    bool go = false;
    skipOnFailure("ReceiptWindow", [&] { go = checkBoxes(); });
    // A stopped check returns true; only a failed write returns false.
    if (!go)
        return true;
    // The preview is rebuilt before the write, so it shows the boxes even when storing then fails.
    skipOnFailure("ReceiptWindow", [this] { showPreview(); });
    return storeLayout();
}

void ReceiptWindow::showPreview()
{
    // The layout takes the boxes' current set-up, the sale pointer and the source.
    auto report = std::make_unique<ReceiptLayout>(receiptSetup(), m_sale, m_source);
    report->initialize();
    receiptViewer->setReport(report.get());
    // The new report goes to the viewer before m_report takes it over, so the previous report is
    // freed only after the viewer has moved off it.
    m_report = std::move(report);
}

bool ReceiptWindow::storeLayout()
{
    try {
        // The whole row is rewritten from the boxes; only DbError is caught here.
        ReceiptSetupStore(ShopDatabase::connection()).write(receiptSetup());
    } catch (const DbError &e) {
        // The message is WriteFailed followed by the error's text, and the window stays open.
        MsgBox(ReceiptSetupStore::WriteFailed + e.text(), MsgButtons::Ok, MsgIcon::Warning,
            Msg::ErrorTitle, MsgResult::Ok, this);
        return false;
    }
    return true;
}

void ReceiptWindow::choosePaper(const QString &width, const QString &length, bool editable)
{
    // The texts are set before saveOrPreview(), so the check and the store see the chosen size.
    paperWidthBox->setText(width);
    paperLengthBox->setText(length);
    paperWidthBox->setEnabled(editable);
    paperLengthBox->setEnabled(editable);
    // Only the custom size moves the focus to the width box for typing.
    if (editable)
        paperWidthBox->setFocus();
    saveOrPreview();
}
