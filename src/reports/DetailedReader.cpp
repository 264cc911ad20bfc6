/*
 * Builds the detailed sales view from tblLog lines. read() streams the lines and folds each line
 * into an earlier row of its receipt when it matches that row in every shown cell and in its exact
 * stored values. Otherwise the line becomes a new row. It also keeps per-receipt discount and
 * total sums, and running cost and sales in satang. order() puts receipts in case-blind number
 * order, each receipt's rows in Thai text order, writes merged quantities back and adds header
 * rows. It frees the tables read() built, so it comes after read(). totals() gives the sums as
 * money.
 */
#include "DetailedReader.h"
#include "MoneySums.h"
#include "platform/db/Connection.h"
#include "platform/db/ReadAhead.h"
#include "platform/db/TextMatch.h"
#include "platform/grid/GridGrouping.h"
#include <algorithm>
#include <charconv>

namespace SummaryViews {

namespace {

// A stored amount in satang as the views' queries take it: the same double product, the same
// rounding of it to a whole number and the same whole-number division as SQLite's.
qint64 satangOf(double x)
{
    const double r = x * 10000.0;
    if (!(r > -9.2e18 && r < 9.2e18)) // beyond money, or not a number
        Currency::outOfRange();
    // Rounds x times 10000 half away from zero, then adds 50 with x's sign and divides by 100,
    // which cuts toward zero. For example, 1.23456 gives 12345.6, then 12346 units, then (12346 +
    // 50) / 100 = 123 satang.
    const qint64 units = r < 0 ? -qint64(-r + 0.5) : qint64(r + 0.5);
    return (units + (x < 0 ? -50 : 50)) / 100;
}

// Adds satang times a quantity to a running sum, refusing a carry out of 64 bits.
void addTimes(qint64 &to, qint64 satang, qint64 quantity)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(satang, quantity, &product))
        Currency::outOfRange();
    MoneySums::add(to, product);
}

bool equalNoCase(QByteArrayView a, QByteArrayView b)
{
    // Equal length and a case-blind compare of 0 together make the two texts equal but for case.
    return a.size() == b.size() && compareNoCase(a, b) == 0;
}

int compareBytes(QByteArrayView a, QByteArrayView b)
{
    const int c = a.compare(b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <typename T> int compareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Cells of a detailed row (see Result::lines).
enum Cell {
    // Numbered as addGroup writes them. Cells 0 and 8 stay empty, and cells 1 to 3 are the shared
    // texts.
    CodeCell = 1,
    NameCell = 2,
    DesCell = 3,
    CostCell = 4,
    PriceCell = 5,
    QtyCell = 6,
    AmountCell = 7,
    DayCell = 9,
    ReceiptCell = 10,
    DiscountCell = 11,
    LineAmountCell = 12
};

} // namespace

quint32 DetailedReader::ReceiptNumbers::add(QByteArrayView number)
{
    // Keeps the table at most half full, counting the number about to be added, so probing always
    // meets an empty slot.
    if (2 * (m_ends.size() + 1) > m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    // Linear probing. The mask works because the slot count is always a power of two (64, then
    // doubled).
    for (size_t i = hash(number) & mask;; i = (i + 1) & mask) {
        // Slots hold id + 1, so 0 marks an empty slot. A new number's bytes are appended and its
        // end recorded; text(id) slices them back.
        if (m_slots[i] == 0) {
            m_bytes.append(number.data(), size_t(number.size()));
            m_ends.push_back(m_bytes.size());
            m_speltApart.push_back(false);
            m_slots[i] = quint32(m_ends.size());
            return m_slots[i] - 1;
        }
        const quint32 id = m_slots[i] - 1;
        const QByteArrayView kept = text(id);
        if (kept == number)
            return id;
        // A number equal to a kept one but for case takes the kept one's id. The first spelling
        // stays and the id is marked spelt apart, so order() takes that receipt's header number
        // from a row instead.
        if (equalNoCase(kept, number)) {
            m_speltApart[id] = true;
            return id;
        }
    }
}

size_t DetailedReader::ReceiptNumbers::hash(QByteArrayView t)
{
    // Multiply-xor over the case-folded bytes. The high half is folded into the low so the mask's
    // low bits depend on all of it.
    quint64 h = 14695981039346656037ull;
    for (const char c : t)
        h = (h ^ uchar(foldCase(c))) * 1099511628211ull;
    return size_t(h ^ (h >> 32));
}

void DetailedReader::ReceiptNumbers::grow()
{
    // Rebuilds every slot from the kept texts at twice the size (64 at first). Ids do not change,
    // only where they sit.
    m_slots.assign(std::max<size_t>(64, m_slots.size() * 2), 0);
    const size_t mask = m_slots.size() - 1;
    for (quint32 id = 0; id < count(); ++id) {
        size_t i = hash(text(id)) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = id + 1;
    }
}

// Columns by place in read()'s SELECT: 0 LPK, 1 Lno, 2 Ldate2, 3 Lsn, 4 Lname, 5 Ldes, 6 Lraka, 7
// Lsell, 8 Lrod, 9 Lvalue, 10 Lnub.
DetailedReader::Line::Line(const ReadAhead &rs, quint32 receiptId)
    : key(rs.int64(0))
    , receipt(receiptId)
    , no(rs.utf8(1))
    , day(rs.utf8(2))
    , code(rs.utf8(3))
    , name(rs.utf8(4))
    , description(rs.utf8(5))
    , descriptionNull(rs.isNull(5))
    , quantity(rs.int64(9))
{
    exact.cost = rs.real(6);
    exact.price = rs.real(7);
    exact.discount = rs.real(8);
    exact.unit = rs.utf8(10);
    exact.unitNull = rs.isNull(10);
}

DetailedReader::DetailedReader(Connection &db, Result &r)
    : m_db(db)
    , m_rows(r.lines)
    , m_headerRows(r.headerRows)
{ }

void DetailedReader::read(const QString &condition, const QVariantList &params)
{
    // condition goes after WHERE as it stands, with its values bound from params. Line and
    // prepareAhead read the columns by place, so this order must stay.
    const QString sql = QStringLiteral("SELECT LPK, Lno, Ldate2, Lsn, Lname, Ldes, Lraka, "
                                       "Lsell, Lrod, Lvalue, Lnub FROM tblLog WHERE ")
        + condition;
    using F = ReadAhead::Field;
    // The engine reads on while the rows are made: the two take about as long.
    ReadAhead lines(m_db.query(sql, params),
        { F::Integer, F::Text, F::Text, F::Text, F::Text, F::Text, F::Real, F::Real, F::Real,
            F::Integer, F::Text });
    // Set only while lines are read, so exactOf hands its lookup to the ReadAhead through onReader
    // instead of querying beside it.
    m_reading = &lines;
    QByteArray lastNo;
    quint32 receipt = 0;
    while (lines.next()) {
        const QByteArrayView no = lines.utf8(1);
        if (m_groups.empty() || no != lastNo) { // lines of one receipt mostly come together
            lastNo = no.toByteArray();
            // Stays true only while every number is ASCII with no blank at either end. A single
            // other number leaves the headers to the grid's grouping in order().
            m_plainNumbers = m_plainNumbers && plainNumber(no);
            receipt = m_receipts.add(no);
            // Ids are handed out in order, so an id equal to the count is new. A receipt seen
            // before keeps its chain of rows and its sums.
            if (receipt == m_receiptHead.size()) {
                m_receiptHead.push_back(kNone);
                m_receiptSums.emplace_back();
            }
            // The open list of exact values holds only the current run of this receipt's rows.
            m_openGroups = 0;
        }
        // The products of a year's lines are far apart in memory: those of lines further on
        // are looked for while this one is made.
        prepareAhead(lines, 16, false);
        prepareAhead(lines, 6, true);
        Line line { lines, receipt };
        // Cost and sales add each line's satang times its quantity, merged or not; totals() scales
        // them back to ten-thousandths.
        addTimes(m_cost, satangOf(line.exact.cost), line.quantity);
        addTimes(m_sales, satangOf(line.exact.price), line.quantity);
        if (!joinEarlierGroup(line))
            addGroup(line);
    }
    m_reading = nullptr;
    // The last batch of texts is usually smaller than kTextBatch, so it is found here.
    findTexts();
    m_rows.stopSharing();
}

void DetailedReader::order()
{
    const quint32 n = quint32(m_groups.size());
    // Merged quantities were kept aside while reading; their rows' count and amount cells are
    // written once here.
    for (const auto &[g, quantity] : m_merged)
        setQuantity(g, quantity);
    // A receipt's few rows are put in Thai order by their texts' keys: ranking every text
    // of the period would take longer than those comparisons.
    std::optional<ThaiRanks::Order> thai(m_texts->order());
    m_texts.reset();
    // Receipts in the order of their numbers without regard to case, each receipt's rows
    // together (a counting sort), then each receipt's few rows by their texts.
    const std::vector<quint32> receipts = receiptOrder(); // by place
    std::vector<quint32> start(receipts.size() + 1, 0); // each receipt's first row
    // The heads of the row chains are no longer needed, so this array is reused to map each
    // receipt id to its place in number order.
    for (quint32 i = 0; i < receipts.size(); ++i)
        m_receiptHead[receipts[i]] = i; // now the receipt's place
    // Each receipt's row count goes one place ahead, and the sums below make start[p] the first
    // row of the receipt at place p. For example, counts 2 and 3 give start 0, 2, 5.
    for (const Group &g : m_groups)
        ++start[m_receiptHead[g.receipt] + 1];
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    std::vector<quint32> order(n);
    {
        std::vector<quint32> next(start.begin(), start.end() - 1);
        // Groups fill their receipt's slots in group order, so a receipt's rows stay in reading
        // order until the sort below.
        for (quint32 g = 0; g < n; ++g)
            order[next[m_receiptHead[m_groups[g].receipt]]++] = g;
    }
    std::vector<quint32>().swap(m_receiptHead);
    const auto compareTexts = [&](quint32 a, quint32 b) {
        const Group &x = m_groups[a], &y = m_groups[b];
        if (const int c = thai->compare(x.name, y.name))
            return c;
        // A description id is the text id + 1, so 0 means NULL.
        if (!x.description || !y.description) // a missing one first, as NULL sorts
            return int(x.description != 0) - int(y.description != 0);
        return thai->compare(x.description - 1, y.description - 1);
    };
    // Only receipts with two or more rows need sorting. Ties on the texts fall to compareGrouped,
    // which may query tblLog through exactOf now that m_reading is null.
    for (size_t i = 0; i + 1 < start.size(); ++i) {
        if (start[i + 1] - start[i] < 2)
            continue;
        std::sort(
            order.begin() + start[i], order.begin() + start[i + 1], [&](quint32 a, quint32 b) {
                if (const int c = compareTexts(a, b))
                    return c < 0;
                return compareGrouped(a, b) < 0;
            });
    }
    thai.reset();
    // Each row's receipt, in the view's order, where the grouping finds the runs (below).
    std::vector<quint32> receiptOfRow;
    // Row-by-row receipts are needed only when the grid's grouping makes the headers, and m_groups
    // is freed just after.
    if (!m_plainNumbers) {
        receiptOfRow.reserve(n);
        for (const quint32 g : order)
            receiptOfRow.push_back(m_groups[g].receipt);
    }
    decltype(m_groups)().swap(m_groups);
    // When each receipt is a run of the grouping by itself, its header row is made here from
    // the sums kept while reading, and goes in above its rows: no other pass over the rows.
    GridRows headers;
    std::vector<quint32> above; // where the header rows go
    if (m_plainNumbers) {
        headers.reserve(receipts.size());
        above.reserve(receipts.size());
        for (size_t i = 0; i + 1 < start.size(); ++i) {
            // The number as the receipt's first row has it; every receipt has a row.
            const quint32 id = receipts[i];
            // Only a number seen in more than one spelling needs the row's cell; otherwise the
            // kept text holds the same bytes.
            const QByteArrayView number = m_receipts.speltApart(id)
                ? rowOf(order[start[i]]).cell(ReceiptCell)
                : m_receipts.text(id);
            writeReceiptHeader(headers, number, Currency::fromUnits(m_receiptSums[id].discount),
                Currency::fromUnits(m_receiptSums[id].total));
            headers.endRow();
            // A header goes before its receipt's first row, shifted by the headers already placed.
            // Receipts starting at rows 0 and 2 get headers at 0 and 3.
            above.push_back(quint32(start[i] + i));
        }
    }
    if (m_plainNumbers)
        decltype(m_receiptSums)().swap(m_receiptSums);
    m_receipts = ReceiptNumbers();
    std::vector<quint32>().swap(start);
    m_rows.reorder(order, above, std::move(headers));
    m_headerRows.reserve(above.size());
    for (const quint32 at : above)
        m_headerRows.push_back(int(at) + 1); // grid rows count from 1
    if (!m_plainNumbers) {
        // The grid layer's grouping finds the runs; a run's header row adds the sums kept for
        // the receipts in it. A receipt's rows stand in one run: its numbers differ only in the
        // case of ASCII letters, which neither the grouping's sort nor its runs tell apart.
        std::vector<bool> counted(m_receiptSums.size());
        m_headerRows = GridGrouping::groupRows(m_rows, ReceiptCell,
            [&](const GridGrouping::Run &, const GridGrouping::RunRows &rows, GridRows &header) {
                ReceiptSums sums;
                for (size_t i = 0; i < rows.size(); ++i) {
                    const quint32 id = receiptOfRow[rows.index(i)];
                    if (counted[id])
                        continue;
                    counted[id] = true;
                    MoneySums::add(sums.discount, m_receiptSums[id].discount);
                    MoneySums::add(sums.total, m_receiptSums[id].total);
                }
                // The number as the run's first row has it.
                writeReceiptHeader(header, rows[0].cell(ReceiptCell),
                    Currency::fromUnits(sums.discount), Currency::fromUnits(sums.total));
            });
        decltype(m_receiptSums)().swap(m_receiptSums);
    }
}

Totals DetailedReader::totals() const
{
    Totals t;
    // The sums are in satang. Times 100 gives ten-thousandths, and that step throws
    // MoneyOutOfRange if it leaves the range.
    t.cost = Currency::fromUnits(m_cost) * 100;
    t.sales = Currency::fromUnits(m_sales) * 100;
    return t;
}

bool DetailedReader::plainNumber(QByteArrayView no)
{
    // ASCII only, with no blank at either end: the numbers for which order() writes the headers
    // itself.
    return std::all_of(no.begin(), no.end(), [](char c) { return uchar(c) < 0x80; })
        && !no.startsWith(' ') && !no.endsWith(' ');
}

QByteArrayView DetailedReader::shownMoney(const Currency &c, char (&buf)[32])
{
    return QByteArrayView(buf, c.formatInto(buf));
}

bool DetailedReader::shownWithBlank(QByteArrayView cell, QByteArrayView money)
{
    // addGroup writes cost and price cells as the money text plus one blank, so a kept cell
    // matches a line's text only in that form.
    return cell.size() == money.size() + 1 && cell.startsWith(money) && cell.endsWith(' ');
}

void DetailedReader::prepareAhead(const ReadAhead &lines, size_t ahead, bool near)
{
    // Does nothing until the reader holds a row that far ahead; then that row's code, name and
    // description go to the rows to be fetched ahead.
    if (ahead <= lines.rowsAhead())
        m_rows.prepareShared(
            { lines.aheadUtf8(ahead, 3), lines.aheadUtf8(ahead, 4), lines.aheadUtf8(ahead, 5) },
            near);
}

bool DetailedReader::joinEarlierGroup(const Line &line)
{
    char cost[32], price[32], discount[32];
    QByteArrayView costText, priceText, discountText;
    // Walks this receipt's rows, newest first, through the previous links.
    for (quint32 g = m_receiptHead[line.receipt]; g != kNone; g = m_groups[g].previous) {
        const PackedRow &row = rowOf(g);
        // Code, name and description must match without case and the day exactly; a NULL
        // description matches only another NULL.
        if (!equalNoCase(row.cell(CodeCell), line.code) || row.cell(DayCell) != line.day
            || !equalNoCase(row.cell(NameCell), line.name)
            || !equalNoCase(row.cell(DesCell), line.description)
            || (m_groups[g].description == 0) != line.descriptionNull)
            continue;
        // The line's money texts are made once, at the first row whose texts match, and reused for
        // the rest of the chain.
        if (costText.isNull()) {
            costText = shownMoney(Currency::fromDouble(line.exact.cost), cost);
            priceText = shownMoney(Currency::fromDouble(line.exact.price), price);
            discountText = shownMoney(Currency::fromDouble(line.exact.discount), discount);
        }
        // Shown texts are compared first, because exactOf may have to query tblLog for an older
        // row.
        if (!shownWithBlank(row.cell(CostCell), costText)
            || !shownWithBlank(row.cell(PriceCell), priceText)
            || row.cell(DiscountCell) != discountText)
            continue;
        // Rows join only when stored cost, price, discount and unit are equal too, not just as
        // shown.
        if (!(line.exact == exactOf(g)))
            continue;
        auto it = m_merged.find(g);
        // The first merge of a row starts from its count cell; later lines add to the kept value.
        if (it == m_merged.end())
            it = m_merged.emplace(g, row.cell(QtyCell).toLongLong()).first;
        // The row's amount is the price times the added quantity, rounded once.
        const Currency price = Currency::fromDouble(line.exact.price);
        qint64 &total = m_receiptSums[line.receipt].total;
        // The receipt's total takes out the row's old shown amount and puts in the new one. Price
        // 10.005 with quantity going from 1 to 2 swaps 10.01 for 20.01, not 20.02.
        MoneySums::add(total, -(price * it->second).asShown().units());
        it->second += line.quantity;
        MoneySums::add(total, (price * it->second).asShown().units());
        return true;
    }
    return false;
}

void DetailedReader::addGroup(const Line &line)
{
    const quint32 g = quint32(m_groups.size());
    // The new group heads its receipt's chain and points at the old head. Its description is 1
    // until findTexts sets the text id + 1; it is 0 for NULL.
    m_groups.push_back(
        { line.key, line.receipt, 0, line.descriptionNull ? 0u : 1u, m_receiptHead[line.receipt] });
    m_receiptHead[line.receipt] = g;
    // Its exact values stay at hand while the receipt's run goes on, sparing exactOf a query.
    keepOpen(g, line.exact);
    const Currency price = Currency::fromDouble(line.exact.price);
    // Money and counts are written straight as text into the row: no string per cell.
    char cost[32], unit[32], amount[32], discount[32], count[24];
    const QByteArrayView costText = shownMoney(Currency::fromDouble(line.exact.cost), cost);
    const QByteArrayView priceText = shownMoney(price, unit);
    const QByteArrayView amountText = shownMoney(price * line.quantity, amount);
    const Currency lineDiscount = Currency::fromDouble(line.exact.discount);
    const QByteArrayView discountText = shownMoney(lineDiscount, discount);
    ReceiptSums &sums = m_receiptSums[line.receipt];
    // Sums take amounts as shown to the satang, so a header adds what its rows show.
    MoneySums::add(sums.total, (price * line.quantity).asShown().units());
    MoneySums::add(sums.discount, lineDiscount.asShown().units());
    const QByteArrayView countText(
        count, std::to_chars(count, count + sizeof count, line.quantity).ptr - count);
    const QByteArrayView blank(" ", 1);
    m_rows.addUtf8({});
    // A year shows each product's texts on many lines: they are kept once.
    m_rows.addShared({ line.code, line.name, line.description });
    m_rows.addUtf8({ costText, blank });
    m_rows.addUtf8({ priceText, blank });
    m_rows.addUtf8(countText);
    m_rows.addUtf8(amountText);
    m_rows.addUtf8({});
    m_rows.addUtf8(line.day);
    m_rows.addUtf8(line.no);
    m_rows.addUtf8(discountText);
    m_rows.addUtf8(amountText);
    m_rows.endRow();
    m_textsToFind.push_back(g);
    // Texts are found in batches of kTextBatch groups.
    if (m_textsToFind.size() == kTextBatch)
        findTexts();
}

void DetailedReader::findTexts()
{
    // Twice the batch, since each group gives a name and maybe a description.
    QByteArrayView texts[2 * kTextBatch];
    quint32 ids[2 * kTextBatch];
    size_t n = 0;
    for (const quint32 g : m_textsToFind) {
        const PackedRow &row = rowOf(g);
        texts[n++] = row.cell(NameCell);
        if (m_groups[g].description)
            texts[n++] = row.cell(DesCell);
    }
    // Names and non-NULL descriptions of the waiting groups go to m_texts in one call, and each
    // group takes back its ids in the same order.
    m_texts->add(texts, n, ids);
    n = 0;
    for (const quint32 g : m_textsToFind) {
        m_groups[g].name = ids[n++];
        if (m_groups[g].description)
            m_groups[g].description = ids[n++] + 1;
    }
    m_textsToFind.clear();
}

std::vector<quint32> DetailedReader::receiptOrder() const
{
    struct Receipt
    {
        quint64 high = 0, low = 0;
        quint32 id;
    };
    std::vector<Receipt> receipts;
    receipts.reserve(m_receipts.count());
    for (quint32 id = 0; id < m_receipts.count(); ++id) {
        Receipt &r = receipts.emplace_back();
        r.id = id;
        const QByteArrayView no = m_receipts.text(id);
        for (qsizetype i = 0; i < std::min<qsizetype>(no.size(), 16); ++i)
            (i < 8 ? r.high : r.low) |= quint64(uchar(foldCase(no[i]))) << (8 * (7 - i % 8));
    }
    std::sort(receipts.begin(), receipts.end(), [&](const Receipt &a, const Receipt &b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        return compareNoCase(m_receipts.text(a.id), m_receipts.text(b.id)) < 0;
    });
    std::vector<quint32> order(receipts.size());
    for (size_t i = 0; i < receipts.size(); ++i)
        order[i] = receipts[i].id;
    return order;
}

void DetailedReader::setQuantity(quint32 g, qint64 quantity)
{
    char count[24], amount[32];
    const QByteArrayView countText(
        count, std::to_chars(count, count + sizeof count, quantity).ptr - count);
    const QByteArrayView amountText
        = shownMoney(Currency::fromDouble(exactOf(g).price) * quantity, amount);
    m_rows.setCell(g, QtyCell, countText);
    m_rows.setCell(g, AmountCell, amountText);
    m_rows.setCell(g, LineAmountCell, amountText);
}

const DetailedReader::Exact &DetailedReader::exactOf(quint32 g)
{
    // Looks first in the memo, then in the current receipt's open list, and last reads the row
    // from tblLog by LPK. A row not found leaves e as made. Each result is kept in m_exact.
    auto it = m_exact.find(g);
    if (it != m_exact.end())
        return it->second;
    Exact e;
    const auto open = std::find_if(m_openExact.begin(), m_openExact.begin() + m_openGroups,
        [g](const std::pair<quint32, Exact> &o) { return o.first == g; });
    if (open != m_openExact.begin() + m_openGroups) {
        e = open->second;
    } else {
        const auto readAgain = [&] {
            Recordset rs
                = m_db.query(QStringLiteral("SELECT Lraka, Lsell, Lrod, Lnub, Lnub IS NULL "
                                            "FROM tblLog WHERE LPK = ?"),
                    { m_groups[g].key });
            if (!rs.eof()) {
                e.cost = rs.real(0);
                e.price = rs.real(1);
                e.discount = rs.real(2);
                const QByteArrayView unit = rs.utf8(3);
                e.unit.assign(unit.data(), size_t(unit.size()));
                e.unitNull = rs.int64(4) != 0;
            }
        };
        if (m_reading)
            m_reading->onReader(readAgain);
        else
            readAgain();
    }
    return m_exact.emplace(g, std::move(e)).first->second;
}

void DetailedReader::keepOpen(quint32 g, const ExactView &line)
{
    // Slots from earlier receipts are reused; m_openGroups counts the live ones, and the list
    // grows only when all are in use.
    if (m_openGroups == m_openExact.size())
        m_openExact.emplace_back();
    auto &[group, e] = m_openExact[m_openGroups++];
    group = g;
    e.cost = line.cost;
    e.price = line.price;
    e.discount = line.discount;
    e.unit.assign(line.unit.data(), size_t(line.unit.size()));
    e.unitNull = line.unitNull;
}

// Breaks ties left by the Thai text order: day as bytes, then code, name and description without
// case (NULL description first), then unit (NULL first), cost, price and discount as stored.
int DetailedReader::compareGrouped(quint32 a, quint32 b)
{
    const PackedRow &x = rowOf(a), &y = rowOf(b);
    if (int c = compareBytes(x.cell(DayCell), y.cell(DayCell)))
        return c;
    if (int c = compareNoCase(x.cell(CodeCell), y.cell(CodeCell)))
        return c;
    if (int c = compareNoCase(x.cell(NameCell), y.cell(NameCell)))
        return c;
    const bool xNull = m_groups[a].description == 0, yNull = m_groups[b].description == 0;
    if (xNull != yNull)
        return xNull ? -1 : 1;
    if (int c = compareNoCase(x.cell(DesCell), y.cell(DesCell)))
        return c;
    const Exact ex = exactOf(a), ey = exactOf(b);
    if (ex.unitNull != ey.unitNull)
        return ex.unitNull ? -1 : 1;
    if (int c = compareBytes(ex.unit, ey.unit))
        return c;
    if (int c = compareValues(ex.cost, ey.cost))
        return c;
    if (int c = compareValues(ex.price, ey.price))
        return c;
    return compareValues(ex.discount, ey.discount);
}

} // namespace SummaryViews
