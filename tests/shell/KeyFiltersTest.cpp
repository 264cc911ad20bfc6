/*
 * Checks the character filters in KeyFilters and CharacterFilter on line edits and editable combo
 * boxes. Each filter is installed on a box that holds "12". A key, a paste or a drop is then sent,
 * and the result is compared with a table. For each filter the table gives either the expected
 * text or a refusal, which must raise exactly one warning message and leave "12" unchanged.
 * Further tests call the filters directly and check the list length limit, that Enter arrives
 * once, the right-click refusal and select-all. The last tests check switching to the English
 * layout, using a FakeLayout installed for the test's scope.
 */
#include "shell/KeyFilters.h"
#include "platform/ui/CharacterFilter.h"
#include "platform/ui/KeyboardLayout.h"
#include "shell/InputBoxes.h"
#include "shell/Messages.h"
#include "support/ShellFixture.h"
#include "support/WindowDriving.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These values index filters, refusals and every after[] array, and the loops run from Number to
// Code, so a filter added here needs an entry at the same position in all three.
enum Filter { Number, Decimal, Code };

KeyFilters::Verdict (*const filters[])(char32_t)
    = { KeyFilters::digitsOnly, KeyFilters::decimalOnly, KeyFilters::codeCharactersOnly };
// Holding addresses instead of copies means the Msg strings are read when a test runs, not during
// static initialization of this file.
const QString *const refusals[] = { &Msg::NumberOnly, &Msg::DecimalOnly, &Msg::CodeCharOnly };

// One key event as QTest sends it: name only labels the trace; key, text and mods go into the
// event unchanged.
struct Key
{
    const char *name;
    // An int rather than Qt::Key so that a raw code such as 0x0e01 can be listed; run casts it
    // back with Qt::Key(...).
    int key;
    // The text the event carries; control keys carry their control character, e.g. Ctrl+V carries
    // QChar(22) and not "v".
    QString text;
    Qt::KeyboardModifiers mods;
};

// The box holds "12" with the cursor at its end when the key arrives. An empty expectation
// means the key is refused: one message, the box unchanged.
struct Case
{
    Key key;
    // Indexed by Filter; a null QString here marks a refusal, any other value is the box's text
    // afterwards.
    QString after[3]; // NumberOnly, DecimalOnly, CodeCharOnly
};

// Default-constructed, so isNull() is true; a literal "" is empty but not null and would be read
// as an accepted key leaving an empty box.
const QString refused;

// Worked rows: "." gives "12." under Decimal and is refused by the other two; "a" under Code comes
// back upper case as "12A"; Backspace passes everywhere and removes the "2"; Enter passes and
// leaves "12" as it is.
const Case cases[] = {
    { { "5", Qt::Key_5, "5", {} }, { "125", "125", "125" } },
    { { ".", Qt::Key_Period, ".", {} }, { refused, "12.", refused } },
    { { "-", Qt::Key_Minus, "-", {} }, { refused, refused, "12-" } },
    { { "a", Qt::Key_A, "a", {} }, { refused, refused, "12A" } },
    { { "Z", Qt::Key_Z, "Z", Qt::ShiftModifier }, { refused, refused, "12Z" } },
    { { "/", Qt::Key_Slash, "/", {} }, { refused, refused, "12/" } },
    { { "blank", Qt::Key_Space, " ", {} }, { refused, refused, refused } },
    { { "Thai letter", 0x0e01, QStringLiteral("ก"), {} }, { refused, refused, refused } },
    { { "Esc", Qt::Key_Escape, QString(QChar(27)), {} }, { refused, refused, refused } },
    { { "Ctrl+V", Qt::Key_V, QString(QChar(22)), Qt::ControlModifier },
        { refused, refused, refused } },
    { { "Backspace", Qt::Key_Backspace, "\b", {} }, { "1", "1", "1" } },
    { { "Enter", Qt::Key_Return, "\r", {} }, { "12", "12", "12" } },
};

// Pasted (Shift+Insert) or dropped into a box holding "12", cursor at its end: the whole text
// goes through the filter, one refused character refuses it all with one message. Blanks, tabs
// and line breaks at its ends (a copied spreadsheet cell's line break) are left out first.
struct PasteCase
{
    // UTF-8 bytes, turned into a QString with fromUtf8 before they are pasted or dropped.
    const char *text;
    QString after[3]; // NumberOnly, DecimalOnly, CodeCharOnly
};
// Worked rows: " 3.4\r\n" is trimmed to "3.4", so Decimal gives "123.4"; "3\n4" keeps its inner
// line break and is refused by all three; " \r\n\t" trims to nothing, so "12" stays and no message
// is raised.
const PasteCase pastes[] = {
    { "34", { "1234", "1234", "1234" } },
    { "3.4", { refused, "123.4", refused } },
    { "ab-1", { refused, refused, "12AB-1" } },
    { "3 4", { refused, refused, refused } },
    { "สมชาย", { refused, refused, refused } },
    { "3\t4", { refused, refused, refused } },
    { "3\n4", { refused, refused, refused } },
    { "34\n", { "1234", "1234", "1234" } },
    { " 3.4\r\n", { refused, "123.4", refused } },
    { "\t ab-1 \xc2\xa0", { refused, refused, "12AB-1" } }, // a no-break space at the end
    { " \r\n\t", { "12", "12", "12" } }, // nothing to put in, nothing to refuse
    { "3 4\n", { refused, refused, refused } },
    { "\n3\r\n4\n", { refused, refused, refused } },
};

class KeyFiltersTest : public ShellFixture
{
protected:
    // box is the widget that receives the filter and Shift+Insert; edit is the line edit whose
    // text is set and read. For a QLineEdit they are the same widget, for a list edit is its
    // lineEdit(). Every filter meets every paste twice, once pasted and once dropped.
    void runPastes(QWidget *box, QLineEdit *edit)
    {
        for (int f = Number; f <= Code; ++f) {
            CharacterFilter::install(box, filters[f]);
            for (const PasteCase &c : pastes) {
                for (const bool dropped : { false, true }) {
                    SCOPED_TRACE(testing::Message()
                        << "filter " << f << ", " << c.text << (dropped ? " dropped" : " pasted"));
                    edit->setText(QStringLiteral("12"));
                    // Cleared for each case, so the counts below see only the messages this paste
                    // or drop raised.
                    boxes.clear();
                    const QString text = QString::fromUtf8(c.text);
                    if (dropped) {
                        dropText(edit, text);
                    } else {
                        QApplication::clipboard()->setText(text);
                        // Moves the cursor to the end without selecting, so an accepted paste
                        // appends to "12" rather than replacing it.
                        edit->end(false);
                        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
                    }
                    if (c.after[f].isNull()) {
                        ASSERT_EQ(boxes.count(), 1);
                        EXPECT_EQ(boxes.last().text, *refusals[f]);
                        EXPECT_EQ(edit->text(), QStringLiteral("12"));
                    } else if (!dropped) {
                        EXPECT_EQ(boxes.count(), 0);
                        EXPECT_EQ(edit->text(), c.after[f]);
                    } else {
                        // A drop goes in where it lands; the filter only has to let it in.
                        EXPECT_EQ(boxes.count(), 0);
                        // A drop goes in wherever dropText lands it, so only the length can be
                        // compared: "34" dropped must still make four characters.
                        EXPECT_EQ(edit->text().size(), c.after[f].size());
                    }
                }
            }
        }
    }

    // The same keys in a line edit and in an editable drop-down list.
    void run(QWidget *box, const std::function<QString()> &text,
        const std::function<void(const QString &)> &setText)
    {
        // text and setText hide the difference between QLineEdit::text and
        // QComboBox::currentText/setEditText, so one table serves both widgets.
        for (int f = Number; f <= Code; ++f) {
            CharacterFilter::install(box, filters[f]);
            for (const Case &c : cases) {
                SCOPED_TRACE(testing::Message() << "filter " << f << ", key " << c.key.name);
                setText(QStringLiteral("12"));
                boxes.clear();
                // sendKeyEvent with Click sends a press and a release carrying exactly c.key.text,
                // so each case decides the text the filter meets.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.key.key), c.key.text, c.key.mods);
                if (c.after[f].isNull()) {
                    ASSERT_EQ(boxes.count(), 1);
                    EXPECT_EQ(boxes.last().text, *refusals[f]);
                    // A refusal must be the standard warning: error title, warning icon, an Ok
                    // button only.
                    EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
                    EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
                    EXPECT_EQ(boxes.last().buttons, MsgButtons::Ok);
                    EXPECT_EQ(text(), QStringLiteral("12"));
                } else {
                    EXPECT_EQ(boxes.count(), 0);
                    EXPECT_EQ(text(), c.after[f]);
                }
            }
        }
    }
};

} // namespace

TEST_F(KeyFiltersTest, KeysTypedIntoALineEdit)
{
    // With "99" on the clipboard, a Ctrl+V that slipped past a filter would turn "12" into "1299"
    // and fail the comparison.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    QLineEdit box;
    box.show();
    // Unfiltered, Ctrl+V pastes: the refusals below are the filters' doing.
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(box.text(), QStringLiteral("99"));
    run(
        &box, [&] { return box.text(); }, [&](const QString &t) { box.setText(t); });
}

TEST_F(KeyFiltersTest, KeysTypedIntoAnEditableList)
{
    // Same clipboard setup for the list, so a Ctrl+V that got through would show up in
    // currentText().
    QApplication::clipboard()->setText(QStringLiteral("99"));
    QComboBox box;
    box.setEditable(true);
    box.show();
    run(
        &box, [&] { return box.currentText(); }, [&](const QString &t) { box.setEditText(t); });
}

TEST_F(KeyFiltersTest, PastedAndDroppedTextMeetsTheFilter)
{
    QLineEdit edit;
    edit.show();
    runPastes(&edit, &edit);
    QComboBox list;
    list.setEditable(true);
    list.show();
    // For the list, the combo takes the filter and the keys, while its inner line edit is the one
    // read and dropped on.
    runPastes(&list, list.lineEdit());
}

TEST_F(KeyFiltersTest, EnterReachesTheBoxOnce)
{
    QLineEdit box;
    int enters = 0;
    QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++enters; });
    // The box is left hidden and no messages are checked; the only point is that Return is neither
    // swallowed nor delivered twice.
    KeyFilters::acceptDigits(&box);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
}

TEST_F(KeyFiltersTest, FiltersOnTheirOwn)
{
    // A second and third "." pass: the filters look at the character alone.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(KeyFilters::decimalOnly(U'.'), U'.');
    // Lower case comes back upper case; a refused character comes back as none.
    EXPECT_EQ(KeyFilters::codeCharactersOnly(U'q'), U'Q');
    // "_" is returned unchanged, so code characters are not letters and digits only.
    EXPECT_EQ(KeyFilters::codeCharactersOnly(U'_'), U'_');
    EXPECT_EQ(KeyFilters::codeCharactersOnly(U'@'), std::nullopt);
    // Only the "@" call raised a message; the three "." calls, "q" and "_" raised none.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(KeyFiltersTest, RightPressIsRefusedWithoutAMenu)
{
    QLineEdit box(QStringLiteral("12"));
    box.show();
    // The box starts with "12"; a right press must bring up the warning and no popup menu.
    InputBoxes::refuseRightClick(&box);
    QTest::mouseClick(&box, Qt::RightButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, Msg::NoRightClick);
    EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // A left click afterwards adds no message, so only the right button is refused.
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(KeyFiltersTest, LimitComboLength)
{
    QComboBox list;
    list.setEditable(true);
    // The lambda captures list by reference, so every key reads the list's current length against
    // the limit of 19.
    CharacterFilter::install(
        &list, [&](char32_t typed) { return KeyFilters::limitListLength(&list, 19, typed); });
    list.setEditText(QString(18, QLatin1Char('x')));
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(list.currentText().size(), 19); // 18 characters: the key passes
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(list.currentText().size(), 19); // 19: dropped
    // With all 19 characters selected, a key would replace them, yet it is still dropped.
    list.lineEdit()->selectAll();
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(list.currentText().size(), 19); // even over a selection
    list.lineEdit()->end(false);
    // Backspace at the limit passes: 19 becomes 18.
    QTest::keyClick(&list, Qt::Key_Backspace);
    EXPECT_EQ(list.currentText().size(), 18);
    // Keys dropped at the length limit raise no message, unlike the character filters.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(KeyFiltersTest, SelectAllText)
{
    QLineEdit edit(QStringLiteral("ABC"));
    InputBoxes::selectAllText(&edit);
    EXPECT_EQ(edit.selectedText(), QStringLiteral("ABC"));
    QComboBox list;
    list.setEditable(true);
    list.setEditText(QStringLiteral("กล่อง"));
    InputBoxes::selectAllText(&list);
    EXPECT_EQ(list.lineEdit()->selectedText(), QStringLiteral("กล่อง"));
    QWidget plain;
    // A widget that is neither a line edit nor a list, and a null pointer, must both be accepted
    // without effect.
    InputBoxes::selectAllText(&plain); // nothing to select: nothing happens
    InputBoxes::selectAllText(nullptr);
}

namespace {
// Installs itself when constructed and removes itself when destroyed, so it is only in effect for
// the test that declares it. Every activate request is logged, and only names in configured become
// current.
class FakeLayout : public KeyboardLayout
{
public:
    FakeLayout() { install(this); }
    ~FakeLayout() override { install(nullptr); }
    bool isActive(const QString &l) override { return l == current; }
    bool activate(const QString &l) override
    {
        // Logged before the check, so failed attempts are counted too; the size check at the end
        // of EnglishKeyboard relies on this.
        activations << l;
        if (configured.contains(l))
            current = l;
        return configured.contains(l);
    }
    QString current;
    QStringList configured;
    QStringList activations;
};
} // namespace

TEST_F(KeyFiltersTest, EnglishKeyboard)
{
    FakeLayout kl;
    kl.configured = QStringList { "us", "th" };
    kl.current = "us";
    InputBoxes::setEnglishKeyboard();
    EXPECT_TRUE(kl.activations.isEmpty()); // already active: nothing loaded

    kl.current = "th";
    // With "th" current, the call asks for "us" exactly once, and because "us" is configured it
    // succeeds and becomes current.
    EXPECT_TRUE(InputBoxes::setKeyboardLayout("00000409"));
    EXPECT_EQ(kl.activations, QStringList { "us" });
    EXPECT_EQ(kl.current, "us");

    kl.configured = QStringList { "th" };
    kl.current = "th";
    // "us" is no longer configured: one activate("us") is tried and fails, so the call returns
    // false.
    EXPECT_FALSE(InputBoxes::setKeyboardLayout("00000409"));
    EXPECT_FALSE(InputBoxes::setKeyboardLayout("00000000")); // unknown name: nothing tried
    // Two attempts in all, the successful one and the failed one; the unknown name added none.
    EXPECT_EQ(kl.activations.size(), 2);
}

TEST_F(KeyFiltersTest, EnglishKeyboardWithoutX11DoesNothing)
{
    // Offscreen there is no layout to lock; the call is quiet and harmless.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "runs offscreen only";
    // No FakeLayout is installed here, so the call returns false, and neither it nor
    // setEnglishKeyboard raises a message.
    EXPECT_FALSE(InputBoxes::setKeyboardLayout("00000409"));
    InputBoxes::setEnglishKeyboard();
    EXPECT_EQ(boxes.count(), 0);
}
