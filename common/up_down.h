#pragma once
// An up-down control beside an edit: two arrow buttons that step a position
// within a range and write it into the associated edit as decimal text. The
// arrows take no keyboard focus; the Up and Down keys in the associated edit
// step as the arrows do.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vistrel::common {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    enum Direction { Up, Down };
    Q_ENUM(Direction)

    TUpDown(int min, int max, QWidget* parent = nullptr);

    int min() const { return m_min; }
    int max() const { return m_max; }
    // A new range; the position is clamped into it, the edit is not touched.
    void setRange(int min, int max);
    int position() const { return m_position; }
    // Clamped to the range; the edit is not touched.
    void setPosition(int position);
    void associate(QLineEdit* edit);
    QLineEdit* associated() const { return m_edit; }

    // The arrows: a step within the range, written into the edit.
    void stepBy(int steps);

signals:
    // A step moved the position (none at the end of the range).
    void clicked(vistrel::common::TUpDown::Direction direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_min, m_max, m_position;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace vistrel::common
