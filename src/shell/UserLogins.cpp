/*
 * Checks a sign-in against tblUser and reads the sign-in switch from tblNumber; a successful check
 * copies the account into SignedInUser.
 */
#include "UserLogins.h"
#include "Messages.h"
#include "PasswordHash.h"
#include "SignedInUser.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "records/Codes.h"

UserLogins::Verdict UserLogins::signIn(
    Connection &conn, const QString &userName, const QString &password)
{
    Recordset rs = conn.query(QStringLiteral("SELECT * FROM tblUser WHERE UID = ?1"), { userName });
    // No row for the name gives UnknownUser before any password check.
    if (rs.eof())
        return Verdict::UnknownUser;
    // The stored hash was made of the password's lower-case form.
    if (!PasswordHash::verify(password, rs.text("UPASS")))
        return Verdict::WrongPassword;
    // The account is copied only after both checks hold; ULv1 to ULv5 become the five rights in
    // turn.
    SignedInUser::key = int(rs.integer("PK"));
    SignedInUser::name = rs.text("UID");
    SignedInUser::position = rs.text("UTumnang");
    SignedInUser::maySell = rs.boolean("ULv1");
    SignedInUser::mayManageStock = rs.boolean("ULv2");
    SignedInUser::mayViewSummary = rs.boolean("ULv3");
    SignedInUser::mayChangeSettings = rs.boolean("ULv4");
    SignedInUser::mayViewHistory = rs.boolean("ULv5");
    return Verdict::SignedIn;
}

qint64 UserLogins::readSignInSwitch(Connection &conn)
{
    Recordset rs = conn.query(QStringLiteral("SELECT numA FROM tblNumber WHERE nPK = ?1"),
        { int(CounterRowId::LoginSwitch) });
    // The throw reaches the sign-in window's guarded, which shows it and keeps the sign-in asked
    // for.
    if (rs.eof())
        throw DbError(Msg::SignInSwitchMissing);
    // Column 0 is numA, the only column selected.
    return rs.integer(0);
}
