#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class KasmoButton;
class QLabel;
class QLineEdit;

// Deletes every *.tmp file of the program folder (any letter case); the shut-downs call it.
void deleteTempFiles();

// The sign-in window, and the program's start-up in its load.
class SignInWindow : public QWidget
{
    Q_OBJECT
public:
    SignInWindow();
    ~SignInWindow() override;

    // Loads the sign-in window (its load runs the start-up). Returns the window when it waits
    // for a sign-in; nullptr when the frame opened at once or the program ended.
    static SignInWindow *start();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void startUp();
    void signIn();
    void closeProgram();
    void prepareForTyping(QLineEdit *box);

    QLabel *titleLabel = nullptr;
    QLineEdit *userNameBox = nullptr;
    QLineEdit *passwordBox = nullptr;
    KasmoButton *signInButton = nullptr;
    KasmoButton *closeProgramButton = nullptr;
    bool m_leaving = false; // closing on the way to the frame or to the end
    bool m_waiting = false; // the load finished with the window waiting for a sign-in
};
