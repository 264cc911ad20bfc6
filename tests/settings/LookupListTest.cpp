// The three lookup lists of the settings window: fill, click, rename and delete, driven by
// clicks and typing with scripted message boxes.
#include "SettingsFixture.h"
#include "support/WindowDriving.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks the three lookup lists of the settings window (units, groups and places) by running one
// table of cases through the same tests. Each test loops over lists(), seeds the case's table and
// one product that uses key 1, and opens the window with inWindow. It then drives the list, edit
// box and buttons with clicks and typed keys. Message boxes are scripted through boxes: an answer
// is queued before the click that asks, and boxes.shown records every box in order. Each round
// ends by removing the product and every entry above key 0, so the key-0 row survives and the next
// list's seed can insert product 1 again.
struct ListCase
{
    // The table and column names are spliced into SQL with QString::arg, so they must stay plain
    // identifiers with no quoting.
    const char *table, *key, *name, *productColumn;
    const char *view;
    const char *box;
    const char *rename;
    const char *remove;
    QString header;
    // The maxLength the list's edit box must carry; it differs per list, 19 for units and 48 or 49
    // for the other two.
    int maxLength;
    // The warning text expected when the name is empty, either as typed or after cleaning.
    QString emptyBox;
    // The text of the OK/Cancel question that every rename with a non-empty name asks first.
    QString confirmRename;
};

// Built once on the first call as a function-local static, so every test and every round reads the
// same three cases in the same order.
const QList<ListCase> &lists()
{
    static const QList<ListCase> l = {
        { "tblNub", "nPK", "nName", "NubFK", "unitList", "unitBox", "renameUnitButton",
            "deleteUnitButton", QStringLiteral("หน่วยนับ"), 19,
            QStringLiteral("กรุณาเลือก ( หน่วยนับ ) ที่คุณต้องการแก้ไข ..."),
            QStringLiteral("โปรดทำการ ยืนยัน คุณต้องการแก้ไข หน่วยนับ นี้หรือไม่ แน่ใจ?") },
        { "tblGroup", "gPK", "gName", "GroupFK", "groupList", "groupBox", "renameGroupButton",
            "deleteGroupButton", QStringLiteral("หมวดหมู่"), 48,
            QStringLiteral("กรุณาเลือก ( หมวดหมู่ ) ที่คุณต้องการแก้ไข ..."),
            QStringLiteral("โปรดทำการ ยืนยัน คุณต้องการแก้ไข หมวดหมู่ นี้หรือไม่ แน่ใจ?") },
        { "tblGeb", "gePK", "geName", "GebFK", "placeList", "placeBox", "renamePlaceButton",
            "deletePlaceButton", QStringLiteral("สถานที่จัดเก็บ"), 49,
            QStringLiteral("กรุณาเลือก ( สถานที่จัดเก็บ ) ที่คุณต้องการแก้ไข ..."),
            QStringLiteral("โปรดทำการ ยืนยัน คุณต้องการแก้ไข สถานที่จัดเก็บ นี้หรือไม่ แน่ใจ?") },
    };
    return l;
}

class LookupListTest : public SettingsFixture
{
protected:
    // Entries 3 "Box", 1 "Piece", 2 "Pack" (stored out of key order), used by product 1: key 1.
    void seed(const ListCase &c)
    {
        // The rows go in out of key order, so a list that showed insertion order would fail the
        // fill test. The product row has PK 1, so tblProduct must be empty before every seed.
        sql(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (3, 'Box'), (1, 'Piece'), (2, 'Pack')")
                .arg(QLatin1String(c.table), QLatin1String(c.key), QLatin1String(c.name)));
        sql(QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname, %1) VALUES (1, 'P1', 'x', 1)")
                .arg(QLatin1String(c.productColumn)));
    }
    QString nameOf(const ListCase &c, int key)
    {
        // Multi-argument arg fills %1, %2 and %3 in one pass, so for the unit case this reads
        // "SELECT nName FROM tblNub WHERE nPK = ?1", with key bound to ?1. It returns an empty
        // QString when no row matches.
        return db()
            .scalar(QStringLiteral("SELECT %3 FROM %1 WHERE %2 = ?1")
                        .arg(QLatin1String(c.table), QLatin1String(c.key), QLatin1String(c.name)),
                { key })
            .toString();
    }
    // Replaces the box's text through key events rather than setText, so the box's own handling of
    // typed input runs.
    static void type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        // Select-all followed by Backspace empties the box even when it holds text from a clicked
        // row.
        QTest::keyClick(box, Qt::Key_Backspace);
        // Typed character by character; Thai has no key code of its own.
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    void expectBox(int i, const QString &text, const QString &title, MsgIcon icon,
        MsgButtons buttons = MsgButtons::Ok)
    {
        // Stops the helper before boxes.shown[i] is read when fewer than i + 1 boxes were shown,
        // so a missing box fails the test instead of indexing out of range.
        ASSERT_GT(boxes.count(), i);
        const MessageRequest &m = boxes.shown[i];
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.title, title);
        EXPECT_EQ(m.icon, icon);
        EXPECT_EQ(m.buttons, buttons);
        // Every OK/Cancel question must default to Cancel, so that pressing Enter by accident
        // changes nothing.
        if (buttons == MsgButtons::OkCancel) {
            EXPECT_EQ(m.defaultButton, MsgResult::Cancel);
        }
    }
};

// The title shared by the confirmation, duplicate and success boxes in these tests.
const QString Status = QStringLiteral("รายงานสถานะ");
const QString Duplicate = QStringLiteral("ไม่สามารถแก้ไขได้ เนื่องจากมี ชื่อนี้อยู่แล้ว ....");
const QString Renamed = QStringLiteral("บันทึก การเปลี่ยนแปลงเข้าสู่ระบบงานฐานข้อมูลเรียบร้อย.");

TEST_F(LookupListTest, FillShowsKeysAboveZeroInKeyOrderUnderTheirHeaders)
{
    for (const ListCase &c : lists()) {
        SCOPED_TRACE(c.table);
        seed(c);
        // This round checks only the fill, so the product is removed at once, which also leaves
        // tblProduct empty for the next list's seed.
        sql(QStringLiteral("DELETE FROM tblProduct"));
        inWindow([&](SettingsWindow &w) {
            QTreeWidget *v = in<QTreeWidget>(w, c.view);
            // rowsOf includes the hidden key column, so "1|Piece" is key 1. The order 1, 2, 3 is
            // the reverse of the seeded insertion order, and the key-0 row is left out.
            EXPECT_EQ(rowsOf(v), (QStringList { "1|Piece", "2|Pack", "3|Box" }));
            EXPECT_TRUE(v->isColumnHidden(0));
            EXPECT_EQ(v->headerItem()->text(0), QStringLiteral("PK"));
            EXPECT_EQ(v->headerItem()->text(1), c.header);
            // A name longer than this cannot be typed, so the stored name is bounded by the box
            // itself.
            EXPECT_EQ(in<QLineEdit>(w, c.box)->maxLength(), c.maxLength);
            EXPECT_EQ(in<QPushButton>(w, c.rename)->text(), QStringLiteral("แก้ไข"));
            // The delete caption is assembled from the list's own header text.
            EXPECT_EQ(in<QPushButton>(w, c.remove)->text(),
                QStringLiteral("ลบ (") + c.header + QStringLiteral(") ที่เลือก"));
        });
    }
}

TEST_F(LookupListTest, RenameConfirmsCleansRefusesDuplicatesAndStoresTrimmed)
{
    for (const ListCase &c : lists()) {
        SCOPED_TRACE(c.table);
        seed(c);
        boxes.clear();
        inWindow([&](SettingsWindow &w) {
            QTreeWidget *v = in<QTreeWidget>(w, c.view);
            QLineEdit *box = in<QLineEdit>(w, c.box);
            QPushButton *rename = in<QPushButton>(w, c.rename);

            // No row selected: nothing at all happens.
            type(box, QStringLiteral("Crate"));
            // No confirmation is shown and no box appears: without a selected row the rename
            // returns before asking anything.
            click(rename);
            EXPECT_EQ(boxes.count(), 0);

            // Clicking a row copies its name into the box. Index 1 is key 2 because the rows are
            // sorted by key.
            clickRow(v, 1); // key 2, "Pack"
            EXPECT_EQ(box->text(), QStringLiteral("Pack"));

            // Its own present name, in another case: a duplicate (the check includes itself).
            type(box, QStringLiteral("pack"));
            boxes.answer(MsgResult::Ok);
            click(rename);
            // Box 0 is the confirmation and box 1 is the refusal. The names are compared without
            // regard to case, and the selected row's own name is part of the check, so renaming
            // "Pack" to "pack" is refused.
            expectBox(0, c.confirmRename, Status, MsgIcon::Warning, MsgButtons::OkCancel);
            expectBox(1, Duplicate, Status, MsgIcon::Warning);
            // The key-0 row counts too.
            type(box, QStringLiteral("-"));
            boxes.answer(MsgResult::Ok);
            click(rename);
            // Every attempt adds two boxes, its confirmation and then its result. This attempt's
            // confirmation is box 2 and its refusal is box 3.
            expectBox(3, Duplicate, Status, MsgIcon::Warning);

            // The cleaning shows in the box even when the name is then refused.
            type(box, QStringLiteral("B'o,x%*"));
            boxes.answer(MsgResult::Ok);
            click(rename);
            // The quote, comma, percent and star are removed from the box before the duplicate
            // check, and "B'o,x%*" becomes "Box". That clashes with key 3, giving boxes 4 and 5.
            EXPECT_EQ(box->text(), QStringLiteral("Box"));
            expectBox(5, Duplicate, Status, MsgIcon::Warning);

            // Cancel at the confirmation: nothing changes, the box is not cleaned.
            type(box, QStringLiteral("  ลัง, ใหญ่ "));
            boxes.answer(MsgResult::Cancel);
            click(rename);
            // Cleaning happens only after OK, so a Cancel leaves the typed leading and trailing
            // blanks and the comma in place.
            EXPECT_EQ(box->text(), QStringLiteral("  ลัง, ใหญ่ "));
            EXPECT_EQ(nameOf(c, 2), QStringLiteral("Pack"));
            // Seven boxes so far: the three refused attempts gave six, and the cancelled one added
            // only its confirmation (box 6).
            ASSERT_EQ(boxes.count(), 7);

            // OK: the cleaned, trimmed name is stored; inner blanks stay.
            boxes.answer(MsgResult::Ok);
            click(rename);
            // Box 7 is the confirmation and box 8 the success report. "  ลัง, ใหญ่ " loses its
            // comma and its outer blanks, and the blank between the two words stays.
            expectBox(8, Renamed, Status, MsgIcon::Information);
            EXPECT_EQ(nameOf(c, 2), QStringLiteral("ลัง ใหญ่"));
            // A successful rename empties the box, and the list is refilled with the new name at
            // the same key.
            EXPECT_EQ(box->text(), QString());
            EXPECT_EQ(rowsOf(v), (QStringList { "1|Piece", "2|ลัง ใหญ่", "3|Box" }));
        });
        ASSERT_EQ(boxes.count(), 9);
        // Removes the product and the entries above key 0 so that the next list's seed can insert
        // the same keys again.
        sql(QStringLiteral("DELETE FROM tblProduct"));
        sql(QStringLiteral("DELETE FROM %1 WHERE %2 > 0")
                .arg(QLatin1String(c.table), QLatin1String(c.key)));
    }
}

TEST_F(LookupListTest, EmptyNamesAreRefusedBeforeAndAfterCleaning)
{
    for (const ListCase &c : lists()) {
        SCOPED_TRACE(c.table);
        seed(c);
        boxes.clear();
        inWindow([&](SettingsWindow &w) {
            clickRow(in<QTreeWidget>(w, c.view), 0);
            type(in<QLineEdit>(w, c.box), QStringLiteral("   "));
            click(in<QPushButton>(w, c.rename));
            // A name of blanks only is refused before any confirmation, with the list's own
            // empty-name text.
            expectBox(0, c.emptyBox, Status, MsgIcon::Warning);
            ASSERT_EQ(boxes.count(), 1) << "refused before the confirmation";

            type(in<QLineEdit>(w, c.box), QStringLiteral(" ,'%* "));
            boxes.answer(MsgResult::Ok);
            click(in<QPushButton>(w, c.rename));
            expectBox(1, c.confirmRename, Status, MsgIcon::Warning, MsgButtons::OkCancel);
            expectBox(2, c.emptyBox, Status, MsgIcon::Warning);
            // " ,'%* " passes the first check because it is not all blanks. After OK, cleaning
            // removes the comma, quote, percent and star, which leaves "  " (the outer blanks).
            // That trims to empty, so box 2 refuses it, and the box keeps the cleaned text.
            EXPECT_EQ(in<QLineEdit>(w, c.box)->text(), QStringLiteral("  "));
        });
        // Neither refusal wrote anything, so key 1 keeps its seeded name.
        EXPECT_EQ(nameOf(c, 1), QStringLiteral("Piece"));
        sql(QStringLiteral("DELETE FROM tblProduct"));
        sql(QStringLiteral("DELETE FROM %1 WHERE %2 > 0")
                .arg(QLatin1String(c.table), QLatin1String(c.key)));
    }
}

TEST_F(LookupListTest, RenameAndDeleteActOnTheSelectedRowNotTheBox)
{
    for (const ListCase &c : lists()) {
        SCOPED_TRACE(c.table);
        seed(c);
        boxes.clear();
        inWindow([&](SettingsWindow &w) {
            QTreeWidget *v = in<QTreeWidget>(w, c.view);
            // Index 2 is key 3, "Box", which fills the box.
            clickRow(v, 2); // "Box" into the box
            // Another row selected from the keyboard: the box still holds "Box".
            v->setFocus();
            // Moving the selection from the keyboard changes the selected row without refilling
            // the box, so the box and the selection now point at different keys.
            QTest::keyClick(v, Qt::Key_Up);
            // Column 0 is the hidden key column, so "2" confirms that key 2 is now selected.
            ASSERT_EQ(v->selectedItems().value(0)->text(0), QStringLiteral("2"));
            type(in<QLineEdit>(w, c.box), QStringLiteral("Carton"));
            boxes.answer(MsgResult::Ok);
            click(in<QPushButton>(w, c.rename));
            // The new name goes to the selected key 2, not to key 3 whose name was last put in the
            // box.
            EXPECT_EQ(nameOf(c, 2), QStringLiteral("Carton"));
            EXPECT_EQ(nameOf(c, 3), QStringLiteral("Box"));
        });
        sql(QStringLiteral("DELETE FROM tblProduct"));
        sql(QStringLiteral("DELETE FROM %1 WHERE %2 > 0")
                .arg(QLatin1String(c.table), QLatin1String(c.key)));
    }
}

TEST_F(LookupListTest, DeleteRefusesEntriesInUseAndAsksWithTheName)
{
    for (const ListCase &c : lists()) {
        SCOPED_TRACE(c.table);
        seed(c);
        boxes.clear();
        inWindow([&](SettingsWindow &w) {
            QTreeWidget *v = in<QTreeWidget>(w, c.view);
            QPushButton *remove = in<QPushButton>(w, c.remove);
            // With no row selected, delete returns without any box.
            click(remove); // nothing selected
            EXPECT_EQ(boxes.count(), 0);

            // Key 1 is referenced by product 1, so the delete is refused outright with a single
            // error box and no question.
            clickRow(v, 0); // key 1, used by product 1: refused without a question
            click(remove);
            expectBox(0, QStringLiteral("ไม่สามารถทำการลบข้อมูลรายการนี้ได้ เนื่องจากยังมีข้อมูลการใช้งานอยู่."),
                QStringLiteral("รายงานความผิดพลาด"), MsgIcon::Warning);
            // The refusal alone must be on screen; a confirmation here would mean the in-use check
            // came after the question.
            ASSERT_EQ(boxes.count(), 1);

            // The delete ignores the box; Cancel keeps the entry.
            clickRow(v, 2); // key 3, "Box"
            type(in<QLineEdit>(w, c.box), QStringLiteral("Piece"));
            boxes.answer(MsgResult::Cancel);
            click(remove);
            // The question names the selected row ("Box", key 3), not the "Piece" typed into the
            // box. Cancel keeps the entry.
            expectBox(1, QStringLiteral("คุณแน่ใจว่าต้องการลบข้อมูล ( Box ) นี้?"),
                QStringLiteral("ยืนยันการลบข้อมูล"), MsgIcon::Question, MsgButtons::OkCancel);
            EXPECT_EQ(nameOf(c, 3), QStringLiteral("Box"));

            boxes.answer(MsgResult::Ok);
            click(remove);
            // Box 2 is this confirmation and box 3 the report, which uses the Warning icon and not
            // Information.
            expectBox(3, QStringLiteral("ลบข้อมูลออกจากระบบเรียบร้อยแล้ว."), Status, MsgIcon::Warning);
            EXPECT_FALSE(db().scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = 3")
                                         .arg(QLatin1String(c.table), QLatin1String(c.key)))
                             .isValid());
            // A successful delete refills the list and empties the box.
            EXPECT_EQ(rowsOf(v), (QStringList { "1|Piece", "2|Pack" }));
            EXPECT_EQ(in<QLineEdit>(w, c.box)->text(), QString());

            // The last free entry goes; the used one stays.
            clickRow(v, 1);
            // Row 1 is now key 2, "Pack", which no product uses, so it can be deleted.
            boxes.answer(MsgResult::Ok);
            click(remove);
            EXPECT_EQ(rowsOf(v), (QStringList { "1|Piece" }));
        });
        // After the round, only the key-0 row and key 1 (still used by product 1) remain.
        EXPECT_EQ(count(c.table), 2) << "the key-0 row and the used entry";
        sql(QStringLiteral("DELETE FROM tblProduct"));
        sql(QStringLiteral("DELETE FROM %1 WHERE %2 > 0")
                .arg(QLatin1String(c.table), QLatin1String(c.key)));
    }
}

} // namespace

// A name pasted or dropped with a tab, a line break or a NUL goes into the box without them, and
// the renamed entry is stored as the box shows it.
TEST_F(LookupListTest, PastedNamesAreStoredWithoutControlCharacters)
{
    for (const ListCase &c : lists()) {
        SCOPED_TRACE(c.table);
        seed(c);
        boxes.clear();
        inWindow([&](SettingsWindow &w) {
            QLineEdit *box = in<QLineEdit>(w, c.box);
            // The NUL name is pasted and the tab/CRLF name is dropped, so both input paths are
            // covered. In both cases the control characters are removed without replacement,
            // joining the two words.
            const std::pair<QString, bool> names[] = {
                { QStringLiteral("ลัง") + QChar(0) + QStringLiteral("ใหญ่"), false },
                { QStringLiteral("กล่อง\tเล็ก\r\n"), true },
            };
            const QString stored[] = { QStringLiteral("ลังใหญ่"), QStringLiteral("กล่องเล็ก") };
            for (int i = 0; i < 2; ++i) {
                const auto &[name, dropped] = names[i];
                // A successful rename empties the box (see the rename test), so the row is clicked
                // again at the start of each round.
                clickRow(in<QTreeWidget>(w, c.view), 1); // key 2, "Pack"
                box->setFocus();
                box->clear();
                dropped ? dropText(box, name) : pasteText(box, name);
                // The box already shows the stripped text before any click, and that same text is
                // what gets stored.
                EXPECT_EQ(box->text(), stored[i]);
                boxes.answer(MsgResult::Ok);
                click(in<QPushButton>(w, c.rename));
                EXPECT_EQ(nameOf(c, 2), stored[i]);
            }
        });
        // Two renames, each showing one confirmation and one success report, make four boxes.
        EXPECT_EQ(boxes.count(), 4); // each rename's confirmation and its report
        sql(QStringLiteral("DELETE FROM tblProduct"));
        sql(QStringLiteral("DELETE FROM %1 WHERE %2 > 0")
                .arg(QLatin1String(c.table), QLatin1String(c.key)));
    }
}
