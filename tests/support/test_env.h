#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace vistrel::test {

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR at a fresh
// temporary folder, selects the offscreen platform and lets the web engine
// run as root. Must run before the application object exists.
void prepareEnvironment();

// The temporary folder of this process.
QString testRoot();

// For one test: XDG_CONFIG_HOME points at a new empty folder under the
// process's temporary folder, and at the end it and XDG_DATA_HOME are set
// back as they were, whatever the test set them to. A test program run
// whole then gives each such test the empty settings it has when it runs
// alone.
class FreshSettingsFolders {
public:
    FreshSettingsFolders();
    ~FreshSettingsFolders();
    FreshSettingsFolders(const FreshSettingsFolders&) = delete;
    FreshSettingsFolders& operator=(const FreshSettingsFolders&) = delete;

private:
    std::optional<QByteArray> m_config;
    std::optional<QByteArray> m_data;
};

} // namespace vistrel::test
