// The line pass of an activated design and of a manual script: bindings,
// primed caches, foul colours, hidden reaction times, malformed lines.
#include "console/core/design_line_pass.h"
#include "console/core/manual_script.h"
#include "qstring_print.h"
#include "recording_host.h"

#include <gtest/gtest.h>

using namespace vistrel::console;
using vistrel::test::RecordingActivationHost;

namespace {

// Bundles the state one line pass writes into, so each case starts with empty caches, empty
// bindings, the starting foul colours and a host that has recorded nothing.
struct Pass {
    LabelValueCache cache;
    DesignBindings bindings;
    FoulColours colours;
    RecordingActivationHost host;

    // Joins the lines with newlines and runs them as one design text, the same route an activated
    // design takes. showReactionTime defaults to false, so labels for hidden reaction times get
    // their hide command.
    void run(const QStringList& lines, bool showReactionTime = false) {
        RunDesignLines(DesignText(lines.join(u'\n')), {cache, bindings, colours, showReactionTime}, host);
    }
};

} // namespace

TEST(DesignLinePass, BindsLabelsPrimesCachesAndHidesReactionTimes) {
    Pass p;
    // The lines mix cache-priming properties, Settings lines for labels and an image, a Shape
    // line, and a label whose index is not a number.
    p.run({"Label 3 Text Home Team", "Label 3 Color 255", "Label 2 FontColor 65535", "Label 3 Visible 1",
           "Label 2 Settings 0 62 6 0", "Label 7 Settings 0 96 5 0", "Label 8 Settings 0 96 0 0",
           "Label 9 Settings 0 96 6 0", "Image 3 Settings 0 1 0 4", "Shape 1 Color 3", "Label x Text why"});
    EXPECT_EQ(p.cache.TextCache[3], "Home Team");
    EXPECT_EQ(p.cache.ColorCache[3], "255");
    EXPECT_EQ(p.cache.FontColorCache[2], "65535");
    EXPECT_EQ(p.cache.VisibleCache[3], "1");
    // The "Label x" text line lands in slot 149, while a Settings line with a non-numeric index
    // lands in slot 0, as the malformed-lines test shows.
    EXPECT_EQ(p.cache.TextCache[149], "why");
    EXPECT_EQ(p.bindings.DesignLabelTable[2], (LabelSettings{0, 62, 6, 0}));
    EXPECT_EQ(p.bindings.DesignImageTable[3], (LabelSettings{0, 1, 0, 4}));
    // MaxLabelIndex follows the Settings lines: it is 9 from "Label 9 Settings". The Image, Shape
    // and slot-149 text lines leave it alone.
    EXPECT_EQ(p.bindings.MaxLabelIndex, 9);
    // Label 2 gets content 62, and its own FontColor 65535 came on an earlier line, so the
    // personal foul colour takes that value.
    EXPECT_EQ(p.colours.PersonalFoulColor, 65535);
    // Content-96 labels are hidden when the third settings word is 5 or 0 (labels 7 and 8) but not
    // when it is 6 (label 9). The hides go out through the host in line order.
    EXPECT_EQ(p.host.sent, QStringList({"Label 7 Visible 0", "Label 8 Visible 0"}));
    EXPECT_EQ(p.host.beeps, 0);

    Pass shown;
    // With showReactionTime true, the same content-96 line sends no hide.
    shown.run({"Label 7 Settings 0 96 5 0"}, true);
    EXPECT_TRUE(shown.host.sent.isEmpty());
}

TEST(DesignLinePass, FoulColourComesOnlyFromTheLabelsOwnFontColor) {
    struct Case {
        const char* name;
        QStringList lines;
        int personal;
        int team;
    };
    // 16777215 and 0 are the starting personal and team colours. Contents 62 and 70 feed the
    // personal colour and content 61 the team colour. The colour comes only from a FontColor line
    // of the same label that comes before its Settings line. A FontColor that is not a number sets
    // the team colour to the personal one, and contents 74 and 75 leave both alone.
    const std::vector<Case> cases = {
        {"own colours",
         {"Label 1 FontColor 255", "Label 1 Settings 0 70 6 0", "Label 2 FontColor 123", "Label 2 Settings 0 61 7 0"},
         255,
         123},
        {"another label's colour does not leak",
         {"Label 1 FontColor 255", "Label 2 Settings 0 62 6 0", "Label 3 Settings 0 61 6 0"},
         16777215,
         0},
        {"no FontColor line at all", {"Label 2 Settings 0 74 6 0"}, 16777215, 0},
        {"colour after the Settings line", {"Label 2 Settings 0 62 6 0", "Label 2 FontColor 255"}, 16777215, 0},
        {"not a number takes the personal colour",
         {"Label 4 FontColor abc", "Label 4 Settings 0 61 0 0"},
         16777215,
         16777215},
        {"other contents leave both", {"Label 5 FontColor 9", "Label 5 Settings 0 75 6 0"}, 16777215, 0},
    };
    for (const Case& c : cases) {
        // A fresh Pass per case keeps colours from carrying over between cases.
        Pass p;
        p.run(c.lines);
        EXPECT_EQ(p.colours.PersonalFoulColor, c.personal) << c.name;
        EXPECT_EQ(p.colours.TeamFoulColor, c.team) << c.name;
    }
}

TEST(DesignLinePass, ClientLinesCompareUpperCased) {
    Pass p;
    // The preset cache values, table content and HeatLaps let the test see what the clear empties.
    p.cache.TextCache[3] = "12";
    p.cache.VisibleCache[4] = "1";
    p.bindings.DesignLabelTable[5].Content = 58;
    p.bindings.HeatLaps = 4;
    // Only lines whose first two words upper-case to CLIENT CLEAR, WIDTH or HEIGHT count. A width
    // that is not a number, a height without a value and "Clearly" make no host call.
    p.run({"Label 9 Settings 0 1 0 0", "client clear", "Client Width 384", "CLIENT width abc", "cLiEnT HEIGHT 96",
           "Client Height", "Client Clearly"});
    EXPECT_EQ(p.cache.TextCache[3], std::nullopt);
    EXPECT_EQ(p.cache.VisibleCache[4], std::nullopt);
    EXPECT_EQ(p.bindings.DesignLabelTable[9], LabelSettings{});
    EXPECT_EQ(p.bindings.DesignLabelTable[5], LabelSettings{});
    EXPECT_EQ(p.bindings.HeatLaps, 0);
    EXPECT_EQ(p.bindings.MaxLabelIndex, 9) << "a Client Clear keeps MaxLabelIndex";
    // There is one "stop label timers" because only one line is a real clear; width and height
    // reach the host as plain numbers.
    EXPECT_EQ(p.host.calls, QStringList({"stop label timers", "width 384", "height 96"}));
}

TEST(DesignLinePass, MalformedLinesBeepAndTouchNothingOutsideTheTables) {
    struct Case {
        const char* line;
        int beeps;
    };
    // Out-of-range label indices (150, -1, an overflowing number) and image indices (25, -3) beep
    // once. An unknown property on an out-of-range label, empty or one-word lines, and Settings
    // lines without usable numbers pass silently.
    const Case cases[] = {
        {"Label 150 Settings 1 2 3 4", 1},
        {"Label -1 Settings 1 2 3 4", 1},
        {"Label 99999999999 Settings 1", 1},
        {"Image 25 Settings 0 1 0 4", 1},
        {"Image -3 Settings 0 1 0 4", 1},
        {"Label 150 Text x", 1},
        {"Label -5 Visible 1", 1},
        {"Label 200 Shape x", 0},
        {"Label", 0},
        {"", 0},
        {"Label 3 Settings", 0},
        {"Image 3 Settings x y z w", 0},
    };
    for (const Case& c : cases) {
        Pass p;
        // With MaxLabelIndex lowered to 2, Label 3 and Image 3 lines still do not beep, so the
        // range check does not use it. No line may send anything, since that would be a hide.
        p.bindings.MaxLabelIndex = 2;
        p.run({c.line});
        EXPECT_EQ(p.host.beeps, c.beeps) << c.line;
        EXPECT_TRUE(p.host.sent.isEmpty()) << c.line;
    }
    // Missing words repeat the last one; words that are no numbers are 0.
    Pass p;
    // "Label 5 Settings 1" fills all four words with 1. "Label x" takes slot 0 and parses its
    // words normally. The all-text Image line leaves zeros.
    p.run({"Label 5 Settings 1", "Label x Settings 1 1 0 9", "Image 3 Settings x y z w"});
    EXPECT_EQ(p.bindings.DesignLabelTable[5], (LabelSettings{1, 1, 1, 1}));
    EXPECT_EQ(p.bindings.DesignLabelTable[0], (LabelSettings{1, 1, 0, 9}));
    EXPECT_EQ(p.bindings.DesignImageTable[3], LabelSettings{});
    // The Label 5 line raises it from the preset 2 to 5, and the slot-0 line after it does not
    // lower it.
    EXPECT_EQ(p.bindings.MaxLabelIndex, 5);
}

TEST(ManualScript, SendsEverythingButSettingsLines) {
    // The preset 40 and the slot-30 content let the test see what the leading Client Clear resets.
    LabelValueCache cache;
    DesignBindings bindings;
    bindings.MaxLabelIndex = 40;
    cache.TextCache[1] = "x";
    bindings.DesignLabelTable[30].Content = 3;
    RecordingActivationHost host;
    // Settings lines in range are bound and kept from the host. The all-lower-case settings line
    // is not taken as one and is sent unchanged, like empty lines and an out-of-range Text line.
    SendScriptLines({"Client Clear", "Label 12 Text 3:45", "Label 5 Settings 1 1 0 9", "Image 3 Settings 0 1 0 4",
                     "Shape 1 Color 3", "", "label 3 settings 1 2 3 4", "Label 200 Text x", "Label 160 Settings 1",
                     "Image 30 Settings 1", "Label 7 Visible 1", "client clear"},
                    cache, bindings, host);
    EXPECT_EQ(host.sent,
              QStringList({"Client Clear", "Label 12 Text 3:45", "Shape 1 Color 3", "", "label 3 settings 1 2 3 4",
                           "Label 200 Text x", "Label 7 Visible 1", "client clear"}));
    // Ends at 12, from the "Label 12 Text" line, rather than the preset 40 or the out-of-range 160
    // and 200.
    EXPECT_EQ(bindings.MaxLabelIndex, 12);
    EXPECT_EQ(bindings.DesignLabelTable[5], (LabelSettings{1, 1, 0, 9}));
    EXPECT_EQ(bindings.DesignImageTable[3], (LabelSettings{0, 1, 0, 4}));
    EXPECT_EQ(bindings.DesignLabelTable[30], LabelSettings{}) << "Client Clear empties the tables first";
    EXPECT_EQ(cache.TextCache[1], std::nullopt);
    // The two beeps come from the Label 160 and Image 30 Settings lines, which are neither bound
    // nor sent.
    EXPECT_EQ(host.beeps, 2);
    // Unlike an activation, a manual script reports no names and sets no label clocks.
    EXPECT_FALSE(host.calls.contains("names"));
    EXPECT_TRUE(host.only("clock").isEmpty());
}

// A design of many clears: each clear empties what the lines before it set
// (and what the console held before the design), but the label timers are
// stopped again only after something else has run in between.
TEST(DesignLinePass, ClearsInARowDoOnlyWhatTheLinesSinceTheLastUndo) {
    // These presets stand for what the console held before the design; the first clear must drop
    // each of them.
    Pass p;
    p.cache.TextCache[9] = "before";
    p.cache.VisibleCache[8] = "1";
    p.bindings.DesignLabelTable[20] = {0, 58, 6, 0};
    // The hide goes through the sender, which notes it in the cache.
    p.host.forward = [&](const QString& command) { p.cache.VisibleCache[3] = command.mid(7); };
    QStringList design = {"Label 1 Text a",
                          "Client Clear",
                          "Client Clear",
                          "Label 2 Text b",
                          "Label 3 Settings 0 96 0 0",
                          "Label 4 Color 5",
                          "Image 2 Settings 0 1 0 4",
                          "Client Clear",
                          "Label 5 Text c",
                          "Label 5 Settings 0 1 0 0"};
    // A thousand rounds of a malformed Visible line, a cache-only Visible line and a clear. None
    // of them sends anything, so none of these clears stops the label timers again.
    for (int n = 0; n < 1000; ++n)
        design << "x Visible"
               << "Label 7 Visible 1"
               << "Client Clear";
    // This line comes after the last clear, so label 6's FontColor is the only cache value
    // expected to survive.
    design << "Label 6 FontColor 255";
    p.run(design);
    for (int label = 0; label < LabelCount; ++label) {
        EXPECT_EQ(p.cache.TextCache[label], std::nullopt) << label;
        EXPECT_EQ(p.cache.ColorCache[label], std::nullopt) << label;
        EXPECT_EQ(p.cache.VisibleCache[label], std::nullopt) << label;
        EXPECT_EQ(p.cache.FontColorCache[label], label == 6 ? std::optional<QString>("255") : std::nullopt) << label;
        EXPECT_EQ(p.bindings.DesignLabelTable[label], LabelSettings{}) << label;
    }
    EXPECT_EQ(p.bindings.DesignImageTable[2], LabelSettings{});
    // Keeps 5 from the last Settings line, even though later clears emptied the tables.
    EXPECT_EQ(p.bindings.MaxLabelIndex, 5);
    // There is one hide, for label 3 (content 96, third word 0); label 5's Settings line has
    // content 1 and sends nothing.
    EXPECT_EQ(p.host.sent, QStringList{"Label 3 Visible 0"});
    // At the first clear, and at the first after the hide.
    EXPECT_EQ(p.host.only("stop label timers").size(), 2);
}

TEST(DesignLinePass, ADesignTextPassesAsItsLines) {
    // The text mixes CRLF, lone CR and LF endings and holds a blank line.
    const QString text =
        "Label 1 Text a\r\nClient Clear\rLabel 2 Text b\nLabel 2 Settings 0 96 5 0\r\n\r\nLabel 3 Color 4";
    Pass lines;
    // splitLines is the reference: its lines run through Pass must give the same result as the raw
    // DesignText.
    lines.run(vistrel::platform::splitLines(text));
    Pass design;
    RunDesignLines(DesignText(text), {design.cache, design.bindings, design.colours, false}, design.host);
    EXPECT_EQ(design.cache, lines.cache);
    EXPECT_EQ(design.host.calls, lines.host.calls);
    EXPECT_EQ(design.bindings.DesignLabelTable, lines.bindings.DesignLabelTable);
    // "b" survives because the lone-CR break put the clear before label 2's line.
    EXPECT_EQ(design.cache.TextCache[2], "b");
}
