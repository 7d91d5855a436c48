// The layout fix-up on plain form descriptions.
#include "common/form_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

using vistrel::common::adjustFormLayout;
using vistrel::common::isLayoutClass;
using vistrel::common::layoutClassNames;
using vistrel::common::LayoutComponent;
using vistrel::common::LayoutForm;
using vistrel::common::scaleLayoutValue;

namespace {

LayoutForm scaledForm() {
    LayoutForm form;
    form.left = 100;
    form.top = 50;
    form.width = 800;
    form.height = 600;
    form.clientHeight = 573; // designed frame of 27
    form.scaled = true;
    form.fontSize = 9;
    return form;
}

LayoutForm plainForm(int height, int clientHeight) {
    LayoutForm form;
    form.left = 10;
    form.top = 20;
    form.width = 400;
    form.height = height;
    form.clientHeight = clientHeight;
    return form;
}

LayoutComponent component(const char* cls, int left, int top, int width, int height, bool bottom = false) {
    return LayoutComponent{QString::fromLatin1(cls), left, top, width, height, bottom};
}

void expectBounds(const LayoutComponent& c, int left, int top, int width, int height) {
    EXPECT_EQ(c.left, left) << c.className.toStdString();
    EXPECT_EQ(c.top, top) << c.className.toStdString();
    EXPECT_EQ(c.width, width) << c.className.toStdString();
    EXPECT_EQ(c.height, height) << c.className.toStdString();
}

} // namespace

TEST(FormLayout, ScaleValueTruncatesInExtendedPrecision) {
    struct Case {
        int value;
        int expected;
    };
    const Case cases[] = {
        {0, 0},
        {8, 8},
        {25, 27},
        {75, 81},
        {100, 108},
        {600, 650},
        {-10, -10},
        {-25, -27},
        // The stored constant lies a hair below 1/0.923: multiples of 923
        // end just below the whole number and truncate down.
        {923, 999},
        {1846, 1999},
        {-923, -999},
        // Values that no longer fit stay at the int limits.
        {INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN},
        {1982146000, INT_MAX},
        {1982120000, 2147475622},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaleLayoutValue(c.value), c.expected) << c.value;
}

TEST(FormLayout, ClassListIsExactAndCaseSensitive) {
    const auto& names = layoutClassNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 43u);
    EXPECT_STREQ(names.front(), "TLabel");
    EXPECT_STREQ(names.back(), "TPaintBox");
    for (const char* name : names)
        EXPECT_TRUE(isLayoutClass(QString::fromLatin1(name))) << name;
    for (const char* name :
         {"TStatusBar", "TTabSheet", "TListView", "TTreeView", "TDateTimePicker", "TTimer", "TOpenDialog", "TMainMenu",
          "TSLabel", "TSImage", "tlabel", "TLABEL", "TLabel ", "", "TForm"})
        EXPECT_FALSE(isLayoutClass(QString::fromLatin1(name))) << name;
}

TEST(FormLayout, ScaledNinePointFormGrowsListedControlsAndItself) {
    LayoutForm form = scaledForm();
    form.components.push_back(component("TLabel", 8, 100, 75, 25));
    adjustFormLayout(form);
    expectBounds(form.components[0], 8, 108, 81, 27);
    EXPECT_EQ(form.left, 108);
    EXPECT_EQ(form.top, 54);
    EXPECT_EQ(form.width, 866);
    EXPECT_EQ(form.height, 650);
    EXPECT_EQ(form.height - form.clientHeight, 27); // the frame keeps its size
}

TEST(FormLayout, EveryListedClassIsScaledAndOthersAreNot) {
    LayoutForm form = scaledForm();
    for (const char* name : layoutClassNames())
        form.components.push_back(component(name, 100, 100, 100, 100));
    form.components.push_back(component("TStatusBar", 100, 100, 100, 100));
    form.components.push_back(component("TSLabel", 100, 100, 100, 100));
    adjustFormLayout(form);
    for (std::size_t i = 0; i < layoutClassNames().size(); ++i)
        expectBounds(form.components[i], 108, 108, 108, 108);
    expectBounds(form.components[43], 100, 100, 100, 100);
    expectBounds(form.components[44], 100, 100, 100, 100);
}

TEST(FormLayout, NoScalingUnlessScaledAndNinePoint) {
    struct Case {
        bool scaled;
        int fontSize;
    };
    for (const Case c : {Case{false, 9}, Case{true, 8}, Case{true, 10}, Case{true, -1}, Case{false, 10}}) {
        LayoutForm form = plainForm(600, 561);
        form.scaled = c.scaled;
        form.fontSize = c.fontSize;
        form.components.push_back(component("TLabel", 8, 100, 75, 25));
        form.components.push_back(component("TButton", 8, 500, 75, 25, true));
        adjustFormLayout(form);
        SCOPED_TRACE(testing::Message() << "scaled " << c.scaled << " font " << c.fontSize);
        expectBounds(form.components[0], 8, 100, 75, 25);
        expectBounds(form.components[1], 8, 488, 75, 25); // only the anchor pass moves it
        EXPECT_EQ(form.left, 10);
        EXPECT_EQ(form.top, 20);
        EXPECT_EQ(form.width, 400);
        EXPECT_EQ(form.height, 600);
        EXPECT_EQ(form.clientHeight, 561);
    }
}

TEST(FormLayout, BottomAnchoredControlsFollowTheFrameHeight) {
    struct Case {
        int clientHeight;
        int expectedTop;
    };
    // Form height 600: a frame of 39 moves up by 12, 27 leaves it, 20 moves down by 7.
    for (const Case c : {Case{561, 488}, Case{573, 500}, Case{580, 507}}) {
        LayoutForm form = plainForm(600, c.clientHeight);
        form.components.push_back(component("TButton", 8, 500, 75, 25, true));
        form.components.push_back(component("TButton", 8, 500, 75, 25, false)); // anchored to the top only
        form.components.push_back(component("TStatusBar", 0, 500, 400, 19, true));
        form.components.push_back(component("TSLabel", 0, 500, 400, 19, true));
        adjustFormLayout(form);
        SCOPED_TRACE(c.clientHeight);
        expectBounds(form.components[0], 8, c.expectedTop, 75, 25);
        expectBounds(form.components[1], 8, 500, 75, 25);
        expectBounds(form.components[2], 0, 500, 400, 19);
        expectBounds(form.components[3], 0, 500, 400, 19);
        EXPECT_EQ(form.height, 600);
        EXPECT_EQ(form.clientHeight, c.clientHeight);
    }
}

TEST(FormLayout, AnchorPassRunsAfterScalingWithTheScaledForm) {
    LayoutForm form = scaledForm();
    form.clientHeight = 561; // frame of 39
    form.components.push_back(component("TButton", 8, 500, 75, 25, true));
    adjustFormLayout(form);
    // 500 scales to 541, then the frame (still 39 after scaling) moves it up by 12.
    expectBounds(form.components[0], 8, 529, 81, 27);
    EXPECT_EQ(form.height, 650);
    EXPECT_EQ(form.clientHeight, 611);
}

TEST(FormLayout, EveryCallAppliesBothPassesAgain) {
    LayoutForm form = scaledForm();
    form.clientHeight = 561;
    form.components.push_back(component("TLabel", 8, 100, 75, 25));
    form.components.push_back(component("TButton", 8, 500, 75, 25, true));
    adjustFormLayout(form);
    adjustFormLayout(form);
    expectBounds(form.components[0], 8, 117, 87, 29);
    // 500 -> 541 -> 529 -> 573 -> 561
    expectBounds(form.components[1], 8, 561, 87, 29);
    EXPECT_EQ(form.height, 704);
    EXPECT_EQ(form.width, 938);
}

TEST(FormLayout, HugeValuesStayInRange) {
    LayoutForm form = scaledForm();
    form.left = INT_MAX;
    form.top = INT_MIN;
    form.width = INT_MAX;
    form.height = INT_MIN;
    form.clientHeight = INT_MAX; // frame of almost -2^32
    form.components.push_back(component("TPanel", INT_MAX, INT_MAX - 5, INT_MIN, INT_MAX, true));
    form.components.push_back(component("TPanel", 0, INT_MIN, 0, 0, true));
    adjustFormLayout(form);
    expectBounds(form.components[0], INT_MAX, INT_MAX, INT_MIN, INT_MAX);
    EXPECT_EQ(form.components[1].top, INT_MAX); // moved down by almost 2^32
    EXPECT_EQ(form.left, INT_MAX);
    EXPECT_EQ(form.top, INT_MIN);
    EXPECT_EQ(form.width, INT_MAX);
    EXPECT_EQ(form.height, INT_MIN);
    EXPECT_EQ(form.clientHeight, INT_MAX);

    LayoutForm tall = plainForm(INT_MAX, INT_MIN); // frame of almost 2^32: moves far up
    tall.components.push_back(component("TEdit", 0, 100, 10, 10, true));
    adjustFormLayout(tall);
    EXPECT_EQ(tall.components[0].top, INT_MIN);
}
