#pragma once
#include "SummaryViews.h"
#include "platform/LargePages.h"
#include "platform/db/ThaiOrder.h"
#include <QByteArrayView>
#include <QVariantList>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Connection;
class ReadAhead;

namespace SummaryViews {

// The detailed view's rows: one per group of lines of a receipt that agree in the day, code,
// name, description, unit, cost, price and recorded discount (texts without regard to the case
// of ASCII letters, as the columns compare), their quantities added. A group shows the texts of
// its first line as the period's lines are read. Rows come by receipt, in Thai order of name and
// description inside a receipt, and rows that tie there in the order of the grouped columns.
// The rows go into the result's lines, under their receipts' header rows.
class DetailedReader
{
public:
    DetailedReader(Connection &db, Result &r);

    // Reads the sale lines that `condition` picks (a condition on tblLog, bound with `params`).
    void read(const QString &condition, const QVariantList &params);

    // Puts the rows in the view's order. What reading needed goes as soon as it is done with:
    // a big period's rows are only part of what the page holds meanwhile.
    void order();

    // The cost and sales of the lines read (no discount).
    Totals totals() const;

private:
    static constexpr quint32 kNone = ~quint32(0);

    // Receipt numbers, one per number without regard to the case of ASCII letters (as NOCASE
    // compares them), numbered in the order they first come, each kept as it came first.
    class ReceiptNumbers
    {
    public:
        quint32 add(QByteArrayView number);
        // The number as it came first.
        QByteArrayView text(quint32 id) const
        {
            const size_t from = id ? m_ends[id - 1] : 0;
            return QByteArrayView(m_bytes.data() + from, qsizetype(m_ends[id] - from));
        }
        // Whether it also came in another case.
        bool speltApart(quint32 id) const { return m_speltApart[id]; }
        quint32 count() const { return quint32(m_ends.size()); }

    private:
        static size_t hash(QByteArrayView t);
        void grow();
        std::string m_bytes;
        std::vector<size_t> m_ends;
        std::vector<bool> m_speltApart;
        std::vector<quint32> m_slots; // open addressing: id + 1, 0 for a free slot
    };

    // The grouped columns that the row does not show as they are stored.
    struct Exact
    {
        double cost = 0, price = 0, discount = 0;
        std::string unit;
        bool unitNull = false;
    };

    // A line's, valid while the line is.
    struct ExactView
    {
        double cost = 0, price = 0, discount = 0;
        QByteArrayView unit;
        bool unitNull = false;
        bool operator==(const Exact &e) const
        {
            return e.cost == cost && e.price == price && e.discount == discount
                && e.unitNull == unitNull && QByteArrayView(e.unit) == unit;
        }
    };

    // The line the reader stands on, valid while it does.
    struct Line
    {
        Line(const ReadAhead &rs, quint32 receiptId);
        qint64 key;
        quint32 receipt;
        QByteArrayView no, day, code, name, description;
        bool descriptionNull;
        qint64 quantity;
        ExactView exact;
    };

    struct Group
    {
        qint64 key; // LPK of its first line
        quint32 receipt;
        // Ids in m_texts, set by findTexts: the name's, and the description's + 1 (0: none, NULL;
        // 1 until found).
        quint32 name;
        quint32 description;
        quint32 previous; // the receipt's group made before this one, or kNone
    };

    // A receipt number that makes a run of the page's grouping by itself: the grouping trims
    // blanks and folds the case of every letter, the reader folds ASCII letters only.
    static bool plainNumber(QByteArrayView no);

    // Read only: the rows' widest stays known, so the grid takes them without looking at each.
    const PackedRow &rowOf(quint32 g) const { return std::as_const(m_rows).row(g); }

    static QByteArrayView shownMoney(const Currency &c, char (&buf)[32]);

    // A price cell: the amount as shown and a blank.
    static bool shownWithBlank(QByteArrayView cell, QByteArrayView money);

    void prepareAhead(const ReadAhead &lines, size_t ahead, bool near);

    // The earlier group of the line's receipt it belongs to, if any: the texts the row shows
    // decide almost always; the stored values only where they all agree.
    bool joinEarlierGroup(const Line &line);

    void addGroup(const Line &line);

    // The text ids of the groups made since the last call, found many at a time, as the ids
    // of a big period's names are far apart in memory.
    void findTexts();

    // The receipts by their folded numbers' bytes. A number's first sixteen bytes, big-endian
    // and padded with zeros, order the receipts as the bytes do wherever they differ: a year's
    // numbers sort as pairs of integers, without reaching the texts.
    std::vector<quint32> receiptOrder() const;

    // A merged group's row with the added quantity and its amount.
    void setQuantity(quint32 g, qint64 quantity);

    // The stored values of a group's first line: kept from the line while its receipt's lines
    // are read, else read again.
    const Exact &exactOf(quint32 g);

    // Keeps a new group's stored values while its receipt's lines are read.
    void keepOpen(quint32 g, const ExactView &line);

    // Two groups of one receipt in the order of the grouped columns, each as its column
    // compares: the day and the unit by their bytes, code, name and description without regard
    // to case, a missing description or unit first, the money by value.
    int compareGrouped(quint32 a, quint32 b);

    Connection &m_db;
    GridRows &m_rows;
    std::vector<int> &m_headerRows;
    bool m_plainNumbers = true; // every receipt number read so far
    // One per row, in the rows' order while reading; a year's take large pages.
    std::vector<Group, LargePages::Allocator<Group>> m_groups;
    ReceiptNumbers m_receipts;
    std::vector<quint32> m_receiptHead; // each receipt's latest group, or kNone
    // Each receipt's rows' discount and amount as shown, added up.
    struct ReceiptSums
    {
        qint64 discount = 0, total = 0; // ten-thousandths
    };
    std::vector<ReceiptSums> m_receiptSums;
    std::optional<ThaiRanks> m_texts { std::in_place }; // names and descriptions
    static constexpr size_t kTextBatch = 64;
    std::vector<quint32> m_textsToFind; // groups whose text ids are still to be found
    std::unordered_map<quint32, qint64> m_merged; // groups of several lines: their quantity
    std::unordered_map<quint32, Exact> m_exact;
    // The groups of the receipt whose lines are being read, with their stored values.
    std::vector<std::pair<quint32, Exact>> m_openExact;
    size_t m_openGroups = 0;
    ReadAhead *m_reading = nullptr; // while the lines are read: it has the connection
    qint64 m_cost = 0, m_sales = 0; // satang
};

} // namespace SummaryViews
