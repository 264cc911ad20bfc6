/*
 * Sets up the sale page on a temporary shop: the clock is fixed, Admin is signed in, units and
 * three products are written to the folder's database, two switches are turned off, and then the
 * shop database is opened. Tests call open() before they touch page, because page starts as null.
 * The helpers drive the page with real key and mouse events and read back grid cells and database
 * values. TearDown deletes the page before it closes the database and releases the clock.
 */
#pragma once
#include "SaleFixture.h"
#include "button/KasmoButton.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Clock.h"
#include "platform/ui/MessageBox.h"
#include "sale/SaleControls.h"
#include "sale/SalePage.h"
#include "shell/ShopDatabase.h"
#include "shell/SignedInUser.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// The sale page on a temporary shop with a handful of products, driven with keys.
//   P1 "AB1" 120.00 (specials 110, 100), wholesale from 3 at 90.00, stock 50
//   P2 "CD2" 35.50, no wholesale, stock 1
//   P3 "A_1" 20.00, picture "Pic3.JPG" stored as "pic3.jpg"
class SalePageTest : public ::testing::Test
{
protected:
    // The clock, the user and the rows all have to be in place before ShopDatabase::open. If the
    // open fails, the ASSERT ends SetUp.
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2020, 5, 14), QTime(10, 30, 0)));
        SignedInUser::reset();
        SignedInUser::name = QStringLiteral("Admin");
        SignedInUser::position = QStringLiteral("ผู้ดูแลระบบ");
        Connection &db = folder.db();
        addTestUnits(db);
        addTestProduct(db,
            { .pk = 1,
                .code = "AB1",
                .name = "สบู่เหลว",
                .sell = 120,
                .special1 = 110,
                .special2 = 100,
                .cost = 80,
                .wholesale = true,
                .wholesaleQty = 3,
                .wholesalePrice = 90,
                .stock = 50 });
        addTestProduct(db,
            { .pk = 2,
                .code = "CD2",
                .name = "น้ำดื่ม",
                .sell = 35.5,
                .cost = 20,
                .stock = 1,
                .unit = 2 });
        addTestProduct(db,
            { .pk = 3,
                .code = "A_1",
                .name = "ปากกา",
                .sell = 20,
                .cost = 12,
                .stock = 9,
                .picture = "Pic3.JPG" });
        setSwitches(false, false, "0");
        ASSERT_TRUE(ShopDatabase::open());
    }
    // Deleting a null page does nothing, so tests that never call open() still tear down cleanly.
    void TearDown() override
    {
        delete page;
        ShopDatabase::close();
        Clock::clearFixed();
    }

    // Writes numA of tblNumber row 5 from ask, and numA and numMon of row 6 from drawer and port.
    // An UPDATE changes nothing when those rows are missing.
    void setSwitches(bool ask, bool drawer, const char *port)
    {
        folder.db().execute(
            QStringLiteral("UPDATE tblNumber SET numA = ?1 WHERE nPK = 5"), { ask ? 1 : 0 });
        folder.db().execute(
            QStringLiteral("UPDATE tblNumber SET numA = ?1, numMon = ?2 WHERE nPK = 6"),
            { drawer ? 1 : 0, QString::fromLatin1(port) });
    }

    // Waits until the page is the active window, so the key clicks that follow reach its focused
    // control.
    SalePage *open(QSize size = QSize(1024, 700))
    {
        page = new SalePage;
        page->resize(size);
        page->show();
        page->activateWindow();
        QApplication::setActiveWindow(page);
        EXPECT_TRUE(QTest::qWaitForWindowActive(page));
        return page;
    }

    // Types a code into the code box and presses Enter.
    void scan(const QString &code)
    {
        codeBox(page)->setFocus();
        QTest::keyClicks(codeBox(page), code);
        QTest::keyClick(codeBox(page), Qt::Key_Return);
    }
    void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    void click(KasmoButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center()); }
    // Keys go to whichever widget has focus, just as a person's keys would, and go to the page
    // only when nothing has focus.
    void press(Qt::Key key)
    {
        QWidget *w = QApplication::focusWidget();
        QTest::keyClick(w ? w : page, key);
    }

    // DataGrid takes the column first, so cell(4, 1) is column 4 of row 1.
    QString cell(int col, int row) const { return saleGrid(page)->getText(col, row); }
    QColor priceColour(int row) const { return saleGrid(page)->backColor(6, row); }
    // A NULL result, or one that is not a number, reads as 0.
    qint64 dbInt(const QString &sql, const QVariantList &params = {})
    {
        return folder.db().scalar(sql, params).toLongLong();
    }
    // The receipt number of the sale stored last; empty when none was.
    QString lastReceiptNo()
    {
        // LPK is taken as the order in which lines were saved, and the newest line gives the
        // receipt number.
        return folder.db()
            .scalar(QStringLiteral("SELECT Lno FROM tblLog ORDER BY LPK DESC LIMIT 1"))
            .toString();
    }

    TempProgramFolder folder;
    // Collects the message boxes the page raises, so tests can count them, read their text, title
    // and icon, and clear them.
    ScriptedMessageBoxes msgs;
    SalePage *page = nullptr;
};
