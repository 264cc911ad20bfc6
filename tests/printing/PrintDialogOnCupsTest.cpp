// Prints that pass the print dialog, on the private cupsd with the program's own printer: the
// receipt from its preview and the label sheet come out on their own paper and orientation,
// their words where and as large as in the PDF the program exports of the same pages, also
// when the person looks into the printer properties and leaves them as shown; on a paper the
// person picks there the page is drawn to scale, and on a printer that has no such paper and
// takes no size of its own, a page larger than its paper is drawn whole on it.
#include "PrintedPages.h"
#include "PrivateCups.h"
#include "labels/LabelWindow.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Clock.h"
#include "receipt/ReceiptWindow.h"
#include "receipt/SaleReceipt.h"
#include "sale/PageFixture.h"
#include "stock/FixedRows.h"
#include "stock/StockReportViewer.h"
#include "support/FindControl.h"
#include "support/ReportFiles.h"
#include "support/ShellFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

namespace {

const QString Roll = QStringLiteral("counter");
const QString Office = QStringLiteral("office");
const QString Labels = QStringLiteral("labels");

// The person presses the print dialog's Print button.
void pressPrint(QDialog *d)
{
    auto *buttons = d->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

// The person opens the printer properties, does `act` there (false: it could not) and presses
// their OK. They show the document's orientation: landscape ticked when `landscape`.
void inProperties(QDialog *d, bool landscape, const std::function<bool(QWidget *)> &act)
{
    ASSERT_NE(qobject_cast<QPrintDialog *>(d), nullptr) << "no print dialog";
    auto *propertiesButton = d->findChild<QPushButton *>(QStringLiteral("properties"));
    ASSERT_NE(propertiesButton, nullptr) << "no printer properties button";
    bool done = false;
    // The properties dialog runs its own loop: it is acted on from inside it. The timer goes
    // with this function, so it never fires after it on a dialog that did not open.
    QTimer inside;
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, d, [&] {
        QWidget *properties = QApplication::activeModalWidget();
        auto *buttons
            = properties && properties != d ? properties->findChild<QDialogButtonBox *>() : nullptr;
        auto *turned = properties
            ? properties->findChild<QRadioButton *>(QStringLiteral("landscape"))
            : nullptr;
        if (!buttons || !turned) {
            if (properties && properties != d)
                properties->close();
            return;
        }
        EXPECT_EQ(turned->isChecked(), landscape) << "the orientation the properties show";
        if (!act(properties)) {
            properties->close();
            return;
        }
        buttons->button(QDialogButtonBox::Ok)->click();
        done = true;
    });
    inside.start(0);
    propertiesButton->click();
    ASSERT_TRUE(done) << "the printer properties did not open or could not be set";
}

// The person opens the printer properties, picks `paper` in the page size list, presses OK
// there and then Print.
void printOnPaper(QDialog *d, const QString &paper, bool landscape)
{
    inProperties(d, landscape, [&](QWidget *properties) {
        auto *sizes = properties->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
        if (!sizes || sizes->findText(paper) < 0)
            return false;
        EXPECT_NE(sizes->currentText(), paper) << "the paper is already shown";
        sizes->setCurrentIndex(sizes->findText(paper));
        return true;
    });
    pressPrint(d);
}

// The person opens the printer properties to look, presses their OK as shown, then Print.
void printAfterLookingAtProperties(QDialog *d, bool landscape)
{
    inProperties(d, landscape, [](QWidget *) { return true; });
    pressPrint(d);
}

class PrintDialogOnCups
{
protected:
    void startCups()
    {
        const QString failure = CupsOfTheRun::startFailure();
        ASSERT_TRUE(failure.isEmpty())
            << "The private cupsd could not start: " << failure.toStdString();
        cups = &CupsOfTheRun::cups();
        const auto *sink = dynamic_cast<const QtPrintSink *>(&PrintSink::instance());
        ASSERT_NE(sink, nullptr) << "a stand-in printer is installed";
        for (const QString &q : { Roll, Office, Labels }) {
            ASSERT_EQ(cups->run(QStringLiteral("cupsaccept"), { q }), QString());
            ASSERT_EQ(cups->run(QStringLiteral("cupsenable"), { q }), QString());
            QFile::remove(cups->deviceFile(q));
        }
    }
    // The shop's default printer for the test; the roll again afterwards.
    void makeDefault(const QString &queue)
    {
        ASSERT_EQ(cups->run(QStringLiteral("lpadmin"), { QStringLiteral("-d"), queue }), QString());
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), queue);
    }
    void restoreDefault()
    {
        if (cups) {
            EXPECT_EQ(
                cups->run(QStringLiteral("lpadmin"), { QStringLiteral("-d"), Roll }), QString());
        }
    }
    // Waits for the queue's one new job and returns the file its device got.
    QString printedOn(const QString &queue, const QStringList &before)
    {
        const QStringList done = cups->waitForJobs(before, queue);
        EXPECT_EQ(done.size(), 1) << "no job completed on " << queue.toStdString()
                                  << cups->said().toStdString();
        return cups->deviceFile(queue);
    }
    QString exported(const ReportDocument &document)
    {
        const QString file = exports.filePath(QStringLiteral("export.pdf"));
        QString error;
        EXPECT_TRUE(exportPdf(document, file, &error)) << error.toStdString();
        return file;
    }

    PrivateCups *cups = nullptr;
    QTemporaryDir exports;
};

// The sale's receipt: F12 with print-at-once off (as delivered) opens the preview, whose print
// tool asks for the printer.
class ReceiptThroughTheDialog : public SalePageTest, public PrintDialogOnCups
{
protected:
    void SetUp() override
    {
        SalePageTest::SetUp();
        m_windows = SalePage::windows();
        registerReceiptWindows();
        folder.db().execute(QStringLiteral("UPDATE tblSetPrint SET pauto = 0 WHERE PK = 1"));
        startCups();
    }
    void TearDown() override
    {
        restoreDefault();
        SalePage::setWindows(m_windows);
        SalePageTest::TearDown();
    }
    // Sells two lines with F12 and prints from the preview; `inDialog` acts on the print dialog.
    // Returns the receipt as the preview showed it.
    ReportDocument printFromThePreview(const std::function<void(QDialog *)> &inDialog)
    {
        ReportDocument shown;
        dialogs.then([&](QDialog *d) {
            auto *w = qobject_cast<ReceiptWindow *>(d);
            ASSERT_NE(w, nullptr);
            auto *viewer = control<ReportViewer>(w, QStringLiteral("receiptViewer"));
            shown = viewer->document();
            viewer->printTool()->trigger();
        });
        dialogs.then(inDialog);
        open();
        scan(QStringLiteral("AB1"));
        scan(QStringLiteral("A_1"));
        press(Qt::Key_F12);
        EXPECT_EQ(dialogs.opened,
            QList<QString>({ QStringLiteral("ReceiptWindow"), QStringLiteral("QPrintDialog") }));
        EXPECT_EQ(msgs.count(), 0) << (msgs.count() ? msgs.last().text.toStdString() : "");
        EXPECT_EQ(saleGrid(page)->maxRows(), 0);
        return shown;
    }

    ScriptedDialogs dialogs;
    SalePage::Windows m_windows;
};

TEST_F(ReceiptThroughTheDialog, ComesOutOnItsOwnPaperWhenTheDialogIsAcceptedAsItOpens)
{
    const QStringList before = cups->jobs(QStringLiteral("all"), Roll);
    const ReportDocument shown = printFromThePreview(pressPrint);
    ASSERT_FALSE(shown.isEmpty());
    // 7.0 x 20.0 cm, on the roll whose driver lists only its 80 mm paper.
    expectDrawnAt(printedOn(Roll, before), exported(shown), QSizeF(198.4, 566.9), 1.0);
}

TEST_F(ReceiptThroughTheDialog, ComesOutOnItsOwnPaperWhenThePropertiesAreLeftAsShown)
{
    // They propose the roll's 80 mm paper; OK as shown keeps the receipt's.
    const QStringList before = cups->jobs(QStringLiteral("all"), Roll);
    const ReportDocument shown
        = printFromThePreview([](QDialog *d) { printAfterLookingAtProperties(d, false); });
    ASSERT_FALSE(shown.isEmpty());
    expectDrawnAt(printedOn(Roll, before), exported(shown), QSizeF(198.4, 566.9), 1.0);
}

TEST_F(ReceiptThroughTheDialog, ComesOutAtItsOwnSizeOnAPaperPickedInTheDialog)
{
    // The office laser picked in the dialog, then its A5 in the printer properties.
    const QStringList before = cups->jobs(QStringLiteral("all"), Office);
    const ReportDocument shown = printFromThePreview([](QDialog *d) {
        auto *printers = d->findChild<QComboBox *>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        ASSERT_GE(printers->findText(Office), 0);
        printers->setCurrentIndex(printers->findText(Office));
        printOnPaper(d, QStringLiteral("A5"), false);
    });
    expectDrawnAt(printedOn(Office, before), exported(shown), QSizeF(419.5, 595.3), 1.0);
    expectJobMedia(*cups, Office, QStringLiteral("A5"));
}

// The label sheet, printed with the viewer's print tool.
class LabelSheetThroughTheDialog : public ShellFixture, public PrintDialogOnCups
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        startCups();
        makeDefault(Office);
    }
    void TearDown() override
    {
        restoreDefault();
        window.reset();
        ShellFixture::TearDown();
    }

public:
    ReportViewer *openWindow()
    {
        window = std::make_unique<LabelWindow>();
        window->load();
        window->show();
        QApplication::setActiveWindow(window.get());
        control<QLineEdit>(window.get(), QStringLiteral("barcodeBox"))
            ->setText(QStringLiteral("PD-670000001"));
        control<QLineEdit>(window.get(), QStringLiteral("line1Box"))
            ->setText(QStringLiteral("Soap 90g"));
        return control<ReportViewer>(window.get(), QStringLiteral("sheetViewer"));
    }
    // Lays out a sheet of labels on A4 turned, as the window's landscape option does.
    ReportViewer *landscapeSheet()
    {
        ReportViewer *viewer = openWindow();
        auto *landscape = control<QRadioButton>(window.get(), QStringLiteral("landscapeOption"));
        EXPECT_TRUE(landscape->isEnabled());
        QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(4, landscape->height() / 2));
        EXPECT_TRUE(landscape->isChecked());
        // A4 turned, in twips.
        EXPECT_NEAR(viewer->document().paperSize.width(), 16838, 2);
        EXPECT_NEAR(viewer->document().paperSize.height(), 11906, 2);
        return viewer;
    }
    // Lays out a sheet on a label paper of its own, `width` across and `length` down (cm), one
    // label across, upright as the window opens.
    ReportViewer *sheetOnOwnPaper(const char *width, const char *length, const char *labels)
    {
        ReportViewer *viewer = openWindow();
        QTest::mouseClick(control<QPushButton>(window.get(), QStringLiteral("customPaperButton")),
            Qt::LeftButton);
        const std::pair<const char *, const char *> boxes[] = { { "paperWidthBox", width },
            { "paperLengthBox", length }, { "labelsPerRowBox", "1" }, { "labelCountBox", labels } };
        for (const auto &[name, text] : boxes) {
            auto *box = control<QLineEdit>(window.get(), QString::fromLatin1(name));
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        QTest::mouseClick(
            control<QWidget>(window.get(), QStringLiteral("previewButton")), Qt::LeftButton);
        EXPECT_TRUE(
            control<QRadioButton>(window.get(), QStringLiteral("portraitOption"))->isChecked());
        return viewer;
    }
    // A label paper of its own, 10 x 15 cm.
    ReportViewer *ownPaperSheet()
    {
        ReportViewer *viewer = sheetOnOwnPaper("10", "15", "3");
        EXPECT_NEAR(viewer->document().paperSize.width(), 5669, 2);
        EXPECT_NEAR(viewer->document().paperSize.height(), 8504, 2);
        return viewer;
    }
    // The common label stock: 10 cm across, 5 cm down, a label a page.
    ReportViewer *labelStockSheet()
    {
        ReportViewer *viewer = sheetOnOwnPaper("10", "5", "2");
        EXPECT_NEAR(viewer->document().paperSize.width(), 5669, 2);
        EXPECT_NEAR(viewer->document().paperSize.height(), 2835, 2);
        EXPECT_EQ(viewer->document().pageCount(), 2);
        return viewer;
    }

protected:
    std::unique_ptr<LabelWindow> window;
};

// The sheet's paper, and what the printer gets of it through the dialog: accepted as it opens,
// or after the person looked into the printer properties and left them as shown.
struct SheetPaper
{
    const char *name;
    ReportViewer *(LabelSheetThroughTheDialog::*layOut)();
    const QString *queue;
    bool lookAtProperties;
    QSizeF paper; // points
    const char *media; // as the driver is asked for it; nullptr: a size of its own
    bool turned; // the properties show it turned
};

void PrintTo(const SheetPaper &c, std::ostream *os)
{
    *os << c.name;
}

class LabelSheetOnItsPaper : public LabelSheetThroughTheDialog,
                             public ::testing::WithParamInterface<SheetPaper>
{
};

TEST_P(LabelSheetOnItsPaper, ComesOutOnItAsTheWindowSetIt)
{
    const SheetPaper &c = GetParam();
    makeDefault(*c.queue);
    ReportViewer *viewer = (this->*c.layOut)();
    ASSERT_FALSE(viewer->document().isEmpty());
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    const QStringList before = cups->jobs(QStringLiteral("all"), *c.queue);
    if (c.lookAtProperties)
        dialogs.then([&](QDialog *d) { printAfterLookingAtProperties(d, c.turned); });
    else
        dialogs.then(pressPrint);
    viewer->printTool()->trigger();
    ASSERT_EQ(dialogs.opened, QList<QString>({ QStringLiteral("QPrintDialog") }));
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    expectDrawnAt(printedOn(*c.queue, before), exported(viewer->document()), c.paper, 1.0);
    if (c.media)
        expectJobMedia(*cups, *c.queue, QString::fromLatin1(c.media));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sheet, LabelSheetOnItsPaper, ::testing::Values(
    SheetPaper{"A4Turned", &LabelSheetThroughTheDialog::landscapeSheet, &Office, false,
        QSizeF(841.9, 595.3), "A4", true},
    SheetPaper{"A4TurnedPropertiesLeftAsShown", &LabelSheetThroughTheDialog::landscapeSheet,
        &Office, true, QSizeF(841.9, 595.3), "A4", true},
    SheetPaper{"OwnPaper", &LabelSheetThroughTheDialog::ownPaperSheet, &Office, false,
        QSizeF(283.5, 425.2), nullptr, false},
    SheetPaper{"LabelStock", &LabelSheetThroughTheDialog::labelStockSheet, &Labels, false,
        QSizeF(283.5, 141.7), "w283h142", false},
    SheetPaper{"LabelStockPropertiesLeftAsShown", &LabelSheetThroughTheDialog::labelStockSheet,
        &Labels, true, QSizeF(283.5, 141.7), "w283h142", false}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

// A paper picked on purpose: the sheet is drawn on it to scale, shrunk to fit.
struct OtherPaper
{
    const char *name; // as the printer properties list it
    QSizeF paper; // turned, points
    double scale; // the export's size on it
};

void PrintTo(const OtherPaper &c, std::ostream *os)
{
    *os << c.name;
}

class LabelSheetOnAnotherPaper : public LabelSheetThroughTheDialog,
                                 public ::testing::WithParamInterface<OtherPaper>
{
};

TEST_P(LabelSheetOnAnotherPaper, IsDrawnToScale)
{
    const OtherPaper &c = GetParam();
    ReportViewer *viewer = landscapeSheet();
    const QStringList before = cups->jobs(QStringLiteral("all"), Office);
    dialogs.then([&](QDialog *d) { printOnPaper(d, QString::fromLatin1(c.name), true); });
    viewer->printTool()->trigger();
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    expectDrawnAt(printedOn(Office, before), exported(viewer->document()), c.paper, c.scale);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paper, LabelSheetOnAnotherPaper, ::testing::Values(
    OtherPaper{"A5", QSizeF(595.3, 419.5), 419.5 / 595.3},
    OtherPaper{"US Letter", QSizeF(792, 612), 792 / 841.9}),
    [](const auto &info) { return std::string(info.param.name[0] == 'A' ? "A5" : "Letter"); });
// clang-format on

// The stock report, A4 upright, printed from its viewer on a printer that has no A4 and takes
// no size as large of its own: it comes out whole on the printer's own paper.
struct SmallerPaper
{
    const char *name;
    const QString *queue;
    QSizeF paper; // points, the printer's default
};

void PrintTo(const SmallerPaper &c, std::ostream *os)
{
    *os << c.name;
}

class StockReportOnSmallerPaper : public ::testing::TestWithParam<SmallerPaper>,
                                  public PrintDialogOnCups
{
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2026, 12, 8), QTime(23, 5, 9)));
        startCups();
    }
    void TearDown() override
    {
        restoreDefault();
        Clock::clearFixed();
    }

    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
};

TEST_P(StockReportOnSmallerPaper, ComesOutWholeOnThePrintersPaper)
{
    const SmallerPaper &c = GetParam();
    makeDefault(*c.queue);
    const FixedRows rows = stockList(12);
    ReportDocument shown;
    dialogs.then([&](QDialog *d) {
        auto *viewer = control<ReportViewer>(d, QStringLiteral("reportViewer"));
        shown = viewer->document();
        viewer->printTool()->trigger();
    });
    dialogs.then(pressPrint);
    const QStringList before = cups->jobs(QStringLiteral("all"), *c.queue);
    StockReportViewer::showReport(rows);
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    ASSERT_EQ(shown.pageCount(), 1);
    const QSizeF a4(595.3, 841.9);
    const double scale = std::min(c.paper.width() / a4.width(), c.paper.height() / a4.height());
    expectDrawnAt(printedOn(*c.queue, before), exported(shown), c.paper, scale);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Printer, StockReportOnSmallerPaper, ::testing::Values(
    SmallerPaper{"Roll80NoSizesOfItsOwn", &Roll, QSizeF(227, 841)},
    SmallerPaper{"LabelsUpTo4Inches", &Labels, QSizeF(283, 142)}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

} // namespace
