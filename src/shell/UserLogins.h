#pragma once
#include <QString>

class Connection;

// The accounts of tblUser as the sign-in checks them.
namespace UserLogins {

enum class Verdict { SignedIn, UnknownUser, WrongPassword };

// Looks the user name up (the column compares without letter case) and checks the password as
// typed against the stored hash; when both hold, that account becomes the one signed in
// (SignedInUser), under its stored name. Throws DbError.
Verdict signIn(Connection &conn, const QString &userName, const QString &password);

// The sign-in switch as stored (numA of tblNumber row 4); a missing row throws DbError with
// Msg::SignInSwitchMissing.
qint64 readSignInSwitch(Connection &conn);

} // namespace UserLogins
