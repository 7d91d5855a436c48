// The Edit menu's "&Language" command of the program VXQDesigner, driven
// through real X input (XTest, by xdotool) on an X server of its own (Xvfb):
// the menu opened by its access keys, the language file's path typed into
// the file dialog, and the editor, reloaded in the new language, still adds
// and saves a label and closes without a question.
#include "common/language_file.h"
#include "designer/designer_forms.h"
#include "designer/designer_language_forms.h"
#include "platform/registry.h"
#include "tests/designer/binary/designer_process.h"
#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

using vistrel::platform::Registry;
using vistrel::platform::RegistryRoot;
using vistrel::test::waitUntil;

namespace {

using namespace vistrel::test::designer;

const QByteArray kGermanTitle = QByteArrayLiteral("Gestalter V" VISTREL_VERSION);

// The editor's English language file, written from forms created in this
// process, with the main form's caption and the Edit menu's caption changed.
bool writeGermanLanguageFile(const QString& path) {
    QStringList lines;
    {
        vistrel::designer::DesignerForms forms;
        lines = vistrel::designer::designerEnglishLanguageLines(forms);
    }
    if (lines.size() <= 51 || lines[31] != QStringLiteral("Vistrel Designer ") || lines[51] != QStringLiteral("&Edit"))
        return false;
    lines[31] = QStringLiteral("Gestalter");
    lines[51] = QStringLiteral("&Bearbeiten");
    vistrel::common::writeLanguageFile(path, lines);
    return QFile::exists(path);
}

class DesignerLanguageBinary : public DesignerOnX {
protected:
    DesignerLanguageBinary() : DesignerOnX("language") {}
    void SetUp() override {
        DesignerOnX::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        languageFile = root + "/Deutsch.lng";
        ASSERT_TRUE(QDir::setCurrent(root + "/start"));
        ASSERT_TRUE(writeGermanLanguageFile(languageFile));
        // The forms created for the file stored settings of their own: the
        // editor starts from the seeded ones, without a language file.
        seedSettings();
    }

    // The Edit menu opened by menuKey and its "&Language" item chosen by its
    // access key: true once the file dialog shows. The first key may reach
    // the window before it is active: sent again until the dialog shows
    // (bounded). Without a window manager nobody gives the new dialog the
    // input focus in time for the keys that follow: the test gives it.
    bool openLanguageDialog(const char* menuKey) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!xdotool({"key", menuKey}) || !xdotool({"key", "l"}))
                return false;
            xcb_window_t dialog = 0;
            if (waitUntil([&] { return (dialog = x->windowNamed("Open")) != 0; }, 3000))
                return focus(dialog); // keys typed now reach its name field
        }
        return false;
    }

    // The file dialog closed by key; a completion list over its name field
    // may take the first press: pressed again while the dialog is there
    // (bounded).
    bool closeDialogWith(const char* key) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!xdotool({"key", key}))
                return false;
            if (waitUntil([&] { return x->windowNamed("Open") == 0; }, 2000))
                return true;
        }
        return false;
    }

    QString languageFile;
};

} // namespace

TEST_F(DesignerLanguageBinary, LoadsALanguageFileChosenThroughTheEditMenuAndKeepsWorking) {
    QElapsedTimer clock;
    clock.start();
    // The design's file on the command line: the reload opens it again and
    // Save (F2) writes to it without a dialog.
    const QString design = root + "/work/Language.txt";
    QFile seed(design);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write("Client Clear\r\n");
    seed.close();
    ASSERT_TRUE(startEditor({design}));
    const xcb_window_t window = waitForWindow(kTitle);
    ASSERT_NE(window, 0u) << "no window named " << kTitle.constData();
    ASSERT_TRUE(focus(window));

    // Alt+E opens the Edit menu, L chooses "&Language"; the file dialog
    // opens with its file name field focused.
    ASSERT_TRUE(openLanguageDialog("alt+e"));
    // The field's text is selected first, so the path replaces what a
    // repeated key may have typed there; Return accepts it.
    ASSERT_TRUE(xdotool({"key", "ctrl+a"}));
    ASSERT_TRUE(xdotool({"type", "--delay", "2", languageFile}));
    ASSERT_TRUE(closeDialogWith("Return")) << "the file dialog stayed";

    ASSERT_EQ(waitForWindow(kGermanTitle), window) << "the title did not change";
    EXPECT_EQ(Registry::readString(RegistryRoot::CurrentUser, kFiles, "Load Language File"), languageFile);

    // With no window manager the input focus falls back to the screen each
    // time a dialog goes: the window is given it again, as a window manager
    // gives it back. The Edit menu now opens by the access key of its new
    // caption; Escape leaves the dialog without a choice.
    ASSERT_TRUE(focus(window));
    ASSERT_TRUE(openLanguageDialog("alt+b")) << "no Edit menu on Alt+B";
    ASSERT_TRUE(closeDialogWith("Escape")) << "the file dialog stayed";
    ASSERT_TRUE(focus(window));
    // Reloaded, the editor adds a label from its Add menu (its first item)
    // and F2 writes the design with it.
    ASSERT_TRUE(xdotool({"key", "alt+a"}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(xdotool({"key", "F2"}));
    EXPECT_TRUE(waitUntil([&] { return contents(design).contains("Label 0 Visible 1"); }, vistrel::test::HangMs))
        << contents(design).constData();

    expectEndsWithoutAQuestion();
    std::printf("[ figure ] language command through real input: %lld ms\n", clock.elapsed());
}
