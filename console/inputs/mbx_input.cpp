#include "console/inputs/mbx_input.h"

#include <algorithm>

namespace vistrel::console {

MbxInput::MbxInput(InputHost& host, const DesignBindings& bindings)
    : m_host(host), m_labels(bindings, [&host](const QString& command) { host.send(command); }),
      m_dispatcher(host), m_framer(*this, host) {
    // 0x22: the brightness step of byte 3 moves the track bar, whose change
    // handler sends and stores a changed brightness.
    m_dispatcher.setHandler(0x22, [this](const MbxPacket& p) { m_host.setBrightnessPosition(brightnessPosition(p[3])); });
}

int MbxInput::brightnessPosition(unsigned char step) {
    return std::min(255, step * 255 / 9);
}

} // namespace vistrel::console
