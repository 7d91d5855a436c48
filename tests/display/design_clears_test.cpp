// Designs of many "Client Clear" lines: the presets come from the settings
// store once per design run, and the clears of a run leave the display
// exactly as clears one by one do.
#include "common/regtools.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "tests/display/evaluation_fixture.h"
#include "tests/support/file_opens.h"

#include <QStringList>
#include <tuple>

using namespace vistrel::display;
using vistrel::test::EvaluationTest;
using vistrel::test::FileOpens;
using vistrel::platform::joinLines;

namespace {

// Everything a clear sets, and what the lines below change.
auto stateOf(const TEvaluation& model) {
    QStringList out;
    const TDisplaySurface& form = *model.DisplayForm;
    out << QStringLiteral("form %1 %2 %3").arg(form.color()).arg(form.transparentColor()).arg(form.transparentColorOn());
    for (int n = 0; n < LabelCount; ++n) {
        const TSLabel& l = *model.Labels[n];
        const TFontSpec& f = l.font();
        out << QStringLiteral("label %1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13")
                   .arg(n)
                   .arg(l.caption())
                   .arg(l.visible())
                   .arg(l.left())
                   .arg(l.top())
                   .arg(l.width())
                   .arg(l.height())
                   .arg(l.autoSize())
                   .arg(int(l.alignment()))
                   .arg(l.transparent())
                   .arg(f.name)
                   .arg(f.size)
                   .arg(f.bold);
    }
    for (int n = 0; n < ShapeCount; ++n) {
        const TShape& s = *model.Shapes[n];
        out << QStringLiteral("shape %1 %2 %3 %4 %5 %6").arg(n).arg(s.visible()).arg(s.left()).arg(s.top()).arg(s.width()).arg(s.height());
    }
    for (int n = 0; n < ImageCount; ++n) {
        const TSImage& i = *model.Images[n];
        out << QStringLiteral("image %1 %2 %3 %4 %5 %6 %7 %8 %9")
                   .arg(n)
                   .arg(i.visible())
                   .arg(i.left())
                   .arg(i.top())
                   .arg(i.autoSize())
                   .arg(i.stretch())
                   .arg(i.transparent())
                   .arg(i.GetReloadTime())
                   .arg(i.width());
    }
    out << QStringLiteral("web %1").arg(model.webState().visible);
    return out;
}

} // namespace

// 20,000 clears open the settings file a few times for the first clear (a
// file changed in the last two seconds is read again at each look, to
// compare), not at every clear.
// A change of the store between two runs is taken by the next run.
TEST_F(EvaluationTest, ADesignOfManyClearsReadsTheSettingsStoreOnce) {
    QStringList lines;
    for (int i = 0; i < 20000; ++i)
        lines << "Label 3 Visible 1"
              << "Client Clear";
    lines << "Label 4 Text after";
    writeFile("clears.txt", joinLines(lines).toUtf8());
    FileOpens opens(vistrel::platform::Registry::settingsFilePath());
    ASSERT_TRUE(opens.watching());
    EXPECT_EQ(run("Client File clears.txt"), 0);
    EXPECT_FALSE(opens.overflowed());
    EXPECT_LT(opens.count(), 100);
    EXPECT_FALSE(label(3)->visible());
    EXPECT_EQ(label(4)->caption(), "after");
    EXPECT_FALSE(label(3)->font().bold);

    TRegTools reg;
    reg.WriteInteger(vistrel::test::ClientPreValues, "Label Font Bold", 1);
    EXPECT_EQ(run("Client File clears.txt"), 0);
    EXPECT_TRUE(label(3)->font().bold);
    EXPECT_TRUE(label(99)->font().bold);
}

// The clears after the first in a run reset only what the run changed: the
// display ends as it does when every clear resets everything.
TEST_F(EvaluationTest, ClearsInADesignLeaveTheDisplayAsSingleClearsDo) {
    const QStringList lines = {
        "Client Clear",          "Label 3 Text Home",     "Label 3 X 200",         "Label 3 Visible 1",
        "Label 4 Alignment Right", "Label 4 Stretch 0",    "Label 4 Width 90",      "Label 4 FontBold 1",
        "Shape 7 X 300",         "Shape 7 Visible 1",     "Image 2 Stretch 0",     "Image 2 ReloadTime 500",
        "Image 2 Visible 1",     "Client Color 255",      "Webpage Visible 1",     "Client Clear",
        "Label 5 Text Guest",    "Label 5 Visible 1",     "Label 3 Y 70",          "Client Clear",
        "Label 6 Transparent 1", "Label 6 Visible 1",     "Image 3 Transparent 1", "Shape 8 Y 40",
        "x Visible",             "Label 149 Visible 1",
    };
    writeFile("mixed.txt", joinLines(lines).toUtf8());
    // Every object away from its cleared state first, outside any run.
    for (int n = 0; n < 10; ++n) {
        run(QStringLiteral("Label %1 Visible 1").arg(n));
        run(QStringLiteral("Shape %1 Visible 1").arg(n));
        run(QStringLiteral("Image %1 Visible 1").arg(n));
    }
    EXPECT_EQ(run("Client File mixed.txt"), 0);
    const QStringList inRun = stateOf(*model);

    // The same lines one by one on a second display.
    TDisplaySurface otherSurface;
    otherSurface.resize(800, 600);
    TEvaluation other(&otherSurface, nullptr, vistrel::test::ClientPreValues);
    other.setWebBrowserAllowed(false);
    for (const QString& line : lines)
        other.EvaluateCommand(line);
    EXPECT_EQ(inRun, stateOf(other));
    EXPECT_TRUE(label(6)->visible());
    EXPECT_FALSE(label(5)->visible());
    EXPECT_EQ(label(3)->top(), 12);
}

// An object changed outside the commands (the editor drags its labels) is
// reset by the next clear, also by the first clear of a design run.
TEST_F(EvaluationTest, TheFirstClearOfADesignResetsWhatChangedOutsideIt) {
    writeFile("twice.txt", "Client Clear\r\nLabel 1 Visible 1\r\nClient Clear\r\n");
    EXPECT_EQ(run("Client File twice.txt"), 0);
    label(7)->setVisible(true);
    label(7)->setLeft(333);
    model->Shapes[9]->setVisible(true);
    EXPECT_EQ(run("Client File twice.txt"), 0);
    EXPECT_FALSE(label(7)->visible());
    EXPECT_EQ(label(7)->left(), 28);
    EXPECT_FALSE(model->Shapes[9]->visible());

    label(8)->setCaption("dragged");
    run("Client Clear");
    EXPECT_EQ(label(8)->caption(), "Label8");
}
