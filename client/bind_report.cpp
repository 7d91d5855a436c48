#include "client/bind_report.h"

namespace vistrel::client {

void BindFailureReport::bound() {
    m_failure.reset();
    m_shown.clear();
}

void BindFailureReport::failed(quint16 port, const QString& text) {
    m_failure = Failure{port, text};
}

std::optional<QString> BindFailureReport::settle() {
    if (!m_failure || m_shown.contains(m_failure->port))
        return std::nullopt;
    // Marked before the box is shown: the box takes the focus from the
    // edit, which finishes the editing and settles again.
    m_shown.insert(m_failure->port);
    return m_failure->text;
}

} // namespace vistrel::client
