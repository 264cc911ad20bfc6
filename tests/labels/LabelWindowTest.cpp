/*
 * Drives LabelWindow the way a person at the counter would, and checks what it builds, shows and
 * stores. LabelWindowTest opens the window over the fixture's database and finds controls by
 * object name with in<T>. It types and clicks through QTest, then reads back three results: the
 * LabelSheetLayout from sheet(), the draw steps in the viewer's ReportDocument, and the
 * tblSetBarcode row with PK 1. Message boxes, file answers and opened dialogs are recorded by the
 * fixture. Colour answers are scripted on the colours member and must be queued before the click
 * that opens the dialog.
 */
#include "labels/LabelWindow.h"
#include "LabelTestSupport.h"
#include "button/KasmoButton.h"
#include "labels/LabelLayout.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ColorDialogs.h"
#include "shell/Messages.h"
#include "support/FindControl.h"
#include "support/RecordingLayout.h"
#include "support/Screenshots.h"
#include "support/ShellFixture.h"
#include "support/SmallScreens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// A control of the window, found by its name.
template <typename T> T *in(const QWidget &window, const char *name)
{
    // Converts the plain ASCII object name to a QString for control<T>; the tests reach the
    // window's controls only through this and the names the window gives them.
    return control<T>(&window, QString::fromLatin1(name));
}

// Fixture for every test here: it adds a scripted colour dialog, a recording print sink and the
// window under test to ShellFixture, and open() creates that window.
class LabelWindowTest : public ShellFixture
{
protected:
    void TearDown() override
    {
        // Each colour queued with colours.answer or colours.cancel must be taken by a click on the
        // colour button, so one left over means a dialog the test expected never opened.
        EXPECT_TRUE(colours.answers.isEmpty()) << "a colour answer was left unused";
        // The window is destroyed first, so it is gone before ShellFixture's own tear-down runs.
        w.reset();
        ShellFixture::TearDown();
    }

    // Builds a new window, loads the stored row into its boxes, then shows and activates it so
    // focus changes and key clicks reach its controls; a window that has not loaded still shows
    // its design texts, as the first test checks.
    LabelWindow &open()
    {
        w = std::make_unique<LabelWindow>();
        w->load();
        w->show();
        QApplication::setActiveWindow(w.get());
        return *w;
    }
    // Reads one column of the single layout row the window stores into; the column name is pasted
    // into the SQL, so only the test's own column names go here.
    QVariant stored(const char *column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM tblSetBarcode WHERE PK = 1").arg(column));
    }
    void addProduct(
        int pk, const QString &code, const QString &name, const QVariant &des, double price)
    {
        // Positional parameters ?1 to ?5 take the values in order; des is a QVariant so a case can
        // store a null description, as product 2 does.
        db().execute(QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname, PDdes, PDsell) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5)"),
            { pk, code, name, des, price });
    }
    // Types as a person does: one key press per character (Thai included).
    static void type(QWidget *box, const QString &text)
    {
        // One key event per QChar, each carrying the character as its text so the box inserts it.
        for (QChar c : text) {
            // An ASCII character sends its upper-case key code: 'a' sends 65 (Qt::Key_A) and '.'
            // sends 46 (Qt::Key_Period); a Thai character has no key code, goes as Qt::Key_unknown
            // and reaches the box only through the event text.
            const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), QString(c), Qt::NoModifier);
        }
    }
    // Return is what makes the boxes run their look-up or preview.
    static void enter(QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }
    // A left click at the widget's centre.
    static void click(QWidget *b) { QTest::mouseClick(b, Qt::LeftButton); }
    void preview()
    {
        // An empty code box makes the preview refuse with a warning, so a code is put in first; a
        // code already there is kept.
        if (in<QLineEdit>(*w, "barcodeBox")->text().trimmed().isEmpty())
            in<QLineEdit>(*w, "barcodeBox")->setText(QStringLiteral("PD-670000001"));
        // Clicks the button rather than calling a method, so the same path as a user's preview
        // runs.
        click(in<KasmoButton>(*w, "previewButton"));
    }
    // The sixteen set-up boxes, in the order the preview checks them.
    QList<QLineEdit *> setupBoxes() const
    {
        QList<QLineEdit *> out;
        // The names must match the window's sixteen set-up boxes; the key-filter test checks its
        // own table against this list's size.
        for (const char *name :
            { "firstPositionBox", "paperWidthBox", "paperLengthBox", "topMarginBox",
                "bottomMarginBox", "leftMarginBox", "rightMarginBox", "barLengthBox",
                "barThicknessBox", "labelsPerRowBox", "labelCountBox", "barcodeSizeBox",
                "line1SizeBox", "line2SizeBox", "spacingRightBox", "spacingDownBox" })
            out << in<QLineEdit>(*w, name);
        return out;
    }
    QStringList messages() const
    {
        QStringList texts;
        // Texts of every message box shown since the last boxes.clear(), oldest first, so a test
        // can compare the order of warnings.
        for (const MessageRequest &m : boxes.shown)
            texts << m.text;
        return texts;
    }

    // Answers queued with answer() or cancel() are given to the colour dialogs as they open, and
    // opened records the colour each dialog started with.
    ScriptedColorDialogs colours;
    // Receives the jobs the viewer's print tool sends, each with its document and whether a print
    // dialog was asked for.
    RecordingPrintSink sink;
    // Null until open() or a test creates the window; reset in TearDown.
    std::unique_ptr<LabelWindow> w;
};

// Counts the barcodes of each row across every page: a barcode whose top lies more than one twip
// from the current row's top starts a new row, so eight labels at four a row give {4, 4}.
QList<int> labelsPerRow(const ReportDocument &doc)
{
    QList<int> rows;
    // The -1 is never compared, since the first barcode always opens a row through rows.isEmpty().
    double top = -1;
    for (const DrawOp &op : opsOf(doc, DrawOp::Barcode)) {
        // The one-twip tolerance allows for rounding when label tops are worked out from
        // centimetres.
        if (rows.isEmpty() || qAbs(op.rect.top() - top) > 1) {
            rows << 0;
            top = op.rect.top();
        }
        ++rows.last();
    }
    return rows;
}

} // namespace

TEST_F(LabelWindowTest, OpensWithTheStoredRowAndNoSheet)
{
    // Every stored value differs from the design texts, so each box shows where its text came
    // from; SBarcode holds the label count, and its five characters are cut to the three the count
    // box holds.
    db().execute(QStringLiteral(
        "UPDATE tblSetBarcode SET SpaperW = '10.0', SpaperH = '15.0', SKpaperT = '0.5', "
        "SKpaperD = '0.2', SKpaperL = '0.3', SKpaperR = '0.4', SSpaperW = '2.0', SSpaperH = '3', "
        "SBHcount = '3', SBarR = '1.5', SBarD = '4.0', SBarcode = '12345', SFsize = '12', "
        "SFsize1 = '15', SFsize2 = '16', SFbold1 = 1, SFbold2 = 0 WHERE PK = 1"));
    // Created without load(), so the boxes still show the design texts.
    w = std::make_unique<LabelWindow>();
    // The design texts until the row replaces them.
    EXPECT_EQ(in<QLineEdit>(*w, "labelsPerRowBox")->text(), QStringLiteral("4"));
    EXPECT_EQ(in<QLineEdit>(*w, "spacingRightBox")->text(), QStringLiteral("2.0"));
    w->load();
    // Pairs each box with the text load() should give it; the code and both text lines are not
    // taken from the row and open empty.
    const std::pair<QLineEdit *, const char *> expected[] = {
        { in<QLineEdit>(*w, "paperWidthBox"), "10.0" },
        { in<QLineEdit>(*w, "paperLengthBox"), "15.0" },
        { in<QLineEdit>(*w, "topMarginBox"), "0.5" },
        { in<QLineEdit>(*w, "bottomMarginBox"), "0.2" },
        { in<QLineEdit>(*w, "leftMarginBox"), "0.3" },
        { in<QLineEdit>(*w, "rightMarginBox"), "0.4" },
        { in<QLineEdit>(*w, "barLengthBox"), "2.0" },
        { in<QLineEdit>(*w, "barThicknessBox"), "3" },
        { in<QLineEdit>(*w, "labelsPerRowBox"), "3" },
        { in<QLineEdit>(*w, "spacingRightBox"), "1.5" },
        { in<QLineEdit>(*w, "spacingDownBox"), "4.0" },
        { in<QLineEdit>(*w, "labelCountBox"),
            "123" }, // the box holds three characters, put in or typed
        { in<QLineEdit>(*w, "barcodeSizeBox"), "12" },
        { in<QLineEdit>(*w, "line1SizeBox"), "15" },
        { in<QLineEdit>(*w, "line2SizeBox"), "16" },
        { in<QLineEdit>(*w, "firstPositionBox"), "1" },
        { in<QLineEdit>(*w, "barcodeBox"), "" },
        { in<QLineEdit>(*w, "line1Box"), "" },
        { in<QLineEdit>(*w, "line2Box"), "" },
    };
    // The accessible name marks a failure with the box that failed.
    for (const auto &[box, text] : expected)
        EXPECT_EQ(box->text(), QString::fromUtf8(text)) << box->accessibleName().toStdString();
    EXPECT_TRUE(in<QCheckBox>(*w, "line1BoldCheck")->isChecked());
    EXPECT_FALSE(in<QCheckBox>(*w, "line2BoldCheck")->isChecked());

    // A4 mode with the stored size shown in the disabled size boxes; portrait, Code_128, black.
    EXPECT_EQ(w->paperMode(), LabelPaperMode::A4);
    // In A4 mode only the button that switches to custom paper is visible; the two buttons swap in
    // custom mode.
    EXPECT_FALSE(in<QPushButton>(*w, "customPaperButton")->isHidden());
    EXPECT_TRUE(in<QPushButton>(*w, "a4Button")->isHidden());
    EXPECT_FALSE(in<QLineEdit>(*w, "paperWidthBox")->isEnabled());
    EXPECT_FALSE(in<QLineEdit>(*w, "paperLengthBox")->isEnabled());
    EXPECT_TRUE(in<QRadioButton>(*w, "portraitOption")->isEnabled()
        && in<QRadioButton>(*w, "portraitOption")->isChecked());
    EXPECT_EQ(in<QComboBox>(*w, "barcodeTypeList")->currentText(), QStringLiteral("Code_128"));
    EXPECT_EQ(in<QComboBox>(*w, "barcodeTypeList")->count(), 2);
    EXPECT_EQ(w->labelColour(), QColor(Qt::black));

    // No sheet until a preview; the viewer's tools as every report window has them.
    EXPECT_TRUE(in<ReportViewer>(*w, "sheetViewer")->document().isEmpty());
    EXPECT_EQ(w->sheet(), nullptr);
    EXPECT_FALSE(in<QPushButton>(*w, "exportPdfButton")->isEnabled());
    EXPECT_EQ(in<QPushButton>(*w, "exportPdfButton")->text(), QStringLiteral("ส่งออก PDF"));
    // While there is no sheet, the first viewer tool must not be both enabled and visible.
    EXPECT_FALSE(in<ReportViewer>(*w, "sheetViewer")->tool(0)->isEnabled()
        && in<ReportViewer>(*w, "sheetViewer")->tool(0)->isVisible());
    EXPECT_EQ(in<ReportViewer>(*w, "sheetViewer")->printTool()->text(), QStringLiteral("พิมพ์.."));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("สร้างบาร์โค๊ด"));
    // Equal minimum and maximum sizes make the dialog fixed-size.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Loading a valid row shows no message.
    EXPECT_EQ(boxes.count(), 0);
    w->show();
    saveScreenshot(w->grab(), QStringLiteral("label-window-opened.png"));

    // The sheet stays A4 whatever the size boxes hold.
    w->show();
    // The size boxes hold 10.0 by 15.0, but A4 mode ignores them when the sheet is built.
    preview();
    ASSERT_NE(w->sheet(), nullptr);
    EXPECT_EQ(w->sheet()->PageSettings.paperSize, ReportPageSettings::A4);
    EXPECT_TRUE(in<QPushButton>(*w, "exportPdfButton")->isEnabled());
    // The preview stores the row and writes back the three-character count the box held, so the
    // five-character value that was read in is gone.
    EXPECT_EQ(stored("SBarcode").toString(), QStringLiteral("123"));
}

TEST_F(LabelWindowTest, DeliveredLayoutFitsAndTheResetRestoresItButNothingElse)
{
    open();
    // The delivered row: four labels a row, 2 cm apart, which A4 portrait holds.
    EXPECT_EQ(in<QLineEdit>(*w, "labelsPerRowBox")->text(), QStringLiteral("4"));
    EXPECT_EQ(in<QLineEdit>(*w, "spacingRightBox")->text(), QStringLiteral("2.0"));
    preview();
    EXPECT_EQ(boxes.count(), 0);
    // Eight labels at four a row give two full rows on A4 portrait.
    EXPECT_EQ(labelsPerRow(in<ReportViewer>(*w, "sheetViewer")->document()), QList<int>({ 4, 4 }));

    // Change everything, then reset.
    colours.answer(QColor(Qt::red));
    // The red answer is queued before this click, so the dialog returns red.
    click(in<QPushButton>(*w, "colourButton"));
    click(in<QPushButton>(*w, "customPaperButton")); // custom paper
    // Custom paper disables the orientation options, so landscape is enabled just long enough to
    // select it, then disabled again as the mode would leave it.
    in<QRadioButton>(*w, "landscapeOption")->setEnabled(true);
    in<QRadioButton>(*w, "landscapeOption")->setChecked(true);
    in<QRadioButton>(*w, "landscapeOption")->setEnabled(false);
    // Every set-up box and the three text boxes get the same text, which the reset must replace.
    QList<QLineEdit *> all = setupBoxes();
    all << in<QLineEdit>(*w, "barcodeBox") << in<QLineEdit>(*w, "line1Box")
        << in<QLineEdit>(*w, "line2Box");
    for (QLineEdit *box : all)
        box->setText(QStringLiteral("7"));
    in<QCheckBox>(*w, "line1BoldCheck")->setChecked(true);
    in<QCheckBox>(*w, "line2BoldCheck")->setChecked(true);
    in<QComboBox>(*w, "barcodeTypeList")->setCurrentIndex(1);
    // The sheet pointer, the stored count and the message count are kept to prove the reset builds
    // nothing, stores nothing and shows nothing.
    const LabelSheetLayout *sheet = w->sheet();
    const QVariant storedPerRow = stored("SBHcount");
    const int shownBefore = boxes.count();
    click(in<KasmoButton>(*w, "resetButton"));

    // The same values deliveredSetup() builds, with the code and both text lines emptied.
    const std::pair<QLineEdit *, const char *> reset[] = {
        { in<QLineEdit>(*w, "line1Box"), "" },
        { in<QLineEdit>(*w, "line2Box"), "" },
        { in<QLineEdit>(*w, "line1SizeBox"), "13" },
        { in<QLineEdit>(*w, "line2SizeBox"), "13" },
        { in<QLineEdit>(*w, "barcodeBox"), "" },
        { in<QLineEdit>(*w, "firstPositionBox"), "1" },
        { in<QLineEdit>(*w, "paperWidthBox"), "21.0" },
        { in<QLineEdit>(*w, "paperLengthBox"), "29.7" },
        { in<QLineEdit>(*w, "topMarginBox"), "1.0" },
        { in<QLineEdit>(*w, "bottomMarginBox"), "0.1" },
        { in<QLineEdit>(*w, "leftMarginBox"), "1.0" },
        { in<QLineEdit>(*w, "rightMarginBox"), "1.0" },
        { in<QLineEdit>(*w, "barLengthBox"), "1.5" },
        { in<QLineEdit>(*w, "barThicknessBox"), "1" },
        { in<QLineEdit>(*w, "labelsPerRowBox"), "4" },
        { in<QLineEdit>(*w, "spacingRightBox"), "2.0" },
        { in<QLineEdit>(*w, "spacingDownBox"), "3.0" },
        { in<QLineEdit>(*w, "labelCountBox"), "8" },
        { in<QLineEdit>(*w, "barcodeSizeBox"), "14" },
    };
    for (const auto &[box, text] : reset)
        EXPECT_EQ(box->text(), QString::fromUtf8(text)) << box->accessibleName().toStdString();
    EXPECT_FALSE(in<QCheckBox>(*w, "line1BoldCheck")->isChecked());
    EXPECT_FALSE(in<QCheckBox>(*w, "line2BoldCheck")->isChecked());
    EXPECT_EQ(in<QComboBox>(*w, "barcodeTypeList")->currentIndex(), 0);
    EXPECT_EQ(w->labelColour(), QColor(Qt::black));
    // Paper mode, orientation, the sheet, the export button and the stored row stay.
    EXPECT_EQ(w->paperMode(), LabelPaperMode::Custom);
    EXPECT_TRUE(in<QRadioButton>(*w, "landscapeOption")->isChecked());
    EXPECT_EQ(w->sheet(), sheet);
    EXPECT_TRUE(in<QPushButton>(*w, "exportPdfButton")->isEnabled());
    EXPECT_EQ(stored("SBHcount"), storedPerRow);
    EXPECT_EQ(boxes.count(), shownBefore);

    // The colour dialog still holds red: cancelling it applies red again.
    in<QLineEdit>(*w, "barcodeBox")->setText(QStringLiteral("PD-670000001"));
    // A code is set first so the rebuild after the dialog is not refused; cancel is queued, and
    // the dialog opens on red, the last colour chosen.
    colours.cancel();
    click(in<QPushButton>(*w, "colourButton"));
    // The first dialog opened on the default black and the second on red, which the reset did not
    // put back in the dialog.
    EXPECT_EQ(colours.opened, QList<QColor>({ QColor(Qt::black), QColor(Qt::red) }));
    EXPECT_EQ(w->labelColour(), QColor(Qt::red));
    // Closing the dialog, even by cancelling, rebuilds the sheet, and both the barcode and the
    // second text line carry the colour.
    ASSERT_NE(w->sheet(), sheet);
    EXPECT_EQ(w->sheet()->barcode()->foreColor, QColor(Qt::red));
    EXPECT_EQ(w->sheet()->line2()->foreColor, QColor(Qt::red));
}

TEST_F(LabelWindowTest, ProductLookUpFillsTheTextLinesAndPreviews)
{
    // Product 1 has a name and a description, product 2 has a quote in its code and no
    // description, and product 3 has a name and a description of 60 characters each.
    addProduct(
        1, QStringLiteral("PD-670000001"), QStringLiteral("น้ำดื่ม"), QStringLiteral("ตราช้าง"), 1250);
    addProduct(2, QStringLiteral("A'1"), QStringLiteral("ขนม"), QVariant(), 5.5);
    addProduct(3, QStringLiteral("LONG1"), QString(60, QChar(u'ก')), QString(60, QChar(u'ข')), 1);
    struct Case
    {
        const char *typed, *line1, *line2;
    };
    // 60 name characters, one space and the first 38 description characters: 60 + 1 + 38 = 99, the
    // line-one box's maximum checked below.
    const QString longLine = QString(60, QChar(u'ก')) + QLatin1Char(' ') + QString(38, QChar(u'ข'));
    // The first case shows that the look-up ignores surrounding blanks and letter case while the
    // box keeps the typed text; the % and _ cases show that both are matched literally, find
    // nothing and empty both lines.
    const Case cases[] = {
        { " pd-670000001 ", "น้ำดื่ม ตราช้าง", "ราคา 1,250.00 บาท" },
        { "A'1", "ขนม ", "ราคา 5.50 บาท" }, // no description: the name and a space
        { "LONG1", nullptr, "ราคา 1.00 บาท" }, // cut to 99 characters
        { "PD-67%", "", "" }, // matched whole: no pattern
        { "PD-6700000_1", "", "" },
        { "ZZZ", "", "" },
    };
    open();
    for (const Case &c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        // The lines start with a placeholder, so an empty result proves the look-up cleared them.
        in<QLineEdit>(*w, "barcodeBox")->clear();
        in<QLineEdit>(*w, "line1Box")->setText(QStringLiteral("เดิม"));
        in<QLineEdit>(*w, "line2Box")->setText(QStringLiteral("เดิม"));
        // Every Enter, matched or not, previews and builds a new sheet.
        const LabelSheetLayout *before = w->sheet();
        type(in<QLineEdit>(*w, "barcodeBox"), typed);
        enter(in<QLineEdit>(*w, "barcodeBox"));
        EXPECT_EQ(in<QLineEdit>(*w, "barcodeBox")->text(), typed);
        EXPECT_EQ(
            in<QLineEdit>(*w, "line1Box")->text(), c.line1 ? QString::fromUtf8(c.line1) : longLine);
        EXPECT_EQ(in<QLineEdit>(*w, "line2Box")->text(), QString::fromUtf8(c.line2));
        EXPECT_NE(w->sheet(), before);
        EXPECT_TRUE(in<QPushButton>(*w, "exportPdfButton")->isEnabled());
    }
    EXPECT_EQ(in<QLineEdit>(*w, "line1Box")->maxLength(), 99);
    EXPECT_EQ(boxes.count(), 0);
    // The sheet prints the looked-up lines on every label.
    type(in<QLineEdit>(*w, "barcodeBox"), QStringLiteral("XX"));
    // The code is typed and then replaced, so the look-up run by Enter uses the box's final text.
    in<QLineEdit>(*w, "barcodeBox")->setText(QStringLiteral("PD-670000001"));
    enter(in<QLineEdit>(*w, "barcodeBox"));
    const ReportDocument &doc = in<ReportViewer>(*w, "sheetViewer")->document();
    // Eight labels, each printing both looked-up lines once.
    EXPECT_EQ(opsOf(doc, DrawOp::Text, QStringLiteral("น้ำดื่ม ตราช้าง")).size(), 8);
    EXPECT_EQ(opsOf(doc, DrawOp::Text, QStringLiteral("ราคา 1,250.00 บาท")).size(), 8);
}

TEST_F(LabelWindowTest, EmptyCodeRefusesThePreview)
{
    open();
    // An empty code and one of blanks only are both refused, so the code is trimmed before the
    // check.
    for (const char *code : { "", "   " }) {
        in<QLineEdit>(*w, "barcodeBox")->setText(QString::fromLatin1(code));
        in<QLineEdit>(*w, "line1Box")->setText(QStringLiteral("เดิม"));
        // Focus is moved away so the check below proves that the refusal puts focus back on the
        // code box.
        in<QLineEdit>(*w, "labelsPerRowBox")->setFocus();
        enter(in<QLineEdit>(
            *w, "barcodeBox")); // the look-up empties the lines, then the preview refuses
        EXPECT_EQ(in<QLineEdit>(*w, "line1Box")->text(), QString());
        // Exactly one warning per attempt, because boxes is cleared at the end of each pass.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, LabelText::NoBarcodeValue);
        EXPECT_EQ(boxes.last().title, Msg::StatusTitle);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
        EXPECT_TRUE(in<QLineEdit>(*w, "barcodeBox")->hasFocus());
        boxes.clear();
    }
    // Any other way to the preview is refused alike; the paper button still switches.
    click(in<QPushButton>(*w, "customPaperButton"));
    // The custom-paper button previews too, so it is refused as well, though the mode still
    // changes.
    click(in<KasmoButton>(*w, "previewButton"));
    // One refusal from the paper button and one from the preview button.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(w->paperMode(), LabelPaperMode::Custom);
    EXPECT_EQ(w->sheet(), nullptr);
    EXPECT_FALSE(in<QPushButton>(*w, "exportPdfButton")->isEnabled());
    EXPECT_EQ(stored("SBHcount").toString(), QStringLiteral("4"));
    // A changed count with an empty code: the refused preview must not store it.
    in<QLineEdit>(*w, "labelsPerRowBox")->setText(QStringLiteral("9"));
    click(in<KasmoButton>(*w, "previewButton"));
    EXPECT_EQ(stored("SBHcount").toString(), QStringLiteral("4")); // nothing stored
}

TEST_F(LabelWindowTest, SetUpBoxesFilterKeysAndHoldTheirLengths)
{
    // Records keyboard-layout switches made while the boxes take focus.
    RecordingLayout keyboard;
    open();
    // A code is set so the Enter at the end of each pass previews instead of being refused.
    in<QLineEdit>(*w, "barcodeBox")->setText(QStringLiteral("PD-670000001"));
    struct Box
    {
        QLineEdit *box;
        bool decimal;
        int length;
    };
    // Each box with whether it takes a decimal point and its maximum length.
    const Box table[] = {
        { in<QLineEdit>(*w, "firstPositionBox"), false, 2 },
        { in<QLineEdit>(*w, "paperWidthBox"), true, 4 },
        { in<QLineEdit>(*w, "paperLengthBox"), true, 4 },
        { in<QLineEdit>(*w, "topMarginBox"), true, 4 },
        { in<QLineEdit>(*w, "bottomMarginBox"), true, 4 },
        { in<QLineEdit>(*w, "leftMarginBox"), true, 4 },
        { in<QLineEdit>(*w, "rightMarginBox"), true, 4 },
        { in<QLineEdit>(*w, "barLengthBox"), true, 4 },
        { in<QLineEdit>(*w, "barThicknessBox"), false, 1 },
        { in<QLineEdit>(*w, "labelsPerRowBox"), false, 2 },
        { in<QLineEdit>(*w, "labelCountBox"), false, 3 },
        { in<QLineEdit>(*w, "barcodeSizeBox"), false, 2 },
        { in<QLineEdit>(*w, "line1SizeBox"), false, 2 },
        { in<QLineEdit>(*w, "line2SizeBox"), false, 2 },
        { in<QLineEdit>(*w, "spacingRightBox"), true, 4 },
        { in<QLineEdit>(*w, "spacingDownBox"), true, 4 },
    };
    // Keeps this table and setupBoxes() the same size, so a box added to one must be added to the
    // other.
    ASSERT_EQ(setupBoxes().size(), qsizetype(std::size(table)));
    click(in<QPushButton>(*w, "customPaperButton")); // custom paper: the size boxes take keys too
    for (const Box &b : table) {
        SCOPED_TRACE(b.box->accessibleName().toStdString());
        EXPECT_TRUE(setupBoxes().contains(b.box));
        EXPECT_EQ(b.box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // Starting from a Thai layout, focusing a set-up box switches to the US layout exactly
        // once.
        keyboard.current = QStringLiteral("th");
        keyboard.activations.clear();
        b.box->setFocus();
        EXPECT_EQ(keyboard.activations, QStringList { QStringLiteral("us") });
        b.box->clear();
        boxes.clear();

        // A letter is refused with the filter's message; "." only in the decimal boxes.
        type(b.box, QStringLiteral("a"));
        // The letter is refused in every box.
        EXPECT_EQ(b.box->text(), QString());
        type(b.box, QStringLiteral("."));
        EXPECT_EQ(b.box->text(), b.decimal ? QStringLiteral(".") : QString());
        const QString refusal = b.decimal ? Msg::DecimalOnly : Msg::NumberOnly;
        // The point is refused only in whole-number boxes, so firstPositionBox collects two
        // NumberOnly texts while paperWidthBox collects one DecimalOnly text.
        EXPECT_EQ(messages(), QStringList(b.decimal ? 1 : 2, refusal));
        EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
        boxes.clear();

        // Digits up to the box's length; Backspace passes.
        b.box->clear();
        // Five digits against lengths 1 to 4: for length 2, "12345" leaves "12".
        type(b.box, QStringLiteral("12345"));
        EXPECT_EQ(b.box->text(), QStringLiteral("12345").left(b.length));
        // Backspace passes the filter, so "12" becomes "1", one below the length.
        QTest::keyClick(b.box, Qt::Key_Backspace);
        EXPECT_EQ(b.box->text().size(), b.length - 1);
        // Text set from code is cut to the maximum length too, so length + 2 digits become length.
        b.box->setText(QStringLiteral("123456789").left(b.length + 2));
        EXPECT_EQ(b.box->text().size(), b.length);

        // The right button is refused.
        QTest::mousePress(b.box, Qt::RightButton);
        // The press alone raises the refusal; the release follows so no button stays down.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, Msg::NoRightClick);
        EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
        QTest::mouseRelease(b.box, Qt::RightButton);

        // Enter runs the preview (the boxes' values are whatever the checks make of them).
        const LabelSheetLayout *before = w->sheet();
        // Enter in any set-up box previews and builds a new sheet.
        enter(b.box);
        EXPECT_NE(w->sheet(), before);
    }

    // The code and the two text lines take every key, switch no keyboard, refuse no button.
    struct Free
    {
        QLineEdit *box;
        int length;
        bool enterPreviews;
    };
    // Maximum lengths of the code box and of the two text lines.
    for (const Free &f : { Free { in<QLineEdit>(*w, "barcodeBox"), 19, true },
             Free { in<QLineEdit>(*w, "line1Box"), 99, true },
             Free { in<QLineEdit>(*w, "line2Box"), 55, true } }) {
        keyboard.activations.clear();
        f.box->setFocus();
        EXPECT_TRUE(keyboard.activations.isEmpty());
        f.box->clear();
        boxes.clear();
        // Thai, a letter, a point, a percent sign and a quote all pass unfiltered.
        type(f.box, QStringLiteral("ราคา a.%'"));
        EXPECT_EQ(f.box->text(), QStringLiteral("ราคา a.%'"));
        // 120 nines are cut to the box's maximum length.
        f.box->setText(QString(120, QChar(u'9')));
        EXPECT_EQ(f.box->text().size(), f.length);
        QTest::mousePress(f.box, Qt::RightButton);
        QTest::mouseRelease(f.box, Qt::RightButton);
        EXPECT_EQ(boxes.count(), 0);
    }
    // The code box was just filled with nines, so a real code is put back before previewing.
    in<QLineEdit>(*w, "barcodeBox")->setText(QStringLiteral("PD-670000001"));
    for (QLineEdit *line : { in<QLineEdit>(*w, "line1Box"), in<QLineEdit>(*w, "line2Box") }) {
        const LabelSheetLayout *before = w->sheet();
        // Enter in a text line previews too.
        enter(line);
        EXPECT_NE(w->sheet(), before);
        EXPECT_EQ(line->text().size(), line->maxLength()); // Enter typed nothing
    }
}

// One preview with one box changed.
struct CheckCase
{
    // Test-name suffix that the instantiation below gives each case.
    const char *name;
    // Object name of the box the case changes.
    const char *box;
    // Text put in the box before the preview.
    const char *typed;
    // Text the box must hold after the preview: a value out of range is replaced with a warning,
    // and a blank one is replaced without a warning.
    const char *shownAfter;
    // Expected warning text for a value out of range.
    const char *message; // nullptr: none
    // Layout column that must hold the trimmed shownAfter; nullptr for the first-position box,
    // which is not checked against the row.
    const char *column;
};

// Runs one preview per CheckCase on a freshly opened window; zero in the count, thickness and font
// boxes passes without a warning.
class PreviewChecks : public LabelWindowTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(PreviewChecks, OneBox)
{
    const CheckCase &c = GetParam();
    open();
    // setText goes round the key filter, so values out of range and blanks reach the preview's
    // checks.
    in<QLineEdit>(*w, c.box)->setText(QString::fromUtf8(c.typed));
    preview();
    EXPECT_EQ(in<QLineEdit>(*w, c.box)->text(), QString::fromUtf8(c.shownAfter));
    // A value out of range shows exactly one warning naming the box's range.
    if (c.message) {
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.last().title, Msg::StatusTitle);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
    } else {
        EXPECT_EQ(boxes.count(), 0) << boxes.last().text.toStdString();
    }
    // The sheet is built and the row stored with the corrected box, blanks trimmed.
    EXPECT_NE(w->sheet(), nullptr);
    if (c.column) {
        // The value is stored trimmed even when the box keeps its blanks: " 2.5" stays in the box
        // and is stored as "2.5".
        EXPECT_EQ(stored(c.column).toString(), QString::fromUtf8(c.shownAfter).trimmed());
    }
}

// Expected warning for a paper width or length outside 1 to 100; the widthLeast and widthMost
// cases show both ends are allowed.
#define PAPER "ขนาดกระดาษ ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 1 และ มากสุด = 100"
// Shared by all four margins, whose limits are 0.1 and 20, so 0.05, 0 and a lone point are
// refused.
#define MARGIN "ขอบกระดาษ ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 0.1 และ มากสุด = 20"
// Bar-length limits are 1 to 10, so 0.5 is refused and 10 is kept.
#define BARS "ความยาว บาโค๊ด ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 1 และ มากสุด = 10"
// Right-spacing limits are 0.1 to 20, so 25 is refused.
#define RIGHT "ระยะห่างของบาร์โค๊ด ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 0.1 และ มากสุด = 20"
// Down spacing has a least of 1, so 0.5 is refused where the right spacing would take it.
#define DOWN "ระยะห่างของบาร์โค๊ด ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 1 และ มากสุด = 20"

// clang-format off
INSTANTIATE_TEST_SUITE_P(LabelWindow, PreviewChecks, ::testing::Values(
    CheckCase{"widthTooNarrow", "paperWidthBox", "0.5", "21.0", PAPER, "SpaperW"},
    CheckCase{"widthLeast", "paperWidthBox", "1", "1", nullptr, "SpaperW"},
    CheckCase{"widthMost", "paperWidthBox", "100", "100", nullptr, "SpaperW"},
    CheckCase{"widthTooWide", "paperWidthBox", "101", "21.0", PAPER, "SpaperW"},
    CheckCase{"lengthBlank", "paperLengthBox", "  ", "29.7", nullptr, "SpaperH"},
    CheckCase{"topLeast", "topMarginBox", "0.1", "0.1", nullptr, "SKpaperT"},
    CheckCase{"topTooSmall", "topMarginBox", "0.05", "1.0", MARGIN, "SKpaperT"},
    CheckCase{"bottomTooSmall", "bottomMarginBox", "0.05", "0.1", MARGIN, "SKpaperD"},
    CheckCase{"leftZero", "leftMarginBox", "0", "1.0", MARGIN, "SKpaperL"},
    CheckCase{"rightOnlyAPoint", "rightMarginBox", ".", "1.0", MARGIN, "SKpaperR"},
    CheckCase{"topMost", "topMarginBox", "20", "20", nullptr, "SKpaperT"},
    CheckCase{"barsTooShort", "barLengthBox", "0.5", "1.5", BARS, "SSpaperW"},
    CheckCase{"barsLongest", "barLengthBox", "10", "10", nullptr, "SSpaperW"},
    CheckCase{"firstPositionZero", "firstPositionBox", "0", "0", nullptr, nullptr},
    CheckCase{"firstPositionEmpty", "firstPositionBox", "", "1", nullptr, nullptr},
    CheckCase{"thicknessZero", "barThicknessBox", "0", "0", nullptr, "SSpaperH"},
    CheckCase{"perRowEmpty", "labelsPerRowBox", "", "4", nullptr, "SBHcount"},
    CheckCase{"countZero", "labelCountBox", "0", "0", nullptr, "SBarcode"},
    CheckCase{"barcodeFontEmpty", "barcodeSizeBox", "", "14", nullptr, "SFsize"},
    CheckCase{"line1FontZero", "line1SizeBox", "0", "0", nullptr, "SFsize1"},
    CheckCase{"line2FontEmpty", "line2SizeBox", " ", "13", nullptr, "SFsize2"},
    CheckCase{"spacingRightEmpty", "spacingRightBox", "", "2.0", nullptr, "SBarR"},
    CheckCase{"spacingRightLeast", "spacingRightBox", "0.1", "0.1", nullptr, "SBarR"},
    CheckCase{"spacingRightTooWide", "spacingRightBox", "25", "2.0", RIGHT, "SBarR"},
    CheckCase{"spacingDownTooSmall", "spacingDownBox", "0.5", "3.0", DOWN, "SBarD"},
    CheckCase{"spacingDownSpaces", "spacingDownBox", " 2.5", " 2.5", nullptr, "SBarD"}
), [](const testing::TestParamInfo<CheckCase> &i) { return std::string(i.param.name); });
// clang-format on

TEST_F(LabelWindowTest, WrongBoxesAreToldInTableOrderAndTheRowStored)
{
    open();
    // Three wrong boxes are set out of table order: spacing down, then bar length, then paper
    // width.
    in<QLineEdit>(*w, "spacingDownBox")->setText(QStringLiteral("0.5"));
    in<QLineEdit>(*w, "barLengthBox")->setText(QStringLiteral("11"));
    in<QLineEdit>(*w, "paperWidthBox")->setText(QStringLiteral("0.5"));
    // Leading and trailing blanks around valid values are accepted and trimmed when stored.
    in<QLineEdit>(*w, "spacingRightBox")->setText(QStringLiteral(" 1.5"));
    in<QLineEdit>(*w, "labelCountBox")->setText(QStringLiteral("5 "));
    in<QCheckBox>(*w, "line1BoldCheck")->setChecked(true);
    preview();
    // Warnings come in the preview's check order (paper, bar length, spacing down), not in the
    // order the boxes were changed.
    EXPECT_EQ(messages(),
        QStringList(
            { LabelText::PaperRange, LabelText::BarLengthRange, LabelText::SpacingDownRange }));
    // The sheet is built from the corrected boxes.
    ASSERT_NE(w->sheet(), nullptr);
    // Down spacing was put back to 3.0 cm, which sets the detail band height: 3.0 / 2.54 x 1440 =
    // 1700.79 twips.
    EXPECT_NEAR(w->sheet()->Detail()->height, cmToTwips(3.0), 0.01);
    // Bar length was put back to 1.5 cm, which is 850.39 twips, and that is the barcode's height.
    EXPECT_NEAR(w->sheet()->barcode()->height, cmToTwips(1.5), 0.01);
    // The count "5 ", once trimmed, gives five labels.
    EXPECT_EQ(opsOf(in<ReportViewer>(*w, "sheetViewer")->document(), DrawOp::Barcode).size(), 5);

    // Every column of the stored row: corrected boxes store the delivered values, and the two bold
    // checks are stored as 1 and 0.
    const std::pair<const char *, QVariant> row[] = {
        { "SpaperW", "21.0" },
        { "SpaperH", "29.7" },
        { "SKpaperT", "1.0" },
        { "SKpaperD", "0.1" },
        { "SKpaperL", "1.0" },
        { "SKpaperR", "1.0" },
        { "SSpaperW", "1.5" },
        { "SSpaperH", "1" },
        { "SBHcount", "4" },
        { "SBarR", "1.5" },
        { "SBarD", "3.0" },
        { "SBarcode", "5" },
        { "SFsize", "14" },
        { "SFsize1", "13" },
        { "SFsize2", "13" },
        { "SFbold1", 1 },
        { "SFbold2", 0 },
    };
    for (const auto &[column, value] : row)
        EXPECT_EQ(stored(column), value) << column;
    // Read back when the window opens again.
    LabelWindow again;
    // A second window loading the row shows the trimmed values.
    again.load();
    EXPECT_EQ(in<QLineEdit>(again, "spacingRightBox")->text(), QStringLiteral("1.5"));
    EXPECT_EQ(in<QLineEdit>(again, "labelCountBox")->text(), QStringLiteral("5"));
    EXPECT_TRUE(in<QCheckBox>(again, "line1BoldCheck")->isChecked());
}

TEST_F(LabelWindowTest, LabelsThatWouldLeaveThePaperAreFittedWithAMessage)
{
    open();
    // Five labels at 12.0 cm apart cannot fit across A4 portrait, so the preview cuts the row to
    // the count that fits, which is 2.
    in<QLineEdit>(*w, "labelsPerRowBox")->setText(QStringLiteral("5"));
    in<QLineEdit>(*w, "spacingRightBox")->setText(QStringLiteral("12.0"));
    preview();
    // The warning names the count it fitted.
    EXPECT_EQ(messages(), QStringList { LabelText::labelsPerRowRange(2) });
    EXPECT_EQ(boxes.last().title, Msg::StatusTitle);
    EXPECT_EQ(in<QLineEdit>(*w, "labelsPerRowBox")->text(), QStringLiteral("2"));
    // The fitted count replaces the box's text and is what is stored.
    EXPECT_EQ(stored("SBHcount").toString(), QStringLiteral("2"));
    const ReportDocument &doc = in<ReportViewer>(*w, "sheetViewer")->document();
    // Eight labels at two a row give four rows.
    EXPECT_EQ(labelsPerRow(doc), QList<int>({ 2, 2, 2, 2 }));
    // Every barcode's right edge stays within the paper width.
    for (const DrawOp &op : opsOf(doc, DrawOp::Barcode))
        EXPECT_LE(op.rect.right(), doc.paperSize.width());

    // Landscape A4 holds five 2 cm apart; back to portrait, four.
    boxes.clear();
    in<QLineEdit>(*w, "labelsPerRowBox")->setText(QStringLiteral("5"));
    in<QLineEdit>(*w, "spacingRightBox")->setText(QStringLiteral("2.0"));
    // Clicking an orientation option previews at once.
    click(in<QRadioButton>(*w, "landscapeOption"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(w->sheet()->PageSettings.orientation, ReportPageSettings::Landscape);
    // Landscape holds all five, so eight labels make rows of 5 and 3, and no warning is shown.
    EXPECT_EQ(labelsPerRow(in<ReportViewer>(*w, "sheetViewer")->document()), QList<int>({ 5, 3 }));
    // Back on portrait, the same five are fitted to four.
    click(in<QRadioButton>(*w, "portraitOption"));
    EXPECT_EQ(messages(), QStringList { LabelText::labelsPerRowRange(4) });
    EXPECT_EQ(labelsPerRow(in<ReportViewer>(*w, "sheetViewer")->document()), QList<int>({ 4, 4 }));
}

TEST_F(LabelWindowTest, PaperButtonsSwitchTheModeAndPreview)
{
    open();
    in<QLineEdit>(*w, "barcodeBox")->setText(QStringLiteral("PD-670000001"));
    in<QLineEdit>(*w, "labelsPerRowBox")
        ->setText(QStringLiteral("1")); // one label a row fits the small paper
    in<QLineEdit>(*w, "paperWidthBox")->setText(QStringLiteral("10.0"));
    in<QLineEdit>(*w, "paperLengthBox")->setText(QStringLiteral("15.0"));
    // Landscape on A4 previews even though the size boxes hold 10 by 15, because A4 mode ignores
    // them.
    click(in<QRadioButton>(*w, "landscapeOption"));
    ASSERT_NE(w->sheet(), nullptr);
    const LabelSheetLayout *landscape = w->sheet();
    EXPECT_EQ(landscape->PageSettings.paperSize, ReportPageSettings::A4);
    EXPECT_EQ(landscape->PageSettings.orientation, ReportPageSettings::Landscape);

    // Switching to custom paper previews with the box sizes and disables both orientation options.
    click(in<QPushButton>(*w, "customPaperButton"));
    EXPECT_EQ(w->paperMode(), LabelPaperMode::Custom);
    EXPECT_TRUE(in<QPushButton>(*w, "customPaperButton")->isHidden());
    EXPECT_FALSE(in<QPushButton>(*w, "a4Button")->isHidden());
    EXPECT_TRUE(in<QLineEdit>(*w, "paperWidthBox")->isEnabled()
        && in<QLineEdit>(*w, "paperLengthBox")->isEnabled());
    EXPECT_FALSE(in<QRadioButton>(*w, "portraitOption")->isEnabled()
        || in<QRadioButton>(*w, "landscapeOption")->isEnabled());
    EXPECT_TRUE(in<QRadioButton>(*w, "landscapeOption")->isChecked()); // keeps its selection
    saveScreenshot(w->grab(), QStringLiteral("label-window-custom.png"));
    ASSERT_NE(w->sheet(), landscape);
    const ReportPageSettings &custom = w->sheet()->PageSettings;
    EXPECT_EQ(custom.paperSize, ReportPageSettings::Custom);
    // 10.0 cm is 10 / 2.54 x 1440 = 5669.29 twips, and 15.0 cm gives 8503.94.
    EXPECT_NEAR(custom.paperWidth, 5669.29, 0.01);
    EXPECT_NEAR(custom.paperHeight, 8503.94, 0.01);
    // The landscape choice made on A4 carries into the custom sheet.
    EXPECT_EQ(custom.orientation, ReportPageSettings::Landscape);

    // A width typed in custom mode stays in the box after switching back to A4 and is stored,
    // though the A4 sheet does not use it.
    in<QLineEdit>(*w, "paperWidthBox")->setText(QStringLiteral("12.5"));
    click(in<QPushButton>(*w, "a4Button"));
    EXPECT_EQ(w->paperMode(), LabelPaperMode::A4);
    EXPECT_FALSE(in<QPushButton>(*w, "customPaperButton")->isHidden());
    EXPECT_TRUE(in<QPushButton>(*w, "a4Button")->isHidden());
    EXPECT_FALSE(in<QLineEdit>(*w, "paperWidthBox")->isEnabled());
    EXPECT_EQ(in<QLineEdit>(*w, "paperWidthBox")->text(), QStringLiteral("12.5"));
    EXPECT_EQ(w->sheet()->PageSettings.paperSize, ReportPageSettings::A4);
    EXPECT_EQ(stored("SpaperW").toString(), QStringLiteral("12.5"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LabelWindowTest, ColourDialogColoursTheLabels)
{
    open();
    in<QLineEdit>(*w, "barcodeBox")->setText(QStringLiteral("PD-670000001"));
    // Queued before the click; the dialog opens on the current black.
    colours.answer(QColor(0, 0, 200));
    click(in<QPushButton>(*w, "colourButton"));
    EXPECT_EQ(colours.opened, QList<QColor> { QColor(Qt::black) });
    EXPECT_EQ(w->labelColour(), QColor(0, 0, 200));
    ASSERT_NE(w->sheet(), nullptr);
    const ReportDocument &doc = in<ReportViewer>(*w, "sheetViewer")->document();
    // Every barcode and every text step carries the chosen colour.
    for (const DrawOp &op : opsOf(doc, DrawOp::Barcode))
        EXPECT_EQ(op.color, QColor(0, 0, 200));
    for (const DrawOp &op : opsOf(doc, DrawOp::Text))
        EXPECT_EQ(op.color, QColor(0, 0, 200));
    // The button shows the colour: most of its face is that colour.
    const QImage face = in<QPushButton>(*w, "colourButton")->grab().toImage();
    QHash<QRgb, int> shades;
    // Counts each pixel colour of the grabbed button with alpha forced opaque, so the same colour
    // at different alpha counts as one.
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            ++shades[face.pixel(x, y) | 0xff000000u];
    // max_element over the hash values finds the highest count, and that entry's key is the colour
    // compared.
    const auto most = std::max_element(shades.cbegin(), shades.cend());
    EXPECT_EQ(QColor(most.key()), QColor(0, 0, 200));

    // Changing the type or a bold flag runs nothing; the next preview carries them.
    const LabelSheetLayout *sheet = w->sheet();
    // Neither the type list nor a bold check rebuilds the sheet.
    in<QComboBox>(*w, "barcodeTypeList")->setCurrentIndex(1);
    click(in<QCheckBox>(*w, "line2BoldCheck"));
    EXPECT_EQ(w->sheet(), sheet);
    // A twelve-digit code for the second type.
    in<QLineEdit>(*w, "barcodeBox")->setText(QStringLiteral("885099932001"));
    // Enter in another set-up box previews with the type and bold flag chosen above.
    enter(in<QLineEdit>(*w, "firstPositionBox"));
    // After the second type is chosen, the sheet's barcode carries style 18.
    EXPECT_EQ(w->sheet()->barcode()->style, 18);
    EXPECT_TRUE(w->sheet()->line2()->font.bold);
    // The bold flag is stored as 1.
    EXPECT_EQ(stored("SFbold2").toInt(), 1);
}

TEST_F(LabelWindowTest, AFailedStoreSaysSoOnceAndTheSheetStays)
{
    open();
    // With the layout row gone, the store after each preview fails.
    db().execute(QStringLiteral("DELETE FROM tblSetBarcode"));
    for (int run = 1; run <= 2; ++run) {
        preview();
        // One error per preview, so the count equals the run number.
        ASSERT_EQ(boxes.count(), run);
        // The failure text followed by the no-row reason.
        EXPECT_EQ(boxes.last().text, LabelText::StoreFailed + LabelText::NoLayoutRow);
        EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
        // The sheet is still built and shown, so export stays possible.
        EXPECT_NE(w->sheet(), nullptr);
        EXPECT_FALSE(in<ReportViewer>(*w, "sheetViewer")->document().isEmpty());
        EXPECT_TRUE(in<QPushButton>(*w, "exportPdfButton")->isEnabled());
    }
    // The preview does not insert a new row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblSetBarcode")).toInt(), 0);

    // A window opened without the row keeps its design texts.
    LabelWindow fresh;
    // Loading without the row leaves the design texts and shows no further message.
    fresh.load();
    EXPECT_EQ(in<QLineEdit>(fresh, "labelsPerRowBox")->text(), QStringLiteral("4"));
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(LabelWindowTest, PrintToolPrintsTheSheet)
{
    open();
    preview();
    // Triggering the tool prints the current sheet.
    in<ReportViewer>(*w, "sheetViewer")->printTool()->trigger();
    ASSERT_EQ(sink.jobs.size(), 1);
    // A print dialog is asked for.
    EXPECT_TRUE(sink.jobs[0].showDialog);
    // All eight labels go to the printer.
    EXPECT_EQ(opsOf(sink.jobs[0].document, DrawOp::Barcode).size(), 8);
}

TEST_F(LabelWindowTest, ExportedSheetScansBackOnEveryLabel)
{
    // Product 2's twelve-digit code is used with the second barcode type.
    addProduct(1, QStringLiteral("PD-670000001"), QStringLiteral("น้ำดื่ม"),
        QStringLiteral("ตราช้าง 600 มล."), 12);
    addProduct(
        2, QStringLiteral("885099932001"), QStringLiteral("ขนมปัง"), QStringLiteral("โฮลวีท"), 35);
    struct Case
    {
        const char *code;
        int type;
        const char *first;
        int labels;
        const char *scanned;
    };
    // The EAN-13 scan adds the check digit: with weights 1, 3, 1, 3 and so on, the digits of
    // 885099932001 sum to 96, and 10 - 6 = 4 gives 8850999320014; starting at position 3 still
    // gives eight labels.
    const Case cases[] = {
        { "PD-670000001", 0, "1", 8, "CODE-128:PD-670000001" },
        { "885099932001", 1, "3", 8, "EAN-13:8850999320014" },
    };
    open();
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // The type is set before typing, since Enter previews straight away.
        in<QComboBox>(*w, "barcodeTypeList")->setCurrentIndex(c.type);
        in<QLineEdit>(*w, "firstPositionBox")->setText(QString::fromLatin1(c.first));
        in<QLineEdit>(*w, "barcodeBox")->clear();
        type(in<QLineEdit>(*w, "barcodeBox"), QString::fromLatin1(c.code));
        enter(in<QLineEdit>(*w, "barcodeBox"));
        saveScreenshot(w->grab(), QStringLiteral("label-window-%1.png").arg(c.type));

        const QString base = dir.filePath(QStringLiteral("sheet%1").arg(c.type));
        // Queued answer for the save dialog; the window adds .pdf to it.
        files.answer(base);
        click(in<QPushButton>(*w, "exportPdfButton"));
        // One save request per case, because the type index runs 0 then 1.
        ASSERT_EQ(files.requests.size(), c.type + 1);
        EXPECT_EQ(files.requests.last().title, QStringLiteral("เลือกตำแหน่งบันทึก PDF"));
        const QString pdf = base + QStringLiteral(".pdf");
        ASSERT_TRUE(QFileInfo::exists(pdf));
        // pdfinfo's page-size line names A4 for an A4 sheet.
        const QString info = runTool(QStringLiteral("pdfinfo"), { pdf });
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
        // Renders the PDF at 300 dpi to base.png; scanLabels maps each barcode's twip rectangle
        // onto it using the page's pixels-per-twip scale.
        runTool(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, base });
        const QString png = base + QStringLiteral(".png");
        ASSERT_TRUE(QFileInfo::exists(png));
        saveScreenshot(QImage(png), QStringLiteral("label-sheet-pdf-%1.png").arg(c.type));
        // Each of the eight labels must scan to the same symbol type and value.
        EXPECT_EQ(scanLabels(QImage(png), in<ReportViewer>(*w, "sheetViewer")->document()),
            QStringList(c.labels, QString::fromLatin1(c.scanned)));
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LabelWindowTest, OpenedModallyFromItsOpeners)
{
    // A stored count of 3 shows whether the modal window loaded the row.
    db().execute(QStringLiteral("UPDATE tblSetBarcode SET SBHcount = '3' WHERE PK = 1"));
    QString shown;
    // Checks the dialog the fixture sees opening: it must be a LabelWindow, modal and already
    // loaded.
    dialogs.then([&](QDialog *d) {
        auto *labels = qobject_cast<LabelWindow *>(d);
        ASSERT_NE(labels, nullptr);
        shown = in<QLineEdit>(*labels, "labelsPerRowBox")->text();
        EXPECT_TRUE(labels->isModal());
    });
    LabelWindow::showModal();
    EXPECT_EQ(shown, QStringLiteral("3"));
    // Exactly one dialog opened, recorded by class name.
    EXPECT_EQ(dialogs.opened, QList<QString> { QStringLiteral("LabelWindow") });
}

// Repeats the small-screen test for each entry of SmallScreens.
class LabelWindowOnSmallScreens : public LabelWindowTest,
                                  public ::testing::WithParamInterface<SmallScreen>
{
};

// The window's fixed layout is larger than some counters' screens: there it opens wholly on the
// screen, title bar and borders included, and its content scrolls to every control.
TEST_P(LabelWindowOnSmallScreens, OpensOnTheScreenAndScrollsToEveryControl)
{
    const SmallScreen s = GetParam();
    // Kept for the whole test so the window opens against the trial screen's geometry and frame.
    const WindowPlacement::TrialScreen trial(s.screen, s.available, s.frame);
    LabelWindow &win = open();
    QCoreApplication::processEvents(); // the bars show on a queued call
    // The whole frame, title bar and borders included, lies within the available area.
    EXPECT_TRUE(s.available.contains(frameOnTrial(&win, s.frame)));
    EXPECT_EQ(win.minimumSize(), win.maximumSize()); // still a fixed-size dialog
    // Each control can be scrolled into view.
    expectEveryControlReachable(&win);
    // The Tab order walk starts at the code box.
    in<QLineEdit>(win, "barcodeBox")->setFocus();
    expectTabShowsEveryControl(&win, 40);
}

INSTANTIATE_TEST_SUITE_P(Counters, LabelWindowOnSmallScreens, ::testing::ValuesIn(SmallScreens));

TEST_F(LabelWindowTest, WhereItFitsItKeepsItsDesignSizeWithoutBars)
{
    LabelWindow &win = open();
    QCoreApplication::processEvents();
    // On a screen where it fits, the window keeps its design size of 1000 by 720.
    EXPECT_EQ(win.size(), QSize(1000, 720));
    // Focus starts in the code box.
    EXPECT_EQ(QApplication::focusWidget(), in<QLineEdit>(win, "barcodeBox"));
    const auto *scroll = control<QScrollArea>(&win, "contentScroll");
    // The viewport and its content both fill the window, so no scroll bar takes space.
    EXPECT_EQ(scroll->viewport()->geometry(), win.rect());
    EXPECT_EQ(scroll->widget()->geometry(), win.rect());
}
