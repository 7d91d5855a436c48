// Table tests of the display client's rules that need no window.
#include "client/bind_report.h"
#include "client/brightness_rule.h"
#include "client/desktop_check.h"
#include "client/port_rule.h"

#include <gtest/gtest.h>

using namespace vistrel::client;

// The table expects 255 minus the value, with the value held to 0..255: 128 gives 127, 300 gives
// 0, and -10 or the lowest int give 255, so nothing overflows.
TEST(BrightnessRule, AlphaIsTheRestOf255) {
    struct Case {
        int value, alpha;
    };
    for (const Case c : {Case{255, 0}, {128, 127}, {0, 255}, {-10, 255}, {-2147483647 - 1, 255}, {1, 254}, {300, 0}})
        EXPECT_EQ(brightnessAlpha(c.value), c.alpha) << c.value;
}

TEST(DesktopCheck, WindowIsKeptOnTheDesktop) {
    struct Case {
        QPoint in;
        QRect desktop;
        QPoint out;
    };
    const QRect hd(0, 0, 1920, 1080);
    // Two screens side by side make a desktop from x -1920 to 1919: a point at -1921 moves to the
    // left edge at -1920, while 1900 stays.
    const QRect twoScreens(-1920, 0, 3840, 1080);
    // Per the cases, each axis is checked on its own. A coordinate stays only if it lies on the
    // desktop and at least 20 pixels inside its right or bottom edge. Otherwise it goes to the
    // desktop's left or top: y 1061 becomes 0, and x 1901 becomes 0.
    const std::vector<Case> cases = {
        {{0, 0}, hd, {0, 0}},
        {{100, -5}, hd, {100, 0}},      // above the desktop
        {{100, 1061}, hd, {100, 0}},    // 19 pixels above the bottom
        {{100, 1060}, hd, {100, 1060}}, // exactly 20 pixels above the bottom stays
        {{1900, 500}, hd, {1900, 500}},
        {{1901, 500}, hd, {0, 500}}, // too close to the right edge
        {{-1, 500}, hd, {0, 500}},
        {{-1920, 10}, twoScreens, {-1920, 10}},
        {{-1921, 10}, twoScreens, {-1920, 10}},
        {{1900, 10}, twoScreens, {1900, 10}},
        {{2147483647, 2147483647}, hd, {0, 0}}, // no overflow at the extremes
        {{-2147483647 - 1, 5}, hd, {0, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktopCheck(c.in, c.desktop), c.out) << c.in.x() << "," << c.in.y();
}

TEST(DesktopCheck, StoredWindowRectIsClampedWithoutOverflow) {
    struct Case {
        qint64 left, top, width, height;
        QRect out;
    };
    const int big = 0x7fffffff;
    const int low = -2147483647 - 1;
    // The expected rects hold each coordinate to -65536..65536 and each size to 1..16384, taken
    // from qint64 inputs. Left 0x7fffff00 becomes 65536, int-max sizes become 16384, and width 0
    // or height -20 become 1.
    const std::vector<Case> cases = {
        {7, -5, 320, 180, QRect(7, -5, 320, 180)},
        {0x7fffff00, 0, 20, 20, QRect(65536, 0, 20, 20)},
        {low, low, big, big, QRect(-65536, -65536, 16384, 16384)},
        {0, 0, 0, -20, QRect(0, 0, 1, 1)},
        {-65536, 65536, 16384, 16384, QRect(-65536, 65536, 16384, 16384)},
    };
    for (const Case& c : cases) {
        const QRect r = storedWindowRect(c.left, c.top, c.width, c.height);
        EXPECT_EQ(r, c.out) << c.left << "," << c.top << "," << c.width << "," << c.height;
        // The right edge must not lie left of the left edge, which shows that left plus width did
        // not wrap past int max.
        EXPECT_GT(qint64(r.right()), qint64(r.left()) - 1); // edges that did not wrap
    }
}

TEST(PortRule, StoredPortBelowOneGivesTheDefault) {
    struct Case {
        qint32 stored;
        int port;
        const char* report;
    };
    // Only stored values below 1 give the default 24 and a report; 65536 passes through, because
    // the port edit clamps it later. The report prints the stored value as unsigned 32-bit, so -1
    // shows as 4294967295 and the lowest int as 2147483648.
    const std::vector<Case> cases = {
        {24, 24, nullptr},
        {1, 1, nullptr},
        {65535, 65535, nullptr}, // the port edit's own rule takes it from here
        {0, 24, "UDP Port 0 in the settings is no port number (1..65535); port 24 is used"},
        {-1, 24, "UDP Port 4294967295 in the settings is no port number (1..65535); port 24 is used"},
        {65536, 65536, nullptr},   // and so on: the edit shows 32767
        {-2147483647 - 1, 24, "UDP Port 2147483648 in the settings is no port number (1..65535); port 24 is used"},
    };
    for (const Case& c : cases) {
        const StoredPortResult r = storedPortRule(c.stored, 24);
        EXPECT_EQ(r.port, c.port) << c.stored;
        // Optionals are compared, so a case without report text expects no report at all, not an
        // empty one.
        EXPECT_EQ(r.report, c.report ? std::optional<QString>(QString::fromLatin1(c.report)) : std::nullopt) << c.stored;
    }
}

TEST(PortRule, EditTextGivesPortOrIsReplaced) {
    struct Case {
        const char* text;
        int position;
        std::optional<QString> replace;
        int newPosition;
    };
    // Per the cases, decimal text from 0 to 32767, with an optional plus sign, is taken as the
    // position. A larger parsed number is replaced by "32767". Empty, negative, hex, space-led or
    // overflowing text is replaced by the old position's number.
    const std::vector<Case> cases = {
        {"24", 0, std::nullopt, 24},
        {"24024", 24, std::nullopt, 24024},
        {"0", 24, std::nullopt, 0},
        {"32767", 24, std::nullopt, 32767},
        {"32768", 24, QString("32767"), 24},
        {"99999", 24, QString("32767"), 24},
        {"", 24, QString("24"), 24},
        {"abc", 26, QString("26"), 26},
        {"-1", 24, QString("24"), 24},
        {" 24", 24, QString("24"), 24},
        {"0x18", 7, QString("7"), 7},
        {"+25", 24, std::nullopt, 25},
        {"99999999999", 24, QString("24"), 24}, // overflow is not a number
    };
    for (const Case& c : cases) {
        const PortRuleResult r = portNumberRule(QString::fromLatin1(c.text), c.position);
        EXPECT_EQ(r.replaceText, c.replace) << c.text;
        // newPosition is compared only when no replacement is expected.
        if (!c.replace) {
            EXPECT_EQ(r.position, c.newPosition) << c.text;
        }
    }
}

TEST(BindFailureReport, ShowsTheSettledFailingPortOnce) {
    // Steps: 'b' bound, 'f<port>' failed, 's' settled (expected text or "").
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> steps;
    };
    // Per the cases, settle shows the latest failed port once, and a later settle with nothing new
    // gives nothing. A bind clears a pending failure and lets the same port be shown again. The
    // same port failing again with no bind between stays silent.
    const std::vector<Case> cases = {
        {"typing through failing ports", {{"f3", ""}, {"f30", ""}, {"f300", ""}, {"s", "300"}, {"s", ""}}},
        {"ending on a port that binds", {{"f3", ""}, {"b", ""}, {"s", ""}}},
        {"nothing pending", {{"s", ""}}},
        {"same port again without a bind between", {{"f80", ""}, {"s", "80"}, {"f800", ""}, {"f80", ""}, {"s", ""}}},
        {"another failing port", {{"f80", ""}, {"s", "80"}, {"f81", ""}, {"s", "81"}}},
        {"shown anew after a bind", {{"f80", ""}, {"s", "80"}, {"b", ""}, {"f80", ""}, {"s", "80"}}},
    };
    for (const Case& c : cases) {
        BindFailureReport report;
        for (const auto& [step, expected] : c.steps) {
            if (step == "b") {
                report.bound();
            } else if (step[0] == 'f') {
                // Port and text both come from the step's digits: "f300" gives port 300 and text
                // "300".
                report.failed(static_cast<quint16>(std::stoi(step.substr(1))), QString::fromStdString(step.substr(1)));
            } else {
                // An empty optional reads as an empty string here, so it matches "" in the table.
                EXPECT_EQ(report.settle().value_or(QString()).toStdString(), expected) << c.what;
            }
        }
    }
}
