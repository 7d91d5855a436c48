#pragma once
// The object dialog of a design object, chosen by the object's kind: the
// canvas's right press and the Object Properties command open it.

class QObject;

namespace vistrel::designer {

class TForm1;

// Opens the dialog of the object (a label: the label dialog) modally, filled
// from the object; OK applies it and marks the design unsaved. Returns the
// modal result: 1 OK (the caller marks the object again, its geometry may
// have changed), 2 Cancel; 0 when the object has no dialog.
int editObjectProperties(TForm1& form, QObject* object);

} // namespace vistrel::designer
