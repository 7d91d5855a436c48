/*
 * A group box of radio buttons held in one exclusive QButtonGroup, where each button's id is its
 * position when it was added, so the id doubles as the item index. itemIndex reads the checked id,
 * and setItemIndex either checks a button by id or clears the group; both paths report through
 * itemIndexChanged.
 */
#include "console/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vistrel::console {

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), m_group(new QButtonGroup(this)), m_layout(new QVBoxLayout(this)) {
    m_group->setExclusive(true);
    // idToggled fires both for the button that unchecks and for the one that checks; only the
    // checked one is reported, so one change gives one signal.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

void TRadioGroup::addItem(const QString& text) {
    auto* button = new QRadioButton(text, this);
    // The id is the count before adding, so the first button gets 0 and the second 1.
    m_group->addButton(button, count());
    m_layout->addWidget(button);
}

void TRadioGroup::clearItems() {
    const QList<QAbstractButton*> buttons = m_group->buttons();
    for (QAbstractButton* b : buttons) {
        // Leaving the group before deletion brings count back to 0, so items added later start
        // again at id 0.
        m_group->removeButton(b);
        delete b;
    }
}

QStringList TRadioGroup::items() const {
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << button(i)->text();
    return texts;
}

int TRadioGroup::count() const {
    return static_cast<int>(m_group->buttons().size());
}

QRadioButton* TRadioGroup::button(int index) const {
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

int TRadioGroup::itemIndex() const {
    // checkedId gives -1 when no button is checked.
    return m_group->checkedId();
}

void TRadioGroup::setItemIndex(int index) {
    if (index == itemIndex())
        return;
    if (QRadioButton* b = button(index)) {
        // Checking the button makes the idToggled connection emit itemIndexChanged.
        b->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot uncheck its button, so lift the rule.
    m_group->setExclusive(false);
    if (QAbstractButton* b = m_group->checkedButton())
        b->setChecked(false);
    m_group->setExclusive(true);
    // Emitted by hand because the connection above reports only buttons that become checked, never
    // the one being unchecked.
    emit itemIndexChanged(-1);
}

} // namespace vistrel::console
