// The settings window's data maintenance, driven by clicks with scripted message boxes and file
// dialogs: what each action keeps, deletes and resets, its confirmations, its failures.
#include "AppWindows.h"
#include "SettingsFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "sale/SalePage.h"
#include "shell/InstanceLock.h"
#include "shell/MainFrame.h"
#include "shell/ShopDatabase.h"
#include "support/FindControl.h"
#include "support/PtyPair.h"
#include "support/Screenshots.h"
#include "support/UnwritableFolder.h"
#include "support/WindowDriving.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <iostream>
#include <map>
#include <unistd.h>

namespace {

// Checks the settings window's maintenance buttons (clearing sales, clearing history, zeroing
// negative stock, deleting all, backup and compact), together with its layout, its Esc key and its
// effect on an open sale page. Each test opens the window with inWindow, clicks a control by name,
// and drives the dialogs through scripted answers in boxes and files. It then compares the data
// with dump(), table counts and the counter rows. The fixture seeds a shop in SetUp. The
// table-driven test calls reseed between actions so that each action starts from the same rows.
// Database failures are forced with Connection::setStatementHook, which sees every statement
// before it runs.
const QString DeleteTitle = QStringLiteral("ยืนยันการลบข้อมูล");
const QString AllDeleted = QStringLiteral("ลบข้อมูลทั้งหมดเสร็จสิ้นแล้ว...... ");

// One row of the table-driven test: the button to click, the questions it must ask in order, and
// the text of the final report.
struct Action
{
    const char *name;
    const char *button;
    // Every question is expected with the Warning icon, OK/Cancel buttons and Cancel as the
    // default; the number of entries sets how many OKs complete the action.
    QStringList questions;
    QString title;
    QString done;
    // What the data must hold afterwards.
    std::function<void()> check;
};

class DataMaintenanceTest : public SettingsFixture
{
protected:
    // Every test in this fixture starts from the seeded shop, so a data check can name row counts
    // such as 4 products or 2 tblLog2 rows.
    void SetUp() override
    {
        SettingsFixture::SetUp();
        seedShop();
    }
    // Back to the seeded shop for the next case.
    void reseed()
    {
        // Empties the tables the actions change before seeding again, so that seedShop's inserts
        // do not collide with rows left by the previous action.
        for (const char *table : { "tblProduct", "tblLog", "tblLog2", "tblRMoney" })
            sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        sql(QStringLiteral("DELETE FROM tblNub WHERE nPK > 0"));
        sql(QStringLiteral("DELETE FROM tblGroup WHERE gPK > 0"));
        sql(QStringLiteral("DELETE FROM tblGeb WHERE gePK > 0"));
        // Lookup entries above key 0 and users above PK 1 go; the key-0 rows and user 1 are kept
        // because seedShop is not expected to insert them.
        sql(QStringLiteral("DELETE FROM tblUser WHERE PK > 1"));
        seedShop();
    }
    // Compares the listed counter rows with their seeded values, so a check can prove that an
    // action left the other counters alone.
    void expectSeedCounters(std::initializer_list<int> rows)
    {
        // Indexed by counter row. Entry 0 is a placeholder so that row r sits at index r.
        const QStringList seeded
            = { QString(), QStringLiteral("5/05"), QStringLiteral("7/05"), QStringLiteral("9/00"),
                  QStringLiteral("1/00"), QStringLiteral("1/00"), QStringLiteral("1/2") };
        for (int r : rows)
            EXPECT_EQ(counterRow(r), seeded[r]) << "row " << r;
    }
};

// Runs every case of the table: Cancel at each confirmation changes nothing, then OK at all of
// them does exactly what the action lists.
TEST_F(DataMaintenanceTest, EachActionAsksThenKeepsAndResetsWhatItLists)
{
    // Each action lists its questions, title, report and the data that must follow. The loop below
    // runs the same Cancel-then-OK sequence on every one.
    const Action actions[] = {
        { "clear sales", "clearSalesButton",
            { QStringLiteral("คุณแน่ใจว่าต้องการลบข้อมูล ( สรุปยอดการขาย !! ) ออกทั้งหมด แน่ใจ?"),
                QStringLiteral("โปรดกดปุ่ม OK อีกครั้งเพื่อยืนยันว่าคุณต้องการ ลบข้อมูล ( "
                               "สรุปยอดการขาย !!!!!! )") },
            DeleteTitle, AllDeleted,
            [this] {
                // Clearing sales empties tblLog and tblRMoney, keeps tblLog2 and the products, and
                // resets only counter row 2.
                EXPECT_EQ(count("tblLog"), 0);
                EXPECT_EQ(count("tblRMoney"), 0);
                EXPECT_EQ(count("tblLog2"), 2);
                EXPECT_EQ(count("tblProduct"), 4);
                EXPECT_EQ(counterRow(2), "0/00");
                expectSeedCounters({ 1, 3, 4, 5, 6 });
            } },
        { "clear history", "clearHistoryButton",
            { QStringLiteral("คุณแน่ใจว่าต้องการลบ ( ข้อมูลย้อนหลัง !! ) ออกทั้งหมด แน่ใจ?"),
                QStringLiteral("โปรดกดปุ่ม OK อีกครั้งเพื่อยืนยันว่าคุณต้องการ ลบ( "
                               "ข้อมูลย้อนหลัง !!!!!! )") },
            DeleteTitle, AllDeleted,
            [this] {
                // Clearing history empties only tblLog2 and resets only counter row 1. The
                // negative product stock stays, because zeroing is a separate action.
                EXPECT_EQ(count("tblLog2"), 0);
                EXPECT_EQ(count("tblLog"), 3);
                EXPECT_EQ(count("tblRMoney"), 1);
                EXPECT_EQ(count("tblProduct", "PDvalue = -5"), 1);
                EXPECT_EQ(counterRow(1), "0/00");
                expectSeedCounters({ 2, 3, 4, 5, 6 });
            } },
        { "zero negative stock", "zeroNegativeStockButton",
            { QStringLiteral("คุณแน่ใจว่าต้องการปรับ ( สินค้าคงเหลือติดลบทั้งหมด ) ให้ = 0?") },
            QStringLiteral("ยืนยันการปรับ"),
            QStringLiteral("ปรับข้อมูลทั้งหมดเสร็จสิ้นแล้ว โปรดทำการ (รีโหลดข้อมูลคลังสินค้า) ใหม่อีกครั้ง.."),
            [this] {
                // group_concat over a subquery ordered by PK gives the stock values in key order
                // as one string.
                Recordset rs = db().query(
                    QStringLiteral("SELECT group_concat(PDvalue) FROM (SELECT PDvalue FROM "
                                   "tblProduct ORDER BY PK)"));
                EXPECT_EQ(rs.text(0), "0,0,7,0");
                // Zeroing writes no tblLog2 row, so the count stays at the seeded 2.
                EXPECT_EQ(count("tblLog2"), 2) << "no movement row";
                expectSeedCounters({ 1, 2, 3, 4, 5, 6 });
            } },
    };
    for (const Action &a : actions) {
        SCOPED_TRACE(a.name);
        // Reseeds before each action, so an earlier action's changes cannot hide or fake this
        // one's.
        reseed();
        const QStringList before = dump();
        // For two questions: cancelAt 0 answers Cancel at the first question (1 box shown);
        // cancelAt 1 answers OK and then Cancel (2 boxes). Every cancel must leave dump()
        // unchanged.
        for (int cancelAt = 0; cancelAt < a.questions.size(); ++cancelAt) {
            boxes.clear();
            for (int i = 0; i < cancelAt; ++i)
                boxes.answer(MsgResult::Ok);
            boxes.answer(MsgResult::Cancel);
            inWindow([&](SettingsWindow &w) { click(in<KasmoButton>(w, a.button)); });
            // dump() must match row for row, so a partial change made before the Cancel would show
            // here.
            EXPECT_EQ(dump(), before) << "cancel at question " << cancelAt + 1;
            ASSERT_EQ(boxes.count(), cancelAt + 1);
            for (int i = 0; i <= cancelAt; ++i) {
                const MessageRequest &q = boxes.shown[i];
                EXPECT_EQ(q.text, a.questions[i]);
                EXPECT_EQ(q.title, a.title);
                EXPECT_EQ(q.icon, MsgIcon::Warning);
                EXPECT_EQ(q.buttons, MsgButtons::OkCancel);
                EXPECT_EQ(q.defaultButton, MsgResult::Cancel);
            }
        }
        boxes.clear();
        for (int i = 0; i < a.questions.size(); ++i)
            boxes.answer(MsgResult::Ok);
        inWindow([&](SettingsWindow &w) { click(in<KasmoButton>(w, a.button)); });
        // With OK at every question, exactly one more box appears: the Information report with the
        // "done" text.
        ASSERT_EQ(boxes.count(), a.questions.size() + 1);
        EXPECT_EQ(boxes.last().text, a.done);
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
        a.check();
        // Only delete-all ends the program; none of these actions may do so.
        EXPECT_EQ(programEnds, 0);
    }
}

TEST_F(DataMaintenanceTest, DeleteAllKeepsTheSetUpAndEndsTheProgram)
{
    const QStringList before = dump();
    // boxes is not cleared between the two rounds, so the shown boxes add up: 1 for the early
    // Cancel and 2 for the late one, 3 in all. shown[2] is therefore the second question.
    for (int cancelAt = 0; cancelAt < 2; ++cancelAt) {
        for (int i = 0; i < cancelAt; ++i)
            boxes.answer(MsgResult::Ok);
        boxes.answer(MsgResult::Cancel);
        inWindow([&](SettingsWindow &w) { click(in<KasmoButton>(w, "deleteAllButton")); });
        EXPECT_EQ(dump(), before);
    }
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.shown[0].text,
        QStringLiteral("คุณแน่ใจว่าต้องการลบ  ( ข้อมูลในฐานข้อมูลจะถูกลบทั้งหมด !! ) แน่ใจ?"));
    EXPECT_EQ(boxes.shown[2].text,
        QStringLiteral("โปรดกดปุ่ม OK อีกครั้งเพื่อยืนยันว่าคุณต้องการ ( ลบข้อมูลทั้งหมด !!!!!!!!! )"));
    for (const MessageRequest &q : boxes.shown) {
        EXPECT_EQ(q.title, DeleteTitle);
        EXPECT_EQ(q.defaultButton, MsgResult::Cancel);
    }
    EXPECT_EQ(programEnds, 0);

    boxes.clear();
    boxes.answer(MsgResult::Ok);
    boxes.answer(MsgResult::Ok);
    // Starts at -1, so a lambda that never ran cannot pass the check below.
    int endsWhileShown = -1;
    inWindow([&](SettingsWindow &w) {
        click(in<KasmoButton>(w, "deleteAllButton"));
        // Read while the window is still open, to show that the program's end is requested before
        // inWindow closes anything.
        endsWhileShown = programEnds;
        EXPECT_TRUE(w.isVisible()) << "no window is closed on the way out";
    });
    EXPECT_EQ(endsWhileShown, 1);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().text,
        QStringLiteral("ลบข้อมูลทั้งหมดเสร็จสิ้นแล้ว...... โปรดทำการเปิดโปรแกรมใหม่อีกครั้ง."));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    // The shop's connection must already be closed when the program ends.
    EXPECT_FALSE(ShopDatabase::connection().isOpen()) << "the database is closed before the end";

    for (const char *table : { "tblProduct", "tblLog", "tblLog2", "tblRMoney" })
        EXPECT_EQ(count(table), 0) << table;
    // Each lookup table keeps exactly one row, and min(rowid) = 0 shows that it is the key-0 row.
    for (const char *table : { "tblNub", "tblGroup", "tblGeb" }) {
        EXPECT_EQ(count(table), 1) << table;
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT min(rowid) FROM %1").arg(QLatin1String(table)))
                      .toInt(),
            0);
    }
    // Counter rows 1 to 4 are reset and rows 5 and 6 keep their seeded values.
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(counterRow(row), "0/00") << row;
    expectSeedCounters({ 5, 6 });
    // The users, the receipt header and the barcode setting are set-up data and survive the
    // delete.
    EXPECT_EQ(count("tblUser"), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT text1 FROM tblSetPrint")).toString(),
        QStringLiteral("ร้านทดสอบ"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SBarcode FROM tblSetBarcode")).toString(), "12");
}

// A failure in the middle of an action leaves every row as it was and the window open.
TEST_F(DataMaintenanceTest, InjectedFailureRollsEverythingBack)
{
    const struct
    {
        const char *button;
        int questions;
        const char *failingStatement;
    } cases[] = {
        { "clearSalesButton", 2, "DELETE FROM tblRMoney" },
        { "clearSalesButton", 2, "UPDATE tblNumber" },
        { "clearHistoryButton", 2, "UPDATE tblNumber" },
        { "deleteAllButton", 2, "DELETE FROM tblProduct" },
        { "deleteAllButton", 2, "UPDATE tblNumber" },
        { "zeroNegativeStockButton", 1, "UPDATE tblProduct" },
    };
    const QStringList before = dump();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.failingStatement);
        boxes.clear();
        for (int i = 0; i < c.questions; ++i)
            boxes.answer(MsgResult::Ok);
        bool stillOpen = false;
        inWindow([&](SettingsWindow &w) {
            const QString failing = QString::fromLatin1(c.failingStatement);
            // The hook runs on every statement. It throws for the first one that starts with the
            // case's prefix, so the action fails partway through, after some of its statements
            // have already run.
            Connection::setStatementHook([&](const QString &s) {
                if (s.startsWith(failing))
                    throw DbError(QStringLiteral("disk I/O error"));
            });
            click(in<KasmoButton>(w, c.button));
            // Removed before anything else runs, so that later statements, including dump(), are
            // never made to fail.
            Connection::setStatementHook({});
            stillOpen = w.isVisible();
        });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(dump(), before);
        // Every question is answered with OK, and then exactly one error box follows, with no
        // success report.
        ASSERT_EQ(boxes.count(), c.questions + 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
        // The error box ends with the thrown message after " : ".
        EXPECT_TRUE(boxes.last().text.endsWith(QStringLiteral(" : disk I/O error")))
            << boxes.last().text.toStdString();
        EXPECT_EQ(programEnds, 0);
        // Unlike a completed delete-all, a failed one leaves the connection open and does not end
        // the program.
        EXPECT_TRUE(ShopDatabase::connection().isOpen());
    }
}

TEST_F(DataMaintenanceTest, ZeroingWithNoNegativeStockStillReports)
{
    // With every stock value at 3, zeroing finds no row to change, yet it still asks once and
    // reports once.
    sql(QStringLiteral("UPDATE tblProduct SET PDvalue = 3"));
    const QStringList before = dump();
    boxes.answer(MsgResult::Ok);
    inWindow([&](SettingsWindow &w) { click(in<KasmoButton>(w, "zeroNegativeStockButton")); });
    EXPECT_EQ(dump(), before);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
}

TEST_F(DataMaintenanceTest, BackupGoesWhereTheSaveDialogSays)
{
    // Created before the first click, but only used from the second one on.
    QTemporaryDir out;
    // Cancelled: nothing written, nothing said.
    inWindow([&](SettingsWindow &w) { click(in<KasmoButton>(w, "backupButton")); });
    // No answer is queued for the file dialog, so the first click ends in a cancelled dialog: one
    // request is recorded, no box appears and nothing is written.
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].title, QStringLiteral("เลือกตำแหน่งที่ต้องการบันทึก"));
    EXPECT_TRUE(files.requests[0].save);
    EXPECT_EQ(boxes.count(), 0);

    // A name without an ending gets ".db".
    files.answer(out.path() + QStringLiteral("/สำรองร้าน"));
    // The chosen name has no ending, so ".db" is appended: "/สำรองร้าน" becomes "/สำรองร้าน.db".
    inWindow([&](SettingsWindow &w) { click(in<KasmoButton>(w, "backupButton")); });
    const QString copyPath = out.path() + QStringLiteral("/สำรองร้าน.db");
    ASSERT_TRUE(QFileInfo::exists(copyPath));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_TRUE(boxes.last().text.contains(copyPath));
    {
        // The copy is opened on its own connection, and five tables are compared by row count with
        // the live database.
        Connection copy;
        copy.open(copyPath);
        for (const char *table : { "tblProduct", "tblLog", "tblLog2", "tblRMoney", "tblUser" })
            EXPECT_EQ(copy.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(),
                count(table))
                << table;
    }
    // The shop keeps working on its connection.
    ShopDatabase::connection().execute(
        QStringLiteral("UPDATE tblProduct SET PDvalue = 1 WHERE PK = 3"));

    // A folder that is not there: the failure is shown, no file appears.
    const QString bad = out.path() + QStringLiteral("/gone/copy.db");
    // The folder "gone" does not exist, so writing fails; the error box starts with the
    // backup-failure prefix and no file is left behind.
    files.answer(bad);
    inWindow([&](SettingsWindow &w) { click(in<KasmoButton>(w, "backupButton")); });
    EXPECT_FALSE(QFileInfo::exists(bad));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("สำรองข้อมูลไม่สำเร็จ : ")));
}

// A backup the user cannot make is told in the program's own (Thai) words, the system's reason
// too, and the shop's database stays as it was.
TEST_F(DataMaintenanceTest, RefusedBackupIsToldInThai)
{
    QTemporaryDir out;
    const QString missingFolder = out.path() + QStringLiteral("/gone");
    // Root writes anywhere permissions allow nothing: the locked folder is immutable for root
    // ("Operation not permitted"), without the write permission for anyone else.
    const UnwritableFolder locked(out.path() + QStringLiteral("/locked"));
    // %1 is the folder of the target and %2 the system's reason, already in Thai; for example the
    // missing folder gives cannotWrite.arg(missingFolder, notThere).
    const QString cannotWrite
        = QStringLiteral("สำรองข้อมูลไม่สำเร็จ : เขียนแฟ้มในโฟลเดอร์ '%1' ไม่ได้ : %2");
    const QString noRight = QStringLiteral("ไม่มีสิทธิ์เข้าถึงไฟล์หรือโฟลเดอร์นี้");
    const QString notThere = QStringLiteral("ไม่พบไฟล์หรือโฟลเดอร์นี้");
    struct Case
    {
        const char *what;
        QString target;
        QString told;
        bool canRun = true;
    };
    // Cases that depend on the machine carry canRun. The /sys case runs only where /sys/kernel
    // exists, and the locked case only when the folder really refused with EPERM or EACCES.
    const Case cases[] = {
        { "the open database itself", folder.databasePath(),
            QStringLiteral("สำรองข้อมูลไม่สำเร็จ : สำรองข้อมูลทับแฟ้มฐานข้อมูลที่กำลังใช้งานอยู่ไม่ได้ '")
                + folder.databasePath() + QStringLiteral("'") },
        { "a folder that is not there", missingFolder + QStringLiteral("/copy.db"),
            cannotWrite.arg(missingFolder, notThere) },
        { "a path through a file", QStringLiteral("/dev/null/x/copy.db"),
            cannotWrite.arg(QStringLiteral("/dev/null/x"), notThere) },
        // sysfs takes no new file from anyone, root included: "Permission denied".
        { "a system folder", QStringLiteral("/sys/copy.db"),
            cannotWrite.arg(QStringLiteral("/sys"), noRight),
            QDir(QStringLiteral("/sys/kernel")).exists() },
        { "a folder that cannot be written", locked.path() + QStringLiteral("/copy.db"),
            cannotWrite.arg(locked.path(), noRight),
            locked.error() == EPERM || locked.error() == EACCES },
    };
    const qint64 products = count("tblProduct");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A case that cannot be provoked is reported on stdout and skipped, not failed.
        if (!c.canRun) {
            std::cout << "not provoked on this machine: " << c.what << std::endl;
            continue;
        }
        boxes.clear();
        files.answer(c.target);
        inWindow([&](SettingsWindow &w) { click(in<KasmoButton>(w, "backupButton")); });
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
        EXPECT_EQ(boxes.last().text, c.told) << boxes.last().text.toStdString();
    }
    // Hidden files are listed too, so a leftover temporary or partial copy in the locked folder
    // would fail the test.
    EXPECT_TRUE(QDir(locked.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(count("tblProduct"), products);
    // None of the refusals may have touched the live database's contents.
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}

// A backup aimed at a file the program keeps open while it runs, by whatever path reaches it, is
// refused in Thai before anything is written: the live file, the engine's log and index beside it
// and the lock keep their bytes, no file appears, no success is told. An ordinary target still
// backs up.
TEST_F(DataMaintenanceTest, BackupNeverGoesOverAFileTheProgramKeepsOpen)
{
    // Its destructor restores the working folder and releases the program lock on every way out of
    // the test, including an early return from a failed ASSERT.
    struct BackToStart
    {
        QString folder = QDir::currentPath();
        ~BackToStart()
        {
            QDir::setCurrent(folder);
            InstanceLock::program().unlock();
        }
    } backToStart;
    // Takes the program lock so that the lock file exists and is one of the files the refusals
    // protect.
    ASSERT_TRUE(InstanceLock::program().tryLock());
    const QString data = folder.path() + QStringLiteral("/data");
    const QString live = folder.databasePath();
    const QString lockFile = data + QStringLiteral("/Ksmdata.lock");
    ASSERT_EQ(InstanceLock::programLockPath(), lockFile);
    const QStringList inUse = { live, live + QStringLiteral("-wal"), live + QStringLiteral("-shm"),
        live + QStringLiteral("-journal"), lockFile };
    // The write-ahead log must hold data, so an overwrite would change bytes that the snapshot can
    // see.
    ASSERT_TRUE(QFileInfo(live + QStringLiteral("-wal")).size() > 0) << "a log with sales in it";
    // The -journal file must not exist, so its cases target a missing file and its symlink
    // dangles; the refusal must hold even then.
    ASSERT_FALSE(QFileInfo::exists(live + QStringLiteral("-journal")));

    QTemporaryDir out;
    const QString o = out.path() + QLatin1Char('/');
    struct Case
    {
        QString what;
        QString target;
        bool liveFile = false;
    };
    QList<Case> cases;
    const QStringList names = { QStringLiteral("Ksmdata.db-wal"), QStringLiteral("Ksmdata.db-shm"),
        QStringLiteral("Ksmdata.db-journal"), QStringLiteral("Ksmdata.lock") };
    ASSERT_TRUE(QFile::link(data, o + QStringLiteral("datalink")));
    for (const QString &name : names) {
        const QString link = o + name + QStringLiteral("-link.db");
        // One symlink per name, pointing at the file in data; the -journal link dangles because
        // that file is absent.
        ASSERT_TRUE(QFile::link(data + QLatin1Char('/') + name, link)); // -journal: dangling
        cases << Case { name, data + QLatin1Char('/') + name }
              << Case { name + QStringLiteral(" through a symlink"), link }
              << Case { name + QStringLiteral(" through a symlinked folder"),
                     o + QStringLiteral("datalink/") + name }
              << Case { name + QStringLiteral(" by a relative path with .."),
                     QStringLiteral("../../data/") + name };
    }
    // Hard links are needed only for the database file and its log. The one to the database file
    // must be refused with the live-database text.
    for (const QString &name : { QStringLiteral("Ksmdata.db"), QStringLiteral("Ksmdata.db-wal") }) {
        const QString hard = o + name + QStringLiteral("-hard.db");
        // ::link creates a hard link, which QFile::link cannot do, and returns 0 on success.
        ASSERT_EQ(::link(QFile::encodeName(data + QLatin1Char('/') + name).constData(),
                      QFile::encodeName(hard).constData()),
            0);
        cases << Case { name + QStringLiteral(" through a hard link"), hard,
            name == QLatin1String("Ksmdata.db") };
    }
    // Four names times four paths, two hard links and this last case make 19 cases.
    cases << Case { QStringLiteral("the live file through a symlink"),
        o + QStringLiteral("datalink/Ksmdata.db"), true };

    // Relative paths start in the pictures' folder, two levels under the program folder.
    ASSERT_TRUE(QDir::setCurrent(data + QStringLiteral("/pic")));
    // Records the bytes of each in-use file ("(none)" when it cannot be read, such as the absent
    // -journal) and the entry lists of the data and output folders. A new file in either folder or
    // any changed byte shows up.
    const auto snapshot = [&] {
        std::map<QString, QByteArray> bytes;
        for (const QString &file : inUse) {
            QFile f(file);
            bytes[file] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
        }
        for (const QString &dir : { data, out.path() })
            bytes[dir] = QDir(dir)
                             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                 | QDir::NoDotAndDotDot)
                             .join(QLatin1Char('|'))
                             .toUtf8();
        return bytes;
    };
    const QString inUseRefusal
        = QStringLiteral("สำรองข้อมูลไม่สำเร็จ : สำรองข้อมูลทับแฟ้มที่โปรแกรมใช้อยู่ขณะทำงานไม่ได้ '%1'");
    const QString liveRefusal
        = QStringLiteral("สำรองข้อมูลไม่สำเร็จ : สำรองข้อมูลทับแฟ้มฐานข้อมูลที่กำลังใช้งานอยู่ไม่ได้ '%1'");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        boxes.clear();
        files.answer(c.target);
        std::map<QString, QByteArray> before, after;
        // The snapshots are taken inside the open window just before and after the click, so they
        // measure only what the backup did.
        inWindow([&](SettingsWindow &w) {
            before = snapshot();
            click(in<KasmoButton>(w, "backupButton"));
            after = snapshot();
        });
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
        // The text quotes the target exactly as the dialog returned it. For example,
        // "../../data/Ksmdata.lock" is shown as typed, not resolved.
        EXPECT_EQ(boxes.last().text, (c.liveFile ? liveRefusal : inUseRefusal).arg(c.target))
            << boxes.last().text.toStdString();
        // after[file] inserts an empty entry for a key it lacks, so a file that vanished compares
        // unequal to its recorded content.
        for (const auto &[file, content] : before)
            EXPECT_TRUE(after[file] == content) << file.toStdString() << " changed";
    }
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
    EXPECT_EQ(count("tblProduct"), 4);

    // Beside them, an ordinary name backs up.
    boxes.clear();
    // A different name in the same data folder is not refused, so the checks above go by which
    // file is reached, not by the folder.
    files.answer(data + QStringLiteral("/Ksmdata-copy.db"));
    inWindow([&](SettingsWindow &w) { click(in<KasmoButton>(w, "backupButton")); });
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
    {
        Connection copy;
        copy.open(data + QStringLiteral("/Ksmdata-copy.db"));
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT count(*) FROM tblProduct")).toInt(), 4);
    }
}

TEST_F(DataMaintenanceTest, CompactShrinksTheFileAndShowsTheCheck)
{
    {
        Transaction t(db());
        // 2990 rows of 300-character names in one transaction grow the file. Deleting them leaves
        // free pages that only a compact can give back.
        for (int pk = 10; pk < 3000; ++pk)
            db().execute(
                QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname) VALUES (?1, ?2, ?3)"),
                { pk, QStringLiteral("X%1").arg(pk), QString(300, QLatin1Char('n')) });
        t.commit();
    }
    sql(QStringLiteral("DELETE FROM tblProduct WHERE PK >= 10"));
    // The TRUNCATE checkpoint moves the log into the main file and empties the log, so the size
    // measured next is the main file's full size.
    db().executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const qint64 before = QFileInfo(folder.databasePath()).size();
    QString tip;
    inWindow([&](SettingsWindow &w) {
        tip = in<KasmoButton>(w, "compactButton")->toolTip();
        click(in<KasmoButton>(w, "compactButton"));
    });
    // The compact must at least halve the main file.
    EXPECT_LT(QFileInfo(folder.databasePath()).size() * 2, before);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    // The report ends with the integrity check's result, "(ok)".
    EXPECT_TRUE(boxes.last().text.endsWith(QStringLiteral("(ok)")));
    EXPECT_EQ(count("tblProduct"), 4);
    EXPECT_EQ(tip, QStringLiteral(" ควรทำอย่างน้อยเดือนละครั้ง "));
}

// The frame's settings tab over the sale page: a drawer saved in the window is in force on the
// open sale page as soon as the window closes.
TEST_F(DataMaintenanceTest, ClosingOverTheSalePageMakesItReadItsSwitches)
{
    // Sets counter row 6 so that the drawer starts switched off; the assert below depends on this.
    sql(QStringLiteral("UPDATE tblNumber SET numA = 0, numMon = '0' WHERE nPK = 6"));
    registerAppWindows();
    MainFrame *frame = MainFrame::showFrame();
    ASSERT_NE(frame, nullptr);
    click(control(frame, "saleTab"));
    auto *page = WindowRegistry::find<SalePage>();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->drawer().on);

    PtyPair pty;
    ASSERT_TRUE(pty.valid());
    const QString missing = folder.path() + QStringLiteral("/no-such-port");
    // Only port 2 maps to a terminal that exists, and every other number maps to a missing path.
    // The port list is expected to offer exactly that one port.
    CashDrawer::setDeviceMapper([&](int n) { return n == 2 ? pty.slavePath() : missing; });
    // Runs once the settings window appears, before the click that opened it returns.
    dialogs.then([&](QDialog *d) {
        auto *w = qobject_cast<SettingsWindow *>(d);
        ASSERT_NE(w, nullptr);
        tick(in<QCheckBox>(*w, "drawerCheck"));
        ASSERT_EQ(in<QComboBox>(*w, "drawerPortList")->count(), 1);
        click(in<QPushButton>(*w, "saveDrawerButton"));
        // Saving inside the window must not yet change the sale page's drawer.
        EXPECT_FALSE(page->drawer().on) << "read again only when the window closes";
    });
    click(control(frame, "settingsTab"));
    // Delivers pending deferred deletions before the checks, so any deleteLater from the closing
    // window has already run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page->drawer().on);
    // The page now holds the switch and the port saved in the window.
    EXPECT_EQ(page->drawer().port, QStringLiteral("2"));

    // The frame takes its page with it.
    deleteLoadedWindows();
}

} // namespace

namespace {

// Every control inside the window, no two overlapping, every caption whole.
TEST_F(DataMaintenanceTest, LayoutKeepsEveryControlWholeAndApart)
{
    inWindow([&](SettingsWindow &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("ตั้งค่าโปรแกรม"));
        EXPECT_EQ(in<QLabel>(w, "headerLabel")->text(), QStringLiteral("รายละเอียดการตั้งค่า"));
        EXPECT_EQ(in<KasmoButton>(w, "clearHistoryButton")->Caption(),
            QStringLiteral("&ล้างข้อมูล ข้อมูลย้อนหลัง    "));
        EXPECT_EQ(in<KasmoButton>(w, "zeroNegativeStockButton")->Caption(),
            QStringLiteral("        &ปรับสินค้าคงเหลือ          ติดลบทั้งหมดให้ = 0"));
        // Each of the 27 controls is compared with every other one, so any overlap is reported
        // with both accessible names.
        const QList<QWidget *> controls = { in<KasmoButton>(w, "receiptSetUpButton"),
            in<KasmoButton>(w, "labelsButton"), in<KasmoButton>(w, "userAccountsButton"),
            in<QLabel>(w, "databaseLabel"), in<QLabel>(w, "drawerLabel"),
            in<QCheckBox>(w, "drawerCheck"), in<QComboBox>(w, "drawerPortList"),
            in<QPushButton>(w, "testDrawerButton"), in<QPushButton>(w, "saveDrawerButton"),
            in<KasmoButton>(w, "compactButton"), in<KasmoButton>(w, "backupButton"),
            in<KasmoButton>(w, "zeroNegativeStockButton"), in<KasmoButton>(w, "clearSalesButton"),
            in<KasmoButton>(w, "clearHistoryButton"), in<KasmoButton>(w, "deleteAllButton"),
            in<QTreeWidget>(w, "unitList"), in<QTreeWidget>(w, "groupList"),
            in<QTreeWidget>(w, "placeList"), in<QLineEdit>(w, "unitBox"),
            in<QLineEdit>(w, "groupBox"), in<QLineEdit>(w, "placeBox"),
            in<QPushButton>(w, "renameUnitButton"), in<QPushButton>(w, "renameGroupButton"),
            in<QPushButton>(w, "renamePlaceButton"), in<QPushButton>(w, "deleteUnitButton"),
            in<QPushButton>(w, "deleteGroupButton"), in<QPushButton>(w, "deletePlaceButton") };
        for (QWidget *c : controls) {
            // Each control's geometry must lie inside the window's rectangle, so no control is cut
            // off at an edge.
            EXPECT_TRUE(w.rect().contains(c->geometry())) << c->metaObject()->className();
            for (QWidget *other : controls) {
                if (other != c) {
                    EXPECT_FALSE(c->geometry().intersects(other->geometry()))
                        << c->accessibleName().toStdString() << " / "
                        << other->accessibleName().toStdString();
                }
            }
        }
        for (QPushButton *b :
            { in<QPushButton>(w, "testDrawerButton"), in<QPushButton>(w, "saveDrawerButton"),
                in<QPushButton>(w, "renameUnitButton"), in<QPushButton>(w, "deleteUnitButton"),
                in<QPushButton>(w, "deleteGroupButton"), in<QPushButton>(w, "deletePlaceButton") })
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 12, b->width())
                << b->text().toStdString();
        EXPECT_LE(in<QCheckBox>(w, "drawerCheck")->sizeHint().width(),
            in<QCheckBox>(w, "drawerCheck")->width());
        for (QWidget *c :
            QList<QWidget *> { in<QTreeWidget>(w, "unitList"), in<QLineEdit>(w, "unitBox"),
                in<QComboBox>(w, "drawerPortList"), in<KasmoButton>(w, "deleteAllButton") })
            EXPECT_FALSE(c->accessibleName().isEmpty());
        saveScreenshot(w.grab(), QStringLiteral("setting.png"));
    });
}

} // namespace

// Esc closes the window whichever control has the focus, an owner-drawn button included; the
// button keeps only its own keys, so an arrow moves the focus on and the window stays.
TEST_F(DataMaintenanceTest, EscClosesTheWindowFromAFocusedButton)
{
    // Counts the visible, enabled buttons once. Each one then gets a freshly opened window,
    // because Esc closes it.
    int buttons = 0;
    inWindow([&](SettingsWindow &s) {
        for (KasmoButton *b : s.findChildren<KasmoButton *>())
            buttons += b->isVisible() && b->isEnabled() ? 1 : 0;
    });
    ASSERT_GT(buttons, 0);
    for (int i = 0; i < buttons; ++i) {
        SCOPED_TRACE(i);
        inWindow([&](SettingsWindow &s) {
            QList<KasmoButton *> shown;
            for (KasmoButton *b : s.findChildren<KasmoButton *>())
                if (b->isVisible() && b->isEnabled())
                    shown << b;
            // The count must match the first opening, so index i refers to the same button in
            // every window.
            ASSERT_EQ(shown.size(), buttons);
            s.activateWindow();
            shown[i]->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), shown[i]);
            // Right arrow is not one of the button's own keys: focus moves to another control and
            // the window stays open.
            QTest::keyClick(shown[i], Qt::Key_Right);
            EXPECT_TRUE(s.isVisible());
            EXPECT_NE(QApplication::focusWidget(), shown[i]);
            shown[i]->setFocus();
            // Esc on the same focused button must close the whole window; the button's object name
            // appears in the failure message.
            QTest::keyClick(shown[i], Qt::Key_Escape);
            EXPECT_FALSE(s.isVisible()) << qPrintable(shown[i]->objectName());
        });
    }
}
