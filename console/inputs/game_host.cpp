/*
 * The default string read opens a fresh TRegTools for each call.
 */
#include "console/inputs/game_host.h"

#include "common/regtools.h"

namespace vistrel::console {

QString GameHost::readString(const QString& key, const QString& name, const QString& def) {
    return TRegTools().ReadString(key, name, def);
}

} // namespace vistrel::console
