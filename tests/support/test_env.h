#pragma once
#include <QString>

namespace vistrel::test {

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR at a fresh
// temporary folder, selects the offscreen platform and lets the web engine
// run as root. Must run before the application object exists.
void prepareEnvironment();

// The temporary folder of this process.
QString testRoot();

} // namespace vistrel::test
