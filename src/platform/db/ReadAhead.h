#pragma once
#include "Recordset.h"
#include <QByteArrayView>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A query's rows read on a helper thread while the caller works on the rows read before them,
// handed over in batches: a big read takes about the engine's time or the caller's, whichever is
// longer, instead of both. The connection is the helper's until the last row is read: a query
// the caller needs meanwhile runs there (onReader); nothing else may use the connection.
class ReadAhead
{
public:
    // How each field is read: as Recordset's utf8(), int64() and real() read it.
    enum class Field { Text, Integer, Real };

    // Takes an open recordset (prepared, and on its first row, on the caller's thread).
    ReadAhead(Recordset rows, std::vector<Field> fields);
    // Stops the helper if it still reads, and waits for it.
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // Moves to the next row (the first on the first call): false past the last. Throws what
    // stopped the helper (a DbError from the engine) once the batches it read are taken.
    bool next();
    // The current row's fields, each read as its Field says; a text is valid until next().
    QByteArrayView utf8(int field) const;
    // Whether a Text field is NULL (its text is then a null view; an empty text's is not).
    bool isNull(int field) const { return value(field).text.at == kNullText; }
    qint64 int64(int field) const { return value(field).integer; }
    double real(int field) const { return value(field).real; }
    // How many rows after the current one came with it, and a text of one of them: to get
    // ready for them.
    size_t rowsAhead() const { return m_current ? m_current->rows - m_row - 1 : 0; }
    QByteArrayView aheadUtf8(size_t rows, int field) const;

    // Runs `work` where the connection is, between two rows, and waits for it; rethrows what it
    // throws.
    void onReader(const std::function<void()> &work);

private:
    static constexpr quint32 kNullText = ~quint32(0);
    union Value {
        qint64 integer;
        double real;
        struct
        {
            quint32 at, size;
        } text;
    };
    struct Batch
    {
        std::vector<Value> values; // rows × fields
        std::vector<char> bytes; // the texts
        size_t rows = 0;
    };
    const Value &value(int field) const
    {
        return m_current->values[m_row * m_fields.size() + size_t(field)];
    }
    void read();
    void fill(Batch &batch);
    bool serveWork(std::unique_lock<std::mutex> &lock);

    Recordset m_rows;
    const std::vector<Field> m_fields;
    std::vector<std::unique_ptr<Batch>> m_batches;
    Batch *m_current = nullptr; // the caller's
    size_t m_row = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Under m_mutex:
    std::vector<Batch *> m_free;
    std::deque<Batch *> m_ready;
    bool m_done = false; // the helper has left the connection
    bool m_stop = false;
    std::exception_ptr m_failure;
    const std::function<void()> *m_work = nullptr;
    std::exception_ptr m_workFailure;
    std::atomic<bool> m_workWaiting { false }; // read between rows without the lock

    std::thread m_helper;
};
