/*
 * Streams a recordset's rows through four reusable batches of up to 256 rows. A helper thread
 * fills batches taken from m_free and queues them on m_ready, while next() hands each ready batch
 * to the caller and returns the finished one to m_free. Every shared list and flag is guarded by
 * m_mutex and signalled through m_changed. Work given to onReader() runs on the helper between two
 * rows, so only one thread uses the connection at a time.
 */
#include "ReadAhead.h"
#include <system_error>

namespace {
// Rows per batch and batches in all: enough for the two threads to miss each other seldom,
// little enough to stay in the cache.
constexpr size_t kBatchRows = 256;
constexpr size_t kBatches = 4;
} // namespace

ReadAhead::ReadAhead(Recordset rows, std::vector<Field> fields)
    : m_rows(std::move(rows))
    , m_fields(std::move(fields))
{
    // Each batch reserves rows × fields values, so filling one never reallocates them; only the
    // text bytes grow as needed.
    for (size_t i = 0; i < kBatches; ++i) {
        m_batches.push_back(std::make_unique<Batch>());
        m_batches.back()->values.reserve(kBatchRows * m_fields.size());
        m_free.push_back(m_batches.back().get());
    }
    try {
        m_helper = std::thread([this] { read(); });
    } catch (const std::system_error &) {
        m_done = true; // no thread to be had: the caller reads each batch itself
    }
}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard lock(m_mutex);
        // m_stop is set under the lock so the helper's wait cannot miss it; a helper in the middle
        // of a fill finishes that batch first.
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_helper.joinable())
        m_helper.join();
}

void ReadAhead::read()
{
    try {
        std::unique_lock lock(m_mutex);
        while (!m_rows.eof()) {
            m_changed.wait(lock, [&] { return !m_free.empty() || m_stop || m_work; });
            if (m_stop)
                break;
            // Waiting work is served before another batch is taken, so a caller blocked in
            // onReader() does not wait for a whole fill.
            if (serveWork(lock))
                continue;
            Batch *batch = m_free.back();
            m_free.pop_back();
            lock.unlock();
            fill(*batch);
            lock.lock();
            m_ready.push_back(batch);
            m_changed.notify_all();
        }
    } catch (...) {
        std::lock_guard lock(m_mutex);
        m_failure = std::current_exception();
    }
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_all();
}

void ReadAhead::fill(Batch &batch)
{
    batch.values.clear();
    batch.bytes.clear();
    batch.rows = 0;
    while (batch.rows < kBatchRows && !m_rows.eof()) {
        for (size_t f = 0; f < m_fields.size(); ++f) {
            Value v;
            switch (m_fields[f]) {
            case Field::Text: {
                const QByteArrayView t = m_rows.utf8(int(f));
                // A text is stored as an offset and size into bytes; kNullText marks only NULL, so
                // an empty text keeps a real offset with size 0.
                v.text.at
                    = t.isNull() && m_rows.isNull(int(f)) ? kNullText : quint32(batch.bytes.size());
                v.text.size = quint32(t.size());
                batch.bytes.insert(batch.bytes.end(), t.begin(), t.end());
                break;
            }
            case Field::Integer:
                v.integer = m_rows.int64(int(f));
                break;
            case Field::Real:
                v.real = m_rows.real(int(f));
                break;
            }
            batch.values.push_back(v);
        }
        ++batch.rows;
        m_rows.moveNext();
        // Checked after each row without the lock, so work from onReader() waits at most one row
        // rather than the rest of the batch.
        if (m_workWaiting.load(std::memory_order_relaxed)) {
            std::unique_lock lock(m_mutex);
            serveWork(lock);
        }
    }
}

// Runs the caller's work, if it waits; the lock is held on return.
bool ReadAhead::serveWork(std::unique_lock<std::mutex> &lock)
{
    const std::function<void()> *work = m_work;
    if (!work)
        return false;
    // The work runs unlocked on this thread, and its exception is passed to the waiting caller
    // instead of ending the reading.
    lock.unlock();
    std::exception_ptr failure;
    try {
        (*work)();
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    m_work = nullptr;
    m_workFailure = failure;
    m_workWaiting.store(false, std::memory_order_relaxed);
    m_changed.notify_all();
    return true;
}

bool ReadAhead::next()
{
    if (m_current && ++m_row < m_current->rows)
        return true;
    // With no helper, batch 0 is refilled in place on each call, so the texts of earlier rows stop
    // being valid.
    if (!m_helper.joinable()) {
        if (m_rows.eof())
            return false;
        m_current = m_batches.front().get();
        fill(*m_current);
        m_row = 0;
        return true;
    }
    std::unique_lock lock(m_mutex);
    if (m_current) {
        m_free.push_back(m_current);
        m_current = nullptr;
        m_changed.notify_all();
    }
    m_changed.wait(lock, [&] { return !m_ready.empty() || m_done; });
    if (!m_ready.empty()) {
        m_current = m_ready.front();
        m_ready.pop_front();
        m_row = 0;
        return true;
    }
    // Ready batches are handed out before the failure, and exchange makes sure it is rethrown only
    // once.
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    return false;
}

QByteArrayView ReadAhead::utf8(int field) const
{
    return aheadUtf8(0, field);
}

QByteArrayView ReadAhead::aheadUtf8(size_t rows, int field) const
{
    // Values are stored row by row: with 3 fields, field 1 of row 2 sits at 2 × 3 + 1 = 7.
    const Value &v = m_current->values[(m_row + rows) * m_fields.size() + size_t(field)];
    if (v.text.at == kNullText)
        return {};
    if (v.text.size == 0)
        return QByteArrayView("", 0); // not null, as the recordset gives it
    return QByteArrayView(m_current->bytes.data() + v.text.at, qsizetype(v.text.size));
}

void ReadAhead::onReader(const std::function<void()> &work)
{
    std::unique_lock lock(m_mutex);
    if (m_done) {
        lock.unlock();
        work();
        return;
    }
    // A pointer to the caller's function is enough, because the caller stays here until the helper
    // has run it or has left.
    m_work = &work;
    m_workWaiting.store(true, std::memory_order_relaxed);
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_work == nullptr || m_done; });
    if (m_work) { // the helper left without coming to it: the connection is free again
        m_work = nullptr;
        m_workWaiting.store(false, std::memory_order_relaxed);
        lock.unlock();
        work();
        return;
    }
    if (m_workFailure)
        std::rethrow_exception(std::exchange(m_workFailure, nullptr));
}
