#include "platform/grid/GridGrouping.h"
#include "platform/grid/GridRows.h"
#include <gtest/gtest.h>

namespace {

using GroupRun = GridGrouping::Run;

// Rows of a key column 2 and a label column 1; column 0 holds each row's own number from 1.
class GridGroupingTest : public ::testing::Test
{
protected:
    GridRows rows;

    void fill(const std::vector<std::pair<const char *, const char *>> &cells)
    {
        rows = GridRows();
        int r = 0;
        for (const auto &[key, label] : cells)
            rows.addRow({ QString::number(++r), QString::fromUtf8(label), QString::fromUtf8(key) });
    }

    QStringList column(int col) const
    {
        QStringList out;
        for (size_t r = 0; r < rows.size(); ++r)
            out << rows.row(r).text(col);
        return out;
    }

    // Groups by column 2; each header row gets "#" + its key in column 1, as a caller's caption
    // would, and in column 3 the number of the run's last row, which the caller reaches.
    std::vector<GroupRun> group()
    {
        std::vector<GroupRun> runs;
        const std::vector<int> headerRows = GridGrouping::groupRows(rows, 2,
            [&](const GroupRun &run, const GridGrouping::RunRows &group, GridRows &header) {
                EXPECT_EQ(group.size(), size_t(run.rowCount()));
                // Each row says where it stood in the rows given.
                for (size_t i = 0; i < group.size(); ++i)
                    EXPECT_EQ(group[i].text(0), QString::number(group.index(i) + 1));
                runs.push_back(run);
                header.add(QString());
                header.add(QStringLiteral("#") + run.key);
                header.add(QString());
                header.add(group.last().text(0));
            });
        std::vector<int> runHeaders;
        for (const GroupRun &run : runs)
            runHeaders.push_back(run.headerRow);
        EXPECT_EQ(headerRows, runHeaders);
        for (const GroupRun &run : runs)
            EXPECT_EQ(rows.row(size_t(run.headerRow - 1)).text(3),
                rows.row(size_t(run.lastRow - 1)).text(0));
        return runs;
    }
};

} // namespace

namespace GridGrouping {
void PrintTo(const GroupRun &r, std::ostream *os)
{
    *os << "{" << r.headerRow << "," << r.firstRow << "," << r.lastRow << "," << r.key.toStdString()
        << "}";
}
} // namespace GridGrouping

TEST_F(GridGroupingTest, ThreeRunsOfTwoOneAndThreeRowsGetHeadersAtOneFourAndSix)
{
    // Shuffled: the sort brings each document's rows together and keeps their order.
    fill({ { "SA-2", "s1" }, { "INV-9", "i1" }, { "INV-3", "a1" }, { "SA-2", "s2" },
        { "SA-2", "s3" }, { "INV-3", "a2" } });
    const std::vector<GroupRun> runs = group();
    EXPECT_EQ(runs,
        (std::vector<GroupRun> {
            { 1, 2, 3, "INV-3" }, { 4, 5, 5, "INV-9" }, { 6, 7, 9, "SA-2" } }));
    EXPECT_EQ(rows.size(), 9u);
    EXPECT_EQ(column(1),
        (QStringList { "#INV-3", "a1", "a2", "#INV-9", "i1", "#SA-2", "s1", "s2", "s3" }));
    // Column 0 travelled with its rows; header rows hold nothing there.
    EXPECT_EQ(column(0), (QStringList { "", "3", "6", "", "2", "", "1", "4", "5" }));
    EXPECT_EQ(
        column(2), (QStringList { "", "INV-3", "INV-3", "", "INV-9", "", "SA-2", "SA-2", "SA-2" }));
}

TEST_F(GridGroupingTest, RunsAndTheirKeys)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> rows;
        std::vector<GroupRun> runs;
    } cases[] = {
        { "one row", { { "INV-1", "a" } }, { { 1, 2, 2, "INV-1" } } },
        { "one key", { { "K", "a" }, { "K", "b" }, { "K", "c" } }, { { 1, 2, 4, "K" } } },
        // Keys equal once trimmed and in capitals share a run under the first row's text.
        { "case and blanks", { { "inv-1", "a" }, { "INV-1 ", "b" }, { "INV-2", "c" } },
            { { 1, 2, 3, "inv-1" }, { 4, 5, 5, "INV-2" } } },
        // The first row always opens a run, even with an empty key; empty keys run together.
        { "empty keys", { { "", "a" }, { "", "b" }, { "X", "c" } },
            { { 1, 2, 3, "" }, { 4, 5, 5, "X" } } },
        { "a blank key is an empty one", { { " ", "a" }, { "", "b" } }, { { 1, 2, 3, "" } } },
        { "Thai keys", { { "ข", "a" }, { "ก", "b" } }, { { 1, 2, 2, "ก" }, { 3, 4, 4, "ข" } } },
    };
    for (const Case &c : cases) {
        fill(c.rows);
        EXPECT_EQ(group(), c.runs) << c.name;
        EXPECT_EQ(rows.size(), c.rows.size() + c.runs.size()) << c.name;
    }
}

TEST_F(GridGroupingTest, NoRowsHaveNoRuns)
{
    int calls = 0;
    EXPECT_TRUE(GridGrouping::groupRows(
        rows, 2, [&](const GroupRun &, const GridGrouping::RunRows &, GridRows &) {
            ++calls;
        }).empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rows.size(), 0u);
}

// Keys that differ in case (ASCII or not), in blanks at the ends, empty keys, Thai keys, keys
// whose sort and run comparisons disagree, and long keys alike at the start: the rows' order,
// by key without regard to case and stable, and the runs, equal once trimmed and in capitals.
TEST_F(GridGroupingTest, KeysSortWithoutRegardToCaseAndRunWhenEqualTrimmedInCapitals)
{
    struct Case
    {
        std::vector<std::pair<const char *, const char *>> rows;
        QStringList labels; // column 1 once grouped
        std::vector<GroupRun> runs;
    };
    const Case cases[] = {
        { { { "INV-2", "a" }, { "inv-1", "b" }, { "INV-1", "c" }, { "INV-2 ", "d" },
              { "inv-1", "e" } },
            { "#inv-1", "b", "c", "e", "#INV-2", "a", "d" },
            { { 1, 2, 4, "inv-1" }, { 5, 6, 7, "INV-2" } } },
        { { { "", "a" }, { " ", "b" }, { "X", "c" }, { "", "d" }, { "x", "e" } },
            { "#", "a", "d", "b", "#X", "c", "e" }, { { 1, 2, 4, "" }, { 5, 6, 7, "X" } } },
        { { { "ข", "a" }, { "ก", "b" }, { "ข", "c" }, { "É-1", "d" }, { "é-1", "e" },
              { "E-1", "f" } },
            { "#E-1", "f", "#É-1", "d", "e", "#ก", "b", "#ข", "a", "c" },
            { { 1, 2, 2, "E-1" }, { 3, 4, 5, "É-1" }, { 6, 7, 7, "ก" }, { 8, 9, 10, "ข" } } },
        // "ß" in capitals is "SS", but sorts apart from it without regard to case.
        { { { " A", "a" }, { "A", "b" }, { "a ", "c" }, { "B", "d" }, { " a", "e" }, { "[", "f" },
              { "_", "g" }, { "ß", "h" }, { "SS", "i" } },
            { "# A", "a", "e", "#[", "f", "#_", "g", "#A", "b", "c", "#B", "d", "#SS", "i", "h" },
            { { 1, 2, 3, " A" }, { 4, 5, 5, "[" }, { 6, 7, 7, "_" }, { 8, 9, 10, "A" },
                { 11, 12, 12, "B" }, { 13, 14, 15, "SS" } } },
        { { { "K", "only" } }, { "#K", "only" }, { { 1, 2, 2, "K" } } },
        // Long keys that agree in their first sixteen characters.
        { { { "DOCUMENT-NUMBER-0002", "a" }, { "document-number-0001", "b" },
              { "DOCUMENT-NUMBER-000", "c" }, { "DOCUMENT-NUMBER-0001 ", "d" },
              { "DOCUMENT-NUMBER-0002", "e" }, { "DOCUMENT-NUMBER-", "f" },
              { "document-number-", "g" } },
            { "#DOCUMENT-NUMBER-", "f", "g", "#DOCUMENT-NUMBER-000", "c", "#document-number-0001",
                "b", "d", "#DOCUMENT-NUMBER-0002", "a", "e" },
            { { 1, 2, 3, "DOCUMENT-NUMBER-" }, { 4, 5, 5, "DOCUMENT-NUMBER-000" },
                { 6, 7, 8, "document-number-0001" }, { 9, 10, 11, "DOCUMENT-NUMBER-0002" } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows.front().first);
        fill(c.rows);
        EXPECT_EQ(group(), c.runs);
        EXPECT_EQ(column(1), c.labels);
        // Every row kept its own cells.
        for (size_t r = 0; r < rows.size(); ++r) {
            const QString number = rows.row(r).text(0);
            if (number.isEmpty())
                continue;
            const auto &given = c.rows[size_t(number.toInt() - 1)];
            EXPECT_EQ(rows.row(r).text(1), QString::fromUtf8(given.second));
            EXPECT_EQ(rows.row(r).text(2), QString::fromUtf8(given.first));
        }
    }
}
