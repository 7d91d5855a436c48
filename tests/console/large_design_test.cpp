// Designs far larger than the editor writes, up to the size limit of a
// design file, activated on the form: read once, shown in the Manual Control
// memo only in part (and then sent and saved whole), and on the displays
// with their bound labels within a second or so.
#include "console/core/console_run.h"
#include "console/core/script_memo_text.h"
#include "platform/regular_file.h"
#include "tests/console/console_fixture.h"
#include "tests/support/file_opens.h"
#include "tests/support/sanitizer.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>

namespace vistrel::test {

using console::ScriptMemoLines;

namespace {

QStringList memoBlocks(const QPlainTextEdit* memo) {
    QStringList blocks;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        blocks << b.text();
    return blocks;
}

} // namespace

class LargeDesign : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        seed(kSettingsKey, "Show manual control", 1);
    }
    // The design as the project of slot 7 and its only entry.
    void project(const QString& design) {
        writeFile("large.dcp", projectLines({design}));
        seed(kFilesKey, "Project File Name 7", "large.dcp");
    }
};

TEST_F(LargeDesign, AnActivationReadsTheDesignOnce) {
    const QString path = writeFile("Designs/d.txt", {"Client Clear", "Label 3 Text 12", "Label 3 Settings 0 96 0 0"});
    project("Designs/d.txt");
    startAndShow();
    sent();
    FileOpens opens(path);
    ASSERT_TRUE(opens.watching());
    form->Project[7]->setChecked(true);
    EXPECT_EQ(sent(), (QStringList{"Client File Designs/d.txt", "Label 3 Visible 0"}));
    EXPECT_EQ(opens.count(), 1);
    // The sender's cache was primed all the same.
    form->SendDisplayCommand("Label 3 Text 12");
    EXPECT_EQ(sent(), QStringList{});
}

// A script of more lines than the memo shows: the memo holds its first
// lines and a last line that says so, and cannot be edited; Send Script
// and Save take every line. Another script in the memo makes it the script
// again.
TEST_F(LargeDesign, AScriptBeyondTheMemosBoundsIsShownInPartAndSentAndSavedWhole) {
    QStringList design{"Client Clear"};
    for (int n = 0; n < ScriptMemoLines + 10000; ++n)
        design << QStringLiteral("Label 3 Text same");
    design << "Label 140 Settings 0 58 6 0" << QString::fromUtf8("Label 4 Text end Ä");
    writeFile("Designs/big.txt", design);
    project("Designs/big.txt");
    startAndShow();
    form->PageControl1->setCurrentWidget(form->ManualControl);
    sent();
    form->Project[7]->setChecked(true);
    EXPECT_EQ(sent(), QStringList{"Client File Designs/big.txt"});
    EXPECT_EQ(run().bindings.MaxLabelIndex, 140);

    const QStringList blocks = memoBlocks(form->Script);
    ASSERT_EQ(blocks.size(), ScriptMemoLines + 1);
    EXPECT_EQ(blocks.mid(0, ScriptMemoLines), design.mid(0, ScriptMemoLines));
    EXPECT_TRUE(blocks.last().startsWith(
        QStringLiteral("… the script is shown in part (%1 of %2 lines)").arg(ScriptMemoLines).arg(design.size())));
    EXPECT_TRUE(form->Script->isReadOnly());
    const QString shown = form->Script->toPlainText();
    common::TColorDialog::setAnswerer([] { return std::optional<qint32>(255); });
    form->Color->click();
    common::TColorDialog::setAnswerer({});
    EXPECT_EQ(form->Script->toPlainText(), shown);

    console::ClearLabelTables(run().bindings);
    form->SendScript->click();
    EXPECT_EQ(sent(), (QStringList{"Client Clear", "Label 3 Text same", QString::fromUtf8("Label 4 Text end Ä")}));
    EXPECT_EQ(run().bindings.MaxLabelIndex, 140);
    EXPECT_EQ(run().bindings.DesignLabelTable[140], (console::LabelSettings{0, 58, 6, 0}));

    files.queue.push_back(work + "saved.txt");
    form->SaveToFile->click();
    QFile saved(work + "saved.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(2) == QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(platform::readLines(work + "saved.txt"), design);

    // A file within the bounds: the memo is the script again.
    writeFile("small.txt", {"Label 5 Text five"});
    files.queue.push_back(work + "small.txt");
    form->LoadFile->click();
    EXPECT_FALSE(form->Script->isReadOnly());
    EXPECT_EQ(form->Script->toPlainText(), "Label 5 Text five");
    form->SendScript->click();
    EXPECT_EQ(sent(), QStringList{"Label 5 Text five"});
    // So is a memo that is changed from outside after a part was shown.
    form->ActivateDesign(0);
    ASSERT_TRUE(form->Script->isReadOnly());
    form->Script->setPlainText("Label 6 Text six");
    EXPECT_FALSE(form->Script->isReadOnly());
    sent();
    form->SendScript->click();
    EXPECT_EQ(sent(), QStringList{"Label 6 Text six"});
}

// 16 MiB of clears and visible lines ending with a reaction-time label: its
// hide, the first label command, follows at once (it took five seconds and
// more when the whole design filled the memo, was read twice and every clear
// stopped 1,225 timers: some eight times as long as reading the file's
// lines; now about as long as that reading).
TEST_F(LargeDesign, TheFirstLabelOfADesignAtTheSizeLimitFollowsSoon) {
    const QByteArray unit = "x Visible\r\nLabel 7 Visible 1\r\nClient Clear\r\n";
    const QByteArray tail = "Label 3 Settings 0 96 0 0\r\n";
    QByteArray bytes;
    bytes.reserve(platform::FileSizeLimit::Design);
    while (bytes.size() + unit.size() + tail.size() <= platform::FileSizeLimit::Design)
        bytes += unit;
    bytes += tail;
    writeBytes("Designs/limit.txt", bytes);
    bytes.clear();
    bytes.squeeze();
    project("Designs/limit.txt");
    startAndShow();
    form->PageControl1->setCurrentWidget(form->ManualControl);
    sent();
    QElapsedTimer clock;
    clock.start();
    form->Project[7]->setChecked(true);
    QStringList got;
    ASSERT_TRUE(pumpUntil(
        [&] {
            got = recorder.texts();
            return got.contains("Label 3 Visible 0");
        },
        60000));
    const qint64 firstLabel = clock.elapsed();
    // Against the time to read the file's lines once, in the same run, so
    // that the bound holds on a machine of any speed and load.
    clock.restart();
    EXPECT_GT(platform::readLines(work + "Designs/limit.txt").size(), 1000000);
    const qint64 reading = std::max<qint64>(clock.elapsed(), 1);
    std::printf("first label after %lld ms; the file's lines read in %lld ms\n", static_cast<long long>(firstLabel),
                static_cast<long long>(reading));
#ifdef VISTREL_ASAN
    // The sanitizer checks every access, the console's far more of them
    // than the reading's: some two and a half times the reading here.
    EXPECT_LT(firstLabel, 10 * reading);
#else
    EXPECT_LT(firstLabel, 4 * reading);
#endif
    EXPECT_EQ(got, (QStringList{"Client File Designs/limit.txt", "Label 3 Visible 0"}));
    EXPECT_EQ(form->Script->document()->blockCount(), ScriptMemoLines + 1);
}

} // namespace vistrel::test
