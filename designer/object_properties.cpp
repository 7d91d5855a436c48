#include "designer/object_properties.h"

#include "designer/form1.h"
#include "designer/label_edit_dialog.h"
#include "display/slabel.h"

namespace vistrel::designer {

namespace {

// The dialogs are created once by the program entry as the main form's
// children, under their form names.
template <typename Dialog> Dialog* objectDialogOf(TForm1& form, const char* name) {
    return form.findChild<Dialog*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

} // namespace

int editObjectProperties(TForm1& form, QObject* object) {
    if (auto* label = qobject_cast<display::TSLabel*>(object)) {
        TLabelEdit* dialog = objectDialogOf<TLabelEdit>(form, "LabelEdit");
        return dialog ? editLabelProperties(form, *label, *dialog) : 0;
    }
    return 0;
}

} // namespace vistrel::designer
