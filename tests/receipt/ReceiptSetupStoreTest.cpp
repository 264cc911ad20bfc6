/*
 * Writes and reads the print set-up through ReceiptSetupStore against row 1 of tblSetPrint. A
 * write trims the texts and stores ticks as 0 or 1. A read maps the columns back and turns each
 * kind of line break into a newline. Both throw DbError when row 1 is missing, and a read goes
 * column by column, stopping at the first NULL.
 */
#include "receipt/ReceiptSetupStore.h"
#include "ReceiptFixture.h"
#include "platform/db/DbError.h"

namespace {

using ReceiptSetupStoreTest = ReceiptFixture;

TEST_F(ReceiptSetupStoreTest, WritesRowOneTrimmedAndReadsItBack)
{
    // Blanks and tabs at both ends are trimmed. In the footer only the blanks at its very ends go,
    // so "  \nขอบคุณ \n " keeps its empty first line and the blank before the last newline.
    ReceiptSetup s = ReceiptSetup::designed();
    s.headerLine1 = QStringLiteral(" ร้านใหม่\t");
    s.paperWidth = QStringLiteral(" 5.0 ");
    s.footer = QStringLiteral("  \nขอบคุณ \n ");
    s.headerLine1Bold = false;
    s.showUnitPrice = s.printAtOnce = true;
    const ReceiptSetupStore store(folder.db());
    store.write(s);
    EXPECT_EQ(stored("text1").toString(), QStringLiteral("ร้านใหม่"));
    EXPECT_EQ(stored("paperW").toString(), QStringLiteral("5.0"));
    EXPECT_EQ(stored("text3").toString(), QStringLiteral("\nขอบคุณ \n"));
    EXPECT_EQ(stored("text1B").toInt(), 0);
    EXPECT_EQ(stored("pauto").toInt(), 1);

    ReceiptSetup back;
    store.read(back);
    EXPECT_EQ(back.headerLine1, QStringLiteral("ร้านใหม่"));
    EXPECT_EQ(back.headerLine1Size, QStringLiteral("13"));
    EXPECT_EQ(back.footer, QStringLiteral("\nขอบคุณ \n"));
    EXPECT_FALSE(back.headerLine1Bold);
    EXPECT_FALSE(back.headerLine2Bold);
    EXPECT_TRUE(back.showUnitPrice);
    EXPECT_TRUE(back.printAtOnce);
}

// A footer kept by another program reads as the window's footer box would hold it.
TEST_F(ReceiptSetupStoreTest, TheFooterReadsWithItsLineBreaksAsNewLines)
{
    // CR LF, a lone CR, U+2028 and U+2029 each become \n. A no-break space becomes a plain space,
    // and the tab stays.
    folder.db().execute(QStringLiteral(
        "UPDATE tblSetPrint SET text3 = 'a' || char(13) || char(10) || 'b' || char(13) || 'c' "
        "|| char(8232) || 'd' || char(8233) || 'e' || char(160) || 'f' || char(9) || 'g'"));
    ReceiptSetup s;
    ReceiptSetupStore(folder.db()).read(s);
    EXPECT_EQ(s.footer, QStringLiteral("a\nb\nc\nd\ne f\tg"));
}

TEST_F(ReceiptSetupStoreTest, WithoutRowOneNothingIsReadOrWritten)
{
    folder.db().execute(QStringLiteral("DELETE FROM tblSetPrint"));
    const ReceiptSetupStore store(folder.db());
    ReceiptSetup s = ReceiptSetup::designed();
    // The failed read leaves the set-up as it was. The failed write inserts no row, so the table
    // is still empty afterwards.
    EXPECT_THROW(store.read(s), DbError);
    EXPECT_EQ(s.headerLine1, ReceiptSetup::designed().headerLine1);
    try {
        store.write(s);
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("ไม่พบข้อมูลการตั้งค่าการพิมพ์ (tblSetPrint แถวที่ 1)"));
    }
    EXPECT_EQ(folder.db().scalar(QStringLiteral("SELECT count(*) FROM tblSetPrint")).toInt(), 0);
}

// A file whose table lets a column go empty: the read stops there.
TEST_F(ReceiptSetupStoreTest, AColumnWithoutAValueEndsTheRead)
{
    Connection &db = folder.db();
    db.execute(QStringLiteral("ALTER TABLE tblSetPrint RENAME TO kept"));
    // A copy made with CREATE TABLE AS SELECT keeps the data but not the NOT NULL rules, so paperT
    // can be set to NULL here.
    db.execute(QStringLiteral("CREATE TABLE tblSetPrint AS SELECT * FROM kept"));
    db.execute(QStringLiteral("UPDATE tblSetPrint SET text1 = 'ร้าน', paperW = '5.0', "
                              "paperT = NULL, fsize1 = '11', text1B = 0, pauto = 1"));
    ReceiptSetup s = ReceiptSetup::designed();
    try {
        ReceiptSetupStore(db).read(s);
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("tblSetPrint.paperT holds no value"));
    }
    const ReceiptSetup designed = ReceiptSetup::designed();
    EXPECT_EQ(s.headerLine1, QStringLiteral("ร้าน")); // read before it
    EXPECT_EQ(s.paperWidth, QStringLiteral("5.0"));
    EXPECT_EQ(s.itemSize, designed.itemSize); // after it: kept
    EXPECT_EQ(s.headerLine1Bold, designed.headerLine1Bold); // the ticks too
    EXPECT_FALSE(s.printAtOnce);
}

} // namespace
