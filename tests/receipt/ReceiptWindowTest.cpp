/*
 * Drives ReceiptWindow as the cashier would: row 1 loading into its boxes and ticks, the
 * save-or-preview click with its checks and replacements, the paper buttons, the exports, the
 * print-at-once tick that stores by itself, and layout on small screens and for screen readers. A
 * click that passes the checks builds a new ReceiptLayout, so a changed report pointer marks a
 * fresh preview. stored then shows what row 1 holds. Message boxes, file dialogs and modal dialogs
 * are scripted or recorded, and each statement hook a test sets is cleared again before it ends.
 */
#include "receipt/ReceiptWindow.h"
#include "ReceiptFixture.h"
#include "button/KasmoButton.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/FileDialogs.h"
#include "receipt/ReceiptLayout.h"
#include "receipt/ReceiptSetupStore.h"
#include "shell/Messages.h"
#include "support/HeldWriteLock.h"
#include "support/ReportFiles.h"
#include "support/SmallScreens.h"
#include "support/TabStops.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ReceiptWindowTest : public ReceiptFixture
{
protected:
    // Row 1 with a value in every column that differs from the window's design texts.
    void storeDistinctRow(bool printAtOnce = false)
    {
        // Every column differs from the delivered design: bold ticks swapped, unit price on (sraka
        // = 1), 5.0 by 15.5 cm paper, and print-at-once bound as 0 or 1.
        folder.db().execute(
            QStringLiteral(
                "UPDATE tblSetPrint SET text1 = 'ร้านทดสอบ', tsize1 = '16', text1B = 0, "
                "text2 = 'บิลเงินสด', tsize2 = '12', text2B = 1, sraka = 1, pauto = ?1, "
                "paperW = '5.0', paperH = '15.5', text3 = 'ขอบคุณ', paperT = '0.4', "
                "paperD = '0.2', paperL = '0.5', paperR = '0.6', fsize1 = '11', fsize2 = '17', "
                "fsize3 = '10' WHERE PK = 1"),
            { printAtOnce ? 1 : 0 });
    }
    // Returns the report after the click. Comparing it with the pointer from before tells whether
    // the click built a new preview.
    ReceiptLayout *clickSave(ReceiptWindow &w)
    {
        QTest::mouseClick(control<KasmoButton>(&w, "saveButton"), Qt::LeftButton);
        return w.report();
    }
};

TEST_F(ReceiptWindowTest, LoadFillsTheBoxesFromRowOne)
{
    storeDistinctRow();
    ReceiptWindow w;
    // The design texts until the row replaces them.
    EXPECT_EQ(lineBox(&w, "headerLine1Box")->text(), QStringLiteral("บริษัท Vantrel"));
    EXPECT_TRUE(tick(&w, "headerLine1BoldCheck")->isChecked());
    w.load();
    const std::pair<QString, QString> expected[] = {
        { lineBox(&w, "headerLine1Box")->text(), "ร้านทดสอบ" },
        { lineBox(&w, "headerLine1SizeBox")->text(), "16" },
        { lineBox(&w, "headerLine2Box")->text(), "บิลเงินสด" },
        { lineBox(&w, "headerLine2SizeBox")->text(), "12" },
        { lineBox(&w, "paperWidthBox")->text(), "5.0" },
        { lineBox(&w, "paperLengthBox")->text(), "15.5" },
        { textArea(&w, "footerBox")->toPlainText(), "ขอบคุณ" },
        { lineBox(&w, "topMarginBox")->text(), "0.4" },
        { lineBox(&w, "bottomMarginBox")->text(), "0.2" },
        { lineBox(&w, "leftMarginBox")->text(), "0.5" },
        { lineBox(&w, "rightMarginBox")->text(), "0.6" },
        { lineBox(&w, "itemSizeBox")->text(), "11" },
        { lineBox(&w, "totalsSizeBox")->text(), "17" },
        { lineBox(&w, "footerSizeBox")->text(), "10" },
    };
    for (const auto &[shown, want] : expected)
        EXPECT_EQ(shown, want);
    EXPECT_FALSE(tick(&w, "headerLine1BoldCheck")->isChecked());
    EXPECT_TRUE(tick(&w, "headerLine2BoldCheck")->isChecked());
    EXPECT_TRUE(tick(&w, "unitPriceCheck")->isChecked());
    EXPECT_FALSE(tick(&w, "printAtOnceCheck")->isChecked());
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_NE(w.report(), nullptr);
    // 5 cm paper with 17 pt totals: the sample totals wrap and the footer goes over a page.
    EXPECT_EQ(viewer(&w, "receiptViewer")->document().pageCount(), 2);
    EXPECT_NEAR(viewer(&w, "receiptViewer")->document().paperSize.width(), 2834.646, 0.01);
    // The first viewer tool is disabled or hidden here, and the print tool carries the caption
    // given below.
    EXPECT_FALSE(viewer(&w, "receiptViewer")->tool(0)->isEnabled()
        && viewer(&w, "receiptViewer")->tool(0)->isVisible());
    EXPECT_EQ(viewer(&w, "receiptViewer")->printTool()->text(), QStringLiteral("พิมพ์.."));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ตั้งค่าการพิมพ์"));
}

// What the receipt prints and the store writes: each box's text as typed, each tick.
TEST_F(ReceiptWindowTest, EveryBoxAndTickMakesTheSetUp)
{
    ReceiptWindow w;
    w.load();
    using F = ReceiptSetup::Field;
    const std::pair<const char *, F> boxes[] = { { "headerLine1Box", F::HeaderLine1 },
        { "headerLine1SizeBox", F::HeaderLine1Size }, { "headerLine2Box", F::HeaderLine2 },
        { "headerLine2SizeBox", F::HeaderLine2Size }, { "paperWidthBox", F::PaperWidth },
        { "paperLengthBox", F::PaperLength }, { "topMarginBox", F::TopMargin },
        { "bottomMarginBox", F::BottomMargin }, { "leftMarginBox", F::LeftMargin },
        { "rightMarginBox", F::RightMargin }, { "itemSizeBox", F::ItemSize },
        { "totalsSizeBox", F::TotalsSize }, { "footerSizeBox", F::FooterSize } };
    // Each box gets its place in the list, 1 to 13. n is reset before reading back, so the same
    // numbers are expected in the same order.
    int n = 0;
    for (const auto &[name, field] : boxes)
        lineBox(&w, name)->setText(QString::number(++n)); // within every box's limit
    textArea(&w, "footerBox")->setPlainText(QStringLiteral(" ท้าย\nบิล "));
    const std::pair<const char *, bool ReceiptSetup::*> ticks[]
        = { { "headerLine1BoldCheck", &ReceiptSetup::headerLine1Bold },
              { "headerLine2BoldCheck", &ReceiptSetup::headerLine2Bold },
              { "unitPriceCheck", &ReceiptSetup::showUnitPrice } };
    for (bool on : { true, false }) {
        for (const auto &[name, flag] : ticks)
            tick(&w, name)->setChecked(on);
        // receiptSetup reads the boxes as typed, so the footer keeps its blanks here; trimming is
        // seen only in what the store writes. Print-at-once is not among the three ticks toggled,
        // so it stays false.
        const ReceiptSetup s = w.receiptSetup();
        n = 0;
        for (const auto &[name, field] : boxes)
            EXPECT_EQ(s.text(field), QString::number(++n)) << name;
        EXPECT_EQ(s.footer, QStringLiteral(" ท้าย\nบิล "));
        for (const auto &[name, flag] : ticks)
            EXPECT_EQ(s.*flag, on) << name;
        EXPECT_FALSE(s.printAtOnce);
    }
}

TEST_F(ReceiptWindowTest, LongerStoredTextsShowWholeAndGoBackUnchanged)
{
    // Sixty characters, more than the header box lets anyone type, and a width with two decimals;
    // both must show and store unchanged.
    const QString longName(60, QChar(u'ก'));
    folder.db().execute(
        QStringLiteral("UPDATE tblSetPrint SET text1 = ?1, paperW = '10.25' WHERE PK = 1"),
        { longName });
    ReceiptWindow w;
    w.load();
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(lineBox(&w, "headerLine1Box")->text(), longName);
    EXPECT_EQ(lineBox(&w, "paperWidthBox")->text(), QStringLiteral("10.25"));
    clickSave(w);
    EXPECT_EQ(stored("text1").toString(), longName);
    EXPECT_EQ(stored("paperW").toString(), QStringLiteral("10.25"));

    // Typing still stops at each box's own limit, also once a character is taken off.
    const std::pair<QLineEdit *, Qt::Key> typed[] = { { lineBox(&w, "headerLine1Box"), Qt::Key_X },
        { lineBox(&w, "paperWidthBox"), Qt::Key_1 }, { lineBox(&w, "paperLengthBox"), Qt::Key_1 } };
    // At the end of each box, a text longer than four characters first loses one, and the key is
    // still refused. Taking a character off does not open room for typing past the limit.
    for (const auto &[box, key] : typed) {
        box->setFocus();
        box->end(false);
        if (box->text().size() > 4)
            QTest::keyClick(box, Qt::Key_Backspace);
        const QString before = box->text();
        QTest::keyClick(box, key);
        EXPECT_EQ(box->text(), before);
    }
    // Replacing a selection still works: 9 typed over the selected 10.25 leaves just 9.
    lineBox(&w, "paperWidthBox")->selectAll();
    QTest::keyClick(lineBox(&w, "paperWidthBox"), Qt::Key_9);
    EXPECT_EQ(lineBox(&w, "paperWidthBox")->text(), QStringLiteral("9"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ReceiptWindowTest, WithoutRowOneTheDesignTextsStay)
{
    // With row 1 gone, load keeps the design texts and raises no message.
    folder.db().execute(QStringLiteral("DELETE FROM tblSetPrint"));
    ReceiptWindow w;
    w.load();
    EXPECT_EQ(lineBox(&w, "headerLine2Box")->text(), QStringLiteral("ใบเสร็จรับชำระเงิน / อย่างย่อ"));
    EXPECT_EQ(lineBox(&w, "paperWidthBox")->text(), QStringLiteral("7.0"));
    EXPECT_NE(w.report(), nullptr); // the preview of the design texts still shows
    EXPECT_EQ(boxes.count(), 0);
}

// One click on the save-or-preview with one box changed.
struct CheckCase
{
    const char *name;
    const char *box; // nullptr: the footer
    const char *typed;
    // The box's text after the click, either as typed or as the window replaced it.
    const char *shownAfter;
    const char *message; // nullptr: none
    bool goesOn; // previewed and stored
};

class SaveOrPreviewChecks : public ReceiptWindowTest,
                            public ::testing::WithParamInterface<CheckCase>
{
};

// The message for a width or length outside 1 to 100, the range the cases below accept at both
// ends.
const QString Paper = QStringLiteral("ขนาดกระดาษ ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 1 และ มากสุด = 100");
// The margin message differs only in its upper bound, passed as text: 20 for top and bottom, 50
// for left, 3.9 for right.
QString margin(const char *most)
{
    return QStringLiteral("ขอบกระดาษ ไม่ถูกต้อง กำหนดได้ที่ น้อยสุด = 0.1 และ มากสุด = ")
        + QString::fromLatin1(most);
}

TEST_P(SaveOrPreviewChecks, OneBox)
{
    // From the cases: an empty header or footer text warns and stops. An empty or zero size,
    // width, length or margin quietly gets a set value back and stops. An out-of-range paper size
    // or margin warns, takes a replacement and still goes on. A footer of one newline counts as
    // filled.
    const CheckCase &c = GetParam();
    ReceiptWindow w;
    w.load();
    w.show();
    QApplication::setActiveWindow(&w);
    ReceiptLayout *before = w.report();
    const QString typed = QString::fromUtf8(c.typed);
    if (c.box)
        lineBox(&w, c.box)->setText(typed);
    else
        textArea(&w, "footerBox")->setPlainText(typed);
    lineBox(&w, "itemSizeBox")->setText(QStringLiteral("12")); // marks whether this click stored
    clickSave(w);

    const QString shown
        = c.box ? lineBox(&w, c.box)->text() : textArea(&w, "footerBox")->toPlainText();
    EXPECT_EQ(shown, QString::fromUtf8(c.shownAfter));
    if (c.message) {
        ASSERT_EQ(boxes.count(), 1);
        const QString text = QString::fromUtf8(c.message);
        // "paper" picks the paper message. "margin20" drops its first six letters to pass "20" to
        // margin. Any other text is the message itself.
        const QString want = text == "paper" ? Paper
            : text.startsWith("margin")      ? margin(c.message + 6)
                                             : text;
        EXPECT_EQ(boxes.last().text, want);
        EXPECT_EQ(boxes.last().title, Msg::StatusTitle);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
    } else {
        EXPECT_EQ(boxes.count(), 0);
    }
    // A click that goes on both previews and stores, so item size 12 reaches fsize1. When it
    // stops, fsize1 keeps the delivered 13.
    EXPECT_EQ(w.report() != before, c.goesOn);
    EXPECT_EQ(stored("fsize1").toString(), c.goesOn ? QStringLiteral("12") : QStringLiteral("13"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ReceiptWindow, SaveOrPreviewChecks, ::testing::Values(
    CheckCase{"firstLineEmpty", "headerLine1Box", "   ", "   ",
              "กรุณาระบุ ( ข้อความบรรทัด 1 ) ที่ต้องการ  ก่อนเริ่มแสดงตัวอย่าง...", false},
    CheckCase{"secondLineEmpty", "headerLine2Box", "", "",
              "กรุณาระบุ ( ข้อความบรรทัด 2 ) ที่ต้องการ  ก่อนเริ่มแสดงตัวอย่าง...", false},
    CheckCase{"footerEmpty", nullptr, " ", " ",
              "กรุณาระบุ ( ข้อความล่าง ) ที่ต้องการ  ก่อนเริ่มแสดงตัวอย่าง...", false},
    CheckCase{"footerBlankLineOnly", nullptr, "\n", "\n", nullptr, true},
    CheckCase{"lineOneSizeZero", "headerLine1SizeBox", "00", "13", nullptr, false},
    CheckCase{"lineTwoSizeEmpty", "headerLine2SizeBox", "", "14", nullptr, false},
    CheckCase{"totalsSizeZero", "totalsSizeBox", "0", "15", nullptr, false},
    CheckCase{"footerSizeZero", "footerSizeBox", "0", "13", nullptr, false},
    CheckCase{"widthEmpty", "paperWidthBox", "", "8.0", nullptr, false},
    CheckCase{"widthTooWide", "paperWidthBox", "150", "8.0", "paper", true},
    CheckCase{"widthTooNarrow", "paperWidthBox", "0.5", "8.0", "paper", true},
    CheckCase{"widthLeast", "paperWidthBox", "1", "1", nullptr, true},
    CheckCase{"widthMost", "paperWidthBox", "100", "100", nullptr, true},
    CheckCase{"lengthEmpty", "paperLengthBox", " ", "12.0", nullptr, false},
    CheckCase{"lengthTooLong", "paperLengthBox", "101", "12.0", "paper", true},
    CheckCase{"topEmpty", "topMarginBox", "", "0.3", nullptr, false},
    CheckCase{"topTooBig", "topMarginBox", "25", "0.3", "margin20", true},
    CheckCase{"bottomTooSmall", "bottomMarginBox", "0.0", "0.1", "margin20", true},
    CheckCase{"bottomLeast", "bottomMarginBox", "0.1", "0.1", nullptr, true},
    CheckCase{"leftFortyFive", "leftMarginBox", "45", "45", nullptr, true},
    CheckCase{"leftTooBig", "leftMarginBox", "50.1", "0.3", "margin50", true},
    CheckCase{"rightTooBig", "rightMarginBox", "3.95", "0.3", "margin3.9", true},
    CheckCase{"rightMost", "rightMarginBox", "3.9", "3.9", nullptr, true}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ReceiptWindowTest, AWidthOf150StoresTheReplacement)
{
    ReceiptWindow w;
    w.load();
    lineBox(&w, "paperWidthBox")->setText(QStringLiteral("150"));
    // The replacement reaches row 1, not the typed 150.
    clickSave(w);
    EXPECT_EQ(stored("paperW").toString(), QStringLiteral("8.0"));
    // The preview follows the replaced box: 8 cm wide.
    EXPECT_NEAR(w.report()->PageSettings.paperWidth, 4535.433f, 0.001f);
}

TEST_F(ReceiptWindowTest, AnEmptyFirstLineTakesTheFocusAndStoresNothing)
{
    ReceiptWindow w;
    w.load();
    w.show();
    QApplication::setActiveWindow(&w);
    // The blank first line stops the click before anything is stored. The changed second line
    // stays as delivered, and the focus moves to the blank box.
    lineBox(&w, "headerLine1Box")->setText(QStringLiteral("  "));
    lineBox(&w, "headerLine2Box")->setText(QStringLiteral("เปลี่ยน"));
    clickSave(w);
    EXPECT_EQ(QApplication::focusWidget(), lineBox(&w, "headerLine1Box"));
    EXPECT_EQ(stored("text2").toString(), QStringLiteral("ใบเสร็จรับชำระเงิน / อย่างย่อ"));
}

TEST_F(ReceiptWindowTest, TwoWrongBoxesGiveTwoMessagesThenOneStore)
{
    ReceiptWindow w;
    w.load();
    lineBox(&w, "paperWidthBox")->setText(QStringLiteral("150"));
    lineBox(&w, "topMarginBox")->setText(QStringLiteral("25"));
    // Both out-of-range boxes are told in order, paper first, then margin. The single store that
    // follows writes both replacements.
    clickSave(w);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown[0].text, Paper);
    EXPECT_EQ(boxes.shown[1].text, margin("20"));
    EXPECT_EQ(stored("paperW").toString(), QStringLiteral("8.0"));
    EXPECT_EQ(stored("paperT").toString(), QStringLiteral("0.3"));
}

TEST_F(ReceiptWindowTest, StoreWritesEveryColumnTrimmed)
{
    ReceiptWindow w;
    w.load();
    lineBox(&w, "headerLine1Box")->setText(QStringLiteral("  ร้านใหม่  "));
    textArea(&w, "footerBox")->setPlainText(QStringLiteral("บรรทัดหนึ่ง\nบรรทัดสอง "));
    tick(&w, "headerLine1BoldCheck")->setChecked(false);
    tick(&w, "headerLine2BoldCheck")->setChecked(true);
    tick(&w, "unitPriceCheck")->setChecked(true);
    lineBox(&w, "rightMarginBox")->setText(QStringLiteral("0.5"));
    clickSave(w);
    EXPECT_EQ(stored("text1").toString(), QStringLiteral("ร้านใหม่"));
    EXPECT_EQ(stored("text3").toString(), QStringLiteral("บรรทัดหนึ่ง\nบรรทัดสอง"));
    EXPECT_EQ(stored("text1B").toInt(), 0);
    EXPECT_EQ(stored("text2B").toInt(), 1);
    EXPECT_EQ(stored("sraka").toInt(), 1);
    EXPECT_EQ(stored("pauto").toInt(), 0);
    EXPECT_EQ(stored("paperR").toString(), QStringLiteral("0.5"));
    EXPECT_EQ(boxes.count(), 0); // success stays quiet

    // Only blanks go: the footer's empty first and last lines are kept.
    textArea(&w, "footerBox")->setPlainText(QStringLiteral("  \nขอบคุณ\n  "));
    clickSave(w);
    EXPECT_EQ(stored("text3").toString(), QStringLiteral("\nขอบคุณ\n"));
}

TEST_F(ReceiptWindowTest, PaperButtons)
{
    ReceiptWindow w;
    w.load();
    w.show();
    QApplication::setActiveWindow(&w);
    struct Preset
    {
        QPushButton *button;
        const char *caption, *width, *length;
        bool editable;
    };
    // The four fixed sizes fill both boxes and lock them. The custom button unlocks them and fills
    // 7.0 by 20.0. Every click builds a new preview and stores the size without the save button.
    const Preset presets[] = {
        { button(&w, "a4Button"), "ขนาด             A4", "21.0", "29.7", false },
        { button(&w, "a5Button"), "ขนาด             A5", "14.8", "21.0", false },
        { button(&w, "paper80mmButton"), "ขนาด        80 mm", "7.0", "20.0", false },
        { button(&w, "paper58mmButton"), "ขนาด        58 mm", "5.0", "20.0", false },
        { button(&w, "customPaperButton"), "กำหนดขนาดเอง", "7.0", "20.0", true },
    };
    for (const Preset &p : presets) {
        SCOPED_TRACE(p.caption);
        EXPECT_EQ(p.button->text(), QString::fromUtf8(p.caption));
        ReceiptLayout *before = w.report();
        QTest::mouseClick(p.button, Qt::LeftButton);
        EXPECT_EQ(lineBox(&w, "paperWidthBox")->text(), QString::fromLatin1(p.width));
        EXPECT_EQ(lineBox(&w, "paperLengthBox")->text(), QString::fromLatin1(p.length));
        EXPECT_EQ(lineBox(&w, "paperWidthBox")->isEnabled(), p.editable);
        EXPECT_EQ(lineBox(&w, "paperLengthBox")->isEnabled(), p.editable);
        EXPECT_NE(w.report(), before);
        EXPECT_EQ(stored("paperW").toString(), QString::fromLatin1(p.width));
        EXPECT_EQ(stored("paperH").toString(), QString::fromLatin1(p.length));
    }
    // After the last, custom, click, the focus is in the width box.
    EXPECT_EQ(QApplication::focusWidget(), lineBox(&w, "paperWidthBox"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ReceiptWindowTest, TheA4ButtonPreviewsAnA4Page)
{
    ReceiptWindow w;
    w.load();
    QTest::mouseClick(button(&w, "a4Button"), Qt::LeftButton);
    const QSizeF paper = viewer(&w, "receiptViewer")->document().paperSize;
    // 21.0 by 29.7 cm in twips.
    EXPECT_NEAR(paper.width(), 11905.512, 0.01);
    EXPECT_NEAR(paper.height(), 16837.795, 0.01);
}

TEST_F(ReceiptWindowTest, AFailedStoreIsTold)
{
    ReceiptWindow w;
    w.load();
    // Row 1 goes after loading, so the preview is still built but the store finds no row and says
    // so in an error box.
    folder.db().execute(QStringLiteral("DELETE FROM tblSetPrint"));
    ReceiptLayout *before = w.report();
    clickSave(w);
    EXPECT_NE(w.report(), before); // the preview comes first and stays
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("บันทึกการตั้งค่าการพิมพ์ไม่สำเร็จ")));

    // Second failure: every UPDATE throws, and the thrown text ends the message. The hook is
    // cleared right after the click.
    Connection::setStatementHook([](const QString &sql) {
        if (sql.startsWith(QStringLiteral("UPDATE")))
            throw DbError(QStringLiteral("disk I/O error"));
    });
    clickSave(w);
    Connection::setStatementHook({});
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.last().text.endsWith(QStringLiteral("disk I/O error")));
}

TEST_F(ReceiptWindowTest, EnterInAOneLineBoxSavesOrPreviews)
{
    ReceiptWindow w;
    w.load();
    w.show();
    QApplication::setActiveWindow(&w);
    // The number filter lets 7 in after 1 but refuses A with the number-only message, leaving 17.
    lineBox(&w, "headerLine1SizeBox")->setText(QStringLiteral("1"));
    lineBox(&w, "headerLine1SizeBox")->setFocus();
    QTest::keyClick(lineBox(&w, "headerLine1SizeBox"), Qt::Key_7);
    QTest::keyClick(lineBox(&w, "headerLine1SizeBox"), Qt::Key_A); // refused by the number filter
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Msg::NumberOnly);
    ReceiptLayout *before = w.report();
    // Return saves and previews as the button does, storing tsize1, and leaves the window open.
    QTest::keyClick(lineBox(&w, "headerLine1SizeBox"), Qt::Key_Return);
    EXPECT_EQ(lineBox(&w, "headerLine1SizeBox")->text(), QStringLiteral("17"));
    EXPECT_NE(w.report(), before);
    EXPECT_EQ(stored("tsize1").toString(), QStringLiteral("17"));
    EXPECT_TRUE(w.isVisible()); // Enter closes no dialog

    // The key goes straight to the margin box, whose filter lets in a second point, so it holds
    // 0.3. afterwards.
    QTest::keyClick(lineBox(&w, "leftMarginBox"), Qt::Key_Period);
    EXPECT_EQ(lineBox(&w, "leftMarginBox")->text(), QStringLiteral("0.3."));

    // The footer takes Enter as a new line.
    before = w.report();
    // In the footer, Return only adds a new line and builds no preview.
    textArea(&w, "footerBox")->setFocus();
    textArea(&w, "footerBox")->moveCursor(QTextCursor::End);
    QTest::keyClick(textArea(&w, "footerBox"), Qt::Key_Return);
    EXPECT_EQ(w.report(), before);
    EXPECT_TRUE(textArea(&w, "footerBox")->toPlainText().endsWith(QLatin1Char('\n')));
}

TEST_F(ReceiptWindowTest, ExportButtonsWriteTheShownPages)
{
    ReceiptWindow w;
    w.load();
    QTemporaryDir dir;
    ScriptedFileDialogs files;
    // The two answers go to the two clicks in order. The third click further down gets no answer.
    files.answer(dir.filePath(QStringLiteral("receipt.pdf")));
    files.answer(dir.filePath(QStringLiteral("receipt")));
    QTest::mouseClick(button(&w, "exportPdfButton"), Qt::LeftButton);
    QTest::mouseClick(button(&w, "exportExcelButton"), Qt::LeftButton);
    ASSERT_EQ(files.requests.size(), 2);
    EXPECT_EQ(files.requests[0].title, QStringLiteral("เลือกตำแหน่งบันทึก PDF"));
    // The proposed name is the sample's sale time with dashes. .pdf is added even to a name
    // already ending in it, and the Excel file gets .xls.
    EXPECT_EQ(files.requests[0].proposed, QStringLiteral("08-12-26-23-05-09"));
    EXPECT_EQ(files.requests[1].title, QStringLiteral("เลือกตำแหน่งบันทึก Excel"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("receipt.pdf.pdf"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("receipt.xls"))));
    // Cancelled: no file, no message.
    QTest::mouseClick(button(&w, "exportPdfButton"), Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 0);
}

// The sample receipt's sheet: the amounts under their heading as money, a bare quantity as a
// count under the list's heading, with the unit price before it a text.
TEST_F(ReceiptWindowTest, ExcelHoldsTheSampleLinesUnderTheirHeadings)
{
    // First with the delivered row, unit price off, then with the distinct row, unit price on. The
    // tick decides whether the quantity cell is the count 9 or the text 99x1.
    for (const bool distinct : { false, true }) {
        SCOPED_TRACE(distinct ? "the stored row" : "the delivered row");
        if (distinct)
            storeDistinctRow();
        ReceiptWindow w;
        w.load();
        QTemporaryDir dir;
        ScriptedFileDialogs files;
        files.answer(dir.filePath(QStringLiteral("receipt")));
        QTest::mouseClick(button(&w, "exportExcelButton"), Qt::LeftButton);
        const bool withPrice = tick(&w, "unitPriceCheck")->isChecked();
        EXPECT_EQ(withPrice, distinct);
        QList<ExpectedRow> lines;
        // Five sample lines, each with its quantity cell, an amount of 999,999 in money format and
        // the sample name.
        for (int i = 0; i < 5; ++i)
            lines << ExpectedRow { { withPrice ? xlsText(QStringLiteral("99x1")) : xlsCount(9),
                                       xlsMoney(999999) },
                { ReceiptLayout::SampleName } };
        const QString file = dir.filePath(QStringLiteral("receipt.xls"));
        const QStringList diff = compareSheet(
            xlsSheet(file), { QStringLiteral("รายการสินค้า"), QStringLiteral("จำนวนเงิน") }, lines, 1);
        EXPECT_TRUE(diff.isEmpty()) << diff.join('\n').toStdString();
        // Each column as wide as its widest text. All but the lines and the amounts' heading
        // run across the paper: the shop's lines, the receipt number, the totals, the footer.
        QStringList across;
        // Rows without the sample name are the texts that run across the paper. The amounts'
        // heading is taken out of them, since it sits in its own column.
        for (const QStringList &row : xlsRows(file))
            if (!row.contains(ReceiptLayout::SampleName))
                across << row;
        across.removeAll(QStringLiteral("จำนวนเงิน"));
        const QStringList widths = compareWidths(file, across);
        EXPECT_TRUE(widths.isEmpty()) << widths.join('\n').toStdString();
        EXPECT_EQ(boxes.count(), 0);
    }
}

TEST_F(ReceiptWindowTest, RightButtonRefusedInNumberBoxesOnly)
{
    ReceiptWindow w;
    w.load();
    w.show();
    // A right press on a number box warns once. On a text box it passes without a message, so the
    // count stays at 1.
    QTest::mousePress(lineBox(&w, "topMarginBox"), Qt::RightButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Msg::NoRightClick);
    EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
    QTest::mousePress(lineBox(&w, "headerLine1Box"), Qt::RightButton);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ReceiptWindowTest, TickingPrintAtOnceStoresAtOnce)
{
    ReceiptWindow w;
    w.load();
    // One click stores pauto = 1 without the save button.
    QTest::mouseClick(tick(&w, "printAtOnceCheck"), Qt::LeftButton);
    EXPECT_EQ(stored("pauto").toInt(), 1);
    EXPECT_TRUE(sink.jobs.isEmpty()); // the set-up prints nothing by itself
}

// Another program holds the write lock when print-at-once is ticked or cleared: the refusal is
// told once, the tick shows what row 1 still holds and nothing is written again; the next save,
// once the lock goes, keeps the stored tick.
TEST_F(ReceiptWindowTest, ARefusedPrintAtOnceShowsTheStoredTick)
{
    for (const bool atOnce : { false, true }) {
        SCOPED_TRACE(atOnce ? "stored: print at once" : "stored: preview first");
        storeDistinctRow(atOnce);
        ReceiptWindow w;
        w.load();
        w.show();
        QCheckBox *box = tick(&w, "printAtOnceCheck");
        ASSERT_EQ(box->isChecked(), atOnce);
        int writes = 0;
        // Clears the hook on every way out of this iteration, including an ASSERT that returns
        // early.
        struct HookGuard
        {
            ~HookGuard() { Connection::setStatementHook({}); }
        } guard;
        // Counts each UPDATE tried, whether the lock lets it through or not.
        Connection::setStatementHook([&](const QString &sql) {
            if (sql.startsWith(QStringLiteral("UPDATE")))
                ++writes;
        });
        // The write lock on the shop's database file is held while the tick is clicked, so the
        // tick's UPDATE is refused.
        HeldWriteLock lock(folder.databasePath(), ShopDatabase::connection());
        ASSERT_TRUE(lock.held());
        boxes.clear();
        clickTick(box);
        Connection::setStatementHook({});
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text,
            ReceiptSetupStore::WriteFailed
                + QStringLiteral("ฐานข้อมูลกำลังถูกใช้งานอยู่ กรุณาลองใหม่อีกครั้ง"));
        EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
        EXPECT_EQ(box->isChecked(), atOnce);
        EXPECT_EQ(w.receiptSetup().printAtOnce, atOnce);
        // Exactly one UPDATE was tried, so the refused write is not retried. The tick and the
        // window's set-up both show what row 1 still holds.
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(stored("pauto").toInt(), atOnce ? 1 : 0);

        lock.release();
        // With the lock gone, save writes the window's set-up, whose print-at-once already matches
        // the row. pauto is unchanged and no new message appears.
        clickSave(w);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(stored("pauto").toInt(), atOnce ? 1 : 0);
    }
}

// Without row 1 nothing is stored to show: a refused tick goes back to what it was.
TEST_F(ReceiptWindowTest, WithoutRowOneARefusedTickGoesBackAsItWas)
{
    ReceiptWindow w;
    w.load();
    w.show();
    // Row 1 goes after loading, so the tick's store fails and the tick returns to unticked.
    folder.db().execute(QStringLiteral("DELETE FROM tblSetPrint"));
    QCheckBox *box = tick(&w, "printAtOnceCheck");
    ASSERT_FALSE(box->isChecked());
    clickTick(box);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(ReceiptSetupStore::WriteFailed));
    EXPECT_FALSE(box->isChecked());
}

TEST_F(ReceiptWindowTest, SetUpWithPrintAtOnceStoredRunsOneSaveWhileLoading)
{
    storeDistinctRow(true);
    int updates = 0;
    Connection::setStatementHook([&](const QString &sql) {
        if (sql.startsWith(QStringLiteral("UPDATE")))
            ++updates;
    });
    int updatesWhenShown = -1;
    bool tickedWhenShown = false;
    ScriptedDialogs dialogs;
    // Runs when the dialog shows, recording how many UPDATEs had run by then and the tick's state.
    dialogs.then([&](QDialog *d) {
        updatesWhenShown = updates;
        tickedWhenShown = tick(d, "printAtOnceCheck")->isChecked();
    });
    // With print-at-once stored, opening runs one UPDATE before the dialog shows and none after.
    // It prints nothing and leaves the stored header text as it was.
    ReceiptWindow::open(ReceiptSource::SetUp);
    Connection::setStatementHook({});
    EXPECT_EQ(updatesWhenShown, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(tickedWhenShown);
    EXPECT_EQ(dialogs.opened.size(), 1); // it never closes itself while loading
    EXPECT_TRUE(sink.jobs.isEmpty());
    EXPECT_EQ(stored("text1").toString(), QStringLiteral("ร้านทดสอบ"));
}

TEST_F(ReceiptWindowTest, OpenedFromTheSettingsShowsModally)
{
    ScriptedDialogs dialogs;
    bool sawPreview = false;
    dialogs.then([&](QDialog *d) {
        auto *w = qobject_cast<ReceiptWindow *>(d);
        ASSERT_NE(w, nullptr);
        // With the delivered row the preview is one page, and the boxes are visible while the
        // dialog is open.
        sawPreview = viewer(w, "receiptViewer")->document().pageCount() == 1;
        EXPECT_TRUE(lineBox(w, "headerLine1Box")->isVisible());
    });
    ReceiptWindow::open(ReceiptSource::SetUp);
    EXPECT_TRUE(sawPreview);
    EXPECT_EQ(dialogs.opened.size(), 1);
}

class ReceiptOnSmallScreens : public ReceiptWindowTest,
                              public ::testing::WithParamInterface<SmallScreen>
{
};

// On a screen smaller than the set-up the window opens wholly on the screen, title bar and
// borders included, and its content scrolls to every control.
TEST_P(ReceiptOnSmallScreens, OpensOnTheScreenAndScrollsToEveryControl)
{
    const SmallScreen s = GetParam();
    // While trial lives, the window is placed against the trial screen's full area, available area
    // and frame.
    const WindowPlacement::TrialScreen trial(s.screen, s.available, s.frame);
    ReceiptWindow w;
    w.load();
    w.show();
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents(); // the bars show on a queued call
    EXPECT_TRUE(s.available.contains(frameOnTrial(&w, s.frame)));
    // Nor can the cashier make it larger than the screen by making it as small as it goes.
    const QSize least = w.minimumSize().grownBy(s.frame);
    EXPECT_LE(least.width(), s.available.width());
    EXPECT_LE(least.height(), s.available.height());
    expectEveryControlReachable(&w);
    lineBox(&w, "headerLine1Box")->setFocus();
    // Tabbing from the first box must bring each control into view.
    expectTabShowsEveryControl(&w, 30);
}

INSTANTIATE_TEST_SUITE_P(Counters, ReceiptOnSmallScreens, ::testing::ValuesIn(SmallScreens));

TEST_F(ReceiptWindowTest, WhereItFitsItOpensAtItsSizeWithoutBars)
{
    ReceiptWindow w;
    w.load();
    w.show();
    QCoreApplication::processEvents();
    // On a large enough screen the window is at least 1100 by 700. The scroll area's viewport and
    // content both fill it exactly, so no scroll bars show, and the preview reaches the right
    // edge.
    EXPECT_GE(w.width(), 1100);
    EXPECT_GE(w.height(), 700);
    const auto *scroll = control<QScrollArea>(&w, "contentScroll");
    EXPECT_EQ(scroll->viewport()->geometry(), w.rect());
    EXPECT_EQ(scroll->widget()->geometry(), w.rect());
    EXPECT_EQ(viewer(&w, "receiptViewer")->geometry().right(), w.width() - 1);
}

// A screen reader names each box by the captions it stands under: the boxes of one frame, the
// two header lines' size boxes and all the on/off switches look alike, so each reads its own
// row's or line's caption with the shared one.
// The bold ticks on the dark header band draw their box as every other tick does: ticked, it
// reads as ticked and switched on, not pale grey; only their caption is white.
TEST_F(ReceiptWindowTest, TheTicksOnTheHeaderBandLookLikeEveryOtherTick)
{
    ReceiptWindow w;
    w.load();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Grabs the check box and crops its indicator rectangle, inset by 2 pixels on each side, so
    // only the inside of the box is compared.
    auto indicator = [](QCheckBox *c) {
        QStyleOptionButton option;
        option.initFrom(c);
        const QRect box = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, c);
        // Inside its frame: what lies round it is the background the tick stands on.
        return c->grab().toImage().copy(box.adjusted(2, 2, -2, -2));
    };
    QCheckBox *plain = tick(&w, "unitPriceCheck");
    for (const char *name : { "headerLine1BoldCheck", "headerLine2BoldCheck" }) {
        QCheckBox *onBand = tick(&w, name);
        for (bool ticked : { true, false }) {
            onBand->setChecked(ticked);
            plain->setChecked(ticked);
            // Ticks on the band and plain ticks must draw pixel-identical indicators, both ticked
            // and cleared.
            EXPECT_EQ(indicator(onBand), indicator(plain)) << name << " ticked " << ticked;
        }
        EXPECT_EQ(onBand->palette().color(QPalette::WindowText), QColor(Qt::white)) << name;
    }
}

TEST_F(ReceiptWindowTest, TabReadsEachControlByItsCaptions)
{
    ReceiptWindow w;
    w.load();
    w.show();
    lineBox(&w, "headerLine1Box")->setFocus();
    QHash<QString, QString> heard; // by object name (a viewer's pages by the viewer's)
    for (QWidget *stop : tabStops(&w)) {
        // A tab stop without an object name, such as a viewer's page, is filed under its nearest
        // named parent.
        QWidget *named = stop;
        while (named->objectName().isEmpty() && named->parentWidget())
            named = named->parentWidget();
        heard.insert(named->objectName(), accessibleNameOf(stop));
    }
    const std::pair<const char *, const char *> expected[] = {
        { "headerLine1Box", "ข้อความบรรทัด 1" },
        { "headerLine1SizeBox", "ขนาดตัวอักษร ข้อความบรรทัด 1" },
        { "headerLine1BoldCheck", "ตัวหนา ข้อความบรรทัด 1" },
        { "headerLine2Box", "ข้อความบรรทัด 2" },
        { "headerLine2SizeBox", "ขนาดตัวอักษร ข้อความบรรทัด 2" },
        { "headerLine2BoldCheck", "ตัวหนา ข้อความบรรทัด 2" },
        { "itemSizeBox", "ขนาดตัวอักษร รายการสินค้า" },
        { "totalsSizeBox", "ขนาดตัวอักษร รวมเป็นเงิน" },
        { "footerSizeBox", "ขนาดตัวอักษร ข้อความล่าง" },
        { "paperWidthBox", "ขนาดกระดาษ (ซม.) กว้าง" },
        { "paperLengthBox", "ขนาดกระดาษ (ซม.) ยาว" },
        { "topMarginBox", "ขอบกระดาษ (ซม.) ขอบบน" },
        { "bottomMarginBox", "ขอบกระดาษ (ซม.) ขอบล่าง" },
        { "leftMarginBox", "ขอบกระดาษ (ซม.) ขอบซ้าย" },
        { "rightMarginBox", "ขอบกระดาษ (ซม.) ขอบขวา" },
        { "unitPriceCheck", "แสดงราคาต่อหน่วย เปิด / ปิด" },
        { "printAtOnceCheck", "พิมพ์ อัตโนมัติ เมื่อขาย เปิด / ปิด" },
        { "receiptViewer", "ตัวอย่าง" },
        { "footerBox", "รายละเอียดข้อความล่าง" },
        { "saveButton", "บันทึก หรือ ดูตัวอย่าง" },
    };
    // Tab must reach each named control, and each must read its own caption joined to its
    // section's.
    for (const auto &[name, spoken] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(heard.contains(QLatin1String(name))) << "Tab does not reach it";
        EXPECT_EQ(heard.value(QLatin1String(name)), QString::fromUtf8(spoken));
    }
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
