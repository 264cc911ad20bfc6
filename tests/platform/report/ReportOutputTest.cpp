/*
 * Exports finished reports to PDF and Excel through ExportViewerPages and checks both the files
 * and the dialogs the user would see, then tests XlsWriter and the barcode element on their own.
 * The ExportTest fixture fixes the clock so the proposed file name is known, gives each test a
 * temporary folder, and uses scripted file dialogs and message boxes whose queued answers and
 * recorded requests act for the user. Files are read back with helpers and with outside tools run
 * as processes: pdftotext, xlrd under python3, and zbarimg.
 */
#include "ReportTestSupport.h"
#include "platform/report/ReportExport.h"
#include "platform/report/XlsWriter.h"
#include "platform/ui/Clock.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBox.h"
#include "support/ReportFiles.h"
#include "support/Screenshots.h"
#include "support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// CountingReport with a right-aligned Price field beside Field1; each detail carries a Thai name
// ending in its row number and a price of ten times the row, so row 40 gives "400.00".
class ThaiReport : public CountingReport
{
public:
    explicit ThaiReport(int count)
        : CountingReport(count)
    {
        Detail()->addText("Price", 2000, 0, 1400, 283)->alignment = Qt::AlignRight;
    }
    void formatDetail() override
    {
        CountingReport::formatDetail();
        Detail()->element("Field1")->text = QStringLiteral("น้ำดื่ม ตราช้าง %1").arg(row);
        Detail()->element("Price")->text = QStringLiteral("%1.00").arg(row * 10);
    }
};

class ExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed clock makes the proposed name predictable; TearDown clears it so later tests
        // see real time again.
        Clock::setFixed(QDateTime(QDate(2026, 12, 8), QTime(23, 5, 9)));
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { Clock::clearFixed(); }

    QTemporaryDir dir;
    // Both scripted helpers record every request they get; a dialog with no queued answer acts as
    // a cancel.
    ScriptedFileDialogs dialogs;
    ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(ExportTest, PdfUnderTheProposedDateTimeName)
{
    ThaiReport report(40);
    const ReportDocument &doc = report.run();
    dialogs.acceptProposedIn(dir.path());
    // acceptProposedIn saves under the proposed name inside the temporary folder.
    ExportViewerPages(doc, ExportKind::Pdf);

    ASSERT_EQ(dialogs.requests.size(), 1);
    const FileDialogRequest &req = dialogs.requests.first();
    EXPECT_TRUE(req.save);
    EXPECT_EQ(req.title, "เลือกตำแหน่งบันทึก PDF");
    // The proposed name is the fixed clock's day, month, two-digit year, hour, minute and second
    // joined by dashes.
    EXPECT_EQ(req.proposed, "08-12-26-23-05-09");
    EXPECT_TRUE(req.filter.startsWith(".PDF"));
    EXPECT_EQ(boxes.count(), 0);

    const QString file = dir.filePath("08-12-26-23-05-09.pdf");
    ASSERT_TRUE(QFileInfo::exists(file));
    const PdfInfo info = pdfInfo(file);
    EXPECT_EQ(info.pages, doc.pageCount());
    EXPECT_GT(info.pages, 1);
    // PDF sizes are in points: 7 cm is 7 / 2.54 × 72 ≈ 198.4 points wide and 20 cm ≈ 566.9 points
    // tall.
    EXPECT_NEAR(info.width, 7.0 / 2.54 * 72, 1.0);
    EXPECT_NEAR(info.height, 20.0 / 2.54 * 72, 1.0);
    // Digits and Latin text come back out of the PDF.
    const QString text = runTool("pdftotext", { file, "-" });
    EXPECT_TRUE(text.contains("400.00"));
    EXPECT_TRUE(text.contains("Group footer"));
}

TEST_F(ExportTest, ExtensionIsAppendedWhateverTheNameEndsWith)
{
    ThaiReport report(2);
    const ReportDocument &doc = report.run();
    // The extension is added even when the chosen name already ends with it, so x.pdf becomes
    // x.pdf.pdf.
    dialogs.answer(dir.filePath("x.pdf"));
    ExportViewerPages(doc, ExportKind::Pdf);
    dialogs.answer(dir.filePath("y.xls"));
    ExportViewerPages(doc, ExportKind::Excel);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("x.pdf.pdf")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.pdf")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("y.xls.xls")));
    ASSERT_EQ(dialogs.requests.size(), 2);
    EXPECT_EQ(dialogs.requests[1].title, "เลือกตำแหน่งบันทึก Excel");
    EXPECT_TRUE(dialogs.requests[1].filter.startsWith(".xls"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ExportTest, CancelWritesNothingAndShowsNothing)
{
    ThaiReport report(2);
    const ReportDocument &doc = report.run();
    ExportViewerPages(doc, ExportKind::Pdf); // no answer queued: the user cancels
    ExportViewerPages(doc, ExportKind::Excel);
    EXPECT_EQ(dialogs.requests.size(), 2);
    // Neither kind leaves any file behind when cancelled.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

// A folder that cannot be written: the box says why, in Thai, and nothing is left in it. Root
// writes where permissions allow nothing: the locked folder is immutable for root ("Operation
// not permitted"), without the write permission for anyone else ("Permission denied"); sysfs
// takes no new file from anyone.
TEST_F(ExportTest, FailedWriteIsReported)
{
    ThaiReport report(2);
    const ReportDocument &doc = report.run();
    // error() tells whether locking the folder took; only EPERM or EACCES mean it really refuses a
    // new file, otherwise it is left out.
    const UnwritableFolder locked(dir.filePath("ro"));
    QStringList folders;
    if (locked.error() == EPERM || locked.error() == EACCES)
        folders << locked.path();
    // /sys is added only where /sys/kernel exists, as a folder that takes no new file.
    if (QDir(QStringLiteral("/sys/kernel")).exists())
        folders << QStringLiteral("/sys");
    if (folders.isEmpty())
        GTEST_SKIP() << "no folder here refuses a new file";
    for (const QString &folder : folders) {
        for (ExportKind kind : { ExportKind::Pdf, ExportKind::Excel }) {
            SCOPED_TRACE(folder.toStdString());
            boxes.clear();
            // The message repeats the chosen path with the extension appended, then a Thai line
            // giving the reason.
            dialogs.answer(folder + "/kasmo-report");
            ExportViewerPages(doc, kind);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().title, "รายงานความผิดพลาด");
            EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
            EXPECT_EQ(boxes.last().text,
                QStringLiteral("บันทึกไฟล์ไม่สำเร็จ\n%1/kasmo-report%2\nไม่มีสิทธิ์เข้าถึงไฟล์หรือโฟลเดอร์นี้")
                    .arg(folder, kind == ExportKind::Pdf ? ".pdf" : ".xls"));
        }
    }
    // After both kinds fail, the locked folder must hold no file, hidden ones included, so a
    // failed export leaves nothing behind.
    EXPECT_TRUE(QDir(locked.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ExportTest, FailedWriteIntoAMissingFolderIsReported)
{
    ThaiReport report(2);
    const ReportDocument &doc = report.run();
    // A folder that is not there, and a path through a file.
    for (const QString &chosen :
        { dir.filePath("no/such/folder/report"), QString("/dev/null/x") }) {
        for (ExportKind kind : { ExportKind::Pdf, ExportKind::Excel }) {
            boxes.clear();
            dialogs.answer(chosen);
            ExportViewerPages(doc, kind);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().title, "รายงานความผิดพลาด");
            EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
            EXPECT_TRUE(boxes.last().text.endsWith("\nไม่พบไฟล์หรือโฟลเดอร์นี้"))
                << boxes.last().text.toStdString();
        }
    }
}

TEST_F(ExportTest, ExcelHoldsTheTextsInReadingOrder)
{
    ThaiReport report(40);
    const ReportDocument &doc = report.run();
    dialogs.acceptProposedIn(dir.path());
    ExportViewerPages(doc, ExportKind::Excel);
    const QString file = dir.filePath("08-12-26-23-05-09.xls");
    ASSERT_TRUE(QFileInfo::exists(file));
    const QList<QStringList> rows = xlsRows(file);
    QStringList cells;
    for (const QStringList &r : rows)
        cells << r;
    // Flattened row by row, the sheet's cells equal the document's texts in reading order.
    EXPECT_EQ(cells, doc.texts());
    // A detail is one row: name then price, the Thai intact.
    const int at = cells.indexOf("น้ำดื่ม ตราช้าง 7");
    ASSERT_GE(at, 0);
    EXPECT_EQ(cells.at(at + 1), "70.00");
    // Row 7's name and its price, 70.00, must share one sheet row, not merely sit next to each
    // other in the flattened list.
    bool found = false;
    for (const QStringList &r : rows)
        if (r == QStringList({ "น้ำดื่ม ตราช้าง 7", "70.00" }))
            found = true;
    EXPECT_TRUE(found);
}

namespace {

// A price list whose title runs across the page over three columns: codes, Thai names and
// prices, each under its heading.
class PriceList : public ReportLayout
{
public:
    PriceList()
    {
        PageHeader()->height = 700;
        // The title label is 6000 twips wide from x 0, spanning all three columns below: code
        // 0–1500, name 1600–4400, price 4500–6000.
        PageHeader()->addLabel("Title", 0, 0, 6000, 283, Title);
        PageHeader()->addLabel("CodeHeading", 0, 350, 1500, 283, QStringLiteral("รหัส"));
        PageHeader()->addLabel("NameHeading", 1600, 350, 2800, 283, QStringLiteral("ชื่อสินค้า"));
        PageHeader()
            ->addLabel("PriceHeading", 4500, 350, 1500, 283, QStringLiteral("ราคา"))
            ->alignment
            = Qt::AlignRight;
        Detail()->height = 300;
        Detail()->addText("Code", 0, 0, 1500, 283);
        Detail()->addText("Name", 1600, 0, 2800, 283);
        ReportElement *price = Detail()->addText("Price", 4500, 0, 1500, 283);
        price->alignment = Qt::AlignRight;
        price->value = ReportValue::Money;
    }
    void prepareReport() override
    {
        PageSettings.paperSize = ReportPageSettings::A4;
        PageSettings.leftMargin = PageSettings.rightMargin = 300;
    }
    // row counts from 1, and eof turns true on the fetch after the last of the three Rows.
    void fetchRow(bool &eof) override { eof = ++row > int(Rows.size()); }
    void formatDetail() override
    {
        Detail()->element("Code")->text = Rows[row - 1][0];
        Detail()->element("Name")->text = Rows[row - 1][1];
        Detail()->element("Price")->text = Rows[row - 1][2];
    }

    static inline const QString Title
        = QStringLiteral("รายการราคาสินค้าทั้งร้าน ปรับปรุงล่าสุด 08/12/2026 (ราคารวมภาษีมูลค่าเพิ่มแล้ว)");
    static inline const QList<QStringList> Rows {
        { "8850999123456", "น้ำปลาแท้ตราหอยนางรม สูตรดั้งเดิม ขวดใหญ่", "1,234,567.50" },
        { "INV-691200001", "ขนม", "5.00" },
        { "A1", "ผู้ใหญ่ที่นี่ชื่นชอบน้ำผึ้ง", "-12.25" },
    };
    int row = 0;
};

} // namespace

// The sheet's columns fit the widest text each shows; the title, which runs across the page,
// widens none, though it lies where the first column starts.
TEST_F(ExportTest, ExcelColumnsFitTheirTextsAndATitleAcrossWidensNone)
{
    PriceList report;
    const ReportDocument &doc = report.run();
    dialogs.answer(dir.filePath("prices"));
    ExportViewerPages(doc, ExportKind::Excel);
    const QString file = dir.filePath("prices.xls");
    // The sheet's first row holds only the title.
    ASSERT_EQ(xlsRows(file).value(0), QStringList { PriceList::Title });
    // compareWidths is expected to find no column whose width disagrees with its texts, with the
    // title left out of the comparison.
    const QStringList diff = compareWidths(file, { PriceList::Title });
    EXPECT_TRUE(diff.isEmpty()) << diff.join('\n').toStdString();
    const XlsWidths widths = xlsWidths(file);
    EXPECT_EQ(widths.font, QStringLiteral("Tahoma"));
    EXPECT_EQ(widths.characters.keys(), QList<int>({ 0, 1, 2 }));
    // Column 0 stays under half the title's shown width, so the title did not widen the column it
    // starts in.
    EXPECT_LT(widths.characters.value(0), shownWidth(PriceList::Title, widths.font) / 2);
    EXPECT_EQ(boxes.count(), 0);
}

// Widths straight from the writer, one column for each case: a text as shown, a number as its
// format shows it, Thai by its shaped width (marks above and below take no room of their own).
TEST(XlsWriter, ColumnsFitTheWidestTextAsShown)
{
    using F = XlsWriter::NumberFormat;
    const QString title = QStringLiteral("สรุปยอดขายประจำเดือนธันวาคม ทุกพนักงาน ทุกช่องทาง");
    const QString marks = QStringLiteral("ผู้ใหญ่ที่นี่ชื่นชอบน้ำผึ้ง");
    XlsWriter xls;
    // A cell set with Fit::RunsAcross does not size the column it is written in.
    xls.setCell(0, 0, title, XlsWriter::Fit::RunsAcross);
    xls.setCell(1, 0, QStringLiteral("เลขที่"));
    xls.setCell(2, 0, QStringLiteral("INV-691200001"));
    xls.setNumber(1, 1, 5, F::Money);
    xls.setNumber(2, 1, -1234567.5, F::Money); // -1,234,567.50
    xls.setNumber(1, 2, 1000000); // 1000000
    xls.setCell(2, 2, QStringLiteral("ab"));
    xls.setCell(1, 3, marks);
    xls.setCell(1, 4, title, XlsWriter::Fit::RunsAcross); // nothing that sets a width
    xls.setCell(1, 5, QString(300, QLatin1Char('W'))); // beyond what a column can be
    QTemporaryDir dir;
    const QString file = dir.filePath("widths.xls");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xls.toBytes());
    f.close();

    const XlsWidths widths = xlsWidths(file);
    // Column 4 holds only a RunsAcross title, so it has no width of its own, and the 300-character
    // column 5 is capped at 255.
    EXPECT_EQ(widths.characters.keys(), QList<int>({ 0, 1, 2, 3, 5 }));
    EXPECT_EQ(widths.characters.value(5), 255.0);
    // The marks' own code points would count for more than their letters show.
    EXPECT_LT(widths.characters.value(3), marks.size() * 0.8);
    // The only mismatch left is column 5, whose 255 cap is narrower than its text.
    QStringList diff = compareWidths(file, { title });
    EXPECT_TRUE(diff.size() == 1 && diff[0].startsWith("column 5 is 255.00 characters wide"))
        << diff.join('\n').toStdString();
    // The money format shows the negative number with thousands separators and two decimals.
    EXPECT_EQ(xlsSheet(file)[2][1].shown(), QStringLiteral("-1,234,567.50"));
}

TEST(XlsWriter, LongAndManyStringsSurviveContinueRecords)
{
    QTemporaryDir dir;
    XlsWriter xls;
    QStringList expected;
    // Enough text for the string table to run over several records, one string across a seam.
    for (int r = 0; r < 300; ++r) {
        // Every seventh row, starting with row 0, carries 900 extra characters, so the shared
        // string table must be split across records.
        const QString s = QStringLiteral("แถว %1 ").arg(r) + QString(r % 7 == 0 ? 900 : 5, u'ก');
        // One cell per row, in column r % 3, so the flattened read-back keeps the order the
        // strings were written in.
        xls.setCell(r, r % 3, s);
        expected << s;
    }
    const QString file = dir.filePath("big.xls");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xls.toBytes());
    f.close();
    QStringList cells;
    for (const QStringList &r : xlsRows(file))
        cells << r;
    EXPECT_EQ(cells, expected);
}

// Past about 7 MB the compound file's allocation table outgrows its header: a sheet of the full
// 65,536 rows still writes and reads back.
TEST(XlsWriter, ASheetOfEveryRowBeyondSevenMegabytesReadsBack)
{
    QTemporaryDir dir;
    XlsWriter xls;
    // MaxRows rows of eight cells: a text and seven money numbers r + c / 100, so row 65535,
    // column 7 holds 65535.07.
    for (int r = 0; r < XlsWriter::MaxRows; ++r) {
        xls.setCell(r, 0, QStringLiteral("INV-%1").arg(r));
        for (int c = 1; c < 8; ++c)
            xls.setNumber(r, c, r + c / 100.0, XlsWriter::NumberFormat::Money);
    }
    const QByteArray bytes = xls.toBytes();
    // More than 8 MiB of output, past the size the comment above names.
    ASSERT_GT(bytes.size(), 8 * 1024 * 1024);
    const QString file = dir.filePath("full.xls");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const QString script
        = QStringLiteral("import sys, xlrd\n"
                         "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                         "print(s.nrows, s.ncols, s.cell_value(0, 0), s.cell_value(65535, 0), "
                         "s.cell_value(65535, 7), s.cell_type(40000, 3))\n");
    // The script prints the row and column counts, the first and last row's text, the last row's
    // final number and a cell type; xlrd gives type 2 for a number.
    EXPECT_EQ(runTool(QStringLiteral("/usr/bin/python3"), { "-c", script, file }).trimmed(),
        QStringLiteral("65536 8 INV-0 INV-65535 65535.07 2"));
    // One row more than a sheet holds: no file.
    xls.setCell(XlsWriter::MaxRows, 0, QStringLiteral("x"));
    // toBytes gives an empty byte array once a row lies past MaxRows.
    EXPECT_TRUE(xls.toBytes().isEmpty());
}

TEST(ReportBarcode, BarcodeElementPrintsAScannableCode)
{
    class Label : public ReportLayout
    {
    public:
        Label()
        {
            Detail()->height = 1335;
            Detail()->addText("Label1", -20, 0, 2268, 283, "น้ำดื่ม ตราช้าง");
            ReportElement *b = Detail()->addBarcode("Barcode1", 0, 283, 2268, 709, 18);
            // A 12-digit value; the reader reports the EAN-13 check digit too: odd places
            // 8+5+2+4+6+8 = 33, even places (8+1+3+5+7+9) × 3 = 99, total 132, so the digit is 8.
            b->text = "885123456789";
            b->font.size = 14;
            Detail()->addText("Label2", -10, 1100, 2200, 284, "ราคา 450.00 บาท");
        }
        void prepareReport() override
        {
            PageSettings.paperSize = ReportPageSettings::Custom;
            PageSettings.paperWidth = cmToTwips(6);
            PageSettings.paperHeight = cmToTwips(4);
            PageSettings.leftMargin = PageSettings.rightMargin = 500;
            PageSettings.topMargin = PageSettings.bottomMargin = 300;
        }
        void fetchRow(bool &eof) override { eof = ++n > 1; }
        int n = 0;
    } report;
    // The one-label page is rendered at 600 dots per inch, saved, and decoded by zbarimg.
    const QImage img = report.run().pageImage(0, 600);
    saveScreenshot(img, "report-label.png");
    QTemporaryDir dir;
    img.save(dir.filePath("label.png"));
    EXPECT_EQ(
        runTool("zbarimg", { "-q", dir.filePath("label.png") }).trimmed(), "EAN-13:8851234567898");
}
