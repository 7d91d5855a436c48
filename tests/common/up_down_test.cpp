// The up-down beside an edit: steps within its range, reports the direction
// of a step that moved, and takes the arrow keys of its edit.

#include "common/up_down.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vistrel::test {

using common::TUpDown;

TEST(UpDownTest, StepsWithinItsRangeAndReportsTheDirection) {
    TUpDown upDown(0, 3);
    QLineEdit edit;
    upDown.associate(&edit);
    QSignalSpy clicks(&upDown, &TUpDown::clicked);

    upDown.stepBy(1);
    upDown.stepBy(5);
    EXPECT_EQ(upDown.position(), 3);
    EXPECT_EQ(edit.text(), "3");
    upDown.stepBy(1); // at the end: no step, no click
    upDown.stepBy(-1);
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks[0][0].value<TUpDown::Direction>(), TUpDown::Up);
    EXPECT_EQ(clicks[1][0].value<TUpDown::Direction>(), TUpDown::Up);
    EXPECT_EQ(clicks[2][0].value<TUpDown::Direction>(), TUpDown::Down);
    EXPECT_EQ(edit.text(), "2");
}

TEST(UpDownTest, ANewRangeKeepsThePositionInside) {
    TUpDown upDown(1, 999);
    upDown.setPosition(500);
    upDown.setRange(1, 5);
    EXPECT_EQ(upDown.position(), 5);
    upDown.setRange(10, 2); // an empty range becomes one value
    EXPECT_EQ(upDown.min(), 10);
    EXPECT_EQ(upDown.max(), 10);
    EXPECT_EQ(upDown.position(), 10);
}

TEST(UpDownTest, ArrowKeysOfTheEditStepAndTheArrowsTakeNoFocus) {
    TUpDown upDown(0, 10);
    QLineEdit edit;
    upDown.associate(&edit);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(upDown.position(), 1);
    EXPECT_EQ(edit.text(), "1");
    upDown.setEnabled(false);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(upDown.position(), 1);
    for (QWidget* child : upDown.findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus);
}

} // namespace vistrel::test
