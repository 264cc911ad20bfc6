/*
 * Tests how the shop database is opened, checkpointed and closed, and how the shell tears down its
 * windows. Each database test makes a temporary program folder, swaps message boxes for scripted
 * ones and swaps the end-of-program hook for a counter. A failed open must then show exactly one
 * box, end the program once and leave the connection closed. Other tests check that only the idle
 * timer or the close folds the log into the file, and that files of another schema version are
 * refused without a byte written. The rest check that the signed-in user resets and that
 * registered windows each close once.
 */
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/SchemaVersion.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/Messages.h"
#include "shell/ProgramEnd.h"
#include "shell/ShopDatabase.h"
#include "shell/SignedInUser.h"
#include "support/ShellFixture.h"
#include "support/TempProgramFolder.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Records the end of the program instead of ending it.
struct EndRecorder
{
    // The hook is swapped on construction and put back on destruction, so each test sees only its
    // own end requests.
    EndRecorder()
    {
        // The returned hook is kept so the destructor can restore it for later tests.
        previous = setEndProgramHook([this] { ++ends; });
    }
    ~EndRecorder() { setEndProgramHook(previous); }
    // Stays 0 when nothing asked the program to end.
    int ends = 0;
    EndProgramHook previous;
};

// A file's bytes, to show that a refused open wrote nothing.
QByteArray contents(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so a file that is still missing also
    // compares as unchanged.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(DatabaseTest, MissingFileShowsTheErrorAndEndsTheProgram)
{
    TempProgramFolder folder;
    // With no file at the path, the open has nothing to connect to and must report it.
    QFile::remove(folder.databasePath());
    ScriptedMessageBoxes boxes;
    EndRecorder end;

    EXPECT_FALSE(ShopDatabase::open());
    ASSERT_EQ(boxes.count(), 1);
    const MessageRequest &box = boxes.last();
    EXPECT_TRUE(box.text.startsWith(Msg::DatabaseOpenFailed));
    // Being longer than the fixed prefix shows the engine's own error text was appended.
    EXPECT_GT(box.text.size(), Msg::DatabaseOpenFailed.size()); // the engine's text follows
    EXPECT_TRUE(box.text.contains("Ksmdata.db"));
    EXPECT_TRUE(box.title.isEmpty()); // the program's own title
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(end.ends, 1);
    EXPECT_FALSE(ShopDatabase::connection().isOpen());
}

TEST(DatabaseTest, ProgramFolderAtTheRootGivesNoDoubledSeparator)
{
    // Joining "/" with "data/Ksmdata.db" must give "/data/Ksmdata.db", not a path starting with
    // two slashes.
    ProgramFolder::setForTests(QStringLiteral("/"));
    EXPECT_EQ(
        ProgramFolder::file(QStringLiteral("data/Ksmdata.db")), QStringLiteral("/data/Ksmdata.db"));
    ScriptedMessageBoxes boxes;
    EndRecorder end;
    const bool opened = ShopDatabase::open();
    // The folder is reset before any check can return early, so a skip or failure cannot leave the
    // root folder set for later tests.
    ProgramFolder::setForTests(QString());
    // A real file at that path would let the open succeed, leaving nothing to check.
    if (opened)
        GTEST_SKIP() << "this machine has a /data/Ksmdata.db";
    ASSERT_EQ(boxes.count(), 1);
    // The quoted path in the message shows the joined path is the one the open used.
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("'/data/Ksmdata.db'")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(end.ends, 1);
}

TEST(DatabaseTest, FileThatIsNoDatabaseFails)
{
    TempProgramFolder folder;
    {
        QFile f(folder.databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 'x' carry no database header, so the open must fail.
        f.write(QByteArray(4096, 'x'));
    }
    ScriptedMessageBoxes boxes;
    EndRecorder end;
    EXPECT_FALSE(ShopDatabase::open());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(Msg::DatabaseOpenFailed));
    EXPECT_EQ(end.ends, 1);
}

TEST(DatabaseTest, OpensTheProgramFoldersFileAndClosesOnce)
{
    TempProgramFolder folder;
    ScriptedMessageBoxes boxes;
    EndRecorder end;
    ASSERT_TRUE(ShopDatabase::open());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(end.ends, 0);
    // The connection's path equals the temporary folder's file, so the open went through the
    // program folder.
    EXPECT_EQ(ShopDatabase::connection().path(), folder.databasePath());
    EXPECT_EQ(
        ShopDatabase::connection().scalar("SELECT numA FROM tblNumber WHERE nPK = 4").toInt(), 0);
    ShopDatabase::close();
    EXPECT_FALSE(ShopDatabase::connection().isOpen());
    // A second close on a closed connection must not fail or reopen it.
    ShopDatabase::close(); // harmless
    EXPECT_FALSE(ShopDatabase::connection().isOpen());
}

// The database's housekeeping stays off the commits: a commit writes the log only, even past
// the engine's usual threshold of 1000 log pages; the idle timer and the close fold the log
// into the file.
TEST(DatabaseTest, CommitsLeaveTheFileAloneUntilTheProgramIsIdleOrCloses)
{
    TempProgramFolder folder;
    ScriptedMessageBoxes boxes;
    EndRecorder end;
    ASSERT_TRUE(ShopDatabase::open());
    Connection &c = ShopDatabase::connection();
    QTimer *idle = ShopDatabase::checkpointTimer();
    auto fileSize = [&] { return QFileInfo(folder.databasePath()).size(); };
    // Each insert is its own commit.
    auto write = [&](int commits) {
        // 40000 Thai characters take 3 UTF-8 bytes each, so about 120000 bytes, roughly 30 pages
        // of 4096 bytes.
        const QString big(40000, QChar(u'ก')); // about 30 log pages a row
        for (int i = 0; i < commits; ++i)
            c.execute(QStringLiteral("INSERT INTO tblRMoney (rMoney, rTime, rUser, rNo) "
                                     "VALUES (1, '2024-05-15 10:30:00', ?1, ?2)"),
                { big, QString::number(i) });
    };
    const qint64 start = fileSize();
    const qint64 commitsBefore = c.commitCount();
    write(40);
    EXPECT_EQ(c.commitCount() - commitsBefore, 40);
    // 40 commits of about 30 pages give about 1200 log frames, past 1000, yet the file size must
    // not change.
    EXPECT_GT(c.walFrames(), 1000);
    EXPECT_EQ(fileSize(), start);
    EXPECT_TRUE(idle->isActive());
    EXPECT_EQ(idle->interval(), ShopDatabase::IdleCheckpointMs);

    // The program sits idle: the timer's checkpoint brings the rows into the file.
    idle->setInterval(0);
    // Waits at most 200 × 5 ms, about one second, and stops early once the timer has fired and
    // gone inactive.
    for (int i = 0; i < 200 && idle->isActive(); ++i)
        QTest::qWait(5);
    // The normal interval is restored so the timer's next start uses the usual delay.
    idle->setInterval(ShopDatabase::IdleCheckpointMs);
    EXPECT_FALSE(idle->isActive());
    const qint64 afterIdle = fileSize();
    // The file must have grown by at least the 40 rows of 40000 characters.
    EXPECT_GT(afterIdle, start + 40 * 40000);

    // With another connection still open the engine would leave the log alone at close; the
    // program folds it itself.
    Connection &other = folder.db();
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM tblRMoney")).toInt(), 40);
    write(20);
    // The 20 new commits again reach the log only.
    EXPECT_EQ(fileSize(), afterIdle);
    ShopDatabase::close();
    EXPECT_FALSE(idle->isActive());
    // The close itself folded the 20 new rows into the file.
    EXPECT_GT(fileSize(), afterIdle + 20 * 40000);
    EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM tblRMoney")).toInt(), 60);
}

TEST(DatabaseTest, SharedStateStartsEmpty)
{
    // Non-default values are set first so the reset has something to clear.
    SignedInUser::name = "x";
    SignedInUser::mayViewSummary = true;
    SignedInUser::reset();
    EXPECT_TRUE(SignedInUser::name.isEmpty());
    EXPECT_FALSE(SignedInUser::mayViewSummary);
}

namespace {
class Page : public QWidget
{
public:
    explicit Page(int *closes)
        : closes(closes)
    {
        WindowRegistry::add(this);
    }
    // Counts closes so the test can tell each window was closed exactly once.
    void closeEvent(QCloseEvent *e) override
    {
        ++*closes;
        e->accept();
    }
    int *closes;
};
class Page2 : public Page
{
    using Page::Page;
};
class Page3 : public Page
{
    using Page::Page;
};
} // namespace

using ShellTest = ShellFixture;

TEST_F(ShellTest, UnloadAllFormsClosesEveryWindowOnce)
{
    int closes[3] = {};
    // QPointer turns null when its widget is deleted, which lets the test see the deletion.
    QList<QPointer<QWidget>> windows { new Page(&closes[0]), new Page2(&closes[1]),
        new Page3(&closes[2]) };
    windows[0]->show();
    // The second window is never shown, yet being registered is enough for it to be closed.
    windows[2]->show(); // a hidden window is loaded too
    WindowRegistry::unloadAll();
    EXPECT_EQ(closes[0], 1);
    EXPECT_EQ(closes[1], 1);
    EXPECT_EQ(closes[2], 1);
    EXPECT_TRUE(WindowRegistry::loaded().isEmpty());
    // Deferred deletions run only when these events are delivered, so they are flushed before the
    // pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &w : windows)
        EXPECT_TRUE(w.isNull());
}

TEST_F(ShellTest, FixtureEndHookStopsTheCaller)
{
    // The fixture's hook throws, so code after endProgram() does not run, and it counts the call.
    EXPECT_THROW(endProgram(), ProgramEnded);
    EXPECT_EQ(programEnds, 1);
}

TEST(DatabaseTest, FileOfAnotherVersionIsRefusedAndLeftUntouched)
{
    // 0 and one past the current version test both sides of the only accepted value.
    for (int version : { 0, kSchemaVersion + 1 }) {
        SCOPED_TRACE(version);
        TempProgramFolder folder;
        {
            Connection c;
            c.open(folder.databasePath());
            // A file left in rollback-journal mode: opening it writes nothing but its -wal.
            c.executeScript(
                QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA user_version=%1;").arg(version));
        }
        const QByteArray before = contents(folder.databasePath());
        ScriptedMessageBoxes boxes;
        EndRecorder end;

        EXPECT_FALSE(ShopDatabase::open());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text,
            Msg::DatabaseOpenFailed + Msg::schemaVersionMismatch(version, kSchemaVersion));
        EXPECT_TRUE(boxes.last().text.contains(QString::number(version)));
        EXPECT_TRUE(boxes.last().text.contains(QString::number(kSchemaVersion)));
        EXPECT_EQ(end.ends, 1);
        EXPECT_FALSE(ShopDatabase::connection().isOpen());
        EXPECT_EQ(contents(folder.databasePath()), before) << "nothing written";
        EXPECT_FALSE(QFile::exists(folder.databasePath() + QStringLiteral("-wal")));
    }
}

TEST(DatabaseTest, FileOfTheProgramsVersionOpens)
{
    TempProgramFolder folder;
    ScriptedMessageBoxes boxes;
    EndRecorder end;
    ASSERT_TRUE(ShopDatabase::open());
    // A file of the current version reads back that version after opening.
    EXPECT_EQ(schemaVersion(ShopDatabase::connection()), kSchemaVersion);
    ShopDatabase::close();
    EXPECT_EQ(end.ends, 0);
}

// A file of a newer layout needs a newer program (the database tool cannot take it back), and an
// empty file is no database of the program at all: neither is sent to the tool, and either is
// left untouched.
TEST(DatabaseTest, NewerOrEmptyFileIsRefusedWithWhatItNeeds)
{
    for (const bool empty : { false, true }) {
        SCOPED_TRACE(empty ? "empty file" : "newer file");
        TempProgramFolder folder;
        if (empty) {
            QFile f(folder.databasePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            Connection c;
            c.open(folder.databasePath());
            c.executeScript(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA user_version=%1;")
                                .arg(kSchemaVersion + 1));
        }
        // Leftover companions are removed so only the main file matters and any later -wal shows a
        // write.
        for (const char *companion : { "-wal", "-shm" })
            QFile::remove(folder.databasePath() + QLatin1String(companion));
        const QByteArray before = contents(folder.databasePath());
        ScriptedMessageBoxes boxes;
        EndRecorder end;

        EXPECT_FALSE(ShopDatabase::open());
        ASSERT_EQ(boxes.count(), 1);
        // The empty case's text carries the file's path; the newer case's carries the found
        // version and the one this program supports.
        const QString expected = empty
            ? QStringLiteral("เชื่อมต่อฐานข้อมูลไม่ได้ : แฟ้ม '%1' ว่างเปล่า ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ "
                             "โปรดนำแฟ้มฐานข้อมูลที่สำรองไว้มาใช้แทน")
                  .arg(folder.databasePath())
            : QStringLiteral("เชื่อมต่อฐานข้อมูลไม่ได้ : แฟ้มฐานข้อมูลเป็นรุ่นที่ %1 ซึ่งใหม่กว่าโปรแกรมนี้ "
                             "(ใช้ได้กับฐานข้อมูลรุ่นที่ %2 เท่านั้น) โปรดใช้โปรแกรมรุ่นใหม่กว่านี้เปิดแฟ้มนี้")
                  .arg(kSchemaVersion + 1)
                  .arg(kSchemaVersion);
        EXPECT_EQ(boxes.last().text, expected);
        // Neither message may point the user at the database tool.
        EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("kasmo-makedb")));
        EXPECT_EQ(boxes.last().icon, MsgIcon::None);
        EXPECT_EQ(end.ends, 1);
        EXPECT_FALSE(ShopDatabase::connection().isOpen());
        // The file's bytes equal those read before the open.
        EXPECT_EQ(contents(folder.databasePath()), before) << "nothing written";
        EXPECT_FALSE(QFile::exists(folder.databasePath() + QStringLiteral("-wal")));
    }
}
