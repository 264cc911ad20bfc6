#include "platform/ui/CharacterFilter.h"
#include "platform/ui/EnterKey.h"
#include "platform/ui/RightButtonGuard.h"
#include "support/WindowDriving.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void press(QWidget *w, Qt::Key key, const QString &text, Qt::KeyboardModifiers mods = {})
{
    QTest::sendKeyEvent(QTest::Click, w, key, text, mods);
}

} // namespace

TEST(CharacterFilterTest, CharactersOfKeys)
{
    enum Kind { Typed, Enter, Backspace, Other };
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        Kind kind;
        char32_t typed = 0; // what the judge sees
    };
    const Case cases[] = {
        { Qt::Key_5, {}, QStringLiteral("5"), Typed, U'5' },
        { Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), Typed, U'A' },
        { Qt::Key_Space, {}, QStringLiteral(" "), Typed, U' ' },
        { 0x0e01, {}, QStringLiteral("ก"), Typed, U'ก' },
        // Esc and Ctrl+letters type control characters: a box that takes digits refuses them.
        { Qt::Key_Escape, {}, QString(QChar(27)), Typed, U'\x1b' },
        { Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), Typed, U'\x16' },
        { Qt::Key_A, Qt::ControlModifier, QString(QChar(1)), Typed, U'\x01' },
        { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(26)), Typed, U'\x1a' },
        // Enter and Backspace, and the Ctrl keys that type their characters, are never judged.
        { Qt::Key_Return, {}, QStringLiteral("\r"), Enter },
        { Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), Enter },
        { Qt::Key_M, Qt::ControlModifier, QStringLiteral("\r"), Enter },
        { Qt::Key_Backspace, {}, QStringLiteral("\b"), Backspace },
        { Qt::Key_H, Qt::ControlModifier, QStringLiteral("\b"), Backspace },
        { Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, QString(), Other },
        { Qt::Key_Left, {}, QString(), Other },
        { Qt::Key_Delete, {}, QString(QChar(0x7f)), Other },
        { Qt::Key_Tab, {}, QStringLiteral("\t"), Other },
        { Qt::Key_F1, {}, QString(), Other },
        { Qt::Key_X, Qt::AltModifier, QStringLiteral("x"), Other },
        { Qt::Key_Home, {}, QString(), Other },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << ", modifiers " << c.mods.toInt());
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(CharacterFilter::typedCharacter(&e),
            c.kind == Typed ? std::optional<char32_t>(c.typed) : std::nullopt);
        EXPECT_EQ(EnterKey::matches(&e), c.kind == Enter);
        EXPECT_EQ(CharacterFilter::isBackspace(&e), c.kind == Backspace);
    }
}

TEST(CharacterFilterTest, HandlerDropsReplacesOrPassesKeys)
{
    QLineEdit box;
    QList<char32_t> seen;
    CharacterFilter::install(&box, [&](char32_t typed) -> CharacterFilter::Verdict {
        seen.append(typed);
        if (typed == U'x')
            return std::nullopt;
        if (typed == U'b')
            return U'B';
        return typed;
    });
    press(&box, Qt::Key_A, QStringLiteral("a"));
    press(&box, Qt::Key_X, QStringLiteral("x"));
    press(&box, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(box.text(), QStringLiteral("aB"));
    EXPECT_EQ(seen, (QList<char32_t> { U'a', U'x', U'b' }));

    // Keys that type nothing never reach the handler, and still do their work.
    seen.clear();
    for (Qt::Key k : { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_End,
             Qt::Key_F5, Qt::Key_Home })
        press(&box, k, QString());
    press(&box, Qt::Key_Delete, QString(QChar(0x7f)));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(box.text(), QStringLiteral("B")); // Home then Delete took the "a"
}

TEST(CharacterFilterTest, PastedTextIsJudgedAsTypedAndRefusedWhole)
{
    QLineEdit box(QStringLiteral("12"));
    QList<char32_t> seen;
    CharacterFilter::install(&box, [&](char32_t typed) -> CharacterFilter::Verdict {
        seen.append(typed);
        if (typed == U'x')
            return std::nullopt;
        if (typed >= U'a' && typed <= U'z')
            return char32_t(typed - U'a' + U'A');
        return typed;
    });
    const auto paste = [&](const QString &text, QKeySequence keys) {
        seen.clear();
        QApplication::clipboard()->setText(text);
        box.end(false);
        QTest::keySequence(&box, keys);
    };
    const QKeySequence shiftInsert(Qt::SHIFT | Qt::Key_Insert);
    paste(QStringLiteral("ab"), shiftInsert);
    EXPECT_EQ(box.text(), QStringLiteral("12AB")); // changed characters go in changed
    EXPECT_EQ(seen, (QList<char32_t> { U'a', U'b' }));
    paste(QStringLiteral("cxd"), shiftInsert);
    EXPECT_EQ(box.text(), QStringLiteral("12AB")); // one refused character refuses it all
    EXPECT_EQ(seen, (QList<char32_t> { U'c', U'x' })); // and ends the judging
    // Ctrl+V types a character of its own, judged before the pasted text.
    paste(QStringLiteral("cd"), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(box.text(), QStringLiteral("12ABCD"));
    EXPECT_EQ(seen, (QList<char32_t> { U'\x16', U'c', U'd' }));
}

// Control characters of a pasted (by keys or from the box's menu), dropped or committed text (a
// tab, a line break, a NUL) meet the judge as other characters do: a judge that refuses them
// refuses the text, and one that lets them through sees them left out, since a one-line box holds
// none.
TEST(CharacterFilterTest, ControlCharactersOfPastedTextAreJudgedAndNeverGoIn)
{
    const QString texts[] = { QStringLiteral("3\t4"), QStringLiteral("3\r\n4"),
        QStringLiteral("3") + QChar(0) + QStringLiteral("4"),
        QStringLiteral("3\x7f"
                       "4") };
    QLineEdit box;
    box.show();
    QList<char32_t> seen;
    bool digitsOnly = true;
    CharacterFilter::install(&box, [&](char32_t typed) -> CharacterFilter::Verdict {
        seen.append(typed);
        if (digitsOnly && (typed < U'0' || typed > U'9'))
            return std::nullopt;
        return typed;
    });
    for (const bool judgesDigits : { true, false }) {
        digitsOnly = judgesDigits;
        for (const QString &text : texts) {
            for (const std::string how : { "pasted", "menu", "dropped" }) {
                SCOPED_TRACE(testing::Message()
                    << "digits " << judgesDigits << ", " << text.size() << " " << how);
                box.setText(QStringLiteral("12"));
                box.end(false);
                seen.clear();
                if (how == "menu")
                    ASSERT_TRUE(pasteFromMenu(&box, text)); // the box's own menu
                else if (how == "dropped")
                    dropText(&box, text);
                else
                    pasteText(&box, text, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
                EXPECT_EQ(seen.size(), judgesDigits ? 2 : text.size()); // up to the refused one
                EXPECT_EQ(seen.value(1), char32_t(text.at(1).unicode()));
                EXPECT_EQ(box.text().size(), judgesDigits ? 2 : 4);
                EXPECT_FALSE(box.text().contains(text.at(1)));
            }
            // An input method's text is typed: its control characters never go in.
            box.setText(QStringLiteral("12"));
            QInputMethodEvent e;
            e.setCommitString(text);
            QApplication::sendEvent(&box, &e);
            EXPECT_EQ(box.text(), QStringLiteral("1234"));
        }
    }
}

// A copied spreadsheet cell ends in a line break, a text selected a little wide has blanks around
// it: a pasted or dropped text loses its blanks (the no-break space too), tabs and line breaks at
// both ends before the judge sees it, whichever way it comes in. Inside the text they are judged
// as ever, and a text of nothing else puts nothing in. An input method's text is typed: its
// blanks meet the judge.
TEST(CharacterFilterTest, PastedAndDroppedTextLosesTheBlanksAndLineBreaksAtItsEnds)
{
    QLineEdit box;
    box.show();
    QString judged; // what the judge saw, Ctrl+V's own character aside
    CharacterFilter::install(&box, [&](char32_t typed) -> CharacterFilter::Verdict {
        if (typed == U'\x16')
            return typed; // this box takes Ctrl+V, as a box of free text does
        judged += QString::fromUcs4(&typed, 1);
        if (typed >= U'0' && typed <= U'9')
            return typed;
        return std::nullopt;
    });
    const QString nbsp(QChar(QChar::Nbsp));
    struct Case
    {
        QString text, after, judged;
    };
    const Case cases[] = {
        { QStringLiteral("34\n"), QStringLiteral("1234"), QStringLiteral("34") },
        { QStringLiteral("34\r\n"), QStringLiteral("1234"), QStringLiteral("34") },
        { QStringLiteral("\r\n \t34 \t\r\n"), QStringLiteral("1234"), QStringLiteral("34") },
        { nbsp + QStringLiteral("34") + nbsp, QStringLiteral("1234"), QStringLiteral("34") },
        // Inside, a blank or a line break is refused as ever, and refuses the text.
        { QStringLiteral(" 3 4\n"), QStringLiteral("12"), QStringLiteral("3 ") },
        { QStringLiteral("3\n4\r\n"), QStringLiteral("12"), QStringLiteral("3\n") },
        { QStringLiteral("3") + nbsp + QStringLiteral("4"), QStringLiteral("12"),
            QStringLiteral("3") + nbsp },
        { QStringLiteral(" \r\n\t") + nbsp, QStringLiteral("12"), QString() },
    };
    const std::pair<const char *, std::function<void(const QString &)>> ways[] = {
        { "Ctrl+V", [&](const QString &t) { pasteText(&box, t); } },
        { "Shift+Insert",
            [&](const QString &t) {
                pasteText(&box, t, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
            } },
        { "menu", [&](const QString &t) { ASSERT_TRUE(pasteFromMenu(&box, t)); } },
        { "dropped", [&](const QString &t) { dropText(&box, t); } },
    };
    for (const Case &c : cases) {
        for (const auto &[how, put] : ways) {
            SCOPED_TRACE(testing::Message() << how << " " << c.text.toStdString());
            box.setText(QStringLiteral("12"));
            box.end(false);
            judged.clear();
            put(c.text);
            EXPECT_EQ(box.text(), c.after);
            EXPECT_EQ(judged, c.judged);
        }
    }

    // Typed blanks are keys: the judge sees them, from the keyboard or an input method.
    box.setText(QStringLiteral("12"));
    judged.clear();
    QTest::keyClick(&box, Qt::Key_Space);
    QInputMethodEvent e;
    e.setCommitString(QStringLiteral(" 3 "));
    QApplication::sendEvent(&box, &e);
    EXPECT_EQ(judged, QStringLiteral("  3 "));
    EXPECT_EQ(box.text(), QStringLiteral("123"));

    // A box that takes a pasted text key by key gets it without its padding as well.
    QLineEdit list;
    list.show();
    QString listJudged;
    CharacterFilter::install(
        &list,
        [&](char32_t typed) -> CharacterFilter::Verdict {
            listJudged += QString::fromUcs4(&typed, 1);
            return typed;
        },
        CharacterFilter::PastedText::KeyByKey);
    for (const bool dropped : { false, true }) {
        SCOPED_TRACE(dropped ? "dropped" : "pasted");
        list.clear();
        listJudged.clear();
        const QString text = QStringLiteral("\t ก ข") + nbsp + QStringLiteral("\r\n");
        dropped ? dropText(&list, text)
                : pasteText(&list, text, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        EXPECT_EQ(list.text(), QStringLiteral("ก ข"));
        EXPECT_EQ(listJudged, QStringLiteral("ก ข"));
    }
}

// A box whose judge drops without a word (a length limit, a list's completion) takes a pasted or
// dropped text key by key: the judge sees the text grow, a dropped character is left out alone.
TEST(CharacterFilterTest, KeyByKeyPasteMeetsTheJudgeAsTheTextGrows)
{
    QLineEdit box;
    box.show();
    constexpr int limit = 6;
    CharacterFilter::install(
        &box,
        [&](char32_t typed) -> CharacterFilter::Verdict {
            if (box.text().size() >= limit)
                return std::nullopt;
            return typed >= U'a' && typed <= U'z' ? char32_t(typed - U'a' + U'A') : typed;
        },
        CharacterFilter::PastedText::KeyByKey);
    const auto paste = [&](const QString &text) { pasteText(&box, text); };
    box.setText(QStringLiteral("12"));
    box.end(false);
    paste(QStringLiteral("a\tbcdefgh"));
    EXPECT_EQ(box.text(), QStringLiteral("12ABCD"));
    // Over a selection, as typing over it.
    box.setText(QStringLiteral("12AB"));
    box.setSelection(1, 2);
    paste(QStringLiteral("xyzwv"));
    EXPECT_EQ(box.text(), QStringLiteral("1XYZWB"));
    // A drop goes in where it lands.
    box.setText(QStringLiteral("12"));
    dropText(&box, QString(50, QLatin1Char('q')));
    EXPECT_EQ(box.text().size(), limit);
    EXPECT_EQ(box.text().count(QLatin1Char('Q')), limit - 2);
    box.setText(QString(limit, QLatin1Char('1')));
    dropText(&box, QStringLiteral("zz"));
    EXPECT_EQ(box.text(), QString(limit, QLatin1Char('1')));
}

// A pasted or dropped text judged whole goes in as far as the box's length lets it; what has no
// room then meets the judge against the full box, so a judge that keeps the length learns the
// text was cut. A text that fits is judged once, character by character.
TEST(CharacterFilterTest, WholeTextBeyondTheBoxsLengthMeetsTheJudgeAgainstTheFullBox)
{
    struct Case
    {
        const char *what;
        QString before;
        bool dropped;
        QString text;
        QString after;
        QString judged;
        int refused;
    };
    const Case cases[] = {
        { "pasted over the selection", QStringLiteral("9"), false, QStringLiteral("123456"),
            QStringLiteral("1234"), QStringLiteral("1234565"), 1 },
        { "pasted, fitting", QStringLiteral("9"), false, QStringLiteral("1234"),
            QStringLiteral("1234"), QStringLiteral("1234"), 0 },
        { "dropped beside the text", QStringLiteral("9"), true, QStringLiteral("123456"),
            QStringLiteral("9123"), QStringLiteral("1234564"), 1 },
        { "dropped, fitting", QStringLiteral("9"), true, QStringLiteral("123"),
            QStringLiteral("9123"), QStringLiteral("123"), 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        box.setMaxLength(4);
        box.show();
        QString judged;
        int refused = 0;
        CharacterFilter::install(&box, [&](char32_t typed) -> CharacterFilter::Verdict {
            judged += QString::fromUcs4(&typed, 1);
            if (box.text().size() - box.selectedText().size() >= box.maxLength()) {
                ++refused;
                return std::nullopt;
            }
            return typed;
        });
        box.setText(c.before);
        box.selectAll();
        c.dropped ? dropText(&box, c.text)
                  : pasteText(&box, c.text, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
        EXPECT_EQ(box.text(), c.after);
        EXPECT_EQ(judged, c.judged);
        EXPECT_EQ(refused, c.refused);
    }
}

TEST(CharacterFilterTest, ReplacingWithBackspaceErases)
{
    QLineEdit box(QStringLiteral("12"));
    CharacterFilter::install(&box, [](char32_t) { return U'\b'; });
    press(&box, Qt::Key_3, QStringLiteral("3"));
    EXPECT_EQ(box.text(), QStringLiteral("1"));
}

TEST(CharacterFilterTest, SecondInstallReplacesTheFirst)
{
    QLineEdit box;
    int first = 0, second = 0;
    CharacterFilter::install(&box, [&](char32_t typed) {
        ++first;
        return typed;
    });
    CharacterFilter::install(&box, [&](char32_t typed) {
        ++second;
        return typed;
    });
    press(&box, Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    CharacterFilter::remove(&box);
    press(&box, Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(box.text(), QStringLiteral("11"));
}

TEST(CharacterFilterTest, EditableComboRunsTheHandlerOncePerKey)
{
    QComboBox combo;
    combo.setEditable(true);
    int calls = 0;
    CharacterFilter::install(&combo, [&](char32_t typed) {
        ++calls;
        return typed >= U'a' && typed <= U'z' ? char32_t(typed - U'a' + U'A') : typed;
    });
    press(&combo, Qt::Key_A, QStringLiteral("a"));
    press(combo.lineEdit(), Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("AB"));
}

TEST(CharacterFilterTest, InputMethodTextGoesThroughTheHandler)
{
    QLineEdit box;
    CharacterFilter::install(&box, [](char32_t typed) -> CharacterFilter::Verdict {
        if (typed > 127)
            return std::nullopt;
        if (typed >= U'a' && typed <= U'z')
            return char32_t(typed - U'a' + U'A');
        return typed;
    });
    QInputMethodEvent e;
    e.setCommitString(QStringLiteral("aกb"));
    QApplication::sendEvent(&box, &e);
    EXPECT_EQ(box.text(), QStringLiteral("AB"));
}

TEST(RightButtonGuardTest, RightPressRunsTheRefusalAndOpensNoMenu)
{
    QLineEdit control;
    control.show();
    QContextMenuEvent menuAsked(
        QContextMenuEvent::Mouse, QPoint(5, 5), control.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&control, &menuAsked);
    // Without the guard the box offers its menu: the check below means something.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QApplication::activePopupWidget()->close();

    QComboBox box;
    box.setEditable(true);
    box.show();
    int refusals = 0;
    RightButtonGuard::install(&box, [&] { ++refusals; });
    QTest::mouseClick(box.lineEdit(), Qt::RightButton);
    QTest::mouseClick(&box, Qt::RightButton);
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box.lineEdit(), &again);
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
    EXPECT_EQ(refusals, 2);
}
