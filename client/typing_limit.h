#pragma once
// Limits what the operator types into an edit to a number of characters.
// Unlike QLineEdit's maximum length it leaves text set by the program whole,
// so the edit's change handler sees the full value and can correct it.

#include <QValidator>

namespace vistrel::client {

class TypingLimit : public QValidator {
    Q_OBJECT
public:
    TypingLimit(int maxLength, QObject* parent = nullptr) : QValidator(parent), m_maxLength(maxLength) {}

    int maxLength() const { return m_maxLength; }
    // Typing or pasting beyond the limit is refused (the edit keeps its text).
    State validate(QString& input, int& pos) const override;

private:
    int m_maxLength;
};

} // namespace vistrel::client
