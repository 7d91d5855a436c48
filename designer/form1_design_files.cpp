// The design file commands of the main form: Open, Save, Save as, the open
// of the design named on the command line and the rescaling on resize,
// wired to the design file reader and writer of designer/core/.
#include "designer/form1.h"
#include "designer/new_design_dialog.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/message_box.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>

namespace vistrel::designer {

namespace {

// The hourglass while the design is written; the normal cursor on every
// way out, before any message is shown.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void showFileError(const QString& text, QWidget* parent) {
    platform::showMessageBox(text, QString(), platform::MbOk | platform::MbIconError, parent);
}

} // namespace

void TForm1::Open1Click() {
    // Unsaved changes are saved or given up first; Cancel ends the command.
    if (!unsavedDesignMayGo())
        return;
    if (!OpenDesignDlg.Execute(this))
        return;
    // A name typed into the dialog that names no file opens nothing.
    if (!QFileInfo(OpenDesignDlg.FileName).isFile())
        return;
    // The canvas now holds the file's design; what was unsaved before was
    // saved or given up.
    if (OpenDesignFile(OpenDesignDlg.FileName))
        Saved = true;
}

void TForm1::Save1Click() {
    // A design without a file of its own (new, or its file is gone) asks
    // for one.
    if (!QFileInfo(SaveDesignDlg.FileName).isFile()) {
        Saveas1Click();
        return;
    }
    WriteDesignFile(SaveDesignDlg.FileName);
}

void TForm1::Saveas1Click() {
    if (!SaveDesignDlg.Execute(this))
        return;
    WriteDesignFile(SaveDesignDlg.FileName);
    OpenDesignDlg.FileName = SaveDesignDlg.FileName;
}

bool TForm1::WriteDesignFile(const QString& path) {
    if (!Evaluation || !DesignLines || !VisibleLines)
        return false;
    DesignSave saved;
    {
        const WaitCursor wait;
        EditorState state;
        state.VisibleLines = *VisibleLines;
        state.NextLabel = NextLabel;
        state.NextShape = NextShape;
        state.NextImage = NextImage;
        const DesignSwitches switches = designSwitches();
        saved = saveDesign(*Evaluation, path, switches, state, WorkDir, *DesignLines);
        // Renumbering renames the visible lines and sets the next numbers.
        *VisibleLines = state.VisibleLines;
        NextLabel = state.NextLabel;
        NextShape = state.NextShape;
        NextImage = state.NextImage;
        UpdateAddItems();
        // It also moves the objects to other slots: the marked slot may now
        // hold another object or none.
        if (switches.RecalcObjects)
            FormClick();
    }
    if (!saved.ok()) {
        // The old file is whole (the new one goes in by a rename) and the
        // design stays unsaved.
        showFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, saved.error), this);
        return false;
    }
    Saved = true;
    return true;
}

bool TForm1::OpenDesignFile(const QString& path) {
    if (!Evaluation || !DesignLines || !VisibleLines)
        return false;
    // Nothing is rescaled while the design is read: its "Client Width" and
    // "Client Height" lines resize the canvas to the design's own size.
    const bool rescaling = m_rescaleOnResize;
    m_rescaleOnResize = false;
    EditorState state;
    DesignSwitches switches = designSwitches();
    const QSize before = size();
    const DesignRead read = openDesign(*Evaluation, path, WorkDir, *DesignLines, switches, state);
    if (!read.ok()) {
        m_rescaleOnResize = rescaling;
        showFileError(read.error, this);
        return false;
    }
    // A design that made the window larger keeps its frame on the screen.
    if (size() != before)
        fitToWorkArea();
    setDesignFileSwitches(switches);
    // The opened file is the design's file: Save writes back to it.
    SaveDesignDlg.FileName = path;
    SaveDesignDlg.InitialDir = QFileInfo(path).absolutePath();
    takeEditorState(state);
    startRescaling();
    return true;
}

DesignSwitches TForm1::designSwitches() const {
    return NewDesign ? NewDesign->switches() : DesignSwitches{};
}

void TForm1::setDesignFileSwitches(const DesignSwitches& switches) {
    if (NewDesign)
        NewDesign->setFileSwitches(switches);
}

void TForm1::takeEditorState(const EditorState& state) {
    // The marks were on a slot of the design before: the lines just run may
    // have hidden it or put another object there, which Delete would then
    // remove unasked.
    FormClick();
    *VisibleLines = state.VisibleLines;
    NextLabel = state.NextLabel;
    NextShape = state.NextShape;
    NextImage = state.NextImage;
    UpdateAddItems();
    if (state.HasVideo)
        AddVideo->setEnabled(false);
    else if (Evaluation->VideoPanel && Evaluation->VideoPanel->isHidden())
        dropVideo(); // a "Client Clear" of the lines hid the video of the design before
    if (state.HasWebpage) {
        AddWebpage->setEnabled(false);
        WebpageProperties1->setEnabled(true);
        DeleteWebpage1->setEnabled(true);
    } else if (!Evaluation->webState().visible) {
        dropWebpage();
    }
}

void TForm1::startRescaling() {
    if (m_baseSizePending) {
        m_rescaleOnResize = false; // the size the window gets on the screen is the design's
        return;
    }
    LoadClientWidth = m_canvas->width();
    LoadClientHeight = m_canvas->height();
    if (Evaluation)
        Scaler.setBase(*Evaluation, m_canvas->size());
    m_rescaleOnResize = true;
}

void TForm1::ScaleObjectsToClientSize() {
    if (Evaluation)
        Scaler.scaleTo(*Evaluation, m_canvas->size());
}

} // namespace vistrel::designer
