#pragma once
// The one way the packet interpreters put a value on the design's labels:
// every label 0..MaxLabelIndex, in rising order, whose binding matches gets
// its own command through the sender (which drops a value the label already
// shows).

#include "console/core/design_bindings.h"
#include "console/core/team.h"
#include "console/inputs/mbx_packet.h"

#include <QString>
#include <functional>
#include <optional>

namespace vistrel::console {

// Which labels a value belongs to: the content always; the side and the
// player, set or item number only where the value has one.
struct LabelMatch {
    LabelMatch(int content, std::optional<int> position = std::nullopt, std::optional<int> number = std::nullopt)
        : content(content), position(position), number(number) {}

    int content;
    std::optional<int> position;
    std::optional<int> number;

    bool matches(const LabelSettings& s) const {
        return s.Content == content && (!position || s.Position == *position) && (!number || s.Number == *number);
    }
};

class LabelUpdate {
public:
    using Send = std::function<void(const QString& command)>;

    LabelUpdate(const DesignBindings& bindings, Send send) : m_bindings(bindings), m_send(std::move(send)) {}

    // Calls visit(j, settings) for each matching label, rising j.
    template <typename Visit> void forEach(const LabelMatch& match, Visit&& visit) const {
        const int last = std::min(m_bindings.MaxLabelIndex, LabelCount - 1);
        for (int j = 0; j <= last; ++j) {
            const LabelSettings& s = m_bindings.DesignLabelTable[static_cast<size_t>(j)];
            if (match.matches(s))
                visit(j, s);
        }
    }

    // For values picked from the packet by the label's Number: calls
    // visit(j, settings, byte) with the byte that byteIndex(Number) names;
    // a label whose byte lies beyond the received bytes is skipped.
    template <typename ByteIndex, typename Visit>
    void forEachInPacket(const LabelMatch& match, const MbxPacket& packet, ByteIndex&& byteIndex, Visit&& visit) const {
        forEach(match, [&](int j, const LabelSettings& s) {
            const long long index = byteIndex(s.Number);
            if (index >= 0 && index < packet.length())
                visit(j, s, packet[static_cast<int>(index)]);
        });
    }

    // "Label j Text value" to each matching label. An empty value empties
    // the label, a value of one blank shows a blank.
    void sendText(const LabelMatch& match, const QString& value) const {
        forEach(match, [&](int j, const LabelSettings&) { m_send(textCommand(j, value)); });
    }
    // "Label j <property> value" (FontColor, Visible ...) to each matching label.
    void sendProperty(const LabelMatch& match, QStringView property, const QString& value) const {
        forEach(match, [&](int j, const LabelSettings&) { m_send(propertyCommand(j, property, value)); });
    }
    void send(const QString& command) const { m_send(command); }

    static QString textCommand(int label, const QString& value) {
        return propertyCommand(label, u"Text", value);
    }
    static QString propertyCommand(int label, QStringView property, const QString& value) {
        QString command;
        command.reserve(16 + property.size() + value.size());
        command += QStringLiteral("Label ");
        command += QString::number(label);
        command += u' ';
        command += property;
        command += u' ';
        command += value;
        return command;
    }

    const DesignBindings& bindings() const { return m_bindings; }

private:
    const DesignBindings& m_bindings;
    Send m_send;
};

} // namespace vistrel::console
