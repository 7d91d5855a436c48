// Result codes of every object and property, valid and invalid.
#include "tests/display/evaluation_fixture.h"

using namespace vistrel::display;
using vistrel::test::EvaluationTest;

namespace {

struct Case {
    const char* line;
    int code;
};

void expectCodes(EvaluationTest* t, std::initializer_list<Case> cases, TEvaluation& model) {
    (void)t;
    for (const Case& c : cases)
        EXPECT_EQ(model.EvaluateCommand(QString::fromUtf8(c.line)), c.code) << c.line;
}

} // namespace

TEST_F(EvaluationTest, ClientCodes) {
    expectCodes(this,
                {{"Client X 10", 0},
                 {"Client Y 10", 0},
                 {"Client Height 300", 0},
                 {"Client Width 400", 0},
                 {"Client Color 255", 0},
                 {"Client TColor 0", 0},
                 {"Client Transparent 1", 0},
                 {"Client Transparent 0", 0},
                 {"Client Visible 0", 0},
                 {"Client Clear", 0},
                 {"Client File missing.txt", 15},
                 {"Client Repaint", 0},
                 {"Client Bogus 1", 1},
                 {"Client", 1},
                 {"Client x 10", 1},
                 {"client X 10", 17}},
                *model);
}

TEST_F(EvaluationTest, LabelCodes) {
    expectCodes(this,
                {{"Label 0 X 10", 0},
                 {"Label 0 Y 10", 0},
                 {"Label 0 Height 20", 0},
                 {"Label 0 Width 50", 0},
                 {"Label 0 Color 255", 0},
                 {"Label 0 Stretch 1", 0},
                 {"Label 0 Text Hello", 0},
                 {"Label 0 Visible 1", 0},
                 {"Label 0 FontName Times New Roman", 0},
                 {"Label 0 FontCharset 0", 0},
                 {"Label 0 FontColor 65280", 0},
                 {"Label 0 FontSize 20", 0},
                 {"Label 0 FontBold 1", 0},
                 {"Label 0 FontItalic 1", 0},
                 {"Label 0 FontUnderline 1", 0},
                 {"Label 0 FontStrikeout 1", 0},
                 {"Label 0 Alignment Left", 0},
                 {"Label 0 Alignment Right", 0},
                 {"Label 0 Alignment Center", 0},
                 {"Label 0 Alignment Centre", 2},
                 {"Label 0 Alignment center", 2},
                 {"Label 0 Transparent 1", 0},
                 {"Label 0 Settings 0 55 6 0", 4},
                 {"Label 0 Bogus 1", 3},
                 {"Label 0 text Hi", 3},
                 {"Label 149 Text Hi", 0},
                 {"Label 150 Text Hi", 5},
                 {"Label -1 Text Hi", 5},
                 {"Label 99999999999 Text Hi", 0}, // not a number: label 0
                 {"Label abc Text Hi", 0}},
                *model);
}

TEST_F(EvaluationTest, ShapeCodes) {
    expectCodes(
        this, {{"Shape 0 X 10", 0},       {"Shape 0 Y 10", 0},       {"Shape 0 Height 20", 0}, {"Shape 0 Width 20", 0},
               {"Shape 0 BColor 255", 0}, {"Shape 0 BStyle 0", 0},   {"Shape 0 BStyle 7", 0},  {"Shape 0 BStyle 8", 6},
               {"Shape 0 BStyle -1", 6},  {"Shape 0 PColor 255", 0}, {"Shape 0 PMode 0", 0},   {"Shape 0 PMode 15", 0},
               {"Shape 0 PMode 16", 6},   {"Shape 0 PMode -1", 6},   {"Shape 0 PStyle 6", 0},  {"Shape 0 PStyle 7", 6},
               {"Shape 0 PStyle -2", 6},  {"Shape 0 PWidth 3", 0},   {"Shape 0 Shape 5", 0},   {"Shape 0 Shape 6", 6},
               {"Shape 0 Shape -1", 6},   {"Shape 0 Visible 1", 0},  {"Shape 0 Visible 0", 0}, {"Shape 0 Bogus", 6},
               {"Shape 99 X 1", 0},       {"Shape 100 X 1", 7},      {"Shape -1 X 1", 7}},
        *model);
}

TEST_F(EvaluationTest, ImageCodes) {
    expectCodes(this,
                {{"Image 0 X 10", 0},
                 {"Image 0 Y 10", 0},
                 {"Image 0 Height 20", 0},
                 {"Image 0 Width 20", 0},
                 {"Image 0 File missing.png", 15},
                 {"Image 0 Stretch 1", 0},
                 {"Image 0 Visible 1", 0},
                 {"Image 0 Transparent 1", 0},
                 {"Image 0 ReloadTime 1000", 0},
                 {"Image 0 ReloadTime 0", 0},
                 {"Image 0 Settings 0 1 0 0", 8},
                 {"Image 0 Bogus", 8},
                 {"Image 24 X 1", 0},
                 {"Image 25 X 1", 9},
                 {"Image -1 X 1", 9}},
                *model);
}

TEST_F(EvaluationTest, VideoWebpageCodes) {
    expectCodes(this,
                {{"Video X 10", 0},
                 {"Video Y 10", 0},
                 {"Video Height 100", 0},
                 {"Video Width 100", 0},
                 {"Video Stretch 1", 0},
                 {"Video Stretch 0", 0},
                 {"Video File missing.avi", 15},
                 {"Video Visible 1", 15}, // no file opened
                 {"Video Visible 0", 0},
                 {"Video Pause", 0},
                 {"Video Bogus", 10},
                 {"Webpage X 10", 0},
                 {"Webpage Y 10", 0},
                 {"Webpage Height 100", 0},
                 {"Webpage Width 100", 0},
                 {"Webpage File http://127.0.0.1:9/", 0},
                 {"Webpage Stretch 1", 0},
                 {"Webpage Visible 1", 0},
                 {"Webpage Visible 0", 0},
                 {"Webpage Bogus", 11}},
                *model);
}

TEST_F(EvaluationTest, ApplicationLineAndUnknownCodes) {
    ASSERT_TRUE(QDir().mkpath(path("sub")));
    expectCodes(this,
                {{"Application Visible 1", 0},
                 {"Application Visible 0", 0},
                 {"Application WindowState Min", 0},
                 {"Application WindowState Max", 0},
                 {"Application WindowState Normal", 0},
                 {"Application WindowState min", 13},
                 {"Application WindowState", 13},
                 {"Application AlwaysOnTop 1", 0},
                 {"Application AlwaysOnTop 0", 0},
                 {"Application AlwaysOnTop yes", 12},
                 {"Application AlwaysOnTop", 12},
                 {"Application Hint 1", 0},
                 {"Application WorkDir sub", 0},
                 {"Application WorkDir sub\\", 0},
                 {"Application WorkDir nowhere", 12},
                 {"Application WorkDir ", 12},
                 {"Application WorkDir C:\\Vistrel", 12},
                 {"Application Bogus", 12},
                 {"Line 0 Draw 1 2 3 4", 0},
                 {"Line 0 Color 255", 0},
                 {"Line 0 BColor 255", 0},
                 {"Line 0 Style 6", 0},
                 {"Line 0 Style 7", 16},
                 {"Line 0 Style -1", 16},
                 {"Line 0 Bogus", 16},
                 {"Line", 16},
                 {"", 17},
                 {" ", 17},
                 {"Foo 1 2", 17},
                 {"label 1 Text x", 17},
                 {" Label 1 Text x", 17}},
                *model);
}

TEST_F(EvaluationTest, ApplicationExitAsksTheProgramToEnd) {
    EXPECT_EQ(run("Application Exit"), 0);
}
