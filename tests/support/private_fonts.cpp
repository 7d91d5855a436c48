/*
 * Runs a test case again in a child process of the same test program that sees only given font
 * files, and reports the child's outcome in the parent. withOnlyFonts returns true only in the
 * child whose case variable equals the call's key. In the parent it writes a fontconfig file under
 * the test root and starts the program filtered to the current test, with FONTCONFIG_FILE and the
 * case variable set. It then waits and turns a failed or missing run into a test failure.
 * fromFoundry builds prefixed links and a scan rule that withOnlyFonts takes as its files and
 * rules.
 */
#include "tests/support/private_fonts.h"

#include "tests/support/test_env.h"
#include "tests/support/time_bounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vistrel::test {

namespace {

// The child tells itself from the parent by this variable; its value is the key of the one case
// the child runs.
constexpr char kCaseVariable[] = "VISTREL_TEST_FONT_CASE";

// A fontconfig file in `dir` whose fonts are the given files: links to them
// in a folder of their own, and every other font rejected, also what a
// configuration of the machine or the user adds. The given rules come before
// the system's.
QString writeFontConfig(const QString& dir, const QStringList& fontFiles, const QString& rules) {
    // Each link keeps its font's file name, and QFile::link does not replace an existing one, so
    // of two given files with the same name only the first is linked.
    const QString fonts = dir + QStringLiteral("/fonts");
    QDir().mkpath(fonts);
    QDir().mkpath(dir + QStringLiteral("/cache"));
    for (const QString& file : fontFiles)
        QFile::link(file, fonts + QLatin1Char('/') + QFileInfo(file).fileName());
    const QString config = dir + QStringLiteral("/fonts.conf");
    QFile out(config);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    // The given rules (%3) go in unescaped as XML and precede the include of the system's conf.d,
    // so they are read first. Rejecting every font and then accepting those under the fonts folder
    // leaves only the links.
    out.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                             "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                             "<fontconfig>\n"
                             "%3\n"
                             "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                             "  <dir>%1</dir>\n"
                             "  <cachedir>%2/cache</cachedir>\n"
                             "  <selectfont>\n"
                             "    <rejectfont><glob>*</glob></rejectfont>\n"
                             "    <acceptfont><glob>%1/*</glob></acceptfont>\n"
                             "  </selectfont>\n"
                             "</fontconfig>\n")
                  .arg(fonts.toHtmlEscaped(), dir.toHtmlEscaped(), rules)
                  .toUtf8());
    // An empty string tells the caller that the file could not be written.
    return out.error() == QFile::NoError ? config : QString();
}

} // namespace

bool withOnlyFonts(const QString& key, const QStringList& fontFiles, const QString& rules) {
    // In the child every call of the loop runs again, and only the one with the matching key
    // returns true.
    if (qEnvironmentVariableIsSet(kCaseVariable))
        return qEnvironmentVariable(kCaseVariable) == key;
    for (const QString& file : fontFiles)
        if (!QFileInfo::exists(file)) {
            ADD_FAILURE() << file.toStdString() << " is missing: scripts/install-deps.sh installs it";
            return false;
        }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // "Suite.Test" is the gtest filter, so the child runs only this test.
    const QString name = QString::fromStdString(std::string(test->test_suite_name()) + '.' + test->name());
    // The folder is removed when the function returns, which is after the child has ended or been
    // killed.
    QTemporaryDir dir(testRoot() + QStringLiteral("/fonts-XXXXXX"));
    const QString config = writeFontConfig(dir.path(), fontFiles, rules);
    if (config.isEmpty()) {
        ADD_FAILURE() << "cannot write a fontconfig file in " << dir.path().toStdString();
        return false;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    environment.insert(QLatin1String(kCaseVariable), key);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + name, QStringLiteral("--gtest_color=no")});
    // On a timeout the child is killed; its exit status is then a crash, so passed below is false.
    if (!child.waitForFinished(HangMs)) {
        child.kill();
        child.waitForFinished(HangMs);
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    // The test must have run there, and passed.
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                        output.contains(QStringLiteral("[       OK ] ") + name);
    EXPECT_TRUE(passed) << "with only the fonts of " << key.toStdString() << " ("
                        << fontFiles.join(QStringLiteral(", ")).toStdString() << "):\n"
                        << output.toStdString();
    // Always false in the parent, so the caller's checks run only in the child.
    return false;
}

FontFilesOfFoundry fromFoundry(const QString& foundry, const QStringList& fontFiles) {
    FontFilesOfFoundry copies;
    // One folder per foundry; a second call with the same foundry reuses it and its existing
    // links.
    const QString dir = testRoot() + QStringLiteral("/foundry-") + foundry;
    QDir().mkpath(dir);
    const QString prefix = foundry + QLatin1Char('-');
    for (const QString& file : fontFiles) {
        const QString link = dir + QLatin1Char('/') + prefix + QFileInfo(file).fileName();
        QFile::link(file, link);
        copies.fontFiles << link;
    }
    // fontconfig reads each font from the link in the folder of the fonts,
    // which has the link's name.
    copies.rules = QStringLiteral("<match target=\"scan\">"
                                  "<test name=\"file\" compare=\"contains\"><string>/%1</string></test>"
                                  "<edit name=\"foundry\" mode=\"assign\"><string>%2</string></edit>"
                                  "</match>\n")
                       .arg(prefix.toHtmlEscaped(), foundry.toHtmlEscaped());
    return copies;
}

} // namespace vistrel::test
