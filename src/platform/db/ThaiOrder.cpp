#include "ThaiOrder.h"
#include <QLocale>
#include <QString>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <iterator>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>
#include <unicode/ucol.h>
#include <utility>

namespace ThaiOrder {

QCollator collator()
{
    return QCollator(QLocale(QLocale::Thai, QLocale::Thailand));
}

int compare(QStringView a, QStringView b)
{
    thread_local const QCollator thai = collator();
    return thai.compare(a, b);
}

} // namespace ThaiOrder

namespace {

// A quick hash of a short text, eight bytes at a time: the texts are the shop's own, nobody's
// crafted keys.
quint64 hashOf(QByteArrayView t)
{
    const char *p = t.data();
    qsizetype n = t.size();
    quint64 h = 0x9e3779b97f4a7c15ull ^ quint64(n);
    for (; n >= 8; p += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    quint64 w = 0;
    if (n > 0) // an empty text may have no bytes at all to copy from
        std::memcpy(&w, p, size_t(n));
    h = (h ^ w) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 29);
}

constexpr size_t kLeastPerSlice = 8192; // texts: fewer are not worth a thread
constexpr quint32 kChunk = 1024; // texts handed to the key maker at a time

// The collator QCollator makes for ThaiOrder::collator(), opened straight from ICU so that its
// sort keys are plain bytes kept together, not a heap object each: Thai, canonical equivalents
// normalised, letters' case told apart, punctuation and blanks not ignored (Thai's own tailoring
// ignores them), digits one by one. One per thread: a collator is not shared between threads.
class Collator
{
public:
    Collator()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open("th_TH", &status);
        if (U_FAILURE(status) || !m_collator)
            throw std::runtime_error("no Thai collator");
        ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(m_collator, UCOL_STRENGTH, UCOL_TERTIARY, &status);
        ucol_setAttribute(m_collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
        ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
        if (U_FAILURE(status)) {
            ucol_close(m_collator);
            throw std::runtime_error("no Thai collator");
        }
    }
    ~Collator() { ucol_close(m_collator); }
    Collator(const Collator &) = delete;
    Collator &operator=(const Collator &) = delete;

    // Appends the text's sort key, with the zero byte that ends it, to `bytes`.
    void appendKey(QByteArrayView utf8, std::string &bytes)
    {
        m_text = QString::fromUtf8(utf8);
        const auto *chars = reinterpret_cast<const UChar *>(m_text.utf16());
        const int length = int(m_text.size());
        const size_t at = bytes.size();
        for (size_t room = 16 + 2 * size_t(length);;) {
            bytes.resize(at + room);
            const int made = ucol_getSortKey(m_collator, chars, length,
                reinterpret_cast<uint8_t *>(bytes.data() + at), int(room));
            if (size_t(made) <= room) {
                bytes.resize(at + size_t(made));
                return;
            }
            room = size_t(made);
        }
    }

private:
    UCollator *m_collator = nullptr;
    QString m_text;
};

// The first sixteen bytes of a sort key, as two numbers (zeros past its end): most keys are told
// apart by those alone.
struct KeyHead
{
    quint64 high = 0, low = 0;
    bool operator==(const KeyHead &) const = default;
    bool operator<(const KeyHead &o) const { return high != o.high ? high < o.high : low < o.low; }
};
constexpr size_t kHeadBytes = 16;

} // namespace

// The keys of up to a chunk of texts, one after the other, each ending in a zero byte (a key has
// none before its end), with each key's head.
struct ThaiRanks::KeyChunk
{
    std::string bytes;
    std::vector<quint32> ends;
    std::vector<KeyHead> heads;

    size_t size() const { return ends.size(); }
    void add(Collator &thai, QByteArrayView text)
    {
        const size_t at = bytes.size();
        thai.appendKey(text, bytes);
        ends.push_back(quint32(bytes.size()));
        KeyHead head;
        for (size_t i = 0; i < kHeadBytes; ++i) {
            quint64 &half = i < 8 ? head.high : head.low;
            half = half << 8 | (at + i < bytes.size() ? uchar(bytes[at + i]) : 0);
        }
        heads.push_back(head);
    }
    const char *key(size_t i) const { return bytes.data() + (i ? ends[i - 1] : 0); }
    size_t keySize(size_t i) const { return ends[i] - (i ? ends[i - 1] : 0); }
};

namespace {

using KeyChunks = ThaiRanks::KeyChunks;
using KeyChunk = ThaiRanks::KeyChunk;

size_t keyCount(const KeyChunks &keys)
{
    return keys.empty() ? 0 : (keys.size() - 1) * kChunk + keys.back().size();
}

} // namespace

// Ids in the order of their keys' bytes, their heads compared first. Holds the keys.
class ThaiRanks::KeyOrder
{
public:
    explicit KeyOrder(KeyChunks &&keys)
        : m_keys(std::move(keys))
        , m_heads(keyCount(m_keys))
    {
        for (size_t c = 0; c < m_keys.size(); ++c)
            std::copy(m_keys[c].heads.begin(), m_keys[c].heads.end(), m_heads.begin() + c * kChunk);
    }
    // Below zero, zero or above zero.
    int compare(quint32 a, quint32 b) const
    {
        if (!(m_heads[a] == m_heads[b]))
            return m_heads[a] < m_heads[b] ? -1 : 1;
        const KeyChunk &x = m_keys[a / kChunk], &y = m_keys[b / kChunk];
        if (x.keySize(a % kChunk) <= kHeadBytes) // it ends within its head: so does the other
            return 0;
        return std::strcmp(x.key(a % kChunk) + kHeadBytes, y.key(b % kChunk) + kHeadBytes);
    }
    size_t count() const { return keyCount(m_keys); }
    void dropHeads() { std::vector<KeyHead>().swap(m_heads); } // compares no more
    KeyOrder(const KeyOrder &) = delete;
    KeyOrder &operator=(const KeyOrder &) = delete;

private:
    KeyChunks m_keys;
    std::vector<KeyHead> m_heads; // by id
};

namespace {

using KeyOrder = ThaiRanks::KeyOrder;

// The texts of kept entries (id, size in bytes, text), one after the other.
template <typename Each> void forEachEntry(const char *p, const char *end, const Each &each)
{
    while (p < end) {
        quint32 size;
        std::memcpy(&size, p + 4, 4);
        each(QByteArrayView(p + 8, qsizetype(size)));
        p += 8 + size;
    }
}

// How many slices of at least `least` items a long job is cut into, one per processor, up to
// four.
size_t slicesFor(size_t items, size_t least)
{
    const size_t processors = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    return std::clamp<size_t>(items / least, 1, processors);
}

// Runs work(slice, from, to) for each of `slices` slices of [0, items) at once, the first on
// this thread. Each slice's work touches its own items only. Where the system gives no more
// threads, this thread does the slices left.
template <typename Work> void inSlices(size_t items, size_t slices, const Work &work)
{
    const auto run = [&work, items, slices](
                         size_t i) { work(i, items * i / slices, items * (i + 1) / slices); };
    struct Helpers
    {
        std::vector<std::thread> threads;
        ~Helpers()
        {
            for (std::thread &t : threads)
                t.join();
        }
    } helpers;
    size_t started = 1;
    try {
        for (; started < slices; ++started)
            helpers.threads.emplace_back(run, started);
    } catch (const std::system_error &) { }
    run(0);
    for (size_t i = started; i < slices; ++i)
        run(i);
}

// Puts ids in the order of their keys, and marks each place whose key differs from the one
// before it. A big list is first parted by bounds taken from a sorted sample of its keys (the
// bounds stay in the cache while each key finds its part), then each part is sorted and marked
// on its own with its keys in the cache, where a sort of the whole list would fetch them from
// memory again for most comparisons. Both steps run in slices at once.
void sortByKeys(std::vector<quint32> &ids, const KeyOrder &order, std::vector<quint8> &differs)
{
    const auto less = [&order](quint32 a, quint32 b) { return order.compare(a, b) < 0; };
    differs.assign(ids.size(), 1);
    // Marks [from, to) of the sorted ids, against the one before each.
    const auto mark = [&](size_t from, size_t to) {
        for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
            differs[i] = order.compare(ids[i - 1], ids[i]) != 0;
    };
    constexpr size_t kPartSize = 1024, kSamplesPerPart = 16;
    const size_t parts = ids.size() / kPartSize;
    if (parts < 16) {
        std::sort(ids.begin(), ids.end(), less);
        mark(0, ids.size());
        return;
    }
    std::vector<quint32> sample(parts * kSamplesPerPart);
    for (size_t i = 0; i < sample.size(); ++i)
        sample[i] = ids[i * ids.size() / sample.size()];
    std::sort(sample.begin(), sample.end(), less);
    std::vector<quint32> bounds(parts - 1); // part p: bounds[p - 1] <= key < bounds[p]
    for (size_t p = 1; p < parts; ++p)
        bounds[p - 1] = sample[p * kSamplesPerPart];
    std::vector<quint32> partOf(ids.size());
    inSlices(
        ids.size(), slicesFor(ids.size(), kLeastPerSlice), [&](size_t, size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                partOf[i] = quint32(
                    std::upper_bound(bounds.begin(), bounds.end(), ids[i], less) - bounds.begin());
        });
    std::vector<size_t> start(parts + 1, 0);
    for (const quint32 p : partOf)
        ++start[p + 1];
    for (size_t p = 1; p <= parts; ++p)
        start[p] += start[p - 1];
    std::vector<quint32> parted(ids.size());
    {
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (size_t i = 0; i < ids.size(); ++i)
            parted[next[partOf[i]]++] = ids[i];
    }
    ids.swap(parted);
    // Every key of a part comes before every key of the next (a bound lies between them): a
    // part's first place always differs from the one before it.
    inSlices(
        parts, slicesFor(parts, kLeastPerSlice / kPartSize), [&](size_t, size_t from, size_t to) {
            for (size_t p = from; p < to; ++p) {
                std::sort(
                    ids.begin() + qsizetype(start[p]), ids.begin() + qsizetype(start[p + 1]), less);
                mark(start[p] + 1, start[p + 1]);
            }
        });
}

} // namespace

// Makes the sort keys of the texts handed over, a chunk at a time, on helper threads (up to
// three: the caller goes on reading on its own). A chunk is a copy of the kept entries, so the
// caller's table may grow and move meanwhile.
class ThaiRanks::KeyMaker
{
public:
    KeyMaker()
    {
        const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
        try {
            for (unsigned i = 0; i < helpers; ++i)
                m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error &) { } // keys() makes what no thread took
    }

    // Chunks not yet started are dropped.
    ~KeyMaker()
    {
        {
            std::lock_guard lock(m_lock);
            m_waiting.clear();
            m_finishing = true;
        }
        m_wake.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }

    void give(QByteArray entries)
    {
        {
            std::lock_guard lock(m_lock);
            m_chunks.push_back(Chunk { std::move(entries), {} });
            m_waiting.push_back(m_chunks.size() - 1);
        }
        m_wake.notify_one();
    }

    // The keys of every chunk handed over, in the order they were: waits for the helpers.
    KeyChunks keys()
    {
        {
            std::lock_guard lock(m_lock);
            m_finishing = true;
        }
        m_wake.notify_all();
        for (std::thread &t : m_threads)
            t.join();
        m_threads.clear();
        std::optional<Collator> thai;
        KeyChunks keys;
        keys.reserve(m_chunks.size());
        for (Chunk &c : m_chunks) {
            if (!c.entries.isEmpty()) { // no thread took it
                if (!thai)
                    thai.emplace();
                c.keys = keysOf(*thai, c.entries);
            }
            keys.push_back(std::move(c.keys));
        }
        return keys;
    }

private:
    struct Chunk
    {
        QByteArray entries; // emptied once its keys are made
        KeyChunk keys;
    };

    static KeyChunk keysOf(Collator &thai, const QByteArray &entries)
    {
        KeyChunk keys;
        keys.bytes.reserve(size_t(entries.size()) * 2);
        keys.ends.reserve(kChunk);
        keys.heads.reserve(kChunk);
        forEachEntry(entries.constData(), entries.constData() + entries.size(),
            [&](QByteArrayView text) { keys.add(thai, text); });
        return keys;
    }

    void work()
    {
        std::optional<Collator> thai;
        try {
            thai.emplace();
        } catch (const std::exception &) {
            return; // the caller makes every key in keys(), and meets the failure itself
        }
        std::unique_lock lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return m_finishing || !m_waiting.empty(); });
            if (m_waiting.empty())
                return;
            const size_t chunk = m_waiting.front();
            m_waiting.pop_front();
            const QByteArray entries = std::exchange(m_chunks[chunk].entries, QByteArray());
            lock.unlock();
            KeyChunk keys;
            bool made = true;
            try {
                keys = keysOf(*thai, entries);
            } catch (const std::bad_alloc &) {
                made = false; // the caller makes them in keys(), and meets the failure itself
            }
            lock.lock();
            if (made)
                m_chunks[chunk].keys = std::move(keys);
            else
                m_chunks[chunk].entries = entries;
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Chunk> m_chunks; // in the order handed over; a deque keeps them in place
    std::deque<size_t> m_waiting;
    bool m_finishing = false;
    std::vector<std::thread> m_threads;
};

ThaiRanks::ThaiRanks() = default;
ThaiRanks::~ThaiRanks() = default;

QByteArrayView ThaiRanks::entryText(quint64 at) const
{
    quint32 size;
    std::memcpy(&size, m_bytes.data() + at + 4, 4);
    return QByteArrayView(m_bytes.data() + at + 8, qsizetype(size));
}

quint32 ThaiRanks::entryId(quint64 at) const
{
    quint32 id;
    std::memcpy(&id, m_bytes.data() + at, 4);
    return id;
}

QByteArrayView ThaiRanks::text(quint32 id) const
{
    return entryText(m_starts[id]);
}

void ThaiRanks::rebuild(size_t slotCount)
{
    // From the kept hashes, in the order of the ids: no text is read or hashed again.
    Array<quint64> table(slotCount, 0);
    const size_t mask = slotCount - 1;
    for (quint32 id = 0; id < count(); ++id) {
        const quint64 at = m_starts[id], hash = m_hashes[id];
        size_t s = hash & mask;
        while (table[s])
            s = (s + 1) & mask;
        table[s] = (hash & ~kAtMask) | (at + 1);
    }
    m_slots.swap(table);
}

void ThaiRanks::makeTable()
{
    size_t slotCount = 1024;
    while (slotCount < 2 * size_t(count()) + 2)
        slotCount *= 2;
    rebuild(slotCount);
}

quint32 ThaiRanks::add(QByteArrayView utf8)
{
    return add(utf8, hashOf(utf8));
}

void ThaiRanks::add(const QByteArrayView *utf8, size_t textCount, quint32 *ids)
{
    constexpr size_t kBatch = 32;
    quint64 hashes[kBatch];
    for (size_t from = 0; from < textCount; from += kBatch) {
        const size_t n = std::min(kBatch, textCount - from);
        if (m_slots.empty())
            makeTable();
        // Each text's first slot, then the kept text that slot points to, are asked of memory
        // for the whole batch before any of them is looked at.
        const size_t mask = m_slots.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            hashes[i] = hashOf(utf8[from + i]);
            __builtin_prefetch(&m_slots[hashes[i] & mask]);
        }
        for (size_t i = 0; i < n; ++i) {
            const quint64 slot = m_slots[hashes[i] & mask];
            if (slot && (slot & ~kAtMask) == (hashes[i] & ~kAtMask))
                __builtin_prefetch(m_bytes.data() + (slot & kAtMask) - 1);
        }
        for (size_t i = 0; i < n; ++i)
            ids[from + i] = add(utf8[from + i], hashes[i]);
    }
}

quint32 ThaiRanks::add(QByteArrayView utf8, quint64 hash)
{
    if (m_slots.empty()) // the first text, or the first since ranks()
        makeTable();
    const size_t mask = m_slots.size() - 1;
    const quint64 tag = hash & ~kAtMask;
    size_t s = hash & mask;
    // A slot holds where the text is kept and part of its hash: the text is read only when
    // that part agrees, and holds its id beside it.
    for (; m_slots[s]; s = (s + 1) & mask) {
        if ((m_slots[s] & ~kAtMask) != tag)
            continue;
        const quint64 at = (m_slots[s] & kAtMask) - 1;
        if (entryText(at) == utf8)
            return entryId(at);
    }
    const quint32 id = count();
    const quint64 at = m_bytes.size();
    const quint32 size = quint32(utf8.size());
    const auto append = [this](const void *p, size_t n) {
        const char *c = static_cast<const char *>(p);
        m_bytes.insert(m_bytes.end(), c, c + n);
    };
    append(&id, 4);
    append(&size, 4);
    append(utf8.data(), size_t(utf8.size()));
    m_starts.push_back(at);
    m_hashes.push_back(hash);
    m_slots[s] = tag | (at + 1);
    if (size_t(count()) * 2 > m_slots.size())
        rebuild(m_slots.size() * 2);
    if (m_keysAhead && count() - m_handedOver >= kChunk)
        handOver();
    return id;
}

void ThaiRanks::handOver()
{
    const quint64 from = m_starts[m_handedOver];
    if (!m_keyMaker)
        m_keyMaker = std::make_unique<KeyMaker>();
    m_keyMaker->give(QByteArray(m_bytes.data() + from, qsizetype(m_bytes.size() - from)));
    m_handedOver = count();
}

void ThaiRanks::makeKeys(KeyChunks &keys) const
{
    // Every chunk but the last is whole: the keys go on from a chunk's start.
    if (!keys.empty() && keys.back().size() < kChunk)
        keys.pop_back();
    const size_t firstChunk = keys.size(), n = count();
    const size_t chunks = (n + kChunk - 1) / kChunk;
    if (firstChunk >= chunks)
        return;
    keys.resize(chunks);
    // Each key stands alone: a big list's keys are made in slices of whole chunks at once, each
    // with a collator of its own.
    const size_t toMake = chunks - firstChunk;
    inSlices(toMake, slicesFor((toMake - 1) * kChunk + 1, kLeastPerSlice),
        [&](size_t, size_t from, size_t to) {
            Collator thai;
            for (size_t c = firstChunk + from; c < firstChunk + to; ++c) {
                KeyChunk &made = keys[c];
                const quint32 end = quint32(std::min<size_t>(n, (c + 1) * kChunk));
                made.ends.reserve(end - c * kChunk);
                made.heads.reserve(end - c * kChunk);
                for (quint32 id = quint32(c * kChunk); id < end; ++id)
                    made.add(thai, text(id));
            }
        });
}

namespace {

// The helpers freeing the keys of the rankings made: each goes when it is done; the rest are
// waited for as the program ends.
class KeysGoing
{
public:
    void add(std::future<void> going)
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_going, [](const std::future<void> &g) {
            return g.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        m_going.push_back(std::move(going));
    }

private:
    std::mutex m_mutex;
    std::vector<std::future<void>> m_going; // a future waits for its helper as it goes
};

KeysGoing &keysGoing()
{
    static KeysGoing going;
    return going;
}

// Freeing the keys, made on other threads, takes a while: a helper does it while the caller goes
// on, and no one waits for it but the program when it ends.
void letGo(std::unique_ptr<KeyOrder> keys)
{
    // The heads came from this thread's heap and go back to it from here: freed on the helper,
    // they would contend for that heap with what this thread does next.
    keys->dropHeads();
    const bool big = keys->count() > 100000;
    // Where no thread can be had, the keys went with the helper's work, unstarted.
    const auto letKeysGo = [big](std::unique_ptr<KeyOrder> &made) {
        made.reset();
#ifdef __GLIBC__
        // Keys made on other threads were taken from heaps of their own, which keep the memory
        // once the keys go unless asked to give it back: worth asking after a big list.
        if (big)
            malloc_trim(0);
#else
        Q_UNUSED(big);
#endif
    };
    try {
        keysGoing().add(std::async(std::launch::async,
            [letKeysGo, made = std::move(keys)]() mutable { letKeysGo(made); }));
    } catch (const std::system_error &) {
        letKeysGo(keys);
    }
}

} // namespace

std::unique_ptr<ThaiRanks::KeyOrder> ThaiRanks::takeKeys()
{
    // The sort keys of a big list take room: the table that finds a text goes first.
    m_slots = Array<quint64>();
    KeyChunks keys;
    if (m_keyMaker) {
        keys = m_keyMaker->keys();
        m_keyMaker.reset();
    }
    m_keysAhead = false;
    makeKeys(keys);
    return std::make_unique<KeyOrder>(std::move(keys));
}

quint32 ThaiRanks::emptyId() const
{
    for (quint32 id = 0; id < count(); ++id)
        if (text(id).isEmpty())
            return id;
    return count();
}

std::vector<quint32> ThaiRanks::ranks()
{
    std::unique_ptr<KeyOrder> keys = takeKeys();
    // The collator puts an empty text before every other one, even before a text its keys
    // find equal to it (one of ignorable characters only): empty texts rank first on their own.
    const quint32 n = count(), empty = emptyId();
    std::vector<quint32> ids;
    ids.reserve(n);
    for (quint32 id = 0; id < n; ++id)
        if (id != empty)
            ids.push_back(id);
    std::vector<quint8> differs;
    sortByKeys(ids, *keys, differs);
    std::vector<quint32> rank(n, 0);
    quint32 next = empty < n ? 1 : 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0 && differs[i])
            ++next;
        rank[ids[i]] = next;
    }
    letGo(std::move(keys));
    return rank;
}

ThaiRanks::Order ThaiRanks::order()
{
    std::unique_ptr<KeyOrder> keys = takeKeys();
    return Order(std::move(keys), emptyId());
}

ThaiRanks::Order::Order(std::unique_ptr<KeyOrder> keys, quint32 empty)
    : m_keys(std::move(keys))
    , m_empty(empty)
{ }

ThaiRanks::Order::Order(Order &&) noexcept = default;

ThaiRanks::Order::~Order()
{
    if (m_keys)
        letGo(std::move(m_keys));
}

int ThaiRanks::Order::compare(quint32 a, quint32 b) const
{
    if (a == b)
        return 0;
    if (a == m_empty || b == m_empty) // an empty text comes first, on its own
        return a == m_empty ? -1 : 1;
    return m_keys->compare(a, b);
}
