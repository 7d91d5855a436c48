#pragma once
// The editor's forms in the test process, created as the program entry
// creates them, with the main form shown and closed as a user does.

#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "tests/support/event_loop.h"

#include <QStringList>
#include <memory>

namespace vistrel::designer::test {

class EditorForms {
protected:
    // The forms as the program entry creates them, the main form shown.
    void startEditor(const QStringList& arguments = {}) {
        forms = std::make_unique<DesignerForms>();
        form()->Arguments = arguments;
        form()->show();
    }
    TForm1* form() const { return forms->Form1.get(); }

    // Closes the main window as the window's close box does.
    bool closeWindow() {
        const bool closed = form()->close();
        if (closed)
            vistrel::test::settlePendingExit();
        return closed;
    }

    std::unique_ptr<DesignerForms> forms;
};

} // namespace vistrel::designer::test
