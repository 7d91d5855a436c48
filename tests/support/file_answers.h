#pragma once
// Answers the file dialogs while it lives, from a queue (nullopt: Cancel);
// an empty queue cancels. Records which dialogs were asked and restores the
// previous answerer on exit.

#include "common/file_dialog.h"

#include <QStringList>
#include <deque>
#include <optional>

namespace vistrel::test {

class FileAnswers {
public:
    FileAnswers() {
        m_previous = common::TFileDialog::setAnswerer([this](const common::TFileDialog& d) -> std::optional<QString> {
            asked << d.name();
            std::optional<QString> answer;
            if (!queue.empty()) {
                answer = std::move(queue.front());
                queue.pop_front();
            }
            return answer;
        });
    }
    ~FileAnswers() { common::TFileDialog::setAnswerer(std::move(m_previous)); }
    FileAnswers(const FileAnswers&) = delete;
    FileAnswers& operator=(const FileAnswers&) = delete;

    std::deque<std::optional<QString>> queue;
    QStringList asked;

private:
    common::TFileDialog::Answerer m_previous;
};

} // namespace vistrel::test
