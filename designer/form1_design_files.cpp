// The design file commands of the main form: Open, Save, Save as, the open
// of the design named on the command line and the rescaling on resize. They
// are wired to the design file reader and writer of designer/core/; until
// then they change nothing: Save leaves Saved false, so the close question's
// "Yes" keeps the editor open as after a cancelled Save as.
#include "designer/form1.h"

namespace vistrel::designer {

// Seam: asks for a design file and opens it.
void TForm1::Open1Click() {}

// Seam: writes the design to its file (Save as when it has none); Saved
// becomes true only when the file was written.
void TForm1::Save1Click() {}

// Seam: asks for a file name and writes the design to it.
void TForm1::Saveas1Click() {}

// Seam: reads the design file at path, runs its lines on the canvas and
// recovers the editing state; the file becomes the design's file.
void TForm1::OpenDesignFile(const QString&) {}

// Seam: scales the shown objects from the size the design was loaded at
// (LoadClientWidth, LoadClientHeight) to the canvas's size.
void TForm1::ScaleObjectsToClientSize() {}

} // namespace vistrel::designer
