/*
 * Keeps one connection to the shop database for the whole program and opens it; any failure to
 * open is shown as a message and ends the program as refused. Each commit restarts a single-shot
 * idle timer, and when it fires outside a transaction it asks the connection for a checkpoint,
 * retrying later if that fails. close stops the timer before closing the connection.
 */
#include "ShopDatabase.h"
#include "Messages.h"
#include "ProgramEnd.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/SchemaVersion.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFolder.h"
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

Connection &ShopDatabase::connection()
{
    // A function-local static: made on the first call and shared by every caller after it.
    static Connection conn;
    return conn;
}

bool ShopDatabase::open()
{
    try {
        connection().open(ProgramFolder::file(QStringLiteral("data/Ksmdata.db")), kSchemaVersion);
        // Restarting the single-shot timer on each commit delays the checkpoint until commits have
        // stopped for IdleCheckpointMs.
        connection().setCommitListener([] { checkpointTimer()->start(); });
        return true;
    } catch (const SchemaVersionError &e) {
        MsgBox(Msg::DatabaseOpenFailed + Msg::schemaVersionMismatch(e.found, e.expected),
            MsgButtons::Ok, MsgIcon::None);
    } catch (const NotShopDatabaseError &e) {
        MsgBox(
            Msg::DatabaseOpenFailed + Msg::notShopDatabase(e.path), MsgButtons::Ok, MsgIcon::None);
    } catch (const DbError &e) {
        MsgBox(Msg::DatabaseOpenFailed + e.text(), MsgButtons::Ok, MsgIcon::None);
    } catch (const std::exception &e) {
        MsgBox(Msg::DatabaseOpenFailed + QString::fromLocal8Bit(e.what()), MsgButtons::Ok,
            MsgIcon::None);
    }
    // Reached only after one of the catches showed its message; false tells the caller to stop its
    // start-up.
    endProgram(EndRefused);
    return false;
}

void ShopDatabase::close()
{
    checkpointTimer()->stop();
    if (connection().isOpen())
        connection().close();
}

QTimer *ShopDatabase::checkpointTimer()
{
    // The QPointer turns null if the application deletes the timer, so the next call builds a new
    // one instead of using a dead pointer.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(IdleCheckpointMs);
        QObject::connect(timer, &QTimer::timeout, [] {
            // A reader on an older snapshot keeps part of the log: try again after a while.
            Connection &conn = connection();
            // Skipped while the connection is closed or inside a transaction; nothing restarts the
            // timer then until the next commit.
            if (conn.isOpen() && !conn.inTransaction() && !conn.checkpoint())
                checkpointTimer()->start();
        });
    }
    return timer;
}
