// The editor started on a settings store it cannot write and that lacks
// the editor's values: it builds every form, shows its window, works with
// the values it read and says once that its settings cannot be saved.
#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "designer/new_design_dialog.h"
#include "display/evaluation.h"
#include "platform/registry.h"
#include "tests/designer/editor_forms.h"
#include "tests/designer/settings_faults.h"
#include "tests/support/event_loop.h"
#include "tests/support/message_recorder.h"
#include "tests/support/read_only_file.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vistrel::designer {
namespace {

using platform::Registry;

using test::Fault;
using test::FaultCase;

class EditorOnUnwritableSettings : public ::testing::TestWithParam<FaultCase>, protected test::EditorForms {
protected:
    void SetUp() override {
        const QString file = Registry::settingsFilePath();
        const QString folder = QFileInfo(file).absolutePath();
        QFile::remove(file);
        ASSERT_TRUE(QDir().mkpath(folder));
        switch (GetParam().fault) {
        case Fault::FolderInPlace:
            ASSERT_TRUE(QDir().mkpath(file));
            break;
        case Fault::ReadOnlyFolder:
            // Root writes into any folder but an immutable one.
            m_readOnly = std::make_unique<vistrel::test::ReadOnlyFile>(folder);
            if (!m_readOnly->done())
                GTEST_SKIP() << "the settings folder cannot be made read-only here";
            break;
        case Fault::UnreadableFile:
            if (::geteuid() == 0)
                GTEST_SKIP() << "root reads every file (the editor's process test runs this case as another user)";
            writeFile(file, "Windows Registry Editor Version 5.00\r\n");
            ASSERT_TRUE(QFile::setPermissions(file, QFile::WriteOwner));
            break;
        }
    }
    void TearDown() override {
        forms.reset();
        m_readOnly.reset();
        const QString file = Registry::settingsFilePath();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QDir(file).removeRecursively();
    }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    int settingsReports() const {
        int n = 0;
        for (const auto& m : messages.messages)
            n += m.text.startsWith("Settings cannot be saved");
        return n;
    }

    vistrel::test::MessageRecorder messages;

private:
    std::unique_ptr<vistrel::test::ReadOnlyFile> m_readOnly;
};

TEST_P(EditorOnUnwritableSettings, ShowsItsWindowWorksAndReportsOnce) {
    ASSERT_NO_THROW(startEditor());
    ASSERT_NE(forms->NewDesign, nullptr) << "the dialogs were not all made";
    ASSERT_NE(forms->ChooseWorkDirForm, nullptr);
    EXPECT_TRUE(form()->isVisible());
    ASSERT_NE(form()->Evaluation, nullptr);
    // The values read (here: every default) are used.
    EXPECT_EQ(form()->canvas()->size(), QSize(792, 498));
    EXPECT_FALSE(forms->NewDesign->switches().SaveAsUnicode);

    // The editor works: an Add shows a label.
    form()->AddLabel->trigger();
    EXPECT_TRUE(form()->Evaluation->Labels[0]->visible());
    EXPECT_EQ(form()->NextLabel, 1);

    // Closing stores what it can, quietly.
    form()->Saved = true;
    EXPECT_TRUE(closeWindow());
    forms.reset();
    EXPECT_EQ(settingsReports(), 1);
    EXPECT_EQ(messages.messages.size(), 1u) << messages.messages.back().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, EditorOnUnwritableSettings, ::testing::ValuesIn(test::kFaultCases),
                         test::faultCaseName);

} // namespace
} // namespace vistrel::designer
