/*
 * Tests the schema upgrade both through the database tool, run as a separate process, and through
 * upgradeDatabase called directly. The fixture makes a file one version below kSchemaVersion
 * holding only tblThing with one row, and script() writes upgrade scripts beside it. tool() runs
 * the binary named by KASMO_MAKEDB and keeps its combined output for matching. version() and
 * tables() each open a new Connection, so each check reads the file as it is stored. A successful
 * upgrade must leave a backup named after the old version. A failing or missing script, a newer
 * file and an empty file must each leave the file unchanged and no backup behind.
 */
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaVersion.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A database file of an older layout and the upgrade scripts that lead to the program's one.
class SchemaUpgrade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("upgrade"));
        file = dir.filePath(QStringLiteral("Ksmdata.db"));
        // The file is made with no scripts; the table, its row and the version are then added over
        // a separate connection.
        Connection::createFromScripts(file, {});
        Connection c;
        c.open(file);
        // Sets the SQLite user_version header to one below the program's version, which is the
        // starting version the tests expect version() to report.
        c.executeScript(QStringLiteral("CREATE TABLE tblThing (PK INTEGER PRIMARY KEY, a TEXT); "
                                       "INSERT INTO tblThing VALUES (1, 'หนึ่ง'); "
                                       "PRAGMA user_version = %1;")
                            .arg(kSchemaVersion - 1));
    }
    // The file name is the version the script leads to: script(kSchemaVersion, ...) is the step up
    // from kSchemaVersion - 1.
    void script(int version, const QString &sql)
    {
        QFile f(dir.filePath(QStringLiteral("upgrade/%1.sql").arg(version)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sql.toUtf8());
    }
    // The database tool, as the build and the scripts run it.
    int tool(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(KASMO_MAKEDB), args);
        // On a timeout the expectation fails, but the output and the exit code are still read.
        EXPECT_TRUE(p.waitForFinished(30000));
        // Both streams are joined so a message can be matched whichever stream the tool writes it
        // to.
        output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }
    int version(const QString &path)
    {
        Connection c;
        c.open(path);
        return schemaVersion(c);
    }
    QStringList tables(const QString &path)
    {
        Connection c;
        c.open(path);
        QStringList names;
        for (Recordset rs = c.query(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
             !rs.eof(); rs.moveNext())
            names << rs.text(0);
        return names;
    }

    QTemporaryDir dir;
    QString file, output;
};

} // namespace

TEST_F(SchemaUpgrade, TheToolUpgradesAnOlderFileAfterABackup)
{
    // The new column has a default, so the existing row must read 7 afterwards, and the new table
    // shows that the whole script ran.
    script(kSchemaVersion,
        QStringLiteral("ALTER TABLE tblThing ADD COLUMN b INTEGER NOT NULL DEFAULT 7;\n"
                       "CREATE TABLE tblNew (x TEXT);"));
    ASSERT_EQ(
        tool({ QStringLiteral("--upgrade"), file, dir.filePath(QStringLiteral("upgrade")) }), 0)
        << output.toStdString();
    EXPECT_EQ(version(file), kSchemaVersion);
    EXPECT_EQ(tables(file), (QStringList { QStringLiteral("tblNew"), QStringLiteral("tblThing") }));
    {
        Connection c;
        c.open(file);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT a || '/' || b FROM tblThing")),
            QStringLiteral("หนึ่ง/7"));
    }
    // The backup is the file as it was.
    const QString backup = file + QStringLiteral(".v%1.bak").arg(kSchemaVersion - 1);
    ASSERT_TRUE(QFile::exists(backup));
    EXPECT_EQ(version(backup), kSchemaVersion - 1);
    EXPECT_EQ(tables(backup), QStringList { QStringLiteral("tblThing") });

    // A file at the program's version is left alone.
    QFile::remove(backup);
    EXPECT_EQ(
        tool({ QStringLiteral("--upgrade"), file, dir.filePath(QStringLiteral("upgrade")) }), 0);
    EXPECT_FALSE(QFile::exists(backup));
}

TEST_F(SchemaUpgrade, AFailingScriptLeavesTheFileAsItWas)
{
    script(kSchemaVersion,
        QStringLiteral("CREATE TABLE tblNew (x TEXT);\nINSERT INTO tblMissing VALUES (1);"));
    EXPECT_NE(
        tool({ QStringLiteral("--upgrade"), file, dir.filePath(QStringLiteral("upgrade")) }), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("tblMissing"))) << output.toStdString();
    EXPECT_EQ(version(file), kSchemaVersion - 1);
    EXPECT_EQ(tables(file), QStringList { QStringLiteral("tblThing") });

    // A missing script, or a newer file, is refused the same way.
    QFile::remove(dir.filePath(QStringLiteral("upgrade/%1.sql").arg(kSchemaVersion)));
    EXPECT_THROW(
        upgradeDatabase(file, dir.filePath(QStringLiteral("upgrade")), kSchemaVersion, false),
        DbError);
    EXPECT_EQ(version(file), kSchemaVersion - 1);
    // A target of kSchemaVersion - 2 is below the file's kSchemaVersion - 1, so to upgradeDatabase
    // the file is newer, which gives SchemaVersionError rather than DbError.
    EXPECT_THROW(
        upgradeDatabase(file, dir.filePath(QStringLiteral("upgrade")), kSchemaVersion - 2, false),
        SchemaVersionError);
}

TEST_F(SchemaUpgrade, TheDeliveredFileIsMadeAtTheProgramsVersion)
{
    const QString made = dir.filePath(QStringLiteral("made/Ksmdata.db"));
    const QString data = QStringLiteral(KASMO_DATA_SOURCE_DIR);
    // The output file does not exist yet and sits in a folder not yet made. The checks require it
    // to come out at the program's version, with no ".new" file left beside it.
    ASSERT_EQ(tool({ QStringLiteral("--if-missing"), QStringLiteral("--upgrades"),
                  data + QStringLiteral("/upgrade"), made, data + QStringLiteral("/schema.sql"),
                  data + QStringLiteral("/seed.sql") }),
        0)
        << output.toStdString();
    EXPECT_EQ(version(made), kSchemaVersion);
    EXPECT_FALSE(QFile::exists(made + QStringLiteral(".new")));
}

// The tool answers as the program does: a newer file needs a newer program, an empty file is no
// database of the program; it refuses both and leaves them as they were, without a backup.
TEST_F(SchemaUpgrade, TheToolRefusesANewerFileAndAnEmptyOneUntouched)
{
    script(kSchemaVersion, QStringLiteral("CREATE TABLE tblNew (x TEXT);"));
    const struct
    {
        const char *name;
        int version; // -1: an empty file
        const char *says;
    } cases[] = {
        { "newer file", kSchemaVersion + 1, "needs a newer program" },
        { "empty file", -1, "not a Kasmo database" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The empty case cuts the file to zero bytes. The newer case switches to the DELETE
        // journal, so the version change is written into the file itself before its bytes are read
        // as before.
        if (c.version < 0) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            Connection conn;
            conn.open(file);
            conn.executeScript(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA user_version=%1;")
                                   .arg(c.version));
        }
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        // Both modes of the tool, upgrading in place and making a file only if missing, must
        // refuse with exit code 1.
        for (const QStringList &args : { QStringList { QStringLiteral("--upgrade"), file,
                                             dir.filePath(QStringLiteral("upgrade")) },
                 QStringList { QStringLiteral("--if-missing"), QStringLiteral("--upgrades"),
                     dir.filePath(QStringLiteral("upgrade")), file,
                     QStringLiteral(KASMO_DATA_SOURCE_DIR "/schema.sql") } }) {
            EXPECT_EQ(tool(args), 1) << output.toStdString();
            EXPECT_TRUE(output.contains(QLatin1String(c.says))) << output.toStdString();
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before) << "left as it was";
            f.close();
            // No file matching Ksmdata.db.v* may appear, since a refused file gets no backup.
            EXPECT_TRUE(QDir(dir.path())
                            .entryList({ QStringLiteral("Ksmdata.db.v*") }, QDir::Files)
                            .isEmpty())
                << "no backup of a file the tool cannot take";
        }
    }
}
