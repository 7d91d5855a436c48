// Unsaved work is never dropped unasked: Open, New and Clear Design on a
// design with unsaved changes ask the close question first. Yes saves the
// design and the command goes on, No drops the changes and the command goes
// on, Cancel ends the command with the design as it was.
#include "common/file_dialog.h"
#include "designer/form1.h"
#include "designer/new_design_dialog.h"
#include "display/evaluation.h"
#include "platform/message_box.h"
#include "tests/designer/editor_forms.h"
#include "tests/support/full_disk.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace vistrel::designer {
namespace {

using platform::IdCancel;
using platform::IdNo;
using platform::IdYes;
using vistrel::test::fileContents;

const QByteArray kDesignA = "Client Clear\r\nLabel 0 Text A\r\nLabel 0 Visible 1\r\n";
const QByteArray kDesignB = "Client Clear\r\nLabel 0 Text B\r\nLabel 0 Visible 1\r\n";

enum class Command { Open, New, Clear };

const char* nameOf(Command c) {
    switch (c) {
    case Command::Open: return "Open";
    case Command::New: return "New";
    case Command::Clear: break;
    }
    return "Clear Design";
}

class UnsavedDesign : public ::testing::Test, protected test::EditorForms {
protected:
    void SetUp() override {
        static int run = 0;
        work = vistrel::test::testRoot() + QStringLiteral("/unsaved%1").arg(++run);
        ASSERT_NO_FATAL_FAILURE(startEditorIn(work));
        designA = work + "/a.txt";
        designB = work + "/b.txt";
        write(designA, kDesignA);
        write(designB, kDesignB);
        // Every file dialog is recorded; Open chooses design B, Save as cancels.
        common::TFileDialog::setAnswerer([this](const common::TFileDialog& d) -> std::optional<QString> {
            fileDialogs << d.name();
            if (d.name() == "OpenDesignDlg")
                return designB;
            return std::nullopt;
        });
    }
    void TearDown() override {
        common::TFileDialog::setAnswerer({});
        forms.reset();
    }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    display::TEvaluation& model() const { return *form()->Evaluation; }
    bool shown(int label) const { return model().Labels[std::size_t(label)]->visible(); }

    // Design A opened (as saved), then a label added: a change not saved.
    void changeDesignA() {
        form()->OpenDesignFile(designA);
        form()->Saved = true;
        form()->AddLabelClick();
        ASSERT_TRUE(shown(1));
        ASSERT_FALSE(form()->Saved);
    }

    // Runs the command from its menu item; New's dialog is cancelled.
    // Returns whether the command's own dialog was shown.
    bool run(Command c) {
        fileDialogs.clear();
        bool newDialog = false;
        QTimer::singleShot(0, form(), [&] {
            if (QApplication::activeModalWidget() == forms->NewDesign) {
                newDialog = true;
                forms->NewDesign->done(2);
            }
        });
        switch (c) {
        case Command::Open: form()->Open1->trigger(); break;
        case Command::New: form()->New1->trigger(); break;
        case Command::Clear: form()->ClearDesign1->trigger(); break;
        }
        QCoreApplication::processEvents(); // the check above has run
        switch (c) {
        case Command::Open: return fileDialogs.contains("OpenDesignDlg");
        case Command::New: return newDialog;
        case Command::Clear: break;
        }
        return true; // no dialog of its own
    }

    vistrel::test::MessageRecorder messages;
    QString work, designA, designB;
    QStringList fileDialogs;
};

TEST_F(UnsavedDesign, OpenNewAndClearDesignAskTheCloseQuestionFirst) {
    for (Command c : {Command::Open, Command::New, Command::Clear}) {
        for (int answer : {IdCancel, IdNo, IdYes}) {
            SCOPED_TRACE(std::string(nameOf(c)) + ", answer " + std::to_string(answer));
            write(designA, kDesignA);
            ASSERT_NO_FATAL_FAILURE(changeDesignA());
            messages.messages.clear();
            messages.setAnswer(answer);
            const bool dialog = run(c);

            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "Design not saved, save now?");
            EXPECT_EQ(messages.messages[0].caption, "Save File");
            EXPECT_EQ(messages.messages[0].flags, 35u);
            if (answer == IdCancel) {
                // The command ends: no dialog, the design as it was.
                if (c != Command::Clear) {
                    EXPECT_FALSE(dialog);
                }
                EXPECT_TRUE(shown(1));
                EXPECT_FALSE(form()->Saved);
                EXPECT_EQ(fileContents(designA), kDesignA);
                continue;
            }
            EXPECT_TRUE(dialog);
            // Yes saved design A with the change; No left its file alone.
            EXPECT_EQ(fileContents(designA).contains("Label 1 Visible 1"), answer == IdYes);
            EXPECT_FALSE(shown(1));
            if (c == Command::Open)
                EXPECT_EQ(model().Labels[0]->caption(), "B");
            else
                EXPECT_FALSE(shown(0));
            // The changes are saved or given up: nothing is left to ask about.
            EXPECT_TRUE(form()->Saved);
        }
    }
}

TEST_F(UnsavedDesign, ASavedDesignIsNotAskedAbout) {
    for (Command c : {Command::Open, Command::New, Command::Clear}) {
        SCOPED_TRACE(nameOf(c));
        form()->OpenDesignFile(designA);
        form()->Saved = true;
        messages.messages.clear();
        EXPECT_TRUE(run(c));
        EXPECT_TRUE(messages.messages.empty());
    }
}

// Yes, but the design could not be saved (it has no file and its Save as
// dialog was cancelled): the command ends and nothing is lost.
TEST_F(UnsavedDesign, YesWithoutASaveEndsTheCommand) {
    form()->AddLabelClick();
    ASSERT_FALSE(form()->Saved);
    messages.setAnswer(IdYes);
    for (Command c : {Command::Open, Command::New, Command::Clear}) {
        SCOPED_TRACE(nameOf(c));
        messages.messages.clear();
        run(c);
        EXPECT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(fileDialogs, QStringList{"SaveDesignDlg"});
        EXPECT_TRUE(shown(0));
        EXPECT_FALSE(form()->Saved);
    }
}

} // namespace
} // namespace vistrel::designer
