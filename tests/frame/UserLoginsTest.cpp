/*
 * Checks UserLogins::signIn against the database of a fresh temporary program folder: the verdict
 * it returns and the SignedInUser state it leaves. SignedInUser is reset before and after each
 * test, so no sign-in carries over. A refusal must leave key 0, an empty name and no right to
 * sell. A stored row signs in whatever the case of its name and password, and its ULv1 to ULv5
 * flags, here 1, 0, 1, 0, 1, become the five may flags.
 */
#include "shell/UserLogins.h"
#include "platform/db/Connection.h"
#include "shell/PasswordHash.h"
#include "shell/SignedInUser.h"
#include "support/TempProgramFolder.h"
#include <gtest/gtest.h>

using UserLogins::Verdict;

class UserLoginsTest : public ::testing::Test
{
protected:
    void SetUp() override { SignedInUser::reset(); }
    void TearDown() override { SignedInUser::reset(); }

    TempProgramFolder folder;
};

TEST_F(UserLoginsTest, RefusalsLeaveNobodySignedIn)
{
    Connection &db = folder.db();
    EXPECT_EQ(UserLogins::signIn(db, QStringLiteral("nobody"), QStringLiteral("admin")),
        Verdict::UnknownUser);
    // A name carrying quotes and an always-true clause matches no row, the same as any unknown
    // name.
    EXPECT_EQ(UserLogins::signIn(db, QStringLiteral("A' OR '1'='1"), QStringLiteral("x")),
        Verdict::UnknownUser);
    // The folder's database already holds an admin user, so only the password is wrong here.
    EXPECT_EQ(UserLogins::signIn(db, QStringLiteral("admin"), QStringLiteral("admin1")),
        Verdict::WrongPassword);
    EXPECT_EQ(SignedInUser::key, 0);
    EXPECT_TRUE(SignedInUser::name.isEmpty());
    EXPECT_FALSE(SignedInUser::maySell);
}

TEST_F(UserLoginsTest, NameAndPasswordIgnoreCaseAndTheStoredRowSignsIn)
{
    Connection &db = folder.db();
    db.execute(QStringLiteral("INSERT INTO tblUser (PK, UID, UPASS, UTumnang, ULv1, ULv2, ULv3, "
                              "ULv4, ULv5) VALUES (7, 'Clerk', ?1, 'cashier', 1, 0, 1, 0, 1)"),
        { PasswordHash::make(QStringLiteral("Pass-1"), 1000) });
    EXPECT_EQ(UserLogins::signIn(db, QStringLiteral("CLERK"), QStringLiteral("PASS-1")),
        Verdict::SignedIn);
    EXPECT_EQ(SignedInUser::key, 7);
    EXPECT_EQ(SignedInUser::name, QStringLiteral("Clerk"));
    EXPECT_EQ(SignedInUser::position, QStringLiteral("cashier"));
    EXPECT_TRUE(SignedInUser::maySell);
    EXPECT_FALSE(SignedInUser::mayManageStock);
    EXPECT_TRUE(SignedInUser::mayViewSummary);
    EXPECT_FALSE(SignedInUser::mayChangeSettings);
    EXPECT_TRUE(SignedInUser::mayViewHistory);
}
