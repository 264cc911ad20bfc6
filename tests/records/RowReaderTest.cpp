#include "records/RowReader.h"
#include "platform/db/DbError.h"
#include "support/TempProgramFolder.h"
#include <gtest/gtest.h>

namespace {

// A record with a member of every kind the reader fills.
struct ReadLine
{
    qint64 key = 0;
    QString code;
    int priceType = 0;
    bool wholesale = false;
    Currency price;
    std::optional<qint64> wholesaleQty;
};

const RowReader<ReadLine> kReadLine {
    { "LPK", &ReadLine::key },
    { "Lsn", &ReadLine::code },
    { "Lraka12", &ReadLine::priceType },
    { "Lsong", &ReadLine::wholesale },
    { "Lsell", &ReadLine::price },
    { "PNumSong", &ReadLine::wholesaleQty },
};

class RowReaderTest : public ::testing::Test
{
protected:
    TempProgramFolder folder;
    Connection &db = folder.db();
};

} // namespace

// Each member comes from the column of its name, wherever the query puts it and whatever else
// it selects.
TEST_F(RowReaderTest, ReadsEachMemberFromItsNamedColumnInAnyOrder)
{
    const char *selects[] = {
        "SELECT 7 AS LPK, 'AB1' AS Lsn, 2 AS Lraka12, 1 AS Lsong, 12.5 AS Lsell, 6 AS PNumSong",
        "SELECT 6 AS PNumSong, 12.5 AS Lsell, 1 AS Lsong, 2 AS Lraka12, 'AB1' AS Lsn, 7 AS LPK",
        "SELECT 'x' AS Lname, 12.5 AS lsell, 'AB1' AS LSN, 99 AS Lvalue, 6 AS PNumSong, "
        "1 AS Lsong, 7 AS LPK, 2 AS Lraka12",
    };
    for (const char *select : selects) {
        SCOPED_TRACE(select);
        const ReadLine l = kReadLine.read(db.query(QString::fromLatin1(select)));
        EXPECT_EQ(l.key, 7);
        EXPECT_EQ(l.code, QStringLiteral("AB1"));
        EXPECT_EQ(l.priceType, 2);
        EXPECT_TRUE(l.wholesale);
        EXPECT_EQ(l.price, Currency::fromDouble(12.5));
        EXPECT_EQ(l.wholesaleQty, 6);
    }
}

// NULL reads as an empty text and as 0; a whole number that may be absent is absent when NULL or
// blank.
TEST_F(RowReaderTest, NullsAndBlanksReadAsTheirKindsEmptyValues)
{
    const struct
    {
        const char *wholesaleQty;
        std::optional<qint64> read;
    } cases[] = {
        { "NULL", std::nullopt },
        { "''", std::nullopt },
        { "'  '", std::nullopt },
        { "'4'", 4 },
        { "0", 0 },
        { "12", 12 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wholesaleQty);
        const ReadLine l = kReadLine.read(db.query(QStringLiteral(
            "SELECT NULL AS LPK, NULL AS Lsn, NULL AS Lraka12, NULL AS Lsong, NULL AS Lsell, %1 "
            "AS PNumSong")
                                                       .arg(QLatin1String(c.wholesaleQty))));
        EXPECT_EQ(l.key, 0);
        EXPECT_EQ(l.code, QString());
        EXPECT_EQ(l.priceType, 0);
        EXPECT_FALSE(l.wholesale);
        EXPECT_EQ(l.price, Currency());
        EXPECT_EQ(l.wholesaleQty, c.read);
    }
}

// Every row from the current one on; a query that lacks a named column is refused, never read
// from another column.
TEST_F(RowReaderTest, ReadsEveryRowAndRefusesAQueryWithoutAColumn)
{
    Recordset rs = db.query(QStringLiteral(
        "SELECT 'A' AS Lsn, 1 AS LPK, 0 AS Lraka12, 0 AS Lsong, 1.5 AS Lsell, NULL AS PNumSong "
        "UNION ALL SELECT 'B', 2, 1, 1, 2.25, 3 ORDER BY 2"));
    const QList<ReadLine> lines = kReadLine.readAll(rs);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(lines[0].code, QStringLiteral("A"));
    EXPECT_EQ(lines[0].wholesaleQty, std::nullopt);
    EXPECT_EQ(lines[1].code, QStringLiteral("B"));
    EXPECT_EQ(lines[1].price, Currency::fromDouble(2.25));
    EXPECT_EQ(lines[1].wholesaleQty, 3);

    Recordset none = db.query(QStringLiteral("SELECT 1 AS LPK WHERE 0"));
    EXPECT_TRUE(kReadLine.readAll(none).isEmpty());

    EXPECT_THROW(kReadLine.read(db.query(QStringLiteral(
                     "SELECT 1 AS LPK, 'A' AS Lsn, 0 AS Lraka12, 0 AS Lsong, 6 AS PNumSong"))),
        DbError);
}
