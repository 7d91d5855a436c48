/*
 * Keeps one temporary folder per process as the root of every test file, made by
 * prepareEnvironment and named by testRoot. FreshSettingsFolders swaps the config folder for one
 * test and puts both XDG variables back at its end.
 */
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace vistrel::test {

namespace {
// A function-local static: empty until prepareEnvironment fills it, so testRoot returns an empty
// string before then. The folder is removed when the static is destroyed at exit.
std::unique_ptr<QTemporaryDir>& root() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

void prepareEnvironment() {
    root() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vistrel-test-XXXXXX");
    const QByteArray base = root()->path().toUtf8();
    for (const char* sub : {"config", "data", "runtime"})
        QDir().mkpath(root()->path() + "/" + sub);
    // Qt insists on a private runtime folder.
    QFile::setPermissions(root()->path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
    // With overwrite 0 a platform or message answer already set by the caller is kept; the XDG
    // folders are always replaced.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    // A box nobody answers would hang a test: answer every box with Ok unless
    // a test installs its own answerer.
    setenv("VISTREL_MESSAGE_ANSWER", "1", 0);
    unsetenv("VISTREL_MESSAGE_LOG");
}

QString testRoot() { return root() ? root()->path() : QString(); }

namespace {
// Tells an unset variable from an empty one, so restoring unsets a variable that was absent
// instead of leaving it empty.
std::optional<QByteArray> environmentValue(const char* name) {
    return qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
}
void restoreEnvironmentValue(const char* name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}
} // namespace

FreshSettingsFolders::FreshSettingsFolders()
    : m_config(environmentValue("XDG_CONFIG_HOME")), m_data(environmentValue("XDG_DATA_HOME")) {
    // Numbers the folders fresh-config1, fresh-config2, and so on within the process, so each
    // object gets a new empty folder. XDG_DATA_HOME is only saved here, not changed.
    static int count = 0;
    const QString config = testRoot() + "/fresh-config" + QString::number(++count);
    QDir().mkpath(config);
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
}

FreshSettingsFolders::~FreshSettingsFolders() {
    restoreEnvironmentValue("XDG_CONFIG_HOME", m_config);
    restoreEnvironmentValue("XDG_DATA_HOME", m_data);
}

} // namespace vistrel::test
