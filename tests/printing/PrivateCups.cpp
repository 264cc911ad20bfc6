/*
 * Runs a cupsd of the test run's own from a folder named by the process, and gives tests its
 * queues, device files and job lists. During static initialization the process's environment is
 * pointed at the folder's socket; a Google Test environment then builds one PrivateCups and calls
 * start() before the first test, and deletes it after the last. start() writes the configuration,
 * the three PPDs and the pass-through driver script, runs cupsd in the foreground, polls its
 * socket until it answers, then adds the queues with lpadmin and makes the roll queue the default.
 * Tests read what the driver script wrote (the PDF and the job's options), poll lpstat through
 * jobs() and waitForJobs(), and use said() to explain failures.
 */
#include "PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Named by the process: a socket path must stay short, and the name is known before main().
QString folder()
{
    // Every call gives the same path within one process, e.g. pid 4321 gives
    // "<temp>/kasmo-cups-4321"; m_dir, the socket and the environment all rest on this, and
    // removeFoldersOfEndedRuns reads the pid back out of the name.
    return QDir::tempPath() + QStringLiteral("/kasmo-cups-%1").arg(::getpid());
}

QString socketPath()
{
    // The same path is cupsd's Listen line and CUPS_SERVER, so the daemon and every client meet
    // here.
    return folder() + QStringLiteral("/cups.sock");
}

// A run that was killed leaves its folder; its cupsd ended with it.
void removeFoldersOfEndedRuns()
{
    // Only folders are listed; a file with a matching name is left alone.
    const QDir temp(QDir::tempPath());
    for (const QString &name : temp.entryList({ QStringLiteral("kasmo-cups-*") }, QDir::Dirs)) {
        bool isNumber = false;
        // section(2) keeps everything from the third dash-separated field on: "kasmo-cups-4321"
        // gives 4321, while "kasmo-cups-12-x" fails to parse and is kept.
        const pid_t pid = name.section(QLatin1Char('-'), 2).toInt(&isNumber);
        // kill with signal 0 sends nothing and only checks the pid; only ESRCH (no such process)
        // removes the folder, so a live run, or one of another user (EPERM), keeps its own.
        if (isNumber && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            QDir(temp.filePath(name)).removeRecursively();
    }
}

// The CUPS programs live in sbin, which a user's PATH may lack.
QString program(const QString &name)
{
    // The search of PATH comes first; the sbin folders are tried only when it finds nothing, and
    // an empty result means neither had it, which callers report as not installed.
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(
               name, { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") })
                           : found;
}

// Truncates any earlier file, writes the UTF-8 text and then sets the permissions; the chain stops
// at the first step that fails, and empty text still succeeds.
bool writeFile(const QString &file, const QString &text, QFile::Permissions permissions)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0
        && f.setPermissions(permissions);
}

// Owner may read and write, group and others only read: enough for cupsd's user to read the
// configuration and PPDs.
const QFile::Permissions Readable
    = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
// Adds execute for everyone, which lets cupsd's user run the driver script and enter the folders
// it is set on.
const QFile::Permissions Runnable = Readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// A receipt printer whose driver knows one paper, the 80 mm roll, and no custom sizes, as many
// do; it hands the PDF to the device as it came.
const char *const RollPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "COUNTER.PPD"
*Manufacturer: "Kasmo"
*Product: "(Counter receipt printer)"
*ModelName: "Counter receipt printer"
*ShortNickName: "Counter receipt printer"
*NickName: "Counter receipt printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 %1"
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Roll80
*PageSize Roll80/80 mm roll: ""
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Roll80
*PageRegion Roll80/80 mm roll: ""
*CloseUI: *PageRegion
*DefaultImageableArea: Roll80
*ImageableArea Roll80/80 mm roll: "0 0 227 841"
*DefaultPaperDimension: Roll80
*PaperDimension Roll80/80 mm roll: "227 841"
)ppd";

// An office laser that knows A4, A5 and Letter and no custom sizes; the same pass-through.
const char *const OfficePpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "OFFICE.PPD"
*Manufacturer: "Kasmo"
*Product: "(Office laser)"
*ModelName: "Office laser"
*ShortNickName: "Office laser"
*NickName: "Office laser"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "20"
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 %1"
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: ""
*PageSize A5/A5: ""
*PageSize Letter/US Letter: ""
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: ""
*PageRegion A5/A5: ""
*PageRegion Letter/US Letter: ""
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea A5/A5: "0 0 420 595"
*ImageableArea Letter/US Letter: "0 0 612 792"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension A5/A5: "420 595"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

// A label printer whose driver knows 100 x 50 mm labels, wider than tall (its default), and
// 100 x 150 mm, and takes sizes of its own up to 4 inches across; the same pass-through.
const char *const LabelPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "LABELS.PPD"
*Manufacturer: "Kasmo"
*Product: "(Label printer)"
*ModelName: "Label printer"
*ShortNickName: "Label printer"
*NickName: "Label printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 %1"
*VariablePaperSize: True
*MaxMediaWidth: "288"
*MaxMediaHeight: "1440"
*HWMargins: 0 0 0 0
*CustomPageSize True: ""
*ParamCustomPageSize Width: 1 points 36 288
*ParamCustomPageSize Height: 2 points 36 1440
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 0
*OpenUI *PageSize: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: w283h142
*PageSize w283h142/100 x 50 mm: ""
*PageSize w283h425/100 x 150 mm: ""
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: w283h142
*PageRegion w283h142/100 x 50 mm: ""
*PageRegion w283h425/100 x 150 mm: ""
*CloseUI: *PageRegion
*DefaultImageableArea: w283h142
*ImageableArea w283h142/100 x 50 mm: "0 0 283.46 141.73"
*ImageableArea w283h425/100 x 150 mm: "0 0 283.46 425.2"
*DefaultPaperDimension: w283h142
*PaperDimension w283h142/100 x 50 mm: "283.46 141.73"
*PaperDimension w283h425/100 x 150 mm: "283.46 425.2"
)ppd";

// The driver's filter, run by cupsd as its User: job user title copies options [file]. It keeps
// the job's options (the paper and orientation asked for) beside the device's file.
const char *const Driver = R"sh(#!/bin/sh
printf '%s\n' "$5" > "%1/$PRINTER"
exec cat "${6:--}"
)sh";

} // namespace

// Only sets environment variables, so it works before the folder exists; libcups takes a server
// name starting with "/" as a local socket.
void PrivateCups::pointThisProcessAtIt()
{
    qputenv("CUPS_SERVER", QFile::encodeName(socketPath()));
    // No client.conf or lpoptions of the machine's, nor a printer named by the environment,
    // chooses another default.
    qputenv("CUPS_SERVERROOT", QFile::encodeName(folder()));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

// Only stores the names and the folder path; nothing on disk or in cupsd changes until start(),
// and an empty office or label name means that queue is never added.
PrivateCups::PrivateCups(
    const QString &queueName, const QString &officeQueueName, const QString &labelQueueName)
    : queue(queueName)
    , officeQueue(officeQueueName)
    , labelQueue(labelQueueName)
    , m_dir(folder())
{ }

PrivateCups::~PrivateCups()
{
    // stop() also runs when start() was never called or failed, and then only removes the folder.
    stop();
}

QString PrivateCups::path(const QString &name) const
{
    return m_dir + QLatin1Char('/') + name;
}

QString PrivateCups::deviceFile(const QString &queueName) const
{
    return path(QStringLiteral("device/%1.pdf").arg(queueName.isEmpty() ? queue : queueName));
}

QString PrivateCups::jobOptions(const QString &queueName) const
{
    // The driver script writes to "options/$PRINTER", and cupsd sets PRINTER to the queue's name,
    // so the file name matches the queue; a missing file yields an empty string, and trimmed()
    // drops the newline printf added.
    QFile f(path(QStringLiteral("options/") + (queueName.isEmpty() ? queue : queueName)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

QString PrivateCups::writeConfiguration()
{
    // Stale folders of killed runs go first, then this process's own, so each start begins from
    // empty folders.
    removeFoldersOfEndedRuns();
    QDir(m_dir).removeRecursively();
    const QStringList folders
        = { QStringLiteral("spool/tmp"), QStringLiteral("cache"), QStringLiteral("state"),
              QStringLiteral("device"), QStringLiteral("driver"), QStringLiteral("options") };
    // mkpath also creates m_dir itself, which the permission step below needs.
    for (const QString &f : folders)
        if (!QDir().mkpath(path(f)))
            return QStringLiteral("cannot make %1").arg(path(f));
    // cupsd runs the driver as its User, who must reach it.
    for (const QString &f : { m_dir, path(QStringLiteral("driver")) })
        if (!QFile::setPermissions(f, Runnable))
            return QStringLiteral("cannot open %1 to cupsd's user").arg(f);
    // The driver, run as that user, writes the options of each job there.
    if (!QFile::setPermissions(
            path(QStringLiteral("options")), Runnable | QFile::WriteGroup | QFile::WriteOther))
        return QStringLiteral("cannot open %1 to cupsd's user")
            .arg(path(QStringLiteral("options")));

    // cupsd refuses to run programs as root; run as another user it runs them as that one.
    QString user;
    // As root no User or Group lines are written and cupsd keeps its own default user; otherwise
    // it runs programs as this process's effective user and group.
    if (::geteuid() != 0) {
        const passwd *pw = ::getpwuid(::geteuid());
        const group *gr = ::getgrgid(::getegid());
        if (!pw || !gr)
            return QStringLiteral("no user or group name for this process");
        user = QStringLiteral("User %1\nGroup %2\n")
                   .arg(QString::fromLocal8Bit(pw->pw_name), QString::fromLocal8Bit(gr->gr_name));
    }
    const QString files = QStringLiteral("ServerRoot %1\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/spool/tmp\n"
                                         "CacheDir %1/cache\n"
                                         "StateDir %1/state\n"
                                         "ServerBin /usr/lib/cups\n"
                                         "DataDir /usr/share/cups\n"
                                         "ErrorLog %1/error_log\n"
                                         "AccessLog %1/access_log\n"
                                         "PageLog %1/page_log\n"
                                         "Printcap %1/printcap\n"
                                         "FileDevice Yes\n")
                              .arg(m_dir)
        + user;
    // Only the folder's socket: nothing listens on a network address.
    const QString daemon = QStringLiteral("Listen %1\n"
                                          "LogLevel info\n"
                                          "MaxLogSize 0\n"
                                          "Browsing No\n"
                                          "WebInterface No\n"
                                          "<Location />\n"
                                          "  Order allow,deny\n"
                                          "  Allow localhost\n"
                                          "</Location>\n"
                                          "<Policy default>\n"
                                          "  JobPrivateAccess default\n"
                                          "  JobPrivateValues default\n"
                                          "  SubscriptionPrivateAccess default\n"
                                          "  SubscriptionPrivateValues default\n"
                                          "  <Limit All>\n"
                                          "    Order deny,allow\n"
                                          "  </Limit>\n"
                                          "</Policy>\n")
                               .arg(socketPath());
    // The driver's path fills the %1 in each PPD's cupsFilter2 line, and the options folder fills
    // the script's %1; the script's other % and $ signs are not QString::arg placeholders and stay
    // as written.
    const QString driver = path(QStringLiteral("driver/passthrough"));
    if (!writeFile(path(QStringLiteral("cups-files.conf")), files, Readable)
        || !writeFile(path(QStringLiteral("cupsd.conf")), daemon, Readable)
        || !writeFile(
            path(QStringLiteral("roll.ppd")), QString::fromLatin1(RollPpd).arg(driver), Readable)
        || !writeFile(path(QStringLiteral("office.ppd")),
            QString::fromLatin1(OfficePpd).arg(driver), Readable)
        || !writeFile(
            path(QStringLiteral("labels.ppd")), QString::fromLatin1(LabelPpd).arg(driver), Readable)
        || !writeFile(
            driver, QString::fromLatin1(Driver).arg(path(QStringLiteral("options"))), Runnable))
        return QStringLiteral("cannot write the configuration into %1").arg(m_dir);
    // An empty string is success for every step of start().
    return {};
}

QString PrivateCups::start()
{
    const QString cupsd = program(QStringLiteral("cupsd"));
    if (cupsd.isEmpty())
        return QStringLiteral("cupsd is not installed (Debian's cups-daemon; scripts/install-deps "
                              "installs it)");
    if (QString failed = writeConfiguration(); !failed.isEmpty())
        return failed;

    // Merged channels let said() collect stdout and stderr with one readAll().
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // cupsd ends with the test process, even one that is killed.
    m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -f keeps cupsd in the foreground as QProcess's own child; -c and -s name the two files
    // written above.
    m_cupsd.start(cupsd,
        { QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
            QStringLiteral("-s"), path(QStringLiteral("cups-files.conf")) });
    if (!m_cupsd.waitForStarted(5000))
        return QStringLiteral("cupsd could not be run: %1").arg(m_cupsd.errorString());

    // Each round checks that cupsd still runs, tries the socket for 200 ms, checks the 10 s
    // deadline, then waits 50 ms, a wait that ends early if cupsd exits.
    const QDeadlineTimer deadline(10000);
    for (;;) {
        if (m_cupsd.state() == QProcess::NotRunning)
            return QStringLiteral("cupsd ended at once (exit code %1)").arg(m_cupsd.exitCode())
                + said();
        QLocalSocket probe;
        probe.connectToServer(socketPath());
        if (probe.waitForConnected(200))
            break;
        if (deadline.hasExpired())
            return QStringLiteral("cupsd did not open %1 within 10 s").arg(socketPath()) + said();
        m_cupsd.waitForFinished(50);
    }

    // The roll queue is always added; the office and label queues only when named.
    if (QString failed = addQueue(queue, QStringLiteral("roll.ppd")); !failed.isEmpty())
        return failed;
    if (!officeQueue.isEmpty())
        if (QString failed = addQueue(officeQueue, QStringLiteral("office.ppd")); !failed.isEmpty())
            return failed;
    if (!labelQueue.isEmpty())
        if (QString failed = addQueue(labelQueue, QStringLiteral("labels.ppd")); !failed.isEmpty())
            return failed;
    // The default is set after every queue exists, so clients asking for the default printer get
    // the roll queue.
    if (QString failed = run(QStringLiteral("lpadmin"), { QStringLiteral("-d"), queue });
        !failed.isEmpty())
        return QStringLiteral("cupsd did not make %1 the default: %2").arg(queue, failed) + said();
    return {};
}

// -E enables the queue and makes it accept jobs, -v sets its file device, and -P gives it the PPD
// in the folder.
QString PrivateCups::addQueue(const QString &name, const QString &ppd)
{
    // A driver and a file device: a raw queue would write nothing to a file.
    if (QString failed = run(QStringLiteral("lpadmin"),
            { QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("file://") + deviceFile(name), QStringLiteral("-P"), path(ppd) });
        !failed.isEmpty())
        return QStringLiteral("cupsd did not add the queue %1: %2").arg(name, failed) + said();
    return {};
}

void PrivateCups::stop()
{
    // SIGTERM first, up to 5 s to end, then SIGKILL with 2 s more.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }
    // The folder goes in every case, so a second stop() finds nothing to stop and nothing to
    // remove.
    QDir(m_dir).removeRecursively();
}

QString PrivateCups::run(const QString &tool, const QStringList &args, QString *output)
{
    const QString found = program(tool);
    if (found.isEmpty())
        return QStringLiteral("%1 is not installed (Debian's cups-client)").arg(tool);
    QProcess p;
    // The tool inherits this process's environment, so it talks to the private cupsd through
    // CUPS_SERVER.
    p.start(found, args);
    // A hung tool is killed so a test waits at most about 12 s per call.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(2000);
        return QStringLiteral("%1 %2 did not finish within 10 s").arg(tool, args.join(' '));
    }
    // Stdout is read before the exit check so `output` is filled even when the tool fails.
    const QString said = QString::fromLocal8Bit(p.readAllStandardOutput());
    if (output)
        *output = said;
    // A crash counts as failure like a nonzero exit; the message joins stdout and stderr.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 %2 failed: %3")
            .arg(tool, args.join(' '),
                (said + QString::fromLocal8Bit(p.readAllStandardError())).trimmed());
    return {};
}

QStringList PrivateCups::jobs(const QString &which, const QString &queueName)
{
    // An empty name means the default roll queue.
    const QString name = queueName.isEmpty() ? queue : queueName;
    QString listed;
    // A list that could not be read is no empty queue.
    if (const QString failed = run(QStringLiteral("lpstat"),
            { QStringLiteral("-W"), which, QStringLiteral("-o"), name }, &listed);
        !failed.isEmpty()) {
        ADD_FAILURE() << failed.toStdString();
        // The single placeholder keeps a failed not-completed list from looking like an empty
        // queue, so waitForJobs keeps waiting instead of returning early.
        return { QStringLiteral("(no list)") };
    }
    QStringList ids;
    // lpstat lines look like "counter-12 user 1024 ..."; only lines starting with the queue's name
    // and a dash count, and their first word is the job id.
    for (const QString &line : listed.split('\n'))
        if (line.startsWith(name + QLatin1Char('-')))
            ids << line.section(QLatin1Char(' '), 0, 0);
    return ids;
}

QStringList PrivateCups::waitForJobs(const QStringList &before, const QString &queueName)
{
    QStringList done;
    // qWaitFor polls the predicate while processing events, for up to 20 s; a timeout is not
    // reported, and the caller gets whatever the last poll found.
    [[maybe_unused]] const bool finished = QTest::qWaitFor(
        [&] {
            done = jobs(QStringLiteral("completed"), queueName);
            for (const QString &id : before)
                done.removeOne(id);
            // E.g. before {counter-1} and completed {counter-1, counter-2} leaves {counter-2}; it
            // returns only once that is non-empty and nothing is pending.
            return !done.isEmpty() && jobs(QStringLiteral("not-completed"), queueName).isEmpty();
        },
        20000);
    return done;
}

QString PrivateCups::said()
{
    QString text;
    // New console bytes are appended to m_console, so repeated calls still show what cupsd said
    // earlier.
    m_console += m_cupsd.readAll();
    if (!m_console.trimmed().isEmpty())
        text += QStringLiteral("\ncupsd said:\n") + QString::fromLocal8Bit(m_console).trimmed();
    QFile log(path(QStringLiteral("error_log")));
    if (log.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(log.readAll()).trimmed().split('\n');
        text += QStringLiteral("\nThe end of %1:\n").arg(log.fileName())
            + lines.mid(qMax(0, int(lines.size()) - 30)).join('\n');
    } else {
        text += QStringLiteral("\nNo error log at %1").arg(log.fileName());
    }
    return text;
}

namespace {

// Before main(): nothing in this process has asked CUPS where its server is yet.
[[maybe_unused]] const bool pointedAtPrivateCups = (PrivateCups::pointThisProcessAtIt(), true);

// Set by SetUp and cleared by TearDown; CupsOfTheRun reads it.
PrivateCups *g_cups = nullptr;
QString g_startFailure;

// Google Test calls SetUp once before the first test and TearDown after the last; SetUp never
// fails itself but keeps start()'s reason in g_startFailure.
class CupsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_cups = new PrivateCups(
            QStringLiteral("counter"), QStringLiteral("office"), QStringLiteral("labels"));
        g_startFailure = g_cups->start();
    }
    void TearDown() override
    {
        // Deleting runs the destructor, which stops cupsd and removes its folder.
        delete g_cups;
        g_cups = nullptr;
    }
};

// Registered during static initialization, so it exists before main() runs the tests; Google Test
// owns the environment object from here on.
[[maybe_unused]] ::testing::Environment *const cupsEnvironment
    = ::testing::AddGlobalTestEnvironment(new CupsEnvironment);

} // namespace

PrivateCups &CupsOfTheRun::cups()
{
    // Dereferences g_cups, which is set only between SetUp and TearDown.
    return *g_cups;
}

QString CupsOfTheRun::startFailure()
{
    // Outside that span the fixed message is returned; otherwise start()'s result, empty when
    // cupsd runs.
    return g_cups ? g_startFailure : QStringLiteral("the run's cupsd was never started");
}
