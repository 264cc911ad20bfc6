#include "FrameFixture.h"
#include "history/HistoryWindow.h"
#include "labels/LabelWindow.h"
#include "platform/grid/DataGrid.h"
#include "sale/LineReturnDialog.h"
#include "sale/QuantityEditDialog.h"
#include "sale/SalePage.h"
#include "settings/UserAccountsWindow.h"
#include "shell/MainFrame.h"
#include "shell/Messages.h"
#include "stock/GoodsReceivedWindow.h"
#include "stock/ProductEditor.h"
#include "support/FindControl.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QTest>
#include <algorithm>

// Every box of the program that filters its keys judges pasted and dropped text the same way:
// without the blanks, tabs and line breaks at its ends, what typing refuses, a paste or a drop
// refuses whole, with the message typing shows, and the box stays as it was.
class PasteFilterTest : public FrameFixture
{
protected:
    using Check = std::function<void(QWidget *window)>;

    MainFrame *startFrame()
    {
        setSignIn(0);
        EXPECT_EQ(SignInWindow::start(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return MainFrame::existing();
    }

    void openPage(const char *tab, const Check &check)
    {
        MainFrame *frame = startFrame();
        ASSERT_NE(frame, nullptr);
        QTest::mouseClick(control(frame, tab), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NE(frame->activePage(), nullptr);
        check(frame->activePage());
    }

    void openModal(const std::function<void()> &open, const Check &check)
    {
        ASSERT_NE(startFrame(), nullptr);
        dialogs.then([&](QDialog *d) { check(d); });
        open();
    }

    // The ways a test reaches a box's window, each running a check in it.
    using Opener = std::function<void(const Check &)>;
    Opener signIn()
    {
        return [this](const Check &check) {
            setSignIn(1);
            SignInWindow *w = SignInWindow::start();
            ASSERT_NE(w, nullptr);
            check(w);
        };
    }
    Opener page(const char *tab)
    {
        return [this, tab](const Check &check) { openPage(tab, check); };
    }
    // A modal window; clickFirst: the button a person clicks before the box takes text.
    Opener modal(std::function<void()> open, const char *clickFirst = nullptr)
    {
        return [this, open, clickFirst](const Check &check) {
            openModal(open, [&](QWidget *w) {
                if (clickFirst)
                    QTest::mouseClick(
                        findControl(w, QString::fromUtf8(clickFirst)), Qt::LeftButton);
                check(w);
            });
        };
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> texts;
        for (const MessageRequest &m : boxes.shown)
            texts.push_back(m.text.toStdString());
        return texts;
    }

    // The box by object name, else by the name a screen reader reads.
    static QWidget *findControl(QWidget *window, const QString &name)
    {
        if (window->findChild<QWidget *>(name))
            return control(window, name);
        return controlByAccessibleName(window, name);
    }

    void pasteIsJudgedAsTyped(QWidget *window, const char *boxName, const QString &text)
    {
        QWidget *box = findControl(window, QString::fromUtf8(boxName));
        ASSERT_NE(box, nullptr) << boxName;
        auto *combo = qobject_cast<QComboBox *>(box);
        QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
        ASSERT_NE(edit, nullptr) << boxName;
        ASSERT_TRUE(box->isEnabled()) << boxName;
        box->setFocus(Qt::OtherFocusReason);

        // Typed key by key: the filter refuses at least one key.
        edit->clear();
        boxes.clear();
        typeText(box, text);
        const std::vector<std::string> typed = messages();
        ASSERT_NE(edit->text(), text) << "typing lets the text in";

        edit->setText(QStringLiteral("1"));
        const QString before = edit->text(); // a box may hold nothing while the page is empty
        auto expectRefused = [&](const char *how) {
            SCOPED_TRACE(how);
            EXPECT_EQ(edit->text(), before);
            EXPECT_EQ(messages(),
                std::vector<std::string>(
                    typed.begin(), typed.begin() + std::min<size_t>(typed.size(), 1)));
        };
        for (const auto &[keys, how] :
            { std::pair { QKeySequence(Qt::SHIFT | Qt::Key_Insert), "Shift+Insert" },
                std::pair { QKeySequence(Qt::CTRL | Qt::Key_V), "Ctrl+V" } }) {
            edit->setText(before);
            boxes.clear();
            QApplication::clipboard()->setText(text);
            QTest::keySequence(box, keys);
            expectRefused(how);
        }

        edit->setText(before);
        boxes.clear();
        dropText(edit, text);
        expectRefused("dropped");
    }
};

TEST_F(PasteFilterTest, EveryFilteredBoxJudgesPastedAndDroppedTextAsTyped)
{
    addProduct(1, 5, 1); // the stock page's search band is off in an empty shop
    const QString thaiName = QStringLiteral("สมชาย");
    struct Case
    {
        const char *window;
        const char *box;
        QString text;
        const char *clickFirst = nullptr; // what a person presses before the box takes text
    };
    const Opener signInWindow = signIn();
    const Opener stockPage = page("stockTab");
    const Opener salePage = page("saleTab");
    const Opener summaryPage = page("summaryTab");
    const Opener users = modal([] { UserAccountsWindow::showModal(); });
    const Opener productEditor = modal([] { ProductEditor::openNew(); });
    const Opener labels = modal([] { LabelWindow::showModal(); });
    const std::pair<Case, Opener> cases[] = {
        { { "sign-in", "userNameBox", thaiName }, signInWindow },
        { { "sign-in", "passwordBox", QStringLiteral("pass word") }, signInWindow },
        { { "user accounts", "userNameBox", thaiName, "สร้างผู้ใช้ใหม่" }, users },
        { { "stock page", "searchBox", QStringLiteral("12a"), "belowQuantitySwitch" }, stockPage },
        { { "sale page", "discountBox", QStringLiteral("1.5") }, salePage },
        { { "summary page", "yearBox", QStringLiteral("1x") }, summaryPage },
        { { "product editor", "stockBox", QStringLiteral("1.5") }, productEditor },
        { { "product editor", "priceBox", QStringLiteral("1.2a") }, productEditor },
        { { "labels", "ตำแหน่งเริ่มพิมพ์", QStringLiteral("1.5") }, labels },
        { { "labels", "ขอบกระดาษ (ซม.) ขอบบน", QStringLiteral("2,5") }, labels },
    };
    for (const auto &[c, open] : cases) {
        SCOPED_TRACE(testing::Message() << c.window << ", " << c.box);
        open([&](QWidget *window) {
            if (c.clickFirst) {
                QWidget *w = findControl(window, QString::fromUtf8(c.clickFirst));
                ASSERT_NE(w, nullptr) << c.clickFirst;
                w->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(w, Qt::Key_Space);
                if (auto *tick = qobject_cast<QCheckBox *>(w)) {
                    ASSERT_TRUE(tick->isChecked());
                }
            }
            pasteIsJudgedAsTyped(window, c.box, c.text);
        });
        TearDown();
        SetUp();
    }
}

// A copied spreadsheet cell ends in a line break, a text selected a little wide has blanks
// around it: every filtered box takes a pasted or dropped text without the blanks (a no-break
// space too), tabs and line breaks at its ends, and a text of nothing else puts nothing in. A tab,
// a line break or a NUL inside it is a character the box does not pass: the text is refused
// whole with the box's own message, the box stays as it was. Ctrl+V is a key these boxes refuse
// themselves, whatever the clipboard holds.
TEST_F(PasteFilterTest, EveryFilteredBoxTakesAPastedCellAndRefusesAControlCharacterInside)
{
    addProduct(1, 5, 1);
    folder.db().execute(QStringLiteral("UPDATE tblProduct SET PDsell = 100 WHERE PK = 1"));
    const Opener signInWindow = signIn();
    const Opener users = modal([] { UserAccountsWindow::showModal(); }, "สร้างผู้ใช้ใหม่");
    // The sale page with one line scanned (an empty sale takes no figure), and a dialog opened
    // over that line.
    const auto overSaleLine = [this](const std::function<void(SalePage &)> &open) {
        return [this, open](const Check &check) {
            openPage("saleTab", [&](QWidget *w) {
                auto *sale = qobject_cast<SalePage *>(w);
                ASSERT_NE(sale, nullptr);
                QWidget *code = control(sale, "codeBox");
                code->setFocus(Qt::OtherFocusReason);
                QTest::keyClicks(code, QStringLiteral("P1"));
                QTest::keyClick(code, Qt::Key_Return);
                if (!open) {
                    check(sale);
                    return;
                }
                dialogs.then([&](QDialog *d) { check(d); });
                open(*sale);
            });
        };
    };
    const Opener salePage = overSaleLine(nullptr);
    const Opener quantity
        = overSaleLine([](SalePage &sale) { QuantityEditDialog::showModal(sale, 1, 1); });
    const Opener returnQuantity = overSaleLine([](SalePage &sale) {
        LineReturnDialog::showModal(sale, { QStringLiteral("R1"), 1, 1, 3 });
    });
    const Opener productEditor = modal([] { ProductEditor::openNew(); });
    const Opener history = modal([] { HistoryWindow::showModal(); });
    const Opener summaryPage = page("summaryTab");
    const Opener labels = modal([] { LabelWindow::showModal(); });
    const Opener customLabelPaper = modal([] { LabelWindow::showModal(); }, "customPaperButton");
    struct Case
    {
        const char *window;
        const char *box;
        const QString &message;
        Opener open;
    };
    const Case cases[] = {
        { "sign-in", "userNameBox", Msg::CodeCharOnly, signInWindow },
        { "sign-in", "passwordBox", Msg::CodeCharOnly, signInWindow },
        { "sale page", "discountBox", Msg::NumberOnly, salePage },
        { "sale page", "cashBox", Msg::DecimalOnly, salePage },
        { "quantity", "quantityBox", Msg::NumberOnly, quantity },
        { "return", "quantityBox", Msg::NumberOnly, returnQuantity },
        { "product editor", "priceBox", Msg::DecimalOnly, productEditor },
        { "product editor", "stockBox", Msg::NumberOnly, productEditor },
        { "history", "yearBox", Msg::NumberOnly, history },
        { "summary page", "yearBox", Msg::NumberOnly, summaryPage },
        { "user accounts", "userNameBox", Msg::CodeCharOnly, users },
        { "user accounts", "passwordBox", Msg::CodeCharOnly, users },
        { "labels", "paperWidthBox", Msg::DecimalOnly, customLabelPaper },
        { "labels", "labelCountBox", Msg::NumberOnly, labels },
    };
    const QString nbsp(QChar(QChar::Nbsp));
    // Into a box holding "5": refused, the box keeps it.
    const QString refusedTexts[] = { QStringLiteral("12\t34"), QStringLiteral("12\n34"),
        QString::fromUtf8("12\0"
                          "34",
            5),
        QStringLiteral(" 12\r\n34\n") };
    // Into a box holding "5": "7" goes in (a box may refuse to stand empty).
    const QString cells[]
        = { QStringLiteral("7\n"), QStringLiteral("7\r\n"), QStringLiteral("  7 \t"),
              nbsp + QStringLiteral("7") + nbsp, QStringLiteral("\r\n\t 7\r\n") };
    const QString nothing = QStringLiteral(" \r\n\t") + nbsp; // into "5": nothing goes in
    enum Way { CtrlV, ShiftInsert, Dropped };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << ", " << c.box);
        c.open([&](QWidget *window) {
            auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(c.box));
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(edit->isEnabled() && !edit->isReadOnly());
            edit->setFocus(Qt::OtherFocusReason);
            const auto put = [&](const QString &text, Way way) {
                edit->end(false);
                boxes.clear();
                switch (way) {
                case CtrlV:
                    pasteText(edit, text);
                    break;
                case ShiftInsert:
                    pasteText(edit, text, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
                    break;
                case Dropped:
                    dropText(edit, text);
                    break;
                }
            };
            const std::vector<std::string> refusal { c.message.toStdString() };
            for (const Way way : { CtrlV, ShiftInsert, Dropped }) {
                for (const QString &text : refusedTexts) {
                    SCOPED_TRACE(testing::Message()
                        << "refused text " << (&text - refusedTexts) << ", way " << way);
                    edit->setText(QStringLiteral("5"));
                    put(text, way);
                    EXPECT_EQ(edit->text(), QStringLiteral("5"));
                    EXPECT_EQ(messages(), refusal);
                }
                for (const QString &text : cells) {
                    SCOPED_TRACE(
                        testing::Message() << "cell " << (&text - cells) << ", way " << way);
                    edit->setText(QStringLiteral("5"));
                    put(text, way);
                    QString after = edit->text();
                    if (way == Dropped)
                        std::sort(after.begin(), after.end()); // in where it lands
                    EXPECT_EQ(after, way == CtrlV ? QStringLiteral("5") : QStringLiteral("57"));
                    EXPECT_EQ(messages(), way == CtrlV ? refusal : std::vector<std::string>());
                }
                SCOPED_TRACE(testing::Message() << "blanks and line breaks alone, way " << way);
                edit->setText(QStringLiteral("5"));
                put(nothing, way);
                EXPECT_EQ(edit->text(), QStringLiteral("5"));
                EXPECT_EQ(messages(), way == CtrlV ? refusal : std::vector<std::string>());
            }
        });
        TearDown();
        SetUp();
    }
}

// The program's boxes of free text take a pasted or dropped text without its tabs, line breaks
// and NULs, silently: a one-line box never holds one.
TEST_F(PasteFilterTest, FreeTextBoxesLeaveControlCharactersOut)
{
    const Opener productEditor = modal([] { ProductEditor::openNew(); });
    const std::pair<const char *, Opener> cases[] = {
        { "searchBox", page("stockTab") },
        { "codeBox", page("saleTab") },
        { "searchBox", page("summaryTab") },
        { "searchBox", modal([] { HistoryWindow::showModal(); }) },
        { "positionBox", modal([] { UserAccountsWindow::showModal(); }, "สร้างผู้ใช้ใหม่") },
        { "nameBox", productEditor },
        { "descriptionBox", productEditor },
        { "unitList", productEditor },
        { "line1Box", modal([] { LabelWindow::showModal(); }) },
    };
    addProduct(1, 5, 1);
    const QString text = QStringLiteral("ab\tc") + QChar(0) + QStringLiteral("d\r\n");
    for (const auto &[name, open] : cases) {
        SCOPED_TRACE(name);
        open([&](QWidget *window) {
            QWidget *box = control(window, QString::fromLatin1(name));
            auto *combo = qobject_cast<QComboBox *>(box);
            QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
            ASSERT_NE(edit, nullptr);
            box->setFocus(Qt::OtherFocusReason);
            for (const bool dropped : { false, true }) {
                SCOPED_TRACE(dropped ? "dropped" : "pasted");
                edit->clear();
                boxes.clear();
                dropped ? dropText(edit, text) : pasteText(box, text);
                EXPECT_EQ(edit->text(), QStringLiteral("abcd"));
                EXPECT_EQ(boxes.count(), 0);
            }
        });
        TearDown();
        SetUp();
    }
}

// The shop keeps its figures in a spreadsheet and the cashier copies them over cell by cell:
// each comes with a line break (a Windows one too), some with blanks or a no-break space around
// them. They go into the windows as the figures they are, and what the windows store holds them.
TEST_F(PasteFilterTest, FiguresCopiedFromASpreadsheetAreTakenAndStored)
{
    addProduct(1, 100, 1);
    Connection &db = folder.db();
    db.execute(QStringLiteral("UPDATE tblProduct SET PDsell = 100 WHERE PK = 1"));
    db.execute(QStringLiteral("UPDATE tblNumber SET numA = 0 WHERE nPK = 5")); // F9 asks nothing
    const QKeySequence shiftInsert(Qt::SHIFT | Qt::Key_Insert);
    const QString nbsp(QChar(QChar::Nbsp));
    const auto stored = [&](const char *sql) { return db.scalar(QString::fromLatin1(sql)); };

    // The sale: a code pasted from the code box's menu, a quantity, a discount and the cash, then
    // F9.
    openPage("saleTab", [&](QWidget *w) {
        auto *sale = qobject_cast<SalePage *>(w);
        ASSERT_NE(sale, nullptr);
        auto *code = control<QLineEdit>(sale, "codeBox");
        code->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(pasteFromMenu(code, QStringLiteral(" P1 \t\r\n"))); // the box has a menu
        EXPECT_EQ(code->text(), QStringLiteral("P1"));
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_EQ(control<QLabel>(sale, "totalLabel")->text(), QStringLiteral("100.00"));

        dialogs.then([&](QDialog *d) {
            auto *box = control<QLineEdit>(d, "quantityBox");
            ASSERT_EQ(box->selectedText(), QStringLiteral("1"));
            pasteText(box, QStringLiteral("12\n"), shiftInsert);
            EXPECT_EQ(box->text(), QStringLiteral("12"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(QuantityEditDialog::showModal(*sale, 1, 1), std::optional<qint64>(12));
        EXPECT_EQ(control<QLabel>(sale, "totalLabel")->text(), QStringLiteral("1,200.00"));

        auto *discount = control<QLineEdit>(sale, "discountBox");
        discount->setFocus(Qt::OtherFocusReason);
        pasteText(discount, QStringLiteral("50\n"), shiftInsert);
        EXPECT_EQ(discount->text(), QStringLiteral("50"));
        EXPECT_EQ(control<QLabel>(sale, "netLabel")->text(), QStringLiteral("1,150.00"));

        auto *cash = control<QLineEdit>(sale, "cashBox");
        cash->setFocus(Qt::OtherFocusReason);
        pasteText(cash, QStringLiteral("1300\n"), shiftInsert);
        EXPECT_EQ(cash->text(), QStringLiteral("1300"));
        EXPECT_EQ(control<QLabel>(sale, "changeLabel")->text(), QStringLiteral("150.00"));

        QTest::keyClick(cash, Qt::Key_F9);
        EXPECT_EQ(control<QLabel>(sale, "totalLabel")->text(), QStringLiteral("บันทึกแล้ว"));
        EXPECT_EQ(control<QLabel>(sale, "changeLabel")->text(), QStringLiteral("150.00"));
    });
    EXPECT_EQ(messages(), std::vector<std::string>());
    EXPECT_EQ(stored("SELECT count(*) || ' ' || sum(Lvalue) FROM tblLog").toString(),
        QStringLiteral("1 12"));
    EXPECT_EQ(stored("SELECT group_concat(printf('%.2f', rMoney)) FROM tblRMoney").toString(),
        QStringLiteral("50.00"));
    EXPECT_EQ(stored("SELECT PDvalue FROM tblProduct WHERE PK = 1").toLongLong(), 88);

    // Goods received: the code dropped, the quantity pasted in the quantity dialog, then F9.
    dialogs.then([&](QDialog *d) {
        auto *code = control<QLineEdit>(d, "codeBox");
        code->setFocus(Qt::OtherFocusReason);
        dropText(code, QStringLiteral("P1") + nbsp + QStringLiteral("\r\n"));
        EXPECT_EQ(code->text(), QStringLiteral("P1"));
        QTest::keyClick(code, Qt::Key_Return);
        auto *lines = control<DataGrid>(d, "lineGrid");
        ASSERT_EQ(lines->maxRows(), 1);
        dialogs.then([&](QDialog *q) {
            auto *box = control<QLineEdit>(q, "quantityBox");
            pasteText(box, QStringLiteral("24\r\n"), shiftInsert);
            EXPECT_EQ(box->text(), QStringLiteral("24"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        const QPoint quantityCell
            = lines->visualRect(lines->model()->index(0, 4)).center(); // the quantity column
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, quantityCell);
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, quantityCell);
        EXPECT_EQ(lines->getText(4, 1), QStringLiteral("24"));
        boxes.answer(MsgResult::Ok); // "are you sure"
        QTest::keyClick(code, Qt::Key_F9);
    });
    EXPECT_TRUE(GoodsReceivedWindow::showModal());
    EXPECT_EQ(stored("SELECT PDvalue FROM tblProduct WHERE PK = 1").toLongLong(), 112);

    // A new product, its price pasted.
    boxes.clear();
    dialogs.then([&](QDialog *d) {
        auto *code = control<QLineEdit>(d, "codeBox");
        code->setFocus(Qt::OtherFocusReason);
        typeText(code, QStringLiteral("N1"));
        auto *name = control<QLineEdit>(d, "nameBox");
        name->setFocus(Qt::OtherFocusReason);
        typeText(name, QStringLiteral("น้ำดื่ม"));
        auto *price = control<QLineEdit>(d, "priceBox");
        price->setFocus(Qt::OtherFocusReason);
        pasteText(price, QStringLiteral("25.50\n"), shiftInsert);
        EXPECT_EQ(price->text(), QStringLiteral("25.50"));
        boxes.answer(MsgResult::Ok); // "are you sure"
        QTest::mouseClick(control(d, "saveButton"), Qt::LeftButton);
    });
    EXPECT_TRUE(ProductEditor::openNew());
    EXPECT_EQ(boxes.count(), 1); // the question only
    EXPECT_EQ(stored("SELECT PDsell FROM tblProduct WHERE PDsn = 'N1'").toDouble(), 25.5);
}
