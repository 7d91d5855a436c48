#pragma once
// Answers every message box while it lives: records caption, text and flags
// and returns the chosen button id. Restores the previous answerer on exit.

#include "platform/message_box.h"

#include <QString>
#include <vector>

namespace vistrel::test {

struct RecordedMessage {
    QString caption;
    QString text;
    unsigned flags = 0;
};

class MessageRecorder {
public:
    explicit MessageRecorder(int answer = vistrel::platform::IdOk) : m_answer(answer) {
        m_previous = vistrel::platform::setMessageBoxAnswerer(
            [this](const QString& caption, const QString& text, unsigned flags) {
                messages.push_back({caption, text, flags});
                return m_answer;
            });
    }
    ~MessageRecorder() { vistrel::platform::setMessageBoxAnswerer(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void setAnswer(int answer) { m_answer = answer; }

    std::vector<RecordedMessage> messages;

private:
    int m_answer;
    vistrel::platform::MessageBoxAnswerer m_previous;
};

} // namespace vistrel::test
