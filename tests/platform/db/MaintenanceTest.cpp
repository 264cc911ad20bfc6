/*
 * Checks that DbMaintenance::backup and DbMaintenance::compact work on a database opened fresh in
 * a temporary program folder before each test. Each test fills tblProduct through addProducts and
 * calls backup or compact on the fixture's connection. It then checks the files left in a
 * temporary output folder, the row counts on both sides and that the connection is out of any
 * transaction. A backup must replace an older file under the chosen name only when it succeeds and
 * leave no other file beside it. A refusal or a failure must leave the folder and the open
 * database as they were.
 */
#include "platform/db/Maintenance.h"
#include "platform/db/Connection.h"
#include "support/TempProgramFolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class MaintenanceTest : public ::testing::Test
{
protected:
    // Inserts keys from to from + count - 1, each with a Thai name padded by nameLength 'x'
    // characters, so a caller sets how big the file grows. All the inserts go in one transaction
    // that is committed once.
    void addProducts(int from, int count, int nameLength = 40)
    {
        Transaction t(db);
        for (int pk = from; pk < from + count; ++pk)
            db.execute(
                QStringLiteral("INSERT INTO tblProduct (PK, PDsn, PDname) VALUES (?1, ?2, ?3)"),
                { pk, QStringLiteral("P%1").arg(pk),
                    QStringLiteral("สินค้า %1 ").arg(pk) + QString(nameLength, QLatin1Char('x')) });
        t.commit();
    }
    static qint64 rows(Connection &c, const char *table)
    {
        return c.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))
            .toLongLong();
    }
    QStringList filesIn(const QString &dir) const
    {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The members are built in this order and destroyed in reverse, so db is closed before the
    // folder holding its file goes away.
    TempProgramFolder folder;
    Connection db;
    QTemporaryDir out;

    void SetUp() override { db.open(folder.databasePath()); }
};

TEST_F(MaintenanceTest, BackupIsAWholeDatabaseAndTheConnectionKeepsWorking)
{
    addProducts(1, 500);
    db.execute(QStringLiteral("INSERT INTO tblLog (Ldate, Ldate2, Lno) VALUES ('2026-01-02 "
                              "10:00:00', '2026-01-02', 'INV-690100001')"));
    const QString target = out.path() + QStringLiteral("/สำรอง.db");
    // An older file under the chosen name is replaced.
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a database");
    }
    // The target already holds bytes that are not a database, and the copy must take their place.
    DbMaintenance::backup(db, target);

    // The program goes on selling on its own connection, which the copy does not see.
    db.execute(QStringLiteral("INSERT INTO tblLog (Ldate, Ldate2, Lno) VALUES ('2026-01-02 "
                              "10:01:00', '2026-01-02', 'INV-690100002')"));
    EXPECT_FALSE(db.inTransaction());

    Connection copy;
    copy.open(target);
    for (const char *table : { "tblProduct", "tblLog", "tblUser", "tblNumber", "tblNub",
             "tblSetPrint", "tblSetBarcode" })
        EXPECT_EQ(rows(copy, table), rows(db, table) - (QLatin1String(table) == "tblLog")) << table;
    EXPECT_EQ(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT PDname FROM tblProduct WHERE PK = 250")),
        db.scalar(QStringLiteral("SELECT PDname FROM tblProduct WHERE PK = 250")));
    copy.close();
    // Only the copy is left in the folder: no temporary name.
    EXPECT_EQ(filesIn(out.path()), QStringList { QStringLiteral("สำรอง.db") });
}

TEST_F(MaintenanceTest, FailedBackupLeavesNoPartialFileUnderTheChosenName)
{
    // 4000 rows of over 400 characters go well past the 256 KiB limit set below, so the copy fails
    // partway through.
    addProducts(1, 4000, 400); // a few megabytes
    const QString target = out.path() + QStringLiteral("/backup.db");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("yesterday's copy");
    }
    // A full disk in the middle of the copy: writes past 256 KiB fail.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the later setrlimit can raise it
    // back.
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    try {
        DbMaintenance::backup(db, target);
    } catch (const DbError &e) {
        threw = true;
        // The size limit makes the system say "File too large" (EFBIG): told in Thai, after
        // the engine's own sentence.
        EXPECT_EQ(e.text(), QStringLiteral("อ่านหรือเขียนแฟ้มฐานข้อมูลไม่ได้ : ไฟล์ใหญ่เกินกว่าที่ดิสก์นี้จะเก็บได้"));
    }
    // The limit and the handler are restored before the first ASSERT below, so a failed assertion
    // cannot leave them in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("yesterday's copy"));
    EXPECT_EQ(filesIn(out.path()), QStringList { QStringLiteral("backup.db") });
    EXPECT_EQ(rows(db, "tblProduct"), 4000) << "the open database is untouched";
}

TEST_F(MaintenanceTest, RefusalsChangeNothing)
{
    struct Case
    {
        const char *what;
        std::function<void()> run;
    };
    const QString missingFolder = out.path() + QStringLiteral("/no/such/folder/copy.db");
    // Every case must throw DbError and leave no transaction open, including the two that open a
    // Transaction themselves and never commit it.
    const Case cases[] = {
        { "a folder that does not exist", [&] { DbMaintenance::backup(db, missingFolder); } },
        { "the open database itself", [&] { DbMaintenance::backup(db, folder.databasePath()); } },
        { "the engine's log beside it",
            [&] { DbMaintenance::backup(db, folder.databasePath() + QStringLiteral("-wal")); } },
        { "a file the caller keeps open",
            [&] {
                const QString lock = out.path() + QStringLiteral("/Ksmdata.lock");
                // The third argument lists files the caller holds open; a target named in it is
                // refused.
                DbMaintenance::backup(db, lock, { lock });
            } },
        { "a backup inside a transaction",
            [&] {
                Transaction t(db);
                DbMaintenance::backup(db, out.path() + QStringLiteral("/t.db"));
            } },
        { "a compact inside a transaction",
            [&] {
                Transaction t(db);
                DbMaintenance::compact(db);
            } },
    };
    addProducts(1, 3);
    for (const Case &c : cases) {
        EXPECT_THROW(c.run(), DbError) << c.what;
        EXPECT_FALSE(db.inTransaction()) << c.what;
    }
    // No case may write anything into out, not even the t.db asked for inside a transaction.
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    EXPECT_EQ(rows(db, "tblProduct"), 3);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}

TEST_F(MaintenanceTest, CompactShrinksAFileWithDeletedRowsAndReportsTheCheck)
{
    addProducts(1, 3000, 300);
    db.execute(QStringLiteral("DELETE FROM tblProduct WHERE PK > 100"));
    // The TRUNCATE checkpoint moves every page into the main file, so its size measured next
    // reflects all 3000 rows.
    db.executeScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const qint64 before = QFileInfo(folder.databasePath()).size();

    EXPECT_EQ(DbMaintenance::compact(db), QStringLiteral("ok"));

    const qint64 after = QFileInfo(folder.databasePath()).size();
    // From 3000 rows of about 300 characters down to 100 rows, the file must shrink to less than a
    // third of its size.
    EXPECT_LT(after * 3, before) << before << " -> " << after;
    EXPECT_EQ(rows(db, "tblProduct"), 100);
    EXPECT_FALSE(db.inTransaction());
    // Still the durable journal, and still writable.
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), "wal");
    addProducts(101, 1);
    EXPECT_EQ(rows(db, "tblProduct"), 101);
}

} // namespace
