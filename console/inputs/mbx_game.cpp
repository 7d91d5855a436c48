/*
 * Connects the game packet types to their interpreters on the multisport input's dispatcher during
 * construction. The interpreters share this object's label update, export writer, time of day and
 * tennis set memory.
 */
#include "console/inputs/mbx_game.h"

namespace vistrel::console {

// Members are built in declaration order, so timeOfDay, exports and sentValues exist before
// m_labels and the interpreters are built from them.
MbxGame::MbxGame(MbxInput& mbx, const MbxGameParts& parts, const QLocale& locale)
    : timeOfDay(locale), m_labels(mbx.labels().skippingShown(sentValues)),
      m_main(m_labels,
             MainGameParts{parts.input, parts.game, parts.fouls, parts.horn, exports, parts.brightness, timeOfDay},
             TennisGames),
      m_fouls(m_labels, parts.game, parts.fouls, exports, TennisGames), m_horn(parts.input, parts.game, parts.horn),
      m_tennisTime(m_labels, timeOfDay),
      m_event(parts.input, parts.game, parts.project) {
    InputHost& input = parts.input;
    // These callbacks hold the host itself, so the host must outlive this object.
    exports.debugShown = [&input] { return input.debugShown(); };
    exports.addDebugLine = [&input](const QString& line) { input.addSerialEventLine(line); };
    install(mbx.dispatcher());
}

void MbxGame::install(ConsolePacketDispatcher& d) {
    // Each handler keeps this, so the object must outlive the dispatcher's use of it. The
    // brightness type 0x22 is not set here.
    d.setHandler(0x02, [this](const MbxPacket& p) { m_fouls.evaluate02(p); });
    d.setHandler(0x0D, [this](const MbxPacket& p) { m_fouls.evaluate0D(p); });
    d.setHandler(0x16, [this](const MbxPacket& p) { m_main.evaluate(p); });
    d.setHandler(0x1B, [this](const MbxPacket& p) { m_fouls.evaluate1B(p); });
    d.setHandler(0x1D, [this](const MbxPacket& p) { m_fouls.evaluate1D(p); });
    d.setHandler(0x1F, [this](const MbxPacket& p) { m_horn.evaluate(p); });
    d.setHandler(0x28, [this](const MbxPacket& p) { m_tennisTime.evaluate28(p); });
    d.setHandler(0x2D, [this](const MbxPacket& p) { m_tennisTime.evaluate2D(p); });
    d.setHandler(0x30, [this](const MbxPacket& p) { m_event.evaluate(p); });
}

} // namespace vistrel::console
