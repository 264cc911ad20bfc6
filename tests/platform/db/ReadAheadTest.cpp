#include "platform/db/ReadAhead.h"
#include "platform/db/Connection.h"
#include "support/TempProgramFolder.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

// Enough rows that the helper fills every batch and has to wait for the caller.
constexpr int kRows = 3000;

class ReadAheadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.execute("CREATE TEMP TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount REAL, n)");
        Transaction tx(db);
        for (int i = 1; i <= kRows; ++i)
            db.execute("INSERT INTO t (id, name, amount, n) VALUES (?, ?, ?, ?)",
                { i,
                    i % 7 == 0       ? QVariant()
                        : i % 5 == 0 ? QVariant(QString())
                                     : QVariant(QStringLiteral("สินค้า %1").arg(i)),
                    i + 0.25, i % 3 == 0 ? QVariant(QStringLiteral("x")) : QVariant(i * 2) });
        tx.commit();
    }

    using F = ReadAhead::Field;
    const std::vector<F> fields { F::Integer, F::Text, F::Real, F::Integer, F::Text };
    static constexpr const char *kSelect = "SELECT id, name, amount, n, amount FROM t ORDER BY id";

    TempProgramFolder folder;
    Connection &db = folder.db();
};

TEST_F(ReadAheadTest, RowsComeAsTheRecordsetReadsThem)
{
    ReadAhead rows(db.query(kSelect), fields);
    int count = 0;
    for (Recordset rs = db.query(kSelect); !rs.eof(); rs.moveNext(), ++count) {
        ASSERT_TRUE(rows.next()) << count;
        EXPECT_EQ(rows.int64(0), rs.int64(0));
        EXPECT_EQ(rows.utf8(1), rs.utf8(1));
        EXPECT_EQ(rows.isNull(1), rs.isNull(1)) << count; // NULL apart from ''
        EXPECT_EQ(rows.utf8(1).isNull(), rs.isNull(1)) << count;
        EXPECT_EQ(rows.real(2), rs.real(2));
        EXPECT_EQ(rows.int64(3), rs.int64(3)); // a text reads as 0, as the recordset reads it
        EXPECT_EQ(rows.utf8(4), rs.utf8(4)); // a number as the engine writes it
    }
    EXPECT_EQ(count, kRows);
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.next());
}

TEST_F(ReadAheadTest, AnEmptyQueryGivesNoRow)
{
    ReadAhead rows(db.query("SELECT id, name, amount, n, amount FROM t WHERE id < 0"), fields);
    EXPECT_FALSE(rows.next());
}

// The caller's query runs on the helper while it still reads, and the read goes on after it;
// once the read is over, it runs on the caller's thread.
TEST_F(ReadAheadTest, ACallersQueryRunsBetweenTwoRows)
{
    ReadAhead rows(db.query(kSelect), fields);
    ASSERT_TRUE(rows.next());
    std::thread::id ranOn;
    QString name;
    rows.onReader([&] {
        ranOn = std::this_thread::get_id();
        name = db.scalar("SELECT name FROM t WHERE id = ?", { 2 }).toString();
    });
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(name, QStringLiteral("สินค้า 2"));
    EXPECT_THROW(rows.onReader([] { throw DbError(QStringLiteral("busy")); }), DbError);

    int count = 1;
    while (rows.next())
        EXPECT_EQ(rows.int64(0), ++count);
    EXPECT_EQ(count, kRows);
    rows.onReader([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The engine's failure midway comes out of next() after the rows read before it, and the
// connection serves the next query.
TEST_F(ReadAheadTest, AFailureWhileReadingIsThrownByNext)
{
    sqlite3_create_function(
        db.handle(), "fail_at", 2, SQLITE_UTF8, nullptr,
        [](sqlite3_context *c, int, sqlite3_value **v) {
            if (sqlite3_value_int(v[0]) == sqlite3_value_int(v[1]))
                sqlite3_result_error(c, "disk I/O error", -1);
            else
                sqlite3_result_int(c, sqlite3_value_int(v[0]));
        },
        nullptr, nullptr);
    ReadAhead rows(
        db.query("SELECT fail_at(id, 2000), name, amount, n, amount FROM t ORDER BY id"), fields);
    int count = 0;
    try {
        while (rows.next())
            ASSERT_EQ(rows.int64(0), ++count);
        ADD_FAILURE() << "no failure after " << count << " rows";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("disk I/O error"))) << e.text().toStdString();
    }
    EXPECT_GE(count, 1024);
    EXPECT_LT(count, 2000);
    EXPECT_FALSE(rows.next());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), kRows);
}

// A caller that stops early lets the helper go, and the connection is free again.
TEST_F(ReadAheadTest, StoppingEarlyReleasesTheConnection)
{
    {
        ReadAhead rows(db.query(kSelect), fields);
        ASSERT_TRUE(rows.next());
    }
    db.execute("UPDATE t SET name = ? WHERE id = 1", { QStringLiteral("ใหม่") });
    EXPECT_EQ(db.scalar("SELECT name FROM t WHERE id = 1").toString(), QStringLiteral("ใหม่"));
}
