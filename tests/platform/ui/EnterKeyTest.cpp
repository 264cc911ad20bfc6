#include "platform/ui/EnterKey.h"
#include "platform/ui/CharacterFilter.h"
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A dialog with a default button, which QDialog presses on an Enter that no control took, and
// a box: a line edit, or an editable list that adds its text as an item on Enter.
struct DialogWithBox
{
    explicit DialogWithBox(bool list)
    {
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++presses; });
        if (list) {
            combo = new QComboBox(&dialog);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::InsertAtBottom);
            box = combo;
            edit = combo->lineEdit();
        } else {
            edit = new QLineEdit(&dialog);
            box = edit;
        }
        QObject::connect(edit, &QLineEdit::returnPressed, [this] { ++returns; });
        CharacterFilter::install(box, [this](char32_t typed) {
            judged.append(typed);
            return typed;
        });
        dialog.show();
        box->setFocus(Qt::OtherFocusReason);
        edit->setText(QStringLiteral("12"));
    }

    QDialog dialog;
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QComboBox *combo = nullptr;
    QLineEdit *edit = nullptr;
    QWidget *box = nullptr;
    int presses = 0; // the default button
    int returns = 0; // the box's own Enter
    QList<char32_t> judged;
};

} // namespace

TEST(EnterKeyTest, EnterRunsTheBoxActionAndGoesNoFurther)
{
    struct Key
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const Key enters[] = {
        { "Return", Qt::Key_Return, {} }, { "keypad Enter", Qt::Key_Enter, Qt::KeypadModifier },
        { "Ctrl+M", Qt::Key_M, Qt::ControlModifier }, // types the same carriage return
    };
    for (const bool list : { false, true }) {
        for (const Key &k : enters) {
            SCOPED_TRACE(testing::Message() << (list ? "list, " : "line edit, ") << k.name);
            DialogWithBox d(list);
            int actions = 0;
            EnterKey::onEnter(d.box, [&] { ++actions; });
            QTest::sendKeyEvent(QTest::Click, d.box, k.key, QStringLiteral("\r"), k.mods);
            EXPECT_EQ(actions, 1);
            EXPECT_EQ(d.presses, 0);
            EXPECT_EQ(d.returns, 0);
            EXPECT_TRUE(d.dialog.isVisible());
            EXPECT_EQ(d.edit->text(), QStringLiteral("12"));
            if (list) {
                EXPECT_EQ(d.combo->count(), 0);
            }
            EXPECT_TRUE(d.judged.isEmpty()); // Enter is no character to judge
        }

        // A box without an action: Enter goes on to the box and the dialog as Qt gives it, so
        // the checks above mean something.
        SCOPED_TRACE(list ? "list without an action" : "line edit without an action");
        DialogWithBox d(list);
        QTest::keyClick(d.box, Qt::Key_Return);
        EXPECT_EQ(d.returns, 1);
        EXPECT_EQ(d.presses, 1);
        if (list) {
            EXPECT_EQ(d.combo->count(), 1);
        }
        EXPECT_TRUE(d.judged.isEmpty());
    }
}

TEST(EnterKeyTest, OtherKeysGoIntoTheBox)
{
    DialogWithBox d(false);
    int actions = 0;
    EnterKey::onEnter(d.box, [&] { ++actions; });
    QTest::keyClicks(d.box, QStringLiteral("3m"));
    // Ctrl+Alt+M types no carriage return.
    QTest::sendKeyEvent(
        QTest::Click, d.box, Qt::Key_M, QString(), Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(d.edit->text(), QStringLiteral("123m"));
    EXPECT_EQ(d.judged, (QList<char32_t> { U'3', U'm' }));
    EXPECT_EQ(d.presses, 0);
}
