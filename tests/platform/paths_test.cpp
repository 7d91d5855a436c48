/*
 * Tests resolvePath, which maps a path written with backslashes or slashes, in any letter case,
 * onto what exists on disk. Parts that are not found are kept as written after the folders that
 * were found. The fixture builds a temporary tree. It holds two files whose names differ only in
 * case, and a file and a folder whose names differ only in case. Expected results are absolute
 * paths under that tree. toSlashes is tested on its own at the end.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lets gtest print QString values readably in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

using namespace vistrel::platform;

namespace {

// The folders are made first because QFile does not create them; opening for writing leaves an
// empty file.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

class ResolvePath : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The root is made absolute so that it compares exactly with what resolvePath returns.
        root_ = QDir(dir_.path()).absolutePath();
        touch(at("Designs/Logo.BMP"));
        touch(at("Designs/Sub Folder/Äpfel.txt"));
        touch(at("Case/a.txt"));
        // Both names can only exist on a file system that tells case apart, which the tie-break
        // case in the table relies on.
        touch(at("Case/A.txt"));
        touch(at("Mix/data"));        // a file ...
        touch(at("Mix/DATA/in.txt")); // ... and a folder of the same name in another case
    }

    // Joins with '/', which is the separator resolvePath returns.
    QString at(const QString& relative) const { return root_ + "/" + relative; }

    QTemporaryDir dir_;
    QString root_;
};

} // namespace

TEST_F(ResolvePath, Table) {
    struct Case {
        QString path;
        QString expected; // relative to the temp folder
    };
    // Doubled separators collapse, and "." and ".." are applied before lookup. "case\A.TXT" has no
    // exact match, so of a.txt and A.txt the first in code-point order wins: 'A' is 65 and 'a' is
    // 97, so A.txt. In "mix\data\in.txt" the name data must be a folder, so DATA is chosen over
    // the file data.
    const std::vector<Case> cases = {
        {"Designs\\Logo.BMP", "Designs/Logo.BMP"},
        {"Designs/Logo.BMP", "Designs/Logo.BMP"},
        {"designs\\logo.bmp", "Designs/Logo.BMP"},
        {"DESIGNS/LOGO.bmp", "Designs/Logo.BMP"},
        {"designs\\\\logo.bmp", "Designs/Logo.BMP"},
        {".\\designs\\..\\DESIGNS\\.\\logo.bmp", "Designs/Logo.BMP"},
        {"designs\\sub folder\\äPFEL.TXT", "Designs/Sub Folder/Äpfel.txt"},
        {"designs\\", "Designs"},
        {"designs\\sub folder\\", "Designs/Sub Folder"},
        {"Case\\a.txt", "Case/a.txt"},
        {"Case\\A.txt", "Case/A.txt"},
        {"case\\A.TXT", "Case/A.txt"}, // no exact match: first in code-point order
        {"mix\\data\\in.txt", "Mix/DATA/in.txt"},
        {"Mix\\data", "Mix/data"},
        // Not found: the folders found, then the rest as written.
        {"designs\\New.txt", "Designs/New.txt"},
        {"designs\\Missing\\x.txt", "Designs/Missing/x.txt"},
        {"Nothing\\There.txt", "Nothing/There.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolvePath(c.path, root_), at(c.expected)) << c.path.toStdString();
}

TEST_F(ResolvePath, AbsolutePathsKeepTheirFolder) {
    const QString other = QDir::tempPath();
    // An absolute path ignores the base folder it is given.
    EXPECT_EQ(resolvePath(root_ + "/designs/logo.bmp", other), at("Designs/Logo.BMP"));
    QString backslashed = root_ + "\\DESIGNS\\logo.BMP";
    EXPECT_EQ(resolvePath(backslashed, other), at("Designs/Logo.BMP"));
    EXPECT_EQ(resolvePath(root_ + "/nope.txt", other), at("nope.txt"));
    // ".." above the root stays at the root.
    EXPECT_EQ(resolvePath("/../.." + root_ + "/Designs/Logo.BMP"), at("Designs/Logo.BMP"));
    // A lone backslash becomes the root folder.
    EXPECT_EQ(resolvePath("\\"), "/");
}

TEST_F(ResolvePath, EmptyBaseIsTheCurrentFolder) {
    // The previous folder is restored so that later tests resolve against the folder they expect.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(at("Designs")));
    EXPECT_EQ(resolvePath("logo.bmp"), at("Designs/Logo.BMP"));
    EXPECT_EQ(resolvePath("..\\case\\a.txt"), at("Case/a.txt"));
    EXPECT_EQ(resolvePath("new.txt"), at("Designs/new.txt"));
    QDir::setCurrent(previous);
}

TEST_F(ResolvePath, RelativeBaseIsTakenFromTheCurrentFolder) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root_));
    // The relative base is itself resolved without regard to case, so "designs" finds Designs.
    EXPECT_EQ(resolvePath("logo.bmp", "designs"), at("Designs/Logo.BMP"));
    QDir::setCurrent(previous);
}

TEST_F(ResolvePath, OddInputDoesNotCrash) {
    // Empty input gives an empty string, not the base folder.
    EXPECT_EQ(resolvePath(QString(), root_), QString());
    EXPECT_EQ(resolvePath("", root_), QString());
    EXPECT_EQ(resolvePath("\\\\", root_), "/");
    EXPECT_EQ(resolvePath(".", root_), root_);
    EXPECT_EQ(resolvePath("..\\..\\..\\..\\..\\..\\..\\..", root_), "/");
    // Once a part is a file, the remaining parts are kept as written.
    EXPECT_EQ(resolvePath("Designs/Logo.BMP/more", root_), at("Designs/Logo.BMP/more"));
}

TEST(ToSlashes, ReplacesBackslashesOnly) {
    // Unlike resolvePath, toSlashes does not collapse anything: two backslashes become two
    // slashes.
    EXPECT_EQ(toSlashes("a\\b/c\\\\d"), "a/b/c//d");
    EXPECT_EQ(toSlashes(""), "");
}
