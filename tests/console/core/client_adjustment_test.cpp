// Client adjustment: geometry commands, the test picture, label
// identification and the brightness track bar.
#include "common/regtools.h"
#include "console/core/client_adjustment.h"
#include "console/core/settings_table.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

using namespace vistrel::console;

namespace {

// Records every host callback as one text in call order, so a test can compare whole sequences;
// the angle-bracket entries tell callbacks apart from commands sent to the client, and the bool in
// the enable callback prints as 0 or 1.
class Host : public ClientAdjustmentHost {
public:
    QStringList calls;
    void send(const QString& command) override { calls << command; }
    void resetProject() override { calls << "<reset project>"; }
    void activateProject() override { calls << "<project>"; }
    void setGeometryControlsEnabled(bool enabled) override { calls << QStringLiteral("<enabled %1>").arg(enabled); }
};

} // namespace

TEST(ClientAdjustment, TestPictureForAGeometry) {
    const QStringList shapeProperties = {"BColor 0", "BStyle 0", "PColor 16777215", "PMode 4", "PStyle 0", "PWidth 1"};
    // Builds the 12 commands for one shape: X, Y, Height and Width, the six shared properties, the
    // shape kind, and Visible 1.
    auto shape = [&](int n, int x, int y, int h, int w, int kind) {
        QStringList out = {QStringLiteral("Shape %1 X %2").arg(n).arg(x), QStringLiteral("Shape %1 Y %2").arg(n).arg(y),
                           QStringLiteral("Shape %1 Height %2").arg(n).arg(h),
                           QStringLiteral("Shape %1 Width %2").arg(n).arg(w)};
        for (const QString& p : shapeProperties)
            out << QStringLiteral("Shape %1 ").arg(n) + p;
        out << QStringLiteral("Shape %1 Shape %2").arg(n).arg(kind) << QStringLiteral("Shape %1 Visible 1").arg(n);
        return out;
    };
    // Picture order: clear and place the client (5 commands), then four shapes of 12 (48), then
    // repaint and two diagonals (5), which makes 58. Shape 0 fills the client. The others fit
    // Width/8 and Height/8 offsets with three quarters of the size: 300/8 = 37, 3*100/4 = 75.
    // Shape coordinates are relative to the client and ignore X 271.
    const QStringList expected = QStringList{"Client Clear", "Client X 271", "Client Y 73", "Client Width 300",
                                             "Client Height 100"} +
                                 shape(0, 0, 0, 100, 300, 0) + shape(1, 37, 12, 75, 225, 4) +
                                 shape(2, 75, 25, 50, 150, 4) + shape(3, 112, 37, 25, 75, 4) +
                                 QStringList{"Client Repaint", "Line 0 Color 16777215", "Line 0 Draw 300 0 0 100",
                                             "Line 1 Color 16777215", "Line 1 Draw 0 0 300 100"};
    const QStringList picture = testPictureCommands({271, 73, 300, 100});
    EXPECT_EQ(picture.size(), 58);
    EXPECT_EQ(picture, expected);
    // Negative and odd sizes divide toward zero.
    const QStringList odd = testPictureCommands({-1920, -5, 7, -9});
    EXPECT_EQ(odd[1], "Client X -1920");
    EXPECT_EQ(odd[17], "Shape 1 X 0");
    EXPECT_EQ(odd[18], "Shape 1 Y -1");
    EXPECT_EQ(odd[19], "Shape 1 Height -6");
}

TEST(ClientAdjustment, GeometryIsSentAloneOrAsTheTestPicture) {
    Host host;
    BrightnessState brightness;
    ClientAdjustment a(host, brightness);
    // While sending is on, each change goes out alone; Left becomes X and Top becomes Y.
    a.geometryChanged(ClientGeometryField::Width, 301);
    a.geometryChanged(ClientGeometryField::Left, -1920);
    a.geometryChanged(ClientGeometryField::Top, 5);
    a.geometryChanged(ClientGeometryField::Height, 99);
    EXPECT_EQ(host.calls, (QStringList{"Client Width 301", "Client X -1920", "Client Y 5", "Client Height 99"}));

    host.calls.clear();
    // Turning sending off only disables the controls; later changes are stored in Geometry but not
    // sent.
    a.SendSizeToDisplayCBClick(false);
    a.geometryChanged(ClientGeometryField::Width, 302);
    EXPECT_EQ(host.calls, QStringList{"<enabled 0>"});
    EXPECT_EQ(a.Geometry.Width, 302);

    host.calls.clear();
    // Turning sending on again sends no geometry; showing the picture resets the project and then
    // sends all 58 commands from the stored geometry, so Width 302 lands at index 5.
    a.SendSizeToDisplayCBClick(true);
    a.ShowTestCBClick(true);
    ASSERT_EQ(host.calls.size(), 2 + 58);
    EXPECT_EQ(host.calls[0], "<enabled 1>");
    EXPECT_EQ(host.calls[1], "<reset project>");
    EXPECT_EQ(host.calls[2], "Client Clear");
    EXPECT_EQ(host.calls[5], "Client Width 302");
    // While the picture is shown a change sends the whole picture again.
    host.calls.clear();
    a.geometryChanged(ClientGeometryField::Height, 200);
    EXPECT_EQ(host.calls, testPictureCommands({-1920, 5, 302, 200}));
    host.calls.clear();
    // Hiding the picture clears the client and activates the project again.
    a.ShowTestCBClick(false);
    EXPECT_EQ(host.calls, (QStringList{"Client Clear", "<project>"}));
}

TEST(ClientAdjustment, IdentifyLabels) {
    DesignBindings b;
    // An all-zero entry counts as unbound and gets the text T plus its index; a label with content
    // gets its bare index and is made visible. Labels 0 to 3 give one command each, so mid(4)
    // starts at label 4.
    b.DesignLabelTable[4] = {0, 0, 0, 0};
    b.DesignLabelTable[5] = {0, 58, 6, 0};
    b.MaxLabelIndex = 5;
    const QStringList commands = identifyLabelCommands(b);
    EXPECT_EQ(commands.mid(4), (QStringList{"Label 4 Text T4", "Label 5 Text 5", "Label 5 Visible 1"}));
    EXPECT_EQ(commands.first(), "Label 0 Text T0");
    // The range includes MaxLabelIndex, so 0 still yields label 0.
    b.MaxLabelIndex = 0;
    EXPECT_EQ(identifyLabelCommands(b), QStringList{"Label 0 Text T0"});
}

TEST(ClientAdjustment, BrightnessIsSentStoredAndKeptPerClockState) {
    Host host;
    BrightnessState brightness;
    ClientAdjustment a(host, brightness);
    // The value goes into the field for the current clock state and into the settings;
    // BrightnessRunning keeps its starting 255.
    a.BrightnessTBChange(100);
    EXPECT_EQ(host.calls, QStringList{"Client Brightness 100"});
    EXPECT_EQ(brightness.BrightnessNotRunning, 100);
    EXPECT_EQ(brightness.BrightnessRunning, 255);
    // A default of -1 makes a missing settings entry fail the check.
    EXPECT_EQ(TRegTools().ReadInteger(settingsKeyPath(SettingsKey::Settings), "Client Brightness", -1), 100);
    brightness.ClockRunning = true;
    // 300 is sent and kept as 255.
    a.BrightnessTBChange(300);
    EXPECT_EQ(host.calls.last(), "Client Brightness 255");
    EXPECT_EQ(brightness.BrightnessRunning, 255);
    a.BrightnessTBChange(7);
    EXPECT_EQ(brightness.BrightnessRunning, 7);
    EXPECT_EQ(brightness.BrightnessNotRunning, 100);
    // The settings hold the last value, whichever clock state stored it.
    EXPECT_EQ(TRegTools().ReadInteger(settingsKeyPath(SettingsKey::Settings), "Client Brightness", -1), 7);
}
