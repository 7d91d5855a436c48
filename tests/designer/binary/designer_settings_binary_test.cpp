// The program VXQDesigner, run as an ordinary user ("nobody", since root
// reads and writes every file), on a settings store it can neither write
// nor read its values from: a read-only settings folder, a settings file it
// may not read, a folder in place of the file. It shows its window, works
// (real X input adds a label, F2 saves the design) and says once that its
// settings cannot be saved.
#include "tests/designer/binary/designer_process.h"
#include "tests/designer/settings_faults.h"
#include "tests/support/qt_print.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using vistrel::test::waitUntil;

namespace {

using namespace vistrel::test::designer;

constexpr uid_t kNobody = 65534;

using vistrel::designer::test::Fault;
using vistrel::designer::test::FaultCase;

class DesignerSettingsBinary : public DesignerOnX, public ::testing::WithParamInterface<FaultCase> {
protected:
    DesignerSettingsBinary() : DesignerOnX("settings") {}

    void SetUp() override {
        if (::geteuid() != 0 || !QFile::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "needs root and setpriv to run the editor as another user";
        DesignerOnX::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The other user reaches the test's folders and owns its own.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
        ASSERT_TRUE(QFile::setPermissions(vistrel::test::testRoot(), open));
        ASSERT_TRUE(QFile::setPermissions(root, open));
        const QString settings = root + "/config/ZELK-TIMING";
        for (const char* folder : {"/config/ZELK-TIMING", "/data", "/runtime", "/home"})
            ASSERT_TRUE(QDir().mkpath(root + folder));
        ASSERT_TRUE(writeFile(root + "/start/d.txt", "Client Clear\r\n"));
        ASSERT_TRUE(writeFile(messageLog(), ""));
        for (const QString& path : {root + "/config", settings, root + "/data", root + "/runtime", root + "/home",
                                    root + "/start", root + "/start/d.txt", messageLog()})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0) << path.toStdString();
        QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        switch (GetParam().fault) {
        case Fault::ReadOnlyFolder:
            ASSERT_TRUE(QFile::setPermissions(settings,
                                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
            break;
        case Fault::UnreadableFile:
            ASSERT_TRUE(writeFile(settings + "/Vistrel.reg", "Windows Registry Editor Version 5.00\r\n"));
            ASSERT_EQ(::chown(QFile::encodeName(settings + "/Vistrel.reg").constData(), kNobody, kNobody), 0);
            ASSERT_TRUE(QFile::setPermissions(settings + "/Vistrel.reg", QFile::Permissions()));
            break;
        case Fault::FolderInPlace:
            ASSERT_TRUE(QDir().mkpath(settings + "/Vistrel.reg"));
            break;
        }
    }

    // The editor as "nobody", with the settings folders of this test.
    bool startAsNobody(const QStringList& arguments) {
        QProcessEnvironment env = environment();
        env.insert("XDG_CONFIG_HOME", root + "/config");
        env.insert("XDG_DATA_HOME", root + "/data");
        env.insert("XDG_RUNTIME_DIR", root + "/runtime");
        env.insert("HOME", root + "/home");
        editor.setProcessEnvironment(env);
        editor.setWorkingDirectory(root + "/start");
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start("/usr/bin/setpriv",
                     QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", VXQDESIGNER_PATH} + arguments);
        return editor.waitForStarted(10000);
    }
};

} // namespace

TEST_P(DesignerSettingsBinary, ShowsItsWindowWorksAndSaysOnceThatSettingsCannotBeSaved) {
    ASSERT_TRUE(startAsNobody({"d.txt"}));
    const xcb_window_t window = waitForWindow(kTitle);
    ASSERT_NE(window, 0u) << "no window; the editor ended with " << editor.exitCode() << ", boxes:\n"
                          << contents(messageLog()).toStdString();

    // Add Label, then F2 writes the design with the label into its file.
    const QString design = root + "/start/d.txt";
    ASSERT_TRUE(focus(window) && xdotool({"key", "ctrl+l"}) && xdotool({"key", "F2"}));
    EXPECT_TRUE(waitUntil([&] { return contents(design).contains("Label 0 Visible 1\r\n"); }, 10000))
        << contents(design).toStdString();

    // Saved, so SIGTERM closes it without a question.
    editor.terminate();
    ASSERT_TRUE(editor.waitForFinished(10000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
    QList<QByteArray> boxes = contents(messageLog()).split('\n');
    boxes.removeAll(QByteArray());
    ASSERT_EQ(boxes.size(), 1) << contents(messageLog()).toStdString();
    EXPECT_TRUE(boxes[0].contains("Settings cannot be saved")) << boxes[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, DesignerSettingsBinary, ::testing::ValuesIn(vistrel::designer::test::kFaultCases),
                         vistrel::designer::test::faultCaseName);
