/*
 * Two auto-repeating arrow buttons step an integer position, which is always kept within [min,
 * max]; an optional line edit shows the position and is read back into it. Button clicks and the
 * Up/Down keys in the edit step by one and emit clicked with the direction only when the position
 * changed. takeEditText parses the edit's text into the position, and writeEdit rewrites the edit
 * only when its text differs. m_writingEdit stops that rewrite from re-entering takeEditText.
 * m_typing leaves an empty text or a lone sign in the edit until focus leaves it.
 */
#include "common/up_down.h"

#include "platform/numbers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vistrel::common {

namespace {

// Text that is a number being typed: it reads 0 but is left as it is.
bool isPartialNumber(const QString& text) {
    return text.isEmpty() || text == u"-" || text == u"+";
}

} // namespace

// Locale group separators are stripped only when thousands is set. Text that does not parse counts
// as 0 before clamping, so "abc" with range 5..10 gives 5.
int upDownPosition(const QString& text, int min, int max, bool thousands) {
    QString digits = text;
    if (thousands)
        digits.remove(QLocale().groupSeparator());
    return std::clamp(platform::parseInt(digits).value_or(0), min, std::max(min, max));
}

// A max below min is raised to min, and the position starts at min.
TUpDown::TUpDown(int min, int max, QWidget* parent)
    : QWidget(parent), m_min(min), m_max(std::max(min, max)), m_position(min), m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFixedSize(17, 11);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void TUpDown::setRange(int min, int max) {
    m_min = min;
    m_max = std::max(min, max);
    // Re-clamps the current position into the new range; the edit is not rewritten.
    setPosition(m_position);
}

void TUpDown::setPosition(int position) {
    m_position = std::clamp(position, m_min, m_max);
}

void TUpDown::associate(QLineEdit* edit) {
    // The key and focus filter moves from the old edit to the new one; null detaches it.
    if (m_edit)
        m_edit->removeEventFilter(this);
    m_edit = edit;
    if (m_edit)
        m_edit->installEventFilter(this);
}

QString TUpDown::positionText() const {
    return m_thousands ? QLocale().toString(m_position) : QString::number(m_position);
}

void TUpDown::writeEdit() {
    if (!m_edit || m_edit->text() == positionText())
        return;
    // The cursor keeps its distance from the end, where typing goes on.
    const qsizetype fromEnd = m_edit->text().size() - m_edit->cursorPosition();
    const QString shown = positionText();
    m_writingEdit = true;
    m_edit->setText(shown);
    m_writingEdit = false;
    m_edit->setCursorPosition(int(std::max<qsizetype>(0, shown.size() - fromEnd)));
}

void TUpDown::showPosition(int position) {
    setPosition(position);
    writeEdit();
}

void TUpDown::takeEditText() {
    // Writing the position runs the edit's change handler again.
    if (!m_edit || m_writingEdit)
        return;
    const QString text = m_edit->text();
    setPosition(upDownPosition(text, m_min, m_max, m_thousands));
    m_typing = isPartialNumber(text);
    if (!m_typing)
        writeEdit();
}

void TUpDown::stepBy(int steps) {
    const int before = m_position;
    // The sum is taken in 64 bits so a step past the int limits clamps instead of overflowing.
    setPosition(static_cast<int>(std::clamp<qint64>(qint64(m_position) + steps, m_min, m_max)));
    if (m_edit)
        m_edit->setText(positionText());
    if (m_position != before)
        emit clicked(m_position > before ? Up : Down);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // The arrow key is consumed so the edit does not handle it as well.
            return true;
        }
    }
    // A number left half-typed shows the position it counts as.
    if (watched == m_edit && event->type() == QEvent::FocusOut && m_typing) {
        m_typing = false;
        // Rewritten only if the text is still partial when focus leaves.
        if (isPartialNumber(m_edit->text()))
            writeEdit();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vistrel::common
