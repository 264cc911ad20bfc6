/*
 * Tests for Connection and the types around it: Recordset, RowWriter, Transaction, DbError and the
 * LIKE helpers. Each fixture test gets a fresh TempProgramFolder with an already open Connection,
 * and its assertions depend on seeded rows. tblNub starts with one row whose nPK is not 1,
 * tblNumber has rows nPK 1 and 2 with numA 0 at nPK 2, tblUser has PK 1, and tblProduct is empty.
 * Failures are checked through DbError's engine code, its text and the single log line each engine
 * failure writes. The ConnectionRefusal test makes the engine refuse writes for outside reasons,
 * then removes each reason and writes again.
 */
#include "platform/db/Connection.h"
#include "platform/db/RowWriter.h"
#include "platform/db/TextMatch.h"
#include "support/CapturedLog.h"
#include "support/PowerCutVfs.h"
#include "support/TempProgramFolder.h"
#include "support/ThaiText.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

// Fixture whose folder member must stay declared before db: members initialise in declaration
// order, so the reference binds only after the folder and its connection exist.
class ConnectionTest : public ::testing::Test
{
protected:
    TempProgramFolder folder;
    Connection &db = folder.db();
};

TEST_F(ConnectionTest, EveryColumnKindRoundTripsThaiIncluded)
{
    // Builds one row column by column and inserts it on insert(). QVariant() stands for SQL NULL.
    RowWriter(db, "tblProduct")
        .set("PK", 7)
        .set("PDsn", "885001")
        .set("PDname", QStringLiteral(" น้ำดื่ม 600 มล."))
        .set("PDdes", QStringLiteral("ขวด"))
        .set("PDvalue", -2)
        .set("PDsell", 12.5)
        .set("PSong", true)
        .set("PNumSong", QVariant())
        .insert();
    Recordset rs = db.query("SELECT * FROM tblProduct WHERE PK=?", { 7 });
    ASSERT_FALSE(rs.eof());
    // Exact comparison, so the leading space in the stored name must survive the round trip
    // untrimmed.
    EXPECT_EQ(rs.text("PDname"), QStringLiteral(" น้ำดื่ม 600 มล."));
    EXPECT_EQ(rs.integer("PDvalue"), -2);
    EXPECT_DOUBLE_EQ(rs.real("PDsell"), 12.5);
    EXPECT_TRUE(rs.boolean("PSong"));
    EXPECT_TRUE(rs.isNull("PNumSong"));
    // A NULL column reads back as empty text rather than failing.
    EXPECT_EQ(rs.text("PNumSong"), "");
    EXPECT_EQ(rs.integer("pnumsong"), 0); // field names match without regard to case
    // The key is unique, so one step past the only row must reach eof.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    const QDateTime t(QDate(2026, 12, 8), QTime(23, 5, 9));
    // The QDateTime must be stored as text in the form yyyy-MM-dd HH:mm:ss, with no T separator
    // and no fraction, as the check below reads it back.
    RowWriter(db, "tblRMoney")
        .set("rMoney", 20.0)
        .set("rTime", t)
        .set("rUser", "Admin")
        .set("rNo", "INV-691200001")
        .insert();
    // lastInsertId names the row just inserted, because the insert gave no PK.
    EXPECT_EQ(db.scalar("SELECT rTime FROM tblRMoney WHERE PK=?", { db.lastInsertId() }).toString(),
        "2026-12-08 23:05:09");
}

TEST_F(ConnectionTest, UserNamesMatchWithoutRegardToCase)
{
    // The search binds an upper-case name and still finds PK 1, so the UID column must compare
    // without regard to case.
    EXPECT_EQ(db.scalar("SELECT PK FROM tblUser WHERE UID=?", { "ADMIN" }).toInt(), 1);
}

TEST_F(ConnectionTest, ApostrophesTravelAsParameters)
{
    // Quotes, a semicolon and a comment marker all go in as a bound value. They must be stored
    // verbatim, and tblNub must still exist.
    const QString name = QStringLiteral("O'Brien's \"best\"; DROP TABLE tblNub; --");
    db.execute("INSERT INTO tblNub (nPK, nName) VALUES (?, ?)", { 5, name });
    EXPECT_EQ(db.scalar("SELECT nName FROM tblNub WHERE nName=?", { name }).toString(), name);
    // Two rows: the seeded one plus this insert.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM tblNub").toInt(), 2);
}

TEST_F(ConnectionTest, RolledBackTransactionLeavesNothing)
{
    {
        // Leaving the scope without commit must roll back both the insert and the update.
        Transaction tx(db);
        db.execute("INSERT INTO tblNub (nPK, nName) VALUES (1, 'box')");
        db.execute("UPDATE tblNumber SET numA=99 WHERE nPK=2");
    } // no commit
    // Only the seeded row remains, and numA below is still its seeded 0.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM tblNub").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT numA FROM tblNumber WHERE nPK=2").toInt(), 0);

    Transaction tx(db);
    db.execute("INSERT INTO tblNub (nPK, nName) VALUES (1, 'box')");
    tx.commit();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM tblNub").toInt(), 2);
}

TEST_F(ConnectionTest, FailureInsideTransactionRollsBackAndCarriesEngineText)
{
    // The second insert repeats nPK 1 and throws. During unwinding the Transaction destructor
    // rolls back the first insert as well.
    try {
        Transaction tx(db);
        db.execute("INSERT INTO tblNub (nPK, nName) VALUES (1, 'box')");
        db.execute("INSERT INTO tblNub (nPK, nName) VALUES (1, 'again')");
        tx.commit();
        FAIL() << "a duplicate key must fail";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
    // The count is back to the seeded row, and no transaction is left open after the throw.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM tblNub").toInt(), 1);
    EXPECT_FALSE(db.inTransaction());
}

// A sum beyond 64-bit whole numbers is known by what the engine reported, never by what a
// text starts with; each failure the engine reports writes one line to the log, where it is
// raised, and finding a failure's Thai text writes none.
TEST_F(ConnectionTest, EngineFailuresAreKnownByWhatTheEngineReportedAndLoggedOnce)
{
    // A temporary table holding the largest 64-bit integer and 1, so sum() over it overflows and
    // the engine reports integer overflow.
    db.execute("CREATE TEMP TABLE counts (n INTEGER PRIMARY KEY)");
    db.execute("INSERT INTO counts VALUES (9223372036854775807), (1)");
    const struct
    {
        const char *what;
        std::function<void()> fail;
        QString engineWords;
        bool sumOverflowed;
    } cases[] = {
        { "a sum beyond 64 bits", [&] { db.scalar("SELECT sum(n) FROM counts"); },
            QStringLiteral("integer overflow"), true },
        { "a statement it cannot prepare", [&] { db.query("SELECT * FROM missing"); },
            QStringLiteral("no such table: missing"), false },
        { "a write it refuses", [&] { db.execute("INSERT INTO counts VALUES (1)"); },
            QStringLiteral("UNIQUE constraint failed: counts.n"), false },
        { "a script it refuses", [&] { db.executeScript("DELETE FROM missing;"); },
            QStringLiteral("no such table: missing"), false },
    };
    // Each case runs with its own CapturedLog. The log check expects exactly one line, carrying
    // the engine's numeric code and words.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CapturedLog log;
        try {
            c.fail();
            ADD_FAILURE() << "the engine did not refuse";
        } catch (const DbError &e) {
            EXPECT_EQ(e.sumOverflowed(), c.sumOverflowed);
            EXPECT_EQ(e.text(), DbError::engineText(e.code(), c.engineWords));
            EXPECT_EQ(CapturedLog::program(),
                QStringList { QStringLiteral("kasmo.db: engine result %1 %2")
                                  .arg(e.code())
                                  .arg(c.engineWords) });
        }
    }

    // Building texts and DbErrors by hand must log nothing.
    CapturedLog log;
    EXPECT_EQ(DbError::engineText(SQLITE_ERROR, QStringLiteral("integer overflow")),
        DbError::sumOverflowText());
    // A DbError made from the overflow text, with or without trailing words, is not flagged as an
    // overflow. Only an engine report sets that flag.
    EXPECT_FALSE(DbError(DbError::sumOverflowText()).sumOverflowed());
    EXPECT_FALSE(DbError(DbError::sumOverflowText() + QStringLiteral(" (2569)")).sumOverflowed());
    EXPECT_EQ(CapturedLog::program(), QStringList());
}

TEST_F(ConnectionTest, MaxOverAnEmptyTableIsNull)
{
    // An aggregate over an empty table still yields one row holding NULL, giving a valid but null
    // QVariant.
    const QVariant v = db.scalar("SELECT Max(PK) FROM tblProduct");
    EXPECT_TRUE(v.isValid());
    EXPECT_TRUE(v.isNull());
    // A query that returns no row gives an invalid QVariant. Callers use this to tell "no row"
    // apart from "NULL value".
    EXPECT_FALSE(db.scalar("SELECT PK FROM tblProduct").isValid()); // no row at all
}

TEST_F(ConnectionTest, StatementHookCanInjectAFailure)
{
    // The hook receives each statement's SQL before it runs, and a DbError thrown from it aborts
    // the statement.
    Connection::setStatementHook([](const QString &sql) {
        if (sql.startsWith("UPDATE"))
            throw DbError("injected");
    });
    EXPECT_THROW(db.execute("UPDATE tblNumber SET numA=1 WHERE nPK=1"), DbError);
    // An empty function clears the hook. The same update then runs and reports one affected row.
    Connection::setStatementHook({});
    EXPECT_EQ(db.execute("UPDATE tblNumber SET numA=1 WHERE nPK=1"), 1);
}

TEST(ConnectionOpen, MissingOrBrokenFileRaisesWithText)
{
    QTemporaryDir dir;
    Connection c;
    try {
        // The data folder does not exist. The open must fail, leave the connection closed and
        // create no file.
        c.open(dir.path() + "/data/Ksmdata.db");
        FAIL();
    } catch (const DbError &e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
    EXPECT_FALSE(c.isOpen());
    EXPECT_FALSE(QFile::exists(dir.path() + "/data/Ksmdata.db")); // never created

    QFile junk(dir.path() + "/junk.db");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are not a database file. The same Connection object is reused after its
    // first failed open.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_THROW(c.open(junk.fileName()), DbError);
    EXPECT_FALSE(c.isOpen());
}

TEST(ConnectionOpen, ReadOnlyFileIsRefused)
{
    // Root ignores permission bits, so the refusal cannot be observed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes to read-only files";
    TempProgramFolder folder;
    // Owner-read only, so opening for writing must be refused with a Thai message containing this
    // phrase.
    ASSERT_TRUE(QFile::setPermissions(folder.databasePath(), QFile::ReadOwner | QFile::ReadUser));
    Connection c;
    try {
        c.open(folder.databasePath());
        FAIL() << "a read-only file must not open";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("อ่านอย่างเดียว")));
    }
    EXPECT_FALSE(c.isOpen());
}

TEST(ConnectionOpen, UsesDurableWriteAheadLog)
{
    TempProgramFolder folder;
    Connection &c = folder.db();
    // The journal mode is read back as text, and case is ignored when comparing it.
    EXPECT_EQ(c.scalar("PRAGMA journal_mode").toString().toLower(), "wal");
    EXPECT_EQ(c.scalar("PRAGMA synchronous").toInt(), 2); // FULL
}

TEST_F(ConnectionTest, LikeContainsMatchesTypedTextLiterally)
{
    const struct
    {
        const char *stored;
        const char *typed;
        bool found;
    } cases[] = {
        { "A_1", "A_1", true }, { "AB1", "A_1", false }, { "50% off", "50%", true },
        { "500 off", "50%", false }, { "a\\b", "a\\b", true }, { "ab", "a\\b", false },
        { "Coffee", "FFE", true }, // ASCII letters compare without regard to case
    };
    for (const auto &c : cases) {
        // kLikeEscape adds the escape clause, and likeContains makes _, % and backslash in the
        // typed text literal. So A_1 must not match AB1, and 50% must not match 500.
        const QVariant hit = db.scalar(QStringLiteral("SELECT 1 WHERE ? LIKE ?") + kLikeEscape,
            { QString::fromUtf8(c.stored), likeContains(QString::fromUtf8(c.typed)) });
        // A returned row, a valid QVariant, means the pattern matched.
        EXPECT_EQ(hit.isValid(), c.found) << c.stored << " / " << c.typed;
    }
}

TEST_F(ConnectionTest, ThaiCollationPutsLeadingVowelsInDictionaryOrder)
{
    db.executeScript(QStringLiteral("CREATE TEMP TABLE n(t TEXT);"));
    for (const char *t : { "ไข่ไก่", "กาแฟ", "เกลือ", "ขนม" })
        db.execute(QStringLiteral("INSERT INTO n VALUES (?)"), { QString::fromUtf8(t) });
    // Plain code-point order would put the words starting with the vowels เ and ไ last, after ขนม.
    // THAI collation places เกลือ among the ก words and ไข่ไก่ among the ข words.
    Recordset rs = db.query(QStringLiteral("SELECT t FROM n ORDER BY t COLLATE THAI"));
    QStringList order;
    for (; !rs.eof(); rs.moveNext())
        order << rs.text("t");
    EXPECT_EQ(order.join(','), QStringLiteral("กาแฟ,เกลือ,ขนม,ไข่ไก่"));
}

TEST_F(ConnectionTest, StatementsRunAgainAreReusedWithFreshBindings)
{
    // Numbered parameters, so every run binds the same two slots.
    const QString insert = QStringLiteral("INSERT INTO tblNub (nPK, nName) VALUES (?1, ?2)");
    const QString find = QStringLiteral("SELECT nName FROM tblNub WHERE nPK = ?1");
    db.execute(insert, { 10, QStringLiteral("ชิ้น") });
    // The 49 inserts that follow reuse the one cached statement, so the prepared count must not
    // move.
    const int prepared = db.statementsPrepared();
    for (int k = 11; k < 60; ++k)
        db.execute(insert, { k, QStringLiteral("u%1").arg(k) });
    EXPECT_EQ(db.statementsPrepared(), prepared) << "one insert, prepared once";

    // Every run sees its own values, and a failed run leaves the statement usable.
    EXPECT_EQ(db.scalar(find, { 10 }), QStringLiteral("ชิ้น"));
    EXPECT_EQ(db.scalar(find, { 59 }), QStringLiteral("u59"));
    EXPECT_FALSE(db.scalar(find, { 99 }).isValid());
    EXPECT_THROW(db.execute(insert, { 10, QStringLiteral("again") }), DbError);
    // With the second value absent, the run is refused rather than reusing a value bound by an
    // earlier run.
    EXPECT_THROW(db.execute(insert, { 61 }), DbError) << "a missing value is refused";
    db.execute(insert, { 60, QStringLiteral("u60") });
    EXPECT_EQ(db.scalar(find, { 60 }), QStringLiteral("u60"));

    // The same text while its statement is still open gets a statement of its own.
    Recordset outer = db.query(find, { 10 });
    Recordset inner = db.query(find, { 11 });
    EXPECT_EQ(outer.text(0), QStringLiteral("ชิ้น"));
    EXPECT_EQ(inner.text(0), QStringLiteral("u11"));
    inner.close();
    outer.close();

    // A kept statement holds no lock: another connection can write at once.
    Connection other;
    other.open(folder.databasePath());
    // 51 rows are deleted: nPK 10, 11 through 59 and 60. The delete from a second connection
    // succeeds at once, so the cached statements hold no lock.
    EXPECT_EQ(other.execute(QStringLiteral("DELETE FROM tblNub WHERE nPK >= 10")), 51);
}

// A write the engine refuses for a reason outside the program (another program holding the
// write lock, a full disk, the file moved away) is told in Thai, through a transaction as
// through a single statement; the write goes through once the reason is gone.
TEST(ConnectionRefusal, WritesTheEngineRefusesAreToldInThai)
{
    enum class Cause { WriteLockHeld, DiskFull, FileRenamed, FileRemoved };
    const struct
    {
        Cause cause;
        const char *name;
        int code;
    } cases[] = {
        { Cause::WriteLockHeld, "write lock held", SQLITE_BUSY },
        { Cause::DiskFull, "disk full", SQLITE_FULL },
        { Cause::FileRenamed, "file renamed", SQLITE_READONLY_DBMOVED },
        { Cause::FileRemoved, "file removed", SQLITE_READONLY_DBMOVED },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The VFS is installed before the folder and connection are made, and uninstalled only at
        // the end of the iteration.
        if (c.cause == Cause::DiskFull)
            PowerCutVfs::install();
        TempProgramFolder folder;
        const QString path = folder.databasePath();
        Connection db;
        db.open(path);
        const int units = db.scalar("SELECT count(*) FROM tblNub").toInt();
        sqlite3 *other = nullptr;
        switch (c.cause) {
        case Cause::WriteLockHeld:
            // Without this, the refusal would come only after a wait.
            sqlite3_busy_timeout(db.handle(), 0); // refused at once instead of after a wait
            ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
            // BEGIN IMMEDIATE takes the write lock on the second handle and keeps it until the
            // ROLLBACK below.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            break;
        case Cause::DiskFull:
            PowerCutVfs::armDiskFull(1);
            break;
        case Cause::FileRenamed:
            // Renaming or removing the file under an open connection makes the engine report
            // SQLITE_READONLY_DBMOVED on a write.
            ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".old")));
            break;
        case Cause::FileRemoved:
            ASSERT_TRUE(QFile::remove(path));
            break;
        }
        // Each cause is tried both as a lone statement and inside a Transaction.
        const std::function<void()> writes[] = {
            [&] { db.execute("INSERT INTO tblNub (nPK, nName) VALUES (100, 'box')"); },
            [&] {
                Transaction t(db);
                db.execute("INSERT INTO tblNub (nPK, nName) VALUES (100, 'box')");
                db.execute("UPDATE tblNumber SET numA = 9 WHERE nPK = 2");
                t.commit();
            },
        };
        for (const auto &write : writes) {
            try {
                write();
                ADD_FAILURE() << "the write went through";
            } catch (const DbError &e) {
                // Only the low byte, the primary result code, is compared. This lets an extended
                // code such as SQLITE_READONLY_DBMOVED match whatever extended form is reported.
                EXPECT_EQ(e.code() & 0xff, c.code & 0xff) << e.code();
                EXPECT_TRUE(hasThai(e.text())) << e.text().toStdString();
                // Latin letters may appear only inside the codes, never in the rest of the
                // message.
                EXPECT_EQ(latinOutsideCodes(e.text()), QString()) << e.text().toStdString();
            }
            EXPECT_FALSE(db.inTransaction());
        }
        // Neither form left a change behind: the row count is unchanged and numA is still 0.
        EXPECT_EQ(db.scalar("SELECT count(*) FROM tblNub").toInt(), units);
        EXPECT_EQ(db.scalar("SELECT numA FROM tblNumber WHERE nPK = 2").toInt(), 0);

        // The reason gone, the same write goes through.
        switch (c.cause) {
        case Cause::WriteLockHeld:
            // Ending the second handle's transaction releases the write lock.
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            break;
        case Cause::DiskFull:
            PowerCutVfs::reset();
            break;
        case Cause::FileRenamed:
            ASSERT_TRUE(QFile::rename(path + QStringLiteral(".old"), path));
            break;
        case Cause::FileRemoved:
            // A removed file cannot be restored, so the retry is skipped.
            db.close();
            continue; // nothing brings it back
        }
        // The transaction form is retried once the cause is gone, and it must add exactly one row.
        writes[1]();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM tblNub").toInt(), units + 1);
        db.close();
        if (c.cause == Cause::DiskFull)
            PowerCutVfs::uninstall();
    }
}
