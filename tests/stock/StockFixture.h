/*
 * A gtest fixture that starts the program with sign-in off, switches to the stock tab and drives
 * the stock page through its named controls. SetUp swaps the page's editor, stock-update, history
 * and report windows for lambdas that only record each call and answer from the fixture's fields.
 * TearDown clears them again. add and lookup seed products straight into the database, creating
 * any missing unit, group or place row on the way. open has to run before the control helpers,
 * because they all read page, which open sets.
 */
#pragma once
#include "button/KasmoButton.h"
#include "frame/FrameFixture.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/FileDialogs.h"
#include "shell/MainFrame.h"
#include "stock/StockList.h"
#include "stock/StockPage.h"
#include "support/FindControl.h"
#include "support/WindowDriving.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <optional>

// A product of the test shop. Units, groups and places are looked up (or made) by name; an
// empty name is the key-0 entry "-".
struct StockItem
{
    QString code;
    QString name;
    QString des;
    qint64 stock = 10;
    qint64 limit = 0;
    // The price is zero unless a test gives one.
    double sell = 0;
    QString unit;
    QString group;
    QString place;
};

// The program started with sign-in off, the stock tab chosen: the stock page inside the frame,
// driven with keys and clicks.
class StockPageTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The page's other windows, recorded instead of opened.
        StockPage::Windows w;
        // The editor hook appends the key it was given. It reports a save only when editorSaves is
        // set and returns true, so an unset function acts as an editor closed without saving.
        w.productEditor = [this](std::optional<int> productKey) {
            editorOpened.append(productKey);
            return editorSaves && editorSaves(productKey);
        };
        // Like the editor hook: it counts the call and reports a save only when stockUpdateSaves
        // is set and returns true.
        w.stockUpdate = [this] {
            ++stockUpdates;
            return stockUpdateSaves && stockUpdateSaves();
        };
        w.history = [this] { ++historyOpened; };
        // Keeps the document the page would print, read through the page's StockReportSource base,
        // so tests can check it without a printer.
        w.stockReport = [this](StockPage &page) {
            printedSource = static_cast<const StockReportSource &>(page).document();
        };
        StockPage::setWindows(w);
    }
    void TearDown() override
    {
        // Cleared before the frame goes, so no page built later calls lambdas that still capture
        // this fixture after it is destroyed.
        StockPage::setWindows({});
        FrameFixture::TearDown();
    }

    // Returns the key of the row whose name column equals name. An empty name gives 0 without any
    // query. An unknown name is inserted under one above the highest key: with keys 0 and 3
    // present, a new name gets 4. Table and column names are spliced into the text, and only the
    // name is bound.
    qint64 lookup(
        const QString &table, const QString &key, const QString &nameCol, const QString &name)
    {
        if (name.isEmpty())
            return 0;
        Connection &db = folder.db();
        const QVariant found = db.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1").arg(key, table, nameCol), { name });
        if (found.isValid())
            return found.toLongLong();
        const qint64 next
            = db.scalar(QStringLiteral("SELECT max(%1) + 1 FROM %2").arg(key, table)).toLongLong();
        db.execute(
            QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?1, ?2)").arg(table, key, nameCol),
            { next, name });
        return next;
    }

    // Gives the new product a PK one above the highest, or 1 on an empty table through coalesce.
    // Its unit, group and place keys come from lookup, which may insert rows before the product
    // row itself.
    qint64 add(const StockItem &p)
    {
        Connection &db = folder.db();
        const qint64 pk
            = db.scalar(QStringLiteral("SELECT coalesce(max(PK), 0) + 1 FROM tblProduct"))
                  .toLongLong();
        db.execute(QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname, PDdes, PDvalue, "
                                  "PDerror, PDsell, NubFK, GroupFK, GebFK) VALUES (?1, ?2, ?3, "
                                  "?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
            { pk, p.code, p.name, p.des, p.stock, p.limit, p.sell,
                lookup(QStringLiteral("tblNub"), QStringLiteral("nPK"), QStringLiteral("nName"),
                    p.unit),
                lookup(QStringLiteral("tblGroup"), QStringLiteral("gPK"), QStringLiteral("gName"),
                    p.group),
                lookup(QStringLiteral("tblGeb"), QStringLiteral("gePK"), QStringLiteral("geName"),
                    p.place) });
        return pk;
    }

    // Starts the program and chooses the stock tab.
    StockPage *open()
    {
        // With sign-in off, start is expected to return null, and the frame is then reached
        // through MainFrame::existing.
        EXPECT_EQ(SignInWindow::start(), nullptr);
        settle();
        frame = MainFrame::existing();
        EXPECT_NE(frame, nullptr);
        if (!frame)
            return nullptr;
        frame->resize(1280, 800);
        QApplication::setActiveWindow(frame);
        // The focus checks need an active window; xvfb without a window manager may refuse
        // one, which only the screenshot run meets.
        const bool active = QTest::qWaitForWindowActive(frame);
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            EXPECT_TRUE(active);
        }
        QTest::mouseClick(control(frame, "stockTab"), Qt::LeftButton);
        settle();
        page = qobject_cast<StockPage *>(frame->activePage());
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Delivers only pending deferred deletes, so widgets queued by deleteLater on a tab switch are
    // gone before the active page is read.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QLineEdit *searchBox() const { return control<QLineEdit>(page, "searchBox"); }
    DataGrid *grid() const { return control<DataGrid>(page, "productGrid"); }
    QCheckBox *belowQuantitySwitch() const
    {
        return control<QCheckBox>(page, "belowQuantitySwitch");
    }
    QComboBox *groupFilter() const { return control<QComboBox>(page, "groupFilter"); }
    QComboBox *placeFilter() const { return control<QComboBox>(page, "placeFilter"); }
    QLabel *countLabel() const { return control<QLabel>(page, "countLabel"); }
    KasmoButton *button(const char *name) const
    {
        return control<KasmoButton>(page, QString::fromLatin1(name));
    }

    // The codes the grid lists, in order, without the grid's leading blank.
    QStringList codes() const
    {
        QStringList out;
        for (int r = 1; r <= grid()->maxRows(); ++r)
            out.append(grid()->getText(StockList::ColCode, r).mid(1));
        return out;
    }
    // Columns are named as the page names them (StockList::Column).
    QString cell(StockList::Column col, int row) const { return grid()->getText(col, row); }

    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(grid(), key, mods);
    }
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    QPoint cellCentre(StockList::Column col, int row) const
    {
        DataGrid *g = grid();
        // Grid rows count from 1 and model rows from 0, so row 1 is model row 0.
        return g->visualRect(g->model()->index(row - 1, col)).center();
    }
    void clickCell(StockList::Column col, int row)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(col, row));
    }
    void doubleClickCell(StockList::Column col, int row)
    {
        // The single click first makes the row current, then the double-click lands on the same
        // cell centre.
        clickCell(col, row);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(col, row));
    }
    // Types the text key by key, Thai characters included.
    static void type(QWidget *w, const QString &text) { typeText(w, text); }
    // Types into the search box and presses Enter.
    void search(const QString &text)
    {
        searchBox()->setFocus();
        searchBox()->clear();
        type(searchBox(), text);
        QTest::keyClick(searchBox(), Qt::Key_Return);
    }
    // Opens the list and clicks the entry, as a user picks from it.
    void choose(QComboBox *list, const QString &entry)
    {
        const int i = list->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        list->showPopup();
        QAbstractItemView *view = list->view();
        const QModelIndex index = view->model()->index(i, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        // The click normally closes the popup. It is hidden by hand only if still shown, so no
        // list stays open over the page.
        if (list->view()->isVisible())
            list->hidePopup();
    }
    // bandEnabled and bandDisabled are not each other's negation. A mix of enabled and disabled
    // controls makes both false.
    bool bandEnabled() const
    {
        return searchBox()->isEnabled() && button("searchButton")->Enabled()
            && placeFilter()->isEnabled() && groupFilter()->isEnabled()
            && belowQuantitySwitch()->isEnabled() && button("printButton")->Enabled();
    }
    bool bandDisabled() const
    {
        return !searchBox()->isEnabled() && !button("searchButton")->Enabled()
            && !placeFilter()->isEnabled() && !groupFilter()->isEnabled()
            && !belowQuantitySwitch()->isEnabled() && !button("printButton")->Enabled();
    }

    ScriptedFileDialogs files;
    MainFrame *frame = nullptr;
    StockPage *page = nullptr;
    // The editor hook appends one entry per opening, in order.
    QList<std::optional<int>> editorOpened; // the product's key, none for a new product
    std::function<bool(std::optional<int> productKey)> editorSaves; // true: it saved
    int stockUpdates = 0;
    std::function<bool()> stockUpdateSaves;
    int historyOpened = 0;
    // Stays empty until the page asks for its report.
    std::optional<StockDocument> printedSource;
};
