/*
 * Builds the sign-in window and runs the program's start-up from it: the single-instance lock, the
 * database open and the reading of the sign-in switch, which either opens the main frame at once
 * or leaves the window waiting for a name and password. signIn checks these through UserLogins and
 * hands over to the main frame when they hold. m_leaving marks each close that is part of going on
 * to the frame or to the end, so closeEvent runs its cleanup and refused end only for a plain
 * title-bar close. The handlers run inside guarded, which shows database, memory and other
 * standard exceptions in a message box.
 */
#include "SignInWindow.h"
#include "InstanceLock.h"
#include "MainFrame.h"
#include "Messages.h"
#include "SignedInUser.h"
#include "UserLogins.h"
#include "button/ButtonPresets.h"
#include "button/KasmoButton.h"
#include "platform/SystemErrors.h"
#include "platform/db/DbError.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/InputBoxes.h"
#include "shell/KeyFilters.h"
#include "shell/ProgramEnd.h"
#include "shell/ShopDatabase.h"
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <exception>
#include <new>

void deleteTempFiles()
{
    // QDir::Hidden and QDir::System make hidden and system .tmp files part of the list as well.
    QDir dir(ProgramFolder::path());
    const QStringList files
        = dir.entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &f : files)
        QFile::remove(dir.filePath(f));
}

// ---------------------------------------------------------------------------------------------

namespace {

// The password box shows "*" for each character.
class StarPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returnData) const override
    {
        // Only the password-character hint is changed; every other hint comes from the style
        // underneath.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A handler that traps nothing still leaves the program running: the error is shown.
template <class F> void guarded(F &&f)
{
    try {
        f();
    } catch (const DbError &e) {
        MsgBox(e.text(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle);
    } catch (const std::bad_alloc &) {
        MsgBox(Msg::outOfMemory(), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle);
    } catch (const std::exception &e) {
        MsgBox(QString::fromLocal8Bit(e.what()), MsgButtons::Ok, MsgIcon::Warning, Msg::ErrorTitle);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

SignInWindow::SignInWindow()
{
    setObjectName(QStringLiteral("SignInWindow"));
    setWindowTitle(Msg::ProgramTitle);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 60, 140));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(24, 18, 24, 18);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);

    titleLabel = new QLabel(QStringLiteral("Vantrel POS : Login.."), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QFont big = font();
    big.setPointSizeF(16);
    big.setBold(true);
    titleLabel->setFont(big);
    grid->addWidget(titleLabel, 0, 0, 1, 3);

    auto *instruction = new QLabel(QStringLiteral("กรุณาระบุชื่อผู้ใช้ และ รหัสผ่าน เพื่อเข้าใช้โปรแกรม"), this);
    grid->addWidget(instruction, 1, 0, 1, 3);

    QFont boxFont = font();
    boxFont.setPointSizeF(11);
    boxFont.setBold(true);

    auto *lblUser = new QLabel(QStringLiteral("ชื่อผู้ใช้"), this);
    lblUser->setFont(boxFont);
    userNameBox = new QLineEdit(this);
    userNameBox->setObjectName(QStringLiteral("userNameBox"));
    userNameBox->setFont(boxFont);
    grid->addWidget(lblUser, 2, 0);
    grid->addWidget(userNameBox, 2, 1, 1, 2);

    auto *lblPass = new QLabel(QStringLiteral("รหัสผ่าน"), this);
    lblPass->setFont(boxFont);
    passwordBox = new QLineEdit(this);
    passwordBox->setObjectName(QStringLiteral("passwordBox"));
    passwordBox->setFont(boxFont);
    passwordBox->setEchoMode(QLineEdit::Password);
    // setStyle does not take ownership, so the box is made the style's parent and deletes it with
    // itself.
    auto *stars = new StarPasswordStyle;
    stars->setParent(passwordBox);
    passwordBox->setStyle(stars);
    grid->addWidget(lblPass, 3, 0);
    grid->addWidget(passwordBox, 3, 1, 1, 2);

    signInButton
        = KasmoButton::fromBag(this, ButtonPresets::signInButton(QStringLiteral("เ&ข้าสู่ระบบ")));
    signInButton->setObjectName(QStringLiteral("signInButton"));
    signInButton->setFixedSize(130, 36);
    closeProgramButton
        = KasmoButton::fromBag(this, ButtonPresets::signInButton(QStringLiteral("&ปิดโปรแกรม")));
    closeProgramButton->setObjectName(QStringLiteral("closeProgramButton"));
    closeProgramButton->setFixedSize(130, 36);
    grid->addWidget(signInButton, 4, 1, Qt::AlignRight);
    grid->addWidget(closeProgramButton, 4, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // Assistive technology names each box after the caption beside it.
    Accessibility::nameFromCaption(userNameBox, lblUser->text());
    Accessibility::nameFromCaption(passwordBox, lblPass->text());
    setTabOrder(userNameBox, passwordBox);
    setTabOrder(passwordBox, signInButton);
    setTabOrder(signInButton, closeProgramButton);

    connect(signInButton, &KasmoButton::Click, this, &SignInWindow::signIn);
    connect(closeProgramButton, &KasmoButton::Click, this, &SignInWindow::closeProgram);
    KeyFilters::acceptCodeCharacters(userNameBox);
    KeyFilters::acceptCodeCharacters(passwordBox);
    // Enter in the name box moves on to the password box by the tab order; Enter in the password
    // box signs in.
    EnterKey::onEnter(userNameBox, [this] { focusNextChild(); });
    EnterKey::onEnter(passwordBox, [this] { signIn(); });
    InputBoxes::refuseRightClick(userNameBox);
    InputBoxes::refuseRightClick(passwordBox);
    userNameBox->installEventFilter(this);
    passwordBox->installEventFilter(this);

    // At least 460 pixels wide; the height is the layout's own size hint, and the size is then
    // fixed.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
    userNameBox->setFocus();
}

SignInWindow::~SignInWindow() = default;

SignInWindow *SignInWindow::start()
{
    SignInWindow *w = WindowRegistry::instance<SignInWindow>();
    // startUp may close or end the program, so the pointer is checked before the window is touched
    // again.
    QPointer<SignInWindow> alive(w);
    w->startUp();
    // nullptr when the window is gone or did not reach m_waiting: the frame opened, the lock was
    // refused or the database did not open.
    if (!alive || !alive->m_waiting)
        return nullptr;
    alive->show();
    alive->userNameBox->setFocus();
    return alive;
}

void SignInWindow::startUp()
{
    WindowPlacement::centre(this);

    InstanceLock &lock = InstanceLock::program();
    // The message depends on the refusal: an unwritable data folder names the folder and the
    // system error, anything else says the program is already running.
    if (!lock.tryLock()) {
        MsgBox(lock.refusal() == InstanceLock::Refusal::FolderNotWritable
                ? Msg::dataFolderNotWritable(
                    QFileInfo(lock.path()).absolutePath(), SystemErrors::text(lock.systemError()))
                : Msg::AlreadyRunning,
            MsgButtons::Ok, MsgIcon::Critical);
        // Set before close so closeEvent does not run its own cleanup and end the program a second
        // time.
        m_leaving = true;
        close();
        endProgram(EndRefused);
        return;
    }

    // open has already shown its message and ended the program; m_waiting stays false, so start
    // returns nullptr.
    if (!ShopDatabase::open())
        return;

    bool read = false;
    guarded([&] {
        // A DbError, for instance a missing switch row, is shown by guarded and leaves read false.
        SignedInUser::signInOn = quint8(UserLogins::readSignInSwitch(ShopDatabase::connection()));
        read = true;
    });

    // Without the switch the sign-in is asked for: the safe side.
    if (read && SignedInUser::signInOn == 0) {
        // Only a switch read as 0 skips the sign-in: the frame opens and this window closes
        // without ending the program.
        MainFrame::showFrame();
        m_leaving = true;
        close();
        return;
    }
    // Any other value, or a failed read, leaves the window shown for a sign-in.
    m_waiting = true;
}

void SignInWindow::signIn()
{
    guarded([this] {
        // The name is checked trimmed, the password only for emptiness: "  " counts as empty and
        // keeps the focus there, but " ab " is sent with its blanks.
        const QString uid = userNameBox->text().trimmed();
        if (uid.isEmpty()) {
            userNameBox->setFocus();
            return;
        }
        if (passwordBox->text().trimmed().isEmpty()) {
            passwordBox->setFocus();
            return;
        }
        // Each refused verdict shows its warning and puts the focus back on the box to correct.
        switch (UserLogins::signIn(ShopDatabase::connection(), uid, passwordBox->text())) {
        case UserLogins::Verdict::UnknownUser:
            MsgBox(Msg::UnknownUser, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle);
            userNameBox->setFocus();
            return;
        case UserLogins::Verdict::WrongPassword:
            MsgBox(Msg::WrongPassword, MsgButtons::Ok, MsgIcon::Warning, Msg::StatusTitle);
            passwordBox->setFocus();
            return;
        case UserLogins::Verdict::SignedIn:
            break;
        }

        // Name and position come from SignedInUser, which UserLogins::signIn filled on the
        // SignedIn verdict.
        MsgBox(Msg::welcome(SignedInUser::name, SignedInUser::position), MsgButtons::Ok,
            MsgIcon::Information, Msg::StatusTitle);
        MainFrame::showFrame();
        m_leaving = true;
        close();
    });
}

void SignInWindow::closeProgram()
{
    // Temp files go and the database closes before the window does; m_leaving keeps closeEvent
    // from repeating this.
    deleteTempFiles();
    ShopDatabase::close();
    m_leaving = true;
    close();
    // Nobody signed in: the start was given up.
    endProgram(EndRefused);
}

void SignInWindow::prepareForTyping(QLineEdit *box)
{
    // Runs on every focus gain: the whole text is selected for overtyping and the keyboard
    // switched to English.
    InputBoxes::selectAllText(box);
    InputBoxes::setEnglishKeyboard();
}

bool SignInWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == userNameBox || watched == passwordBox) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Down in the name box and Up in the password box move between the two; returning true
            // keeps the key from the box.
            if (watched == userNameBox && key == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (watched == passwordBox && key == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // After the box's own focus handling, which may move the selection.
            const bool r = QWidget::eventFilter(watched, event);
            // Focus may come by tab, arrow or click; each time the text is selected again.
            prepareForTyping(static_cast<QLineEdit *>(watched));
            return r;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SignInWindow::closeEvent(QCloseEvent *e)
{
    // The close is always accepted; m_leaving only decides whether this close still has to clean
    // up and end the program.
    e->accept();
    if (m_leaving)
        return;
    // The title bar's close ends the program as the close button does.
    m_leaving = true;
    deleteTempFiles();
    ShopDatabase::close();
    endProgram(EndRefused);
}
