/*
 * Checks that QeString::LoadFromFile reads a text file into one QString in which every line ends
 * in CR LF, whatever breaks the file used, and adds one after a last unterminated line. Files with
 * a UTF-8 or UTF-16 byte-order mark are decoded, as is one without a mark. A missing path, a
 * directory or an empty path throws platform::FileError.
 */
#include "common/qestring.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

} // namespace

TEST(QeStringLoadFromFile, EveryLineEndsWithCrLf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray data;
        QString expected;
    };
    // An empty file stays empty, since no CR LF is added when there is no line.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), QString()},
        {"no final break", "a\r\nb", "a\r\nb\r\n"},
        {"mixed breaks", "a\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
        {"empty lines", "\r\n\r\nx", "\r\n\r\nx\r\n"},
        {"cp1252",
         QByteArray("Gr\xFC\xDF"
                    "e \x80",
                    7),
         QString::fromUtf8("Grüße €\r\n")},
        {"utf8 bom", QByteArray("\xEF\xBB\xBF\xC3\xA9\n", 6), QString::fromUtf8("é\r\n")},
        {"utf16 bom", QByteArray("\xFF\xFEx\0\n\0y\0", 8), "x\r\ny\r\n"},
    };
    // The counter gives each case a file of its own.
    int n = 0;
    for (const Case& c : cases) {
        const QString path = writeFile(dir, QString("f%1.txt").arg(n++), c.data);
        EXPECT_EQ(QeString::LoadFromFile(path), c.expected) << c.name;
    }
}

TEST(QeStringLoadFromFile, MissingOrUnreadableFileRaises) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_THROW(QeString::LoadFromFile(dir.filePath("missing.lng")), vistrel::platform::FileError);
    EXPECT_THROW(QeString::LoadFromFile(dir.path()), vistrel::platform::FileError);
    EXPECT_THROW(QeString::LoadFromFile(QString()), vistrel::platform::FileError);
}
