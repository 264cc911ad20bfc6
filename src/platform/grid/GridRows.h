#pragma once
#include "GridAllocation.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The texts of one grid row in one heap block: the cell count, each cell's end offset, then
// the cells' UTF-8 bytes. Offsets take one byte each in a row of at most 255 bytes of text (most
// rows), two in a row of less than 64 KB, four in a longer one. Trailing empty cells are not kept.
// A year of sale lines is half a million rows of thirteen cells: one block per row instead of one
// string per cell keeps that to about the size of the text itself. The blocks of a big list are
// cut from shared slabs (RowSlab) instead of one heap allocation each. A run of cells can be kept
// once for many rows (a product's texts on every line of it): the row then points to a block of
// those cells in a slab, which it keeps alive.
class RowSlab;
class RowSlabs;

class PackedRow
{
public:
    PackedRow() = default;
    ~PackedRow();
    PackedRow(PackedRow &&o) noexcept
        : m_block(o.m_block)
    {
        o.m_block = nullptr;
    }
    PackedRow &operator=(PackedRow &&o) noexcept;
    PackedRow(const PackedRow &) = delete;
    PackedRow &operator=(const PackedRow &) = delete;

    // cells[i] is [ends[i-1], ends[i]) of bytes. Given `slabs`, a block that fits is cut from
    // them.
    PackedRow(const char *bytes, const quint32 *ends, int count, RowSlabs *slabs = nullptr);

    int size() const { return m_block ? int(head()[0] & kCountMask) : 0; }
    // Starts bringing the row's block into the cache: a list's rows, walked in their order,
    // lie far apart in memory.
    void prefetch() const
    {
        if (m_block)
            __builtin_prefetch(head());
    }
    QByteArrayView cell(int col) const;
    QString text(int col) const { return QString::fromUtf8(cell(col)); }
    // True when one of the first `cols` cells holds text.
    bool hasText(int cols) const;
    // Copies with cell `col` replaced; a shorter row grows with empty cells.
    void setCell(int col, QByteArrayView utf8);
    // Keeps the first `cols` cells.
    void truncate(int cols);

private:
    friend class GridRows;
    // Cells [first, first + count) of a row kept in a block of their own (see GridRows::addShared).
    struct SharedRun
    {
        const quint16 *block = nullptr;
        int first = 0;
        int count = 0;
    };
    PackedRow(const char *bytes, const quint32 *ends, int count, RowSlabs *slabs,
        const SharedRun &shared);

    // head()[0]: the cell count, with kWide when the offsets take four bytes, kNarrow when
    // they take one, kShared when a run of cells is kept elsewhere: then head()[1] holds the
    // run's first cell and (above) its length, and the next eight bytes the run's block. The
    // offsets follow; a shared cell takes none of the row's own bytes.
    static constexpr quint16 kWide = 0x8000, kNarrow = 0x4000, kShared = 0x2000,
                             kCountMask = 0x1fff;
    // The pointer's lowest bit marks a block cut from a slab: blocks start on four bytes.
    static constexpr quintptr kInSlab = 1;
    const quint16 *head() const
    {
        return reinterpret_cast<const quint16 *>(quintptr(m_block) & ~kInSlab);
    }
    void release();
    static int countOf(const quint16 *h) { return h[0] & kCountMask; }
    static const uchar *endsOf(const quint16 *h)
    {
        return reinterpret_cast<const uchar *>(h)
            + ((h[0] & kShared)      ? 12
                    : (h[0] & kWide) ? 4
                                     : 2);
    }
    static quint32 endOf(const quint16 *h, int col)
    {
        const uchar *e = endsOf(h);
        if (h[0] & kNarrow)
            return e[col];
        return (h[0] & kWide) ? reinterpret_cast<const quint32 *>(e)[col]
                              : reinterpret_cast<const quint16 *>(e)[col];
    }
    static const char *bytesOf(const quint16 *h)
    {
        const int width = (h[0] & kNarrow) ? 1 : (h[0] & kWide) ? 4 : 2;
        return reinterpret_cast<const char *>(endsOf(h)) + width * countOf(h);
    }
    // A cell among the block's own bytes.
    static QByteArrayView ownCell(const quint16 *h, int col)
    {
        const quint32 from = col ? endOf(h, col - 1) : 0;
        return QByteArrayView(bytesOf(h) + from, qsizetype(endOf(h, col) - from));
    }
    bool shared() const { return head()[0] & kShared; }
    SharedRun sharedRun() const;
    // The row as the cells it shows, each its own again, with cell `col` (if any) replaced.
    PackedRow unshared(int cols, int col = -1, QByteArrayView utf8 = {}) const;
    void *m_block = nullptr;
};

// A list's rows: a year's take large pages, as its slabs do.
using PackedRows = std::vector<PackedRow, GridAllocation::Allocator<PackedRow>>;

// Rows for DataGrid::setRows, packed while they are built, so filling a big grid never holds
// a string per cell. Cells go in left to right from column 0; endRow() closes a row.
class GridRows
{
public:
    GridRows();
    ~GridRows();
    GridRows(GridRows &&o) noexcept;
    GridRows &operator=(GridRows &&o) noexcept;
    // Room for `rows` rows; a list that many rows long cuts them from slabs from the first.
    void reserve(size_t rows);
    void add(QStringView text);
    void addUtf8(QByteArrayView utf8);
    // One cell made of several pieces of UTF-8 text, one after the other.
    void addUtf8(std::initializer_list<QByteArrayView> pieces);
    void endRow();
    void addRow(const QStringList &cells);
    // Several cells, kept once for every row of the list that has the same ones (a product's
    // code, name and description on each of its lines) instead of once per row. A short list
    // copies them as addUtf8() would.
    void addShared(std::initializer_list<QByteArrayView> cells);
    // Gets ready to add these shared cells some rows on, while other work goes on: from far
    // ahead, the memory that finds them is fetched; from near, the cells found there.
    void prepareShared(std::initializer_list<QByteArrayView> cells, bool near);
    // Forgets the cells kept for addShared() (the rows keep theirs): the next ones are kept anew.
    void stopSharing();
    // A row packed already, after the rows there are.
    void addRow(PackedRow &&row)
    {
        m_widest = std::max(m_widest, row.size());
        m_rows.push_back(std::move(row));
    }
    size_t size() const { return m_rows.size(); }
    const PackedRow &row(size_t i) const { return m_rows[i]; }
    // Cell `col` of row i replaced (see PackedRow::setCell), the widest row still known.
    void setCell(size_t i, int col, QByteArrayView utf8)
    {
        m_rows[i].setCell(col, utf8);
        m_widest = std::max(m_widest, m_rows[i].size());
    }
    // A row that may be changed, and so have more cells than widest() said.
    PackedRow &row(size_t i)
    {
        m_widest = kUnknownWidth;
        return m_rows[i];
    }
    // No row has more cells than this: the grid takes rows that fit without looking at each.
    int widest() const { return m_widest; }
    // Puts the rows in a new order: row i becomes the row that was order[i].
    void reorder(const std::vector<quint32> &order);
    // The same, with row k of `inserted` put at index at[k] (ascending) among them.
    void reorder(
        const std::vector<quint32> &order, const std::vector<quint32> &at, GridRows &&inserted);
    bool empty() const { return m_rows.empty(); }
    PackedRows takeRows();

private:
    static constexpr int kUnknownWidth = 0x7fffffff;
    PackedRows m_rows;
    int m_widest = 0;
    std::string m_bytes; // the open row
    std::vector<quint32> m_ends;
    size_t m_packed = 0; // bytes of rows packed so far: a big list moves on to slabs
    std::unique_ptr<RowSlabs> m_slabs; // none until the list is big
    // The blocks of shared cells made so far, each with a share of its own, found by their
    // hash: open addressing, 0 for a free slot, else the block's address with the hash's top
    // bits above it.
    std::vector<quint64> m_sharedSlots;
    size_t m_sharedCount = 0;
    PackedRow::SharedRun m_openShared; // the open row's
};
