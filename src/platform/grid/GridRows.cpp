#include "GridRows.h"
#include "platform/LargePages.h"
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <new>
#include <system_error>
#include <utility>

// Memory aligned on its size that the blocks of a big list's rows are cut from one after the
// other: no heap allocation per row, and one large page where the system gives them. A block
// finds its slab by its address; the slab goes back to the system once its blocks and its
// builder have all let go of it.
class RowSlab
{
public:
    static constexpr size_t kSize = size_t(2) << 20;
    static constexpr size_t kLargestCut = size_t(64) << 10; // longer rows take a block of their own

    static RowSlab *create()
    {
        // A slab of one large page is aligned on its size.
        static_assert(kSize == LargePages::kPage);
        return new (LargePages::allocate(kSize)) RowSlab;
    }
    // A slab whose memory the system has already given: each page is written once, so that the
    // system clears it now rather than when a row is first written there.
    static RowSlab *createTouched()
    {
        char *memory = static_cast<char *>(LargePages::allocate(kSize));
        for (size_t at = 0; at < kSize; at += 4096)
            memory[at] = 0;
        return new (memory) RowSlab;
    }
    // A block of `bytes` on four bytes, or none when the slab is full.
    void *cut(size_t bytes)
    {
        const size_t at = (m_used + 3) & ~size_t(3);
        if (at + bytes > kSize)
            return nullptr;
        m_used = at + bytes;
        m_shares.fetch_add(1, std::memory_order_relaxed);
        return reinterpret_cast<char *>(this) + at;
    }
    static RowSlab *of(const void *block)
    {
        return reinterpret_cast<RowSlab *>(quintptr(block) & ~quintptr(kSize - 1));
    }
    // One more holder of a block of the slab.
    void share() { m_shares.fetch_add(1, std::memory_order_relaxed); }
    void letGo()
    {
        if (m_shares.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~RowSlab();
            LargePages::release(this, kSize);
        }
    }

private:
    RowSlab() = default;

    std::atomic<quint32> m_shares { 1 }; // the builder's and one per block cut
    size_t m_used = sizeof(RowSlab);
};

// The slabs a big list's rows are cut from: the one in use, and the next, made ready on a
// helper thread while rows fill this one (clearing the memory of a year's rows would otherwise
// take a tenth of the time spent reading them).
class RowSlabs
{
public:
    ~RowSlabs()
    {
        if (m_current)
            m_current->letGo();
        if (m_next.valid()) {
            try {
                m_next.get()->letGo();
            } catch (const std::bad_alloc &) { }
        }
    }

    void *cut(size_t bytes)
    {
        if (m_current)
            if (void *block = m_current->cut(bytes))
                return block;
        GridAllocation::check();
        RowSlab *fresh = m_next.valid() ? m_next.get() : RowSlab::create();
        if (m_current)
            m_current->letGo();
        m_current = fresh;
        try {
            m_next = std::async(std::launch::async, &RowSlab::createTouched);
        } catch (const std::system_error &) { } // no thread: the next one is made when needed
        return m_current->cut(bytes);
    }

private:
    RowSlab *m_current = nullptr; // with a share of our own
    std::future<RowSlab *> m_next;
};

PackedRow::~PackedRow()
{
    release();
}

void PackedRow::release()
{
    if (!m_block)
        return;
    if (shared())
        RowSlab::of(sharedRun().block)->letGo();
    if (quintptr(m_block) & kInSlab)
        RowSlab::of(m_block)->letGo();
    else
        std::free(m_block);
}

PackedRow &PackedRow::operator=(PackedRow &&o) noexcept
{
    if (this != &o) {
        release();
        m_block = o.m_block;
        o.m_block = nullptr;
    }
    return *this;
}

PackedRow::PackedRow(const char *bytes, const quint32 *ends, int count, RowSlabs *slabs)
    : PackedRow(bytes, ends, count, slabs, SharedRun())
{ }

PackedRow::PackedRow(
    const char *bytes, const quint32 *ends, int count, RowSlabs *slabs, const SharedRun &shared)
{
    auto endOf = [&](int i) { return i < 0 ? 0u : ends[i]; };
    const int keep = shared.block ? shared.first + shared.count : 0;
    while (count > keep && endOf(count - 1) == endOf(count - 2))
        --count;
    if (count == 0)
        return;
    count = std::min(count, int(kCountMask));
    const size_t total = ends[count - 1];
    const bool wide = total > 0xffff;
    const bool narrow = total <= 0xff;
    const size_t at = shared.block ? 12 : wide ? 4 : 2;
    const size_t head = at + (wide ? 4 : narrow ? 1 : 2) * size_t(count);
    quint16 *h;
    if (slabs && head + total <= RowSlab::kLargestCut) {
        h = static_cast<quint16 *>(slabs->cut(head + total));
        m_block = reinterpret_cast<void *>(quintptr(h) | kInSlab);
    } else {
        GridAllocation::check();
        m_block = std::malloc(head + total);
        if (!m_block)
            throw std::bad_alloc();
        h = static_cast<quint16 *>(m_block);
    }
    h[0] = quint16(
        count | (wide ? kWide : 0) | (narrow ? kNarrow : 0) | (shared.block ? kShared : 0));
    h[1] = 0;
    if (shared.block) {
        h[1] = quint16(shared.first | shared.count << 8);
        std::memcpy(h + 2, &shared.block, sizeof shared.block);
        RowSlab::of(shared.block)->share();
    }
    uchar *e = reinterpret_cast<uchar *>(h) + at;
    if (wide) {
        std::memcpy(e, ends, sizeof(quint32) * size_t(count));
    } else if (narrow) {
        for (int i = 0; i < count; ++i)
            e[i] = quint8(ends[i]);
    } else {
        for (int i = 0; i < count; ++i)
            reinterpret_cast<quint16 *>(e)[i] = quint16(ends[i]);
    }
    if (total)
        std::memcpy(reinterpret_cast<char *>(h) + head, bytes, total);
}

PackedRow::SharedRun PackedRow::sharedRun() const
{
    const quint16 *h = head();
    SharedRun run;
    std::memcpy(&run.block, h + 2, sizeof run.block);
    run.first = h[1] & 0xff;
    run.count = h[1] >> 8;
    return run;
}

QByteArrayView PackedRow::cell(int col) const
{
    if (col < 0 || col >= size())
        return {};
    const quint16 *h = head();
    if (h[0] & kShared) {
        const SharedRun run = sharedRun();
        if (col >= run.first && col < run.first + run.count) {
            const int c = col - run.first;
            return c < countOf(run.block) ? ownCell(run.block, c) : QByteArrayView();
        }
    }
    return ownCell(h, col);
}

bool PackedRow::hasText(int cols) const
{
    const int n = std::min(cols, size());
    if (n <= 0)
        return false;
    if (endOf(head(), n - 1) > 0)
        return true;
    if (!shared())
        return false;
    const SharedRun run = sharedRun();
    for (int c = run.first; c < std::min(n, run.first + run.count); ++c)
        if (!cell(c).isEmpty())
            return true;
    return false;
}

PackedRow PackedRow::unshared(int cols, int col, QByteArrayView utf8) const
{
    std::vector<quint32> ends(size_t(cols), 0);
    QByteArray out;
    for (int c = 0; c < cols; ++c) {
        out.append(c == col ? utf8 : cell(c));
        ends[size_t(c)] = quint32(out.size());
    }
    return PackedRow(out.constData(), ends.data(), cols);
}

void PackedRow::setCell(int col, QByteArrayView utf8)
{
    if (col < 0)
        return;
    *this = unshared(std::max(size(), col + 1), col, utf8);
}

void PackedRow::truncate(int cols)
{
    if (cols >= size())
        return;
    if (shared()) {
        *this = unshared(std::max(0, cols));
        return;
    }
    std::vector<quint32> ends(size_t(std::max(0, cols)));
    for (int c = 0; c < cols; ++c)
        ends[size_t(c)] = endOf(head(), c);
    PackedRow shorter(bytesOf(head()), ends.data(), std::max(0, cols));
    *this = std::move(shorter);
}

GridRows::GridRows() = default;

GridRows::~GridRows()
{
    stopSharing();
}

GridRows::GridRows(GridRows &&o) noexcept
    : m_rows(std::move(o.m_rows))
    , m_widest(std::exchange(o.m_widest, 0))
    , m_bytes(std::move(o.m_bytes))
    , m_ends(std::move(o.m_ends))
    , m_packed(std::exchange(o.m_packed, 0))
    , m_slabs(std::move(o.m_slabs))
    , m_sharedSlots(std::move(o.m_sharedSlots))
    , m_sharedCount(std::exchange(o.m_sharedCount, 0))
    , m_openShared(std::exchange(o.m_openShared, {}))
{ }

GridRows &GridRows::operator=(GridRows &&o) noexcept
{
    if (this != &o) {
        stopSharing();
        m_sharedSlots = std::move(o.m_sharedSlots);
        m_sharedCount = std::exchange(o.m_sharedCount, 0);
        m_openShared = std::exchange(o.m_openShared, {});
        m_rows = std::move(o.m_rows);
        m_widest = std::exchange(o.m_widest, 0);
        m_bytes = std::move(o.m_bytes);
        m_ends = std::move(o.m_ends);
        m_packed = std::exchange(o.m_packed, 0);
        m_slabs = std::move(o.m_slabs);
    }
    return *this;
}

void GridRows::add(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    m_bytes.append(utf8.constData(), size_t(utf8.size()));
    m_ends.push_back(quint32(m_bytes.size()));
}

void GridRows::addUtf8(QByteArrayView utf8)
{
    m_bytes.append(utf8.data(), size_t(utf8.size()));
    m_ends.push_back(quint32(m_bytes.size()));
}

void GridRows::addUtf8(std::initializer_list<QByteArrayView> pieces)
{
    for (const QByteArrayView piece : pieces)
        m_bytes.append(piece.data(), size_t(piece.size()));
    m_ends.push_back(quint32(m_bytes.size()));
}

// Rows of a hundred bytes, as a sale line's, fill half a slab.
constexpr size_t kSlabsFromRows = 10000;

void GridRows::reserve(size_t rows)
{
    m_rows.reserve(rows);
    if (!m_slabs && rows >= kSlabsFromRows)
        m_slabs = std::make_unique<RowSlabs>();
}

void GridRows::endRow()
{
    // A short list keeps a heap block per row, as the grid's other rows; past a slab's half,
    // the rows are cut from slabs.
    m_packed += m_bytes.size() + m_ends.size() + 2;
    if (!m_slabs && m_packed > RowSlab::kSize / 2)
        m_slabs = std::make_unique<RowSlabs>();
    m_rows.push_back(
        PackedRow(m_bytes.data(), m_ends.data(), int(m_ends.size()), m_slabs.get(), m_openShared));
    m_openShared = {};
    m_widest = std::max(m_widest, int(m_ends.size()));
    m_bytes.clear();
    m_ends.clear();
}

void GridRows::addRow(const QStringList &cells)
{
    for (const QString &c : cells)
        add(c);
    endRow();
}

void GridRows::reorder(const std::vector<quint32> &order)
{
    reorder(order, {}, GridRows());
}

void GridRows::reorder(
    const std::vector<quint32> &order, const std::vector<quint32> &at, GridRows &&inserted)
{
    m_widest = std::max(m_widest, inserted.widest());
    PackedRows more = inserted.takeRows();
    PackedRows rows(order.size() + more.size());
    for (size_t i = 0, j = 0, k = 0; i < rows.size(); ++i) {
        if (k < at.size() && at[k] == i)
            rows[i] = std::move(more[k++]);
        else
            rows[i] = std::move(m_rows[order[j++]]);
    }
    m_rows.swap(rows);
}

namespace {

// The hash of a run of cells without its trailing empty ones, as a block keeps them.
size_t hashCells(const QByteArrayView *cells, int count)
{
    while (count > 0 && cells[count - 1].isEmpty())
        --count;
    size_t h = size_t(count);
    for (int i = 0; i < count; ++i)
        h = qHash(cells[i], h) ^ (h << 7);
    return h;
}

constexpr quint64 kAddressMask = (quint64(1) << 48) - 1;
constexpr size_t kFirstSharedSlots = size_t(1) << 16;

// The block of shared cells a table slot holds.
const quint16 *blockOf(quint64 slot)
{
    return reinterpret_cast<const quint16 *>(quintptr(slot & kAddressMask));
}

} // namespace

void GridRows::addShared(std::initializer_list<QByteArrayView> cells)
{
    const int first = int(m_ends.size());
    const int count = int(cells.size());
    const bool anyText
        = std::any_of(cells.begin(), cells.end(), [](QByteArrayView c) { return !c.isEmpty(); });
    const auto copy = [&] {
        for (const QByteArrayView c : cells)
            addUtf8(c);
    };
    // A short list's rows are blocks of their own: only slabs hold shared cells.
    if (!m_slabs || m_openShared.block || !anyText || first + count > 0xff) {
        copy();
        return;
    }
    const auto sameCells = [&](const quint16 *block) {
        const int kept = PackedRow::countOf(block);
        int c = 0;
        for (const QByteArrayView text : cells) {
            if ((c < kept ? PackedRow::ownCell(block, c) : QByteArrayView()) != text)
                return false;
            ++c;
        }
        return kept <= count;
    };
    if (2 * (m_sharedCount + 1) > m_sharedSlots.size()) {
        // Sized at first for a month of a busy shop's products: a table that grows reads every
        // block kept so far again.
        GridAllocation::check();
        std::vector<quint64> table(std::max(kFirstSharedSlots, 2 * m_sharedSlots.size()), 0);
        const size_t mask = table.size() - 1;
        std::vector<QByteArrayView> kept;
        for (const quint64 s : m_sharedSlots) {
            if (!s)
                continue;
            const auto *block = blockOf(s);
            kept.clear();
            for (int c = 0; c < PackedRow::countOf(block); ++c)
                kept.push_back(PackedRow::ownCell(block, c));
            size_t i = hashCells(kept.data(), int(kept.size())) & mask;
            while (table[i])
                i = (i + 1) & mask;
            table[i] = s;
        }
        m_sharedSlots.swap(table);
    }
    const size_t hash = hashCells(cells.begin(), count);
    const quint64 tag = quint64(hash) & ~kAddressMask;
    const size_t mask = m_sharedSlots.size() - 1;
    size_t i = hash & mask;
    for (; m_sharedSlots[i]; i = (i + 1) & mask) {
        const quint64 s = m_sharedSlots[i];
        const auto *block = blockOf(s);
        if ((s & ~kAddressMask) == tag && sameCells(block)) {
            m_openShared = { block, first, count };
            break;
        }
    }
    if (!m_openShared.block) {
        QVarLengthArray<char, 512> bytes;
        QVarLengthArray<quint32, 8> ends;
        for (const QByteArrayView c : cells) {
            bytes.append(c.data(), c.size());
            ends.append(quint32(bytes.size()));
        }
        PackedRow made(bytes.data(), ends.data(), count, m_slabs.get());
        const quint16 *block = made.head();
        if (!(quintptr(made.m_block) & PackedRow::kInSlab) || (quintptr(block) & ~kAddressMask)) {
            copy(); // a text too long for a slab
            return;
        }
        made.m_block = nullptr; // the table's share now
        m_sharedSlots[i] = quint64(quintptr(block)) | tag;
        ++m_sharedCount;
        m_openShared = { block, first, count };
    }
    for (int c = 0; c < count; ++c)
        m_ends.push_back(quint32(m_bytes.size()));
}

void GridRows::prepareShared(std::initializer_list<QByteArrayView> cells, bool near)
{
    // A table the size it starts with stays in the processor's caches.
    if (m_sharedSlots.size() <= kFirstSharedSlots)
        return;
    const size_t hash = hashCells(cells.begin(), int(cells.size()));
    const quint64 *slot = &m_sharedSlots[hash & (m_sharedSlots.size() - 1)];
    if (!near) {
        __builtin_prefetch(slot);
        return;
    }
    if (const quint64 s = *slot; s && (s & ~kAddressMask) == (quint64(hash) & ~kAddressMask))
        __builtin_prefetch(blockOf(s));
}

void GridRows::stopSharing()
{
    for (const quint64 s : m_sharedSlots)
        if (s)
            RowSlab::of(blockOf(s))->letGo();
    std::vector<quint64>().swap(m_sharedSlots);
    m_sharedCount = 0;
}

PackedRows GridRows::takeRows()
{
    stopSharing();
    PackedRows rows;
    rows.swap(m_rows);
    m_widest = 0;
    return rows;
}
