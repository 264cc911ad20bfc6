/*
 * Tests the start-up path that SignInWindow::start() takes. With the sign-in switch off it opens
 * the main frame at once as Admin. With it on it waits for a name and password, refuses bad input
 * with a message and a focus move, and on success opens the frame with tabs enabled by the user's
 * rights. Other tests give up a start (second copy, missing database, missing switch row,
 * unwritable data folder) and check that it ends with a refused status. Some tests re-run this
 * test binary as a child, picked by --gtest_filter and an environment variable, to hold a lock or
 * start the program from another process.
 */
#include "FrameFixture.h"
#include "button/KasmoButton.h"
#include "platform/db/Connection.h"
#include "platform/ui/ProgramFolder.h"
#include "shell/MainFrame.h"
#include "shell/Messages.h"
#include "shell/PasswordHash.h"
#include "shell/ProgramEnd.h"
#include "shell/ShopDatabase.h"
#include "shell/StartPage.h"
#include "support/FindControl.h"
#include "support/ThaiText.h"
#include "support/UnwritableFolder.h"
#include <QAccessible>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QStyle>
#include <QTest>
#include <new>

namespace {

// Counts the times a window of a class is shown.
class ShowWatch : public QObject
{
public:
    // Installs itself as an application-wide event filter, so the Show event of every object
    // passes through eventFilter. The class name pointer is kept, not copied, so it must outlive
    // the watch; the tests pass string literals.
    explicit ShowWatch(const char *className)
        : m_class(className)
    {
        qApp->installEventFilter(this);
    }
    // Removing the filter here keeps qApp from calling a destroyed watch after the test that made
    // it has ended.
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Compares the exact class name of the widget's own meta-object, so only widgets reporting
        // exactly that name are counted, not every class derived from it.
        if (e->type() == QEvent::Show && o->isWidgetType()
            && qstrcmp(o->metaObject()->className(), m_class) == 0)
            ++shows;
        // Returning false passes the event on to the widget, so watching never changes what the
        // window does.
        return false;
    }
    int shows = 0;

private:
    const char *m_class;
};

// Asks both the widget and the application to activate it, then waits for the window system to
// report it active. A failed ASSERT here only returns from this helper, so the caller carries on
// after it.
void activate(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

} // namespace

class SignInWindowTest : public FrameFixture
{
protected:
    // Starts with sign-in on; the window waits, active, focus in the name box.
    SignInWindow *startSignIn()
    {
        // The switch is set before start() because start() reads it to choose between the sign-in
        // window and the main frame, as the switch-off test shows.
        setSignIn(1);
        SignInWindow *w = SignInWindow::start();
        // EXPECT rather than ASSERT, so a null window is still returned and the calling test can
        // assert on it itself.
        EXPECT_NE(w, nullptr);
        if (w)
            activate(w);
        return w;
    }

    // Controls are looked up by object name, so these tests depend on the window keeping these
    // names.
    static QLineEdit *userNameBox(SignInWindow *w) { return control<QLineEdit>(w, "userNameBox"); }
    static QLineEdit *passwordBox(SignInWindow *w) { return control<QLineEdit>(w, "passwordBox"); }
    static void signIn(SignInWindow *w)
    {
        QTest::mouseClick(control(w, "signInButton"), Qt::LeftButton);
    }

    // Unlike setText, key clicks go through the box's own key handling, such as the raising to
    // upper case and the refused-key message that other tests check.
    void type(QLineEdit *box, const char *text)
    {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
};

TEST_F(SignInWindowTest, SwitchOffOpensTheFrameAtOnceAsAdmin)
{
    // The watch is made before start(), so a sign-in window that was shown and then hidden again
    // would still be counted.
    ShowWatch loginShows("SignInWindow");
    EXPECT_EQ(SignInWindow::start(), nullptr);
    // Flushing deferred deletes removes windows closed with deleteLater, so the registry checks
    // below see only what is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(loginShows.shows, 0);
    EXPECT_EQ(WindowRegistry::find<SignInWindow>(), nullptr);
    MainFrame *frame = MainFrame::existing();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(SignedInUser::signInOn, 0);
    EXPECT_EQ(SignedInUser::name, QStringLiteral("Admin"));
    EXPECT_EQ(SignedInUser::position, QStringLiteral("ผู้ดูแลระบบ"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vantrel POS - 2.5"));
    // Signed in as Admin, all four tabs must be enabled.
    for (const char *tab : { "saleTab", "stockTab", "summaryTab", "settingsTab" })
        EXPECT_TRUE(control(frame, tab)->isEnabled()) << tab;
    EXPECT_NE(WindowRegistry::find<StartPage>(), nullptr);
    EXPECT_EQ(frame->activePage(), WindowRegistry::find<StartPage>());
    // An empty name means the frame shows no page of its own yet.
    EXPECT_EQ(shownPageName(), QString());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(ShopDatabase::connection().isOpen());
}

TEST_F(SignInWindowTest, SwitchOnWaitsWithTheFocusInTheName)
{
    SignInWindow *w = startSignIn();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(MainFrame::existing(), nullptr);
    // The name box must already hold the focus when the window appears, without any click.
    EXPECT_EQ(QApplication::focusWidget(), userNameBox(w));
    EXPECT_EQ(passwordBox(w)->echoMode(), QLineEdit::Password);
    // The masking character is asked of the box's style, since that is what a password-mode box
    // draws.
    EXPECT_EQ(passwordBox(w)->style()->styleHint(
                  QStyle::SH_LineEdit_PasswordCharacter, nullptr, passwordBox(w)),
        '*');
}

TEST_F(SignInWindowTest, RefusedSignInsSayWhyAndMoveTheFocus)
{
    SignInWindow *w = startSignIn();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char *user, *password;
        QString message; // empty: no box
        const char *focus;
    };
    // An empty name sends the focus to the name box with no message, whatever the password holds.
    // A name with an empty password sends it to the password box. An unknown name and a wrong
    // password each give one warning, and the focus goes to the box that was wrong. Two different
    // wrong passwords in a row each get the same message.
    const Case cases[] = {
        { "", "", QString(), "userNameBox" },
        { "", "ADMIN", QString(), "userNameBox" },
        { "ADMIN", "", QString(), "passwordBox" },
        { "NOBODY", "ADMIN", QStringLiteral("คุณระบุ (ชื่อผู้ใช้งานไม่ถูกต้อง) กรุณาลองใหม่อีกครั้ง."),
            "userNameBox" },
        { "ADMIN", "ADMIN1", QStringLiteral("คุณระบุ (รหัสผ่านไม่ถูกต้อง) กรุณาลองใหม่อีกครั้ง."),
            "passwordBox" },
        { "ADMIN", "ADMIN2", QStringLiteral("คุณระบุ (รหัสผ่านไม่ถูกต้อง) กรุณาลองใหม่อีกครั้ง."),
            "passwordBox" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        boxes.clear();
        userNameBox(w)->setText(QString::fromLatin1(c.user));
        passwordBox(w)->setText(QString::fromLatin1(c.password));
        // The focus is moved away first, so the check below proves that signing in moved it,
        // rather than it staying where it was.
        control(w, "closeProgramButton")->setFocus();
        signIn(w);
        if (c.message.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0);
        } else {
            // ASSERT, so last() is never read from an empty list.
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, c.message);
            EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
            EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
        }
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // The boxes keep what was typed; no lock-out.
        EXPECT_EQ(userNameBox(w)->text(), QString::fromLatin1(c.user));
        // No refusal opens the frame.
        EXPECT_EQ(MainFrame::existing(), nullptr);
    }
    // Blanks only count as empty.
    boxes.clear();
    // Three spaces in the password are treated like an empty one: no message, and the focus goes
    // to the password box.
    userNameBox(w)->setText(QStringLiteral("ADMIN"));
    passwordBox(w)->setText(QStringLiteral("   "));
    signIn(w);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), passwordBox(w));
}

TEST_F(SignInWindowTest, NameWithAQuoteMatchesNoAccount)
{
    SignInWindow *w = startSignIn();
    ASSERT_NE(w, nullptr);
    // The name holds quotes and an always-true condition. It must be taken as a plain name, so no
    // account matches and the unknown-user message is shown.
    userNameBox(w)->setText(QStringLiteral("A' OR '1'='1"));
    passwordBox(w)->setText(QStringLiteral("X"));
    signIn(w);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Msg::UnknownUser);
}

TEST_F(SignInWindowTest, TypedSignInIgnoresCaseAndWelcomesTheUser)
{
    SignInWindow *w = startSignIn();
    ASSERT_NE(w, nullptr);
    // Lower case is raised while typing; the stored name is "admin" and the hash was made of
    // "admin": both match whatever the case.
    QTest::keyClicks(userNameBox(w), QStringLiteral("admin"));
    // Each typed letter is raised to upper case as it arrives.
    EXPECT_EQ(userNameBox(w)->text(), QStringLiteral("ADMIN"));
    // Return in the name box only moves the focus on; it does not try to sign in.
    QTest::keyClick(userNameBox(w), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), passwordBox(w));
    QTest::keyClicks(passwordBox(w), QStringLiteral("AdMin"));
    EXPECT_EQ(passwordBox(w)->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(boxes.count(), 0);
    // Return in the password box signs in.
    QTest::keyClick(passwordBox(w), Qt::Key_Return);
    // Deferred deletes are flushed so the closed sign-in window is gone before the registry check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(
        boxes.last().text, QStringLiteral("เข้าสู่ระบบสำเร็จ คุณคือ : admin\nตำแหน่งของคุณคือ : ผู้ดูแลระบบ"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานสถานะ"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_EQ(SignedInUser::signInOn, 1);
    // Key 1 is the stored admin account; the welcome message shows its stored lower-case name.
    EXPECT_EQ(SignedInUser::key, 1);
    EXPECT_EQ(SignedInUser::name, QStringLiteral("admin"));
    EXPECT_TRUE(SignedInUser::maySell && SignedInUser::mayViewHistory);
    EXPECT_EQ(WindowRegistry::find<SignInWindow>(), nullptr);
    MainFrame *frame = MainFrame::existing();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vantrel POS - 2.5 [ ผู้ใช้งานคือ : admin ]"));
    // A successful sign-in does not end the program.
    EXPECT_EQ(ended, 0);
}

TEST_F(SignInWindowTest, MissingRightsDisableTheirTabs)
{
    // Only the first and third of the five rights are granted. The checks below show sale and
    // summary enabled, stock and settings disabled, and no history right.
    const bool rights[5] = { true, false, true, false, false };
    addUser(2, QStringLiteral("CASHIER"), PasswordHash::make(QStringLiteral("pw1"), 1000),
        QStringLiteral("พนักงานขาย"), rights);
    SignInWindow *w = startSignIn();
    ASSERT_NE(w, nullptr);
    // setText skips the typing path, so a lower-case name and an upper-case password still match
    // the stored "CASHIER" and the hash of "pw1". This shows that the comparison itself ignores
    // case, not only the typing.
    userNameBox(w)->setText(QStringLiteral("cashier"));
    passwordBox(w)->setText(QStringLiteral("PW1"));
    signIn(w);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(
        boxes.last().text, Msg::welcome(QStringLiteral("CASHIER"), QStringLiteral("พนักงานขาย")));
    MainFrame *frame = MainFrame::existing();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(control(frame, "saleTab")->isEnabled());
    EXPECT_FALSE(control(frame, "stockTab")->isEnabled());
    EXPECT_TRUE(control(frame, "summaryTab")->isEnabled());
    EXPECT_FALSE(control(frame, "settingsTab")->isEnabled());
    EXPECT_FALSE(SignedInUser::mayViewHistory);

    // Neither the caption nor the picture of a disabled tab opens it.
    QTest::mouseClick(control(frame, "stockTab"), Qt::LeftButton);
    QTest::mouseClick(control(frame, "stockTabPicture"), Qt::LeftButton);
    QTest::mouseClick(control(frame, "settingsTabPicture"), Qt::LeftButton);
    EXPECT_EQ(shownPageName(), QString());
    // No dialog was opened by the disabled tabs either.
    EXPECT_TRUE(dialogs.opened.isEmpty());
    // An allowed one does, through its picture too.
    QTest::mouseClick(control(frame, "summaryTabPicture"), Qt::LeftButton);
    // The summary tab, allowed by the rights, opens its page when its picture is clicked.
    EXPECT_EQ(shownPageName(), QStringLiteral("สรุปยอดการขาย"));
}

TEST_F(SignInWindowTest, ArrowKeysAndEnterMoveBetweenTheBoxes)
{
    SignInWindow *w = startSignIn();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(userNameBox(w), Qt::Key_Return); // both empty: only the focus moves
    EXPECT_EQ(QApplication::focusWidget(), passwordBox(w));
    QTest::keyClick(passwordBox(w), Qt::Key_Down); // nothing special
    EXPECT_EQ(QApplication::focusWidget(), passwordBox(w));
    QTest::keyClick(passwordBox(w), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), userNameBox(w));
    QTest::keyClick(userNameBox(w), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), userNameBox(w));
    QTest::keyClick(userNameBox(w), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), passwordBox(w));
    QTest::keyClick(passwordBox(w), Qt::Key_Return); // empty name: back to it, no box
    EXPECT_EQ(QApplication::focusWidget(), userNameBox(w));
    EXPECT_EQ(boxes.count(), 0);

    // The focus selects the whole text.
    passwordBox(w)->setText(QStringLiteral("ABC"));
    // The selection is cleared first, so any selection seen afterwards comes from the focus move
    // alone.
    passwordBox(w)->deselect();
    QTest::keyClick(userNameBox(w), Qt::Key_Down);
    EXPECT_EQ(passwordBox(w)->selectedText(), QStringLiteral("ABC"));

    // A refused key and the right button.
    QTest::keyClicks(passwordBox(w), QStringLiteral(" "));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Msg::CodeCharOnly);
    // A right click in a box gives its own error message, a second box after the first.
    QTest::mouseClick(userNameBox(w), Qt::RightButton);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("ห้ามคลิกขวาในช่องนี้ !!"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
}

TEST_F(SignInWindowTest, CloseButtonDeletesTempFilesAndClosesTheDatabase)
{
    SignInWindow *w = startSignIn();
    ASSERT_NE(w, nullptr);
    // Both ".tmp" and ".TMP" must be deleted, so the match ignores case. Other files and the
    // database file must stay.
    touch(QStringLiteral("a.tmp"));
    touch(QStringLiteral("B.TMP"));
    touch(QStringLiteral("keep.txt"));
    QTest::mouseClick(control(w, "closeProgramButton"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(exists(QStringLiteral("a.tmp")));
    EXPECT_FALSE(exists(QStringLiteral("B.TMP")));
    EXPECT_TRUE(exists(QStringLiteral("keep.txt")));
    EXPECT_TRUE(exists(QStringLiteral("data/Ksmdata.db")));
    EXPECT_FALSE(ShopDatabase::connection().isOpen());
    // The close button ends the program exactly once, and shows no message.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(WindowRegistry::find<SignInWindow>(), nullptr);
    EXPECT_EQ(MainFrame::existing(), nullptr);
}

TEST_F(SignInWindowTest, MissingSwitchRowShowsTheErrorAndAsksForASignIn)
{
    // With this row of tblNumber gone, start() shows one error box but still returns a sign-in
    // window instead of ending the program.
    folder.db().execute(QStringLiteral("DELETE FROM tblNumber WHERE nPK = 4"));
    SignInWindow *w = SignInWindow::start();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("รายงานความผิดพลาด"));
    EXPECT_EQ(MainFrame::existing(), nullptr);
    EXPECT_EQ(ended, 0);
}

TEST_F(SignInWindowTest, MissingDatabaseEndsTheProgram)
{
    // The shop connection is closed first so the database file can be renamed away. Opening then
    // fails, one box is shown and the program ends.
    ShopDatabase::close();
    ASSERT_TRUE(QFile::rename(folder.databasePath(), folder.databasePath() + QStringLiteral(".x")));
    EXPECT_EQ(SignInWindow::start(), nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("เชื่อมต่อฐานข้อมูลไม่ได้ : ")));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(MainFrame::existing(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The second copy.

TEST_F(SignInWindowTest, SecondCopyIsRefusedWithoutOpeningTheDatabase)
{
    // firstCopy holds the program's lock file and the program's own guard lets go, so start()
    // meets a lock held by another guard, as a second copy would.
    InstanceLock firstCopy(InstanceLock::programLockPath());
    ASSERT_TRUE(firstCopy.tryLock());
    InstanceLock::program().unlock();

    EXPECT_EQ(SignInWindow::start(), nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
        QStringLiteral("โปรแกรมถูกเปิดใช้อยู่แล้ว !!  ไม่สามารถเปิด ซ้อนกันเกิน 1 "
                       "โปรแกรมในเครื่องเดียว.."));
    EXPECT_EQ(boxes.last().title, QString()); // the program's own title
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(ended, 1);
    // The refusal comes before the database is opened.
    EXPECT_FALSE(ShopDatabase::connection().isOpen());
    EXPECT_EQ(MainFrame::existing(), nullptr);
}

// The guard that holds the lock can take it again. Another guard on the same file fails, even in
// the same process, until the first one unlocks.
TEST(InstanceLock, TwoGuardsOnOneFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/kasmo.lock");
    InstanceLock a(path), b(path);
    EXPECT_TRUE(a.tryLock());
    EXPECT_TRUE(a.tryLock()); // again: still ours
    EXPECT_FALSE(b.tryLock());
    a.unlock();
    EXPECT_TRUE(b.tryLock());
}

// Run in a child process by the next test: holds the lock until its input closes.
TEST(InstanceLockChild, HoldsTheLock)
{
    // The path arrives through the environment. Without it the test skips, so an ordinary run of
    // the suite passes over it.
    const QString path = qEnvironmentVariable("KASMO_TEST_HOLD_LOCK");
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the child of TwoProcesses";
    InstanceLock lock(path);
    ASSERT_TRUE(lock.tryLock());
    // "locked" is written only after the lock is taken, and flushed because piped stdout is
    // buffered. The parent waits for this word.
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    char buf[8];
    // Keeps the lock by reading until end of input. Input ends when the parent closes the pipe or
    // the child is killed.
    while (std::fread(buf, 1, sizeof buf, stdin) > 0) { }
}

namespace {

// Another copy of the program, in a child process, that takes the lock at `path` and holds it.
void startLockHolder(QProcess &child, const QString &path)
{
    // Starts this same test binary, filtered to the child test, with the lock path passed in the
    // environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KASMO_TEST_HOLD_LOCK"), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=InstanceLockChild.HoldsTheLock") });
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    // Reads output until "locked" appears, or until 10 seconds pass with no new output.
    while (!out.contains("locked") && child.waitForReadyRead(10000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("locked")) << out.constData();
}

} // namespace

TEST(InstanceLock, TwoProcesses)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/kasmo.lock");
    QProcess child;
    // The helper's ASSERTs only return from the helper, so its fatal failure has to be checked
    // here.
    ASSERT_NO_FATAL_FAILURE(startLockHolder(child, path));

    InstanceLock second(path);
    // The lock is held against another process too, not only against other guards in the same one.
    EXPECT_FALSE(second.tryLock());

    // A copy that died without letting go does not keep the program from starting.
    child.kill();
    child.waitForFinished();
    // The lock file is still there after the kill, yet it can be taken. The lock goes with the
    // process that holds it, not with the file existing.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(second.tryLock());
}

// A copy that died left its lock in a data folder that cannot be written: no copy runs, so the
// start says the folder is what stops it, not that the program is open already. Once the folder
// can be written again the start takes the lock over.
TEST_F(SignInWindowTest, StaleLockInAFolderThatCannotBeWrittenSaysSo)
{
    const QString data = lockDir.path() + QStringLiteral("/data");
    const QString path = data + QStringLiteral("/Ksmdata.lock");
    QDir().mkpath(data);
    // The program's lock is moved into the data folder, so the dead holder's lock and the
    // unwritable folder are the same place.
    InstanceLock::setProgramLockPath(path);
    QProcess child;
    ASSERT_NO_FATAL_FAILURE(startLockHolder(child, path));
    child.kill();
    child.waitForFinished();
    ASSERT_TRUE(QFile::exists(path));
    {
        // A zero error() is taken as the folder staying writable on this machine, so the test is
        // skipped.
        UnwritableFolder unwritable(data);
        if (unwritable.error() == 0)
            GTEST_SKIP() << "this machine cannot make a folder nobody writes into";
        EXPECT_EQ(SignInWindow::start(), nullptr);
        ASSERT_EQ(boxes.count(), 1);
        // The message names the data folder, built with arg().
        EXPECT_EQ(boxes.last().text,
            QStringLiteral("เปิดโปรแกรมไม่ได้ เพราะเขียนไฟล์ในโฟลเดอร์ข้อมูล '%1' ไม่ได้ : "
                           "ไม่มีสิทธิ์เข้าถึงไฟล์หรือโฟลเดอร์นี้")
                .arg(data));
        EXPECT_EQ(boxes.last().title, QString());
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(ShopDatabase::connection().isOpen());
        EXPECT_EQ(MainFrame::existing(), nullptr);
    }
    // With the folder writable again, the program's own guard takes over the lock the killed child
    // left.
    EXPECT_TRUE(InstanceLock::program().tryLock());
}

// ---------------------------------------------------------------------------------------------
// How a start ends: a refused start ends with a non-zero status.

TEST_F(SignInWindowTest, RefusedStartsEndWithANonZeroStatus)
{
    // The three ways a start is given up, each on a fresh program start (the missing database
    // last: the folder stays the same).
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        // TearDown then SetUp gives each case a fresh program start, and ended is cleared for the
        // checks below.
        TearDown();
        SetUp();
        ended = 0;
        if (c == 0) { // a second copy
            // Here the program's guard lets go before firstCopy locks.
            InstanceLock firstCopy(InstanceLock::programLockPath());
            InstanceLock::program().unlock();
            ASSERT_TRUE(firstCopy.tryLock());
            // Only how the start ends is checked, not its return value.
            SignInWindow::start();
        } else if (c == 1) { // the sign-in closed without signing in
            SignInWindow *w = startSignIn();
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(control(w, "closeProgramButton"), Qt::LeftButton);
        } else { // a database that cannot be opened
            // Both the shop connection and the folder's own connection are closed, so the database
            // file can be removed.
            ShopDatabase::close();
            folder.db().close();
            ASSERT_TRUE(QFile::remove(folder.databasePath()));
            SignInWindow::start();
        }
        EXPECT_EQ(ended, 1);
        // Each of the three ways ends with the refused status, not a plain zero.
        EXPECT_EQ(lastEndStatus(), EndRefused);
    }
}

// Run in a child process by the next test: the program's start-up on the program folder
// KASMO_TEST_START_FOLDER. A copy that starts says so and runs until its input closes; a
// refused one ends through the program's own end, with its exit status.
TEST(StartupChild, StartsTheProgram)
{
    const QString folder = qEnvironmentVariable("KASMO_TEST_START_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the child of SecondCopy";
    // Writes each message text to stdout before handing the request to the scripted base, so the
    // parent process can read what a refused copy said.
    class PrintedBoxes : public ScriptedMessageBoxes
    {
    public:
        MsgResult show(QWidget *parent, const MessageRequest &r) override
        {
            std::fputs(r.text.toUtf8().constData(), stdout);
            std::fputs("\n", stdout);
            std::fflush(stdout);
            return ScriptedMessageBoxes::show(parent, r);
        }
    } boxes;
    // The program folder comes from the parent, and the app windows are registered before start()
    // so it can open them.
    ProgramFolder::setForTests(folder);
    registerAppWindows();
    SignInWindow::start();
    ASSERT_NE(MainFrame::existing(), nullptr);
    // Written and flushed only once the frame exists; waitStarted in the parent looks for this
    // word.
    std::fputs("started\n", stdout);
    std::fflush(stdout);
    char buf[8];
    while (std::fread(buf, 1, sizeof buf, stdin) > 0) { }
}

// Two people on one computer (each with a runtime folder of their own) and one database: the
// second copy is refused; a copy that died leaves a lock that the next start takes over.
TEST(SecondCopy, IsRefusedOnTheSameDatabaseWhoeverStartsIt)
{
    // One program folder with two runtime folders, so the two copies share only the database
    // folder. A refusal therefore comes from the lock in the data folder.
    TempProgramFolder folder;
    QTemporaryDir runtimeA, runtimeB;
    auto start = [&](QProcess &p, const QTemporaryDir &runtime) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KASMO_TEST_START_FOLDER"), folder.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=StartupChild.StartsTheProgram") });
        // EXPECT, because an ASSERT in the lambda would only return from the lambda.
        EXPECT_TRUE(p.waitForStarted());
    };
    // Reads until "started" appears, or until 20 seconds pass with no output, and reports whether
    // it appeared.
    auto waitStarted = [](QProcess &p) {
        QByteArray out;
        while (!out.contains("started") && p.waitForReadyRead(20000))
            out += p.readAllStandardOutput();
        return out.contains("started");
    };

    QProcess first;
    start(first, runtimeA);
    ASSERT_TRUE(waitStarted(first));

    QProcess second;
    start(second, runtimeB);
    // The second copy must end on its own: it is refused, not left waiting.
    ASSERT_TRUE(second.waitForFinished(30000));
    const QString said = QString::fromUtf8(second.readAllStandardOutput());
    EXPECT_TRUE(said.contains(Msg::AlreadyRunning)) << said.toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // The refused copy ends normally, with the EndRefused code as its exit status.
    EXPECT_EQ(second.exitCode(), EndRefused);

    // The first copy is killed without letting go of the lock, and its lock file remains for the
    // third start to take over.
    first.kill();
    first.waitForFinished();
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/data/Ksmdata.lock")));
    QProcess third;
    start(third, runtimeB);
    EXPECT_TRUE(waitStarted(third));
    // Closing stdin ends the child's read loop, so its test returns and the process exits with 0.
    third.closeWriteChannel();
    ASSERT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0);
}

// Every box the start-up and the sign-in can show speaks Thai: no Latin letters outside codes,
// table names and paths.
TEST_F(SignInWindowTest, EveryMessageOfTheStartAndTheSignInIsThai)
{
    // Cases 0 to 4 need the sign-in window; 5 to 7 give up the start itself.
    const char *names[] = { "unknown user", "wrong password", "refused key", "right button",
        "memory running out", "no switch row", "no database", "second copy" };
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(names[c]);
        TearDown();
        SetUp();
        boxes.clear();
        if (c <= 4) {
            SignInWindow *w = startSignIn();
            ASSERT_NE(w, nullptr);
            if (c == 0 || c == 1) {
                type(userNameBox(w), c == 0 ? "NOBODY" : "ADMIN");
                type(passwordBox(w), "X");
                QTest::keyClick(passwordBox(w), Qt::Key_Return);
            } else if (c == 2) {
                type(userNameBox(w), "!");
            } else if (c == 3) {
                QTest::mouseClick(passwordBox(w), Qt::RightButton);
            } else {
                // The hook throws bad_alloc for any statement that touches tblUser, which drives
                // the sign-in into its out-of-memory path.
                Connection::setStatementHook([](const QString &sql) {
                    if (sql.contains(QLatin1String("tblUser")))
                        throw std::bad_alloc();
                });
                type(userNameBox(w), "ADMIN");
                type(passwordBox(w), "ADMIN");
                QTest::keyClick(passwordBox(w), Qt::Key_Return);
                // The hook is cleared before the assertions, so a failing ASSERT cannot leave it
                // set for later tests.
                Connection::setStatementHook({});
                ASSERT_EQ(boxes.count(), 1);
                EXPECT_EQ(boxes.last().text, Msg::outOfMemory());
            }
        } else if (c == 5) {
            folder.db().execute(QStringLiteral("DELETE FROM tblNumber WHERE nPK = 4"));
            SignInWindow::start();
        } else if (c == 6) {
            ShopDatabase::close();
            folder.db().close();
            ASSERT_TRUE(QFile::rename(folder.databasePath(), folder.databasePath() + ".gone"));
            SignInWindow::start();
        } else {
            InstanceLock firstCopy(InstanceLock::programLockPath());
            InstanceLock::program().unlock();
            ASSERT_TRUE(firstCopy.tryLock());
            SignInWindow::start();
        }
        // Every box shown in the case is checked, not only the last one.
        ASSERT_GE(boxes.count(), 1);
        for (const MessageRequest &m : boxes.shown) {
            EXPECT_TRUE(hasThai(m.text)) << m.text.toStdString();
            // latinOutsideCodes returns an empty string when no Latin letters are found outside
            // codes, table names and paths; titles are held to the same rule.
            EXPECT_EQ(latinOutsideCodes(m.text), QString()) << m.text.toStdString();
            EXPECT_EQ(latinOutsideCodes(m.title), QString()) << m.title.toStdString();
        }
    }
}

// Assistive technology reads the sign-in boxes by their captions, the buttons by theirs.
TEST_F(SignInWindowTest, TheSignInControlsAreNamedByTheirCaptions)
{
    SignInWindow *w = startSignIn();
    ASSERT_NE(w, nullptr);
    // Each control is paired with the accessible name it must give, the caption of its box or
    // button.
    const std::pair<QWidget *, QString> named[] = {
        { userNameBox(w), QStringLiteral("ชื่อผู้ใช้") },
        { passwordBox(w), QStringLiteral("รหัสผ่าน") },
        { control(w, "signInButton"), QStringLiteral("เข้าสู่ระบบ") },
        { control(w, "closeProgramButton"), QStringLiteral("ปิดโปรแกรม") },
    };
    for (const auto &[control, name] : named) {
        // The accessible interface is asked of each control, as assistive technology would ask it.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), name);
    }
    // Typing shows in neither name: a name is the caption, not what the box holds.
    type(userNameBox(w), "ADMIN");
    // After typing, the name must still be the caption, not the text the box now holds.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(userNameBox(w))->text(QAccessible::Name),
        QStringLiteral("ชื่อผู้ใช้"));
}
