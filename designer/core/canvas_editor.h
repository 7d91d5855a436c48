#pragma once
// The editing commands of the canvas on the display model: adding objects,
// the selection with its marks and mouse drags, delete, copy and paste, and
// the stacking commands. The main form holds the controls (menu items, the
// marks, message boxes, file dialogs) and follows the results.

#include "designer/core/canvas_drag.h"
#include "designer/core/canvas_object.h"
#include "designer/core/object_counters.h"

#include <QStringList>
#include <optional>

namespace vistrel::display {
class TEvaluation;
}

namespace vistrel::designer {

struct DesignSwitches;

struct AddResult {
    CanvasObject added;                 // null when nothing was added
    std::optional<MessageEntry> message; // a message box to show
};

enum class StackEnd { Front, Back };

class CanvasEditor {
public:
    // The model, the design's visible lines in stacking order (front-most
    // last) and the Add counters; all outlive the editor.
    CanvasEditor(display::TEvaluation& model, QStringList& visibleLines, ObjectCounters& counters);

    // ---- adding (a label or a shape; an image with its picture) ----
    // Shows the next slot of the kind, appends its visible line and selects
    // it. The design is changed when `added` is set.
    AddResult addObject(ObjectKind kind);
    // Loads the picture into the next image slot first; an unreadable
    // picture adds nothing and reports the picture message. fileName is the
    // name the image keeps for the design file.
    AddResult addImage(const QString& picturePath, const QString& fileName);
    // The picture dialog was cancelled: the image added last is selected
    // (nothing when there is none). Returns it.
    CanvasObject imageAddCancelled();

    // The video panel joins the design (its player opened by the caller):
    // shown in front with its visible line, selected. When opening or
    // playing then fails, undoVideoAdd takes it out again.
    CanvasObject showVideo();
    void undoVideoAdd();

    // ---- selection and the mouse ----
    const CanvasObject& selected() const { return m_selected; }
    // Marks the object (the Object Properties and Delete items follow
    // hasSelection()) and returns where the four marks go.
    MarkDots mark(const CanvasObject& object);
    bool hasSelection() const { return !m_selected.isNull(); }
    // The left click on the bare canvas: no selection, cursor Default.
    void clearSelection();
    ObjectDrag& drag() { return m_drag; }
    // The mouse events of an object, in the object's coordinates. A press
    // marks the object; a move returns true when the object's bounds
    // changed (the marks then move to markDots(object.bounds())). A drag
    // that sizes an object whose size follows its content (an auto-size
    // label or image, a video panel that takes its clip's size) switches
    // that off, so the object keeps the size given.
    void mousePress(const CanvasObject& object, Qt::MouseButton button, QPoint p);
    bool mouseMove(CanvasObject object, QPoint p, Qt::MouseButtons held);
    void mouseRelease(Qt::MouseButton button) { m_drag.release(button); }

    // ---- delete, copy and paste ----
    // Hides the selected object, removes every visible line of it and
    // clears the selection; false (beep) when nothing is selected. The
    // object keeps its properties in its slot and the counters stay.
    bool deleteSelected();
    // With an object selected it becomes the one to paste; false when
    // nothing is selected (Paste is then disabled, the copied object kept).
    bool copy();
    bool pasteEnabled() const { return m_pasteEnabled; }
    // The kind of the copied object, none when nothing (left) to paste.
    std::optional<ObjectKind> copiedKind() const;
    // The copied image's file, to preset the picture dialog with.
    QString copiedPictureFile() const;
    // Adds a label or shape that carries every property and binding of the
    // copied object, 4 pixels right of and below it. Images go through
    // pasteImage with the picture the user confirmed; the video pastes
    // nothing.
    AddResult paste();
    AddResult pasteImage(const QString& picturePath, const QString& fileName);

    // ---- stacking ----
    // Moves the selected object's visible lines to the end (front) or the
    // start (back) and runs the whole design again as Save writes it (with
    // the writer's switches, paths relative to workDir), which rebuilds the
    // stacking order as every program that runs the design does; the Add
    // counters are then recomputed from the lines. Returns false (beep)
    // when nothing is selected; the design counts as changed otherwise, also
    // when the object had no visible line.
    bool restack(StackEnd end, const DesignSwitches& switches, const QString& workDir);
    // New and Clear Design: every object hidden and reset to the presets
    // ("Client Clear"), no visible lines, the counters at 0 (every Add item
    // available again), no selection. The design's property lines are the
    // caller's to empty.
    void clearDesign();

private:
    CanvasObject slot(ObjectKind kind, int number) const;
    CanvasObject showSlot(ObjectKind kind, int number);
    void selectByCommand(const CanvasObject& object);
    void keepGivenSize(const CanvasObject& object);

    display::TEvaluation& m_model;
    QStringList& m_lines;
    ObjectCounters& m_counters;
    ObjectDrag m_drag;
    CanvasObject m_selected;
    CanvasObject m_copied;
    bool m_pasteEnabled = true;
};

} // namespace vistrel::designer
