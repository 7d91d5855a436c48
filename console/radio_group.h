#pragma once
// A radio group: a group box whose items are radio buttons made from a list
// of texts, with one item index (-1 for none).

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace vistrel::console {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void addItem(const QString& text);
    void clearItems();
    QStringList items() const;
    int count() const;
    QRadioButton* button(int index) const;

    int itemIndex() const;
    // -1 or an index out of range checks no item.
    void setItemIndex(int index);

signals:
    // The operator or the program chose another item.
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_group;
    QVBoxLayout* m_layout;
};

} // namespace vistrel::console
