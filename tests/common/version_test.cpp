/*
 * Checks that versionNumber folds four 16-bit fields into one long double, that parseVersionFields
 * turns dotted text into four fields, and that the QeString version helpers report the build's
 * VISTREL_VERSION for this test binary and nothing for other files.
 */
#include "common/qestring.h"
#include "common/version_number.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vistrel::common;

TEST(VersionNumber, Formula) {
    struct Case {
        std::uint16_t major, minor, release, build;
        long double expected;
    };
    const std::vector<Case> cases = {
        {4, 8, 4084, 0, 4.00084084L},
        {2, 2, 9, 2, 2.000200090002L},
        {0, 0, 0, 0, 0.0L},
        {65535, 65535, 65535, 65535, 65535 + 6.5535L + 0.00065535L + 0.000000065535L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        EXPECT_NEAR(static_cast<double>(versionNumber(c.major, c.minor, c.release, c.build)),
                    static_cast<double>(c.expected), 1e-13);
    }
    // Callers compare with thresholds such as 4.0005.
    EXPECT_GT(versionNumber(4, 8, 4084, 0), 4.0005L);
    EXPECT_LT(versionNumber(4, 4, 0, 0), 4.0005L);
}

TEST(VersionNumber, ParseFields) {
    using F = std::array<std::uint16_t, 4>;
    EXPECT_EQ(parseVersionFields("2.2.9.2"), (F{2, 2, 9, 2}));
    // Fields left out at the end count as 0.
    EXPECT_EQ(parseVersionFields("4.8"), (F{4, 8, 0, 0}));
    EXPECT_EQ(parseVersionFields("65535.0.0.1"), (F{65535, 0, 0, 1}));
    // Text is rejected for more than four fields, an empty field, non-digits, a value over 65535,
    // a sign, a space or a hex prefix.
    for (const char* bad : {"", "1.2.3.4.5", "1..2", "a.b", "65536.0", "-1.0", "1. 2", "0x1"})
        EXPECT_FALSE(parseVersionFields(bad)) << bad;
}

TEST(VersionText, OwnProgramHasTheBuildVersion) {
    EXPECT_EQ(QeString::GetAppVersionText(), QStringLiteral(VISTREL_VERSION));
    EXPECT_EQ(QeString::GetFileVersionText(QCoreApplication::applicationFilePath()), QStringLiteral(VISTREL_VERSION));
    EXPECT_EQ(QeString::AppendVersion("Vistrel Varudaruro Console"),
              QStringLiteral("Vistrel Varudaruro Console V") + VISTREL_VERSION);
    const auto fields = parseVersionFields(VISTREL_VERSION);
    ASSERT_TRUE(fields);
    EXPECT_DOUBLE_EQ(QeString::GetFileVersionNumber(QCoreApplication::applicationFilePath()),
                     static_cast<double>(versionNumber((*fields)[0], (*fields)[1], (*fields)[2], (*fields)[3])));
}

TEST(VersionText, OtherFilesHaveNoVersion) {
    // A file without a version, a missing path and an empty path all give empty text and 0.0.
    for (const QString& file : {QStringLiteral("/bin/sh"), QStringLiteral("/nonexistent/ngen.exe"), QString()}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(QeString::GetFileVersionText(file), QString());
        EXPECT_EQ(QeString::GetFileVersionNumber(file), 0.0);
    }
}
