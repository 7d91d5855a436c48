#pragma once
// The one way the packet interpreters put values on the design's labels:
// they visit the labels 0..MaxLabelIndex in rising order and give each its
// own command through the sender.

#include "console/core/design_bindings.h"
#include "console/core/team.h"
#include "console/inputs/sent_values.h"

#include <QString>
#include <algorithm>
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

    // With sent, a value the clients show already is not even built into a
    // command (the sender would drop it).
    LabelUpdate(const DesignBindings& bindings, Send send, const SentValues* sent = nullptr)
        : m_bindings(bindings), m_send(std::move(send)), m_sent(sent) {}

    // The same labels and sender, skipping what sent says the clients show.
    LabelUpdate skippingShown(const SentValues& sent) const { return LabelUpdate(m_bindings, m_send, &sent); }

    // Calls visit(j, settings) for every label of the design, rising j.
    template <typename Visit> void forEachLabel(Visit&& visit) const {
        const int last = std::min(m_bindings.MaxLabelIndex, LabelCount - 1);
        for (int j = 0; j <= last; ++j)
            visit(j, m_bindings.DesignLabelTable[static_cast<size_t>(j)]);
    }

    // Calls visit(j, settings) for each matching label, rising j.
    template <typename Visit> void forEach(const LabelMatch& match, Visit&& visit) const {
        forEachLabel([&](int j, const LabelSettings& s) {
            if (match.matches(s))
                visit(j, s);
        });
    }

    // "Label j Text value". An empty value empties the label, a value of one
    // blank shows a blank.
    void text(int j, const QString& value) const { property(j, u"Text", value); }
    // "Label j <property> value" (FontColor, Visible ...).
    void property(int j, QStringView property, const QString& value) const {
        if (!m_sent || !m_sent->shown(j, property, value))
            m_send(propertyCommand(j, property, value));
    }
    // The same text to each matching label.
    void sendText(const LabelMatch& match, const QString& value) const {
        forEach(match, [&](int j, const LabelSettings&) { text(j, value); });
    }

private:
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

    const DesignBindings& m_bindings;
    Send m_send;
    const SentValues* m_sent;
};

} // namespace vistrel::console
