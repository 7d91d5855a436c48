// The up-down beside an edit: steps within its range, reports the direction
// of a step that moved, takes the arrow keys of its edit, and reads what is
// typed into the edit, which then shows the position that counts.

#include "common/up_down.h"
#include "tests/support/locale_scope.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace vistrel::test {

using common::TUpDown;

TEST(UpDownTest, ReadsItsEditAsTheClassLibraryDoes) {
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char* text;
        int min, max;
        bool thousands;
        int expected;
    };
    const Case cases[] = {
        {"250", 0, 10000, true, 250},       {"abc", 0, 10000, true, 0},       {"", 0, 10000, true, 0},
        {"20000", 0, 10000, true, 10000},   {"-5", 0, 10000, true, 0},        {"32768", 0, 32767, true, 32767},
        {"x", 0, 100, true, 0},             {"101", 0, 100, true, 100},       {"99999999999999999999", 0, 100, true, 0},
        {" 5", 0, 100, true, 0},            {"0x10", 0, 100, true, 0},        {"1,234", 0, 10000, true, 1234},
        {"1,234", 0, 10000, false, 0},      {"99999999999", 0, 10000, false, 0}, {"-100", -30, 10000, false, -30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::upDownPosition(QString::fromLatin1(c.text), c.min, c.max, c.thousands), c.expected)
            << c.text;
}

// What the edit shows is the position that counts: text out of the range
// or no number at all is replaced at once; a number half typed (nothing, a
// sign) stays until the edit is left.
TEST(UpDownTest, TheEditShowsThePositionThatCounts) {
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        int min, max;
        bool thousands;
        QStringList typed; // the edit's text after each key
        int position;
        const char* shown;
    };
    const Case cases[] = {
        {0, 100, false, {"5", "50", "500"}, 100, "100"},
        {0, 100, false, {"x"}, 0, "0"},
        {0, 32767, true, {"4", "40", "400", "4000", "40000"}, 32767, "32,767"},
        {0, 10000, true, {"1", "12", "123", "1234"}, 1234, "1,234"},
        {-30, 10000, false, {"", "-", "-4", "-40"}, -30, "-30"},
        {0, 10000, false, {"-", "-7"}, 0, "0"},
        {0, 10000, false, {"+", "+3"}, 3, "3"},
    };
    for (const Case& c : cases) {
        TUpDown upDown(c.min, c.max);
        upDown.setThousands(c.thousands);
        QLineEdit edit;
        upDown.associate(&edit);
        QObject::connect(&edit, &QLineEdit::textChanged, &upDown, &TUpDown::takeEditText);
        upDown.showPosition(12);
        for (const QString& text : c.typed) {
            edit.setText(text);
            if (text.isEmpty() || text == "-" || text == "+") {
                EXPECT_EQ(upDown.position(), std::clamp(0, c.min, c.max));
                EXPECT_EQ(edit.text(), text);
            }
        }
        const QString what = c.typed.join(' ');
        EXPECT_EQ(upDown.position(), c.position) << what.toStdString();
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << what.toStdString();
        upDown.stepBy(-1); // the arrows write as the edit shows
        EXPECT_EQ(edit.text(), upDown.positionText()) << what.toStdString();
    }
}

// Typing in the middle of a grouped number keeps the cursor where the
// typing goes on; a half-typed number shows its position once left.
TEST(UpDownTest, TypingKeepsTheCursorAndLeavingShowsThePosition) {
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    QWidget window;
    TUpDown upDown(0, 100000, &window);
    upDown.setThousands(true);
    auto* edit = new QLineEdit(&window);
    upDown.associate(edit);
    QObject::connect(edit, &QLineEdit::textChanged, &upDown, &TUpDown::takeEditText);
    upDown.showPosition(234);
    edit->setCursorPosition(0);
    edit->insert("1"); // "1234" is shown grouped, the cursor stays before "234"
    EXPECT_EQ(edit->text(), "1,234");
    EXPECT_EQ(edit->cursorPosition(), 2);
    edit->insert("5");
    EXPECT_EQ(edit->text(), "15,234");
    EXPECT_EQ(edit->cursorPosition(), 3);
    EXPECT_EQ(upDown.position(), 15234);
    edit->setText("150000");
    EXPECT_EQ(upDown.position(), 100000);
    EXPECT_EQ(edit->text(), "100,000");

    window.show();
    edit->setFocus();
    edit->setText("");
    EXPECT_EQ(edit->text(), "");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(upDown.position(), 0);
}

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
