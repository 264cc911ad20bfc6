#pragma once
#include "platform/LargePages.h"
#include <QByteArrayView>
#include <QCollator>
#include <QStringView>
#include <memory>
#include <vector>

// Thai dictionary order: ICU through QCollator, locale th_TH. Leading vowels เ แ โ ใ ไ sort by
// the consonant after them. The THAI collation of queries and the views that sort in C++ both
// take it from here, so a list sorts the same whichever side sorts it.
namespace ThaiOrder {

QCollator collator();

// One comparison as the collator makes it (an empty text before every other one).
int compare(QStringView a, QStringView b);

} // namespace ThaiOrder

// Puts many texts in Thai order without a collator call per comparison: each distinct text is
// given an id as rows are read, one sort key is made per distinct text (by ICU itself, set up as
// QCollator sets it up: a plain run of bytes, kept with the others) and the ids are ranked
// by those keys. The keys are made on helper threads while the caller reads on, a thousand
// texts at a time; the texts not yet handed over when the ranks are asked for, and the keys of a
// second ranking, are made then (a big list's on up to four threads). Ranks compare as
// ThaiOrder::compare compares the texts: equal ranks for texts the collator finds equal.
class ThaiRanks
{
public:
    ThaiRanks();
    ~ThaiRanks();
    ThaiRanks(const ThaiRanks &) = delete;
    ThaiRanks &operator=(const ThaiRanks &) = delete;

    // The id of a text given as UTF-8; the same bytes always get the same id.
    quint32 add(QByteArrayView utf8);
    // The ids of several texts, as add() would give them one after the other. On a big list
    // the table is fetched for all of them at once rather than waited on for each text.
    void add(const QByteArrayView *utf8, size_t textCount, quint32 *ids);
    quint32 count() const { return quint32(m_starts.size()); }
    // The rank of every id, from 0; ids added later need a new call.
    std::vector<quint32> ranks();
    // Compares ids as their ranks would, from the keys alone: for a list that compares only a
    // few of its texts with each other (each receipt's own lines), where ranking every text
    // would take longer than those comparisons. Ids added later need a new call.
    class Order;
    Order order();

    // The sort keys by id, in the chunks of a thousand or so they were made in (the last may be
    // shorter): gathered in one array, a big list's keys would each be moved once more.
    struct KeyChunk;
    using KeyChunks = std::vector<KeyChunk>;
    // The keys, held for comparing ids.
    class KeyOrder;

private:
    // The keys of every id, made where the helpers have not made them yet.
    std::unique_ptr<KeyOrder> takeKeys();
    // The id of the empty text, or count() if none came.
    quint32 emptyId() const;
    QByteArrayView text(quint32 id) const;
    QByteArrayView entryText(quint64 at) const;
    quint32 entryId(quint64 at) const;
    quint32 add(QByteArrayView utf8, quint64 hash);
    void makeTable();
    void rebuild(size_t slotCount);
    void handOver();
    // Adds the keys of the ids past those in `keys`, in the order of the ids.
    void makeKeys(KeyChunks &keys) const;
    // Every distinct text, one after the other, each after its id and its size in bytes.
    template <typename T> using Array = std::vector<T, LargePages::Allocator<T>>;
    Array<char> m_bytes;
    Array<quint64> m_starts; // where each id's text is kept
    Array<quint64> m_hashes; // each id's text's hash, for a table that grows
    // Open addressing: 0 for a free slot; else the high bits of the text's hash over where
    // it is kept, plus one.
    static constexpr quint64 kAtMask = (quint64(1) << 40) - 1;
    Array<quint64> m_slots;
    class KeyMaker;
    std::unique_ptr<KeyMaker> m_keyMaker; // none until a first chunk of texts is handed over
    bool m_keysAhead = true; // only the first ranking takes keys made ahead
    quint32 m_handedOver = 0; // ids whose texts went to the key maker
};

class ThaiRanks::Order
{
public:
    Order(Order &&) noexcept;
    Order &operator=(Order &&) = delete;
    ~Order(); // the keys are let go on a helper thread
    // Below zero, zero or above zero.
    int compare(quint32 a, quint32 b) const;

private:
    friend class ThaiRanks;
    Order(std::unique_ptr<KeyOrder> keys, quint32 empty);
    std::unique_ptr<KeyOrder> m_keys;
    quint32 m_empty;
};
