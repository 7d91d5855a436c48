#pragma once
// An up-down control beside an edit: two arrow buttons that step a position
// within a range and write it into the associated edit as decimal text. The
// arrows take no keyboard focus; the Up and Down keys in the associated edit
// step as the arrows do.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vistrel::common {

// An up-down's position as it reads a text: a whole number (with the
// locale's group separators where thousands is on), anything else 0 (also a
// number beyond the 32-bit range); clamped to min..max.
int upDownPosition(const QString& text, int min, int max, bool thousands = false);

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

    // The edit shows the position with the locale's group separators
    // ("1,234"); off by default.
    bool thousands() const { return m_thousands; }
    void setThousands(bool on) { m_thousands = on; }
    // The position as the edit shows it.
    QString positionText() const;
    // Clamped to the range and shown in the edit.
    void showPosition(int position);
    // The edit's text becomes the position (upDownPosition), and the edit
    // shows the position, so that what is seen is what counts: "x" becomes
    // "0", 500 in a range up to 100 becomes "100". An emptied edit or a sign
    // alone is a number being typed: it reads 0 but stays until the edit is
    // left. Call it from the edit's change handler.
    void takeEditText();

    // The arrows: a step within the range, written into the edit.
    void stepBy(int steps);

signals:
    // A step moved the position (none at the end of the range).
    void clicked(vistrel::common::TUpDown::Direction direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeEdit();

    int m_min, m_max, m_position;
    bool m_thousands = false;
    bool m_writingEdit = false;
    bool m_typing = false; // the edit holds a number being typed
    QLineEdit* m_edit = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace vistrel::common
