/*
 * Wraps one SQLite connection for the program's user-interface thread: opening an existing file
 * with version and write checks and the program's settings, or creating one from scripts.
 * Statements go through prepare, which reuses them from a StatementCache and binds Qt values.
 * execute and release, or a Recordset from query, give them back. Every engine failure becomes a
 * DbError whose Thai text comes from the result code. A WAL hook counts commits for a listener,
 * and checkpoint and close fold the log back, since the engine's own checkpointing is turned off.
 * Transaction brackets writes with BEGIN IMMEDIATE and rolls back when it is not committed.
 */
#include "Connection.h"
#include "SchemaUpgrade.h"
#include "StatementCache.h"
#include "ThaiOrder.h"
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcDatabase, "kasmo.db")

namespace {
// One hook for the whole process, shared by every connection.
std::function<void(const QString &)> &statementHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// Null or invalid values bind as NULL, bools as 0 or 1, every integer kind as a 64-bit integer,
// and dates as ISO text. Any other type binds as its toString in UTF-8. SQLITE_TRANSIENT makes the
// engine copy the bytes, which matters because the QByteArray temporaries die right after the
// call.
void bindValue(sqlite3_stmt *stmt, int i, const QVariant &v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, i);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, i, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(stmt, i, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, i, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text(stmt, i,
                v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8().constData(), -1,
                SQLITE_TRANSIENT);
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_text(stmt, i, v.toDate().toString("yyyy-MM-dd").toUtf8().constData(),
                -1, SQLITE_TRANSIENT);
            break;
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    // A failed bind throws; prepare catches this to give the statement back before rethrowing.
    if (rc != SQLITE_OK)
        throw DbError::fromEngine(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}
// Thai dictionary order (leading vowels เ แ โ ใ ไ sort by the consonant after them), for
// ORDER BY ... COLLATE THAI in queries only: the schema never names it, so any tool opens the file.
int thaiCollation(void *, int lenA, const void *a, int lenB, const void *b)
{
    // The lengths are in bytes and the texts are not zero-terminated, so both are decoded with
    // their lengths.
    return ThaiOrder::compare(QString::fromUtf8(static_cast<const char *>(a), lenA),
        QString::fromUtf8(static_cast<const char *>(b), lenB));
}

// sum() over whole numbers beyond 64 bits: the engine's general error, known by its words.
bool isSumOverflow(int code, const QString &engineWords)
{
    // The low byte of an extended code is its primary code. Overflow has no code of its own, so
    // only these exact engine words mark it.
    return (code & 0xff) == SQLITE_ERROR && engineWords == QLatin1String("integer overflow");
}
} // namespace

QString DbError::engineText(int code, const QString &engineWords)
{
    // Checked before the switch: its low byte is SQLITE_READONLY, which would otherwise give the
    // plain read-only text.
    if (code == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("แฟ้มฐานข้อมูลถูกย้ายหรือลบไประหว่างที่โปรแกรมทำงาน บันทึกข้อมูลไม่ได้ "
                              "โปรดปิดโปรแกรมแล้วเปิดใหม่");
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: // a lock race on the write-ahead log
        return QStringLiteral("ฐานข้อมูลกำลังถูกใช้งานอยู่ กรุณาลองใหม่อีกครั้ง");
    case SQLITE_READONLY:
        return QStringLiteral("ฐานข้อมูลเป็นแบบอ่านอย่างเดียว บันทึกข้อมูลไม่ได้");
    case SQLITE_FULL:
        return QStringLiteral("พื้นที่เก็บข้อมูลเต็ม บันทึกข้อมูลไม่ได้");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("แฟ้มฐานข้อมูลเสียหาย หรือไม่ใช่แฟ้มฐานข้อมูลของโปรแกรม");
    case SQLITE_CANTOPEN:
        return QStringLiteral("เปิดแฟ้มฐานข้อมูลไม่ได้");
    case SQLITE_IOERR:
        return QStringLiteral("อ่านหรือเขียนแฟ้มฐานข้อมูลไม่ได้");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("ไม่มีสิทธิ์ใช้แฟ้มฐานข้อมูล");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("ข้อมูลซ้ำหรือขัดกับเงื่อนไขของฐานข้อมูล");
    case SQLITE_NOMEM:
        return QStringLiteral("หน่วยความจำไม่พอ ฐานข้อมูลทำรายการนี้ไม่ได้");
    case SQLITE_TOOBIG:
        return QStringLiteral("ข้อมูลมีขนาดใหญ่เกินกว่าที่ฐานข้อมูลเก็บได้");
    case SQLITE_NOLFS:
        return QStringLiteral("แฟ้มฐานข้อมูลใหญ่เกินกว่าที่ระบบรองรับ");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return QStringLiteral("การทำงานกับฐานข้อมูลถูกยกเลิก ข้อมูลยังไม่ได้บันทึก");
    case SQLITE_ERROR:
        if (isSumOverflow(code, engineWords))
            return sumOverflowText();
        return QStringLiteral("ฐานข้อมูลทำงานผิดพลาด : ") + engineWords;
    default:
        return QStringLiteral("ฐานข้อมูลทำงานผิดพลาด : ") + engineWords;
    }
}

DbError DbError::fromEngine(int code, const QString &engineWords, const QString &context)
{
    // The raw code and engine words are logged before they are replaced by the Thai text.
    qCWarning(lcDatabase).noquote() << "engine result" << code << engineWords;
    DbError e(engineText(code, engineWords) + context, code);
    // Lets a caller tell a sum overflow apart from other engine errors.
    e.m_sumOverflowed = isSumOverflow(code, engineWords);
    return e;
}

Connection::~Connection()
{
    close();
}

void Connection::setStatementHook(std::function<void(const QString &)> hook)
{
    statementHook() = std::move(hook);
}

// Always throws. With no handle there is no engine message to read, so it gives its own text.
void Connection::fail(const QString &where) const
{
    const QString context
        = where.isEmpty() ? QString() : QStringLiteral(" (") + where + QLatin1Char(')');
    if (!m_db)
        throw DbError(QStringLiteral("ยังไม่ได้เปิดฐานข้อมูล") + context, SQLITE_ERROR);
    throw DbError::fromEngine(
        sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)), context);
}

void Connection::open(const QString &path)
{
    // Versions -1 skip the schema checks, because newestVersion >= 0 fails.
    open(path, -1, -1);
}

void Connection::open(const QString &path, int requiredVersion)
{
    // The file must be at exactly this schema version.
    open(path, requiredVersion, requiredVersion);
}

void Connection::open(const QString &path, int oldestVersion, int newestVersion)
{
    // Any file opened before is closed first, even when this open then fails.
    close();
    // Without SQLITE_OPEN_CREATE the engine would refuse a missing path anyway; this gives the
    // path in the message and also refuses a folder.
    if (!QFileInfo(path).isFile())
        throw DbError(QStringLiteral("ไม่พบแฟ้มฐานข้อมูล '%1'").arg(path), SQLITE_CANTOPEN);
    sqlite3 *db = nullptr;
    // One connection serves one thread (the program's user-interface thread): no locking on
    // every call into the engine.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The engine can return a handle even when it fails; the message is read from it before it is
    // closed.
    if (rc != SQLITE_OK) {
        const DbError refused = DbError::fromEngine(rc,
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)),
            QStringLiteral(" '%1'").arg(path));
        sqlite3_close(db);
        throw refused;
    }
    // Attached before the checks because scalar and schemaVersion need the connection. The catch
    // below undoes it.
    attach(db, path);
    try {
        if (newestVersion >= 0) {
            // A file with no tables is reported as not a shop database rather than as a version
            // mismatch.
            if (scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"))
                    .toLongLong()
                == 0)
                throw NotShopDatabaseError(path);
            const int found = schemaVersion(*this);
            if (found > newestVersion)
                throw SchemaVersionError(found, newestVersion);
            if (found < oldestVersion)
                throw SchemaVersionError(found, oldestVersion);
        }
        // A file the program cannot write would lose the first sale: refuse it at the start.
        if (sqlite3_db_readonly(m_db, "main") == 1)
            throw DbError(QStringLiteral("แฟ้มฐานข้อมูลเป็นแบบอ่านอย่างเดียว บันทึกข้อมูลไม่ได้ '%1'").arg(path),
                SQLITE_READONLY);
        // Waits up to 5000 ms for another connection's lock before a busy error is raised.
        sqlite3_busy_timeout(m_db, 5000);
        sqlite3_create_collation_v2(m_db, "THAI", SQLITE_UTF8, nullptr, thaiCollation, nullptr);
        // A committed sale must survive a power cut.
        executeScript(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                                     "PRAGMA wal_autocheckpoint=0;"));
        // The product list and its search index stay in memory between searches. A row that
        // INSERT OR REPLACE pushes out fires its delete triggers too, so indexes the triggers
        // keep never hold a replaced row.
        executeScript(QStringLiteral("PRAGMA cache_size=-65536; PRAGMA recursive_triggers=ON;"));
        // The counters restart for each file. wal_autocheckpoint=0 above means only checkpoint and
        // close fold the log back.
        m_commits = 0;
        m_walFrames = 0;
        sqlite3_wal_hook(m_db, &Connection::walHook, this);
        // Reading the schema proves the file is a database at all.
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        // Leaves the object closed, with no handle or cache, whatever check failed.
        close();
        throw;
    }
}

void Connection::createFromScripts(const QString &path, const QStringList &scriptFiles)
{
    sqlite3 *db = nullptr;
    // Unlike open, this creates the file when it is missing.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw DbError(text);
    }
    // The local Connection closes the file when it goes out of scope, after the last script or on
    // a throw.
    Connection c;
    c.attach(db, path);
    for (const QString &file : scriptFiles) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("cannot read '%1'").arg(file));
        // Scripts run in list order; a failing one throws and leaves the earlier ones applied.
        c.executeScript(QString::fromUtf8(f.readAll()));
    }
}

void Connection::attach(sqlite3 *db, const QString &path)
{
    m_db = db;
    m_path = path;
    // Each handle gets its own cache. It is shared because Recordsets hold it too.
    m_cache = std::make_shared<StatementCache>(db);
}

// self is the Connection registered in open. frames is the log's frame count after this commit.
int Connection::walHook(void *self, sqlite3 *, const char *, int frames)
{
    auto *c = static_cast<Connection *>(self);
    ++c->m_commits;
    c->m_walFrames = frames;
    if (c->m_commitListener)
        c->m_commitListener();
    return SQLITE_OK;
}

void Connection::setCommitListener(std::function<void()> listener)
{
    m_commitListener = std::move(listener);
}

// PASSIVE waits for no reader or writer, so it may fold only part of the log. With 120 frames and
// 80 folded it returns false.
bool Connection::checkpoint()
{
    if (!m_db)
        return false;
    int logFrames = 0, folded = 0;
    const int rc
        = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
    return rc == SQLITE_OK && folded == logFrames;
}

void Connection::close()
{
    // Cached statements are cleared before the handle closes; sqlite3_close_v2 would otherwise put
    // the close off while they stay unfinalized.
    if (m_cache) {
        m_cache->clear();
        m_cache.reset();
    }
    if (m_db) {
        // The engine never checkpoints by itself here, so the log is folded before the handle
        // goes.
        checkpoint();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

Connection::Prepared Connection::prepare(const QString &sql, const QVariantList &params)
{
    if (!m_db)
        throw DbError(QStringLiteral("ยังไม่ได้เปิดฐานข้อมูล"));
    // The hook sees every SQL text, including ones served from the cache.
    if (statementHook())
        statementHook()(sql);
    Prepared p { nullptr, sql.toUtf8() };
    p.stmt = m_cache->take(p.sql);
    if (!p.stmt) {
        if (sqlite3_prepare_v2(m_db, p.sql.constData(), int(p.sql.size()), &p.stmt, nullptr)
            != SQLITE_OK)
            fail(QString());
        // Counts only statements the engine had to compile.
        ++m_prepared;
    }
    const int expected = sqlite3_bind_parameter_count(p.stmt);
    // The count must match exactly: "WHERE id = ?" with two values throws "2 parameters given, 1
    // expected" after the statement is given back.
    if (expected != params.size()) {
        release(p);
        throw DbError(
            QStringLiteral("%1 parameters given, %2 expected").arg(params.size()).arg(expected));
    }
    try {
        // Engine parameter numbers start at 1.
        for (int i = 0; i < params.size(); ++i)
            bindValue(p.stmt, i + 1, params[i]);
    } catch (...) {
        release(p);
        throw;
    }
    return p;
}

void Connection::release(const Prepared &p)
{
    // Once the cache is gone (closed), the statement is finalized instead.
    if (m_cache)
        m_cache->give(p.sql, p.stmt);
    else
        sqlite3_finalize(p.stmt);
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    const Prepared p = prepare(sql, params);
    // A write that starts a transaction first makes sure the open file is still the one at its
    // path: written into a file removed or renamed meanwhile, a sale would be stored nowhere.
    if (sqlite3_get_autocommit(m_db) && !sqlite3_stmt_readonly(p.stmt) && fileHasMoved()) {
        release(p);
        throw DbError::fromEngine(
            SQLITE_READONLY_DBMOVED, QStringLiteral("database file moved or removed: ") + m_path);
    }
    int rc;
    // Rows a statement returns are stepped past and dropped.
    while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE) {
        // The error is read while it is still the connection's latest, before the statement is
        // given back.
        const DbError refused = DbError::fromEngine(
            sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
        release(p);
        throw refused;
    }
    release(p);
    // The number of rows the last INSERT, UPDATE or DELETE changed.
    return sqlite3_changes(m_db);
}

Recordset Connection::query(const QString &sql, const QVariantList &params)
{
    const Prepared p = prepare(sql, params);
    // The Recordset gets the statement with the cache and the SQL text, so it can give the
    // statement back itself.
    return Recordset(m_db, p.stmt, m_cache, p.sql);
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    Recordset rs = query(sql, params);
    if (rs.eof())
        return QVariant();
    return rs.value(0);
}

void Connection::executeScript(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("ยังไม่ได้เปิดฐานข้อมูล"));
    char *err = nullptr;
    // sqlite3_exec runs several statements separated by semicolons, with no parameters and without
    // the cache, the hook or the moved-file check.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const DbError refused = DbError::fromEngine(
            sqlite3_extended_errcode(m_db), QString::fromUtf8(err ? err : ""));
        sqlite3_free(err);
        throw refused;
    }
}

bool Connection::fileHasMoved() const
{
    int moved = 0;
    // A failed file-control call counts as not moved.
    return sqlite3_file_control(m_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK
        && moved != 0;
}

qint64 Connection::lastInsertId() const
{
    // Gives 0 when no file is open.
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Connection::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

Transaction::Transaction(Connection &c)
    : m_conn(c)
{
    // IMMEDIATE takes the write lock at once, so a busy database fails here, after the 5 s wait,
    // rather than halfway through the writes.
    m_conn.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    // Goes straight through sqlite3_exec, so the destructor cannot throw. The inTransaction test
    // skips the rollback when the engine already ended the transaction.
    if (!m_done && m_conn.inTransaction())
        sqlite3_exec(m_conn.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_conn.execute(QStringLiteral("COMMIT"));
    // Set only after COMMIT succeeds; a failed COMMIT leaves the destructor to roll back.
    m_done = true;
}
