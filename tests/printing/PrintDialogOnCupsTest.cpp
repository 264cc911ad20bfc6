// Prints that pass the print dialog, on the private cupsd with the program's own printer: the
// receipt from its preview and the label sheet come out on their own paper, their words where
// and as large as in the PDF the program exports of the same pages; on a paper the person
// picks in the dialog's printer properties the page is drawn to scale.
#include "PrivateCups.h"
#include "labels/LabelWindow.h"
#include "platform/report/PrintSink.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportViewer.h"
#include "receipt/ReceiptWindow.h"
#include "receipt/SaleReceipt.h"
#include "sale/PageFixture.h"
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

// What the printer got against the PDF the program exports of the same pages: one page of the
// paper `paper` (points), each word of the export at `scale` of its place and size from the top
// left corner, the same across as down.
void expectDrawnAt(const QString &printed, const QString &exported, QSizeF paper, double scale)
{
    const QList<PdfPage> got = pdfPages(printed);
    const QList<PdfPage> own = pdfPages(exported);
    ASSERT_EQ(got.size(), 1) << "pages the printer got";
    ASSERT_EQ(own.size(), 1) << "pages of the export";
    EXPECT_NEAR(got[0].size.width(), paper.width(), 1.0);
    EXPECT_NEAR(got[0].size.height(), paper.height(), 1.0);
    ASSERT_GE(own[0].words.size(), 3) << "too few words to compare";
    QList<PdfWord> left = got[0].words;
    for (const PdfWord &w : own[0].words) {
        const auto found = std::find_if(
            left.begin(), left.end(), [&](const PdfWord &p) { return p.text == w.text; });
        if (found == left.end()) {
            ADD_FAILURE() << "\"" << w.text.toStdString() << "\" was not printed";
            continue;
        }
        const QRectF want(w.box.topLeft() * scale, w.box.size() * scale);
        const double near = 0.6 + 0.01 * want.height();
        EXPECT_NEAR(found->box.left(), want.left(), near) << w.text.toStdString();
        EXPECT_NEAR(found->box.top(), want.top(), near) << w.text.toStdString();
        EXPECT_NEAR(found->box.width(), want.width(), near) << w.text.toStdString();
        EXPECT_NEAR(found->box.height(), want.height(), near) << w.text.toStdString();
        EXPECT_LE(found->box.right(), got[0].size.width() + 0.5) << w.text.toStdString();
        EXPECT_LE(found->box.bottom(), got[0].size.height() + 0.5) << w.text.toStdString();
        left.erase(found);
    }
}

// The person presses the print dialog's Print button.
void pressPrint(QDialog *d)
{
    auto *buttons = d->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

// The person opens the printer properties, picks `paper` in the page size list, presses OK
// there and then Print.
void printOnPaper(QDialog *d, const QString &paper)
{
    ASSERT_NE(qobject_cast<QPrintDialog *>(d), nullptr) << "no print dialog";
    auto *propertiesButton = d->findChild<QPushButton *>(QStringLiteral("properties"));
    ASSERT_NE(propertiesButton, nullptr) << "no printer properties button";
    bool picked = false;
    // The properties dialog runs its own loop: it is acted on from inside it. The timer goes
    // with this function, so it never fires after it on a dialog that did not open.
    QTimer inProperties;
    inProperties.setSingleShot(true);
    QObject::connect(&inProperties, &QTimer::timeout, d, [&] {
        QWidget *properties = QApplication::activeModalWidget();
        auto *sizes = properties
            ? properties->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"))
            : nullptr;
        auto *buttons = properties ? properties->findChild<QDialogButtonBox *>() : nullptr;
        if (!sizes || !buttons || sizes->findText(paper) < 0) {
            if (properties && properties != d)
                properties->close();
            return;
        }
        sizes->setCurrentIndex(sizes->findText(paper));
        buttons->button(QDialogButtonBox::Ok)->click();
        picked = true;
    });
    inProperties.start(0);
    propertiesButton->click();
    ASSERT_TRUE(picked) << "no printer properties with the paper " << paper.toStdString();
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
        for (const QString &q : { Roll, Office }) {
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

TEST_F(ReceiptThroughTheDialog, ComesOutAtItsOwnSizeOnAPaperPickedInTheDialog)
{
    // The office laser picked in the dialog, then its A4 in the printer properties.
    const QStringList before = cups->jobs(QStringLiteral("all"), Office);
    const ReportDocument shown = printFromThePreview([](QDialog *d) {
        auto *printers = d->findChild<QComboBox *>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        ASSERT_GE(printers->findText(Office), 0);
        printers->setCurrentIndex(printers->findText(Office));
        printOnPaper(d, QStringLiteral("A4"));
    });
    expectDrawnAt(printedOn(Office, before), exported(shown), QSizeF(595.3, 841.9), 1.0);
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
    // Lays out a sheet on a label paper of its own, 10 x 15 cm, one label across.
    ReportViewer *ownPaperSheet()
    {
        ReportViewer *viewer = openWindow();
        QTest::mouseClick(control<QPushButton>(window.get(), QStringLiteral("customPaperButton")),
            Qt::LeftButton);
        const std::pair<const char *, const char *> boxes[] = { { "paperWidthBox", "10" },
            { "paperLengthBox", "15" }, { "labelsPerRowBox", "1" }, { "labelCountBox", "3" } };
        for (const auto &[name, text] : boxes) {
            auto *box = control<QLineEdit>(window.get(), QString::fromLatin1(name));
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        QTest::mouseClick(
            control<QWidget>(window.get(), QStringLiteral("previewButton")), Qt::LeftButton);
        EXPECT_NEAR(viewer->document().paperSize.width(), 5669, 2);
        EXPECT_NEAR(viewer->document().paperSize.height(), 8504, 2);
        return viewer;
    }

protected:
    std::unique_ptr<LabelWindow> window;
};

// The sheet's paper, and what the printer gets of it through the dialog accepted as it opens.
struct SheetPaper
{
    const char *name;
    ReportViewer *(LabelSheetThroughTheDialog::*layOut)();
    QSizeF paper; // points
};

void PrintTo(const SheetPaper &c, std::ostream *os)
{
    *os << c.name;
}

class LabelSheetOnItsPaper : public LabelSheetThroughTheDialog,
                             public ::testing::WithParamInterface<SheetPaper>
{
};

TEST_P(LabelSheetOnItsPaper, ComesOutOnItWhenTheDialogIsAcceptedAsItOpens)
{
    const SheetPaper &c = GetParam();
    ReportViewer *viewer = (this->*c.layOut)();
    ASSERT_FALSE(viewer->document().isEmpty());
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    const QStringList before = cups->jobs(QStringLiteral("all"), Office);
    dialogs.then(pressPrint);
    viewer->printTool()->trigger();
    ASSERT_EQ(dialogs.opened, QList<QString>({ QStringLiteral("QPrintDialog") }));
    EXPECT_EQ(boxes.count(), 0) << (boxes.count() ? boxes.last().text.toStdString() : "");
    expectDrawnAt(printedOn(Office, before), exported(viewer->document()), c.paper, 1.0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sheet, LabelSheetOnItsPaper, ::testing::Values(
    SheetPaper{"A4Turned", &LabelSheetThroughTheDialog::landscapeSheet, QSizeF(841.9, 595.3)},
    SheetPaper{"OwnPaper", &LabelSheetThroughTheDialog::ownPaperSheet, QSizeF(283.5, 425.2)}),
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
    dialogs.then([&](QDialog *d) { printOnPaper(d, QString::fromLatin1(c.name)); });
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

} // namespace
