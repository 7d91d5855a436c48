// "Save Project" and the roster's save at closing on a full disk: the
// failure reaches the operator through the form's own boxes and the file
// on disk keeps what it held.
#include "tests/console/console_fixture.h"
#include "tests/support/full_disk.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vistrel::test {
namespace {

class FullDiskForms : public ConsoleTest {};

TEST_F(FullDiskForms, SaveProjectSaysSoAndKeepsTheFile) {
    writeFile("Designs/a.txt", {"Label 1 Text a"});
    writeFile("p.dcp", projectLines({"Designs/a.txt"}));
    seed(kFilesKey, "Project File Name 1", "p.dcp");
    startAndShow();
    form->Project[1]->setChecked(true);
    // The old project is written before the fill so the target exists with known bytes, and `old`
    // can later show the failed save left them untouched.
    FullDisk disk;
    const QString target = disk.path(QStringLiteral("out.dcp"));
    platform::writeLines(target, {"Design 0 FileName old.txt"}, platform::TextEncoding::Utf16Bom);
    const QByteArray old = fileContents(target);
    disk.fill();
    boxes.messages.clear();
    // The file dialog's queued answer picks the target for "Save Project".
    files.queue.push_back(target);
    form->SaveProjectFile->click();
    // The disk is freed before the assertions, since an ASSERT would return before reaching this
    // line.
    disk.release();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains(target)) << boxes.messages[0].text.toStdString();
    EXPECT_EQ(fileContents(target), old);
    // The slot still names p.dcp, so the failed save did not switch the project to the new file.
    EXPECT_EQ(form->ProjectFile[1]->text(), "p.dcp");
    // Only out.dcp is left on the disk, so the failed save left no other file there.
    EXPECT_EQ(disk.entries(), QStringList{"out.dcp"});
}

TEST_F(FullDiskForms, ClosingWithSaveAsksAgainAndSavesOnceThereIsRoom) {
    startAndShow();
    FullDisk disk;
    const QString path = disk.path(QStringLiteral("Teams.ply"));
    files.queue.push_back(path);
    form->SaveData->click();
    const QByteArray saved = fileContents(path);
    ASSERT_FALSE(saved.isEmpty());
    form->GuestNameE[1]->setText("Okafor");
    // The edit marks the data changed, so closing asks whether to save.
    ASSERT_TRUE(form->DataChanged);
    disk.fill();

    // Every question answered Yes; the question after the failure frees
    // the disk first.
    QStringList asked;
    QByteArray atTheRetry;
    const auto previous = platform::setMessageBoxAnswerer([&](const QString&, const QString& text, unsigned flags) {
        asked << text;
        // After ten questions the answerer says No, so a close that keeps asking ends.
        if (asked.size() > 10)
            return platform::IdNo;
        // When the previous question was the retry prompt and this one is a Yes/No box, the file
        // is read before the disk is freed, so `atTheRetry` holds what the failed attempt left.
        if (asked.size() >= 2 && asked[asked.size() - 2] == "Could not save data. Try again?" &&
            (flags & platform::MbYesNo)) {
            atTheRetry = fileContents(path);
            disk.release();
        }
        return platform::IdYes;
    });
    form->close();
    platform::setMessageBoxAnswerer(previous);

    EXPECT_TRUE(asked.contains("Could not save data. Try again?")) << asked.join(" | ").toStdString();
    EXPECT_EQ(atTheRetry, saved) << "the failed save changed the file";
    const QByteArray last = fileContents(path);
    // "Okafor" as UTF-16 code units: six characters of two bytes each give 12 bytes.
    EXPECT_TRUE(last.contains(QByteArray::fromRawData(reinterpret_cast<const char*>(u"Okafor"), 12)));
    EXPECT_EQ(disk.entries(), QStringList{"Teams.ply"});
}

} // namespace
} // namespace vistrel::test
