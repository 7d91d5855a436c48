/*
 * Accepts input up to the length limit and refuses anything longer.
 */
#include "client/typing_limit.h"

namespace vistrel::client {

QValidator::State TypingLimit::validate(QString& input, int&) const {
    return input.size() > m_maxLength ? Invalid : Acceptable;
}

} // namespace vistrel::client
