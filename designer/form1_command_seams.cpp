// The dialogs that the canvas's right press opens. Their commands come with
// the dialogs; until then the right press opens nothing.
#include "designer/form1.h"

namespace vistrel::designer {

// Seam: opens the dialog of the selected object's kind.
void TForm1::ObjectProperties1Click() {}

// Seam: opens the design values dialog.
void TForm1::DesignValues1Click() {}

} // namespace vistrel::designer
