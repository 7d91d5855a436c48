/*
 * Helpers for sizing and arranging the console's form widgets. digitsWidth measures an edit wide
 * enough for n digits, and editWithUpDown uses it to fix the edit's width before placing the edit
 * and its up-down side by side. keepDesignedWidth pins a label to its design-time width, and
 * chainTabOrder links focus from each widget to the next.
 */
#include "console/layout_helpers.h"

#include "common/up_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vistrel::console {

int digitsWidth(const QWidget* widget, int n) {
    // The advance of n zeros in the widget's own font, so a larger font gives a wider edit; for n
    // = 3 the measured string is "000".
    const int text = widget->fontMetrics().horizontalAdvance(QString(n, u'0'));
    // The frame and the text margins of a line edit.
    return text + 2 * widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
}

QHBoxLayout* editWithUpDown(QLineEdit* edit, common::TUpDown* upDown, int digits) {
    upDown->associate(edit);
    edit->setFixedWidth(digitsWidth(edit, digits));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(edit);
    row->addWidget(upDown);
    // The stretch takes the spare width, so the edit and the up-down stay together at the left of
    // the row.
    row->addStretch(1);
    return row;
}

void keepDesignedWidth(QLabel* label) {
    label->setMinimumWidth(label->sizeHint().width());
    // With an Ignored horizontal policy the layout disregards the size hint of a longer text, so
    // only the minimum set above holds; the vertical policy is kept.
    label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
}

void chainTabOrder(const QList<QWidget*>& widgets) {
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

} // namespace vistrel::console
