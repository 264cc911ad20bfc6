#pragma once
#include "records/Currency.h"
#include <QString>

// Texts that several windows and their tests share, so all use the very same strings. A text
// that only one window shows stays in that window.
namespace Msg {

// Titles. An empty title shows the program's own, "Kasmo".
inline const QString ErrorTitle = QStringLiteral("รายงานความผิดพลาด");
inline const QString StatusTitle = QStringLiteral("รายงานสถานะ");
inline const QString ConfirmQuitTitle = QStringLiteral("ยืนยันการจบรายการ");
inline const QString ProgramTitle = QStringLiteral("Kasmo");

// The database connection; followed by the engine's error text.
inline const QString DatabaseOpenFailed = QStringLiteral("เชื่อมต่อฐานข้อมูลไม่ได้ : ");
// A database file of another layout version than the program's: an older one is upgraded with
// the database tool, a newer one needs a newer program (the tool cannot take it back).
inline QString schemaVersionMismatch(int found, int expected)
{
    if (found > expected)
        return QStringLiteral("แฟ้มฐานข้อมูลเป็นรุ่นที่ %1 ซึ่งใหม่กว่าโปรแกรมนี้ (ใช้ได้กับฐานข้อมูลรุ่นที่ %2 "
                              "เท่านั้น) โปรดใช้โปรแกรมรุ่นใหม่กว่านี้เปิดแฟ้มนี้")
            .arg(found)
            .arg(expected);
    return QStringLiteral("แฟ้มฐานข้อมูลเป็นรุ่นที่ %1 แต่โปรแกรมนี้ใช้ได้กับฐานข้อมูลรุ่นที่ %2 เท่านั้น "
                          "โปรดปรับรุ่นแฟ้มฐานข้อมูลด้วยเครื่องมือของโปรแกรม (kasmo-makedb) ก่อน")
        .arg(found)
        .arg(expected);
}
// A file without a single table (an empty file) where the database should be.
inline QString notShopDatabase(const QString &path)
{
    return QStringLiteral("แฟ้ม '%1' ว่างเปล่า ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ โปรดนำแฟ้มฐานข้อมูลที่สำรองไว้มาใช้แทน")
        .arg(path);
}

// Key filters and the right-button refusal (title ErrorTitle, warning icon).
inline const QString NumberOnly = QStringLiteral("ช่องนี้ กรอกได้แค่ ( ตัวเลข ) เท่านั้น !!");
inline const QString DecimalOnly = QStringLiteral("ช่องนี้ กรอกได้แค่ (ตัวเลข) เท่านั้น !!");
inline const QString CodeCharOnly = QStringLiteral("ช่องนี้ กรอกได้แค่ (ภาษาอังกฤษ และ ตัวเลข) เท่านั้น !!");
inline const QString NoRightClick = QStringLiteral("ห้ามคลิกขวาในช่องนี้ !!");

// Memory running out (title ErrorTitle, warning icon): what was being shown (a view's title, the
// list it is) could not be built and the page stays as it was; without it, the command given
// could not be carried out.
inline QString outOfMemory(const QString &what = QString())
{
    if (what.isEmpty())
        return QStringLiteral(
            "หน่วยความจำไม่พอ ไม่สามารถทำรายการนี้ได้ โปรดปิดหน้าต่างที่ไม่ใช้ แล้วลองใหม่อีกครั้ง");
    return QStringLiteral("หน่วยความจำไม่พอ ไม่สามารถแสดง [ ") + what
        + QStringLiteral(" ] ได้ หน้าจอยังแสดงข้อมูลเดิม โปรดปิดหน้าต่างที่ไม่ใช้ แล้วลองใหม่อีกครั้ง");
}

// An amount beyond what money can hold (title ErrorTitle, warning icon): the step was not
// carried out, the page stays as it was and nothing is stored.
inline const QString MoneyTooLarge = MoneyOutOfRange::text();

// A typed or scanned code that finds no product (title StatusTitle, warning icon).
inline QString productCodeNotFound(const QString &code)
{
    return QStringLiteral("ไม่พบ ( รหัสสินค้า = [ ") + code
        + QStringLiteral(" ) โปรดทำการ  ( เพิ่มข้อมูลสินค้า )  ชิ้นนี้ !!!");
}
// A product gone from the stock while a step needed it; followed by what was not done.
inline QString productMissing(const QString &code)
{
    return QStringLiteral("ไม่พบสินค้า ( รหัสสินค้า = ") + code + QStringLiteral(" ) ในคลังสินค้า ");
}

// Start-up and sign-in.
inline const QString AlreadyRunning
    = QStringLiteral("โปรแกรมถูกเปิดใช้อยู่แล้ว !!  ไม่สามารถเปิด ซ้อนกันเกิน 1 โปรแกรมในเครื่องเดียว..");
// A lock left by a copy that died stays in a data folder that cannot be written: no copy runs,
// the folder is what stops the start. Followed by the system's reason.
inline QString dataFolderNotWritable(const QString &folder, const QString &reason)
{
    return QStringLiteral("เปิดโปรแกรมไม่ได้ เพราะเขียนไฟล์ในโฟลเดอร์ข้อมูล '%1' ไม่ได้ : %2")
        .arg(folder, reason);
}
inline const QString UnknownUser = QStringLiteral("คุณระบุ (ชื่อผู้ใช้งานไม่ถูกต้อง) กรุณาลองใหม่อีกครั้ง.");
inline const QString WrongPassword = QStringLiteral("คุณระบุ (รหัสผ่านไม่ถูกต้อง) กรุณาลองใหม่อีกครั้ง.");
// The sign-in switch (tblNumber row 4) is missing from the database.
inline const QString SignInSwitchMissing
    = QStringLiteral("ไม่พบข้อมูลการตั้งค่าการเข้าสู่ระบบ (tblNumber แถวที่ 4)");
inline const QString WelcomeUser = QStringLiteral("เข้าสู่ระบบสำเร็จ คุณคือ : ");
inline const QString WelcomePosition = QStringLiteral("ตำแหน่งของคุณคือ : ");
// The welcome after a sign-in: the name, then the position on a line of its own.
inline QString welcome(const QString &uid, const QString &position)
{
    return WelcomeUser + uid + QLatin1Char('\n') + WelcomePosition + position;
}

// Who works when sign-in is off.
inline const QString AdminUser = QStringLiteral("Admin");
inline const QString AdminPosition = QStringLiteral("ผู้ดูแลระบบ");

// Main frame.
inline const QString FrameTitle = QStringLiteral("Vantrel POS - 2.5");
inline QString frameTitleWithUser(const QString &uid)
{
    return FrameTitle + QStringLiteral(" [ ผู้ใช้งานคือ : ") + uid + QStringLiteral(" ]");
}
inline const QString ConfirmQuit = QStringLiteral("คุณแน่ใจว่าต้องการจบการทำงานของโปรแกรม ?");
inline QString lowStockAlert(int count)
{
    return QLatin1Char('(') + QString::number(count) + QStringLiteral(") การแจ้งเตือน");
}

// The status bar's first panel: which page is open.
inline const QString PageSale = QStringLiteral("หน้าร้าน");
inline const QString PageStock = QStringLiteral("คลังสินค้า");
inline const QString PageSummary = QStringLiteral("สรุปยอดการขาย");

// Start page.
inline const QString StartPageTitle = QStringLiteral("ยินดีต้อนรับ");

} // namespace Msg

// The period controls of the history, the sales summary and the user sales window.
namespace Msg {
inline const QString WeekLocksDayMonthYear
    = QStringLiteral("เมื่อเปิดการค้นหาแบบ สัปดาห์ จะไม่สามารถเลือก วัน เดือน ปี ได้");
inline const QString WeekLocksMonthYear
    = QStringLiteral("เมื่อเปิดการค้นหาแบบ สัปดาห์ จะไม่สามารถเลือก เดือน ปี ได้");
inline const QString OneDayChosen
    = QStringLiteral("เปิดการค้นหา แบบเจาะจง วันที่ โปรดระบุ วันที่คุณต้องการ..");
inline const QString ChooseMonth = QStringLiteral("กรุณาเลือก ( เดือน ) ที่คุณต้องการก่อนการประมวลผล...");
} // namespace Msg
