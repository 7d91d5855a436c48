// Bad files named to the display client: no regular file (a named pipe, an
// endless device, a folder, a socket) and files one byte over the limit of
// their kind. None blocks the display or is read whole.
#include "display/simage.h"
#include "tests/display/evaluation_fixture.h"
#include "tests/support/bad_files.h"
#include "tests/support/time_bounds.h"

#include <QElapsedTimer>
#include <functional>

using namespace vistrel::display;
using vistrel::platform::FileKind;
using vistrel::test::BadFile;
using vistrel::test::BadFiles;
using vistrel::test::EvaluationTest;

namespace {

// The result code of the command, given at once.
int quickly(const std::function<int()>& run) {
    QElapsedTimer clock;
    clock.start();
    const int code = run();
    EXPECT_LT(clock.elapsed(), vistrel::test::HangMs);
    return code;
}

} // namespace

// A file that is no regular file is not found; a design or a picture over
// the limit cannot be loaded (14).
TEST_F(EvaluationTest, ClientFileAndImageFileNeitherBlockNorReadTooMuch) {
    BadFiles files;
    for (const BadFile& file : files.nonRegular(".txt")) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(quickly([&] { return run("Client File " + file.path); }), 15);
        EXPECT_EQ(quickly([&] { return run("Image 3 File " + file.path); }), 15);
    }
    const QString design = files.oversized(FileKind::Design, ".txt");
    EXPECT_EQ(quickly([&] { return run("Client File " + design); }), 14);
    const QString picture = files.oversized(FileKind::Picture, ".png");
    EXPECT_EQ(quickly([&] { return run("Image 3 File " + picture); }), 14);
    EXPECT_TRUE(model->formHint().isEmpty());
}

// The picture reader itself (also run by the reload timer) refuses them.
TEST_F(EvaluationTest, PicturesThatAreNoRegularFilesOrTooLargeAreRefused) {
    BadFiles files;
    QList<BadFile> bad = files.nonRegular(".png");
    bad.append({"one byte over the limit", files.oversized(FileKind::Picture, ".png")});
    TSImage image(surface.get(), "Image1");
    for (const BadFile& file : bad) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(quickly([&] {
                      try {
                          image.loadFromFile(file.path);
                      } catch (const std::exception&) {
                          return 14;
                      }
                      return 0;
                  }),
                  14);
        EXPECT_TRUE(image.picture().isNull());
    }
}
