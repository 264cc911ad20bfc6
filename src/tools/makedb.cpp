// Makes the delivered database file, or brings an older one up to the program's layout.
//   kasmo-makedb [--if-missing] [--upgrades <dir>] <target.db> <script.sql>...
//       makes the file from the scripts (then runs the upgrades); with --if-missing an existing
//       file is upgraded in place instead (when --upgrades is given) or left alone.
//   kasmo-makedb --upgrade <target.db> <dir>
//       upgrades an existing file in place, after a backup copy.
#include "platform/db/Connection.h"
#include "platform/db/SchemaUpgrade.h"
#include "platform/db/SchemaVersion.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

// Upgrades an existing file and turns each caught error into a message on stderr and exit code 1.
int upgradeInPlace(const QString &target, const QString &dir)
{
    try {
        QString backup;
        const int from = upgradeDatabase(target, dir, kSchemaVersion, true, &backup);
        // Prints only when the starting version returned differs from kSchemaVersion; the backup
        // path filled in by upgradeDatabase is reported.
        if (from != kSchemaVersion)
            std::printf("kasmo-makedb: %s upgraded from version %d to %d (backup %s)\n",
                qPrintable(target), from, kSchemaVersion, qPrintable(backup));
        return 0;
    } catch (const SchemaVersionError &e) {
        // A file that is newer gets its own message; other version errors print their own text.
        if (e.newer())
            std::fprintf(stderr,
                "kasmo-makedb: %s: database version %d is newer than this program's %d: it "
                "needs a newer program; the file is left as it was\n",
                qPrintable(target), e.found, e.expected);
        else
            std::fprintf(stderr, "kasmo-makedb: %s: %s\n", qPrintable(target), e.what());
        return 1;
    } catch (const NotShopDatabaseError &) {
        std::fprintf(stderr,
            "kasmo-makedb: %s: not a Kasmo database (an empty file without tables); the file "
            "is left as it was\n",
            qPrintable(target));
        return 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "kasmo-makedb: %s: %s\n", qPrintable(target), e.what());
        return 1;
    }
}

int usage()
{
    std::fprintf(stderr,
        "usage: kasmo-makedb [--if-missing] [--upgrades dir] target.db script.sql...\n"
        "       kasmo-makedb --upgrade target.db dir\n");
    // Exit code 2 tells a usage error apart from the 1 of a failed run.
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The first entry, the program itself, is dropped.
    QStringList args = app.arguments().mid(1);
    // --upgrade counts only as the first argument and then needs exactly a target and a directory.
    if (!args.isEmpty() && args.first() == QLatin1String("--upgrade")) {
        if (args.size() != 3)
            return usage();
        if (!QFileInfo(args[1]).isFile()) {
            std::fprintf(stderr, "kasmo-makedb: %s does not exist\n", qPrintable(args[1]));
            return 1;
        }
        return upgradeInPlace(args[1], args[2]);
    }
    bool ifMissing = false;
    QString upgrades;
    // Leading options may come in any order and may repeat, with the last --upgrades winning. A
    // --upgrades with nothing after it stops the loop, and usage follows because fewer than two
    // arguments remain. For example, --upgrades up --if-missing a.db s.sql leaves target a.db and
    // one script.
    for (;;) {
        if (!args.isEmpty() && args.first() == QLatin1String("--if-missing")) {
            ifMissing = true;
            args.removeFirst();
        } else if (args.size() >= 2 && args.first() == QLatin1String("--upgrades")) {
            args.removeFirst();
            upgrades = args.takeFirst();
        } else {
            break;
        }
    }
    // A target and at least one script are needed.
    if (args.size() < 2)
        return usage();
    const QString target = args.takeFirst();
    // An existing file is never rebuilt. Without --if-missing it is an error; with it, the file is
    // upgraded when --upgrades was given and otherwise left as it is with exit 0.
    if (QFileInfo::exists(target)) {
        if (!ifMissing) {
            std::fprintf(stderr, "%s exists already\n", qPrintable(target));
            return 1;
        }
        return upgrades.isEmpty() ? 0 : upgradeInPlace(target, upgrades);
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The scripts build under target.new, and a stale file of that name from an earlier run is
    // removed first.
    const QString partial = target + QStringLiteral(".new");
    QFile::remove(partial);
    try {
        Connection::createFromScripts(partial, args);
        if (!upgrades.isEmpty())
            upgradeDatabase(partial, upgrades, kSchemaVersion, false);
    } catch (const DbError &e) {
        // A failed build leaves no partial file behind.
        QFile::remove(partial);
        std::fprintf(stderr, "kasmo-makedb: %s\n", e.what());
        return 1;
    }
    // Only a complete file takes the real name.
    if (!QFile::rename(partial, target)) {
        std::fprintf(stderr, "kasmo-makedb: cannot rename to %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
