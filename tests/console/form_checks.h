#pragma once
// Checks of a built form's looks: the geometry of its controls after the
// layouts ran, and the order in which the tab key visits them. Each returns
// a list of problems, empty when the form is tidy.

#include "console/form_components.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace vistrel::test {

// The controls of a form: its named widgets and the items of its radio
// groups (tab sheets and the form itself excluded).
QList<QWidget*> formControls(const console::FormComponents& components);

// For every control under root that is visible: it lies inside its parent
// (a group box's contents for the children of a group box), no visible
// sibling overlaps it or touches it (an edit and its up-down belong
// together), and its text or contents fit.
QStringList geometryProblems(QWidget* root, const console::FormComponents& components);

// The focusable controls under root in the order the tab key visits them,
// from the control that has the focus when the window opens.
QList<QWidget*> focusOrder(QWidget* window, QWidget* root, const console::FormComponents& components);

// The tab key visits every focusable control under root exactly once; the
// controls of a group box one after another; and it reads the container as
// a page is read: on in the same row or down in the same column, or over to
// a column on the right, never back up in the same column.
QStringList tabOrderProblems(QWidget* window, QWidget* root, const console::FormComponents& components);

} // namespace vistrel::test
