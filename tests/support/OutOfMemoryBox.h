#pragma once
#include "platform/ui/MessageBox.h"
#include "shell/Messages.h"
#include <gtest/gtest.h>

// After a view was refused for want of memory: one box, the error title and warning icon, its
// text naming what was being shown. The boxes are cleared for the next try.
inline void expectOutOfMemoryBox(ScriptedMessageBoxes &boxes, const QString &what)
{
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, Msg::ErrorTitle);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Warning);
    EXPECT_EQ(boxes.last().text, Msg::outOfMemory(what));
    boxes.clear();
}
