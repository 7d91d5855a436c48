// Construction, clearing with the presets, destruction and deactivation.
#include "tests/display/evaluation_fixture.h"

#include "display/colors.h"
#include "display/presets.h"
#include "common/regtools.h"
#include "platform/registry.h"

#include <QApplication>
#include <QFile>
#include <QMediaPlayer>
#include "display/video_panel.h"

using namespace vistrel::display;
using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
using vistrel::test::ClientPreValues;
using vistrel::test::EvaluationTest;

// The expected positions are four times the object's index: label 7 sits at (28, 28), shape 99 at
// left 396 and image 24 at top 96, while caption and hint both start out as the name.
TEST_F(EvaluationTest, ConstructionNamesAndStacksTheObjects) {
    TSLabel* l = label(7);
    EXPECT_EQ(l->name(), "Label7");
    EXPECT_EQ(l->caption(), "Label7");
    EXPECT_FALSE(l->visible());
    EXPECT_EQ(l->left(), 28);
    EXPECT_EQ(l->top(), 28);
    EXPECT_EQ(l->hint(), "Label7");
    EXPECT_FALSE(l->showHint());
    EXPECT_EQ(model->Shapes[99]->name(), "Shape99");
    EXPECT_EQ(model->Shapes[99]->left(), 396);
    EXPECT_EQ(model->Images[24]->name(), "Image24");
    EXPECT_EQ(model->Images[24]->top(), 96);
    EXPECT_EQ(model->Images[24]->GetReloadTime(), 0);
    EXPECT_TRUE(model->Images[24]->stretch());
    EXPECT_FALSE(model->Images[24]->autoSize());
    // The count equals labels plus shapes plus images, so the video panel, though a child of the
    // surface, is not among its controls.
    EXPECT_EQ(surface->controls().size(), LabelCount + ShapeCount + ImageCount);
    EXPECT_EQ(surface->color(), 0);
    EXPECT_FALSE(model->hasWebBrowser());
    ASSERT_NE(model->VideoPanel, nullptr);
    EXPECT_EQ(model->VideoPanel->parentWidget(), surface.get());
    EXPECT_TRUE(model->VideoPanel->isHidden());
    // The box has no parent widget, so nothing on the form deletes it; the model's own box is
    // freed with the model, as AProgramsOwnBoxIsNotFreed checks.
    ASSERT_TRUE(model->AlwaysOnTopCB);
    EXPECT_EQ(model->AlwaysOnTopCB->parent(), nullptr);
    EXPECT_FALSE(model->AlwaysOnTopCB->isChecked());
}

// The fifteen integers below and the font name make sixteen values that the fixture's setup has
// written to the settings; 16777215 is 0xFFFFFF, white in the display's colour numbers.
TEST_F(EvaluationTest, AllSixteenPresetsAreWrittenWithDefaults) {
    struct Value {
        const char* name;
        qint32 def;
    };
    const Value ints[] = {{"Client Color", 0},         {"Client Transparent Color", 16777215},
                          {"Client Transparent", 0},   {"Label AutoSize", 1},
                          {"Label Font Charset", 1},   {"Label Font Color", clWindowText},
                          {"Label Font Size", 8},      {"Label Font Bold", 0},
                          {"Label Font Italic", 0},    {"Label Font Underline", 0},
                          {"Label Font Strikeout", 0}, {"Label Transparent", 0},
                          {"Image AutoSize", 0},       {"Image Stretch", 1},
                          {"Image Transparent", 0}};
    // Streaming the name makes a failure report which preset was wrong.
    for (const Value& v : ints)
        EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, ClientPreValues, v.name), v.def) << v.name;
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, ClientPreValues, "Label Font Name"), "Arial");
}

// Writing presets changes nothing on the display by itself; only a clear, by command or by calling
// ClearDisplay, reads them and applies them to every label and the form colour.
TEST_F(EvaluationTest, PresetsApplyAtTheNextClear) {
    TRegTools reg;
    reg.WriteInteger(ClientPreValues, "Label Font Bold", 1);
    reg.WriteInteger(ClientPreValues, "Label Font Size", 20);
    reg.WriteInteger(ClientPreValues, "Client Color", 255);
    reg.WriteString(ClientPreValues, "Label Font Name", "Courier New");
    // Checked before the clear to show that the written presets have not yet reached the labels.
    for (int n = 0; n < LabelCount; ++n)
        ASSERT_FALSE(label(n)->font().bold);
    EXPECT_EQ(run("Client Clear"), 0);
    for (int n = 0; n < LabelCount; ++n) {
        ASSERT_TRUE(label(n)->font().bold) << n;
        ASSERT_EQ(label(n)->font().size, 20);
        ASSERT_EQ(label(n)->font().name, "Courier New");
    }
    EXPECT_EQ(surface->color(), 255);
    // Turning bold back off shows that each clear reads the presets again rather than keeping the
    // first values it saw.
    reg.WriteInteger(ClientPreValues, "Label Font Bold", 0);
    model->ClearDisplay();
    for (int n = 0; n < LabelCount; ++n)
        ASSERT_FALSE(label(n)->font().bold) << n;
}

// A clear puts caption, visibility, alignment and position back to their start values, but leaves
// label background colour, the Content binding and shape brush and width as they were; an image's
// reload time goes back to 0.
TEST_F(EvaluationTest, ClearResetsPlacementButKeepsOtherState) {
    ASSERT_EQ(run("Label 7 Text Score"), 0);
    ASSERT_EQ(run("Label 7 X 500"), 0);
    ASSERT_EQ(run("Label 7 Visible 1"), 0);
    ASSERT_EQ(run("Label 7 Alignment Right"), 0);
    ASSERT_EQ(run("Label 7 Color 255"), 0);
    ASSERT_EQ(run("Shape 3 BColor 255"), 0);
    ASSERT_EQ(run("Shape 3 Width 200"), 0);
    ASSERT_EQ(run("Image 2 ReloadTime 500"), 0);
    // Set on the field directly, as no command for it is used here.
    label(7)->Content = 55;
    ASSERT_EQ(run("Client Clear"), 0);
    EXPECT_EQ(label(7)->caption(), "Label7");
    EXPECT_FALSE(label(7)->visible());
    EXPECT_EQ(label(7)->alignment(), TAlignment::Left);
    EXPECT_EQ(label(7)->left(), 28);
    EXPECT_EQ(label(7)->color(), 255); // background colour kept
    EXPECT_EQ(label(7)->Content, 55);  // bindings kept
    EXPECT_EQ(model->Shapes[3]->brush().color, 255);
    EXPECT_EQ(model->Shapes[3]->width(), 200);
    EXPECT_EQ(model->Images[2]->GetReloadTime(), 0);
}

// A preset of 2000000000 is cut down to 3000 rather than being passed through as a font size.
TEST_F(EvaluationTest, OutOfRangeFontSizePresetIsBounded) {
    TRegTools reg;
    reg.WriteInteger(ClientPreValues, "Label Font Size", 2000000000);
    model->ClearDisplay();
    EXPECT_EQ(label(0)->font().size, 3000);
}

// With fresh settings folders nothing is stored, so readPresets takes the label font from the
// given form font (Tahoma, 10), fills in the other defaults and writes them to the key.
TEST(Presets, ReadOnceGivesEveryValue) {
    // Presets of its own: the defaults are written here, not found.
    const vistrel::test::FreshSettingsFolders settings;
    TRegTools reg;
    const QString key = "Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues";
    TFontSpec formFont;
    formFont.name = "Tahoma";
    formFont.size = 10;
    const Presets p = readPresets(reg, key, formFont);
    EXPECT_EQ(p.labelFont.name, "Tahoma");
    EXPECT_EQ(p.labelFont.size, 10);
    EXPECT_TRUE(p.labelAutoSize);
    EXPECT_TRUE(p.imageStretch);
    EXPECT_EQ(p.clientTransparentColor, 16777215);
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, key, "Label Font Name"), "Tahoma");
    // Any non-zero integer reads as true: 7 gives an italic label font, here through the overload
    // without a form font.
    reg.WriteInteger(key, "Label Font Italic", 7);
    EXPECT_TRUE(readPresets(reg, key).labelFont.italic);
}

// ClientDeactivate acts only while the always-on-top box is checked; then it returns the window to
// normal, neither minimized nor maximized.
TEST_F(EvaluationTest, ClientDeactivateFollowsTheBox) {
    QWidget* window = surface->window();
    window->setWindowState(Qt::WindowMinimized);
    model->ClientDeactivate();
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized); // box unchecked: unchanged
    model->AlwaysOnTopCB->setChecked(true);
    model->ClientDeactivate();
    EXPECT_FALSE(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

// Sending the event does not restore the window by itself; the state changes only once
// processEvents lets the queued deactivation run.
TEST_F(EvaluationTest, DeactivationEventRunsClientDeactivateLater) {
    QWidget* window = surface->window();
    model->AlwaysOnTopCB->setChecked(true);
    window->setWindowState(Qt::WindowMaximized);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(surface.get(), &deactivate);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(EvaluationTest, DeactivationLeavesTheFocusWithTheOtherForm) {
    // The operator clicks the control form while "Always on top" is checked:
    // the display form is put back to normal, but the control form keeps the
    // focus so that it can be used.
    surface->show();
    controlForm->show();
    model->AlwaysOnTopCB->setChecked(true);
    surface->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), surface.get());
    surface->setWindowState(Qt::WindowMaximized);
    controlForm->activateWindow();
    // Several rounds of event processing let the activation change and the queued deactivation
    // both run before the active window is checked.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), controlForm.get());
    EXPECT_FALSE(surface->windowState() & Qt::WindowMaximized);
}

// A deactivation is still queued when the model is destroyed; neither it, a later deactivate event
// nor a resize may reach the gone model, and its controls, video panel and media players must have
// left the surface.
TEST_F(EvaluationTest, NothingReachesTheModelAfterItIsGone) {
    model->AlwaysOnTopCB->setChecked(true);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(surface.get(), &deactivate); // queues a deactivation
    model.reset();
    QCoreApplication::processEvents();
    QApplication::sendEvent(surface.get(), &deactivate);
    surface->resize(300, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(surface->controls().isEmpty());
    EXPECT_TRUE(surface->findChildren<vistrel::display::TVideoPanel*>().isEmpty());
    EXPECT_TRUE(surface->findChildren<QMediaPlayer*>().isEmpty());
}

// The model frees only the box it made: a box the program assigned survives the model's
// destruction, while the replaced original is still deleted.
TEST_F(EvaluationTest, AProgramsOwnBoxIsNotFreed) {
    auto programBox = std::make_unique<QCheckBox>();
    QPointer<QCheckBox> guard(programBox.get());
    QPointer<QCheckBox> ownBox(model->AlwaysOnTopCB);
    model->AlwaysOnTopCB = programBox.get();
    model.reset();
    EXPECT_FALSE(guard.isNull());
    EXPECT_TRUE(ownBox.isNull());
}

// With the surface destroyed first, a command that needs a label throws, ClearDisplay is a no-op
// and destroying the model must not delete the surface's children again.
TEST_F(EvaluationTest, TheFormMayGoFirst) {
    surface.reset(); // takes its children down
    EXPECT_THROW(run("Label 1 Text x"), std::exception);
    model->ClearDisplay(); // does nothing
    model.reset();         // frees nothing twice
}

// The box is deleted while the model still points at it; the command must still return 0 and
// neither it nor ClientDeactivate may touch the deleted box.
TEST_F(EvaluationTest, DeletedProgramBoxIsNotUsed) {
    auto programBox = std::make_unique<QCheckBox>();
    model->AlwaysOnTopCB = programBox.get();
    programBox.reset();
    EXPECT_EQ(run("Application AlwaysOnTop 1"), 0);
    model->ClientDeactivate();
}

// PresetReader keeps the values it read and reads the file again only when it has changed.
TEST(Presets, ReaderSeesEveryChangeOfTheSettingsFile) {
    // Presets of its own: the defaults are written here, not found.
    const vistrel::test::FreshSettingsFolders settings;
    TRegTools reg;
    const QString key = ClientPreValues;
    PresetReader reader;
    EXPECT_FALSE(reader.read(reg, key).labelFont.bold); // writes the defaults
    EXPECT_FALSE(reader.read(reg, key).labelFont.bold); // kept from here on
    EXPECT_FALSE(reader.read(reg, key).labelFont.bold);
    // Bold going from 0 to 1 leaves the file the same length, so the reader has to notice a change
    // that its size alone would not show.
    reg.WriteInteger(key, "Label Font Bold", 1); // same length in the file
    EXPECT_TRUE(reader.read(reg, key).labelFont.bold);
    EXPECT_TRUE(reader.read(reg, key).labelFont.bold);
    reg.WriteInteger(key, "Label Font Bold", 0);
    EXPECT_FALSE(reader.read(reg, key).labelFont.bold);

    // A value removed from the file by hand is written back at the next read.
    QFile file(Registry::settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    const qsizetype at = text.indexOf("\"Image Stretch\"");
    ASSERT_GE(at, 0);
    // Removes the whole line, newline included: if the name starts at offset 100 and the line's
    // newline is at 130, 31 bytes go.
    text.remove(at, text.indexOf('\n', at) - at + 1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    // Confirms that the settings layer no longer sees the value before the reader is asked again.
    ASSERT_FALSE(Registry::valueExists(RegistryRoot::CurrentUser, key, "Image Stretch"));
    // The missing value reads as its default, true, and is written back as 1.
    EXPECT_TRUE(reader.read(reg, key).imageStretch);
    EXPECT_EQ(Registry::readInteger(RegistryRoot::CurrentUser, key, "Image Stretch"), 1);

    // Another key or form font is read anew.
    TFontSpec font;
    font.name = "Verdana";
    // The reader was last used for ClientPreValues without a form font; a different key and the
    // Verdana font must give a fresh read, not the kept values.
    EXPECT_EQ(reader.read(reg, "Software\\ZELK-TIMING\\Vistrel\\Designer\\PreValues", font).labelFont.name, "Verdana");
}
