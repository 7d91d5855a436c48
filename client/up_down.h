#pragma once
// An up-down control beside an edit: two arrow buttons that step a position
// within a range and write it into the associated edit as decimal text.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vistrel::client {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(int min, int max, QWidget* parent = nullptr);

    int min() const { return m_min; }
    int max() const { return m_max; }
    int position() const { return m_position; }
    // Clamped to the range; the edit is not touched.
    void setPosition(int position);
    void associate(QLineEdit* edit) { m_edit = edit; }

    // The arrows: a step within the range, written into the edit.
    void stepBy(int steps);

private:
    int m_min, m_max, m_position;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace vistrel::client
