/*
 * Builds two stacked, auto-repeating arrow buttons that step a clamped position by one and, when
 * an edit is associated, write the new position into it as decimal text.
 */
#include "client/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vistrel::client {

TUpDown::TUpDown(int min, int max, QWidget* parent)
    : QWidget(parent), m_min(min), m_max(max), m_position(min), m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFixedSize(17, 11);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void TUpDown::setPosition(int position) {
    m_position = std::clamp(position, m_min, m_max);
}

void TUpDown::stepBy(int steps) {
    // The sum is formed in 64 bits so that a step from the int maximum cannot overflow; for
    // example, in range 0..32767 at 32767, plus 1 stays 32767.
    setPosition(static_cast<int>(std::clamp<qint64>(qint64(m_position) + steps, m_min, m_max)));
    if (m_edit)
        m_edit->setText(QString::number(m_position));
}

} // namespace vistrel::client
