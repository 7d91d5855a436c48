// Bad files for each reader of the console: no regular file (a named pipe,
// an endless device, a folder, a socket) and files one byte over the limit
// of their kind. Each is refused at once as a file that cannot be read, and
// what was loaded stays.
#include "common/language_file.h"
#include "console/core/design_sequencer.h"
#include "console/core/insert_picture.h"
#include "console/core/project_file.h"
#include "console/core/project_loading.h"
#include "console/core/roster_file.h"
#include "platform/text_file.h"
#include "platform/timer.h"
#include "qstring_print.h"
#include "recording_host.h"
#include "tests/support/bad_files.h"
#include "tests/support/time_bounds.h"

#include <QElapsedTimer>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace vistrel::console;
namespace platform = vistrel::platform;
using platform::FileKind;
using vistrel::test::BadFile;
using vistrel::test::BadFiles;

namespace {

// The non-regular files and the oversized one of the kind.
QList<BadFile> badFilesOf(BadFiles& files, FileKind kind, const QString& suffix) {
    QList<BadFile> all = files.nonRegular(suffix);
    all.append({"one byte over the limit", files.oversized(kind, suffix)});
    return all;
}

// Reading fails with a FileError, and at once.
void expectUnreadable(const BadFile& file, const std::function<void()>& read) {
    SCOPED_TRACE(file.name);
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(read(), platform::FileError);
    EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
}

class RosterHost : public RosterFileHost {
public:
    QString answer;
    QStringList boxes;
    QString saveDialog(const QString&) override { return {}; }
    QString openDialog(const QString&) override { return answer; }
    int showMessageBox(const QString& text, const QString& caption, unsigned) override {
        boxes << caption + ": " + text;
        return platform::IdNo;
    }
};

class InsertHostRecorder : public InsertHost {
public:
    QStringList boxes;
    QStringList sent;
    QString folder;
    void send(const QString& command) override { sent << command; }
    int showMessageBox(const QString& text, const QString& caption, unsigned) override {
        boxes << caption + ": " + text;
        return 1;
    }
    bool slideshowChosen() const override { return true; }
    QString slideshowFolder() const override { return folder; }
};

} // namespace

TEST(ConsoleBadFiles, ProjectsAreRefusedAndTheRunningProjectStays) {
    BadFiles files;
    for (const BadFile& file : badFilesOf(files, FileKind::Project, ".dcp"))
        expectUnreadable(file, [&] { ReadProjectFile(file.path); });

    // Through the loading: the lines "Save Project" would write stay.
    ProjectState project;
    project.ProjectLines = QStringList{"Design 0 FileName a.txt"};
    DesignBindings bindings;
    ProjectHost host;
    for (const BadFile& file : badFilesOf(files, FileKind::Project, ".dcp")) {
        expectUnreadable(file, [&] { LoadProjectFile(project, bindings, file.path, files.folder(), {}, host); });
        EXPECT_EQ(project.ProjectLines, QStringList{"Design 0 FileName a.txt"}) << file.name;
    }
}

TEST(ConsoleBadFiles, RostersAreRefusedWithTheOpenBoxAndTheRosterStays) {
    BadFiles files;
    DesignBindings bindings;
    Roster roster{bindings, [](const QString&) {}};
    RosterHost host;
    RosterFiles rosterFiles{roster, host};
    roster.setText(RosterField::teamName(Team::Home), "Keep");
    for (const BadFile& file : badFilesOf(files, FileKind::Roster, ".ply")) {
        expectUnreadable(file, [&] { RosterFileContents::read(file.path); });
        if (QFileInfo(file.path).isDir())
            continue; // a folder is passed over as no roster file
        expectUnreadable(file, [&] { rosterFiles.LoadPlayerFile(file.path); });
        host.boxes.clear();
        host.answer = file.path;
        rosterFiles.OpenDataFileClick();
        EXPECT_EQ(host.boxes, QStringList{"Could not open data file!: Clear Data?"}) << file.name;
        EXPECT_EQ(roster.teamName(Team::Home), "Keep") << file.name;
    }
}

TEST(ConsoleBadFiles, LanguageFilesAreRefused) {
    BadFiles files;
    for (const BadFile& file : badFilesOf(files, FileKind::Language, ".lng"))
        expectUnreadable(file, [&] { vistrel::common::readLanguageFile(file.path); });
}

TEST(ConsoleBadFiles, DesignsAreNeitherReadNorSent) {
    BadFiles files;
    ProjectState project;
    DesignBindings bindings;
    LabelValueCache cache;
    FoulColours colours;
    vistrel::test::RecordingActivationHost host;
    DesignSequencer sequencer{project, bindings, cache, colours, host};
    sequencer.WorkDir = files.folder() + "/";
    for (const BadFile& file : files.nonRegular(".txt")) {
        project.DesignTable[0] = {file.path, 0, 0, 0, 0};
        QElapsedTimer clock;
        clock.start();
        sequencer.ActivateDesign(0); // as a missing design: nothing changes
        EXPECT_LT(clock.elapsed(), vistrel::test::HangMs) << file.name;
    }
    const QString over = files.oversized(FileKind::Design, ".txt");
    project.DesignTable[0] = {over, 0, 0, 0, 0};
    expectUnreadable({"one byte over the limit", over}, [&] { sequencer.ActivateDesign(0); });
    EXPECT_TRUE(host.sent.isEmpty());
}

TEST(ConsoleBadFiles, PicturesAreRefusedAndTheSlideshowStepsOverThemWithTheirErrors) {
    BadFiles files;
    InsertHostRecorder host;
    platform::Timer timer;
    InsertPicture insert{host, timer};
    insert.WorkDir = files.folder() + "/";
    for (const BadFile& file : badFilesOf(files, FileKind::Picture, ".png")) {
        SCOPED_TRACE(file.name);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(host.canReadPicture(file.path));
        host.boxes.clear();
        EXPECT_FALSE(insert.LoadInsertBClick(file.path));
        EXPECT_EQ(host.boxes, QStringList{"Insert: Could not load picture " + file.path});
        EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
    }

    // A folder of pictures where a pipe and a socket bear a picture's name:
    // each of them ends its step of the show with its error, at once, and
    // the real picture is shown at its own step.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(files.folder() + "/real.png"));
    QFile::remove(files.oversized(FileKind::Picture, ".png"));
    host.folder = files.folder();
    host.boxes.clear();
    QElapsedTimer clock;
    clock.start();
    insert.InsertHideBClick();
    for (int step = 0; step < 8 && !host.sent.contains("Image 24 File real.png"); ++step)
        insert.SlideshowtimerTimer();
    EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
    for (const QString& box : host.boxes)
        EXPECT_TRUE(box.startsWith("Insert: Could not load picture ")) << box.toStdString();
    EXPECT_TRUE(host.sent.contains("Image 24 File real.png")) << host.sent.join('|').toStdString();
}
