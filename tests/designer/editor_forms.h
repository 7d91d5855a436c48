#pragma once
// The editor's forms in the test process, created as the program entry
// creates them, with the main form shown and closed as a user does.

#include "designer/designer_forms.h"
#include "designer/form1.h"
#include "display/evaluation.h"
#include "platform/registry.h"
#include "tests/support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QWindow>
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

namespace vistrel::designer::test {

// Shows the main form and waits until it is on the screen: the window is
// placed, and the design's base size taken, as it comes there.
inline void showPlaced(TForm1* form) {
    form->show();
    ASSERT_TRUE(
        vistrel::test::pumpUntil([form] { return form->windowHandle() && form->windowHandle()->isExposed(); }, 10000))
        << "the editor's window did not come on the screen";
}

class EditorForms {
protected:
    // The forms as the program entry creates them, the main form shown.
    void startEditor(const QStringList& arguments = {}) {
        forms = std::make_unique<DesignerForms>();
        form()->Arguments = arguments;
        showPlaced(form());
    }
    TForm1* form() const { return forms->Form1.get(); }

    // The editor started in a fresh folder (made current) with no stored
    // settings, as the object tests use it: no web engine (the model keeps
    // what the commands set) and nothing unsaved yet.
    void startEditorIn(const QString& folder) {
        QFile::remove(platform::Registry::settingsFilePath());
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir::setCurrent(folder));
        startEditor();
        ASSERT_NE(form()->Evaluation, nullptr);
        form()->Evaluation->setWebBrowserAllowed(false);
        form()->Saved = true;
    }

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
