// The commands that start, reset or rewrite a whole design: New, Design
// Values, Clear Design and Edit Script.
#include "common/regtools.h"
#include "designer/core/canvas_editor.h"
#include "designer/core/design_file.h"
#include "designer/core/design_values.h"
#include "designer/core/new_design_settings.h"
#include "designer/edit_script_dialog.h"
#include "designer/form1.h"
#include "designer/new_design_dialog.h"
#include "display/display_surface.h"
#include "display/evaluation.h"
#include "platform/application.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMediaPlayer>

namespace vistrel::designer {

void TForm1::connectDesignCommands() {
    const std::pair<QAction*, void (TForm1::*)()> commands[] = {
        {New1, &TForm1::New1Click},
        {DesignValues1, &TForm1::DesignValues1Click},
        {ClearDesign1, &TForm1::ClearDesign1Click},
        {EditScript1, &TForm1::EditScript1Click},
    };
    for (const auto& [item, handler] : commands)
        connect(item, &QAction::triggered, this, platform::guard([this, h = handler](bool) { (this->*h)(); }));
}

void TForm1::emptyCanvas() {
    DesignLines->clear();
    NextLabel = NextShape = NextImage = 0;
    QDir::setCurrent(WorkDir);
    ObjectCounters counters;
    CanvasEditor(*Evaluation, *VisibleLines, counters).clearDesign();
    // Every slot is free again.
    for (QAction* add : {AddLabel, AddShape, AddImage})
        add->setEnabled(true);
    dropVideo();
    dropWebpage();
    // No marks remain on an object that is gone.
    FormClick();
    // Nothing of the design before is left to save.
    Saved = true;
}

void TForm1::dropVideo() {
    // A stopped player is no error either way.
    if (!AddVideo->isEnabled()) {
        if (Evaluation->MediaPlayer)
            Evaluation->MediaPlayer->stop();
        AddVideo->setEnabled(true);
    }
}

void TForm1::dropWebpage() {
    if (!AddWebpage->isEnabled()) {
        AddWebpage->setEnabled(true);
        WebpageProperties1->setEnabled(false);
        DeleteWebpage1->setEnabled(false);
    }
}

void TForm1::applyDesignValues(const DesignValues& v) {
    const DesignColors c = NewDesign->colors();
    // The client size as a design's "Client" lines set it, so the canvas
    // follows exactly as when the design is run.
    for (const QString& line :
         {QStringLiteral("Client Width %1").arg(v.width), QStringLiteral("Client Height %1").arg(v.height)})
        Evaluation->EvaluateCommand(line);
    m_canvas->setColor(c.background);
    m_canvas->setTransparentColor(c.transparent);
    m_canvas->setTransparentColorOn(c.transparency);
    Saved = false;
}

void TForm1::New1Click() {
    // Unsaved changes are saved or given up first; Cancel ends the command.
    if (!unsavedDesignMayGo())
        return;
    emptyCanvas();
    // The new design has no file: the next Save asks for one.
    SaveDesignDlg.FileName.clear();

    const NewDesignValues d = readNewDesignDefaults(*RegTools);
    NewDesign->setValues({d.x, d.y, d.width, d.height});
    NewDesign->setColors({d.backgroundColor, d.transparentColor, d.transparency});
    const DesignSwitches before = NewDesign->switches();
    NewDesign->ClearClientCB->setChecked(true);

    if (NewDesign->exec() != 1) {
        // The canvas stays empty and the window where it is.
        NewDesign->setFileSwitches(before);
        return;
    }
    // The window's outer corner goes to X and Y.
    const DesignValues v = NewDesign->values();
    move(v.x, v.y);
    applyDesignValues(v);
    LoadClientWidth = m_canvas->width();
    LoadClientHeight = m_canvas->height();
}

void TForm1::DesignValues1Click() {
    // Measured before anything changes.
    const QRect outer = frameGeometry();
    const QSize client = m_canvas->size();
    // The borders are those around the client area; a canvas larger than
    // the window can be goes beyond it.
    const QSize area = centralWidget()->size();
    DesignValues values = designValuesOf(outer, area);
    values.width = client.width();
    values.height = client.height();
    NewDesign->setValues(values);
    // The size that a changed client size rescales the objects from.
    LoadClientWidth = client.width();
    LoadClientHeight = client.height();
    NewDesign->setColors({m_canvas->color(), m_canvas->transparentColor(), m_canvas->transparentColorOn()});
    const DesignSwitches before = NewDesign->switches();

    if (NewDesign->exec() != 1) {
        NewDesign->setFileSwitches(before);
        return;
    }
    // A size the operator left keeps the canvas's, also beyond the dialog's
    // range.
    const DesignValues confirmed = confirmedDesignValues(values, NewDesign->values(), NewDesign->changedSizes());
    move(outerCornerFor(confirmed, outer, area));
    applyDesignValues(confirmed);
}

void TForm1::ClearDesign1Click() {
    if (!unsavedDesignMayGo())
        return;
    emptyCanvas();
    DesignSwitches switches = NewDesign->switches();
    switches.SaveClientInfo = true;
    switches.ClearClient = false;
    NewDesign->setFileSwitches(switches);
}

void TForm1::EditScript1Click() {
    DesignSwitches switches = NewDesign->switches();
    // The lines and the order that Save writes, without its renumbering.
    *DesignLines = DesignToLines(*Evaluation, switches, WorkDir);
    const QStringList shown = *DesignLines + *VisibleLines;
    EditScript->setLines(shown);
    if (EditScript->exec() != 1)
        return;

    const QStringList edited = EditScript->lines();
    *DesignLines = edited;
    // The canvas is not cleared first: what the text no longer mentions
    // keeps its state.
    ExecuteDesignLines(*Evaluation, *DesignLines, WorkDir);
    EditorState state;
    LinesToEditorState(*Evaluation, *DesignLines, switches, state);
    NewDesign->setFileSwitches(switches);
    takeEditorState(state);
    // An edited script is a change of the design that the close question
    // must not lose.
    if (edited != shown)
        Saved = false;
}

} // namespace vistrel::designer
