#pragma once
// Small pieces the console's forms are laid out with.

#include <QList>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace vistrel::common {
class TUpDown;
}

namespace vistrel::console {

// Width of n digits plus the frame of an edit, in the widget's font.
int digitsWidth(const QWidget* widget, int n);

// An edit of `digits` characters with its up-down at the right edge, as one
// row; the up-down is associated with the edit and shows its position there.
QHBoxLayout* editWithUpDown(QLineEdit* edit, common::TUpDown* upDown, int digits);

// A label that keeps at least the width of its designed caption but does not
// widen the window when a longer text is put into it at run time.
void keepDesignedWidth(QLabel* label);

// Keyboard focus moves through the widgets in this order.
void chainTabOrder(const QList<QWidget*>& widgets);

} // namespace vistrel::console
